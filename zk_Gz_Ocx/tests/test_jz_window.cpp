// The posting-rule window on both engines: opening with and without a salary table, rules
// entered through the input panel, deleted and saved with the month, a full grid; the voucher
// window built from the month's rules, saved, refused and found again.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/frmGz_JzPz.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/zkGz.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zk_Gz_Ocx::test {
namespace {

// Drives the posting-rule window and the voucher window through their own widgets and menu
// actions, then checks grid text, message texts and stored rows. JzWindow seeds two salary tables
// with items, departments, staff kinds and February rules, and points the shared gz() record at
// table 1 and 15 March 2024. VoucherWindow builds on that, adds a payroll table and clears the
// rules so that its tests write their own. The windows read gz() and the database as they load, so
// both must be ready first. An expected message box needs its answer queued in ui beforehand, and
// shownTexts() accumulates over a test.
class JzWindow : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so this one has
    // to stop by itself before it uses the connection.
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪'), (2, '奖金表')"));
    // The item number fNum ties an item to its payroll column: 实发 is Col1 and 奖金 is Col2. The item
    // of table 2 is there to show up if a list forgets to filter by table.
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '实发', '实发栏', 1), "
                                  "(1, 2, '奖金', '数字栏', 2), (2, 1, '别的', '数字栏', 1)"));
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '办公室', 0), ('02', '生产部', 0)"));
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('901', '1', '职员'), "
                                  "('901', '2', '工人')"));
    // The rules are stamped February while the working date is in March, so a save has to restamp
    // them. The third rule belongs to table 2 and must neither appear in the window nor vanish
    // when table 1 is saved.
    conn().execute(QStringLiteral("INSERT INTO tGz_Bill_Set (fGzCode, fYear, fmonth, fBmName, fygxz, fgzlm, floan, fout, frate) "
                                  "VALUES (1, 2024, 2, '生产部', '(所有类别)', '实发', '501', '211', 100), "
                                  "(1, 2024, 2, '办公室', '职员', '奖金', '502', '211', 12.5), "
                                  "(2, 2024, 2, '别的表', '', '', '', '', 100)"));
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 15);
  }
  // Grid columns 1 to 6 hold department, staff kind, salary item, debit subject, credit subject
  // and rate.
  QStringList row(frmGz_Jz& f, int r) {
    QStringList out;
    for (int c = 1; c <= 6; ++c) out << f.Grid1->GetText(c, r);
    return out;
  }
  testing::UiDriver ui;
};

TEST_P(JzWindow, OpensThroughTheDispatcherWithTheTablesRulesLocked) {
  registerControls();
  // The checks sit inside the modal handler and would pass unnoticed if no window came up; the
  // flag proves that the handler ran.
  bool opened = false;
  ui.onModal<frmGz_Jz>([&](frmGz_Jz& f) {
    opened = true;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("工资结转"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("月薪"));
    EXPECT_EQ(row(f, 1), (QStringList{"生产部", "(所有类别)", "实发", "501", "211", "100"}));
    EXPECT_EQ(row(f, 2), (QStringList{"办公室", "职员", "奖金", "502", "211", "12.5"}));
    // Three rules are stored but only two are for table 1, so row 3 must be empty.
    EXPECT_TRUE(f.Grid1->GetText(1, 3).isEmpty());
    EXPECT_EQ(f.Grid1->MaxRows(), kRuleRows);
    // Stored rules come up locked and can be edited only after mnuMendLine has been triggered, as
    // the last two steps show.
    EXPECT_TRUE(f.Grid1->Lock(1, 1));
    EXPECT_TRUE(f.mnuSave->isEnabled());
    EXPECT_FALSE(f.mnuNew->isVisible());
    EXPECT_FALSE(f.mnuMend->isVisible());
    f.mnuMendLine->trigger();
    EXPECT_FALSE(f.Grid1->Lock(1, 1));
  });
  openWindow(*windowRequest(QStringLiteral("mnuGzPayJz"), 1));
  EXPECT_TRUE(opened);
}

