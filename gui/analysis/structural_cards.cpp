// The structural solver's card file (sections /1/ to /16/) and its material cards /11/ and /12/.
#include "gui/analysis/structural_cards.h"

#include "gui/analysis/model_data.h"
#include "gui/analysis/string_advanced.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <map>
#include <string>
#include <vector>

void cards::Put(CStdioFile* file, const char* format, ...) {
    CStringAdvanced s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    file->WriteString(s.GetString());
}

void cards::Text(CStdioFile* file, const char* text) {
    file->WriteString(text);
}

void cards::Heading(CStdioFile* file, const CString& heading) {
    Text(file, "C /1/ HEADING CARD (80A1)\n");
    Text(file, "C NASLOV\n");
    Put(file, "%s\n", heading.GetString());
    Text(file, "C /2/ FORMAT FOR INPUT DATA (free format)\n");
    Text(file, "C INDFOR\n");
    Put(file, "%5u\n", 2u);
}

bool cards::AcceptModel(INT_PTR nodes, INT_PTR groups, const std::function<CString()>& check,
                        CNotices& notices) {
    if (nodes == 0) {
        notices.push_back({"There are no nodes.", MB_OK});
        return false;
    }
    if (groups == 0) {
        notices.push_back({"There are no groups of elements.", MB_OK});
        return false;
    }
    CString problem = check();
    if (!problem.IsEmpty()) {
        notices.push_back({problem, MB_ICONERROR});
        return false;
    }
    return true;
}

namespace {

using cards::kBrickFace;
using cards::Put;
using cards::Text;

unsigned U(int v) {
    return static_cast<unsigned>(v);
}

bool Present(double v, double limit = 1e-8) {
    return std::fabs(v) >= limit;
}

// Value k (1 to 6) of a load: the force vector, then the moment vector.
double Component(const StructLoad& load, int k) {
    return k <= 3 ? load.m_dForce[k - 1] : load.m_dMoment[k - 4];
}

// Function number of a load's time function: the number /14/ wrote it under; an id it did not
// write is passed on unchanged.
unsigned FunctionNumber(const CFunctionNumberMap& map, int id) {
    UINT key = id == 0 ? 1u : U(id);
    UINT number = 0;
    return map.Lookup(key, number) ? number : key;
}

int NodeCount(const CModelData& m, int shape) {
    return shape >= 0 && shape < 1000 ? m.NodesPerElementType[shape] : 0;
}

bool IsBrick(int shape) {
    return shape == 8 || shape == 12;
}
bool IsPlane(int shape) {
    return shape >= 2 && shape <= 5;
}

// Node slots of the load sides, from the node tables of the structural solver.
const int kTriEdge[3][3] = {{0, 1, 3}, {1, 2, 4}, {2, 0, 5}};
const int kQuadEdge[4][3] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {3, 0, 7}};
const int kTriFace[2][8] = {{0, 2, 1, 1, 5, 4, 1, 3}, {0, 1, 2, 2, 3, 4, 2, 5}};
const int kQuadFace[2][8] = {{0, 3, 2, 1, 7, 6, 5, 4}, {0, 1, 2, 3, 4, 5, 6, 7}};

// Edge slots of a line load on a 2D element, or null when the side has no edge there.
const int* LineLoadSlots(int shape, int side, int& count) {
    bool tri = shape == 2 || shape == 3;
    int edge = side - 3;
    if (edge < 0 || edge >= (tri ? 3 : 4))
        return nullptr;
    count = (shape == 3 || shape == 5) ? 3 : 2;
    return tri ? kTriEdge[edge] : kQuadEdge[edge];
}

// Face slots of a surface load, or null when the element has no such face.
const int* SurfaceLoadSlots(int shape, int side, int& count) {
    if (IsPlane(shape) && (side == 1 || side == 2)) {
        count = (shape == 3 || shape == 5) ? 8 : 4;
        return (shape == 2 || shape == 3) ? kTriFace[side - 1] : kQuadFace[side - 1];
    }
    if (IsBrick(shape) && side >= 1 && side <= 6) {
        count = shape == 12 ? 8 : 4;
        return kBrickFace[side - 1];
    }
    return nullptr;
}

