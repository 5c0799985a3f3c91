// The message boxes, file choosers, colour and font choosers and the busy cursor of the model code on
// Qt's dialogs and cursors.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QFont>
#include <QString>
#include <QWidget>

class CQtMessageSink : public platform::MessageSink {
public:
    // A dialog with the text in a read-only editor and a Close button.
    void ShowText(const CString& text, const CString& caption) override;

public:
    int Show(const CString& text, const CString& caption, UINT type) override;
};

class CQtFileChooser : public platform::FileChooser {
public:
    bool Choose(const platform::FileRequest& request, std::vector<CString>& paths) override;
    bool ChooseWithFilter(const platform::FileRequest& request, std::vector<CString>& paths,
                          int& filterIndex) override;
};

class CQtColorChooser : public platform::ColorChooser {
public:
    bool Choose(platform::RgbColor& color) override;
};

class CQtFontChooser : public platform::FontChooser {
public:
    bool Choose(LOGFONT& font, DWORD flags) override;
    // The record of a Qt font: face, pixel height, weight, italic, underline and strike-out; the
    // other fields as in base.
    static LOGFONT RecordOf(const QFont& font, const LOGFONT& base);
};

class CQtBusyCursor : public platform::BusyCursor {
public:
    void Begin() override;
    void End() override;
};

// A filter of the form "Description (*.a)|*.a;*.b|Other|*.c||" in the form of Qt's file dialogs,
// "Description (*.a *.b);;Other (*.c)"; an empty filter gives an empty string.
QString ConvertFileFilter(const char* filter);

// The window the program's dialogs belong to (the main window), or null.
QWidget* DialogParent();
void SetDialogParent(QWidget* parent);
