// Card files of the structural and porous-medium solvers: golden files of small models, the
// material cards, and the refusals.
#include "gui/analysis/model_data.h"

#include "platform/core/file.h"
#include "platform/core/messages.h"
#include "tests/gui/analysis/recording_sink.h"
#include "tests/gui/analysis/scratch_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kCards = std::string(TEST_DATA_DIR) + "/cards/";

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes a card file with the writer and returns its text and the writer's result.
std::string Write(CModelData& m, int (CModelData::*writer)(CStdioFile*, CVykExpOption&),
                  CVykExpOption& option, int* result, const std::string& name) {
    std::string path = ScratchPath(name);
    CStdioFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    *result = (m.*writer)(&file, option);
    file.Close();
    return ReadAll(path);
}

// Compares with the golden file line by line, so that a difference names its line.
void ExpectGolden(const std::string& text, const std::string& golden) {
    std::string expected = ReadAll(kCards + golden);
    ASSERT_FALSE(expected.empty()) << golden;
    std::istringstream a(text), b(expected);
    std::string la, lb;
    int line = 0;
    while (true) {
        bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        ++line;
        if (!ga && !gb)
            break;
        ASSERT_EQ(ga, gb) << golden << " ends differently at line " << line;
        ASSERT_EQ(la, lb) << golden << " line " << line;
    }
    EXPECT_EQ(text, expected); // and the last line without its line end
}

// A model the writer must refuse: it writes nothing, returns 0 and shows one message.
struct RefusalCase {
    const char* name;
    std::function<void(CModelData&)> build;
    const char* message;
};

void ExpectRefusals(int (CModelData::*writer)(CStdioFile*, CVykExpOption&),
                    std::span<const RefusalCase> cases) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CModelData m;
        c.build(m);
        CVykExpOption option;
        int result = 1;
        std::string text = Write(m, writer, option, &result, "refused.dat");
        sink.TakeNotices(m.m_Notices);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(text.empty());
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_NE(sink.texts[0].find(c.message), std::string::npos) << sink.texts[0];
    }
}

void AddNode(CModelData& m, int id, double x, double y, double z, std::initializer_list<int> codes = {}) {
    HNodes n;
    n.m_nID = id;
    n.m_dX = x, n.m_dY = y, n.m_dZ = z;
    int k = 0;
    for (int c : codes)
        n.m_nCodes[k++] = c;
    m.m_Nodes.Add(n);
}

void AddElement(CModelData& m, int id, int property, int shape,
                std::initializer_list<std::pair<int, int>> slots) {
    HElement e;
    e.m_nID = id;
    e.m_nProperty = property;
    e.m_nShape = shape;
    for (auto [slot, node] : slots)
        e.m_nNodes[slot] = node;
    m.m_Elements.Add(e);
}

HProperties Property(int id, int type, int material, std::initializer_list<double> values) {
    HProperties p;
    p.m_nID = id;
    p.m_nType = type;
    p.m_nMaterial = material;
    for (double v : values)
        p.m_Values.Add(v);
    return p;
}

HMaterial Material(int id, int family, int model, double e, double nu, double density) {
    HMaterial mat;
    mat.m_nID = id;
    mat.m_nModelFamily = family;
    mat.m_nModel = model;
    mat.m_dE[0] = e;
    mat.m_dNu[0] = nu;
    mat.m_dDensity = density;
    return mat;
}

HFunctions Function(int id, int kind, std::initializer_list<std::pair<double, double>> points) {
    HFunctions f;
    f.m_nID = id;
    f.m_nKind = kind;
    int i = 0;
    for (auto [x, y] : points)
        f.AddPoint(++i, x, y);
    return f;
}

StructLoad Load(int entity, int type, int function, std::initializer_list<int> flags,
                std::initializer_list<double> values) {
    StructLoad l;
    l.m_nEntity = entity;
    l.m_nType = type;
    l.m_nFunction = function;
    int k = 0;
    for (int f : flags)
        l.m_nFlags[k++] = f;
    k = 0;
    for (double v : values) {
        if (k < 3)
            l.m_dForce[k] = v;
        else
            l.m_dMoment[k - 3] = v;
        ++k;
    }
    return l;
}

void AddLoad(HLoads& loads, int entity, int type, int function, std::initializer_list<int> flags,
             std::initializer_list<double> values) {
    StructLoad l = Load(entity, type, function, flags, values);
    loads.m_Loads.Add(l);
}

