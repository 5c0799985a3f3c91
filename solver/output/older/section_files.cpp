#include "solver/output/older/section_files.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/trace.h"
#include "solver/output/result_files.h"
#include "solver/output/unv_dataset.h"
#include "solver/output/unv_mesh.h"

#include <cmath>
#include <string>

namespace vykf {

namespace {

constexpr double kNodeInPlane = 1.0e-8; // a node lies in the plane
constexpr double kFaceInPlane = 1.0e-5; // a node counts for the face test of its element

int nodes_of(std::span<const double> CORD) {
    return static_cast<int>(CORD.size() / 3);
}
int elements_of(std::span<const std::int32_t> NEL, int NP2DMX) {
    return NP2DMX >= 0 ? static_cast<int>(NEL.size() / (static_cast<std::size_t>(NP2DMX) + 1)) : 0;
}
double coord(std::span<const double> CORD, int k, int d) {
    return CORD[static_cast<std::size_t>(k - 1) * 3 + d];
}
double value(std::span<const double> GNODE, int k, int dof) {
    return GNODE[gnode_at(kCurrent, dof, k)];
}

// At least three digits, all of them when the number has more.
std::string digits3(int number) {
    std::string d = std::to_string(number < 0 ? 0 : number);
    return d.size() < 3 ? std::string(3 - d.size(), '0') + d : d;
}

// Stops the run unless first ... last lies in 1 ... count.
void need_range(std::string_view routine, std::string_view what, int first, int last, int count) {
    if (first < 1 || last < first || last > count)
        writer_stop(routine, "THE " + std::string(what) + " " + std::to_string(first) + " TO " +
                                 std::to_string(last) + " ARE NOT AMONG THE " + std::string(what) + " 1 TO " +
                                 std::to_string(count));
}

// Checks the nodes of every element of the range (so the writers below read only model nodes).
void need_element_nodes(std::string_view routine, std::span<const std::int32_t> NEL, int NP2DMX, int first,
                        int last, int NP) {
    for (int e = first; e <= last; ++e)
        for (int k = 1; k <= NP2DMX; ++k)
            record_node(routine, NEL, NP2DMX, e, k, NP);
}

// Checks what the result datasets read.
void need_results(std::string_view routine, const SectionResults& r) {
    const int np = nodes_of(r.CORD);
    const int net = elements_of(r.NEL, r.NP2DMX);
    need_array(routine, "GNODE", r.GNODE.size(), 12LL * np);
    if (r.IDPRIT < 1)
        writer_stop(routine, "IDPRIT = " + std::to_string(r.IDPRIT) + " LEAVES NO ELEMENT PRESSURE");
    if (r.PENALT > 1.0)
        need_array(routine, "PRESE", r.PRESE.size(), static_cast<std::int64_t>(net) * r.IDPRIT);
}

// The skipped section's message on the listing.
void skip_section(Run& run, std::string_view routine, int section, int element) {
    run.out(kListingUnit)
        .list(" *** " + std::string(routine) + ": SECTION " + std::to_string(section) +
              " SKIPPED: THE FIRST THREE NODES OF ELEMENT " + std::to_string(element) +
              " ARE COINCIDENT OR COLLINEAR, SO THE SECTION HAS NO AXES");
}

// Title and case lines of the velocity datasets: the title by result kind and language, the case
// lines by language; neither for a language other than 0 and 1.
void velocity_head(FortranWriter& out, int result, int ILANG, int step) {
    if (ILANG != 0 && ILANG != 1)
        return;
    static constexpr const char* titles[3][2] = {
        {"CVORNE TRANSLACIJE I ROTACIJE", "NODAL TRANSLATIONS AND ROTATIONS"},
        {"CVORNE BRZINE I UGAONE BRZINE", "NODAL VELOSITIES AND ANGLE VELOSITIES"},
        {"CVORNA UBRZANJA I UGAONA UBRZANJA", "NODAL ACCELERATIONS AND ANGLE ACCELERATIONS"}};
    if (result >= 0 && result <= 2)
        out.write("(A)", titles[result][ILANG]);
    write_case_lines(out, first_form(ILANG), step);
}

// Record 7 of the velocity datasets by analysis kind.
void step_record(FortranWriter& out, int kind, int step) {
    if (kind == 1)
        out.write("(6I10)", 1, 1, step);
    else if (kind > 1)
        out.write("(6I10)", 2, 1, step, step);
}

// The nodes and elements a section's datasets cover, and the values a node writes.
struct SectionSet {
    int first_node, last_node, first_element, last_element;
    int per_node;                                             // velocity values a node: 3 or 2
    bool (*node_in)(const SectionResults&, int k, double z0); // node k belongs to the section
    bool (*element_in)(const SectionResults&, int e, double z0);
    double z0;
};

// The three result datasets of STGSEC and STGPLN. `velocity` gives the velocity values of a node
// and `last` the six values of the last dataset.
template <class Velocity, class Last>
void write_section_results(Run& run, const SectionResults& r, int kind, int unit, int result,
                           const SectionSet& set, Velocity velocity, Last last) {
    trace(run, " STAGP1");
    FortranWriter& out = run.out(unit);
    const std::string h80 = heading80(r.heading);
    const int A = kind <= 1 ? 1 : 4;
    const int ST = result == 0 ? 8 : result == 1 ? 11 : result == 2 ? 12 : 0;

    // 1: velocities.
    out.write("(I6)", -1);
    out.write("(I6)", 55);
    out.write("(A80)", h80);
    velocity_head(out, result, run.ILANG, r.step);
    out.write("(6I10)", 1, A, 3, ST, 3, set.per_node);
    step_record(out, kind, r.step);
    out.write("(6(1PE13.5))", r.time);
    for (int k = set.first_node; k <= set.last_node; ++k) {
        if (!set.node_in(r, k, set.z0))
            continue;
        double v[3];
        velocity(k, v);
        out.write("(6I10)", k);
        out.write("(6(1PE13.5))", std::span<const double>(v, static_cast<std::size_t>(set.per_node)));
    }
    // 2: element pressures.
    out.write("(I6)", -1);
    out.write("(I6)", -1);
    out.write("(I6)", 57);
    out.write("(A80)", h80);
    out.write("(A)", "PRITISCI U FLUIDU");
    write_case_lines(out, CaseForm::FirstSerbian, r.step);
    out.write("(6I10)", 1, 1, 4, 20, 2, 6);
    out.write("(6I10)", 1, 1, r.step);
    out.write("(1PE13.2)", r.time);
    if (r.PENALT > 1.0)
        for (int e = set.first_element; e <= set.last_element; ++e) {
            if (!set.element_in(r, e, set.z0))
                continue;
            out.write("(6I10)", e, 1, 4, 6);
            const double p = r.PRESE[static_cast<std::size_t>(e - 1) * r.IDPRIT];
            for (int j = 0; j < 4; ++j)
                out.write("(6(1PE13.5))", p, 0.0, 0.0, 0.0, 0.0, 0.0);
        }
    // 3: the last nodal dataset.
    out.write("(I6)", -1);
    out.write("(I6)", -1);
    out.write("(I6)", 55);
    out.write("(A80)", h80);
    velocity_head(out, result, run.ILANG, r.step);
    out.write("(6I10)", 1, A, 3, 8, 3, 6);
    step_record(out, kind, r.step);
    out.write("(6(1PE13.5))", kind > 1 ? r.time : 0.0);
    for (int k = set.first_node; k <= set.last_node; ++k) {
        if (!set.node_in(r, k, set.z0))
            continue;
        double v[6];
        last(k, v);
        out.write("(6I10)", k);
        out.write("(6(1PE13.5))", std::span<const double>(v, 6));
    }
    out.write("(I6)", -1);
}

bool every_node(const SectionResults&, int, double) {
    return true;
}
bool every_element(const SectionResults&, int, double) {
    return true;
}
bool node_in_plane(const SectionResults& r, int k, double z0) {
    return std::fabs(coord(r.CORD, k, 2) - z0) <= kNodeInPlane;
}
bool element_in_plane(const SectionResults& r, int e, double z0) {
    int list[21], count = 0;
    PLNFAC(r.NEL, r.NP2DMX, r.CORD, z0, list, count, e);
    return count >= 4;
}

} // namespace

std::string section_file_name(int step, int section) {
    return "S" + digits3(step) + "C" + digits3(section) + ".UNV";
}

std::string plane_file_name(int step) {
    return "PLANE" + digits3(step) + ".UNV";
}

bool SECAXS(std::span<const std::int32_t> NEL, int NP2DMX, int element, std::span<const double> CORD,
            double t[3], double n[3]) {
    const int NP = nodes_of(CORD);
    const int p1 = record_node("SECAXS", NEL, NP2DMX, element, 1, NP);
    const int p2 = record_node("SECAXS", NEL, NP2DMX, element, 2, NP);
    const int p3 = record_node("SECAXS", NEL, NP2DMX, element, 3, NP);
    double a[3], b[3];
    for (int d = 0; d < 3; ++d) {
        a[d] = coord(CORD, p2, d) - coord(CORD, p1, d);
        b[d] = coord(CORD, p3, d) - coord(CORD, p1, d);
    }
    const double c[3] = {a[2] * b[1] - a[1] * b[2], a[0] * b[2] - a[2] * b[0], a[1] * b[0] - a[0] * b[1]};
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lc = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // Coincident or collinear nodes: no plane, hence no axes (relative to the edge lengths).
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (!(la > 0.0) || !(lc > 1e-12 * la * lb))
        return false;
    for (int d = 0; d < 3; ++d) {
        t[d] = a[d] / la;
        n[d] = c[d] / lc;
    }
    return true;
}

void SECVEL(int k, const double n[3], const double t[3], double out[3], std::span<const double> GNODE) {
    const double V[3] = {value(GNODE, k, 1), value(GNODE, k, 2), value(GNODE, k, 3)};
    out[0] = t[0] * V[0] + t[1] * V[1] + t[2] * V[2];
    out[1] = V[2];
    out[2] = n[0] * V[0] + n[1] * V[1] + n[2] * V[2];
}

void SECXY(int k, std::span<const double> CORD, const double n[3], double out[2]) {
    const double X = coord(CORD, k, 0), Y = coord(CORD, k, 1);
    out[0] = n[1] * X + n[0] * Y;
    out[1] = -n[0] * X + n[1] * Y;
}

void PLNFAC(std::span<const std::int32_t> NEL, int NP2DMX, std::span<const double> CORD, double z0,
            int list[21], int& count, int element) {
    count = 0;
    const int NP = nodes_of(CORD);
    for (int k = 1; k <= NP2DMX && k <= 21; ++k) {
        const int node = record_node("PLNFAC", NEL, NP2DMX, element, k, NP);
        if (std::fabs(coord(CORD, node, 2) - z0) < kFaceInPlane)
            list[count++] = node;
    }
    if (count == 4)
        std::swap(list[2], list[3]);
}

void TGRSEC(Run& run, std::span<const double> CORD, int first, int last, int unit, const double n[3]) {
    trace(run, " TGRAFC");
    need_range("TGRSEC", "NODES", first, last, nodes_of(CORD));
    run.units.rewind(unit);
    FortranWriter& out = run.out(unit);
    out.write("(I6)", -1);
    out.write("(I6)", 15);
    for (int k = first; k <= last; ++k) {
        double uv[2];
        SECXY(k, CORD, n, uv);
        out.write("(4I10,3E13.5)", k, 0, 0, 8, uv[0], coord(CORD, k, 2), 0.0);
    }
    out.write("(I6)", -1);
}

void TGRPLN(Run& run, std::span<const double> CORD, int first, int last, int unit, double z0) {
    need_range("TGRPLN", "NODES", first, last, nodes_of(CORD));
    run.units.rewind(unit);
    FortranWriter& out = run.out(unit);
    out.write("(I6)", -1);
    out.write("(I6)", 15);
    for (int k = first; k <= last; ++k)
        if (std::fabs(coord(CORD, k, 2) - z0) <= kNodeInPlane)
            out.write("(4I10,3E13.5)", k, 0, 0, 8, CORD.subspan(static_cast<std::size_t>(k - 1) * 3, 3));
    out.write("(I6)", -1);
}

void UNVPLN(Run& run, std::span<const std::int32_t> NEL, int nodes, int first, int last, int unit, int NP2DMX,
            double z0, std::span<const double> CORD) {
    need_range("UNVPLN", "ELEMENTS", first, last, elements_of(NEL, NP2DMX));
    if (nodes != 4) {
        UNVEL2(run, NEL, nodes, first, last, unit, NP2DMX);
        return;
    }
    FortranWriter& out = run.out(unit);
    out.write("(I6)", -1);
    out.write("(I6)", 71);
    for (int e = first; e <= last; ++e) {
        int list[21], count = 0;
        PLNFAC(NEL, NP2DMX, CORD, z0, list, count, e);
        if (count < 4)
            continue;
        out.write("(8I10)", e, 27, 44, 1, 1, 8, 4);
        out.write("(8I10)", std::span<const int>(list, 4));
    }
    out.write("(I6)", -1);
}

void STGSEC(Run& run, const SectionResults& r, int kind, int unit, int result, int first_node, int last_node,
            int first_element, int last_element, const double n[3], const double t[3]) {
    need_results("STGSEC", r);
    need_range("STGSEC", "NODES", first_node, last_node, nodes_of(r.CORD));
    need_range("STGSEC", "ELEMENTS", first_element, last_element, elements_of(r.NEL, r.NP2DMX));
    const SectionSet set{first_node, last_node,  first_element, last_element,
                         3,          every_node, every_element, 0.0};
    write_section_results(
        run, r, kind, unit, result, set, [&](int k, double v[3]) { SECVEL(k, n, t, v, r.GNODE); },
        [&](int k, double v[6]) {
            double s[3];
            SECVEL(k, n, t, s, r.GNODE);
            v[0] = v[1] = v[3] = v[4] = v[5] = 0.0;
            v[2] = s[2];
        });
}

void STGPLN(Run& run, const SectionResults& r, int kind, int unit, int result, int first_node, int last_node,
            int first_element, int last_element, int NDV, double z0) {
    need_results("STGPLN", r);
    need_range("STGPLN", "NODES", first_node, last_node, nodes_of(r.CORD));
    need_range("STGPLN", "ELEMENTS", first_element, last_element, elements_of(r.NEL, r.NP2DMX));
    if (NDV < 0 || NDV > 6)
        writer_stop("STGPLN", "NDV = " + std::to_string(NDV) + " IS OUTSIDE 0 TO 6");
    const SectionSet set{first_node, last_node,     first_element,    last_element,
                         2,          node_in_plane, element_in_plane, z0};
    write_section_results(
        run, r, kind, unit, result, set,
        [&](int k, double v[3]) {
            v[0] = value(r.GNODE, k, 1);
            v[1] = value(r.GNODE, k, 2);
        },
        [&](int k, double v[6]) {
            for (int j = 1; j <= 6; ++j)
                v[j - 1] = j <= NDV ? value(r.GNODE, k, j) : 0.0;
        });
}

void BIFSEC(Run& run, std::span<const std::int32_t> NEL, std::span<const double> CORD, int NP2DMX) {
    const int NP = nodes_of(CORD), NET = elements_of(NEL, NP2DMX);
    // The sections of the bifurcation mesh family; a smaller mesh is not of that family.
    if (NP < 660 * 3 + 66)
        writer_stop("BIFSEC", "THE MESH HAS " + std::to_string(NP) + " NODES; ITS SECTIONS NEED 2046");
    if (NET < 500 * 3 + 50)
        writer_stop("BIFSEC", "THE MESH HAS " + std::to_string(NET) + " ELEMENTS; ITS SECTIONS NEED 1550");
    static constexpr char letters[3] = {'A', 'B', 'C'};
    for (int i = 1; i <= 3; ++i) {
        const int first_node = 660 * i + 1, last_node = 660 * i + 66;
        const int first_element = 500 * i + 1, last_element = 500 * i + 50;
        need_element_nodes("BIFSEC", NEL, NP2DMX, first_element, last_element, NP);
        double t[3], n[3];
        if (!SECAXS(NEL, NP2DMX, first_element, CORD, t, n)) {
            skip_section(run, "BIFSEC", i, first_element);
            continue;
        }
        const int unit = kBifurcationUnit + i - 1;
        open_result_file(run, unit, std::string("BIFURCA.") + letters[i - 1]);
        TGRSEC(run, CORD, first_node, last_node, unit, n);
        UNVEL2(run, NEL, 4, first_element, last_element, unit, NP2DMX);
        // The files stay open; what they hold is on disk.
        run.units.out(unit).flush();
    }
}

void SECOUT(Run& run, const SectionResults& r, int NSEC, int& count, int m, int flag) {
    const int NP = nodes_of(r.CORD), NET = elements_of(r.NEL, r.NP2DMX);
    if (m < 1)
        writer_stop("SECOUT", "THE ELEMENTS A SECTION M = " + std::to_string(m) + " ARE FEWER THAN 1");
    need_results("SECOUT", r);
    int first_node = 1, previous = 0;
    for (int i = 1; i <= NSEC; ++i) {
        first_node += previous;
        count = 66;
        if (flag == 1 && i == 11)
            count = 71;
        if (flag == 1 && i > 11)
            count = 72;
        previous = count;
        const int last_node = first_node + count - 1;
        const int first_element = (i - 1) * m + 1, last_element = i * m;
        if (last_node > NP)
            writer_stop("SECOUT", "SECTION " + std::to_string(i) + " NEEDS NODES " +
                                      std::to_string(first_node) + " TO " + std::to_string(last_node) +
                                      "; THE MESH HAS " + std::to_string(NP));
        if (last_element > NET)
            writer_stop("SECOUT", "SECTION " + std::to_string(i) + " NEEDS ELEMENTS " +
                                      std::to_string(first_element) + " TO " + std::to_string(last_element) +
                                      "; THE MESH HAS " + std::to_string(NET));
        need_element_nodes("SECOUT", r.NEL, r.NP2DMX, first_element, last_element, NP);
        double t[3], n[3];
        if (!SECAXS(r.NEL, r.NP2DMX, last_element, r.CORD, t, n)) {
            skip_section(run, "SECOUT", i, last_element);
            continue;
        }
        open_result_file(run, kSectionUnit, section_file_name(r.step, i));
        TGRSEC(run, r.CORD, first_node, last_node, kSectionUnit, n);
        UNVEL2(run, r.NEL, 4, first_element, last_element, kSectionUnit, r.NP2DMX);
        STGSEC(run, r, 1, kSectionUnit, 1, first_node, last_node, first_element, last_element, n, t);
        close_result_file(run, kSectionUnit);
    }
}

void PLNOUT(Run& run, const SectionResults& r, int NDV) {
    const int NP = nodes_of(r.CORD), NET = elements_of(r.NEL, r.NP2DMX);
    need_results("PLNOUT", r);
    if (NP < 1)
        writer_stop("PLNOUT", "THE MODEL HAS NO NODES");
    if (NET < 1)
        writer_stop("PLNOUT", "THE MODEL HAS NO ELEMENTS");
    need_element_nodes("PLNOUT", r.NEL, r.NP2DMX, 1, NET, NP);
    open_result_file(run, kPlaneUnit, plane_file_name(r.step));
    TGRPLN(run, r.CORD, 1, NP, kPlaneUnit, 0.0);
    UNVPLN(run, r.NEL, 4, 1, NET, kPlaneUnit, r.NP2DMX, 0.0, r.CORD);
    STGPLN(run, r, 1, kPlaneUnit, 1, 1, NP, 1, NET, NDV, 0.0);
    close_result_file(run, kPlaneUnit);
}

} // namespace vykf
