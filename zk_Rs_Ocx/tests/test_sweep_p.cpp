// Personnel prints through the real print control to a PDF file, read back with pdftotext:
// what the window's grid shows is what the paper shows.
#include "RsTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/zkPrint.h"
#include "zk_Rs_Ocx/frmRs_PersonList.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

// An executable that is not on the path gives an empty string, which the callers test before they
// run it.
QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

class PrintedPdf : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    // The skip leaves SetUp before saved_ is filled, so TearDown must return early on a skipped
    // test or it would write an empty record into rs().
    if (tool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    // Copied before the fields below are overwritten, since rs() is shared state that TearDown has
    // to put back.
    saved_ = rs();
    setRsConnection(accountSet_.connection());
    RsRecord& r = rs();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.CompName = QStringLiteral("星光公司");
    r.UserName = r.ZgName = QStringLiteral("主管");
    r.myPower = QString(100, u'1');
    r.Language = 0;
    r.deptLimit.clear();
    // The list offers one printer, and its name equals the printerName set on the next line.
    zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
    zk_Pnt::state().printerName = QStringLiteral("PDF");
  }
  void TearDown() override {
    if (IsSkipped()) return;
    zk_Pnt::setPrinterList({});
    zk_Pnt::state().pdfFile.clear();
    zk_Pnt::state().printerName.clear();
    releaseEmptyForm();
    setRsConnection(nullptr);
    rs() = saved_;
  }
  // Runs a window's print action, prints from the print settings window to a PDF file and
  // answers its text layer.
  QString printed(const std::function<void()>& action) {
    // The counter gives p1.pdf, then p2.pdf, so a second print in one test cannot be mistaken for
    // the first one's file.
    const QString pdf = dir_.filePath(QStringLiteral("p%1.pdf").arg(++count_));
    bool shown = false;
    // Registered before the action runs, because the action opens this window modally. The handler
    // sets the output file and queues the answer to the message before it clicks print, then
    // closes the window so that action() can return.
    ui_.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
      shown = true;
      zk_Pnt::state().pdfFile = pdf;
      ui_.answer(ui::vbOK);
      p.cmdPrint_Click();
      p.unload();
    });
    action();
    EXPECT_TRUE(shown);
    // On failure the message texts shown so far are printed, which tells why no file was made.
    EXPECT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
    QProcess p;
    // The final "-" sends the text to standard output, and UTF-8 keeps the Chinese cells
    // comparable.
    p.start(tool("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Page images are an extra for looking at by eye; they go to the system's temporary folder,
    // not dir_, and no check depends on them.
    if (!tool("pdftoppm").isEmpty())
      QProcess::execute(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                                            QDir::temp().filePath(QStringLiteral("zk_rs_sweep_p%1").arg(count_))});
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // Every shown cell of rows from..MaxRows is on paper.
  static void expectCells(const grid::Grid& g, int from, const QString& text) {
    for (int r = from; r <= g.MaxRows(); ++r)
      for (int c = 1; c <= g.MaxCols(); ++c) {
        // An empty string is contained in any text, so checking it would prove nothing; hidden
        // columns are not expected on paper.
        if (g.ColHidden(c) || g.GetText(c, r).isEmpty()) continue;
        EXPECT_TRUE(text.contains(g.GetText(c, r))) << r << ',' << c << ' ' << g.GetText(c, r).toStdString();
      }
  }

  RsRecord saved_;
  QTemporaryDir dir_;
  int count_ = 0;
  testing::UiDriver ui_;
  // The real print control for this test only: other tests keep their stand-ins.
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<zk_Pnt::zkPrint>(); }};
};

TEST_F(PrintedPdf, StaffListAndItsStatisticsPrintWhatTheyShow) {
  // Each entry splits into code, name and sex: "0002|李四|1" gives f[0] = 0002, f[1] = 李四 and f[2] =
  // 1.
  for (const char* e : {"0001|张三|0", "0002|李四|1", "0003|王五|1"}) {
    const QStringList f = QString::fromUtf8(e).split(u'|');
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fSex) VALUES (?, ?, 1, ?)"), {f[0], f[1], f[2]});
  }
  frmRs_PersonList f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 3);
  QString text = printed([&] { f.cmdPrint_Click(); });
  EXPECT_TRUE(text.contains(QStringLiteral("员工名单"))) << text.toStdString();
  // Starting at row 0 takes in the row above the three data rows as well; the statistics below are
  // checked from row 1.
  expectCells(*f.Grid1, 0, text);

  f.cmdCompile_Click();
  const auto items = f.lstAll->findItems(QStringLiteral("性别"), Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  f.lstAll->setCurrentItem(items[0]);
  f.CmdRight_Click();
  f.cmdCompileOK_Click();
  ASSERT_EQ(f.Grid2->GetText(2, 1), QStringLiteral("男"));
  // The same print button now prints Grid2, because the window shows the compiled statistics; the
  // title tells the two prints apart.
  text = printed([&] { f.cmdPrint_Click(); });
  EXPECT_TRUE(text.contains(QStringLiteral("员工数据统计表"))) << text.toStdString();
  expectCells(*f.Grid2, 1, text);
  f.unload();
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
