// Attendance prints through the real print control to a PDF file, read back with pdftotext:
// what the window's grid shows is what the paper shows.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/zkPrint.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

class NoNotice : public com::Control {
 public:
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override { return {}; }
};

class PrintedPdf : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    if (tool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    arrangeCurrentRow() = 0;
    KqRecord& r = kq();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.UserName = QStringLiteral("主管");
    r.CompName = QStringLiteral("星光公司");
    r.ThisDate = QDate(2023, 3, 10);
    r.ThisDay = 1;
    setKqConnection(accountSet_.connection());
    zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
    zk_Pnt::state().printerName = QStringLiteral("PDF");
  }
  void TearDown() override {
    zk_Pnt::setPrinterList({});
    zk_Pnt::state().pdfFile.clear();
    zk_Pnt::state().printerName.clear();
    releaseEmptyForm();
  }
  // Runs a window's print action, prints from the print settings window to a PDF file and
  // answers its text layer.
  QString printed(const std::function<void()>& action, const QStringList& options = {}) {
    const QString pdf = dir_.filePath(QStringLiteral("p%1.pdf").arg(++count_));
    bool shown = false;
    ui_.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
      shown = true;
      zk_Pnt::state().pdfFile = pdf;
      ui_.answer(ui::vbOK);
      p.cmdPrint_Click();
      p.unload();
    });
    action();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
    QProcess p;
    p.start(tool("pdftotext"), options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  ScopedRecord record_;
  QTemporaryDir dir_;
  int count_ = 0;
  testing::UiDriver ui_;
  com::ScopedFactory notice_{QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<NoNotice>(); }};
  // The real print control for this test only: other tests keep their stand-ins.
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<zk_Pnt::zkPrint>(); }};
};

// The month schedule's day columns carry three-line headings (month, day, weekday).
TEST_F(PrintedPdf, MonthSchedulePrintsEveryDayHeadingAndEveryEmployee) {
  for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes", "tKq_Data_Day"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fGzCode, fzt) VALUES"
                                " ('001', '张一', '01', '销售', '1', 1), ('002', '李二', '01', '销售', '1', 1)"));
  frmKqArrange f;
  f.State = 3;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->GetText(9 + 4, 0), QStringLiteral("3\r\n05\r\n(日)"));
  ASSERT_GE(f.Grid1->MaxRows(), 2);
  const QString bbox = printed([&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  EXPECT_TRUE(bbox.contains(QStringLiteral(">员工排班设计<"))) << bbox.toStdString();
  // Every word as (xMin, text).
  QList<std::pair<double, QString>> words;
  static const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto m = word.globalMatch(bbox); m.hasNext();) {
    const auto w = m.next();
    words.append({w.captured(1).toDouble(), w.captured(2)});
  }
  double tableLeft = -1;
  for (const auto& [x, t] : words)
    if (t == QLatin1String("No")) tableLeft = x;
  ASSERT_GT(tableLeft, 0) << bbox.toStdString();
  // Each day column's day and weekday, inside the table, never at the page's left edge.
  for (int c = 9; c <= f.Grid1->MaxCols(); ++c) {
    for (const QString& line : f.Grid1->GetText(c, 0).split(QStringLiteral("\r\n")).mid(1)) {
      bool found = false;
      for (const auto& [x, t] : words) found = found || (t == line && x > tableLeft);
      EXPECT_TRUE(found) << c << ' ' << line.toStdString();
    }
  }
  for (const auto& [x, t] : words) EXPECT_GE(x, tableLeft - 1) << t.toStdString();
  // Narrow columns wrap on paper; every employee prints once.
  QString all;
  for (const auto& w : words) all += w.second;
  for (const char* name : {"张", "李"}) EXPECT_EQ(all.count(QString::fromUtf8(name)), 1) << name;
  f.unload();
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
