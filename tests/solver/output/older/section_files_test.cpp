// The section files of brick ducts read (and solved) by the real input phase, parsed back dataset by
// dataset: the section nodes in section coordinates, the section faces, the velocities in section
// axes and the element pressures against the model's own results.
#include "solver/output/older/section_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "solver/base/run_stop.h"
#include "tests/solver/output/brick_grid.h"
#include "tests/solver/output/solved_model.h"
#include "tests/solver/text_files.h"
#include "tests/solver/unv_text.h"

namespace vykf {
namespace {

namespace fs = std::filesystem;
using testing_support::datasets;
using testing_support::LayeredDuct;
using testing_support::Lines;
using testing_support::read_file;
using testing_support::reals;
using testing_support::ScratchDir;
using testing_support::SolvedModel;

// The digits written keep six significant places (1PE13.5, E13.5).
void expect_close(double written, double exact, const std::string& what) {
    EXPECT_NEAR(written, exact, 5.01e-6 * std::fabs(exact) + 1e-12) << what;
}

SectionResults results_of(const SolvedModel& s) {
    SectionResults r;
    r.GNODE = s.GNODE;
    r.NEL = s.NEL;
    r.CORD = s.CORD;
    r.PRESE = s.PRESE;
    r.heading = s.heading;
    r.time = s.time;
    r.step = s.step;
    r.NP2DMX = s.NP2DMX;
    r.IDPRIT = 1;
    r.PENALT = 1e7;
    return r;
}

// Dataset 15 of a section: the node labels first ... first + count - 1 with the coordinates
// `at(node)`.
template <class At> void expect_nodes(const Lines& d, int first, int count, At at) {
    ASSERT_EQ(d[0], "    15");
    ASSERT_EQ(static_cast<int>(d.size()), count + 1);
    for (int i = 0; i < count; ++i) {
        const auto v = reals(d[i + 1]);
        ASSERT_EQ(v.size(), 7u);
        const int n = static_cast<int>(v[0]);
        EXPECT_EQ(n, first + i);
        EXPECT_EQ(v[1], 0);
        EXPECT_EQ(v[2], 0);
        EXPECT_EQ(v[3], 8);
        const std::array<double, 3> c = at(n);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(v[4 + k], c[k], 5.01e-6 * std::fabs(c[k]) + 1e-14) << "node " << n;
    }
}

// Dataset 71 of 4-node plane elements: labels and the nodes `nodes(e)`.
template <class Nodes> void expect_faces(const Lines& d, const std::vector<int>& labels, Nodes nodes) {
    ASSERT_EQ(d[0], "    71");
    ASSERT_EQ(d.size(), 1 + 2 * labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto h = reals(d[1 + 2 * i]);
        EXPECT_EQ(h, (std::vector<double>{static_cast<double>(labels[i]), 27, 44, 1, 1, 8, 4}));
        const std::array<int, 4> q = nodes(labels[i]);
        EXPECT_EQ(reals(d[2 + 2 * i]),
                  (std::vector<double>{static_cast<double>(q[0]), static_cast<double>(q[1]),
                                       static_cast<double>(q[2]), static_cast<double>(q[3])}))
            << "element " << labels[i];
    }
}

// The eight header records of a result dataset after its number.
void expect_head(const Lines& d, const std::string& heading, const std::vector<std::string>& texts,
                 const std::vector<double>& rec6, const std::vector<double>& rec7, double time) {
    EXPECT_EQ(d[1], heading.substr(0, 80));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(d[2 + i], texts[i]);
    EXPECT_EQ(reals(d[2 + texts.size()]), rec6);
    EXPECT_EQ(reals(d[3 + texts.size()]), rec7);
    EXPECT_NEAR(reals(d[4 + texts.size()])[0], time, 1e-12);
}

std::vector<std::string> english(int step) {
    char s[11];
    std::snprintf(s, sizeof s, "%10d", step);
    return {"NODAL VELOSITIES AND ANGLE VELOSITIES", "DATE AND TIME", "EMPTY",
            std::string("LOAD CASE         :") + s};
}
std::vector<std::string> serbian_pressures(int step) {
    char s[11];
    std::snprintf(s, sizeof s, "%10d", step);
    return {"PRITISCI U FLUIDU", "DATUM I VREME", "PRAZNA", std::string("SLUCAJ OPTERECENJA:") + s};
}

// The element records of dataset 57: element, 1, 4, 6 and four lines of PRESE(1, e) and five zeros.
void expect_pressures(const Lines& d, std::size_t from, const std::vector<int>& elements,
                      const SolvedModel& s) {
    ASSERT_EQ(d.size(), from + 5 * elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const int e = elements[i];
        EXPECT_EQ(reals(d[from + 5 * i]), (std::vector<double>{static_cast<double>(e), 1, 4, 6}));
        for (int j = 1; j <= 4; ++j) {
            const auto v = reals(d[from + 5 * i + j]);
            ASSERT_EQ(v.size(), 6u);
            expect_close(v[0], s.PRESE[e - 1], "PRESE of element " + std::to_string(e));
            EXPECT_EQ(v[1] + v[2] + v[3] + v[4] + v[5], 0.0);
        }
    }
}

// The layered duct: its section axes are t = (0, -1, 0) and n = (-1, 0, 0), so a node has the section
// coordinates (-Y, Z, 0) and the velocity (-Vy, Vz, -Vx).
std::array<double, 3> section_xyz(const SolvedModel& s, int n) {
    return {-s.x(n, 1), s.x(n, 2), 0.0};
}

TEST(SectionFiles, BifurcationSectionsOfTheMeshFamily) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(32), 0);
    ASSERT_EQ(s.NP, 2112);
    ASSERT_EQ(s.NET, 1550);
    BIFSEC(s.run(), s.NEL, s.CORD, s.NP2DMX);
    for (int i = 1; i <= 3; ++i) {
        const std::string file = std::string("BIFURCA.") + static_cast<char>('A' + i - 1);
        const auto ds = datasets(read_file(file));
        ASSERT_EQ(ds.size(), 2u) << file;
        expect_nodes(ds[0], 660 * i + 1, 66, [&](int n) { return section_xyz(s, n); });
        std::vector<int> labels;
        for (int e = 500 * i + 1; e <= 500 * i + 50; ++e)
            labels.push_back(e);
        expect_faces(ds[1], labels, [&](int e) {
            const int* r = &s.NEL[9 * (e - 1)];
            return std::array<int, 4>{r[0], r[1], r[2], r[3]};
        });
    }
}

