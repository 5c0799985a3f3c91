#include "solver/coupling/boundary_motions.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/step/step_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace vykf {

namespace {

constexpr double kPi = 3.141592653589793;

std::size_t at3(int node, int k) {
    return xyz_at(k, node);
}
// Current level of degree of freedom `dof` of `node`.
double& current(std::span<double> GNODE, int node, int dof) {
    return GNODE[gnode_at(kCurrent, dof, node)];
}
double& previous(std::span<double> GNODE, int node, int dof) {
    return GNODE[gnode_at(kPrevious, dof, node)];
}
bool wall_node(std::span<const int> ID, int node) {
    return ID[id_at(kVx, node)] == 0 && ID[id_at(kVy, node)] == 0;
}

[[noreturn]] void motion_error(int IBMOT, const std::string& text) {
    stop_run("*** ERROR IN THE PRESCRIBED BOUNDARY MOTION IBMOT = " + std::to_string(IBMOT) + ": " + text);
}

void wall_compression(Run& run, std::span<double> GNODE, std::span<const double> CORD,
                      std::span<double> CCORD, std::span<const int> ID, int NP, double DT, int KKORAK) {
    int k = 0;
    for (int i = 1; i <= NP && k == 0; ++i)
        if (wall_node(ID, i))
            k = i;
    if (k == 0)
        motion_error(run.IBMOT, "NO NODE WITHOUT VX AND VY EQUATIONS (THE MOVING WALL) IN THE GROUP");
    // The phase repeats every 100 steps; the ramps are real fractions so positions follow the
    // velocities written at the wall.
    const int p = ((KKORAK % 100) + 100) % 100;
    const double q1 = p / 20.0;
    const double q2 = (p - 20) / 20.0;
    for (int i = 1; i <= NP; ++i) {
        const double x0 = CORD[at3(i, 1)];
        double x = 0, vx = 0;
        if (p <= 20) {
            x = x0 - q1 * 0.4 * x0;
            vx = 0.4 * x0 / 20.0 / (-DT);
        } else if (p <= 40) {
            x = x0 + 0.4 * (q2 * x0 - x0);
            vx = 0.4 * x0 / 20.0 / DT;
        } else {
            x = x0;
            vx = 0.4 * x0 / 20.0 * static_cast<double>(0.1f) / (-DT);
        }
        CCORD[at3(i, 1)] = x;
        if (i % k == 0)
            current(GNODE, i, 1) = vx;
    }
}

void pulsatile(Run& run, std::span<double> GNODE, std::span<const double> CORD, double t, int NP,
               const MotionConstants& c) {
    const int k = c.NSECT;
    if (k < 2)
        return;
    const int n1 = NP - 2 * k - 1, n2 = NP - k - 1;
    if (n1 < 1)
        motion_error(run.IBMOT, "NSECT = " + std::to_string(k) + " NEEDS MORE THAN " +
                                    std::to_string(2 * k + 1) + " NODES, THE GROUP HAS " +
                                    std::to_string(NP));
    const double omega = 2.0 * kPi / c.PERMOT;
    const double x1 = CORD[at3(n1, 1)], y1 = CORD[at3(n1, 2)];
    const double x2 = CORD[at3(n2, 1)], y2 = CORD[at3(n2, 2)];
    const double cx = 0.5 * (x1 + x2), cy = 0.5 * (y1 + y2);
    const double R = 0.5 * std::hypot(x2 - x1, y2 - y1);
    const double alpha = c.ANGINF * kPi / 180.0, beta = c.PHSIN1 * kPi / 180.0,
                 gamma = c.PHSIN2 * kPi / 180.0;
    for (int j = 0; j <= k - 2; ++j) {
        const int a = NP - 2 * k + j, b = NP - k + 1 + j;
        const double rho = R > 0 ? std::hypot(CORD[at3(a, 1)] - cx, CORD[at3(a, 2)] - cy) / R : 0.0;
        const double q = 1.0 - rho * rho;
        const double A = c.AMPIN1 * q * std::sin(omega * t + beta);
        const double B = c.AMPIN2 * q * std::sin(omega * t + gamma);
        current(GNODE, a, 1) = -A * std::sin(alpha);
        current(GNODE, a, 2) = -A * std::cos(alpha);
        current(GNODE, b, 1) = B * std::sin(alpha);
        current(GNODE, b, 2) = -B * std::cos(alpha);
    }
}

void radial_growth(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
                   double& t, int NP, std::span<double> VMESH, double DT, int& NSTAC, double nu, int KKORAK,
                   const MotionConstants& c) {
    const int n = c.NLSEG;
    if (n < 1)
        motion_error(run.IBMOT, "NLSEG = " + std::to_string(n) + " MUST BE AT LEAST 1");
    const int lines = NP / (n + 1);
    if (KKORAK == 1) {
        for (int L = 1; L <= lines; ++L) {
            const int w = L * (n + 1);
            const double x0 = CORD[at3(w, 1)];
            if (std::abs(x0) < 1e-10)
                continue; // a wall node on the axis: no growth velocity
            current(GNODE, w, 1) = c.GRWMOT * nu / x0;
            previous(GNODE, w, 1) = c.GRWMOT * nu / x0;
        }
        NSTAC = 1;
        return;
    }
    if (KKORAK == 2) {
        NSTAC = 0;
        t = 0.0;
    }
    for (int L = 1; L <= lines; ++L) {
        const int w = L * (n + 1);
        const double x0 = CORD[at3(w, 1)];
        if (std::abs(x0) < 1e-10)
            continue;
        const double g = 1.0 + 2.0 * c.GRWMOT * nu * t / (x0 * x0);
        if (g < 0.0)
            continue;
        const double xw = x0 * std::sqrt(g);
        VMESH[at3(w, 1)] = (xw - CCORD[at3(w, 1)]) / DT;
        VMESH[at3(w, 2)] = 0.0;
        CCORD[at3(w, 1)] = xw;
        current(GNODE, w, 1) = c.GRWMOT * nu / xw;
        const int first = (L - 1) * (n + 1) + 1;
        for (int m = 2; m <= n; ++m) {
            const int node = first + m - 1;
            const double x = (m - 1) * xw / n;
            VMESH[at3(node, 1)] = (x - CCORD[at3(node, 1)]) / DT;
            CCORD[at3(node, 1)] = x;
        }
    }
}

void oscillating(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
                 double t, int NP, std::span<double> VMESH, double DT, std::span<const double> ZADVR,
                 const MotionConstants& c) {
    const double omega = 2.0 * kPi / c.PERMOT;
    if (c.IVELBM == 1) {
        if (c.NLSEG < 0 || c.NLSEG >= NP || static_cast<std::size_t>(c.NLSEG) > ZADVR.size())
            motion_error(run.IBMOT, "THE VELOCITY FORM NEEDS NLSEG = " + std::to_string(c.NLSEG) +
                                        " PRESCRIBED VALUES AND MORE NODES THAN NLSEG");
        for (int i = 1; i <= c.NLSEG; ++i) {
            const double v = ZADVR[static_cast<std::size_t>(i - 1)] * std::sin(omega * t);
            current(GNODE, i, 2) = v;
            current(GNODE, NP - c.NLSEG + i - 1, 2) = v;
        }
        return;
    }
    const double s = std::sin(omega * (t - c.PERMOT / 4.0));
    const double f = 1.0 + radius_amplitude(c.VOLAMP) * s;
    const bool mx = c.MOTSUB == 0 || c.MOTSUB == 1;
    const bool my = c.MOTSUB == 0 || c.MOTSUB == 2;
    for (int i = 1; i <= NP; ++i) {
        const double xc = CCORD[at3(i, 1)], yc = CCORD[at3(i, 2)];
        const double x = mx ? (CORD[at3(i, 1)] + 0.0215) * f - 0.0215 : xc;
        const double y = my ? CORD[at3(i, 2)] * f : yc;
        CCORD[at3(i, 1)] = x;
        CCORD[at3(i, 2)] = y;
        VMESH[at3(i, 1)] = mx ? (x - xc) / DT : 0.0;
        VMESH[at3(i, 2)] = my ? (y - yc) / DT : 0.0;
    }
}

} // namespace

