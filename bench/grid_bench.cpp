// Fills a 20,000 x 20 grid with painting held, as the list windows do (half the columns
// numbers the grid parses), and a QStandardItemModel in a shown QTableView that parses the
// same number columns, filled before the view shows it; both sides alternately, best of three, and the
// ratio. Then it times a sheet of 10,000 rows x 20 formula columns: set up and computed,
// computed all again, and one typed value.
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "grid/Grid.h"

namespace {

constexpr int kRows = 20000;
constexpr int kCols = 20;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Processor time of this thread: on a busy machine the wall clock also counts the waits
// for a processor, so both are printed.
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const bool formulasOnly = argc > 1 && qstrcmp(argv[1], "--formulas") == 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  if (!formulasOnly) {  // --formulas: only the formula figures (for profiling)
    // The same texts for both fills: half number columns, half text columns.
    std::vector<QString> texts(size_t(kRows) * kCols);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        texts[size_t(r) * kCols + c] = c < kCols / 2 ? QString::number((r + 1) * 10.25 + c, 'f', 2)
                                                     : QStringLiteral("名称%1-%2").arg(r + 1).arg(c);

    auto viaGrid = [&] {
      grid::Grid g;
      g.resize(1000, 700);
      g.show();
      app.processEvents();
      QElapsedTimer t;
      t.start();
      g.setRedraw(false);
      g.setMaxCols(kCols);
      g.setMaxRows(kRows);
      g.setCellType(grid::CellRange::block(1, -1, kCols / 2, -1), grid::CellType::Float);
      for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) g.SetText(c, r, texts[size_t(r - 1) * kCols + (c - 1)]);
      g.setRedraw(true);
      app.processEvents();
      g.repaint();
      return ms(t);
    };
    auto viaView = [&] {
      QTableView view;
      view.resize(1000, 700);
      view.show();
      app.processEvents();
      QElapsedTimer t;
      t.start();
      // Filled before the view gets it, the quickest way to a full table view.
      QStandardItemModel model;
      model.setRowCount(kRows);
      model.setColumnCount(kCols);
      double sum = 0;
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
          const QString& text = texts[size_t(r) * kCols + c];
          auto* item = new QStandardItem;
          if (c < kCols / 2) {
            bool ok = false;
            const double v = text.toDouble(&ok);
            item->setData(ok ? v : 0.0, Qt::DisplayRole);
            sum += v;
          } else {
            item->setText(text);
          }
          model.setItem(r, c, item);
        }
      view.setModel(&model);
      app.processEvents();
      view.repaint();
      return sum > 0 ? ms(t) : 0.0;
    };
    double gridMs = 1e300, viewMs = 1e300;
    for (int run = 0; run < 3; ++run) {
      gridMs = std::min(gridMs, viaGrid());
      viewMs = std::min(viewMs, viaView());
    }

    std::printf("fill %d x %d, best of 3\n", kRows, kCols);
    std::printf("  grid::Grid (painting held)          %8.1f ms\n", gridMs);
    std::printf("  QStandardItemModel in a QTableView  %8.1f ms\n", viewMs);
    std::printf("ratio %.2f\n", gridMs / viewMs);
  }

  // Formulas: each row's 20 columns form a chain from its two inputs; one column total.
  const int fRows = 10000, inputs = 2, formulas = 20;
  grid::Sheet s;
  QElapsedTimer t;
  t.start();
  double cpu = cpuMs();
  s.setSize(inputs + formulas, fRows + 1);
  for (int r = 1; r <= fRows; ++r) {
    s.setValue(1, r, double(r));
    s.setValue(2, r, 1.0);
    s.setFormula(3, r, QStringLiteral("A%1+B%1").arg(r));
    for (int c = 4; c <= inputs + formulas; ++c)
      s.setFormula(c, r, QStringLiteral("%1%2*2-A%2").arg(grid::colName(c - 1)).arg(r));
  }
  const QString last = grid::colName(inputs + formulas);
  s.setFormula(inputs + formulas, fRows + 1,
               QStringLiteral("SUM(%1:%2)").arg(last + "1", last + QString::number(fRows)));
  s.calculate();
  const double setupMs = ms(t), setupCpu = cpuMs() - cpu;

  // Every formula marked changed, then computed: the whole sheet once more.
  s.resetEvaluationCount();
  t.restart();
  cpu = cpuMs();
  s.recalc();
  const double againMs = ms(t), againCpu = cpuMs() - cpu;
  const qint64 againCount = s.evaluationCount();

  s.resetEvaluationCount();
  t.restart();
  cpu = cpuMs();
  s.setValue(2, fRows / 2, 2.0);
  s.calculate();
  const double changeMs = ms(t), changeCpu = cpuMs() - cpu;
  const int total = fRows * formulas + 1;
  std::printf("formulas %d x %d and a column total\n", fRows, formulas);
  std::printf("                                  wall ms   cpu ms\n");
  std::printf("  set and compute all          %8.1f %8.1f (%d formulas, %.2f us each, %.2f us cpu)\n", setupMs,
              setupCpu, total, setupMs * 1000 / total, setupCpu * 1000 / total);
  std::printf("  compute all again            %8.1f %8.1f (%lld formulas, %.2f us each, %.2f us cpu)\n", againMs,
              againCpu, static_cast<long long>(againCount), againCount ? againMs * 1000 / double(againCount) : 0.0,
              againCount ? againCpu * 1000 / double(againCount) : 0.0);
  std::printf("  one input changed            %8.3f %8.3f (%lld formulas computed)\n", changeMs, changeCpu,
              static_cast<long long>(s.evaluationCount()));
  return 0;
}
