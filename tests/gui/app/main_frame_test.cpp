// The frame's commands that need no solver: the time steps, the custom views with their names, the
// hidden-line switch, the universal-file import and the orientation check.
#include "app_test_util.h"

#include "gui/dialogs/custom_view_dialog.h"
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/document/resource.h"

#include <deque>

using namespace app_test;

namespace {

// Types the next name into each title dialog and presses OK; cancels when the names run out. The
// custom-view chooser takes the given row.
class NameScript : public platform::DialogDriver {
public:
    void Run(CDialog& dialog) override {
        dialogs.push_back(dialog.GetTemplateId());
        if (dialog.GetTemplateId() == CDlgChooseCustomView::IDD) {
            auto& chooser = static_cast<CDlgChooseCustomView&>(dialog);
            chooser.m_List.SetCurSel(row);
            chooser.OnOK();
            return;
        }
        if (names.empty()) {
            dialog.OnCancel();
            return;
        }
        dialog.SetDlgItemText(CDlgEditTitle::IDC_TITLE, names.front().c_str());
        names.pop_front();
        dialog.OnOK();
    }
    std::deque<std::string> names;
    std::vector<UINT> dialogs;
    int row = 0;
};

} // namespace

using Frame = AppFixture;

TEST_F(Frame, ACustomViewNameIsAskedAgainWhileItExists) {
    CTeskView& view = app.GetView();
    NameScript script;
    platform::ScopedDialogDriver scoped(script);
    script.names = {"top"};
    Command(ID_VIEW_CUSTOM_VIEWS_SAVE);
    // The same name again: the message and the question again; another case is another name.
    script.names = {"top", "Top"};
    Command(ID_VIEW_CUSTOM_VIEWS_SAVE);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "View already exists.");
    ASSERT_EQ(Doc().m_CustomViews.GetSize(), 2);
    EXPECT_EQ(Doc().m_CustomViews[1].m_strName, "Top");
    // Cancel saves nothing.
    Command(ID_VIEW_CUSTOM_VIEWS_SAVE);
    EXPECT_EQ(Doc().m_CustomViews.GetSize(), 2);

    // What is stored: the quaternion and the camera's targets, not its current values.
    view.m_Camera.m_trackball.SetViewYZ();
    HCamera2D& camera = view.m_Camera.m_camera;
    camera.m_targetCentreX = 1.5;
    camera.m_targetCentreY = -2.5;
    camera.m_targetScale = 0.125;
    script.names = {"side"};
    Command(ID_VIEW_CUSTOM_VIEWS_SAVE);
    const CCustomView& side = Doc().m_CustomViews[2];
    EXPECT_EQ(side.m_Quaternion, Math3d::MQuat(-0.5, -0.5, -0.5, -0.5));
    EXPECT_EQ(side.m_Center, Math3d::M2d(1.5, -2.5));
    EXPECT_EQ(side.m_dScale, 0.125);

    // Load puts it back at once, targets and current values alike.
    view.m_Camera.m_trackball.SetViewXY();
    camera.Animate(0.0);
    camera.m_targetScale = 9;
    script.row = 2;
    Command(ID_VIEW_CUSTOM_VIEWS_LOAD);
    EXPECT_EQ(view.m_Camera.m_trackball.GetQuat(), Math3d::MQuat(-0.5, -0.5, -0.5, -0.5));
    EXPECT_EQ(camera.m_currentScale, 0.125);
    EXPECT_EQ(camera.m_targetScale, 0.125);
    EXPECT_EQ(camera.m_currentCentreX, 1.5);
    EXPECT_EQ(camera.m_currentCentreY, -2.5);
    EXPECT_FALSE(camera.IsAnimating());
}

TEST_F(Frame, LoadIsEnabledOnlyWithCustomViews) {
    CCmdUI before(ID_VIEW_CUSTOM_VIEWS_LOAD);
    ASSERT_TRUE(app.GetMainFrame().OnCmdMsg(ID_VIEW_CUSTOM_VIEWS_LOAD, &before));
    EXPECT_FALSE(before.m_bEnabled);
    CCustomView view;
    Doc().m_CustomViews.Add(view);
    CCmdUI after(ID_VIEW_CUSTOM_VIEWS_LOAD);
    app.GetMainFrame().OnCmdMsg(ID_VIEW_CUSTOM_VIEWS_LOAD, &after);
    EXPECT_TRUE(after.m_bEnabled);
}

TEST_F(Frame, TimeStepsAreCopiedBackOnlyOnOk) {
    Doc().m_FEGeneral.m_TimeSteps.Add(5, 0.5);
    const INT_PTR periods = Doc().m_FEGeneral.m_TimeSteps.GetCount();
    for (const bool ok : {false, true}) {
        platform::DialogScript script([ok](CDialog& dialog) {
            auto& steps = static_cast<CDlgEditTimeSteps&>(dialog);
            steps.SetDlgItemText(CDlgEditTimeSteps::IDC_STEPS, "20");
            steps.SetDlgItemText(CDlgEditTimeSteps::IDC_DURATION, "0.05");
            steps.OnAdd();
            if (ok)
                steps.OnOK();
            else
                steps.OnCancel();
        });
        platform::ScopedDialogDriver scoped(script);
        Command(ID_CALCULATION_TIME_STEPS);
        EXPECT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetCount(), ok ? periods + 1 : periods);
    }
    EXPECT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetSteps(periods), 20);
}

TEST_F(Frame, HiddenLinesToggleTheScenesSwitchAndRebuild) {
    CModelScene& scene = app.GetView().GetScene();
    CCmdUI ui(ID_VIEW_HIDDEN_LINES);
    app.GetMainFrame().OnCmdMsg(ID_VIEW_HIDDEN_LINES, &ui);
    EXPECT_EQ(ui.m_nCheck, 1);
    windows.gl.ClearCalls();
    Command(ID_VIEW_HIDDEN_LINES);
    EXPECT_EQ(scene.m_bBoundaryFacesOnly, 0);
    EXPECT_GT(windows.gl.CountOf("glNewList"), 0) << "the lists are compiled again";
}

TEST_F(Frame, ImportingAUniversalFileShowsItsResults) {
    chooser.answer = std::string(TEST_DATA_DIR) + "/unv/plane_lf.unv";
    Command(ID_FILE_IMPORT_UNV);
    EXPECT_EQ(Doc().m_ResultOptions.m_ContourPlot.m_nQuantity, 14);
    EXPECT_EQ(Doc().m_ViewOptions.m_Entities.GetEntity("Workplane").m_bVisible, 0);
    EXPECT_EQ(Doc().m_ViewOptions.m_Entities.GetEntity("Coordinate axes").m_bVisible, 0);
    EXPECT_GT(Doc().m_MeshData.GetNodeCount(), 0);
    EXPECT_GT(Doc().m_ModelData.m_OutSets.GetSize(), 0);
    EXPECT_EQ(app.GetView().GetScene().m_bResultsShown, 1);
    // The posted Zoom All fits the imported model.
    const double before = app.GetView().m_Camera.m_camera.m_targetScale;
    platform::PumpMessages();
    EXPECT_NE(app.GetView().m_Camera.m_camera.m_targetScale, before);
}
