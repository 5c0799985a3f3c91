// The scene of the canal example as a user sees it after a run: the program's window (under Xvfb,
// Mesa's software rendering), the example's 12,600 bricks and 14,678 nodes, and a result step of
// nodal velocities and pressures over them, with results shown. Times the rebuild of the display
// lists and a frame (drawn and finished), with the contour plot alone, with the vector plot as well,
// with the constraints' marks and labels, and with the clip plane's section; each the median of its
// repetitions. The view is the one the canal example sets.
//
//   xvfb-run -a build/bench/bench/scene_bench
#include "fixtures/canal_document.h"
#include "gui/app/view/tesk_view.h"
#include "gui/document/resource.h"
#include "gui/document/tesk_doc.h"
#include "gui/qt/gl_widget.h"
#include "gui/qt/main_window.h"
#include "gui/qt/tesk_application.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Math3d::M3d;

template <class F> double MedianMs(int repetitions, F run) {
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A step of results: velocity along the canal's centre-line direction, largest on the axis, and a
// pressure falling along z.
void AddResults(CTeskDoc& doc) {
    static const CString names[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    COutSet set;
    set.m_nStep = 1;
    set.AddComponentVector(201, "Nodal Velocity", names, 11, 7, 20000, 6);
    set.AddVector(501, "Nodal Pressure", 13, 7, 20000);
    const Math3d::M3Box& box = doc.m_ModelBox;
    const M3d centre = box.GetCenter();
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i) {
        const CMeshNode& node = *doc.m_MeshData.GetNode(i);
        const M3d d = node.m_Position - centre;
        const M3d v(0.1 - d.x * d.x, -d.z, d.y);
        set.GetVector(201)->SetValue(node.m_nID, v.Length());
        set.GetVector(202)->SetValue(node.m_nID, v.x);
        set.GetVector(203)->SetValue(node.m_nID, v.y);
        set.GetVector(204)->SetValue(node.m_nID, v.z);
        set.GetVector(501)->SetValue(node.m_nID, 100 * (box.max.z - node.m_Position.z));
    }
    doc.m_ModelData.m_OutSets.Add(set);
}

} // namespace

int main(int argc, char** argv) {
    SetDefaultSurfaceFormat();
    QApplication application(argc, argv);
    RestoreNumericLocale();
    if (!OpenGLAvailable()) {
        std::fprintf(stderr, "scene_bench: no OpenGL on this display (run it under xvfb-run)\n");
        return 1;
    }
    CTeskProgram program;
    const char* args[] = {"Tesk"};
    if (!program.Start(1, args))
        return 1;
    CMainWindow* window = program.GetMainWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    window->showNormal();
    window->GetGLWidget()->setFixedSize(800, 600);
    window->adjustSize();
    QTest::qWait(200);

    CTeskDoc& doc = program.GetApp().GetDocument();
    CTeskView& view = program.GetApp().GetView();
    canal_document::LoadCanal(doc);
    AddResults(doc);
    doc.m_ResultOptions.m_ContourPlot.m_nQuantity = 10;
    window->RunCommand(ID_RESULTS_SHOW);
    view.ViewYZ();
    view.ZoomAll();
    CModelScene& scene = view.GetScene();
    CTextureImage pixel;
    const auto rebuild = [&] {
        view.MakeCurrent();
        scene.BuildDisplayLists();
    };
    // A frame as the window paints it, finished by reading a pixel back.
    const auto frame = [&] {
        view.MakeCurrent();
        view.m_Camera.m_camera.Animate(0.0);
        view.OnDraw();
        view.ReadPixels(pixel);
    };
    // The canal example's own view: points, constraints and the workplane hidden, curves and
    // surfaces without labels.
    CViewOptions::CEntities& entities = doc.m_ViewOptions.m_Entities;
    for (const char* name : {"Points", "Constraints", "Workplane"})
        entities.GetEntity(name).m_bVisible = 0;
    for (const char* name : {"Curves", "Surfaces"})
        entities.GetEntity(name).m_bLabel = 0;
    int constrained = 0;
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i)
        constrained +=
            std::any_of(std::begin(doc.m_MeshData.GetNode(i)->m_nDofCodes),
                        std::begin(doc.m_MeshData.GetNode(i)->m_nDofCodes) + 6, [](int c) { return c != 0; });
    std::printf("canal: %lld bricks, %lld nodes (%d constrained), view %d x %d\n",
                static_cast<long long>(doc.m_MeshData.GetElementCount()),
                static_cast<long long>(doc.m_MeshData.GetNodeCount()), constrained, view.GetWidth(),
                view.GetHeight());
    std::printf("%-36s %12s %10s\n", "case", "rebuild ms", "frame ms");
    const auto report = [&](const char* name) {
        const double r = MedianMs(5, rebuild);
        frame();
        const double f = MedianMs(9, frame);
        std::printf("%-36s %12.1f %10.1f\n", name, r, f);
    };
    report("contour plot");
    doc.m_ResultOptions.m_Vectors.m_bEnabled = 1;
    doc.m_ResultOptions.m_Vectors.m_nQuantity = 5;
    report("contour and vector plots");
    doc.m_ResultOptions.m_Vectors.m_bEnabled = 0;
    scene.m_bBoundaryFacesOnly = 0;
    report("contour plot, every face");
    scene.m_bBoundaryFacesOnly = 1;
    entities.GetEntity("Constraints").m_bVisible = 1;
    entities.GetEntity("Constraints").m_bLabel = 0;
    report("contour plot, constraint marks");
    entities.GetEntity("Constraints").m_bLabel = 1;
    report("contour plot, constraints labelled");
    entities.GetEntity("Constraints").m_bVisible = 0;
    view.SetClipPlane(doc.m_ModelBox.GetCenter(), M3d(0, 0, 1), 1);
    report("contour plot, clip plane");
    doc.m_ResultOptions.m_Misc.m_nSymmetry = 2;
    doc.m_ResultOptions.m_Misc.m_nSymmetryPlane[0] = 1;
    report("clip plane, mirrored in x");
    // The canal as Generate leaves it: the model without results, drawn with the example's preset,
    // whose node and element labels are drawn where they do not overlap.
    scene.m_bClipPlane = 0;
    doc.m_ResultOptions.m_Misc.m_nSymmetry = 0;
    doc.m_ResultOptions.m_Misc.m_nSymmetryPlane[0] = 0;
    if (program.GetApp().GetMainFrame().OnExampleGenerate() != 0) {
        std::fprintf(stderr, "scene_bench: the example did not generate\n");
        return 1;
    }
    view.ViewYZ();
    view.ZoomAll();
    report("after Generate (model and labels)");
    std::printf("  labels drawn in a frame after Generate: %zu\n", scene.GetDrawnLabels().size());
    program.Finish();
    return 0;
}
