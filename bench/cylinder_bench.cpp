// The unsteady flow around a cylinder in a channel at Re = 100 (Schaefer & Turek, case 2D-2) on a
// coarse mesh of 9-node mixed elements that the bench generates, run as the solver runs a card file
// (implicit 2D pass, sparse path), one time step a child process. Each step after convergence the
// reactions of the cylinder's nodes give drag and lift, and the nodal pressures at the front and
// back of the cylinder the pressure difference; from the last part of the run the Strouhal number
// (from the period of the lift), the largest drag and lift coefficients and the pressure
// difference half a period after the lift's maximum.
//
// Channel 2.2 x 0.41, cylinder of diameter D = 0.1 at (0.2, 0.2), parabolic inflow of mean speed 1
// (peak 1.5), density 1, viscosity 0.001, free outflow. c_D = 2 F_x / (rho U^2 D), c_L likewise
// with F_y, St = D f / U, dp = p(0.15, 0.2) - p(0.25, 0.2). The shedding is started by turning the
// cylinder (surface speed 0.3) up to t = 1 and stopping it by t = 1.5; the fluid starts at rest.
//
// Usage: cylinder_bench [--end T] [--from T0] dt ...   (default dt 0.01 0.005, T 8, T0 5)
//        cylinder_bench --cards dt                     writes the card file on standard output.
#include "bench/child_run.h"
#include "bench/solver_run.h"
#include "solver/base/layouts.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/linalg/solver_threads.h"
#include "solver/step/step_data.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLength = 2.2, kHeight = 0.41, kXc = 0.2, kYc = 0.2, kRadius = 0.05;
constexpr double kUmean = 1.0, kNu = 1.0e-3;
constexpr double kSpin = 0.3; // surface speed of the turning cylinder at the start

// Mesh sizes: elements along each quarter of the cylinder and along the sides of the square
// [0.1, 0.3]^2 around it, across the ring between them, and in the blocks left of, below, above and
// right of the square.
constexpr int kArc = 8, kRing = 6, kLeft = 4, kBelow = 4, kAbove = 4, kRight = 30;

struct Mesh {
    std::vector<double> x, y;
    std::vector<std::array<int, 9>> el; // node numbers from 1, in the element's local order
    std::vector<bool> corner;           // an element corner somewhere (carries a pressure)
    std::vector<int> cylinder;          // nodes on the cylinder
    int front = 0, back = 0;            // the nodes at (0.15, 0.2) and (0.25, 0.2)
};

// Nodes are merged by their coordinates (rounded to 1e-9), so that blocks meet where their edges do.
class MeshBuilder {
public:
    int node(double x, double y) {
        const auto key = std::make_pair(std::llround(x * 1e9), std::llround(y * 1e9));
        auto [it, added] = index_.try_emplace(key, static_cast<int>(m.x.size()) + 1);
        if (added) {
            m.x.push_back(x);
            m.y.push_back(y);
            m.corner.push_back(false);
        }
        return it->second;
    }
    // A block of nx x ny elements, node (i, j) of its (2 nx + 1) x (2 ny + 1) grid at P(i, j).
    template <class Map> void block(int nx, int ny, Map P) {
        std::vector<int> id((2 * nx + 1) * (2 * ny + 1));
        for (int j = 0; j <= 2 * ny; ++j)
            for (int i = 0; i <= 2 * nx; ++i) {
                const auto [x, y] = P(i, j);
                id[j * (2 * nx + 1) + i] = node(x, y);
            }
        auto at = [&](int i, int j) { return id[j * (2 * nx + 1) + i]; };
        for (int ey = 0; ey < ny; ++ey)
            for (int ex = 0; ex < nx; ++ex) {
                const int i = 2 * ex, j = 2 * ey;
                std::array<int, 9> e = {at(i + 2, j + 2), at(i, j + 2),     at(i, j),
                                        at(i + 2, j),     at(i + 1, j + 2), at(i, j + 1),
                                        at(i + 1, j),     at(i + 2, j + 1), at(i + 1, j + 1)};
                // Counter-clockwise corners: a block mapped the other way round is mirrored in r.
                double area = 0.0;
                for (int k = 0; k < 4; ++k) {
                    const int a = e[k] - 1, b = e[(k + 1) % 4] - 1;
                    area += m.x[a] * m.y[b] - m.x[b] * m.y[a];
                }
                if (area < 0.0) {
                    std::swap(e[0], e[1]);
                    std::swap(e[3], e[2]);
                    std::swap(e[7], e[5]);
                }
                for (int k = 0; k < 4; ++k)
                    m.corner[e[k] - 1] = true;
                m.el.push_back(e);
            }
    }
    Mesh m;

private:
    std::map<std::pair<long long, long long>, int> index_;
};

