// The punch-file import window on an account set: files of both layouts, the card match,
// the save that replaces the days it brings, hostile items and the layout setting.
#include "KqTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkInform/frmInform.h"
#include "zkInform/zkInform.h"
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"
#include "zk_Kq_Ocx/mdlKqClock.h"
#include "zk_Kq_Ocx/mdlKqImport.h"
#include "zk_Kq_Ocx/mdlKqImportCards.h"
#include "zk_Load/Csv.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Runs the punch import from file to table, then tests the store functions under it. The Import
// fixture seeds layout, card rule, clocks, staff and old punches; a test writes a file, opens the
// form on a clock, lets importPunchFile fill Grid2 and cmdSave_Click write tKq_Data, and compares
// the table as text through punches(). Message box answers are queued in the UiDriver before the
// call that asks, and are used in order. The KqStores fixture calls the store functions without a
// window, once for each engine.
class Import : public testing::AccountSetTest {
 protected:
  Import() {
    testing::ensureApplication();
    zkInform::registerControls();
    makeTables(conn());
    // This name is written to fUserName on save, which tells imported punches from the seeded
    // ones.
    kq().UserName = QStringLiteral("张三");
    kq().ThisDate = QDate(2003, 5, 20);
    // Points the module at the same account set that the tests query through conn().
    setKqConnection(accountSet_.connection());
    for (const char* t : {"tKq_Rule", "tKq_Machine", "tKq_IDLost", "tRsBasic", "tKq_Data", "tKq_Data_InputSet"})
      conn().execute(QStringLiteral("DELETE FROM ") + t);
    // Begin and end count from 1 and include both ends. In "200305070812早班0012345", 1-8 is the
    // date, 9-12 the time, 13-14 the shift and 15-24 the card, which may end before 24. The
    // positions count characters, not bytes: 早班 takes four bytes in GBK but fills only 13-14.
    conn().execute("INSERT INTO tKq_Data_InputSet (fItemCode, fItemName, fBegin, fEnd, fSequence, fTimeSet) VALUES"
                   " ('fDate', '日期', 1, 8, 1, 'yyyymmdd'), ('fTime1', '时间', 9, 12, 2, 'hhmm'),"
                   " ('fNum', '班次', 13, 14, 3, ''), ('fCode', '卡号', 15, 24, 4, '')");
    // With length 7 a short card number is compared as if filled up with zeros, so 12345 and
    // 0012345 are one card.
    conn().execute("INSERT INTO tKq_Rule (fKqIDMode, fKqIDLenth) VALUES (1, 7)");
    conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation) VALUES ('M1', '1', '门口'), ('M2', '2', '后门')");
    conn().execute("INSERT INTO tKq_IDLost (fKqCardID) VALUES ('0000888')");
    // Code, card and clock. 001 has a short card and no clock limit, 002 is bound to clock 1, 003
    // holds the lost card, 005 is bound to clock 2 and so refused on clock 1, and 006 has no card.
    const char* staff[][3] = {{"001", "12345", ""}, {"002", "0000077", "1"}, {"003", "0000888", ""},
                              {"005", "0000055", "2"}, {"006", "", ""}};
    for (const auto& s : staff)
      conn().execute("INSERT INTO tRsBasic (fCode, fName, fzt, fKqCardID, fKqMachineID) VALUES (?, ?, 1, ?, ?)",
                     {s[0], QStringLiteral("员工") + s[0], s[1], s[2]});
    // The two punches of the 7th must give way to an import of that day, whoever signed them. The
    // one of the 8th must survive, since no test file brings that day.
    conn().execute("INSERT INTO tKq_Data (fCode, fDate, fTime1, fNum, fUserName) VALUES"
                   " ('001', '2003-05-07', '07:00:00', '', ''), ('001', '2003-05-07', '09:00:00', '', '李四'),"
                   " ('001', '2003-05-08', '08:00:00', '', '')");
  }
  // Writes the text as GBK bytes and keeps its line ends as given, because the file is not opened
  // in text mode. The QFile closes on return, so the form finds a finished file.
  QString write(const QString& name, const QString& text) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(zk_Load::toGbk(text));
    return path;
  }
  // Gives one line per punch in a fixed order, so whole tables compare as strings. Empty values
  // stay visible: "001|2003-05-08|08:00:00||" has neither shift nor user.
  QString punches() {
    db::Recordset rs = conn().open("SELECT fCode, fDate, fTime1, fNum, fUserName FROM tKq_Data ORDER BY fCode, fDate, fTime1");
    QStringList rows;
    for (; !rs.EOF_(); rs.MoveNext())
      rows << QStringList{rs[0].toString(), rs[1].toDate().toString(Qt::ISODate), rs[2].toString(), rs[3].toString(),
                          rs[4].toString()}
                  .join('|');
    return rows.join('\n');
  }
  // Path and clock are set after ensureLoaded so that loading cannot overwrite them. The combo
  // counts from 0, so clock 1 is index 0, and clock 0 gives index -1, which means no clock chosen.
  std::unique_ptr<frmKqDataOldLoad> open(const QString& path, int clock) {
    auto f = std::make_unique<frmKqDataOldLoad>();
    f->ensureLoaded();
    f->TxtPath->setText(path);
    f->CboKqj->setCurrentIndex(clock - 1);
    return f;
  }
  // The grid takes the column before the row, and its data rows run from 1 up to and including
  // MaxRows.
  QStringList column(grid::Grid& g, int col) {
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r) out << g.GetText(col, r);
    return out;
  }
  QTemporaryDir dir_;
  ScopedRecord record_;
};

