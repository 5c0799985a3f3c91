#include "solver/output/view_files.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/output/result_files.h"
#include "solver/step/step_data.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vykf {

namespace {

// The element shapes of the views.
enum class Shape {
    PrismOrTetrahedron, // entries 1, 2, 3, 5, 6, 7 when entry 4 equals entry 3, else 1 to 4
    Tetrahedron1238,    // entries 1, 2, 3, 8
    Tetrahedron1234,    // entries 1 to 4
    Hexahedron,         // entries 1 to 8
};

struct View {
    std::string_view routine, file, name;
    Shape shape;
};

double magnitude(std::span<const double> v, int node) {
    const std::size_t b = static_cast<std::size_t>(node - 1) * 3;
    return std::sqrt(v[b] * v[b] + v[b + 1] * v[b + 1] + v[b + 2] * v[b + 2]);
}

double pressure(std::span<const double> GNODE, int node) {
    return GNODE[gnode_at(kCurrent, kPressure, node)];
}

double speed(std::span<const double> GNODE, int node) {
    const double vx = GNODE[gnode_at(kCurrent, kVx, node)], vy = GNODE[gnode_at(kCurrent, kVy, node)],
                 vz = GNODE[gnode_at(kCurrent, kVz, node)];
    return std::sqrt(vx * vx + vy * vy + vz * vz);
}

// One view file: the header line, one record line an element, the closing line. `value` gives the
// value written at a node of element e.
void write_view(Run& run, const View& v, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
                std::span<const double> CORD, const std::function<double(int e, int node)>& value) {
    const int NP = static_cast<int>(CORD.size() / 3);
    open_result_file(run, kViewFileUnit, std::string(v.file));
    std::ostream& os = run.units.out(kViewFileUnit);
    os << " View \"" << v.name << "\" {\n";
    std::vector<FmtItem> items;
    std::string line;
    for (int e = 1; e <= NET; ++e) {
        auto node = [&](int k) { return record_node(v.routine, NEL, NP2DMX, e, k, NP); };
        static constexpr int prism[] = {1, 2, 3, 5, 6, 7}, tet1238[] = {1, 2, 3, 8}, tet[] = {1, 2, 3, 4},
                             hex[] = {1, 2, 3, 4, 5, 6, 7, 8};
        std::span<const int> entries;
        switch (v.shape) {
        case Shape::PrismOrTetrahedron:
            entries = node(4) == node(3) ? std::span<const int>(prism) : std::span<const int>(tet);
            break;
        case Shape::Tetrahedron1238:
            entries = tet1238;
            break;
        case Shape::Tetrahedron1234:
            entries = tet;
            break;
        case Shape::Hexahedron:
            entries = hex;
            break;
        }
        const int n = static_cast<int>(entries.size());
        const char* tag = n == 4 ? "SS(" : n == 6 ? "SI(" : "SH(";
        int nodes[8];
        for (int i = 0; i < n; ++i)
            nodes[i] = node(entries[i]);
        // A3, (3n - 1)(E13.5, A1), E13.5, A2, (n - 1)(E13.5, A1), E13.5, A2: one line.
        items.clear();
        items.emplace_back(tag);
        for (int i = 0; i < n; ++i)
            for (int d = 0; d < 3; ++d) {
                items.emplace_back(CORD[static_cast<std::size_t>(nodes[i] - 1) * 3 + d]);
                items.emplace_back(i == n - 1 && d == 2 ? "){" : ",");
            }
        for (int i = 0; i < n; ++i) {
            items.emplace_back(value(e, nodes[i]));
            items.emplace_back(i == n - 1 ? "};" : ",");
        }
        const std::string fmt = "(A3," + std::to_string(3 * n - 1) + "(E13.5,A1),E13.5,A2," +
                                std::to_string(n - 1) + "(E13.5,A1),E13.5,A2)";
        line.clear();
        format_to(line, FortranFormat::cached(fmt), items);
        os << line;
    }
    os << "};\n";
    close_result_file(run, kViewFileUnit);
}

void need_nodal(std::string_view routine, std::string_view array, std::span<const double> a, int per,
                std::span<const double> CORD) {
    need_array(routine, array, a.size(), static_cast<std::int64_t>(CORD.size() / 3) * per);
}

} // namespace

void POSOUT(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD, std::span<const double> V3AUX, std::span<const double> FWALL) {
    if (NP2DMX == 21)
        POSVEL(run, GNODE, NEL, NET, NP2DMX, CORD);
    else
        POSVLT(run, GNODE, NEL, NET, NP2DMX, CORD);
    POSPRS(run, GNODE, NEL, NET, NP2DMX, CORD);
    if (NP2DMX == 10)
        return;
    POSSHR(run, V3AUX, NEL, NET, NP2DMX, CORD);
    POSWLF(run, FWALL, NEL, NET, NP2DMX, CORD);
}

void POSPRS(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD) {
    const View v{"POSPRS", "Pressure.pos", "PressureTube", Shape::PrismOrTetrahedron};
    need_nodal(v.routine, "GNODE", GNODE, 12, CORD);
    write_view(run, v, NEL, NET, NP2DMX, CORD, [&](int, int n) { return pressure(GNODE, n); });
}

void POSVLT(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD) {
    const View v{"POSVLT", "EffectiveVelocity.pos", "EffectiveVelocityTube", Shape::PrismOrTetrahedron};
    need_nodal(v.routine, "GNODE", GNODE, 12, CORD);
    write_view(run, v, NEL, NET, NP2DMX, CORD, [&](int, int n) { return speed(GNODE, n); });
}

void POSVEL(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD) {
    const View v{"POSVEL", "EffectiveVelocity.pos", "EffectiveVelocity", Shape::Tetrahedron1238};
    need_nodal(v.routine, "GNODE", GNODE, 12, CORD);
    write_view(run, v, NEL, NET, NP2DMX, CORD, [&](int, int n) { return speed(GNODE, n); });
}

void POSSHR(Run& run, std::span<const double> V3AUX, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD) {
    const View v{"POSSHR", "ShearStress.pos", "ShearStress", Shape::PrismOrTetrahedron};
    need_nodal(v.routine, "V3AUX", V3AUX, 3, CORD);
    write_view(run, v, NEL, NET, NP2DMX, CORD, [&](int, int n) { return magnitude(V3AUX, n); });
}

void POSWLF(Run& run, std::span<const double> FWALL, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD) {
    if (NP2DMX != 8)
        return;
    const View v{"POSWLF", "WallForce.pos", "Wall Force", Shape::Hexahedron};
    need_nodal(v.routine, "FWALL", FWALL, 3, CORD);
    write_view(run, v, NEL, NET, NP2DMX, CORD, [&](int, int n) { return magnitude(FWALL, n); });
}

void POSPR5(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> NEL, int NET, int NP2DMX,
            std::span<const double> CORD) {
    const View v{"POSPR5", "Pressure.pos", "PressureTube", Shape::Tetrahedron1234};
    need_nodal(v.routine, "GNODE", GNODE, 12, CORD);
    const int NP = static_cast<int>(CORD.size() / 3);
    write_view(run, v, NEL, NET, NP2DMX, CORD,
               [&](int e, int) { return pressure(GNODE, record_node(v.routine, NEL, NP2DMX, e, 5, NP)); });
}

void POSOUT_step(Run& run, StepData& s) {
    POSOUT(run, s.GNODE, s.NEL, s.NET, s.NDIM, s.CORD, s.V3AUX, s.FWALL);
}

} // namespace vykf
