#include "gui/dialogs/material_pages.h"

#include "gui/dialogs/function_dialog.h"
#include "gui/dialogs/material_fields.h"

namespace {

using K = MaterialFieldKind;

constexpr const char* E = "Young's Modulus - E";
constexpr const char* Nu = "Poisson's Ratio - Nu";
constexpr const char* Rho = "Density - Rho";

// The Hill muscle pages; fatigue adds the fatigue group, fibres the second fibre's shifted words.
MaterialModel Hill(const char* text, int model, const char* page, UINT templateId, bool fatigue,
                   bool fibres) {
    MaterialModel m{text, model, page, templateId, {}, {}, fatigue, fibres};
    auto add = [&](int id, const char* label, int word, const char* group, bool fibre) {
        m.fields.push_back({id, label, K::Double, word, group, fibre && fibres});
    };
    add(1261, "Alpha", 14, "Constants", true);
    add(1262, "Beta", 15, "Constants", true);
    add(1017, "A", 16, "Constants", true);
    add(1264, "Strain rate", 17, "Constants", true);
    add(1265, "K", 18, "Constants", true);
    add(1266, "Fraction", 54, "Constants", false);
    add(1278, "Stress-Stretch", 20, "Curves", true);
    add(1284, "Activation", 21, "Curves", true);
    m.curves.push_back({1279, "Stress-Stretch", 141, fibres});
    m.curves.push_back({1285, "Activation", 142, fibres});
    if (fatigue) {
        m.fields.push_back({1372, "Enabled", K::Check, 234, "Fatigue"});
        add(1287, "Fatigue curve", 22, "Fatigue", true);
        add(1290, "Recovery curve", 23, "Fatigue", true);
        m.curves.push_back({1288, "Fatigue curve", 143, fibres});
        m.curves.push_back({1291, "Recovery curve", 144, fibres});
    }
    add(1259, E, 5, "Connective tissue", false);
    add(1260, Nu, 11, "Connective tissue", false);
    return m;
}

std::vector<MaterialModel> make_models() {
    const char* longitudinal = "Coefficients for Longitudinal Direction";
    const char* circumferential = "Coefficients for Circumferential Direction";
    return {
        {"VYK Elastic Isotropic",
         1,
         "CDlgMatVYK_ElastIso",
         217,
         {{1259, E, K::Double, 5}, {1260, Nu, K::Double, 11}, {1261, Rho, K::Double, 55}}},
        {"VYK Elastic Orthotropic", 2},
        {"VYK Thermoelastic",
         3,
         "CDlgMatVYK_ThermoElastIso",
         310,
         {{1259, E, K::Double, 5},
          {1260, Nu, K::Double, 11},
          {1261, Rho, K::Double, 55},
          {1262, "Therm. exp. - Alpha", K::Double, 42},
          {1263, "Referent temp.", K::Double, 57}}},
        {"VYK Mises Plastic", 5},
        {"VYK Elastic with hysteresis",
         100,
         "CDlgMatVYK_HysterElast",
         219,
         {{1259, E, K::Double, 5},
          {1260, Nu, K::Double, 11},
          {1261, "Loading Hysteresis", K::Shown, 0},
          {1262, "Unloading Hysteresis", K::Shown, 0}},
         {{1275, "Loading Hysteresis", 163}, {1277, "Unloading Hysteresis", 164}}},
        {"VYK Biomaterial 32",
         32,
         "CDlgMatVYK_Bio32",
         218,
         {{1260, Nu, K::Double, 11},
          {1261, "First Coefficient - Ay", K::Double, 42, longitudinal},
          {1262, "Second Coefficient - By", K::Double, 43, longitudinal},
          {1266, "First Coefficient - Ax", K::Double, 44, circumferential},
          {1265, "Second Coefficient - Bx", K::Double, 45, circumferential}}},
        {"VYK Biaxial (36)",
         36,
         "CDlgMatVYK_Biaxial",
         220,
         {{1259, "Surfactant scale factor", K::Double, 5},
          {1260, Nu, K::Double, 11},
          {1538, "Uniaxial Stress-Stretch", K::Double, 42},
          {1539, "Biaxial Stress-Stretch", K::Double, 43}},
         {{1536, "Uniaxial Stress-Stretch", 163}, {1537, "Biaxial Stress-Stretch", 164}}},
        {"VYK Model 37 (Surfactant)",
         37,
         "CDlgMatVYK_Model_37",
         223,
         {{1259, E, K::Double, 5},
          {1260, Nu, K::Double, 11},
          {1286, "Loading Stress-Area", K::Double, 42},
          {1287, "Unloading Stress-Area", K::Double, 43}},
         {{1284, "Loading Stress-Area", 163}, {1285, "Unloading Stress-Area", 164}}},
        {"VYK Model 38 (Stress-Stretch)",
         38,
         "CDlgMatVYK_Model_38",
         222,
         {{1259, E, K::Double, 5, nullptr, false, true},
          {1260, Nu, K::Double, 11},
          {1278, "Stress-Stretch", K::Double, 42}},
         {{1279, "Stress-Stretch", 163}}},
        {"VYK Model 39",
         39,
         "CDlgMatVYK_Model_39",
         221,
         {{1259, E, K::Double, 5, nullptr, false, true},
          {1260, Nu, K::Double, 11},
          {1282, "Loading Stress-Stretch", K::Double, 42},
          {1283, "Unloading Stress-Stretch", K::Double, 43}},
         {{1284, "Loading Stress-Stretch", 163}, {1285, "Unloading Stress-Stretch", 164}}},
        {"VYK Model 41",
         41,
         "CDlgMatVYK_Model_41",
         357,
         {{1259, E, K::Double, 5},
          {1260, Nu, K::Double, 11},
          {1261, Rho, K::Double, 55},
          {1262, "Pre - stress", K::Double, 48}}},
        {"VYK Carter&Hayes Bone model (62)",
         62,
         "CDlgMatVYK_Model_62",
         361,
         {{1587, "Longitudinal Young's Modulus - E", K::Double, 5},
          {1260, "Transversal Young's Modulus - E", K::Double, 6},
          {1261, Rho, K::Double, 55},
          {1262, "Density - Rho_c", K::Double, 48},
          {1264, "Strain rate", K::Int, 4}}},
        Hill("VYK Hill's muscle model (2002)", 31, "CDlgMatVYK_Hills2002", 336, false, false),
        Hill("VYK Hill's muscle model", 310, "CDlgMatVYK_Hills", 224, true, false),
        Hill("VYK Hill's 2 fiber muscle model", 312, "CDlgMatVYK_Hills2Fiber", 252, true, true),
        {"VYK Fung SEF (83)",
         83,
         "CDlgMatVYK_FungSEF",
         343,
         {{1019, "C", K::Double, 5},
          {1547, "a1", K::Double, 11},
          {1548, "a2", K::Double, 12},
          {1549, "a4", K::Double, 13},
          {1261, Rho, K::Double, 55}}},
        {"VYK Delfino SEF 2D (81)",
         81,
         "CDlgMatVYK_DelfinoSEF_2D",
         334,
         {{1017, "A", K::Double, 5}, {1018, "B", K::Double, 11}, {1261, Rho, K::Double, 55}}},
        {"VYK Fluid",
         1001,
         "CDlgMatVYK_Fluid",
         358,
         {{1261, Rho, K::Double, 55}, {1262, "Dynamic viscosity - Mi", K::Double, 42}}},
        {"VYK Porous deformable model",
         200,
         "CDlgMatVYK_Cartilage",
         354,
         {{1259, E, K::Double, 5},
          {1260, Nu, K::Double, 11},
          {1590, "Density - Solid", K::Double, 55},
          {1262, "Density - Fluid", K::Double, 48},
          {1263, "Porosity - n", K::Double, 49},
          {1264, "Permeability - k", K::Double, 50},
          {1265, "Bulk Modulus Solid - Ks", K::Double, 51},
          {1266, "Bulk Modulus Fluid - Kf", K::Double, 52}}},
    };
}

} // namespace