// The file's repeated 08:12 punch appears once, the old 07:00 and 09:00 of the 7th are gone, and
// the 8th is untouched.
const char* kSaved = "001|2003-05-07|08:12:00|早班|张三\n"
                     "001|2003-05-07|17:15:00|早班|张三\n"
                     "001|2003-05-08|08:00:00||\n"
                     "002|2003-05-07|08:00:00|早班|张三";

TEST_F(Import, BothLayoutsGiveTheSamePunchesSavedOnce) {
  // Lines end in a bare carriage return here and in a line feed in the tab file, so both ends must
  // be accepted. The second line has a five-digit card, and the last repeats the first.
  const QString fixed = write("a.txt", "200305070812早班0012345\r"
                                       "200305071715早班12345\r"
                                       "200305070800早班0000077\r"
                                       "200305070801早班0000888\r"
                                       "200305070802早班0000999\r"
                                       "200305070803早班0000055\r"
                                       "200305070812早班0012345\r");
  // Tab fields are taken in fSequence order, not by position. The card 77 must still reach
  // employee 002, whose card is stored as 0000077.
  const QString tab = write("b.dat", "20030507\t0812\t早班\t12345\n"
                                     "20030507\t1715\t早班\t0012345\n"
                                     "20030507\t0800\t早班\t77\n"
                                     "20030507\t0801\t早班\t888\n");
  testing::UiDriver ui;
  // The second pass saves over the first one's rows, so an equal result also shows that saving a
  // day again replaces it and does not add to it.
  for (const QString& path : {fixed, tab}) {
    auto f = open(path, 1);
    EXPECT_EQ(f->CboKqj->currentText(), "1\t门口");
    f->importPunchFile();
    if (path == fixed) {
      // Lost, unknown and (clock 1) refused cards get no employee.
      EXPECT_EQ(column(*f->Grid2, 1), (QStringList{"001", "001", "002", "", "", "", "001"}));
      // Column 6 of row 2 shows the card filled up to seven digits, although the file had 12345.
      EXPECT_EQ(f->Grid2->GetText(6, 2), "0012345");
      EXPECT_EQ(f->Grid2->GetText(7, 3), "1");
    }
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // One answer for the question and one for the closing notice, both queued before cmdSave_Click
    // opens either.
    ui.answer(ui::vbYes);
    ui.answer(ui::vbOK);
    EXPECT_TRUE(f->cmdSave_Click());
    EXPECT_EQ(f->Grid2->MaxRows(), 0);
    EXPECT_EQ(punches().toStdString(), std::string(kSaved));
  }
  // The texts of both passes add up in one list, so this also shows that no other message came up.
  EXPECT_EQ(ui.shownTexts(), (QStringList{"确定引入，保存为系统原始刷卡数据吗?", "原始刷卡数据引入保存完毕!",
                                          "确定引入，保存为系统原始刷卡数据吗?", "原始刷卡数据引入保存完毕!"}));
}

