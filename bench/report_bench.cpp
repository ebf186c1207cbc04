// Prints a 10,000-record label report (3 × 8 labels a page, three fields a label and a frame)
// to a PDF through the report renderer, and draws the same texts with a bare QPainter on a
// QPdfWriter in the same run; prints the time a page of each.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "db/Connect.h"
#include "db/Schema.h"
#include "print/Canvas.h"
#include "print/PdfBackend.h"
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
  zk_Pnt::setReportData(std::make_shared<db::Recordset>(conn->open(QStringLiteral("SELECT * FROM cards"))));

  QElapsedTimer t;
  t.start();
  zk_Pnt::loadFormatPage();
  zk_Pnt::loadFormatItems();
  zk_Pnt::currentFormat().printerPageWidth = 200;
  zk_Pnt::currentFormat().printerPageHeight = 287;
  int pages = 0;
  {
    print::PdfSession session(dir.filePath(QStringLiteral("renderer.pdf")));
    print::PdfBackend backend(session);
    print::Canvas canvas(backend);
    canvas.setWidth(210 * 56.7);
    canvas.setHeight(297 * 56.7);
    zk_Pnt::reportState().printer = &canvas;
    zk_Pnt::printReport(1, 1, 0, 0);
    zk_Pnt::reportState().printer = nullptr;
    session.close();
    pages = session.pageCount();
  }
  const double rendererMs = ms(t);

  // The same texts and frames with nothing but a painter.
  t.restart();
  const int perPage = kColumns * kRows;
  const int barePages = (kRecords + perPage - 1) / perPage;
  {
    QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    QPainter p(&writer);
    print::Font f;
    f.size = 10;
    p.setFont(print::qtFont(f));
    const double cw = 200 * 56.7 / kColumns, ch = 287 * 56.7 / kRows;
    for (int first = 1; first <= kRecords; first += perPage) {
      if (first > 1) writer.newPage();
      for (int i = first; i < first + perPage && i <= kRecords; ++i) {
        const int cell = i - first, col = cell % kColumns, row = cell / kColumns;
        const double x = 5 * 56.7 + col * cw, y = 5 * 56.7 + row * ch;
        p.drawRect(QRectF(x + 56.7, y + 56.7, 63 * 56.7, 32 * 56.7));
        const QString texts[] = {codeOf(i), addressOf(i), nameOf(i)};
        for (int k = 0; k < 3; ++k) p.drawText(QPointF(x + 4 * 56.7, y + (4 + 8 * k) * 56.7 + 200), texts[k]);
      }
    }
  }
  const double bareMs = ms(t);

  std::printf("report renderer to PDF: %d labels, %d pages, %.1f ms, %.2f ms a page\n", kRecords, pages, rendererMs,
              pages ? rendererMs / pages : 0.0);
  std::printf("bare QPainter on QPdfWriter: %d pages, %.1f ms, %.2f ms a page\n", barePages, bareMs, bareMs / barePages);
  zk_Pnt::closeFormatItems();
  s.conn.reset();
  return pages == barePages ? 0 : 1;
}
