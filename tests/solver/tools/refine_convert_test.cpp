#include "solver/tools/refine_convert.h"

#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "tests/solver/tools/card_file_reader.h"
#include "tests/solver/tools/mesh_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using vykf::RefineModel;
using vykf::RunStop;
using vykf::StopKind;
using namespace vykf::testing_support; // card-file reading, stops, scratch directories
using P = std::array<double, 3>;

using Converter = void (*)(vykf::Run&, const vykf::RefineArgs&, const RefineModel&);

enum class Kind { Tet10, Tet5, Tet8, Tet11, Hex21 };

struct MemberInfo {
    const char* name;
    Converter run;
    int L, g, s;
    double tol;
    Kind kind;
    int elem_width;
    std::vector<int> node_widths;
    bool sections;
};

const std::vector<int> kWide = {10, 5, 5, 5, 5, 5, 1, 10, 1, 10, 1, 10};
const std::vector<int> kWidePrecise = {10, 5, 5, 5, 5, 5, 1, 13, 1, 13, 1, 13};
const std::vector<int> kNarrow = {5, 5, 5, 5, 5, 5, 10, 10, 10};

const std::vector<MemberInfo>& members() {
    static const std::vector<MemberInfo> m = {
        {"T10H5", vykf::T10H5, 26, 18, 5, 2.5e-5, Kind::Tet10, 10, kWide, true},
        {"HEX21", vykf::HEX21, 26, 13, 1, 1.5e-5, Kind::Hex21, 5, kNarrow, true},
        {"T10H6", vykf::T10H6, 27, 19, 6, 2.5e-5, Kind::Tet10, 5, kNarrow, true},
        {"T5H6", vykf::T5H6, 14, 6, 6, 2.5e-5, Kind::Tet5, 10, kWidePrecise, true},
        {"T5H5", vykf::T5H5, 13, 5, 5, 2.5e-5, Kind::Tet5, 5, kNarrow, true},
        {"T8H6", vykf::T8H6, 32, 24, 6, 2.5e-5, Kind::Tet8, 10, kWidePrecise, false},
        {"T11H6", vykf::T11H6, 33, 25, 6, 2.5e-5, Kind::Tet11, 10, kWide, true},
    };
    return m;
}

// A mesh of hexahedra with NNEL = 8 and the constraint table of its nodes.
struct Mesh {
    std::vector<double> cord;
    std::vector<std::int32_t> nel, id;
    int NP = 0, NET = 0;
    void node(P x, bool fixed = false) {
        cord.insert(cord.end(), x.begin(), x.end());
        for (int d = 0; d < 6; ++d)
            id.push_back(fixed ? 0 : 1);
        ++NP;
    }
    void brick(std::array<int, 8> c) {
        nel.insert(nel.end(), c.begin(), c.end());
        nel.push_back(1);
        ++NET;
    }
};

