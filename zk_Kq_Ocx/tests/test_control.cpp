// The attendance control on the template account set: its properties, Refresh's steps,
// the dispatch table, the department limit and the connection it keeps.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/zkKq.h"

#include <QMap>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Every window of the table with the start values it gets.
const std::vector<std::pair<const char*, QString>> kExpected = {
    {"mnuKqPBInput", "frmKqArrange State=3"},
    {"mnuKqOvertime", "frmKqArrange State=4"},
    {"mnuKqPBLook", "frmKqArrange State=-3"},
    {"mnuKqArrangeDay", "frmKqArrange State=0"},
    {"mnuKqArrangeFixed", "frmKqArrange State=1"},
    {"mnuKqArrangeSet", "frmKqArrange State=2"},
    {"mnuKqContent", "gotoBrief"},
    {"mnuKqContentSet", "frmKqVar"},
    {"mnuKqDataFileGet", "frmKqDataOldLoad"},
    {"mnuKqDataOldCheck", "frmKqDataOldChk"},
    {"mnuKqDataLoadIn", "frmKqDataOldChkIn"},
    {"mnuKqDataOldClear", "frmKqMachineTime State=1"},
    {"mnuKqDataOldDay", "frmKqDataEdit2 State=0"},
    {"mnuKqDataOldMonth", "frmKqDataEdit2 State=1"},
    {"mnuKqDataOldGet", "frmKqDataOldRead"},
    {"mnuKqDataOldInput", "frmKqDataOldInput ActionType=1"},
    {"mnuKqDayGet", "frmKqDataCalc modeless"},
    {"mnuKqDayMonth", "frmKqDataEdit State=2"},
    {"mnuKqGroupType", "gotoBrief"},
    {"mnuKqIDLogin", "frmKqCardLost"},
    {"mnuKqIDSet", "frmKqIDComp"},
    {"mnuKqMachineCom", "frmKqMachineSet style=1"},
    {"mnuKqMachineFile", "frmKqMachineSet style=0"},
    {"mnuKqMachineSelect", "frmKqMachineSelect"},
    {"mnuKqMachineTime", "frmKqMachineTime State=0"},
    {"mnuKqPlan1", "frmKqHolidaySet"},
    {"mnuKqPlan2", "frmkqHoliday"},
    {"mnuKqArrangeGroup", "frmKqBzSet"},
    {"mnuKqRule", "frmKqRuleSet"},
    {"mnuKqStep", "frmKqStep KqState=False"},
    {"mnuKqWorkTimes", "frmKqBc"},
    {"mnuKqDayReport", "frmKqDataEdit State=1"},
    {"mnuKqDayQuiry", "frmKqDataEdit State=0"},
    {"mnuKqQuiry_1", "frmKq2_Record optask=True Picture1=False picASK=True"},
    {"mnuKq2Quiry", "frmKq2_Record optask=True Picture1=False picASK=True"},
    {"mnuKqLogin_1", "frmKq2_Record optModi=True Picture1=True picASK=False"},
    {"mnuKq2Login", "frmKq2_Record optModi=True Picture1=True picASK=False"},
    {"mnuKqCompile_1", "frmKq2_Compile"},
    {"mnuKq2Compile", "frmKq2_Compile"},
    {"mnuKqGzSet", "frmKqTotalSet KqState=False"},
    {"mnuKq2GzSet", "frmKqTotalSet KqState=False"},
    {"mnuKqGzData", "frmKqTotal KqState=False"},
    {"mnuKq2GzData", "frmKqTotal KqState=False"},
    {"mnuKqGzSelect", "frmGz_Select"},
};

// Puts a request into one line that can be compared with kExpected: the form, then " name=value"
// for each property in the order it was set, then " modeless" if it applies. Booleans read True or
// False, other values as their text, for example "frmKqArrange State=3".
QString describe(const WindowRequest& r) {
  QString s = r.form;
  for (const auto& [name, value] : r.props)
    s += QStringLiteral(" %1=%2").arg(name, value.type() == vb::VarType::Boolean ? (value.toBool() ? "True" : "False")
                                                                                  : value.toString());
  if (r.modeless) s += QStringLiteral(" modeless");
  return s;
}

