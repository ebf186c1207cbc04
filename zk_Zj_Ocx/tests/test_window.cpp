// The control and the window frame: opening, captions, tabs, rights.
#include "ZjTest.h"

#include "grid/Grid.h"
#include "com/Registry.h"
#include "settings/Settings.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace zk_Zj_Ocx::test {

using WindowTest = ZjTest;

// Property names are matched without regard to case: alerttype and AlertType reach the same
// property, as do MYNAME and myName. A put of AlertType is accepted, yet the 5 put here reads back
// as 0, so a true result from setProp does not mean that the value was kept. An unknown name is
// refused with false.
TEST_F(WindowTest, PutsStoreAndAlertTypeReadsZero) {
  zkVud_Zj c;
  EXPECT_TRUE(c.setProp(QStringLiteral("alerttype"), 5));
  EXPECT_EQ(c.getProp(QStringLiteral("AlertType")).toLong(), 0);
  EXPECT_TRUE(c.setProp(QStringLiteral("MYNAME"), QStringLiteral("甲")));
  EXPECT_EQ(c.getProp(QStringLiteral("myName")).toString(), QStringLiteral("甲"));
  EXPECT_EQ(zkVud_Zj::dispId(QStringLiteral("refresh")), 0x60030011);
  EXPECT_EQ(zkVud_Zj::dispId(QStringLiteral("Default")), 0x68030000);
  EXPECT_FALSE(c.setProp(QStringLiteral("NoSuch"), 1));
  // The password never goes into the stored properties.
  c.setPassword(QStringLiteral("secret"));
  c.setUserPath(QStringLiteral("/x.mdb"));
  EXPECT_FALSE(c.writeProperties().contains(QStringLiteral("Password")));
  // The path must be present under its own name, so a property set that came back empty could not
  // pass for one that merely leaves the password out.
  EXPECT_EQ(c.writeProperties().value(QStringLiteral("UserPath")).toString(), QStringLiteral("/x.mdb"));
}

// A fresh control with no path set has nothing to open, so refresh must return quietly: no window,
// and no message box either.
TEST_F(WindowTest, EmptyUserPathOpensNothing) {
  zkVud_Zj c;
  c.refresh(0, 0);
  EXPECT_EQ(c.lastWindow(), nullptr);
  EXPECT_TRUE(ui_.shown().empty());
}

// Run mode 9 is reported under the fund title here, although
// RunModeNineSelectsTheCardAndSearchesItsName finds State 0, the customers' state, once a window
// does open in that mode. The message and the window state therefore have to be checked separately
// for each run mode.
TEST_F(WindowTest, AccountSetWithoutEntriesTableReportsAnEarlyVersion) {
  conn().execute(QStringLiteral("Drop Table tAccountDetail"));
  const struct {
    int runMode;
    const char* title;
  } cases[] = {{0, "客户往来帐管理系统"}, {1, "资金帐户管理系统"}, {9, "资金帐户管理系统"}};
  for (const auto& c : cases) {
    // The answer is queued first because the box comes up inside open, before the test gets
    // control back.
    ui_.answer(ui::vbOK);
    EXPECT_EQ(open(c.runMode), nullptr);
    // This has to be an ASSERT: back() on an empty list is undefined, so the test must stop here
    // if no box was shown.
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("系统数据库 ") + accountSet_.path() +
                                           QStringLiteral(" 属早期版本，无 [") + QString::fromUtf8(c.title) +
                                           QStringLiteral("] 功能。请升级系统！"));
    // The mask keeps the icon bits of the style and drops the button and default-button bits. With
    // vbCritical at 16, a style of 17 would still give 17 & 0xF0 = 16.
    EXPECT_EQ(ui_.shown().back().style & 0xF0, ui::vbCritical);
  }
}

// The stored DataPath wins over the path the host set. The host's path leads nowhere, so a window
// can open only through the setting, and UserPath then reads back the path really used, not the
// one put in.
TEST_F(WindowTest, TaskDataPathReplacesTheAccountSet) {
  settings::SaveSetting(QStringLiteral("belmoth"), QStringLiteral("zkTask"), QStringLiteral("DataPath"),
                        accountSet_.path());
  control_.setUserPath(QStringLiteral("/nowhere/else.mdb"));
  ASSERT_NE(open(0), nullptr);
  EXPECT_EQ(control_.UserPath(), accountSet_.path());
}

