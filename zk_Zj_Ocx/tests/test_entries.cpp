// Entries: the list with running balances and totals, view tabs, voucher numbers, the
// entry panel's save, audit with the linked fund entry, and the delete guard.
#include "ZjTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "shared/AutoNo.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_Zj_Ocx/mdlEntries.h"
#include "zk_Zj_Ocx/mdlVoucher.h"
#include "zk_Zj_Ocx/tables.h"

#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTest>

namespace zk_Zj_Ocx::test {

class EntryTest : public ZjTest {
 protected:
  static QStringList amounts(frmZj* f, int row) {
    return {f->Grid2->GetText(4, row), f->Grid2->GetText(5, row), f->Grid2->GetText(6, row)};
  }
  static QStringList totals(frmZj* f) {
    QStringList t;
    for (QLineEdit* e : f->txtTotal) t << e->text();
    return t;
  }
};

TEST_F(EntryTest, CustomerBalancesFollowKindAndView) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(a, 0, 1, 100, 30, QStringLiteral("PZ1"), {}, QStringLiteral("2024-03-01"));
  addEntry(a, 0, 2, 50, 50, QStringLiteral("PZ2"), {}, QStringLiteral("2024-03-02"));
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  EXPECT_EQ(amounts(f, 1), (QStringList{"100.00", "30.00", "70.00"}));
  EXPECT_EQ(amounts(f, 2), (QStringList{"-50.00", "-50.00", "70.00"}));
  EXPECT_EQ(totals(f), (QStringList{"100.00", "30.00", "70.00", "50.00", "50.00", "0.00"}));
  f->SSTab2->setCurrentIndex(2);
  EXPECT_EQ(amounts(f, 1), (QStringList{"-100.00", "-30.00", "-70.00"}));
  EXPECT_EQ(f->Grid2->GetText(6, 0), QStringLiteral("应付余额"));
  f->cmdAcntRefresh_Click();  // a load on the payable view gives the same picture
  EXPECT_EQ(amounts(f, 1), (QStringList{"-100.00", "-30.00", "-70.00"}));
  EXPECT_EQ(totals(f)[0], QStringLiteral("100.00"));  // totals do not follow the view
  f->SSTab2->setCurrentIndex(1);
  EXPECT_EQ(amounts(f, 1), (QStringList{"100.00", "30.00", "70.00"}));
  // The panel shows the stored amounts, whatever the list's sign.
  f->showEntry(2);
  EXPECT_EQ(f->txtAcnt2[3]->text(), QStringLiteral("50.00"));
  EXPECT_TRUE(f->optType2[2]->isChecked());
}

// Amounts and balances are listed with two decimals, as the totals are.
TEST_F(EntryTest, AmountsAndBalancesShowTwoDecimals) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(a, 0, 1, 1001.5, 0.25, QStringLiteral("PZ1"), {}, QStringLiteral("2024-03-01"));
  addEntry(a, 0, 2, 0.1, 1001.25, QStringLiteral("PZ2"), {}, QStringLiteral("2024-03-02"));
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  EXPECT_EQ(amounts(f, 1), (QStringList{"1001.50", "0.25", "1001.25"}));
  EXPECT_EQ(amounts(f, 2), (QStringList{"-0.10", "-1001.25", "2002.40"}));
  EXPECT_EQ(totals(f)[0], QStringLiteral("1001.50"));
  f->SSTab2->setCurrentIndex(2);  // the payable view turns the signs, the decimals stay
  EXPECT_EQ(amounts(f, 1), (QStringList{"-1001.50", "-0.25", "-1001.25"}));
  EXPECT_EQ(amountText(-0.001), QStringLiteral("0.00"));
}