TEST_F(Import, HostileItemsStayDataAndBadLinesAreListed) {
  conn().execute("UPDATE tKq_Rule SET fKqIDMode = 0");
  conn().execute("UPDATE tKq_Data_InputSet SET fTimeSet = 'yyyy-mm-dd' WHERE fItemCode = 'fDate'");
  conn().execute("UPDATE tKq_Data_InputSet SET fTimeSet = 'hh:mm:ss' WHERE fItemCode = 'fTime1'");
  const QString path = write("c.txt", "2003-05-07\t8:12\t01\t12345\r\n"
                                      "2003-05-07\t9:00\t01\t1' OR '1'='1\r\n"
                                      "2003-05-07# OR 1=1 OR #\t10:00\t01\t12345\r\n"
                                      "\r\n"
                                      "2003-5-7\t25:00\t01\t12345\r\n"
                                      "2003-5-7\t17:15\t01\t0000000\r\n");
  testing::UiDriver ui;
  auto f = open(path, 0);
  QString notice;
  // The list of refused lines comes up during the import, so its handler has to be set beforehand.
  ui.onModal<zkInform::frmInform>([&](zkInform::frmInform& n) { notice = n.plainText(); });
  f->importPunchFile();
  EXPECT_EQ(notice.toStdString(), std::string("以下各行不能引入:\r\n"
                                              "第3行: 日期[2003-05-07# OR 1=1 OR #]无效\r\n"
                                              "第4行: 空行\r\n"
                                              "第5行: 时间[25:00]无效\r\n"));
  // Refused lines keep a row without an employee, so the six file lines still give six rows and
  // the row number equals the line number in the notice.
  EXPECT_EQ(column(*f->Grid2, 1), (QStringList{"001", "", "", "", "", ""}));
  // Column 4 holds the time in full form: 8:12 in the file becomes 08:12:00.
  EXPECT_EQ(f->Grid2->GetText(4, 1), "08:12:00");
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f->cmdSave_Click();
  // Only the first line has an employee, so it alone is saved. It still replaces both old punches
  // of the 7th.
  EXPECT_EQ(punches().toStdString(), std::string("001|2003-05-07|08:12:00|01|张三\n001|2003-05-08|08:00:00||"));
  // The card with the SQL text was compared as a plain value, and the staff table still has its
  // one holder of 12345.
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tRsBasic WHERE fKqCardID = '12345'")[0].toString(), "1");
}

