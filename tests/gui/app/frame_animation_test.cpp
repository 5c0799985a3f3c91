// The result animation, the navigators and camera travel on the frame, with the built-in timer ticked
// by the test: every step in turn, the spins' tables, steps loaded on demand, one timer for the
// animation and the recording, the recording read back with ffprobe, one message for a failed frame,
// and the view's video of the steps.
#include "app_test_util.h"
#include "program_folder.h"

#include "gui/analysis/unv_import.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/navigators.h"
#include "gui/document/resource.h"
#include "tests/platform/video/probe.h"

#include <algorithm>
#include <fstream>

using namespace app_test;
using Math3d::M3d;
namespace fs = std::filesystem;

namespace {

class Animation : public AppFixture {
protected:
    // The plane fixture as model and results: two result sets.
    void SetUp() override {
        AppFixture::SetUp();
        chooser.answer = std::string(TEST_DATA_DIR) + "/unv/plane_lf.unv";
        Command(ID_FILE_IMPORT_UNV);
        platform::PumpMessages();
        chooser.answer.clear();
        ASSERT_EQ(Sets().GetSize(), 2);
    }
    CMainFrame& Frame() { return app.GetMainFrame(); }
    CMappedArray<COutSet, COutSet&>& Sets() { return Doc().m_ModelData.m_OutSets; }
    unsigned Step() { return Doc().m_ResultOptions.m_nCurrentStep; }
    // More result sets, copies of the first with the next step numbers.
    void AddSets(int count) {
        for (int i = 0; i < count; ++i) {
            COutSet set = Sets()[0];
            set.m_nStep = static_cast<int>(Sets().GetSize()) + 1;
            Sets().Add(set);
        }
    }
    void Post(UINT message) {
        ::PostMessage(&Frame(), message, 0, 0);
        platform::PumpMessages();
    }
    // Repaints asked of the view: every step shown rebuilds the lists and repaints.
    int Lists() { return windows.viewWindow.invalidated; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : sink.messages)
            texts.push_back(m.text);
        return texts;
    }
    // Camera travel along the central line of the file, with the path dialog's values.
    void TravelAlong(const std::string& text, const char* count = "4", const char* scaleZ = "1") {
        const fs::path file = folder.root / "central line.txt";
        std::ofstream(file) << text;
        chooser.answer = file.string();
        platform::DialogScript script([&](CDialog& dialog) {
            if (dialog.GetTemplateId() != CDlgCameraCentralLine::IDD) {
                dialog.OnCancel();
                return;
            }
            dialog.SetDlgItemText(CDlgCameraCentralLine::IDC_COUNT, count);
            dialog.SetDlgItemText(CDlgCameraCentralLine::IDC_SCALE_Z, scaleZ);
            dialog.OnOK();
        });
        platform::ScopedDialogDriver scoped(script);
        sink.answer = IDYES;
        Command(ID_VIEW_CAMERA_TRAVEL);
        sink.answer = IDOK;
        chooser.answer.clear();
        platform::PumpMessages();
        // The question answered Yes is not what the test looks at.
        auto& m = sink.messages;
        m.erase(std::remove_if(m.begin(), m.end(),
                               [](const doc_test::Message& x) {
                                   return x.text == "Would you like to import central line";
                               }),
                m.end());
    }

    ProgramFolder folder;
    video_test::AnsweredVideoCodec codec;
    platform::ScopedVideoCodecChooser scopedCodec{codec};
};

} // namespace

// Play steps through every result set, 1 to N and round again, one step a tick; Play again stops and
// the timer is gone. Without result sets there is nothing to play.
TEST_F(Animation, PlayShowsEveryStepInTurn) {
    const struct {
        int sets;
        std::vector<unsigned> steps; // after each tick, from step 1
    } cases[] = {{2, {2, 1, 2, 1}}, {5, {2, 3, 4, 5, 1, 2}}, {1, {1, 1}}};
    CDlgExamplesMain& bar = *Frame().GetExamplesBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sets);
        while (Sets().GetSize() > c.sets)
            Sets().m_Array.RemoveAt(Sets().GetSize() - 1);
        AddSets(c.sets - static_cast<int>(Sets().GetSize()));
        Sets().RebuildMap();
        Doc().m_ResultOptions.m_nCurrentStep = 1;
        bar.OnPlay();
        platform::PumpMessages();
        EXPECT_EQ(Frame().m_bAnimation, 1);
        EXPECT_EQ(bar.GetDlgItemText(IDC_PLAY), "Stop");
        EXPECT_FALSE(bar.GetDlgItem(IDC_STEP)->IsWindowEnabled());
        EXPECT_FALSE(bar.GetDlgItem(IDC_STEP_SPIN)->IsWindowEnabled());
        for (unsigned expected : c.steps) {
            const int before = Lists();
            EXPECT_EQ(platform::FireTimers(), 1);
            EXPECT_EQ(Step(), expected);
            EXPECT_GT(Lists(), before) << "the view shows the step";
            EXPECT_EQ(bar.GetDlgItemText(IDC_STEP), std::to_string(expected).c_str());
        }
        bar.OnPlay();
        platform::PumpMessages();
        EXPECT_EQ(Frame().m_bAnimation, 0);
        EXPECT_EQ(bar.GetDlgItemText(IDC_PLAY), "Play");
        EXPECT_TRUE(bar.GetDlgItem(IDC_STEP)->IsWindowEnabled());
        EXPECT_EQ(platform::FireTimers(), 0);
    }
    Sets().RemoveAll();
    Post(WM_PLAYCLICKED_STRING);
    EXPECT_EQ(Texts(), std::vector<std::string>{"There are no results."});
    EXPECT_EQ(Frame().m_bAnimation, 0);
}