TEST_P(JzWindow, WithoutASalaryTableTheRuleCommandsAreDisabled) {
  // The record is cleared before the window is built, because the enabled state of the commands is
  // settled while it loads.
  gz().PayCode.clear();
  gz().PayName.clear();
  frmGz_Jz f;
  f.ensureLoaded();
  // These actions enter, delete, save or post rules, and the toolbar buttons must follow their
  // menu items.
  for (QAction* a : {f.mnuSave, f.mnuAdd, f.mnuDelline, f.mnuZXY, f.mnuPD, f.button(QStringLiteral("Save")),
                     f.button(QStringLiteral("New"))}) {
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  }
  for (QAction* a : {f.mnuSelGB, f.mnuPrint, f.mnuExit, f.mnuMendLine, f.mnuAskPaycard}) {
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  }
  EXPECT_TRUE(f.Grid1->GetText(1, 1).isEmpty());
}

TEST_P(JzWindow, RulesEnteredDeletedAndSavedWithTheMonth) {
  frmGz_Jz f;
  f.ensureLoaded();
  f.mnuAdd->trigger();
  // The window itself is not shown in this test, so isVisible() would be false for any child;
  // isVisibleTo() asks whether the panel would show along with its parent.
  EXPECT_TRUE(f.PicInput->isVisibleTo(&f));
  // While the input panel is open the area behind it is disabled; cmdOK reverses both.
  EXPECT_FALSE(f.Picture1->isEnabled());
  // One entry for all departments plus the two seeded ones.
  ASSERT_EQ(f.Combo1->count(), 3);
  EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("(所有部门)"));
  EXPECT_EQ(f.Combo1->itemText(1), QStringLiteral("01\t办公室"));
  EXPECT_EQ(f.Combo3->count(), 3);
  EXPECT_EQ(f.Combo3->currentText(), QStringLiteral("(所有类别)"));
  ASSERT_EQ(f.Combo4->count(), 2);  // this table's items only

  // Index 1 is 办公室 in the department list and 奖金 in the item list; the staff kind stays at its
  // first entry, (所有类别).
  f.Combo1->setCurrentIndex(1);
  f.Combo4->setCurrentIndex(1);
  f.txtLoan->setText(QStringLiteral("501"));
  f.txtLoan1->setText(QStringLiteral("工资"));
  f.txtOut->setText(QStringLiteral("211"));
  f.cmdInput->click();
  // The rule lands in the first free row, 3, after the two loaded ones. The department loses its
  // code and tab, a subject with a name becomes code(name), one without a name stays a bare code,
  // and the untouched rate reads 100% with its sign, unlike loaded rates.
  EXPECT_EQ(row(f, 3), (QStringList{"办公室", "(所有类别)", "奖金", "501(工资)", "211", "100%"}));
  EXPECT_TRUE(f.txtLoan->text().isEmpty());
  EXPECT_TRUE(f.txtLoan1->text().isEmpty());
  EXPECT_EQ(f.Combo1->currentIndex(), 1);  // the lists keep their choice
  f.cmdOK->click();
  EXPECT_FALSE(f.PicInput->isVisibleTo(&f));
  EXPECT_TRUE(f.Picture1->isEnabled());

  // Row 1 goes without a question; the rows below move up.
  f.Grid1->SetActiveCell(1, 1);
  f.mnuDelline->trigger();
  EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("办公室"));
  // Deleting a rule must not shrink the grid, or the window would hold fewer rules after each
  // deletion.
  EXPECT_EQ(f.Grid1->MaxRows(), kRuleRows);
  f.mnuSave->trigger();
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  // Two loaded rules plus one entered minus one deleted leaves two. Lowest and highest month are
  // both 3, which shows that the February rows were replaced and not left beside the new ones.
  db::Recordset rs = conn().open(
      QStringLiteral("SELECT COUNT(*), MIN(fYear), MIN(fmonth), MAX(fmonth) FROM tGz_Bill_Set WHERE fGzCode = 1"));
  EXPECT_EQ(rs[0].toLong(), 2);
  EXPECT_EQ(rs[1].toLong(), 2024);
  EXPECT_EQ(rs[2].toLong(), 3);
  EXPECT_EQ(rs[3].toLong(), 3);
  // The last rule is the one entered in the panel: its grid text 100% has to be stored as the
  // number 100.
  EXPECT_EQ(loadPostingRules(conn(), QStringLiteral("1")).back().rate, QStringLiteral("100"));
  // The save replaces the rules of table 1 only, so the single rule of table 2 must still be
  // there.
  EXPECT_EQ(loadPostingRules(conn(), QStringLiteral("2")).size(), 1u);
  f.resize(f.size());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Jz.png"))));
}

