#include "gui/dialogs/navigators.h"

#include "gui/app/app_messages.h"
#include "gui/app/tesk_doc.h"

#include <algorithm>
#include <functional>

namespace {

// The document's step edit: filled from the number, read back (1 to 1000000) into it.
void ExchangeStep(CDataExchange* pDX, int& step, int documentStep, const std::function<void(int)>& store) {
    if (!pDX->m_bSaveAndValidate)
        step = documentStep;
    ExchangeInt(pDX, IDC_STEP, step, 1, 1000000);
    if (pDX->m_bSaveAndValidate)
        store(step);
}

} // namespace

int SpinStep(int step, int delta, int count) {
    if (delta <= 0)
        return step < count ? step + 1 : 1;
    return step > 1 ? step - 1 : std::max(count, 1);
}

BOOL CDlgTimeNavigator::Create(UINT, CMessageTarget* owner, CTeskDoc* document) {
    m_pDocument = document;
    return CModelessDialog::Create(owner);
}

void CDlgTimeNavigator::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!m_pDocument)
        return;
    CResultOptions& options = m_pDocument->m_ResultOptions;
    ExchangeStep(pDX, m_nStep, static_cast<int>(options.m_nCurrentStep),
                 [&options](int step) { options.m_nCurrentStep = static_cast<unsigned>(step); });
}

void CDlgTimeNavigator::OnOK() {
    UpdateData(TRUE);
    SendMessage(m_pOwner, WM_DLGTIMENAVIGATOR_STEPCHANGED, 0, 0);
}

void CDlgTimeNavigator::OnPlay() {
    PostMessage(m_pOwner, WM_DLGTIMENAVIGATOR_PLAYCLICKED, 0, 0);
}

void CDlgTimeNavigator::OnDeltaPosSpin(int delta) {
    UpdateData(TRUE);
    if (m_pDocument) {
        CResultOptions& options = m_pDocument->m_ResultOptions;
        const int count = static_cast<int>(m_pDocument->m_ModelData.m_OutSets.GetSize());
        options.m_nCurrentStep =
            static_cast<unsigned>(SpinStep(static_cast<int>(options.m_nCurrentStep), delta, count));
    }
    UpdateData(FALSE);
    SendMessage(m_pOwner, WM_DLGTIMENAVIGATOR_STEPCHANGED, 0, 0);
}

BOOL CDlgCameraInteraction::Create(UINT, CMessageTarget* owner, CTeskDoc* document, unsigned) {
    m_pDocument = document;
    return CModelessDialog::Create(owner);
}

void CDlgCameraInteraction::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!m_pDocument)
        return;
    CTeskDoc& doc = *m_pDocument;
    ExchangeStep(pDX, m_nStep, doc.m_nCurrentStep, [&doc](int step) { doc.m_nCurrentStep = step; });
}

void CDlgCameraInteraction::OnOK() {
    UpdateData(TRUE);
    SendMessage(m_pOwner, WM_DLGCAMERAINTERACTION_STEPCHANGED, 0, 0);
}

void CDlgCameraInteraction::OnPlay() {
    PostMessage(m_pOwner, WM_DLGCAMERAINTERACTION_PLAYCLICKED, 0, 0);
}

void CDlgCameraInteraction::OnDeltaPosSpin(int delta) {
    UpdateData(TRUE);
    if (m_pDocument) {
        int& index = m_pDocument->m_nCurrentStep;
        const int points = static_cast<int>(m_pDocument->m_CameraPath.GetSize());
        // The index runs from 1 to P - 1: past the end it starts again at 1 and the recording starts.
        if (delta <= 0 && index >= points - 1) {
            index = 1;
            PostMessage(m_pOwner, WM_DLGCAMERAINTERACTION_PLAYCLICKED, 0, 0);
        } else {
            index = SpinStep(index, delta, points - 1);
        }
    }
    UpdateData(FALSE);
    SendMessage(m_pOwner, WM_DLGCAMERAINTERACTION_STEPCHANGED, 0, 0);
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
