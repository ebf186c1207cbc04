// The staff scheduling window: staff list and filters, fixed shifts and rotation rules.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class NoticeRecorder : public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("textCHG")) text += value.toString();
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    if (method == QLatin1String("Refresh")) text.clear();
    if (method == QLatin1String("show")) ++shows;
    return {};
  }
  static inline QString text;
  static inline int shows = 0;
};

class Arrange : public testing::AccountSetTest {
 protected:
  Arrange() : notice_(QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<NoticeRecorder>(); }) {
    testing::ensureApplication();
    NoticeRecorder::text.clear();
    NoticeRecorder::shows = 0;
    arrangeCurrentRow() = 0;
    KqRecord& r = kq();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.UserName = QStringLiteral("主管");
    r.ThisDate = QDate(2024, 3, 10);
    r.ThisDay = 1;
    setKqConnection(accountSet_.connection());
    for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0),"
                                  " ('0101', '销售一部', 0), ('02', '生产', 0)"));
    conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = 'fother2'"));
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('fother2', '01', '甲组')"));
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班'), ('2', '中班')"));
    conn().execute(QStringLiteral(
        "INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fOther2, fGzCode, fKqArrangeRule, fzt) VALUES"
        " ('001', '张一', '01', '销售', '甲组', '1', '1,2', 1), ('002', '李二', '0101', '销售一部', '', '1,2', NULL, 1),"
        " ('003', '张三', '02', '生产', '甲组', '2', '', 1), ('004', '王四', '01', '销售', '甲组', '1', 'X', 0)"));
  }
  ~Arrange() override { releaseEmptyForm(); }

  QString basic(const char* code) {
    db::Recordset r = conn().open(
        QStringLiteral("SELECT fGzCode, fKqArrangeRule, fKqArrangeDate FROM tRsBasic WHERE fCode = ?"),
        {QString::fromLatin1(code)});
    const QDate d = r[2].toDate();
    return r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') +
           (d.isValid() ? d.toString(Qt::ISODate) : QString());
  }
  static QStringList column(const frmKqArrange& f, int col) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(col, r);
    return out;
  }
  static void type(frmKqArrange& f, int col, int row, const QString& text) {
    f.Grid1->SetText(col, row, text);
    emit f.Grid1->Change(col, row);
  }
  void open(frmKqArrange& f, int16_t state) {
    f.State = state;
    f.ensureLoaded();
  }

  ScopedRecord record_;
  com::ScopedFactory notice_;
  testing::UiDriver ui;
};

TEST_F(Arrange, CaptionsFollowStateAndBrowsingListsAllStaff) {
  const std::vector<std::pair<int16_t, const char*>> captions = {
      {0, "职员排班设计"}, {1, "职工固定排班"}, {2, "职工倒班排班"}, {3, "当月排班登记"}, {4, "当月加班登记"}, {-3, "当月排班查询"}};
  for (const auto& [state, caption] : captions) {
    frmKqArrange f;
    f.State = state;
    f.ensureLoaded();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(caption)) << state;
    EXPECT_EQ(f.CmdCancel->text(), state > 0 ? "退出>>" : "取消>>") << state;
  }
  frmKqArrange f;
  open(f, 0);
  EXPECT_FALSE(f.cmdStaffSet->isEnabled() || f.cmdABCSet->isEnabled() || f.cmdArrange->isEnabled());
  EXPECT_EQ(column(f, 1), (QStringList{"001", "002", "003"}));
  EXPECT_EQ(column(f, 8), (QStringList{"1,2", "", ""}));
  EXPECT_EQ(f.Grid1->GetText(5, 0), "<班次>");
  EXPECT_TRUE(f.Grid1->ColHidden(6));
  EXPECT_TRUE(f.Grid1->Lock(5, 1));
  EXPECT_EQ(f.Grid1->BackColor(1, 2), QColor(223, 248, 255));
  EXPECT_EQ(f.periodStart(), QDate(2024, 3, 1));
  EXPECT_EQ(f.periodEnd(), QDate(2024, 3, 31));
  f.resize(1200, 700);
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqArrange_0.png")));
}