// The time navigator opens and closes with its command; its spin and the bar's follow the table of
// steps, and Enter with a step out of range says so.
TEST_F(Animation, TheNavigatorsStepThroughTheResultSets) {
    CCmdUI before(ID_RESULTS_TIME_NAVIGATOR);
    Frame().OnCmdMsg(ID_RESULTS_TIME_NAVIGATOR, &before);
    EXPECT_EQ(before.m_nCheck, 0);
    Command(ID_RESULTS_TIME_NAVIGATOR);
    CDlgTimeNavigator& navigator = Frame().GetTimeNavigator();
    ASSERT_TRUE(navigator.IsCreated());
    EXPECT_TRUE(windows.frameWindow.HasBar(navigator));
    CCmdUI open(ID_RESULTS_TIME_NAVIGATOR);
    Frame().OnCmdMsg(ID_RESULTS_TIME_NAVIGATOR, &open);
    EXPECT_EQ(open.m_nCheck, 1);
    EXPECT_EQ(navigator.GetDlgItemText(IDC_PLAY), "Play");

    AddSets(2);
    const struct {
        unsigned from;
        int delta;
        unsigned to;
    } spins[] = {{4, -1, 1}, {1, 1, 4}, {2, 0, 3}, {3, 1, 2}, {9, -1, 1}};
    CDlgExamplesMain& bar = *Frame().GetExamplesBar();
    for (const auto& s : spins) {
        SCOPED_TRACE(std::to_string(s.from) + " by " + std::to_string(s.delta));
        for (int which = 0; which < 2; ++which) {
            Doc().m_ResultOptions.m_nCurrentStep = s.from;
            navigator.UpdateData(FALSE);
            bar.UpdateData(FALSE);
            const int lists = Lists();
            if (which == 0)
                navigator.OnDeltaPosSpin(s.delta);
            else
                bar.OnDeltaPosSpin(s.delta);
            EXPECT_EQ(Step(), s.to);
            EXPECT_GT(Lists(), lists);
            EXPECT_EQ(navigator.GetDlgItemText(IDC_STEP), std::to_string(s.to).c_str());
            EXPECT_EQ(bar.GetDlgItemText(IDC_STEP), std::to_string(s.to).c_str());
        }
    }
    // Enter with 0: the range message, the document's step as it was, the step message all the same
    // from the navigator and none from the bar.
    Doc().m_ResultOptions.m_nCurrentStep = 2;
    navigator.SetDlgItemText(IDC_STEP, "0");
    int lists = Lists();
    navigator.OnOK();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Enter an integer between 1 and 1000000."});
    EXPECT_EQ(Step(), 2u);
    EXPECT_GT(Lists(), lists);
    bar.SetDlgItemText(IDC_STEP, "0");
    lists = Lists();
    bar.OnStepEntered();
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Lists(), lists);
    bar.SetDlgItemText(IDC_STEP, "3");
    bar.OnStepEntered();
    EXPECT_EQ(Step(), 3u);
    EXPECT_GT(Lists(), lists);

    // Without result sets a backward spin from 1 stays at 1.
    Sets().RemoveAll();
    Doc().m_ResultOptions.m_nCurrentStep = 1;
    navigator.UpdateData(FALSE);
    navigator.OnDeltaPosSpin(1);
    EXPECT_EQ(Step(), 1u);
    Command(ID_RESULTS_TIME_NAVIGATOR);
    EXPECT_FALSE(navigator.IsCreated());
    EXPECT_FALSE(windows.frameWindow.HasBar(navigator));
}

