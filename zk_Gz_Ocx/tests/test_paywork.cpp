// Piece and time work: the pay shown, the save that adds to one row per day, employee and
// process (also from two workstations at once), re-pricing, the entry windows' list and
// delete, and the day-by-day query.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "testing/TextInput.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/frmPayPiece.h"
#include "zk_Gz_Ocx/frmPayPieceSet.h"
#include "zk_Gz_Ocx/frmPayQuiry.h"
#include "zk_Gz_Ocx/mdlPayWork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <thread>

namespace zk_Gz_Ocx::test {
namespace {

// payText multiplies two texts and gives two decimals, with halves going away from zero: 1 x
// 0.0050 = 0.005 gives 0.01, and -1 gives -0.01. Rounding 0.00495 to four places first would give
// 0.0050 and then a wrong 0.01. An empty output or price counts as 0.
TEST(PayText, OutputTimesPriceRoundedOnceHalvesAwayFromZero) {
  const struct {
    const char *output, *price, *pay;
  } cases[] = {
      {"10", "1.5000", "15.00"}, {"-3", "2.5000", "-7.50"}, {"1", "0.0050", "0.01"},   {"-1", "0.0050", "-0.01"},
      {"1.5", "0.0033", "0.00"},  // 0.00495: one rounding, not two
      {"", "3.0000", "0.00"},    {"12abc", "0.0000", "0.00"}, {"2", "", "0.00"},     {"0.5", "2.4690", "1.23"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(payText(QString::fromUtf8(c.output), QString::fromUtf8(c.price)), QString::fromUtf8(c.pay))
        << c.output << " x " << c.price;
}

// Fixture for piece work (tGzTut) and time work (tGzTimeWork). The two tables share their columns,
// so one set of helpers serves both, with the table picked by WorkKind.
class PayWork : public GzSetTest {
 protected:
  PayWork() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gz().procCodeLevels = QStringLiteral("32");
    // The three employees cover the cases: 001 has a grade and so can have an hourly rate, 002 has
    // none, and 003 is no longer in service and must not be offered.
    staff("001", "张三", "一级", 1);
    staff("002", "李四", "", 1);
    staff("003", "王五", "二级", 0);
    // 101 and 103 share a name but not a price. Piece work is priced by code, time work by name
    // and grade, so the pair tells the two rules apart. 102 has no price at all.
    proc("101", "切割", vb::Currency::fromDouble(1.5));
    proc("102", "打磨", vb::Variant::null());
    proc("103", "切割", vb::Currency::fromInt(9));
  }
  void TearDown() override { setGzConnection(nullptr); }
  void staff(const char* code, const char* name, const char* grade, int state) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fGzName, fZt) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(grade), state});
  }
  void proc(const char* code, const char* name, const vb::Variant& price) {
    conn().execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName, fdj) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), price});
  }
  // Writes a row without going through saveWork, so a test can store what the save would refuse or
  // not produce: a Null amount, an unknown process, an amount that does not fit the price.
  void entry(WorkKind kind, const char* day, const char* code, const char* pro, double output, const vb::Variant& je) {
    conn().execute(QStringLiteral("INSERT INTO %1 (fDate, fcode, fprocode, foutput, fje) VALUES (?, ?, ?, ?, ?)")
                       .arg(workTable(kind)),
                   {QString::fromUtf8(day), QString::fromUtf8(code), QString::fromUtf8(pro), output, je});
  }
  // One text for each row, with Null kept apart from 0. The ISO date stands first, so the sort
  // puts the rows in order of day, then employee and process.
  QStringList rows(WorkKind kind) {
    QStringList out;
    for (db::Recordset rs = conn().open(QStringLiteral("SELECT fDate, fcode, fprocode, foutput, fje FROM %1")
                                            .arg(workTable(kind)));
         !rs.EOF_(); rs.MoveNext())
      out << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(rs[0].toDate().toString(Qt::ISODate), rs[1].toString(), rs[2].toString(),
                      QString::number(rs[3].toDouble()), rs[4].isNull() ? QStringLiteral("<null>") : rs[4].toString());
    out.sort();
    return out;
  }
  static QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }
  testing::UiDriver ui;
};