// Card model of a material, or 0 when the structural cards have none for it.
VYK_MaterialKey CardModel(const HMaterial& mat) {
    VYK_MaterialKey key;
    switch (mat.m_nModelFamily) {
    case 0:
        key.model = 1;
        break;
    case 1:
    case 2:
        key.model = 2;
        break;
    case 6:
        switch (mat.m_nModel) {
        case 1:
        case 3:
        case 31:
        case 32:
        case 36:
        case 37:
        case 38:
        case 39:
        case 41:
        case 62:
        case 81:
        case 83:
        case 100:
            key.model = U(mat.m_nModel);
            break;
        case 310:
            key.model = 92, key.variant = 1;
            break;
        case 312:
            key.model = 92, key.variant = 12;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return key;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Material cards /11/ and /12/

int CModelData::WriteCurve(CStdioFile* file, const HFunctions& function, double scale, const char* title,
                           const char* xLabel, const char* yLabel) {
    Put(file, "C %s\n", title);
    Text(file, "C Point count\n");
    Put(file, "%5u\n", U(static_cast<int>(function.m_Points.GetSize())));
    Put(file, "C %s, %s\n", xLabel, yLabel);
    for (INT_PTR i = 0; i < function.m_Points.GetSize(); ++i) {
        const FunctionEntry& p = function.m_Points[i];
        Put(file, "%10.4.1e", p.m_dX);
        Put(file, "%10.4.1e\n", scale * p.m_dY);
    }
    return 0;
}

namespace {

// A counted table of points: count, column comment, points (values scaled).
void CountedTable(CStdioFile* file, const HFunctions& f, const char* comment, double scale) {
    Put(file, "%5u\n", U(static_cast<int>(f.m_Points.GetSize())));
    if (comment)
        Text(file, comment);
    for (INT_PTR i = 0; i < f.m_Points.GetSize(); ++i) {
        Put(file, "%10.4.1e", f.m_Points[i].m_dX);
        Put(file, "%10.4.1e\n", scale * f.m_Points[i].m_dY);
    }
}

} // namespace

const HFunctions& CModelData::StructuralFunction(int id) const {
    return m_Functions.Lookup(U(id));
}

int CModelData::WriteStructuralMaterials(CStdioFile* file, int* nmatm, CMaterialKeyMap& keys) {
    keys.RemoveAll();
    CMap<UINT, UINT, UINT, UINT> perModel(10);
    perModel.InitHashTable(17);
    for (INT_PTR i = 0; i < m_Materials.GetSize(); ++i) {
        const HMaterial& mat = m_Materials[i];
        VYK_MaterialKey key = CardModel(mat);
        if (key.model == 0)
            continue;
        UINT count = 0;
        perModel.Lookup(key.model, count);
        perModel.SetAt(key.model, ++count);
        key.material = count;
        keys.SetAt(U(mat.m_nID), key);
    }
    // The models in the map's own order, which is the order of the cards.
    std::vector<std::pair<UINT, UINT>> models;
    for (POSITION pos = perModel.GetStartPosition(); pos;) {
        UINT model = 0, count = 0;
        perModel.GetNextAssoc(pos, model, count);
        models.push_back({model, count});
    }

    Text(file, "C /11/ DATA FOR MATERIAL MODELS (3I5)\n");
    Text(file, "C (MODEL(I,K),I=1,3)    (K=1,NMATM)\n");
    for (auto [model, count] : models) {
        Put(file, "%5u%5u%5u\n", model, count, 20u);
        if (model != 92)
            continue;
        for (INT_PTR i = 0; i < m_Materials.GetSize(); ++i) {
            VYK_MaterialKey key = CardModel(m_Materials[i]);
            if (key.model != 92)
                continue;
            if (key.variant == 1)
                Put(file, "%5u%5u%5u%5u\n", 3u, 8u, 4u, 5u);
            else
                Put(file, "%5u%5u%5u%5u%5u\n", 3u, 19u, 8u, 10u, 1u);
            break;
        }
    }

    for (auto [model, count] : models) {
        (void)count;
        for (INT_PTR i = 0; i < m_Materials.GetSize(); ++i) {
            const HMaterial& mat = m_Materials[i];
            VYK_MaterialKey key;
            if (!keys.Lookup(U(mat.m_nID), key) || key.model != model || CardModel(mat).model != model)
                continue;
            Text(file, "C /12/ DATA FOR MATERIAL (2I5,F10.0)\n");
            Text(file, "C MOD  MAT     GUST\n");
            Put(file, "%5u%5u%10.4.2e\n", model, key.material, mat.m_dDensity);
            WriteMaterialBlock(file, mat, key);
        }
    }
    *nmatm = static_cast<int>(models.size());
    return CARDS_WRITTEN;
}

void CModelData::WriteMaterialBlock(CStdioFile* file, const HMaterial& mat, const VYK_MaterialKey& key) {
    const double E = mat.m_dE[0], nu = mat.m_dNu[0];
    const double* c = mat.m_dExtra;    // c1 .. c4
    const double* mus = mat.m_dMuscle; // muscle constants and curve scales
    const int* curves = mat.m_nCurveIDs;
    auto isotropic = [&](const char* title) {
        Text(file, title);
        Text(file, "C YOUNGS MODULUS (F10.0)\n");
        Text(file, "C        E\n");
        Put(file, "%10.4.2e\n", E);
        Text(file, "C POISSONS RATIO (F10.0)\n");
        Text(file, "C        V\n");
        Put(file, "%10.4.2e\n", nu);
    };
    auto thermoelastic = [&] {
        Text(file, "C /12-1/ MATERIAL MODEL 1 (ELASTIC-ISOTROPIC)\n");
        Text(file, "C YOUNGS MODULUS (F10.0)\n");
        Text(file, "C        E\n");
        Put(file, "%5d\n", 1);
        Put(file, "%10.2f%10.2.2e\n", 2000.0, E);
        Text(file, "C POISSONS RATIO (F10.0)\n");
        Text(file, "C        V\n");
        Put(file, "%5d\n", 1);
        Put(file, "%10.2f%10.2.2e\n", 2000.0, nu);
        Put(file, "%5d\n", 1);
        Put(file, "%10.2f%10.2.2e\n", 2000.0, c[0]);
        Put(file, "%10f\n", mat.m_dRefTemperature);
    };
    // The material's curve k under its title, counted, its points scaled.
    auto curve = [&](const char* title, int k, const char* header, double scale) {
        Text(file, title);
        Text(file, "C Number of points\n");
        CountedTable(file, StructuralFunction(mat.m_nFunctionIDs[k]), header, scale);
    };
    auto hysteresis = [&](bool scaled) {
        isotropic("C /12-37/ MATERIAL MODEL 37 (ELASTIC WITH HYSTERESIS)\n");
        curve("C LOADING HYSTERESIS FUNCTION\n", 0, "C    X         Y\n", scaled ? c[0] : 1.0);
        curve("C UNLOADING HYSTERESIS FUNCTION\n", 1, "C    X         Y\n", scaled ? c[1] : 1.0);
    };
    auto muscle = [&](bool variant1) {
        if (variant1) {
            Text(file, "C IND INDFAT AXIS\n");
            Put(file, "%5u%5u%5u\n", 1u, U(mat.m_nINDFAT[0]), U(mat.m_nFunctionIDs[0]));
        }
        Text(file, "C      E       ANI     ALPHA     BETA\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", E, nu, mus[0], mus[1]);
        Text(file, "C      A   STRN_RATE     K     FRACTION\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", mus[2], mus[3], mus[4], mat.m_dFraction);
        WriteCurve(file, StructuralFunction(curves[6]), mus[6], "Stress-Stretch function", "Stretch",
                   "Stress");
        WriteCurve(file, StructuralFunction(curves[7]), mus[7], "Activation function", "Time", "Activation");
        if (variant1) {
            WriteCurve(file, StructuralFunction(curves[8]), mus[8], "Fatigue function", "Time",
                       "Fitness level");
            WriteCurve(file, StructuralFunction(curves[9]), mus[9], "Recovery function", "Time",
                       "Fitness level");
        }
    };

    switch (key.model) {
    case 1:
        if (std::fabs(c[0]) <= 1e-12)
            isotropic("C /12-1/ MATERIAL MODEL 1 (ELASTIC-ISOTROPIC)\n");
        else
            thermoelastic();
        break;
    case 3:
        thermoelastic();
        break;
    case 2:
        Text(file, "C /12-1/ MATERIAL MODEL 2 (ELASTIC-ORTHOTROPIC)\n");
        Text(file, "C YOUNGS MODULUS  (3F10.0)\n");
        Text(file, "C       Ex        Ey        Ez\n");
        Put(file, "%10.3e%10.3e%10.3e\n", mat.m_dE[0], mat.m_dE[1], mat.m_dE[2]);
        Text(file, "C POISSONS RATIO (3F10.0)\n");
        Text(file, "C      Vxy       Vyz       Vzx\n");
        Put(file, "%10.3e%10.3e%10.3e\n", mat.m_dNu[0], mat.m_dNu[1], mat.m_dNu[2]);
        Text(file, "C SHEAR MODULUS (3F10.0)\n");
        Text(file, "C      Gxy       Gyz       Gzx\n");
        Put(file, "%10.3e%10.3e%10.3e\n", mat.m_dG[0], mat.m_dG[1], mat.m_dG[2]);
        break;
    case 31:
        muscle(false);
        break;
    case 32:
        Text(file, "C /12-32/ MATERIAL MODEL 32 (BIOLOGICAL 32)\n");
        Text(file, "C POISSONS RATIO (F10.0)\n");
        Text(file, "C        V\n");
        Put(file, "%10.4.1e\n", nu);
        Text(file, "C   AYP       BYP (2F10.0)\n");
        Put(file, "%10.4.1e", c[0]);
        Put(file, "%10.4.1e\n", c[1]);
        Text(file, "C   AXP       BXP (2F10.0)\n");
        Put(file, "%10.4.1e", c[2]);
        Put(file, "%10.4.1e\n", c[3]);
        break;
    case 36:
        Text(file, "C /12-36/ MATERIAL MODEL 36 (BIAXIAL)\n");
        Text(file, "C SURFACTANT FRACTION (F10.0)\n");
        Put(file, "%10.4.1e\n", E);
        Text(file, "C POISSONS RATIO (F10.0)\n");
        Put(file, "%10.4.1e\n", nu);
        Text(file, "C   UNIAXIAL CURVE\n");
        CountedTable(file, StructuralFunction(mat.m_nFunctionIDs[0]), nullptr, c[0]);
        Text(file, "C   BIAXIAL CURVE\n");
        CountedTable(file, StructuralFunction(mat.m_nFunctionIDs[1]), nullptr, c[1]);
        break;
    case 37:
        hysteresis(true);
        break;
    case 100:
        hysteresis(false);
        break;
    case 38:
        Text(file, "C /12-38/ MATERIAL MODEL 38 (MULTILINEAR STRESS-STRETCH)\n");
        Text(file, "C POISSONS RATIO (F10.0)\n");
        Text(file, "C        V\n");
        Put(file, "%10.4.2e\n", nu);
        curve("C STRESS-STRETCH FUNCTION\n", 0, "C  Stretch   Stress\n", c[0]);
        break;
    case 39:
        isotropic("C /12-39/ MATERIAL MODEL 39 \n");
        curve("C LOADING STRESS-STRETCH FUNCTION\n", 0, "C  Stretch   Stress\n", c[0]);
        curve("C UNLOADING STRESS-STRETCH FUNCTION\n", 1, "C  Stretch   Stress\n", c[1]);
        break;
    case 41:
        Text(file, "C /12-41/ MATERIAL MODEL 41 (TENSEGRITY)\n");
        Text(file, "C   E(F10.0)  Ni(F10.0)  Sigma0(F10.0)\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e\n", E, nu, mat.m_dFurther[0]);
        break;
    case 62:
        Text(file, "C /12-41/ MATERIAL MODEL 62 (CARTER&HAYES BONE MODEL)\n");
        Text(file, "C-  E_long    E_tran      Nu_lt     Nu_lt     G\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", mat.m_dE[0], mat.m_dE[1], nu, mat.m_dNu[1],
            mat.m_dG[0]);
        Text(file, "C      Rho     Rho_c Strain rate   Main axes\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10d\n", mat.m_dDensity, mat.m_dFurther[0], mat.m_dFurther[1],
            mat.m_nMainAxes);
        break;
    case 81:
        Text(file, "C /12-81/ MATERIAL MODEL 81 (DELFINO SEF)\n");
        Text(file, "C    A         B  (2F10.0)\n");
        Put(file, "%10.4.2e%10.4.2e\n", E, nu);
        break;
    case 83:
        Text(file, "C /12-83/ MATERIAL MODEL 83 (FUNG SEF 1979)\n");
        Text(file, "C-    C         a1        a2       a4     (4F10.0)\n");
        Put(file, "%10.4.2e%10.4.1e%10.4.2e%10.4.1e\n", E, nu, mat.m_dNu[1], mat.m_dNu[2]);
        break;
    case 92:
        Text(file, "C /12-92/ MATERIAL MODEL 92 (USER MODEL)\n");
        if (key.variant == 1) {
            muscle(true);
            break;
        }
        Text(file, "C IND INDFAT AXIS\n");
        Put(file, "%5u%5u%5u\n", 12u, U(mat.m_nINDFAT[0]), 3u);
        Text(file, "C SLOW FIBER TYPE (I)\n");
        Text(file, "C   Alpha     Beta      A     StrainRate\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", mus[0], mus[1], mus[2], mus[3]);
        Text(file, "C     K     NotUsed   NotUsed   NotUsed \n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", mus[4], 0.0, 0.0, 0.0);
        Text(file, "C FAST FIBER TYPE (II)\n");
        Text(file, "C   Alpha     Beta      A     StrainRate\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", mus[10], mus[11], mus[12], mus[13]);
        Text(file, "C     K     NotUsed   NotUsed   NotUsed \n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e%10.4.1e\n", mus[14], 0.0, 0.0, 0.0);
        Text(file, "C     E       Nu     MuscFract\n");
        Put(file, "%10.4.1e%10.4.1e%10.4.1e\n", E, nu, mat.m_dFraction);
        {
            static const char* titles[8] = {
                "Slow fiber Stress-Stretch function", "Slow fiber Activation function",
                "Slow fiber Fatigue function",        "Slow fiber Recovery function",
                "Fast fiber Stress-Stretch function", "Fast fiber Activation function",
                "Fast fiber Fatigue function",        "Fast fiber Recovery function"};
            static const char* xLabels[4] = {"Stretch", "Time", "Time", "Time"};
            static const char* yLabels[4] = {"Stress", "Activation", "Fitness level", "Fitness level"};
            for (int i = 0; i < 8; ++i) {
                int slot = (i < 4 ? 6 : 16) + i % 4;
                WriteCurve(file, StructuralFunction(curves[slot]), mus[slot], titles[i], xLabels[i % 4],
                           yLabels[i % 4]);
            }
        }
        Text(file, "C Nodal variables\n");
        Text(file, "C Node Variable1 Variable2 Variable3 Variable4\n");
        {
            const HLoads& loads = m_Loads[0];
            std::map<int, double> first;
            for (INT_PTR t = 0; t < loads.m_NodalTemps.GetSize(); ++t)
                first.emplace(loads.m_NodalTemps[t].m_nID, loads.m_NodalTemps[t].m_dValue);
            for (INT_PTR n = 0; n < m_Nodes.GetSize(); ++n) {
                auto it = first.find(m_Nodes[n].m_nID);
                Put(file, "%5u%10.6f\n", U(m_Nodes[n].m_nID), it == first.end() ? 0.0 : it->second);
            }
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The card file

namespace {

// Largest value the 5-column integer fields of the structural cards hold.
constexpr long kFiveColumns = 99999;

} // namespace

CString CModelData::CheckStructuralModel(const CVykExpOption&) const {
    CString why;
    if (m_Nodes.GetSize() > kFiveColumns || m_Elements.GetSize() > kFiveColumns)
        return "The model is too large for the structural card file (more than 99999 nodes or elements).";
    for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i) {
        if (m_Nodes[i].m_nID < 0 || m_Nodes[i].m_nID > kFiveColumns) {
            why.Format("Node %d: the structural card file holds node ids up to 99999.", m_Nodes[i].m_nID);
            return why;
        }
    }
    if (m_Constraints.GetSize() == 0)
        return "There are no constraints: the structural card /4/ takes its global flags from the first "
               "constraint set.";
    const HConstraints& cons = m_Constraints[0];
    for (INT_PTR i = 0; i < cons.m_Equations.GetSize(); ++i) {
        if (cons.m_Equations[i].m_Coeffs.GetSize() == 0) {
            why.Format("Linear relation %d of the first constraint set has no term.",
                       cons.m_Equations[i].m_nNumber);
            return why;
        }
    }
    for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i) {
        const HElement& e = m_Elements[i];
        if (e.m_nID < 0 || e.m_nID > kFiveColumns) {
            why.Format("Element %d: the structural card file holds element ids up to 99999.", e.m_nID);
            return why;
        }
        if (!m_Properties.Has(U(e.m_nProperty))) {
            why.Format("Element %d refers to property %d, which does not exist.", e.m_nID, e.m_nProperty);
            return why;
        }
    }
    for (INT_PTR p = 0; p < m_Properties.GetSize(); ++p) {
        const HProperties& prop = m_Properties[p];
        const INT_PTR reals = prop.m_Values.GetSize();
        bool needsFirst =
            prop.m_nType == 1 || (prop.m_nType >= 11 && prop.m_nType <= 24) || prop.m_nType == 30;
        if (prop.m_nType == 5 && reals < 5) {
            why.Format("Property %d (thin-walled beam) needs five values, it has %d.", prop.m_nID,
                       static_cast<int>(reals));
            return why;
        }
        if (needsFirst && reals < 1) {
            why.Format("Property %d needs its first value (area or thickness).", prop.m_nID);
            return why;
        }
        bool used = prop.m_nType == 1 || prop.m_nType == 5 || (prop.m_nType >= 11 && prop.m_nType <= 26) ||
                    prop.m_nType == 30;
        if (used && !m_Materials.Has(U(prop.m_nMaterial))) {
            why.Format("Property %d refers to material %d, which does not exist.", prop.m_nID,
                       prop.m_nMaterial);
            return why;
        }
        if (used && CardModel(m_Materials.Lookup(U(prop.m_nMaterial))).model == 0) {
            why.Format("Property %d: material %d has no structural material model.", prop.m_nID,
                       prop.m_nMaterial);
            return why;
        }
    }
    for (INT_PTR i = 0; i < m_Materials.GetSize(); ++i) {
        const HMaterial& mat = m_Materials[i];
        VYK_MaterialKey key = CardModel(mat);
        std::vector<int> ids;
        switch (key.model) {
        case 36:
        case 37:
        case 39:
            ids = {mat.m_nFunctionIDs[0], mat.m_nFunctionIDs[1]};
            break;
        case 38:
            ids = {mat.m_nFunctionIDs[0]};
            break;
        case 100:
            if (mat.m_nModel == 100)
                ids = {mat.m_nFunctionIDs[0], mat.m_nFunctionIDs[1]};
            break;
        case 31:
            ids = {mat.m_nCurveIDs[6], mat.m_nCurveIDs[7]};
            break;
        case 92:
            ids = {mat.m_nCurveIDs[6], mat.m_nCurveIDs[7], mat.m_nCurveIDs[8], mat.m_nCurveIDs[9]};
            if (key.variant == 12) {
                for (int k = 16; k < 20; ++k)
                    ids.push_back(mat.m_nCurveIDs[k]);
                if (m_Loads.GetSize() == 0) {
                    why.Format(
                        "Material %d (model 92, two fibre types) needs a load set for its nodal variables.",
                        mat.m_nID);
                    return why;
                }
            }
            break;
        default:
            break;
        }
        for (int id : ids) {
            if (!m_Functions.Has(U(id))) {
                why.Format("Material %d refers to function %d, which does not exist.", mat.m_nID, id);
                return why;
            }
        }
    }
    if (m_Loads.GetSize() > 0) {
        const HLoads& loads = m_Loads[0];
        for (INT_PTR i = 0; i < loads.m_Loads.GetSize(); ++i) {
            const StructLoad& l = loads.m_Loads[i];
            if ((l.m_nType == 11 || l.m_nType == 14) && !m_Elements.Has(U(l.m_nEntity))) {
                why.Format("A load of type %d refers to element %d, which does not exist.", l.m_nType,
                           l.m_nEntity);
                return why;
            }
        }
    }
    return why;
}

int CModelData::WriteStructuralInput(CStdioFile* file, CVykExpOption& option) {
    // Everything the sections look up is checked first, so that a model the cards cannot express is
    // refused before anything is written.
    if (!cards::AcceptModel(
            m_Nodes.GetSize(), m_Properties.GetSize(), [&] { return CheckStructuralModel(option); },
            m_Notices))
        return CARDS_NOT_WRITTEN;
    const CVykGeneral& g = m_General;
    const int np = static_cast<int>(m_Nodes.GetSize());
    const int nper = g.GetPeriodCount();
    const int ndin = g.GetNDIN();
    const int isops = g.GetISOPS();

    cards::Heading(file, g.GetHeading());
    Text(file, "C /3/ BASIC DATA FOR THE PROBLEM (5I5)\n");
    Text(file, "C NP,NGELEM,NMATM,NPER,NKRT\n");
    const ULONGLONG basicData = file->GetPosition();
    Text(file, "                              \n");

    int nkrt = 0;
    WriteRigidBodyHeader(file, &nkrt, option);

    const HConstraints& cons = m_Constraints[0];
    Text(file, "C /4/ BASIC DATA FOR THE PROBLEM (6I2,3X,3I5)\n");
    Text(file, "C (IOPGL(I),I=1,6),NDIN,ISOPS,ICVEL\n");
    const unsigned icvel = g.ICVEL != 0 ? 1u : 0u;
    if (option.m_nSecond == 0)
        Put(file, "%2u%2u%2u%2u%2u%2u   %5u%5u%5u\n", U(cons.m_nFlags[0]), U(cons.m_nFlags[1]),
            U(cons.m_nFlags[2]), U(cons.m_nFlags[3]), U(cons.m_nFlags[4]), U(cons.m_nFlags[5]), U(ndin),
            U(isops), icvel);
    else
        Put(file, "%2u%2u%2u%2u%2u%2d   %5u%5u%5u\n", U(cons.m_nFlags[0]), U(cons.m_nFlags[1]),
            U(cons.m_nFlags[2]), U(cons.m_nFlags[3]), U(cons.m_nFlags[4]), -1, U(ndin), U(isops), icvel);

    Text(file, "C /5/ DATA FOR POST-PROCESSING (10I5)\n");
    Text(file, "C NULAZ,NBLPR,NBLGR,ISTKO,NCVPR,ISTEM,ISTVN,ISTSI,ISTDE,ISTNA\n");
    Put(file, "%5u%5u%5u%5u%5u%5u%5u%5u%5u%5u%5u\n", 0u, 1u, 1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u);
    Text(file, "C /6/ CARD WITH DATA FOR BLOCKS (5I5)\n");
    Text(file, "C NBL,(NPRGR(NBL,I),I=1,4)\n");
    Put(file, "%5u%5u%5u%5u%5u\n", 1u, 1u, 1u, 9000u, 0u);
    Put(file, "%5u%5u%5u%5u%5u\n", 1u, 1u, 1u, 9000u, 0u);
    Text(file, "C /7/ DATA FOR RESTART (I5,10X,2I5,2F10.0)\n");
    Text(file, "C IREST,       NMODS,ICCGG,    TOLG,    ALFAG\n");
    Put(file, "%5u          %5u%5u%10.6f%10.6f\n", U(g.GetIREST()), 0u, 0u, 0.0, 0.0);
    Text(file, "C /8/ DATA FOR TIME STEPS (2I5,F10.0)\n");
    Text(file, "C   I,NKDT(I),DTDT(I)    (I=1,NPER)\n");
    for (int i = 0; i < nper; ++i)
        Put(file, "%5u%5u%10.6f\n", U(i + 1), U(g.GetPeriodSteps(i)), g.GetPeriodStep(i));
    if (ndin != 0)
        Put(file, "%5u\n", 1u);
    if (isops != 0)
        Put(file, "%5u%5u\n", 1u, U(g.ISOPS2));
    else if (ndin != 0)
        Text(file, "\n");

    const CVykIterMethod& it = g.m_IterMethod;
    Text(file, "C /9/ DATA FOR EQULIBRIUM ITERATIONS (5I5,3F10.0,10X,I5)\n");
    Text(file, "C METOD,MAXIT,KONVE,KONVS,KONVM,TOLE,    TOLS,     TOLM,     TOLA,NBRCR\n");
    Put(file, "%5u%5u%5u%5u%5u%10.2e%10.2e%10.2e%10.2e%5u\n", U(it.METOD), U(it.MAXIT), U(g.KONVE),
        U(g.KONVS), U(g.KONVM), it.TOLE, it.TOLS, it.TOLM, it.TOLA, 2u);
    if (it.METOD > 60) {
        Text(file, "C /9-1/ DATA FOR AUTOMATIC LOAD STEPPING (3I5,3F10.0)\n");
        Text(file, "C ITEOPT,KPNNOD,KPDIR,DTUK,ALFG,DELS\n");
        Put(file, "%5u%5u%5u%10.6f%10.6f%10.6f\n", U(it.ITEOPT), U(it.KPNNOD), U(it.KPDIR), it.DTUK, it.ALFG,
            it.DELS);
    }

    WriteStructuralNodes(file);
    if (ndin != 0 && isops == 0)
        Text(file, "\n");
    if (cons.m_Equations.GetSize() > 0)
        WriteDependentDisplacements(file);
    if (nkrt > 0)
        WriteRigidBodies(file, nkrt, option);

    int nmatm = 0;
    CMaterialKeyMap keys(10);
    keys.InitHashTable(17);
    WriteStructuralMaterials(file, &nmatm, keys);
    int ngelem = static_cast<int>(m_Properties.GetSize());
    WriteStructuralGroups(file, &ngelem, keys, option);
    CFunctionNumberMap numbers;
    WriteTimeFunctions(file, numbers);
    WriteStructuralLoads(file, numbers);
    Text(file, "C /16/ FINAL CARD (A4)\n");
    Text(file, "STOP");

    const ULONGLONG end = file->GetPosition();
    file->Seek(static_cast<LONGLONG>(basicData), CFile::begin);
    Put(file, "%5u%5u%5u%5u     %5u", U(np), U(ngelem), U(nmatm), U(nper), U(nkrt));
    file->Seek(static_cast<LONGLONG>(end), CFile::begin);
    return CARDS_WRITTEN;
}

int CModelData::WriteRigidBodyHeader(CStdioFile* file, int* nkrt, CVykExpOption&) {
    int count = 0;
    INT_PTR mxvez = 0;
    for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i) {
        const HElement& e = m_Elements[i];
        if (m_Properties.Lookup(U(e.m_nProperty)).m_nType != 29)
            continue;
        ++count;
        mxvez = std::max(mxvez, e.m_ExtraNodes.GetSize());
    }
    *nkrt = count;
    if (count == 0)
        return CARDS_WRITTEN;
    unsigned kt3d = 0;
    for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i)
        if (std::fabs(m_Nodes[i].m_dZ) > 1e-10)
            kt3d = 1;
    Text(file, "C /3-1/ CARD WITH BASIC DATA ABOUT RIGID BODIES (4I5)\n");
    Text(file, "C KT3D,NLNC,MXVEZ,MXRAC\n");
    Put(file, "%5u%5u%5u%5u\n", kt3d, 1u, U(static_cast<int>(mxvez)), 0u);
    return CARDS_WRITTEN;
}

int CModelData::WriteStructuralNodes(CStdioFile* file) {
    Text(file, "C /10/ INPUT NODAL DATA (I5,A1,6I2,2X,3F10.0,2I5)   (K=1,NP)\n");
    Text(file, "C  N,CH,(ID(N,I),I=1,6),   (CORD(N,J),J=1,3),      KORC,INDS\n");
    // The first constraint entry of each node, and the dependent degrees of freedom.
    std::map<int, INT_PTR> entry;
    std::multimap<int, int> dependent;
    if (m_Constraints.GetSize() > 0) {
        const HConstraints& cons = m_Constraints[0];
        for (INT_PTR i = 0; i < cons.m_Nodes.GetSize(); ++i)
            entry.emplace(cons.m_Nodes[i].m_nNode, i);
        for (INT_PTR i = 0; i < cons.m_Equations.GetSize(); ++i) {
            const ConsEq& eq = cons.m_Equations[i];
            if (eq.m_Coeffs.GetSize() > 0)
                dependent.emplace(eq.m_Coeffs[0].m_nNode, eq.m_Coeffs[0].m_nDof);
        }
    }
    for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i) {
        const HNodes& n = m_Nodes[i];
        int id[6];
        for (int k = 0; k < 6; ++k)
            id[k] = n.m_nCodes[k] != 0 ? 1 : 0;
        auto e = entry.find(n.m_nID);
        if (e != entry.end()) {
            const ConsNode& c = m_Constraints[0].m_Nodes[e->second];
            for (int k = 0; k < 6; ++k)
                if (c.m_nFlags[k] != 0)
                    id[k] = 1;
        }
        auto range = dependent.equal_range(n.m_nID);
        for (auto d = range.first; d != range.second; ++d)
            if (d->second >= 1 && d->second <= 6)
                id[d->second - 1] = -1;
        Put(file, "%5u%c%2d%2d%2d%2d%2d%2d  %10.5f%10.5f%10.5f%5u%5u\n", U(n.m_nID), ' ', id[0], id[1], id[2],
            id[3], id[4], id[5], n.m_dX, n.m_dY, n.m_dZ, 0u, 0u);
    }
    return CARDS_WRITTEN;
}

int CModelData::WriteDependentDisplacements(CStdioFile* file) {
    const HConstraints& cons = m_Constraints[0];
    Text(file, "C /10-02/ DATA ABOUT DEPENDENT DISPLACEMENT\n");
    Text(file, "C  a) Basic data about linear dependence (2I5)\n");
    Text(file, "C  MMP,NEZAV\n");
    Put(file, "%5u%5u\n", U(static_cast<int>(cons.m_Equations.GetSize())), 6u);
    Text(file, "C  b) Data for coefficients in linear relations (I5,6F10.0)\n");
    Text(file, "C  IPC,FMPC1,FMPC2,FMPC3,FMPC4,FMPC5,FMPC6\n");
    for (INT_PTR i = 0; i < cons.m_Equations.GetSize(); ++i) {
        const ConsEq& eq = cons.m_Equations[i];
        Put(file, "%5u", U(eq.m_nNumber));
        for (INT_PTR t = 1; t < eq.m_Coeffs.GetSize() && eq.m_Coeffs[t].m_nNode != 0; ++t)
            Put(file, "%10.4f", eq.m_Coeffs[t].m_dCoeff);
        Text(file, "\n");
    }
    Text(file, "C  c) Degree of freedom in linear relation (14I5)\n");
    Text(file, "C  IMP, IZC, IZS, NC1, NS1, NC2, NS2, NC3, NS3, NC4, NS4, NC5, NS5, NC6, NS6\n");
    for (INT_PTR i = 0; i < cons.m_Equations.GetSize(); ++i) {
        const ConsEq& eq = cons.m_Equations[i];
        Put(file, "%5u", U(eq.m_nNumber));
        for (INT_PTR t = 0; t < eq.m_Coeffs.GetSize() && eq.m_Coeffs[t].m_nNode != 0; ++t)
            Put(file, "%5u%5u", U(eq.m_Coeffs[t].m_nNode), U(eq.m_Coeffs[t].m_nDof));
        Text(file, "\n");
    }
    return CARDS_WRITTEN;
}

int CModelData::WriteRigidBodies(CStdioFile* file, int nkrt, CVykExpOption&) {
    Text(file, "C /10-03/ DATA ABOUT RIGID BODIES\n");
    Text(file, "C Data about chain of rigid bodies\n");
    Text(file, "C NKTLNC,LNCVZ,NBVEZ\n");
    Put(file, "%5u%5u%5u\n", U(nkrt), 0u, 0u);
    for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i) {
        const HElement& e = m_Elements[i];
        if (m_Properties.Lookup(U(e.m_nProperty)).m_nType != 29)
            continue;
        const INT_PTR count = e.m_ExtraNodes.GetSize();
        Text(file, "C Data about rigid bodies within chain\n");
        Text(file, "C NCGL,NVEZ\n");
        Put(file, "%5u%5u\n", U(e.m_nNodes[0]), U(static_cast<int>(count)));
        Text(file, "C Data about contour nodes of rigid bodies\n");
        Text(file, "C BOUNDARY NODES (NCVEZ(I,K),K=1,NVEZ)\n");
        for (INT_PTR k = 0; k < count; ++k) {
            Put(file, "%5u", static_cast<unsigned>(e.m_ExtraNodes[k]));
            if ((k + 1) % 14 == 0 || k + 1 == count)
                Text(file, "\n");
        }
    }
    return CARDS_WRITTEN;
}

