// The commissions window (calculation, archive, history) and the bank payout list with its
// tax formula, and the actions that open them.
#include "VudSetTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmYj_Tj.h"
#include "zk_Vud_Ocx/frmYj_Tj02.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <cmath>

namespace zk_Vud_Ocx::test {
namespace {

// Stands in for the print control: the print variables and the title of each print.
class ListPrint : public QObject, public com::Control {
 public:
  // Keeps the title and accepts any other property without storing it, so setting the control up
  // never fails in a test.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == "myName") title = value.toString();
    return true;
  }
  // The variables are taken when the print starts, so PFunt must be complete before this call.
  void Refresh() override {
    ++prints;
    variables = property("PFunt").toStringList();
  }
  // Shared by all instances, since the window creates its own through the factory. SetUp resets
  // them for each test.
  static inline QStringList variables;
  static inline QString title;
  static inline int prints = 0;
};

const QDate kMarch(2005, 3, 1);

class YjTjBase : public VudSetTest {
 protected:
  void SetUp() override {
    VudSetTest::SetUp();
    // Returning from a skipped or failed base SetUp does not end this one, so it has to stop by
    // itself before it touches the connection.
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay, fSysYjTj) "
                   "VALUES ('2005-03-01', 1, 0, 2, 0, 0)");
    conn().execute("CREATE TABLE myCompany (fID INTEGER)");
    ListPrint::variables.clear();
    ListPrint::title.clear();
    ListPrint::prints = 0;
  }
  // Depth and account are given by the test, so no step has to run first to work them out. up
  // names the person above, empty for the top.
  void jbr(const QString& code, const QString& name, const QString& up, int floor, const QString& acnt = {}) {
    conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2, fFloor, fAcntID, fMemo) VALUES (?, ?, ?, ?, ?, '')",
                   {code, name, up, floor, acnt});
  }
  // Writes the archive table directly, past the archive step, so flag 6 stays unset. A test can
  // thus have an archived month that the flags know nothing about.
  void archived(const QString& name, const QString& month, double tc) {
    conn().execute("INSERT INTO tVUD_Yj_Data_Bak (fName, fMonth, fYj_Tc) VALUES (?, ?, ?)", {name, month, tc});
  }
  // The period is the last print variable. value() returns an empty string for an index out of
  // range, so a print that never happened fails the comparison instead of crashing.
  QString period() const { return ListPrint::variables.value(ListPrint::variables.size() - 1); }

  testing::UiDriver ui_;
  com::ScopedFactory factory_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<ListPrint>(); }};
};

class YjTj : public YjTjBase {};

// Walks the order of the steps: calculating needs flag 1, and archiving needs flag 1 and then flag
// 5. The handlers are called directly, so their own checks are tested even while cmdSave is
// disabled.
TEST_P(YjTj, CalculationNeedsTheStatisticsAndArchiveNeedsTheCalculation) {
  // The load queries the month at once and reports that it is empty, so the answer has to be
  // waiting.
  ui_.answer(ui::vbOK);
  frmYj_Tj f;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "提成与奖励计算");
  EXPECT_EQ(ui_.shown().back().text, "2005年03月：未有[营销员]的销售统计记录！");
  EXPECT_EQ(ui_.shown().back().title, "提成与奖励计算");
  EXPECT_FALSE(f.cmdSave->isEnabled());
  // isHidden reads the widget's own state and so works even if the window is not on screen, where
  // isVisible would be false in any case.
  EXPECT_TRUE(f.DTPicker2->isHidden());

  ui_.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui_.shown().back().text, "请先进行本年月的“销售业绩统计”。");
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "请先进行本年月的“销售业绩统计”。");
  // Only the flag is set and there are still no rows. The next refusal therefore names the
  // calculation, which shows that the flag decides and not the data.
  setStepFlag(kMarch, 1);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "请先进行本年月的“提成与奖励计算”。");
  EXPECT_EQ(getStepFlag(kMarch, 6), 0);

  // Cancel at the question calculates nothing.
  ui_.answer(ui::vbCancel);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui_.shown().back().text, "确认：开始进行销售业绩与奖励提成的计算？");
  EXPECT_EQ(getStepFlag(kMarch, 5), 0);
  EXPECT_TRUE(f.cmdRefresh->isEnabled());
}

