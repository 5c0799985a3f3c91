#include "gui/dialogs/results_dialog.h"

#include "gui/dialogs/symmetry_planes_dialog.h"

#include "gui/analysis/result_quantities.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CDlgResultsContourPlot, CPropertyPage)
IMPLEMENT_DYNCREATE(CDlgResultsVectors, CPropertyPage)
IMPLEMENT_DYNCREATE(CDlgResultsDeformed, CPropertyPage)
IMPLEMENT_DYNCREATE(CDlgResultsIsolines, CPropertyPage)
IMPLEMENT_DYNCREATE(CDlgResultsMisc, CPropertyPage)

namespace {

using Rows = std::vector<std::pair<const char*, int>>;

// The rows of the quantities for which the row filter holds, in the catalogue's order.
template <class F> Rows quantity_rows(F offered) {
    Rows rows;
    for (const SResultQuantity& q : ResultQuantities())
        if (offered(q))
            rows.emplace_back(q.title, QuantityCode(q.code));
    return rows;
}

const Rows& contour_rows() {
    static const Rows rows = quantity_rows([](const SResultQuantity& q) { return q.contourRow; });
    return rows;
}

// The row of one quantity.
std::pair<const char*, int> row_of(ResultQuantity code) {
    return {GetResultQuantity(code).title, QuantityCode(code)};
}

const std::initializer_list<const char*> kTensor = {"Effective", "Normal X", "Normal Y", "Normal Z",
                                                    "Shear XY",  "Shear YZ", "Shear ZX"};

// Fills the quantity combo and selects the row of the code (none when it has no row).
void fill_quantities(CComboBox& combo, const Rows& rows, int code) {
    combo.ResetContent();
    for (const auto& [text, value] : rows)
        combo.SetItemData(combo.AddString(text), static_cast<DWORD_PTR>(value));
    combo.SetCurSel(CComboBox::CB_ERR);
    for (int row = 0; row < combo.GetCount(); ++row)
        if (static_cast<int>(combo.GetItemData(row)) == code)
            combo.SetCurSel(row);
}

// The code of the selected quantity row into code; unchanged without a selection.
void take_quantity(const CComboBox& combo, int& code) {
    const int row = combo.GetCurSel();
    if (row != CComboBox::CB_ERR)
        code = static_cast<int>(combo.GetItemData(row));
}

void fill_components(CComboBox& combo, std::span<const char* const> rows) {
    combo.ResetContent();
    combo.EnableWindow(TRUE);
    for (const char* row : rows)
        combo.AddString(row);
    combo.SetCurSel(0);
}

void fill_components(CComboBox& combo, std::initializer_list<const char*> rows) {
    fill_components(combo, std::span<const char* const>(rows.begin(), rows.size()));
}

void enable(CDialog& page, std::initializer_list<int> ids, BOOL on) {
    for (int id : ids)
        page.GetDlgItem(id)->EnableWindow(on);
}

} // namespace

CDlgResultsContourPlot::CDlgResultsContourPlot() : CPropertyPage(IDD, "Contour Plot") {
    AddRadioGroup({IDC_TOP, IDC_BOTTOM});
}

int CDlgResultsContourPlot::QuantityRow(int code) {
    int row = 0;
    for (const auto& quantity : contour_rows()) {
        if (quantity.second == code)
            return row;
        ++row;
    }
    return -1;
}

void CDlgResultsContourPlot::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUANTITY, m_Quantity);
    DDX_Control(pDX, IDC_COMPONENT, m_Component);
    if (!pDX->m_bSaveAndValidate)
        m_nVariable = static_cast<UINT>(m_Record.m_nCustomVariable);
    DDX_Check(pDX, IDC_ENABLED, m_Record.m_bEnabled);
    DDX_Check(pDX, IDC_AUTO, m_Record.m_bAutoRange);
    DDX_Text(pDX, IDC_MAX, m_Record.m_dMax);
    DDX_Text(pDX, IDC_MIN, m_Record.m_dMin);
    DDX_Text(pDX, IDC_VARIABLE, m_nVariable);
    DDV_MinMaxUInt(pDX, m_nVariable, 0, 99999);
    DDX_Radio(pDX, IDC_TOP, m_Record.m_nShellSide);
    DDX_CBIndex(pDX, IDC_COMPONENT, m_Record.m_nComponent);
    if (pDX->m_bSaveAndValidate)
        m_Record.m_nCustomVariable = static_cast<int>(m_nVariable);
}

