// CDocument: the small part of the document framework that the model document needs: making a new
// document, reading it from a file and writing it to one through its Serialize, emptying it, the
// modified flag, the title and the path.
#pragma once

#include "platform/core/object.h"
#include "platform/core/string.h"

class CDocument : public CObject {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Empties the document (DeleteContents) and clears the modified flag; TRUE.
    virtual BOOL OnNewDocument();
    // Empties the document and reads the file through Serialize. An unreadable file shows "Can not
    // open file."; a damaged one (archive or file error, invalid id) shows "Unexpected file format.";
    // both empty the document again and return FALSE. On success the modified flag is cleared and
    // the path is kept.
    virtual BOOL OnOpenDocument(const char* pathName);
    // Reads the file through Serialize without a message: empty on success (the path kept, the
    // modified flag cleared); otherwise the document is emptied again and the text names the file and
    // what the reader found there, with the offset where it stopped.
    CString ReadDocumentFile(const char* pathName);
    // Writes the document through Serialize into memory first, then into a scratch file beside the
    // target, which takes the target's place only when it was written whole: a failing save never
    // destroys the older file. FALSE (after "Can not save file." with the file and the cause) when
    // the file cannot be written; the modified flag then stays as it was.
    virtual BOOL OnSaveDocument(const char* pathName);
    // Removes the document's data; the base has none.
    virtual void DeleteContents() {}

    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title) { m_strTitle = title; }
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* pathName) { m_strPathName = pathName; }

private:
    BOOL m_bModified = FALSE;
    CString m_strTitle;
    CString m_strPathName;
};