TEST_P(YjTj, APayableColumnFollowsItsRowAndTheArchiveSetsFlagSixOnlyWhenItRan) {
  // B stands under A; X, added below, gets sales but no salesperson row.
  jbr("01", "A", "", 0);
  jbr("02", "B", "A", 1);
  conn().execute("INSERT INTO tVUD_Yj_SetJb (fJbCode, fJbName, fJbSet1, fJbMin, fJbMax, fJbRate1, fJbSet2, fJbRate2) "
                 "VALUES (1, '初级', 0, 0, 9999, 0.1, 1, 0.05)");
  for (auto [n, gr, zj] : std::vector<std::tuple<QString, double, double>>{{"A", 100, 300}, {"B", 200, 200}, {"X", 50, 50}})
    conn().execute("INSERT INTO tVUD_Yj_Data (fName, fMonth, fYj_Je_Gr, fYj_Je_Zj, fJbCode) VALUES (?, '2005-03-01', ?, ?, 1)",
                   {n, gr, zj});
  // The amount A's bonus is based on, B's 200, is put in by hand because the statistics steps do
  // not run in this test. At fJbRate2 of 5% it yields the 10 in column 9.
  conn().execute("UPDATE tVUD_Yj_Data SET fYj_Je_Jl = 200 WHERE fName = 'A'");
  setStepFlag(kMarch, 1);
  frmYj_Tj f;
  f.ensureLoaded();
  EXPECT_TRUE(f.cmdSave->isEnabled());
  ui_.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(getStepFlag(kMarch, 5), 1);
  EXPECT_FALSE(f.cmdRefresh->isEnabled());

  // Whatever the table holds as the payable total, the grid computes each row's own.
  conn().execute("UPDATE tVUD_Yj_Data SET fYj_Tc = 999");
  f.cmdSeek_Click();
  // Fatal, as the checks below read rows 1 to 3.
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  EXPECT_EQ(f.Grid2->GetText(3, 1), "X") << "a name without a salesperson row sorts first";
  EXPECT_EQ(f.Grid2->GetText(2, 1), "");
  EXPECT_EQ(f.Grid2->GetText(1, 1), "2005-03");
  for (int r = 1; r <= 3; ++r) {
    const double payable = f.Grid2->number(7, r) - f.Grid2->number(8, r) + f.Grid2->number(9, r);
    EXPECT_NEAR(f.Grid2->number(10, r), payable, 1e-9) << r;
    EXPECT_NE(f.Grid2->number(10, r), 999.0);
  }
  EXPECT_NEAR(f.Grid2->number(10, 2), 30.0 - 20.0 + 10.0, 1e-9) << "A: 10% of 300, less B's 20, plus 5% of B's 200";

  // The month was archived before: Cancel at the engine's question leaves flag 6 unset.
  archived("A", "2005-03-01", 1);
  ui_.answer(ui::vbCancel);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "原本期数据的历史记录已有存在，是否覆盖刷新？");
  EXPECT_EQ(getStepFlag(kMarch, 6), 0);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(getStepFlag(kMarch, 6), 1);
  EXPECT_FALSE(f.cmdSave->isEnabled());
  // Three rows, one each for A, B and X: the old row of A was replaced. Had it been kept, there
  // would be four.
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tVUD_Yj_Data_Bak")[0].toLong(), 3);

  // A changed month needs the calculation again before another archive.
  f.DTPicker1->setDate(QDate(2005, 4, 1));
  EXPECT_TRUE(f.cmdRefresh->isEnabled());
  EXPECT_FALSE(f.cmdSave->isEnabled());

  f.cmdMemo_Click();
  EXPECT_FALSE(f.picMemo->isHidden());
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmYj_Tj.png"));
  }
  // Goes through the button rather than a handler, so the connection of the signal is tested as
  // well.
  f.cmdMemoCancel->click();
  EXPECT_TRUE(f.picMemo->isHidden());
}