// The 2 n + 1 node positions of n elements on [a, b], the first element h0 long and the others
// growing by a constant ratio (uniform when h0 is (b - a) / n); mid-side nodes halfway.
std::vector<double> graded(double a, double b, int n, double h0) {
    double q = 1.0;
    if (h0 * n < (b - a) * (1.0 - 1e-12)) {
        double lo = 1.0, hi = 2.0;
        for (int it = 0; it < 200; ++it) {
            q = 0.5 * (lo + hi);
            const double sum = h0 * (std::pow(q, n) - 1.0) / (q - 1.0);
            (sum > b - a ? hi : lo) = q;
        }
    }
    std::vector<double> p(2 * n + 1);
    p[0] = a;
    double h = q == 1.0 ? (b - a) / n : h0;
    for (int k = 0; k < n; ++k, h *= q) {
        p[2 * k + 2] = k == n - 1 ? b : p[2 * k] + h;
        p[2 * k + 1] = 0.5 * (p[2 * k] + p[2 * k + 2]);
    }
    return p;
}

Mesh cylinder_mesh() {
    MeshBuilder b;
    const double s0 = kXc - 0.1, s1 = kXc + 0.1, t0 = kYc - 0.1, t1 = kYc + 0.1;
    // The rectangles around the square, on one tensor grid of x and y positions.
    std::vector<double> X = graded(0.0, s0, kLeft, s0 / kLeft), Xa = graded(s0, s1, kArc, (s1 - s0) / kArc),
                        Xr = graded(s1, kLength, kRight, (s1 - s0) / kArc);
    std::vector<double> Y = graded(0.0, t0, kBelow, t0 / kBelow), Ya = graded(t0, t1, kArc, (t1 - t0) / kArc),
                        Yt = graded(t1, kHeight, kAbove, (kHeight - t1) / kAbove);
    const std::vector<double>* xs[3] = {&X, &Xa, &Xr};
    const std::vector<double>* ys[3] = {&Y, &Ya, &Yt};
    const int nx[3] = {kLeft, kArc, kRight}, ny[3] = {kBelow, kArc, kAbove};
    for (int bj = 0; bj < 3; ++bj)
        for (int bi = 0; bi < 3; ++bi) {
            if (bi == 1 && bj == 1)
                continue; // the ring around the cylinder
            const auto& px = *xs[bi];
            const auto& py = *ys[bj];
            b.block(nx[bi], ny[bj], [&](int i, int j) { return std::make_pair(px[i], py[j]); });
        }
    // The ring: four blocks between a quarter of the circle and a side of the square, graded
    // towards the cylinder.
    const double corners[5][2] = {{s1, t0}, {s1, t1}, {s0, t1}, {s0, t0}, {s1, t0}};
    for (int q = 0; q < 4; ++q) {
        b.block(kArc, kRing, [&](int i, int j) {
            const double xi = double(i) / (2 * kArc), eta = double(j) / (2 * kRing);
            const double th = (-0.25 + 0.5 * q + 0.5 * xi) * kPi;
            const double cx = kXc + kRadius * std::cos(th), cy = kYc + kRadius * std::sin(th);
            const double sx = corners[q][0] + xi * (corners[q + 1][0] - corners[q][0]);
            const double sy = corners[q][1] + xi * (corners[q + 1][1] - corners[q][1]);
            const double beta = 2.0, g = std::expm1(beta * eta) / std::expm1(beta);
            if (j == 0)
                return std::make_pair(cx, cy);
            return std::make_pair(cx + g * (sx - cx), cy + g * (sy - cy));
        });
    }
    Mesh m = std::move(b.m);
    double dfront = 1e30, dback = 1e30;
    for (int k = 0; k < static_cast<int>(m.x.size()); ++k) {
        const double r = std::hypot(m.x[k] - kXc, m.y[k] - kYc);
        if (std::fabs(r - kRadius) < 1e-9)
            m.cylinder.push_back(k + 1);
        const double f = std::hypot(m.x[k] - (kXc - kRadius), m.y[k] - kYc);
        const double a = std::hypot(m.x[k] - (kXc + kRadius), m.y[k] - kYc);
        if (f < dfront)
            dfront = f, m.front = k + 1;
        if (a < dback)
            dback = a, m.back = k + 1;
    }
    return m;
}