// A step whose values the import only indexed is read from its file when it is shown.
TEST_F(Animation, AnIndexedStepIsLoadedWhenItIsShown) {
    COutSet& second = Sets()[1];
    const INT_PTR vectors = second.m_Vectors.GetSize();
    ASSERT_GT(vectors, 0);
    second.m_Vectors.RemoveAll();
    Doc().m_ResultOptions.m_nCurrentStep = 2;
    Post(WM_STEPCHANGED_STRING);
    EXPECT_EQ(second.m_Vectors.GetSize(), vectors);
    EXPECT_TRUE(sink.messages.empty());
}

// Camera travel: the central line read and sampled, the camera at the path's points with the
// navigator's spin, a bad line named, and No putting the eye at the origin.
TEST_F(Animation, CameraTravelFollowsTheCentralLine) {
    TravelAlong("0 0 0\n1 0 0\n1 1 0\n", "1000", "2");
    CTeskView& view = app.GetView();
    EXPECT_EQ(view.m_bPerspective, 1);
    ASSERT_EQ(Doc().m_CameraPath.GetSize(), 1001);
    ASSERT_EQ(Doc().m_CameraTarget.GetSize(), 1001);
    EXPECT_EQ(Frame().m_nPathSamples, 1000u);
    EXPECT_EQ(Frame().m_dScaleZ, 2.0);
    EXPECT_EQ(view.m_Eye, M3d(0, 0, 0));
    EXPECT_NEAR((view.m_LookAt - M3d(1, 0, 0)).Length(), 0.0, 1e-12);
    CDlgCameraInteraction& navigator = Frame().GetCameraNavigator();
    ASSERT_TRUE(navigator.IsCreated());
    EXPECT_TRUE(windows.frameWindow.HasBar(navigator));
    CCmdUI travel(ID_VIEW_CAMERA_TRAVEL);
    Frame().OnCmdMsg(ID_VIEW_CAMERA_TRAVEL, &travel);
    EXPECT_EQ(travel.m_nCheck, 1);

    // The index runs from 1 to 1000: back from 1 to 1000, forward past it to 1 (the recording's play
    // message then asks for a file, cancelled here).
    navigator.OnDeltaPosSpin(1);
    EXPECT_EQ(Doc().m_nCurrentStep, 1000);
    EXPECT_NEAR((view.m_Eye - Doc().m_CameraPath[999]).Length(), 0.0, 1e-12);
    navigator.OnDeltaPosSpin(-1);
    EXPECT_EQ(Doc().m_nCurrentStep, 1);
    platform::PumpMessages();
    EXPECT_EQ(Frame().m_bCameraRecording, 0);
    EXPECT_TRUE(sink.messages.empty());
    // An index typed out of the path is put back inside it.
    Doc().m_nCurrentStep = 5000;
    Post(WM_DLGCAMERAINTERACTION_STEPCHANGED);
    EXPECT_EQ(Doc().m_nCurrentStep, 1000);

    // Off again: the navigator goes and the view is fitted in its usual camera.
    Command(ID_VIEW_CAMERA_TRAVEL);
    EXPECT_EQ(view.m_bPerspective, 0);
    EXPECT_FALSE(navigator.IsCreated());

    // A bad line ends the reading there and is named; one point is no path.
    TravelAlong("0 0 0\n1 0 x\n2 0 0\n");
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Line 2 of the central line does not hold three numbers x y z: \"1 0 x\"",
                           "The central line needs at least two points."}));
    EXPECT_EQ(Doc().m_CameraPath.GetSize(), 0);
    EXPECT_FALSE(navigator.IsCreated());
    EXPECT_EQ(view.m_bPerspective, 1);
    Command(ID_VIEW_CAMERA_TRAVEL);

    // No to the import: the eye and the point looked at go to the origin, and no path is built.
    sink.messages.clear();
    sink.answer = IDNO;
    Command(ID_VIEW_CAMERA_TRAVEL);
    EXPECT_EQ(view.m_bPerspective, 1);
    EXPECT_EQ(view.m_Eye, M3d(0, 0, 0));
    EXPECT_EQ(view.m_LookAt, M3d(0, 0, 0));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Would you like to import central line"});
}

