// The frame's window: the menu bar and accelerators built from the menu resource, a toolbar of the
// view commands, the status bar with its message pane and the Caps Lock, Num Lock and Scroll Lock
// indicators, docking on every side for the bars and navigators, and the model view in the centre.
// Every command goes to the frame, which routes it; after each one the states of all commands are
// brought up to date, and a command that nothing handles is disabled.
#pragma once

#include "gui/app/main_frame.h"
#include "gui/app/menu_resource.h"
#include "gui/qt/gl_widget.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <map>

class CTeskApp;
class CBarPanel;

class CMainWindow : public QMainWindow, public CFrameWindow {
public:
    // With openGL false the centre shows an empty view instead of an OpenGL one.
    CMainWindow(CTeskApp& app, CMainFrame& frame, CTeskView& view, bool openGL,
                std::function<void()> onContextFailure);
    ~CMainWindow() override;

    // CFrameWindow.
    void SetWindowText(const char* caption) override;
    void FocusView() override;
    // The bars and navigators (main_window_bars.cpp): docked or floating panels of their controls,
    // refreshed with the commands' states.
    bool CreateBarWindow(CModelessDialog& bar, BarPlace place) override;
    void DestroyBarWindow(CModelessDialog& bar) override;
    void SetMessageText(const char* text) override;
    void KeepPainting() override;
    void OnCalculationStarted() override;
    void OnCalculationEnded() override;
    // The status bar's Stop button, shown while the solver runs.
    QPushButton* GetStopButton() const { return m_pStopButton; }
    // The dock of a bar or navigator, or null.
    QDockWidget* BarWindow(const CModelessDialog& bar) const;

    // The action of a command, or null.
    QAction* ActionOf(UINT id) const;
    const std::map<UINT, QAction*>& Actions() const { return m_actions; }
    // Runs the update handlers of every command.
    void UpdateCommandStates();
    // Runs a command as its menu item or key would.
    void RunCommand(UINT id);
    // The OpenGL view, or null when the view has no OpenGL.
    CGLWidget* GetGLWidget() const { return m_pGLWidget; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    QLabel* GetIndicator(UINT id) const;
    // A bar or navigator docked at a side.
    QDockWidget* AddBar(const QString& title, QWidget* content, Qt::DockWidgetArea area);

protected:
    void closeEvent(QCloseEvent* event) override;
    // While the solver runs: Esc anywhere in the program stops the run.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(QWidget* parent, const std::vector<MenuItem>& items);
    QAction* MakeAction(UINT id, const char* text);
    void BuildToolBar();
    void BuildStatusBar();
    void UpdateIndicators();
    void RefreshBars();

    CTeskApp& m_app;
    CMainFrame& m_frame;
    CGLWidget* m_pGLWidget = nullptr;
    QToolBar* m_pToolBar = nullptr;
    std::map<UINT, QAction*> m_actions;
    std::map<UINT, QLabel*> m_indicators;
    QTimer m_indicatorTimer;
    std::map<const CModelessDialog*, std::pair<QDockWidget*, CBarPanel*>> m_bars;
    // Closing was asked for while the solver ran: the window closes when the run has ended.
    bool m_bCloseAfterRun = false;
    QPushButton* m_pStopButton = nullptr;
};
