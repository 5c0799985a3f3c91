#include "solver/linalg/skyline_profile.h"

#include "solver/base/trace.h"

#include <algorithm>
#include <cstddef>

namespace vykf {

namespace {

// Column heights: the height of column q is q minus the smallest equation of any element holding q.
// Each element is walked twice (its smallest equation, then the heights), so no list is gathered.
// With kdof > 0 only ID(kdof, node) of each node counts, otherwise all NDOF entries.
void column_heights(std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL, int NE, int NNODE,
                    int NDOF, int NSTRID, int kdof) {
    const int first = kdof > 0 ? kdof - 1 : 0;
    const int last = kdof > 0 ? kdof : NDOF;
    for (int e = 0; e < NE; ++e) {
        const int* nodes = NEL.data() + static_cast<std::size_t>(e) * NSTRID;
        int ls = 0;
        for (int k = 0; k < NNODE; ++k) {
            const int node = nodes[k];
            if (node == 0)
                continue;
            const int* ids = ID.data() + static_cast<std::size_t>(node - 1) * NDOF;
            for (int m = first; m < last; ++m)
                if (ids[m] > 0 && (ls == 0 || ids[m] < ls))
                    ls = ids[m];
        }
        if (ls == 0)
            continue;
        for (int k = 0; k < NNODE; ++k) {
            const int node = nodes[k];
            if (node == 0)
                continue;
            const int* ids = ID.data() + static_cast<std::size_t>(node - 1) * NDOF;
            for (int m = first; m < last; ++m) {
                const int q = ids[m];
                if (q > 0)
                    MHT[q - 1] = std::max(MHT[q - 1], q - ls);
            }
        }
    }
}

void scheme_u(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
              int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int kdof) {
    if (NEQ <= 0) {
        NWK = 0;
        return;
    }
    std::fill_n(MHT.begin(), NEQ, 0);
    std::fill_n(MAXA.begin(), NEQ, 0);
    column_heights(MHT, ID, NEL, NE, NNODE, NDOF, NSTRID, kdof);
    MAXA[0] = 1;
    for (int j = 1; j < NEQ; ++j)
        MAXA[j] = MAXA[j - 1] + MHT[j] + 1;
    NWK = MAXA[NEQ - 1];
}

} // namespace

void MAXATE(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
            int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int /*IOUT*/) {
    scheme_u(MAXA, MHT, ID, NEL, NE, NNODE, NEQ, NWK, NDOF, NSTRID, 0);
}

void MAXAT1(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
            int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int KDOF) {
    scheme_u(MAXA, MHT, ID, NEL, NE, NNODE, NEQ, NWK, NDOF, NSTRID, KDOF);
}

void COLHTS(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
            int NE, int NNODE, int NEQ, int& NWK, int NDOF) {
    const int n1 = std::max(NEQ, 0) + 1;
    std::fill_n(MHT.begin(), n1, 0);
    std::fill_n(MAXA.begin(), n1, 0);
    column_heights(MHT, ID, NEL, NE, NNODE, NDOF, NNODE + 1, 0);
    MAXA[0] = 1;
    if (NEQ >= 1)
        MAXA[1] = 2;
    for (int j = 2; j <= NEQ; ++j)
        MAXA[j] = MAXA[j - 1] + MHT[j - 1] + 1;
    NWK = MAXA[n1 - 1] - 1;
    std::copy_n(MAXA.begin(), n1, MHT.begin());
}

// The profile routines write their name without the leading blank of the other traces.
void MAXATE(Run& run, std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID,
            std::span<const int> NEL, int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int IOUT) {
    trace(run, "MAXATE");
    MAXATE(MAXA, MHT, ID, NEL, NE, NNODE, NEQ, NWK, NDOF, NSTRID, IOUT);
}

void MAXAT1(Run& run, std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID,
            std::span<const int> NEL, int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int KDOF) {
    trace(run, "MAXATE");
    MAXAT1(MAXA, MHT, ID, NEL, NE, NNODE, NEQ, NWK, NDOF, NSTRID, KDOF);
}

} // namespace vykf
