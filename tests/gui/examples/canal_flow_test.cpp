// The default canal solved by the real vykf: what flows in through the lower block's face of the last
// junction section flows out through the upper block's face (within 1 %), and the largest speed is of
// the order that the inflow and the narrowest cross section allow.
#include "gui/examples/canal.h"
#include "tests/gui/analysis/flow_test_models.h"
#include "tests/gui/model/mesh_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace {

using Math3d::M3d;

// The corners of each hexahedron face, in the element's node order (bottom four, then top four).
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                              {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

struct Flow {
    double flux = 0.0; // through the faces, along their outward normals
    double area = 0.0;
    int faces = 0;
};

// The flux of the nodal velocity field through the element faces whose four corners all lie on the
// node set: bilinear faces, 2 x 2 Gauss points, normals pointing out of their element.
Flow FluxThrough(const CMeshData& mesh, const std::set<int>& nodes, COutSet& set) {
    Flow flow;
    const double g = 1.0 / std::sqrt(3.0);
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        const CMeshElem& e = *mesh.GetElement(i);
        const std::vector<int> ids = mesh_test::NodesOf(mesh, e);
        const mesh_test::Corners c = mesh_test::ElementCorners(mesh, e);
        M3d centre;
        for (const M3d& p : c)
            centre += p * 0.125;
        for (const auto& face : kFaces) {
            bool on = true;
            for (int k : face)
                on = on && nodes.count(ids[static_cast<std::size_t>(k)]);
            if (!on)
                continue;
            std::array<M3d, 4> x, v;
            for (int k = 0; k < 4; ++k) {
                const int id = ids[static_cast<std::size_t>(face[k])];
                x[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(face[k])];
                double vx = 0, vy = 0, vz = 0;
                set.GetVector(202)->m_Values.Lookup(static_cast<UINT>(id), vx);
                set.GetVector(203)->m_Values.Lookup(static_cast<UINT>(id), vy);
                set.GetVector(204)->m_Values.Lookup(static_cast<UINT>(id), vz);
                v[static_cast<std::size_t>(k)] = M3d(vx, vy, vz);
            }
            const M3d faceCentre = (x[0] + x[1] + x[2] + x[3]) * 0.25;
            double sign = 0.0;
            for (double s : {-g, g})
                for (double t : {-g, g}) {
                    const double n[4] = {(1 - s) * (1 - t) / 4, (1 + s) * (1 - t) / 4, (1 + s) * (1 + t) / 4,
                                         (1 - s) * (1 + t) / 4};
                    const M3d ds = (x[1] - x[0]) * ((1 - t) / 4) + (x[2] - x[3]) * ((1 + t) / 4);
                    const M3d dt = (x[3] - x[0]) * ((1 - s) / 4) + (x[2] - x[1]) * ((1 + s) / 4);
                    M3d normal = Math3d::Cross(ds, dt);
                    if (sign == 0.0)
                        sign = normal.Dot(faceCentre - centre) > 0 ? 1.0 : -1.0;
                    normal = normal * sign;
                    M3d velocity;
                    for (int k = 0; k < 4; ++k)
                        velocity += v[static_cast<std::size_t>(k)] * n[k];
                    flow.flux += velocity.Dot(normal);
                    flow.area += normal.Length();
                }
            ++flow.faces;
        }
    }
    return flow;
}

std::set<int> NodesOfSurfaces(CTeskDoc& doc, const CCrossSection& section, int first, int last) {
    CSelection sel;
    for (int k = first; k <= last; ++k)
        sel.Add(SelItem(SEL_SURFACE, section.GetSurfaceId(k)));
    doc.ConvertSelection(sel, SEL_NODE);
    std::set<int> ids;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        ids.insert(sel[i].id);
    return ids;
}

TEST(CanalFlow, WhatFlowsInAtTheLowerBlockFlowsOutAtTheUpperOne) {
#ifndef VYKF_EXE
    GTEST_SKIP() << "vykf is not in this build";
#endif
    mesh_test::RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CTeskDoc doc;
    doc.OnNewDocument();
    CSCC canal;
    canal.AttachDocument(&doc);
    // One step at the end of the ramp: the full inflow of 1.
    doc.m_FEGeneral.m_TimeSteps.RemoveAll();
    doc.m_FEGeneral.m_TimeSteps.Add(1, 1.0);
    ASSERT_EQ(canal.Generate(), 0);
    ASSERT_EQ(doc.m_MeshData.GetElementCount(), 12600);

    flowtest::TempDir dir("canal_flow");
    ASSERT_EQ(doc.ExportFluidInput((dir.path() / "Vyk.dat").c_str()), -1);
    ASSERT_EQ(flowtest::run_vykf(dir.path()), 0) << flowtest::read_file(dir.path() / "console.txt");
    ASSERT_EQ(doc.ImportUNV(false, true, (dir.path() / "Vyk.unv").c_str()), 0);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    ASSERT_EQ(doc.m_ModelData.m_OutSets.GetSize(), 1);
    COutSet& set = doc.m_ModelData.m_OutSets[0];

    const CSemiCircleDoubleAngled& last = canal.Junction(canal.m_nJunction - 1);
    const Flow in = FluxThrough(doc.m_MeshData, NodesOfSurfaces(doc, last, 0, 3), set);
    const Flow out = FluxThrough(doc.m_MeshData, NodesOfSurfaces(doc, last, 4, 7), set);
    ASSERT_EQ(in.faces, 4 * 25);
    ASSERT_EQ(out.faces, 4 * 25);
    // vz = 1 into the lower block's face, less its wall nodes.
    const double q = -in.flux;
    EXPECT_GT(q, 0.6 * in.area);
    EXPECT_LT(q, in.area);
    EXPECT_NEAR(out.flux, q, 0.01 * q);

    // The speed lies between the inflow speed and what the narrowest passage would take if all the
    // inflow went through it: the duct's half disc of radius 0.05 (the chords keep 98.4 % of it),
    // where a laminar profile peaks at about twice the mean speed.
    const double narrowest = 0.984 * std::numbers::pi * 0.05 * 0.05 / 2;
    const double mean = q / narrowest;
    double fastest = 0.0;
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i) {
        const UINT id = static_cast<UINT>(doc.m_MeshData.GetNode(i)->m_nID);
        double vx = 0, vy = 0, vz = 0;
        set.GetVector(202)->m_Values.Lookup(id, vx);
        set.GetVector(203)->m_Values.Lookup(id, vy);
        set.GetVector(204)->m_Values.Lookup(id, vz);
        fastest = std::max(fastest, M3d(vx, vy, vz).Length());
    }
    EXPECT_GT(fastest, 1.0);
    EXPECT_LT(fastest, 2.5 * mean);
    RecordProperty("inflow", std::to_string(q));
    RecordProperty("largest_speed", std::to_string(fastest));
}

} // namespace
