// HFunctions: a time function given as a table of points with linear interpolation.
#pragma once

#include "gui/analysis/data_block.h"
#include "gui/analysis/time_steps.h"
#include "platform/core/collections.h"
#include "platform/core/string.h"

struct FunctionEntry {
    int m_nIndex = 0; // running number of the point (sampled tables count from 1)
    int m_nPadding = 0;
    double m_dX = 0.0; // argument (time)
    double m_dY = 0.0; // value
};

class HFunctions : public HDataBlock {
    DECLARE_SERIAL(HFunctions)
public:
    // Kinds the card writers write: a table as it stands, or a table sampled on the time steps.
    enum { KindTable = 1, KindSampled = 14 };

    HFunctions();
    HFunctions(const HFunctions& other);
    HFunctions& operator=(const HFunctions& other);
    ~HFunctions() override = default;

    void AddPoint(int index, double x, double y);
    // Interpolated value at x: 1 and *y written, or 0 when x is outside the table (or fewer than two
    // points). The end intervals reach 1e-8 of their length beyond the table.
    int Evaluate(double x, double* y) const;
    // Smallest and largest x and y: 1, or 0 for fewer than two points.
    int GetRange(double* xMin, double* xMax, double* yMin, double* yMax) const;
    // The table sampled on the steps of the periods (see the card writers): S + 2 points.
    void SampleOnSteps(const CTimeSteps& periods, HFunctions& out) const;

    void Serialize(CArchive& ar) override;

    int m_nID = 0;
    int m_nKind = 0;
    CString m_strName;
    CArray<FunctionEntry, FunctionEntry&> m_Points;
};
