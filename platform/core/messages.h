// Message boxes and file choosers as the model code calls them. The application installs the
// implementations (windows); tests install scripted ones. Without one, a message goes to the standard
// error stream and is answered with its default button, and a file chooser is cancelled.
#pragma once

#include "platform/core/string.h"

#include <vector>

// Buttons and icons of a message box, and the answers.
enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONERROR = 0x0010,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONWARNING = 0x0030,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_ICONASTERISK = 0x0040,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

namespace platform {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the text with the buttons and icon of type; returns the answer (IDOK, IDYES, ...).
    virtual int Show(const CString& text, const CString& caption, UINT type) = 0;
    // Shows a longer text (a listing) to read in a window of its own that cannot change it; by
    // default as a message.
    virtual void ShowText(const CString& text, const CString& caption) { Show(text, caption, 0); }
};

// The text in a read-only window of the program's own, titled with the caption.
void ShowTextWindow(const CString& text, const CString& caption);

struct FileRequest {
    bool open = true;      // open an existing file, else save
    CString defaultExt;    // "dat", without the point
    CString fileName;      // initial name
    CString filter;        // "VYK DAT Files  (*.dat)|*.dat||"
    bool multiple = false; // several files may be chosen
    int filterIndex = 1;   // the filter shown first, counted from 1
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Fills paths with the chosen file(s); false when cancelled.
    virtual bool Choose(const FileRequest& request, std::vector<CString>& paths) = 0;
    // The same, also telling which filter (from 1) the user chose; by default the one shown first.
    virtual bool ChooseWithFilter(const FileRequest& request, std::vector<CString>& paths, int& filterIndex) {
        filterIndex = request.filterIndex;
        return Choose(request, paths);
    }
};

// Installs the implementation used from now on (null: the default); returns the one it replaces.
MessageSink* SetMessageSink(MessageSink* sink);
FileChooser* SetFileChooser(FileChooser* chooser);

// Installs an implementation for the life of the scope (a test's scripted answers).
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink) : m_previous(SetMessageSink(&sink)) {}
    ~ScopedMessageSink() { SetMessageSink(m_previous); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* m_previous;
};

class ScopedFileChooser {
public:
    explicit ScopedFileChooser(FileChooser& chooser) : m_previous(SetFileChooser(&chooser)) {}
    ~ScopedFileChooser() { SetFileChooser(m_previous); }
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

private:
    FileChooser* m_previous;
};

// Asks the installed chooser; false when cancelled (or when none is installed).
bool ChooseFile(const FileRequest& request, std::vector<CString>& paths);
// The same, with the chosen filter (from 1).
bool ChooseFile(const FileRequest& request, std::vector<CString>& paths, int& filterIndex);

} // namespace platform

// Shows a message box with the program's caption; returns the answer.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