BOOL CDlgResultsContourPlot::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    fill_quantities(m_Quantity, contour_rows(), m_Record.m_nQuantity);
    OnSelchangeQuantity();
    OnAuto();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgResultsContourPlot::OnSelchangeQuantity() {
    take_quantity(m_Quantity, m_Record.m_nQuantity);
    enable(*this, {IDC_VARIABLE_LABEL, IDC_VARIABLE},
           m_Record.m_nQuantity == QuantityCode(ResultQuantity::Custom));
    FillComponents();
}

void CDlgResultsContourPlot::FillComponents() {
    const int code = m_Record.m_nQuantity;
    if (const SResultQuantity* quantity = FindResultQuantity(code)) {
        fill_components(m_Component, quantity->components);
        if (quantity->fixedComponent)
            m_Component.EnableWindow(FALSE);
    } else if (code >= 0)
        fill_components(m_Component, {});
    else
        fill_components(m_Component, {"Effective"});
}

void CDlgResultsContourPlot::OnAuto() {
    enable(*this, {IDC_MIN_LABEL, IDC_MIN, IDC_MAX_LABEL, IDC_MAX}, !IsDlgButtonChecked(IDC_AUTO));
}

CDlgResultsVectors::CDlgResultsVectors() : CPropertyPage(IDD, "Vectors") {}

void CDlgResultsVectors::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUANTITY, m_Quantity);
    DDX_Control(pDX, IDC_COMPONENT, m_Component);
    DDX_Check(pDX, IDC_ENABLED, m_Record.m_bEnabled);
    DDX_Check(pDX, IDC_AUTO, m_Record.m_bAutoRange);
    DDX_Text(pDX, IDC_MAX, m_Record.m_dMax);
    DDX_Text(pDX, IDC_MIN, m_Record.m_dMin);
    DDX_CBIndex(pDX, IDC_COMPONENT, m_Record.m_nComponent);
}

BOOL CDlgResultsVectors::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    static const Rows rows = quantity_rows([](const SResultQuantity& q) { return q.vectorPlot; });
    fill_quantities(m_Quantity, rows, m_Record.m_nQuantity);
    take_quantity(m_Quantity, m_Record.m_nQuantity);
    FillComponents();
    OnAuto();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgResultsVectors::OnSelchangeQuantity() {
    take_quantity(m_Quantity, m_Record.m_nQuantity);
    FillComponents();
}

void CDlgResultsVectors::FillComponents() {
    const int code = m_Record.m_nQuantity;
    if (VectorQuantityType(code))
        fill_components(m_Component, {"Effective"});
    else if (code == QuantityCode(ResultQuantity::Stress) || code == QuantityCode(ResultQuantity::Strain))
        fill_components(m_Component, kTensor);
    else
        fill_components(m_Component, {});
}

void CDlgResultsVectors::OnAuto() {
    enable(*this, {IDC_MIN_LABEL, IDC_MIN, IDC_MAX_LABEL, IDC_MAX}, !IsDlgButtonChecked(IDC_AUTO));
}

CDlgResultsDeformed::CDlgResultsDeformed() : CPropertyPage(IDD, "Deformed") {}

void CDlgResultsDeformed::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUANTITY, m_Quantity);
    DDX_Control(pDX, IDC_COMPONENT, m_Component);
    DDX_Check(pDX, IDC_AUTO, m_Record.m_bAutoScale);
    DDX_Text(pDX, IDC_SCALE, m_Record.m_dScale);
    DDX_Check(pDX, IDC_ENABLED, m_Record.m_bEnabled);
    DDX_Check(pDX, IDC_SHOW_ORIGINAL, m_Record.m_bShowUndeformed);
    DDX_CBIndex(pDX, IDC_COMPONENT, m_Record.m_nComponent);
}

BOOL CDlgResultsDeformed::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    fill_quantities(m_Quantity, {row_of(ResultQuantity::Displacement)}, m_Record.m_nQuantity);
    take_quantity(m_Quantity, m_Record.m_nQuantity);
    FillComponents();
    OnAuto();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgResultsDeformed::OnSelchangeQuantity() {
    take_quantity(m_Quantity, m_Record.m_nQuantity);
    FillComponents();
}

void CDlgResultsDeformed::FillComponents() {
    if (m_Record.m_nQuantity == QuantityCode(ResultQuantity::Displacement))
        fill_components(m_Component, {"Effective"});
    else
        fill_components(m_Component, {});
}

void CDlgResultsDeformed::OnAuto() {
    enable(*this, {IDC_SCALE_LABEL, IDC_SCALE}, !IsDlgButtonChecked(IDC_AUTO));
}

