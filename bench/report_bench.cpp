// Prints a 10,000-record label report (3 × 8 labels a page, three fields a label and a frame)
// to a PDF through the report renderer, and draws the same texts and frames with a bare
// QPainter on a QPdfWriter (taken from the renderer's recording, see BarePdf.h). Both sides
// run alternately, best of three; prints both times and their ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BarePdf.h"
#include "db/Connect.h"
#include "db/Schema.h"
#include "print/Canvas.h"
#include "print/PdfBackend.h"
#include "print/RecorderBackend.h"
#include "print/TextMetrics.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/tables.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kColumns = 3, kRows = 8;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

QString nameOf(int i) { return QStringLiteral("客户%1有限公司").arg(i); }
QString addressOf(int i) { return QStringLiteral("幸福路%1号").arg(i % 997); }
QString codeOf(int i) { return QStringLiteral("%1").arg(100000 + i); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;

  auto conn = db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw"));
  for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(*conn, t);
  conn->execute(QStringLiteral("CREATE TABLE cards (fName TEXT, fAddr TEXT, fPost TEXT)"));
  {
    db::Transaction tx = conn->begin();
    for (int i = 1; i <= kRecords; ++i)
      conn->execute(QStringLiteral("INSERT INTO cards VALUES (?, ?, ?)"), {nameOf(i), addressOf(i), codeOf(i)});
    conn->execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType, fwidth, fheight, ftop, fLeft, fRight, fbottom, "
                                 "fOriginX, fOriginY, fEntries, fEntryHeight, fnopage, fratio) "
                                 "VALUES ('标签', 'cardlabel', 210, 297, 5, 5, 5, 5, ?, ?, 1, 5, 2, 0)"),
                  {kColumns, kRows});
    const char* fields[] = {"fPost", "fAddr", "fName"};
    for (int k = 0; k < 3; ++k)
      conn->execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fTabType, fType, fSource, fRecord, ftext, "
                                   "fX1, fX2, fY1, fY2, falign, fFontName, fFontSize) "
                                   "VALUES ('标签', 2, 1, 1, 1, ?, 4, 60, ?, ?, 0, '宋体', 10)"),
                    {QString::fromLatin1(fields[k]), 4 + 8 * k, 9 + 8 * k});
    conn->execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fTabType, fType, fX1, fX2, fY1, fY2) "
                                 "VALUES ('标签', 2, 3, 1, 64, 1, 33)"));
    tx.commit();
  }

  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn;
  s.myName = QStringLiteral("标签");
  s.FullName = QStringLiteral("演示公司");
  s.printerName = QStringLiteral("PDF");
  const db::Recordset data = conn->open(QStringLiteral("SELECT * FROM cards"));
  // Each print starts from the first record.
  auto reload = [&] { zk_Pnt::setReportData(std::make_shared<db::Recordset>(data)); };

  reload();
  zk_Pnt::loadFormatPage();
  zk_Pnt::loadFormatItems();
  zk_Pnt::currentFormat().printerPageWidth = 200;
  zk_Pnt::currentFormat().printerPageHeight = 287;
  // The renderer's pages on a canvas of the given back end.
  auto render = [&](print::Backend& backend) {
    print::Canvas canvas(backend);
    canvas.setWidth(210 * 56.7);
    canvas.setHeight(297 * 56.7);
    zk_Pnt::reportState().printer = &canvas;
    zk_Pnt::printReport(1, 1, 0, 0);
    zk_Pnt::reportState().printer = nullptr;
  };
  // What the renderer draws, recorded once for the bare side.
  std::vector<print::Page> recorded;
  {
    print::RecorderBackend recorder;
    reload();
    render(recorder);
    if (!recorder.jobs().empty()) recorded = recorder.jobs().front().pages;
  }

  double rendererMs = 1e300, bareMs = 1e300;
  int pages = 0, barePages = 0;
  for (int run = 0; run < 3; ++run) {
    reload();
    QElapsedTimer t;
    t.start();
    {
      print::PdfSession session(dir.filePath(QStringLiteral("renderer%1.pdf").arg(run)));
      print::PdfBackend backend(session);
      render(backend);
      session.close();
      pages = session.pageCount();
    }
    rendererMs = std::min(rendererMs, ms(t));

    t.restart();
    barePages = bench::drawBare(dir.filePath(QStringLiteral("bare%1.pdf").arg(run)), recorded);
    bareMs = std::min(bareMs, ms(t));
  }

  std::printf("report_bench: %d labels, best of 3\n", kRecords);
  std::printf("  report renderer to PDF       %d pages, %8.1f ms, %.2f ms a page\n", pages, rendererMs,
              pages ? rendererMs / pages : 0.0);
  std::printf("  bare QPainter on QPdfWriter  %d pages, %8.1f ms, %.2f ms a page\n", barePages, bareMs,
              barePages ? bareMs / barePages : 0.0);
  std::printf("ratio %.2f\n", rendererMs / bareMs);
  zk_Pnt::closeFormatItems();
  s.conn.reset();
  return pages == barePages && pages > 0 ? 0 : 1;
}