// A plane model: two quadrilaterals and a triangle of one 2D property, a truss of another, two
// materials, a linear relation, loads of every structural kind and one table function.
void PlaneStructuralModel(CModelData& m) {
    m.m_General.NASLOV = "PLANE STRUCTURAL MODEL";
    m.m_General.m_TimeSteps.Add(10, 0.1);
    m.m_General.m_IterMethod.METOD = 61;
    m.m_General.m_IterMethod.MAXIT = 25;
    m.m_General.m_IterMethod.ITEOPT = 1;
    m.m_General.m_IterMethod.KPNNOD = 6;
    m.m_General.m_IterMethod.KPDIR = 2;
    m.m_General.m_IterMethod.DTUK = 0.5;
    m.m_General.NDIN = 1;
    AddNode(m, 1, 0, 0, 0, {1, 1});
    AddNode(m, 2, 1, 0, 0);
    AddNode(m, 3, 2, 0, 0);
    AddNode(m, 4, 0, 1, 0);
    AddNode(m, 5, 1, 1, 0);
    AddNode(m, 6, 2, 1, 0);
    AddNode(m, 7, 3, 0.5, 0);
    // Node slots: a quadrilateral keeps its corners 3, 4, 1, 2 of the solver in slots 0 to 3.
    AddElement(m, 1, 1, 4, {{2, 1}, {3, 2}, {0, 5}, {1, 4}});
    AddElement(m, 2, 1, 4, {{2, 2}, {3, 3}, {0, 6}, {1, 5}});
    AddElement(m, 3, 1, 2, {{0, 3}, {1, 7}, {2, 6}});
    AddElement(m, 4, 2, 0, {{0, 3}, {1, 7}});
    HProperties plane = Property(1, 13, 1, {0.01, 0.5});
    m.AddProperty(plane);
    HProperties truss = Property(2, 1, 2, {0.0004});
    m.AddProperty(truss);
    HMaterial steel = Material(1, 0, 1, 2.1e11, 0.3, 7850);
    m.AddMaterial(steel);
    HMaterial wood = Material(2, 1, 2, 1.2e10, 0.25, 600);
    wood.m_dE[1] = 8e8, wood.m_dE[2] = 5e8;
    wood.m_dNu[1] = 0.3, wood.m_dNu[2] = 0.35;
    wood.m_dG[0] = 7e8, wood.m_dG[1] = 5e7, wood.m_dG[2] = 6e8;
    m.AddMaterial(wood);
    HFunctions ramp = Function(1, 1, {{0, 0}, {1, 1}, {2, 1}});
    m.AddFunction(ramp);
    HConstraints cons;
    cons.m_nID = 1;
    const int flags[11] = {0, 0, 1, 1, 1, 1};
    cons.SetDofFlags(flags);
    ConsNode fixed;
    fixed.m_nNode = 4;
    fixed.m_nFlags[0] = 1;
    cons.m_Nodes.Add(fixed);
    ConsEq eq;
    eq.m_nNumber = 1;
    EqCoeff a{3, 2, 1.0}, b{6, 2, -0.5};
    eq.m_Coeffs.Add(a);
    eq.m_Coeffs.Add(b);
    cons.m_Equations.Add(eq);
    m.AddConstraint(cons);
    HLoads loads;
    loads.m_nID = 1;
    AddLoad(loads, 6, 1, 1, {1, 0, 1}, {10.0, 7.0, -2.5}); // components 1 and 3
    AddLoad(loads, 2, 11, 0, {4}, {2.5});                  // edge 2-3 of element 2
    AddLoad(loads, 1, 11, 1, {2}, {-1.5});                 // face of element 1
    AddLoad(loads, 3, 11, 1, {5}, {0.75});                 // edge of the triangle
    AddLoad(loads, 4, 11, 1, {3}, {9.0});                  // a truss has no side: left out
    AddLoad(loads, 5, 2, 1, {1, 1}, {0.001, 0.0});         // prescribed displacement
    NodalTemp t;
    t.m_nID = 7, t.m_dValue = 35.5, t.m_nKind = 1;
    loads.m_NodalTemps.Add(t);
    loads.m_nBodyForce = 1;
    loads.m_dBlock9[1] = -9.81;
    m.AddLoad(loads);
}

