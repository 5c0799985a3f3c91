// The material models of the material definition dialog and their parameter pages, as one table:
// each model's row of the Type combo, its page (class, template) and the page's fields, each an edit
// bound to a double or int word of the material record, and its curve buttons, each naming the int
// word that holds a function id. CDlgMaterialPage runs any page of the table.
#pragma once

#include "gui/analysis/material.h"
#include "gui/model/func_data.h"
#include "platform/dialog/dialog.h"

#include <vector>

enum class MaterialFieldKind {
    Double, // an edit of a double word
    Int,    // an edit of an int word
    Check,  // a check box of an int word, 1 or 0
    Shown,  // an edit that is shown and exchanges nothing
};

struct MaterialField {
    int id;            // the control
    const char* label; // its label in the template
    MaterialFieldKind kind;
    int word;                    // the record word (none for Shown)
    const char* group = nullptr; // the group box around it, if any
    bool fibre = false;          // on the two-fibre page, 10 words further for the second fibre
    bool disabled = false;       // disabled in the template
};

struct MaterialCurve {
    int id;            // the "Edit" button
    const char* label; // the curve it edits
    int word;          // the int word holding the function id
    bool fibre = false;
};

struct MaterialModel {
    const char* text;           // the Type row
    int model;                  // the model number (the row's item data)
    const char* page = nullptr; // the page class; none: no input page
    UINT templateId = 0;
    std::vector<MaterialField> fields = {};
    std::vector<MaterialCurve> curves = {};
    bool fatigue = false; // the Hill fatigue group, enabled by its check box
    bool fibres = false;  // the two-fibre combo
};

// The 19 models in the order of the Type combo.
const std::vector<MaterialModel>& MaterialModels();
// The row of the model number, or -1.
int MaterialModelRow(int model);

// One parameter page: a child dialog whose exchange moves the record's words to and from its edits
// directly, as numbers without range checks. Pages with curves open the function editor on the
// document's function of the id their button names.
class CDlgMaterialPage : public CDialog {
public:
    enum : int {
        IDC_FIBRE = 1375,
        IDC_FATIGUE_ENABLED = 1372,
        IDC_FATIGUE_FIRST = 1286, // the fatigue group: labels, edits and Edit buttons 1286 to 1291
        IDC_FATIGUE_LAST = 1291,
    };
    // The fibre combo's rows.
    static constexpr const char* kFibres[2] = {"Slow Fibers ( I )", "Fast  Fibers ( II )"};

    CDlgMaterialPage(const MaterialModel& model, HMaterial& material, CFuncData* functions, CDialog* parent);

    const MaterialModel& GetModel() const { return m_Model; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A curve button: nothing when its function id is 0; "Function %d does not exist." when the
    // table has no such function; else the function editor on it with the id locked.
    void OnEditFunction(int buttonId);
    // The fatigue check box: the controls are read and the fatigue group follows the box.
    void OnEnabled();
    // Opening the fibre combo reads the controls under the current fibre; choosing a row shows the
    // other fibre's values.
    void OnDropdownFibre() { UpdateData(TRUE); }
    void OnSelchangeFibre();
    // Escape on the page closes the material dialog.
    void OnCancel() override;
    int GetFibre() const { return m_nFibre; }

    CComboBox m_Fibre;

private:
    int FibreShift(bool fibre) const { return fibre ? 10 * m_nFibre : 0; }
    void EnableFatigue();
    const MaterialModel& m_Model;
    HMaterial& m_Material;
    CFuncData* m_pFunctions;
    int m_nFibre = 0;
};