TEST_F(Arrange, ShiftTextsTakeDefinedCodesAndTheRestCode) {
  frmKqArrange f;
  open(f, 0);
  const std::vector<std::pair<const char*, bool>> cases = {
      {"", true},      {"   ", true},   {"1,,2", true},  {"1,2,", true}, {"0", true},
      {"1,2,3,0", false}, {"1, 2", false}, {"9", false}, {"1,0,2", true}, {" 1 ", true},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(f.isValidShiftText(QString::fromUtf8(text)), valid) << text;
}

TEST_F(Arrange, FiltersTreeAndTheSaveQuestion) {
  frmKqArrange f;
  open(f, 1);
  f.Tree1_NodeClick(QStringLiteral("B01"));
  EXPECT_EQ(f.cboDept->currentText(), "01\t销售");
  EXPECT_EQ(column(f, 1), (QStringList{"001", "002"}));  // with the sub-department
  f.cboBc->setCurrentIndex(1);
  f.cboBc_Click();
  EXPECT_EQ(column(f, 1), QStringList{"001"});  // "1,2" is not shift 1
  f.cboBc->setCurrentIndex(0);
  f.cboGroup->setCurrentIndex(f.cboGroup->findText(QStringLiteral("甲组")));
  ASSERT_GT(f.cboGroup->currentIndex(), 0);
  f.cboDept->setCurrentIndex(0);
  f.cboGroup_Click();
  EXPECT_EQ(column(f, 1), (QStringList{"001", "003"}));

  // Cancel keeps the rows and the edits.
  type(f, 5, 2, QStringLiteral("1"));
  EXPECT_TRUE(f.gridChanged() && f.cmdSave->isEnabled());
  ui.answer(ui::vbCancel);
  f.Tree1_NodeClick(QStringLiteral("B02"));
  EXPECT_EQ(column(f, 1), (QStringList{"001", "003"}));
  EXPECT_EQ(f.Grid1->GetText(5, 2), "1");
  EXPECT_TRUE(f.gridChanged());

  // Yes with a fault: the fault is listed, the list and its edits stay.
  type(f, 5, 1, QStringLiteral("9"));
  ui.answer(ui::vbYes);
  f.Tree1_NodeClick(QStringLiteral("B02"));
  EXPECT_EQ(NoticeRecorder::text, "记录1: 员工(张一)、班次(9)错误 ...\r\n");
  EXPECT_EQ(column(f, 1), (QStringList{"001", "003"}));
  EXPECT_EQ(f.Grid1->GetText(5, 1), "9");
  EXPECT_EQ(basic("001"), "1|1,2|");

  // No drops the edits and loads the department.
  ui.answer(ui::vbNo);
  f.Tree1_NodeClick(QStringLiteral("B02"));
  EXPECT_EQ(column(f, 1), QStringList{"003"});
  EXPECT_FALSE(f.gridChanged());
  EXPECT_EQ(basic("003"), "2||");
}

TEST_F(Arrange, FixedShiftSaveListsFaultsOrStoresTheChangedRows) {
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fGzCode = 'bad' WHERE fCode = '002'"));
  frmKqArrange f;
  open(f, 1);
  EXPECT_EQ(f.workMode(), 1);
  EXPECT_FALSE(f.Grid1->Lock(5, 1));
  EXPECT_TRUE(f.Grid1->Lock(8, 1));
  EXPECT_EQ(f.Grid1->BackColor(5, 3), QColor(255, 200, 200));
  EXPECT_FALSE(f.cmdPrint->isEnabled() || f.CmdQuit->isEnabled());
  EXPECT_TRUE(!f.cmdSave->isHidden() && !f.CmdCancel->isHidden() && f.chkExpand->isHidden());

  type(f, 5, 1, QStringLiteral("2,1"));
  type(f, 5, 3, QStringLiteral("9"));
  f.cmdSave_Click();
  EXPECT_EQ(NoticeRecorder::shows, 1);
  EXPECT_EQ(NoticeRecorder::text, "记录3: 员工(张三)、班次(9)错误 ...\r\n");
  EXPECT_EQ(basic("001"), "1|1,2|");
  EXPECT_TRUE(f.cmdSave->isEnabled());

  type(f, 5, 3, QStringLiteral("0"));
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "排班存盘完毕!");
  EXPECT_EQ(basic("001"), "2,1|1,2|");
  EXPECT_EQ(basic("002"), "bad||");  // not changed, not checked
  EXPECT_EQ(basic("003"), "0||");
  EXPECT_FALSE(f.gridChanged() || f.cmdSave->isEnabled());
  EXPECT_EQ(column(f, 6), (QStringList{"0", "0", "0"}));
}

