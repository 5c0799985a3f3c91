#pragma once
// Card files for the whole-program tests, made from those of tests/data by replacing a few texts,
// and the names and lines of the test data that such edits start from.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/solver/text_files.h"

namespace vykf::testing_support {

// Each edit replaces the first place of its first text with its second.
using Edits = std::vector<std::pair<std::string, std::string>>;

// The card file `fixture` of tests/data with the edits made; a fixture that cannot be read or a
// text that is not in it fails the test.
inline std::string edited_cards(const std::string& fixture, const Edits& edits) {
    std::string text = read_file(std::filesystem::path(TEST_DATA_DIR) / fixture);
    EXPECT_FALSE(text.empty()) << fixture;
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << fixture << ": no \"" << from << "\"";
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

inline const char* const kPoiseuille = "flow2d/poiseuille9_mixed.dat";
inline const char* const kSegregated = "flow2d/poiseuille9_segregated.dat";
inline const char* const kExplicit = "flow2d/channel4_inlet_exim.dat";

// Lines of the plane Poiseuille card file: the time-step card, the basic data card and the
// viscosity card.
inline const std::string kSteps = "NKORP,DT\n    1 1.000e+00\n";
inline const std::string kData =
    "    1    0    0   30 0.000e+00 1.000e-08    1    1    0    0    0 0.000e+00";
inline const std::string kViscosity = " 0.000e+00 0.000e+00 0.000e+00 5.000e-02 0.000e+00 0.000e+00";

} // namespace vykf::testing_support
