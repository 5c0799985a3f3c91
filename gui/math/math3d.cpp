#include "gui/math/math3d.h"

#include <stdexcept>

namespace Math3d {

M3d& M3d::Normalize() {
    const double len2 = Dot(*this);
    if (len2 <= 1e-45)
        return SetZero();
    const double len = std::sqrt(len2);
    x /= len;
    y /= len;
    z /= len;
    return *this;
}

double& MQuat::operator[](int i) {
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        throw std::out_of_range("MQuat component index outside 0..3");
    }
}

double MQuat::operator[](int i) const {
    return const_cast<MQuat&>(*this)[i];
}

MQuat& MQuat::SetAxisAngle(const M3d& axis, double angle) {
    const double len = axis.Length();
    if (len < 1e-45) {
        x = y = z = 0.0;
        w = 1.0;
        return *this;
    }
    const double h = -angle / 2.0;
    const double s = std::sin(h) / len;
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
    w = std::cos(h);
    return *this;
}

M4x4& M4x4::SetIdentity() {
    m.fill(0.0);
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return *this;
}

M4x4& M4x4::SetColumn(int i, const M3d& v) {
    if (i < 0 || i > 3)
        throw std::out_of_range("M4x4 column index outside 0..3");
    m[i] = v.x;
    m[i + 4] = v.y;
    m[i + 8] = v.z;
    m[i + 12] = 0.0;
    if (i == 3)
        m[15] = 1.0;
    return *this;
}

M4x4& M4x4::Multiply(M4x4& result, const M4x4& b) const {
    std::array<double, 16> r;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += m[4 * k + i] * b.m[4 * j + k];
            r[4 * j + i] = s;
        }
    result.m = r;
    return result;
}

bool M4x4::Invert() {
    auto a = [this](int r, int c) -> double& { return m[4 * r + c]; };
    int rowSwap[4] = {0, 1, 2, 3};
    int colSwap[4] = {0, 1, 2, 3};
    double det = 1.0;

    for (int k = 0; k < 4; ++k) {
        // Largest element of the remaining submatrix, the first in element order on ties.
        int pr = k;
        int pc = k;
        double big = a(k, k);
        for (int i = k; i < 4; ++i)
            for (int j = k; j < 4; ++j)
                if (std::fabs(a(i, j)) > std::fabs(big)) {
                    big = a(i, j);
                    pr = i;
                    pc = j;
                }
        det *= big;
        if (std::fabs(det) < 1e-7)
            return false;

        // Bring the pivot to (k, k); values leaving row (column) k change sign.
        rowSwap[k] = pr;
        if (pr != k)
            for (int j = 0; j < 4; ++j) {
                const double t = -a(k, j);
                a(k, j) = a(pr, j);
                a(pr, j) = t;
            }
        colSwap[k] = pc;
        if (pc != k)
            for (int i = 0; i < 4; ++i) {
                const double t = -a(i, k);
                a(i, k) = a(i, pc);
                a(i, pc) = t;
            }

        for (int i = 0; i < 4; ++i)
            if (i != k)
                a(i, k) /= -big;
        for (int i = 0; i < 4; ++i) {
            if (i == k)
                continue;
            for (int j = 0; j < 4; ++j)
                if (j != k)
                    a(i, j) += a(i, k) * a(k, j);
        }
        for (int j = 0; j < 4; ++j)
            if (j != k)
                a(k, j) /= big;
        a(k, k) = 1.0 / big;
    }

    // Undo the interchanges in reverse order: a row interchange becomes a column interchange and
    // the other way round; values entering column (row) k change sign.
    for (int k = 2; k >= 0; --k) {
        const int i = rowSwap[k];
        if (i > k)
            for (int r = 0; r < 4; ++r) {
                const double t = a(r, k);
                a(r, k) = -a(r, i);
                a(r, i) = t;
            }
        const int j = colSwap[k];
        if (j > k)
            for (int c = 0; c < 4; ++c) {
                const double t = a(k, c);
                a(k, c) = -a(j, c);
                a(j, c) = t;
            }
    }
    return true;
}

M4x4& M4x4::SetTranslation(double x, double y, double z) {
    SetIdentity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return *this;
}

M4x4& M4x4::Translate(double x, double y, double z) {
    for (int c = 0; c < 3; ++c)
        m[12 + c] += x * m[c] + y * m[4 + c] + z * m[8 + c];
    return *this;
}

M4x4& M4x4::SetRotation(const MQuat& q) {
    const double n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const double s = n < 1e-45 ? 1.0 : 2.0 / n;
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    m[0] = 1.0 - s * (y * y + z * z);
    m[1] = s * (x * y + z * w);
    m[2] = s * (x * z - y * w);
    m[3] = 0.0;
    m[4] = s * (x * y - z * w);
    m[5] = 1.0 - s * (x * x + z * z);
    m[6] = s * (y * z + x * w);
    m[7] = 0.0;
    m[8] = s * (x * z + y * w);
    m[9] = s * (y * z - x * w);
    m[10] = 1.0 - s * (x * x + y * y);
    m[11] = 0.0;
    m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
    return *this;
}

M4x4& M4x4::SetAxisRotation(const M3d& axis, double angle) {
    MQuat q;
    q.SetAxisAngle(axis, angle);
    return SetRotation(q);
}

M3d& M4x4::TransformPoint(M3d& result, const M3d& p) const {
    const M3d c = p;
    result.x = c.x * m[0] + c.y * m[4] + c.z * m[8] + m[12];
    result.y = c.x * m[1] + c.y * m[5] + c.z * m[9] + m[13];
    result.z = c.x * m[2] + c.y * m[6] + c.z * m[10] + m[14];
    return result;
}

std::array<double, 4> M4x4::Transform4(const std::array<double, 4>& v) const {
    std::array<double, 4> r;
    for (int c = 0; c < 4; ++c)
        r[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + v[3] * m[12 + c];
    return r;
}

M3d& M4x4::TransformInPlace(M3d& p) const {
    return TransformPoint(p, p);
}

M3Frame::M3Frame() : m_origin(0, 0, 0), m_x(1, 0, 0), m_y(0, 1, 0), m_z(0, 0, 1) {}

M4x4& M3Frame::GetRotation(M4x4& m) const {
    m.SetIdentity();
    m.SetColumn(0, m_x);
    m.SetColumn(1, m_y);
    m.SetColumn(2, m_z);
    return m;
}

M4x4& M3Frame::GetTransform(M4x4& m) const {
    GetRotation(m);
    m.Translate(-m_origin.x, -m_origin.y, -m_origin.z);
    return m;
}

} // namespace Math3d