TEST_F(EntryTest, FundBalanceIsOpeningPlusInMinusOut) {
  frmZj* f = openAll(1);
  ASSERT_NE(f, nullptr);
  const qint64 cash = f->holderKey();
  conn().execute(QStringLiteral("Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,"
                                "fChecker,fID2,fMoneyCode,fMoneyRate) Values ('2024-03-01',?,1,1,'P1',1,1000,0,'',0,'RMB',1)"),
                 {cash});
  addEntry(cash, 1, 2, 0, 200, QStringLiteral("P2"), QStringLiteral("审核者"));
  f->cmdAcntRefresh_Click();
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  EXPECT_EQ(amounts(f, 1), (QStringList{"1000.00", "", "1000.00"}));
  EXPECT_EQ(amounts(f, 2), (QStringList{"", "-200.00", "800.00"}));
  const QStringList t = totals(f);
  EXPECT_EQ(t[0], QStringLiteral("1000.00"));
  EXPECT_EQ(t[4], QStringLiteral("200.00"));
  EXPECT_EQ(t[5], QStringLiteral("800.00"));
  // Audited rows are grey over every column, the hidden ones too.
  EXPECT_EQ(f->Grid2->BackColor(18, 2), QColor(224, 224, 224));
  EXPECT_NE(f->Grid2->BackColor(1, 1), QColor(224, 224, 224));
}

TEST_F(EntryTest, BalanceRestartsPerHolderKeyEvenUnderOneName) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("同名"));
  const qint64 b = addCard(QStringLiteral("K2"), QStringLiteral("同名"));
  addEntry(a, 0, 1, 100, 0, QStringLiteral("P1"), {}, QStringLiteral("2024-03-01"));
  addEntry(b, 0, 1, 10, 0, QStringLiteral("P2"), {}, QStringLiteral("2024-03-02"));
  addEntry(a, 0, 1, 5, 0, QStringLiteral("P3"), {}, QStringLiteral("2024-03-03"));
  addEntry(999, 0, 1, 1, 0, QStringLiteral("P4"));  // holder gone
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  QStringList balances, holders;
  for (int r = 1; r <= f->Grid2->MaxRows(); ++r) {
    balances << f->Grid2->GetText(6, r);
    holders << f->Grid2->GetText(3, r);
  }
  EXPECT_TRUE(holders.contains(QStringLiteral("(999) - Error")));
  EXPECT_TRUE(balances.contains(QStringLiteral("105.00")));
  EXPECT_TRUE(balances.contains(QStringLiteral("10.00")));
  EXPECT_FALSE(balances.contains(QStringLiteral("110.00")));
  EXPECT_FALSE(balances.contains(QStringLiteral("115.00")));
}

TEST_F(EntryTest, FilterStartsWithEntriesNotYetAudited) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲"));
  addEntry(a, 0, 1, 1, 0, QStringLiteral("A1"));
  addEntry(a, 0, 1, 2, 0, QStringLiteral("A2"), QStringLiteral("某人"));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Grid2->MaxRows(), 1);
  f->chkVerify[1]->click();  // clearing the last ticked box ticks it again
  EXPECT_TRUE(f->chkVerify[1]->isChecked());
  f->chkVerify[0]->setChecked(true);
  f->chkID[0]->setChecked(true);
  f->txtID[0]->setText(QStringLiteral("a2"));
  f->cmdAcntRefresh_Click();
  EXPECT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_EQ(f->Grid2->GetText(2, 1), QStringLiteral("A2"));
  // The selected-holder scope without a holder lists nothing.
  f->OptSelect[2]->setChecked(true);
  f->loadEntries(Cond{QStringLiteral("b.fType1=0 And 1=0"), {}});
  EXPECT_EQ(f->Grid2->MaxRows(), 0);
}

