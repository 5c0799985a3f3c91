#pragma once
// The boundary heat-flux records of a 2D group sorted by element, with the edge each one names.
#include "solver/elements/flow2d/flow2d_list.h"

#include <span>
#include <vector>

namespace vykf {

struct Run;

namespace flow2d {

class FluxRecords {
public:
    struct Edge {
        int record = 0;     // record number, from 1
        bool on_r = true;   // the edge lies on r = coord (else on s = coord)
        double coord = 1.0; // +1.0 or -1.0
        int code = 1;       // edge code of the point routine: 2 when field 4 is 3, else 1
        int tf = 0;         // time-function number (field 4)
    };

    // Sorts the MAXSIL records of NGPSI by element. A record that names no element of the group,
    // whose two nodes are not the end nodes of one edge of its element, or whose time function
    // does not exist is skipped, with a warning on the listing in the first iteration of the first
    // step (so the listing names it once).
    FluxRecords(Run& run, const Flow2DList& L);

    // The edges of the element e (from 1).
    std::span<const Edge> edges(int e) const;

    // The flux value of an edge: its time function at the time VVREME.
    static double value(Run& run, const Flow2DList& L, const Edge& edge);

private:
    std::vector<int> start_; // NET + 1 offsets into edges_
    std::vector<Edge> edges_;
};

} // namespace flow2d
} // namespace vykf