// The code-table control: the code and name of a subject of the asked brief type.
class SubjectPicker : public com::Control {
 public:
  // Action stands for the user's choice and answers by the brief type set last, so myBriefType has
  // to come first. Type 0014 gives 501 工资, another type gives 211 应付工资; other properties are
  // accepted and ignored.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myBriefType")) type = value.toString();
    if (name == QLatin1String("Action")) {
      code = type == QLatin1String("0014") ? QStringLiteral("501") : QStringLiteral("211");
      briefName = type == QLatin1String("0014") ? QStringLiteral("工资") : QStringLiteral("应付工资");
    }
    return true;
  }
  // A name that is not known yields an empty value, not an error.
  vb::Variant getProp(const QString& name) const override {
    if (name == QLatin1String("BriefCode")) return code;
    if (name == QLatin1String("BriefName")) return briefName;
    return {};
  }
  QString type, code, briefName;
};

TEST_P(JzWindow, SubjectPickersAskForDebitAndCreditSubjects) {
  com::ScopedFactory brief(QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<SubjectPicker>(); });
  frmGz_Jz f;
  f.ensureLoaded();
  f.mnuAdd->trigger();
  // Command7 fills the debit pair and Command1 the credit pair. Getting 501 in the first and 211
  // in the second proves that each button passes its own brief type.
  f.Command7->click();
  f.Command1->click();
  EXPECT_EQ(f.txtLoan->text() + u'|' + f.txtLoan1->text(), QStringLiteral("501|工资"));
  EXPECT_EQ(f.txtOut->text() + u'|' + f.txtOut1->text(), QStringLiteral("211|应付工资"));
}

TEST_P(JzWindow, AFullGridTakesNoSixteenthRule) {
  frmGz_Jz f;
  f.ensureLoaded();
  f.mnuAdd->trigger();
  // Two rows are taken by loaded rules, so 13 clicks fill rows 3 to 15. The lists stay untouched,
  // hence (所有部门) in the last row and no message so far.
  for (int k = 3; k <= kRuleRows; ++k) f.cmdInput->click();
  EXPECT_EQ(f.Grid1->GetText(1, kRuleRows), QStringLiteral("(所有部门)"));
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  // The last row is remembered and another department chosen, so that a sixteenth rule written
  // over it would show as 生产部 instead of passing for the old one.
  const QStringList last = row(f, kRuleRows);
  f.Combo1->setCurrentIndex(2);
  ui.answer(ui::vbOK);
  f.cmdInput->click();
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("结转规则已满15条。")});
  EXPECT_EQ(row(f, kRuleRows), last);
  EXPECT_EQ(f.Grid1->MaxRows(), kRuleRows);
}

// A TEST_P body runs only for suites that are instantiated, and a derived fixture is a suite of
// its own, so VoucherWindow needs a separate line after its tests.
ZK_ON_BOTH_ENGINES(JzWindow);