// Runs the control as a host would, created by name from the registry and driven through setProp
// and call. The tests put recorders in place of the windows, so a Refresh leaves a line in seen
// instead of opening a form.
class Control : public testing::AccountSetTest {
 protected:
  Control() {
    testing::ensureApplication();
    // The control class has to be registered before the registry can create it by name.
    registerControls();
    control = com::registry().create(QStringLiteral("zk_Kq_Ocx.zkKq"));
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    // Operator and owner start with the same name, so no department limit applies until a test
    // changes one of them.
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    control->setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
    // With a single known company the print fields are predictable. The employee 李红 in department
    // 0102 is there for the tests of the department limit.
    conn().execute(QStringLiteral("DELETE FROM myCompany"));
    conn().execute(QStringLiteral("INSERT INTO myCompany (CompCode, CompName, FullName) VALUES ('C1', '某公司', '某某公司')"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '李红', '0102', 1)"));
  }
  ~Control() override {
    // The plugged functions capture this fixture or locals of a test and would otherwise outlive
    // them, so each form is unplugged before the members go.
    for (const QString& form : forms()) plugWindow(form, {});
    registerControls();
  }
  // Collects each form once, although several models can share one: six models lead to
  // frmKqArrange. A model without a request is skipped.
  static QStringList forms() {
    QStringList f;
    for (const QString& m : dispatchModels())
      if (auto r = windowRequest(m, 0); r && !f.contains(r->form)) f << r->form;
    return f;
  }
  void recordWindows() {
    for (const QString& form : forms())
      plugWindow(form, [this](const WindowRequest& r) {
        seen << describe(r);
        // Reads the connection state at the moment the window is opened, not after Refresh has
        // returned. Each further window overwrites it.
        openDuring = kqConnOpen();
      });
  }
  // Goes through the control's call by name with both arguments, so the dispatch of "Refresh"
  // itself is tested as well.
  void refresh(const QString& model, int state = 0) { control->call(QStringLiteral("Refresh"), {model, state}); }

  ScopedRecord record_;
  std::unique_ptr<com::Control> control;
  QStringList seen;
  bool openDuring = false;
};

TEST_F(Control, EveryModelReachesItsWindowWithItsStartValue) {
  recordWindows();
  // The loop below checks only the models listed in kExpected; the equal sizes make sure that the
  // table has no further entry that would go unchecked.
  ASSERT_EQ(dispatchModels().size(), kExpected.size());
  for (const auto& [model, expected] : kExpected) {
    // Emptied for each model, so the comparison also fails when one model opens two windows.
    seen.clear();
    refresh(QString::fromLatin1(model));
    EXPECT_EQ(seen, QStringList{expected}) << model;
  }
  EXPECT_TRUE(openDuring);

  // Names match without regard to case; State reaches only KqState, any non-zero as True.
  seen.clear();
  // Four calls in a row, compared as one list. The 5 and the -1 both arrive as KqState=True, while
  // the 7 is ignored because mnuKqPBInput has its own State=3.
  refresh(QStringLiteral("MNUKQRULE"));
  refresh(QStringLiteral("mnuKq2GzData"), 5);
  refresh(QStringLiteral("mnukqstep"), -1);
  refresh(QStringLiteral("mnuKqPBInput"), 7);
  EXPECT_EQ(seen, (QStringList{"frmKqRuleSet", "frmKqTotal KqState=True", "frmKqStep KqState=True",
                               "frmKqArrange State=3"}));
  // Refresh leaves the connection open and the hidden form released.
  EXPECT_TRUE(kqConnOpen());
  EXPECT_FALSE(emptyFormLoaded());
}

TEST_F(Control, UnknownModelOpensNothingYetRefreshesTheContext) {
  recordWindows();
  // Both values are planted as stale, so finding new ones afterwards proves that Refresh renewed
  // the context even though no model matched.
  kq().printFields = QStringList{"old", "x"};
  kq().deptLimit = QStringLiteral("stale");
  control->setProp(QStringLiteral("UserName"), QStringLiteral("李红"));
  testing::UiDriver ui;
  refresh(QStringLiteral("mnuKqNoSuch"));
  refresh(QString());
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_TRUE(ui.shown().empty());
  // The operator is now 李红 and not the owner, so her department from tRsBasic becomes the limit.
  EXPECT_EQ(kq().deptLimit, "0102");
  ASSERT_GE(kq().printFields.size(), 4);
  // The print fields are a flat list of label and value pairs; the first two pairs come from the
  // myCompany row of the fixture.
  EXPECT_EQ(kq().printFields.mid(0, 4), (QStringList{"公司编号", "C1", "公司单位", "某某公司"}));
  EXPECT_EQ(kq().dateDelim, "#");
}

TEST_F(Control, AModelWithoutItsWindowSaysSoAndChangesNothing) {
  // An empty function takes the window out of the table, while the model itself stays known. That
  // is what separates this case from an unknown model, which says nothing.
  plugWindow(QStringLiteral("frmKqRuleSet"), {});
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  refresh(QStringLiteral("mnuKqRule"));
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, "考勤制度: 该功能模块尚未安装 !");
  EXPECT_EQ(ui.shown()[0].style, ui::vbExclamation);
}

