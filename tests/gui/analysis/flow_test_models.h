// Small flow models built by hand for the card-writer tests: plane Couette flow between a fixed wall
// (y = 0) and a wall moving at speed U (y = H), its exact solution vx = U y / H, vy = 0, prescribed on
// the inflow and outflow ends, in 2D (4-node penalty and 9-node mixed) and in 3D (8-node bricks).
#pragma once

#include "gui/analysis/model_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace flowtest {

constexpr double kSpeed = 2.0;
constexpr double kHeight = 1.0;
constexpr double kLength = 2.0;

inline HNodes make_node(int id, double x, double y, double z) {
    HNodes n;
    n.m_nID = id;
    n.m_dX = x;
    n.m_dY = y;
    n.m_dZ = z;
    return n;
}

inline void add_fluid(CModelData& m) {
    HMaterial mat;
    mat.m_nID = 1;
    mat.m_nModel = HMaterial::ModelFluid;
    mat.m_strName = "Fluid";
    mat.m_dDensity = 1.0;
    mat.m_dExtra[0] = 1.0; // viscosity
    m.AddMaterial(mat);
}

inline void add_property(CModelData& m, int type) {
    HProperties p;
    p.m_nID = 1;
    p.m_nMaterial = 1;
    p.m_nType = type;
    m.AddProperty(p);
}

inline StructLoad velocity(int node, double vx, int components, int function = 1) {
    StructLoad l;
    l.m_nEntity = node;
    l.m_nType = StructLoad::TypePrescribedVelocity;
    l.m_nFunction = function;
    for (int c = 0; c < components; ++c)
        l.m_nFlags[c] = 1;
    l.m_dForce[0] = vx;
    return l;
}

// Table function 1, constant 1 from time 0 to 100.
inline void add_constant_function(CModelData& m) {
    HFunctions f;
    f.m_nID = 1;
    f.m_nKind = HFunctions::KindTable;
    f.AddPoint(1, 0.0, 1.0);
    f.AddPoint(2, 100.0, 1.0);
    m.AddFunction(f);
}

// A steady flow-only run of one step.
inline void set_general(CModelData& m, int penalty) {
    m.m_General.NASLOV = penalty ? "Couette flow, penalty" : "Couette flow, mixed";
    m.m_General.INDF = 1;
    m.m_General.IPENAL = penalty;
    m.m_General.m_TimeSteps.Add(1, 1.0);
}

// nx x ny cells of 4-node (penalty) or 9-node (mixed) quadrilaterals.
inline void build_couette_2d(CModelData& m, int nx, int ny, bool nine) {
    const int order = nine ? 2 : 1;
    const int cols = nx * order + 1, rows = ny * order + 1;
    auto id = [&](int i, int j) { return j * cols + i + 1; };
    HLoads set;
    set.m_nID = 1;
    set.m_strName = "Default";
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const double x = kLength * i / (cols - 1), y = kHeight * j / (rows - 1);
            HNodes n = make_node(id(i, j), x, y, 0.0);
            n.m_nCodes[2] = 1; // no vz in a plane model
            n.m_nCodes[4] = 1; // no temperature
            const bool corner = i % order == 0 && j % order == 0;
            if (nine && !corner)
                n.m_nCodes[3] = 1; // pressures at the corners only
            if (j == 0)
                n.m_nCodes[0] = n.m_nCodes[1] = 1; // fixed wall
            else if (j == rows - 1 || i == 0 || i == cols - 1) {
                StructLoad l = velocity(id(i, j), kSpeed * y / kHeight, 2);
                set.m_Loads.Add(l);
            }
            m.m_Nodes.Add(n);
        }
    }
    if (!nine) {
        // No pressure equations in the penalty model; the mixed model fixes the pressure level at one node.
    } else {
        m.m_Nodes[0].m_nCodes[3] = 1;
    }
    int e = 0;
    for (int cj = 0; cj < ny; ++cj) {
        for (int ci = 0; ci < nx; ++ci) {
            HElement el;
            el.m_nID = ++e;
            el.m_nProperty = 1;
            el.m_nPropertyType = 11;
            const int i0 = ci * order, j0 = cj * order, i1 = i0 + order, j1 = j0 + order;
            // Corners counter-clockwise from the top right, then the mid-side nodes and the centre.
            el.m_nNodes[0] = id(i1, j1);
            el.m_nNodes[1] = id(i0, j1);
            el.m_nNodes[2] = id(i0, j0);
            el.m_nNodes[3] = id(i1, j0);
            if (nine) {
                el.m_nShape = CModelData::ShapeQuad9;
                el.m_nNodes[4] = id(i0 + 1, j1);
                el.m_nNodes[5] = id(i0, j0 + 1);
                el.m_nNodes[6] = id(i0 + 1, j0);
                el.m_nNodes[7] = id(i1, j0 + 1);
                el.m_nNodes[8] = id(i0 + 1, j0 + 1);
            } else {
                el.m_nShape = CModelData::ShapeQuad4;
            }
            m.m_Elements.Add(el);
        }
    }
    m.AddLoad(set);
    add_fluid(m);
    add_property(m, 11);
    set_general(m, nine ? 0 : 1);
}