double inflow(double y) {
    return 4.0 * 1.5 * kUmean * y * (kHeight - y) / (kHeight * kHeight);
}

// The card file: transient (NSTAC 0), backward Euler (IALFA 1), implicit Newton steps (METOD 1),
// pressures last, sparse path, no output step before the end (NPRINT above the step count).
std::string cylinder_cards(const Mesh& m, double dt, int steps) {
    const int np = static_cast<int>(m.x.size());
    std::ostringstream c;
    char buf[256];
    c << "C /1/ HEADING\nCYLINDER IN A CHANNEL, RE = 100 (2D-2), 9-NODE MIXED\n";
    c << "C /2/ FORMAT FOR INPUT DATA\n    1\n";
    c << "C /3/ BASIC PROBLEM: NP,NGET,NMATT,NSTAC,NPER,NPRINT,INDFL,IPENAL,-,IBOUND\n";
    std::snprintf(buf, sizeof buf, "%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n", np, 1, 1, 0, 1, 99999, 1, 0, 0, 0);
    c << buf;
    c << "C /4/ BASIC DATA: IALFA,INDSC,IFORM,MAXIT,EPSTA,EPSTR,METOD,MBAND,ISKIPF,ISYMM,ISPARS,RELAX\n";
    c << "    1    0    0   30 0.000e+00 1.000e-06    1    1    0    0    1 0.000e+00\n";
    c << "C /5/ RESTART: IREST,INIVAL\n    1    0\n";
    c << "C /6/ TIME STEPS: NKORP,DT\n";
    std::snprintf(buf, sizeof buf, "%5d%10.3e\n", steps, dt);
    c << buf;
    c << "C /7/ NODES: N, CODES VX VY VZ P T, X, Y, Z\n";
    std::vector<bool> on_cylinder(np, false);
    for (int k : m.cylinder)
        on_cylinder[k - 1] = true;
    std::vector<std::pair<int, std::pair<int, double>>> records; // node, (dof, value), time function
    std::vector<int> record_tf;
    for (int k = 1; k <= np; ++k) {
        const double x = m.x[k - 1], y = m.y[k - 1];
        const bool inlet = x == 0.0, wall = y == 0.0 || y == kHeight, cyl = on_cylinder[k - 1];
        const int fixed = inlet || wall || cyl ? 1 : 0;
        std::snprintf(buf, sizeof buf, "%10d%5d%5d%5d%5d%5d %.12f %.12f 0.0\n", k, fixed, fixed, 1,
                      m.corner[k - 1] ? 0 : 1, 1, x, y);
        c << buf;
        if (inlet && !wall) {
            records.push_back({k, {1, inflow(y)}});
            record_tf.push_back(1);
        }
        if (cyl) {
            const double w = kSpin / kRadius;
            records.push_back({k, {1, -w * (y - kYc)}});
            record_tf.push_back(2);
            records.push_back({k, {2, w * (x - kXc)}});
            record_tf.push_back(2);
        }
    }
    c << "C /8/ ELEMENT GROUP: NETIP,NET,INDAX,IBMOT\n";
    std::snprintf(buf, sizeof buf, "%5d%10d%5d%5d%5d\n", 2, static_cast<int>(m.el.size()), 0, 0, 0);
    c << buf;
    c << "C /8-2/ NMAT2D,MAT2D,NP2DMX,PENALT\n    1    1    9 0.000e+00\nC CONNECTIVITY\n";
    int e = 0;
    for (const auto& n : m.el) {
        std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d\n", ++e, n[0], n[1], n[2], n[3], 0);
        c << buf;
        std::snprintf(buf, sizeof buf, "%5d%5d%5d%5d%5d\n", n[4], n[5], n[6], n[7], n[8]);
        c << buf;
    }
    c << "C /9/ MATERIALS: DENS,INDAMI / CONDUC / SPECH / GX,GY,GZ,AMI,BETA,TETA0\n";
    std::snprintf(buf, sizeof buf,
                  " 1.000e+00    0\n 0.000e+00 0.000e+00 0.000e+00 %9.3e 0.000e+00 0.000e+00\n", kNu);
    c << buf;
    c << "C /10/ PRESCRIBED VALUES: NUMZAD,NUMST\n";
    std::snprintf(buf, sizeof buf, "%5d%5d\n", static_cast<int>(records.size()), 0);
    c << buf;
    c << "C NODE, DOF, TIME FUNCTION, VALUE\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%10d%5d%5d %.9f\n", records[i].first, records[i].second.first,
                      record_tf[i], records[i].second.second);
        c << buf;
    }
    c << "C /11/ INITIAL VALUES\n     0.000     0.000     0.000     0.000     0.000\n";
    // Function 1: the inflow, constant. Function 2: the turning cylinder, stopped between 1 and 1.5.
    c << "C /14/ TIME FUNCTIONS: NTABFT,MAXTFT\n    2    4\n";
    c << "    1    2\n 0.000e+00 1.000e+00\n 1.000e+09 1.000e+00\n";
    c << "    2    4\n 0.000e+00 1.000e+00\n 1.000e+00 1.000e+00\n 1.500e+00 0.000e+00\n 1.000e+09 "
         "0.000e+00\n";
    c << "C /13/ SURFACE TRACTIONS: ELEMENT, NODE1, NODE2, IND1, IND2\nSTOP\n";
    return c.str();
}

