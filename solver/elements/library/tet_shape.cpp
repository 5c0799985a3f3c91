#include "solver/elements/library/tet_shape.h"

#include <algorithm>
#include <cmath>

#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/small_matrix.h"

namespace vykf {

namespace {

constexpr double sixth_single = 0.1666666716337204;
constexpr double sixth_double = 0.16666666666666666;

enum class Functions { linear, bubble5, face8, quad10, quad10d, quad11 };

// The settings that tell the members of the family apart.
struct Member {
    Functions functions;
    bool origin_first;     // corner order
    double threshold;      // on |det AJ|; 0 for no test
    bool returns;          // return after the message (else go on)
    bool corner_matrix;    // DET from the 4 x 4 corner matrix instead of AJ
    double sixth;          // one sixth in single or double precision
    bool npres_constant;   // NPRES 1 puts 1.0 in HP(1)
    bool hc = false;       // fills HC with (u, r, s, t)
    bool hp_copy8 = false; // NPRES 8 copies H(1..8) into HP(1..8)
};

constexpr Member m_tet4{Functions::linear, true, 0.0, false, false, sixth_single, true, true};
constexpr Member m_tet4a{Functions::linear, false, 1e-15, true, false, sixth_double, false};
constexpr Member m_tet5b{Functions::bubble5, true, 1e-15, false, true, sixth_single, false};
constexpr Member m_tet8b{Functions::face8, false, 1e-18, true, false, sixth_double, true};
constexpr Member m_tet10a{Functions::quad10, false, 1e-15, true, false, sixth_double, false};
constexpr Member m_tet10c{Functions::quad10, false, 1e-15, true, false, sixth_double, false};
constexpr Member m_tet10d{Functions::quad10d, true, 1e-15, true, true, sixth_double, false};
constexpr Member m_tet11{Functions::quad11, false, 1e-15, true, false, sixth_double, false};
constexpr Member m_tet4p{Functions::linear, true, 1e-15, false, true, sixth_single, true};
constexpr Member m_tet5a{Functions::bubble5, true, 1e-15, false, true, sixth_single, false};
constexpr Member m_tet8a{Functions::face8, false, 1e-18, true, false, sixth_double, true, false, true};
constexpr Member m_tet10b{Functions::quad10, false, 1e-15, true, false, sixth_double, false};

// Shape functions and their natural derivatives dh[k][0..2] (d/dr, d/ds, d/dt).
void tet_functions(Functions f, bool origin_first, double r, double s, double t, double h[21],
                   double dh[21][3]) {
    const double u = 1.0 - r - s - t;
    auto set = [&](int k, double v, double dr, double ds, double dt) {
        h[k] = v;
        dh[k][0] = dr;
        dh[k][1] = ds;
        dh[k][2] = dt;
    };
    // Linear corner functions in the member's order.
    auto corners = [&] {
        if (origin_first) {
            set(0, u, -1, -1, -1), set(1, r, 1, 0, 0), set(2, s, 0, 1, 0), set(3, t, 0, 0, 1);
        } else {
            set(0, r, 1, 0, 0), set(1, s, 0, 1, 0), set(2, t, 0, 0, 1), set(3, u, -1, -1, -1);
        }
    };
    auto quadratic10 = [&] {
        set(0, r * (2 * r - 1), 4 * r - 1, 0, 0);
        set(1, s * (2 * s - 1), 0, 4 * s - 1, 0);
        set(2, t * (2 * t - 1), 0, 0, 4 * t - 1);
        const double du = -(4 * u - 1);
        set(3, u * (2 * u - 1), du, du, du);
        set(4, 4 * r * s, 4 * s, 4 * r, 0);
        set(5, 4 * s * t, 0, 4 * t, 4 * s);
        set(6, 4 * r * t, 4 * t, 0, 4 * r);
        set(7, 4 * r * u, 4 * (u - r), -4 * r, -4 * r);
        set(8, 4 * s * u, -4 * s, 4 * (u - s), -4 * s);
        set(9, 4 * t * u, -4 * t, -4 * t, 4 * (u - t));
    };
    // Volume bubble 256 r s t u.
    const double b = 256.0 * u * r * s * t;
    const double db[3] = {256.0 * s * t * (u - r), 256.0 * r * t * (u - s), 256.0 * r * s * (u - t)};
    switch (f) {
    case Functions::linear:
        corners();
        break;
    case Functions::bubble5:
        corners();
        for (int k = 0; k < 4; ++k) {
            h[k] -= b / 4.0;
            for (int i = 0; i < 3; ++i)
                dh[k][i] -= db[i] / 4.0;
        }
        set(4, b, db[0], db[1], db[2]);
        break;
    case Functions::face8: {
        corners();
        // Face bubbles of faces 1-2-3, 1-2-4, 1-3-4, 2-3-4.
        set(4, 27 * r * s * t, 27 * s * t, 27 * r * t, 27 * r * s);
        set(5, 27 * r * s * u, 27 * s * (u - r), 27 * r * (u - s), -27 * r * s);
        set(6, 27 * r * t * u, 27 * t * (u - r), -27 * r * t, 27 * r * (u - t));
        set(7, 27 * s * t * u, -27 * s * t, 27 * t * (u - s), 27 * s * (u - t));
        constexpr double m3 = -0.3333333333333333;
        static constexpr int around[4][3] = {{4, 5, 6}, {4, 5, 7}, {4, 6, 7}, {5, 6, 7}};
        for (int k = 0; k < 4; ++k) {
            const int* a = around[k];
            h[k] += (h[a[0]] + h[a[1]] + h[a[2]]) * m3;
            for (int i = 0; i < 3; ++i)
                dh[k][i] += (dh[a[0]][i] + dh[a[1]][i] + dh[a[2]][i]) * m3;
        }
        break;
    }
    case Functions::quad10:
        quadratic10();
        break;
    case Functions::quad10d: {
        corners();
        set(4, 4 * u * r, 4 * (u - r), -4 * r, -4 * r);
        set(5, 4 * r * s * (1 - t), 4 * s * (1 - t), 4 * r * (1 - t), -4 * r * s);
        set(6, 4 * u * s, -4 * s, 4 * (u - s), -4 * s);
        set(7, 4 * r * t * (1 - s), 4 * t * (1 - s), -4 * r * t, 4 * r * (1 - s));
        set(8, 4 * s * t * (1 - r), -4 * s * t, 4 * t * (1 - r), 4 * s * (1 - r));
        set(9, 4 * u * t, -4 * t, -4 * t, 4 * (u - t));
        static constexpr int around[4][3] = {{4, 6, 9}, {4, 5, 7}, {5, 6, 8}, {7, 8, 9}};
        for (int k = 0; k < 4; ++k) {
            const int* a = around[k];
            h[k] -= (h[a[0]] + h[a[1]] + h[a[2]]) / 2.0;
            for (int i = 0; i < 3; ++i)
                dh[k][i] -= (dh[a[0]][i] + dh[a[1]][i] + dh[a[2]][i]) / 2.0;
        }
        break;
    }
    case Functions::quad11:
        quadratic10();
        for (int k = 0; k < 10; ++k) {
            const double c = k < 4 ? b / 8.0 : -b / 4.0;
            h[k] += c;
            for (int i = 0; i < 3; ++i)
                dh[k][i] += k < 4 ? db[i] / 8.0 : -db[i] / 4.0;
        }
        set(10, b, db[0], db[1], db[2]);
        break;
    }
}

enum class Use { volume, face };

// One evaluation of a member: steps common to all, then the volume or face outputs.
bool tet_point(Run* run, const Member& m, const TetElement& el, double r, double s, double t, int npres,
               int ldv, Use use, const TetFace* face, int face_sign, TetPoint& pt) {
    const int nn = std::clamp(el.nn, 0, 21);
    const double u = 1.0 - r - s - t;
    double dh[21][3];
    for (int k = 0; k < 21; ++k) {
        pt.H[k] = 0.0;
        dh[k][0] = dh[k][1] = dh[k][2] = 0.0;
    }
    if (m.origin_first)
        pt.HP[0] = u, pt.HP[1] = r, pt.HP[2] = s, pt.HP[3] = t;
    else
        pt.HP[0] = r, pt.HP[1] = s, pt.HP[2] = t, pt.HP[3] = u;
    if (m.npres_constant && npres == 1)
        pt.HP[0] = 1.0;
    if (m.hc)
        pt.HC[0] = u, pt.HC[1] = r, pt.HC[2] = s, pt.HC[3] = t;
    tet_functions(m.functions, m.origin_first, r, s, t, pt.H, dh);
    if (m.hp_copy8 && npres == 8)
        for (int k = 0; k < 8; ++k)
            pt.HP[k] = pt.H[k];

    double aj[9] = {}; // column by column: aj[j * 3 + i] = sum dH(k)/dxi_i XE(k, j)
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double a = 0.0;
            for (int k = 0; k < nn; ++k)
                a += dh[k][i] * el.xe[21 * j + k];
            aj[j * 3 + i] = a;
        }
    double det;
    if (run)
        elemlib::minv_local(*run, aj, 3, det);
    else
        elemlib::minv_local(aj, 3, det);
    pt.det = det;
    if (m.threshold > 0.0 && std::fabs(det) < m.threshold) {
        elemlib::tet_determinant_message(*run, el.iel);
        if (m.returns)
            return false;
    }
    if (m.corner_matrix) {
        double c[16];
        for (int k = 0; k < 4; ++k) {
            c[4 * k] = 1.0;
            for (int j = 0; j < 3; ++j)
                c[4 * k + 1 + j] = el.xe[21 * j + k];
        }
        double d;
        if (run)
            elemlib::minv_local(*run, c, 4, d);
        else
            elemlib::minv_local(c, 4, d);
        pt.det = d * m.sixth;
    } else {
        pt.det = det * m.sixth;
    }
    for (int k = 0; k < nn; ++k)
        for (int i = 0; i < 3; ++i)
            pt.GD[3 * k + i] = aj[0 * 3 + i] * dh[k][0] + aj[1 * 3 + i] * dh[k][1] + aj[2 * 3 + i] * dh[k][2];