CDlgResultsIsolines::CDlgResultsIsolines() : CPropertyPage(IDD, "Isolines") {
    AddRadioGroup({IDC_EFFECTIVE, IDC_X, IDC_Y, IDC_Z});
}

void CDlgResultsIsolines::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUANTITY, m_Quantity);
    DDX_Check(pDX, IDC_AUTO, m_Record.m_bAutoStep);
    DDX_Text(pDX, IDC_STEP, m_Record.m_dStep);
    DDX_Radio(pDX, IDC_EFFECTIVE, m_Record.m_nComponent);
    DDX_Check(pDX, IDC_ENABLED, m_Record.m_bEnabled);
}

BOOL CDlgResultsIsolines::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    fill_quantities(m_Quantity, {row_of(ResultQuantity::Potential), row_of(ResultQuantity::Velocity)},
                    m_Record.m_nQuantity);
    OnSelchangeQuantity();
    OnAuto();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgResultsIsolines::OnSelchangeQuantity() {
    take_quantity(m_Quantity, m_Record.m_nQuantity);
    const int velocity = QuantityCode(ResultQuantity::Velocity);
    if (m_Record.m_nQuantity == QuantityCode(ResultQuantity::Potential) || m_Record.m_nQuantity == velocity)
        enable(*this, {IDC_EFFECTIVE, IDC_X, IDC_Y, IDC_Z}, m_Record.m_nQuantity == velocity);
}

void CDlgResultsIsolines::OnAuto() {
    enable(*this, {IDC_STEP_LABEL, IDC_STEP}, !IsDlgButtonChecked(IDC_AUTO));
}

CDlgResultsMisc::CDlgResultsMisc() : CPropertyPage(IDD, "Misc") {
    AddRadioGroup({IDC_CENTROID, IDC_GAUSS_POINTS, IDC_NODES});
    AddRadioGroup({IDC_NONE, IDC_AXIAL, IDC_PLANAR});
}

void CDlgResultsMisc::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PALETTE, m_Palette);
    if (!pDX->m_bSaveAndValidate)
        m_nColors = static_cast<UINT>(m_Record.m_nColors);
    DDX_Radio(pDX, IDC_CENTROID, m_Record.m_nElementResultsAt);
    DDX_Radio(pDX, IDC_NONE, m_Record.m_nSymmetry);
    DDX_Check(pDX, IDC_INVERSE, m_Record.m_bInversePalette);
    DDX_Text(pDX, IDC_COLORS, m_nColors);
    DDV_MinMaxUInt(pDX, m_nColors, 2, 256);
    DDX_Check(pDX, IDC_SHOW_MESH, m_Record.m_bShowMesh);
    if (pDX->m_bSaveAndValidate) {
        m_Record.m_nColors = static_cast<int>(m_nColors);
        take_quantity(m_Palette, m_Record.m_nPalette);
    }
}

void CDlgResultsMisc::FillPalette() {
    fill_quantities(m_Palette, {{"Color", 0}, {"Grayscale", 1}}, m_Record.m_nPalette);
}

BOOL CDlgResultsMisc::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    FillPalette();
    UpdateData(TRUE);
    GetDlgItem(IDC_PLANES)->EnableWindow(m_Record.m_nSymmetry == 2);
    return TRUE;
}

void CDlgResultsMisc::OnSymmetryMode() {
    UpdateData(TRUE);
    GetDlgItem(IDC_PLANES)->EnableWindow(m_Record.m_nSymmetry == 2);
}

void CDlgResultsMisc::OnPlanes() {
    UpdateData(TRUE);
    CDlgSymmetryPlanes planes(this);
    planes.EditPlanes(m_Record);
    UpdateData(FALSE);
}

CDlgResults::CDlgResults() : CPropertySheet("Options") {
    AddPage(&m_ContourPlot);
    AddPage(&m_Vectors);
    AddPage(&m_Deformed);
    AddPage(&m_Misc);
}

INT_PTR CDlgResults::EditOptions(CResultOptions& options) {
    m_ContourPlot.m_Record = options.m_ContourPlot;
    m_Vectors.m_Record = options.m_Vectors;
    m_Isolines.m_Record = options.m_Isolines;
    m_Deformed.m_Record = options.m_Deformed;
    m_Misc.m_Record = options.m_Misc;
    INT_PTR result = DoModal();
    if (result == IDOK) {
        options.m_ContourPlot = m_ContourPlot.m_Record;
        options.m_Vectors = m_Vectors.m_Record;
        options.m_Isolines = m_Isolines.m_Record;
        options.m_Deformed = m_Deformed.m_Record;
        options.m_Misc = m_Misc.m_Record;
    }
    return result;
}
