// Prints a label report (3 × 8 labels a page, three fields a label and a frame) to a PDF
// through the report renderer, and draws the same texts and frames with a bare QPainter on a
// QPdfWriter (taken from the renderer's recording, see BarePdf.h). Both sides run alternately,
// best of five; prints both times and their ratio.
//   labels        10,000 records (417 pages) whose texts fit: goal at most 1.4.
//   wrapping      the same format under two head texts that wrap, one of ten lines and one
//                 longer than the page, which grow and move the labels down; at 2,500 and
//                 10,000 records: the time a page the same at both sizes.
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
constexpr int kRuns = 5;
constexpr double kGoal = 1.4;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

QString nameOf(int i) { return QStringLiteral("客户%1有限公司").arg(i); }
QString addressOf(int i) { return QStringLiteral("幸福路%1号").arg(i % 997); }
QString codeOf(int i) { return QStringLiteral("%1").arg(100000 + i); }

// The label format; with wrapping, two head texts above the labels that outgrow their boxes.
void addFormat(db::Connection& conn, const QString& name, bool wrapping) {
  conn.execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType, fwidth, fheight, ftop, fLeft, fRight, fbottom, "
                              "fOriginX, fOriginY, fEntries, fEntryHeight, fnopage, fratio) "
                              "VALUES (?, 'cardlabel', 210, 297, 5, 5, 5, 5, ?, ?, 1, 5, 2, 0)"),
               {name, kColumns, kRows});
  const char* fields[] = {"fPost", "fAddr", "fName"};
  for (int k = 0; k < 3; ++k)
    conn.execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fTabType, fType, fSource, fRecord, ftext, "
                                "fX1, fX2, fY1, fY2, falign, fFontName, fFontSize) "
                                "VALUES (?, 2, 1, 1, 1, ?, 4, 60, ?, ?, 0, '宋体', 10)"),
                 {name, QString::fromLatin1(fields[k]), 4 + 8 * k, 9 + 8 * k});
  conn.execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fTabType, fType, fX1, fX2, fY1, fY2) "
                              "VALUES (?, 2, 3, 1, 64, 1, 33)"),
               {name});
  if (!wrapping) return;
  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << QStringLiteral("第%1条：核对发票与付款计划").arg(i);
  const QString longLine = QStringLiteral(
      "请于本周五前与沈阳金桥电子科技有限公司核对一月份全部进货发票与付款计划，确认每一张发票的金额、"
      "税额和到期日，同时约定二月份的供货数量、交货地点与运输方式，并把结果报财务部");
  const struct {
    QString text;
    double x1, x2;
  } heads[] = {{ten.join(QLatin1Char('\n')), 0, 60}, {longLine, 65, 190}};
  for (const auto& h : heads)
    conn.execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fTabType, fType, fSource, ftext, "
                                "fX1, fX2, fY1, fY2, falign, fFontName, fFontSize) "
                                "VALUES (?, 0, 1, 0, ?, ?, ?, 0, 1, 0, '宋体', 10)"),
                 {name, h.text, h.x1, h.x2});
}

struct Figures {
  int pages = 0, barePages = 0;
  double rendererMs = 1e300, bareMs = 1e300, layoutMs = 1e300;
  double ratio() const { return rendererMs / bareMs; }
};

// The format printed over the first `records` cards: the renderer to a PDF, its layout alone
// to a recorder, and the bare painter on what the renderer drew.
Figures measure(const QString& format, int records, const QTemporaryDir& dir) {
  zk_Pnt::PntState& s = zk_Pnt::state();
  s.myName = format;
  const db::Recordset data =
      s.conn->open(QStringLiteral("SELECT * FROM cards ORDER BY rowid LIMIT ?"), {records});
  // Each print starts from the first record.
  auto reload = [&] { zk_Pnt::setReportData(std::make_shared<db::Recordset>(data)); };
  reload();
  zk_Pnt::loadFormatPage();
  zk_Pnt::loadFormatItems();
  zk_Pnt::currentFormat().printerPageWidth = 200;
  zk_Pnt::currentFormat().printerPageHeight = 287;
  auto render = [&](print::Backend& backend) {
    print::Canvas canvas(backend);
    canvas.setWidth(210 * 56.7);
    canvas.setHeight(297 * 56.7);
    zk_Pnt::reportState().printer = &canvas;
    zk_Pnt::printReport(1, 1, 0, 0);
    zk_Pnt::reportState().printer = nullptr;
  };
  Figures f;
  std::vector<print::Page> recorded;
  for (int run = 0; run < kRuns; ++run) {
    reload();
    QElapsedTimer t;
    t.start();
    {
      print::RecorderBackend recorder;
      render(recorder);
      f.layoutMs = std::min(f.layoutMs, ms(t));
      if (recorded.empty() && !recorder.jobs().empty()) recorded = recorder.jobs().front().pages;
    }

    reload();
    t.restart();
    {
      print::PdfSession session(dir.filePath(QStringLiteral("renderer%1.pdf").arg(run)));
      print::PdfBackend backend(session);
      render(backend);
      session.close();
      f.pages = session.pageCount();
    }
    f.rendererMs = std::min(f.rendererMs, ms(t));

    t.restart();
    f.barePages = bench::drawBare(dir.filePath(QStringLiteral("bare%1.pdf").arg(run)), recorded);
    f.bareMs = std::min(f.bareMs, ms(t));
  }
  zk_Pnt::closeFormatItems();
  return f;
}

void show(const Figures& f) {
  std::printf("  report renderer to PDF       %4d pages, %8.1f ms, %.3f ms a page\n", f.pages, f.rendererMs,
              f.pages ? f.rendererMs / f.pages : 0.0);
  std::printf("  bare QPainter on QPdfWriter  %4d pages, %8.1f ms, %.3f ms a page\n", f.barePages, f.bareMs,
              f.barePages ? f.bareMs / f.barePages : 0.0);
  std::printf("  (the renderer's layout alone, to a recorder: %.1f ms)\n", f.layoutMs);
}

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
    addFormat(*conn, QStringLiteral("标签"), false);
    addFormat(*conn, QStringLiteral("标签折行"), true);
    tx.commit();
  }

  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn;
  s.FullName = QStringLiteral("演示公司");
  s.printerName = QStringLiteral("PDF");
  bool same = true;

  const Figures labels = measure(QStringLiteral("标签"), kRecords, dir);
  std::printf("report_bench: %d labels whose texts fit, best of %d\n", kRecords, kRuns);
  show(labels);
  std::printf("ratio %.2f (goal <= %.1f)\n", labels.ratio(), kGoal);
  same = same && labels.pages == labels.barePages && labels.pages > 0;

  for (const int records : {kRecords / 4, kRecords}) {
    const Figures wrapping = measure(QStringLiteral("标签折行"), records, dir);
    std::printf("report_bench: %d labels under head texts that wrap, best of %d\n", records, kRuns);
    show(wrapping);
    std::printf("ratio %.2f\n", wrapping.ratio());
    same = same && wrapping.pages == wrapping.barePages && wrapping.pages > 0;
  }
  s.conn.reset();
  return same ? 0 : 1;
}