const std::vector<MaterialModel>& MaterialModels() {
    static const std::vector<MaterialModel> models = make_models();
    return models;
}

int MaterialModelRow(int model) {
    const std::vector<MaterialModel>& models = MaterialModels();
    for (std::size_t row = 0; row < models.size(); ++row)
        if (models[row].model == model)
            return static_cast<int>(row);
    return -1;
}

CDlgMaterialPage::CDlgMaterialPage(const MaterialModel& model, HMaterial& material, CFuncData* functions,
                                   CDialog* parent)
    : CDialog(model.templateId, parent), m_Model(model), m_Material(material), m_pFunctions(functions) {
    for (const MaterialField& field : m_Model.fields)
        if (field.disabled)
            GetDlgItem(field.id)->EnableWindow(FALSE);
}

void CDlgMaterialPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (m_Model.fibres)
        DDX_Control(pDX, IDC_FIBRE, m_Fibre);
    for (const MaterialField& field : m_Model.fields) {
        const int word = field.word + FibreShift(field.fibre);
        switch (field.kind) {
        case MaterialFieldKind::Double:
            DDX_Text(pDX, field.id, *MaterialDouble(m_Material, word));
            break;
        case MaterialFieldKind::Int:
            DDX_Text(pDX, field.id, *MaterialInt(m_Material, word));
            break;
        case MaterialFieldKind::Check: {
            int& value = *MaterialInt(m_Material, word);
            int check = value == 1;
            DDX_Check(pDX, field.id, check);
            if (pDX->m_bSaveAndValidate)
                value = check;
            break;
        }
        case MaterialFieldKind::Shown:
            break;
        }
    }
}

