#include "gui/analysis/functions.h"

#include <algorithm>

IMPLEMENT_SERIAL(HFunctions, HDataBlock, VERSIONABLE_SCHEMA | 0)

HFunctions::HFunctions() {
    m_Points.SetSize(0, 5);
}

HFunctions::HFunctions(const HFunctions& other) : HDataBlock(other) {
    m_Points.SetSize(0, 5);
    *this = other;
}

HFunctions& HFunctions::operator=(const HFunctions& other) {
    if (this != &other) {
        HDataBlock::operator=(other);
        m_nSourceTag = other.m_nSourceTag;
        m_nID = other.m_nID;
        m_nKind = other.m_nKind;
        m_strName = other.m_strName;
        m_Points.Copy(other.m_Points);
    }
    return *this;
}

void HFunctions::AddPoint(int index, double x, double y) {
    FunctionEntry e;
    e.m_nIndex = index;
    e.m_dX = x;
    e.m_dY = y;
    m_Points.Add(e);
}

int HFunctions::Evaluate(double x, double* y) const {
    const INT_PTR n = m_Points.GetSize();
    if (n < 2)
        return 0;
    const FunctionEntry* p = m_Points.GetData();
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        double a = p[i].m_dX;
        double b = p[i + 1].m_dX;
        if (i == 0)
            a = p[0].m_dX - (p[1].m_dX - p[0].m_dX) * 1e-8;
        if (i + 2 == n)
            b = p[n - 1].m_dX + (p[n - 1].m_dX - p[n - 2].m_dX) * 1e-8;
        if (x >= a && x < b) {
            if (y)
                *y = p[i].m_dY + (p[i + 1].m_dY - p[i].m_dY) * (x - p[i].m_dX) / (p[i + 1].m_dX - p[i].m_dX);
            return 1;
        }
    }
    return 0;
}

int HFunctions::GetRange(double* xMin, double* xMax, double* yMin, double* yMax) const {
    if (m_Points.GetSize() < 2)
        return 0;
    double x0 = m_Points[0].m_dX, x1 = x0, y0 = m_Points[0].m_dY, y1 = y0;
    for (const FunctionEntry& e : m_Points) {
        x0 = std::min(x0, e.m_dX);
        x1 = std::max(x1, e.m_dX);
        y0 = std::min(y0, e.m_dY);
        y1 = std::max(y1, e.m_dY);
    }
    *xMin = x0;
    *xMax = x1;
    *yMin = y0;
    *yMax = y1;
    return 1;
}

void HFunctions::SampleOnSteps(const CTimeSteps& periods, HFunctions& out) const {
    out.m_nID = m_nID;
    out.m_strName = m_strName;
    out.m_nKind = m_nKind;
    out.m_Points.RemoveAll();
    out.AddPoint(1, 0.0, 0.0);
    double t = 0.0;
    double previous = 0.0;
    int index = 1;
    for (INT_PTR k = 0; k < periods.GetCount(); ++k) {
        for (int s = 0; s < periods.GetSteps(k); ++s) {
            t += periods.GetStep(k);
            double v = previous;
            if (!Evaluate(t, &v))
                v = previous;
            out.AddPoint(++index, t, v - previous);
            previous = v;
        }
    }
    out.AddPoint(index + 1, t + 1.0, previous);
}

void HFunctions::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nID << m_nKind << m_strName << static_cast<int>(m_Points.GetSize());
        for (const FunctionEntry& e : m_Points)
            ar << e.m_nIndex << e.m_dX << e.m_dY;
    } else {
        int count;
        ar >> m_nID >> m_nKind >> m_strName >> count;
        if (count < 0)
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName,
                                     "negative point count");
        m_Points.RemoveAll();
        for (int i = 0; i < count; ++i) {
            FunctionEntry e;
            ar >> e.m_nIndex >> e.m_dX >> e.m_dY;
            m_Points.Add(e);
        }
    }
}
