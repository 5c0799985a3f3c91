// CTeskGLView: the model view's drawing side. It owns the 512-entry colour-index palette (the model
// colours in entries 0 to 255, the result colour scale in 256 to 511), the font metrics and the scene
// renderer, fits the model into the view and answers the document's change notices.
#pragma once

#include "gui/analysis/palette.h"
#include "gui/app/render/model_scene.h"
#include "gui/app/render/scene_target.h"
#include "gui/app/view/opengl_view.h"

#include <array>

class CTeskDoc;

class CTeskGLView : public COpenGLView, public CSceneTarget {
public:
    // 256 entries of red, green, blue bytes.
    struct ColourTable {
        std::array<platform::PaletteEntry, 256> entries{};
        const platform::PaletteEntry& operator[](int i) const { return entries[static_cast<std::size_t>(i)]; }
        platform::PaletteEntry& operator[](int i) { return entries[static_cast<std::size_t>(i)]; }
    };

    explicit CTeskGLView(HTickSource clock = HSystemTickCount);
    ~CTeskGLView() override = default;

    void SetDocument(CTeskDoc* document);
    CTeskDoc* GetDocument() const { return m_pDocument; }
    CModelScene& GetScene() { return m_Scene; }

    int OnCreate() override;
    void OnDraw() override;
    void DrawScene() override;
    void DrawOverlay() override;
    void UpdateCursor() override;
    // The colour tables from the palettes and the result options, and the 512 colours into the
    // rendering context.
    void InitGL() override;

    void ZoomAll() { FitModel(); }
    // Fits the document's model box into the view with a margin of 3 % on every side, at once.
    void FitModel();
    // The width in pixels of the text in the view's font.
    int TextWidth(const char* text) const;
    // The view font's pixels above and below the baseline.
    int GetTextAscent() const { return m_nTextAscent; }
    int GetTextDescent() const { return m_nTextDescent; }
    // The font lists and the character widths from the document's label font.
    void RebuildFonts();
    // The model-table entry farthest from the background colour.
    void UpdateContrastColour();
    int GetContrastColour() const { return m_nContrastColour; }
    // Layers 2 "Solid" and 3 "Fluid" where the table lacks them, and every element on layer 2 when
    // its property id is 1, else on layer 3: what the layer command does before its dialog opens.
    void PrepareLayers();

    // The banded form of a table for a number of result colours (2 to 256).
    static ColourTable BandTable(const ColourTable& source, int colours);
    // The table of a palette: entry j the colour at the palette's position first key + j.
    static ColourTable FillTable(const CColorPalette& palette);

    // The scene's target: this view's context, size, font, contrast colour and camera.
    bool MakeContextCurrent() override { return MakeCurrent(); }
    platform::GL& SceneGL() override { return *GetGL(); }
    int PixelWidth() const override { return GetWidth(); }
    int PixelHeight() const override { return GetHeight(); }
    unsigned GlyphListBase() const override { return GetFontBase(); }
    int TextPixelWidth(const char* text) const override { return TextWidth(text); }
    int TextPixelAscent() const override { return GetTextAscent(); }
    int TextPixelDescent() const override { return GetTextDescent(); }
    void DrawWorldText(const Math3d::M3d& at, const char* text) override {
        DrawText3D(at.x, at.y, at.z, text);
    }
    int ContrastColour() const override { return GetContrastColour(); }
    void SaveMatrices() override { PushMatrices(); }
    void RestoreMatrices() override { PopMatrices(); }
    bool PixelToWorld(double x, double y, double depth, Math3d::M3d& world) override {
        return UnProject(x, y, depth, world.x, world.y, world.z);
    }
    double CameraScale() const override { return m_Camera.m_camera.m_currentScale; }

    CColorPalette m_ModelPalette;
    CColorPalette m_ResultPalette;
    CColorPalette m_GreyPalette;
    ColourTable m_ModelTable;
    ColourTable m_ResultTable;
    ColourTable m_BandedResultTable;
    ColourTable m_GreyTable;
    ColourTable m_BandedGreyTable;
    platform::Palette m_Staging{};
    std::array<int, 256> m_CharWidths{};
    int m_nTextAscent = 0;
    int m_nTextDescent = 0;

protected:
    CModelScene m_Scene;
    CTeskDoc* m_pDocument = nullptr;
    int m_nContrastColour = 6;
};
