#include "gui/qt/control_binder.h"

#include "gui/qt/dialog_views.h"
#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Text(const CString& s) {
    return QString::fromLocal8Bit(s.GetString());
}

} // namespace

void CControlBinder::Press(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const CException& e) {
        AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    }
    if (m_afterPress)
        m_afterPress();
}

void CControlBinder::Refresh() {
    for (auto& refresh : m_refreshers)
        refresh();
}

QLineEdit* CControlBinder::Edit(int id, std::function<void()> onEnter) {
    auto* edit = new QLineEdit(&m_parent);
    edit->setObjectName(ControlName(id));
    QObject::connect(edit, &QLineEdit::textEdited, &m_parent, [this, id](const QString& text) {
        m_dialog.SetDlgItemText(id, text.toLocal8Bit().constData());
    });
    if (onEnter)
        QObject::connect(edit, &QLineEdit::returnPressed, &m_parent,
                         [this, onEnter = std::move(onEnter)] { Press(onEnter); });
    m_refreshers.push_back([this, edit, id] {
        CWnd* control = m_dialog.GetDlgItem(id);
        const QString text = Text(control->GetWindowText());
        if (edit->text() != text)
            edit->setText(text);
        edit->setEnabled(control->IsWindowEnabled());
    });
    return edit;
}

QPushButton* CControlBinder::Button(int id, const char* text, std::function<void()> handler) {
    auto* button = new QPushButton(text, &m_parent);
    button->setObjectName(ControlName(id));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, &m_parent,
                     [this, handler = std::move(handler)] { Press(handler); });
    m_refreshers.push_back([this, button, id] {
        CWnd* control = m_dialog.GetDlgItem(id);
        if (!control->GetWindowText().IsEmpty())
            button->setText(Text(control->GetWindowText()));
        button->setEnabled(control->IsWindowEnabled());
    });
    return button;
}

QWidget* CControlBinder::Spin(int id, std::function<void(int)> onDelta) {
    auto* spin = new QWidget(&m_parent);
    spin->setObjectName(ControlName(id));
    auto* layout = new QVBoxLayout(spin);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        const char* name;
        Qt::ArrowType arrow;
        int delta;
    } arrows[] = {{"up", Qt::UpArrow, -1}, {"down", Qt::DownArrow, 1}};
    for (const auto& a : arrows) {
        auto* button = new QToolButton(spin);
        button->setObjectName(ControlName(id) + "_" + a.name);
        button->setArrowType(a.arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(18, 12);
        QObject::connect(button, &QToolButton::clicked, &m_parent,
                         [this, onDelta, delta = a.delta] { Press([&] { onDelta(delta); }); });
        layout->addWidget(button);
    }
    m_refreshers.push_back(
        [this, spin, id] { spin->setEnabled(m_dialog.GetDlgItem(id)->IsWindowEnabled()); });
    return spin;
}
