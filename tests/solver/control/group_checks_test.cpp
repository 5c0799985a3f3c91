// The dispatch rule of the 3D passes and the input check of a 3D element group.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_pass_catalogue.h"
#include "solver/control/group_checks.h"

namespace vykf {
namespace {

TEST(Pass3D, DispatchRule) {
    struct Case {
        int METOD, IALE;
        double PENALT;
        int N;
        const char* pass;
    };
    const Case cases[] = {
        {2, 2, 1e8, 8, "G3EXIM"},    {1, 2, 1e8, 8, "G3ALE"},   {1, 0, 0.0, 4, "G3TETR"},
        {1, 0, 0.999, 10, "G3TETR"}, {1, 0, 0.0, 8, "G3SPLT"},  {1, 0, 0.0, 6, "G3SPLT"},
        {1, 0, 0.0, 21, "G3SPLT"},   {1, 0, 1.0, 11, "G3TETP"}, {1, 0, 1.0, 8, "G3HEX8"},
        {4, 0, 1e8, 8, "G3SPL4"},    {1, 0, 1e8, 21, ""},       {1, 0, 1e8, 6, ""},
        {3, 0, 1e8, 8, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(element_pass_name(select_pass3d(c.METOD, c.IALE, c.PENALT, c.N)), c.pass)
            << c.METOD << " " << c.IALE << " " << c.PENALT << " " << c.N;
    EXPECT_EQ(pass_element_dofs(ElementPass::G3HEX8, 8), 40);
}

struct GroupCheck : ::testing::Test {
    std::istringstream in;
    std::ostringstream out, err;
    vykf::Run run{1000, in, out, err};
    GroupCheck() { run.units.open_memory(56); }
    std::string listing() const { return run.units.memory_text(56); }
};

TEST_F(GroupCheck, PassesWithoutElementAreRejectedNamingTheGroup) {
    const std::vector<int> nel21(22, 1), nel6(7, 1);
    EXPECT_THROW(check_3d_group(run, 56, 1, 21, nel21, 1e8, 1, 0, 45), RunStop);
    EXPECT_NE(listing().find("ELEMENT GROUP 1 (NETIP = 3): 21-NODE ELEMENTS"), std::string::npos)
        << listing();
    EXPECT_THROW(check_3d_group(run, 56, 1, 6, nel6, 1e8, 1, 0, 45), RunStop);
    EXPECT_NE(out.str().find("NO ELEMENT PASS SOLVES THIS COMBINATION"), std::string::npos);
}

TEST_F(GroupCheck, TetrahedraInTheBrickPassAreRejected) {
    std::vector<int> nel(18, 1);
    nel[9 + 4] = 0; // element 2: fifth node 0
    EXPECT_THROW(check_3d_group(run, 56, 2, 8, nel, 1e8, 1, 0, 45), RunStop);
    EXPECT_NE(listing().find("ELEMENT 2 IS A TETRAHEDRON"), std::string::npos) << listing();
    // The mixed split pass takes them.
    EXPECT_NO_THROW(check_3d_group(run, 56, 2, 8, nel, 0.0, 1, 0, 45));
}

TEST_F(GroupCheck, BrickGroupNeedsRoomForItsElement) {
    const std::vector<int> nel(9, 1);
    EXPECT_NO_THROW(check_3d_group(run, 56, 1, 8, nel, 1e8, 1, 0, 45));
    EXPECT_THROW(check_3d_group(run, 56, 1, 8, nel, 1e8, 1, 0, 32), RunStop);
    EXPECT_NE(listing().find("40 DEGREES OF FREEDOM, MORE THAN NDES = 32"), std::string::npos) << listing();
}

} // namespace
} // namespace vykf