// One timer serves the animation and the recording: frames are taken only while recording, and
// stopping the animation keeps the timer while the recording goes on. The recording writes a frame
// a tick, 800 pixels wide for the 803-pixel view, and ends by itself at the end of the path; the
// video reads back with its frames.
TEST_F(Animation, TheRecordingAndTheAnimationShareTheTimer) {
    windows.viewWindow.hasContext = true;
    app.GetView().OnSize(803, 600);
    TravelAlong("0 0 0\n1 0 0\n1 1 0\n");
    ASSERT_EQ(Doc().m_CameraPath.GetSize(), 5);
    // The animation alone, with the camera navigator open: no frame is taken, nothing is said and the
    // camera stays where it is.
    Post(WM_PLAYCLICKED_STRING);
    ASSERT_EQ(Frame().m_bAnimation, 1);
    const int redrawn = windows.viewWindow.redrawn;
    EXPECT_EQ(platform::FireTimers(), 1);
    EXPECT_EQ(platform::FireTimers(), 1);
    EXPECT_EQ(windows.viewWindow.redrawn, redrawn);
    EXPECT_EQ(Doc().m_nCurrentStep, 1);
    EXPECT_TRUE(sink.messages.empty());
    Post(WM_PLAYCLICKED_STRING);
    EXPECT_EQ(platform::FireTimers(), 0);

    const fs::path video = folder.root / "travel.avi";
    chooser.answer = video.string();
    Frame().GetCameraNavigator().OnPlay();
    platform::PumpMessages();
    ASSERT_EQ(Frame().m_bCameraRecording, 1) << (sink.messages.empty() ? "" : sink.messages.front().text);
    EXPECT_EQ(Frame().GetCameraNavigator().GetDlgItemText(IDC_PLAY), "Stop");
    Post(WM_PLAYCLICKED_STRING);
    ASSERT_EQ(Frame().m_bAnimation, 1);
    EXPECT_EQ(platform::FireTimers(), 1);
    // The animation stops; the recording keeps the timer.
    Post(WM_PLAYCLICKED_STRING);
    EXPECT_EQ(Frame().m_bAnimation, 0);
    int ticks = 1;
    while (Frame().m_bCameraRecording && ticks < 20)
        ticks += platform::FireTimers();
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(Frame().m_bCameraRecording, 0);
    EXPECT_EQ(Doc().m_nCurrentStep, 1);
    EXPECT_EQ(platform::FireTimers(), 0);
    EXPECT_EQ(Frame().GetCameraNavigator().GetDlgItemText(IDC_PLAY), "Play");
    EXPECT_TRUE(sink.messages.empty());
    const std::string probe = video_test::Probe(video);
    EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=800"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=600"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=4"), std::string::npos) << probe;
}

// The first frame that cannot be written ends the recording with one message, and no tick after it
// says anything more.
TEST_F(Animation, TheFirstFailedFrameEndsTheRecordingWithOneMessage) {
    TravelAlong("0 0 0\n1 0 0\n1 1 0\n", "100");
    chooser.answer = (folder.root / "travel.avi").string();
    Post(WM_DLGCAMERAINTERACTION_PLAYCLICKED);
    ASSERT_EQ(Frame().m_bCameraRecording, 1);
    EXPECT_EQ(platform::FireTimers(), 1);
    // The window is resized while it records: its frames no longer fit the video.
    app.GetView().OnSize(640, 480);
    EXPECT_EQ(platform::FireTimers(), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error writing frame."});
    EXPECT_EQ(Frame().m_bCameraRecording, 0);
    EXPECT_EQ(platform::FireTimers(), 0);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_NE(video_test::Probe(folder.root / "travel.avi").find("nb_read_frames=1"), std::string::npos);
}

// File/Export/Avi: one frame a result set in the codec chosen, the step shown before comes back; it
// needs two sets.
TEST_F(Animation, TheVideoOfTheStepsHasAFrameAStep) {
    AddSets(1);
    Doc().m_ResultOptions.m_nCurrentStep = 2;
    codec.answer = platform::VideoCodec::MotionJpeg;
    const fs::path video = folder.root / "steps.avi";
    chooser.answer = video.string();
    CCmdUI ui(ID_FILE_EXPORT_AVI);
    ASSERT_TRUE(Frame().OnCmdMsg(ID_FILE_EXPORT_AVI, &ui));
    EXPECT_TRUE(ui.m_bEnabled);
    const int redrawn = windows.viewWindow.redrawn;
    Command(ID_FILE_EXPORT_AVI);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(Step(), 2u);
    EXPECT_GE(windows.viewWindow.redrawn - redrawn, 3);
    const std::string probe = video_test::Probe(video);
    EXPECT_NE(probe.find("codec_name=mjpeg"), std::string::npos) << probe;
    EXPECT_NE(probe.find("r_frame_rate=25/1"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=3"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=800"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=600"), std::string::npos) << probe;

    Sets().m_Array.RemoveAt(1, 2);
    Sets().RebuildMap();
    CCmdUI one(ID_FILE_EXPORT_AVI);
    Frame().OnCmdMsg(ID_FILE_EXPORT_AVI, &one);
    EXPECT_FALSE(one.m_bEnabled);
    app.GetView().OnFileExportAvi();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Not enough steps to generate AVI."});
}
