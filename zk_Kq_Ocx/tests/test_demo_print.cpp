// The demo account set's attendance reports printed with their own print tasks, read back from the PDF.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "print/Units.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/frmKqDataEdit2.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/tests/PdfReadBack.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class SilentNotice : public com::Control {
 public:
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override { return {}; }
};

class DemoSetPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    const QString path = dir_.filePath(QStringLiteral("sample.mdb"));
    ASSERT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/sample.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(db::openConnection(0, conn_, path, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
    KqRecord& r = kq();
    r.UserPath = path;
    r.Password = db::accountSetPassword();
    r.UserName = QStringLiteral("系统负责人");
    r.CompName = QStringLiteral("演示公司");
    r.ThisDate = QDate(2026, 1, 31);
    r.ThisDay = 1;
    setKqConnection(conn_);
  }
  void TearDown() override { releaseEmptyForm(); }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  std::shared_ptr<db::Connection> conn_;
  ScopedRecord record_;
  testing::UiDriver ui_;
  zk_Pnt::test::PdfReadBack pdf_;
  com::ScopedFactory notice_{QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<SilentNotice>(); }};
};

// 考勤综合查询 of January, all departments, with the task made at its first print: the list is
// wider than A4 portrait holds at its widest, so columns are cut; a date keeps its column whole
// (a digit of "2026-01-02" is wider than one of "2026-01-01", as the font draws them), each once
// on its row and never as "2026-01-0" with its last digit below.
TEST_F(DemoSetPrint, AttendanceQueryOfJanuaryPrintsEveryDateWhole) {
  frmKqDataEdit f;
  f.State = 0;
  f.ensureLoaded();
  f.dtpDate1->setDate(QDate(2026, 1, 1));
  f.dtpDate2->setDate(QDate(2026, 1, 31));
  ASSERT_EQ(f.Grid1->GetText(1, 0), QStringLiteral("日期"));
  ASSERT_EQ(f.Grid1->MaxRows(), 186);   // six employees, 31 days
  const QString bbox = pdf_.printed(ui_, [&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  const QMultiHash<QString, QRectF> w = zk_Pnt::test::wordBoxes(bbox);
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  ASSERT_GE(L.pageCount, 2);
  const auto points = zk_Pnt::test::sheetPoints;
  const double left = points(L.colLeft[1]), right = points(L.colLeft[2]);
  int inColumn = 0, broken = 0;
  for (auto it = w.begin(); it != w.end(); ++it) {
    if (it.key().startsWith(QStringLiteral("2026-01")) && it.key().size() < 10) ++broken;
    if (it.key().startsWith(QStringLiteral("2026-01-")) && it.value().left() >= left - 0.5 && it.value().left() < right) {
      EXPECT_LE(it.value().right(), right) << it.key().toStdString();
      ++inColumn;
    }
  }
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(inColumn, 186);
  for (int d = 1; d <= 31; ++d) {
    const QString date = QStringLiteral("2026-01-%1").arg(d, 2, 10, QLatin1Char('0'));
    EXPECT_GE(w.count(date), 6) << date.toStdString();
  }
  f.unload();
}


// Types the code into the window's code box over what it holds and leaves the box with the
// key, as the keyboard gives them to whatever has the focus.
void typeCode(QWidget& window, QLineEdit* box, const QString& code, int key) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  box->setFocus();
  box->selectAll();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), box);
  for (const QChar c : code) testing::pressKey(Qt::Key_unknown, QString(c));
  testing::pressKey(key, key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
  QCoreApplication::processEvents();
}

QStringList column(const grid::Grid& g, int col) {
  QStringList out;
  for (int r = 1; r <= g.MaxRows(); ++r) out << g.GetText(col, r);
  return out;
}

// 0003 张伟 looked up, then 0005 typed over it and left with Tab, in 个人考勤月报, 考勤记录个人月报
// and 考勤综合查询: the name, the department, the rows and the printed subject are all 陈静's;
// a code of no employee in service is refused with a message and leaves no one's name or month.
class TypedCode : public DemoSetPrint {
 protected:
  template <class F>
  void expectTypedCodeFollowed(F& f, int dateColumn, const std::vector<const char*>& paper, int rowsWithNone) {
    typeCode(f, f.txtCode, QStringLiteral("0003"), Qt::Key_Return);
    ASSERT_EQ(f.lblName->text(), QStringLiteral("张伟"));
    typeCode(f, f.txtCode, QStringLiteral("0005"), Qt::Key_Tab);
    EXPECT_EQ(f.txtCode->text(), QStringLiteral("0005"));
    EXPECT_EQ(f.lblName->text(), QStringLiteral("陈静"));
    EXPECT_EQ(f.lblDept->text(), QStringLiteral("仓储部"));
    EXPECT_NE(QApplication::focusWidget(), f.txtCode);
    // January of 0005 alone: her own days, once each.
    const QStringList days = column(*f.Grid1, dateColumn);
    EXPECT_EQ(days.size(), 31);
    EXPECT_EQ(days.value(0), QStringLiteral("2026-01-01"));
    EXPECT_EQ(days.value(30), QStringLiteral("2026-01-31"));
    const QStringList words = pdf_.printed(ui_, [&] { f.cmdPrint_Click(); }).simplified().split(u' ');
    for (const char* w : paper)
      EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << '\n' << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("张伟"))) << words.join(u' ').toStdString();

    ui_.answer(ui::vbOK);
    typeCode(f, f.txtCode, QStringLiteral("0009"), Qt::Key_Tab);
    EXPECT_EQ(ui_.shownTexts().value(ui_.shownTexts().size() - 1), QStringLiteral("无此员工编号，请重新输入"));
    EXPECT_EQ(f.txtCode->text(), QString());
    EXPECT_EQ(f.lblName->text(), QString());
    EXPECT_EQ(f.lblDept->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f.txtCode);
    EXPECT_EQ(f.Grid1->MaxRows(), rowsWithNone);
    f.hide();
    f.unload();
  }
};