TEST_P(PayWork, SaveAddsToTheOneRowOfDayEmployeeAndProcess) {
  // Both kinds follow the same rules; the results are compared for each in its own table.
  for (WorkKind kind : {WorkKind::Piece, WorkKind::Time}) {
    EXPECT_EQ(saveWork(conn(), kind, d("2024-01-05"), "001", "101", 10, vb::Currency::fromInt(15)), WorkSave::Done);
    // The second save of the same day, employee and process makes no second row: 10 + 5 = 15 and
    // 15 + 7.5 = 22.5.
    EXPECT_EQ(saveWork(conn(), kind, d("2024-01-05"), "001", "101", 5, vb::Currency::fromDouble(7.5)), WorkSave::Done);
    // A negative output is accepted, which allows an earlier entry to be corrected downwards.
    EXPECT_EQ(saveWork(conn(), kind, d("2024-01-05"), "001", "102", -3, vb::Currency::fromInt(-3)), WorkSave::Done);
    EXPECT_EQ(saveWork(conn(), kind, d("2024-01-05"), "009", "101", 1, {}), WorkSave::UnknownStaff);
    // The process code is compared as it stands. Taken as a pattern, "1%" would have found 101.
    EXPECT_EQ(saveWork(conn(), kind, d("2024-01-05"), "001", "1%", 1, {}), WorkSave::UnknownProcess);
    EXPECT_EQ(rows(kind), (QStringList{"2024-01-05|001|101|15|22.5", "2024-01-05|001|102|-3|-3"}));
  }
  // A stored Null amount counts as 0.
  entry(WorkKind::Piece, "2024-01-06", "001", "101", 2, vb::Variant::null());
  // Output 2 + 1 = 3 and amount Null + 4 = 4. A plain sum in SQL would stay Null.
  saveWork(conn(), WorkKind::Piece, d("2024-01-06"), "001", "101", 1, vb::Currency::fromInt(4));
  EXPECT_TRUE(rows(WorkKind::Piece).contains(QStringLiteral("2024-01-06|001|101|3|4")));
}

TEST_P(PayWork, RepricingKeepsEntriesWithoutPriceOrRate) {
  entry(WorkKind::Piece, "2024-01-05", "001", "101", 3, vb::Currency::fromInt(1));
  entry(WorkKind::Piece, "2024-01-05", "001", "102", 3, vb::Currency::fromInt(2));   // no price
  entry(WorkKind::Piece, "2024-01-05", "001", "109", 3, vb::Currency::fromInt(3));   // no process
  entry(WorkKind::Piece, "2024-01-06", "001", "101", 3, vb::Currency::fromInt(4));   // another day
  // 0.33333 x 1.5 = 0.499995, which is rounded to 0.50.
  entry(WorkKind::Piece, "2024-01-05", "002", "101", 0.33333, vb::Currency::fromInt(5));
  // A start date without an end means that one day: the entry of the 6th keeps its 4, where a new
  // price would have made it 4.5.
  repriceWork(conn(), WorkKind::Piece, {d("2024-01-05"), {}, {}, {}});
  EXPECT_EQ(rows(WorkKind::Piece), (QStringList{"2024-01-05|001|101|3|4.5", "2024-01-05|001|102|3|2",
                                                "2024-01-05|001|109|3|3", "2024-01-05|002|101|0.33333|0.5",
                                                "2024-01-06|001|101|3|4"}));

  conn().execute(QStringLiteral("INSERT INTO tGzTimeWorkUn (fProName, flevel, fje) VALUES ('切割', '一级', 20)"));
  // 103 has no rate under its code; it finds 20 by its name 切割 and grade 一级, so 2 hours make 40.
  entry(WorkKind::Time, "2023-12-31", "001", "103", 2, vb::Currency::fromInt(1));  // same name, same rate
  entry(WorkKind::Time, "2024-01-05", "001", "101", 8, vb::Currency::fromInt(1));
  entry(WorkKind::Time, "2024-01-05", "001", "102", 8, vb::Currency::fromInt(2));  // no rate for 打磨
  entry(WorkKind::Time, "2024-01-05", "002", "101", 8, vb::Currency::fromInt(3));  // no grade
  // With no limit given all days are priced again, the last day of 2023 among them. Entries
  // without a rate or a grade keep their old amount instead of falling to 0.
  repriceWork(conn(), WorkKind::Time, {{}, {}, {}, {}});
  EXPECT_EQ(rows(WorkKind::Time), (QStringList{"2023-12-31|001|103|2|40", "2024-01-05|001|101|8|160",
                                               "2024-01-05|001|102|8|2", "2024-01-05|002|101|8|3"}));
  EXPECT_EQ(timeRate(conn(), "001", QStringLiteral("切割")).toCurrency().toString(4), QStringLiteral("20.0000"));
  // No rate is Null, not 0, and so can be told from a rate that is set to nothing.
  EXPECT_TRUE(timeRate(conn(), "002", QStringLiteral("切割")).isNull());
}