TEST_F(EntryTest, VoucherNumbersFromPatterns) {
  QString p = QStringLiteral("XXXX");
  EXPECT_EQ(getVoucherNo(conn(), QDate(2024, 3, 5), p, 51), QStringLiteral("0001"));
  addEntry(1, 0, 1, 1, 0, QStringLiteral("0041"));
  EXPECT_EQ(getVoucherNo(conn(), QDate(2024, 3, 5), p, 51), QStringLiteral("0042"));
  EXPECT_EQ(getVoucherNo(conn(), QDate(2024, 3, 5), p, -1), QStringLiteral("0001"));
  p = QStringLiteral("zj-yymm-xxx");
  EXPECT_EQ(getVoucherNo(conn(), QDate(2003, 5, 20), p, 51), QStringLiteral("ZJ-0305-001"));
  EXPECT_EQ(p, QStringLiteral("ZJ-YYMM-XXX"));
  p = QStringLiteral("ABC");
  EXPECT_EQ(getVoucherNo(conn(), QDate(2003, 5, 20), p, 51), QString());
  // Counters never wrap to a number in use.
  addEntry(1, 0, 1, 1, 0, QStringLiteral("Q999"));
  p = QStringLiteral("QXXX");
  EXPECT_EQ(getVoucherNo(conn(), QDate(2003, 5, 20), p, 51), QStringLiteral("Q1000"));
  // The delivered patterns of the set's numbering rows; without a row, the fallback.
  EXPECT_EQ(voucherPattern(conn(), 0), QStringLiteral("YYYYMMWLXXXXX"));
  EXPECT_EQ(voucherPattern(conn(), 1), QStringLiteral("YYYYMMZJXXXXX"));
  conn().execute(QStringLiteral("DELETE FROM tVUD_InvSet WHERE fSetNo IN (51, 52)"));
  EXPECT_EQ(voucherPattern(conn(), 0), QStringLiteral("yyyymmPZXXXXX"));
  EXPECT_EQ(voucherPattern(conn(), 1), QStringLiteral("yyyymmPZXXXXX"));
}

TEST_F(EntryTest, NewEntryKeyIsTheRowItsInsertMade) {
  // Another station stores a row of the same voucher and holder right after ours.
  conn().execute(QStringLiteral(
      "Create Trigger otherStation After Insert On tAccountDetail When new.fBrief='ours' Begin "
      "Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fBrief,fID2,fMoneyCode,"
      "fMoneyRate) Values (new.fDate,new.fCompID,new.fType1,new.fType2,new.fAcntNo,0,0,0,'theirs',0,'RMB',1); End"));
  EntryValues v;
  v.date = QDate(2024, 3, 5);
  v.holder = 1;
  v.acntNo = QStringLiteral("PZ7");
  v.moneyA = 5;
  v.brief = QStringLiteral("ours");
  const qint64 key = insertEntry(conn(), v, QString());
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail")), 2);
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select fBrief From tAccountDetail Where fID=?"), {key}),
            QStringLiteral("ours"));
}

TEST_F(EntryTest, TheFirstNewEntryShowsTheCaptionsOfItsKind) {
  const struct {
    int runMode;
    const char* due;
    const char* received;
    const char* link;
  } cases[] = {{0, "应收金额", "实收金额", "帐户进帐"}, {1, nullptr, "进帐金额", nullptr}};
  for (const auto& c : cases) {
    frmZj* f = open(c.runMode);
    ASSERT_NE(f, nullptr);
    f->cmdAction_Click(1);
    EXPECT_EQ(f->lblAcnt2[4]->text(), QString::fromUtf8(c.received)) << c.runMode;
    if (c.due) {
      EXPECT_EQ(f->lblAcnt2[3]->text(), QString::fromUtf8(c.due));
    }
    if (c.link) {
      EXPECT_EQ(f->chkAcntName->text(), QString::fromUtf8(c.link));
    }
    f->unload();
  }
}

TEST_F(EntryTest, NewEntryFromThePanelTakesItsVoucherWhenSaved) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(a, 0, 1, 1, 0, QStringLiteral("202403WL00007"));
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->cmdAction_Click(1);
  EXPECT_EQ(f->panelMode(), 1);
  EXPECT_TRUE(f->picAcnt->isVisible());
  f->dtpAcntDate->setDate(QDate(2024, 3, 9));
  f->dtpAcntDate_LostFocus();
  EXPECT_EQ(f->txtAcnt2[1]->text(), QStringLiteral("202403WL00008"));
  QDir().mkpath(QStringLiteral(ZK_SCREENS_DIR));
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/zk_Zj_Ocx_panel.png")));
  // Both amounts 0: asked for them.
  ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入 [应收金额/实收金额] !"));
  f->txtAcnt2[3]->setText(QStringLiteral("100"));
  // Another station took 00008 meanwhile: the save takes the next free number.
  addEntry(a, 0, 1, 1, 0, QStringLiteral("202403WL00008"));
  ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("甲公司:票号[202403WL00009] 帐目新增执行完毕！"));
  db::Recordset rs = conn().open(QStringLiteral(
      "Select fMoneyA,fMoneyB,fType1,fType2,coalesce(fChecker,''),fUser From tAccountDetail Where fAcntNo='202403WL00009'"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toDouble(), 100);
  EXPECT_EQ(rs[1].toDouble(), 0);
  EXPECT_EQ(rs[2].toLong(), 0);
  EXPECT_EQ(rs[3].toLong(), 1);
  EXPECT_EQ(rs[4].toString(), QString());
  EXPECT_EQ(rs[5].toString(), kOwner);
  // The panel is ready for the next entry.
  EXPECT_EQ(f->panelMode(), 1);
  EXPECT_EQ(f->txtAcnt2[1]->text(), QString());
}

