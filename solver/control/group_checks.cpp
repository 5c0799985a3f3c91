#include "solver/control/group_checks.h"

#include <string>
#include <string_view>

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/tet3d/g3splt.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/elements/tet3d/tetmat.h"

namespace vykf {

namespace {

bool tetrahedral(int n) {
    return n == 4 || n == 10 || n == 11;
}

[[noreturn]] void reject(Run& run, int IUNIT, const std::string& why) {
    const std::string text = " *** ELEMENT GROUP 1 (NETIP = 3): " + why + " - STOPPING CALCULATION";
    run.out(IUNIT).list(text);
    if (IUNIT != kConsole)
        run.out(kConsole).list(text);
    stop_run(text);
}

} // namespace

const char* pass3d_name(int METOD, int IALE, double PENALT, int NP2DMX) {
    if (METOD == 2)
        return "G3EXIM";
    if (IALE == 2)
        return "G3ALE";
    if (1.0 > PENALT)
        return tetrahedral(NP2DMX) ? "G3TETR" : "G3SPLT";
    if (tetrahedral(NP2DMX))
        return "G3TETP";
    if (NP2DMX == 8 && METOD == 1)
        return "G3HEX8";
    if (NP2DMX == 8 && METOD == 4)
        return "G3SPL4";
    return "";
}

int pass3d_element_dofs(const char* pass, int NP2DMX) {
    const std::string_view p = pass;
    // The brick passes: three velocity components and the temperature of every node and the eight
    // corner pressures.
    if (p == "G3HEX8" || p == "G3ALE" || p == "G3EXIM")
        return 4 * NP2DMX + 8;
    // The tetrahedral passes: velocities and temperatures of every node, the pressures of 4 nodes
    // (11 for 11-node tetrahedra); the split passes: 4-node tetrahedra with 11 pressure slots.
    if (p == "G3TETR" || p == "G3TETP")
        return tet_element_dofs(NP2DMX);
    if (p == "G3SPLT" || p == "G3SPL4")
        return tetmat_element_dofs(4);
    return 0;
}

void check_3d_group(Run& run, int IUNIT, int NET, int NP2DMX, std::span<const int> NEL, double PENALT,
                    int METOD, int IALE, int NDES) {
    const char* pass = pass3d_name(METOD, IALE, PENALT, NP2DMX);
    const std::string kind = std::to_string(NP2DMX) + "-NODE ELEMENTS, PENALT = " + std::to_string(PENALT) +
                             ", METOD = " + std::to_string(METOD);
    if (*pass == '\0')
        reject(run, IUNIT, kind + ": NO ELEMENT PASS SOLVES THIS COMBINATION");
    if (std::string_view(pass) == "G3ALE") {
        // The moving-mesh brick pass: 8- and 21-node bricks, penalty blocks for the eight corners
        // only, and an unsymmetric Newton system that the symmetric skyline cannot hold.
        if (NP2DMX != 8 && NP2DMX != 21)
            reject(run, IUNIT, kind + ": THE MOVING-MESH BRICK PASS TAKES 8- AND 21-NODE BRICKS ONLY");
        if (PENALT > 0.0 && NP2DMX > 8)
            reject(run, IUNIT,
                   kind + ": THE MOVING-MESH BRICK PASS FORMS PENALTY TERMS (PENALT > 0) FOR 8-NODE "
                          "BRICKS ONLY");
        if (run.ISYMM == 1)
            reject(run, IUNIT,
                   kind + ": THE MOVING-MESH BRICK PASS ASSEMBLES AN UNSYMMETRIC SYSTEM; ISYMM = 1 "
                          "CANNOT HOLD IT");
    }
    if (std::string_view(pass) == "G3HEX8" || std::string_view(pass) == "G3ALE") {
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 1; e <= NET; ++e) {
            const std::size_t at = static_cast<std::size_t>(e - 1) * row + 4;
            if (at < NEL.size() && NEL[at] == 0)
                reject(run, IUNIT,
                       kind + ": ELEMENT " + std::to_string(e) + " IS A TETRAHEDRON (FIFTH NODE 0); THE " +
                           (std::string_view(pass) == "G3ALE" ? "MOVING-MESH" : "PENALTY") +
                           " BRICK PASS TAKES BRICKS ONLY");
        }
    }
    if (std::string_view(pass) == "G3EXIM") {
        // The explicit-implicit pass lumps over the eight nodes of bricks and solves its pressure on
        // the unsymmetric skyline pair.
        if (NP2DMX != 8)
            reject(run, IUNIT, kind + ": THE EXPLICIT-IMPLICIT PASS TAKES 8-NODE BRICKS ONLY");
        if (run.ISYMM == 1)
            reject(run, IUNIT,
                   kind + ": THE EXPLICIT-IMPLICIT PASS SOLVES ITS PRESSURE ON THE UNSYMMETRIC "
                          "SKYLINE (ISYMM = 1 NOT ALLOWED)");
        if (run.ISPARS == 1)
            reject(run, IUNIT, kind + ": THE EXPLICIT-IMPLICIT PASS HAS NO SPARSE PATH (ISPARS = 1)");
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 1; e <= NET; ++e) {
            const std::size_t at = static_cast<std::size_t>(e - 1) * row + 4;
            if (at < NEL.size() && NEL[at] == 0)
                reject(run, IUNIT,
                       kind + ": ELEMENT " + std::to_string(e) +
                           " IS A TETRAHEDRON (FIFTH NODE 0); THE EXPLICIT-IMPLICIT PASS TAKES BRICKS ONLY");
        }
    }
    if (std::string_view(pass) == "G3SPLT" || std::string_view(pass) == "G3SPL4") {
        for (int e = 1; e <= NET; ++e)
            if (!split_record_supported(NEL, e))
                reject(run, IUNIT,
                       kind + ": ELEMENT " + std::to_string(e) +
                           " IS A BRICK; THE SPLIT PASS TAKES TETRAHEDRA (FIFTH NODE 0) AND PRISMS (NODE 4 = "
                           "NODE 3, "
                           "NODE 8 = NODE 7) ONLY");
    }
    const int need = pass3d_element_dofs(pass, NP2DMX);
    if (need > NDES)
        reject(run, IUNIT,
               kind + ": THE ELEMENT OF " + pass + " HAS " + std::to_string(need) +
                   " DEGREES OF FREEDOM, MORE THAN NDES = " + std::to_string(NDES));
}

} // namespace vykf