TEST(SectionFiles, CollinearReferenceNodesSkipTheSectionWithAMessage) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(32), 0);
    // The third node of element 1001 moved onto the line of its first two.
    const int* r = &s.NEL[9 * 1000];
    for (int d = 0; d < 3; ++d)
        s.CORD[3 * (r[2] - 1) + d] = 2.0 * s.CORD[3 * (r[1] - 1) + d] - s.CORD[3 * (r[0] - 1) + d];
    s.run().units.open_memory(kListingUnit);
    BIFSEC(s.run(), s.NEL, s.CORD, s.NP2DMX);
    EXPECT_TRUE(fs::exists("BIFURCA.A"));
    EXPECT_FALSE(fs::exists("BIFURCA.B"));
    EXPECT_TRUE(fs::exists("BIFURCA.C"));
    EXPECT_NE(s.run()
                  .units.memory_text(kListingUnit)
                  .find(" *** BIFSEC: SECTION 2 SKIPPED: THE FIRST THREE NODES "
                        "OF ELEMENT 1001 ARE COINCIDENT OR COLLINEAR"),
              std::string::npos);
}

TEST(SectionFiles, SectionsOutsideTheMeshStopTheWriter) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(4), 0);
    SectionResults r = results_of(s);
    r.PENALT = 0.0;
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    int count = 0;
    const Case cases[] = {
        {"bifurcation", [&] { BIFSEC(s.run(), s.NEL, s.CORD, 8); },
         "BIFSEC: THE MESH HAS 264 NODES; ITS SECTIONS NEED 2046"},
        {"fifth section", [&] { SECOUT(s.run(), r, 5, count, 50, 0); },
         "SECOUT: SECTION 4 NEEDS ELEMENTS 151 TO 200"},
        {"no elements a section", [&] { SECOUT(s.run(), r, 1, count, 0, 0); },
         "SECOUT: THE ELEMENTS A SECTION M = 0"},
        {"too many values", [&] { PLNOUT(s.run(), r, 7); }, "STGPLN: NDV = 7 IS OUTSIDE 0 TO 6"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no stop";
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.kind(), StopKind::Fatal);
            EXPECT_NE(stop.message().find(c.message), std::string::npos) << c.what << ": " << stop.message();
        }
    }
}