TEST_F(EntryTest, AuditBooksTheLinkedFundEntryAndUnauditRemovesIt) {
  frmZj* funds = openAll(1);  // makes the default accounts
  ASSERT_NE(funds, nullptr);
  funds->unload();
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  conn().execute(QStringLiteral("Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,"
                                "fChecker,fID2,fMoneyCode,fMoneyRate,fUser) Values "
                                "('2024-03-05',?,0,1,'V1',0,300,250,'',2,'RMB',1,'u')"),
                 {a});
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->cmdAction_Click(4);
  ASSERT_EQ(f->panelMode(), 4);
  EXPECT_TRUE(f->chkAcntName->isChecked());
  ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  EXPECT_TRUE(ui_.shown().back().text.endsWith(QStringLiteral("同时，系统已经自动产生相同票号的[帐户进帐凭证] 。")));
  db::Recordset rs = conn().open(QStringLiteral(
      "Select fCompID,fType2,fAcntNo,fMoneyA,fMoneyB,fBrief,fID2,fDate From tAccountDetail Where fType1=1"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toLong(), 2);
  EXPECT_EQ(rs[1].toLong(), 1);
  EXPECT_EQ(rs[2].toString(), QStringLiteral("V1"));
  EXPECT_EQ(rs[3].toDouble(), 0);
  EXPECT_EQ(rs[4].toDouble(), 250);
  EXPECT_EQ(rs[5].toString(), QStringLiteral("挂入-甲公司"));
  const qint64 linkedTo = rs[6].toLong();
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select fChecker From tAccountDetail Where fID=?"), {linkedTo}), kOwner);

  // The fund entry audited too: the un-audit is refused and nothing changes.
  conn().execute(QStringLiteral("Update tAccountDetail Set fChecker='出纳' Where fType1=1"));
  f->showEntry(f->Grid2->ActiveRow());
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  EXPECT_EQ(ui_.shown().back().text,
            QStringLiteral("该往来帐目的关联[帐户进帐]也已经审核，必须先“反审核”关联帐户 !\n\n操作取消！"));
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail"), QStringLiteral("fChecker<>''")), 2);

  conn().execute(QStringLiteral("Update tAccountDetail Set fChecker='' Where fType1=1"));
  for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail"), QStringLiteral("fType1=1")), 0);
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select fChecker From tAccountDetail Where fID=?"), {linkedTo}),
            QString());
}

TEST_F(EntryTest, EntriesOfApprovedBillsCannotBeDeleted) {
  conn().execute(QStringLiteral("Insert Into tVUD_CkDj01 (fInvID,fInvNo,fInvSHR,fKhID) Values (2,'B1','经理',0)"));
  EXPECT_FALSE(deleteEntryAllowed(conn(), 0, QStringLiteral("B1"), 100));
  EXPECT_TRUE(deleteEntryAllowed(conn(), 0, QStringLiteral("B1"), 0));
  EXPECT_FALSE(deleteEntryAllowed(conn(), 1, QStringLiteral("B1"), 0));
  EXPECT_TRUE(deleteEntryAllowed(conn(), 1, QStringLiteral("B2"), 0));

  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲"));
  conn().execute(QStringLiteral("Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,"
                                "fInvID,fChecker,fID2,fMoneyCode,fMoneyRate) Values "
                                "('2024-03-05',?,0,1,'V1',0,300,0,'B1','',0,'RMB',1)"),
                 {a});
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->cmdAction_Click(3);
  ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  EXPECT_EQ(ui_.shown().back().text,
            QStringLiteral("该相关单号（B1）已经审核，不可删除。操作取消！\n\n请在【仓库管理】中，反审核<相关单号>，系统自动删除本帐目凭证！"));
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail")), 1);
}

