// The shared procedures on both engines: the rights check with payroll's options, the
// current salary table, the code-table requests, the salary-table chooser and the staff
// picker.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Rs_Ocx/frmRs_list.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace zk_Gz_Ocx::test {
namespace {

// Set-up clears the static login log; the helpers below add the rows that a test needs, so a table
// stays as the base fixture left it until then.
class Public : public GzSetTest {
 protected:
  Public() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UsersRecorder::logged.clear();
  }
  // serial is the model's position in myPower, with -1 for none. The caption fills both name
  // columns, and the row carries a password that payroll's check must not ask for.
  void func(const char* id, const char* model, const char* caption, int serial) {
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, "
                                  "SerialNo, SecondPass, Password) VALUES (?, ?, ?, ?, 0, ?, 1, 'pw')"),
                   {QString::fromUtf8(id), QString::fromUtf8(model), QString::fromUtf8(caption),
                    QString::fromUtf8(caption), serial});
  }
  void payTable(int code, const char* name) {
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (?, ?)"), {code, QString::fromUtf8(name)});
  }
  // state goes to fzt, where 1 is in service and 0 has left. The department name is made from its
  // code: "01" gives 部门01.
  void staff(const char* code, const char* name, const char* dept, int state) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(dept),
                    QStringLiteral("部门") + QString::fromUtf8(dept), state});
  }
  com::ScopedFactory users{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui;
};

// Payroll's gate: no login, no model password (the rows have one), and a model without a
// position answers action - 1.
TEST_P(Public, CheckPowerWithPayrollOptions) {
  func("2205", "mnuGzSetLevel", "工资分档", 270);
  func("2299", "mnuGzFree", "不限功能", -1);
  GzRecord& r = gz();
  r.UserName = QStringLiteral("张三");
  r.UserPath = QStringLiteral("/sets/a.mdb");

  // An empty model name answers 1 with no box and no login, as the single box and the empty log
  // below confirm.
  EXPECT_EQ(checkPower(QString(), 1), 1);
  ui.answer(ui::vbOK);
  EXPECT_EQ(checkPower(QStringLiteral("mnuGzSetLevel"), 1), 0);
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("您无权进入!")});
  EXPECT_TRUE(UsersRecorder::logged.isEmpty());

  // Granting position 270 is the sole change since the refusal above, so the different answer
  // comes from this flag.
  r.myPower[270] = u'1';
  // The name matches in any letter case. The answer is position plus action: 270 + 1 = 271, and
  // for the model without a position -1 + 1 = 0 and -1 + 0 = -1. A 0 therefore does not always
  // mean refusal; the log tells the two apart.
  EXPECT_EQ(checkPower(QStringLiteral("MNUGZSETLEVEL"), 1), 271);
  EXPECT_EQ(checkPower(QStringLiteral("mnuGzFree"), 1), 0);
  EXPECT_EQ(checkPower(QStringLiteral("mnuGzFree"), 0), -1);
  // Action 1 adds -新增 to the caption in the log, while action 0 logs the caption alone.
  EXPECT_EQ(UsersRecorder::logged, (QStringList{"工资分档-新增", "不限功能-新增", "不限功能"}));
  // An unknown model also answers 0, with neither a box nor a log entry; the counts at the end
  // cover this call too.
  EXPECT_EQ(checkPower(QStringLiteral("mnuGzMissing"), 0), 0);

  // A missing operator or account set refuses silently, without a login.
  for (const auto& [user, path] : {std::pair{QString(), QStringLiteral("/a")}, std::pair{QStringLiteral("张三"), QString()}}) {
    // The right at position 270 is still granted, so these refusals can come from nothing but the
    // empty user or path.
    r.UserName = user;
    r.UserPath = path;
    EXPECT_EQ(checkPower(QStringLiteral("mnuGzSetLevel"), 1), 0);
  }
  EXPECT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(UsersRecorder::logged.size(), 3);
}

TEST_P(Public, PayTableIsKeptOrTakenFromTheFirstRow) {
  ui.answer(ui::vbOK);
  // The name set here must survive the failed call: finding no table leaves the record as it was.
  gz().PayName = QStringLiteral("旧名");
  EXPECT_FALSE(getPayTable());
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("尚无工资表建立，请先建立工资表。")});
  EXPECT_EQ(ui.shown()[0].style, ui::vbOKOnly);
  EXPECT_EQ(gz().PayName, QStringLiteral("旧名"));

  payTable(3, "月薪");
  EXPECT_TRUE(getPayTable());
  EXPECT_EQ(gz().PayCode, QStringLiteral("3"));
  EXPECT_EQ(gz().PayName, QStringLiteral("月薪"));

  // A current table needs no database.
  setGzConnection(nullptr);
  // With the connection gone, a lookup could not succeed. The code also keeps its spelling "03",
  // whereas confirming the chooser rewrites it as "3".
  gz().PayCode = QStringLiteral("03");
  EXPECT_TRUE(getPayTable());
  EXPECT_EQ(gz().PayCode, QStringLiteral("03"));
}