TEST_P(PayWork, PieceWindowSavesListsAndDeletesTheListedDay) {
  frmPayPiece f;
  f.ensureLoaded();
  f.TxtYear->setText("2024");
  f.TxtMonth->setText("1");
  f.TxtDay->setText("5");
  f.TxtCode->setText("001");
  // The window is not shown, so the handlers that run on leaving a box are called directly. They
  // fill the name and the price that belong to the typed code.
  f.TxtCode_LostFocus();
  EXPECT_EQ(f.Labxm->text(), QStringLiteral("张三"));
  EXPECT_EQ(f.Labrq->text(), QStringLiteral("2024年01月05日"));
  // The same process is entered twice on one day. The list must end with one row of 15 and 22.50,
  // as the save adds the second output to the first.
  for (const char* output : {"10", "5"}) {
    f.TxtTutCode->setText("101");
    f.TxtTutCode_LostFocus();
    EXPECT_EQ(f.Labdj->text(), QStringLiteral("1.5000"));
    f.TxtOutput->setText(QString::fromLatin1(output));
    f.Command1_Click();
  }
  EXPECT_EQ(rows(WorkKind::Piece), QStringList{"2024-01-05|001|101|15|22.5"});
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.Grid1->GetText(2, 1), QStringLiteral("15.00"));
  EXPECT_EQ(f.Grid1->GetText(3, 1), QStringLiteral("22.50"));
  testing::grabPng(f, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/frmPayPiece.png"));

  // A double-click reopens the row; confirming it adds its figures once more.
  f.Grid1_DblClick(1, 1);
  EXPECT_EQ(f.TxtTutCode->text(), QStringLiteral("101"));
  EXPECT_EQ(f.Txtje->text(), QStringLiteral("22.50"));
  // The reopened row is added, not replaced: 15 + 15 = 30 and 22.50 + 22.50 = 45.
  f.Command1_Click();
  EXPECT_EQ(rows(WorkKind::Piece), QStringList{"2024-01-05|001|101|30|45"});

  f.TxtTutCode->setText("102");
  f.TxtTutCode_LostFocus();
  // The Null price of 102 is shown as 0.0000, and the output is then refused for being 0.
  EXPECT_EQ(f.Labdj->text(), QStringLiteral("0.0000"));
  f.TxtOutput->setText("0");
  ui.answer(ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("请输入职员“产量”"));

  // The name look-up keeps the typed figures in the caption.
  f.TxtName->setText(" 张三 ");
  f.TxtName_LostFocus();
  EXPECT_EQ(f.Labrq->text(), QStringLiteral("2024年1月5日"));

  // Delete acts on the list's day and employee, even after the boxes moved on.
  f.TxtDay->setText("6");
  f.TxtCode->setText("002");
  f.Grid1->SetActiveCell(1, 1);
  // Two answers are queued, one for the question and one for the notice that follows it; the
  // question is therefore the last but one of the messages shown.
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.mnuDel_Click();
  EXPECT_EQ(ui.shown()[ui.shown().size() - 2].text,
            QStringLiteral("确定要删除2024年1月5日员工[张三]的工序为[101]、日期[2024-01-05]的计件工资吗？"));
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("删除完毕！"));
  EXPECT_TRUE(rows(WorkKind::Piece).isEmpty());
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
}

