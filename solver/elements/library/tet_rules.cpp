#include "solver/elements/library/tet_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"

namespace vykf {

namespace {

// Triangle-rule constants as the rules hold them (sixteen digits, not the nearest doubles).
constexpr double sixth16 = 0.1666666666666667;
constexpr double twothirds16 = 0.6666666666666667;
constexpr double third = 0.3333333333333333;

} // namespace

void TET4P(double& R, double& S, double& T, double& W, int K) {
    constexpr double a = 0.1381966;
    constexpr double b = 0.5854102;
    W = 0.25;
    switch (K) {
    case 1:
        R = a, S = a, T = a;
        break;
    case 2:
        R = b, S = a, T = a;
        break;
    case 3:
        R = a, S = b, T = a;
        break;
    case 4:
        R = a, S = a, T = b;
        break;
    default:
        break;
    }
}

void TET5P(double& R, double& S, double& T, double& W, int K) {
    constexpr double q = 0.16666666666666666;
    switch (K) {
    case 1:
        R = 0.25, S = 0.25, T = 0.25, W = -0.8;
        break;
    case 2:
        R = 0.5, S = q, T = q, W = 0.45;
        break;
    case 3:
        R = q, S = 0.5, T = q, W = 0.45;
        break;
    case 4:
        R = q, S = q, T = 0.5, W = 0.45;
        break;
    case 5:
        R = q, S = q, T = q, W = 0.45;
        break;
    default:
        break;
    }
}

void TET11P(double& R, double& S, double& T, double& W, int K) {
    // Single-precision values of the rule, carried as doubles.
    constexpr double a = 0.0714285746216774;
    constexpr double b = 0.7857142686843872;
    constexpr double c = 0.39940357208251953;
    constexpr double d = 0.10059642046689987;
    constexpr double w1 = -0.013155555352568626;
    constexpr double w2 = 0.007622222416102886;
    constexpr double w3 = 0.024888888001441956;
    switch (K) {
    case 1:
        R = 0.25, S = 0.25, T = 0.25, W = w1;
        break;
    case 2:
        R = a, S = a, T = b, W = w2;
        break;
    case 3:
        R = a, S = b, T = a, W = w2;
        break;
    case 4:
        R = b, S = a, T = a, W = w2;
        break;
    case 5:
        R = a, S = a, T = a, W = w2;
        break;
    case 6:
        R = c, S = c, T = d, W = w3;
        break;
    case 7:
        R = c, S = d, T = c, W = w3;
        break;
    case 8:
        R = d, S = c, T = c, W = w3;
        break;
    case 9:
        R = d, S = d, T = c, W = w3;
        break;
    case 10:
        R = d, S = c, T = d, W = w3;
        break;
    case 11:
        R = c, S = d, T = d, W = w3;
        break;
    default:
        break;
    }
}

void TRI3PT(double& A, double& B, double& W, int K) {
    W = third;
    switch (K) {
    case 1:
        A = sixth16, B = sixth16;
        break;
    case 2:
        A = twothirds16, B = sixth16;
        break;
    case 3:
        A = sixth16, B = twothirds16;
        break;
    default:
        break;
    }
}

int FACET4(const int IFN[3], std::span<const int> NEL, int IEL, double& R, double& S, double& T, double& W,
           int K, int NN) {
    // Faces by their element node positions, in the order they are tried.
    static constexpr int faces[4][3] = {{1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {2, 3, 4}};
    if (IEL < 1 || NN < 4)
        return 0;
    const std::size_t base = static_cast<std::size_t>(IEL - 1) * static_cast<std::size_t>(NN + 1);
    if (base + 4 > NEL.size())
        return 0;
    int face = 0;
    for (int f = 0; f < 4 && face == 0; ++f) {
        int count = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (IFN[i] == NEL[base + faces[f][j] - 1])
                    ++count;
        if (count == 3)
            face = f + 1;
    }
    if (face == 0)
        return 0;
    // The two free coordinates of the face, in the order the triangle rule fills them.
    double* first = nullptr;
    double* second = nullptr;
    switch (face) {
    case 1:
        R = 0.0, first = &S, second = &T;
        break;
    case 2:
        S = 0.0, first = &R, second = &T;
        break;
    case 3:
        T = 0.0, first = &R, second = &S;
        break;
    default:
        first = &R, second = &S;
        break;
    }
    switch (K) {
    case 1:
        *first = sixth16, *second = sixth16;
        break;
    case 2:
        *first = twothirds16, *second = sixth16;
        break;
    case 3:
        *first = sixth16, *second = twothirds16;
        break;
    default:
        break;
    }
    if (face == 4)
        T = (1.0 - R) - S;
    W = third;
    return face;
}

double TRIARE(const int IFN[3], std::span<const double> CCORD) {
    const double* p1 = &CCORD[3 * static_cast<std::size_t>(IFN[0] - 1)];
    const double* p2 = &CCORD[3 * static_cast<std::size_t>(IFN[1] - 1)];
    const double* p3 = &CCORD[3 * static_cast<std::size_t>(IFN[2] - 1)];
    auto dist = [](const double* p, const double* q) {
        const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const double a = dist(p1, p2);
    const double b = dist(p2, p3);
    const double c = dist(p1, p3);
    const double s = (a + b + c) * 0.5;
    return std::sqrt(std::fabs((s - a) * s * (s - b) * (s - c)));
}

void FACEPR(double A, double B, const int IFN[3], double HT[3], std::span<const double> GNODE, double& FX,
            double& FY, double& FZ) {
    HT[0] = 1.0 - A - B;
    HT[1] = A;
    HT[2] = B;
    double p = 0.0;
    for (int i = 0; i < 3; ++i)
        p += HT[i] * GNODE[gnode_at(kCurrent, kPressure, IFN[i])];
    FX = 0.0;
    FY = 0.0;
    FZ = -p;
}

void TETCHK(Run& run, std::span<const double> CCORD, std::span<const int> NEL, int NDIM, int NET, int NN,
            int FLAG, int UNIT) {
    if (NDIM != 3 || FLAG == 0)
        return;
    const std::string rule(42, '=');
    FortranWriter& out = run.out(UNIT);
    for (int iel = 1; iel <= NET; ++iel) {
        out.list("ELEMENT NUMBER: ", iel);
        const std::size_t base = static_cast<std::size_t>(iel - 1) * static_cast<std::size_t>(NN + 1);
        int node[4];
        const double* p[4];
        for (int k = 0; k < 4; ++k) {
            node[k] = NEL[base + k];
            p[k] = &CCORD[3 * static_cast<std::size_t>(node[k] - 1)];
        }
        // Corners of the closed polygon of nodes 1, 2, 3, 4.
        for (int k = 0; k < 4; ++k) {
            const double* next = p[(k + 1) % 4];
            const double* prev = p[(k + 3) % 4];
            double a[3], b[3];
            for (int i = 0; i < 3; ++i) {
                a[i] = next[i] - p[k][i];
                b[i] = prev[i] - p[k][i];
            }
            const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
            if (la * lb < 1e-15) {
                FortranWriter& con = run.out(kConsole);
                con.list("ELEMENT NUMBER: ", iel);
                for (int j = 0; j < 4; ++j)
                    con.list("NODE(" + std::to_string(j + 1) + ") = ", node[j]);
                con.list("A: ", la);
                con.list("B: ", lb);
                stop_run(StopKind::Fatal, " THE EDGE OF 3D ELEMENT IS EQUAL ZERO ?"
                                          "?!!");
            }
            const double c = std::clamp((a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb), -1.0, 1.0);
            const double angle = std::acos(c);
            out.list("ANGLE(", k + 1, ") = ", angle);
            if (angle > 3.13) {
                out.list(rule);
                out.list("THE CORRECTION FOR JACOBIAN 3D FINITE ELEMENT WAS DONE ON ELEMENT : ", iel);
                out.list(rule);
            }
        }
    }
    stop_run(StopKind::Normal);
}

} // namespace vykf