// Stands in for the code-table control: it notes the Action values put to it and answers 1001 for
// BriefCode, an empty variant for anything else.
class BriefRecorder : public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("Action")) actions << value.toLong();
    return true;
  }
  vb::Variant getProp(const QString& name) const override {
    return name == QLatin1String("BriefCode") ? vb::Variant(QStringLiteral("1001")) : vb::Variant();
  }
  // Static because the factory makes a new object for a request and the test has no hold on it.
  static inline QList<long> actions;
};

TEST_P(Public, CodeTableRequests) {
  com::ScopedFactory brief(QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<BriefRecorder>(); });
  BriefRecorder::actions.clear();
  // Neither a request without table and code nor action 4 with both given reaches the control: the
  // result is empty and no Action is recorded.
  EXPECT_EQ(gotoBrief(QString(), QString(), 1), QString());
  EXPECT_EQ(gotoBrief(QStringLiteral("tgzb"), QStringLiteral("0015"), 4), QString());
  EXPECT_TRUE(BriefRecorder::actions.isEmpty());
  // An empty table name does not stop action 2. The result is the control's BriefCode, 1001, not
  // the code passed in.
  EXPECT_EQ(gotoBrief(QString(), QStringLiteral("0015"), 2), QStringLiteral("1001"));
  EXPECT_EQ(BriefRecorder::actions, QList<long>{2});
}

TEST_P(Public, ChooserSelectsTheCurrentOrFirstTableAndHonoursTheLimit) {
  // Inserted out of order, with 12 before 2. The list must come out as 1, 2, 3, 5, 12, which is
  // number order; as text, 12 would stand before 2.
  for (const auto& [code, name] : {std::pair{1, "甲"}, {3, "乙"}, {5, "丙"}, {12, "丁"}, {2, "戊"}}) payTable(code, name);
  GzRecord& r = gz();
  QStringList lines;
  // -2 is a value that look() never sets, so a handler that did not run cannot pass for a row or
  // for "no selection".
  int current = -2;
  // Copies what the dialog shows while it is open. A row counts as current only if it is also
  // selected; otherwise the result is -1.
  auto look = [&](shared::frmGz_Select& f) {
    lines.clear();
    for (int i = 0; i < f.List1->count(); ++i) lines << f.List1->item(i)->text();
    current = f.List1->currentItem() && f.List1->currentItem()->isSelected() ? f.List1->currentRow() : -1;
  };
  r.PayCode = QStringLiteral("3");
  // The handler must be in place before selectPayTable opens the dialog, because that call does
  // not return until the dialog is closed. This button cancels, so the record keeps its code.
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) { look(f); f.asAssisPopup2_Click(); });
  EXPECT_FALSE(selectPayTable());
  EXPECT_EQ(lines, (QStringList{"1\t甲", "2\t戊", "3\t乙", "5\t丙", "12\t丁"}));
  // Rows count from 0: tables 1 and 2 come first, so table 3 is row 2.
  EXPECT_EQ(current, 2);
  EXPECT_EQ(r.PayCode, QStringLiteral("3"));

  // "03" is table 3, as its data tables are named; OK takes the line shown.
  r.PayCode = QStringLiteral("03");
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) { look(f); f.asAssisPopup1_Click(); });
  EXPECT_TRUE(selectPayTable());
  EXPECT_EQ(current, 2);
  EXPECT_EQ(r.PayCode, QStringLiteral("3"));
  // A current table that is not listed: the first line.
  r.PayCode = QStringLiteral("7");
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) { look(f); f.asAssisPopup1_Click(); });
  EXPECT_TRUE(selectPayTable());
  EXPECT_EQ(current, 0);
  EXPECT_EQ(r.PayCode, QStringLiteral("1"));
  EXPECT_EQ(r.PayName, QStringLiteral("甲"));

  // The operator of department 1 sees 1 and 12; a double-click confirms.
  r.deptLimit = QStringLiteral("1");
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) {
    look(f);
    // Row 1 of the shortened list is table 12; in the full list it would be table 2.
    f.List1->setCurrentRow(1);
    f.List1_DblClick();
  });
  EXPECT_TRUE(selectPayTable());
  EXPECT_EQ(lines, (QStringList{"1\t甲", "12\t丁"}));
  EXPECT_EQ(r.PayCode, QStringLiteral("12"));
  EXPECT_EQ(r.PayName, QStringLiteral("丁"));

  // Both values mean no limit, so all five tables are listed again.
  for (const char* none : {"", "false-false"}) {
    r.deptLimit = QString::fromLatin1(none);
    ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) { look(f); f.asAssisPopup2_Click(); });
    EXPECT_FALSE(selectPayTable());
    EXPECT_EQ(lines.size(), 5) << none;
  }
}

