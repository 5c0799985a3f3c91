#include "platform/core/document.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* pathName) {
    CFile file;
    if (!file.Open(pathName, CFile::modeRead | CFile::typeBinary)) {
        AfxMessageBox("Can not open file.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    } catch (CException&) {
        file.Abort();
        DeleteContents();
        AfxMessageBox("Unexpected file format.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    file.Close();
    SetPathName(pathName);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* pathName) {
    CMemFile memory;
    try {
        CArchive ar(&memory, CArchive::store);
        Serialize(ar);
        ar.Close();
    } catch (CException&) {
        AfxMessageBox("Can not save file.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    try {
        CFile file(pathName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        const auto& data = memory.GetData();
        if (!data.empty())
            file.Write(data.data(), static_cast<UINT>(data.size()));
        file.Close();
    } catch (CException&) {
        AfxMessageBox("Can not save file.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetPathName(pathName);
    SetModifiedFlag(FALSE);
    return TRUE;
}