TEST(SectionFiles, TubeSectionsCarryTheStepResultsInSectionAxes) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(4));
    ASSERT_EQ(s.step, 1);
    ASSERT_EQ(static_cast<int>(s.PRESE.size()), s.NET);
    const SectionResults r = results_of(s);
    int count = -1;
    SECOUT(s.run(), r, 3, count, 50, 0);
    EXPECT_EQ(count, 66);
    double vmax = 0.0;
    for (int i = 1; i <= 3; ++i) {
        const std::string file = section_file_name(1, i);
        EXPECT_EQ(file, "S001C00" + std::to_string(i) + ".UNV");
        const auto ds = datasets(read_file(file));
        ASSERT_EQ(ds.size(), 5u) << file;
        const int first = 66 * (i - 1) + 1;
        expect_nodes(ds[0], first, 66, [&](int n) { return section_xyz(s, n); });
        std::vector<int> elements;
        for (int e = 50 * (i - 1) + 1; e <= 50 * i; ++e)
            elements.push_back(e);
        expect_faces(ds[1], elements, [&](int e) {
            const int* q = &s.NEL[9 * (e - 1)];
            return std::array<int, 4>{q[0], q[1], q[2], q[3]};
        });
        // Velocities in section axes.
        const Lines& v = ds[2];
        ASSERT_EQ(v[0], "    55");
        expect_head(v, s.heading, english(1), {1, 1, 3, 11, 3, 3}, {1, 1, 1}, s.time);
        ASSERT_EQ(v.size(), 9u + 2 * 66);
        for (int k = 0; k < 66; ++k) {
            const int n = first + k;
            EXPECT_EQ(reals(v[9 + 2 * k]), std::vector<double>{static_cast<double>(n)});
            const auto w = reals(v[10 + 2 * k]);
            ASSERT_EQ(w.size(), 3u);
            expect_close(w[0], -s.g(2, n), "t.V");
            expect_close(w[1], s.g(3, n), "Vz");
            expect_close(w[2], -s.g(1, n), "n.V");
            vmax = std::max(vmax, std::fabs(w[2]));
        }
        // Element pressures.
        const Lines& p = ds[3];
        ASSERT_EQ(p[0], "    57");
        expect_head(p, s.heading, serbian_pressures(1), {1, 1, 4, 20, 2, 6}, {1, 1, 1}, s.time);
        expect_pressures(p, 9, elements, s);
        // The normal velocity as a translation, with the time 0.0.
        const Lines& t = ds[4];
        ASSERT_EQ(t[0], "    55");
        expect_head(t, s.heading, english(1), {1, 1, 3, 8, 3, 6}, {1, 1, 1}, 0.0);
        for (int k = 0; k < 66; ++k) {
            const auto w = reals(t[10 + 2 * k]);
            ASSERT_EQ(w.size(), 6u);
            EXPECT_EQ(w[0] + w[1] + w[3] + w[4] + w[5], 0.0);
            expect_close(w[2], -s.g(1, first + k), "n.V");
        }
    }
    EXPECT_GT(vmax, 0.5); // the inflow reaches the sections
}

