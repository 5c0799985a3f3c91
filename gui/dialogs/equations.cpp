#include "gui/dialogs/equations.h"

#include <cmath>

namespace {

double Value(const CEquation& eq, const char* symbol) {
    double v = 0.0;
    eq.GetParameter(symbol, v);
    return v;
}

} // namespace

void CEqLinear::Init() {
    m_strName = "Linear";
    m_strFormula = "A*x +B";
    m_Parameters.RemoveAll();
    AddParameter("A", "Coeficient", 1.0);
    AddParameter("B", "Offset", 0.0);
}

int CEqLinear::Evaluate(double x, double& y) const {
    y = Value(*this, "A") * x + Value(*this, "B");
    return 1;
}

CString CEqLinear::GetText() const {
    CString text;
    text.Format("%f*x + %f", Value(*this, "A"), Value(*this, "B"));
    return text;
}

void CEqSinusoidal::Init() {
    m_strName = "Sinusoidal";
    m_strFormula = "C * sin( A*x + B ) + D";
    m_Parameters.RemoveAll();
    AddParameter("A", "Frequncy", 1.0);
    AddParameter("B", "Phase", 0.0);
    AddParameter("C", "Amplitude", 1.0);
    AddParameter("D", "Offset", 0.0);
}

int CEqSinusoidal::Evaluate(double x, double& y) const {
    y = Value(*this, "C") * std::sin(Value(*this, "A") * x + Value(*this, "B")) + Value(*this, "D");
    return 1;
}

CString CEqSinusoidal::GetText() const {
    CString text;
    text.Format("%f * sin( %f*x + %f) + %f", Value(*this, "C"), Value(*this, "A"), Value(*this, "B"),
                Value(*this, "D"));
    return text;
}
