// Acceptance cases across the attendance set-up windows, the half-day register and the
// payroll link: Enter keys, blank required boxes, month texts by value, both engines.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"
#include "RegisterEntry.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKq2_Compile.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"
#include "zk_Kq_Ocx/frmKqBcSet.h"
#include "zk_Kq_Ocx/frmKqBzSet.h"
#include "zk_Kq_Ocx/frmKqRuleSet.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zk_Kq_Ocx/mdlKqHoliday.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class AcceptData : public KqSetTest {};

// Payroll's simple mode reads the register month by value, as every other reader does.
TEST_P(AcceptData, PayrollSimpleModeTakesTheMonthByValue) {
  PayVar go;
  go.code = QStringLiteral("go");
  go.name = QStringLiteral("出勤天");
  go.content = QStringLiteral("出勤");
  go.period = QStringLiteral("整月");
  savePayVars(conn(), QStringLiteral("3"), {go});
  const auto reg = [&](const char* code, const char* year, const char* month, double days) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, depart, fYear, fmonth, goday) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(year), QString::fromUtf8(month), days});
  };
  reg("001", "2025", "03", 20);
  reg("002", "2025", "3", 18);
  reg("003", "2025", "13", 9);
  QString messages;
  ASSERT_TRUE(calcPayVariables(conn(), QDate(2025, 3, 10), 1, 0, QStringLiteral("03"),
                               [&](const QString& text, int) { messages += text; }))
      << messages.toStdString();
  QMap<QString, double> got;
  db::Recordset rs = conn().open(QStringLiteral("SELECT fCode, go FROM tKq_Data_Gz3"));
  for (; !rs.EOF_(); rs.MoveNext()) got.insert(rs[0].toString(), vb::CDbl(rs[1]));
  EXPECT_EQ(got.value(QStringLiteral("001")), 20);
  EXPECT_EQ(got.value(QStringLiteral("002")), 18);
  EXPECT_EQ(got.value(QStringLiteral("003")), 0);
}

