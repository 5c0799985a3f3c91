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
    // Writes the document through Serialize into memory first and then to the file, so that a
    // failing write leaves no half-written file in place of the old one; FALSE (after "Can not save
    // file.") when the file cannot be written.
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
