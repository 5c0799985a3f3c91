#include "gui/qt/dialog_views.h"

#include "gui/app/about_dialog.h"
#include "gui/dialogs/custom_view_dialog.h"
#include "gui/dialogs/palette_dialog.h"
#include "gui/dialogs/time_steps_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/qt/bar_windows.h"
#include "gui/qt/qt_messages.h"
#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString ControlName(int id) {
    return QString("IDC_%1").arg(id);
}

namespace {

// A dialog window bound to a dialog's control records.
class CDialogWindow : public QDialog {
public:
    CDialogWindow(CDialog& dialog, const char* caption) : QDialog(DialogParent()), m_dialog(dialog) {
        setWindowTitle(caption);
        setObjectName(QString("IDD_%1").arg(dialog.GetTemplateId()));
    }

    // Runs a handler of the dialog, then shows the records again and closes when it has ended.
    void Press(const std::function<void()>& handler) {
        try {
            handler();
        } catch (const CException& e) {
            AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
        }
        Refresh();
        if (!m_dialog.IsRunning())
            done(0);
    }

    void Refresh() {
        for (auto& refresh : m_refreshers)
            refresh();
    }

    QLineEdit* Edit(int id, bool readOnly = false) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(ControlName(id));
        edit->setReadOnly(readOnly);
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            m_dialog.SetDlgItemText(id, text.toLocal8Bit().constData());
        });
        m_refreshers.push_back([this, edit, id] {
            CWnd* control = m_dialog.GetDlgItem(id);
            const QString text = QString::fromLocal8Bit(control->GetWindowText().GetString());
            if (edit->text() != text)
                edit->setText(text);
            edit->setEnabled(control->IsWindowEnabled());
        });
        return edit;
    }

    QPushButton* Button(int id, const char* text, std::function<void()> handler) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(ControlName(id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, handler = std::move(handler)] { Press(handler); });
        m_refreshers.push_back([this, button, id] {
            button->setEnabled(m_dialog.GetDlgItem(id)->IsWindowEnabled());
            button->setDefault(m_dialog.GetDefID() == id);
        });
        return button;
    }

    // OK and Cancel in a row at the bottom.
    QHBoxLayout* OkCancel() {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(Button(IDOK, "OK", [this] { m_dialog.OnOK(); }));
        row->addWidget(Button(IDCANCEL, "Cancel", [this] { m_dialog.OnCancel(); }));
        return row;
    }

    QListWidget* List(int id, std::function<void()> onSelect, std::function<void()> onDoubleClick) {
        auto* list = new QListWidget(this);
        list->setObjectName(ControlName(id));
        auto* box = dynamic_cast<CListBox*>(m_dialog.GetDlgItem(id));
        connect(list, &QListWidget::currentRowChanged, this,
                [this, box, onSelect = std::move(onSelect)](int row) {
                    if (m_refreshing || !box || box->GetCurSel() == row)
                        return;
                    box->SetCurSel(row);
                    if (onSelect)
                        Press(onSelect);
                });
        if (onDoubleClick)
            connect(list, &QListWidget::itemDoubleClicked, this,
                    [this, onDoubleClick = std::move(onDoubleClick)] { Press(onDoubleClick); });
        m_refreshers.push_back([this, list, box] {
            if (!box)
                return;
            m_refreshing = true;
            list->clear();
            for (int i = 0; i < box->GetCount(); ++i)
                list->addItem(QString::fromLocal8Bit(box->GetText(i).GetString()).replace('\t', "    "));
            list->setCurrentRow(box->GetCurSel());
            list->setEnabled(box->IsWindowEnabled());
            m_refreshing = false;
        });
        return list;
    }

    void AddRefresher(std::function<void()> refresh) { m_refreshers.push_back(std::move(refresh)); }

protected:
    // Escape and the window's close button cancel the dialog.
    void reject() override {
        Press([this] { m_dialog.OnClose(); });
    }

private:
    CDialog& m_dialog;
    std::vector<std::function<void()>> m_refreshers;
    bool m_refreshing = false;
};

// Calls the handlers while the edit gains and loses the focus.
class CFocusWatch : public QObject {
public:
    CFocusWatch(QObject* parent, std::function<void()> in, std::function<void()> out)
        : QObject(parent), m_in(std::move(in)), m_out(std::move(out)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            m_in();
        else if (event->type() == QEvent::FocusOut)
            m_out();
        return false;
    }

private:
    std::function<void()> m_in, m_out;
};

void BuildAbout(CDialogWindow& window, CDialog& dialog) {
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
    auto* layout = new QVBoxLayout(&window);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Title", &window));
    row->addWidget(window.Edit(CDlgEditTitle::IDC_TITLE));
    layout->addLayout(row);
    layout->addLayout(window.OkCancel());
}

void BuildTimeSteps(CDialogWindow& window, CDlgEditTimeSteps& dialog) {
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
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(
        window.List(CDlgChooseCustomView::IDC_LIST, nullptr, [&dialog] { dialog.OnDblclkList(); }));
    layout->addLayout(window.OkCancel());
}