TEST_F(EntryTest, FundPanelOpeningEntryAndCurrency) {
  // Beside the base currency a new set has.
  conn().execute(QStringLiteral("Insert Into Moneys (MoneyCode,moneyName,MoneyType,MoneyRate) Values ('USD','美元',0,7.1)"));
  frmZj* f = openAll(1);
  ASSERT_NE(f, nullptr);
  // The base currency first; the list shows that currency's entries.
  EXPECT_EQ(f->cboHb2->currentText(), QStringLiteral("RMB"));
  f->cmdAction_Click(1);
  EXPECT_FALSE(f->txtAcnt2[3]->isVisible());
  f->cboHb->setCurrentIndex(1);
  f->cboHb_Click();
  EXPECT_EQ(f->txtHbRate->text(), QStringLiteral("7.1000"));
  ui_.answer(ui::vbOK);
  f->txtAcnt2[1]->setText(QStringLiteral("F1"));
  f->cmdAcntSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入 [进帐金额] !"));
  f->optType2[2]->setChecked(true);
  f->optType2_Click();
  f->chkAcntInit->setChecked(true);
  f->chkAcntInit_Click();
  EXPECT_TRUE(f->optType2[1]->isChecked());
  EXPECT_TRUE(f->txtAcnt2[3]->isVisible());
  EXPECT_EQ(f->lblAcnt2[3]->text(), QStringLiteral("期初金额"));
  f->txtAcnt2[3]->setText(QStringLiteral("1000"));
  ui_.answer(ui::vbOK);
  f->cmdAcntSave_Click();
  db::Recordset rs = conn().open(QStringLiteral("Select fInit,fMoneyA,fType1,fMoneyCode,fMoneyRate From tAccountDetail"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toLong(), 1);
  EXPECT_EQ(rs[1].toDouble(), 1000);
  EXPECT_EQ(rs[2].toLong(), 1);
  EXPECT_EQ(rs[3].toString(), QStringLiteral("USD"));
  EXPECT_DOUBLE_EQ(rs[4].toDouble(), 7.1);
}

// Records what the window hands the print control.
class FakePrinter : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& v) override {
    (*props)[name.toLower()] = v;
    return true;
  }
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override {
    *vars = property("PFunt").toStringList();
    *rows = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>())->MaxRows();
    return {};
  }
  QHash<QString, vb::Variant>* props = nullptr;
  QStringList* vars = nullptr;
  int* rows = nullptr;
};

