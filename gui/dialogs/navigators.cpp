#include "gui/dialogs/navigators.h"

#include "gui/document/app_messages.h"
#include "gui/document/resource.h"
#include "gui/document/tesk_doc.h"

#include <algorithm>

int SpinStep(int step, int delta, int count) {
    if (delta <= 0)
        return step < count ? step + 1 : 1;
    return step > 1 ? step - 1 : std::max(count, 1);
}

BOOL CStepNavigator::Create(CMessageTarget* owner, CTeskDoc* document) {
    m_pDocument = document;
    return CModelessDialog::Create(owner);
}

void CStepNavigator::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!m_pDocument)
        return;
    if (!pDX->m_bSaveAndValidate)
        m_nStep = GetDocumentStep();
    ExchangeInt(pDX, IDC_STEP, m_nStep, 1, 1000000);
    if (pDX->m_bSaveAndValidate)
        SetDocumentStep(m_nStep);
}

void CStepNavigator::OnOK() {
    UpdateData(TRUE);
    SendStepChanged();
}

void CStepNavigator::OnCancel() {
    // Posted: the owner destroys this navigator, whose key handler is still running.
    PostMessage(m_pOwner, WM_COMMAND, GetToggleCommand(), 0);
}

void CStepNavigator::OnPlay() {
    PostMessage(m_pOwner, m_playMessage, 0, 0);
}

CDlgTimeNavigator::CDlgTimeNavigator()
    : CStepNavigator(IDD, WM_DLGTIMENAVIGATOR_STEPCHANGED, WM_DLGTIMENAVIGATOR_PLAYCLICKED) {}

UINT CDlgTimeNavigator::GetToggleCommand() const {
    return ID_RESULTS_TIME_NAVIGATOR;
}

int CDlgTimeNavigator::GetDocumentStep() const {
    return static_cast<int>(m_pDocument->m_ResultOptions.m_nCurrentStep);
}

void CDlgTimeNavigator::SetDocumentStep(int step) {
    m_pDocument->m_ResultOptions.m_nCurrentStep = static_cast<unsigned>(step);
}

void CDlgTimeNavigator::OnDeltaPosSpin(int delta) {
    UpdateData(TRUE);
    if (m_pDocument) {
        const int count = static_cast<int>(m_pDocument->m_ModelData.m_OutSets.GetSize());
        SetDocumentStep(SpinStep(GetDocumentStep(), delta, count));
    }
    UpdateData(FALSE);
    SendStepChanged();
}

CDlgCameraInteraction::CDlgCameraInteraction()
    : CStepNavigator(IDD, WM_DLGCAMERAINTERACTION_STEPCHANGED, WM_DLGCAMERAINTERACTION_PLAYCLICKED) {}

UINT CDlgCameraInteraction::GetToggleCommand() const {
    return ID_VIEW_CAMERA_TRAVEL;
}

int CDlgCameraInteraction::GetDocumentStep() const {
    return m_pDocument->m_nCurrentStep;
}

void CDlgCameraInteraction::SetDocumentStep(int step) {
    m_pDocument->m_nCurrentStep = step;
}

void CDlgCameraInteraction::OnDeltaPosSpin(int delta) {
    UpdateData(TRUE);
    if (m_pDocument) {
        const int index = GetDocumentStep();
        const int points = static_cast<int>(m_pDocument->m_CameraPath.GetSize());
        // The index runs from 1 to P - 1: past the end it starts again at 1 and the recording starts.
        if (delta <= 0 && index >= points - 1) {
            SetDocumentStep(1);
            OnPlay();
        } else {
            SetDocumentStep(SpinStep(index, delta, points - 1));
        }
    }
    UpdateData(FALSE);
    SendStepChanged();
}

INT_PTR CDlgCameraCentralLine::EditParameters(unsigned& pointCount, unsigned& pointStep, double& scaleX,
                                              double& scaleY, double& scaleZ) {
    m_nPointCount = pointCount;
    m_nPointStep = pointStep;
    m_dScaleX = scaleX;
    m_dScaleY = scaleY;
    m_dScaleZ = scaleZ;
    const INT_PTR result = DoModal();
    if (result == IDOK) {
        pointCount = m_nPointCount;
        pointStep = m_nPointStep;
        scaleX = m_dScaleX;
        scaleY = m_dScaleY;
        scaleZ = m_dScaleZ;
    }
    return result;
}

void CDlgCameraCentralLine::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    ExchangeDouble(pDX, IDC_SCALE_X, m_dScaleX, 0.0001, 1000000);
    ExchangeDouble(pDX, IDC_SCALE_Y, m_dScaleY, 0.0001, 1000000);
    ExchangeDouble(pDX, IDC_SCALE_Z, m_dScaleZ, 0.0001, 1000000);
    ExchangeUnsigned(pDX, IDC_COUNT, m_nPointCount);
    ExchangeUnsigned(pDX, IDC_POINT_STEP, m_nPointStep);
}
