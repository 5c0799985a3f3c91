#include "solver/control/group_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/card_input.h"
#include "solver/control/element_pass_catalogue.h"
#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/elements/tet3d/g3splt.h"

namespace vykf {

namespace {

constexpr std::string_view kGroup3d = "ELEMENT GROUP 1 (NETIP = 3)";

// The table's refusal of the path the switches choose for a 3D pass.
void refuse_path(Run& run, int IUNIT, const std::string& kind, ElementPass pass) {
    if (const PathRefusal* r = refused_path(PathRefusal::Check::Input, pass, run.ISYMM, run.ISPARS))
        stop_pass(run, kGroup3d, kind + ": " + r->why, StopEcho::listing_and_console(IUNIT));
}

} // namespace

void check_3d_group(Run& run, int IUNIT, int NET, int NP2DMX, std::span<const int> NEL, double PENALT,
                    int METOD, int IALE, int NDES) {
    const ElementPass pass = select_pass3d(METOD, IALE, PENALT, NP2DMX);
    const std::string kind = std::to_string(NP2DMX) + "-NODE ELEMENTS, PENALT = " + std::to_string(PENALT) +
                             ", METOD = " + std::to_string(METOD);
    if (pass == ElementPass::None)
        stop_pass(run, kGroup3d, kind + ": NO ELEMENT PASS SOLVES THIS COMBINATION",
                  StopEcho::listing_and_console(IUNIT));
    if (pass == ElementPass::G3ALE) {
        // The moving-mesh brick pass: 8- and 21-node bricks, penalty blocks for the eight corners
        // only, and an unsymmetric Newton system that the symmetric skyline cannot hold.
        if (NP2DMX != 8 && NP2DMX != 21)
            stop_pass(run, kGroup3d, kind + ": THE MOVING-MESH BRICK PASS TAKES 8- AND 21-NODE BRICKS ONLY",
                      StopEcho::listing_and_console(IUNIT));
        if (PENALT > 0.0 && NP2DMX > 8)
            stop_pass(run, kGroup3d,
                      kind + ": THE MOVING-MESH BRICK PASS FORMS PENALTY TERMS (PENALT > 0) FOR 8-NODE "
                             "BRICKS ONLY",
                      StopEcho::listing_and_console(IUNIT));
        refuse_path(run, IUNIT, kind, pass);
    }
    if (pass == ElementPass::G3HEX8 || pass == ElementPass::G3ALE) {
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 1; e <= NET; ++e) {
            const std::size_t at = static_cast<std::size_t>(e - 1) * row + 4;
            if (at < NEL.size() && NEL[at] == 0)
                stop_pass(run, kGroup3d,
                          kind + ": ELEMENT " + std::to_string(e) + " IS A TETRAHEDRON (FIFTH NODE 0); THE " +
                              (pass == ElementPass::G3ALE ? "MOVING-MESH" : "PENALTY") +
                              " BRICK PASS TAKES BRICKS ONLY",
                          StopEcho::listing_and_console(IUNIT));
        }
    }
    if (pass == ElementPass::G3EXIM) {
        // The explicit-implicit pass lumps over the eight nodes of bricks and solves its pressure on
        // the unsymmetric skyline pair.
        if (NP2DMX != 8)
            stop_pass(run, kGroup3d, kind + ": THE EXPLICIT-IMPLICIT PASS TAKES 8-NODE BRICKS ONLY",
                      StopEcho::listing_and_console(IUNIT));
        refuse_path(run, IUNIT, kind, pass);
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 1; e <= NET; ++e) {
            const std::size_t at = static_cast<std::size_t>(e - 1) * row + 4;
            if (at < NEL.size() && NEL[at] == 0)
                stop_pass(
                    run, kGroup3d,
                    kind + ": ELEMENT " + std::to_string(e) +
                        " IS A TETRAHEDRON (FIFTH NODE 0); THE EXPLICIT-IMPLICIT PASS TAKES BRICKS ONLY",
                    StopEcho::listing_and_console(IUNIT));
        }
    }
    if (pass == ElementPass::G3SPLT || pass == ElementPass::G3SPL4) {
        for (int e = 1; e <= NET; ++e)
            if (!split_record_supported(NEL, e))
                stop_pass(
                    run, kGroup3d,
                    kind + ": ELEMENT " + std::to_string(e) +
                        " IS A BRICK; THE SPLIT PASS TAKES TETRAHEDRA (FIFTH NODE 0) AND PRISMS (NODE 4 = "
                        "NODE 3, "
                        "NODE 8 = NODE 7) ONLY",
                    StopEcho::listing_and_console(IUNIT));
    }
    const int need = pass_element_dofs(pass, NP2DMX);
    if (need > NDES)
        stop_pass(run, kGroup3d,
                  kind + ": THE ELEMENT OF " + element_pass_name(pass) + " HAS " + std::to_string(need) +
                      " DEGREES OF FREEDOM, MORE THAN NDES = " + std::to_string(NDES),
                  StopEcho::listing_and_console(IUNIT));
}

