// Prints a 20,000-row list grid to a PDF through the grid print engine, and draws the same
// cell texts with a bare QPainter on a QPdfWriter in the same run; prints the time a page of
// each.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "db/Connect.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "print/TextMetrics.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlTask.h"
#include "zk_Pnt/tables.h"

namespace {

constexpr int kRows = 20000;
constexpr int kCols = 8;
constexpr int kRowsPage = 30;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;

  auto conn = db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw"));
  for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(*conn, t);

  grid::Grid g;
  g.setRedraw(false);
  g.setMaxCols(kCols);
  g.setMaxRows(kRows);
  for (int c = 0; c <= kCols; ++c) g.setColWidth(c, c == 0 ? 5 : 10);
  for (int c = 1; c <= kCols; ++c) g.SetText(c, 0, QStringLiteral("栏目%1").arg(c));
  for (int r = 1; r <= kRows; ++r) {
    g.SetText(0, r, QString::number(r));
    for (int c = 1; c <= kCols; ++c)
      g.SetText(c, r, c % 2 ? QStringLiteral("名称%1-%2").arg(r).arg(c) : QString::number(r * 10.25 + c, 'f', 2));
  }

  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn;
  s.Pgrid = &g;
  s.myName = QStringLiteral("基准");
  s.FullName = QStringLiteral("演示公司");
  zk_Pnt::loadPrintTask();
  s.task.continuous = 0;
  s.task.fRows = kRowsPage;
  s.printerName = QStringLiteral("PDF");
  s.pdfFile = dir.filePath(QStringLiteral("engine.pdf"));

  QElapsedTimer t;
  t.start();
  zk_Pnt::printToPrinter();
  const int pages = s.pdf ? s.pdf->pageCount() : 0;
  s.pdf.reset();
  const double engineMs = ms(t);

  // The same texts at the same places with nothing but a painter.
  t.restart();
  {
    QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QSizeF(200, 280), QPageSize::Millimeter));
    QPainter p(&writer);
    print::Font f;
    p.setFont(print::qtFont(f));
    const int colW = 1200, rowH = 420;
    for (int first = 1; first <= kRows; first += kRowsPage) {
      if (first > 1) writer.newPage();
      for (int c = 0; c <= kCols; ++c) p.drawText(600 + c * colW, 900, g.GetText(c, 0));
      for (int r = first; r < first + kRowsPage && r <= kRows; ++r) {
        const int y = 1400 + (r - first) * rowH;
        for (int c = 0; c <= kCols; ++c) p.drawText(600 + c * colW, y, g.GetText(c, r));
        p.drawLine(560, y + 120, 560 + (kCols + 1) * colW, y + 120);
      }
    }
  }
  const double bareMs = ms(t);
  const int barePages = (kRows + kRowsPage - 1) / kRowsPage;

  std::printf("grid print engine to PDF: %d rows, %d pages, %.1f ms, %.2f ms a page\n", kRows, pages, engineMs,
              pages ? engineMs / pages : 0.0);
  std::printf("bare QPainter on QPdfWriter: %d pages, %.1f ms, %.2f ms a page\n", barePages, bareMs, bareMs / barePages);
  s.conn.reset();
  return pages == barePages ? 0 : 1;
}
