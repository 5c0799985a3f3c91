#include "solver/elements/flow2d/flux_records.h"

#include "solver/base/run.h"
#include "solver/step/time_function.h"

#include <algorithm>

namespace vykf::flow2d {

FluxRecords::FluxRecords(Run& run, const Flow2DList& L) {
    if (L.MAXSIL < 1 || L.NET < 1)
        return;
    const bool report = L.KKORAK <= 1 && L.ITER == 0;
    auto warn = [&](int rec, const std::int32_t* f, const char* why) {
        if (report)
            run.out(L.IIZLAZ).write("(' *** WARNING: BOUNDARY RECORD',I6,' (ELEMENT',I8,', NODES',2I8,"
                                    "', FUNCTION',I4,') ',A,'; THE RECORD IS SKIPPED')",
                                    rec, f[0], f[1], f[2], f[3], why);
    };
    std::vector<Edge> found;
    std::vector<int> elem;
    found.reserve(L.MAXSIL);
    elem.reserve(L.MAXSIL);
    const int stride = L.NDIM + 1;
    for (int rec = 1; rec <= L.MAXSIL; ++rec) {
        const std::int32_t* f = L.NGPSI.data() + static_cast<std::size_t>(rec - 1) * 8;
        const int e = f[0];
        if (e < 1 || e > L.NET) {
            warn(rec, f, "NAMES NO ELEMENT OF THE GROUP");
            continue;
        }
        const std::int32_t* c = L.NEL.data() + static_cast<std::size_t>(e - 1) * stride;
        const int a = f[1], b = f[2];
        auto is = [&](int p, int q) { return (a == c[p] && b == c[q]) || (a == c[q] && b == c[p]); };
        Edge edge;
        edge.record = rec;
        if (is(0, 3))
            edge.on_r = true, edge.coord = 1.0;
        else if (is(1, 2))
            edge.on_r = true, edge.coord = -1.0;
        else if (is(2, 3))
            edge.on_r = false, edge.coord = -1.0;
        else if (is(0, 1))
            edge.on_r = false, edge.coord = 1.0;
        else {
            warn(rec, f, "IS NOT AN EDGE OF ITS ELEMENT");
            continue;
        }
        edge.tf = f[3];
        if (edge.tf < 1 || edge.tf > L.NTABFT) {
            warn(rec, f, "HAS NO SUCH TIME FUNCTION");
            continue;
        }
        edge.code = edge.tf == 3 ? 2 : 1;
        found.push_back(edge);
        elem.push_back(e);
    }
    // Counting sort by element, records of one element in card order.
    start_.assign(static_cast<std::size_t>(L.NET) + 1, 0);
    for (int e : elem)
        ++start_[e];
    for (int e = 1; e <= L.NET; ++e)
        start_[e] += start_[e - 1];
    edges_.resize(found.size());
    std::vector<int> next(start_.begin(), start_.end() - 1);
    for (std::size_t k = 0; k < found.size(); ++k)
        edges_[next[elem[k] - 1]++] = found[k];
}

std::span<const FluxRecords::Edge> FluxRecords::edges(int e) const {
    if (start_.empty())
        return {};
    return std::span<const Edge>(edges_).subspan(start_[e - 1], start_[e] - start_[e - 1]);
}

double FluxRecords::value(Run& run, const Flow2DList& L, const Edge& edge) {
    double f = 0.0;
    double t = L.VVREME;
    const int k = edge.tf;
    TIMFUN(run, L.TABF, f, t, L.ITFMA[k - 1], k, L.NTABFT, L.IIZLAZ);
    return f;
}

} // namespace vykf::flow2d
