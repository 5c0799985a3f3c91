// CTimeSteps: the time periods of an analysis, each a number of steps and a step length. Archived as
// a count and 16-byte records (int steps, 4 padding bytes written as zeros, double length).
#pragma once

#include "platform/core/collections.h"

class CTimeSteps : public CObject {
public:
    struct TimePeriod {
        int nSteps = 0;
        int nPadding = 0; // keeps the record image free of undefined bytes
        double dStep = 0.0;
    };

    CTimeSteps() = default;
    CTimeSteps(const CTimeSteps& other);
    CTimeSteps& operator=(const CTimeSteps& other);

    INT_PTR GetCount() const { return m_Periods.GetSize(); }
    // Step count and step length of period i; an index outside the list raises CInvalidArgException.
    int GetSteps(INT_PTR i) const { return m_Periods[i].nSteps; }
    double GetStep(INT_PTR i) const { return m_Periods[i].dStep; }
    void Add(int steps, double step);
    // Appends a period (the time-step editor's Add).
    void AddPeriod(int steps, double length) { Add(steps, length); }
    // Removes the period at the index and closes the gap; an index outside the list raises
    // CInvalidArgException.
    void RemovePeriod(int index) { m_Periods.RemoveAt(index); }
    void RemoveAll() { m_Periods.RemoveAll(); }
    // Sum of the step counts of all periods.
    long long GetTotalSteps() const;

    void Serialize(CArchive& ar) override;

    CArray<TimePeriod, TimePeriod&> m_Periods;
};