// With one process there is no other row to move to: a price typed is kept however the
// price window closes, and the piece window then prices the process with it.
TEST_P(PayWork, ATypedPriceIsKeptHoweverThePriceWindowCloses) {
  conn().execute(QStringLiteral("DELETE FROM tgzpro WHERE fcode <> '101'"));
  // The ways the window can be closed. They differ in whether the open cell is left first, which
  // is the usual moment for a price to be written.
  enum class Close { Return, ReturnClicked, Esc, CloseBox };
  // enter tells whether Return ends the typing before the window is closed; without it the price
  // is still in the open cell. No two cases keep the same price, so a value left from the case
  // before cannot pass.
  const struct {
    Close how;
    bool enter;
    const char *typed, *kept;
  } cases[] = {{Close::Return, true, "1.25", "1.2500"},
               {Close::Esc, true, "2", "2.0000"},
               {Close::Esc, false, "1.8", "1.8000"},   // Esc in the open cell closes and keeps it
               {Close::ReturnClicked, false, "2.5", "2.5000"},
               {Close::CloseBox, true, "0.125", "0.1250"},
               {Close::CloseBox, false, "3", "3.0000"}};  // still in the open cell
  // Events are handled after each key, so that the cell editor is open and ready before the next
  // key arrives.
  auto press = [](int key, const QString& text = {}) {
    testing::pressKey(key, text);
    QCoreApplication::processEvents();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    {
      // The block ends the window's life before the price is read, so whatever it writes on
      // closing has been written by then.
      frmPayPieceSet f;
      f.ensureLoaded();
      f.show();
      f.activateWindow();
      QCoreApplication::processEvents();
      f.Grid1->view()->setFocus();
      f.Grid1->SetActiveCell(3, 1);
      for (const QChar ch : QString::fromLatin1(c.typed)) press(Qt::Key_unknown, QString(ch));
      if (c.enter) press(Qt::Key_Return, QStringLiteral("\r"));
      // click() triggers the button without any mouse event. The case below sends a real mouse
      // press and release, so both ways of using the button are covered.
      if (c.how == Close::Return) f.Command1->click();
      else if (c.how == Close::ReturnClicked) QTest::mouseClick(f.Command1, Qt::LeftButton);
      else if (c.how == Close::Esc) press(Qt::Key_Escape);
      else f.close();
      EXPECT_FALSE(f.isVisible());
    }
    // The kept price is checked in three places: in the table, in a newly opened price window and
    // in the piece window, which must not show an older one.
    db::Recordset rs = conn().open(QStringLiteral("SELECT fdj FROM tgzpro WHERE fcode = '101'"));
    EXPECT_EQ(rs[0].toCurrency().toString(4), QString::fromLatin1(c.kept));
    frmPayPieceSet again;
    again.ensureLoaded();
    EXPECT_EQ(again.Grid1->GetText(3, 1), QString::fromLatin1(c.kept));
    frmPayPiece piece;
    piece.ensureLoaded();
    piece.TxtTutCode->setText("101");
    piece.TxtTutCode_LostFocus();
    EXPECT_EQ(piece.Labdj->text(), QString::fromLatin1(c.kept));
  }
  // Closing writes a change that no leaving of its cell has written.
  {
    frmPayPieceSet f;
    f.ensureLoaded();
    // The change is reported by hand and the cell is never left, so unload() is the only step here
    // that can write it.
    f.Grid1->SetText(3, 1, QStringLiteral("4.5"));
    f.Grid1_Change(3, 1);
    f.unload();
  }
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fdj FROM tgzpro WHERE fcode = '101'"))[0].toCurrency().toString(4),
            QStringLiteral("4.5000"));
}

