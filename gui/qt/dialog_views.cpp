#include "gui/qt/dialog_views.h"

#include "gui/app/about_dialog.h"
#include "gui/dialogs/custom_view_dialog.h"
#include "gui/dialogs/palette_dialog.h"
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/qt/dialog_builders.h"
#include "gui/qt/qt_messages.h"
#include "gui/qt/texture_images.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

void BuildAbout(CDialogWindow& window, CDialog& dialog) {
    window.setWindowTitle(CAboutDlg::Caption);
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(&window);
    icon->setPixmap(window.style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    top->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(CAboutDlg::Version, &window));
    for (const char* line : CAboutDlg::Origin)
        texts->addWidget(new QLabel(line, &window));
    top->addLayout(texts);
    layout->addLayout(top);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(window.Button(IDOK, "OK", [&dialog] { dialog.OnOK(); }));
    layout->addLayout(row);
}

void BuildTitle(CDialogWindow& window) {
    window.setWindowTitle("Edit Title");
    auto* layout = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Title", &window));
    row->addWidget(window.Edit(CDlgEditTitle::IDC_TITLE));
    layout->addLayout(row);
    layout->addLayout(window.OkCancel());
}

void BuildTimeSteps(CDialogWindow& window, CDlgEditTimeSteps& dialog) {
    window.setWindowTitle("Edit Time Steps");
    auto* layout = new QGridLayout(&window);
    layout->addWidget(new QLabel("Period    Steps    Step Duration", &window), 0, 0, 1, 2);
    layout->addWidget(window.List(
                          CDlgEditTimeSteps::IDC_LIST, [&dialog] { dialog.OnSelchangeList(); }, nullptr),
                      1, 0, 6, 1);
    layout->addWidget(new QLabel("Steps", &window), 1, 1);
    layout->addWidget(window.Edit(CDlgEditTimeSteps::IDC_STEPS), 2, 1);
    layout->addWidget(new QLabel("Step Duration", &window), 3, 1);
    QLineEdit* duration = window.Edit(CDlgEditTimeSteps::IDC_DURATION);
    duration->installEventFilter(new CFocusWatch(
        duration, [&] { window.Press([&dialog] { dialog.OnSetfocusDuration(); }); },
        [&] { window.Press([&dialog] { dialog.OnKillfocusDuration(); }); }));
    layout->addWidget(duration, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(window.Button(CDlgEditTimeSteps::IDC_ADD, "Add", [&dialog] { dialog.OnAdd(); }));
    buttons->addWidget(
        window.Button(CDlgEditTimeSteps::IDC_REMOVE, "Remove", [&dialog] { dialog.OnRemove(); }));
    buttons->addWidget(
        window.Button(CDlgEditTimeSteps::IDC_INSERT, "Insert", [&dialog] { dialog.OnInsert(); }));
    buttons->addWidget(
        window.Button(CDlgEditTimeSteps::IDC_CHANGE, "Change", [&dialog] { dialog.OnChange(); }));
    layout->addLayout(buttons, 5, 1);
    layout->addLayout(window.OkCancel(), 7, 0, 1, 2);
}

void BuildChooseCustomView(CDialogWindow& window, CDlgChooseCustomView& dialog) {
    window.setWindowTitle("Choose Custom View");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(
        window.List(CDlgChooseCustomView::IDC_LIST, nullptr, [&dialog] { dialog.OnDblclkList(); }));
    layout->addLayout(window.OkCancel());
}

// The dialog's bitmap of the ramp's cells and strip; a click goes to the dialog at its place there.
class CPaletteGrid : public QWidget {
public:
    CPaletteGrid(CDialogPalette& dialog, CDialogWindow& window)
        : QWidget(&window), m_dialog(dialog), m_window(window) {
        setObjectName("Ramp");
        const CTextureImage& bitmap = dialog.GetBitmap();
        setFixedSize(static_cast<int>(bitmap.m_nWidth), bitmap.m_nHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage bitmap = ImageOf(m_dialog.GetBitmap());
        if (!bitmap.isNull())
            QPainter(this).drawImage(0, 0, bitmap);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        m_window.Press([this, at] {
            m_dialog.OnLButtonDown(at.x() + CDialogPalette::kOrigin, at.y() + CDialogPalette::kOrigin);
        });
        update();
    }

private:
    CDialogPalette& m_dialog;
    CDialogWindow& m_window;
};

void BuildPalette(CDialogWindow& window, CDialogPalette& dialog) {
    window.setWindowTitle("Index color selector");
    auto* layout = new QHBoxLayout(&window);
    auto* colours = new QGroupBox("Colours", &window);
    auto* grid = new CPaletteGrid(dialog, window);
    (new QVBoxLayout(colours))->addWidget(grid);
    layout->addWidget(colours);
    window.AddRefresher(grid, [grid] { grid->update(); });

    auto* side = new QVBoxLayout;
    auto* values = new QGridLayout;
    const struct {
        int id;
        const char* label;
    } edits[] = {
        {CDialogPalette::IDC_RED, "Red"},
        {CDialogPalette::IDC_GREEN, "Green"},
        {CDialogPalette::IDC_BLUE, "Blue"},
        {CDialogPalette::IDC_SELECTION, "Selection"},
    };
    int row = 0;
    for (const auto& e : edits) {
        values->addWidget(new QLabel(e.label, &window), row, 0);
        values->addWidget(window.Edit(e.id), row++, 1);
    }
    side->addLayout(values);
    auto* keys = new QGroupBox("Kljucne tacke", &window);
    auto* keyButtons = new QVBoxLayout(keys);
    keyButtons->addWidget(
        window.Button(CDialogPalette::IDC_ADD_NODE, "Dodaj", [&dialog] { dialog.OnAddNode(); }));
    keyButtons->addWidget(
        window.Button(CDialogPalette::IDC_DELETE_NODE, "Obrisi", [&dialog] { dialog.OnDeleteNode(); }));
    keyButtons->addWidget(window.Button(CDialogPalette::IDC_CHANGE_COLOUR, "Promeni...",
                                        [&dialog] { dialog.OnChangeColour(); }));
    keyButtons->addWidget(window.Button(CDialogPalette::IDC_DELETE_ALL, "Obrisi sve",
                                        [&dialog] { dialog.OnDeleteAllNodes(); }));
    side->addWidget(keys);
    auto* file = new QGroupBox("Fajl", &window);
    auto* fileButtons = new QVBoxLayout(file);
    fileButtons->addWidget(
        window.Button(CDialogPalette::IDC_LOAD, "Load...", [&dialog] { dialog.OnLoad(); }));
    fileButtons->addWidget(
        window.Button(CDialogPalette::IDC_SAVE, "Save...", [&dialog] { dialog.OnSave(); }));
    side->addWidget(file);
    side->addStretch();
    side->addLayout(window.OkCancel());
    layout->addLayout(side);
    for (const auto& [id, tip] : CDialogPalette::GetTooltips())
        if (QWidget* control = window.findChild<QWidget*>(ControlName(id)))
            control->setToolTip(tip);
}

} // namespace

bool BuildDialogWindow(CDialogWindow& window, CDialog& dialog) {
    if (auto* palette = dynamic_cast<CDialogPalette*>(&dialog))
        BuildPalette(window, *palette);
    else if (auto* steps = dynamic_cast<CDlgEditTimeSteps*>(&dialog))
        BuildTimeSteps(window, *steps);
    else if (auto* chooser = dynamic_cast<CDlgChooseCustomView*>(&dialog))
        BuildChooseCustomView(window, *chooser);
    else if (dynamic_cast<CDlgEditTitle*>(&dialog))
        BuildTitle(window);
    else if (dialog.GetTemplateId() == IDD_ABOUTBOX)
        BuildAbout(window, dialog);
    else
        return BuildViewDialogWindow(window, dialog) || BuildFunctionDialogWindow(window, dialog) ||
               BuildMaterialDialogWindow(window, dialog) || BuildResultsDialogWindow(window, dialog) ||
               BuildModellingDialogWindow(window, dialog) || BuildExampleDialogWindow(window, dialog);
    return true;
}

CQtDialogDriver::~CQtDialogDriver() {
    for (auto& [dialog, window] : m_modeless)
        delete window.data();
}

void CQtDialogDriver::Run(CDialog& dialog) {
    CDialogWindow window(dialog, "", DialogParent());
    if (!BuildDialogWindow(window, dialog)) {
        // A dialog without a window ends as cancelled.
        dialog.OnCancel();
        return;
    }
    window.Refresh();
    if (m_onShow)
        m_onShow(window, dialog);
    if (dialog.IsRunning())
        window.exec();
    // A window closed by other means than the dialog's buttons leaves the dialog cancelled.
    if (dialog.IsRunning())
        dialog.OnCancel();
}

void CQtDialogDriver::ShowModeless(CDialog& dialog, bool show) {
    QPointer<CDialogWindow>& window = m_modeless[&dialog];
    if (!window) {
        if (!show)
            return;
        window = new CDialogWindow(dialog, "", DialogParent());
        window->SetModeless();
        if (!BuildDialogWindow(*window, dialog)) {
            delete window.data();
            m_modeless.erase(&dialog);
            return;
        }
    }
    window->Refresh();
    window->setVisible(show);
}

void CQtDialogDriver::ModelessDestroyed(CDialog& dialog) {
    auto it = m_modeless.find(&dialog);
    if (it == m_modeless.end())
        return;
    delete it->second.data();
    m_modeless.erase(it);
}

QDialog* CQtDialogDriver::ModelessWindow(CDialog& dialog) const {
    auto it = m_modeless.find(&dialog);
    return it == m_modeless.end() ? nullptr : it->second.data();
}
