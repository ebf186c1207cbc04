#include "zkMoney/frmMoney.h"
#include "zkMoney/zkMoney.h"

#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "db/Connect.h"
#include "db/FileUse.h"
#include "zkMoney/mdlMoney.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace zkMoney {
namespace {

class MoneyWindow : public ::testing::AccountSetTest {
 protected:
  void SetUp() override {
    ::testing::ensureApplication();
    control.myDataPath = accountSet_.path();
    control.setPassword(db::accountSetPassword());
    conn().execute("Update SystemSets Set SysDate='2004-05-01', CompDate='2003-01-01'");
  }
  void open(int state, const std::function<void(frmMoney&)>& action) {
    ui.onModal<frmMoney>(action);
    control.setAction(state);
  }
  QStringList rows(const QString& sql) {
    QStringList out;
    db::Recordset rs = conn().open(sql);
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs.fieldCount(); ++i) f << rs[i].toString();
      out << f.join('|');
    }
    return out;
  }
  static void add(frmMoney& f, const QString& code, const QString& name, const QString& rate) {
    f.cmdAdd->click();
    f.txtCode->setText(code);
    f.txtName->setText(name);
    f.txtRatio->setText(rate);
    f.cmdConfirm->setEnabled(true);
    f.cmdConfirm->click();
  }
  zkMoney control;
  ::testing::UiDriver ui;
};

TEST_F(MoneyWindow, WithoutParametersTheBaseIsRmbAndAddingChecksItsInput) {
  conn().execute("Delete From SystemSets");
  conn().execute("Delete From Moneys");  // an older set without currencies: opening makes the base
  for (int i = 0; i < 5; ++i) ui.answer(ui::vbOK);
  open(0, [&](frmMoney& f) {
    EXPECT_FALSE(f.cmdRatio->isVisible());
    ASSERT_EQ(f.List1->count(), 1);
    EXPECT_EQ(f.List1->item(0)->text(), "RMB  人民币" + QString(10, ' ') + "   1.0000");
    add(f, "USD", "", "7");
    add(f, "RMB", "美元", "7");
    add(f, "USD", "美元", "abc");
    add(f, "USD", "美元", "0");
    add(f, "USD", "美元", "7.12345");
    EXPECT_EQ(f.List1->count(), 2);
    EXPECT_EQ(f.List1->currentRow(), 1);
    add(f, "USD", "又一个", "1");
    f.cmdConfirmCancel->click();
  });
  EXPECT_EQ(ui.shownTexts(), (QStringList{"货币代码、名称不能为空。", "外币代码、名称不能与本位币重复。", "外币兑率输入有误。",
                                          "外币兑率不能为零。", "货币代码不能重复."}));
  EXPECT_EQ(rows("Select MoneyCode, MoneyType, MoneyRate From Moneys Order By MoneyCode"),
            (QStringList{"RMB|1|1", "USD|0|7.1234"}));
}

// A server out of reach is said as such, and no empty window opens.
TEST_F(MoneyWindow, AServerOutOfReachIsSaidAndNoWindowOpens) {
  control.setSQLData(1);
  control.myDataPath = QStringLiteral("127.0.0.1:1");  // nothing listens there
  control.setUserID(QStringLiteral("zk"));
  control.setDefault(QStringLiteral("zkset"));
  ui.answer(ui::vbOK);
  control.setAction(0);
  EXPECT_EQ(ui.shownTexts(), QStringList{db::Error::kindText(db::ErrorKind::Lost, 0)});
}