TEST_F(WindowTest, CustomerAndFundWindowsShowTheirTitlesAndTabs) {
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->State(), 0);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("客户往来帐管理系统"));
  EXPECT_EQ(f->SSTab1->tabText(0), QStringLiteral("客户列表"));
  EXPECT_EQ(f->SSTab1->tabText(1), QStringLiteral("客户管理"));
  EXPECT_EQ(f->SSTab1->tabText(2), QStringLiteral("条件查询"));
  EXPECT_TRUE(f->SSTab1->isTabVisible(2));
  EXPECT_EQ(f->SSTab2->tabText(0), QStringLiteral("往来总帐"));
  EXPECT_EQ(f->SSTab2->tabText(1), QStringLiteral("应收/实收"));
  EXPECT_EQ(f->SSTab2->tabText(2), QStringLiteral("应付/实付"));
  EXPECT_EQ(f->cmdAction[3]->text(), QStringLiteral("帐目删除(&D)"));
  EXPECT_EQ(f->voucherPatternText(), QStringLiteral("YYYYMMWLXXXXX"));
  EXPECT_EQ(f->widthTw(), 12000);
  // The folder is made first because the screenshots are written into it; mkpath also succeeds
  // when the folder already exists.
  QDir().mkpath(QStringLiteral(ZK_SCREENS_DIR));
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/zk_Zj_Ocx_customers.png")));

  // Run mode 11 gives State 1, so the run mode and the state are different numbers.
  frmZj* g = open(11);
  ASSERT_NE(g, nullptr);
  EXPECT_NE(f, g);  // a second window beside the first
  EXPECT_EQ(g->State(), 1);
  EXPECT_EQ(g->windowTitle(), QStringLiteral("资金帐户管理系统"));
  EXPECT_EQ(g->SSTab1->tabText(0), QStringLiteral("帐户列表"));
  EXPECT_FALSE(g->SSTab1->isTabVisible(2));
  EXPECT_EQ(g->SSTab2->tabText(0), QStringLiteral("进出总帐"));
  EXPECT_FALSE(g->SSTab2->isTabVisible(1));
  EXPECT_FALSE(g->SSTab2->isTabVisible(2));
  // isVisibleTo asks whether the label would show if the window were shown, so it tests that the
  // label itself is hidden, whatever the window's own state is.
  EXPECT_FALSE(g->lblTotal[2]->isVisibleTo(g));
  EXPECT_EQ(g->lblTotal[5]->text(), QStringLiteral("帐户余额:"));
  EXPECT_TRUE(testing::grabPng(*g, QStringLiteral(ZK_SCREENS_DIR "/zk_Zj_Ocx_funds.png")));
  f->unload();
}

// The application title is shared by the whole process. Opening a ledger window must leave the
// host's title alone, while boxes raised by the library's own code, such as checkNoQuote refusing
// a quote, carry the library's title.
TEST_F(WindowTest, TheLibrarysTitleStaysItsOwn) {
  const QString hostTitle = ui::appTitle();
  ui::setAppTitle(QStringLiteral("主程序"));
  ASSERT_NE(open(0), nullptr);
  EXPECT_EQ(ui::appTitle(), QStringLiteral("主程序"));
  ui_.answer(ui::vbOK);
  ui::MsgBox(QStringLiteral("host"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("主程序"));
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(checkNoQuote(QStringLiteral("a'b"), 0));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("客户往来帐管理系统"));
  // The title outlives this test, so the former one is put back for the tests that run after it.
  ui::setAppTitle(hostTitle);
}

// The name 公司 occurs in both cards, so the search lists two rows and cannot single one out; the
// task ID decides which holder is selected and shown.
TEST_F(WindowTest, RunModeNineSelectsTheCardAndSearchesItsName) {
  addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  const qint64 b = addCard(QStringLiteral("K2"), QStringLiteral("乙公司"));
  control_.setMyTaskID(int32_t(b));
  control_.setMyName(QStringLiteral("公司"));
  frmZj* f = open(9);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->State(), 0);
  EXPECT_EQ(f->Grid1->MaxRows(), 2);  // no longer limited to customers with entries
  EXPECT_EQ(f->holderKey(), b);
  EXPECT_EQ(f->txtAcnt[1]->text(), QStringLiteral("乙公司"));
}