MotionConstants motion_constants(const Run& run) {
    const BoundaryMotionParams& b = run.BMPAR;
    MotionConstants c;
    c.PERMOT = b.br(22);
    c.VOLAMP = b.br(20);
    c.XARC = b.br(12);
    c.RARC = b.br(13);
    c.MOTSUB = b.bi(8);
    c.NLSEG = b.bi(4);
    c.NARC = b.bi(5);
    c.DYARC = b.br(17);
    c.YARC = b.br(18);
    c.GRWMOT = b.br(19);
    c.IVELBM = b.bi(7);
    c.ANGINF = b.br(2);
    c.NSECT = b.bi(1);
    c.AMPIN1 = b.br(4);
    c.AMPIN2 = b.br(5);
    c.PHSIN1 = b.br(6);
    c.PHSIN2 = b.br(7);
    return c;
}

double radius_amplitude(double VOLAMP) {
    const double c = std::cbrt(1.0 + VOLAMP);
    return (c - 1.0) / (c + 1.0);
}

void BMOT2D(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, double& time, int NP, std::span<double> VMESH, double DT, int& NSTAC,
            std::span<const double> ZADVR, double nu, int KKORAK) {
    const int kind = run.IBMOT;
    if (kind == 11) {
        wall_compression(run, GNODE, CORD, CCORD, ID, NP, DT, KKORAK);
        return;
    }
    if (kind == 0 || kind == 4)
        return;
    const MotionConstants c = motion_constants(run);
    if (kind != 2 && !(c.PERMOT > 0.0))
        motion_error(kind, "THE PERIOD PERMOT MUST BE POSITIVE");
    if (kind == 3) {
        pulsatile(run, GNODE, CORD, time, NP, c);
        return;
    }
    if (kind == 5) {
        BMCONS(run, GNODE, CORD, CCORD, ID, time, NP, VMESH, DT);
        return;
    }
    if (kind == 2) {
        radial_growth(run, GNODE, CORD, CCORD, time, NP, VMESH, DT, NSTAC, nu, KKORAK, c);
        return;
    }
    if (NSTAC == 1)
        return;
    oscillating(run, GNODE, CORD, CCORD, time, NP, VMESH, DT, ZADVR, c);
}

