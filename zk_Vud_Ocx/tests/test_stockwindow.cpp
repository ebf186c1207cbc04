// The stock window's three views over tVUD_CkTj: columns, filters, alarm colours, sorting,
// printing and the rebuild button, on both engines; and actions 4 to 6 of the control.
#include "VudTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmCkKc.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace zk_Vud_Ocx::test {
namespace {

const QColor kRed(255, 192, 192), kCyan(192, 255, 255), kWhite(255, 255, 255);

class StockWindow : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    conn().execute("INSERT INTO tVUD_InvSys (fSysDeciSl, fSysDeciDj, fSysDate, fSysDay) VALUES (1, 3, '2024-03-01', 1)");
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName) VALUES ('01', '北仓'), ('02', '南仓一'), ('03', '南仓二')");
    // P1 limits 10..20; P2 has no upper limit; P3 is stopped.
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpSlMin, fCpSlMax, fCpPrice0, "
                   "fCpPrice1, fCpPrice2, fCpPrice3, fCpFlag) VALUES "
                   "(1, 'P1', '螺丝', 'M6', '个', 10, 20, 1, 2, 3, 4, 0), "
                   "(2, 'P2', '螺母', '', '个', 5, 0, 1, 2, 3, 4, 0), "
                   "(3, 'P3', '垫圈', '', '个', 0, 0, 1, 1, 1, 1, 1)");
    setVudConnection(conn_);
  }
  void stock(int cp, const QString& ck, double kc, double dk = 0, double pd = 0) {
    conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl, fKcDj, fKcJe, fQcSl, fQcJe, fRkSl, fRkJe, fCkSl, "
                   "fCkJe, fCkCb, fDkSl, fPdSl) VALUES (?, ?, ?, 2, ?, 0, 0, ?, ?, 1, 9, 6, ?, ?)",
                   {cp, ck, kc, kc * 2, kc, kc * 2, dk, pd});
  }
  // Stock at each limit, outside each, and a product without an upper limit.
  void alarmSample() {
    stock(1, "北仓", 10);
    stock(1, "南仓一", 25);
    stock(1, "南仓二", 5);
    stock(1, "东仓", 20);
    stock(1, "西仓", -1);
    stock(2, "北仓", -3);
    stock(9, "北仓", 7);  // the product is gone
  }
  std::unique_ptr<frmCkKc> open(uint8_t state) {
    auto f = std::make_unique<frmCkKc>();
    f->myState = state;
    f->load();
    return f;
  }
  // "code|warehouse" of every row.
  QStringList rows(const frmCkKc& f) {
    QStringList out;
    for (int r = 1; r <= f.Grid2->MaxRows(); ++r) out << f.Grid2->GetText(1, r) + "|" + f.Grid2->GetText(4, r);
    return out;
  }
  QList<int> hidden(const frmCkKc& f) {
    QList<int> out;
    for (int c = 1; c <= 21; ++c)
      if (f.Grid2->ColHidden(c)) out << c;
    return out;
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_P(StockWindow, EachViewHasItsCaptionColumnsAndControls) {
  alarmSample();
  struct Row {
    uint8_t state;
    QString caption;
    QList<int> hidden;
    bool refresh, over, detail, price;
  };
  const Row views[] = {
      {0, "库存统计", {6, 7, 9, 11, 13, 14, 16, 18, 19, 20, 21}, true, false, false, false},
      {1, "库存报警", {6, 7, 9, 11, 13, 14, 16, 18, 21}, false, true, true, false},
      {2, "成本核算统计", {19, 20, 21}, true, false, false, true},
  };
  for (const Row& v : views) {
    auto f = open(v.state);
    EXPECT_EQ(f->windowTitle(), v.caption);
    EXPECT_EQ(hidden(*f), v.hidden) << v.state;
    EXPECT_EQ(f->cmdRefresh->isVisibleTo(f.get()), v.refresh) << v.state;
    EXPECT_EQ(f->chkOver->isVisibleTo(f.get()), v.over) << v.state;
    EXPECT_EQ(f->chkOver->isChecked(), v.over) << v.state;
    EXPECT_EQ(f->chkDetail->isVisibleTo(f.get()), v.detail) << v.state;
    EXPECT_EQ(f->lblPrice->isVisibleTo(f.get()), v.price) << v.state;
    EXPECT_EQ(f->Grid2->GetText(5, 0), "库存数");
    EXPECT_EQ(f->Grid2->TypeFloatDecimalPlaces(5, 1), 1);
  }
  // By product code, then warehouse; the stock row of a deleted product is not shown.
  auto f = open(0);
  EXPECT_EQ(rows(*f), QStringList({"P1|北仓", "P1|东仓", "P1|南仓二", "P1|南仓一", "P1|西仓", "P2|北仓"}));
  EXPECT_EQ(f->Grid2->GetText(2, 1), "螺丝/M6");
  EXPECT_EQ(f->Grid2->GetText(2, 6), "螺母");
  EXPECT_EQ(f->Grid2->GetText(21, 1), "1");
  EXPECT_TRUE(f->Grid2->GetText(7, 1).isEmpty());  // amounts only in the cost view
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(StockWindow, AlarmViewListsAndPaintsStockOutsideItsLimits) {
  alarmSample();
  auto f = open(1);
  // A stock equal to a limit is within it; an upper limit of 0 never counts.
  EXPECT_EQ(rows(*f), QStringList({"P1|南仓二", "P1|南仓一", "P1|西仓"}));
  EXPECT_EQ(f->Grid2->BackColor(2, 1), kRed);
  EXPECT_EQ(f->Grid2->BackColor(21, 2), kCyan);
  EXPECT_EQ(f->Grid2->GetText(19, 1), "10.0");

  f->chkNeg->setChecked(true);
  f->cmdQuery_Click();
  EXPECT_EQ(rows(*f), QStringList({"P1|西仓"}));

  f->chkOver->setChecked(false);
  f->cmdQuery_Click();
  ASSERT_EQ(rows(*f), QStringList({"P1|西仓", "P2|北仓"}));
  EXPECT_NE(f->Grid2->BackColor(3, 2), kRed);  // no upper limit: not painted

  f->chkNeg->setChecked(false);
  f->cmdQuery_Click();
  ASSERT_EQ(f->Grid2->MaxRows(), 6);
  // After a sort every row is painted again across its width, within-limit rows white.
  f->Grid2_Click(5, 0);
  for (int r = 1; r <= 6; ++r) {
    const double kc = f->Grid2->number(5, r);
    const bool p2 = f->Grid2->GetText(1, r) == "P2";
    const QColor want = p2 || (kc >= 10 && kc <= 20) ? kWhite : kc < 10 ? kRed : kCyan;
    EXPECT_EQ(f->Grid2->BackColor(1, r), want) << r;
  }
  // Unticking the detail box hides the movement quantities.
  f->chkDetail->setChecked(false);
  f->chkDetail_Click();
  EXPECT_TRUE(f->Grid2->ColHidden(8));
  EXPECT_TRUE(f->Grid2->ColHidden(17));
}

TEST_P(StockWindow, FiltersTakeTextsAsValuesAndTellWhenNothingMatches) {
  alarmSample();
  auto f = open(0);
  f->chkCk->setChecked(true);
  f->cboCk->setEditText("南仓");
  f->cmdQuery_Click();
  EXPECT_EQ(rows(*f), QStringList({"P1|南仓二", "P1|南仓一"}));

  f->chkCk->setChecked(false);
  f->chkCpName->setChecked(true);
  f->txtCpName->setText("M6");
  f->cmdQuery_Click();
  EXPECT_EQ(rows(*f).size(), 5);

  f->chkCpName->setChecked(false);
  f->chkCpCode->setChecked(true);
  f->txtCpCode->setText("X%' OR 1=1 --");
  ui_.answer(ui::vbOK);
  f->cmdQuery_Click();
  ASSERT_EQ(ui_.shown().size(), 1u);  // the quote is refused before any query
  f->txtCpCode->setText("ZZ");
  ui_.answer(ui::vbOK);
  f->cmdQuery_Click();
  EXPECT_EQ(f->Grid2->MaxRows(), 0);
  EXPECT_EQ(ui_.shown().back().text, "未有符合条件的产品库存记录！");
  EXPECT_EQ(ui_.shown().back().title, "库存统计");
}

TEST_P(StockWindow, CostViewShowsAmountsMarginAndTheChosenPriceAndPrintsIt) {
  stock(1, "北仓", 10, -5, 2);
  auto f = open(2);
  ASSERT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_DOUBLE_EQ(f->Grid2->number(7, 1), 20);
  EXPECT_DOUBLE_EQ(f->Grid2->number(14, 1), 3);    // 9 - 6
  EXPECT_DOUBLE_EQ(f->Grid2->number(16, 1), -20);  // -5 at the retail price 4
  f->optPrice[1]->setChecked(true);
  f->cmdQuery_Click();
  EXPECT_DOUBLE_EQ(f->Grid2->number(18, 1), 4);  // 2 at the wholesale price 2

  f->cmdPrint_Click();
  const QStringList v = vud().printVariables;
  ASSERT_GE(v.size(), 4);
  EXPECT_EQ(v.mid(v.size() - 4), QStringList({"限定仓库", "所有仓库", "单价取值", "批发价"}));
  auto s = open(0);
  s->chkCk->setChecked(true);
  s->cboCk->setEditText("北仓");
  s->cmdPrint_Click();
  EXPECT_EQ(vud().printVariables.mid(vud().printVariables.size() - 2), QStringList({"限定仓库", "北仓"}));
}

TEST_P(StockWindow, WithoutAnActiveProductTheWarningShowsAndTheButtonsAreOff) {
  conn().execute("UPDATE tVUD_Cp SET fCpFlag = 1");
  stock(1, "北仓", 10);
  ui_.answer(ui::vbOK);
  auto f = open(0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, "注意：系统尚未有任何产品，请先进行 [产品设置] ！");
  EXPECT_EQ(ui_.shown()[0].title, "库存统计");
  EXPECT_FALSE(f->cmdQuery->isEnabled());
  EXPECT_FALSE(f->cmdRefresh->isEnabled());
  EXPECT_FALSE(f->cmdPrint->isEnabled());
  EXPECT_EQ(f->Grid2->MaxRows(), 0);
}

TEST_P(StockWindow, RebuildButtonRebuildsAndListsAgain) {
  conn().execute("INSERT INTO tVUD_InvSet (fSetNo, fSetTjType) VALUES (1, 1)");
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (1, 1, 'N1', '2024-03-02', '张三')");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ) "
                 "VALUES (1, 'N1', '2024-03-02', 1, '北仓', 12, 3)");
  stock(2, "北仓", 1);
  auto f = open(0);
  ASSERT_EQ(rows(*f), QStringList({"P2|北仓"}));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdRefresh_Click();
  EXPECT_EQ(ui_.shown().back().text, "库存与成本刷新完毕！");
  EXPECT_EQ(rows(*f), QStringList({"P1|北仓"}));
  EXPECT_TRUE(f->cmdRefresh->isEnabled());
  EXPECT_EQ(vudConn().open("SELECT COUNT(*) AS n FROM tVUD_CkTj_tmp")["n"].toLong(), 1);
}

// Each view opens as wide as its columns on a screen of the usual size, and within it.
TEST_P(StockWindow, EachViewOpensWideEnoughForItsColumns) {
  QScreen* screen = testing::normalScreen();
  if (!screen) GTEST_SKIP() << "no 1920x1080 screen on this platform";
  alarmSample();
  for (uint8_t state : {0, 1, 2}) {
    frmCkKc f;
    f.myState = state;
    f.setScreen(screen);
    f.load();
    EXPECT_EQ(testing::columnsBeyondView(f, *f.Grid2->view()), 0) << int(state);
    EXPECT_TRUE(screen->availableGeometry().contains(f.frameGeometry())) << int(state);
  }
}

TEST_P(StockWindow, Screenshots) {
  if (pg()) return;  // one set of pictures is enough
  alarmSample();
  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
  for (uint8_t state : {0, 1, 2}) {
    auto f = open(state);
    if (state == 1) {
      f->chkOver->setChecked(false);
      f->cmdQuery_Click();
    }
    EXPECT_TRUE(testing::grabPng(*f, folder + QString("frmCkKc_%1.png").arg(state)));
  }
}

ZK_ON_BOTH_ENGINES(StockWindow);

// Actions 4, 5 and 6 open the three views on an account set made from the template.
class StockAction : public ::testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

TEST_F(StockAction, ActionsFourToSixOpenTheThreeViews) {
  ::testing::ensureApplication();
  registerControls();
  auto control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
  control->setProp("UserPath", accountSet_.path());
  control->setProp("Password", db::accountSetPassword());
  QStringList titles;
  for (int action : {4, 5, 6}) {
    ui_.onModal<frmCkKc>([&](frmCkKc& f) {
      titles << f.windowTitle();
      f.cmdClose_Click();
    });
    ui_.answer(ui::vbOK);  // a fresh set has no product yet
    control->call("Refresh", {action});
  }
  EXPECT_EQ(titles, QStringList({"库存统计", "库存报警", "成本核算统计"}));
}

// The rebuild from a view that the control opened: refused while another connection (the
// host's, here the fixture's) holds the set, done once it has let go.
TEST_F(StockAction, TheViewRebuildsOnlyWithTheSetToItself) {
  ::testing::ensureApplication();
  registerControls();
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpPrice0) VALUES (1, 'P1', '螺丝', 2)");
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName) VALUES ('T01', '北仓')");
  conn().execute("INSERT INTO tVUD_InvSet (fSetNo, fSetTjType) VALUES (1, 1)");
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (1, 1, 'N1', '2024-03-02', '张三')");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ) "
                 "VALUES (1, 'N1', '2024-03-02', 1, '北仓', 12, 3)");
  auto control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
  control->setProp("UserPath", accountSet_.path());
  control->setProp("Password", db::accountSetPassword());
  int rows = -1;
  // Answers the question, then the refusal or the success, then an empty list's warning.
  auto rebuild = [&](int answers) {
    ui_.onModal<frmCkKc>([&, answers](frmCkKc& f) {
      for (int i = 0; i < answers; ++i) ui_.answer(ui::vbOK);
      f.cmdRefresh_Click();
      rows = f.Grid2->MaxRows();
      f.cmdClose_Click();
    });
    ui_.answer(ui::vbOK);  // nothing listed at opening
    control->call("Refresh", {4});
  };
  rebuild(3);
  EXPECT_EQ(rows, 0);
  EXPECT_NE(ui_.shown().back().text, "库存与成本刷新完毕！");

  conn().close();
  rebuild(2);
  EXPECT_EQ(rows, 1);
  auto again = accountSet_.openAccountSet();
  EXPECT_EQ(again->open("SELECT COUNT(*) AS n FROM tVUD_CkTj_tmp")["n"].toLong(), 1);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
