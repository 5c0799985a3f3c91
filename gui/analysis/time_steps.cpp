#include "gui/analysis/time_steps.h"

CTimeSteps::CTimeSteps(const CTimeSteps& other) : CObject() {
    m_Periods.Copy(other.m_Periods);
}

CTimeSteps& CTimeSteps::operator=(const CTimeSteps& other) {
    if (this != &other)
        m_Periods.Copy(other.m_Periods);
    return *this;
}

void CTimeSteps::Add(int steps, double step) {
    TimePeriod p;
    p.nSteps = steps;
    p.dStep = step;
    m_Periods.Add(p);
}

long long CTimeSteps::GetTotalSteps() const {
    long long total = 0;
    for (const TimePeriod& p : m_Periods)
        total += p.nSteps;
    return total;
}

void CTimeSteps::Serialize(CArchive& ar) {
    m_Periods.Serialize(ar);
    if (ar.IsLoading())
        for (TimePeriod& p : m_Periods)
            p.nPadding = 0;
}
