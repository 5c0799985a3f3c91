// Helpers of the document tests: a message sink that records what the document shows, a file
// chooser with a scripted answer, and the bytes of a document as its file holds them.
#pragma once

#include "gui/analysis/notices.h"
#include "gui/model/fem_doc.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace doc_test {

using Bytes = std::vector<BYTE>;

struct Message {
    std::string text;
    UINT type;
};

class RecordingSink : public platform::MessageSink {
public:
    int Show(const CString& text, const CString&, UINT type) override {
        messages.push_back({std::string(static_cast<const char*>(text)), type});
        return answer;
    }
    // The notices the model left for the floor above, taken after what was shown, as that floor
    // shows them.
    void TakeNotices(CNotices& notices) {
        for (const SNotice& notice : notices)
            messages.push_back({notice.text.str(), notice.type});
        notices.clear();
    }
    std::vector<Message> messages;
    int answer = IDOK; // the button every message box is answered with
};

class ScriptedChooser : public platform::FileChooser {
public:
    bool Choose(const platform::FileRequest& request, std::vector<CString>& paths) override {
        requests.push_back(request);
        if (answer.empty())
            return false;
        paths.push_back(CString(answer.c_str()));
        return true;
    }
    std::string answer; // empty: cancelled
    std::vector<platform::FileRequest> requests;
};

// The document's own part of the file.
inline Bytes StoreDocument(CFEMDoc& doc) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace doc_test