// The register window's own statements on both engines: the department fill with its
// transfers, the save and the query with a day condition.
TEST_P(AcceptData, RegisterFillSaveAndQueryOnBothEngines) {
  testing::ensureApplication();
  kq().UserName = kq().ZgName = QStringLiteral("主管");
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0), ('0101', '销售一部', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('001', '李红', '销售', 1),"
                                " ('002', '王五', '销售', 1), ('003', '赵六', '销售一部', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, m25, m9, goday)"
                                " VALUES ('003', '赵六', '销售', '2024', '03', '√', '√', 1)"));
  conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fcode, fName, olddpt, newdpt, wrtdate) VALUES"
                                " (1, '003', '赵六', '销售', '销售一部', '2024-03-10'),"
                                " (2, '002', '王五', '生产', '销售', '2024-03-05')"));
  testing::UiDriver ui;
  frmKq2_Record f;
  openRegisterEntry(f);
  ASSERT_EQ(f.grid1->MaxRows(), 6);
  EXPECT_EQ(f.grid1->GetText(2, 5), "003");          // transferred out on 10 March
  EXPECT_EQ(f.grid1->GetText(5, 5), "√");            // 25 February kept
  EXPECT_TRUE(f.grid1->cellStyle(21, 5).locked);     // 10 March grey
  EXPECT_TRUE(f.grid1->cellStyle(15, 3).locked);     // 王五 in on 5 March: 4 March grey
  EXPECT_FALSE(f.grid1->cellStyle(16, 3).locked);
  EXPECT_EQ(f.Label7->text(), "查询记录:1条");

  f.grid1->setMaxRows(4);
  f.grid1->SetText(20, 1, QStringLiteral("◆"));       // 9 March, morning
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdInput_Click();
  EXPECT_EQ(ui.shownTexts().last(), "存盘完毕！");
  EXPECT_EQ(int(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple WHERE depart = '销售' AND fmonth = '3'"))[0].toLong()), 2);

  frmKq2_Record q;
  q.ensureLoaded();
  q.optask_Click();
  q.Text2->setText(QStringLiteral("2024"));
  q.Text3->setText(QStringLiteral("03"));
  q.chkDay->setChecked(true);
  q.txtDay->setText(QStringLiteral(" 9 "));
  q.Combo1->setCurrentIndex(q.Combo1->findText(QStringLiteral("◆-病假")));
  q.cmdAsk_Click();
  ASSERT_EQ(q.grid1->MaxRows(), 2);
  EXPECT_EQ(q.grid1->GetText(2, 1), "001");
}

ZK_ON_BOTH_ENGINES(AcceptData);

class AcceptWindow : public testing::AccountSetTest {
 protected:
  AcceptWindow() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    r.myPower = QString(350, QLatin1Char('1'));
    bindAccountSet(accountSet_);
  }
  int count(const char* table) {
    return int(conn().open(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))[0].toLong());
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

// Presses Enter in a field of a shown window, as the user would.
void pressEnter(QWidget* w) {
  w->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

// Enter in the fields of the rules window and the shift editor moves on; it never saves.
TEST_F(AcceptWindow, EnterInTheSetUpFieldsMovesOnAndSavesNothing) {
  // Without a rules row (an older set) any save would show as a new row.
  conn().execute(QStringLiteral("DELETE FROM tKq_Rule"));
  ui.answer(ui::vbOK);  // no holiday types yet
  frmKqRuleSet rules;
  rules.ensureLoaded();
  rules.show();
  for (QWidget* w : std::initializer_list<QWidget*>{rules.cboJr, rules.txtRestShift, rules.chkOverTime}) {
    pressEnter(w);
    EXPECT_TRUE(rules.isVisible()) << w->objectName().toStdString();
  }
  EXPECT_EQ(count("tKq_Rule"), 0);
  EXPECT_NE(QApplication::focusWidget(), rules.chkOverTime);

  frmKqBcSet shift;
  shift.ensureLoaded();
  shift.show();
  for (QWidget* w : std::initializer_list<QWidget*>{shift.txtCode, shift.txtName, shift.cboTimes, shift.chkFlag[0],
                                                    shift.chkFlag[2]}) {
    pressEnter(w);
    EXPECT_TRUE(shift.isVisible()) << w->objectName().toStdString();
    EXPECT_NE(QApplication::focusWidget(), w) << w->objectName().toStdString();
  }
  EXPECT_EQ(count("tKq_WorkTimes"), 0);
  EXPECT_EQ(ui.shown().size(), 1u);  // only the opening notice of the rules window
}

// Enter in the register header presses no button: the selected cells get no mark.
TEST_F(AcceptWindow, EnterInTheRegisterHeaderMarksNothing) {
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('001', '李红', '销售', 1)"));
  frmKq2_Record f;
  openRegisterEntry(f);
  f.show();
  ASSERT_EQ(f.grid1->MaxRows(), 2);
  f.grid1->SetSelection(5, 1, 12, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{f.cobDept, f.txtYear, f.txtMonth, f.txtchgman, f.txtKqman}) {
    pressEnter(w);
    EXPECT_TRUE(f.isVisible());
  }
  for (int c = 5; c <= 12; ++c) {
    EXPECT_EQ(f.grid1->GetText(c, 1), "") << c;
  }
  EXPECT_EQ(count("tKq_Data_Simple"), 0);
  EXPECT_TRUE(ui.shown().empty());
}

// Enter in the work-group window's lists and combos presses no button.
TEST_F(AcceptWindow, EnterInTheGroupListsPressesNoButton) {
  conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = 'fother2'"));
  conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefMemo) VALUES"
                                " ('fother2', '01', '甲组', '1')"));
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fOther2, fGzCode, fzt) VALUES"
                                " ('001', '李红', '销售', '甲组', '1', 1), ('002', '王五', '生产', '', '', 1)"));
  frmKqBzSet f;
  f.ensureLoaded();
  f.show();
  int pressed = 0;
  for (QPushButton* b : f.findChildren<QPushButton*>()) QObject::connect(b, &QPushButton::pressed, [&] { ++pressed; });
  for (bool members : {false, true}) {
    if (members) {
      f.chkBzStaff->setChecked(true);
      f.chkBzStaff_Click();
      f.cboDept2->setCurrentIndex(0);
      f.cboDept2_Click();
      f.lstDept2->setCurrentRow(1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{f.cboBz, f.cboDept2, f.lstDept2, f.lstBz, f.lstBc2, f.lstBc}) {
      if (!w->isVisible() || !w->isEnabled()) continue;
      pressEnter(w);
      EXPECT_EQ(pressed, 0) << members << w->objectName().toStdString();
    }
  }
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(ui.shown().empty());
}