struct Sample {
    double t, cd, cl, dp;
};

struct Figures {
    int status = 1; // 0 complete run
    int np = 0, ne = 0, steps = 0, iterations = 0;
    double run_s = 0.0;
    long peak_kb = 0;
    double st = 0, cd_max = 0, cl_max = 0, cl_min = 0, dp = 0, cl_drift = 0;
    int periods = 0;
};

// The figures of the samples from t0 on: lift maxima (parabola through the three samples around
// each), the mean period between them, the largest drag and lift, and dp half a period after the
// largest lift maximum (linear interpolation between samples).
void evaluate(const std::vector<Sample>& all, double t0, Figures& f) {
    std::vector<Sample> s;
    for (const Sample& x : all)
        if (x.t >= t0)
            s.push_back(x);
    if (s.size() < 5)
        return;
    std::vector<std::pair<double, double>> peaks; // time, value of each lift maximum
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        f.cd_max = std::max(f.cd_max, s[i].cd);
        f.cl_min = std::min(f.cl_min, s[i].cl);
        if (s[i].cl > s[i - 1].cl && s[i].cl >= s[i + 1].cl) {
            const double a = s[i - 1].cl, b = s[i].cl, c = s[i + 1].cl, h = s[i].t - s[i - 1].t;
            const double den = a - 2.0 * b + c;
            const double d = den != 0.0 ? 0.5 * (a - c) / den : 0.0;
            peaks.push_back({s[i].t + d * h, b - 0.25 * (a - c) * d});
        }
    }
    if (peaks.size() < 2)
        return;
    f.periods = static_cast<int>(peaks.size()) - 1;
    const double period = (peaks.back().first - peaks.front().first) / f.periods;
    f.st = 2.0 * kRadius / (kUmean * period);
    auto best = std::max_element(peaks.begin(), peaks.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    f.cl_max = best->second;
    f.cl_drift = (peaks.back().second - peaks[peaks.size() - 2].second) / peaks.back().second;
    const double t = best->first + 0.5 * period;
    f.dp = s.back().dp;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i].t >= t) {
            const double w = (t - s[i - 1].t) / (s[i].t - s[i - 1].t);
            f.dp = (1.0 - w) * s[i - 1].dp + w * s[i].dp;
            break;
        }
    // With the half period past the end, the pressure difference of the maximum before it.
    if (t > s.back().t && best != peaks.begin()) {
        const double t2 = (best - 1)->first + 0.5 * period;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (s[i].t >= t2) {
                const double w = (t2 - s[i - 1].t) / (s[i].t - s[i - 1].t);
                f.dp = (1.0 - w) * s[i - 1].dp + w * s[i].dp;
                break;
            }
    }
}

using clock_type = std::chrono::steady_clock;

