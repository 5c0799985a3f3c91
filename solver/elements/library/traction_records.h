#pragma once
// The listing line of a surface-traction record that an element pass cannot apply.

#include <span>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/library/element_geometry.h"

namespace vykf {

inline void skip_traction_record(Run& run, int unit, int rec, int e, const std::string& why) {
    run.out(unit).list(" *** SURFACE TRACTION RECORD " + std::to_string(rec) + " (ELEMENT " +
                       std::to_string(e) + "): " + why + " - RECORD SKIPPED");
}

// "NODES a b c d" of the four face nodes of a record (entries 2 to 5).
inline std::string record_nodes(const int* g) {
    return "NODES " + std::to_string(g[1]) + " " + std::to_string(g[2]) + " " + std::to_string(g[3]) + " " +
           std::to_string(g[4]);
}

// The face 1..6 of the brick (FACEH8, records of N + 1 integers in NEL) that traction record `rec`
// (G, of element e) names; 0 when its nodes are not a face of the element, after the listing line
// when `report` is true.
inline int traction_record_face(Run& run, std::span<const int> NEL, int N, const int* G, int unit, int rec,
                                int e, bool report) {
    int face = 0;
    FACEH8(NEL, N, G, face);
    if (face >= 1 && face <= 6)
        return face;
    if (report)
        skip_traction_record(run, unit, rec, e, record_nodes(G) + " ARE NOT A FACE OF THE ELEMENT");
    return 0;
}

} // namespace vykf
