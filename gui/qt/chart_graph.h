// The function editor's graph on Qt Charts: the points as one line within the given bounds under the
// function's title.
#pragma once

#include "gui/dialogs/function_graph.h"

#include <QList>
#include <QPointF>
#include <QtCharts/QChartView>

class QLineSeries;
class QValueAxis;

class CQtChartGraph : public QChartView, public CNTGraph {
public:
    explicit CQtChartGraph(QWidget* parent);

    void Clear() override { m_points.clear(); }
    void SetTitle(const char* title) override;
    void AddPoint(double x, double y) override { m_points.append(QPointF(x, y)); }
    void SetRange(double xMin, double xMax, double yMin, double yMax) override;
    void Redraw() override;
    bool Grab(CTextureImage& image) override;

private:
    QLineSeries* m_series;
    QValueAxis* m_x;
    QValueAxis* m_y;
    QList<QPointF> m_points;
    double m_range[4] = {0, 1, 0, 1};
};
