#include "gui/examples/cross_sections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Math3d::M3d;
using Math3d::M4x4;

namespace {

constexpr int kLayer = 1;
constexpr int kColour = 255;
const M3d kAxisZ(0.0, 0.0, 1.0);

// The rotation of the matrix applied about the centre: p -> (p - c) R + c.
void AboutCentre(M4x4& rotation, const M3d& centre) {
    const M3d turned = rotation.TransformPoint(centre);
    rotation[12] = centre.x - turned.x;
    rotation[13] = centre.y - turned.y;
    rotation[14] = centre.z - turned.z;
}

} // namespace

M3d GetCircleIntersection(double a, double b, double h) {
    const double y = (h * h + a * a - b * b) / (2.0 * h);
    return M3d(std::sqrt(a * a - y * y), y, 0.0);
}

int CCrossSection::NewPoint(const M3d& position) {
    const int id = m_pDocument->m_GeoData.m_nMaxPointID + 1;
    m_pDocument->AddPoint(id, kLayer, kColour, position);
    return id;
}

int CCrossSection::NewLine(int start, int end) {
    const int id = m_pDocument->m_GeoData.m_nMaxCurveID + 1;
    m_pDocument->AddLine(id, kLayer, kColour, start, end);
    return id;
}

int CCrossSection::NewArcByAngle(const M3d& centre, int start, double sweep, int& endPoint) {
    const int id = m_pDocument->m_GeoData.m_nMaxCurveID + 1;
    m_pDocument->AddArcByAngle(id, kLayer, kColour, centre, start, sweep, kAxisZ);
    endPoint = m_pDocument->m_GeoData.m_nMaxPointID;
    return id;
}

int CCrossSection::NewArc(int start, int end, const M3d& third) {
    const int id = m_pDocument->m_GeoData.m_nMaxCurveID + 1;
    m_pDocument->AddArc(id, kLayer, kColour, start, end, third);
    return id;
}

int CCrossSection::NewSurface(int c1, int c2, int c3, int c4) {
    const int id = m_pDocument->m_GeoData.m_nMaxSurfaceID + 1;
    m_pDocument->AddSurface(id, kLayer, kColour, m_nCurves[c1], m_nCurves[c2], m_nCurves[c3], m_nCurves[c4]);
    return id;
}

M3d& CCrossSection::Position(int pointIndex) {
    return m_pDocument->m_GeoData.GetPointById(m_nPoints[pointIndex])->m_Position;
}

void CCrossSection::Move(const M4x4& matrix, const int* points, int pointCount, const int* arcs,
                         int arcCount) {
    for (int i = 0; i < pointCount; ++i)
        matrix.TransformInPlace(Position(points[i]));
    for (int i = 0; i < arcCount; ++i)
        if (auto* arc = dynamic_cast<CGeoArc*>(m_pDocument->m_GeoData.GetCurveById(m_nCurves[arcs[i]])))
            arc->Transform(matrix);
}

void CCrossSection::AddItems(CSelection& items, int type, const int* table, const int* indices, int count) {
    for (int i = 0; i < count; ++i) {
        const SelItem item(type, table[indices[i]]);
        if (!items.Contains(item))
            items.Add(item);
    }
}

void CCrossSection::Collect(CSelection& sel, int kind) {
    CSelection own;
    Gather(own, kind);
    if (own.GetSize() == 0)
        return;
    m_pDocument->ConvertSelection(own, SEL_NODE);
    for (INT_PTR i = 0; i < own.GetSize(); ++i)
        sel.Add(own[i]);
}

