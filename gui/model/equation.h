// CEquation: the base of the parametric formulas that the function editor tabulates into function
// tables. A formula has a name, its text, named parameters and the points of its last tabulation.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/string.h"

struct EqParameter {
    CString m_strSymbol;      // the name the formula uses ("A", "B")
    CString m_strDisplayName; // a longer name
    double m_dValue = 0.0;
};

class CEquation : public CObject {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    ~CEquation() override = default;

    // Sets the name, the formula text and the default parameters.
    virtual void Init() = 0;
    // The value at x into y; nonzero on success.
    virtual int Evaluate(double x, double& y) const = 0;
    // The formula with the current parameter values.
    virtual CString GetText() const = 0;

    // The value of the first parameter whose symbol is the text (exact, case-sensitive) into value:
    // 1, or 0 with value untouched when there is none.
    int GetParameter(const char* symbol, double& value) const;
    // Sets the first matching parameter: 1, or 0 when there is none.
    int SetParameter(const char* symbol, double value);
    // Tabulates n points evenly from a to b (x = a + i (b - a) / (n - 1)); one point is the one at a,
    // and no points (n below 1) an empty table. A point whose evaluation fails is (0, 0). Returns 0
    // when every point succeeded and the table is not empty, else -1.
    int Tabulate(double a, double b, int n);

    CString m_strName;
    CString m_strFormula;
    CArray<EqParameter, const EqParameter&> m_Parameters;
    CArray<Point, const Point&> m_Points;

protected:
    CEquation() = default;
    CEquation(const CEquation&) = default;
    CEquation& operator=(const CEquation&) = default;
    void AddParameter(const char* symbol, const char* displayName, double value);
};