TEST_F(Import, MissingUnreadableAndUnsavableFilesChangeNothing) {
  testing::UiDriver ui;
  auto f = open(QString(), 1);
  ui.answer(ui::vbOK);
  f->importPunchFile();
  f->TxtPath->setText(dir_.filePath("none.txt"));
  ui.answer(ui::vbOK);
  f->importPunchFile();
  f->TxtPath->setText(dir_.path());  // a folder: no file to read
  ui.answer(ui::vbOK);
  f->importPunchFile();
  EXPECT_EQ(ui.shownTexts(), (QStringList{"请选入文件!", "文件并不存在!", "文件并不存在!"}));

  // A save that fails half way leaves every punch as it was.
  f->TxtPath->setText(write("d.txt", "200305070812早班0012345\r200305071715早班0012345\r"));
  f->importPunchFile();
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  // The trigger refuses the second punch, so the first is already written when the save fails. In
  // SQLite, ABORT undoes only the failing statement; the old punches come back only if the save
  // rolls back its deletes and the first insert as well.
  conn().execute("CREATE TRIGGER tKq_Data_refuse BEFORE INSERT ON tKq_Data WHEN NEW.fTime1 = '17:15:00'"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const QString before = punches();
  // Yes to the question, then two messages to confirm, the last being the failure text checked
  // below.
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  EXPECT_FALSE(f->cmdSave_Click());
  EXPECT_EQ(ui.shownTexts().last(), "原始刷卡数据引入保存失败,没有保存任何数据!");
  EXPECT_EQ(punches(), before);
  // After a failure the preview keeps its rows, whereas a successful save empties it.
  EXPECT_EQ(f->Grid2->MaxRows(), 2);
}

TEST_F(Import, ChosenFileShowsItsFirstLine) {
  const QString path = write("f.txt", "200305070812早班0012345\r\n200305071715早班0012345\r\n");
  testing::UiDriver ui;
  auto f = open(QString(), 1);
  // A cancelled file dialog must leave the path as it was, here empty.
  ui.cancelFile();
  f->CmdFile_Click();
  EXPECT_EQ(f->TxtPath->text(), "");
  ui.answerFile(path);
  f->CmdFile_Click();
  EXPECT_EQ(f->TxtPath->text(), path);
  // The preview line comes without its line end, and the second line is not shown.
  EXPECT_EQ(f->txtMemo->text(), "200305070812早班0012345");
}

// The import month box refuses a month that does not exist, typed in any form, with the
// month message (the range, and this month in the box's form); a month that exists is taken.
TEST_F(Import, TheImportMonthRefusesAMonthThatDoesNotExist) {
  testing::UiDriver ui;
  auto f = open(QString(), 1);
  f->show();
  // The box checks its text when Tab moves the focus away, so the window has to be active for
  // focus and keys to work.
  QApplication::setActiveWindow(f.get());
  QDateEdit* box = f->DTPTime1;
  // A known valid month, to which every refused entry below has to return.
  box->setDate(QDate(2026, 1, 15));
  const QString message =
      QStringLiteral("月份格式输入错误,应为1～12月,如:") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月"));
  // Covers month 13 and month 0, with and without separators, and short entries without a usable
  // year and month.
  for (const char* typed : {"202613", "2026-13", "2026/00", "2026年13月", "3.5", "13"}) {
    box->setFocus();
    box->findChild<QLineEdit*>()->selectAll();
    for (const QChar ch : QString::fromUtf8(typed)) {
      // keyClicks turns each character into a Latin-1 key, which 年 and 月 do not have, so they are
      // sent as the text of a key event.
      if (ch.unicode() < 128) QTest::keyClicks(box, QString(ch));
      else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);  // as an input method gives it
    }
    // Queued before Tab, because leaving the box is what brings up the message.
    ui.answer(ui::vbOK);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_FALSE(ui.shownTexts().isEmpty()) << typed;
    EXPECT_EQ(ui.shownTexts().last(), message) << typed;
    EXPECT_EQ(box->date(), QDate(2026, 1, 15)) << typed;
    QTest::keyClick(box, Qt::Key_Escape);
  }
  // Letters are no month's: the box does not take them and keeps its month.
  const qsizetype said = ui.shownTexts().size();
  box->setFocus();
  box->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(box, QStringLiteral("abc"));
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(box->date(), QDate(2026, 1, 15));
  EXPECT_EQ(ui.shownTexts().size(), said);
  box->setFocus();
  box->findChild<QLineEdit*>()->selectAll();
  // 12 is the highest month allowed, so this entry passes where 202613 above was refused.
  QTest::keyClicks(box, QStringLiteral("202612"));
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(box->date().month(), 12);
  f->hide();
}

// The save tidies the grid before it asks, so answering No keeps the tidied rows. Of the four
// lines, the unknown card 0000999 goes and the repeated 17:15 is merged, which leaves two. They
// are ordered by employee before time: 001 at 17:15 stands above 002 at 08:00.
TEST_F(Import, SavingWithoutAnswerYesLeavesThePreviewSortedAndPurged) {
  const QString path = write("e.txt", "200305071715早班0012345\r"
                                      "200305070802早班0000999\r"
                                      "200305070800早班0000077\r"
                                      "200305071715早班0012345\r");
  testing::UiDriver ui;
  auto f = open(path, 1);
  f->importPunchFile();
  ui.answer(ui::vbNo);
  EXPECT_FALSE(f->cmdSave_Click());
  EXPECT_EQ(column(*f->Grid2, 1), (QStringList{"001", "002"}));
  EXPECT_EQ(column(*f->Grid2, 4), (QStringList{"17:15:00", "08:00:00"}));
}

