// Speed of the mesh container on a canal-sized model: a square duct swept around a half circle in 18
// blocks of 5 layers over a 10 x 14 cross-section grid, 12,600 eight-node bricks. Each block is its
// own solid, so the 17 interface sections are duplicated and the merge has work to do.
#include "gui/analysis/model_records.h"
#include "gui/model/geo_data.h"
#include "gui/model/mesh_data.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using Math3d::M3d;

namespace {

constexpr int kBlocks = 18;
constexpr int kLayers = 5;
constexpr int kDivU = 10;
constexpr int kDivV = 14;

struct Canal {
    CGeoData geometry;
    std::vector<int> surfaces;

    Canal() {
        for (int k = 0; k <= kBlocks; ++k) {
            const double t = std::numbers::pi * k / kBlocks;
            const M3d radial(std::cos(t), std::sin(t), 0);
            const M3d up(0, 0, 1);
            const M3d centre = radial * 3.0;
            const M3d p[4] = {centre - radial * 0.4 - up * 0.4, centre + radial * 0.4 - up * 0.4,
                              centre + radial * 0.4 + up * 0.4, centre - radial * 0.4 + up * 0.4};
            int points[4];
            for (int c = 0; c < 4; ++c) {
                points[c] = geometry.m_nMaxPointID + 1;
                geometry.AddPoint(CGeoPoint(points[c], 1, 255, p[c]));
            }
            int curves[4];
            for (int c = 0; c < 4; ++c) {
                const int ends[2] = {points[c], points[(c + 1) % 4]};
                curves[c] = geometry.m_nMaxCurveID + 1;
                geometry.AddCurve(CGeoLine(curves[c], 1, 255, ends, 3, 1.0));
            }
            int flags[4] = {};
            geometry.ChainCurves(curves, flags, 1e-9);
            CGeoSurf surface(geometry.m_nMaxSurfaceID + 1, 1, 255, curves, flags);
            surface.SetDivisions(kDivU, 1.0, kDivV, 1.0);
            geometry.AddSurface(surface);
            surfaces.push_back(surface.m_nID);
        }
    }

    // One solid a block; the interface sections are made twice.
    std::unique_ptr<CMeshData> Mesh() {
        auto mesh = std::make_unique<CMeshData>();
        HProperties property;
        property.m_nID = 1;
        property.m_nType = 25;
        for (int k = 1; k <= kBlocks; ++k) {
            CSelection pair;
            pair.Add(SelItem(SEL_SURFACE, surfaces[static_cast<std::size_t>(k - 1)]));
            pair.Add(SelItem(SEL_SURFACE, surfaces[static_cast<std::size_t>(k)]));
            mesh->CreateSolidFromSurfaces(pair, geometry, property, kLayers, 1.0, 1, 555);
        }
        return mesh;
    }
};

CSelection AllNodes(const CMeshData& mesh) {
    CSelection all;
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i)
        all.Add(SelItem(SEL_NODE, mesh.GetNode(i)->m_nID));
    return all;
}

// The merge as first described: every pair of marked nodes, a merged node removed from the array at
// once. Kept to show the figures before the grid search.
void MergeNodesPairwise(CMeshData& mesh, const CSelection& selection, double tolerance) {
    mesh.MarkSelection(selection, 1, 0, 0);
    for (INT_PTR i = 0; i < mesh.m_Nodes.GetSize(); ++i) {
        CMeshNode* a = mesh.GetNode(i);
        if (!a->GetSelected())
            continue;
        for (INT_PTR j = i + 1; j < mesh.m_Nodes.GetSize();) {
            CMeshNode* b = mesh.GetNode(j);
            const M3d d = b->m_Position - a->m_Position;
            if (b->GetSelected() && std::fabs(d.x) < tolerance && std::fabs(d.y) < tolerance &&
                std::fabs(d.z) < tolerance && d.Dot(d) < tolerance * tolerance) {
                a->MergeUsers(*b);
                delete b;
                mesh.m_Nodes.RemoveAt(j);
                continue;
            }
            ++j;
        }
    }
    mesh.RebuildNodeMap();
    mesh.MarkSelection(selection, 0, 0, 0);
}

// The renumbering sort as first described: node pointers exchanged in the array itself.
void SortNodesInPlace(CMeshData& mesh, const int order[3]) {
    const double d = 1e-6 * mesh.GetNodesBox().GetSize().Length();
    auto key = [&](const CMeshNode* n, int k) {
        const double c[3] = {n->m_Position.x, n->m_Position.y, n->m_Position.z};
        return c[order[k]];
    };
    for (INT_PTR c = 1; c < mesh.m_Nodes.GetSize(); ++c)
        for (INT_PTR q = 0; q < c; ++q) {
            CMeshNode* P = mesh.GetNode(c);
            CMeshNode* Q = mesh.GetNode(q);
            const bool near0 = std::fabs(key(P, 0) - key(Q, 0)) < d;
            if (key(P, 0) + d < key(Q, 0) || (near0 && key(P, 1) + d < key(Q, 1)) ||
                (near0 && std::fabs(key(P, 1) - key(Q, 1)) < d && key(P, 2) > key(Q, 2))) {
                mesh.m_Nodes.SetAt(c, Q);
                mesh.m_Nodes.SetAt(q, P);
            }
        }
}

void BM_CreateSolid(benchmark::State& state) {
    Canal canal;
    for (auto _ : state) {
        auto mesh = canal.Mesh();
        benchmark::DoNotOptimize(mesh.get());
        state.counters["nodes"] = static_cast<double>(mesh->GetNodeCount());
        state.counters["bricks"] = static_cast<double>(mesh->GetElementCount());
    }
}

template <bool Pairwise> void BM_MergeNodes(benchmark::State& state) {
    Canal canal;
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = canal.Mesh();
        const CSelection all = AllNodes(*mesh);
        state.ResumeTiming();
        if (Pairwise)
            MergeNodesPairwise(*mesh, all, 1e-6);
        else
            mesh->MergeNodes(all, 1e-6);
        state.counters["nodes_in"] = static_cast<double>(all.GetSize());
        state.counters["nodes_out"] = static_cast<double>(mesh->GetNodeCount());
    }
}

template <bool InPlace> void BM_RenumberNodes(benchmark::State& state) {
    Canal canal;
    const int order[3] = {0, 1, 2};
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = canal.Mesh();
        mesh->MergeNodes(AllNodes(*mesh), 1e-6);
        state.ResumeTiming();
        if (InPlace) {
            SortNodesInPlace(*mesh, order);
        } else {
            CMeshData::IdMap oldToNew;
            mesh->RenumberNodes(oldToNew, order);
        }
        state.counters["nodes"] = static_cast<double>(mesh->GetNodeCount());
    }
}

// The merged mesh archived into a memory file, as a document save or an undo snapshot does.
void BM_StoreMesh(benchmark::State& state) {
    Canal canal;
    auto mesh = canal.Mesh();
    mesh->MergeNodes(AllNodes(*mesh), 1e-6);
    for (auto _ : state) {
        CMemFile memory;
        CArchive ar(&memory, CArchive::store);
        mesh->Serialize(ar);
        ar.Close();
        state.counters["bytes"] = static_cast<double>(memory.GetData().size());
    }
}

} // namespace

BENCHMARK(BM_CreateSolid)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MergeNodes, false)->Name("BM_MergeNodes")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MergeNodes, true)
    ->Name("BM_MergeNodes_pairwise")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_RenumberNodes, false)->Name("BM_RenumberNodes")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RenumberNodes, true)
    ->Name("BM_RenumberNodes_sort_in_place")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_StoreMesh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