class VoucherWindow : public JzWindow {
 protected:
  void SetUp() override {
    JzWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gz().UserName = QStringLiteral("op");
    // The payroll table takes its item columns from tgzjg, so it can be created only after the
    // base fixture has stored the items.
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
    // March adds up to 4000.02 + 3000.01 + 3000.02 = 10000.05 in Col1 and 10 + 0 + 5 = 15 in Col2.
    // The February row with 999 would spoil the totals if the month were not filtered.
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, fBmName, fygxz, Col1, Col2) VALUES "
                                  "('202403', '001', '办公室', '职员', 4000.02, 10), ('202403', '002', '办公室', '工人', 3000.01, 0), "
                                  "('202403', '003', '生产部', '工人', 3000.02, 5), ('202402', '001', '办公室', '职员', 999, 999)"));
    conn().execute(QStringLiteral("DELETE FROM tGz_Bill_Set"));
  }
  // Stores a rule for table 1 in 2024. The month defaults to 3, that of the working date; another
  // value makes a rule that the voucher must not use.
  void rule(const char* dept, const char* kind, const char* item, const char* debit, const char* credit, double rate,
            int month = 3) {
    conn().execute(QStringLiteral("INSERT INTO tGz_Bill_Set (fGzCode, fYear, fmonth, fBmName, fygxz, fgzlm, floan, fout, frate) "
                                  "VALUES (1, 2024, ?, ?, ?, ?, ?, ?, ?)"),
                   {month, QString::fromUtf8(dept), QString::fromUtf8(kind), QString::fromUtf8(item),
                    QString::fromUtf8(debit), QString::fromUtf8(credit), rate});
  }
  // Each line reads summary|subject|debit|credit. Rows with four empty cells are left out, so
  // blank grid rows do not disturb the comparison.
  QStringList lines(frmGz_JzPz& f) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) {
      QStringList cells;
      for (int c = 1; c <= 4; ++c) cells << f.Grid1->GetText(c, r);
      if (!cells.join(QString()).isEmpty()) out << cells.join(u'|');
    }
    return out;
  }
};