TEST_P(PayWork, PieceWindowRefusesUnknownCodesAtSaveAndAnEndWithoutStart) {
  frmPayPiece f;
  f.ensureLoaded();
  f.TxtYear->setText("2024");
  f.TxtMonth->setText("1");
  f.TxtDay->setText("5");
  // None of the boxes is left by its handler, so the unknown 009 has not been noticed when the
  // save begins. The save has to check the codes itself.
  f.TxtCode->setText("009");
  f.TxtTutCode->setText("101");
  f.TxtOutput->setText("2");
  ui.answer(ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("无此员工编号，请重新输入"));
  EXPECT_TRUE(rows(WorkKind::Piece).isEmpty());

  entry(WorkKind::Piece, "2024-01-05", "001", "101", 2, vb::Currency::fromInt(1));
  f.mnuRCount_Click();
  // An end without a start is refused. A start without an end is taken below and prices that
  // single day: 2 x 1.5 = 3.
  f.Text2->setText("2024-01-31");
  ui.answer(ui::vbOK);
  f.asAssisPopup3_Click();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("正确的日期格式为 年/月/日，请重新输入。"));
  f.Text1->setText("2024-01-05");
  f.Text2->clear();
  ui.answer(ui::vbOK);
  f.asAssisPopup3_Click();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("计件工资计算结束。"));
  EXPECT_EQ(rows(WorkKind::Piece), QStringList{"2024-01-05|001|101|2|3"});
}

TEST_P(PayWork, TimeWindowTakesTheGradeRateAndStoresATypedPay) {
  conn().execute(QStringLiteral("INSERT INTO tGzTimeWorkUn (fProName, flevel, fje) VALUES ('切割', '一级', 12.5)"));
  frmPayTime f;
  f.ensureLoaded();
  // 1899-12-30 is day zero of the classic Automation date, here the sign that no date has been
  // chosen yet.
  EXPECT_EQ(f.Text1->text(), QStringLiteral("1899-12-30"));
  f.TxtYear->setText("2024");
  f.TxtMonth->setText("1");
  f.TxtDay->setText("5");
  f.TxtCode->setText("001");
  f.TxtCode_LostFocus();
  for (const char* code : {"101", "103"}) {  // two processes of one name share one rate
    f.TxtTutCode->setText(QString::fromLatin1(code));
    f.TxtTutCode_LostFocus();
    EXPECT_EQ(f.Labdj->text(), QStringLiteral("12.5000"));
  }
  // 8 hours at 12.5 make 100.00, filled in as soon as the hours change.
  f.TxtOutput->setText("8");
  EXPECT_EQ(f.Txtje->text(), QStringLiteral("100.00"));
  // A typed pay wins over the calculated one: the save must store 99.99 and not work out 100.00
  // again.
  f.Txtje->setText("99.99");
  f.Command1_Click();
  EXPECT_EQ(rows(WorkKind::Time), QStringList{"2024-01-05|001|103|8|99.99"});
  EXPECT_EQ(f.Grid1->GetText(3, 1), QStringLiteral("99.99"));

  // No rate exists for 打磨, so 0.00 is shown and the 12.5 of the process before must not stay.
  f.TxtTutCode->setText("102");
  f.TxtTutCode_LostFocus();
  EXPECT_EQ(f.Labdj->text(), QStringLiteral("0.00"));
  // The process picker of this window needs an employee first; with the box empty it only gives
  // the message.
  f.TxtCode->clear();
  ui.answer(ui::vbOK);
  f.openPicker(2);
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("请先选择员工。"));
}