// A code or name of blanks is as empty as no text: the shift editor and the holiday-type
// editor refuse it and store nothing.
TEST_F(AcceptWindow, BlankCodesAndNamesAreRefused) {
  const struct {
    const char* code;
    const char* name;
    const char* shiftMessage;
    const char* typeMessage;
  } cases[] = {
      {"  ", "早班", "班次编号不能为空。", "假日类型编号不能为空。"},
      {"7", "   ", "班次名称不能为空。", "假日类型名称不能为空。"},
      {"7", "\u3000", "班次名称不能为空。", "假日类型名称不能为空。"},  // a full-width blank
  };
  for (const auto& c : cases) {
    frmKqBcSet f;
    f.ensureLoaded();
    f.txtCode->setText(QString::fromUtf8(c.code));
    f.txtName->setText(QString::fromUtf8(c.name));
    ui.answer(ui::vbOK);
    f.cmdSave_Click();
    EXPECT_EQ(ui.shownTexts().last(), QString::fromUtf8(c.shiftMessage)) << c.code << c.name;
    EXPECT_TRUE(f.isLoaded());

    HolidayRow row;
    row.code = QString::fromUtf8(c.code);
    row.name = QString::fromUtf8(c.name);
    EXPECT_EQ(checkHolidayType(row, true, QString(), QString(), nullptr), QString::fromUtf8(c.typeMessage));
  }
  EXPECT_EQ(count("tKq_WorkTimes"), 0);
}

// A year or month box holding only blanks counts as empty in the register query and the ledger.
TEST_F(AcceptWindow, BlankYearOrMonthBoxesAreEmpty) {
  const std::pair<const char*, const char*> query[] = {{"  ", "3"}, {"2024", " "}};
  for (const auto& [year, month] : query) {
    frmKq2_Record f;
    f.ensureLoaded();
    f.optask_Click();
    f.Text2->setText(QString::fromLatin1(year));
    f.Text3->setText(QString::fromLatin1(month));
    ui.answer(ui::vbOK);
    f.cmdAsk_Click();
    EXPECT_EQ(ui.shownTexts().last(), "请输入年份或月份！") << year << "/" << month;
  }
  frmKq2_Compile g;
  g.ensureLoaded();
  g.Txtyear->setText(QStringLiteral("  "));
  ui.answer(ui::vbOK);
  g.cmdAskTotal_Click();
  EXPECT_EQ(ui.shownTexts().last(), "年份不能为空值，请输入！");
}

// By keys: Enter in a condition box of the ledger runs its query (a wrong year is only said,
// a typed department joins no list); Enter in an import format box moves on to the next box.
TEST_F(AcceptWindow, EnterInAConditionBoxQueriesAndInAFormatBoxMovesOn) {
  struct Case {
    QLineEdit* (*box)(frmKq2_Compile&);
    const char* typed;
    const char* label;
    const char* message;
  };
  const Case cases[] = {
      {[](frmKq2_Compile& g) { return g.txtCode; }, "001", "查询无结果！", nullptr},
      {[](frmKq2_Compile& g) { return g.txtName; }, "Li", "查询无结果！", nullptr},
      {[](frmKq2_Compile& g) { return g.Combo2->lineEdit(); }, "Dept", "查询无结果！", nullptr},
      {[](frmKq2_Compile& g) { return g.Txtyear; }, "2024", "查询无结果！", nullptr},
      {[](frmKq2_Compile& g) { return g.Txtyear; }, "99", "", "年份输入错误！"},
  };
  for (const Case& c : cases) {
    frmKq2_Compile g;
    ui::showModeless(&g);
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    QTest::mouseClick(g.chkCode, Qt::LeftButton);
    QTest::mouseClick(g.chkName, Qt::LeftButton);
    const int departments = g.Combo2->count();
    QLineEdit* box = c.box(g);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    const size_t mark = ui.shown().size();
    if (c.message) ui.answer(ui::vbOK);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Label1->text(), QString::fromUtf8(c.label)) << c.typed;
    QStringList said;
    for (size_t i = mark; i < ui.shown().size(); ++i) said << ui.shown()[i].text;
    EXPECT_EQ(said, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.typed;
    EXPECT_EQ(g.Combo2->count(), departments) << c.typed;
    EXPECT_TRUE(g.isVisible());
    g.unload();
  }

  frmKqDataOldLoad f;
  ui::showModeless(&f);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::mouseClick(f.CmdSet, Qt::LeftButton);
  const size_t before = ui.shown().size();
  f.TxtFmtDate->setFocus();
  QTest::keyClick(f.TxtFmtDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.TxtFmtTime);
  QTest::keyClick(f.TxtFmtTime, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.CmdSetSave);
  EXPECT_EQ(ui.shown().size(), before);
  f.unload();
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