TEST_P(VoucherWindow, BuildsExactLinesFromTheMonthsRulesAndSavesUnderItsNumber) {
  rule("(所有部门)", "(所有类别)", "实发", "501(工资)", "211", 33.33);  // 10000.05 × 33.33% = 3333.0166…
  rule("办公室", "(所有类别)", "奖金", "502", "211", 100);
  rule("生产部", "职员", "奖金", "503", "211", 50);  // no such rows: 0
  frmGz_JzPz f;
  f.ensureLoaded();
  EXPECT_EQ(f.txtDate->text(), QStringLiteral("2024"));
  EXPECT_EQ(f.txtMonth->text(), QStringLiteral("3"));
  // Year and month come from the working date, but the day is that of the computer's clock, not
  // the 15th.
  EXPECT_EQ(f.txtDay->text(), QString::number(QDate::currentDate().day()));
  EXPECT_EQ(f.txtWrite->text(), QStringLiteral("op"));
  EXPECT_TRUE(f.cmdSave->isEnabled());
  // Each rule gives a debit line followed by its credit line. The share is rounded to cents,
  // 3333.016665 to 3333.02, and a rule that matches no employee still gives a pair with 0.00.
  EXPECT_EQ(lines(f), (QStringList{"|501(工资)|3333.02|", "|211||3333.02", "|502|10.00|", "|211||10.00", "|503|0.00|", "|211||0.00"}));
  // The totals add the rounded lines: 3333.02 + 10.00 + 0.00 = 3343.02.
  EXPECT_EQ(vb::Val(f.lblTotalLoan->text()), 3343.02);
  EXPECT_EQ(vb::Val(f.lblTotalOut->text()), 3343.02);
  // Activation is called by hand because the window is not shown. It checks the balance, silently
  // here, and fills the number list, which is empty as long as no voucher is stored.
  f.Form_Activate();
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  EXPECT_EQ(f.Combo2->count(), 0);

  f.resize(f.size());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_JzPz.png"))));
  f.txtID->setText(QStringLiteral("12"));
  f.Grid1->SetText(1, 1, QStringLiteral("三月工资"));
  // A month that is not 1 to 12 is refused, the focus in its box, and nothing is stored.
  f.txtMonth->setText(QStringLiteral("13"));
  ui.answer(ui::vbOK);
  f.saveVoucher();
  EXPECT_EQ(ui.shownTexts(), QStringList{voucherMonthRefusal()});
  EXPECT_EQ(f.focusWidget(), f.txtMonth);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tGz_Bill"))[0].toLong(), 0);
  f.txtMonth->setText(QStringLiteral("3"));
  f.saveVoucher();
  // The second save under number 12 has to replace the first; the summary in row 3 is changed in
  // between to tell them apart.
  f.Grid1->SetText(1, 3, QStringLiteral("摘要二"));
  f.saveVoucher();
  EXPECT_EQ(ui.shownTexts().size(), 1) << "the saves say nothing";
  db::Recordset rs = conn().open(QStringLiteral("SELECT COUNT(*), MIN(fDate), MAX(fDate) FROM tGz_Bill WHERE cardID = 12"));
  // Six grid lines are stored as three rows, one for each debit and credit pair. Six rows would
  // mean that the second save was added to the first.
  EXPECT_EQ(rs[0].toLong(), 3);
  // The date is stored as eight digits, so the typed month 3 becomes 03 and a one-digit day is
  // padded too.
  EXPECT_EQ(rs[1].toString(), QStringLiteral("202403") + QString::number(QDate::currentDate().day()).rightJustified(2, u'0'));

  // Found again through the query panel, its lines in their order.
  f.cmdAsk->click();
  // Asking empties the voucher and blocks saving until a query has found one, so an empty voucher
  // cannot be stored by mistake.
  EXPECT_TRUE(lines(f).isEmpty());
  EXPECT_FALSE(f.cmdSave->isEnabled());
  EXPECT_TRUE(f.PicAsk->isVisibleTo(&f));
  // A further activation refreshes the number list, which now holds the saved voucher.
  f.Form_Activate();
  ASSERT_EQ(f.Combo2->count(), 1);
  f.ChkId->setChecked(true);
  // The blanks around the number must be ignored by the query.
  f.Combo2->setCurrentText(QStringLiteral(" 12 "));
  f.cmdAskOk->click();
  EXPECT_FALSE(f.PicAsk->isVisibleTo(&f));
  EXPECT_TRUE(f.cmdSave->isEnabled());
  EXPECT_EQ(f.txtID->text(), QStringLiteral("12"));
  // The month is now cut from the stored date, hence 03 where the new voucher showed 3.
  EXPECT_EQ(f.txtMonth->text(), QStringLiteral("03"));
  EXPECT_EQ(lines(f).first(), QStringLiteral("三月工资|501(工资)|3333.02|"));
  EXPECT_EQ(lines(f).at(2), QStringLiteral("摘要二|502|10.00|"));

  // Another number makes the query ambiguous; a number not stored finds nothing.
  f.txtID->setText(QStringLiteral("13"));
  f.saveVoucher();
  f.cmdAsk->click();
  // With the box unticked the number takes no part in the query, so vouchers 12 and 13 both match.
  f.ChkId->setChecked(false);
  ui.answer(ui::vbOK);
  f.cmdAskOk->click();
  f.ChkId->setChecked(true);
  f.Combo2->setCurrentText(QStringLiteral("99"));
  ui.answer(ui::vbOK);
  f.cmdAskOk->click();
  // The first text is the month refusal from earlier in this test and is skipped.
  EXPECT_EQ(ui.shownTexts().mid(1), (QStringList{QStringLiteral("查询到多个凭证,无法列示清单,请缩小查询范围!"),
                                                 QStringLiteral("没有查询到任何记录")}));
  // After a failed query the panel stays open so that the user can correct it.
  EXPECT_TRUE(f.PicAsk->isVisibleTo(&f));
}

// By keys: Enter in a voucher box moves on to the next box; Enter in the query panel's
// number list finds the voucher, and the typed number joins no list.
TEST_P(VoucherWindow, EnterMovesOnAndInTheQueryListFinds) {
  rule("(所有部门)", "(所有类别)", "实发", "501", "211", 100);
  frmGz_JzPz f;
  ui::showModeless(&f);
  f.activateWindow();
  // Focus and key handling depend on an active window, so the test stops here if the window does
  // not get it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const std::pair<QLineEdit*, QLineEdit*> moves[] = {
      {f.txtNum, f.txtDate}, {f.txtDate, f.txtMonth}, {f.txtDay, f.txtID}, {f.txtCheck, f.txtRecord}};
  // Each pair sets its own starting focus, so one failed move does not upset the next.
  for (const auto& [from, to] : moves) {
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
  }
  f.txtID->setText(QStringLiteral("12"));
  f.saveVoucher();

  QTest::mouseClick(f.cmdAsk, Qt::LeftButton);
  f.Form_Activate();
  ASSERT_EQ(f.Combo2->count(), 1);
  QTest::mouseClick(f.ChkId, Qt::LeftButton);
  ASSERT_TRUE(f.ChkId->isChecked());
  f.Combo2->setFocus();
  // Selecting the text first makes the typed digits replace whatever the box shows instead of
  // being added to it.
  f.Combo2->lineEdit()->selectAll();
  QTest::keyClicks(f.Combo2->lineEdit(), "12");
  QTest::keyClick(f.Combo2->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(f.txtID->text(), QStringLiteral("12"));
  EXPECT_FALSE(f.PicAsk->isVisibleTo(&f));
  EXPECT_EQ(f.Combo2->count(), 1);
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  f.unload(ui::vbFormCode);
}

