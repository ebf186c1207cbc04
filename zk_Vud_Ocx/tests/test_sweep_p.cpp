// Inventory prints through the real print control to a PDF file, read back with pdftotext:
// the bill's lines print as the bill window shows them.
#include "VudTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/zkPrint.h"
#include "zk_Vud_Ocx/mdlDjPrint.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zk_Vud_Ocx::test {
namespace {

// Takes one bill table from a grid to a printed page and back to text. The fixture points the
// library's shared state and the print state at an account set and a single named printer, and
// clears them afterwards. Its print helper sets up a handler for the print settings window, runs
// the given action and reads the PDF's text layer through an external program. The handler has to
// be in place before the action runs, because the window is opened from inside that action.
QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

class PrintedPdf : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    // Without the tool there is nothing to read the PDF with, so the test is skipped before any
    // shared state is touched. TearDown still runs after a skip.
    if (tool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    setVudConnection(accountSet_.connection());
    vud().CompName = QStringLiteral("星光公司");
    vud().UserPath = accountSet_.path();
    vud().Password = db::accountSetPassword();
    vud().UserName = vud().ZgName = QStringLiteral("主管");
    vud().PowerPath = dir_.filePath(QStringLiteral("prog"));
    // A fixed list of one name keeps the test independent of the printers installed on the
    // machine.
    zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
    zk_Pnt::state().printerName = QStringLiteral("PDF");
  }
  void TearDown() override {
    // The print state outlives the fixture, so the list, file and printer name are reset here;
    // otherwise a later test in the same program would print to this test's file.
    zk_Pnt::setPrinterList({});
    zk_Pnt::state().pdfFile.clear();
    zk_Pnt::state().printerName.clear();
    setVudConnection(nullptr);
  }
  // Runs a print action, prints from the print settings window to a PDF file and answers its
  // text layer.
  QString printed(const std::function<void()>& action, const QStringList& options = {}) {
    const QString pdf = dir_.filePath(QStringLiteral("p%1.pdf").arg(++count_));
    bool shown = false;
    ui_.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
      shown = true;
      zk_Pnt::state().pdfFile = pdf;
      // The answer is queued before the click, since the click runs through to its message box
      // without returning here.
      ui_.answer(ui::vbOK);
      p.cmdPrint_Click();
      p.unload();
    });
    action();
    EXPECT_TRUE(shown);
    // On failure the message lists the boxes shown, which usually tell why no file was written.
    EXPECT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
    QProcess p;
    // The final dash makes pdftotext write to standard output, where it is read below; options
    // have to stand before the file name.
    p.start(tool("pdftotext"), options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // The picture is only for looking at and decides nothing in the test, so a missing pdftoppm is
    // no reason to skip.
    if (!tool("pdftoppm").isEmpty())
      QProcess::execute(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                                            QDir::temp().filePath(QStringLiteral("zk_vud_sweep_p%1").arg(count_))});
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  ScopedRecord record_;
  QTemporaryDir dir_;
  int count_ = 0;
  // The real print control for this test only: other tests keep their stand-ins.
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<zk_Pnt::zkPrint>(); }};
  testing::UiDriver ui_;
};

TEST_F(PrintedPdf, BillTablePrintsItsLinesAsTheBillShowsThem) {
  grid::Grid lines, copy;
  lines.setMaxCols(3);
  lines.setMaxRows(2);
  lines.SetText(1, 0, QStringLiteral("品名"));
  lines.SetText(2, 0, QStringLiteral("数量"));
  lines.SetText(3, 0, QStringLiteral("金额"));
  lines.setCellType(grid::CellRange{2, -1, 3, -1}, grid::CellType::Float);
  lines.setTypeFloatDecimalPlaces(grid::CellRange{2, -1, 3, -1}, 2);
  lines.SetText(1, 1, QStringLiteral("螺丝钉"));
  lines.SetText(2, 1, QStringLiteral("5"));
  lines.SetText(3, 1, QStringLiteral("12345.5"));
  lines.SetText(1, 2, QStringLiteral("垫片"));
  lines.SetText(2, 2, QStringLiteral("1000"));
  lines.SetText(3, 2, QStringLiteral("7"));
  BillPrintHead head;
  head.no = QStringLiteral("CK001");
  // The sum of the two amounts: 12345.5 + 7 = 12352.50.
  head.sum = QStringLiteral("12352.50");
  const QString text = printed([&] { printBillTable(head, lines, copy, QStringLiteral("出库单"), QStringLiteral("2  出库单")); });
  // Row 0 holds the captions, so nine texts are looked up. The comparison uses GetText, the cell's
  // text as the grid gives it with two decimals, not the strings typed in above.
  for (int r = 0; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(text.contains(lines.GetText(c, r))) << lines.GetText(c, r).toStdString() << '\n' << text.toStdString();
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