TEST_F(Control, DepartmentLimitFollowsTheOperator) {
  recordWindows();
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"主管", "主管", ""},          // the owner has no limit
      {"", "", "false-false"},       // nobody logged in is no owner
      {"李红", "主管", "0102"},      // the operator's department
      {"", "主管", "false-false"},   // nobody logged in
      {"外人", "主管", "false-false"},  // no employee row
      {"李红", "李红", ""},          // the owner's own row does not limit him
  };
  for (const auto& [user, owner, limit] : cases) {
    // Both names are set in every round, since the record keeps them between rounds. Equal names
    // lift the limit only when they are not empty: 主管/主管 gives "", but two empty names give
    // "false-false".
    control->setProp(QStringLiteral("UserName"), QString::fromUtf8(user));
    control->setProp(QStringLiteral("ZgName"), QString::fromUtf8(owner));
    refresh(QStringLiteral("mnuKqRule"));
    EXPECT_EQ(kq().deptLimit, QString::fromUtf8(limit)) << user << "/" << owner;
  }
}

TEST_F(Control, ConnectionIsKeptAndAWindowsConnectionOutlivesAnotherSet) {
  // Takes the part of a window that keeps its connection. Holding it also makes the pointer
  // comparisons below reliable: while this object lives, no new connection can have the same
  // address.
  std::shared_ptr<db::Connection> held;
  plugWindow(QStringLiteral("frmKqDataCalc"), [&](const WindowRequest&) { held = kqConnection(); });
  plugWindow(QStringLiteral("frmKqRuleSet"), [](const WindowRequest&) {});
  refresh(QStringLiteral("mnuKqDayGet"));
  ASSERT_TRUE(held && held->isOpen());
  refresh(QStringLiteral("mnuKqRule"));
  EXPECT_EQ(kqConnection(), held);  // reused, not reopened

  // Another login on the same set reuses it; another set gets its own, the window's stays open.
  control->setProp(QStringLiteral("UserName"), QStringLiteral("李红"));
  refresh(QStringLiteral("mnuKqRule"));
  EXPECT_EQ(kqConnection(), held);
  const std::shared_ptr<db::Connection> other = accountSet_.openAccountSet();
  (void)other;
  testing::AccountSetFixture second;
  control->setProp(QStringLiteral("UserPath"), second.path());
  refresh(QStringLiteral("mnuKqRule"));
  EXPECT_NE(kqConnection(), held);
  // The module has moved on to the connection of the second set, but it must not close the first
  // one, which a window may still be using.
  EXPECT_TRUE(held->isOpen());
  EXPECT_TRUE(kqConnOpen());
}

TEST_F(Control, FailedOpenEndsRefreshWithItsErrorAndNoWindow) {
  recordWindows();
  control->setProp(QStringLiteral("UserPath"), accountSet_.dir() + QStringLiteral("/missing.mdb"));
  EXPECT_THROW(refresh(QStringLiteral("mnuKqRule")), db::Error);
  // The path is put right first, so the second failure can only come from SQLData.
  control->setProp(QStringLiteral("UserPath"), accountSet_.path());
  control->setProp(QStringLiteral("SQLData"), -1);
  EXPECT_THROW(refresh(QStringLiteral("mnuKqRule")), db::Error);
  // The date delimiter is as expected even though both attempts to open failed.
  EXPECT_EQ(kq().dateDelim, "#");
  EXPECT_TRUE(seen.isEmpty());
  // With valid settings the next Refresh works again, so a failed one leaves nothing behind that
  // blocks the control.
  control->setProp(QStringLiteral("SQLData"), 0);
  refresh(QStringLiteral("mnuKqRule"));
  EXPECT_EQ(seen, QStringList{"frmKqRuleSet"});
}