TEST(StructuralCards, PlaneModelGolden) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    PlaneStructuralModel(m);
    CVykExpOption option;
    int result = 0;
    std::string text = Write(m, &CModelData::WriteStructuralInput, option, &result, "plane_structural.dat");
    sink.TakeNotices(m.m_Notices);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find("1 pressure load(s)"), std::string::npos);
    ExpectGolden(text, "plane_structural.dat");
}

// A spatial model: a brick, a wedge and a tetrahedron of one property, a rigid body, a hysteresis
// material with two curves, the export option's second flag set.
void SpatialStructuralModel(CModelData& m) {
    m.m_General.NASLOV = "SPATIAL STRUCTURAL MODEL";
    m.m_General.m_TimeSteps.Add(5, 0.2);
    m.m_General.m_TimeSteps.Add(2, 1.0);
    const double xyz[12][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1},
                               {1, 1, 1}, {0, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {3, 0, 0}};
    for (int i = 0; i < 12; ++i)
        AddNode(m, i + 1, xyz[i][0], xyz[i][1], xyz[i][2]);
    AddElement(m, 1, 1, 8, {{6, 1}, {7, 2}, {4, 3}, {5, 4}, {2, 5}, {3, 6}, {0, 7}, {1, 8}});
    AddElement(m, 2, 1, 7, {{4, 2}, {5, 9}, {6, 10}, {0, 6}, {1, 11}, {2, 7}});
    AddElement(m, 3, 1, 6, {{4, 9}, {0, 12}, {1, 10}, {2, 11}});
    HElement rigid;
    rigid.m_nID = 4;
    rigid.m_nProperty = 2;
    rigid.m_nShape = 13;
    rigid.m_nNodes[0] = 12;
    for (UINT n : {9u, 10u, 11u})
        rigid.m_ExtraNodes.Add(n);
    m.m_Elements.Add(rigid);
    HProperties solid = Property(1, 25, 1, {});
    solid.m_nFifth = 1;
    m.AddProperty(solid);
    HProperties body = Property(2, 29, 1, {});
    m.AddProperty(body);
    HMaterial hyst = Material(1, 6, 37, 1.0e6, 0.45, 1100);
    hyst.m_nFunctionIDs[0] = 2;
    hyst.m_nFunctionIDs[1] = 3;
    hyst.m_dExtra[0] = 2.0;
    hyst.m_dExtra[1] = 0.5;
    m.AddMaterial(hyst);
    HFunctions load = Function(1, 1, {{0, 0}, {10, 1}});
    HFunctions up = Function(2, 5, {{1.0, 0.0}, {1.2, 3.5e4}});
    HFunctions down = Function(3, 5, {{1.0, 0.0}, {1.2, 1.5e4}});
    m.AddFunction(load);
    m.AddFunction(up);
    m.AddFunction(down);
    HConstraints cons;
    cons.m_nID = 1;
    const int flags[11] = {0, 0, 0, 1, 1, 1};
    cons.SetDofFlags(flags);
    m.AddConstraint(cons);
    HLoads loads;
    loads.m_nID = 1;
    AddLoad(loads, 1, 11, 1, {3}, {1.0e3}); // brick side 3
    AddLoad(loads, 12, 2, 1, {0, 0, 1}, {0.0, 0.0, -0.01});
    m.AddLoad(loads);
}

TEST(StructuralCards, SpatialModelGolden) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    SpatialStructuralModel(m);
    CVykExpOption option;
    option.m_nSecond = 1;
    int result = 0;
    std::string text = Write(m, &CModelData::WriteStructuralInput, option, &result, "spatial_structural.dat");
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    ExpectGolden(text, "spatial_structural.dat");
}

// The material cards alone, written through a model that has only materials.
std::string MaterialCards(CModelData& m, int* nmatm, CMaterialKeyMap& keys) {
    std::string path = ScratchPath("materials.dat");
    CStdioFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    m.WriteStructuralMaterials(&file, nmatm, keys);
    file.Close();
    return ReadAll(path);
}

