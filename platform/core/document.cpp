#include "platform/core/document.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"

#include <filesystem>
#include <string>

IMPLEMENT_DYNAMIC(CDocument, CObject)

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* pathName) {
    const CString error = ReadDocumentFile(pathName);
    if (error.IsEmpty())
        return TRUE;
    AfxMessageBox(error, MB_OK | MB_ICONERROR);
    return FALSE;
}

CString CDocument::ReadDocumentFile(const char* pathName) {
    const CString path(pathName ? pathName : "");
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return "Can not open file.\n" + path;
    const ULONGLONG length = file.GetLength();
    DeleteContents();
    CString error;
    ULONGLONG offset = 0;
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        try {
            Serialize(ar);
        } catch (...) {
            offset = ar.GetPosition();
            throw;
        }
        ar.Close();
    } catch (const CException& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The archive's own text repeats the heading and the file: only its cause is kept.
    if (error.Find("Unexpected file format") == 0) {
        const int cause = error.Find("): ");
        const int colon = error.Find(": ");
        if (cause >= 0)
            error = error.Mid(cause + 3);
        else if (colon >= 0)
            error = error.Mid(colon + 2);
    }
    if (!error.IsEmpty()) {
        file.Abort();
        DeleteContents();
        CString text;
        text.Format("Unexpected file format.\n%s\n%s\nThe reading stopped at byte %llu of %llu.",
                    path.GetString(), error.GetString(), static_cast<unsigned long long>(offset),
                    static_cast<unsigned long long>(length));
        return text;
    }
    file.Close();
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return CString();
}

BOOL CDocument::OnSaveDocument(const char* pathName) {
    const CString path(pathName ? pathName : "");
    auto refuse = [&](const CString& cause) {
        CString text;
        text.Format("Can not save file.\n%s\n%s", path.GetString(), cause.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return FALSE;
    };
    CMemFile memory;
    try {
        CArchive ar(&memory, CArchive::store);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        return refuse(e.what());
    }
    // The scratch file lies beside the target, so the rename stays on one file system.
    const std::string scratch = std::string(path.GetString()) + ".saving";
    std::error_code ec;
    try {
        CFile file(scratch.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        const auto& data = memory.GetData();
        if (!data.empty())
            file.Write(data.data(), static_cast<UINT>(data.size()));
        file.Flush();
        file.Close();
    } catch (const CException& e) {
        std::filesystem::remove(scratch, ec);
        return refuse(e.what());
    }
    std::filesystem::rename(scratch, path.GetString(), ec);
    if (ec) {
        const std::string cause = ec.message();
        std::filesystem::remove(scratch, ec);
        return refuse(cause.c_str());
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}