TEST_P(PayWork, PickListOffersEmployeesInServiceAndFiltersByTypedCode) {
  frmPayPiece f;
  f.ensureLoaded();
  f.openPicker(1);
  // While the list is open the entry panel is disabled; taking an entry enables it again.
  EXPECT_FALSE(f.Picture1->isEnabled());
  ASSERT_EQ(f.List1->count(), 2);  // 003 has left
  EXPECT_EQ(f.List1->item(0)->text(), QStringLiteral("001_张三"));
  // The keys are collected to one text: "0" and "00" fit both employees, "002" only one.
  f.List1_KeyPress(u'0');
  f.List1_KeyPress(u'0');
  f.List1_KeyPress(u'2');
  EXPECT_EQ(f.List1->count(), 1);
  // "%" gives up the typed text and brings back the full list.
  f.List1_KeyPress(u'%');
  EXPECT_EQ(f.List1->count(), 2);
  f.List1->setCurrentRow(1);
  f.asAssisPopup1_Click();
  EXPECT_TRUE(f.Picture1->isEnabled());
  EXPECT_EQ(f.TxtCode->text(), QStringLiteral("002"));
  EXPECT_EQ(f.TxtName->text(), QStringLiteral("李四"));
}

TEST_P(PayWork, QueryNumbersTheDaysOfTheRangeAndTotalsThemAll) {
  entry(WorkKind::Piece, "2024-01-30", "001", "101", 2, vb::Currency::fromDouble(0.1));
  entry(WorkKind::Piece, "2024-01-30", "001", "102", 1, vb::Currency::fromDouble(0.2));
  // No process 109 exists. The entry still counts in the daily and overall totals, but the detail
  // list leaves it out.
  entry(WorkKind::Piece, "2024-02-02", "001", "109", 1, vb::Currency::fromDouble(0.7));
  entry(WorkKind::Piece, "2024-03-10", "001", "101", 4, vb::Currency::fromInt(5));
  // A time entry on a day that also has piece work: if it were read by mistake, the totals would
  // rise by 8 and 80.
  entry(WorkKind::Time, "2024-01-30", "001", "101", 8, vb::Currency::fromInt(80));
  frmPayQuiry f;
  // Set before loading, since the window takes its title and its table from it.
  f.State = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("计件查询"));
  f.txtbegin->setText("2024-01-28");
  f.Txtend->setText("2024-02-03");
  f.List1->setCurrentRow(1);  // 002: no entries
  f.loadDailyTotals();
  EXPECT_EQ(f.Labsl->text(), QStringLiteral("0.00"));
  EXPECT_EQ(f.Labje->text(), QStringLiteral("0.00"));
  f.List1->setCurrentRow(0);
  f.loadDailyTotals();
  // The range has seven days, but the grid keeps at least 31 rows; those after the last day have
  // an empty head.
  ASSERT_EQ(f.Grid1->MaxRows(), 31);
  QStringList heads;
  // The heads are days of the month and go on over its end: 28 to 31, then 1 to 3. The eighth row
  // is already blank.
  for (int r = 1; r <= 8; ++r) heads << f.Grid1->GetText(0, r).trimmed();
  EXPECT_EQ(heads, (QStringList{"28", "29", "30", "31", "1", "2", "3", ""}));
  // Row 3 is the 30th, with the two entries added up: output 2 + 1 = 3 and pay 0.1 + 0.2 = 0.30.
  EXPECT_EQ(f.Grid1->GetText(1, 3), QStringLiteral("3.00"));
  EXPECT_EQ(f.Grid1->GetText(2, 3), QStringLiteral("0.30"));
  // 3 + 1 = 4 and 0.30 + 0.70 = 1.00. The entry of March lies outside the range.
  EXPECT_EQ(f.Labsl->text(), QStringLiteral("4.00"));
  EXPECT_EQ(f.Labje->text(), QStringLiteral("1.00"));
  testing::grabPng(f, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/frmPayQuiry.png"));

  // The detail lists only entries whose process exists.
  f.Grid1_DblClick(1, 6);
  EXPECT_FALSE(f.Picture2->isHidden());
  EXPECT_EQ(f.Labrq->text(), QStringLiteral("2024-02-02"));
  EXPECT_EQ(f.Grid2->MaxRows(), 0);
  f.Command2_Click();
  f.Grid1_DblClick(1, 3);
  ASSERT_EQ(f.Grid2->MaxRows(), 2);
  EXPECT_EQ(f.Grid2->GetText(2, 1), QStringLiteral("切割"));
  EXPECT_EQ(f.Grid2->GetText(4, 1), QStringLiteral("1.50"));
  f.Command2_Click();

  // 4 days of January, 29 of February and 12 of March make 45, so the grid has to grow past 31.
  // The 10th of March is row 4 + 29 + 10 = 43, and its pay brings the total to 6.00.
  f.Txtend->setText("2024-03-12");  // 45 days
  f.loadDailyTotals();
  ASSERT_EQ(f.Grid1->MaxRows(), 45);
  EXPECT_EQ(f.Grid1->GetText(0, 45), QStringLiteral("12"));
  EXPECT_EQ(f.Grid1->GetText(1, 43), QStringLiteral("4.00"));
  EXPECT_EQ(f.Labje->text(), QStringLiteral("6.00"));

  // An end before the start is refused and set to the day after the start, the 29th.
  f.Txtend->setText("2024-01-01");
  ui.answer(ui::vbOK);
  EXPECT_FALSE(f.Txtend_LostFocus());
  EXPECT_EQ(f.Txtend->text(), QStringLiteral("2024-01-29"));
}

