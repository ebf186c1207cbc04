#pragma once
// Business charts drawn with a painter: the same drawing on the screen and on paper. Seven
// 2D types (1 bar, 3 line, 5 area, 7 step, 9 combination, 14 pie, 16 XY scatter) and five 3D
// types in an oblique projection with depth (0 bar, 2 tape, 4 area, 6 step, 8 combination).
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace zk_Pnt {

// Rows are the categories, columns the series: values[row][col].
struct ChartData {
  QStringList rowLabels, colLabels;
  std::vector<std::vector<double>> values;
  int rows() const { return int(values.size()); }
  int cols() const { return values.empty() ? 0 : int(values.front().size()); }
};

struct ChartSetup {
  int type = 1;
  bool stacked = false;
  bool legend = true;
  QString title, footnote;
  ChartData data;
};

// The chart types the window offers; is3D for the five types drawn with depth.
bool chartTypeKnown(int type);
bool chartIs3D(int type);

// Draws the chart filling area; fonts scale with the area's height.
void drawChart(QPainter& p, const QRectF& area, const ChartSetup& chart);

}  // namespace zk_Pnt
