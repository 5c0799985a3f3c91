// The analytic equations that the function editor offers: the straight line A*x + B and the sine
// C * sin(A*x + B) + D (radians).
#pragma once

#include "gui/model/equation.h"

class CEqLinear : public CEquation {
public:
    CEqLinear() { Init(); }
    // "Linear", "A*x +B", A = 1 ("Coeficient"), B = 0 ("Offset").
    void Init() override;
    int Evaluate(double x, double& y) const override;
    // "%f*x + %f" with A and B.
    CString GetText() const override;
};

class CEqSinusoidal : public CEquation {
public:
    CEqSinusoidal() { Init(); }
    // "Sinusoidal", "C * sin( A*x + B ) + D", A = 1 ("Frequncy"), B = 0 ("Phase"), C = 1
    // ("Amplitude"), D = 0 ("Offset").
    void Init() override;
    int Evaluate(double x, double& y) const override;
    // "%f * sin( %f*x + %f) + %f" with C, A, B and D.
    CString GetText() const override;
};
