// CDlgSymmetryPlanes: which mirrored copies of the results are drawn. The seven mirror flags of the
// misc result options (m1 x, m2 y, m3 xy, m4 z, m5 xz, m6 yz, m7 xyz) are shown as seven boxes of
// the three planes and their intersections; a box is ticked when its value is 0.
#pragma once

#include "gui/document/display_options.h"
#include "platform/dialog/dialog.h"

class CDlgSymmetryPlanes : public CDialog {
public:
    enum : UINT { IDD = 244 };
    // The boxes in member order d1 to d7.
    static constexpr int kBoxes[7] = {1347, 1349, 1348, 1350, 1352, 1351, 1353};

    explicit CDlgSymmetryPlanes(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    // Runs the dialog on the mirror flags; on IDOK the flags are set from the boxes.
    INT_PTR EditPlanes(CResultOptions::CMisc& misc);

    void DoDataExchange(CDataExchange* pDX) override;

    int m_d[7] = {};
};
