#include "platform/core/messages.h"

#include <gtest/gtest.h>

namespace {

class Scripted : public platform::MessageSink, public platform::FileChooser {
public:
    int Show(const CString& text, const CString&, UINT type) override {
        shown = text.str();
        shownType = type;
        return IDNO;
    }
    bool Choose(const platform::FileRequest& request, std::vector<CString>& paths) override {
        ext = request.defaultExt.str();
        paths.push_back("/tmp/model.dat");
        return true;
    }
    std::string shown, ext;
    UINT shownType = 0;
};

TEST(PlatformMessages, InstalledImplementationsAnswerForTheirScope) {
    std::vector<CString> paths;
    platform::FileRequest request;
    request.defaultExt = "dat";
    EXPECT_FALSE(platform::ChooseFile(request, paths));
    EXPECT_EQ(AfxMessageBox("Question?", MB_YESNO), IDYES);
    {
        Scripted s;
        platform::ScopedMessageSink messages(s);
        platform::ScopedFileChooser chooser(s);
        EXPECT_EQ(AfxMessageBox("Can not open file.", MB_YESNO | MB_ICONERROR), IDNO);
        EXPECT_EQ(s.shown, "Can not open file.");
        EXPECT_EQ(s.shownType, static_cast<UINT>(MB_YESNO | MB_ICONERROR));
        EXPECT_TRUE(platform::ChooseFile(request, paths));
        EXPECT_EQ(s.ext, "dat");
        ASSERT_EQ(paths.size(), 1u);
    }
    EXPECT_FALSE(platform::ChooseFile(request, paths));
    EXPECT_TRUE(paths.empty());
}

} // namespace
