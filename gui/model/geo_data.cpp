#include "gui/model/geo_data.h"

#include "platform/core/archive.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

using Math3d::M3d;

IMPLEMENT_SERIAL(CGeoData, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr INT_PTR kEntityGrowBy = 10000;
constexpr UINT kMapBuckets = 10000;

bool IsPoint(const CObject* e) {
    return e->IsKindOf(RUNTIME_CLASS(CGeoPoint));
}
bool IsCurve(const CObject* e) {
    return e->IsKindOf(RUNTIME_CLASS(CGeoCurve));
}
bool IsSurface(const CObject* e) {
    return e->IsKindOf(RUNTIME_CLASS(CGeoSurf));
}
bool IsCurveCode(int type) {
    return type == SEL_CURVE3 || type == SEL_CURVE || type == SEL_CURVE6 || type == SEL_CURVE7;
}

} // namespace

CGeoData::CGeoData() : m_PointMap(10), m_CurveMap(10), m_SurfaceMap(10) {
    m_Entities.SetSize(0, kEntityGrowBy);
    m_PointMap.InitHashTable(kMapBuckets, FALSE);
    m_CurveMap.InitHashTable(kMapBuckets, FALSE);
    m_SurfaceMap.InitHashTable(kMapBuckets, FALSE);
}

CGeoData::~CGeoData() {
    RemoveAll();
}

void CGeoData::RemoveAll() {
    for (CObject* e : m_Entities)
        delete e;
    m_Entities.RemoveAll();
    m_PointMap.RemoveAll();
    m_CurveMap.RemoveAll();
    m_SurfaceMap.RemoveAll();
}

void CGeoData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_Entities.Serialize(ar);
        m_PointMap.Serialize(ar);
        m_CurveMap.Serialize(ar);
        m_SurfaceMap.Serialize(ar);
        ar << m_nMaxPointID << m_nMaxCurveID << m_nMaxSurfaceID;
        return;
    }
    RemoveAll();
    // The entity array is read an object at a time, each owned as soon as it exists, so that a damaged
    // file leaves nothing behind. A null entry or a second reference to an entity already read is not
    // an entity of its own and is passed over.
    const ULONGLONG count = ar.ReadCount();
    std::unordered_set<const CObject*> owned;
    for (ULONGLONG i = 0; i < count; ++i) {
        CObject* e = ar.ReadObject(RUNTIME_CLASS(CGeoEntity));
        if (!e || !owned.insert(e).second)
            continue;
        m_Entities.Add(e);
    }
    m_PointMap.Serialize(ar);
    m_CurveMap.Serialize(ar);
    m_SurfaceMap.Serialize(ar);
    ar >> m_nMaxPointID >> m_nMaxCurveID >> m_nMaxSurfaceID;
}

void CGeoData::AddPoint(const CGeoPoint& point) {
    const INT_PTR index = m_Entities.Add(point.Clone());
    MapEntity(GetAt(index), static_cast<int>(index));
    if (point.m_nID > m_nMaxPointID)
        m_nMaxPointID = point.m_nID;
}

void CGeoData::AddCurve(const CGeoCurve& curve) {
    const INT_PTR index = m_Entities.Add(curve.Clone());
    LinkCurveToPoints(curve);
    MapEntity(GetAt(index), static_cast<int>(index));
    if (curve.m_nID > m_nMaxCurveID)
        m_nMaxCurveID = curve.m_nID;
}

void CGeoData::AddSurface(const CGeoSurf& surface) {
    const INT_PTR index = m_Entities.Add(surface.Clone());
    MapEntity(GetAt(index), static_cast<int>(index));
    LinkSurfaceToCurves(surface);
    if (surface.m_nID > m_nMaxSurfaceID)
        m_nMaxSurfaceID = surface.m_nID;
}

void CGeoData::LinkCurveToPoints(const CGeoCurve& curve) {
    CUIntArray ends;
    curve.GetEndPoints(ends);
    for (UINT id : ends)
        if (HasPoint(static_cast<int>(id)))
            GetPointById(static_cast<int>(id))->m_Curves.Add(static_cast<UINT>(curve.m_nID));
}

void CGeoData::LinkSurfaceToCurves(const CGeoSurf& surface) {
    for (int id : surface.m_nCurves)
        if (HasCurve(id))
            GetCurveById(id)->m_Surfaces.Add(static_cast<UINT>(surface.m_nID));
}

int CGeoData::MapEntity(const CGeoEntity* entity, int index) {
    const UINT id = static_cast<UINT>(entity->m_nID);
    if (IsPoint(entity))
        m_PointMap[id] = static_cast<UINT>(index);
    else if (IsCurve(entity))
        m_CurveMap[id] = static_cast<UINT>(index);
    else if (IsSurface(entity))
        m_SurfaceMap[id] = static_cast<UINT>(index);
    else
        return 1;
    return 0;
}