void CSemiCirce::Build(CFEMDoc* document, const M3d& origin, const M3d& direction, double r, double a,
                       double b) {
    m_pDocument = document;
    m_Origin = origin;
    m_Direction = direction;
    m_dR = r;
    const double pi = std::numbers::pi;
    const M3d centre;
    int* p = m_nPoints;
    int* c = m_nCurves;

    // P1 to P4 along the three arcs, clockwise seen from +z.
    p[0] = NewPoint(M3d(0.0, r, 0.0));
    c[0] = NewArcByAngle(centre, p[0], -a, p[1]);
    c[1] = NewArcByAngle(centre, p[1], -(pi - a - b), p[2]);
    c[2] = NewArcByAngle(centre, p[2], -b, p[3]);
    const M3d p2 = Position(1);
    const M3d p3 = Position(2);
    p[4] = NewPoint(M3d(0.0, -r / 2.0, 0.0));
    p[5] = NewPoint(M3d(p3.x / 2.0, -r / 2.0, 0.0));
    p[6] = NewPoint(M3d(p2.x / 2.0, r / 2.0, 0.0));
    p[7] = NewPoint(M3d(0.0, r / 2.0, 0.0));

    // Lines 3 to 10 by their point numbers P1 .. P8.
    static const int lines[8][2] = {{8, 1}, {8, 7}, {7, 2}, {6, 7}, {6, 3}, {5, 6}, {4, 5}, {5, 8}};
    for (int i = 0; i < 8; ++i)
        c[3 + i] = NewLine(p[lines[i][0] - 1], p[lines[i][1] - 1]);

    m_nSurfaces[0] = NewSurface(8, 6, 4, 10);
    m_nSurfaces[1] = NewSurface(4, 5, 0, 3);
    m_nSurfaces[2] = NewSurface(7, 1, 5, 6);
    m_nSurfaces[3] = NewSurface(2, 7, 8, 9);

    // Placement: +z turned onto the direction, then moved to the origin.
    M3d d = direction;
    d.Normalize();
    M3d axis = Math3d::Cross(kAxisZ, d);
    axis.Normalize();
    M4x4 matrix;
    if (axis.Dot(axis) > 0.0)
        matrix.SetAxisRotation(axis, -std::acos(std::clamp(kAxisZ.Dot(d), -1.0, 1.0)));
    matrix[12] = origin.x;
    matrix[13] = origin.y;
    matrix[14] = origin.z;
    static const int points[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    static const int arcs[3] = {0, 1, 2};
    Move(matrix, points, 8, arcs, 3);
}

void CSemiCirce::Gather(CSelection& items, int kind) const {
    static const int surfaces[4] = {0, 1, 2, 3};
    static const int wall[3] = {0, 1, 2};
    static const int symmetry[3] = {3, 10, 9};
    switch (kind) {
    case KindSurfaces:
        AddItems(items, SEL_SURFACE, m_nSurfaces, surfaces, 4);
        break;
    case KindWall:
        AddItems(items, SEL_CURVE, m_nCurves, wall, 3);
        break;
    case KindSymmetry:
        AddItems(items, SEL_CURVE, m_nCurves, symmetry, 3);
        break;
    default:
        break;
    }
}

void CSemiCircleDoubleAngled::Build(CFEMDoc* document, double w, double a, double b, const M3d& offset,
                                    double tilt) {
    m_pDocument = document;
    m_dW = w;
    m_dA = a;
    m_dB = b;
    const double pi = std::numbers::pi;
    int* p = m_nPoints;
    int* c = m_nCurves;

    const double h0 = w - a - b;
    const M3d q = GetCircleIntersection(a, b, h0);

    // Lower block, on the circle of radius A about the origin.
    p[0] = NewPoint(M3d(0.0, -a, 0.0));
    c[0] = NewArcByAngle(M3d(), p[0], pi / 4.0, p[1]);
    p[2] = NewPoint(q);
    const M3d p1 = Position(0);
    const M3d p2 = Position(1);
    const double m = (p2.y + q.y) / 2.0;
    c[1] = NewArc(p[1], p[2], M3d(std::sqrt(a * a - m * m), m, 0.0));
    const double h = q.y - p1.y;
    p[3] = NewPoint(M3d(0.0, p1.y + h / 3.0, 0.0));
    p[4] = NewPoint(M3d(p2.x / 2.0, p1.y + h / 3.0, 0.0));
    p[5] = NewPoint(M3d(0.0, p1.y + 2.0 * h / 3.0, 0.0));
    p[6] = NewPoint(M3d(q.x / 2.0, p1.y + 2.0 * h / 3.0, 0.0));
    p[7] = NewPoint(M3d(0.0, q.y, 0.0));

    // Upper block, on the circle of radius B about (0, h0, 0).
    p[8] = NewPoint(M3d(0.0, h0 + b, 0.0));
    c[2] = NewArcByAngle(M3d(0.0, h0, 0.0), p[8], -pi / 8.0, p[9]);
    const M3d p9 = Position(8);
    const M3d p10 = Position(9);
    const double mu = (p10.y + q.y) / 2.0;
    c[3] = NewArc(p[9], p[2], M3d(std::sqrt(b * b - (mu - h0) * (mu - h0)), mu, 0.0));
    const double hu = p9.y - q.y;
    p[10] = NewPoint(M3d(0.0, p9.y - hu / 3.0, 0.0));
    // P12 halfway to P10, as P5 lies halfway to P2: at Q.x / 2 the quadrilateral P12 P10 P3 P14 is
    // not convex once B sin(pi / 8) < Q.x / 2, and its hexahedra turn inside out at a corner.
    p[11] = NewPoint(M3d(p10.x / 2.0, p9.y - hu / 3.0, 0.0));
    p[12] = NewPoint(M3d(0.0, p9.y - 2.0 * hu / 3.0, 0.0));
    p[13] = NewPoint(M3d(q.x / 2.0, p9.y - 2.0 * hu / 3.0, 0.0));

    // Tilt of the upper block about the line through P8 along x, turning +y toward -z.
    M4x4 rotation;
    rotation.SetAxisRotation(M3d(1.0, 0.0, 0.0), tilt);
    AboutCentre(rotation, Position(7));
    static const int upper[6] = {8, 9, 10, 11, 12, 13};
    static const int upperArcs[2] = {2, 3};
    Move(rotation, upper, 6, upperArcs, 2);

    M4x4 shift;
    shift.SetTranslation(offset.x, offset.y, offset.z);
    static const int all[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    static const int arcs[4] = {0, 1, 2, 3};
    Move(shift, all, 14, arcs, 4);

    // Lines 4 to 20 by their point numbers P1 .. P14.
    static const int lines[17][2] = {{2, 5},   {4, 5},   {1, 4},   {5, 7},   {6, 7},   {4, 6},
                                     {7, 3},   {8, 3},   {6, 8},   {14, 3},  {13, 14}, {8, 13},
                                     {14, 12}, {11, 12}, {13, 11}, {12, 10}, {11, 9}};
    for (int i = 0; i < 17; ++i)
        c[4 + i] = NewLine(p[lines[i][0] - 1], p[lines[i][1] - 1]);

    m_nSurfaces[0] = NewSurface(5, 7, 8, 9);
    m_nSurfaces[1] = NewSurface(8, 10, 11, 12);
    m_nSurfaces[2] = NewSurface(4, 1, 10, 7);
    m_nSurfaces[3] = NewSurface(0, 4, 5, 6);
    m_nSurfaces[4] = NewSurface(17, 16, 14, 18);
    m_nSurfaces[5] = NewSurface(14, 13, 11, 15);
    m_nSurfaces[6] = NewSurface(19, 3, 13, 16);
    m_nSurfaces[7] = NewSurface(2, 19, 17, 20);
}

void CSemiCircleDoubleAngled::Gather(CSelection& items, int kind) const {
    static const int surfaces[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    static const int wall[4] = {0, 1, 2, 3};
    static const int symmetry[6] = {6, 9, 12, 15, 18, 20};
    static const int between[1] = {11};
    switch (kind) {
    case KindSurfaces:
        AddItems(items, SEL_SURFACE, m_nSurfaces, surfaces, 8);
        break;
    case KindWall:
        AddItems(items, SEL_CURVE, m_nCurves, wall, 4);
        break;
    case KindSymmetry:
        AddItems(items, SEL_CURVE, m_nCurves, symmetry, 6);
        break;
    case KindBetween:
        AddItems(items, SEL_CURVE, m_nCurves, between, 1);
        break;
    case KindLowerBlock:
        AddItems(items, SEL_SURFACE, m_nSurfaces, surfaces, 4);
        break;
    default:
        break;
    }
}

double CSemiCircleDoubleAngled::GetJunctionWidth() {
    return Math3d::Distance(Position(2), Position(7));
}

M3d CSemiCircleDoubleAngled::GetJunctionCentre() {
    return (Position(7) + Position(8)) * 0.5;
}
