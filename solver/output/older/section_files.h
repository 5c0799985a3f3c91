#pragma once
// Section files of a 3D model: cuts written as small universal files of their own, in the record
// layout of the main universal file: the section's nodes (dataset 15), its faces as 4-node plane
// elements (dataset 71) and, for SECOUT and PLNOUT, the results of the current step on the
// section (datasets 55, 57 and 55 again). Nothing in the solver calls them.
//
// - BIFSEC: the three fixed sections of a bifurcation mesh (nodes 660 i + 1 ... 660 i + 66,
//   elements 500 i + 1 ... 500 i + 50, i = 1, 2, 3) as "BIFURCA.A", "BIFURCA.B", "BIFURCA.C",
//   geometry only.
// - SECOUT: NSEC consecutive sections of a tube mesh, in the section's own axes, one file a
//   section and step: "S" + step + "C" + section + ".UNV", each number with at least three digits
//   (S001C001.UNV), all of them when it has more.
// - PLNOUT: the cut by the plane z = 0 (nodes within 1.0E-8 of it; elements with at least four
//   nodes within 1.0E-5): "PLANE" + step + ".UNV", the step with at least three digits.
//
// Section axes from a reference element whose entries 1, 2, 3 are the nodes P1, P2, P3: a = P2 - P1,
// b = P3 - P1, t = a / |a|, n = b x a / |b x a|. A node (X, Y, Z) gets the section coordinates
// (u, Z, 0) with u = ny X + nx Y; the velocity V of a node the section components (t.V, Vz, n.V).
// A reference element whose first three nodes are coincident or collinear has no axes: the
// section is skipped with a message on the listing.
//
// Arrays keep the solver's numbering from 1: GNODE, NEL and CORD in the layouts of solver/base/layouts.h;
// PRESE(k, e) = PRESE[(e-1)*IDPRIT + k-1]. The nodes NP are CORD.size() / 3 and the elements NEL.size() /
// (NP2DMX + 1); a range or a node outside them stops the run with a message naming the routine and the value.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vykf {

struct Run;

// Units of the section files: BIFSEC keeps its three files open until the run ends.
inline constexpr int kBifurcationUnit = 81; // 81, 82, 83
inline constexpr int kSectionUnit = 84;
inline constexpr int kPlaneUnit = 85;

// The file names.
std::string section_file_name(int step, int section);
std::string plane_file_name(int step);

// What the result datasets of a section read.
struct SectionResults {
    std::span<const double> GNODE;
    std::span<const std::int32_t> NEL;
    std::span<const double> CORD;
    std::span<const double> PRESE;
    std::string_view heading; // problem heading (130 characters); its first 80 are written
    double time = 0.0;
    int step = 0;
    int NP2DMX = 0;
    int IDPRIT = 1;
    double PENALT = 0.0;
};

void BIFSEC(Run& run, std::span<const std::int32_t> NEL, std::span<const double> CORD, int NP2DMX);

// NSEC sections; `count` receives the node count of the last section written. Section i holds 66
// nodes, or with flag 1 71 for i = 11 and 72 for i above 11, starting after the nodes of the
// sections before it; its elements are (i - 1) m + 1 ... i m, the last of them the reference.
void SECOUT(Run& run, const SectionResults& r, int NSEC, int& count, int m, int flag);

// NDV (0 to 6) nodal values a node in the last dataset.
void PLNOUT(Run& run, const SectionResults& r, int NDV);

// Dataset 15 of the nodes first ... last in section coordinates with the normal n, from the start
// of the file.
void TGRSEC(Run& run, std::span<const double> CORD, int first, int last, int unit, const double n[3]);
// Dataset 15 of the nodes first ... last lying in the plane z = z0 with their own coordinates, from
// the start of the file.
void TGRPLN(Run& run, std::span<const double> CORD, int first, int last, int unit, double z0);
// Dataset 71 of the elements first ... last that have a face in the plane z = z0, as 4-node plane
// elements of the face nodes; with a node count other than 4 the plane-element writer UNVEL2.
void UNVPLN(Run& run, std::span<const std::int32_t> NEL, int nodes, int first, int last, int unit, int NP2DMX,
            double z0, std::span<const double> CORD);

// The three result datasets of a section (analysis kind, result kind 0, 1 or 2, the node and
// element ranges, the section normal n and edge direction t).
void STGSEC(Run& run, const SectionResults& r, int kind, int unit, int result, int first_node, int last_node,
            int first_element, int last_element, const double n[3], const double t[3]);
// The same for the plane z = z0: the nodes in the plane with vx, vy, the elements with a face in
// it, and NDV nodal values in the last dataset.
void STGPLN(Run& run, const SectionResults& r, int kind, int unit, int result, int first_node, int last_node,
            int first_element, int last_element, int NDV, double z0);

// The axes t and n of the reference element; false (axes untouched) when its first three nodes
// are coincident or collinear.
bool SECAXS(std::span<const std::int32_t> NEL, int NP2DMX, int element, std::span<const double> CORD,
            double t[3], double n[3]);
// (t.V, Vz, n.V) of node k.
void SECVEL(int k, const double n[3], const double t[3], double out[3], std::span<const double> GNODE);
// (u, v) = (ny X + nx Y, -nx X + ny Y) of node k.
void SECXY(int k, std::span<const double> CORD, const double n[3], double out[2]);
// The nodes of record `element` (entries 1 ... NP2DMX, in record order) whose Z lies within 1.0E-5
// of z0, at most NP2DMX of them into `list`; with exactly four the third and fourth are exchanged.
// `count` is the number found (0 when NP2DMX is below 1).
void PLNFAC(std::span<const std::int32_t> NEL, int NP2DMX, std::span<const double> CORD, double z0,
            int list[21], int& count, int element);

} // namespace vykf