TEST_P(YjTj, HistoryListsArchivedMonthsOfTheRangeAndPrintsItsPeriod) {
  jbr("01", "A", "", 0);
  archived("A", "2005-02-01", 10);
  archived("A", "2005-03-01", 20);
  archived("A", "2005-04-01", 40);
  frmYj_Tj f;
  // Set before loading, because it decides the title, the visible buttons and the second date.
  // Left at its default, the window calculates instead.
  f.myState = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "历史数据查询");
  EXPECT_TRUE(f.cmdRefresh->isHidden());
  EXPECT_TRUE(f.cmdSave->isHidden());
  EXPECT_EQ(f.DTPicker2->date(), QDate(2005, 3, 31));
  // The range at opening is March 1 to 31, so the February and April rows stay out. No answer is
  // queued, since a month with rows gives no message.
  ASSERT_EQ(f.Grid2->MaxRows(), 1);
  f.cmdPrint_Click();
  EXPECT_EQ(ListPrint::title, "营销员提成与奖励表");
  EXPECT_EQ(period(), "2005年03月 - 2005年03月");

  // The archive dates its rows on the first of the month. February is listed although the range
  // starts on the 20th, so the day of the start date does not count.
  f.DTPicker1->setDate(QDate(2005, 2, 20));
  f.DTPicker2->setDate(QDate(2005, 4, 1));
  f.cmdSeek_Click();
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  EXPECT_EQ(f.Grid2->GetText(1, 1), "2005-02");
  EXPECT_EQ(f.Grid2->GetText(1, 3), "2005-04");

  // A range with no archive at all, to bring up the message. Its title follows the mode of the
  // window.
  f.DTPicker1->setDate(QDate(2006, 1, 1));
  f.DTPicker2->setDate(QDate(2006, 2, 1));
  ui_.answer(ui::vbOK);
  f.cmdSeek_Click();
  EXPECT_EQ(ui_.shown().back().text, "该统计年月尚未有“历史数据存档”。");
  EXPECT_EQ(ui_.shown().back().title, "历史数据查询");
}

ZK_ON_BOTH_ENGINES(YjTj);

class YjTj02 : public YjTjBase {};

TEST_P(YjTj02, TheDefaultTaxFormulaIsContinuousAndTheNetFollowsIt) {
  // Payable, tax and net. The figures fit 5% of what lies above 1500 and 10% of what lies above
  // 2100: 2000 gives 25, and 3000 gives 30 + 90 = 120. The pair 2100 and 2101 straddles the
  // border, where the tax rises by 0.10 and does not jump.
  const std::vector<std::tuple<double, double, double>> cases{
      {1500, 0, 1500}, {2000, 25, 1975}, {2100, 30, 2070}, {2101, 30.10, 2070.90}, {3000, 120, 2880}};
  int i = 0;
  for (const auto& c : cases) {
    // Names and codes rise with the index, so that grid row r shows cases[r - 1]. With the single
    // leading 0 this order holds for up to nine cases.
    const QString name = QString("P%1").arg(++i);
    jbr(QString("0%1").arg(i), name, "", 0, QString("6222-%1").arg(i));
    archived(name, "2005-03-01", std::get<0>(c));
  }
  frmYj_Tj02 f;
  f.ensureLoaded();
  EXPECT_EQ(f.txtTax->text(), kDefaultTaxFormula);
  ASSERT_EQ(f.Grid2->MaxRows(), int(cases.size()));
  EXPECT_EQ(f.Grid2->GetText(3, 1), "6222-1");
  for (int r = 1; r <= f.Grid2->MaxRows(); ++r) {
    EXPECT_EQ(f.Grid2->GetText(5, r), "") << "no tax before the box is ticked";
    // Without tax the net equals the payable amount.
    EXPECT_NEAR(f.Grid2->number(6, r), std::get<0>(cases[size_t(r - 1)]), 1e-9);
  }
  f.chkTax->setChecked(true);
  for (int r = 1; r <= f.Grid2->MaxRows(); ++r) {
    const auto& [payable, tax, net] = cases[size_t(r - 1)];
    EXPECT_NEAR(f.Grid2->number(5, r), tax, 1e-9) << payable;
    EXPECT_NEAR(f.Grid2->number(6, r), net, 1e-9) << payable;
  }

  // An edited formula waits for the box to be ticked again; rows of later queries get it too.
  f.txtTax->setText("D#*0.5");
  EXPECT_NEAR(f.Grid2->number(5, 5), 120, 1e-9);
  // setChecked signals only a change of state, so the box has to be cleared before ticking it can
  // apply the new text.
  f.chkTax->setChecked(false);
  f.chkTax->setChecked(true);
  // The query fills the grid anew; the formula in force must be applied to these rows too.
  f.cmdSeek_Click();
  EXPECT_NEAR(f.Grid2->number(5, 5), 1500, 1e-9);

  // A formula the grid cannot read is told; the one in force stays and the window works on.
  f.txtTax->setText("IF(D#<=,0");
  f.chkTax->setChecked(false);
  // Queued between the two changes, as ticking the box is what reads the formula and brings up the
  // message.
  ui_.answer(ui::vbOK);
  f.chkTax->setChecked(true);
  EXPECT_EQ(ui_.shown().back().text, "税款计算公式无法识别：IF(D#<=,0");
  EXPECT_FALSE(f.chkTax->isChecked());
  // The box is clear and the tax is still there: clearing it does not empty the column, and the
  // refused text did not replace the earlier formula.
  EXPECT_NEAR(f.Grid2->number(5, 5), 1500, 1e-9);

  if (!pg()) {
    f.txtTax->setText(kDefaultTaxFormula);
    f.chkTax->setChecked(true);
    // Language is read from the shared vud() state, so one window is pictured in both languages,
    // each to its own file.
    for (int lang : {0, 1}) {
      vud().Language = int16_t(lang);
      EXPECT_TRUE(testing::grabPng(
          f, QCoreApplication::applicationDirPath() + QString("/screenshots/frmYj_Tj02_%1.png").arg(lang)));
    }
  }
}

