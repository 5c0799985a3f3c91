#pragma once
// Virtual trackball of the views: a quaternion that mouse drags compose with, kept together with
// the rotation matrix that the view loads as its model-view rotation.

#include "gui/math/math3d.h"
#include "platform/core/object.h"

// A point in window pixels, y downwards.
struct HPixel {
    int x = 0;
    int y = 0;
    bool operator==(const HPixel&) const = default;
};

class HTrackball : public CObject {
    DECLARE_DYNAMIC(HTrackball)
public:
    HTrackball();
    ~HTrackball() override = default;
    HTrackball(const HTrackball&) = default;
    HTrackball& operator=(const HTrackball&) = default;

    // Turns the orientation by the drag from the previous to the current point of a client area
    // of the given size. Equal points, or a client area without size, change nothing.
    void Drag(HPixel current, HPixel previous, int width, int height);

    // X to the right, Y up, looking along -Z.
    void SetViewXY();
    // Y to the right, Z up, looking along -X.
    void SetViewYZ();
    // X to the right, Z up, looking along +Y.
    void SetViewXZ();
    // Turns the trackball so that the view looks along the direction.
    void AlignTo(const Math3d::M3d& direction);

    // Rebuilds the matrix from the quaternion; call after writing the quaternion directly.
    void UpdateMatrix();

    const Math3d::MQuat& GetQuat() const { return m_quat; }
    // Sets the quaternion and rebuilds the matrix.
    void SetQuat(const Math3d::MQuat& q);
    // The 16 values in the order the OpenGL matrix load takes them (column after column).
    const double* GetMatrix() const { return m_matrix.data(); }
    const Math3d::M4x4& GetMatrix4x4() const { return m_matrix; }

    // Quaternion services. The axis is normalised in place; a zero axis gives (0, 0, 0, 1).
    static Math3d::MQuat AxisToQuat(Math3d::M3d& axis, double angle);
    // q1 (x) q2.
    static Math3d::MQuat MultQuat(const Math3d::MQuat& q1, const Math3d::MQuat& q2);
    // q2 (x) q1 divided by its own squared norm.
    static Math3d::MQuat AddQuats(const Math3d::MQuat& q1, const Math3d::MQuat& q2);
    // Rotation that carries p1 to p2 on the trackball of radius 0.7 (points in -1..1, y up).
    static Math3d::MQuat Spin(double p1x, double p1y, double p2x, double p2y);
    static void BuildMatrix(const Math3d::MQuat& q, double m[16]);

private:
    Math3d::M4x4 m_matrix;
    Math3d::MQuat m_quat;
};
