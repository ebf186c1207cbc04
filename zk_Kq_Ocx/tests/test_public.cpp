// The shared attendance procedures: the rights check with the real users control, the
// byte cut, the period, the year list, the lookups and grid layouts on both engines, and
// the staff picker.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/zkUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_User {
void registerControls();
}

namespace zk_Kq_Ocx::test {
namespace {

// The library's context on a fresh copy of the template.
class OnAccountSet : public testing::AccountSetTest {
 protected:
  OnAccountSet() {
    testing::ensureApplication();
    zk_User::registerControls();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    r.ZgName = QStringLiteral("主管");
    bindAccountSet(accountSet_);
  }
  QString logText() {
    db::Recordset rs = conn().open(QStringLiteral("SELECT InputMemo FROM LogRecord WHERE Employee = ?"), {kq().UserName});
    QString all;
    for (; !rs.EOF_(); rs.MoveNext()) all += rs[0].toString();
    return all;
  }
  ScopedRecord record_;
};

using Gate = OnAccountSet;

TEST_F(Gate, RightsStringLogAndModelPassword) {
  conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, Local_ID, model_name, model_name_0, model_name_1, noUse_,"
                                " SerialNo, SecondPass, Password) VALUES ('2590', '2590', 'mnuKqFree', '自由', '自由', 0,"
                                " -1, 0, ''), ('2591', '2591', 'mnuKqLocked', '加密', '加密', 0, 261, 1, ?)"),
                 {zk_User::hashPassword(QStringLiteral("secret"))});
  testing::UiDriver ui;
  // Nobody logged in: refused without a word and without a login window.
  kq().UserName.clear();
  EXPECT_EQ(checkPower(QStringLiteral("mnuKqWorkTimes"), 0), 0);
  EXPECT_TRUE(ui.shown().empty());
  kq().UserName = QStringLiteral("张三");

  EXPECT_EQ(checkPower(QString(), 3), 1);
  EXPECT_EQ(logText(), QString());

  ui.answer(ui::vbOK);
  EXPECT_EQ(checkPower(QStringLiteral("mnuKqWorkTimes"), 1), 0);
  EXPECT_EQ(ui.shownTexts(), QStringList{"您无权进入!"});

  kq().myPower[249] = QLatin1Char('1');  // position 250: the shift list's "add"
  EXPECT_EQ(checkPower(QStringLiteral("MNUKQWORKTIMES"), 1), 250);
  EXPECT_TRUE(logText().contains(QStringLiteral("班次时间表-新增"))) << logText().toStdString();

  // No position: -1 + action, so "add" is refused and "change" passes.
  EXPECT_EQ(checkPower(QStringLiteral("mnuKqFree"), 1), 0);
  EXPECT_EQ(checkPower(QStringLiteral("mnuKqFree"), 2), 1);

  // The second name of a menu entry is checked under the entry's first name.
  kq().myPower[258] = QLatin1Char('1');
  EXPECT_EQ(checkPower(QStringLiteral("mnuKq2GzData"), 0), 259);

  // A wrong model password refuses before anything is logged.
  kq().myPower[260] = QLatin1Char('1');
  const QString before = logText();
  ui.answerInput(QStringLiteral("wrong"));
  ui.answer(ui::vbOK);
  EXPECT_EQ(checkPower(QStringLiteral("mnuKqLocked"), 0), 0);
  EXPECT_EQ(ui.shownTexts().last(), "拒绝进入: 功能密码不正确!");
  EXPECT_EQ(logText(), before);
  ui.answerInput(QStringLiteral("secret"));
  EXPECT_EQ(checkPower(QStringLiteral("mnuKqLocked"), 0), 261);
  EXPECT_TRUE(logText().endsWith(QStringLiteral(","))) << logText().toStdString();
  EXPECT_TRUE(logText().contains(QStringLiteral("加密"))) << logText().toStdString();
}

