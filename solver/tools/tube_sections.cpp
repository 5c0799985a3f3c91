#include "solver/tools/tube_sections.h"
#include "solver/base/layouts.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/tools/tool_files.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vykf {

namespace {

double heron(double p, double q, double r) {
    const double s = (p + q + r) * 0.5;
    return std::sqrt(std::abs(s * (s - p) * (s - q) * (s - r)));
}

double quad_area(std::span<const double> X, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    auto dist = [&](std::int32_t m, std::int32_t n) {
        const double dx = X[3 * (m - 1)] - X[3 * (n - 1)], dy = X[3 * (m - 1) + 1] - X[3 * (n - 1) + 1],
                     dz = X[3 * (m - 1) + 2] - X[3 * (n - 1) + 2];
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const double bc = dist(b, c);
    return heron(dist(a, b), bc, dist(a, c)) + heron(bc, dist(c, d), dist(b, d));
}

// The six brick faces by node entry, in the order a, b, c, d of the area.
constexpr int kFaces[6][4] = {{8, 4, 5, 1}, {7, 3, 6, 2}, {6, 2, 5, 1},
                              {7, 3, 8, 4}, {3, 2, 4, 1}, {7, 6, 8, 5}};

enum class Wall { AbsVx, AbsVz };

// The arrays of one call with checked access: a node must lie within NP (or, for routines that take
// no NP, within every array read a node), an element within NET (or the arrays read an element).
class Tube {
public:
    Tube(const char* routine, const TubeSectionArgs& a, bool takes_np, bool takes_net, bool reads_s,
         bool reads_fwall)
        : routine_(routine), a_(a) {
        if (a.NDIM < 8)
            tool_stop(routine, "NDIM = " + std::to_string(a.NDIM) + " (8 NODES AN ELEMENT EXPECTED)");
        if (a.IDPRIT < 1)
            tool_stop(routine, "IDPRIT = " + std::to_string(a.IDPRIT) + " (AT LEAST 1 EXPECTED)");
        if (reads_fwall && a.NETIP < 1)
            tool_stop(routine, "NETIP = " + std::to_string(a.NETIP) + " (AT LEAST 1 EXPECTED)");
        std::size_t nodes = std::min({a.CORD.size() / 3, a.GNODE.size() / 12, a.ID.size() / 6});
        if (reads_s)
            nodes = std::min(nodes, a.S.size() / 3);
        if (reads_fwall)
            nodes = std::min(nodes, a.FWALL.size() < 3 ? 0 : (a.FWALL.size() - 3) / a.NETIP + 1);
        const std::size_t elements =
            std::min(a.NEL.size() / (a.NDIM + 1), a.PRESE.size() / static_cast<std::size_t>(a.IDPRIT));
        nodes_ = static_cast<std::int64_t>(nodes);
        elements_ = static_cast<std::int64_t>(elements);
        if (takes_np) {
            if (a.NP > nodes_)
                tool_stop(routine, "NP = " + std::to_string(a.NP) + " IS MORE THAN THE ARRAYS HOLD (" +
                                       std::to_string(nodes_) + " NODES)");
            nodes_ = std::max(a.NP, 0);
        }
        if (takes_net) {
            if (a.NET > elements_)
                tool_stop(routine, "NET = " + std::to_string(a.NET) + " IS MORE THAN THE ARRAYS HOLD (" +
                                       std::to_string(elements_) + " ELEMENTS)");
            elements_ = std::max(a.NET, 0);
        }
    }

    const char* routine() const { return routine_; }
    const TubeSectionArgs& args() const { return a_; }

    void need_element(std::int64_t e) const {
        if (e < 1 || e > elements_)
            tool_stop(routine_, "ELEMENT " + std::to_string(e) + " IS OUTSIDE THE " +
                                    std::to_string(elements_) + " ELEMENTS OF THE MODEL");
    }
    void need_node(std::int64_t n) const {
        if (n < 1 || n > nodes_)
            tool_stop(routine_, "NODE " + std::to_string(n) + " IS OUTSIDE THE " + std::to_string(nodes_) +
                                    " NODES OF THE MODEL");
    }
    // Node entry j of element e.
    std::int32_t node(int j, std::int64_t e) const {
        need_element(e);
        const std::int32_t n = a_.NEL[static_cast<std::size_t>(e - 1) * (a_.NDIM + 1) + (j - 1)];
        if (n < 1 || n > nodes_)
            tool_stop(routine_, "NODE " + std::to_string(n) + " OF ELEMENT " + std::to_string(e) +
                                    " IS OUTSIDE THE " + std::to_string(nodes_) + " NODES OF THE MODEL");
        return n;
    }
    double x(int c, std::int64_t n) const {
        need_node(n);
        return a_.CORD[3 * (n - 1) + c];
    }
    // Current-level value of degree of freedom dof (1 vx .. 3 vz).
    double v(int dof, std::int64_t n) const {
        need_node(n);
        return a_.GNODE[gnode_at(kCurrent, dof, static_cast<int>(n))];
    }
    bool velocities_prescribed(std::int64_t n) const {
        need_node(n);
        const auto* id = &a_.ID[6 * (n - 1)];
        return id[0] == 0 && id[1] == 0 && id[2] == 0;
    }
    bool wall_node(std::int64_t n, Wall w) const {
        return velocities_prescribed(n) && std::abs(v(w == Wall::AbsVx ? 1 : 3, n)) <= 1e-10;
    }
    double pressure(std::int64_t e) const {
        need_element(e);
        return a_.PRESE[static_cast<std::size_t>(e - 1) * a_.IDPRIT];
    }
    double shear(std::int64_t n) const {
        need_node(n);
        const double* s = &a_.S[3 * (n - 1)];
        return std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    }
    double fwall(int k, std::int64_t n) const {
        need_node(n);
        return a_.FWALL[static_cast<std::size_t>(n - 1) * a_.NETIP + (k - 1)];
    }
    // Area of the quadrilateral through node entries a, b, c, d of element e.
    double area(std::int64_t e, int a, int b, int c, int d) const {
        return quad_area(a_.CORD, node(a, e), node(b, e), node(c, e), node(d, e));
    }
    // Wall faces of element e: adds their areas and shear forces.
    void wall_faces(std::int64_t e, Wall w, double& area_sum, double& force_sum) const {
        for (const auto& f : kFaces) {
            std::int32_t n[4];
            bool wall = true;
            for (int i = 0; i < 4; ++i) {
                n[i] = node(f[i], e);
                wall = wall && wall_node(n[i], w);
            }
            if (!wall)
                continue;
            const double ar = quad_area(a_.CORD, n[0], n[1], n[2], n[3]);
            area_sum += ar;
            force_sum += ar * 0.25 * (shear(n[0]) + shear(n[1]) + shear(n[2]) + shear(n[3]));
        }
    }
    std::int64_t nodes() const { return nodes_; }

private:
    const char* routine_;
    const TubeSectionArgs& a_;
    std::int64_t nodes_ = 0, elements_ = 0;
};

// A report file on unit 51, written from its start with CR LF records.
class Report {
public:
    Report(Run& run, const char* file) : run_(run), file_(file) {
        std::string why;
        OpenSpec spec{FileStatus::Replace, FileAction::Write, 0};
        spec.crlf = true;
        if (!run.units.open(kTubeReportUnit, file, spec, &why))
            stop_run(std::string("cannot open file \"") + file + "\" for unit 51: " + why);
    }
    template <class... T> void line(const char* fmt, const T&... v) {
        run_.out(kTubeReportUnit).write(fmt, v...);
    }
    void close() {
        const bool ok = static_cast<bool>(run_.units.out(kTubeReportUnit).flush());
        run_.units.close(kTubeReportUnit);
        if (!ok)
            stop_run(std::string("error writing file \"") + file_ + "\" on unit 51");
    }

private:
    Run& run_;
    const char* file_;
};

// Sector layout of PATSHR, PATFRC and TRISHR, from the node numbers of element 1.
struct Sectors {
    std::int64_t M, NLE, EPL, sq; // sq = (M - 1)^2
    Sectors(const Tube& t) {
        M = t.node(8, 1) - t.node(5, 1);
        const std::int64_t per_layer = static_cast<std::int64_t>(t.node(1, 1)) - t.node(5, 1) - 1;
        if (per_layer == 0)
            tool_stop(t.routine(), "NEL(1, 1) - NEL(5, 1) = 1 GIVES NO NODE LAYERS (DIVISION BY ZERO)");
        const std::int64_t NLN = t.args().NP / per_layer;
        NLE = NLN - 1;
        if (NLE == 0)
            tool_stop(t.routine(), "ONE NODE LAYER OF " + std::to_string(per_layer) +
                                       " NODES: NO ELEMENT LAYER (DIVISION BY ZERO)");
        EPL = t.args().NET / NLE;
        sq = (M - 1) * (M - 1);
    }
    std::int64_t last_sector() const { return 2 * M - 3; }
    std::int64_t base(int q) const { return (4 * q - 2) * sq; } // B_1, B_2, B_3
    // Element i (0 .. M - 2) of the column of patch q in sector s, element layer l.
    std::int64_t patch_element(int q, std::int64_t s, std::int64_t i, std::int64_t l) const {
        return base(q) + 1 + (M - 1) * s + i + EPL * l;
    }
    // Class of element i (1 .. EPL) of a layer in sector s: 0 skipped, 1 band, 2 examined only.
    int classify(std::int64_t i, std::int64_t s) const {
        for (int q = 1; q <= 3; ++q)
            if (i > base(q) && i <= base(q) + 2 * sq)
                return i > base(q) + (M - 1) * (s + 1) ? 0 : 1;
        return 2;
    }
};

// Patch sums of a sector: A_q the areas of the faces through nodes 1, 4, 8, 5, PS_q the mean
// pressure over the patch.
struct PatchSums {
    double A[4]{}, PS[4]{};
};

PatchSums patch_sums(const Tube& t, const Sectors& g, std::int64_t s) {
    PatchSums p;
    for (int q = 1; q <= 3; ++q) {
        double area = 0, press = 0;
        for (std::int64_t l = 0; l < g.NLE; ++l)
            for (std::int64_t i = 0; i < g.M - 1; ++i) {
                const std::int64_t e = g.patch_element(q, s, i, l);
                area += t.area(e, 1, 4, 8, 5);
                press += t.pressure(e);
            }
        p.A[q] = area;
        p.PS[q] = press / static_cast<double>((g.M - 1) * g.NLE);
    }
    return p;
}

// |x| of node 1 of the last element of patch 2 in sector s, last layer.
double patch2_radius(const Tube& t, const Sectors& g, std::int64_t s) {
    return std::abs(t.x(0, t.node(1, g.patch_element(2, s, g.M - 2, g.NLE - 1))));
}

constexpr double kPi6 = 0.5235987755982988;
constexpr double kPi3 = 1.0471975511965976;

using P2 = std::array<double, 2>;

// Inside the triangle (R, 0), (-R/2, R cos(pi/6)), (-R/2, -R cos(pi/6)), strictly.
bool inside_triangle(const P2& p, double R) {
    const double h = R * std::cos(kPi6);
    const P2 A{R, 0}, B{-R / 2, h}, C{-R / 2, -h};
    return SAMSID(A, B, p, C) && SAMSID(B, C, p, A) && SAMSID(C, A, p, B);
}

} // namespace

double QUADAR(std::span<const double> CORD, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const auto nodes = static_cast<std::int64_t>(CORD.size() / 3);
    for (std::int32_t n : {a, b, c, d})
        if (n < 1 || n > nodes)
            tool_stop("QUADAR", "NODE " + std::to_string(n) + " IS OUTSIDE THE " + std::to_string(nodes) +
                                    " NODES OF CORD");
    return quad_area(CORD, a, b, c, d);
}

bool SAMSID(const std::array<double, 2>& A, const std::array<double, 2>& B, const std::array<double, 2>& C,
            const std::array<double, 2>& D) {
    auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    const double bx = B[0] - A[0], by = B[1] - A[1];
    return cross(bx, by, C[0] - A[0], C[1] - A[1]) * cross(bx, by, D[0] - A[0], D[1] - A[1]) > 0;
}

void PATSHR(Run& run, const TubeSectionArgs& a) {
    const Tube t("PATSHR", a, true, true, true, false);
    Report out(run, "ANG3D.TXT");
    const Sectors g(t);
    for (std::int64_t s = 0; s <= g.last_sector(); ++s) {
        const PatchSums p = patch_sums(t, g, s);
        const double R = patch2_radius(t, g, s);
        double WF = 0, WFB = 0;
        for (std::int64_t l = 0; l < g.NLE; ++l)
            for (std::int64_t i = 1; i <= g.EPL; ++i) {
                const int cls = g.classify(i, s);
                if (cls == 0)
                    continue;
                double area = 0, force = 0;
                t.wall_faces(g.EPL * l + i, Wall::AbsVx, area, force);
                WF += force;
                if (cls == 1)
                    WFB += force;
            }
        out.line("(5D13.5)", R, 2 * p.A[3] * (p.PS[2] - p.PS[1] - p.PS[3]), 2 * WF, p.PS[2], 2 * WFB);
    }
    out.close();
}

void PATFRC(Run& run, const TubeSectionArgs& a) {
    const Tube t("PATFRC", a, true, true, false, true);
    Report out(run, "ANG3D.TXT");
    const Sectors g(t);
    std::vector<char> marked(static_cast<std::size_t>(t.nodes()) + 1);
    for (std::int64_t s = 0; s <= g.last_sector(); ++s) {
        const PatchSums p = patch_sums(t, g, s);
        const double R = 2 * patch2_radius(t, g, s);
        // Nodes of the examined elements with a prescribed, not positive vx.
        std::fill(marked.begin(), marked.end(), 0);
        for (std::int64_t l = 0; l < g.NLE; ++l)
            for (std::int64_t i = 1; i <= g.EPL; ++i) {
                if (g.classify(i, s) == 0)
                    continue;
                for (int j = 1; j <= 8; ++j) {
                    const std::int32_t n = t.node(j, g.EPL * l + i);
                    if (t.v(1, n) <= 1e-10 && t.velocities_prescribed(n))
                        marked[n] = 1;
                }
            }
        double F = 0;
        for (std::int64_t n = 1; n <= t.nodes(); ++n)
            if (marked[n]) {
                const double f1 = t.fwall(1, n), f2 = t.fwall(2, n), f3 = t.fwall(3, n);
                F += std::sqrt(f1 * f1 + f2 * f2 + f3 * f3);
            }
        out.line("(6D13.5)", R, 2 * p.A[3] * (p.PS[2] - (p.PS[1] + p.PS[3]) * std::cos(kPi3)),
                 2 * p.A[3] * (p.PS[3] - p.PS[1]) * std::cos(kPi6), 0.0, 0.0, F);
    }
    out.close();
}

void TRISHR(Run& run, const TubeSectionArgs& a) {
    const Tube t("TRISHR", a, true, true, true, false);
    Report out(run, "ANG3D33.TXT");
    const Sectors g(t);
    double XMIN = 1e10, XMAX = -1e10;
    for (std::int64_t n = 1; n <= t.nodes(); ++n)
        if (std::abs(t.x(1, n)) <= 1e-10) {
            XMIN = std::min(XMIN, t.x(0, n));
            XMAX = std::max(XMAX, t.x(0, n));
        }
    if (g.last_sector() >= 0) {
        const double Rw = 2 * patch2_radius(t, g, 0);
        // Element centroids in the cross-section.
        std::vector<P2> centre(static_cast<std::size_t>(std::max(a.NET, 0)));
        for (std::int32_t e = 1; e <= a.NET; ++e) {
            double cx = 0, cy = 0;
            for (int j = 1; j <= a.NDIM; ++j) {
                const std::int32_t n = t.node(j, e);
                cx += t.x(0, n);
                cy += t.x(1, n);
            }
            centre[e - 1] = {cx / a.NDIM, cy / a.NDIM};
        }
        for (std::int64_t s = 0; s <= g.last_sector(); ++s) {
            const double Rs = ((s + 1) * (std::abs(XMIN) * 1.01)) / static_cast<double>(2 * (g.M - 1));
            const PatchSums p = patch_sums(t, g, s);
            double WF = 0, WFB = 0;
            for (std::int32_t e = 1; e <= a.NET; ++e) {
                const P2& c = centre[e - 1];
                if (inside_triangle(c, XMAX) || !inside_triangle(c, Rs) || !(XMAX <= Rs))
                    continue;
                double area = 0, force = 0;
                t.wall_faces(e, Wall::AbsVx, area, force);
                WF += force;
                if (!inside_triangle(c, Rw))
                    WFB += force;
            }
            out.line("(4D13.5)", Rs * 0.5, 2 * p.A[3] * (p.PS[2] - p.PS[1] - p.PS[3]), 2 * WF, 2 * WFB);
        }
    }
    out.close();
}

void AXFBAL(Run& run, const TubeSectionArgs& a) {
    const Tube t("AXFBAL", a, false, true, true, false);
    Report out(run, "ANG3D.TXT");
    const std::int64_t EPL = a.NET / 100;
    if (EPL == 0)
        tool_stop("AXFBAL", "NET = " + std::to_string(a.NET) +
                                " GIVES NO ELEMENT IN A LAYER OF 100 (DIVISION BY ZERO)");
    auto patch = [&](std::int64_t first, double& A, double& PS) {
        A = 0;
        double press = 0;
        for (std::int64_t e = first; e < first + EPL; ++e) {
            A += 0.5 * (t.area(e, 1, 2, 3, 4) + t.area(e, 5, 6, 7, 8));
            press += t.pressure(e);
        }
        PS = press / static_cast<double>(EPL);
    };
    double A1, PS1;
    patch(1, A1, PS1);
    // The wall pass over elements 1 .. EPL (L + 2) grows by one layer a line.
    double WA = 0, WF = 0;
    std::int64_t walled = 0;
    for (int L = 0; L <= 98; ++L) {
        double A2, PS2;
        patch(EPL * (L + 1) + 1, A2, PS2);
        const double Z = std::abs(t.x(2, t.node(8, 1)) - t.x(2, t.node(1, EPL * (L + 1) + 1)));
        for (; walled < EPL * (L + 2); ++walled)
            t.wall_faces(walled + 1, Wall::AbsVz, WA, WF);
        out.line("(7D13.5)", Z, 2 * (PS1 * A1 - PS2 * A2), 2 * WF, a.V * 1.7592918860102843e-06 * Z / 1e-06,
                 0.0, 0.0, WA);
    }
    out.close();
}

void RESIST(Run& run, const TubeSectionArgs& a) {
    const Tube t("RESIST", a, false, false, true, true);
    Report out(run, "RESISTANCE.TXT");
    auto dist = [&](std::int64_t m, std::int64_t n) {
        const double dx = t.x(0, m) - t.x(0, n), dy = t.x(1, m) - t.x(1, n), dz = t.x(2, m) - t.x(2, n);
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    double P0 = 0, A0 = 0;
    for (int e = 1; e <= 100; ++e) {
        P0 += t.pressure(e);
        A0 += 0.5 * (t.area(e, 1, 2, 3, 4) + t.area(e, 5, 6, 7, 8));
    }
    P0 /= 100;
    A0 *= 2;
    double L = dist(117, 1);
    // Force and wall sums grow by one layer of nodes and one layer of elements a line.
    double FX = 0, FZ = 0, area = 0, WF = 0;
    std::int64_t forced = 116, walled = 0;
    for (std::int64_t j = 0; j <= 98; ++j) {
        L += dist(348 + 116 * j, 232 + 116 * j);
        for (; forced < 232 + 116 * j; ++forced) {
            const std::int64_t n = forced + 1;
            if (t.v(3, n) <= 1e-10 && t.velocities_prescribed(n)) {
                FX += t.fwall(1, n);
                FZ += t.fwall(3, n);
            }
        }
        double PJ = 0;
        for (std::int64_t e = 100 * j + 101; e <= 100 * j + 200; ++e)
            PJ += t.pressure(e);
        PJ /= 100;
        for (; walled < 100 * j + 200; ++walled)
            t.wall_faces(walled + 1, Wall::AbsVz, area, WF);
        out.line("(6D13.5)", L, L, 2 * WF, (P0 - PJ) * A0,
                 std::sqrt((2 * FX) * (2 * FX) + (2 * FZ) * (2 * FZ)),
                 ((L * 264.59999999999997) / 1e-06 * 3.141592653589793e-06) / 0.9940814917161465);
    }
    out.close();
}

} // namespace vykf
