#pragma once
// Message boxes of the analysis tests: recorded in order instead of shown, each answered with OK.
#include "gui/analysis/notices.h"
#include "platform/core/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RecordingSink : public platform::MessageSink {
public:
    int Show(const CString& text, const CString&, UINT) override {
        texts.push_back(text.str());
        return IDOK;
    }
    // How many of the texts hold part.
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& t : texts)
            n += t.find(part) != std::string::npos;
        return n;
    }
    // The notices a writer or the import left for the floor above to show, taken in order as that
    // floor shows them; they themselves must have shown nothing since the last take.
    void TakeNotices(CNotices& notices) {
        ExpectNoBox();
        for (const SNotice& notice : notices)
            texts.push_back(notice.text.str());
        notices.clear();
        taken = texts.size();
    }
    // Likewise the messages a reader returned.
    void TakeMessages(std::vector<std::string>& messages) {
        ExpectNoBox();
        texts.insert(texts.end(), messages.begin(), messages.end());
        messages.clear();
        taken = texts.size();
    }
    std::vector<std::string> texts;
    std::size_t taken = 0;

private:
    void ExpectNoBox() const {
        EXPECT_EQ(texts.size(), taken) << "a message box below the frame: " << texts.back();
    }
};
