#include "solver/elements/library/small_matrix.h"

#include <cmath>

namespace vykf::elemlib {

void minv_small(double* a, int n, double& d) {
    auto at = [a, n](int i, int j) -> double& { return a[j * n + i]; };
    int l[8];
    int m[8];
    d = 1.0;
    if (n < 1)
        return;
    for (int k = 0; k < n; ++k) {
        l[k] = k;
        m[k] = k;
        double biga = at(k, k);
        for (int j = k; j < n; ++j)
            for (int i = k; i < n; ++i)
                if (std::fabs(biga) < std::fabs(at(i, j))) {
                    biga = at(i, j);
                    l[k] = i;
                    m[k] = j;
                }
        if (int r = l[k]; r > k)
            for (int c = 0; c < n; ++c) {
                const double hold = -at(k, c);
                at(k, c) = at(r, c);
                at(r, c) = hold;
            }
        if (int s = m[k]; s > k)
            for (int c = 0; c < n; ++c) {
                const double hold = -at(c, k);
                at(c, k) = at(c, s);
                at(c, s) = hold;
            }
        if (biga == 0.0) {
            d = 0.0;
            return;
        }
        for (int i = 0; i < n; ++i)
            if (i != k)
                at(i, k) /= -biga;
        for (int i = 0; i < n; ++i)
            if (i != k)
                for (int j = 0; j < n; ++j)
                    if (j != k)
                        at(i, j) = at(i, k) * at(k, j) + at(i, j);
        for (int j = 0; j < n; ++j)
            if (j != k)
                at(k, j) /= biga;
        d *= biga;
        at(k, k) = 1.0 / biga;
    }
    for (int k = n - 2; k >= 0; --k) {
        if (int r = l[k]; r > k)
            for (int c = 0; c < n; ++c) {
                const double hold = at(c, k);
                at(c, k) = -at(c, r);
                at(c, r) = hold;
            }
        if (int s = m[k]; s > k)
            for (int c = 0; c < n; ++c) {
                const double hold = at(k, c);
                at(k, c) = -at(s, c);
                at(s, c) = hold;
            }
    }
}

} // namespace vykf::elemlib