const std::array<P, 8> kCube = {
    {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};

Mesh unit_cube() {
    Mesh m;
    for (const P& x : kCube)
        m.node(x);
    m.brick({1, 2, 3, 4, 5, 6, 7, 8});
    return m;
}

// Two unit bricks sharing the face x = 1 (face 2376 of the first); the second has nodes 9 ... 12.
Mesh two_bricks() {
    Mesh m = unit_cube();
    for (const P& x : std::array<P, 4>{{{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 0, 1}}})
        m.node(x);
    m.brick({2, 9, 10, 3, 6, 12, 11, 7});
    return m;
}

// The result of one converter run: the work arrays and the records of "MERGE.DAT".
struct Result {
    RunStop stop{StopKind::Fatal, ""};
    int NP = 0, N = 0;
    std::vector<std::int32_t> numr, nelr, kodr, nord;
    std::vector<double> cordr;
    std::vector<std::string> rec;
    bool file = false;
};

Result convert(const MemberInfo& m, const Mesh& mesh, RefineModel model = {0, 0}, int NNEL = 8) {
    Result r;
    r.N = mesh.NP + m.g * std::max(mesh.NET, 0);
    r.numr.assign(r.N, -7);
    r.nord.assign(r.N, -7);
    r.nelr.assign(static_cast<std::size_t>(std::max(mesh.NET, 0)) * m.L, -7);
    r.cordr.assign(3 * static_cast<std::size_t>(r.N), -7.0);
    r.kodr.assign(4 * static_cast<std::size_t>(r.N), -7);
    r.NP = mesh.NP;
    vykf::Run run(16);
    r.stop = run_to_stop([&] {
        m.run(run,
              vykf::RefineArgs{.CORD = mesh.cord,
                               .NEL = mesh.nel,
                               .NNEL = NNEL,
                               .NP = r.NP,
                               .NET = mesh.NET,
                               .ID = mesh.id,
                               .NUMR = r.numr,
                               .NELR = r.nelr,
                               .CORDR = r.cordr,
                               .KODR = r.kodr,
                               .NORD = r.nord},
              model);
    });
    run.units.close_all();
    r.file = std::ifstream("MERGE.DAT").is_open();
    if (r.file)
        r.rec = read_crlf_records("MERGE.DAT");
    return r;
}

// The parsed file: node cards by number, element cards, sections by heading.
struct Parsed {
    std::map<long, P> nodes;
    std::vector<long> node_order; // node numbers in card order
    std::vector<std::vector<long>> elements;
    std::vector<std::string> headings;
    std::map<std::string, std::vector<std::string>> sections; // records after each later heading
};

// Headings are one blank and a text; cards begin with a right-aligned number (or asterisks).
bool is_heading(const std::string& rec) {
    return rec.size() > 1 && rec[0] == ' ' && std::isalpha(static_cast<unsigned char>(rec[1]));
}

Parsed parse(const MemberInfo& m, const std::vector<std::string>& rec) {
    Parsed p;
    std::size_t i = 0;
    EXPECT_EQ(rec.at(i++), " C NODES");
    while (i < rec.size() && !is_heading(rec[i])) {
        const auto f = cut_fields(rec[i++], m.node_widths);
        const long n = int_field(f[0]);
        const std::size_t x0 = m.node_widths.size() == 12 ? 7 : 6;
        const std::size_t dx = m.node_widths.size() == 12 ? 2 : 1;
        EXPECT_EQ(int_field(f[5]), 1) << "temperature code";
        EXPECT_TRUE(
            p.nodes.emplace(n, P{real_field(f[x0]), real_field(f[x0 + dx]), real_field(f[x0 + 2 * dx])})
                .second)
            << "node " << n << " written twice";
        if (m.node_widths.size() == 12) {
            for (std::size_t b : {6u, 8u, 10u})
                EXPECT_EQ(f[b], " ");
        }
        p.node_order.push_back(n);
    }
    EXPECT_EQ(rec.at(i++), m.kind == Kind::Hex21 ? " c 21-node elements" : " c tethra elements");
    const std::size_t fields = m.kind == Kind::Tet10  ? 11
                               : m.kind == Kind::Tet5 ? 6
                               : m.kind == Kind::Tet8 ? 9
                                                      : 12;
    while (i < rec.size() && !is_heading(rec[i])) {
        auto e = int_fields(rec[i++], m.elem_width);
        if (m.kind == Kind::Hex21) {
            EXPECT_EQ(e.size(), 9u);
            const auto more = int_fields(rec.at(i++), 5);
            EXPECT_EQ(more.size(), 13u);
            e.insert(e.end(), more.begin(), more.end());
            EXPECT_EQ(e.size(), 22u);
        } else {
            EXPECT_EQ(e.size(), fields);
        }
        p.elements.push_back(e);
    }
    std::string heading;
    while (i < rec.size()) {
        if (is_heading(rec[i])) {
            heading = rec[i].substr(1);
            p.headings.push_back(heading);
            p.sections[heading];
        } else {
            p.sections[heading].push_back(rec[i]);
        }
        ++i;
    }
    return p;
}

P mean(std::initializer_list<P> ps) {
    P s{0, 0, 0};
    for (const P& x : ps)
        for (int i = 0; i < 3; ++i)
            s[i] += x[i] / static_cast<double>(ps.size());
    return s;
}

void expect_at(const P& x, const P& want, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(x[i], want[i], 1e-12) << what;
}

// The kept node of each output number, from the arrays: CORDR of the node n with NUMR(n) = number.
std::map<long, P> kept_nodes(const Result& r) {
    std::map<long, P> k;
    for (int n = 1; n <= r.N; ++n)
        if (r.numr[n - 1] > 0)
            k[r.numr[n - 1]] = {r.cordr[3 * (n - 1)], r.cordr[3 * (n - 1) + 1], r.cordr[3 * (n - 1) + 2]};
    return k;
}

// The refined mesh of every member is a valid mesh of the same bricks: the merged nodes are
// unique (no two closer than the tolerance) and numbered 1 ... kept without gaps, every element
// names kept nodes only, the tetrahedra fill the bricks with one orientation and no zero volume,
// and every added node sits where its element needs it (mid-sides, face and body centres,
// centroids). The node cards give each kept node once, at its place, in ascending z.
TEST(RefineConvert, RefinedMeshesAreValidMeshesOfTheSameBricks) {
    // The second mesh is the pair of bricks under an oblique affine map (volume factor det M).
    const double M[3][3] = {{1.2, 0.3, -0.1}, {0.0, 0.9, 0.2}, {0.3, -0.2, 1.1}};
    const double det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                       M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                       M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
    Mesh skew = two_bricks();
    for (int n = 0; n < skew.NP; ++n) {
        const P x{skew.cord[3 * n], skew.cord[3 * n + 1], skew.cord[3 * n + 2]};
        for (int i = 0; i < 3; ++i)
            skew.cord[3 * n + i] = M[i][0] * x[0] + M[i][1] * x[1] + M[i][2] * x[2];
    }
    struct Fixture {
        const char* name;
        Mesh mesh;
        double volume;
    };
    const Fixture fixtures[] = {{"unit cube", unit_cube(), 1.0}, {"two oblique bricks", skew, 2.0 * det}};
    for (const MemberInfo& m : members())
        for (const Fixture& fx : fixtures) {
            SCOPED_TRACE(std::string(m.name) + " on " + fx.name);
            ScratchDir dir("refine");
            const Result r = convert(m, fx.mesh);
            ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
            EXPECT_EQ(r.NP, r.N);
            const auto kept = kept_nodes(r);
            ASSERT_FALSE(kept.empty());
            EXPECT_EQ(kept.begin()->first, 1);
            EXPECT_EQ(kept.rbegin()->first, static_cast<long>(kept.size()));
            for (auto a = kept.begin(); a != kept.end(); ++a)
                for (auto b = std::next(a); b != kept.end(); ++b) {
                    const bool close = std::fabs(a->second[0] - b->second[0]) < m.tol &&
                                       std::fabs(a->second[1] - b->second[1]) < m.tol &&
                                       std::fabs(a->second[2] - b->second[2]) < m.tol;
                    EXPECT_FALSE(close) << "nodes " << a->first << " and " << b->first << " coincide";
                }
            const Parsed p = parse(m, r.rec);
            EXPECT_EQ(p.nodes.size(), kept.size());
            for (const auto& [n, x] : p.nodes) {
                ASSERT_TRUE(kept.count(n)) << n;
                for (int i = 0; i < 3; ++i) // 1PE10.3 keeps four significant digits
                    EXPECT_NEAR(x[i], kept.at(n)[i], 6e-4 * std::max(1.0, std::fabs(x[i])));
            }
            for (std::size_t i = 1; i < p.node_order.size(); ++i)
                EXPECT_LE(kept.at(p.node_order[i - 1])[2], kept.at(p.node_order[i])[2]);
            ASSERT_EQ(p.elements.size(), static_cast<std::size_t>(m.s * fx.mesh.NET));
            double total = 0;
            for (std::size_t e = 0; e < p.elements.size(); ++e) {
                const auto& c = p.elements[e];
                EXPECT_EQ(c[0], static_cast<long>(e + 1));
                for (std::size_t j = 1; j < c.size(); ++j)
                    ASSERT_TRUE(kept.count(c[j])) << "element " << c[0] << " names node " << c[j];
                auto X = [&](int j) { return kept.at(c[j]); };
                if (m.kind == Kind::Hex21) {
                    for (int i = 0; i < 12; ++i) {
                        static const int edge[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                                        {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
                        expect_at(X(9 + i), mean({X(edge[i][0]), X(edge[i][1])}), "edge node");
                    }
                    expect_at(X(21), mean({X(1), X(2), X(3), X(4), X(5), X(6), X(7), X(8)}), "body node");
                    continue;
                }
                const double v = -tet_volume(X(1), X(2), X(3), X(4)); // S5 and S6B: mirrored orientation
                EXPECT_GT(v, 1e-3 * fx.volume);
                total += v;
                if (m.kind == Kind::Tet10 || m.kind == Kind::Tet11) {
                    expect_at(X(5), mean({X(1), X(2)}), "mid-side ab");
                    expect_at(X(6), mean({X(2), X(3)}), "mid-side bc");
                    expect_at(X(7), mean({X(3), X(1)}), "mid-side ca");
                    expect_at(X(8), mean({X(1), X(4)}), "mid-side ad");
                    expect_at(X(9), mean({X(2), X(4)}), "mid-side bd");
                    expect_at(X(10), mean({X(3), X(4)}), "mid-side cd");
                }
                if (m.kind == Kind::Tet5)
                    expect_at(X(5), mean({X(1), X(2), X(3), X(4)}), "centroid");
                if (m.kind == Kind::Tet11)
                    expect_at(X(11), mean({X(1), X(2), X(3), X(4)}), "centroid");
                if (m.kind == Kind::Tet8) {
                    expect_at(X(5), mean({X(1), X(2), X(3)}), "face abc");
                    expect_at(X(6), mean({X(1), X(2), X(4)}), "face abd");
                    expect_at(X(7), mean({X(1), X(3), X(4)}), "face acd");
                    expect_at(X(8), mean({X(2), X(3), X(4)}), "face bcd");
                }
            }
            if (m.kind != Kind::Hex21) {
                EXPECT_NEAR(total, fx.volume, 1e-12);
            }
        }
}

// Two bricks sharing a face: the edge and face nodes of the shared face are made twice and merged;
// the second copies get no card and both elements name the first copies.
TEST(RefineConvert, NodesOfASharedFaceAreMergedIntoTheFirstCopies) {
    struct Case {
        const char* name;
        int kept;
    };
    // 12 corners; 24 edge nodes of which the 4 on the shared face twice; 12 face nodes, one twice.
    for (const Case& c :
         {Case{"T10H5", 12 + 20 + 11}, Case{"HEX21", 12 + 20 + 2}, Case{"T10H6", 12 + 20 + 11 + 2},
          Case{"T5H6", 12 + 12}, Case{"T11H6", 12 + 20 + 11 + 2 + 12}}) {
        SCOPED_TRACE(c.name);
        const MemberInfo& m = *std::find_if(members().begin(), members().end(), [&](const MemberInfo& x) {
            return std::string(x.name) == c.name;
        });
        ScratchDir dir("shared");
        const Result r = convert(m, two_bricks());
        ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
        EXPECT_EQ(kept_nodes(r).size(), static_cast<std::size_t>(c.kept));
        // Every duplicate lies after the node it names, and that node is kept, in the first element
        // (or an input node).
        for (int n = 1; n <= r.N; ++n)
            if (r.numr[n - 1] < 0) {
                EXPECT_GT(n, 8 + 4 + m.g) << "a node of the first element was merged";
                int master = 0;
                for (int i = 1; i <= r.N; ++i)
                    if (r.numr[i - 1] == -r.numr[n - 1])
                        master = i;
                EXPECT_GT(master, 0);
                EXPECT_LE(master, 12 + m.g);
            }
        // The shared face x = 1 gets the same nodes from both elements.
        const Parsed p = parse(m, r.rec);
        const auto kept = kept_nodes(r);
        std::set<long> on_face[2];
        const std::size_t per = p.elements.size() / 2;
        for (std::size_t e = 0; e < p.elements.size(); ++e)
            for (std::size_t j = 1; j < p.elements[e].size(); ++j)
                if (kept.at(p.elements[e][j])[0] == 1.0)
                    on_face[e / per].insert(p.elements[e][j]);
        EXPECT_EQ(on_face[0], on_face[1]);
    }
}

// The unit cube through T10H5: 26 nodes, none merged, the first element card, and the order of the
// node cards by z (with the exchange procedure's order among equal z).
TEST(RefineConvert, UnitCubeThroughT10H5) {
    ScratchDir dir("t10h5");
    const MemberInfo& m = members()[0];
    const Result r = convert(m, unit_cube());
    ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
    EXPECT_EQ(r.NP, 26);
    for (int n = 1; n <= 26; ++n)
        EXPECT_EQ(r.numr[n - 1], n);
    const Parsed p = parse(m, r.rec);
    EXPECT_EQ(p.node_order, (std::vector<long>{1,  2,  3,  4,  9, 10, 11, 12, 21, 18, 19, 20, 17,
                                               22, 24, 25, 26, 6, 7,  8,  13, 14, 23, 15, 16, 5}));
    EXPECT_EQ(r.rec[28], "         1         1         3         8         4        21        26        24"
                         "        12        11        20");
    // Without constraints every node is free; new nodes have a fixed pressure.
    const auto f = cut_fields(r.rec[1], m.node_widths);
    EXPECT_EQ(r.rec[1].substr(0, 35), "         1    0    0    0    0    1");
    EXPECT_EQ(f[7], " 0.000E+00");
    const auto g = cut_fields(r.rec[5], m.node_widths); // node 9, the middle of edge 1-2
    EXPECT_EQ(int_field(g[0]), 9);
    EXPECT_EQ(int_field(g[4]), 1);
    EXPECT_EQ(g[7], " 5.000E-01");
    // The sections of a model without an inlet layer or loaded elements: the headings alone.
    EXPECT_EQ(p.headings, (std::vector<std::string>{"C numzad pressure", "C boundary conditions pressure"}));
}

// Constraint codes: an input node is fixed where its equation number is 0; an edge or face node is
// fixed in a component only where all its corners are, interior nodes never; every new node has
// its pressure fixed (T8H6: every node).
TEST(RefineConvert, CodesOfNewNodesFollowTheirCorners) {
    Mesh mesh = unit_cube();
    // The bottom face fixed in all velocities, node 7 in vz.
    for (int n = 1; n <= 4; ++n)
        for (int d = 0; d < 3; ++d)
            mesh.id[6 * (n - 1) + d] = 0;
    mesh.id[6 * 6 + 2] = 0;
    for (const char* name : {"T11H6", "T8H6"}) {
        SCOPED_TRACE(name);
        const MemberInfo& m = *std::find_if(members().begin(), members().end(),
                                            [&](const MemberInfo& x) { return std::string(x.name) == name; });
        ScratchDir dir("codes");
        const Result r = convert(m, mesh);
        ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
        auto kod = [&](int n, int d) { return r.kodr[4 * (n - 1) + d - 1]; };
        for (int n = 1; n <= 8; ++n) {
            for (int d = 1; d <= 3; ++d)
                EXPECT_EQ(kod(n, d), (n <= 4 || (n == 7 && d == 3)) ? 1 : 0) << n << " " << d;
            EXPECT_EQ(kod(n, 4), m.kind == Kind::Tet8 ? 1 : 0);
        }
        for (int n = 9; n <= r.N; ++n) {
            EXPECT_EQ(kod(n, 4), 1);
            const double z = r.cordr[3 * (n - 1) + 2];
            // A new node lies on the bottom (z exactly 0) only when all its corners do; in vx and vy
            // that is the only way to be fixed, in vz it fixes the node too.
            for (int d = 1; d <= 2; ++d)
                EXPECT_EQ(kod(n, d), z == 0.0 ? 1 : 0) << n << " " << d;
            if (z == 0.0) {
                EXPECT_EQ(kod(n, 3), 1) << n;
            }
        }
        if (m.kind == Kind::Tet11) {
            // Edge 3-7 joins a bottom node to node 7: its node is fixed in vz only.
            EXPECT_EQ(kod(8 + 11, 3), 1);
            EXPECT_EQ(kod(8 + 11, 1), 0);
            // The velocity section: the free nodes of the plane z = 0 -- there are none here.
            const Parsed p = parse(m, r.rec);
            EXPECT_TRUE(p.sections.at("C boundary conditions velocity").empty());
        } else {
            const Parsed p = parse(m, r.rec);
            EXPECT_TRUE(p.headings.empty()) << "T8H6 writes nothing after the element cards";
        }
    }
}

// T11H6 prescribes the velocity z = 1.0 at the free kept nodes lying exactly on z = 0; a corner
// lifted to z = 1e-12 (and the nodes between it and the plane) get no card.
TEST(RefineConvert, T11H6PrescribesInletVelocityOnThePlaneZEqualsZero) {
    Mesh mesh = unit_cube();
    mesh.cord[3 * 3 + 2] = 1e-12; // node 4
    ScratchDir dir("t11h6");
    const MemberInfo& m = members()[6];
    const Result r = convert(m, mesh);
    ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
    const Parsed p = parse(m, r.rec);
    std::set<long> expected;
    for (int n = 1; n <= r.N; ++n)
        if (r.numr[n - 1] > 0 && r.cordr[3 * (n - 1) + 2] == 0.0)
            expected.insert(r.numr[n - 1]);
    // Nodes 1, 2, 3 and the middle of edge 1-2 and 2-3; node 4 and everything averaged with it is off the
    // plane.
    EXPECT_EQ(expected, (std::set<long>{1, 2, 3, 9, 10}));
    std::set<long> got;
    for (const std::string& rec : p.sections.at("C boundary conditions velocity")) {
        const auto f = cut_fields(rec, {5, 5, 5, 10});
        got.insert(int_field(f[0]));
        EXPECT_EQ(int_field(f[1]), 3);
        EXPECT_EQ(int_field(f[2]), 1);
        EXPECT_EQ(f[3], "    1.0000");
    }
    EXPECT_EQ(got, expected);
}

// Coordinate sums run over the corners in ascending order of their positions in the hexahedron,
// whatever order the face or tetrahedron lists them in. With x2 = 1e16, x3 = x7 = 1, x6 = -1e16
// the order shows in the result: (((x2 + x3) + x6) + x7) is 1, while other orders give 0 or 2.
TEST(RefineConvert, CoordinateSumsRunInAscendingCornerOrder) {
    Mesh mesh = unit_cube();
    for (int n = 1; n <= 8; ++n)
        mesh.cord[3 * (n - 1)] = 0.0;
    mesh.cord[3 * 1] = 1e16;
    mesh.cord[3 * 2] = 1.0;
    mesh.cord[3 * 5] = -1e16;
    mesh.cord[3 * 6] = 1.0;
    struct Case {
        const char* member;
        int node; // the new node's number
        double x;
        const char* what;
    };
    for (const Case& c : {Case{"T10H6", 8 + 12 + 2, 0.25, "face node of face 2376"},
                          Case{"T10H6", 8 + 12 + 6 + 1, 0.125, "body node"},
                          Case{"T5H6", 8 + 3, 0.25, "centroid of tetrahedron (2, 6, 5, 7)"},
                          Case{"T8H6", 8 + 4 * 3 + 1, 0.3333333333333333, "node of face (4, 7, 5)"}}) {
        SCOPED_TRACE(c.what);
        const MemberInfo& m = *std::find_if(members().begin(), members().end(), [&](const MemberInfo& x) {
            return std::string(x.name) == c.member;
        });
        ScratchDir dir("sums");
        const Result r = convert(m, mesh);
        ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
        EXPECT_EQ(r.cordr[3 * (c.node - 1)], c.x);
    }
}

// The merge and the order on input nodes alone (NET = 0): nothing is added and NP stays.
TEST(RefineConvert, MergeAndOrderOfInputNodes) {
    struct Case {
        const char* what;
        std::vector<P> x;
        std::vector<std::int32_t> numr;
        std::vector<long> order; // node numbers on the cards, in order
    };
    const double t = 2.5e-5;
    const Case cases[] = {
        {"equal z keep the exchange order", {{0, 0, 2}, {1, 0, 2}, {2, 0, 1}}, {1, 2, 3}, {3, 2, 1}},
        {"a chain merges only into a kept node",
         {{0, 0, 0}, {0.6 * t, 0, 0}, {1.2 * t, 0, 0}},
         {1, -1, 2},
         {1, 2}},
        {"the later of two kept nodes wins",
         {{0, 0, 0}, {1.6 * t, 0, 0}, {0.8 * t, 0, 0}},
         {1, 2, -2},
         {1, 2}},
        {"exactly the tolerance apart is not merged", {{0, 0, 0}, {t, 0, 0}}, {1, 2}, {1, 2}},
        {"a single node", {{5, 5, 5}}, {1}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh;
        for (const P& x : c.x)
            mesh.node(x);
        ScratchDir dir("merge");
        const MemberInfo& m = members()[4]; // T5H5
        const Result r = convert(m, mesh);
        ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
        EXPECT_EQ(r.NP, static_cast<int>(c.x.size()));
        EXPECT_EQ(r.numr, c.numr);
        const Parsed p = parse(m, r.rec);
        EXPECT_EQ(p.node_order, c.order);
        EXPECT_TRUE(p.elements.empty());
    }
}

// A 10 x 10 x 1 block of bricks (242 nodes, 100 elements) is large enough for the fixed model:
// the inlet layer, nodes 1 ... 116, takes the codes of nodes 117 ... 232 and a fixed pressure, the
// last 116 input nodes a fixed pressure, and the sections name the faces of elements 1 ... 100 (and
// NET - 99 ... NET) on the tetrahedra that have them.
TEST(RefineConvert, FixedModelSectionsOnABlockOfOneHundredBricks) {
    Mesh mesh;
    for (int z = 0; z <= 1; ++z)
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i)
                mesh.node({0.1 * i, 0.1 * j, 0.1 * z});
    for (int n = 117; n <= 232; n += 3) // some velocity constraints behind the inlet layer
        mesh.id[6 * (n - 1) + (n % 3)] = 0;
    auto at = [](int i, int j, int z) { return 1 + i + 11 * j + 121 * z; };
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
            mesh.brick({at(i, j, 0), at(i + 1, j, 0), at(i + 1, j + 1, 0), at(i, j + 1, 0), at(i, j, 1),
                        at(i + 1, j, 1), at(i + 1, j + 1, 1), at(i, j + 1, 1)});
    for (const char* name : {"T5H6", "HEX21", "T10H5"}) {
        SCOPED_TRACE(name);
        const MemberInfo& m = *std::find_if(members().begin(), members().end(),
                                            [&](const MemberInfo& x) { return std::string(x.name) == name; });
        ScratchDir dir("model");
        const Result r = convert(m, mesh, RefineModel{});
        ASSERT_EQ(r.stop.kind(), StopKind::Normal) << r.stop.message();
        for (int n = 1; n <= 242; ++n) {
            const bool inlet = n <= 116, outlet = n > 242 - 116;
            EXPECT_EQ(r.kodr[4 * (n - 1) + 3], inlet || outlet ? 1 : 0) << n;
            for (int d = 0; d < 3; ++d) {
                const int from = inlet ? n + 116 : n;
                EXPECT_EQ(r.kodr[4 * (n - 1) + d], mesh.id[6 * (from - 1) + d] == 0 ? 1 : 0) << n << " " << d;
            }
        }
        const Parsed p = parse(m, r.rec);
        const auto& pres = p.sections.at("C numzad pressure");
        ASSERT_EQ(pres.size(), m.kind == Kind::Hex21 ? 232u : 116u);
        for (std::size_t j = 0; j < pres.size(); ++j) {
            const auto f = cut_fields(pres[j], {5, 5, 5, 10});
            EXPECT_EQ(int_field(f[0]),
                      j < 116 ? static_cast<long>(j + 1) : static_cast<long>(242 - (j - 116)));
            EXPECT_EQ(int_field(f[1]), 4);
            EXPECT_EQ(real_field(f[3]), j < 116 ? 1.0 : 0.0);
        }
        const auto kept = kept_nodes(r);
        // Records [begin, end) of a section name the faces of elements first, first + 1, ... (per
        // records an element), each on the element's tetrahedron (or hexahedron) and on the plane z.
        auto check_faces = [&](const std::string& heading, int width, std::size_t begin, std::size_t end,
                               int per, double z) {
            const auto& faces = p.sections.at(heading);
            ASSERT_GE(faces.size(), end) << heading;
            for (std::size_t i = begin; i < end; ++i) {
                const auto f = int_fields(faces[i], width);
                const std::size_t elem = static_cast<std::size_t>(f[0]);
                ASSERT_GE(elem, 1u);
                ASSERT_LE(elem, p.elements.size());
                const auto& e = p.elements[elem - 1];
                const long k = m.kind == Kind::Hex21 ? f[0] : (f[0] - 1) / m.s + 1;
                EXPECT_EQ(k, 1 + static_cast<long>((i - begin) / per));
                const std::size_t corners = m.kind == Kind::Hex21 ? 9 : 5;
                EXPECT_EQ(f.size(), m.kind == Kind::Hex21 ? 5u : 4u);
                for (std::size_t j = 1; j < f.size(); ++j) {
                    EXPECT_NE(std::find(e.begin() + 1, e.begin() + corners, f[j]), e.begin() + corners)
                        << heading << ": node " << f[j] << " is no corner of element " << f[0];
                    EXPECT_EQ(kept.at(f[j])[2], z);
                }
            }
        };
        if (m.kind == Kind::Hex21) {
            EXPECT_EQ(p.sections.at("C boundary conditions pressure").size(), 200u);
            check_faces("C boundary conditions pressure", 5, 0, 100, 1, 0.1);
            check_faces("C boundary conditions pressure", 5, 100, 200, 1, 0.0);
        } else if (m.kind == Kind::Tet5) {
            EXPECT_EQ(p.sections.at("C boundary conditions pressure inlet").size(), 200u);
            EXPECT_EQ(p.sections.at("C boundary conditions pressure outlet").size(), 200u);
            check_faces("C boundary conditions pressure inlet", 10, 0, 200, 2, 0.1);
            check_faces("C boundary conditions pressure outlet", 10, 0, 200, 2, 0.0);
        } else {
            EXPECT_EQ(p.sections.at("C boundary conditions pressure").size(), 200u);
            check_faces("C boundary conditions pressure", 10, 0, 200, 2, 0.1);
        }
    }
}

// Arguments outside what the routine can read or write stop it with a message naming the routine
// and the value, before the arrays or "MERGE.DAT" are touched.
TEST(RefineConvert, ArgumentsOutsideTheArraysStopBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        int member;
        Mesh mesh;
        RefineModel model;
        int NNEL;
        const char* message;
    };
    Mesh bad_node = unit_cube();
    bad_node.nel[6] = 9;
    Mesh zero_node = unit_cube();
    zero_node.nel[0] = 0;
    Mesh short_nel = unit_cube();
    short_nel.NET = 2;
    const Case cases[] = {
        {"the default model on one brick", 0, unit_cube(), RefineModel{}, 8, "NP = 8"},
        {"too few loaded elements", 1, unit_cube(), RefineModel{0, 100}, 8, "NET = 1"},
        {"a corner beyond NP", 2, bad_node, RefineModel{0, 0}, 8, "names node 9"},
        {"a corner numbered 0", 3, zero_node, RefineModel{0, 0}, 8, "names node 0"},
        {"NEL shorter than NET records", 4, short_nel, RefineModel{0, 0}, 8, "NEL"},
        {"NNEL below 8", 5, unit_cube(), RefineModel{0, 0}, 7, "NNEL = 7"},
        {"NNEL above L", 4, unit_cube(), RefineModel{0, 0}, 14, "NNEL = 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MemberInfo& m = members()[c.member];
        ScratchDir dir("refinebad");
        const Result r = convert(m, c.mesh, c.model, c.NNEL);
        EXPECT_EQ(r.stop.kind(), StopKind::Fatal);
        EXPECT_NE(r.stop.message().find(m.name), std::string::npos) << r.stop.message();
        EXPECT_NE(r.stop.message().find(c.message), std::string::npos) << r.stop.message();
        EXPECT_FALSE(r.file);
        EXPECT_EQ(r.NP, c.mesh.NP);
        EXPECT_TRUE(std::all_of(r.numr.begin(), r.numr.end(), [](int v) { return v == -7; }));
    }
    // Work arrays smaller than N.
    ScratchDir dir("refinework");
    const Mesh mesh = unit_cube();
    std::vector<std::int32_t> numr(25), nelr(26), kodr(4 * 26), nord(26);
    std::vector<double> cordr(3 * 26);
    std::int32_t NP = 8;
    vykf::Run run(16);
    const RunStop stop = run_to_stop([&] {
        vykf::T10H5(run,
                    vykf::RefineArgs{.CORD = mesh.cord,
                                     .NEL = mesh.nel,
                                     .NNEL = 8,
                                     .NP = NP,
                                     .NET = 1,
                                     .ID = mesh.id,
                                     .NUMR = numr,
                                     .NELR = nelr,
                                     .CORDR = cordr,
                                     .KODR = kodr,
                                     .NORD = nord},
                    {0, 0});
    });
    EXPECT_EQ(stop.kind(), StopKind::Fatal);
    EXPECT_NE(stop.message().find("NUMR"), std::string::npos) << stop.message();
}

} // namespace