TEST_F(EntryTest, PrintsHandTheTotalsTitleAndCategory) {
  QHash<QString, vb::Variant> props;
  QStringList vars;
  int rows = 0;
  com::ScopedFactory printer(QStringLiteral("zkPrint_ADO.zkPrint"), [&] {
    auto p = std::make_unique<FakePrinter>();
    p->props = &props;
    p->vars = &vars;
    p->rows = &rows;
    return p;
  });
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲"));
  addEntry(a, 0, 1, 120, 0);
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->SSTab2->setCurrentIndex(2);
  f->cmdPrint_Click();
  EXPECT_EQ(props.value("myname").toString(), QStringLiteral("往来总帐清单"));
  EXPECT_EQ(props.value("tabletype").toString(), QStringLiteral("zkzj_0"));
  EXPECT_EQ(props.value("graphics").toLong(), 1);
  EXPECT_EQ(vars.size(), 16);
  EXPECT_EQ(vars.mid(0, 2), (QStringList{"应收金额:", "120.00"}));
  EXPECT_EQ(vars.mid(12), (QStringList{"日期", "全部", "客户", "全部客户"}));
  EXPECT_EQ(rows, 1);
  // The new task's page names what is printed and prints the totals below the list.
  auto lines = [this](const QString& task) {
    QStringList out;
    for (db::Recordset rs = conn().open(QStringLiteral("Select fTabType,fRow,fContent From tPntSetDetail Where "
                                                       "fPrintTask=? Order By fTabType,fRow"),
                                        {task});
         !rs.EOF_(); rs.MoveNext())
      out << rs[0].toString() + u'/' + rs[1].toString() + u' ' + rs[2].toString();
    return out;
  };
  EXPECT_EQ(lines(QStringLiteral("往来总帐清单")),
            (QStringList{"0/1 {公司名}", "0/2 {表单名}", "0/3 日期:{日期}  客户:{客户}",
                         "1/1 应收金额:{应收金额:}  实收金额:{实收金额:}  应收余额:{应收余额:}",
                         "1/2 应付金额:{应付金额:}  实付金额:{实付金额:}  应付余额:{应付余额:}"}));
  // The totals are the whole list's: the new task prints its page foot on the last page only.
  const auto lastPageOnly = [this](const QString& task) {
    return db::getSqlValue(conn(), QStringLiteral("Select fPaperSize From tPntSet Where fPrintTask=?"), {task}).toInt();
  };
  EXPECT_EQ(lastPageOnly(QStringLiteral("往来总帐清单")), 1);
  conn().execute(QStringLiteral("Update tPntSet Set fPaperSize=0 Where fPrintTask='往来总帐清单'"));
  // One holder over a range of dates.
  f->chkDate[0]->setChecked(true);
  f->dtpDate[0]->setDate(QDate(2024, 3, 1));
  f->chkDate[1]->setChecked(true);
  f->dtpDate[1]->setDate(QDate(2024, 3, 31));
  f->OptSelect[2]->click();
  ASSERT_EQ(f->Grid2->MaxRows(), 1);
  conn().execute(QStringLiteral("Update tPntSetDetail Set fContent='{日期}' Where fPrintTask='往来总帐清单' And fRow=3"));
  f->cmdPrint_Click();
  EXPECT_EQ(vars.mid(12), (QStringList{"日期", "2024-03-01 至 2024-03-31", "客户", "甲"}));
  EXPECT_EQ(lines(QStringLiteral("往来总帐清单")).at(2), "0/3 {日期}") << "the user's lines stay";
  EXPECT_EQ(lastPageOnly(QStringLiteral("往来总帐清单")), 0) << "and his settings";
  f->chkDate[0]->setChecked(false);
  f->cmdPrint_Click();
  EXPECT_EQ(vars.at(13), "至 2024-03-31");
  f->chkDate[0]->setChecked(true);
  f->chkDate[1]->setChecked(false);
  f->cmdPrint_Click();
  EXPECT_EQ(vars.at(13), "2024-03-01 起");
  f->cmdKhPrint_Click();
  EXPECT_EQ(props.value("myname").toString(), QStringLiteral("客户列表清单"));
  EXPECT_EQ(props.value("tabletype").toString(), QString());
  EXPECT_EQ(props.value("graphics").toLong(), 0);

  frmZj* g = openAll(1);
  ASSERT_NE(g, nullptr);
  addEntry(g->holderKey(), 1, 1, 0, 5);
  g->cmdAcntRefresh_Click();
  g->cmdPrint_Click();
  EXPECT_EQ(props.value("myname").toString(), QStringLiteral("进出总帐清单"));
  EXPECT_EQ(props.value("tabletype").toString(), QStringLiteral("zkzj_1"));
  EXPECT_EQ(vars.size(), 12);
  EXPECT_EQ(vars.mid(8), (QStringList{"日期", "全部", "帐户", "全部帐户"}));
  EXPECT_EQ(lines(QStringLiteral("进出总帐清单")).mid(3),
            QStringList{"1/1 期初金额:{期初金额:}  进帐金额:{进帐金额:}  出帐金额:{出帐金额:}  帐户余额:{帐户余额:}"});
  EXPECT_EQ(lastPageOnly(QStringLiteral("进出总帐清单")), 1);
  f->unload();
}

