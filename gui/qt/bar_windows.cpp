#include "gui/qt/bar_windows.h"

#include "gui/dialogs/canal_bar.h"
#include "gui/dialogs/examples_bar.h"
#include "gui/dialogs/navigators.h"
#include "gui/qt/dialog_builders.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The step edit with its spin, as the examples bar and the navigators show it.
QHBoxLayout* StepRow(CControlBinder& binder, QWidget& parent, std::function<void()> onEnter,
                     std::function<void(int)> onDelta) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Step", &parent);
    label->setObjectName(QString("IDC_%1").arg(IDC_STEP_LABEL));
    row->addWidget(label);
    row->addWidget(binder.Edit(IDC_STEP, std::move(onEnter)));
    row->addWidget(binder.Spin(IDC_STEP_SPIN, std::move(onDelta)));
    return row;
}

// Shows the control's tooltip once the pointer has rested on it for the delay, whatever the style's
// own delay; the style's tooltip event is taken over.
class CDelayedToolTip : public QObject {
public:
    CDelayedToolTip(QWidget* control, int delay) : QObject(control), m_control(control) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(delay);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_control->underMouse())
                QToolTip::showText(QCursor::pos(), m_control->toolTip(), m_control);
        });
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip:
            return true;
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (!QToolTip::isVisible())
                m_timer.start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
            m_timer.stop();
            QToolTip::hideText();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_control;
    QTimer m_timer;
};

void BuildExamplesBar(CControlBinder& binder, QWidget& panel, CDlgExamplesMain& bar) {
    using B = CDlgExamplesMain;
    auto* layout = new QVBoxLayout(&panel);
    auto add = [&](QLayout* to, int id, const char* text, std::function<void()> handler) {
        QPushButton* button = binder.Button(id, text, std::move(handler));
        if (const char* tip = B::ToolText(id)) {
            button->setToolTip(tip);
            new CDelayedToolTip(button, B::ToolTipDelay);
        }
        to->addWidget(button);
    };
    add(layout, B::IDC_GENERATE, "Generate", [&bar] { bar.OnGenerate(); });
    add(layout, B::IDC_CALCULATE, "Calculate", [&bar] { bar.OnCalculate(); });
    auto* results = new QGroupBox("Results", &panel);
    auto* inner = new QVBoxLayout(results);
    add(inner, B::IDC_SHOW, "Show", [&bar] { bar.OnCommandButton(B::IDC_SHOW); });
    add(inner, B::IDC_OPTIONS, "Options", [&bar] { bar.OnCommandButton(B::IDC_OPTIONS); });
    inner->addLayout(StepRow(
        binder, panel, [&bar] { bar.OnStepEntered(); }, [&bar](int delta) { bar.OnDeltaPosSpin(delta); }));
    add(inner, IDC_PLAY, "Play", [&bar] { bar.OnPlay(); });
    layout->addWidget(results);
    add(layout, B::IDC_TUTORIAL, "Tutorial", [&bar] { bar.OnTutorial(); });
    add(layout, B::IDC_NUMERICAL_VALUES, "Numerical values", [&bar] { bar.OnNumericalValues(); });
    add(layout, B::IDC_APPLY, "Apply", [] {});
    add(layout, B::IDC_EXPORT_SCREEN_SHOT, "Export screen shot", [&bar] { bar.OnExportScreenShot(); });
    layout->addStretch();
}

void BuildCanalBar(CControlBinder& binder, QWidget& panel, CDlgSCC& bar) {
    auto* layout = new QHBoxLayout(&panel);
    auto* geometry = new QGroupBox("Geometry", &panel);
    auto* inner = new QHBoxLayout(geometry);
    inner->addWidget(
        binder.Button(CDlgSCC::IDC_EDIT_GEOMETRY, "Edit Geometry", [&bar] { bar.OnEditGeometry(); }));
    layout->addWidget(geometry);
    layout->addStretch();
}

template <class Navigator> void BuildNavigator(CControlBinder& binder, QWidget& panel, Navigator& navigator) {
    auto* layout = new QVBoxLayout(&panel);
    layout->addLayout(StepRow(
        binder, panel, [&navigator] { navigator.OnOK(); },
        [&navigator](int delta) { navigator.OnDeltaPosSpin(delta); }));
    layout->addWidget(binder.Button(IDC_PLAY, "Play", [&navigator] { navigator.OnPlay(); }));
}

} // namespace

