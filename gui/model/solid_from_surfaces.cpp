// CMeshData::CreateSolidFromSurfaces: the structured hexahedral mesh between consecutive surfaces of a
// selection. Every id an entity refers to is computed from the first new id of its kind and the grid
// counts, so nothing is searched and the work is linear in what is created.
#include "gui/analysis/model_records.h"
#include "gui/model/geo_data.h"
#include "gui/model/mesh_data.h"
#include "platform/core/messages.h"

#include <cmath>
#include <vector>

using Math3d::M3d;

namespace {

// The geometry of one surface as its grid points need it.
struct SurfaceGrid {
    int id = 0;
    int curveIds[4] = {};
    CGeoCurve* curves[4] = {};
    M3d corners[4];
    const CGeoSurf* surface = nullptr;
};

SurfaceGrid LookUp(CGeoData& geometry, int surfaceId) {
    SurfaceGrid s;
    s.id = surfaceId;
    s.surface = geometry.GetSurfaceById(surfaceId);
    int cornerIds[4];
    geometry.GetSurfaceCorners(surfaceId, cornerIds);
    for (int k = 0; k < 4; ++k) {
        s.curveIds[k] = s.surface->m_nCurves[k];
        s.curves[k] = geometry.GetCurveById(s.curveIds[k]);
        s.corners[k] = geometry.GetPointById(cornerIds[k])->m_Position;
    }
    return s;
}

double UsableRatio(double ratio) {
    return ratio > 0.0 && std::isfinite(ratio) ? ratio : 1.0;
}

} // namespace