TEST_P(VoucherWindow, AnUnbalancedVoucherWarnsOnOpeningAndIsNotSaved) {
  // A rule without a credit subject gives a debit line only, 10000.05 against nothing.
  rule("(所有部门)", "(所有类别)", "实发", "501", "", 100);
  frmGz_JzPz f;
  f.ensureLoaded();
  EXPECT_EQ(lines(f), (QStringList{"|501|10000.05|"}));
  ui.answer(ui::vbOK);
  f.Form_Activate();
  f.txtID->setText(QStringLiteral("5"));
  // The warning comes twice, on activation and again on saving, so each needs its own answer.
  ui.answer(ui::vbOK);
  f.saveVoucher();
  EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("借贷不平衡,请检查!"), QStringLiteral("借贷不平衡,请检查!")}));
  db::Recordset rs = conn().open(QStringLiteral("SELECT COUNT(*) FROM tGz_Bill"));
  EXPECT_EQ(rs[0].toLong(), 0);
}

TEST_P(VoucherWindow, RulesOfAnotherMonthOrAMissingItemAreNamed) {
  // The working month is March, so this February rule must not be posted: the window names the
  // problem and builds no lines.
  rule("(所有部门)", "(所有类别)", "实发", "501", "211", 100, 2);
  {
    ui.answer(ui::vbOK);
    frmGz_JzPz f;
    f.ensureLoaded();
    EXPECT_TRUE(lines(f).isEmpty());
  }
  // Now the month has rules of its own and the February one is passed over. The missing item 已删 is
  // named and its rule skipped, while the other still gives 10 + 0 + 5 = 15.00.
  rule("(所有部门)", "(所有类别)", "奖金", "502", "211", 100);
  rule("(所有部门)", "(所有类别)", "已删", "503", "211", 100);
  ui.answer(ui::vbOK);
  frmGz_JzPz f;
  f.ensureLoaded();
  EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("结转规则不是本月设定的，请先保存结转规则。"),
                                          QStringLiteral("结转规则中的工资栏目[已删]不存在!")}));
  EXPECT_EQ(lines(f), (QStringList{"|502|15.00|", "|211||15.00"}));
  EXPECT_EQ(vb::Val(f.lblTotalLoan->text()), 15.0);
}

TEST_P(VoucherWindow, TheRuleWindowOpensTheVoucherInBuildAndQueryMode) {
  rule("(所有部门)", "(所有类别)", "奖金", "502", "211", 100);
  std::vector<int> modes;
  // One handler is queued for each opening, in order. Mode 0 builds a voucher and allows saving;
  // the other mode, -1, starts with the query panel open and saving blocked.
  ui.onModal<frmGz_JzPz>([&](frmGz_JzPz& f) {
    modes.push_back(f.m_fycard);
    EXPECT_EQ(f.PicAsk->isVisibleTo(&f), f.m_fycard != 0);
    EXPECT_EQ(f.cmdSave->isEnabled(), f.m_fycard == 0);
  });
  ui.onModal<frmGz_JzPz>([&](frmGz_JzPz& f) { modes.push_back(f.m_fycard); });
  frmGz_Jz w;
  w.ensureLoaded();
  w.mnuPD->trigger();
  w.mnuAskPaycard->trigger();
  EXPECT_EQ(modes, (std::vector<int>{0, -1}));
}

ZK_ON_BOTH_ENGINES(VoucherWindow);

}  // namespace
}  // namespace zk_Gz_Ocx::test