TEST_P(PayWork, QueryInTimeModeReadsTimeWork) {
  entry(WorkKind::Time, "2024-01-30", "001", "101", 8, vb::Currency::fromInt(80));
  frmPayQuiry f;
  // State 2 reads the time entries, where State 1 reads the piece entries; title and column heads
  // change with it.
  f.State = 2;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("计时查询"));
  EXPECT_EQ(f.Grid1->GetText(2, 0), QStringLiteral("日计时工资"));
  f.txtbegin->setText("2024-01-30");
  f.Txtend->setText("2024-01-30");
  f.List1->setCurrentRow(0);
  f.loadDailyTotals();
  EXPECT_EQ(f.Labje->text(), QStringLiteral("80.00"));
  // A range of one day fills row 1 only, so the start and the end may be the same.
  EXPECT_EQ(f.Grid1->GetText(0, 2).trimmed(), QString());
}

// By keys and clicks: the save takes the day as leaving its fields does, each field refused
// with its own message said once, the focus back in it and nothing stored, whether the field
// was typed into and left for 确认 or only filled; a right day then stores.
TEST_P(PayWork, TheSaveRefusesTheDayAsLeavingItsFieldsDoes) {
  frmPayPiece f;
  ui::showModeless(&f);
  f.activateWindow();
  // Focus moves only in an active window. Without it the checks on the focus would fail for a
  // reason that has nothing to do with the save.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The box is named by a pointer to member, so the table can be written without an instance of
  // the window. typed chooses between keys in the focused box and a text set from outside.
  struct Case {
    QLineEdit* frmPayPiece::*field;
    const char* text;
    bool typed;
    QString message;
  };
  // A month that is no month is told what a month is.
  const QString noMonth = QStringLiteral("月份输入错误，") + monthRule(QDate::currentDate()) + QStringLiteral("，请重新输入。");
  // The same month 13 comes both typed and filled in. "0" and "3.5" are numbers but no months, and
  // the 30th fails because February 2024 has only 29 days.
  const Case cases[] = {
      {&frmPayPiece::TxtMonth, "13", true, noMonth},
      {&frmPayPiece::TxtMonth, "13", false, noMonth},
      {&frmPayPiece::TxtMonth, "0", false, noMonth},
      {&frmPayPiece::TxtMonth, "3.5", false, noMonth},
      {&frmPayPiece::TxtYear, "", false, "年份输入错误，请重新输入。"},
      {&frmPayPiece::TxtDay, "30", false, "日期输入错误，请重新输入。"},
  };
  for (const Case& c : cases) {
    // Everything starts out right in each round, so the one field changed below is the only thing
    // the save can object to.
    f.TxtYear->setText("2024");
    f.TxtMonth->setText("2");
    f.TxtDay->setText("5");
    f.TxtCode->setText("001");
    f.TxtTutCode->setText("101");
    f.TxtOutput->setText("2");
    // The focus rests in another box, so a field that is only filled is not left and its own check
    // does not run. The save alone must find the error.
    f.TxtOutput->setFocus();
    QLineEdit* field = f.*(c.field);
    if (c.typed) {
      // Here the field has the focus, and the click on the button makes it lose it. The check on
      // leaving and the check of the save both meet the error, yet it may be told only once.
      field->setFocus();
      field->clear();
      QTest::keyClicks(field, QString::fromLatin1(c.text));
    } else {
      field->setText(QString::fromLatin1(c.text));
    }
    const size_t before = ui.shown().size();
    ui.answer(ui::vbOK);   // one message: a second has no answer and fails
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.shown().size(), before + 1) << c.text;
    EXPECT_EQ(ui.shown().back().text, c.message) << c.text;
    EXPECT_EQ(QApplication::focusWidget(), field) << c.text;
    EXPECT_TRUE(rows(WorkKind::Piece).isEmpty()) << c.text;
    // Puts a right value back, which after the last case also gives the final save its day.
    field->setText(c.field == &frmPayPiece::TxtYear ? "2024" : c.field == &frmPayPiece::TxtMonth ? "2" : "5");
  }
  f.TxtTutCode_LostFocus();   // prices the output
  f.TxtOutput->setText("4");
  f.Command1_Click();
  // 4 pieces at 1.5 make 6, and this is the only row: none of the refused saves stored anything.
  EXPECT_EQ(rows(WorkKind::Piece), QStringList{"2024-02-05|001|101|4|6"});
  f.unload();
}

