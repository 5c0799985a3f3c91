#include "gui/qt/chart_graph.h"

#include "gui/qt/texture_images.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>

namespace {

// An axis needs two different bounds: a single value is shown with a unit either side.
void SetAxis(QValueAxis* axis, double low, double high) {
    if (!(high > low)) {
        low -= 1.0;
        high += 1.0;
    }
    axis->setRange(low, high);
}

} // namespace

CQtChartGraph::CQtChartGraph(QWidget* parent)
    : QChartView(parent), m_series(new QLineSeries), m_x(new QValueAxis), m_y(new QValueAxis) {
    setObjectName("Graph");
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->addSeries(m_series);
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    m_series->attachAxis(m_x);
    m_series->attachAxis(m_y);
    // The curve in green, as the function editor always drew it.
    m_series->setPen(QPen(QColor(0, 255, 0), 2));
    setChart(chart);
    setMinimumSize(320, 240);
}

void CQtChartGraph::SetTitle(const char* title) {
    chart()->setTitle(QString::fromLocal8Bit(title));
}

void CQtChartGraph::SetRange(double xMin, double xMax, double yMin, double yMax) {
    m_range[0] = xMin, m_range[1] = xMax, m_range[2] = yMin, m_range[3] = yMax;
}

void CQtChartGraph::Redraw() {
    m_series->replace(m_points);
    SetAxis(m_x, m_range[0], m_range[1]);
    SetAxis(m_y, m_range[2], m_range[3]);
    update();
}

bool CQtChartGraph::Grab(CTextureImage& image) {
    return CopyToTexture(grab().toImage(), image);
}
