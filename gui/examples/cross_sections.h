// Cross sections of the canal example: the geometry points, curves and four-sided surfaces of one
// section, built into the document, and the mesh nodes of their parts for constraints and loads.
#pragma once

#include "gui/model/fem_doc.h"

class CCrossSection {
public:
    // Entity tables, filled from the first entry (ids of the document).
    enum { TableSize = 100 };

    CCrossSection() = default;
    CCrossSection(const CCrossSection&) = delete;
    CCrossSection& operator=(const CCrossSection&) = delete;
    virtual ~CCrossSection() = default;

    // Kinds of the section's entities: its surfaces, the wall arcs, the straight edge on the symmetry
    // plane x = 0, the line between two blocks, and the surfaces of the lower block alone.
    enum Kind { KindSurfaces = 0, KindWall = 1, KindSymmetry = 2, KindBetween = 3, KindLowerBlock = 4 };

    // The id of the section's i-th surface.
    virtual int GetSurfaceId(int i) const { return m_nSurfaces[i]; }
    // Adds to items the section's geometry entities of the kind, each once; a kind the section does
    // not have adds nothing.
    virtual void Gather(CSelection& items, int kind) const = 0;
    // Appends to sel the mesh nodes on the section's entities of the kind. Nodes already in sel are
    // not looked for.
    void Collect(CSelection& sel, int kind);

    int m_nPoints[TableSize] = {};
    int m_nCurves[TableSize] = {};
    int m_nSurfaces[TableSize] = {};
    CFEMDoc* m_pDocument = nullptr;

protected:
    // New entities on layer 1 with colour 255, each taking the document's largest id + 1.
    int NewPoint(const Math3d::M3d& position);
    int NewLine(int start, int end);
    // Arc about the centre from the start point by the sweep (right-hand sense about +z); the end
    // point is created with it and its id stored in endPoint.
    int NewArcByAngle(const Math3d::M3d& centre, int start, double sweep, int& endPoint);
    int NewArc(int start, int end, const Math3d::M3d& third);
    int NewSurface(int c1, int c2, int c3, int c4);
    Math3d::M3d& Position(int pointIndex);
    // Moves the listed points in place and maps the listed arcs through the matrix.
    void Move(const Math3d::M4x4& matrix, const int* points, int pointCount, const int* arcs, int arcCount);
    // The listed table entries (curves or surfaces) added to items, each once.
    static void AddItems(CSelection& items, int type, const int* table, const int* indices, int count);
};

// Half disc on the +x side: an inner quadrilateral and three around it, bounded by three arcs.
class CSemiCirce : public CCrossSection {
public:
    enum { PointCount = 8, CurveCount = 11, SurfaceCount = 4 };

    // Builds the section in the plane z = 0 about the origin (arcs of the sweeps a, pi - a - b and b
    // from (0, r, 0) clockwise to (0, -r, 0)), then turns +z onto the direction and moves it to the
    // origin O.
    void Build(CFEMDoc* document, const Math3d::M3d& origin, const Math3d::M3d& direction, double r, double a,
               double b);
    void Gather(CSelection& items, int kind) const override;

    double m_dR = 0.0;
    Math3d::M3d m_Direction;
    Math3d::M3d m_Origin;
};

// Junction section: a lower block on the circle of radius A about the origin and an upper block on
// the circle of radius B about (0, W - A - B, 0), meeting at the circles' intersection; the upper block
// is tilted about the x axis through the meeting line and the whole section shifted by the offset.
// The inner corners of each block lie halfway to its arc points, so every block's quadrilaterals are
// convex.
class CSemiCircleDoubleAngled : public CCrossSection {
public:
    enum { PointCount = 14, CurveCount = 21, SurfaceCount = 8 };

    void Build(CFEMDoc* document, double w, double a, double b, const Math3d::M3d& offset, double tilt);
    void Gather(CSelection& items, int kind) const override;
    // Distance between the points P3 and P8 (the half width of the meeting line).
    double GetJunctionWidth();
    // Midpoint of the points P8 and P9.
    Math3d::M3d GetJunctionCentre();

    double m_dW = 0.0;
    double m_dA = 0.0;
    double m_dB = 0.0;
};

// The intersection with x > 0 of the circle of radius a about the origin and the circle of radius b
// about (0, h, 0), in the plane z = 0.
Math3d::M3d GetCircleIntersection(double a, double b, double h);