CBarPanel::CBarPanel(CModelessDialog& bar, CCmdTarget& frame, std::function<void()> afterPress,
                     QWidget* parent)
    : QWidget(parent), m_bar(bar), m_frame(frame), m_binder(bar, *this, std::move(afterPress)) {
    setObjectName(QString("IDD_%1").arg(bar.GetTemplateId()));
    if (auto* examples = dynamic_cast<CDlgExamplesMain*>(&bar))
        BuildExamplesBar(m_binder, *this, *examples);
    else if (auto* canal = dynamic_cast<CDlgSCC*>(&bar))
        BuildCanalBar(m_binder, *this, *canal);
    else if (auto* time = dynamic_cast<CDlgTimeNavigator*>(&bar))
        BuildNavigator(m_binder, *this, *time);
    else if (auto* camera = dynamic_cast<CDlgCameraInteraction*>(&bar))
        BuildNavigator(m_binder, *this, *camera);
    if (dynamic_cast<CStepNavigator*>(&bar)) {
        installEventFilter(this);
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    Refresh();
}

bool CBarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CBarPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && dynamic_cast<CStepNavigator*>(&m_bar)) {
        m_bar.OnCancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CBarPanel::Refresh() {
    if (auto* examples = dynamic_cast<CDlgExamplesMain*>(&m_bar))
        examples->OnUpdateCmdUI(m_frame);
    m_binder.Refresh();
}

QString CBarPanel::Title(const CModelessDialog& bar) {
    switch (bar.GetTemplateId()) {
    case CDlgExamplesMain::IDD:
        return "Examples";
    case CDlgSCC::IDD:
        return "Semicircular canal";
    case CDlgTimeNavigator::IDD:
        return CDlgTimeNavigator::Caption;
    case CDlgCameraInteraction::IDD:
        return CDlgCameraInteraction::Caption;
    default:
        return QString();
    }
}

namespace {

// The sketch of the canal beside the geometry's edits: the straight part with its wide end, the
// loop, and the lengths and radii where they are measured.
class CCanalSketch : public QWidget {
public:
    explicit CCanalSketch(QWidget* parent) : QWidget(parent) {
        setObjectName("Sketch");
        setMinimumSize(220, 240);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        const QPointF start(w * 0.2, h * 0.92), centre(w * 0.55, h * 0.35);
        const double r = w * 0.33;
        QPainterPath path(start);
        path.lineTo(start.x(), centre.y());
        path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 180, -270);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        p.drawPath(path);
        p.drawEllipse(QPointF(start.x(), start.y() - h * 0.06), w * 0.06, h * 0.06);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QPointF(start.x() + w * 0.08, start.y() - h * 0.04), "R1");
        p.drawText(QPointF(start.x() - w * 0.12, start.y() - h * 0.16), "L1");
        p.drawText(QPointF(start.x() - w * 0.12, start.y() - h * 0.36), "L2");
        p.drawText(QPointF(start.x() - w * 0.12, centre.y() + h * 0.02), "L3");
        p.drawText(QPointF(centre.x() + r * 0.35, centre.y() - r * 0.2), "R3");
        p.drawText(QPointF(centre.x() + r * 1.05, centre.y() + r * 0.2), "R2");
        p.drawLine(centre, QPointF(centre.x() + r * 0.7, centre.y() - r * 0.7));
    }
};

// Labelled edits in a grid, one a row.
void Rows(CDialogWindow& window, QGridLayout* grid, std::initializer_list<std::pair<const char*, int>> rows) {
    int row = grid->rowCount();
    for (const auto& [label, id] : rows) {
        grid->addWidget(new QLabel(label, &window), row, 0);
        grid->addWidget(window.Edit(id), row++, 1);
    }
}

void BuildGeometry(CDialogWindow& window) {
    window.setWindowTitle(CDlgSCC_Geometry::Caption);
    using G = CDlgSCC_Geometry;
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    Rows(window, grid,
         {{"L1", G::IDC_L1},
          {"L2", G::IDC_L2},
          {"L3", G::IDC_L3},
          {"R1", G::IDC_R1},
          {"R2", G::IDC_R2},
          {"R3", G::IDC_R3},
          {"Div UV", G::IDC_DIV_UV},
          {"DivW", G::IDC_DIV_W}});
    top->addLayout(grid);
    top->addWidget(new CCanalSketch(&window));
    layout->addLayout(top);
    layout->addLayout(window.OkCancel());
}

void BuildCentralLine(CDialogWindow& window) {
    window.setWindowTitle(CDlgCameraCentralLine::Caption);
    using C = CDlgCameraCentralLine;
    auto* layout = new QVBoxLayout(&window);
    auto* scales = new QGroupBox("Coordinate Scale Factors", &window);
    auto* grid = new QGridLayout(scales);
    Rows(window, grid,
         {{"Scale X", C::IDC_SCALE_X}, {"Scale Y", C::IDC_SCALE_Y}, {"Scale Z", C::IDC_SCALE_Z}});
    layout->addWidget(scales);
    for (const auto& [title, id] :
         {std::pair{"Points Count", C::IDC_COUNT}, std::pair{"Imput Point Step", C::IDC_POINT_STEP}}) {
        auto* group = new QGroupBox(title, &window);
        (new QVBoxLayout(group))->addWidget(window.Edit(id));
        layout->addWidget(group);
    }
    layout->addLayout(window.OkCancel());
}

} // namespace

bool BuildExampleDialogWindow(CDialogWindow& window, CDialog& dialog) {
    if (dynamic_cast<CDlgSCC_Geometry*>(&dialog))
        BuildGeometry(window);
    else if (dynamic_cast<CDlgCameraCentralLine*>(&dialog))
        BuildCentralLine(window);
    else
        return false;
    return true;
}
