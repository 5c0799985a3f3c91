#include "solver/step/group_pass.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/step/time_function.h"

namespace vykf::group3d {

double prescribed_factor(Run& run, const ElementGroupArgs& a, int k) {
    const int fn = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 2];
    if (fn < 1 || fn > a.NTABFT)
        return 1.0;
    double f = 0.0;
    double t = a.VVREME;
    TIMFUN(run, a.TABF, f, t, a.ITFMA[static_cast<std::size_t>(fn - 1)], fn, a.NTABFT, a.IIZLAZ);
    return f;
}

void set_prescribed_values(Run& run, ElementGroupArgs& a) {
    for (int k = 1; k <= a.NUMZAD; ++k) {
        const int node = a.NZAD[static_cast<std::size_t>(k - 1) * 3];
        const int dof = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
        if (node < 1 || node > a.NP || dof < 1 || dof > 6)
            continue;
        gnode(a, kCurrent, dof, node) =
            prescribed_factor(run, a, k) * a.ZADVR[static_cast<std::size_t>(k - 1)];
    }
}

void pass_error(Run& run, const ElementGroupArgs& a, const char* pass, const std::string& why) {
    stop_pass(run, pass, why, StopEcho::listing_and_console(a.IIZLAZ));
}

int element_node(Run& run, const ElementGroupArgs& a, const char* pass, int e, int k) {
    const int n = element_record_node(a, e, k);
    if (n < 1 || n > a.NP)
        pass_error(run, a, pass,
                   "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(n) + " OUTSIDE 1 TO NP");
    return n;
}

std::span<double> element_matrix(Run& run, ElementGroupArgs& a, const char* pass, int nd) {
    const std::size_t need = static_cast<std::size_t>(nd) * static_cast<std::size_t>(nd);
    if (a.NDES < nd || a.SKE.size() < need)
        pass_error(run, a, pass,
                   "THE ELEMENT HAS " + std::to_string(nd) +
                       " DEGREES OF FREEDOM, MORE THAN NDES = " + std::to_string(a.NDES));
    return a.SKE.first(need);
}

void gather_node(ElementGroupArgs& a, int n, int i, int N, int temp0, double* xe, double* U, double* U0,
                 int* LM) {
    for (int d = 0; d < 3; ++d) {
        xe[kXeColumn * d + i] = a.CCORD[xyz_at(d + 1, n)];
        U[d * N + i] = gnode(a, kCurrent, kVx + d, n);
        U0[d * N + i] = gnode(a, kPrevious, kVx + d, n);
        LM[d * N + i] = id_of(a, kVx + d, n);
    }
    U[temp0 + i] = gnode(a, kCurrent, kTemperature, n);
    U0[temp0 + i] = gnode(a, kPrevious, kTemperature, n);
    LM[temp0 + i] = id_of(a, kTemperature, n);
}

} // namespace vykf::group3d