TEST_F(EntryTest, PrintWithoutThePrintControlSaysSo) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲"));
  addEntry(a, 0, 1, 1, 0);
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  com::ScopedFactory none(QStringLiteral("zkPrint_ADO.zkPrint"), {});
  ui_.answer(ui::vbOK);
  f->cmdPrint_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印组件尚未安装,无法打印 !"));
}

// ---------------------------------------------------------------- two stations

// One station's part of the race: ZJ_RACE_DB names the database, ZJ_RACE_N the entries;
// with ZJ_RACE_TYPED the numbers M1 to Mn are typed, each tried by both stations.
TEST(VoucherRaceWorker, SavesEntries) {
  const QString database = qEnvironmentVariable("ZJ_RACE_DB");
  if (database.isEmpty()) GTEST_SKIP() << "run by VoucherRace";
  testing::PgFixture probe;  // only for the server's address
  std::shared_ptr<db::Connection> conn;
  ASSERT_EQ(db::openConnection(1, conn, probe.server(), probe.password(), probe.user(), database), 1);
  const int n = qEnvironmentVariable("ZJ_RACE_N").toInt();
  const bool typed = qEnvironmentVariableIsSet("ZJ_RACE_TYPED");
  for (int i = 0; i < n; ++i) {
    EntryValues v;
    v.date = QDate(2024, 3, 5);
    v.holder = 1;
    v.moneyB = 1;
    if (!typed) {
      insertEntry(*conn, v, QStringLiteral("yyyymmPZXXXXX"));
      continue;
    }
    v.acntNo = QStringLiteral("M%1").arg(i + 1);
    try {
      insertEntry(*conn, v);
    } catch (const VoucherTaken&) {
      // the other station stored it first
    }
  }
}

// Two stations save at once, with the numbers proposed and with the same numbers typed: every
// number is stored once.
TEST(VoucherRace, TwoStationsNeverShareANumber) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  for (const db::TableDecl& t : tables()) db::ensureTable(pg.conn(), t);
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "proposed");
    pg.conn().execute(QStringLiteral("Delete From tAccountDetail"));
    QProcess p1, p2;
    for (QProcess* p : {&p1, &p2}) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("ZJ_RACE_DB"), pg.database());
      env.insert(QStringLiteral("ZJ_RACE_N"), typed ? QStringLiteral("300") : QStringLiteral("500"));
      if (typed) env.insert(QStringLiteral("ZJ_RACE_TYPED"), QStringLiteral("1"));
      p->setProcessEnvironment(env);
      p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=VoucherRaceWorker.*")});
    }
    for (QProcess* p : {&p1, &p2}) {
      ASSERT_TRUE(p->waitForFinished(300000));
      EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    db::Recordset rs = pg.conn().open(QStringLiteral("Select count(*), count(distinct fAcntNo) From tAccountDetail"));
    EXPECT_EQ(rs[0].toLong(), typed ? 300 : 1000);
    EXPECT_EQ(rs[1].toLong(), typed ? 300 : 1000);
  }
}

