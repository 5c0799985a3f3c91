#include "gui/qt/main_window.h"

#include "gui/app/tesk_app.h"
#include "gui/document/resource.h"
#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QStatusBar>

#include "gui/qt/keyboard_indicators.h"

namespace {

// The commands of the toolbar, with the texts of their buttons.
struct ToolButton {
    UINT id;
    const char* text;
};
constexpr ToolButton kToolButtons[] = {
    {ID_VIEW_ZOOM_ALL, "Zoom All"},
    {ID_VIEW_ZOOM_WINDOW, "Zoom Window"},
    {ID_VIEW_ZOOM_IN, "Zoom In"},
    {ID_VIEW_ZOOM_OUT, "Zoom Out"},
    {ID_VIEW_PAN, "Pan"},
    {ID_VIEW_ROTATION, "Rotation"},
    {0, nullptr},
    {ID_VIEW_PROJECT_XY, "XY"},
    {ID_VIEW_PROJECT_YZ, "YZ"},
    {ID_VIEW_PROJECT_XZ, "XZ"},
    {0, nullptr},
    {ID_VIEW_SHADING, "Shading"},
    {ID_RESULTS_SHOW, "Results"},
};

// The indicator panes after the message pane, with the text each shows while its key is locked.
struct Indicator {
    UINT id;
    const char* text;
    const char* name;
};
constexpr Indicator kIndicators[] = {
    {ID_INDICATOR_CAPS, "CAP", "Caps Lock"},
    {ID_INDICATOR_NUM, "NUM", "Num Lock"},
    {ID_INDICATOR_SCRL, "SCRL", "Scroll Lock"},
};

} // namespace

CMainWindow::CMainWindow(CTeskApp& app, CMainFrame& frame, CTeskView& view, bool openGL,
                         std::function<void()> onContextFailure)
    : m_app(app), m_frame(frame) {
    setObjectName("MainFrame");
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    if (openGL) {
        m_pGLWidget = new CGLWidget(view, std::move(onContextFailure), this);
        m_pGLWidget->setObjectName("View");
        setCentralWidget(m_pGLWidget);
    } else {
        auto* empty = new QWidget(this);
        empty->setObjectName("View");
        empty->setAutoFillBackground(true);
        empty->setPalette(QPalette(Qt::black));
        setCentralWidget(empty);
    }
    BuildMenu(menuBar(), MainMenu());
    for (const Accelerator& key : MainAccelerators()) {
        QAction* action = ActionOf(key.id);
        if (!action) {
            action = MakeAction(key.id, "");
            addAction(action);
        }
        action->setShortcuts(action->shortcuts()
                             << QKeySequence::fromString(key.key, QKeySequence::PortableText));
    }
    BuildToolBar();
    BuildStatusBar();
    m_frame.SetWindow(this);
    UpdateCommandStates();
}

CMainWindow::~CMainWindow() {
    m_frame.SetWindow(nullptr);
}

QAction* CMainWindow::MakeAction(UINT id, const char* text) {
    auto* action = new QAction(QString::fromLocal8Bit(text), this);
    action->setObjectName(QString("ID_%1").arg(id));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[id] = action;
    return action;
}

void CMainWindow::BuildMenu(QWidget* parent, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (!item.text) {
            if (auto* menu = qobject_cast<QMenu*>(parent))
                menu->addSeparator();
            continue;
        }
        if (item.id == 0) {
            auto* menu = new QMenu(QString::fromLocal8Bit(item.text), parent);
            // Update handlers run as a menu opens, as they did before a menu was shown.
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
            if (auto* bar = qobject_cast<QMenuBar*>(parent))
                bar->addMenu(menu);
            else
                static_cast<QMenu*>(parent)->addMenu(menu);
            BuildMenu(menu, item.items);
            continue;
        }
        QAction* action = ActionOf(item.id);
        if (!action)
            action = MakeAction(item.id, item.text);
        static_cast<QMenu*>(parent)->addAction(action);
    }
}

void CMainWindow::BuildToolBar() {
    m_pToolBar = addToolBar("Standard");
    m_pToolBar->setObjectName("ToolBar");
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButton& button : kToolButtons) {
        if (!button.text) {
            m_pToolBar->addSeparator();
            continue;
        }
        if (QAction* action = ActionOf(button.id)) {
            // Toolbar buttons show the icon text; the menu keeps the item's text.
            action->setIconText(button.text);
            m_pToolBar->addAction(action);
        }
    }
}

void CMainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString("ID_%1").arg(AFX_IDW_STATUS_BAR));
    bar->showMessage("Ready");
    for (const Indicator& indicator : kIndicators) {
        auto* label = new QLabel(indicator.text, bar);
        label->setObjectName(QString("ID_%1").arg(indicator.id));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(indicator.text) + 12);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(label);
        m_indicators[indicator.id] = label;
    }
    UpdateIndicators();
    // The indicators follow the keyboard while the program is idle.
    m_indicatorTimer.setInterval(250);
    connect(&m_indicatorTimer, &QTimer::timeout, this, [this] { UpdateIndicators(); });
    m_indicatorTimer.start();
}

void CMainWindow::UpdateIndicators() {
    for (const Indicator& indicator : kIndicators) {
        QLabel* label = m_indicators[indicator.id];
        const bool lit = IndicatorLit(indicator.name);
        label->setText(lit ? indicator.text : "");
    }
}

QLabel* CMainWindow::GetIndicator(UINT id) const {
    const auto it = m_indicators.find(id);
    return it == m_indicators.end() ? nullptr : it->second;
}

QAction* CMainWindow::ActionOf(UINT id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainWindow::UpdateCommandStates() {
    for (const auto& [id, action] : m_actions) {
        CCmdUI ui(id);
        const bool handled = m_frame.OnCmdMsg(id, &ui);
        action->setEnabled(handled && ui.m_bEnabled);
        action->setCheckable(ui.m_bCheckable);
        action->setChecked(ui.m_nCheck != 0);
    }
    RefreshBars();
}

void CMainWindow::RunCommand(UINT id) {
    try {
        m_frame.OnCmdMsg(id, nullptr);
    } catch (const CException& e) {
        AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    }
    UpdateCommandStates();
}

void CMainWindow::SetWindowText(const char* caption) {
    setWindowTitle(QString::fromLocal8Bit(caption));
}

void CMainWindow::FocusView() {
    if (QWidget* view = centralWidget())
        view->setFocus(Qt::OtherFocusReason);
}

QDockWidget* CMainWindow::AddBar(const QString& title, QWidget* content, Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(title, this);
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    dock->setWidget(content);
    addDockWidget(area, dock);
    return dock;
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    // While the solver runs the frame waits inside a command: the run is stopped first and the window
    // closes once it has ended.
    if (m_frame.IsCalculating()) {
        event->ignore();
        if (!m_bCloseAfterRun && AfxMessageBox("A calculation is running. Stop it and close Tesk?",
                                               MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_bCloseAfterRun = true;
            m_frame.StopCalculation();
        }
        return;
    }
    if (m_app.SaveModified())
        event->accept();
    else
        event->ignore();
}
