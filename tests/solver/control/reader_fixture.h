#pragma once
// A run whose input and listing units are memory streams holding a card text, for the card
// readers of the input phase.
#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vykf_test {

class ReaderRun {
public:
    explicit ReaderRun(const std::string& cards, std::int32_t ntot = 200000) : run(ntot, in_, out_, err_) {
        run.units.open_memory(vykf::kInputUnit, cards);
        run.units.open_memory(vykf::kListingUnit);
        run.ILANG = 1;
        run.INDFOR = 2;
    }
    std::string listing() const { return run.units.memory_text(vykf::kListingUnit); }
    std::string console() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_, err_;

public:
    vykf::Run run;
};

// Runs f and returns the message of the fatal stop it must end with.
template <class F> std::string fatal_message(F&& f) {
    try {
        f();
    } catch (const vykf::RunStop& stop) {
        EXPECT_EQ(stop.kind(), vykf::StopKind::Fatal);
        EXPECT_NE(stop.exit_status(), 0);
        return stop.message();
    }
    ADD_FAILURE() << "the run did not stop";
    return {};
}

// The lines of a text.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream is(text);
    for (std::string l; std::getline(is, l);)
        out.push_back(l);
    return out;
}

} // namespace vykf_test