TEST(SectionFiles, NodeCountsOfTheSectionsFollowTheFlag) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(32), 0);
    SectionResults r = results_of(s);
    r.PENALT = 0.0; // no element pressures in a data check
    for (const int flag : {0, 1}) {
        int count = 0;
        SECOUT(s.run(), r, 12, count, 50, flag);
        EXPECT_EQ(count, flag == 1 ? 72 : 66);
        int first = 1;
        for (int i = 1; i <= 12; ++i) {
            const int c = flag == 1 && i == 11 ? 71 : flag == 1 && i > 11 ? 72 : 66;
            const auto ds = datasets(read_file(section_file_name(0, i)));
            ASSERT_EQ(ds.size(), 5u);
            expect_nodes(ds[0], first, c, [&](int n) { return section_xyz(s, n); });
            EXPECT_EQ(ds[3].size(), 9u) << "no element pressures with PENALT at most 1.0";
            first += c;
        }
        EXPECT_EQ(first - 1, flag == 1 ? 803 : 792);
    }
}

TEST(SectionFiles, NamesAreDistinctForEveryStepAndSection) {
    EXPECT_EQ(section_file_name(7, 3), "S007C003.UNV");
    EXPECT_EQ(section_file_name(1000, 12), "S1000C012.UNV");
    EXPECT_NE(section_file_name(1000, 1), section_file_name(2000, 1));
    EXPECT_NE(section_file_name(1, 1000), section_file_name(1, 2000));
    EXPECT_EQ(plane_file_name(40), "PLANE040.UNV");
    EXPECT_NE(plane_file_name(1040), plane_file_name(2040));
}

TEST(SectionFiles, PlaneCutAtZZero) {
    ScratchDir dir;
    // z from -0.2 to 0.3: the node layer k = 2 lies at z = 0; the elements of k = 1 have their
    // entries 1, 2, 5, 6 there, those of k = 2 their entries 3, 4, 7, 8.
    SolvedModel s = testing_support::solve(LayeredDuct(4, -0.2));
    const SectionResults r = results_of(s);
    PLNOUT(s.run(), r, 4);
    const auto ds = datasets(read_file("PLANE001.UNV"));
    ASSERT_EQ(ds.size(), 5u);
    std::vector<int> in_plane;
    for (int n = 1; n <= s.NP; ++n)
        if (s.x(n, 2) == 0.0)
            in_plane.push_back(n);
    ASSERT_EQ(in_plane.size(), 44u);
    // Nodes with their own coordinates.
    ASSERT_EQ(ds[0].size(), 45u);
    for (std::size_t i = 0; i < in_plane.size(); ++i) {
        const auto v = reals(ds[0][i + 1]);
        EXPECT_EQ(v[0], in_plane[i]);
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(v[4 + d], s.x(in_plane[i], d), 1e-12 + 5.01e-6 * std::fabs(s.x(in_plane[i], d)));
    }
    // Faces: the cycles of the face nodes.
    std::vector<int> faces;
    for (int e = 1; e <= s.NET; ++e) {
        const int k = (e - 1) / 10 % 5;
        if (k == 1 || k == 2)
            faces.push_back(e);
    }
    expect_faces(ds[1], faces, [&](int e) {
        const int* q = &s.NEL[9 * (e - 1)];
        return (e - 1) / 10 % 5 == 1 ? std::array<int, 4>{q[0], q[1], q[5], q[4]}
                                     : std::array<int, 4>{q[2], q[3], q[7], q[6]};
    });
    // vx, vy of the nodes in the plane.
    const Lines& v = ds[2];
    expect_head(v, s.heading, english(1), {1, 1, 3, 11, 3, 2}, {1, 1, 1}, s.time);
    ASSERT_EQ(v.size(), 9u + 2 * in_plane.size());
    double vmax = 0.0;
    for (std::size_t i = 0; i < in_plane.size(); ++i) {
        const int n = in_plane[i];
        EXPECT_EQ(reals(v[9 + 2 * i]), std::vector<double>{static_cast<double>(n)});
        const auto w = reals(v[10 + 2 * i]);
        ASSERT_EQ(w.size(), 2u);
        expect_close(w[0], s.g(1, n), "vx");
        expect_close(w[1], s.g(2, n), "vy");
        vmax = std::max(vmax, w[0]);
    }
    EXPECT_GT(vmax, 0.5);
    expect_pressures(ds[3], 9, faces, s);
    // NDV = 4 nodal values, zeros after them.
    const Lines& t = ds[4];
    expect_head(t, s.heading, english(1), {1, 1, 3, 8, 3, 6}, {1, 1, 1}, 0.0);
    for (std::size_t i = 0; i < in_plane.size(); ++i) {
        const auto w = reals(t[10 + 2 * i]);
        ASSERT_EQ(w.size(), 6u);
        for (int j = 1; j <= 4; ++j)
            expect_close(w[j - 1], s.g(j, in_plane[i]), "value " + std::to_string(j));
        EXPECT_EQ(w[4] + w[5], 0.0);
    }
}

