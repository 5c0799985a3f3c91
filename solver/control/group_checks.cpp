#include "solver/control/group_checks.h"

#include <string>

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_pass_catalogue.h"
#include "solver/elements/tet3d/g3splt.h"

namespace vykf {

namespace {

[[noreturn]] void reject(Run& run, int IUNIT, const std::string& why) {
    const std::string text = " *** ELEMENT GROUP 1 (NETIP = 3): " + why + " - STOPPING CALCULATION";
    run.out(IUNIT).list(text);
    if (IUNIT != kConsole)
        run.out(kConsole).list(text);
    stop_run(text);
}

// The table's refusal of the path the switches choose for a 3D pass.
void refuse_path(Run& run, int IUNIT, const std::string& kind, ElementPass pass) {
    if (const PathRefusal* r = refused_path(PathRefusal::Check::Input, pass, run.ISYMM, run.ISPARS))
        reject(run, IUNIT, kind + ": " + r->why);
}

} // namespace

void check_3d_group(Run& run, int IUNIT, int NET, int NP2DMX, std::span<const int> NEL, double PENALT,
                    int METOD, int IALE, int NDES) {
    const ElementPass pass = select_pass3d(METOD, IALE, PENALT, NP2DMX);
    const std::string kind = std::to_string(NP2DMX) + "-NODE ELEMENTS, PENALT = " + std::to_string(PENALT) +
                             ", METOD = " + std::to_string(METOD);
    if (pass == ElementPass::None)
        reject(run, IUNIT, kind + ": NO ELEMENT PASS SOLVES THIS COMBINATION");
    if (pass == ElementPass::G3ALE) {
        // The moving-mesh brick pass: 8- and 21-node bricks, penalty blocks for the eight corners
        // only, and an unsymmetric Newton system that the symmetric skyline cannot hold.
        if (NP2DMX != 8 && NP2DMX != 21)
            reject(run, IUNIT, kind + ": THE MOVING-MESH BRICK PASS TAKES 8- AND 21-NODE BRICKS ONLY");
        if (PENALT > 0.0 && NP2DMX > 8)
            reject(run, IUNIT,
                   kind + ": THE MOVING-MESH BRICK PASS FORMS PENALTY TERMS (PENALT > 0) FOR 8-NODE "
                          "BRICKS ONLY");
        refuse_path(run, IUNIT, kind, pass);
    }
    if (pass == ElementPass::G3HEX8 || pass == ElementPass::G3ALE) {
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 1; e <= NET; ++e) {
            const std::size_t at = static_cast<std::size_t>(e - 1) * row + 4;
            if (at < NEL.size() && NEL[at] == 0)
                reject(run, IUNIT,
                       kind + ": ELEMENT " + std::to_string(e) + " IS A TETRAHEDRON (FIFTH NODE 0); THE " +
                           (pass == ElementPass::G3ALE ? "MOVING-MESH" : "PENALTY") +
                           " BRICK PASS TAKES BRICKS ONLY");
        }
    }
    if (pass == ElementPass::G3EXIM) {
        // The explicit-implicit pass lumps over the eight nodes of bricks and solves its pressure on
        // the unsymmetric skyline pair.
        if (NP2DMX != 8)
            reject(run, IUNIT, kind + ": THE EXPLICIT-IMPLICIT PASS TAKES 8-NODE BRICKS ONLY");
        refuse_path(run, IUNIT, kind, pass);
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 1; e <= NET; ++e) {
            const std::size_t at = static_cast<std::size_t>(e - 1) * row + 4;
            if (at < NEL.size() && NEL[at] == 0)
                reject(run, IUNIT,
                       kind + ": ELEMENT " + std::to_string(e) +
                           " IS A TETRAHEDRON (FIFTH NODE 0); THE EXPLICIT-IMPLICIT PASS TAKES BRICKS ONLY");
        }
    }
    if (pass == ElementPass::G3SPLT || pass == ElementPass::G3SPL4) {
        for (int e = 1; e <= NET; ++e)
            if (!split_record_supported(NEL, e))
                reject(run, IUNIT,
                       kind + ": ELEMENT " + std::to_string(e) +
                           " IS A BRICK; THE SPLIT PASS TAKES TETRAHEDRA (FIFTH NODE 0) AND PRISMS (NODE 4 = "
                           "NODE 3, "
                           "NODE 8 = NODE 7) ONLY");
    }
    const int need = pass_element_dofs(pass, NP2DMX);
    if (need > NDES)
        reject(run, IUNIT,
               kind + ": THE ELEMENT OF " + element_pass_name(pass) + " HAS " + std::to_string(need) +
                   " DEGREES OF FREEDOM, MORE THAN NDES = " + std::to_string(NDES));
}

void check_2d_method(Run& run, int IUNIT, int NETIP, int METOD, int NDIM, int ISYMM, int ISPARS,
                     double GUSM) {
    if (NETIP != 2 || (METOD != 2 && METOD != 4))
        return;
    auto reject = [&](const std::string& why) {
        const std::string text = " *** ELEMENT GROUP 1 (NETIP = 2, METOD = " + std::to_string(METOD) +
                                 "): " + why + " - STOPPING CALCULATION";
        run.out(IUNIT).list(text);
        if (IUNIT != kConsole)
            run.out(kConsole).list(text);
        stop_run(text);
    };
    auto refuse_path = [&](ElementPass pass) {
        if (const PathRefusal* r = refused_path(PathRefusal::Check::Input, pass, ISYMM, ISPARS))
            reject(r->why);
    };
    if (METOD == 4) {
        refuse_path(ElementPass::G2SEG4);
        return;
    }
    if (NDIM != 4)
        reject("THE EXPLICIT-IMPLICIT METHOD TAKES 4-NODE ELEMENTS ONLY, NOT " + std::to_string(NDIM) +
               "-NODE");
    refuse_path(ElementPass::G2EXIM);
    if (GUSM == 0.0)
        reject("THE EXPLICIT-IMPLICIT METHOD NEEDS A NONZERO DENSITY");
}

} // namespace vykf
