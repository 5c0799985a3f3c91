#include "solver/tools/refine_convert.h"

#include "solver/tools/hex_split.h"
#include "solver/tools/tool_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vykf {

namespace {

// A new node of an element, defined by corner positions (1 ... 8) of the hexahedron.
struct NewNode {
    enum Kind { Edge, Face, Body, Centroid, TetFace } kind;
    std::array<int, 8> corners{};
    int count = 0;
};

enum class Card { Tet10, Tet5, Tet8, Tet11, Hex21 };
enum class NodeLayout { Wide, WidePrecise, Narrow };
enum class Sections { T10H5, HEX21, T10H6, T5H6, T5H5, None, T11H6 };

struct Member {
    const char* name;
    SplitScheme scheme; // unused when the hexahedra are kept (HEX21)
    int L;
    double tol;
    Card card;
    int width; // of the element cards
    NodeLayout layout;
    Sections sections;
    // The new nodes, in this order.
    bool edges = false, faces = false, body = false, centroids = false, tet_faces = false;
};

// clang-format off
constexpr Member kT10H5{.name = "T10H5", .scheme = SplitScheme::S5, .L = 26, .tol = 2.5e-5, .card = Card::Tet10,
                        .width = 10, .layout = NodeLayout::Wide, .sections = Sections::T10H5,
                        .edges = true, .faces = true};
constexpr Member kHEX21{.name = "HEX21", .scheme = SplitScheme::S5, .L = 26, .tol = 1.5e-5, .card = Card::Hex21,
                        .width = 5, .layout = NodeLayout::Narrow, .sections = Sections::HEX21,
                        .edges = true, .body = true};
constexpr Member kT10H6{.name = "T10H6", .scheme = SplitScheme::S6B, .L = 27, .tol = 2.5e-5, .card = Card::Tet10,
                        .width = 5, .layout = NodeLayout::Narrow, .sections = Sections::T10H6,
                        .edges = true, .faces = true, .body = true};
constexpr Member kT5H6{.name = "T5H6", .scheme = SplitScheme::S6B, .L = 14, .tol = 2.5e-5, .card = Card::Tet5,
                       .width = 10, .layout = NodeLayout::WidePrecise, .sections = Sections::T5H6,
                       .centroids = true};
constexpr Member kT5H5{.name = "T5H5", .scheme = SplitScheme::S5, .L = 13, .tol = 2.5e-5, .card = Card::Tet5,
                       .width = 5, .layout = NodeLayout::Narrow, .sections = Sections::T5H5,
                       .centroids = true};
constexpr Member kT8H6{.name = "T8H6", .scheme = SplitScheme::S6B, .L = 32, .tol = 2.5e-5, .card = Card::Tet8,
                       .width = 10, .layout = NodeLayout::WidePrecise, .sections = Sections::None,
                       .tet_faces = true};
constexpr Member kT11H6{.name = "T11H6", .scheme = SplitScheme::S6B, .L = 33, .tol = 2.5e-5, .card = Card::Tet11,
                        .width = 10, .layout = NodeLayout::Wide, .sections = Sections::T11H6,
                        .edges = true, .faces = true, .body = true, .centroids = true};
// clang-format on

// The new nodes of one element in the member's order, with the positions (from 9) where each group
// starts in the NELR record (0 for a group the member does not have).
struct NodePlan {
    std::vector<NewNode> nodes;
    int edge_pos = 0, face_pos = 0, body_pos = 0, centroid_pos = 0, tet_face_pos = 0;
};

NewNode make_node(NewNode::Kind kind, std::initializer_list<int> corners) {
    NewNode n{kind, {}, 0};
    for (int c : corners)
        n.corners[n.count++] = c;
    // Sums are formed in ascending order of the corners' positions in the hexahedron.
    std::sort(n.corners.begin(), n.corners.begin() + n.count);
    return n;
}

NodePlan plan_nodes(const Member& m) {
    NodePlan p;
    auto next = [&] { return 9 + static_cast<int>(p.nodes.size()); };
    const auto tets = split_tetrahedra(m.scheme);
    if (m.edges) {
        p.edge_pos = next();
        for (const auto& e : kHexEdges)
            p.nodes.push_back(make_node(NewNode::Edge, {e[0], e[1]}));
    }
    if (m.faces) {
        p.face_pos = next();
        for (const auto& f : kHexFaces)
            p.nodes.push_back(make_node(NewNode::Face, {f[0], f[1], f[2], f[3]}));
    }
    if (m.body) {
        p.body_pos = next();
        p.nodes.push_back(make_node(NewNode::Body, {1, 2, 3, 4, 5, 6, 7, 8}));
    }
    if (m.centroids) {
        p.centroid_pos = next();
        for (const auto& t : tets)
            p.nodes.push_back(make_node(NewNode::Centroid, {t[0], t[1], t[2], t[3]}));
    }
    if (m.tet_faces) {
        p.tet_face_pos = next();
        for (const auto& t : tets) {
            p.nodes.push_back(make_node(NewNode::TetFace, {t[0], t[1], t[2]}));
            p.nodes.push_back(make_node(NewNode::TetFace, {t[0], t[1], t[3]}));
            p.nodes.push_back(make_node(NewNode::TetFace, {t[0], t[2], t[3]}));
            p.nodes.push_back(make_node(NewNode::TetFace, {t[1], t[2], t[3]}));
        }
    }
    return p;
}

// NELR position of the mid-side node of the tetrahedron edge a-b: the hexahedron's edge node, the
// face node of the face whose diagonal it is, or the body node for the body diagonal 3-5.
int mid_side_position(const NodePlan& p, int a, int b) {
    for (std::size_t e = 0; e < kHexEdges.size(); ++e)
        if ((kHexEdges[e][0] == a && kHexEdges[e][1] == b) || (kHexEdges[e][0] == b && kHexEdges[e][1] == a))
            return p.edge_pos + static_cast<int>(e);
    for (std::size_t f = 0; f < kHexFaces.size(); ++f) {
        const auto& q = kHexFaces[f];
        const bool has_a = std::find(q.begin(), q.end(), a) != q.end();
        const bool has_b = std::find(q.begin(), q.end(), b) != q.end();
        if (has_a && has_b)
            return p.face_pos + static_cast<int>(f);
    }
    return p.body_pos;
}

double factor(NewNode::Kind kind) {
    switch (kind) {
    case NewNode::Edge:
        return 0.5;
    case NewNode::Face:
    case NewNode::Centroid:
        return 0.25;
    case NewNode::Body:
        return 0.125;
    case NewNode::TetFace:
        break;
    }
    return 0.3333333333333333;
}

// The refined mesh being built, over the caller's arrays (nodes and records from 1).
struct Mesh {
    std::span<double> CORDR;
    std::span<std::int32_t> KODR, NELR;
    int L;
    double& x(std::int64_t n, int d) { return CORDR[3 * static_cast<std::size_t>(n - 1) + d]; }
    std::int32_t& kod(std::int64_t n, int d) { return KODR[4 * static_cast<std::size_t>(n - 1) + d - 1]; }
    std::int32_t& rec(std::int64_t k, int pos) { return NELR[static_cast<std::size_t>(k - 1) * L + pos - 1]; }
};

void write_node_card(Run& run, NodeLayout layout, std::int32_t number, const std::int32_t* kod,
                     const double* x) {
    const int unit = kMergeFileUnit;
    switch (layout) {
    case NodeLayout::Wide:
        run.out(unit).write("(I10,5I5,3(1X,1PE10.3))", number, kod[0], kod[1], kod[2], kod[3], 1, x[0], x[1],
                            x[2]);
        break;
    case NodeLayout::WidePrecise:
        run.out(unit).write("(I10,5I5,3(1X,1PE13.5))", number, kod[0], kod[1], kod[2], kod[3], 1, x[0], x[1],
                            x[2]);
        break;
    case NodeLayout::Narrow:
        run.out(unit).write("(6I5,3(1PE10.3))", number, kod[0], kod[1], kod[2], kod[3], 1, x[0], x[1], x[2]);
        break;
    }
}

// Checks everything the member reads or writes, before anything is changed or written.
void check_arguments(const Member& m, const RefineArgs& a, std::int64_t N, const RefineModel& model) {
    if (a.NNEL < 8 || a.NNEL > m.L)
        tool_stop(m.name, "NNEL = " + std::to_string(a.NNEL) + " lies outside 8 ... " + std::to_string(m.L));
    if (N > std::numeric_limits<std::int32_t>::max())
        tool_stop(m.name, "the refined mesh would have " + std::to_string(N) + " nodes");
    const std::int64_t nets = std::max<std::int32_t>(a.NET, 0);
    const std::int64_t nps = std::max<std::int32_t>(a.NP, 0);
    need_records(m.name, a.NEL, a.NNEL, nets, a.NNEL);
    need_values(m.name, "CORD", a.CORD.size(), 3 * nps);
    need_values(m.name, "ID", a.ID.size(), 6 * nps);
    need_values(m.name, "NUMR", a.NUMR.size(), N);
    need_values(m.name, "NELR", a.NELR.size(), nets * m.L);
    need_values(m.name, "CORDR", a.CORDR.size(), 3 * N);
    need_values(m.name, "KODR", a.KODR.size(), 4 * N);
    need_values(m.name, "NORD", a.NORD.size(), N);
    for (std::int32_t k = 1; k <= a.NET; ++k) {
        auto rec = element_record(a.NEL, a.NNEL, k);
        for (int j = 1; j <= 8; ++j)
            need_element_node(m.name, k, j, rec[j - 1], a.NP);
    }
    const std::int32_t layer = model.layer_nodes;
    if (layer > 0 && a.NP < 2 * static_cast<std::int64_t>(layer))
        tool_stop(m.name, "the inlet layer takes the codes of nodes " + std::to_string(layer + 1) + " ... " +
                              std::to_string(2 * layer) + ", the mesh has NP = " + std::to_string(a.NP));
    if (m.sections != Sections::None && model.loaded_elements > 0 && a.NET < model.loaded_elements)
        tool_stop(m.name, "the loaded faces need " + std::to_string(model.loaded_elements) +
                              " elements, the mesh has NET = " + std::to_string(a.NET));
}

void write_face(Run& run, int width, std::initializer_list<std::int32_t> values) {
    write_int_card(run, kMergeFileUnit, width, std::span<const std::int32_t>(values.begin(), values.size()));
}

// The prescribed values and loaded faces of the member's model; N1 ... N8 are input numbers.
void write_sections(Run& run, const Member& m, std::span<const std::int32_t> NEL, std::int32_t NNEL,
                    std::int32_t M, std::int32_t NET, const RefineModel& model) {
    const int unit = kMergeFileUnit;
    const std::int32_t layer = model.layer_nodes, loaded = model.loaded_elements;
    auto corner = [&](std::int32_t k, int j) { return element_record(NEL, NNEL, k)[j - 1]; };
    write_heading(run, unit, "C numzad pressure");
    for (std::int32_t j = 1; j <= layer; ++j)
        write_prescribed_card(run, unit, j, 4, 1.0);
    if (m.sections == Sections::HEX21)
        for (std::int32_t j = 1; j <= layer; ++j)
            write_prescribed_card(run, unit, M + 1 - j, 4, 0.0);
    switch (m.sections) {
    case Sections::T10H5:
    case Sections::T5H5: {
        const int w = m.sections == Sections::T10H5 ? 10 : 5;
        write_heading(run, unit, "C boundary conditions pressure");
        for (std::int32_t k = 1; k <= loaded; ++k) {
            write_face(run, w, {5 * k - 2, corner(k, 5), corner(k, 8), corner(k, 6)});
            write_face(run, w, {5 * k, corner(k, 6), corner(k, 8), corner(k, 7)});
        }
        break;
    }
    case Sections::HEX21:
        write_heading(run, unit, "C boundary conditions pressure");
        for (std::int32_t k = 1; k <= loaded; ++k)
            write_face(run, 5, {k, corner(k, 5), corner(k, 6), corner(k, 7), corner(k, 8)});
        for (std::int32_t k = NET - loaded + 1; k <= NET && loaded > 0; ++k)
            write_face(run, 5, {k, corner(k, 1), corner(k, 2), corner(k, 3), corner(k, 4)});
        break;
    case Sections::T10H6:
    case Sections::T11H6:
    case Sections::T5H6: {
        const int w = m.sections == Sections::T5H6 ? 10 : 5;
        write_heading(run, unit,
                      m.sections == Sections::T5H6 ? "C boundary conditions pressure inlet"
                                                   : "C boundary conditions pressure");
        for (std::int32_t k = 1; k <= loaded; ++k) {
            write_face(run, w, {6 * k - 3, corner(k, 6), corner(k, 5), corner(k, 7)});
            write_face(run, w, {6 * k - 2, corner(k, 7), corner(k, 5), corner(k, 8)});
        }
        if (m.sections == Sections::T5H6) {
            write_heading(run, unit, "C boundary conditions pressure outlet");
            for (std::int32_t k = NET - loaded + 1; k <= NET && loaded > 0; ++k) {
                write_face(run, w, {6 * k - 5, corner(k, 1), corner(k, 4), corner(k, 2)});
                write_face(run, w, {6 * k - 4, corner(k, 2), corner(k, 4), corner(k, 3)});
            }
        }
        break;
    }
    case Sections::None:
        break;
    }
}

[[noreturn]] void refine(const Member& m, Run& run, const RefineArgs& a, const RefineModel& model) {
    const NodePlan plan = plan_nodes(m);
    const int g = static_cast<int>(plan.nodes.size());
    const std::int32_t M = a.NP; // input nodes
    const std::int64_t N64 = static_cast<std::int64_t>(std::max<std::int32_t>(M, 0)) +
                             static_cast<std::int64_t>(g) * std::max<std::int32_t>(a.NET, 0);
    check_arguments(m, a, N64, model);
    const std::int32_t N = static_cast<std::int32_t>(N64);
    Mesh mesh{a.CORDR, a.KODR, a.NELR, m.L};

    // 1. Copy the input connectivity.
    for (std::int32_t k = 1; k <= a.NET; ++k) {
        auto rec = element_record(a.NEL, a.NNEL, k);
        for (int p = 1; p <= a.NNEL; ++p)
            mesh.rec(k, p) = rec[p - 1];
    }
    // 2. Input nodes: coordinates and codes (1 = fixed).
    const std::int32_t input_pressure = m.card == Card::Tet8 ? 1 : 0;
    for (std::int32_t n = 1; n <= M; ++n) {
        for (int d = 0; d < 3; ++d) {
            mesh.x(n, d) = a.CORD[3 * static_cast<std::size_t>(n - 1) + d];
            mesh.kod(n, d + 1) = a.ID[6 * static_cast<std::size_t>(n - 1) + d] == 0 ? 1 : 0;
        }
        mesh.kod(n, 4) = input_pressure;
    }
    // 3. Fixed layers: the inlet layer takes the velocity codes of the layer behind it; inlet and
    // outlet pressures are fixed.
    for (std::int32_t j = 1; j <= model.layer_nodes; ++j) {
        mesh.kod(j, 4) = 1;
        for (int d = 0; d < 3; ++d)
            mesh.kod(j, d + 1) =
                a.ID[6 * static_cast<std::size_t>(j + model.layer_nodes - 1) + d] == 0 ? 1 : 0;
        mesh.kod(M + 1 - j, 4) = 1;
    }
    // 4. Refinement: the new nodes of every element.
    for (std::int32_t k = 1; k <= a.NET; ++k) {
        for (int i = 0; i < g; ++i) {
            const NewNode& nn = plan.nodes[i];
            const std::int32_t n = M + g * (k - 1) + i + 1;
            for (int d = 0; d < 3; ++d) {
                double sum = mesh.x(mesh.rec(k, nn.corners[0]), d);
                for (int c = 1; c < nn.count; ++c)
                    sum += mesh.x(mesh.rec(k, nn.corners[c]), d);
                mesh.x(n, d) = sum * factor(nn.kind);
            }
            const bool interior = nn.kind == NewNode::Body || nn.kind == NewNode::Centroid;
            for (int d = 1; d <= 3; ++d) {
                std::int32_t code = interior ? 0 : 1;
                for (int c = 0; c < nn.count && code == 1; ++c)
                    code = mesh.kod(mesh.rec(k, nn.corners[c]), d) == 1 ? 1 : 0;
                mesh.kod(n, d) = code;
            }
            mesh.kod(n, 4) = 1;
            mesh.rec(k, 9 + i) = n;
        }
    }
    if (a.NET > 0)
        a.NP = N;
    // 5. The file.
    open_card_file(run, kMergeFileUnit, "MERGE.DAT");
    // 6. Merge coincident nodes.
    merge_coincident_nodes(a.CORDR, N, m.tol, a.NUMR);
    // 7. Renumber the refined connectivity.
    const int used = m.card == Card::Hex21 ? 21 : m.L;
    for (std::int32_t k = 1; k <= a.NET; ++k)
        for (int p = 1; p <= used; ++p) {
            std::int32_t& e = mesh.rec(k, p);
            e = std::abs(a.NUMR[e - 1]);
        }
    // 8. Order by z with the exchange procedure (its order of equal z values is part of the file).
    for (std::int32_t i = 1; i <= N; ++i)
        a.NORD[i - 1] = i;
    for (std::int32_t i = 1; i <= N - 1; ++i)
        for (std::int32_t j = i + 1; j <= N; ++j)
            if (mesh.x(a.NORD[i - 1], 2) > mesh.x(a.NORD[j - 1], 2))
                std::swap(a.NORD[i - 1], a.NORD[j - 1]);
    // 9. Node cards of the kept nodes.
    const int unit = kMergeFileUnit;
    write_heading(run, unit, "C NODES");
    for (std::int32_t i = 1; i <= N; ++i) {
        const std::int32_t n = a.NORD[i - 1];
        if (a.NUMR[n - 1] >= 0)
            write_node_card(run, m.layout, a.NUMR[n - 1], &mesh.kod(n, 1), &mesh.x(n, 0));
    }
    // 10. Element cards.
    write_heading(run, unit, m.card == Card::Hex21 ? "c 21-node elements" : "c tethra elements");
    const auto tets = split_tetrahedra(m.scheme);
    const std::int32_t s = static_cast<std::int32_t>(tets.size());
    std::vector<std::int32_t> card;
    for (std::int32_t k = 1; k <= a.NET; ++k) {
        if (m.card == Card::Hex21) {
            card.assign({k});
            for (int p = 1; p <= 8; ++p)
                card.push_back(mesh.rec(k, p));
            write_int_card(run, unit, 5, card);
            card.clear();
            for (int p = 9; p <= 21; ++p)
                card.push_back(mesh.rec(k, p));
            write_int_card(run, unit, 5, card);
            continue;
        }
        for (std::int32_t mm = 1; mm <= s; ++mm) {
            const auto& t = tets[mm - 1];
            card.assign({s * (k - 1) + mm});
            for (int c : t)
                card.push_back(mesh.rec(k, c));
            auto mid = [&](int a, int b) { card.push_back(mesh.rec(k, mid_side_position(plan, a, b))); };
            switch (m.card) {
            case Card::Tet10:
            case Card::Tet11:
                mid(t[0], t[1]);
                mid(t[1], t[2]);
                mid(t[2], t[0]);
                mid(t[0], t[3]);
                mid(t[1], t[3]);
                mid(t[2], t[3]);
                if (m.card == Card::Tet11)
                    card.push_back(mesh.rec(k, plan.centroid_pos + mm - 1));
                break;
            case Card::Tet5:
                card.push_back(mesh.rec(k, plan.centroid_pos + mm - 1));
                break;
            case Card::Tet8:
                for (int f = 0; f < 4; ++f)
                    card.push_back(mesh.rec(k, plan.tet_face_pos + 4 * (mm - 1) + f));
                break;
            case Card::Hex21:
                break;
            }
            write_int_card(run, unit, m.width, card);
        }
    }
    if (m.sections == Sections::None) {
        // The program ends right after the element cards; main closes the file.
        check_card_file(run, unit);
        end_program();
    }
    // 11. Prescribed values and loaded faces.
    write_sections(run, m, a.NEL, a.NNEL, M, a.NET, model);
    if (m.sections == Sections::T11H6) {
        write_heading(run, unit, "C boundary conditions velocity");
        for (std::int32_t i = 1; i <= N; ++i) {
            const std::int32_t n = a.NORD[i - 1];
            if (a.NUMR[n - 1] >= 0 && mesh.x(n, 2) == 0.0 && mesh.kod(n, 1) == 0 && mesh.kod(n, 2) == 0 &&
                mesh.kod(n, 3) == 0)
                write_prescribed_card(run, unit, a.NUMR[n - 1], 3, 1.0);
        }
    }
    // 12. End.
    close_card_file(run, unit);
    end_program();
}

} // namespace

void T10H5(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kT10H5, run, a, model);
}

void HEX21(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kHEX21, run, a, model);
}

void T10H6(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kT10H6, run, a, model);
}

void T5H6(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kT5H6, run, a, model);
}

void T5H5(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kT5H5, run, a, model);
}

void T8H6(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kT8H6, run, a, model);
}

void T11H6(Run& run, const RefineArgs& a, const RefineModel& model) {
    refine(kT11H6, run, a, model);
}

} // namespace vykf