int CMeshData::CreateSolidFromSurfaces(const CSelection& selection, CGeoData& geometry,
                                       const HProperties& property, int layers, double ratio, int layerId,
                                       int colourIndex, CNotices* notices) {
    std::vector<int> surfaceIds;
    for (const SelItem& item : selection.m_Items)
        if (item.type == SEL_SURFACE)
            surfaceIds.push_back(item.id);
    if (surfaceIds.size() < 2) {
        if (notices)
            notices->push_back({"You have to select two or more surfaces!", MB_OK | MB_ICONERROR});
        return 1;
    }
    std::vector<SurfaceGrid> surfaces;
    for (int id : surfaceIds)
        surfaces.push_back(LookUp(geometry, id));

    int shape = 8;
    switch (property.m_nType) {
    case 26:
        shape = 12;
        break;
    case 251:
        shape = 81;
        break;
    case 261:
        shape = 121;
        break;
    default:
        break;
    }
    const int g = (shape == 12 || shape == 121) ? 2 : 1;

    // A count below one is one interval, as for the geometry; a ratio not above 0 is uniform.
    const CGeoSurf& first = *surfaces[0].surface;
    const int nU = std::max(1, first.m_nDivU);
    const int nV = std::max(1, first.m_nDivV);
    const int B = std::max(0, layers);
    double rU = UsableRatio(first.m_dRatioU);
    double rV = UsableRatio(first.m_dRatioV);
    double rW = UsableRatio(ratio);
    if (g == 2) {
        rU = std::sqrt(rU);
        rV = std::sqrt(rV);
        rW = std::sqrt(rW);
    }
    const int NU = g * nU;
    const int NV = g * nV;
    const int NB = g * B;
    const int M = NU + 1;
    const int NL = M * (NV + 1);
    const int K = static_cast<int>(surfaces.size());

    auto gridPoint = [&](const SurfaceGrid& s, int i, int j) {
        M3d p;
        s.surface->GetGridPoint(p, i, j, const_cast<CGeoCurve**>(s.curves), s.corners, NU, NV, rU, rV);
        return p;
    };

    // Orientation of the first block, used for every element.
    const M3d c0 = surfaces[0].corners[0];
    const M3d u = gridPoint(surfaces[0], 1, 0) - c0;
    const M3d v = gridPoint(surfaces[0], 0, 1) - c0;
    const bool positive = Math3d::Cross(u, v).Dot(surfaces[1].corners[0] - c0) > 0.0;

    // Nodes: fine layer L (from S0), row j, column i has id N0 + L NL + j M + i.
    const int N0 = m_nMaxNodeID + 1;
    auto nodeId = [&](int L, int j, int i) { return N0 + L * NL + j * M + i; };
    std::vector<M3d> lower(static_cast<std::size_t>(NL)), upper(static_cast<std::size_t>(NL));
    for (int m = 1; m < K; ++m) {
        const SurfaceGrid& s0 = surfaces[m - 1];
        const SurfaceGrid& s1 = surfaces[m];
        for (int j = 0; j <= NV; ++j)
            for (int i = 0; i <= NU; ++i) {
                lower[static_cast<std::size_t>(j * M + i)] = gridPoint(s0, i, j);
                upper[static_cast<std::size_t>(j * M + i)] = gridPoint(s1, i, j);
            }
        const int lineEnds[2] = {0, 0};
        const CGeoLine line(0, 0, 0, lineEnds, NB, rW);
        for (int t = (m == 1 ? 0 : 1); t <= NB; ++t) {
            const SurfaceGrid* on = t == 0 ? &s0 : (t == NB ? &s1 : nullptr);
            for (int j = 0; j <= NV; ++j)
                for (int i = 0; i <= NU; ++i) {
                    const M3d ends[2] = {lower[static_cast<std::size_t>(j * M + i)],
                                         upper[static_cast<std::size_t>(j * M + i)]};
                    M3d position;
                    line.GetDivisionPoint(position, t, ends, NB, rW);
                    CMeshNode node(m_nMaxNodeID + 1, layerId, colourIndex, position);
                    if (on) {
                        bool onCurve = false;
                        if (j == 0) {
                            node.m_Owners.Add(SelItem(SEL_CURVE, on->curveIds[0]));
                            onCurve = true;
                        }
                        if (j == NV) {
                            node.m_Owners.Add(SelItem(SEL_CURVE, on->curveIds[2]));
                            onCurve = true;
                        }
                        if (i == 0) {
                            node.m_Owners.Add(SelItem(SEL_CURVE, on->curveIds[3]));
                            onCurve = true;
                        }
                        if (i == NU) {
                            node.m_Owners.Add(SelItem(SEL_CURVE, on->curveIds[1]));
                            onCurve = true;
                        }
                        if (!onCurve)
                            node.m_Owners.Add(SelItem(SEL_SURFACE, on->id));
                    }
                    AddNode(node, 1);
                }
        }
    }

    // Corner layer C (counted from S0) of the corner grid; its node at corner row j, column i.
    const int corners = (K - 1) * B + 1;
    auto cornerNode = [&](int C, int j, int i) { return nodeId(g * C, g * j, g * i); };
    auto index = [](int j, int i, int columns) { return static_cast<std::size_t>(j * columns + i); };

    // Edges on the corner grid; U(C; j, i), V(C; j, i), W(C; j, i) hold their ids.
    std::vector<std::vector<int>> U(static_cast<std::size_t>(corners)), V(U.size()), W(U.size());
    auto addEdge = [&](int a, int b, int mid, const SelItem* owner) {
        const int nodes[3] = {a, b, mid};
        CMeshEdge edge(m_nMaxEdgeID + 1, layerId, colourIndex, nodes, g == 2 ? 3 : 2);
        if (owner)
            edge.m_Owners.Add(*owner);
        AddEdge(edge, 1);
        return edge.m_nID;
    };
    for (int m = 1; m < K; ++m) {
        for (int c = (m == 1 ? 0 : 1); c <= B; ++c) {
            const int C = (m - 1) * B + c;
            const SurfaceGrid* on = c == 0 ? &surfaces[m - 1] : (c == B ? &surfaces[m] : nullptr);
            const int L = g * C;
            U[C].assign(static_cast<std::size_t>((nV + 1) * (nU + 1)), 0);
            V[C].assign(U[C].size(), 0);
            W[C].assign(U[C].size(), 0);
            for (int j = 0; j <= nV; ++j)
                for (int i = 1; i <= nU; ++i) {
                    SelItem owner(SEL_SURFACE, on ? on->id : 0);
                    if (on && j == 0)
                        owner = SelItem(SEL_CURVE, on->curveIds[0]);
                    else if (on && j == nV)
                        owner = SelItem(SEL_CURVE, on->curveIds[2]);
                    U[C][index(j, i, nU + 1)] =
                        addEdge(cornerNode(C, j, i - 1), cornerNode(C, j, i),
                                g == 2 ? nodeId(L, 2 * j, 2 * i - 1) : 0, on ? &owner : nullptr);
                }
            for (int j = 1; j <= nV; ++j)
                for (int i = 0; i <= nU; ++i) {
                    SelItem owner(SEL_SURFACE, on ? on->id : 0);
                    if (on && i == 0)
                        owner = SelItem(SEL_CURVE, on->curveIds[3]);
                    else if (on && i == nU)
                        owner = SelItem(SEL_CURVE, on->curveIds[1]);
                    V[C][index(j, i, nU + 1)] =
                        addEdge(cornerNode(C, j - 1, i), cornerNode(C, j, i),
                                g == 2 ? nodeId(L, 2 * j - 1, 2 * i) : 0, on ? &owner : nullptr);
                }
            if (c >= 1)
                for (int j = 0; j <= nV; ++j)
                    for (int i = 0; i <= nU; ++i)
                        W[C][index(j, i, nU + 1)] =
                            addEdge(cornerNode(C - 1, j, i), cornerNode(C, j, i),
                                    g == 2 ? nodeId(L - 1, 2 * j, 2 * i) : 0, nullptr);
        }
    }

    // Faces; UV(C; j, i), UW(C; j, i), VW(C; j, i) hold their ids.
    std::vector<std::vector<int>> UV(U.size()), UW(U.size()), VW(U.size());
    auto addFace = [&](const int edges[4], const int flags[4], const SelItem* owner) {
        CMeshFace face(m_nMaxFaceID + 1, layerId, colourIndex, edges, flags, 4, 0);
        if (owner)
            face.m_Owners.Add(*owner);
        AddFace(face, 1);
        return face.m_nID;
    };
    auto u_ = [&](int C, int j, int i) { return U[C][index(j, i, nU + 1)]; };
    auto v_ = [&](int C, int j, int i) { return V[C][index(j, i, nU + 1)]; };
    auto w_ = [&](int C, int j, int i) { return W[C][index(j, i, nU + 1)]; };
    for (int m = 1; m < K; ++m) {
        for (int c = (m == 1 ? 0 : 1); c <= B; ++c) {
            const int C = (m - 1) * B + c;
            const SurfaceGrid* on = c == 0 ? &surfaces[m - 1] : (c == B ? &surfaces[m] : nullptr);
            UV[C].assign(U[C].size(), 0);
            UW[C].assign(U[C].size(), 0);
            VW[C].assign(U[C].size(), 0);
            if (c >= 1) {
                for (int j = 0; j <= nV; ++j)
                    for (int i = 1; i <= nU; ++i) {
                        const int edges[4] = {u_(C - 1, j, i), w_(C, j, i), u_(C, j, i), w_(C, j, i - 1)};
                        const int flags[4] = {1, 1, 0, 0};
                        UW[C][index(j, i, nU + 1)] = addFace(edges, flags, nullptr);
                    }
                for (int j = 1; j <= nV; ++j)
                    for (int i = 0; i <= nU; ++i) {
                        const int edges[4] = {v_(C - 1, j, i), w_(C, j - 1, i), v_(C, j, i), w_(C, j, i)};
                        const int flags[4] = {0, 1, 1, 0};
                        VW[C][index(j, i, nU + 1)] = addFace(edges, flags, nullptr);
                    }
            }
            const SelItem owner(SEL_SURFACE, on ? on->id : 0);
            for (int j = 1; j <= nV; ++j)
                for (int i = 1; i <= nU; ++i) {
                    const int edges[4] = {u_(C, j - 1, i), v_(C, j, i), u_(C, j, i), v_(C, j, i - 1)};
                    const int flags[4] = {1, 1, 0, 0};
                    UV[C][index(j, i, nU + 1)] = addFace(edges, flags, on ? &owner : nullptr);
                }
        }
    }

    // Elements: bottom, top, then the sides towards row j-1, column i, row j and column i-1.
    static const int positiveFlags[6] = {0, 1, 1, 0, 0, 1};
    static const int negativeFlags[6] = {1, 0, 0, 1, 1, 0};
    const int* flags = positive ? positiveFlags : negativeFlags;
    for (int m = 1; m < K; ++m) {
        for (int k = 1; k <= B; ++k) {
            const int C = (m - 1) * B + k;
            for (int j = 1; j <= nV; ++j)
                for (int i = 1; i <= nU; ++i) {
                    const int faces[6] = {UV[C - 1][index(j, i, nU + 1)], UV[C][index(j, i, nU + 1)],
                                          UW[C][index(j - 1, i, nU + 1)], VW[C][index(j, i, nU + 1)],
                                          UW[C][index(j, i, nU + 1)],     VW[C][index(j, i - 1, nU + 1)]};
                    int extra = 0;
                    if (shape == 81) {
                        M3d centre;
                        for (int cc : {C - 1, C})
                            for (int jj : {j - 1, j})
                                for (int ii : {i - 1, i})
                                    centre += GetNodeById(cornerNode(cc, jj, ii))->m_Position;
                        centre *= 1.0 / 8.0;
                        CMeshNode node(m_nMaxNodeID + 1, 1, 255, centre);
                        AddNode(node, 1);
                        extra = node.m_nID;
                    } else if (shape == 121) {
                        extra = nodeId(2 * C - 1, 2 * j - 1, 2 * i - 1);
                    }
                    CMeshElem3D element(m_nMaxElemID + 1, layerId, colourIndex, faces, flags, 6, shape,
                                        property.m_nID, extra);
                    AddElement3D(element, 1);
                }
        }
    }
    return 0;
}