namespace {

void GroupHeader(CStdioFile* file, unsigned netip, unsigned ne, int iatyp, unsigned nmodm) {
    Text(file, "C /13/ INPUT DATA FOR ELEMENT GROUP (8I5,3F10.0)    (I=1,NGELEM)\n");
    Text(file, "C NETIP,NE,IATYP,NMODM,INDBTH,INDDTH,INDKOV,ICOEF,COEF1,COEF2,   COEF3\n");
    Put(file, "%5u%5u%5u%5u%5u%5u%5u%10.6f%10.6f%10.6f\n", netip, ne, U(iatyp), nmodm, 0u, 0u, 0u, 0.0, 0.0,
        0.0);
}

void NodeLine(CStdioFile* file, const HElement& e, const int* slots, int count) {
    for (int i = 0; i < count; ++i)
        Put(file, "%5u", U(e.m_nNodes[slots[i]]));
    Text(file, "\n");
}

} // namespace

int CModelData::WriteStructuralGroups(CStdioFile* file, int* ngelem, CMaterialKeyMap& keys,
                                      CVykExpOption& option) {
    static const int inOrder[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (INT_PTR p = 0; p < m_Properties.GetSize(); ++p) {
        const HProperties& prop = m_Properties[p];
        VYK_MaterialKey key;
        keys.Lookup(U(prop.m_nMaterial), key);
        const unsigned nmodm = key.model, nmat = key.material;
        const int type = prop.m_nType;
        std::vector<const HElement*> elements;
        for (INT_PTR i = 0; i < m_Elements.GetSize(); ++i)
            if (m_Elements[i].m_nProperty == prop.m_nID)
                elements.push_back(&m_Elements[i]);
        auto real = [&](int i) { return prop.m_Values[i]; };

        if (type == 1) {
            if (elements.empty())
                continue;
            GroupHeader(file, 1, U(static_cast<int>(elements.size())), prop.m_nFifth, nmodm);
            Text(file, "C /13-1/ DATA FOR TRUSS ELEMENTS\n");
            Text(file, "C a) First card with basic data for the element group (3I5,F10.0,I5)\n");
            Text(file, "C NN,NMAT,ISNA,APR,KORC\n");
            Text(file, "C b) Card wiht data for the current element (2I5)\n");
            Text(file, "C NEL(NN,1),NEL(NN,2)\n");
            for (const HElement* e : elements) {
                if (e->m_nShape != 0)
                    continue;
                Put(file, "%5u%5u%5u%10.6f%5u\n", U(e->m_nID), nmat, 2u, real(0), 0u);
                NodeLine(file, *e, inOrder, NodeCount(*this, 0));
            }
        } else if (type == 5) {
            if (elements.empty())
                continue;
            GroupHeader(file, 6, U(static_cast<int>(elements.size())), prop.m_nFifth, nmodm);
            Text(file, "C /13-1/ DATA ABOUT THIN-WALLED BEAM ELEMENTS\n");
            Text(file, "C a) First card with basic data for the element group (4I5,4F10.0,2I5)\n");
            Text(file, "C NT,NELM,NTIP,NKAR,OY,OZ,YM,ZM,ALFAU,INDOF\n");
            Put(file, "%5u%5u%5u%5u%10.6f%10.6f%10.6f%10.6f%10.6f%5u\n", 0u, 0u, 0u, 0u, 0.0, 0.0, 0.0, 0.0,
                0.0, 0u);
            Text(file, "C b) Card wiht cross-section characteristics. (7F10.0,2I1)\n");
            Text(file, "C POVR,YI,ZI,TK,ALFA,CAPAY,CAPAZ,ILU,ICP\n");
            Put(file, "%10.6f%10.6f%10.6f%10.6f", real(0), real(1), real(2), real(4));
            Put(file, "%10.6f%10.6f%10.6f\n", 0.0, 0.0, 0.0);
            Text(file, "C h) Data about thin-walled beam element. (6I5,5X,3F10.0)\n");
            Text(file, "C NN,NEL(NN,1),NEL(NN,2),NTIP,MAT,NAP,CTR(NN,1),CTR(NN,2),CTR(NN,3)\n");
            for (const HElement* e : elements) {
                if (e->m_nShape != 0)
                    continue;
                Put(file, "%5u%5u%5u%5u%5u%5u%5u%10.6f%10.6f%10.6f\n", U(e->m_nID), U(e->m_nNodes[0]),
                    U(e->m_nNodes[1]), 0u, nmat, 0u, 0u, e->m_dVectors[0], e->m_dVectors[1],
                    e->m_dVectors[2]);
            }
        } else if ((type >= 11 && type <= 24) || type == 30) {
            int ietyp = 0;
            unsigned netipQuad = 2;
            bool isnaFromProperty = false;
            if (type == 11 || type == 12)
                ietyp = 4;
            else if (type == 19 || type == 20)
                ietyp = 2;
            else if (type == 23 || type == 24)
                ietyp = 1;
            else if (type == 30)
                netipQuad = 20;
            else if ((type >= 15 && type <= 18) || type == 21 || type == 22) {
                netipQuad = option.m_nFirst ? 84 : 8;
                isnaFromProperty = true;
            }
            const unsigned isna = isnaFromProperty ? U(prop.m_nSeventh) : 2u;
            std::vector<const HElement*> quads, others;
            for (const HElement* e : elements)
                (e->m_nShape == 4 || e->m_nShape == 5 ? quads : others).push_back(e);
            auto basicComments = [&] {
                Text(file, "C /13-2/ DATA FOR 2/D ISOPARAMETRIC ELEMENTS\n");
                Text(file,
                     "C a) First card with basic data for the element group (4I5,F10.0,I5,3F10.0,I5)\n");
            };
            auto elementComments = [&] {
                Text(file, "C b) Card wiht data for the current element (5I5,F10.0,I5,2F10.0)\n");
                Text(file, "C NN,NMAT,IPRCO,ISNA,IPGS,THI,KORC,BTH,DTH\n");
                Text(file, "C c) Card with nodal point data for the current element (9I5)\n");
                Text(file, "C (NEL(NN,I),I=1,9)\n");
            };
            if (!quads.empty()) {
                GroupHeader(file, netipQuad, U(static_cast<int>(quads.size())), prop.m_nFifth, nmodm);
                basicComments();
                const double beta = prop.m_Values.GetSize() >= 2 ? real(1) : 0.0;
                if (netipQuad == 2 || netipQuad == 20) {
                    Text(file, "C IETYP,NGAUSR,NGAUSS,MSET,BETA,MSLOJ,CPP1,CPP2,CPP3,IALFA\n");
                    Put(file, "%5u%5u%5u%5u%10.6f%5u%10.6f%10.6f%10.6f%5d\n", U(ietyp), 2u, 2u, 0u, beta, 0u,
                        0.0, 0.0, 0.0, prop.m_nSixth);
                } else {
                    Text(file, "C NGAUSX,NGAUSY,NGAUSZ,MSET,BETA,MSLOJ,CPP1,CPP2,CPP3,IALFA\n");
                    Put(file, "%5u%5u%5d%5u%10.6f%5u%10.6f%10.6f%10.6f%5d\n", 2u, 2u,
                        option.m_nSecond == 0 ? 2 : -2, 0u, beta, 0u, 0.0, 0.0, 0.0, prop.m_nSixth);
                }
                if (type == 30) {
                    const int np = static_cast<int>(m_Nodes.GetSize());
                    Put(file, "%5d%5d%5d%10.3f\n", 3, np, np, 2.0);
                }
                elementComments();
                static const int quadSlots[9] = {2, 3, 0, 1, 6, 7, 4, 5, 8};
                for (const HElement* e : quads) {
                    const unsigned isnaElement = ietyp == 0 ? isna : 2u;
                    const double thi = ietyp == 0 ? real(0) : 0.0;
                    Put(file, "%5u%5u%5u%5u%5u%10.6f%5u%10.6f%10.6f\n", U(e->m_nID), nmat, 0u, isnaElement,
                        1u, thi, 0u, 0.0, 0.0);
                    NodeLine(file, *e, quadSlots, e->m_nShape == 4 ? 4 : 8);
                }
            }
            if (!others.empty()) {
                if (!quads.empty())
                    ++*ngelem;
                const bool gauss = (type >= 15 && type <= 18) || type == 21 || type == 22;
                GroupHeader(file, gauss ? 81 : 21, U(static_cast<int>(others.size())), prop.m_nFifth, nmodm);
                basicComments();
                if (!gauss) {
                    Text(file, "C IETYP,NGAUSR,NGAUSS,MSET,BETA,MSLOJ,CPP1,CPP2,CPP3,IALFA\n");
                    Put(file, "%5u%5u%5u%5u%10.6f%5u%10.6f%10.6f%10.6f%5d\n", U(ietyp), 2u, 2u, 0u, 0.0, 0u,
                        0.0, 0.0, 0.0, prop.m_nSixth);
                } else {
                    Text(file, "C NGAUSX,NGAUSY,NGAUSZ,MSET,BETA,MSLOJ,CPP1,CPP2,CPP3,IALFA\n");
                    Put(file, "%5u%5u%5u%5u%10.6f%5u%10.6f%10.6f%10.6f%5d\n", 2u, 2u, 2u, 0u, 0.0, 0u, 0.0,
                        0.0, 0.0, prop.m_nSixth);
                }
                elementComments();
                for (const HElement* e : others) {
                    if (e->m_nShape != 2 && e->m_nShape != 3)
                        continue;
                    Put(file, "%5u%5u%5u%5u%5u%10.6f%5u%10.6f%10.6f\n", U(e->m_nID), nmat, 0u, 2u, 0u,
                        real(0), 0u, 0.0, 0.0);
                    NodeLine(file, *e, inOrder, NodeCount(*this, e->m_nShape));
                }
            }
        } else if (type == 25 || type == 26) {
            struct Kind {
                unsigned netip;
                int small, large;
                int first[8], firstCount;
                int second[12], secondCount;
            };
            static const Kind kinds[3] = {
                {3, 8, 12, {6, 7, 4, 5, 2, 3, 0, 1}, 8, {18, 19, 16, 17, 10, 11, 8, 9, 14, 15, 12, 13}, 12},
                {31, 7, 11, {4, 5, 6, 0, 1, 2}, 6, {16, 17, 18, 8, 9, 10, 12, 13, 14}, 9},
                {33, 6, 10, {4, 0, 1, 2}, 4, {8, 9, 10, 12, 13, 14}, 6},
            };
            bool earlier = false;
            for (const Kind& k : kinds) {
                std::vector<const HElement*> of;
                for (const HElement* e : elements)
                    if (e->m_nShape == k.small || e->m_nShape == k.large)
                        of.push_back(e);
                if (of.empty())
                    continue;
                if (earlier)
                    ++*ngelem;
                earlier = true;
                GroupHeader(file, k.netip, U(static_cast<int>(of.size())), prop.m_nFifth, nmodm);
                Text(file, "C /13-3/ DATA FOR 3/D ISOPARAMETRIC ELEMENTS\n");
                Text(file, "C Card with basic data about 3D elements (3I5,5X,F10.0,35X,I5\n");
                Text(file, "C NGAUSX,NGAUSY,NGARSZ,BETA,IALFA\n");
                Put(file, "%5u%5u%5u     %10.6f                                   %5d\n", 2u, 2u, 2u, 0.0,
                    prop.m_nSixth);
                Text(file, "C Card with data about the current element (^I5,10X,2F10.0)\n");
                Text(file, "C NN,NMAT,IPRCO,ISNA,IPGS,KORC,BTH,DTH\n");
                Text(file, "C Card with nodal data (1 to K) of the element (8I5)\n");
                Text(file, "C (NEL(NN,I),I=1,8)\n");
                for (const HElement* e : of) {
                    double bth = 0.0;
                    if (k.netip == 3 && key.model == 92 && key.variant == 12) {
                        const HLoads& loads = m_Loads[0];
                        for (INT_PTR l = 0; l < loads.m_Loads.GetSize(); ++l) {
                            if (loads.m_Loads[l].m_nType == 14 && loads.m_Loads[l].m_nEntity == e->m_nID) {
                                bth = loads.m_Loads[l].m_dForce[0];
                                break;
                            }
                        }
                    }
                    Put(file, "%5u%5u%5u%5u%5u%5u          %10.6f%10.6f\n", U(e->m_nID), nmat, 0u, 2u, 0u, 0u,
                        bth, 0.0);
                    NodeLine(file, *e, k.first, k.firstCount);
                    NodeLine(file, *e, k.second, e->m_nShape == k.large ? k.secondCount : 0);
                }
            }
        } else if (type == 29) {
            --*ngelem;
        }
    }
    return CARDS_WRITTEN;
}

int CModelData::WriteStructuralLoads(CStdioFile* file, CFunctionNumberMap& numbers) {
    if (m_Loads.GetSize() == 0) {
        m_Notices.push_back({"There are no loads.", MB_OK});
        Text(file, "\n");
        return CARDS_NOT_WRITTEN;
    }
    const HLoads loads = m_Loads[0];
    const INT_PTR count = loads.m_Loads.GetSize();
    // Element loads the solver's node tables have a row for: the line loads of 2D element edges and
    // the surface loads of 2D faces and brick faces. Each count announces exactly the lines that
    // follow; a load on a side without a row is left out of both.
    enum class Side { None, Line, Surface };
    auto sideOf = [&](const StructLoad& l) {
        if (l.m_nType != 11 || !Present(l.m_dForce[0]))
            return Side::None;
        const int shape = m_Elements.Lookup(U(l.m_nEntity)).m_nShape;
        int n = 0;
        if (SurfaceLoadSlots(shape, l.m_nFlags[0], n))
            return Side::Surface;
        if (IsPlane(shape) && LineLoadSlots(shape, l.m_nFlags[0], n))
            return Side::Line;
        return Side::None;
    };
    unsigned ncf = 0, npp2 = 0, npp3 = 0, nzadp = 0;
    int leftOut = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        const StructLoad& l = loads.m_Loads[i];
        if (l.m_nType == 1) {
            for (int k = 1; k <= 6; ++k)
                ncf += l.m_nFlags[k - 1] != 0 && Present(Component(l, k));
        } else if (l.m_nType == 2) {
            for (int k = 1; k <= 6; ++k)
                nzadp += l.m_nFlags[k - 1] != 0;
        } else if (l.m_nType == 11 && Present(l.m_dForce[0])) {
            Side s = sideOf(l);
            npp2 += s == Side::Line;
            npp3 += s == Side::Surface;
            leftOut += s == Side::None;
        }
    }
    if (leftOut > 0) {
        CString message;
        message.Format("%d pressure load(s) on element sides that have no node table in the structural card "
                       "file are left out.",
                       leftOut);
        m_Notices.push_back({message, MB_ICONWARNING});
    }
    const unsigned ntemp = U(static_cast<int>(loads.m_NodalTemps.GetSize()));
    const unsigned indzs = loads.m_nBodyForce != 0 ? 1u : 0u;
    Text(file, "C /15/ GENERAL DATA ABOUT LOADS (4I5,5X,5I5)\n");
    Text(file, "C NCF,NPP2,NPP3, NPGR,    NPLJ,NTEMP,NZADP,INDZS,ICERNE\n");
    Put(file, "%5u%5u%5u%5u     %5u%5u%5u%5u%5u\n", ncf, npp2, npp3, 0u, 0u, ntemp, nzadp, indzs, 0u);

    if (ncf > 0) {
        Text(file, "C /15-1/ CONCENTRATED LOADS DATA (3I5,F10.0,I5,F10.0)\n");
        Text(file, "C    N   IP   NC   FAK     KORC    FPOM\n");
        for (INT_PTR i = 0; i < count; ++i) {
            const StructLoad& l = loads.m_Loads[i];
            if (l.m_nType != 1)
                continue;
            for (int k = 1; k <= 6; ++k)
                if (l.m_nFlags[k - 1] != 0 && Present(Component(l, k)))
                    Put(file, "%5u%5u%5u%10.4.1e%5u%10.4f\n", U(l.m_nEntity), U(k),
                        FunctionNumber(numbers, l.m_nFunction), Component(l, k), 0u, 0.0);
        }
    }
    if (npp2 > 0) {
        Text(file, "C /15-2/ LINE LOADING\n");
        Text(file, "C a) Data about line loading (pressure) along line (A-B) (3I5,3F10.0,I5)\n");
        Text(file, "C ITIPE,NFUN,IPRAV,(FAKP(J),J=1,2),THICV,KORC\n");
        Text(file, "C Data for nodes of the line A-B (3I5)\n");
        Text(file, "C (NODPR(J),J=1,3)\n");
        for (INT_PTR i = 0; i < count; ++i) {
            const StructLoad& l = loads.m_Loads[i];
            if (sideOf(l) != Side::Line)
                continue;
            const HElement& e = m_Elements.Lookup(U(l.m_nEntity));
            const HProperties& prop = m_Properties.Lookup(U(e.m_nProperty));
            int itipe = 0;
            switch (prop.m_nType) {
            case 19:
            case 20:
                itipe = 2;
                break;
            case 23:
            case 24:
                itipe = 1;
                break;
            case 11:
            case 12:
                itipe = 4; // as the group card's IETYP of these types
                break;
            default:
                itipe = 0;
                break;
            }
            const double thicv = itipe != 0 ? 1.0 : (prop.m_Values.GetSize() > 0 ? prop.m_Values[0] : 0.0);
            const double v = l.m_dForce[0];
            Put(file, "%5u%5u%5u%10.4.1e%10.4.1e%10.4.1e%5u\n", U(itipe),
                FunctionNumber(numbers, l.m_nFunction), 0u, v, v, thicv, 0u);
            int n = 0;
            const int* slots = LineLoadSlots(e.m_nShape, l.m_nFlags[0], n);
            NodeLine(file, e, slots, n);
        }
    }
    if (npp3 > 0) {
        Text(file, "C /15-3/ SURFACE LOADING\n");
        Text(file, "C Data for surface loading (pressure) on surface ABCD (2I5,4F10.0,I5)\n");
        Text(file, "C NFUN,IPRAV,(FAKP(J),J=1,4),KORC\n");
        Text(file, "C Data for nodes of the surface ABCD (8I5)\n");
        Text(file, "C (NODPR(J),J=1,8)\n");
        for (INT_PTR i = 0; i < count; ++i) {
            const StructLoad& l = loads.m_Loads[i];
            if (sideOf(l) != Side::Surface)
                continue;
            const HElement& e = m_Elements.Lookup(U(l.m_nEntity));
            const double v = l.m_dForce[0];
            Put(file, "%5u%5u%10.4.1e%10.4.1e%10.4.1e%10.4.1e%5u\n", FunctionNumber(numbers, l.m_nFunction),
                0u, v, v, v, v, 0u);
            int n = 0;
            const int* slots = SurfaceLoadSlots(e.m_nShape, l.m_nFlags[0], n);
            NodeLine(file, e, slots, n);
        }
    }
    if (ntemp > 0) {
        Text(file, "C /15-1/ CONCENTRATED LOADS DATA (3I5,F10.0,I5,F10.0)\n");
        Text(file, "C    N   IP   NC   FAK     KORC    FPOM\n");
        for (INT_PTR i = 0; i < loads.m_NodalTemps.GetSize(); ++i) {
            const NodalTemp& t = loads.m_NodalTemps[i];
            Put(file, "%5d%5d%10.6f%5d\n", t.m_nID, static_cast<int>(FunctionNumber(numbers, t.m_nKind)),
                t.m_dValue, 0);
        }
    }
    if (nzadp > 0) {
        Text(file, "C /15-8/ DATA FOR PRESCRIBED DISPLACEMENTS (3I5,F10.0,I5)\n");
        Text(file, "C    N   IP   NC   FAK     KORC\n");
        for (INT_PTR i = 0; i < count; ++i) {
            const StructLoad& l = loads.m_Loads[i];
            if (l.m_nType != 2)
                continue;
            for (int k = 1; k <= 6; ++k)
                if (l.m_nFlags[k - 1] != 0)
                    Put(file, "%5u%5u%5u%10.3.2e%5u\n", U(l.m_nEntity), U(k),
                        FunctionNumber(numbers, l.m_nFunction), Component(l, k), 0u);
        }
    }
    if (indzs) {
        Text(file, "C /15-9/ DATA ABOUT BODY FORCES (I5,3F10.0)\n");
        Text(file, "C   NF        GX        GY        GZ\n");
        Put(file, "%5u%10.4f%10.4f%10.4f\n", U(static_cast<int>(m_Functions.GetSize())), loads.m_dBlock9[0],
            loads.m_dBlock9[1], loads.m_dBlock9[2]);
    }
    return CARDS_WRITTEN;
}