// Each Action works on the set it names and closes its connection with the window, so that
// a later login's set is shown and nothing holds the set for the compaction.
TEST_F(MoneyWindow, EachActionWorksOnItsOwnSetAndLeavesItFree) {
  ::testing::AccountSetFixture other;
  other.conn().execute("Insert Into Moneys Values ('EUR', '欧元', 0, 7.8)");
  other.conn().close();
  open(0, [](frmMoney&) {});
  control.myDataPath = other.path();
  QStringList codes;
  open(0, [&](frmMoney& f) {
    for (int i = 0; i < f.List1->count(); ++i) codes << lineCode(f.List1->item(i)->text());
  });
  EXPECT_TRUE(codes.contains("EUR")) << codes.join(' ').toStdString();
  EXPECT_NE(db::FileUse::acquire(other.path(), db::FileUse::Mode::Exclusive), nullptr) << "the set is free";
  // A set that does not open shows no window, least of all on the set of an earlier call.
  control.myDataPath = other.path() + "-missing";
  ui.answer(ui::vbOK);
  control.setAction(0);
  EXPECT_EQ(ui.shownTexts().last(), db::connectionFailedText());
}

TEST_F(MoneyWindow, AChangeStartsFromTheStoredNameAndRateNotTheCutLine) {
  conn().execute("Insert Into Moneys Values ('EUR', '欧洲货币单位欧元区', 0, 12345.5)");
  open(0, [&](frmMoney& f) {
    EXPECT_EQ(f.List1->item(1)->text().right(9), "2345.5000");
    f.cmdChg->click();
    EXPECT_FALSE(f.txtCode->isEnabled());
    EXPECT_EQ(f.txtName->text(), "欧洲货币单位欧元区");
    EXPECT_EQ(f.txtRatio->text(), "12345.5000");
    f.cmdConfirm->setEnabled(true);
    f.cmdConfirm->click();
  });
  EXPECT_EQ(rows("Select moneyName, MoneyRate From Moneys Where MoneyCode='EUR'"), QStringList{"欧洲货币单位欧元区|12345.5"});
}

TEST_F(MoneyWindow, DeletionIsRefusedForTheBaseAndForACurrencyInUse) {
  conn().execute("Insert Into Moneys Values ('USD', '美元', 0, 7)");
  // The template has the entries table once the current-accounts library declares it.
  if (!conn().dialect().tableExists(conn(), "tAccountDetail"))
    conn().execute("Create Table tAccountDetail (fMoneyCode varchar(3))");
  conn().execute("Insert Into tAccountDetail (fMoneyCode) Values ('USD')");
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  open(0, [&](frmMoney& f) {
    f.cmdDel->click();
    f.select(0);
    f.cmdDel->click();
  });
  EXPECT_EQ(ui.shownTexts(), (QStringList{"USD 美元: 确定删除该货币 ?", "[USD]: 已有业务发生,不能删除该货币！",
                                          "本位币 (人民币)：不可删除 !"}));
  EXPECT_EQ(rows("Select Count(*) From Moneys"), QStringList{"2"});
}

