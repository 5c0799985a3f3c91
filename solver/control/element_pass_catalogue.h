#pragma once
// The catalogue of the element passes: one row a pass with everything the step phase and the input
// checks know of it: its value of the dispatch rule, the routine name the messages give, the group
// type it serves, its entry in the routine table and the routine built in for it, the element
// degrees of freedom it forms and the assembly paths it cannot take. The rule that selects a pass
// stays code (element_pass.h); the name, the routine lookup, the degrees of freedom and the refusals
// read the catalogue. Every lookup takes the catalogue, the solver's own by default.
#include "solver/control/element_dispatch.h"
#include "solver/control/element_pass.h"

#include <array>
#include <span>

namespace vykf {

struct Run;
struct StepData;

// One assembly path a pass cannot take: the switch that chooses it, the check that refuses it and
// the reason it gives.
struct PathRefusal {
    enum class Switch { ISYMM, ISPARS }; // the symmetric skyline, the sparse assembler
    enum class Check { Input, FirstStep };
    Switch on;
    Check at;
    const char* why; // nullptr: an unused place of the row
};

struct ElementPassRow {
    ElementPass pass;
    const char* name;
    int NETIP;
    // The pass's entry in the routine table and the routine default_element_passes() puts there;
    // a pass without an entry (nullptr) runs its routine as it is.
    StepRoutine ElementPasses::*slot;
    void (*routine)(Run&, StepData&);
    // Element degrees of freedom the pass needs in SKE for NP2DMX nodes; nullptr: not checked.
    int (*element_dofs)(int NP2DMX);
    // In the order the checks test them.
    std::array<PathRefusal, 2> refusals;
};

// The passes built into this solver, in the order of the dispatch rule.
extern const std::span<const ElementPassRow> kElementPassCatalogue;

// The row of `pass`; nullptr for None and for a pass the catalogue does not hold.
const ElementPassRow* find_element_pass(ElementPass pass,
                                        std::span<const ElementPassRow> catalogue = kElementPassCatalogue);

// The first refusal of `pass` by check `at` whose switch is 1 in ISYMM or ISPARS; nullptr when the
// path is open to the pass.
const PathRefusal* refused_path(PathRefusal::Check at, ElementPass pass, int ISYMM, int ISPARS,
                                std::span<const ElementPassRow> catalogue = kElementPassCatalogue);

// The element degrees of freedom that `pass` needs in SKE (0 for a pass without a count).
int pass_element_dofs(ElementPass pass, int NP2DMX,
                      std::span<const ElementPassRow> catalogue = kElementPassCatalogue);

} // namespace vykf