TEST(LimitTextLength, CutsAtTheByteLimit) {
  testing::ensureApplication();
  ScopedRecord record;
  struct Case {
    const char* text;
    int limit;
    const char* label;
    const char* result;
    const char* message;  // nullptr: none shown
  };
  const Case cases[] = {
      {"ab中c", 4, "班次名称", "ab中", "班次名称长度超出限定字符(4个),自动截取!"},
      {"abc中", 4, "班次名称", "abc", "班次名称长度超出限定字符(4个),自动截取!"},
      {"abcd", 4, "班次名称", "abcd", nullptr},
      {"abc中", 4, "", "abc", nullptr},
      {"早班早班早班早班早班早班早班早班", 20, "x", "早班早班早班早班早班", "x长度超出限定字符(20个),自动截取!"},
  };
  for (const Case& c : cases) {
    testing::UiDriver ui;
    if (c.message) ui.answer(ui::vbOK);
    EXPECT_EQ(limitTextLength(QString::fromUtf8(c.text), c.limit, QString::fromUtf8(c.label)), QString::fromUtf8(c.result))
        << c.text;
    EXPECT_EQ(ui.shownTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.text;
    if (c.message) {
      EXPECT_EQ(ui.shown()[0].style, ui::vbInformation);
    }
  }
}

using Period = OnAccountSet;

TEST_F(Period, ReadSystemSetsTakesTheStartDay) {
  struct Case {
    const char* sysDate;  // nullptr: Null
    const char* sysDay;
    QDate start, end;
  };
  const QDate today = QDate::currentDate();
  const Case cases[] = {
      {"2024-03-16", "-5", {2024, 2, 5}, {2024, 3, 4}},
      {"2024-03-16", "29", {2024, 3, 1}, {2024, 3, 31}},
      {"2024-03-16", "-29", {2024, 3, 1}, {2024, 3, 31}},
      {"2024-03-16", "0", {2024, 3, 1}, {2024, 3, 31}},
      {"2024-03-16", "26", {2024, 3, 26}, {2024, 4, 25}},
      {nullptr, "1", {today.year(), today.month(), 1}, QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1)},
  };
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("UPDATE SystemSets SET SysDate = ?, sysDay = ?"),
                   {c.sysDate ? vb::Variant(QDate::fromString(QString::fromLatin1(c.sysDate), Qt::ISODate))
                              : vb::Variant::null(),
                    QString::fromLatin1(c.sysDay).toInt()});
    readSystemSets();
    EXPECT_EQ(kq().periodStart, c.start) << c.sysDay;
    EXPECT_EQ(kq().periodEnd, c.end) << c.sysDay;
    EXPECT_EQ(kq().ThisDate, c.sysDate ? QDate::fromString(QString::fromLatin1(c.sysDate), Qt::ISODate) : today);
  }
  // Without a row nothing changes.
  conn().execute(QStringLiteral("DELETE FROM SystemSets"));
  kq().ThisDay = 7;
  readSystemSets();
  EXPECT_EQ(kq().ThisDay, 7);
}

TEST(YearList, RunsFromTheInitYearToAtLeastTheNext) {
  testing::ensureApplication();
  ScopedRecord record;
  QComboBox years, months;
  kq().InitDate = QDate(2003, 5, 1);
  kq().ThisDate = QDate(2003, 8, 1);
  fillYearList(years);
  EXPECT_EQ(years.count(), 2);
  EXPECT_EQ(years.itemText(0), "2003");
  EXPECT_EQ(years.itemText(1), "2004");
  EXPECT_EQ(years.currentText(), "2003");
  kq().ThisDate = QDate(2006, 2, 1);
  fillYearList(years);
  EXPECT_EQ(years.count(), 4);
  EXPECT_EQ(years.itemText(3), "2006");
  EXPECT_EQ(years.currentText(), "2006");
  // An InitDate after ThisDate is lowered to it, for good.
  kq().InitDate = QDate(2009, 1, 1);
  fillYearList(years);
  EXPECT_EQ(kq().InitDate, QDate(2006, 2, 1));
  EXPECT_EQ(years.itemText(0), "2006");
  fillMonthList(months);
  EXPECT_EQ(months.count(), 12);
  EXPECT_EQ(months.currentText(), "2");
}

class Lookups : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('2', '晚班'), ('1', '早班'), ('A', ' 夜班')"));
  }
  void field(const char* table, const char* name, const char* caption, int id, int selected, int type = 1,
             int align = 0) {
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, FieldID,"
                                  " FieldSelected, FieldDataType, FieldHAlign, FieldGridWidth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 10)"),
                   {table, name, caption, QString::fromUtf8(caption) + "(繁)", id, selected, type, align});
  }
};

TEST_P(Lookups, CodesNamesAndShifts) {
  EXPECT_EQ(getCodeByName("tKq_WorkTimes", "早班"), "1");
  EXPECT_EQ(getCodeByName("tKq_WorkTimes", " 夜班"), "A");  // looked up untrimmed
  EXPECT_EQ(getCodeByName("tKq_WorkTimes", "夜班"), "");
  EXPECT_EQ(getCodeByName("tKq_WorkTimes", "   "), "");
  EXPECT_EQ(getCodeByName("tKq_WorkTimes", "x' OR '1'='1"), "");
  EXPECT_EQ(getNameByCode("tKq_WorkTimes", "2"), "晚班");
  EXPECT_EQ(getNameByCode("tKq_WorkTimes", ""), "");
  EXPECT_THROW(getNameByCode("tKq_WorkTimes; DROP TABLE x", "2"), db::Error);

  QListWidget list;
  list.addItem("stale");
  fillShiftList(list);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), "1\t早班");
  EXPECT_EQ(list.item(2)->text(), "A\t 夜班");

  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fother2, fGzCode, fKqCardID, fzt)"
                                " VALUES ('001', '李红', '0102', '销售', 'G1', '1,2', 'C9', 1),"
                                " ('002', '王五', '02', '生产', NULL, NULL, NULL, 0)"));
  kq().deptLimit = QStringLiteral("09");  // no department check
  EXPECT_EQ(getStaffInfo("001"), "李红");
  EXPECT_EQ((QStringList{kq().curStaffCode, kq().curStaffDeptCode, kq().curStaffDeptName, kq().curStaffGroup,
                         kq().curStaffShifts, kq().curStaffCard}),
            (QStringList{"001", "0102", "销售", "G1", "1,2", "C9"}));
  EXPECT_EQ(getStaffInfo("002"), "");  // out of service
  EXPECT_TRUE(kq().curStaffCode.isEmpty() && kq().curStaffGroup.isEmpty());
}

