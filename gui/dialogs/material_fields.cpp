#include "gui/dialogs/material_fields.h"

namespace {

template <class T> struct WordRow {
    int first;
    int count;
    T* start;
};

template <class T, std::size_t N> T* find_word(const WordRow<T> (&rows)[N], int word) {
    for (const WordRow<T>& row : rows)
        if (word >= row.first && word < row.first + row.count)
            return row.start + (word - row.first);
    return nullptr;
}

} // namespace

double* MaterialDouble(HMaterial& m, int word) {
    const WordRow<double> rows[] = {
        {5, 3, m.m_dE},
        {8, 3, m.m_dG},
        {11, 3, m.m_dNu},
        {14, 22, m.m_dMuscle},
        {36, 6, m.m_dDoubles12},
        {42, 6, m.m_dExtra},
        {48, 6, m.m_dFurther},
        {54, 1, &m.m_dFraction},
        {55, 1, &m.m_dDensity},
        {56, 1, &m.m_dDouble17},
        {57, 1, &m.m_dRefTemperature},
    };
    return find_word(rows, word);
}

int* MaterialInt(HMaterial& m, int word) {
    const WordRow<int> rows[] = {
        {4, 1, &m.m_nMainAxes},
        {135, 22, m.m_nCurveIDs},
        {163, 6, m.m_nFunctionIDs},
        {234, 1, &m.m_nINDFAT[0]},
    };
    return find_word(rows, word);
}
