// The progress of a solver run as the status bar shows it, read from the solver's console lines as
// they come: the period, step and time of the step, the iteration with its norm, and the phase of
// the sparse solver ("Starting analysis...", "Starting factorization...").
#pragma once

#include "platform/core/string.h"

#include <string>

class CSolverProgress {
public:
    // Takes one console line; true when it changed what the progress says.
    bool Feed(const std::string& line);
    // "Calculating: period 1, step 2, time 0.5, iteration 3, norm 1.234E-03 - Starting analysis..."
    // with the parts known so far; "Calculating..." before any.
    CString GetText() const;

    int m_nPeriod = 0; // 0 until a period line
    int m_nStep = 0;   // 0 until a step line
    int m_nIteration = -1;
    bool m_bTime = false;
    double m_dTime = 0.0;
    bool m_bNorm = false;
    double m_dNorm = 0.0; // the norm of the last iteration line
    std::string m_strPhase;
};