TEST_P(Public, PickerKeepsTheCurrentEmployeeOnCancel) {
  staff("001", "张三", "01", 1);
  staff("002", "李四", "02", 1);
  staff("003", "王五", "01", 0);
  GzRecord& r = gz();
  // No department limit, so 003 is missing from the list below because of its state 0, not its
  // department.
  r.deptLimit = QStringLiteral("false-false");
  QStringList lines;
  ui.onModal<zk_Rs_Ocx::frmRs_list>([&](zk_Rs_Ocx::frmRs_list& f) {
    for (int i = 0; i < f.lstLook->count(); ++i) lines << f.lstLook->item(i)->text();
    EXPECT_EQ(f.cmdSel->text(), QStringLiteral("确定(&S)"));
    f.lstLook->setCurrentRow(1);
    f.cmdSel_Click();
  });
  EXPECT_TRUE(pickStaff());
  EXPECT_EQ(lines, (QStringList{"001\t张三", "002\t李四"}));
  EXPECT_EQ(r.curStaffCode, QStringLiteral("002"));
  EXPECT_EQ(r.curStaffDept.code, QStringLiteral("02"));

  // Ticking the limit of an operator who is no employee empties the list.
  ui.answer(ui::vbOK);
  ui.onModal<zk_Rs_Ocx::frmRs_list>([&](zk_Rs_Ocx::frmRs_list& f) {
    // The list is refilled by the tick itself, as the count is read straight after it. The box
    // this path shows needs the answer queued above.
    f.chkDeptLimit->setChecked(true);
    EXPECT_EQ(f.lstLook->count(), 0);
    f.cmdSelCancel_Click();
  });
  EXPECT_FALSE(pickStaff());
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("无在职人员记录存在!")});
  // Cancelling keeps 002 from the first pick, even though the list was empty by then.
  EXPECT_EQ(r.curStaffCode, QStringLiteral("002"));
  EXPECT_EQ(r.curStaffName, QStringLiteral("李四"));

  // One who left service meanwhile empties the current employee.
  ui.onModal<zk_Rs_Ocx::frmRs_list>([&](zk_Rs_Ocx::frmRs_list& f) {
    f.lstLook->setCurrentRow(0);
    // The state changes after the list was filled and before the pick is confirmed, so the stale
    // line is still there to choose. Confirming must go by the row as it now stands.
    conn().execute(QStringLiteral("UPDATE tRsBasic SET fzt = 0 WHERE fCode = '001'"));
    f.cmdSel_Click();
  });
  // The pick still answers true although the employee is now empty, so a true result alone does
  // not promise a staff code.
  EXPECT_TRUE(pickStaff());
  EXPECT_EQ(r.curStaffCode, QString());
  EXPECT_EQ(r.curStaffName, QString());
}

TEST(CenterPicture, LargerBoxGoesNegative) {
  // A QWidget needs an application object first, and this plain TEST has no fixture to provide
  // one.
  testing::ensureApplication();
  QWidget form, box(&form);
  form.resize(300, 200);
  box.resize(400, 300);
  centerPicture(box, form);
  // Half the difference in size: (300 - 400) / 2 = -50 across and (200 - 300) / 2 = -50 down, less
  // a fixed 17 upwards. Negative positions are kept, not cut to 0.
  EXPECT_EQ(box.x(), -50);
  EXPECT_EQ(box.y(), -50 - 17);
}

// A refused month says what a month is and gives this month as it is typed.
TEST(MonthRule, SaysWhatAMonthIsWithThisMonthAsTheExample) {
  // The date is passed in, so the texts do not depend on the day of the run. The hint about
  // writing 01 appears for January and not for November or December, which have two digits anyway.
  const struct {
    QDate today;
    bool withYear;
    const char* said;
  } cases[] = {
      {QDate(2026, 1, 31), false, "应为 1 至 12 的整数，例如本月为 1（也可写 01）"},
      {QDate(2026, 11, 2), false, "应为 1 至 12 的整数，例如本月为 11"},
      {QDate(2026, 1, 31), true, "年份应为四位数字，月份应为 1 至 12 的整数，例如本月为 2026 年 1 月（月份也可写 01）"},
      {QDate(2025, 12, 1), true, "年份应为四位数字，月份应为 1 至 12 的整数，例如本月为 2025 年 12 月"},
  };
  for (const auto& c : cases) EXPECT_EQ(monthRule(c.today, c.withYear), QString::fromUtf8(c.said)) << c.said;
}

// Runs the TEST_P cases on both engines; the two plain TESTs above use no database and run once.
ZK_ON_BOTH_ENGINES(Public);

}  // namespace
}  // namespace zk_Gz_Ocx::test