void CGeoData::RemoveAt(int index, int remap) {
    CGeoEntity* e = GetAt(index);
    const UINT id = static_cast<UINT>(e->m_nID);
    if (remap) {
        if (IsPoint(e))
            m_PointMap.RemoveKey(id);
        else if (IsCurve(e))
            m_CurveMap.RemoveKey(id);
        else if (IsSurface(e))
            m_SurfaceMap.RemoveKey(id);
    }
    delete e;
    m_Entities.RemoveAt(index);
    if (remap)
        for (INT_PTR i = index; i < m_Entities.GetSize(); ++i)
            MapEntity(GetAt(i), static_cast<int>(i));
}

void CGeoData::RebuildMaps() {
    m_PointMap.RemoveAll();
    m_CurveMap.RemoveAll();
    m_SurfaceMap.RemoveAll();
    for (INT_PTR i = 0; i < m_Entities.GetSize(); ++i)
        MapEntity(GetAt(i), static_cast<int>(i));
}

CGeoEntity* CGeoData::Lookup(const IdMap& map, int id, const CRuntimeClass* kind) const {
    UINT index;
    if (!map.Lookup(static_cast<UINT>(id), index))
        AfxThrowInvalidArgException("geometry id not in its map");
    CGeoEntity* e = GetAt(static_cast<INT_PTR>(index));
    if (!e->IsKindOf(kind))
        AfxThrowInvalidArgException("geometry map names an entity of another kind");
    return e;
}

CGeoPoint* CGeoData::GetPointById(int id) const {
    return static_cast<CGeoPoint*>(Lookup(m_PointMap, id, RUNTIME_CLASS(CGeoPoint)));
}

CGeoCurve* CGeoData::GetCurveById(int id) const {
    return static_cast<CGeoCurve*>(Lookup(m_CurveMap, id, RUNTIME_CLASS(CGeoCurve)));
}

CGeoSurf* CGeoData::GetSurfaceById(int id) const {
    return static_cast<CGeoSurf*>(Lookup(m_SurfaceMap, id, RUNTIME_CLASS(CGeoSurf)));
}

Math3d::M3Box CGeoData::GetPointsBox() const {
    Math3d::M3Box box(M3d(0, 0, 0), M3d(0, 0, 0));
    for (CObject* e : m_Entities)
        if (IsPoint(e))
            box.Extend(static_cast<CGeoPoint*>(e)->m_Position);
    return box;
}

void CGeoData::SelectEntity(CGeoEntity* entity, int flag, int recursive) {
    entity->SetSelected(flag);
    if (!recursive)
        return;
    if (IsCurve(entity)) {
        const CGeoCurve* curve = static_cast<CGeoCurve*>(entity);
        for (int id : {curve->m_nStart, curve->m_nEnd})
            if (HasPoint(id))
                SelectEntity(GetPointById(id), flag, recursive);
    } else if (IsSurface(entity)) {
        const CGeoSurf* surface = static_cast<CGeoSurf*>(entity);
        for (int id : surface->m_nCurves)
            if (HasCurve(id))
                SelectEntity(GetCurveById(id), flag, recursive);
    }
}

void CGeoData::MarkSelection(const CSelection& selection, int flag, int recursive) {
    for (const SelItem& item : selection.m_Items) {
        if (item.type == SEL_POINT && HasPoint(item.id))
            SelectEntity(GetPointById(item.id), flag, recursive);
        else if (item.type == SEL_SURFACE && HasSurface(item.id))
            SelectEntity(GetSurfaceById(item.id), flag, recursive);
        else if (IsCurveCode(item.type) && HasCurve(item.id))
            SelectEntity(GetCurveById(item.id), flag, recursive);
    }
}

CSelection& CGeoData::SelectByType(CSelection& out, const CSelection& in, int type) {
    const CSelection source(in); // out and in may be one selection
    out.RemoveAll();
    MarkSelection(source, 1, 1);
    for (CObject* object : m_Entities) {
        CGeoEntity* e = static_cast<CGeoEntity*>(object);
        if (!e->GetSelected())
            continue;
        SelItem item;
        if (IsPoint(e) && (type == SEL_POINT || type == SEL_ANY))
            item = SelItem(SEL_POINT, e->m_nID);
        else if (IsCurve(e) &&
                 (type == SEL_ANY || type == SEL_CURVE || type == SEL_CURVE6 || type == SEL_CURVE7))
            item = SelItem(SEL_CURVE, e->m_nID);
        else if (IsSurface(e) && (type == SEL_SURFACE || type == SEL_ANY))
            item = SelItem(SEL_SURFACE, e->m_nID);
        if (item.type != 0 && !out.Contains(item))
            out.Add(item);
        e->SetSelected(0);
    }
    return out;
}