TEST(StructuralMaterialCards, KeysModelOrderAndBlocks) {
    CModelData m;
    HMaterial ortho = Material(7, 1, 0, 1e9, 0.2, 1);
    HMaterial iso1 = Material(3, 0, 0, 2e5, 0.3, 2);
    HMaterial iso2 = Material(4, 0, 0, 3e5, 0.25, 3);
    iso2.m_dExtra[0] = 2e-12; // thermal expansion: the thermoelastic block
    iso2.m_dRefTemperature = 20.0;
    HMaterial porous = Material(5, 6, 200, 1, 0, 1);
    HMaterial model5 = Material(6, 6, 5, 1, 0, 1);
    for (HMaterial* mat : {&ortho, &iso1, &iso2, &porous, &model5})
        m.AddMaterial(*mat);
    int nmatm = 0;
    CMaterialKeyMap keys(10);
    std::string text = MaterialCards(m, &nmatm, keys);
    EXPECT_EQ(nmatm, 2);
    VYK_MaterialKey key;
    ASSERT_TRUE(keys.Lookup(4, key));
    EXPECT_EQ(key.model, 1u);
    EXPECT_EQ(key.variant, 0u);
    EXPECT_EQ(key.material, 2u);
    ASSERT_TRUE(keys.Lookup(7, key));
    EXPECT_EQ(key.model, 2u);
    EXPECT_EQ(key.material, 1u);
    EXPECT_FALSE(keys.Lookup(5, key)); // porous medium: no structural model
    EXPECT_FALSE(keys.Lookup(6, key));
    // Model 1 is listed before model 2 although the orthotropic material comes first.
    EXPECT_NE(text.find("C (MODEL(I,K),I=1,3)    (K=1,NMATM)\n    1    2   20\n    2    1   20\n"),
              std::string::npos)
        << text;
    // %10.4.2e fills its ten columns: the density follows the material number directly.
    EXPECT_NE(
        text.find(
            "    1    12.0000e+00\nC /12-1/ MATERIAL MODEL 1 (ELASTIC-ISOTROPIC)\nC YOUNGS MODULUS (F10.0)\n"
            "C        E\n2.0000e+05\n"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "    1    23.0000e+00\nC /12-1/ MATERIAL MODEL 1 (ELASTIC-ISOTROPIC)\nC YOUNGS MODULUS (F10.0)\n"
            "C        E\n    1\n   2000.00  3.00e+05\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("   2000.00  2.00e-12\n 20.000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    2    11.0000e+00\nC /12-1/ MATERIAL MODEL 2 (ELASTIC-ORTHOTROPIC)\n"),
              std::string::npos);
    EXPECT_NE(text.find("C       Ex        Ey        Ez\n1.000e+0090.000e+0000.000e+000\n"),
              std::string::npos);
}

TEST(StructuralMaterialCards, TwoFibreMuscleAndEmptyCurve) {
    CModelData m;
    AddNode(m, 1, 0, 0, 0);
    AddNode(m, 2, 1, 0, 0);
    HMaterial muscle = Material(1, 6, 312, 5.0, 0.4, 1.06);
    for (int k = 0; k < 22; ++k)
        muscle.m_nCurveIDs[k] = 1;
    muscle.m_nINDFAT[0] = 1;
    m.AddMaterial(muscle);
    HFunctions empty = Function(1, 1, {});
    m.AddFunction(empty);
    HLoads loads; // no nodal temperatures: every node's variable is 0
    loads.m_nID = 1;
    m.AddLoad(loads);
    int nmatm = 0;
    CMaterialKeyMap keys(10);
    std::string text = MaterialCards(m, &nmatm, keys);
    EXPECT_EQ(nmatm, 1);
    EXPECT_NE(text.find("   92    1   20\n    3   19    8   10    1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("C IND INDFAT AXIS\n   12    1    3\n"), std::string::npos);
    EXPECT_NE(
        text.find(
            "C Slow fiber Stress-Stretch function\nC Point count\n    0\nC Stretch, Stress\nC Slow fiber "
            "Activation function\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("C Node Variable1 Variable2 Variable3 Variable4\n    1  0.000000\n    2  0.000000\n"),
              std::string::npos)
        << text;
}

TEST(StructuralCards, Refusals) {
    const RefusalCase cases[] = {
        {"no nodes", [](CModelData&) {}, "There are no nodes."},
        {"no properties", [](CModelData& m) { AddNode(m, 1, 0, 0, 0); }, "There are no groups of elements."},
        {"no constraint set",
         [](CModelData& m) {
             PlaneStructuralModel(m);
             m.m_Constraints.RemoveAll();
         },
         "There are no constraints"},
        {"beam with too few values",
         [](CModelData& m) {
             PlaneStructuralModel(m);
             HProperties beam = Property(3, 5, 1, {1, 2});
             m.AddProperty(beam);
         },
         "Property 3 (thin-walled beam) needs five values, it has 2."},
        {"node id beyond five columns",
         [](CModelData& m) {
             PlaneStructuralModel(m);
             AddNode(m, 100000, 0, 0, 0);
         },
         "Node 100000: the structural card file holds node ids up to 99999."},
        {"missing material",
         [](CModelData& m) {
             PlaneStructuralModel(m);
             m.m_Properties[1].m_nMaterial = 8;
         },
         "Property 2 refers to material 8, which does not exist."},
        {"material without a structural model",
         [](CModelData& m) {
             PlaneStructuralModel(m);
             HMaterial fluid = Material(9, 6, 1001, 0, 0, 1);
             m.AddMaterial(fluid);
             m.m_Properties[1].m_nMaterial = 9;
         },
         "Property 2: material 9 has no structural material model."},
        {"missing curve",
         [](CModelData& m) {
             SpatialStructuralModel(m);
             m.m_Materials[0].m_nFunctionIDs[1] = 9;
         },
         "Material 1 refers to function 9, which does not exist."},
    };
    ExpectRefusals(&CModelData::WriteStructuralInput, cases);
}

// A plane porous-medium model: two quadrilaterals, a porous material, loads of every porous kind,
// no time function (the writer adds the constant one).
void PlanePorousModel(CModelData& m) {
    m.m_General.NASLOV = "PLANE POROUS MODEL";
    m.m_General.m_TimeSteps.Add(4, 0.25);
    m.m_General.FREQUENCY = 2.5;
    for (int i = 0; i < 6; ++i)
        AddNode(m, i + 1, i % 3, i / 3, 0, {0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 1});
    AddElement(m, 1, 1, 4, {{2, 1}, {3, 2}, {0, 5}, {1, 4}});
    AddElement(m, 2, 1, 4, {{2, 2}, {3, 3}, {0, 6}, {1, 5}});
    m.m_Elements[1].m_dFirst = 0.5;
    HProperties p = Property(1, 13, 1, {1.0, 0.1, 0.2, 0.3, 0.4});
    p.m_nGroupSwitch = 1;
    p.m_nLayout = 1;
    m.AddProperty(p);
    HMaterial mat = Material(1, 6, 200, 1.0e4, 0.3, 1000);
    mat.m_dFurther[0] = 1000;
    mat.m_dFurther[1] = 0.2;
    mat.m_dFurther[2] = 1e-9;
    mat.m_dFurther[3] = 1e10;
    mat.m_dFurther[4] = 2.2e9;
    mat.m_nPorousFlags[0] = 1;
    mat.m_nPorousFlags[1] = 1;
    mat.m_dExtra[0] = 1, mat.m_dExtra[1] = 2, mat.m_dExtra[2] = 3, mat.m_dExtra[3] = 4;
    m.AddMaterial(mat);
    HLoads loads;
    loads.m_nID = 1;
    AddLoad(loads, 1, 2, 0, {1, 1, 0}, {0.0, 0.0}); // both below the limit: no line
    AddLoad(loads, 4, 2, 0, {1, 0, 0}, {0.5});
    AddLoad(loads, 3, 13, 0, {1}, {100.0});
    AddLoad(loads, 6, 7, 1, {}, {0.0, 0.25}); // component 2 only
    AddLoad(loads, 2, 11, 0, {4}, {3.0});     // edge of element 2
    AddLoad(loads, 1, 11, 0, {1}, {3.0});     // a face of a 2D element: left out
    AddLoad(loads, 1, 150, 0, {3}, {7.0});    // type 150: not written beside type 11
    AddLoad(loads, 5, 1, 0, {0, 1}, {0.0, -20.0});
    AddLoad(loads, 6, 52, 0, {1, 1}, {1.0, 2.0}); // not written beside type 1
    m.AddLoad(loads);
}

TEST(PorousCards, PlaneModelGolden) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    PlanePorousModel(m);
    CVykExpOption option;
    int result = 0;
    std::string text = Write(m, &CModelData::WritePorousInput, option, &result, "plane_porous.dat");
    sink.TakeNotices(m.m_Notices);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find("1 surface load(s)"), std::string::npos) << sink.texts[0];
    ExpectGolden(text, "plane_porous.dat");
    // The constant time function stays in the model.
    ASSERT_EQ(m.m_Functions.GetSize(), 1);
    EXPECT_EQ(m.m_Functions[0].m_nID, 1);
    EXPECT_EQ(m.m_Functions[0].m_Points[1].m_dX, 10000.0);
}

TEST(PorousCards, SpatialModelWithoutLoadSet) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    m.m_General.NASLOV = "SPATIAL POROUS MODEL";
    m.m_General.m_TimeSteps.Add(1, 1.0);
    const double xyz[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i)
        AddNode(m, i + 1, xyz[i][0], xyz[i][1], xyz[i][2]);
    AddElement(m, 1, 1, 8, {{6, 1}, {7, 2}, {4, 3}, {5, 4}, {2, 5}, {3, 6}, {0, 7}, {1, 8}});
    m.m_Elements[0].m_dFirst = 0.25;
    m.m_Elements[0].m_dSecond = 1.5e-3;
    HProperties p = Property(1, 25, 2, {0.0});
    p.m_nGroupSwitch = 2;
    p.m_nFifth = 4;
    m.AddProperty(p);
    HMaterial fluid = Material(2, 6, 1001, 0, 0, 998);
    m.AddMaterial(fluid);
    HFunctions f = Function(4, 14, {{0, 0}, {1, 2}, {3, 2}});
    m.AddFunction(f);
    CVykExpOption option;
    int result = 0;
    std::string text = Write(m, &CModelData::WritePorousInput, option, &result, "spatial_porous.dat");
    sink.TakeNotices(m.m_Notices);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sink.texts, std::vector<std::string>(3, "There are no loads."));
    ExpectGolden(text, "spatial_porous.dat");
}

