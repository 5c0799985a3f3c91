// The parameter bars of the examples, docked at the bottom of the frame: CDlgExample, the base of
// every example's bar, and CDlgSCC, the canal's bar holding its CSCC, with the geometry dialog that
// edits the canal's lengths, radii and divisions.
#pragma once

#include "gui/dialogs/modeless_dialog.h"
#include "gui/examples/canal.h"

class CDlgExample : public CModelessDialog {
public:
    using CModelessDialog::CModelessDialog;

    // Creates the window, attaches the bar's example to the document, then InitControls, whose result
    // decides (1 created, 0 not).
    int Create(CMessageTarget* owner, UINT templateId, CTeskDoc* document);

    virtual void SetExampleDocument(CTeskDoc* document) = 0;
    virtual CExample* GetExample() = 0;
    virtual UINT GetDialogId() const = 0;
    // Fills the controls from the members; 1.
    virtual int InitControls();
};

class CDlgSCC : public CDlgExample {
public:
    enum : UINT { IDD = 396 };
    enum : int { IDC_EDIT_GEOMETRY = 1277 };

    CDlgSCC() : CDlgExample(IDD) {}

    void SetExampleDocument(CTeskDoc* document) override { m_SCC.AttachDocument(document); }
    CExample* GetExample() override { return &m_SCC; }
    UINT GetDialogId() const override { return IDD; }
    // The geometry dialog on the bar's canal; the model changes at the next Generate or Calculate.
    void OnEditGeometry();

    CSCC m_SCC;
};

class CDlgSCC_Geometry : public CDialog {
public:
    enum : UINT { IDD = 397 };
    enum : int {
        IDC_L1 = 1619,
        IDC_L2 = 1620,
        IDC_L3 = 1621,
        IDC_R1 = 1155,
        IDC_R2 = 1158,
        IDC_R3 = 1160,
        IDC_DIV_UV = 1622,
        IDC_DIV_W = 1624,
    };
    static constexpr const char* Caption = "Edit geometry";

    CDlgSCC_Geometry() : CDialog(IDD) {}

    // Copies the canal's lengths, radii and divisions in, runs the dialog and on OK copies them back:
    // Div UV, truncated to an integer, into both division copies and DivW truncated into DivW.
    INT_PTR EditGeometry(CSCC& canal);
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dL1 = 0, m_dL2 = 0, m_dL3 = 0;
    double m_dR1 = 0, m_dR2 = 0, m_dR3 = 0;
    double m_dDivUV = 0, m_dDivW = 0;

private:
    // The canal being edited, while the dialog runs; its other counts complete the check at OK.
    const CSCC* m_pCanal = nullptr;
};
