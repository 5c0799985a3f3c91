#include "gui/model/fe_general.h"

#include "platform/core/archive.h"
#include "platform/core/archive_io.h"

using archive_io::io;

void CFEGeneral::IterParams::Serialize(CArchive& ar) {
    io(ar, nMethod);
    io(ar, nInt2);
    io(ar, nInt3);
    io(ar, nInt4);
    io(ar, nInt5);
    for (double& t : dTol)
        io(ar, t);
    io(ar, dTol4);
    io(ar, nInt10);
    io(ar, nInt11);
    io(ar, nInt12);
    io(ar, dDouble13);
    io(ar, dDouble14);
    io(ar, dDouble15);
}

void CFEGeneral::Reset() {
    m_dFrequency = 1.0;
    m_nDynamics = 0;
    m_nSetting2 = 0;
    m_nSetting3 = 3;
    m_nSetting4 = 1;
    m_nInitialValues = 0;
    m_nMovingMesh = 0;
    m_nBoundary = 0;
    m_IterParams.SetDefaults();
}

void CFEGeneral::Serialize(CArchive& ar) {
    io(ar, m_nDynamics);
    io(ar, m_nSetting2);
    io(ar, m_nSetting3);
    io(ar, m_nSetting4);
    io(ar, m_nInitialValues);
    io(ar, m_nMovingMesh);
    io(ar, m_nBoundary);
    m_TimeSteps.Serialize(ar);
    m_IterParams.Serialize(ar);
}
