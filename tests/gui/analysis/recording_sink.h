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
    // The notices a writer left for the floor above to show, taken in order as that floor shows
    // them; the writer itself must have shown nothing.
    void TakeNotices(CNotices& notices) {
        EXPECT_TRUE(texts.empty()) << "a message box below the frame: " << texts.front();
        for (const SNotice& notice : notices)
            texts.push_back(notice.text.str());
        notices.clear();
    }
    std::vector<std::string> texts;
};