// Each call saves the setting before it opens a new window, then unloads that window. Value 1
// takes the names from tRsBasic if that table exists and falls back to the operators if not; value
// 0 takes the operators even when the table is there.
TEST_F(WindowTest, HandlerBoxListsThePersonnelFileWhenChosenAndPresent) {
  const auto handlers = [this](const char* jbrFrom) {
    settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zk2000"), QStringLiteral("JbrFrom"), QString::fromUtf8(jbrFrom));
    frmZj* f = open(0);
    QStringList items;
    if (f) {
      for (int i = 0; i < f->cboDoneMan->count(); ++i) items << f->cboDoneMan->itemText(i);
      EXPECT_TRUE(f->cboDoneMan->currentText().isEmpty());
      f->unload();
    }
    return items;
  };
  conn().execute(QStringLiteral("DROP TABLE IF EXISTS tRsBasic"));
  EXPECT_TRUE(handlers("1").contains(kOwner));  // no personnel file: the operators

  // Code order 001 to 003, pinyin order 李, 王, 张.
  conn().execute(QStringLiteral("CREATE TABLE tRsBasic (fCode VARCHAR(10), fName VARCHAR(10))"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName) VALUES ('001', '张伟'), ('002', '王芳'), ('003', '李娜')"));
  EXPECT_EQ(handlers("1"), QStringList({QStringLiteral("李娜"), QStringLiteral("王芳"), QStringLiteral("张伟")}));
  const QStringList operators = handlers("0");
  EXPECT_TRUE(operators.contains(kOwner));
  EXPECT_FALSE(operators.contains(QStringLiteral("李娜")));
}

TEST_F(WindowTest, RightsStringEnablesEachActionByItsPosition) {
  // mnuZjComp has SerialNo 141: positions 142-146 guard add, modify, delete, audit, print.
  QString power(600, QLatin1Char('0'));
  // Positions count from 1 and string indexes from 0, so position 142 is power[141]. Position 144
  // stays "0", which is why only cmdAction[3] is expected to be off among the four.
  for (int pos : {142, 143, 145, 146}) power[pos - 1] = u'1';
  // The user must not be the owner, who holds every right whatever the string says.
  control_.setUserName(QStringLiteral("clerk"));
  control_.setMyPower(power);
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->cmdAction[1]->isEnabled());
  EXPECT_TRUE(f->cmdAction[2]->isEnabled());
  EXPECT_FALSE(f->cmdAction[3]->isEnabled());
  EXPECT_TRUE(f->cmdAction[4]->isEnabled());
  EXPECT_TRUE(f->cmdPrint->isEnabled());
  // Card rights are all "0" here: the holder actions are off.
  EXPECT_FALSE(f->mnuKhManage[1]->isEnabled());
  f->unload();

  // Fund accounts: mnuZjAcnt (151) guards the accounts' add, modify and delete as well.
  power.fill(u'0');
  // 152 is 151 + 1 (add) and 154 is 151 + 3 (delete). Position 153 stays "0" and turns off modify
  // for both the accounts and the entries.
  for (int pos : {152, 154}) power[pos - 1] = u'1';
  control_.setMyPower(power);
  frmZj* g = open(1);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->mnuKhManage[1]->isEnabled());
  EXPECT_FALSE(g->mnuKhManage[2]->isEnabled());
  EXPECT_TRUE(g->mnuKhManage[3]->isEnabled());
  EXPECT_FALSE(g->cmdAction[2]->isEnabled());
  EXPECT_FALSE(g->cmdKhPrint->isEnabled());
}

// With every position "0", the enabled actions can come only from who the user is, not from the
// rights string.
TEST_F(WindowTest, OwnerHoldsEveryRight) {
  control_.setMyPower(QString(600, QLatin1Char('0')));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(f->cmdAction[size_t(i)]->isEnabled());
  EXPECT_TRUE(f->mnuKhManage[3]->isEnabled());
  EXPECT_TRUE(f->cmdKhPrint->isEnabled());
}

TEST_F(WindowTest, MemoFrameTakesItsRoomFromTheEntrySide) {
  frmZj* f = open(1);
  ASSERT_NE(f, nullptr);
  // The size is above the minimum of 12000 by 8565, so it is taken as given and the positions
  // below can be measured from it.
  f->setSizeTw(15000, 9000);
  const QRect grid = ui::rectTw(f->Grid2), filter = ui::rectTw(f->fraFilter);
  // QRect::right() is left + width - 1, hence the + 1: the true edge is expected at 14940.
  EXPECT_EQ(ui::rectTw(f->Grid2).right() + 1, 15000 - 60);
  f->cmdKhMemo_Click();
  // The filter moves up and the grid shrinks by this same amount, the memo frame's height less 60,
  // so the two keep their distance from each other.
  const int m = ui::rectTw(f->fraKhMemo).height() - 60;
  EXPECT_EQ(ui::rectTw(f->fraFilter).top(), filter.top() - m);
  EXPECT_EQ(ui::rectTw(f->Grid2).height(), grid.height() - m);
  f->cmdCancel_Click();
  EXPECT_EQ(ui::rectTw(f->Grid2).height(), grid.height());
  // Below the minimum size the window goes back to it.
  f->setSizeTw(11000, 8000);
  EXPECT_EQ(f->widthTw(), 12000);
  EXPECT_EQ(f->heightTw(), 8565);
}

}  // namespace zk_Zj_Ocx::test

