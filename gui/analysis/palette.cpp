#include "gui/analysis/palette.h"

#include "platform/core/exceptions.h"

IMPLEMENT_DYNAMIC(CColorPalette, CObject)

CColorPalette::CColorPalette(const CColorPalette& other) : CObject() {
    *this = other;
}

CColorPalette& CColorPalette::operator=(const CColorPalette& other) {
    if (this == &other)
        return *this;
    m_Keys.Copy(other.m_Keys);
    m_Curve = other.m_Curve;
    return *this;
}

CColorPalette::CKeyPoint& CColorPalette::GetKeyPoint(int index) {
    if (index < 0 || index >= GetKeyPointCount())
        AfxThrowInvalidArgException("palette key index out of range");
    return m_Keys[index];
}

void CColorPalette::AddKeyPoint(unsigned int position, double red, double green, double blue) {
    CKeyPoint key{red, green, blue, position};
    INT_PTR i = 0;
    while (i < m_Keys.GetSize() && m_Keys[i].position <= position)
        ++i;
    m_Keys.InsertAt(i, key);
}

void CColorPalette::SetKeyPointColor(unsigned int position, double red, double green, double blue) {
    for (INT_PTR i = 0; i < m_Keys.GetSize(); ++i) {
        if (m_Keys[i].position == position) {
            m_Keys[i].red = red;
            m_Keys[i].green = green;
            m_Keys[i].blue = blue;
            return;
        }
    }
}

void CColorPalette::RemoveKeyPoint(unsigned int position) {
    for (INT_PTR i = 0; i < m_Keys.GetSize(); ++i) {
        if (m_Keys[i].position == position) {
            m_Keys.RemoveAt(i);
            return;
        }
    }
    AfxThrowInvalidArgException("no palette key at this position");
}

void CColorPalette::Reset(bool keepEnds) {
    if (!keepEnds) {
        m_Keys.RemoveAll();
        return;
    }
    const INT_PTR n = m_Keys.GetSize();
    if (n < 2)
        AfxThrowInvalidArgException("a palette needs two keys to keep its ends");
    if (n == 2)
        return;
    CKeyPoint last = m_Keys[n - 1];
    m_Keys.SetSize(1);
    m_Keys.Add(last);
}

void CColorPalette::GetColor(double value, double& red, double& green, double& blue) const {
    const INT_PTR n = m_Keys.GetSize();
    if (n == 0)
        AfxThrowInvalidArgException("the palette has no keys");
    const CKeyPoint* k = &m_Keys[0];
    if (value <= static_cast<double>(k->position)) {
        red = k->red, green = k->green, blue = k->blue;
        return;
    }
    k = &m_Keys[n - 1];
    if (value >= static_cast<double>(k->position)) {
        red = k->red, green = k->green, blue = k->blue;
        return;
    }
    for (INT_PTR i = 1; i < n; ++i) {
        const CKeyPoint& b = m_Keys[i];
        if (static_cast<double>(b.position) >= value) {
            const CKeyPoint& a = m_Keys[i - 1];
            // Keys strictly around the value: a.position < value <= b.position, so no zero division.
            double t = (value - a.position) / (static_cast<double>(b.position) - a.position);
            red = a.red + t * (b.red - a.red);
            green = a.green + t * (b.green - a.green);
            blue = a.blue + t * (b.blue - a.blue);
            return;
        }
    }
}

void CColorPalette::GetColorSmooth(double value, double& red, double& green, double& blue) const {
    const INT_PTR n = m_Keys.GetSize();
    if (n == 0)
        AfxThrowInvalidArgException("the palette has no keys");
    const double a = m_Keys[0].position;
    const double b = m_Keys[n - 1].position;
    if (value <= a || value >= b) {
        GetColor(value, red, green, blue);
        return;
    }
    const auto& points = m_Curve.m_points;
    for (INT_PTR j = 1; j < points.GetSize(); ++j) {
        const Math3d::M2d& p0 = points[j - 1];
        const Math3d::M2d& p1 = points[j];
        double h = a + (b - a) * p0.x;
        double g = a + (b - a) * p1.x;
        if ((value - h) * (value - g) <= 0.0) {
            // A vertical segment of the curve (h == g) maps the value to the segment's start.
            double s = g != h ? (value - h) / (g - h) : 0.0;
            double mapped = (a + (b - a) * p0.y) * (1.0 - s) + s * (a + (b - a) * p1.y);
            GetColor(mapped, red, green, blue);
            return;
        }
    }
}