TEST_F(MoneyWindow, MonthsBeforeThePeriodAreLockedAndAYearSavesTwelveRows) {
  conn().execute("Insert Into Moneys Values ('USD', '美元', 0, 7)");
  ui.answer(ui::vbOK);   // the period warning of state 1
  ui.answer(ui::vbOK);   // May is empty
  ui.answer(ui::vbOK);   // the save question
  open(1, [&](frmMoney& f) {
    EXPECT_TRUE(f.cmdRatio->isVisible());
    ASSERT_EQ(f.cboYear->currentText(), QString::number(std::max(2004, QDate::currentDate().year())) + " 年");
    f.cboYear->setCurrentIndex(1);   // 2004
    f.cboYear_Click();
    EXPECT_TRUE(f.Grid1->Lock(4, 4));
    EXPECT_FALSE(f.Grid1->Lock(4, 5));
    EXPECT_TRUE(f.Grid1->Lock(3, 12));
    f.cmdRatio->click();
    f.cmdSave->click();   // May to December empty
    for (int r = 5; r <= 12; ++r) f.Grid1->SetText(4, r, "7.2");
    f.cmdSave->click();
    EXPECT_EQ(f.editMode(), 0);
    EXPECT_EQ(f.Grid1->GetText(4, 12), "7.2000");
    f.cboYear->setCurrentIndex(0);   // 2003: every month locked
    f.cboYear_Click();
    EXPECT_TRUE(f.Grid1->Lock(4, 12));
    f.select(0);
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_EQ(f.Grid1->GetText(4, 0), "汇率");
    EXPECT_TRUE(::testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmMoney.png")));
  });
  EXPECT_EQ(ui.shownTexts().at(1), "错误：5月 货币汇率不能为零。");
  EXPECT_EQ(rows("Select Count(*), Min(MoneyMonth), Max(MoneyMonth) From MoneyRates Where MoneyYear=2004"),
            QStringList{"12|1|12"});
}

// A currency or a year's rates being typed are not dropped unasked: Esc, the close box and
// 取消 ask; another year while rates are typed asks, and 取消 keeps the year and the rates.
TEST_F(MoneyWindow, TypedWorkIsAskedAboutBeforeItIsDropped) {
  conn().execute("Insert Into Moneys Values ('USD', '美元', 0, 7)");
  const auto typeCurrency = [](ui::Form& form) {
    auto& f = dynamic_cast<frmMoney&>(form);
    f.cmdAdd->click();
    f.txtCode->setFocus();
    testing::putText(f.txtCode, testing::TextWay::Keys, "EUR");
  };
  for (int round = 0; round < 2; ++round)
    open(0, [&](frmMoney& f) {
      if (round == 0) testing::expectClosesAtOnce(ui, f);
      else testing::expectTypedIsAsked(ui, f, typeCurrency);
    });
  ui.answer(ui::vbOK);  // the period warning of state 1
  open(1, [&](frmMoney& f) {
    QApplication::setActiveWindow(&f);
    f.cboYear->setCurrentIndex(1);  // 2004
    f.cboYear_Click();
    f.cmdRatio->click();
    f.Grid1->SetActiveCell(4, 6);
    f.Grid1->view()->setFocus();
    for (const char* c = "7.3"; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(f.hasUnsavedInput());
    ui.answer(ui::vbCancel);
    f.cboYear->setCurrentIndex(0);
    f.cboYear_Click();
    EXPECT_EQ(f.cboYear->currentIndex(), 1) << "the rates stay under their own year";
    EXPECT_EQ(f.Grid1->number(4, 6), 7.3);
    ui.answer(ui::vbCancel);
    f.cmdSaveCancel->click();
    EXPECT_EQ(f.editMode(), 4);
    ui.answer(ui::vbNo);
    f.cmdSaveCancel->click();
    EXPECT_EQ(f.editMode(), 0);
  });
  EXPECT_EQ(ui.shownTexts().count("是否保存?"), 3 + 3);
  EXPECT_EQ(rows("Select Count(*) From Moneys"), QStringList{"2"});
  EXPECT_EQ(rows("Select Count(*) From MoneyRates"), QStringList{"0"});
}

TEST_F(MoneyWindow, EveryBoxHoldsItsLimitByEveryWayIn) {
  const QString tooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");
  open(0, [&](frmMoney& f) {
    f.cmdAdd->click();
    const testing::LimitCase cases[] = {
        {f.txtCode, "USDX", "USD", true, "EUR"},
        {f.txtCode, "元元", "元", true, "元A"},  // two bytes each
        {f.txtName, QString(11, u'币'), QString(10, u'币'), true, "美元"},
        {f.txtRatio, "1234567890", "123456789", true, "7.1234"},
        {f.txtRatio, "7.1a", "7.1", false, "0.5"},
    };
    for (const testing::LimitCase& c : cases) testing::expectLimitHolds(ui, c, tooSmall);
    ui.answer(ui::vbNo);  // 是否保存?
    f.cmdConfirmCancel->click();
  });
}

}  // namespace
}  // namespace zkMoney