TEST_P(YjTj02, PrintingRightAfterOpeningShowsTheMonthOnBothSides) {
  jbr("01", "A", "", 0, "6222");
  archived("A", "2005-03-01", 2000);
  archived("Z", "2005-03-01", 100);  // no salesperson row: empty code and account, listed first
  frmYj_Tj02 f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid2->MaxRows(), 2);
  EXPECT_EQ(f.Grid2->GetText(2, 1), "Z");
  EXPECT_EQ(f.Grid2->GetText(3, 1), "");
  // No date is touched first: the start is March 1 and the end another day of March. The two dates
  // differ, so the period names the month twice.
  f.cmdPrint_Click();
  EXPECT_EQ(ListPrint::prints, 1);
  EXPECT_EQ(ListPrint::title, "银行对帐单");
  EXPECT_EQ(period(), "2005年03月 - 2005年03月");
  // With both dates equal the period shrinks to a single month.
  f.DTPicker2->setDate(f.DTPicker1->date());
  f.cmdPrint_Click();
  EXPECT_EQ(period(), "2005年03月");

  f.DTPicker1->setDate(QDate(2005, 5, 1));
  // Called directly in place of a real loss of focus. Setting the start to May leaves the end
  // behind in March, and this handler brings it up to the start.
  f.DTPicker1_LostFocus();
  EXPECT_EQ(f.DTPicker2->date(), QDate(2005, 5, 1)) << "the end follows a later start";
  ui_.answer(ui::vbOK);
  f.cmdSeek_Click();
  EXPECT_EQ(ui_.shown().back().text, "该统计年月尚未有“历史数据存档”。");
  EXPECT_EQ(ui_.shown().back().title, "银行对帐单");
}

ZK_ON_BOTH_ENGINES(YjTj02);

class YjTjAction : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

// Action 25 serves two modes chosen by myType: 0 opens the calculation and 3 the history. Action
// 28 opens the payout list. The titles are gathered in the order of the calls, which the last
// comparison relies on.
TEST_F(YjTjAction, ActionsTwentyFiveAndTwentyEightOpenTheirWindows) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  QStringList opened;
  for (int type : {0, 3}) {
    ui_.answer(ui::vbOK);  // the template account set has no rows
    // Registered anew for each opening, and like the answer above before Refresh, which blocks
    // until the window closes.
    ui_.onModal<frmYj_Tj>([&](frmYj_Tj& f) { opened << f.windowTitle(); });
    control.setProp("myType", type);
    control.Refresh(25);
  }
  ui_.answer(ui::vbOK);
  ui_.onModal<frmYj_Tj02>([&](frmYj_Tj02& f) { opened << f.windowTitle(); });
  control.Refresh(28);
  EXPECT_EQ(opened, (QStringList{"提成与奖励计算", "历史数据查询", "银行对帐单"}));
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