namespace zk_Zj_Ocx::test {

// The table is rebuilt without fID2, and opening the window must add that column.
TEST_F(WindowTest, OlderAccountSetGetsTheLinkColumnOnOpen) {
  conn().execute(QStringLiteral("Drop Table tAccountDetail"));
  conn().execute(QStringLiteral("Create Table tAccountDetail (fID integer primary key, fDate varchar(10), fCompID integer,"
                                " fType1 integer, fType2 integer, fAcntNo varchar(20), fInit integer, fMoneyA real,"
                                " fMoneyB real, fBrief varchar(50), fInvID varchar(20), fOrderID varchar(20),"
                                " fUser varchar(20), fDoneman varchar(20), fChecker varchar(20), fMoneyCode varchar(10),"
                                " fMoneyRate real, fOwn varchar(5))"));
  // The row goes in before the window opens, so its fOwn value survives only if the upgrade keeps
  // existing rows and foreign columns.
  conn().execute(QStringLiteral("Insert Into tAccountDetail (fID,fAcntNo,fOwn) Values (1,'A','x')"));
  ASSERT_NE(open(0), nullptr);
  EXPECT_TRUE(conn().dialect().columnExists(conn(), QStringLiteral("tAccountDetail"), QStringLiteral("fID2")));
  // What the library does not know stays.
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select fOwn From tAccountDetail Where fID=1")), QStringLiteral("x"));
}

// The login the window asks for when the host passed no user.
class FakeUser : public com::Control {
 public:
  // Accepts any name and files it in lower case; getProp does not read these values back but gives
  // fixed answers.
  bool setProp(const QString& name, const vb::Variant& v) override {
    props[name.toLower()] = v;
    return true;
  }
  vb::Variant getProp(const QString& name) const override {
    if (name.compare(QLatin1String("UserName"), Qt::CaseInsensitive) == 0) return QStringLiteral("clerk");
    if (name.compare(QLatin1String("myPower"), Qt::CaseInsensitive) == 0) {
      QString p(600, QLatin1Char('0'));
      p[141] = u'1';  // add entries (141 + 1)
      return p;
    }
    if (name.compare(QLatin1String("ZgName"), Qt::CaseInsensitive) == 0) return kOwner;
    return {};
  }
  // Counts every call, whatever method is named.
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override {
    ++*refreshes;
    return {};
  }
  QHash<QString, vb::Variant> props;
  // Points to a counter owned by the test, so the count can still be read after the control is
  // gone. It must be set before the first call, which the factory does.
  int* refreshes = nullptr;
};

TEST_F(WindowTest, WithoutAUserTheWindowLogsInThroughTheUsersControl) {
  int refreshes = 0;
  // The factory has to be registered before open, since the login happens during it.
  com::ScopedFactory user(QStringLiteral("zkUser_ADO.zkUser"), [&refreshes] {
    auto u = std::make_unique<FakeUser>();
    u->refreshes = &refreshes;
    return u;
  });
  control_.setUserName(QString());
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(f->context().login.UserName, QStringLiteral("clerk"));
  // Only index 141 of the fake's rights string is "1", so add is on and modify off; this shows
  // that the rights came from the login too.
  EXPECT_TRUE(f->cmdAction[1]->isEnabled());
  EXPECT_FALSE(f->cmdAction[2]->isEnabled());
}

}  // namespace zk_Zj_Ocx::test

#include <QApplication>
#include <QKeyEvent>

namespace zk_Zj_Ocx::test {

// sendEvent delivers the press directly and at once, so the widget needs no focus or active
// window, and the event may live on the stack.
void typeKey(QWidget* w, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

TEST_F(WindowTest, TraditionalCaptionsAndTheRateBoxKeys) {
  control_.setLanguage(1);
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->cmdSave->text(), QStringLiteral("保存(&S)"));
  EXPECT_EQ(f->cmdAcntSave->text(), QStringLiteral("保存(&S)"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("客戶往来帳管理系統"));
  f->cmdAction_Click(1);
  f->txtHbRate->setText(QStringLiteral("12.34"));
  f->txtHbRate->setCursorPosition(1);
  // The cursor stands after the 1. The new point goes in there and the old one drops out, so 12.34
  // becomes 1.234 and the box never holds two points.
  typeKey(f->txtHbRate, Qt::Key_Period, QStringLiteral("."));
  EXPECT_EQ(f->txtHbRate->text(), QStringLiteral("1.234"));
  // The letter e is tried as well as a because it could pass as an exponent in a number; both must
  // leave the text unchanged.
  typeKey(f->txtHbRate, Qt::Key_E, QStringLiteral("e"));
  typeKey(f->txtHbRate, Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(f->txtHbRate->text(), QStringLiteral("1.234"));
}

}  // namespace zk_Zj_Ocx::test