TEST(PorousCards, Refusals) {
    const RefusalCase cases[] = {
        {"no nodes", [](CModelData&) {}, "There are no nodes."},
        {"no properties", [](CModelData& m) { AddNode(m, 1, 0, 0, 0); }, "There are no groups of elements."},
        {"too few swelling constants",
         [](CModelData& m) {
             PlanePorousModel(m);
             m.m_Properties[0].m_Values.SetSize(3);
         },
         "Property 1 needs five values for its swelling constants, it has 3."},
        {"missing time function",
         [](CModelData& m) {
             PlanePorousModel(m);
             m.m_Loads[0].m_Loads[1].m_nFunction = 5;
         },
         "A load of type 2 refers to time function 5, which is not a table function of the model."},
        {"load on a missing element",
         [](CModelData& m) {
             PlanePorousModel(m);
             m.m_Loads[0].m_Loads[4].m_nEntity = 77;
         },
         "A load of type 11 refers to element 77, which does not exist."},
    };
    ExpectRefusals(&CModelData::WritePorousInput, cases);
}

// A model of one node, one isotropic material and a constraint set, to which each case adds its groups.
void BareStructuralModel(CModelData& m) {
    m.m_General.NASLOV = "GROUPS";
    m.m_General.m_TimeSteps.Add(1, 1.0);
    for (int i = 1; i <= 20; ++i)
        AddNode(m, i, i, 0, 0);
    HMaterial steel = Material(1, 0, 1, 2e11, 0.3, 7850);
    m.AddMaterial(steel);
    HConstraints cons;
    cons.m_nID = 1;
    m.AddConstraint(cons);
    HLoads loads;
    loads.m_nID = 1;
    m.AddLoad(loads);
}