// The panel's save refuses a quote as leaving its box does, by keys: Alt+S from the summary
// with a quote in it says so once and stores nothing; a quote in a box the user is not in
// is named by the save and the focus goes there; mended, the entry is stored.
TEST_F(EntryTest, TheSaveRefusesAQuoteAsLeavingItsBoxDoes) {
  addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  auto typeInto = [](QLineEdit* box, const QString& keys) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    for (const QChar c : keys)
      if (c.unicode() < 128)
        QTest::keyClicks(box, QString(c));
      else
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
  };
  auto alt = [f](Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(f), key,
                    Qt::AltModifier);
    QTest::qWait(250);   // the shortcut's click shows itself first
  };
  auto stored = [this] { return db::getSqlValue(conn(), QStringLiteral("Select count(*) From tAccountDetail")).toInt(); };
  const QString quoteMessage = QStringLiteral("文本错误: 文本中不可含有<引号>或<单引号> !");
  alt(Qt::Key_N);
  ASSERT_EQ(f->panelMode(), 1);
  typeInto(f->txtAcnt2[4], QStringLiteral("100"));
  ASSERT_FALSE(f->txtAcnt2[1]->text().isEmpty()) << "leaving the date proposes the voucher number";
  ui_.answer(ui::vbOK);
  typeInto(f->txtAcnt2[6], QStringLiteral("引号'测试\"; x"));
  alt(Qt::Key_S);
  ASSERT_EQ(ui_.shownTexts().size(), 1) << "one message for one try";
  EXPECT_TRUE(ui_.shownTexts()[0].endsWith(quoteMessage)) << ui_.shownTexts()[0].toStdString();
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(QApplication::focusWidget(), f->txtAcnt2[6]);

  typeInto(f->txtAcnt2[6], QStringLiteral("ok"));
  f->txtAcnt2[7]->setText(QStringLiteral("D'1"));   // put there without the box being entered
  ui_.answer(ui::vbOK);
  alt(Qt::Key_S);
  EXPECT_EQ(ui_.shownTexts().mid(1), QStringList{QStringLiteral("[单号] ") + quoteMessage});
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(QApplication::focusWidget(), f->txtAcnt2[7]);

  typeInto(f->txtAcnt2[7], QStringLiteral("D1"));
  ui_.answer(ui::vbOK);
  alt(Qt::Key_S);
  ASSERT_EQ(ui_.shownTexts().size(), 3);
  EXPECT_TRUE(ui_.shownTexts().back().endsWith(QStringLiteral("帐目新增执行完毕！"))) << ui_.shownTexts().back().toStdString();
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select fBrief From tAccountDetail Where fInvID='D1'")), QStringLiteral("ok"));
}

// A message box or a menu that takes the focus leaves no box: the box with a quote is not
// checked again behind the save's own message, only when the clerk moves on in the window.
TEST_F(EntryTest, FocusTakenByAnotherWindowLeavesNoBox) {
  addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->cmdAction_Click(1);
  ASSERT_EQ(f->panelMode(), 1);
  QLineEdit* brief = f->txtAcnt2[6];
  brief->setText(QStringLiteral("引号'测试"));
  for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(brief, &out);
  }
  EXPECT_TRUE(ui_.shownTexts().isEmpty());
  ui_.answer(ui::vbOK);
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(brief, &tab);
  EXPECT_EQ(ui_.shownTexts().size(), 1);
}

// Esc with a quote left in 摘要 asks only whether to save what was typed; 否 closes the panel and
// the quote is not refused again: the box goes with the panel, it is not left for another box.
// The window stays open and the next entry starts clean.
TEST_F(EntryTest, EscAfterARefusedQuoteClosesThePanelWithoutTheMessageAgain) {
  addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  frmZj* f = openAll(0);
  ASSERT_NE(f, nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    if (mode == 2) addEntry(f->holderKey(), 0, 1, 10, 0), f->cmdAcntRefresh_Click();
    f->cmdAction_Click(mode);
    ASSERT_EQ(f->panelMode(), mode);
    QLineEdit* brief = f->txtAcnt2[6];
    QTest::mouseClick(brief, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), brief);
    QTest::keyClicks(brief, QStringLiteral("a'b"));
    const qsizetype before = ui_.shownTexts().size();
    ui_.answer(ui::vbOK);
    QTest::keyClick(brief, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(ui_.shownTexts().size(), before + 1);
    ASSERT_EQ(QApplication::focusWidget(), brief) << "the refused box keeps the focus";
    ui_.answer(ui::vbNo);
    QTest::keyClick(brief, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(ui_.shownTexts().mid(before + 1), QStringList{QStringLiteral("是否保存?")})
        << ui_.shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(f->picAcnt->isVisible());
    EXPECT_EQ(f->panelMode(), 0);
    EXPECT_TRUE(f->isVisible()) << "Esc closes the panel, not the window";
  }
  f->cmdAction_Click(1);
  EXPECT_EQ(f->txtAcnt2[6]->text(), QString());
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select count(*) From tAccountDetail")).toInt(), 1);
}

}  // namespace zk_Zj_Ocx::test
