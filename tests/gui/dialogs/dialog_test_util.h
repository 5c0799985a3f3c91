#pragma once
// Scripted stand-ins of the window layer for the dialog tests: a driver that runs each dialog with
// the script of its template (nested dialogs included), file, colour and font choosers with fixed
// answers, and a graph that records what the function editor draws.
#include "gui/dialogs/function_graph.h"
#include "gui/document/texture_image.h"
#include "platform/dialog/dialog.h"
#include "tests/gui/analysis/recording_sink.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

// Runs every dialog with the script given for its class (a dialog without one is cancelled) and
// records the template ids of the dialogs run.
class ScriptedDialogs : public platform::DialogDriver {
public:
    ScriptedDialogs() : m_scope(*this) {}
    template <class D> void On(std::function<void(D&)> script) {
        m_scripts[typeid(D)] = [script](CDialog& d) { script(static_cast<D&>(d)); };
    }
    void Run(CDialog& dialog) override {
        runs.push_back(dialog.GetTemplateId());
        auto it = m_scripts.find(typeid(dialog));
        if (it != m_scripts.end())
            it->second(dialog);
    }
    std::vector<UINT> runs;

private:
    std::map<std::type_index, std::function<void(CDialog&)>> m_scripts;
    platform::ScopedDialogDriver m_scope;
};

// Answers the file choosers in turn: a path and the filter chosen (from 1); an empty path cancels.
class ScriptedFiles : public platform::FileChooser {
public:
    struct Reply {
        std::vector<std::string> paths;
        int filter = 1;
    };
    ScriptedFiles() : m_scope(*this) {}
    void Give(std::string path, int filter = 1) { answers.push_back({{std::move(path)}, filter}); }
    void GiveMany(std::vector<std::string> paths) { answers.push_back({std::move(paths), 1}); }
    bool Choose(const platform::FileRequest& request, std::vector<CString>& paths) override {
        int filter = 1;
        return ChooseWithFilter(request, paths, filter);
    }
    bool ChooseWithFilter(const platform::FileRequest& request, std::vector<CString>& paths,
                          int& filter) override {
        requests.push_back(request);
        if (answers.empty())
            return false;
        Reply a = answers.front();
        answers.pop_front();
        for (const std::string& p : a.paths)
            if (!p.empty())
                paths.push_back(CString(p));
        filter = a.filter;
        return !paths.empty();
    }
    std::deque<Reply> answers;
    std::vector<platform::FileRequest> requests;

private:
    platform::ScopedFileChooser m_scope;
};

class FixedFont : public platform::FontChooser {
public:
    explicit FixedFont(LOGFONT f) : font(f), m_scope(*this) {}
    bool Choose(LOGFONT& f, DWORD flags) override {
        given = f;
        this->flags = flags;
        f = font;
        return true;
    }
    LOGFONT font, given;
    DWORD flags = 0;

private:
    platform::ScopedFontChooser m_scope;
};

// A message sink installed for the life of the object.
class ScopedRecordingSink : public RecordingSink {
public:
    ScopedRecordingSink() : m_scope(*this) {}

private:
    platform::ScopedMessageSink m_scope;
};

// What the function editor asked of its graph, one text a call.
class RecordingGraph : public CNTGraph {
public:
    void Clear() override { calls.push_back("clear"); }
    void SetTitle(const char* title) override { calls.push_back(std::string("title ") + title); }
    void AddPoint(double x, double y) override { calls.push_back("point " + Num(x) + " " + Num(y)); }
    void SetRange(double x0, double x1, double y0, double y1) override {
        calls.push_back("range " + Num(x0) + " " + Num(x1) + " " + Num(y0) + " " + Num(y1));
    }
    void Redraw() override { calls.push_back("redraw"); }
    // A 3 x 2 image, red in the first pixel.
    bool Grab(CTextureImage& image) override {
        if (!image.Alloc(3, 2, 24))
            return false;
        for (int i = 0; i < image.m_nStride * 2; ++i)
            image.GetPixels()[i] = 0;
        image.PixelAt(0, 1)[2] = 255;
        return true;
    }
    // The calls since the last redraw before the final one (the latest complete drawing).
    std::vector<std::string> LastDrawing() const {
        std::size_t end = calls.size(), start = end;
        while (start > 0 && calls[start - 1] != "clear")
            --start;
        return start > 0 ? std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(start - 1),
                                                    calls.end())
                         : std::vector<std::string>{};
    }
    static std::string Num(double v) {
        CString s;
        s.Format("%g", v);
        return s.str();
    }
    std::vector<std::string> calls;
};