// Makes the TEST_P bodies of this fixture into tests that run; the one below is a plain test with
// a PostgreSQL connection of its own.
ZK_ON_BOTH_ENGINES(PayWork);

// Two workstations saving the first entry of one day, employee and process at once.
TEST(PayWorkPg, TwoStationsSavingAtOnceMakeOneRow) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  makeTables(pg.conn());
  pg.conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt) VALUES ('001', '张三', 1)"));
  pg.conn().execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName) VALUES ('101', '切割')"));
  // A second connection is needed, since two saves on one connection would share a transaction and
  // could not meet each other.
  std::shared_ptr<db::Connection> other = pg.connect();
  const QDate day(2024, 1, 5);
  // The first station's insert waits uncommitted; the second runs into it and adds to it.
  pg.conn().BeginTrans();
  ASSERT_EQ(saveWork(pg.conn(), WorkKind::Piece, day, "001", "101", 10, vb::Currency::fromInt(15)), WorkSave::Done);
  // Starts with a value that is not Done, so a save that did not finish cannot pass as a success.
  WorkSave second = WorkSave::UnknownStaff;
  std::string error;
  std::thread station([&] {
    // An exception that leaves a thread's function ends the whole program, so it is caught here
    // and its text is compared after the join.
    try {
      second = saveWork(*other, WorkKind::Piece, day, "001", "101", 5, vb::Currency::fromInt(7));
    } catch (const std::exception& e) {
      error = e.what();
    }
  });
  // The commit makes the first row final. A second save that waits on it can then go on and find
  // the row to add to.
  pg.conn().CommitTrans();
  // second and error are written by the other thread and may be read only after this.
  station.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(second, WorkSave::Done);
  db::Recordset rs = pg.conn().open(QStringLiteral("SELECT foutput, fje FROM tGzTut"));
  // One row with 10 + 5 = 15 and 15 + 7 = 22: neither a second row for the same day nor one save
  // lost under the other.
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toDouble(), 15);
  EXPECT_EQ(rs[1].toCurrency().toString(2), QStringLiteral("22.00"));
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
