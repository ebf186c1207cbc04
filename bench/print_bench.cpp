// Prints a list grid of 20,000 and of 100,000 rows with page sums to a PDF through the grid
// print engine, and draws the same title, heads, cell texts, rules, page sums and grand total
// with a bare QPainter on a QPdfWriter: numbers right-aligned and heads centred in their cells,
// as any printed table needs. Both sides run alternately, best of three; prints both times and
// their ratio for each size (goal: at most 1.5, and the time a page the same at both sizes).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "db/Connect.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "print/Canvas.h"
#include "print/RecorderBackend.h"
#include "print/TextMetrics.h"
#include "print/Units.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlTask.h"
#include "zk_Pnt/tables.h"

namespace {

constexpr int kCols = 8;
constexpr int kRowsPage = 30;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The table with nothing but a painter: title and task name, the heads, 30 rows a page with
// a rule under each, column rules and a frame, the page sums of the number columns ("小计")
// and the grand total on the last page ("合计"). Returns the pages drawn.
int drawBare(const QString& file, const grid::Grid& g, int rows) {
  QPdfWriter writer(file);
  writer.setResolution(1440);   // one unit a twip
  writer.setPageSize(QPageSize(QSizeF(200, 280), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&writer);
  print::Font bodyFont, titleFont;
  titleFont.size = 12;
  const QFont body = print::qtFont(bodyFont), title = print::qtFont(titleFont);
  const QPen thin(Qt::black, print::kTwipsPerPixel), thick(Qt::black, 3 * print::kTwipsPerPixel);
  const double left = 885, col0 = 680, colW = 1218, rowH = 420, top = 1300;
  auto cellRect = [&](int c, double y) {
    const double x = c == 0 ? left : left + col0 + (c - 1) * colW;
    return QRectF(x + 24, y, (c == 0 ? col0 : colW) - 48, rowH);
  };
  const double right = left + col0 + kCols * colW;
  std::vector<double> grand(kCols + 1, 0.0);
  int pages = 0;
  for (int first = 1; first <= rows; first += kRowsPage) {
    if (first > 1) writer.newPage();
    ++pages;
    const bool last = first + kRowsPage > rows;
    p.setFont(title);
    p.drawText(QRectF(left, 400, right - left, 400), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("演示公司"));
    p.setFont(body);
    p.drawText(QRectF(left, 800, right - left, 350), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("基准"));
    p.setPen(thick);
    p.drawLine(QPointF(left, top), QPointF(right, top));
    p.setPen(thin);
    for (int c = 0; c <= kCols; ++c) p.drawText(cellRect(c, top), Qt::AlignCenter, g.GetText(c, 0));
    double y = top + rowH;
    p.drawLine(QPointF(left, y), QPointF(right, y));
    std::vector<double> sums(kCols + 1, 0.0);
    for (int r = first; r < first + kRowsPage && r <= rows; ++r) {
      for (int c = 0; c <= kCols; ++c) {
        const QString text = g.GetText(c, r);
        if (c > 0 && c % 2 == 0) {
          const double v = text.toDouble();
          sums[size_t(c)] += v;
          grand[size_t(c)] += v;
          p.drawText(cellRect(c, y), Qt::AlignRight | Qt::AlignVCenter, text);
        } else {
          p.drawText(cellRect(c, y), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
      }
      y += rowH;
      p.drawLine(QPointF(left, y), QPointF(right, y));
    }
    const std::vector<double>& shown = last ? grand : sums;
    p.drawText(cellRect(1, y), Qt::AlignCenter, last ? QStringLiteral("合计") : QStringLiteral("小计"));
    for (int c = 2; c <= kCols; c += 2)
      p.drawText(cellRect(c, y), Qt::AlignRight | Qt::AlignVCenter, QString::number(shown[size_t(c)], 'f', 2));
    y += rowH;
    for (int c = 1; c <= kCols; ++c) {
      const double x = left + col0 + (c - 1) * colW;
      p.drawLine(QPointF(x, top), QPointF(x, y));
    }
    p.setPen(thick);
    p.drawRect(QRectF(QPointF(left, top), QPointF(right, y)));
    p.setPen(thin);
  }
  return pages;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;

  auto conn = db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw"));
  for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(*conn, t);

  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn;
  s.myName = QStringLiteral("基准");
  s.FullName = QStringLiteral("演示公司");
  s.printerName = QStringLiteral("PDF");
  bool same = true;
  for (const int rows : {20000, 100000}) {
    grid::Grid g;
    g.setRedraw(false);
    g.setMaxCols(kCols);
    g.setMaxRows(rows);
    for (int c = 0; c <= kCols; ++c) g.setColWidth(c, c == 0 ? 5 : 10);
    for (int c = 1; c <= kCols; ++c) g.SetText(c, 0, QStringLiteral("栏目%1").arg(c));
    for (int r = 1; r <= rows; ++r) {
      g.SetText(0, r, QString::number(r));
      for (int c = 1; c <= kCols; ++c)
        g.SetText(c, r, c % 2 ? QStringLiteral("名称%1-%2").arg(r).arg(c) : QString::number(r * 10.25 + c, 'f', 2));
    }

    s.Pgrid = &g;
    zk_Pnt::loadPrintTask();
    s.task.continuous = 0;
    s.task.fRows = kRowsPage;
    s.task.sumColumns = {2, 4, 6, 8};   // page sums and the grand total on the number columns

    // The engine's layout alone, to a recorder: how much of its time is not drawing.
    double layoutMs = 0;
    {
      QElapsedTimer t;
      t.start();
      print::RecorderBackend recorder;
      print::Canvas canvas(recorder);
      zk_Pnt::configureTaskPaper(canvas);
      s.targetKind = 1;
      s.outputMode = 1;
      s.zoom = 1.0;
      s.drawTarget = &canvas;
      zk_Pnt::printGridJob();
      s.drawTarget = nullptr;
      layoutMs = ms(t);
    }

    double engineMs = 1e300, bareMs = 1e300;
    int pages = 0, barePages = 0;
    for (int run = 0; run < 3; ++run) {
      QElapsedTimer t;
      t.start();
      s.pdfFile = dir.filePath(QStringLiteral("engine%1.pdf").arg(run));
      zk_Pnt::printToPrinter();
      pages = s.pdf ? s.pdf->pageCount() : 0;
      s.pdf.reset();   // closes the file
      engineMs = std::min(engineMs, ms(t));

      t.restart();
      barePages = drawBare(dir.filePath(QStringLiteral("bare%1.pdf").arg(run)), g, rows);
      bareMs = std::min(bareMs, ms(t));
    }

    std::printf("print_bench: %d rows, best of 3\n", rows);
    std::printf("  grid print engine to PDF     %d pages, %8.1f ms, %.2f ms a page\n", pages, engineMs,
                pages ? engineMs / pages : 0.0);
    std::printf("  bare QPainter on QPdfWriter  %d pages, %8.1f ms, %.2f ms a page\n", barePages, bareMs,
                barePages ? bareMs / barePages : 0.0);
    std::printf("  (the engine's layout alone, to a recorder: %.1f ms)\n", layoutMs);
    std::printf("ratio %.2f (goal <= 1.5)\n", engineMs / bareMs);
    same = same && pages == barePages && pages > 0;
    s.Pgrid = nullptr;
  }
  s.conn.reset();
  return same ? 0 : 1;
}