// nx x ny x nz bricks, the velocity prescribed on the whole boundary.
inline void build_couette_3d(CModelData& m, int nx, int ny, int nz) {
    const int cx = nx + 1, cy = ny + 1, cz = nz + 1;
    auto id = [&](int i, int j, int k) { return (k * cy + j) * cx + i + 1; };
    HLoads set;
    set.m_nID = 1;
    for (int k = 0; k < cz; ++k)
        for (int j = 0; j < cy; ++j)
            for (int i = 0; i < cx; ++i) {
                const double x = kLength * i / nx, y = kHeight * j / ny, z = 1.0 * k / nz;
                HNodes n = make_node(id(i, j, k), x, y, z);
                n.m_nCodes[4] = 1;
                if (i == 0 || j == 0 || k == 0 || i == nx || j == ny || k == nz) {
                    StructLoad l = velocity(id(i, j, k), kSpeed * y / kHeight, 3);
                    set.m_Loads.Add(l);
                }
                m.m_Nodes.Add(n);
            }
    int e = 0;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                HElement el;
                el.m_nID = ++e;
                el.m_nProperty = 1;
                el.m_nPropertyType = 25;
                el.m_nShape = CModelData::ShapeBrick8;
                const int c[8] = {
                    id(i, j, k),     id(i + 1, j, k),     id(i + 1, j + 1, k),     id(i, j + 1, k),
                    id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)};
                for (int s = 0; s < 8; ++s)
                    el.m_nNodes[s] = c[s];
                m.m_Elements.Add(el);
            }
    m.AddLoad(set);
    add_fluid(m);
    add_property(m, 25);
    add_constant_function(m);
    set_general(m, 1);
}

// The models the real solver runs in the cross tests.
inline void couette_2d_penalty(CModelData& m) {
    build_couette_2d(m, 4, 2, false);
}
inline void couette_2d_mixed(CModelData& m) {
    build_couette_2d(m, 2, 1, true);
}
inline void couette_3d_brick(CModelData& m) {
    build_couette_3d(m, 3, 2, 2);
}

// Writes the model's card file at path; returns the writer's result.
inline int write_cards(CModelData& m, const std::filesystem::path& path, int indfor = 1) {
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return 1;
    CVykExpOption option;
    option.Reset();
    option.INDFOR = indfor;
    int r = m.WriteFluidInput(&file, option);
    file.Close();
    return r;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs vykf in the folder on Vyk.dat, answering its three questions; returns its exit status (-1
// when vykf is not in this build).
inline int run_vykf(const std::filesystem::path& dir) {
#ifdef VYKF_EXE
    std::string command = "cd '" + dir.string() + "' && printf 'Vyk.dat\\n\\n\\n' | timeout 300 '" +
                          std::string(VYKF_EXE) + "' > console.txt 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)dir;
    return -1;
#endif
}

// IREST 0 on card /5/ of the card file: the solver stops after the data check.
inline void make_data_check(const std::filesystem::path& path) {
    std::string text = read_file(path);
    const std::string head = "C IREST INIT\n";
    std::size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + head.size(), 5, "    0");
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder under the temporary directory, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 (name + "_" + std::to_string(static_cast<long long>(::getpid())))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace flowtest