// The 16 x 16 cells of the ramp and the strip below them, drawn as the palette dialog lays them out.
class CPaletteGrid : public QWidget {
public:
    CPaletteGrid(CDialogPalette& dialog, CDialogWindow& window)
        : QWidget(&window), m_dialog(dialog), m_window(window) {
        setObjectName("Ramp");
        setFixedSize(Width(), Height());
    }
    int Width() const { return 16 * (m_dialog.m_nGap + m_dialog.m_nWidth); }
    int Height() const { return 16 * (m_dialog.m_nGap + m_dialog.m_nHeight) + 30; }
    // The cell of an entry in the widget's pixels.
    QRect CellRect(int entry) const {
        const int column = entry % 16, row = entry / 16;
        const int left = column * (m_dialog.m_nWidth + m_dialog.m_nGap);
        const int top = row * (m_dialog.m_nWidth + m_dialog.m_nGap);
        return QRect(QPoint(left, top), QPoint(left + m_dialog.m_nWidth, top + m_dialog.m_nHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor face = palette().color(QPalette::Button);
        p.fillRect(rect(), face);
        for (int entry = 0; entry < 256; ++entry) {
            const QRect cell = CellRect(entry);
            const QColor colour(m_dialog.m_Red[entry], m_dialog.m_Green[entry], m_dialog.m_Blue[entry]);
            // Outer rectangle red for a key entry, filled black; inner one in the entry's colour,
            // outlined white when selected.
            p.setPen(m_dialog.m_KeyFlags[entry] == 1 ? QColor(255, 0, 0) : face);
            p.setBrush(Qt::black);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(entry == m_dialog.GetSelection() ? QColor(Qt::white) : face);
            p.setBrush(colour);
            p.drawRect(cell.adjusted(1, 1, -2, -2));
        }
        const int top = 16 * (m_dialog.m_nGap + m_dialog.m_nHeight) + 10;
        for (int i = 0; i < 256; ++i) {
            p.setPen(QColor(m_dialog.m_Red[i], m_dialog.m_Green[i], m_dialog.m_Blue[i]));
            p.drawLine(i, top, i, top + 20);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        for (int entry = 0; entry < 256; ++entry)
            if (CellRect(entry).contains(at)) {
                m_window.Press([this, entry] { m_dialog.SelectEntry(entry); });
                update();
                return;
            }
    }

private:
    CDialogPalette& m_dialog;
    CDialogWindow& m_window;
};

void BuildPalette(CDialogWindow& window, CDialogPalette& dialog) {
    auto* layout = new QHBoxLayout(&window);
    auto* colours = new QGroupBox("Colours", &window);
    auto* grid = new CPaletteGrid(dialog, window);
    (new QVBoxLayout(colours))->addWidget(grid);
    layout->addWidget(colours);
    window.AddRefresher([grid] { grid->update(); });

    auto* side = new QVBoxLayout;
    auto* values = new QGridLayout;
    const struct {
        int id;
        const char* label;
        const char* tip;
    } edits[] = {
        {CDialogPalette::IDC_RED, "Red", "Red"},
        {CDialogPalette::IDC_GREEN, "Green", "Green"},
        {CDialogPalette::IDC_BLUE, "Blue", "Blue"},
        {CDialogPalette::IDC_SELECTION, "Selection", "Entry selected in the ramp"},
    };
    int row = 0;
    for (const auto& e : edits) {
        values->addWidget(new QLabel(e.label, &window), row, 0);
        QLineEdit* edit = window.Edit(e.id);
        edit->setToolTip(e.tip);
        values->addWidget(edit, row++, 1);
    }
    side->addLayout(values);
    auto* keys = new QGroupBox("Kljucne tacke", &window);
    auto* keyButtons = new QVBoxLayout(keys);
    QPushButton* add =
        window.Button(CDialogPalette::IDC_ADD_NODE, "Dodaj", [&dialog] { dialog.OnAddNode(); });
    add->setToolTip("Ramps are calculated from node to node");
    keyButtons->addWidget(add);
    QPushButton* remove =
        window.Button(CDialogPalette::IDC_DELETE_NODE, "Obrisi", [&dialog] { dialog.OnDeleteNode(); });
    remove->setToolTip("Delete selected node");
    keyButtons->addWidget(remove);
    keyButtons->addWidget(window.Button(CDialogPalette::IDC_CHANGE_COLOUR, "Promeni...",
                                        [&dialog] { dialog.OnChangeColour(); }));
    QPushButton* removeAll =
        window.Button(CDialogPalette::IDC_DELETE_ALL, "Obrisi sve", [&dialog] { dialog.OnDeleteAllNodes(); });
    removeAll->setToolTip("Delete every node between first and last");
    keyButtons->addWidget(removeAll);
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
}

} // namespace

void CQtDialogDriver::Run(CDialog& dialog) {
    if (RunExampleDialogWindow(dialog, m_onShow))
        return;
    const char* caption = nullptr;
    switch (dialog.GetTemplateId()) {
    case IDD_ABOUTBOX:
        caption = CAboutDlg::Caption;
        break;
    case CDialogPalette::IDD:
        caption = "Index color selector";
        break;
    case CDlgEditTimeSteps::IDD:
        caption = "Edit Time Steps";
        break;
    case CDlgChooseCustomView::IDD:
        caption = "Choose Custom View";
        break;
    case CDlgEditTitle::IDD:
        caption = "Edit Title";
        break;
    default:
        // A dialog without a window of its own yet ends as cancelled.
        dialog.OnCancel();
        return;
    }
    CDialogWindow window(dialog, caption);
    if (auto* palette = dynamic_cast<CDialogPalette*>(&dialog))
        BuildPalette(window, *palette);
    else if (auto* steps = dynamic_cast<CDlgEditTimeSteps*>(&dialog))
        BuildTimeSteps(window, *steps);
    else if (auto* chooser = dynamic_cast<CDlgChooseCustomView*>(&dialog))
        BuildChooseCustomView(window, *chooser);
    else if (dynamic_cast<CDlgEditTitle*>(&dialog))
        BuildTitle(window);
    else
        BuildAbout(window, dialog);
    window.Refresh();
    if (m_onShow)
        m_onShow(window, dialog);
    if (dialog.IsRunning())
        window.exec();
    // A window closed by other means than the dialog's buttons leaves the dialog cancelled.
    if (dialog.IsRunning())
        dialog.OnCancel();
}
