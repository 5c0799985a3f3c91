// CGeoData, the geometry container: every point, curve and surface of the model in one owned array in
// order of creation, one id map per kind, the back-references (the curves of a point, the surfaces of
// a curve), the marking behind the selection-driven operations, the closure test of a surface's four
// curves and the merge of coincident points. It trusts its callers: the document checks ids and shows
// the messages.
#pragma once

#include "gui/model/geo_entities.h"
#include "gui/model/selection.h"

class CGeoData : public CObject {
    DECLARE_SERIAL(CGeoData)
public:
    using IdMap = CMap<UINT, UINT, UINT, UINT>;

    CGeoData();
    ~CGeoData() override;
    CGeoData(const CGeoData&) = delete;
    CGeoData& operator=(const CGeoData&) = delete;

    // Entity array, the point, curve and surface maps, the three largest ids. Loading first empties
    // the container; an entity that is not a geometry entity is a damaged file (CArchiveException).
    void Serialize(CArchive& ar) override;

    // Deletes every entity and empties the array and maps; the largest ids stay.
    void RemoveAll();
    void ResetMaxIds() { m_nMaxPointID = m_nMaxCurveID = m_nMaxSurfaceID = 0; }

    // Append a copy, map it, raise the largest id of its kind; curves and surfaces are linked into the
    // lists of their points and curves.
    void AddPoint(const CGeoPoint& point);
    void AddCurve(const CGeoCurve& curve);
    void AddSurface(const CGeoSurf& surface);
    // Append the curve's id to the curve list of each of its end points (no duplicate test).
    void LinkCurveToPoints(const CGeoCurve& curve);
    // Append the surface's id to the surface list of each of its four curves (no duplicate test).
    void LinkSurfaceToCurves(const CGeoSurf& surface);
    // Enters id -> index in the map of the entity's kind; 1 for an entity of no known kind, else 0.
    int MapEntity(const CGeoEntity* entity, int index);
    // Deletes the entity at the index. With remap its id leaves its map and the following entities are
    // entered at their new indices; without, the maps wait for RebuildMaps.
    void RemoveAt(int index, int remap);
    void RebuildMaps();

    int HasPoint(int id) const { return Has(m_PointMap, id); }
    int HasCurve(int id) const { return Has(m_CurveMap, id); }
    int HasSurface(int id) const { return Has(m_SurfaceMap, id); }
    // The entity of the id; an unmapped id, or a map entry that does not name an entity of that kind,
    // raises CInvalidArgException.
    CGeoPoint* GetPointById(int id) const;
    CGeoCurve* GetCurveById(int id) const;
    CGeoSurf* GetSurfaceById(int id) const;

    int GetPointCount() const { return static_cast<int>(m_PointMap.GetCount()); }
    INT_PTR GetSize() const { return m_Entities.GetSize(); }
    CGeoEntity* GetAt(INT_PTR index) const { return static_cast<CGeoEntity*>(m_Entities[index]); }
    // Box of all point positions grown from the origin, so it always contains the origin.
    Math3d::M3Box GetPointsBox() const;

    // Sets the entity's mark; recursive goes on from a curve to its end points and from a surface to
    // its curves. Ids that are not mapped are passed over.
    void SelectEntity(CGeoEntity* entity, int flag, int recursive);
    // Marks the geometry items of the selection (points, surfaces, curves of codes 3, 5, 6, 7); other
    // items and unmapped ids are passed over.
    void MarkSelection(const CSelection& selection, int flag, int recursive);
    // The geometry reachable from the selection, of one kind (or all kinds for SEL_ANY), in array
    // order: points as {2, id}, curves as {5, id}, surfaces as {4, id}.
    CSelection& SelectByType(CSelection& out, const CSelection& in, int type);
    // Selected curves take (nU, ratioU), selected surfaces all four values.
    void SetDivisions(const CSelection& selection, int nU, double ratioU, int nV, double ratioV);
    // Closure test of four curves in the given order: flags[k] = 1 when curve k runs towards curve
    // k+1. Returns 1 when they close a loop with four distinct junctions within the tolerance, else 0
    // (also when a curve or one of its end points does not exist).
    int ChainCurves(const int curveIds[4], int flags[4], double tolerance) const;
    // Corner k = start point id of curve k when its flag is 1, else its end point id.
    void GetSurfaceCorners(int surfaceId, int corners[4]) const;
    // Merges each selected point into an earlier selected point within the tolerance: curves ending at
    // a merged point end at the kept one, whose curve list takes over the merged point's curves.
    void MergePoints(const CSelection& selection, double tolerance);

    CObArray m_Entities;
    int m_nMaxPointID = 0;
    int m_nMaxCurveID = 0;
    int m_nMaxSurfaceID = 0;
    IdMap m_PointMap;
    IdMap m_CurveMap;
    IdMap m_SurfaceMap;

private:
    static int Has(const IdMap& map, int id) {
        UINT index;
        return map.Lookup(static_cast<UINT>(id), index) ? 1 : 0;
    }
    CGeoEntity* Lookup(const IdMap& map, int id, const CRuntimeClass* kind) const;
    // The positions of a curve's start and end points; false when either is not mapped.
    bool EndPositions(const CGeoCurve& curve, Math3d::M3d ends[2]) const;
};