TEST_F(Import, LayoutSettingChecksAndBindsItsTexts) {
  testing::UiDriver ui;
  auto f = open(QString(), 1);
  EXPECT_EQ(f->TxtFmtDate->text(), "yyyymmdd");
  // In Grid1 column 2 is the begin, column 3 the end, and the rows follow fSequence. The cells
  // stay locked until CmdSet_Click starts the setting mode, which in turn disables cmdQuit.
  EXPECT_TRUE(f->Grid1->Lock(2, 1));
  f->CmdSet_Click();
  EXPECT_FALSE(f->Grid1->Lock(2, 1));
  EXPECT_FALSE(f->cmdQuit->isEnabled());

  // Leaving cells: an end before the begin is raised to it, a 0 becomes 1.
  f->Grid1->SetText(3, 1, "0");
  bool cancel = false;
  // The handler is called directly, with the cell being left first and the cell being entered
  // after it.
  f->Grid1_LeaveCell(3, 1, 3, 2, cancel);
  EXPECT_EQ(f->Grid1->GetText(3, 1), "1");
  f->Grid1->SetText(2, 2, "");
  f->Grid1_LeaveCell(2, 2, 3, 2, cancel);
  EXPECT_EQ(f->Grid1->GetText(2, 2), "1");

  // A date format without a day is refused.
  f->TxtFmtDate->setText("yyyymm");
  ui.answer(ui::vbOK);
  f->CmdSetSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请输入需引入的数据中日期格式(yyyy-mm-dd)!");
  // The date format is now complete, quote and capitals included, so the check goes on to the time
  // format, where "hh" lacks the minutes.
  f->TxtFmtDate->setText("yyyy'mmDD");
  f->TxtFmtTime->setText("hh");
  ui.answer(ui::vbOK);
  f->CmdSetSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请输入需引入的数据中时间格式(hh:mm:ss)!");
  // The date format had passed its check, but nothing is written unless the time format passes
  // too.
  EXPECT_EQ(conn().open("SELECT fTimeSet FROM tKq_Data_InputSet WHERE fItemCode = 'fDate'")[0].toString(), "yyyymmdd");

  f->TxtFmtTime->setText("HHmm");
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f->CmdSetSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "数据引入格式设置存盘完毕!");
  db::Recordset rs = conn().open("SELECT fItemCode, fBegin, fEnd, fTimeSet FROM tKq_Data_InputSet ORDER BY fSequence");
  // The quote and the capitals are stored exactly as typed, so the text reaches the table as a
  // value and not as part of the SQL.
  EXPECT_EQ(rs[3].toString(), "yyyy'mmDD");
  // The cells corrected above were saved: the end of row 1 is 1, and the begin of row 2, read
  // after MoveNext, is 1.
  EXPECT_EQ(rs[2].toString(), "1");
  rs.MoveNext();
  EXPECT_EQ(rs[3].toString(), "HHmm");
  EXPECT_EQ(rs[1].toString(), "1");

  // Leaving the setting mode reloads the layout and locks it again.
  f->Grid1->SetText(2, 3, "5");
  f->CmdSetCancel_Click();
  EXPECT_EQ(f->Grid1->GetText(2, 3), "13");
  EXPECT_TRUE(f->Grid1->Lock(2, 1));
  EXPECT_TRUE(f->cmdQuit->isEnabled());
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// The stores of clocks, cards and punches on both engines.
class KqStores : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the connection is used.
    if (IsSkipped()) return;
    testing::ensureApplication();
    makeTables(conn());
    setKqConnection(conn_);
  }
  // The module's connection is global state, so it is reset before the next test brings its own.
  void TearDown() override { ScopedRecord::reset(); }
};