// A node within 1.0E-8 of the plane is one of its nodes; within 1.0E-5 it still counts for the faces
// of its elements; an element with three nodes in the plane has no face there.
TEST(SectionFiles, PlaneTolerancesOfNodesAndFaces) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(4, -0.2), 0);
    const int* q = &s.NEL[9 * 10]; // element 11, k = 1: entries 1, 2, 5, 6 at z = 0
    s.CORD[3 * (q[0] - 1) + 2] = 5.0e-9;
    s.CORD[3 * (q[1] - 1) + 2] = 2.0e-8;
    int list[21], count = 0;
    PLNFAC(s.NEL, 8, s.CORD, 0.0, list, count, 11);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{q[0], q[1], q[5], q[4]}));
    s.run().units.open_memory(90);
    TGRPLN(s.run(), s.CORD, 1, s.NP, 90, 0.0);
    const auto ds = datasets(s.run().units.memory_text(90));
    bool first = false, second = false;
    for (std::size_t i = 1; i < ds[0].size(); ++i) {
        const int n = static_cast<int>(reals(ds[0][i])[0]);
        first = first || n == q[0];
        second = second || n == q[1];
    }
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    s.CORD[3 * (q[1] - 1) + 2] = 2.0e-5; // now three nodes: no face
    PLNFAC(s.NEL, 8, s.CORD, 0.0, list, count, 11);
    EXPECT_EQ(count, 3);
    PLNFAC(s.NEL, 0, s.CORD, 0.0, list, count, 11);
    EXPECT_EQ(count, 0);
}