// One run in this process (the child): the card file in a scratch directory, the samples of every
// step, the figures out.
Figures run_dt(double dt, double end, double from, const std::string& series) {
    Figures f;
    const Mesh m = cylinder_mesh();
    f.np = static_cast<int>(m.x.size());
    f.ne = static_cast<int>(m.el.size());
    const int steps = static_cast<int>(std::lround(end / dt));
    const auto dir = bench::enter_scratch("vykf_cylinder_");
    std::ofstream("cylinder.dat") << cylinder_cards(m, dt, steps);
    std::istringstream in("cylinder.dat\n\n\n");
    std::ostringstream out, err;
    vykf::Run run(vykf::kNTOT, in, out, err);
    vykf::flush_denormals_to_zero();
    vykf::ElementPasses passes = vykf::default_element_passes();
    const vykf::StepRoutine impl = passes.G2IMPL, corr = passes.G2CORR;
    std::vector<Sample> samples;
    passes.G2IMPL = [&](vykf::Run& r, vykf::StepData& s) {
        impl(r, s);
        ++f.iterations;
    };
    // After convergence: the reactions of the cylinder's nodes are the force of the fluid on it.
    passes.G2CORR = [&](vykf::Run& r, vykf::StepData& s) {
        corr(r, s);
        double fx = 0.0, fy = 0.0;
        for (int k : m.cylinder) {
            fx += s.FWALL[2 * (k - 1)];
            fy += s.FWALL[2 * (k - 1) + 1];
        }
        const double q = 0.5 * kUmean * kUmean * 2.0 * kRadius;
        const double dp = s.GNODE[vykf::gnode_at(vykf::kCurrent, vykf::kPressure, m.front)] -
                          s.GNODE[vykf::gnode_at(vykf::kCurrent, vykf::kPressure, m.back)];
        samples.push_back({s.VVREME, fx / q, fy / q, dp});
        ++f.steps;
        // The step's listing tables and console lines are not kept.
        r.units.open_memory(vykf::kListingUnit);
        out.str("");
    };
    double input_s = 0.0;
    const auto t0 = clock_type::now();
    const vykf::RunStop stop = bench::run_cards(run, passes, input_s);
    f.run_s = std::chrono::duration<double>(clock_type::now() - t0).count();
    f.status = stop.kind() == vykf::StopKind::Normal && f.steps == steps ? 0 : 1;
    if (f.status != 0)
        std::fprintf(stderr, "dt %g: the run stopped: %s\n", dt, stop.message().c_str());
    run.units.close_all();
    evaluate(samples, from, f);
    if (!series.empty()) {
        std::ofstream o(series);
        o << "# t c_D c_L dp\n";
        for (const Sample& x : samples)
            o << x.t << ' ' << x.cd << ' ' << x.cl << ' ' << x.dp << '\n';
    }
    f.peak_kb = bench::peak_resident_kb();
    bench::leave_scratch(dir);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // As vykf does: the BLAS library starts without its worker threads unless a count is set.
    vykf::start_blas_alone(argv);
    std::vector<double> dts;
    double end = 8.0, from = 5.0;
    bool cards = false;
    std::string series;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cards")
            cards = true;
        else if (a == "--end" && i + 1 < argc)
            end = std::atof(argv[++i]);
        else if (a == "--from" && i + 1 < argc)
            from = std::atof(argv[++i]);
        else if (a == "--series" && i + 1 < argc)
            series = argv[++i]; // prefix of a file of t, c_D, c_L, dp per step for each dt
        else
            dts.push_back(std::atof(a.c_str()));
    }
    if (dts.empty())
        dts = {0.01, 0.005};
    if (cards) {
        const Mesh m = cylinder_mesh();
        std::fputs(cylinder_cards(m, dts.front(), static_cast<int>(std::lround(end / dts.front()))).c_str(),
                   stdout);
        return 0;
    }
    std::printf("%8s %6s %6s %6s %6s %8s %8s %8s %8s %8s %8s %7s %8s %9s\n", "dt", "nodes", "elems", "steps",
                "iter", "St", "c_D max", "c_L max", "c_L min", "dp", "drift", "periods", "run s", "peak MB");
    for (double dt : dts) {
        const std::string file = series.empty() ? std::string() : series + "_" + std::to_string(dt) + ".txt";
        // The child's standard output (the sparse path's own console lines) is discarded.
        const Figures f = bench::in_child<Figures>([&] { return run_dt(dt, end, from, file); }, true);
        std::printf("%8.5f %6d %6d %6d %6d %8.4f %8.4f %8.4f %8.4f %8.4f %8.4f %7d %8.1f %9.1f  %s\n", dt,
                    f.np, f.ne, f.steps, f.iterations, f.st, f.cd_max, f.cl_max, f.cl_min, f.dp, f.cl_drift,
                    f.periods, f.run_s, f.peak_kb / 1024.0, f.status == 0 ? "" : "FAILED");
        std::fflush(stdout);
    }
    return 0;
}