TEST_F(TypedCode, InTheMonthlyReport) {
  frmKqDataEdit f;
  f.State = 2;
  f.ensureLoaded();
  expectTypedCodeFollowed(f, 1, {"个人考勤月报", "工号:0005", "姓名:陈静", "部门:仓储部", "月份:2026年1月"}, 0);
}

TEST_F(TypedCode, InTheRecordsMonthlyReport) {
  frmKqDataEdit2 f;
  f.State = 1;
  f.ensureLoaded();
  expectTypedCodeFollowed(f, 1, {"考勤记录个人月报", "工号:0005", "姓名:陈静", "部门:仓储部", "月份:2026年1月"}, 0);
}

TEST_F(TypedCode, InTheAttendanceQuery) {
  frmKqDataEdit f;
  f.State = 0;
  f.ensureLoaded();
  f.dtpDate1->setDate(QDate(2026, 1, 1));
  f.dtpDate2->setDate(QDate(2026, 1, 31));
  // The staff typed names the list's subject; with none all six employees are listed.
  expectTypedCodeFollowed(f, 1, {"考勤综合查询", "员工:0005", "陈静"}, 186);
}

// The 合计 under each report reaches the paper once, on the last page below the last row,
// with the totals the screen shows (January: 62880 / 72179 / 12 / 0 / 1 / 150 for everyone);
// printed again from the same window, it does so again.
TEST_F(DemoSetPrint, ReportsPrintTheirTotalsOnceBelowTheLastRow) {
  static const QRegularExpression rowWord(QStringLiteral("^(2026-01-\\d\\d|\\d\\d:\\d\\d:\\d\\d)$"));
  const auto expectTotalsLast = [&](frmKqDataEdit& f, const QStringList& shown, bool pages) {
    const QString bbox = pdf_.printed(ui_, [&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
    const QStringList page = bbox.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    ASSERT_GE(page.size(), pages ? 2 : 1);
    for (int k = 0; k + 1 < page.size(); ++k)
      EXPECT_FALSE(zk_Pnt::test::wordBoxes(page[k]).contains(QStringLiteral("合"))) << "page " << k + 1;
    const QMultiHash<QString, QRectF> last = zk_Pnt::test::wordBoxes(page.back());
    ASSERT_EQ(last.count(QStringLiteral("合")), 1) << page.back().toStdString();
    const QRectF label = last.value(QStringLiteral("合"));
    // Its line: the label and the totals in column order; every row of the list above it.
    QList<std::pair<double, QString>> line;
    double lowestRow = 0;
    for (auto it = last.begin(); it != last.end(); ++it) {
      if (std::abs(it.value().top() - label.top()) < 2) line.append({it.value().left(), it.key()});
      else if (rowWord.match(it.key()).hasMatch()) lowestRow = std::max(lowestRow, it.value().bottom());
    }
    std::sort(line.begin(), line.end());
    QStringList printed;
    for (const auto& w : line) printed << w.second;
    EXPECT_EQ(printed.join(u' '), QStringLiteral("合 计 ") + shown.join(u' '));
    EXPECT_GT(lowestRow, 0);
    EXPECT_GT(label.top(), lowestRow);
  };
  const struct {
    uint8_t state;
    const char* what;
    const char* totals;  // as the screen shows them
  } cases[] = {{0, "考勤综合查询", "62880 72179 12 0 1 150"}, {1, "考勤日报表", "2880 3300 0 0 0 0"}, {2, "个人考勤月报", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frmKqDataEdit f;
    f.State = c.state;
    f.ensureLoaded();
    if (c.state == 0) {
      f.dtpDate1->setDate(QDate(2026, 1, 1));
      f.dtpDate2->setDate(QDate(2026, 1, 31));
    } else if (c.state == 1) {
      f.dtpDate1->setDate(QDate(2026, 1, 6));
    } else {
      f.txtCode->setText(QStringLiteral("0004"));
      f.txtCode_Enter();
    }
    ASSERT_GT(f.Grid1->MaxRows(), 1);
    QStringList shown;
    for (int col = 6; col < f.punchColumn(); ++col) shown << f.Grid2->GetText(col, 1);
    if (*c.totals) EXPECT_EQ(shown.join(u' '), QString::fromUtf8(c.totals));
    expectTotalsLast(f, shown, c.state == 0);
    if (c.state == 1) expectTotalsLast(f, shown, false);
    f.unload();
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
