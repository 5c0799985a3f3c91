#include "gui/qt/qt_messages.h"

#include "gui/qt/font_rasterizer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace {

QPointer<QWidget> g_parent;

QString Text(const CString& s) {
    return QString::fromLocal8Bit(s.GetString());
}

} // namespace

QWidget* DialogParent() {
    return g_parent.data();
}

void SetDialogParent(QWidget* parent) {
    g_parent = parent;
}

void CQtMessageSink::ShowText(const CString& text, const CString& caption) {
    QDialog window(DialogParent());
    window.setObjectName("TextWindow");
    window.setWindowTitle(Text(caption));
    auto* layout = new QVBoxLayout(&window);
    auto* editor = new QPlainTextEdit(Text(text), &window);
    editor->setReadOnly(true);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(editor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    window.resize(800, 600);
    window.exec();
}

int CQtMessageSink::Show(const CString& text, const CString& caption, UINT type) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(Text(caption));
    box.setText(Text(text));
    switch (type & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

QString ConvertFileFilter(const char* filter) {
    const QStringList fields = QString::fromLocal8Bit(filter ? filter : "").split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QString description = fields[i].trimmed();
        const QString patterns = fields[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // The patterns go in parentheses at the end, where Qt looks for them; a description that
        // already ends with its own parenthesised patterns loses them.
        if (description.endsWith(')')) {
            const qsizetype open = description.lastIndexOf('(');
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        filters << QString("%1 (%2)").arg(description, QString(patterns).replace(';', ' ').simplified());
    }
    return filters.join(";;");
}

bool CQtFileChooser::Choose(const platform::FileRequest& request, std::vector<CString>& paths) {
    int filterIndex = request.filterIndex;
    return ChooseWithFilter(request, paths, filterIndex);
}

bool CQtFileChooser::ChooseWithFilter(const platform::FileRequest& request, std::vector<CString>& paths,
                                      int& filterIndex) {
    QFileDialog dialog(DialogParent());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(!request.open      ? QFileDialog::AnyFile
                       : request.multiple ? QFileDialog::ExistingFiles
                                          : QFileDialog::ExistingFile);
    const QStringList filters = ConvertFileFilter(request.filter).split(";;", Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.defaultExt.IsEmpty())
        dialog.setDefaultSuffix(Text(request.defaultExt));
    // A name that is only a pattern ("*.BMP") is what the filter already says.
    if (!request.fileName.IsEmpty() && request.fileName.Find('*') < 0)
        dialog.selectFile(Text(request.fileName));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    for (const QString& file : dialog.selectedFiles())
        paths.emplace_back(file.toLocal8Bit().toStdString());
    return !paths.empty();
}

bool CQtColorChooser::Choose(platform::RgbColor& color) {
    const QColor chosen = QColorDialog::getColor(QColor(color.red, color.green, color.blue), DialogParent());
    if (!chosen.isValid())
        return false;
    color = {chosen.red(), chosen.green(), chosen.blue()};
    return true;
}

bool CQtFontChooser::Choose(LOGFONT& font, DWORD) {
    // Qt's dialog offers the fonts of the screen and always the effects (underline, strike-out).
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, CQtFontRasterizer::FontOf(font), DialogParent(), "Font",
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return false;
    font = RecordOf(chosen, font);
    return true;
}

LOGFONT CQtFontChooser::RecordOf(const QFont& font, const LOGFONT& base) {
    LOGFONT record = base;
    // A size in points is taken at the screen's 96 pixels an inch, as the records are made.
    const int pixels = font.pixelSize() > 0
                           ? font.pixelSize()
                           : static_cast<int>(font.pointSizeF() * SCREEN_PIXELS_PER_INCH / 72.0 + 0.5);
    record.lfHeight = -std::max(1, pixels);
    record.lfWidth = 0;
    record.lfWeight = static_cast<LONG>(font.weight());
    record.lfItalic = font.italic() ? 1 : 0;
    record.lfUnderline = font.underline() ? 1 : 0;
    record.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const QByteArray face = font.family().toLatin1().left(LF_FACESIZE - 1);
    std::fill(std::begin(record.lfFaceName), std::end(record.lfFaceName), '\0');
    std::copy(face.begin(), face.end(), record.lfFaceName);
    return record;
}

void CQtBusyCursor::Begin() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtBusyCursor::End() {
    QApplication::restoreOverrideCursor();
}