TEST(KqProperties, OneRecordForAllInstancesAndThePartsKeys) {
  ScopedRecord record;
  // Two instances write to the same record behind kq(), so a value put through one is read through
  // the other.
  zkKq a;
  zkKq b;
  EXPECT_TRUE(kq().Password.isEmpty());  // no built-in password
  EXPECT_EQ(kq().myPower, QString(350, QLatin1Char('0')));
  a.setProp(QStringLiteral("PayCode"), QStringLiteral("3"));
  // Property names match without regard to case: this writes the same PayCode as the line before.
  b.setProp(QStringLiteral("paycode"), QStringLiteral("4"));
  EXPECT_EQ(a.getProp(QStringLiteral("PayCode")).toString(), "4");  // the last value put wins
  // A true result means that the name is known, so here and in the loop below the check is that
  // hosts can set each of these properties.
  EXPECT_TRUE(a.setProp(QStringLiteral("PowerPath"), QStringLiteral("x")));
  for (const char* name : {"SQLData", "Password", "showmode", "UserPath", "CompName", "AccName", "UserName", "ZgName",
                           "myPower", "Language", "InitDate", "ThisDate", "ThisDay", "PayName", "UserID", "Default"})
    EXPECT_TRUE(a.setProp(QString::fromLatin1(name), name == std::string("InitDate") || name == std::string("ThisDate")
                                                         ? vb::Variant(QDate(2024, 3, 1))
                                                         : vb::Variant(1)))
        << name;

  a.setProp(QStringLiteral("Password"), QStringLiteral("secret"));
  a.setProp(QStringLiteral("showmode"), 1);
  const QVariantMap saved = a.writeProperties();
  // The password was set just above, yet it is not among the saved keys. The map sorts its keys
  // with capitals first, which is why myPower comes last.
  EXPECT_EQ(QStringList(saved.keys()),
            (QStringList{"Default", "Language", "SQLData", "Showmode", "UserID", "UserName", "UserPath", "ZgName",
                         "myPower"}));
  EXPECT_EQ(saved.value("Showmode").toInt(), 1);

  // Only two keys are given. The properties missing from the map go back to their defaults instead
  // of keeping earlier values: the password "secret" is gone, and myPower is again 350 zeros and
  // not the 1 set in the loop.
  b.readProperties({{"showmode", 3}, {"SQLData", 1}});
  EXPECT_EQ(kq().ShowMode, 3);
  EXPECT_EQ(kq().AccName, "Zorvik SoftWare");
  EXPECT_TRUE(kq().Password.isEmpty());
  EXPECT_EQ(kq().myPower, QString(350, QLatin1Char('0')));
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// The template's rights rows of the attendance models: one for each entry of the table,
// in the attendance range, captioned in both languages, action nodes where a check names
// an action.
TEST(Template, FunctionRowsOfTheAttendanceModels) {
  testing::AccountSetFixture set;
  db::Recordset rs = set.conn().open(QStringLiteral(
      "SELECT model_name, SerialNo, addList_, model_name_0, model_name_1 FROM tSysFunc WHERE noUse_ = 0 AND"
      " model_name LIKE 'mnuKq%' ORDER BY SerialNo"));
  QStringList primaries;
  // Some models are second names for another one and have no row of their own; only those that are
  // their own primary model are expected in tSysFunc.
  for (const QString& m : dispatchModels())
    if (primaryModel(m) == m) primaries << m;
  QStringList found;
  int next = 216;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString m = rs[0].toString();
    found << m;
    const int serial = int(rs[1].toLong());
    EXPECT_EQ(serial, next) << m.toStdString();  // packed, no two rows share a position
    // These two models have action nodes, so addList_ is 2 and the next row starts four positions
    // later instead of one: after a row at 230 it is 234 with actions and 231 without.
    const bool actions = m == QLatin1String("mnuKqWorkTimes") || m == QLatin1String("mnuKqIDSet");
    EXPECT_EQ(rs[2].toLong(), actions ? 2 : 0) << m.toStdString();
    EXPECT_FALSE(rs[3].toString().isEmpty() || rs[4].toString().isEmpty()) << m.toStdString();
    // Counts on from the position found, not from the one expected, so one gap is reported once
    // and not again for every later row.
    next = serial + (actions ? 4 : 1);
  }
  // next is one past the last position used, so the last row with its action nodes has to end at
  // 265 or before.
  EXPECT_LE(next - 1, 265);
  // One list is in SerialNo order and the other in the order of the dispatch table. Once both are
  // sorted, a missing, extra or doubled row makes them differ.
  found.sort();
  primaries.sort();
  EXPECT_EQ(found, primaries);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