// The head of the velocity datasets by analysis kind, result kind and language.
TEST(SectionFiles, DatasetHeadsByKindAndLanguage) {
    ScratchDir dir;
    SolvedModel s = testing_support::solve(LayeredDuct(4));
    SectionResults r = results_of(s);
    r.time = 0.25;
    r.step = 7;
    const double n[3] = {0.0, 0.0, 1.0}, t[3] = {1.0, 0.0, 0.0};
    struct Case {
        int kind, result, ilang;
        std::vector<std::string> texts;
        std::vector<double> rec6;
        std::vector<std::vector<double>> rec7; // none, or one record
        double last_time;
    };
    const Case cases[] = {
        {1,
         1,
         0,
         {"CVORNE BRZINE I UGAONE BRZINE", "DATUM I VREME", "PRAZNA", "SLUCAJ OPTERECENJA:         7"},
         {1, 1, 3, 11, 3, 3},
         {{1, 1, 7}},
         0.0},
        {2,
         0,
         1,
         {"NODAL TRANSLATIONS AND ROTATIONS", "DATE AND TIME", "EMPTY", "LOAD CASE         :         7"},
         {1, 4, 3, 8, 3, 3},
         {{2, 1, 7, 7}},
         0.25},
        {0,
         2,
         1,
         {"NODAL ACCELERATIONS AND ANGLE ACCELERATIONS", "DATE AND TIME", "EMPTY",
          "LOAD CASE         :         7"},
         {1, 1, 3, 12, 3, 3},
         {},
         0.0},
        {1,
         5,
         1,
         {"DATE AND TIME", "EMPTY", "LOAD CASE         :         7"},
         {1, 1, 3, 0, 3, 3},
         {{1, 1, 7}},
         0.0},
        {1, 1, 2, {}, {1, 1, 3, 11, 3, 3}, {{1, 1, 7}}, 0.0},
    };
    for (const Case& c : cases) {
        s.run().ILANG = c.ilang;
        s.run().units.open_memory(91);
        STGSEC(s.run(), r, c.kind, 91, c.result, 1, 2, 1, 1, n, t);
        const auto ds = datasets(s.run().units.memory_text(91));
        ASSERT_EQ(ds.size(), 3u);
        const std::string what = "kind " + std::to_string(c.kind) + " result " + std::to_string(c.result) +
                                 " ILANG " + std::to_string(c.ilang);
        for (const Lines* d : {&ds[0], &ds[2]}) {
            EXPECT_EQ((*d)[1], s.heading.substr(0, 80)) << what;
            for (std::size_t i = 0; i < c.texts.size(); ++i)
                EXPECT_EQ((*d)[2 + i], c.texts[i]) << what;
            std::size_t at = 2 + c.texts.size();
            const std::vector<double> last_rec6{1, c.rec6[1], 3, 8, 3, 6};
            EXPECT_EQ(reals((*d)[at]), d == &ds[0] ? c.rec6 : last_rec6) << what;
            for (const auto& rec : c.rec7)
                EXPECT_EQ(reals((*d)[++at]), rec) << what;
            EXPECT_NEAR(reals((*d)[at + 1])[0], d == &ds[0] ? 0.25 : c.last_time, 1e-12) << what;
        }
        // Velocities of nodes 1 and 2: (vx, vz, vz) for t = x and n = z.
        const Lines& v = ds[0];
        const std::size_t nodes = 3 + c.texts.size() + c.rec7.size();
        const auto w = reals(v[nodes + 2]);
        expect_close(w[0], s.g(1, 1), what);
        expect_close(w[2], s.g(3, 1), what);
    }
}

// The section coordinates and velocity of one node.
TEST(SectionFiles, SectionCoordinatesAndVelocityOfANode) {
    const std::vector<double> cord = {2.0, 3.0, 5.0};
    std::vector<double> gnode(12, 0.0);
    gnode[1] = 1.0, gnode[3] = -2.0, gnode[5] = 4.0;
    const double s = std::sqrt(0.5);
    const double n[3] = {s, s, 0.0}, t[3] = {0.0, 0.0, 1.0};
    double uv[2], v[3];
    SECXY(1, cord, n, uv);
    EXPECT_NEAR(uv[0], s * 2.0 + s * 3.0, 1e-15);
    EXPECT_NEAR(uv[1], -s * 2.0 + s * 3.0, 1e-15);
    SECVEL(1, n, t, v, gnode);
    EXPECT_DOUBLE_EQ(v[0], 4.0);
    EXPECT_DOUBLE_EQ(v[1], 4.0);
    EXPECT_NEAR(v[2], s * 1.0 - s * 2.0, 1e-15);
}

} // namespace
} // namespace vykf
