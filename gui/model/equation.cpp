#include "gui/model/equation.h"

int CEquation::GetParameter(const char* symbol, double& value) const {
    for (const EqParameter& p : m_Parameters) {
        if (p.m_strSymbol == symbol) {
            value = p.m_dValue;
            return 1;
        }
    }
    return 0;
}

int CEquation::SetParameter(const char* symbol, double value) {
    for (EqParameter& p : m_Parameters) {
        if (p.m_strSymbol == symbol) {
            p.m_dValue = value;
            return 1;
        }
    }
    return 0;
}

int CEquation::Tabulate(double a, double b, int n) {
    m_Points.RemoveAll();
    if (n < 1)
        return -1;
    m_Points.SetSize(n);
    int result = 0;
    for (int i = 0; i < n; ++i) {
        // One point stands at the start; the step is taken only between two or more points.
        const double x = n == 1 ? a : a + i * (b - a) / (n - 1);
        double y = 0.0;
        Point& point = m_Points[i];
        if (Evaluate(x, y)) {
            point.x = x;
            point.y = y;
        } else {
            point.x = 0.0;
            point.y = 0.0;
            result = -1;
        }
    }
    return result;
}

void CEquation::AddParameter(const char* symbol, const char* displayName, double value) {
    EqParameter p;
    p.m_strSymbol = symbol;
    p.m_strDisplayName = displayName;
    p.m_dValue = value;
    m_Parameters.Add(p);
}
