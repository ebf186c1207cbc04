/*
 * Checks how a menu name, an action and a rights string turn into a position number, a refusal
 * message and a logged operation text. A table of cases drives one parameterized body through
 * checkPower with dispatch 0. The PassCheck tests then cover the login that has to come first,
 * dispatching with a last argument of 1, the fields of a log entry and the table count. Answers to
 * logins and message boxes are queued before the call that brings them up, and results are read
 * back from the recorded entries, the shown messages and zkKh::host(). hasRight is tested by
 * itself at the end, without a fixture.
 */
#include "Recorder.h"

#include "shell/Shell.h"
#include "zkKh/mdlMain.h"
#include "zkKh/mdlPasschk.h"
#include "zkKh/resource.h"

#include <gtest/gtest.h>

namespace {

using namespace hosttest;

// One call of checkPower and all it may leave behind. A silent refusal has result 0 with both
// refusal and logged null, so the body then demands that nothing was shown and nothing written.
struct RightsCase {
  const char* label;
  QString power;  // empty: the system owner
  const char* name;
  // Added to the row's own position: mnuCardDoc sits at 41, so action 2 asks for the right at 43.
  int action;
  int language;
  // The position that was checked, 0 when refused, or -1 for a row open to every user.
  int result;
  const char* refusal;  // the message shown, or nullptr
  const char* logged;   // the operation text written, or nullptr
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.label; }

class RightsCheck : public HostTest, public ::testing::WithParamInterface<RightsCase> {
 protected:
  // The rows go in before the test body logs in. mnuDead has a usable position, 216, so only its
  // noUse_ flag can be the cause of the refusal.
  void SetUp() override {
    auto conn = openAccountSet();
    // Rows the shipped table does not have: no position, a dead row, an empty position.
    conn->execute("insert into tSysFunc (myID, Local_ID, model_name, model_name_0, model_name_1, noUse_, SerialNo)"
                  " values ('9901', '9901', 'mnuZero', '零位', '零位', 0, 0),"
                  " ('9902', '9902', 'mnuDead', '停用', '停用', 1, 216),"
                  " ('9903', '9903', 'mnuNoPos', '无位', '無位', 0, null)");
  }
};

TEST_P(RightsCheck, AnswersRefusesAndLogsAsTheRightsStringSays) {
  const RightsCase& c = GetParam();
  if (c.power.isEmpty())
    loginAsOwner();
  else
    loginAsUser(c.power);
  zkKh::setHostLanguage(c.language);
  // Queued only where a refusal is expected, and before checkPower, which shows the message during
  // the call.
  if (c.refusal) ui_.answer(1);

  EXPECT_EQ(zkKh::checkPower(c.name, c.action, 0), c.result);

  if (c.refusal) {
    // Has to be an ASSERT: the lines below index element 0.
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(ui_.shown()[0].style, 48);
    EXPECT_EQ(ui_.shown()[0].title, zkKh::getResText(3));
  } else {
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shownTexts().join("|").toStdString();
  }
  if (c.logged)
    EXPECT_EQ(loggedTexts(), QStringList{QString::fromUtf8(c.logged)});
  else
    EXPECT_TRUE(entriesOf(kUser).isEmpty()) << entriesOf(kUser).join("|").toStdString();
  // The one control allowed here is the users control, which takes the log entry.
  EXPECT_TRUE(touched().size() <= 1) << "dispatch 0 opens nothing";
}

// Grants nothing. Positions count from 1, so position 36 is the character at index 35, which is
// why cases below replace index 35.
const QString kNone(600, QLatin1Char('0'));

// The cases are named by index because the labels contain spaces, which GoogleTest does not accept
// in test names.
INSTANTIATE_TEST_SUITE_P(
    Host, RightsCheck,
    ::testing::Values(
        RightsCase{"owner passes and logs the caption", {}, "mnuSysUserSet", 0, 0, 36, nullptr, "用户设置"},
        RightsCase{"missing right refused with its caption", kNone, "mnuSysUserSet", 0, 0, 0, "您无权进行:用户设置 !", nullptr},
        RightsCase{"granted position passes", rightsAt({36}), "mnuSysUserSet", 0, 0, 36, nullptr, "用户设置"},
        RightsCase{"action adds to the position", rightsAt({43}), "mnuCardDoc", 2, 0, 43, nullptr, "卡片文档-修改"},
        RightsCase{"action refused names the action", rightsAt({41, 42}), "mnuCardDoc", 3, 0, 0,
                   "您无权进行:卡片文档-删除 !", nullptr},
        RightsCase{"position -1 passes every user and logs", kNone, "mnuSysPwd", 0, 0, -1, nullptr, "密码设置"},
        RightsCase{"found by its caption", {}, "用户设置", 0, 0, 36, nullptr, "用户设置"},
        RightsCase{"name letter case ignored", {}, "MNUSYSUSERSET", 0, 0, 36, nullptr, "用户设置"},
        RightsCase{"unknown name refused silently", {}, "mnuNothing", 0, 0, 0, nullptr, nullptr},
        RightsCase{"position 0 refused silently", {}, "mnuZero", 0, 0, 0, nullptr, nullptr},
        RightsCase{"dead row refused silently", {}, "mnuDead", 0, 0, 0, nullptr, nullptr},
        RightsCase{"row without position refused silently", {}, "mnuNoPos", 0, 0, 0, nullptr, nullptr},
        RightsCase{"refusal in traditional Chinese", kNone, "mnuSysUserSet", 0, 1, 0, "您無權進行:用戶設置 !", nullptr},
        RightsCase{"traditional caption and action text", {}, "mnuCardAdd", 1, 1, 117, nullptr, "客戶卡片管理-新增"},
        RightsCase{"traditional caption found in language 1", {}, "用戶設置", 0, 1, 36, nullptr, "用戶設置"},
        RightsCase{"a digit other than 0 grants", QString(600, QLatin1Char('0')).replace(35, 1, "7"),
                   "mnuSysUserSet", 0, 0, 36, nullptr, "用户设置"},
        RightsCase{"any other character refuses", QString(600, QLatin1Char('0')).replace(35, 1, "x"),
                   "mnuSysUserSet", 0, 0, 0, "您无权进行:用户设置 !", nullptr}),
    [](const auto& info) { return std::to_string(info.index); });

class PassCheck : public HostTest {};

TEST_F(PassCheck, NobodyLoggedInShowsTheLoginFirstThenChecks) {
  // The scripted login must be in place before checkPower, which brings up the login itself when
  // no user is set.
  answerLogin({QStringLiteral("系统负责人"), QStringLiteral("系统负责人"), QString(600, QLatin1Char('1'))});
  zkKh::host().SQLData = 0;

  EXPECT_EQ(zkKh::checkPower("mnuSysUserSet", 0, 0), 36);

  EXPECT_EQ(logins_, 1);
  const QString app = shell::appPath();
  // The first nine entries are the login call; the users control also receives the log entry
  // afterwards, so the rest is cut off.
  const QStringList login = entriesOf(kUser).mid(0, 9);
  EXPECT_EQ(login, (QStringList{"myType=4", "PowerPath=" + app + "/zkSet.mdb", "UserPath=" + app + "/data/sample.mdb",
                                "SQLData=0", "Password=" + zkKh::host().Password, "UserName=", "Language=0",
                                "Zorvik=Zorvik软件", "Refresh()"}));
  const zkKh::HostContext& h = zkKh::host();
  EXPECT_EQ(h.UserName, "系统负责人");
  EXPECT_EQ(h.ZgName, "系统负责人");
  EXPECT_EQ(h.UserPath, accountSetPath());
  EXPECT_EQ(h.AccName, "演示套帐");
  EXPECT_EQ(h.CompName, "Zorvik演示公司");
  EXPECT_EQ(h.machine, "PC-01");
  EXPECT_TRUE(zkKh::hostConnectionOpen());
  // The check that caused the login is carried through after it, down to its log entry.
  EXPECT_EQ(loggedTexts(), QStringList{"用户设置"});
}

// An empty script stands for a cancelled login. Dispatch is 1 here, so finding only the users
// control touched proves that the refusal stopped the dispatch.
TEST_F(PassCheck, CancelledLoginRefusesAndLeavesNobodyLoggedIn) {
  answerLogin({});
  EXPECT_EQ(zkKh::checkPower("mnuSysUserSet", 0, 1), 0);
  EXPECT_EQ(logins_, 1);
  EXPECT_TRUE(zkKh::host().UserName.isEmpty());
  EXPECT_FALSE(zkKh::hostConnectionOpen());
  EXPECT_TRUE(loggedTexts().isEmpty());
  EXPECT_EQ(touched(), QStringList{kUser}) << "nothing dispatched";

  // The next guarded click tries the login again.
  EXPECT_EQ(zkKh::checkPower({}, 0, 0), 0);
  // An empty name also asks for a login while nobody is logged in, and gives 0 when that is
  // cancelled; logged in, the same call gives 1.
  EXPECT_EQ(logins_, 2);
}

TEST_F(PassCheck, EmptyNameWhileLoggedInAnswersOneAndDoesNothing) {
  loginAsOwner();
  EXPECT_EQ(zkKh::checkPower({}, 0, 1), 1);
  // The single login is the one made by loginAsOwner, so checkPower asked for none.
  EXPECT_EQ(logins_, 1);
  EXPECT_TRUE(journal().empty());
}

TEST_F(PassCheck, DispatcherReceivesTheStoredName) {
  loginAsOwner();
  // The import menu passes a small i; the table stores a capital one, which the
  // dispatcher compares exactly.
  EXPECT_EQ(zkKh::checkPower("mnuCardLoadin", 0, 1), 191);
  EXPECT_EQ(entriesOf("zkLoad_Ocx.zkLoad").last(), "Refresh(2,1)");
  // Cleared so that the checks below see only the entries of the second call.
  journal().clear();
  EXPECT_EQ(zkKh::checkPower("用户设置", 0, 1), 36);
  // Looks for one entry rather than the whole list, since the same control also receives the log
  // entry, with myType=9.
  EXPECT_TRUE(entriesOf(kUser).contains("myType=1"));
  EXPECT_EQ(entriesOf(kUser).last(), "Refresh()");
}

TEST_F(PassCheck, OperationTextCarriesTheLoginContext) {
  loginAsOwner();
  zkKh::writeLog("用户设置");
  zkKh::writeLog({});
  const zkKh::HostContext& h = zkKh::host();
  const QStringList once{"myType=9", "UserPath=" + h.UserPath, "Password=" + h.Password, "SQLData=0",
                         "UserID=", "Default=", "UserName=系统负责人", "CompName=用户设置", "Language=0",
                         "Zorvik=Zorvik软件", "Refresh()"};
  QStringList closing = once;
  // Index 7 is the CompName entry, which carries the operation text. An empty text still writes a
  // full entry, differing only there.
  closing[7] = "CompName=";
  EXPECT_EQ(entriesOf(kUser), once + closing);
}

// Even the owner gets 0 when the table can't be read, but with a message, unlike the silent
// refusal of an unknown name.
TEST_F(PassCheck, UnreadableFunctionTableOpensAndLogsNothing) {
  loginAsOwner();
  zkKh::host().conn->execute("drop table tSysFunc");
  ui_.answer(1);
  EXPECT_EQ(zkKh::checkPower("mnuSysUserSet", 0, 1), 0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, "系统功能表无法读取 !");
  EXPECT_TRUE(journal().empty());
}

// The condition 1=2 matches no row, so the count tells a table that exists (0) from one that is
// missing or can't be reached (-1). An empty condition counts all rows.
TEST_F(PassCheck, TableProbeAnswersMinusOneForAMissingTable) {
  EXPECT_EQ(zkKh::getTableCount("SystemTables", "1=2"), -1) << "no connection";
  loginAsOwner();
  EXPECT_EQ(zkKh::getTableCount("SystemTables", "1=2"), -1);
  zkKh::host().conn->execute("create table SystemTables (TableName varchar(50))");
  EXPECT_EQ(zkKh::getTableCount("SystemTables", "1=2"), 0);
  zkKh::host().conn->execute("insert into SystemTables values ('cards'), ('Brief')");
  EXPECT_EQ(zkKh::getTableCount("SystemTables", {}), 2);
  EXPECT_EQ(zkKh::getTableCount("tSysFunc", "SerialNo = -1"), 1);
}

// Positions start at 1: in "0100" position 2 is the '1'. Zero, negative and past-the-end positions
// refuse instead of reading outside the string.
TEST(Rights, CharacterAtPositionGrantsWhenNotZero) {
  EXPECT_TRUE(zkKh::hasRight("0100", 2));
  EXPECT_FALSE(zkKh::hasRight("0100", 1));
  EXPECT_FALSE(zkKh::hasRight("0100", 5)) << "past the end";
  EXPECT_FALSE(zkKh::hasRight("0100", 0));
  EXPECT_FALSE(zkKh::hasRight("0100", -1));
  // Only the digits 1 to 9 grant: a full-width or Arabic-Indic one reads as no number.
  EXPECT_FALSE(zkKh::hasRight(QString::fromUtf8("0１00"), 2));
  EXPECT_FALSE(zkKh::hasRight(QString::fromUtf8("0١00"), 2));
}

}  // namespace