    // Nodal velocity component i of node k.
    auto vel = [&](int k, int i) {
        return ldv > 0 ? el.ve[static_cast<std::size_t>(k) * ldv + i]
                       : el.ve[static_cast<std::size_t>(i) * nn + k];
    };
    double g[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double a = 0.0;
            for (int k = 0; k < nn; ++k)
                a += pt.GD[3 * k + j] * vel(k, i);
            g[3 * i + j] = a;
        }

    if (use == Use::volume) {
        double v[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < nn; ++k)
                v[i] += pt.H[k] * vel(k, i);
        pt.vx = v[0], pt.vy = v[1], pt.vz = v[2];
        for (int i = 0; i < 9; ++i)
            pt.dv[i] = g[i];
        return true;
    }

    // Face: pressure from the corner functions and the nodal pressures (column 4 of VE).
    const int hp_count = (m.hp_copy8 && npres == 8) ? 8 : 4;
    const int np = std::min({npres, nn, hp_count});
    double p = 0.0;
    for (int k = 0; k < np; ++k)
        p += pt.HP[k] * el.ve[static_cast<std::size_t>(3) * nn + k];
    const double* p1 = &face->ccord[3 * static_cast<std::size_t>(face->ifn[0] - 1)];
    const double* p2 = &face->ccord[3 * static_cast<std::size_t>(face->ifn[1] - 1)];
    const double* p3 = &face->ccord[3 * static_cast<std::size_t>(face->ifn[2] - 1)];
    const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
    double nv[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double len = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
    if (len == 0.0) {
        // Collinear face nodes: the face has no normal and carries no traction.
        elemlib::tet_face_normal_message(*run, el.iel);
        pt.F[0] = pt.F[1] = pt.F[2] = 0.0;
        return true;
    }
    for (double& c : nv)
        c /= len;
    for (int i = 0; i < 3; ++i) {
        const double visc = face->AMI * (g[3 * i] * nv[0] + g[3 * i + 1] * nv[1] + g[3 * i + 2] * nv[2]);
        pt.F[i] = face_sign * (-p * nv[i] + visc);
    }
    return true;
}

} // namespace

bool SFTET4(const TetElement& el, double r, double s, double t, int NPRES, TetPoint& pt) {
    return tet_point(nullptr, m_tet4, el, r, s, t, NPRES, 0, Use::volume, nullptr, 1, pt);
}
bool SFTET4A(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt) {
    return tet_point(&run, m_tet4a, el, r, s, t, 0, 0, Use::volume, nullptr, 1, pt);
}
bool SFTET5B(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt) {
    return tet_point(&run, m_tet5b, el, r, s, t, 0, 0, Use::volume, nullptr, 1, pt);
}
bool SFTET8B(Run& run, const TetElement& el, double r, double s, double t, int NPRES, TetPoint& pt) {
    return tet_point(&run, m_tet8b, el, r, s, t, NPRES, 0, Use::volume, nullptr, 1, pt);
}
bool SFTET10A(Run& run, const TetElement& el, double r, double s, double t, int LDV, TetPoint& pt) {
    return tet_point(&run, m_tet10a, el, r, s, t, 0, std::max(LDV, 1), Use::volume, nullptr, 1, pt);
}
bool SFTET10C(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt) {
    return tet_point(&run, m_tet10c, el, r, s, t, 0, 0, Use::volume, nullptr, 1, pt);
}
bool SFTET10D(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt) {
    return tet_point(&run, m_tet10d, el, r, s, t, 0, 0, Use::volume, nullptr, 1, pt);
}
bool SFTET11(Run& run, const TetElement& el, double r, double s, double t, TetPoint& pt) {
    return tet_point(&run, m_tet11, el, r, s, t, 0, 0, Use::volume, nullptr, 1, pt);
}

bool SFTET4P(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face,
             TetPoint& pt) {
    return tet_point(&run, m_tet4p, el, r, s, t, face.NPRES, 0, Use::face, &face, 1, pt);
}
bool SFTET5A(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face,
             TetPoint& pt) {
    return tet_point(&run, m_tet5a, el, r, s, t, 4, 0, Use::face, &face, 1, pt);
}
bool SFTET8A(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face,
             TetPoint& pt) {
    return tet_point(&run, m_tet8a, el, r, s, t, face.NPRES, 0, Use::face, &face, -1, pt);
}
bool SFTET10B(Run& run, const TetElement& el, double r, double s, double t, const TetFace& face,
              TetPoint& pt) {
    return tet_point(&run, m_tet10b, el, r, s, t, 4, 0, Use::face, &face, -1, pt);
}

} // namespace vykf
