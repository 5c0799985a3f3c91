#include "gui/qt/dialog_window.h"

#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

QString ControlName(int id) {
    return QString("IDC_%1").arg(id);
}

namespace {

QString Text(const CString& s) {
    return QString::fromLocal8Bit(s.GetString());
}

std::string Bytes(const QString& s) {
    return s.toLocal8Bit().toStdString();
}

// A combo box that tells its owner when its list is about to open.
class CDropdownCombo : public QComboBox {
public:
    CDropdownCombo(QWidget* parent, std::function<void()> onDropdown)
        : QComboBox(parent), m_onDropdown(std::move(onDropdown)) {}
    void showPopup() override {
        if (m_onDropdown)
            m_onDropdown();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_onDropdown;
};

} // namespace

bool CFocusWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        m_in();
    else if (event->type() == QEvent::FocusOut)
        m_out();
    return false;
}

CDialogWindow::CDialogWindow(CDialog& dialog, const char* caption, QWidget* parent)
    : QDialog(parent), m_dialog(dialog) {
    setWindowTitle(caption);
    setObjectName(QString("IDD_%1").arg(dialog.GetTemplateId()));
}

CDialogWindow::~CDialogWindow() {
    for (auto& cleanup : m_cleanups)
        cleanup();
}

void CDialogWindow::Press(const std::function<void()>& handler) {
    try {
        if (handler)
            handler();
    } catch (const CException& e) {
        AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    }
    Refresh();
    if (!m_modeless && !m_dialog.IsRunning()) {
        done(0);
        return;
    }
    // A refused entry: the field it concerns takes the focus with its text selected.
    if (const int id = m_dialog.GetFocusId()) {
        m_dialog.GotoDlgCtrl(0);
        if (auto* widget = findChild<QWidget*>(ControlName(id))) {
            widget->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                edit->selectAll();
        }
    }
}

void CDialogWindow::Refresh() {
    m_refreshing = true;
    for (std::size_t k = 0; k < m_refreshers.size(); ++k)
        if (m_refreshers[k].widget)
            m_refreshers[k].refresh();
    m_refreshing = false;
}

void CDialogWindow::AddRefresher(QObject* widget, std::function<void()> refresh) {
    m_refreshers.push_back({widget, std::move(refresh)});
}

void CDialogWindow::Track(QWidget* widget, int id, CDialog* owner) {
    widget->setObjectName(ControlName(id));
    CDialog& d = owner ? *owner : m_dialog;
    AddRefresher(widget, [widget, id, &d] {
        const CWnd* control = d.GetDlgItem(id);
        widget->setEnabled(control->IsWindowEnabled());
        widget->setVisible(control->IsWindowVisible());
    });
}

QLineEdit* CDialogWindow::Edit(int id, CDialog* owner, bool readOnly) {
    CDialog& d = owner ? *owner : m_dialog;
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(readOnly);
    Track(edit, id, owner);
    connect(edit, &QLineEdit::textEdited, this,
            [&d, id](const QString& text) { d.SetDlgItemText(id, Bytes(text).c_str()); });
    AddRefresher(edit, [edit, id, &d] {
        const CWnd* control = d.GetDlgItem(id);
        const QString text = Text(control->GetWindowText());
        if (edit->text() != text)
            edit->setText(text);
        edit->setMaxLength(control->GetLimitText() > 0 ? control->GetLimitText() : 32767);
    });
    return edit;
}

QPushButton* CDialogWindow::Button(int id, const char* text, std::function<void()> handler, CDialog* owner) {
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(false);
    Track(button, id, owner);
    connect(button, &QPushButton::clicked, this, [this, handler = std::move(handler)] { Press(handler); });
    AddRefresher(button, [this, button, id] { button->setDefault(m_dialog.GetDefID() == id); });
    return button;
}

QPushButton* CDialogWindow::ColourButton(int id, std::function<platform::RgbColor()> colour,
                                         std::function<void()> handler) {
    QPushButton* button = Button(id, "", std::move(handler));
    button->setMinimumWidth(60);
    AddRefresher(button, [button, colour = std::move(colour)] {
        const platform::RgbColor c = colour();
        button->setStyleSheet(
            QString("background-color: rgb(%1, %2, %3)").arg(c.red).arg(c.green).arg(c.blue));
    });
    return button;
}

QCheckBox* CDialogWindow::Check(int id, const char* text, std::function<void()> handler, CDialog* owner) {
    CDialog& d = owner ? *owner : m_dialog;
    auto* box = new QCheckBox(text, this);
    Track(box, id, owner);
    connect(box, &QCheckBox::clicked, this, [this, &d, id, handler = std::move(handler)](bool checked) {
        d.CheckDlgButton(id, checked ? 1 : 0);
        Press(handler);
    });
    AddRefresher(box, [box, id, &d] { box->setChecked(d.IsDlgButtonChecked(id) != 0); });
    return box;
}