void read_const_txt(Run&, const std::string& path, double C[4]) {
    std::ifstream in(path);
    if (!in)
        stop_file(path, "OF THE ARC MOTION (IBMOT = 5) CANNOT BE OPENED");
    std::string line;
    for (int k = 0; k < 4; ++k) {
        if (!std::getline(in, line))
            stop_file(path,
                      "HAS " + std::to_string(k) + " RECORDS, THE ARC MOTION NEEDS FOUR (C1, C2, C3, C4)");
        // First value of the record, list-directed: separators blank or comma, D or E exponent.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::replace(line.begin(), line.end(), 'D', 'E');
        std::replace(line.begin(), line.end(), 'd', 'e');
        std::istringstream is(line);
        std::string tok;
        is >> tok;
        std::size_t used = 0;
        double v = 0;
        try {
            v = std::stod(tok, &used);
        } catch (...) {
            used = 0;
        }
        if (tok.empty() || used != tok.size() || !std::isfinite(v))
            stop_run("*** THE FILE \"" + path + "\", RECORD " + std::to_string(k + 1) + ": NO NUMBER FOR C" +
                     std::to_string(k + 1));
        C[k] = v;
    }
}

void BMCONS(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, double time, int NP, std::span<double> VMESH, double DT) {
    double C[4];
    read_const_txt(run, "CONST.TXT", C);
    const MotionConstants c = motion_constants(run);
    const double omega = 2.0 * kPi / c.PERMOT;
    const double r = radius_amplitude(c.VOLAMP);
    const double phi = omega * time;
    const double f = 1.0 + r * std::sin(phi);
    const double R = c.RARC, X0 = c.XARC, Xa = X0 - 0.0125;
    for (int i = 1; i <= NP; ++i) {
        const double x = CORD[at3(i, 1)], y = CORD[at3(i, 2)];
        const double xc = CCORD[at3(i, 1)], yc = CCORD[at3(i, 2)];
        int cls = 0;
        for (int j = 0; j < c.NARC; ++j) {
            const double yj = c.YARC + j * c.DYARC;
            if (std::abs(std::abs(y - yj) - R) < 1e-8 && x > Xa + R - 1e-8)
                cls = x < Xa + 2 * R + 1e-8 ? 1 : 2;
            if (std::abs(std::hypot(x - (Xa + R), y - yj) - R) < 1e-5)
                cls = 1;
            if (std::abs(std::hypot(x - (X0 - R), y - (yj - 2 * R)) - R) < 1e-5 && x > X0 - R - 1e-8 &&
                y > yj - 2 * R - 1e-8)
                cls = 2;
            if (std::abs(std::hypot(x - (X0 - R), y - (yj + 2 * R)) - R) < 1e-5 && x > X0 - R - 1e-8 &&
                y < yj + 2 * R + 1e-8)
                cls = 2;
        }
        double xn = 0, vx = 0;
        if (cls == 0) {
            xn = x * f;
            vx = omega * r * std::cos(phi) * x;
        } else if (x == 0.0) {
            xn = xc; // the displacement law divides by x: the node keeps its place
            vx = 0.0;
        } else {
            const double g = cls == 1 ? C[0] * x + C[1] / x : C[2] * x + C[3] / x;
            xn = x + r * X0 * g * std::sin(phi);
            vx = omega * r * X0 * g * std::cos(phi);
        }
        const double yn = y * f;
        const double vy = omega * r * std::cos(phi) * y;
        CCORD[at3(i, 1)] = xn;
        CCORD[at3(i, 2)] = yn;
        VMESH[at3(i, 1)] = (xn - xc) / DT;
        VMESH[at3(i, 2)] = (yn - yc) / DT;
        if (wall_node(ID, i)) {
            current(GNODE, i, 1) = vx;
            current(GNODE, i, 2) = vy;
        }
    }
}