void check_2d_method(Run& run, int IUNIT, int NETIP, int METOD, int NDIM, int ISYMM, int ISPARS,
                     double GUSM) {
    if (NETIP != 2 || (METOD != 2 && METOD != 4))
        return;
    const std::string group = "ELEMENT GROUP 1 (NETIP = 2, METOD = " + std::to_string(METOD) + ")";
    auto reject = [&](const std::string& why) {
        stop_pass(run, group, why, StopEcho::listing_and_console(IUNIT));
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

void check_2d_jacobians(Run& run, std::span<const int> NEL, int NET, int NDIM, std::span<const double> CORD,
                        int NP) {
    if (NDIM != 4 && NDIM != 9)
        return;
    const double g = std::sqrt(0.6);
    const double points[3] = {-g, 0.0, g};
    const std::size_t stride = static_cast<std::size_t>(NDIM) + 1;
    for (int e = 1; e <= NET; ++e) {
        double x[9] = {}, y[9] = {};
        bool complete = true;
        for (int k = 0; k < NDIM; ++k) {
            const int node = NEL[static_cast<std::size_t>(e - 1) * stride + static_cast<std::size_t>(k)];
            if (node < 1 || node > NP) {
                complete = false; // the connectivity reader names such a node
                break;
            }
            x[k] = CORD[xyz_at(1, node)];
            y[k] = CORD[xyz_at(2, node)];
        }
        if (!complete)
            continue;
        double lowest = 0.0, highest = 0.0;
        bool first = true;
        for (double r : points)
            for (double s : points) {
                double N[9], P[4], dNdr[9], dNds[9];
                quad_functions(r, s, NDIM, N, P, dNdr, dNds);
                double xr = 0, xs = 0, yr = 0, ys = 0;
                for (int k = 0; k < NDIM; ++k) {
                    xr += dNdr[k] * x[k];
                    xs += dNds[k] * x[k];
                    yr += dNdr[k] * y[k];
                    ys += dNds[k] * y[k];
                }
                const double det = xr * ys - yr * xs;
                lowest = first ? det : std::min(lowest, det);
                highest = first ? det : std::max(highest, det);
                first = false;
            }
        // Positive throughout (counterclockwise) or negative throughout (clockwise) is sound.
        if (lowest > 0.0 || highest < 0.0)
            continue;
        const double shown = std::fabs(lowest) < std::fabs(highest) ? lowest : highest;
        if (run.units.is_open(kListingUnit))
            run.out(kListingUnit)
                .write("(' *** ELEMENT',I8,': THE JACOBIAN DETERMINANT LIES BETWEEN',1PD12.4,' AND',1PD12.4,"
                       "' AT ITS GAUSS POINTS')",
                       e, lowest, highest);
        elemlib::stop_degenerate_element(run, e, shown);
    }
}

void warn_nodes_without_element(Run& run, std::span<const int> NEL, int NET, int NDIM, int NP,
                                std::span<const int> CODES) {
    std::vector<char> used(static_cast<std::size_t>(std::max(NP, 0)) + 1, 0);
    const std::size_t stride = static_cast<std::size_t>(std::max(NDIM, 0)) + 1;
    for (int e = 0; e < NET; ++e)
        for (int k = 0; k < NDIM; ++k) {
            const std::size_t at = static_cast<std::size_t>(e) * stride + static_cast<std::size_t>(k);
            const int node = at < NEL.size() ? NEL[at] : 0;
            if (node >= 1 && node <= NP)
                used[static_cast<std::size_t>(node)] = 1;
        }
    for (int node = 1; node <= NP; ++node) {
        if (used[static_cast<std::size_t>(node)])
            continue;
        for (int dof = 1; dof <= 5; ++dof)
            if (id_at(dof, node) < CODES.size() && CODES[id_at(dof, node)] == 0) {
                input_warning(
                    run, "NODE " + std::to_string(node) +
                             " HAS FREE DEGREES OF FREEDOM BUT NO ELEMENT USES IT: NOTHING DETERMINES ITS "
                             "VALUES");
                break;
            }
    }
}

} // namespace vykf
