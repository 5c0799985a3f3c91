// The element form of the sparse path (equations of each element, element matrices, vectors) and
// the residual check, each file parsed back record by record and field by field.
#include "solver/base/run_stop.h"
#include "solver/linalg/older/sparse_dumps.h"
#include "tests/solver/linalg/dump_test_support.h"

#include <filesystem>
#include <fstream>

namespace vykf {
namespace {

using testing_support::field;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::records;
using testing_support::values_of;

// Three nodes, two elements (1, 2) and (2, 3) of 2-word records plus the extra word; node 1 has
// its vy prescribed. Equations: node 1 vx 1; node 2 vx 2, vy 3; node 3 vx 4, vy 5.
struct Mesh {
    std::vector<int> ID = {1, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 4, 5, 0, 0, 0, 0};
    std::vector<int> NEL = {1, 2, 0, 2, 3, 0};
    std::vector<int> KINDS = {1, 2};
};

class SparseDumps : public testing_support::DumpTest {
protected:
    void open_scratch_units() {
        ASSERT_TRUE(run_.units.open(987, "elements.bin", {FileStatus::Replace, FileAction::ReadWrite}));
        ASSERT_TRUE(run_.units.open(988, "values.bin", {FileStatus::Replace, FileAction::Write}));
    }
    Mesh m_;
};

TEST_F(SparseDumps, NothingWithoutTheSparsePath) {
    run_.ISPARS = 0;
    const std::vector<double> S(16, 1.0), V(3, 1.0);
    SPELTW(run_, m_.NEL, 2, 3, 2, m_.ID, m_.KINDS, 5);
    SPMDMP(run_, std::span<const int>(m_.NEL).first(2), m_.ID, m_.KINDS, S);
    SPVDMP(run_, V, 3);
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(SparseDumps, ElementFormRecords) {
    run_.ISPARS = 1;
    open_scratch_units();
    // A record written before is overwritten: SPELTW rewinds its unit.
    const std::int32_t junk[3] = {7, 7, 7};
    run_.units.write_record(987, junk, sizeof junk);
    SPELTW(run_, m_.NEL, 2, 3, 2, m_.ID, m_.KINDS, 5);

    // Element 1: S(r, c) = 10 r + c over the order 4 (vx of its 2 nodes, then vy); LM = (1, 2, 0, 3).
    std::vector<double> S(16);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            S[c * 4 + r] = 10.0 * r + c;
    SPMDMP(run_, std::span<const int>(m_.NEL).first(2), m_.ID, m_.KINDS, S);
    const std::vector<double> V = {0.5, -1.5, 2.5, 9.0};
    SPVDMP(run_, V, 3);
    run_.units.close_all();

    const auto e = records(read_file("elements.bin"));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(values_of<std::int32_t>(e[0]), (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(values_of<std::int32_t>(e[1]), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(values_of<std::int32_t>(e[2]), (std::vector<std::int32_t>{2, 4, 3, 5}));

    const auto v = records(read_file("values.bin"));
    ASSERT_EQ(v.size(), 2u);
    std::vector<double> want;
    for (int c : {0, 1, 3})
        for (int r : {0, 1, 3})
            want.push_back(10.0 * r + c);
    EXPECT_EQ(values_of<double>(v[0]), want);
    EXPECT_EQ(values_of<double>(v[1]), (std::vector<double>{0.5, -1.5, 2.5}));
}

TEST_F(SparseDumps, ElementFormRefusals) {
    run_.ISPARS = 1;
    const std::vector<double> S(16, 1.0);
    EXPECT_THROW(SPMDMP(run_, std::span<const int>(m_.NEL).first(2), m_.ID, m_.KINDS, S),
                 RunStop); // unit closed
    open_scratch_units();
    const std::vector<double> short_S(15, 1.0);
    EXPECT_THROW(SPMDMP(run_, std::span<const int>(m_.NEL).first(2), m_.ID, m_.KINDS, short_S), RunStop);
    const std::vector<int> far = {1, 4};
    EXPECT_THROW(SPMDMP(run_, far, m_.ID, m_.KINDS, S), RunStop);
    EXPECT_THROW(SPELTW(run_, m_.NEL, 3, 3, 2, m_.ID, m_.KINDS, 5), RunStop); // 3 records of 3 words
    const std::vector<double> V(2, 0.0);
    EXPECT_THROW(SPVDMP(run_, V, 3), RunStop);
}

// "FULLMATR.BIN" of A = [[2, 0, 1], [0, 3, 0], [1, 0, 4]] (its zero entries not stored).
void write_matrix(const std::string& name, std::int32_t n, std::vector<std::tuple<int, int, double>> entries,
                  std::size_t cut = 0) {
    std::string b;
    auto i32 = [&](std::int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    i32(n);
    i32(static_cast<std::int32_t>(entries.size()));
    for (auto [r, c, v] : entries) {
        i32(r);
        i32(c);
        b.append(reinterpret_cast<const char*>(&v), 8);
    }
    std::ofstream(name, std::ios::binary) << b.substr(0, b.size() - cut);
}

const std::vector<std::tuple<int, int, double>> kA = {{1, 1, 2}, {1, 3, 1}, {2, 2, 3}, {3, 1, 1}, {3, 3, 4}};

TEST_F(SparseDumps, ResidualOfTheSolution) {
    write_matrix("FULLMATR.BIN", 3, kA);
    const std::vector<double> x = {1.0, 2.0, 3.0};
    std::vector<double> b = {4.0, 6.0, 10.0}; // A x = (5, 6, 13)
    SPRESC(run_, x, b, 3, "residual.txt");
    EXPECT_EQ(b, (std::vector<double>{1.0, 0.0, 3.0}));
    const auto lines = lines_of("residual.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "    1  1.000000000000D+00");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].size(), 25u);
        EXPECT_EQ(field(lines[i], 1, 5), i + 1);
        EXPECT_EQ(field(lines[i], 6, 20), b[i]);
    }
}

TEST_F(SparseDumps, ResidualRefusesBadFiles) {
    struct Case {
        const char* what;
        std::int32_t n;
        std::vector<std::tuple<int, int, double>> entries;
        std::size_t cut;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", 0, {}, 0, "cannot open \"FULLMATR.BIN\""},
        {"short", 3, kA, 5, "ends before entry 5"},
        {"other size", 4, kA, 0, "holds 4 equations"},
        {"row out of range", 3, {{1, 1, 2.0}, {4, 1, 1.0}}, 0, "the row of entry 2"},
        {"column out of range", 3, {{1, 0, 2.0}}, 0, "the column of entry 1"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("FULLMATR.BIN");
        if (std::string(c.what) != "missing")
            write_matrix("FULLMATR.BIN", c.n, c.entries, c.cut);
        std::vector<double> x(3, 1.0), b(3, 0.0);
        try {
            SPRESC(run_, x, b, 3, "residual.txt");
            ADD_FAILURE() << c.what;
        } catch (const RunStop& s) {
            EXPECT_NE(s.message().find(c.message), std::string::npos) << c.what << ": " << s.message();
        }
        EXPECT_EQ(b, std::vector<double>(3, 0.0)) << c.what;
    }
}

} // namespace
} // namespace vykf
