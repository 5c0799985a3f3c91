#pragma once
// Small geometric value types of the pre/post-processor: 3D and 2D vectors, the axis-aligned box,
// the coordinate frame, the 4x4 matrix and the quaternion. All arithmetic is in double precision;
// nothing here allocates or keeps state.

#include <array>
#include <cmath>

namespace Math3d {

// A 3D vector or point: three doubles x, y, z, nothing else (the archive form is the three values).
struct M3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    M3d() = default;
    M3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    M3d& SetZero() {
        x = y = z = 0.0;
        return *this;
    }
    M3d& Set(double ax, double ay, double az) {
        x = ax;
        y = ay;
        z = az;
        return *this;
    }
    M3d& operator+=(const M3d& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    M3d& operator-=(const M3d& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    M3d& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    M3d& SetSum(const M3d& a, const M3d& b) {
        x = a.x + b.x;
        y = a.y + b.y;
        z = a.z + b.z;
        return *this;
    }
    M3d& SetDifference(const M3d& a, const M3d& b) {
        x = a.x - b.x;
        y = a.y - b.y;
        z = a.z - b.z;
        return *this;
    }
    // Divides by the length; a vector whose squared length is at most 1e-45 becomes (0, 0, 0).
    M3d& Normalize();
    // this = a x b (safe when a or b is this vector)
    M3d& Cross(const M3d& a, const M3d& b) {
        const double cx = a.y * b.z - a.z * b.y;
        const double cy = a.z * b.x - a.x * b.z;
        const double cz = a.x * b.y - a.y * b.x;
        x = cx;
        y = cy;
        z = cz;
        return *this;
    }
    double Dot(const M3d& b) const { return x * b.x + y * b.y + z * b.z; }
    double Length() const { return std::sqrt(Dot(*this)); }
    M3d& Negate(M3d& result) const {
        result.Set(-x, -y, -z);
        return result;
    }
    // Component-wise minimum (maximum); on equality the own value remains.
    M3d& Min(const M3d& b) {
        if (b.x < x)
            x = b.x;
        if (b.y < y)
            y = b.y;
        if (b.z < z)
            z = b.z;
        return *this;
    }
    M3d& Max(const M3d& b) {
        if (b.x > x)
            x = b.x;
        if (b.y > y)
            y = b.y;
        if (b.z > z)
            z = b.z;
        return *this;
    }
    // Stores or loads x, y, z (three little-endian doubles) through the archive.
    template <class Archive> void Serialize(Archive& ar) {
        if (ar.IsStoring())
            ar << x << y << z;
        else
            ar >> x >> y >> z;
    }
    bool operator==(const M3d&) const = default;
};

inline M3d operator+(const M3d& a, const M3d& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline M3d operator-(const M3d& a, const M3d& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline M3d operator-(const M3d& a) {
    return {-a.x, -a.y, -a.z};
}
inline M3d operator*(const M3d& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline M3d operator*(double s, const M3d& a) {
    return a * s;
}
inline M3d Cross(const M3d& a, const M3d& b) {
    return M3d().Cross(a, b);
}
inline double Dot(const M3d& a, const M3d& b) {
    return a.Dot(b);
}

// A 2D vector or point: two doubles x, y.
struct M2d {
    double x = 0.0;
    double y = 0.0;

    M2d() = default;
    M2d(double ax, double ay) : x(ax), y(ay) {}

    M2d& SetZero() {
        x = y = 0.0;
        return *this;
    }
    M2d& Set(double ax, double ay) {
        x = ax;
        y = ay;
        return *this;
    }
    M2d& operator+=(const M2d& b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    M2d& operator-=(const M2d& b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    M2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    double Dot(const M2d& b) const { return x * b.x + y * b.y; }
    double Length() const { return std::sqrt(Dot(*this)); }
    M2d& Min(const M2d& b) {
        if (b.x < x)
            x = b.x;
        if (b.y < y)
            y = b.y;
        return *this;
    }
    M2d& Max(const M2d& b) {
        if (b.x > x)
            x = b.x;
        if (b.y > y)
            y = b.y;
        return *this;
    }
    // Stores or loads x, y (two little-endian doubles) through the archive.
    template <class Archive> void Serialize(Archive& ar) {
        if (ar.IsStoring())
            ar << x << y;
        else
            ar >> x >> y;
    }
    bool operator==(const M2d&) const = default;
};

inline M2d operator+(const M2d& a, const M2d& b) {
    return {a.x + b.x, a.y + b.y};
}
inline M2d operator-(const M2d& a, const M2d& b) {
    return {a.x - b.x, a.y - b.y};
}
inline M2d operator-(const M2d& a) {
    return {-a.x, -a.y};
}
inline M2d operator*(const M2d& a, double s) {
    return {a.x * s, a.y * s};
}
inline M2d operator*(double s, const M2d& a) {
    return a * s;
}

// Distance between two points, for either vector type.
inline double Distance(const M3d& a, const M3d& b) {
    return (b - a).Length();
}
inline double Distance(const M2d& a, const M2d& b) {
    return (b - a).Length();
}

// Axis-aligned box: minimum corner, then maximum corner. There is no empty state: a box is
// started from a point (or two) and then grown.
struct M3Box {
    M3d min;
    M3d max;

    M3Box() = default;
    M3Box(const M3d& a, const M3d& b) { Set(a, b); }

    M3Box& Set(const M3d& a, const M3d& b) {
        min = a;
        min.Min(b);
        max = a;
        max.Max(b);
        return *this;
    }
    M3Box& Extend(const M3d& p) {
        min.Min(p);
        max.Max(p);
        return *this;
    }
    M3Box& ExtendBox(const M3Box& other) {
        min.Min(other.min);
        max.Max(other.max);
        return *this;
    }
    M3d& GetCenter(M3d& result) const {
        result = (min + max) * 0.5;
        return result;
    }
    M3d& GetSize(M3d& result) const {
        result = max - min;
        return result;
    }
    M3d GetCenter() const { return (min + max) * 0.5; }
    M3d GetSize() const { return max - min; }
    bool operator==(const M3Box&) const = default;
};

struct MQuat;

// 4x4 matrix of sixteen doubles, read row-major (element (r, c) is m[4r + c]) and multiplying row
// vectors from the left: a point maps to (x m[0] + y m[4] + z m[8] + m[12], ...). The translation
// is in m[12..14]. The same values read column-major with column vectors give the same mapping,
// which is the order OpenGL loads them in.
struct M4x4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    double& operator[](int i) { return m.at(static_cast<std::size_t>(i)); }
    double operator[](int i) const { return m.at(static_cast<std::size_t>(i)); }
    const double* data() const { return m.data(); }

    M4x4& SetIdentity();
    // Column i (0..3) gets v in its first three rows; the fourth row gets 0, or 1 for column 3.
    M4x4& SetColumn(int i, const M3d& v);
    // result = the mapping through b first, then through this (result may be this or b).
    M4x4& Multiply(M4x4& result, const M4x4& b) const;
    // In-place inversion by Gauss-Jordan elimination with full pivoting. Returns false, leaving the
    // matrix partly transformed, when the running product of the pivots falls below 1e-7 in size.
    bool Invert();
    M4x4& SetTranslation(double x, double y, double z);
    // The new matrix maps p to what the old one gave for p + (x, y, z).
    M4x4& Translate(double x, double y, double z);
    // Rotation of quaternion q (scaled by its squared norm); translation cleared.
    M4x4& SetRotation(const MQuat& q);
    // Turns points by the angle (radians) clockwise about the axis seen from its tip, that is by
    // -angle in the right-hand sense.
    M4x4& SetAxisRotation(const M3d& axis, double angle);
    M3d& TransformPoint(M3d& result, const M3d& p) const;
    M3d TransformPoint(const M3d& p) const {
        M3d r;
        return TransformPoint(r, p);
    }
    // Full product with the 4-vector (x, y, z, w).
    std::array<double, 4> Transform4(const std::array<double, 4>& v) const;
    M3d& TransformInPlace(M3d& p) const;
    bool operator==(const M4x4&) const = default;
};

// Quaternion: the vector part x, y, z first, the scalar part w last. Need not be unit length.
struct MQuat {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    MQuat() = default;
    MQuat(double ax, double ay, double az, double aw) : x(ax), y(ay), z(az), w(aw) {}

    // Component i: 0 x, 1 y, 2 z, 3 w; any other index throws std::out_of_range.
    double& operator[](int i);
    double operator[](int i) const;
    // Half-angle -angle/2 about the normalised axis; a zero axis gives (0, 0, 0, 1).
    MQuat& SetAxisAngle(const M3d& axis, double angle);
    bool operator==(const MQuat&) const = default;
};

// Coordinate frame: origin and three axes (callers pass unit, mutually perpendicular axes).
class M3Frame {
public:
    M3Frame();
    virtual ~M3Frame() = default;
    M3Frame(const M3Frame&) = default;
    M3Frame& operator=(const M3Frame&) = default;

    void SetOrigin(const M3d& p) { m_origin = p; }
    void SetAxes(const M3d& ax, const M3d& ay, const M3d& az) {
        m_x = ax;
        m_y = ay;
        m_z = az;
    }
    M3d& GetOrigin() { return m_origin; }
    M3d& GetAxisX() { return m_x; }
    M3d& GetAxisY() { return m_y; }
    M3d& GetAxisZ() { return m_z; }
    const M3d& GetOrigin() const { return m_origin; }
    const M3d& GetAxisX() const { return m_x; }
    const M3d& GetAxisY() const { return m_y; }
    const M3d& GetAxisZ() const { return m_z; }

    // m applied to a world vector gives its components along the frame's axes.
    M4x4& GetRotation(M4x4& m) const;
    // m maps a world point to its coordinates in the frame.
    M4x4& GetTransform(M4x4& m) const;

private:
    M3d m_origin;
    M3d m_x;
    M3d m_y;
    M3d m_z;
};

} // namespace Math3d
