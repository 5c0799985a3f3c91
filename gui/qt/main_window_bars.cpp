// The main window's part in the bars and navigators and in the solver run: dock widgets holding the
// panels of the bars' controls, the status text, the painting while the frame waits and the closing
// that waited for the run.
#include "gui/qt/main_window.h"

#include "gui/qt/bar_windows.h"

#include <algorithm>

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>

bool CMainWindow::CreateBarWindow(CModelessDialog& bar, BarPlace place) {
    DestroyBarWindow(bar);
    auto* panel = new CBarPanel(
        bar, m_frame, [this] { UpdateCommandStates(); }, this);
    static const Qt::DockWidgetArea areas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                               Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea,
                                               Qt::RightDockWidgetArea};
    QDockWidget* dock = AddBar(CBarPanel::Title(bar), panel, areas[place]);
    dock->setObjectName(panel->objectName() + "_dock");
    // The frame opens and closes them; the user moves them and lets them float.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    if (place == BarFloating) {
        dock->setFloating(true);
        dock->adjustSize();
        // In the view's lower right corner, below the legend and clear of the titles and the axes,
        // not over the menus where a floating window starts.
        if (QWidget* view = centralWidget())
            dock->move(
                view->mapToGlobal(QPoint(std::max(0, view->width() - dock->frameGeometry().width() - 16),
                                         std::max(0, view->height() - dock->frameGeometry().height() - 16))));
    }
    dock->show();
    m_bars[&bar] = {dock, panel};
    return true;
}

void CMainWindow::DestroyBarWindow(CModelessDialog& bar) {
    const auto it = m_bars.find(&bar);
    if (it == m_bars.end())
        return;
    QDockWidget* dock = it->second.first;
    m_bars.erase(it);
    removeDockWidget(dock);
    // Deleted once the event that led here is over: the press may come from the bar's own button.
    dock->hide();
    dock->deleteLater();
}

QDockWidget* CMainWindow::BarWindow(const CModelessDialog& bar) const {
    const auto it = m_bars.find(&bar);
    return it == m_bars.end() ? nullptr : it->second.first;
}

void CMainWindow::RefreshBars() {
    for (const auto& [bar, window] : m_bars)
        window.second->Refresh();
}

void CMainWindow::SetMessageText(const char* text) {
    statusBar()->showMessage(QString::fromLocal8Bit(text));
}

void CMainWindow::KeepPainting() {
    // Input reaches only what stays enabled during the run: the Stop button, Esc and the close
    // request.
    QApplication::processEvents(QEventLoop::AllEvents);
}

void CMainWindow::OnCalculationStarted() {
    for (const auto& [id, action] : m_actions)
        action->setEnabled(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{menuWidget(), m_pToolBar, centralWidget()})
        if (widget)
            widget->setEnabled(false);
    for (const auto& [bar, window] : m_bars)
        window.first->setEnabled(false);
    if (!m_pStopButton) {
        m_pStopButton = new QPushButton("Stop", statusBar());
        m_pStopButton->setObjectName("StopCalculation");
        m_pStopButton->setToolTip("Stop the calculation (Esc)");
        connect(m_pStopButton, &QPushButton::clicked, this, [this] { m_frame.StopCalculation(); });
        statusBar()->insertPermanentWidget(0, m_pStopButton);
    }
    m_pStopButton->show();
    m_pStopButton->setEnabled(true);
    qApp->installEventFilter(this);
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Esc is also the view's accelerator: its shortcut is asked for first.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && m_frame.IsCalculating() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_frame.StopCalculation();
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::OnCalculationEnded() {
    qApp->removeEventFilter(this);
    if (m_pStopButton)
        m_pStopButton->hide();
    for (QWidget* widget : std::initializer_list<QWidget*>{menuWidget(), m_pToolBar, centralWidget()})
        if (widget)
            widget->setEnabled(true);
    for (const auto& [bar, window] : m_bars)
        window.first->setEnabled(true);
    UpdateCommandStates();
    if (m_bCloseAfterRun)
        QTimer::singleShot(0, this, [this] {
            m_bCloseAfterRun = false;
            close();
        });
}