TEST_P(Lookups, GridColumnsPutCodeAndNameFirstForGood) {
  field("tKq_WorkTimes", "fWorktime", "工作时间", 1, 1, 1, 2);
  field("tKq_WorkTimes", "fName", "名称", 3, 0);
  field("tKq_WorkTimes", "fCode", "编号", 2, 1);
  field("tKq_WorkTimes", "fDayTimes", "次数", 4, 1, 3);
  field("tKq_WorkTimes", "fOvertimeOk", "全勤", 5, 1, 10);
  grid::Grid g;
  EXPECT_EQ(setGridColumns("tKq_Worktimes", g, 0, 1), "fWorktime,fCode,fDayTimes,fOvertimeOk");
  EXPECT_EQ(setGridColumns("tKq_Worktimes", g, -1, 1), "fCode,fName,fWorktime,fDayTimes,fOvertimeOk");
  EXPECT_EQ(g.MaxCols(), 5);
  EXPECT_EQ(g.MaxRows(), 0);
  EXPECT_EQ(g.GetText(1, 0), "编号");
  EXPECT_EQ(g.GetText(2, 0), "名称");
  EXPECT_EQ(getFieldCaptions("tKq_WorkTimes"), "编号\t名称\t工作时间\t次数\t全勤");
  // Kept: a later layout without the force flag keeps the order.
  EXPECT_EQ(setGridColumns("tKq_Worktimes", g, 0, 6), "fCode,fName,fWorktime,fDayTimes,fOvertimeOk");
  EXPECT_EQ(g.MaxCols(), 10);
  EXPECT_TRUE(g.cellStyle(10, 1).locked);
  EXPECT_EQ(g.cellStyle(10, 1).type, grid::CellType::CheckBox);
  EXPECT_EQ(g.cellStyle(8, 1).hAlign, grid::AlignCenter);

  EXPECT_EQ(getFieldName("tKq_WorkTimes", "工作时间", -1), "fWorktime");
  EXPECT_EQ(getFieldName("tKq_WorkTimes", "fDayTimes", 0), "次数");
  EXPECT_EQ(getFieldName("tKq_WorkTimes", "无此列", -1), "");
  kq().Language = 1;
  EXPECT_EQ(getFieldName("tKq_WorkTimes", "fDayTimes", 0), "次数(繁)");
}

ZK_ON_BOTH_ENGINES(Lookups);

using Picker = OnAccountSet;

TEST_F(Picker, ListsInServiceStaffAndKeepsTheEarlierChoiceOnCancel) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('002', '王五', '0201', 1),"
                                " ('001', '李红', '0102', 1), ('003', '赵六', '0102', 0)"));
  testing::UiDriver ui;
  kq().deptLimit = QStringLiteral("false-false");
  ui.onModal<zk_Rs_Ocx::frmRs_list>([&](zk_Rs_Ocx::frmRs_list& f) {
    EXPECT_EQ(f.cmdSel->text(), "确定(&S)");
    ASSERT_EQ(f.lstLook->count(), 2);
    EXPECT_EQ(f.lstLook->item(0)->text(), "001\t李红");
    ui.answer(ui::vbOK);
    f.chkDeptLimit->setChecked(true);
    EXPECT_EQ(f.lstLook->count(), 0);
    EXPECT_EQ(ui.shownTexts().last(), "系统无[在职人员]记录!");
    f.chkDeptLimit->setChecked(false);
    f.lstLook->setCurrentRow(1);
    // Renamed after the list was filled: OK reads the name again.
    conn().execute(QStringLiteral("UPDATE tRsBasic SET fName = '王五一' WHERE fCode = '002'"));
    f.cmdSel_Click();
  });
  pickStaff();
  EXPECT_EQ(kq().curStaffCode, "002");
  EXPECT_EQ(kq().curStaffName, "王五一");
  EXPECT_EQ(kq().curStaffDeptCode, "0201");

  ui.onModal<zk_Rs_Ocx::frmRs_list>([](zk_Rs_Ocx::frmRs_list& f) {
    f.lstLook->setCurrentRow(0);
    f.cmdSelCancel_Click();
  });
  pickStaff();
  EXPECT_EQ(kq().curStaffCode, "002");
  EXPECT_EQ(kq().curStaffName, "王五一");
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
