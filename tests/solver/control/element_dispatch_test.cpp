#include "solver/control/element_dispatch.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace vykf
