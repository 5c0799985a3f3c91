#include "gui/dialogs/symmetry_planes_dialog.h"

INT_PTR CDlgSymmetryPlanes::EditPlanes(CResultOptions::CMisc& misc) {
    const int* m = misc.m_nSymmetryPlane; // m[k - 1] is mk
    auto either = [](int a, int b) { return (a || b) ? 1 : 0; };
    m_d[0] = m[0] ? 1 : 0;
    m_d[1] = m[2] ? 1 : 0;
    m_d[2] = m[1] ? 1 : 0;
    m_d[5] = either(m[3], m[5]);
    m_d[6] = either(m[3], m[4]);
    m_d[3] = either(m[4], m[6]);
    m_d[4] = either(m[5], m[6]);
    INT_PTR result = DoModal();
    if (result == IDOK) {
        int* out = misc.m_nSymmetryPlane;
        const int* d = m_d;
        out[0] = d[0];
        out[1] = d[2];
        out[2] = d[1];
        out[3] = d[5] && d[6];
        out[4] = d[3] && d[6];
        out[5] = d[4] && d[5];
        out[6] = d[3] && d[4];
    }
    return result;
}

void CDlgSymmetryPlanes::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // A box shows the inverse of its value.
    for (int& d : m_d)
        d = 1 - d;
    for (int k = 0; k < 7; ++k)
        DDX_Check(pDX, kBoxes[k], m_d[k]);
    for (int& d : m_d)
        d = 1 - d;
}
