#pragma once
// Message boxes of the analysis tests: recorded in order instead of shown, each answered with OK.
#include "platform/core/messages.h"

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
    std::vector<std::string> texts;
};