TEST_P(KqStores, ClocksCardsAndPunches) {
  // Clocks: added once by factory number, ports kept on a later add.
  ASSERT_TRUE(saveClockPorts("M'1", {1, 3, 4, 2, 0}));
  ASSERT_TRUE(saveClock("M'1", "1", "门口"));
  ASSERT_TRUE(saveClock("M2", "2", ""));
  EXPECT_FALSE(saveClock("", "3", ""));
  PortPositions first;
  const std::vector<ClockRow> clocks = loadClocks(true, &first);
  ASSERT_EQ(clocks.size(), 2u);
  EXPECT_EQ(clocks[0].machineId, "M'1");  // the text collation passes over the quote
  EXPECT_EQ(clocks[0].ports.rate, 3);
  EXPECT_EQ(clockPorts("M'1")->data, 4);
  EXPECT_TRUE(clockExists("1"));
  EXPECT_FALSE(clockExists("1' OR '1'='1"));
  // Both calls leave a single rule row, and the later one wins: the length read back is 7, not 8.
  saveClockModel({1, 1, 8});
  saveClockModel({0, 1, 7});
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tKq_Rule")[0].toString(), "1");
  EXPECT_EQ(readCardRules().length, 7);

  // Cards: the department filter takes "_" as a plain character.
  conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt, fKqCardID) VALUES ('001', '甲', 'A_1', 1, '12345'),"
                 " ('002', '乙', 'AB1', 1, '0012345'), ('003', '丙', 'A_12', 1, ''), ('004', '丁', 'A_1', 0, '7')");
  // The filter takes departments that begin with the text: A_1 and A_12 match and AB1 does not.
  // 004 is in A_1 as well but is left out because of its fzt, so 001 and 003 remain.
  std::vector<CardRow> rows = loadCardRows("A_1", QString());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].code, "003");
  rows[1].card = "0000077";
  saveCardRows({rows[1]});
  EXPECT_EQ(sharedCardLines(loadCardRows(QString(), QString())).count(QStringLiteral("\r\n")), 1);
  // 0 means the list was changed, -1 that there was nothing to do; removeLostCard below answers in
  // the same way.
  EXPECT_EQ(addLostCard("0000077"), 0);
  EXPECT_EQ(addLostCard("0000077"), -1);
  // The index is loaded after the card changes above so that it includes them. 0000077 now belongs
  // to 003 but is also on the lost list, and Lost takes precedence.
  const CardIndex index = loadCardIndex();
  CardHolder h;
  EXPECT_EQ(index.match("0000077", false, 0, &h), CardIndex::Result::Lost);
  EXPECT_EQ(index.match("0012345", false, 0, &h), CardIndex::Result::Shared);
  EXPECT_EQ(index.match("0000007", false, 0, &h), CardIndex::Result::Found);  // held by one who has left
  EXPECT_EQ(h.code, "004");
  EXPECT_EQ(removeLostCard("0000077"), 0);
  EXPECT_EQ(removeLostCard("0000077"), -1);

  // Punches: each (employee, day) replaced once, every value bound.
  conn().execute("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES ('001', '2003-05-07', '07:00:00', ''),"
                 " ('001', '2003-05-08', '07:00:00', '')");
  // Two punches of one employee on one day: the day must be cleared once before both go in, since
  // clearing it for each punch would delete the 08:12 again. The code with a quote checks that
  // values are bound.
  const std::vector<SavedPunch> punches = {{"001", {2003, 5, 7}, "08:12:00", "早班"},
                                           {"001", {2003, 5, 7}, "17:15:00", "早班"},
                                           {"00'2", {2003, 5, 7}, "08:00:00", ""}};
  savePunches(punches, "张三");
  // Saving the same punches again must not double them.
  savePunches(punches, "张三");
  db::Recordset rs = conn().open("SELECT fCode, fDate, fTime1, fUserName FROM tKq_Data ORDER BY fCode, fDate, fTime1");
  QStringList got;
  for (; !rs.EOF_(); rs.MoveNext())
    got << rs[0].toString() + "|" + rs[1].toDate().toString(Qt::ISODate) + "|" + rs[2].toString() + "|" + rs[3].toString();
  EXPECT_EQ(got, (QStringList{"00'2|2003-05-07|08:00:00|张三", "001|2003-05-07|08:12:00|张三",
                              "001|2003-05-07|17:15:00|张三", "001|2003-05-08|07:00:00|"}));
}

// A TEST_P body runs only for the parameters given here, so without this line neither engine would
// be tested.
ZK_ON_BOTH_ENGINES(KqStores);

}  // namespace
}  // namespace zk_Kq_Ocx::test
