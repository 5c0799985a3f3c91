// The scene on a target of its own: the recording OpenGL facade, an 800 x 600 drawing area, a font
// whose glyph k is k % 7 + 3 pixels wide, an orthographic camera, and a frame drawn as a model view
// draws it (the model projection, the scene, then the titles and legend in pixel coordinates).
#pragma once

#include "gui/app/render/camera_projection.h"
#include "gui/app/render/model_scene.h"
#include "gui/app/render/scene_target.h"
#include "gui/document/tesk_doc.h"
#include "gui/math/view_camera.h"
#include "platform/core/messages.h"
#include "platform/gl/recording_gl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace scene_test {

class RecordingTarget : public CSceneTarget {
public:
    RecordingTarget() { camera.m_camera.SetClientSize(width, height); }

    bool MakeContextCurrent() override { return hasContext; }
    platform::GL& SceneGL() override { return gl; }
    int PixelWidth() const override { return width; }
    int PixelHeight() const override { return height; }
    unsigned GlyphListBase() const override { return fontBase; }
    int TextPixelWidth(const char* text) const override {
        int w = 0;
        for (const char* p = text; p && *p; ++p)
            w += static_cast<unsigned char>(*p) % 7 + 3;
        return w;
    }
    void DrawWorldText(const Math3d::M3d& at, const char* text) override {
        gl.RasterPos3d(at.x, at.y, at.z);
        gl.ListBase(fontBase);
        gl.BeginText();
        gl.CallLists(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
        gl.EndText();
    }
    int TextPixelAscent() const override { return ascent; }
    int TextPixelDescent() const override { return descent; }
    int ContrastColour() const override { return contrast; }
    void SaveMatrices() override {
        gl.MatrixMode(GL_PROJECTION);
        gl.PushMatrix();
        gl.MatrixMode(GL_MODELVIEW);
        gl.PushMatrix();
    }
    void RestoreMatrices() override {
        gl.MatrixMode(GL_PROJECTION);
        gl.PopMatrix();
        gl.MatrixMode(GL_MODELVIEW);
        gl.PopMatrix();
    }
    bool PixelToWorld(double x, double y, double depth, Math3d::M3d& world) override {
        int viewport[4];
        gl.GetIntegerv(GL_VIEWPORT, viewport);
        return gl.UnProject(x + 0.5, viewport[3] - y - 0.5, depth, world.x, world.y, world.z);
    }
    double CameraScale() const override { return camera.m_camera.m_currentScale; }

    // The projections of the model view, on this target.
    void SetupModelProjection() { LoadModelProjection(gl, camera, width, height); }
    void SetupPixelProjection() { LoadPixelProjection(gl, width, height); }

    platform::RecordingGL gl;
    HViewCamera camera;
    int width = 800;
    int height = 600;
    unsigned fontBase = 0;
    // The model palette's white, farthest from the black background.
    int contrast = 6;
    int ascent = 10, descent = 3;
    bool hasContext = true;
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        gl.StartColourIndex();
        target.fontBase = gl.GenLists(256);
        scene.SetDocument(&doc);
        scene.AllocateLists();
        scene.BuildDisplayLists();
    }
    void TearDown() override { platform::PumpMessages(); }

    // One frame as a model view draws it: the camera's depth and centre from the model box, the
    // background cleared, the scene under the model projection while the document has a single load
    // set, then the titles and the legend in pixels.
    void DrawFrame() {
        const Math3d::M3Box box = doc.m_ModelBox;
        const double size = box.GetSize().Length();
        Camera().m_depth = size == 0.0 ? 5.0 : 4.0 * size;
        target.camera.m_modelCentre = box.GetCenter();
        if (!target.MakeContextCurrent())
            return;
        gl.ClearIndex(doc.m_ViewOptions.m_nBackground);
        Camera().Animate(0.0);
        gl.BeginFrame();
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        target.SetupModelProjection();
        if (doc.m_LoadData.GetSize() == 1)
            scene.Render();
        gl.PushMatrix();
        target.SetupPixelProjection();
        scene.DrawTitles();
        if (scene.m_bResultsShown)
            scene.DrawLegend(doc.m_ResultOptions.m_Misc.m_nColors);
        gl.PopMatrix();
    }
    HCamera2D& Camera() { return target.camera.m_camera; }

    CTeskDoc doc;
    RecordingTarget target;
    platform::RecordingGL& gl = target.gl;
    CModelScene scene{&target};
};

} // namespace scene_test