void CGeoData::SetDivisions(const CSelection& selection, int nU, double ratioU, int nV, double ratioV) {
    MarkSelection(selection, 1, 0);
    for (CObject* object : m_Entities) {
        CGeoEntity* e = static_cast<CGeoEntity*>(object);
        if (!e->GetSelected())
            continue;
        if (IsCurve(e))
            static_cast<CGeoCurve*>(e)->SetDivisions(nU, ratioU);
        else if (IsSurface(e))
            static_cast<CGeoSurf*>(e)->SetDivisions(nU, ratioU, nV, ratioV);
        e->SetSelected(0);
    }
}

bool CGeoData::EndPositions(const CGeoCurve& curve, M3d ends[2]) const {
    if (!HasPoint(curve.m_nStart) || !HasPoint(curve.m_nEnd))
        return false;
    ends[0] = GetPointById(curve.m_nStart)->m_Position;
    ends[1] = GetPointById(curve.m_nEnd)->m_Position;
    return true;
}

int CGeoData::ChainCurves(const int curveIds[4], int flags[4], double tolerance) const {
    M3d ends[4][2];
    for (int k = 0; k < 4; ++k)
        if (!HasCurve(curveIds[k]) || !EndPositions(*GetCurveById(curveIds[k]), ends[k]))
            return 0;
    std::vector<M3d> junctions;
    for (int k = 0; k < 4; ++k) {
        const M3d* a = ends[k];
        const M3d* b = ends[(k + 1) % 4];
        bool found = false;
        M3d junction;
        for (int eb = 0; eb < 2; ++eb) {
            for (int ea = 0; ea < 2; ++ea) {
                if (Math3d::Distance(b[eb], a[ea]) < tolerance) {
                    found = true;
                    junction = a[ea];
                    flags[k] = ea == 1 ? 1 : 0;
                }
            }
        }
        if (!found)
            return 0;
        bool known = false;
        for (const M3d& p : junctions)
            if (Math3d::Distance(p, junction) < tolerance)
                known = true;
        if (!known)
            junctions.push_back(junction);
    }
    return junctions.size() == 4 ? 1 : 0;
}

void CGeoData::GetSurfaceCorners(int surfaceId, int corners[4]) const {
    const CGeoSurf* surface = GetSurfaceById(surfaceId);
    for (int k = 0; k < 4; ++k) {
        const CGeoCurve* curve = GetCurveById(surface->m_nCurves[k]);
        corners[k] = surface->m_nFlags[k] == 1 ? curve->m_nStart : curve->m_nEnd;
    }
}

void CGeoData::MergePoints(const CSelection& selection, double tolerance) {
    MarkSelection(selection, 1, 0);
    IdMap merged(10);
    for (INT_PTR i = 0; i < m_Entities.GetSize(); ++i) {
        CGeoEntity* kept = GetAt(i);
        if (!IsPoint(kept) || !kept->GetSelected())
            continue;
        CGeoPoint* keptPoint = static_cast<CGeoPoint*>(kept);
        for (INT_PTR j = i + 1; j < m_Entities.GetSize();) {
            CGeoEntity* other = GetAt(j);
            if (IsPoint(other) && other->GetSelected()) {
                CGeoPoint* otherPoint = static_cast<CGeoPoint*>(other);
                if (Math3d::Distance(keptPoint->m_Position, otherPoint->m_Position) < tolerance) {
                    merged[static_cast<UINT>(otherPoint->m_nID)] = static_cast<UINT>(keptPoint->m_nID);
                    // The kept point now carries the curves of the one merged into it.
                    for (UINT curve : otherPoint->m_Curves)
                        if (std::find(keptPoint->m_Curves.begin(), keptPoint->m_Curves.end(), curve) ==
                            keptPoint->m_Curves.end())
                            keptPoint->m_Curves.Add(curve);
                    RemoveAt(static_cast<int>(j), 0);
                    continue;
                }
            }
            ++j;
        }
    }
    for (CObject* object : m_Entities) {
        if (!IsCurve(object))
            continue;
        CGeoCurve* curve = static_cast<CGeoCurve*>(object);
        UINT target;
        if (merged.Lookup(static_cast<UINT>(curve->m_nStart), target))
            curve->m_nStart = static_cast<int>(target);
        if (merged.Lookup(static_cast<UINT>(curve->m_nEnd), target))
            curve->m_nEnd = static_cast<int>(target);
    }
    RebuildMaps();
    MarkSelection(selection, 0, 0);
}