TEST_F(Arrange, RotationRuleForOneEmployeeADepartmentOrAGroup) {
  arrangeCurrentRow() = 3;  // remembered from an earlier opening
  frmKqArrange f;
  open(f, 2);
  EXPECT_FALSE(f.picAbc->isHidden());
  EXPECT_EQ(f.workMode(), 3);
  EXPECT_EQ(f.lblCode2->text(), "003");
  EXPECT_EQ(kq().curStaffCode, "003");
  EXPECT_EQ(f.cboAbc->count(), 2);  // "" and "1,2" of the in-service staff
  EXPECT_FALSE(f.cmdSaveArrange->isEnabled());

  // One employee: date, rule and an empty fixed list; only his grid row changes.
  f.dtpAbc->setDate(QDate(2024, 3, 3));
  EXPECT_EQ(f.lblWeek->text(), "星期日");
  EXPECT_TRUE(f.lblWeek->styleSheet().contains(QStringLiteral("#ff0000")));
  f.dtpAbc->setDate(QDate(2024, 3, 4));
  EXPECT_EQ(f.lblWeek->text(), "星期一");
  EXPECT_TRUE(f.lblWeek->styleSheet().contains(QStringLiteral("#0000ff")));
  f.cboAbc->setEditText(QStringLiteral("2,1,0"));
  EXPECT_TRUE(f.cmdSaveArrange->isEnabled());
  ui.answer(ui::vbCancel);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(basic("003"), "2||");
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(ui.shownTexts().last(), "倒班规律的保存,将会取消该员工的固定班/班组班的设置,确定?");
  EXPECT_EQ(basic("003"), "|2,1,0|2024-03-04");
  EXPECT_EQ(basic("001"), "1|1,2|");
  EXPECT_EQ(f.Grid1->GetText(5, 3) + "|" + f.Grid1->GetText(7, 3) + "|" + f.Grid1->GetText(8, 3), "|2024-03-04|2,1,0");
  EXPECT_EQ(f.Grid1->GetText(5, 1), "1");

  // Clearing stores an empty rule and list.
  f.chkClear->setChecked(true);
  f.chkClear_Click();
  EXPECT_FALSE(f.cboAbc->isEnabled() || f.dtpAbc->isEnabled());
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(basic("003").section('|', 0, 1), "|");

  // The department box reaches that exact code, not its sub-departments; also staff out of service.
  bool cancel = false;
  emit f.Grid1->LeaveCell(1, 3, 1, 1, cancel);
  EXPECT_EQ(f.lblCode2->text(), "001");
  EXPECT_TRUE(!f.chkClear->isChecked() && f.cboAbc->isEnabled() && f.dtpAbc->isEnabled());
  EXPECT_EQ(f.cboAbc->currentText(), "1,2");
  f.cboAbc->setEditText(QStringLiteral("a,b"));
  f.cboAbc_LostFocus();
  EXPECT_EQ(f.cboAbc->currentText(), "A,B");
  f.chkOnSameDept->setChecked(true);
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(basic("001").section('|', 0, 1), "|A,B");
  EXPECT_EQ(basic("004").section('|', 0, 1), "|A,B");
  EXPECT_EQ(basic("002").section('|', 0, 1), "1,2|");
  EXPECT_EQ(f.Grid1->GetText(8, 1), "A,B");  // the list was read again

  // A group box left ticked but disabled for an employee without a group updates nobody by group.
  f.chkOnSameDept->setChecked(false);
  f.chkOnSameGroup->setChecked(true);
  emit f.Grid1->LeaveCell(1, 1, 1, 2, cancel);
  EXPECT_EQ(f.lblCode2->text(), "002");
  EXPECT_FALSE(f.chkOnSameGroup->isEnabled());
  f.cboAbc->setEditText(QStringLiteral("2"));
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(basic("002").section('|', 0, 1), "|2");
  EXPECT_EQ(basic("003").section('|', 0, 1), "|");
  EXPECT_EQ(basic("001").section('|', 0, 1), "|A,B");
  f.resize(1200, 700);
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqArrange_2.png")));
  f.cmdAbcCancel_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(arrangeCurrentRow(), 2);
}

TEST_F(Arrange, WeekdaysComeFromTheFixedList) {
  EXPECT_EQ(weekdayName(QDate(2023, 3, 5)), "星期日");
  EXPECT_EQ(weekdayName(QDate(2023, 3, 11)), "星期六");
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