TEST(StructuralCards, ElementGroupCases) {
    struct Case {
        const char* name;
        std::function<void(CModelData&, CVykExpOption&)> build;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {"truss without elements",
         [](CModelData& m, CVykExpOption&) {
             HProperties truss = Property(1, 1, 1, {0.1});
             m.AddProperty(truss);
         },
         {"C NP,NGELEM,NMATM,NPER,NKRT\n   20    1    1    1         0\n"},
         {"C /13/"}},
        {"two rigid bodies and a truss",
         [](CModelData& m, CVykExpOption&) {
             HProperties body = Property(1, 29, 1, {});
             HProperties truss = Property(2, 1, 1, {0.1});
             m.AddProperty(body);
             m.AddProperty(truss);
             for (int id : {1, 2}) {
                 HElement e;
                 e.m_nID = id, e.m_nProperty = 1, e.m_nShape = 13, e.m_nNodes[0] = id;
                 for (UINT n = 3; n <= 17; ++n)
                     e.m_ExtraNodes.Add(n);
                 m.m_Elements.Add(e);
             }
             AddElement(m, 3, 2, 0, {{0, 1}, {1, 2}});
         },
         {"   20    1    1    1         2\n", "    0    1   15    0\n", "    2    0    0\n",
          "    3    4    5    6    7    8    9   10   11   12   13   14   15   16\n   17\n",
          "    3    1    2  0.100000    0\n    1    2\n"},
         {}},
        {"20-node brick",
         [](CModelData& m, CVykExpOption&) {
             HProperties solid = Property(1, 25, 1, {});
             m.AddProperty(solid);
             HElement e;
             e.m_nID = 1, e.m_nProperty = 1, e.m_nShape = 12;
             for (int k = 0; k < 20; ++k)
                 e.m_nNodes[k] = k + 1;
             m.m_Elements.Add(e);
         },
         {"    7    8    5    6    3    4    1    2\n   19   20   17   18   11   12    9   10   15   16   13 "
          "  14\n"},
         {}},
        {"layered plane type with both export flags",
         [](CModelData& m, CVykExpOption& option) {
             option.m_nFirst = 1;
             option.m_nSecond = 1;
             HProperties p = Property(1, 15, 1, {0.2});
             p.m_nSeventh = 3;
             m.AddProperty(p);
             AddElement(m, 1, 1, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
         },
         {"   84    1    0    1", "    2    2   -2    0  0.000000    0",
          "    1    1    0    3    1  0.200000", " 0 0 0 0 0-1"},
         {}},
        {"METOD 60 has no load stepping card",
         [](CModelData& m, CVykExpOption&) {
             m.m_General.m_IterMethod.METOD = 60;
             HProperties truss = Property(1, 1, 1, {0.1});
             m.AddProperty(truss);
         },
         {"   60    0    1    0    0"},
         {"/9-1/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        platform::ScopedMessageSink scoped(sink);
        CModelData m;
        BareStructuralModel(m);
        CVykExpOption option;
        c.build(m, option);
        int result = 0;
        std::string text = Write(m, &CModelData::WriteStructuralInput, option, &result, "groups.dat");
        EXPECT_EQ(result, -1) << (sink.texts.empty() ? "" : sink.texts.front());
        for (const char* p : c.present)
            EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
        for (const char* a : c.absent)
            EXPECT_EQ(text.find(a), std::string::npos) << a;
        EXPECT_EQ(text.substr(text.size() - 5), "\nSTOP");
    }
}

TEST(PorousCards, GroupsOfTwoPropertiesAndCurrents) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CModelData m;
    PlanePorousModel(m);
    HProperties second = Property(2, 141, 1, {2.0});
    m.AddProperty(second);
    AddElement(m, 3, 2, 51, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {7, 2}, {8, 3}});
    m.m_Properties[0].m_nGroupSwitch = 2;
    // Only currents (type 52): both components are written with IND 4.
    HLoads& loads = m.m_Loads[0];
    for (INT_PTR i = loads.m_Loads.GetSize() - 1; i >= 0; --i)
        if (loads.m_Loads[i].m_nType == 1)
            loads.m_Loads.RemoveAt(i);
    CVykExpOption option;
    int result = 0;
    std::string text = Write(m, &CModelData::WritePorousInput, option, &result, "two_groups.dat");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(text.find("C /8/ ELEMENT GROUP DATA"), text.rfind("C /8/ ELEMENT GROUP DATA"));
    EXPECT_NE(text.find("    2         3    0    0    0    4    1\n"), std::string::npos) << text; // NET 3
    EXPECT_NE(text.find("    1    2    4    2\n   0.00000\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("         3         3         4         1         2         1         2         5         6"
                  "         3         1   2.00000\n"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("    2\nC /14-1/ Forces and current prescribed at nodal points (3I5, F10.0)\nC NODE, IND, "
                  "VALUE\n         6    4         1 1.0000e+0\n         6    4         1 2.0000e+0\n"),
        std::string::npos)
        << text;
}

} // namespace