void BMOT3D(Run&, std::span<double>, std::span<const double>, std::span<double>, std::span<const int>,
            double&, int, std::span<double>, double, int&, std::span<const double>, double, int) {}

void BMCOMP(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, int NP, double DT, int KKORAK) {
    wall_compression(run, GNODE, CORD, CCORD, ID, NP, DT, KKORAK);
}

void BMRAD(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
           double& time, int NP, std::span<double> VMESH, double DT, int& NSTAC, double nu, int KKORAK) {
    radial_growth(run, GNODE, CORD, CCORD, time, NP, VMESH, DT, NSTAC, nu, KKORAK, motion_constants(run));
}

void BMPULS(Run& run, std::span<double> GNODE, std::span<const double> CORD, double time, int NP) {
    const MotionConstants c = motion_constants(run);
    if (!(c.PERMOT > 0.0))
        motion_error(3, "THE PERIOD PERMOT MUST BE POSITIVE");
    pulsatile(run, GNODE, CORD, time, NP, c);
}

void BMREF(Run&, std::span<double> X, std::span<const int> a, int NP, double time, std::span<const int> ID,
           std::span<double> GNODE, std::span<const double> CORD) {
    const int ref = NP + a[0] - a[3] + 1;
    if (ref < 1 || ref > NP)
        stop_run("*** THE REFERENCE NODE " + std::to_string(ref) +
                 " OF THE OSCILLATION IS NOT A NODE (1 TO " + std::to_string(NP) + ")");
    const double r = radius_amplitude(0.25);
    const double phi = 2.0 * kPi * (time + 0.25);
    const double xr = CORD[at3(ref, 1)], yr = CORD[at3(ref, 2)];
    for (int i = 1; i <= NP; ++i) {
        const double x = CORD[at3(i, 1)], y = CORD[at3(i, 2)];
        X[at3(i, 1)] = xr + (1.0 + 5.0 * r * std::sin(phi)) * (x - xr);
        X[at3(i, 2)] = yr + (1.0 + r * std::sin(phi)) * (y - yr);
        if (wall_node(ID, i)) {
            current(GNODE, i, 1) = 31.41592653589793 * r * std::cos(phi) * (x - xr);
            current(GNODE, i, 2) = 2.0 * kPi * r * std::cos(phi) * (y - yr);
        }
    }
}

double DIST2D(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

void BDIRWR(Run&, std::span<const double> GNODE, int NP, std::span<const double> X1,
            std::span<const double> X0, int k, const std::string& path) {
    if (k == 1) {
        std::ofstream create(path, std::ios::binary | std::ios::trunc);
    }
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!f)
        stop_file(path, "CANNOT BE OPENED FOR WRITING");
    for (int i = 1; i <= NP; ++i) {
        const double rec[6] = {
            X1[at3(i, 1)] - X0[at3(i, 1)],           X1[at3(i, 2)] - X0[at3(i, 2)],
            GNODE[gnode_at(kCurrent, kVx, i)],       GNODE[gnode_at(kCurrent, kVy, i)],
            GNODE[gnode_at(kCurrent, kPressure, i)], GNODE[gnode_at(kCurrent, kPotential, i)]};
        const std::streamoff pos = (static_cast<std::streamoff>(k - 1) * NP + (i - 1)) * 48;
        f.seekp(pos);
        f.write(reinterpret_cast<const char*>(rec), sizeof rec);
    }
    if (!f)
        stop_run("*** WRITE ERROR ON THE FILE \"" + path + "\"");
}

void BMOT2D_step(Run& run, StepData& s) {
    const double nu = s.GUSM != 0.0 ? s.AMI / s.GUSM : 0.0;
    BMOT2D(run, s.GNODE, s.CORD, s.CCORD, s.ID, s.VVREME, s.NP, s.VMESH, s.DT, s.NSTAC, s.ZADVR, nu,
           s.KKORAK);
}

void BMOT3D_step(Run& run, StepData& s) {
    const double nu = s.GUSM != 0.0 ? s.AMI / s.GUSM : 0.0;
    BMOT3D(run, s.GNODE, s.CORD, s.CCORD, s.ID, s.VVREME, s.NP, s.VMESH, s.DT, s.NSTAC, s.ZADVR, nu,
           s.KKORAK);
}

} // namespace vykf
