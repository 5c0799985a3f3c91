#include "solver/control/element_dispatch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_pass_catalogue.h"
#include "solver/control/group_checks.h"
#include "solver/step/step_data.h"

namespace vykf {
namespace {

TEST(ElementDispatch, PassOfEachGroupKind) {
    struct Case {
        int netip, metod, iale;
        double penalt;
        int ndim;
        const char* pass;
    };
    const Case cases[] = {
        {2, 2, 2, 0.0, 4, "G2EXIM"}, // the method comes before the moving mesh
        {2, 1, 2, 0.0, 9, "G2ALE"},   {2, 4, 0, 0.0, 9, "G2SEG4"},  {2, 1, 0, 1e6, 4, "G2IMPL"},
        {3, 2, 2, 0.0, 8, "G3EXIM"},  {3, 1, 2, 0.0, 8, "G3ALE"},   {3, 1, 0, 0.5, 4, "G3TETR"},
        {3, 4, 0, 0.5, 10, "G3TETR"}, {3, 1, 0, 0.5, 11, "G3TETR"}, {3, 1, 0, 0.99, 8, "G3SPLT"},
        {3, 1, 0, 0.0, 21, "G3SPLT"}, {3, 1, 0, 1.0, 4, "G3TETP"},  {3, 4, 0, 1e6, 10, "G3TETP"},
        {3, 1, 0, 1.0, 8, "G3HEX8"},  {3, 4, 0, 1e6, 8, "G3SPL4"},  {3, 1, 0, 1e6, 21, ""},
        {3, 3, 0, 1e6, 8, ""},        {1, 1, 0, 0.0, 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            std::string(element_pass_name(select_element_pass(c.netip, c.metod, c.iale, c.penalt, c.ndim))),
            c.pass)
            << c.netip << " " << c.metod << " " << c.iale << " " << c.penalt << " " << c.ndim;
}

// A pass added to the solver: its routine, one catalogue row and one line of the rule.
constexpr ElementPass kFakePass = static_cast<ElementPass>(100);
int fake_calls = 0;
void FAKE3D_step(vykf::Run&, StepData& s) {
    ++fake_calls;
    s.NEQF = 77;
}
int fake_dofs(int NP2DMX) {
    return 5 * NP2DMX;
}
constexpr ElementPassRow kFakeRow = {
    kFakePass,
    "FAKE3D",
    3,
    nullptr,
    FAKE3D_step,
    fake_dofs,
    {{{PathRefusal::Switch::ISPARS, PathRefusal::Check::Input, "THE FAKE PASS HAS NO SPARSE PATH"}}}};
ElementPass fake_rule(int NETIP, int METOD, int IALE, double PENALT, int NDIM) {
    if (NETIP == 3 && METOD == 7)
        return kFakePass;
    return select_element_pass(NETIP, METOD, IALE, PENALT, NDIM);
}

struct Catalogue : ::testing::Test {
    // A model without equations: the skyline addresses (NEQF + 1 of them) at word 1.
    static vykf::Run& with_blocks(vykf::Run& r) {
        r.imodel(im::LMAXA) = 1;
        r.imodel(im::LMHT) = 1;
        return r;
    }
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{5000, in, out, err};
    StepData s{with_blocks(run), run.IMODEL(), run.RMODEL()};
    std::vector<ElementPassRow> rows{kElementPassCatalogue.begin(), kElementPassCatalogue.end()};
    Catalogue() {
        rows.push_back(kFakeRow);
        fake_calls = 0;
    }
};

TEST_F(Catalogue, AFakePassRegisteredThroughItsRowIsNamedDispatchedCheckedAndRefused) {
    EXPECT_STREQ(find_element_pass(kFakePass, rows)->name, "FAKE3D");
    EXPECT_EQ(find_element_pass(kFakePass), nullptr); // the solver's own catalogue has no such pass
    EXPECT_EQ(pass_element_dofs(kFakePass, 8, rows), 40);
    ASSERT_NE(refused_path(PathRefusal::Check::Input, kFakePass, 0, 1, rows), nullptr);
    EXPECT_STREQ(refused_path(PathRefusal::Check::Input, kFakePass, 0, 1, rows)->why,
                 "THE FAKE PASS HAS NO SPARSE PATH");
    EXPECT_EQ(refused_path(PathRefusal::Check::Input, kFakePass, 1, 0, rows), nullptr);
    EXPECT_EQ(refused_path(PathRefusal::Check::FirstStep, kFakePass, 0, 1, rows), nullptr);

    // The rule selects it for its group; the boundary motion runs first, then the pass.
    std::vector<std::string> calls;
    ElementPasses passes = default_element_passes(rows);
    passes.BMOT3D = [&](vykf::Run&, StepData&) { calls.push_back("BMOT3D"); };
    s.NETIP = 3;
    run.METOD = 7;
    run_element_pass(run, s, passes, fake_rule, rows);
    EXPECT_EQ(fake_calls, 1);
    EXPECT_EQ(s.NEQF, 77);
    EXPECT_EQ(calls, std::vector<std::string>{"BMOT3D"});
    // The solver's rule and catalogue do not reach it: METOD 7 selects no pass.
    run_element_pass(run, s, passes);
    EXPECT_EQ(fake_calls, 1);
}

TEST_F(Catalogue, EveryPassOfTheRuleHasOneRowAndItsRoutine) {
    const ElementPasses passes = default_element_passes();
    for (const ElementPassRow& row : kElementPassCatalogue) {
        EXPECT_EQ(find_element_pass(row.pass), &row) << row.name;
        EXPECT_STREQ(element_pass_name(row.pass), row.name);
        EXPECT_TRUE(static_cast<bool>(pass_routine(passes, row.pass))) << row.name;
        EXPECT_EQ(row.NETIP == 3, row.element_dofs != nullptr) << row.name;
    }
    EXPECT_EQ(find_element_pass(ElementPass::None), nullptr);
    EXPECT_FALSE(static_cast<bool>(pass_routine(passes, ElementPass::None)));
}

TEST_F(Catalogue, APassWithoutItsRoutineStopsTheRunNamingIt) {
    s.NETIP = 3;
    s.NDIM = 8;
    s.PENALT = 1e6;
    run.METOD = 1;
    try {
        run_element_pass(run, s, ElementPasses{});
        FAIL() << "no stop";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.message(), "*** THE ELEMENT PASS G3HEX8 (NETIP = 3, METOD = 1, NDIM = 8) IS NOT "
                                  "AVAILABLE IN THIS SOLVER - STOPPING CALCULATION");
    }
}

} // namespace
} // namespace vykf
