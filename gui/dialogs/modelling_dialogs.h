// The small modelling dialogs the frame keeps: the current cursor coordinates (modeless), the
// parameters of new entities, the largest merge distance and a set of fixed degrees of freedom.
#pragma once

#include "gui/dialogs/palette_dialog.h"
#include "platform/dialog/dialog.h"

// "Tekuce koordinate": three read-only coordinates.
class CDlgCurrentCoord : public CDialog {
public:
    enum : UINT { IDD = 133 };
    enum : int { IDC_X = 1006, IDC_Y = 1007, IDC_Z = 1008 };

    explicit CDlgCurrentCoord(CDialog* parent = nullptr) : CDialog(IDD, parent) {}
    // Each value "%f" into its edit.
    void SetCoordinates(double x, double y, double z);
};

// The colour indices and element counts given to new points, curves and polygons.
struct ParamGeo {
    // Point colour 255, curve colour 175, polygon colour 200, curve elements 5, polygon elements 3
    // and 4.
    void SetDefaults();

    int m_nPointColor = 0;
    int m_nCurveColor = 0;
    int m_nPolygonColor = 0;
    int m_nCurveElements = 0;
    int m_nPolygonElementsU = 0;
    int m_nPolygonElementsW = 0;
};

// "Parametri novih entiteta": the new-entity parameters, colours chosen with the frame's colour
// index selector.
class CDlgParamGeo : public CDialog, public ParamGeo {
public:
    enum : UINT { IDD = 139 };
    enum : int {
        IDC_POINT_COLOR = 1015,
        IDC_POINT_PALETTE = 1016,
        IDC_CURVE_COLOR = 1017,
        IDC_CURVE_PALETTE = 1018,
        IDC_CURVE_ELEMENTS = 1019,
        IDC_POLYGON_COLOR = 1020,
        IDC_POLYGON_PALETTE = 1021,
        IDC_POLYGON_ELEMENTS_U = 1022,
        IDC_POLYGON_ELEMENTS_W = 1023,
    };

    explicit CDlgParamGeo(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPalettePoints() { ChooseColour(m_nPointColor); }
    void OnPaletteCurves() { ChooseColour(m_nCurveColor); }
    void OnPaletteSurfaces() { ChooseColour(m_nPolygonColor); }

    // The frame's colour index selector (not owned).
    CDialogPalette* m_pPalette = nullptr;

private:
    void ChooseColour(int& colour);
};

// "Preklapanje entiteta": the largest distance at which entities are merged.
class CDlgMergeParams : public CDialog {
public:
    enum : UINT { IDD = 159 };
    enum : int { IDC_DISTANCE = 1063 };

    explicit CDlgMergeParams(CDialog* parent = nullptr) : CDialog(IDD, parent) {}
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dDistance = 1e-6;
};

// "Ogranicenja": six fixed degrees of freedom, set directly or from a preset.
class CDlgDefinePermConstrain : public CDialog {
public:
    enum : UINT { IDD = 161 };
    enum : int {
        IDC_TX = 1064,
        IDC_TY = 1065,
        IDC_TZ = 1066,
        IDC_RX = 1067,
        IDC_RY = 1068,
        IDC_RZ = 1069,
        IDC_PRESET = 1070
    };
    struct Preset {
        const char* name;
        int tx, ty, tz, rx, ry, rz;
    };
    // The preset rows of the combo.
    static const std::vector<Preset>& Presets();

    explicit CDlgDefinePermConstrain(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnSelchangeCombo() { ApplyPreset(); }
    // The check boxes from the selected preset; typed text that selects no row leaves them.
    void ApplyPreset();

    int m_bTX = 0, m_bTY = 0, m_bTZ = 0, m_bRX = 0, m_bRY = 0, m_bRZ = 0;
    CString m_strPreset;
    CComboBox m_Preset;
};
