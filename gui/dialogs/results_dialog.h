// CDlgResults: the "Options" sheet of the result display with the Contour Plot, Vectors, Deformed
// and Misc pages. The Isolines page is made too but not shown, so its record passes through. The
// sheet works on copies of the records; OK writes all five back, Cancel none.
#pragma once

#include "gui/document/display_options.h"
#include "platform/dialog/dialog.h"

// Contour plot: the quantity with its component, the custom variable code, the range and the side
// of shells.
class CDlgResultsContourPlot : public CPropertyPage {
    DECLARE_DYNCREATE(CDlgResultsContourPlot)
public:
    enum : UINT { IDD = 228 };
    enum : int {
        IDC_ENABLED = 1123,
        IDC_QUANTITY = 1292,
        IDC_COMPONENT = 1293,
        IDC_AUTO = 1294,
        IDC_MIN = 1295,
        IDC_MAX = 1296,
        IDC_MIN_LABEL = 1297,
        IDC_MAX_LABEL = 1298,
        IDC_COMPONENT_LABEL = 1299,
        IDC_VARIABLE_LABEL = 1379,
        IDC_VARIABLE = 1380,
        IDC_BOTTOM = 1540,
        IDC_TOP = 1541,
    };
    CDlgResultsContourPlot();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The row of a quantity code in the quantity combo, or -1.
    static int QuantityRow(int code);
    void OnSelchangeQuantity();
    void FillComponents();
    // Min and Max follow the Auto box (shared with the vectors page).
    void OnAuto();

    CResultOptions::CContourPlot m_Record;
    UINT m_nVariable = 0;
    CComboBox m_Quantity;
    CComboBox m_Component;
};

class CDlgResultsVectors : public CPropertyPage {
    DECLARE_DYNCREATE(CDlgResultsVectors)
public:
    enum : UINT { IDD = 230 };
    enum : int {
        IDC_ENABLED = 1123,
        IDC_QUANTITY = 1292,
        IDC_COMPONENT = 1293,
        IDC_AUTO = 1294,
        IDC_MIN = 1295,
        IDC_MAX = 1296,
        IDC_MIN_LABEL = 1297,
        IDC_MAX_LABEL = 1298,
    };
    CDlgResultsVectors();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeQuantity();
    void FillComponents();
    void OnAuto();

    CResultOptions::CVectors m_Record;
    CComboBox m_Quantity;
    CComboBox m_Component;
};

class CDlgResultsDeformed : public CPropertyPage {
    DECLARE_DYNCREATE(CDlgResultsDeformed)
public:
    enum : UINT { IDD = 232 };
    enum : int {
        IDC_ENABLED = 1123,
        IDC_QUANTITY = 1292,
        IDC_COMPONENT = 1293,
        IDC_SCALE_LABEL = 1302,
        IDC_AUTO = 1303,
        IDC_SCALE = 1304,
        IDC_SHOW_ORIGINAL = 1542,
    };
    CDlgResultsDeformed();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeQuantity();
    void FillComponents();
    void OnAuto();

    CResultOptions::CDeformed m_Record;
    CComboBox m_Quantity;
    CComboBox m_Component;
};

class CDlgResultsIsolines : public CPropertyPage {
    DECLARE_DYNCREATE(CDlgResultsIsolines)
public:
    enum : UINT { IDD = 231 };
    enum : int {
        IDC_ENABLED = 1123,
        IDC_STEP_LABEL = 1139,
        IDC_STEP = 1140,
        IDC_AUTO = 1141,
        IDC_EFFECTIVE = 1285,
        IDC_X = 1286,
        IDC_Y = 1287,
        IDC_Z = 1288,
        IDC_QUANTITY = 1292,
    };
    CDlgResultsIsolines();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeQuantity();
    void OnAuto();

    CResultOptions::CIsolines m_Record;
    CComboBox m_Quantity;
};

class CDlgResultsMisc : public CPropertyPage {
    DECLARE_DYNCREATE(CDlgResultsMisc)
public:
    enum : UINT { IDD = 243 };
    enum : int {
        IDC_CENTROID = 1340,
        IDC_GAUSS_POINTS = 1341,
        IDC_NODES = 1342,
        IDC_AXIAL = 1344,
        IDC_PLANAR = 1345,
        IDC_PLANES = 1346,
        IDC_NONE = 1347,
        IDC_PALETTE = 1356,
        IDC_SHOW_MESH = 1362,
        IDC_INVERSE = 1370,
        IDC_COLORS = 1374,
    };
    CDlgResultsMisc();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void FillPalette();
    // One handler for the three symmetry radios: "Planes..." only in the planar mode.
    void OnSymmetryMode();
    // The symmetry planes dialog on the page's record.
    void OnPlanes();

    CResultOptions::CMisc m_Record;
    UINT m_nColors = 256;
    CComboBox m_Palette;
};

class CDlgResults : public CPropertySheet {
public:
    CDlgResults();

    // Runs the sheet on copies of the contour plot, vectors, isolines, deformed and misc records;
    // copies all five back on IDOK. Returns the result.
    INT_PTR EditOptions(CResultOptions& options);

    CDlgResultsContourPlot m_ContourPlot;
    CDlgResultsVectors m_Vectors;
    CDlgResultsIsolines m_Isolines;
    CDlgResultsDeformed m_Deformed;
    CDlgResultsMisc m_Misc;
};