QRadioButton* CDialogWindow::Radio(int id, const char* text, std::function<void()> handler, CDialog* owner) {
    CDialog& d = owner ? *owner : m_dialog;
    auto* radio = new QRadioButton(text, this);
    // The records say which button of the group is set.
    radio->setAutoExclusive(false);
    Track(radio, id, owner);
    connect(radio, &QRadioButton::clicked, this, [this, &d, id, handler = std::move(handler)] {
        d.CheckRadioButton(id);
        Press(handler);
    });
    AddRefresher(radio, [radio, id, &d] { radio->setChecked(d.IsDlgButtonChecked(id) != 0); });
    return radio;
}

QGroupBox* CDialogWindow::Group(int id, const char* title, CDialog* owner) {
    auto* group = new QGroupBox(title, this);
    Track(group, id, owner);
    return group;
}

QLabel* CDialogWindow::Label(int id, const char* text, CDialog* owner) {
    CDialog& d = owner ? *owner : m_dialog;
    auto* label = new QLabel(text, this);
    Track(label, id, owner);
    const QString initial(text);
    AddRefresher(label, [label, id, &d, initial] {
        const CString own = d.GetDlgItem(id)->GetWindowText();
        label->setText(own.IsEmpty() ? initial : Text(own));
    });
    return label;
}

QListWidget* CDialogWindow::List(int id, std::function<void()> onSelect,
                                 std::function<void()> onDoubleClick) {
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
    AddRefresher(list, [list, box] {
        if (!box)
            return;
        list->clear();
        for (int i = 0; i < box->GetCount(); ++i)
            list->addItem(Text(box->GetText(i)).replace('\t', "    "));
        list->setCurrentRow(box->GetCurSel());
        list->setEnabled(box->IsWindowEnabled());
    });
    return list;
}

QComboBox* CDialogWindow::Combo(CComboBox& box, std::function<void()> onSelect, bool editable,
                                std::function<void()> onDropdown) {
    auto* combo = new CDropdownCombo(this, [this, onDropdown = std::move(onDropdown)] {
        if (onDropdown)
            Press(onDropdown);
    });
    combo->setObjectName(ControlName(box.GetDlgCtrlID()));
    combo->setEditable(editable);
    connect(combo, &QComboBox::activated, this, [this, &box, onSelect = std::move(onSelect)](int row) {
        box.SetCurSel(row);
        Press(onSelect);
    });
    if (editable)
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [&box](const QString& text) { box.SetWindowText(Bytes(text).c_str()); });
    AddRefresher(combo, [combo, &box] {
        QStringList rows;
        for (int i = 0; i < box.GetCount(); ++i)
            rows << Text(box.GetLBText(i));
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (rows != shown) {
            combo->clear();
            combo->addItems(rows);
        }
        combo->setCurrentIndex(box.GetCurSel());
        if (combo->isEditable() && combo->currentText() != Text(box.GetWindowText()))
            combo->setEditText(Text(box.GetWindowText()));
        combo->setEnabled(box.IsWindowEnabled());
    });
    return combo;
}

QLayout* CDialogWindow::OkCancel() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Button(IDOK, "OK", [this] { m_dialog.OnOK(); }));
    row->addWidget(Button(IDCANCEL, "Cancel", [this] { m_dialog.OnCancel(); }));
    m_pButtonRow = row;
    return row;
}

bool CDialogWindow::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        KeepOnScreen();
    return handled;
}

void CDialogWindow::KeepOnScreen() {
    QScreen* on = screen();
    QLayout* top = layout();
    if (!on || !top || m_bFitting)
        return;
    m_bFitting = true;
    // Room for the window's title bar and frame.
    const int room = on->availableGeometry().height() - 48;
    if (!m_pScroll && sizeHint().height() > room && m_pButtonRow && top->indexOf(m_pButtonRow) >= 0) {
        top->removeItem(m_pButtonRow);
        auto* content = new QWidget;
        content->setLayout(top); // taken from the window with the controls
        m_pScroll = new QScrollArea(this);
        m_pScroll->setObjectName("DialogScroll");
        m_pScroll->setWidgetResizable(true);
        m_pScroll->setFrameShape(QFrame::NoFrame);
        m_pScroll->setWidget(content);
        auto* outer = new QVBoxLayout(this);
        // The window's height is the scroll area's to choose, not the controls'.
        outer->setSizeConstraint(QLayout::SetNoConstraint);
        outer->addWidget(m_pScroll, 1);
        outer->addLayout(m_pButtonRow);
    }
    if (m_pScroll) {
        QWidget* content = m_pScroll->widget();
        const int width =
            content->sizeHint().width() + m_pScroll->verticalScrollBar()->sizeHint().width() + 40;
        const int wanted = content->sizeHint().height() + m_pButtonRow->sizeHint().height() + 24;
        setMinimumSize(std::max(minimumWidth(), width), std::min(room, 200));
        resize(std::max(width, this->width()), std::min(wanted, room));
        if (frameGeometry().bottom() > on->availableGeometry().bottom())
            move(x(), on->availableGeometry().top());
    }
    m_bFitting = false;
}

void CDialogWindow::SetModeless() {
    m_modeless = true;
    setModal(false);
}

void CDialogWindow::reject() {
    if (m_modeless)
        m_dialog.ShowWindow(SW_HIDE);
    else
        Press([this] { m_dialog.OnClose(); });
}