BOOL CDlgMaterialPage::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_Model.fibres) {
        m_Fibre.ResetContent();
        for (const char* fibre : kFibres)
            m_Fibre.AddString(fibre);
        m_Fibre.SetCurSel(m_nFibre);
    }
    if (m_Model.fatigue)
        OnEnabled();
    return TRUE;
}

void CDlgMaterialPage::EnableFatigue() {
    const BOOL enabled = IsDlgButtonChecked(IDC_FATIGUE_ENABLED);
    for (int id = IDC_FATIGUE_FIRST; id <= IDC_FATIGUE_LAST; ++id)
        GetDlgItem(id)->EnableWindow(enabled);
}

void CDlgMaterialPage::OnEnabled() {
    UpdateData(TRUE);
    EnableFatigue();
}

void CDlgMaterialPage::OnSelchangeFibre() {
    const int row = m_Fibre.GetCurSel();
    if (row == CComboBox::CB_ERR)
        return;
    m_nFibre = row;
    UpdateData(FALSE);
    if (m_Model.fatigue)
        OnEnabled();
}

void CDlgMaterialPage::OnCancel() {
    if (CDialog* parent = GetParent())
        parent->OnCancel();
}

void CDlgMaterialPage::OnEditFunction(int buttonId) {
    for (const MaterialCurve& curve : m_Model.curves) {
        if (curve.id != buttonId)
            continue;
        const int id = *MaterialInt(m_Material, curve.word + FibreShift(curve.fibre));
        if (id == 0 || !m_pFunctions)
            return;
        if (!m_pFunctions->HasId(id)) {
            CString text;
            text.Format("Function %d does not exist.", id);
            AfxMessageBox(text, MB_ICONEXCLAMATION);
            return;
        }
        CDlgEditFunction editor(this);
        editor.EditFunction(m_pFunctions->GetFunctionById(id), 1);
        return;
    }
}
