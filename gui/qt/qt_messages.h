// The message boxes, file choosers and colour chooser of the model code on Qt's dialogs.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QString>
#include <QWidget>

class CQtMessageSink : public platform::MessageSink {
public:
    int Show(const CString& text, const CString& caption, UINT type) override;
};

class CQtFileChooser : public platform::FileChooser {
public:
    bool Choose(const platform::FileRequest& request, std::vector<CString>& paths) override;
};

class CQtColorChooser : public platform::ColorChooser {
public:
    bool Choose(platform::RgbColor& color) override;
};

// A filter of the form "Description (*.a)|*.a;*.b|Other|*.c||" in the form of Qt's file dialogs,
// "Description (*.a *.b);;Other (*.c)"; an empty filter gives an empty string.
QString ConvertFileFilter(const char* filter);

// The window the program's dialogs belong to (the main window), or null.
QWidget* DialogParent();
void SetDialogParent(QWidget* parent);
