// The punch time editor on an account set: what it loads, the save checks in their order,
// and what a save writes.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QApplication>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

const QDate kDay(2026, 3, 10);

class CardInput : public testing::AccountSetTest {
 protected:
  // 002 has fzt 0 and serves as the employee the editor must not open. With ThisDay 1, the
  // accounting month of kDay runs from 1 to 31 March 2026.
  CardInput() {
    testing::ensureApplication();
    makeTables(conn());
    KqRecord& r = kq();
    r.myPower = QString(350, QLatin1Char('1'));
    r.ThisDate = kDay;
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    conn().execute("DELETE FROM tKq_Data_Day");
    conn().execute("DELETE FROM tRsBasic");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt, fother2) VALUES"
                   " ('001', '张三', '01', '生产部', 1, '甲班'), ('002', '李四', '01', '生产部', 0, '')");
  }
  // Times missing from the list are stored as empty texts, not NULL. The count 4 and the flag 1
  // are fixed whatever the times are, so a save that touched them would show in stored().
  void dayRow(const QString& code, const QStringList& times) {
    db::Params p{code, kDay.toString(Qt::ISODate)};
    for (int k = 0; k < 8; ++k) p.push_back(times.value(k));
    conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fTime1, fTime2, fTime3, fTime4, fTime5, fTime6, fTime7,"
                   " fTime8, fDayTimes2, fReport) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 4, 1)",
                   p);
  }
  // fTime1..fTime8, fDayTimes2 and fReport of the day row; "none" without one.
  QString stored(const QString& code) {
    db::Recordset r = conn().open("SELECT fTime1, fTime2, fTime3, fTime4, fTime5, fTime6, fTime7, fTime8, fDayTimes2,"
                                  " fReport FROM tKq_Data_Day WHERE fCode = ?",
                                  {code});
    if (r.EOF_()) return "none";
    QStringList out;
    for (int k = 0; k < 10; ++k) out << (r[k].isNull() ? "null" : r[k].toString());
    return out.join(',');
  }
  // Employee and day reach the form through the shared record, so both have to be set before
  // ensureLoaded.
  static void open(frmKqCardInput& f, const QString& code, int16_t state = 1) {
    kq().curStaffCode = code;
    kq().curCardDate = kDay.toString(Qt::ISODate);
    f.State = state;
    f.ensureLoaded();
  }
  // All six boxes are set each time. Those not named get 00:00:00, which the editor takes as no
  // punch.
  static void setTimes(frmKqCardInput& f, const QStringList& times) {
    for (int k = 0; k < 6; ++k) f.dtpTime[k]->setTime(QTime::fromString(times.value(k, "00:00:00"), "HH:mm:ss"));
  }
  static QStringList shownTimes(const frmKqCardInput& f) {
    QStringList out;
    for (QTimeEdit* t : f.dtpTime) out << t->time().toString("HH:mm:ss");
    return out;
  }
  ScopedRecord record_;
};

TEST_F(CardInput, LoadsTheHandedDayAndSavesOnlyTheSixTimes) {
  // "13:00" without seconds is read as 13:00:00 and written back in full. Both "00:00:00" and the
  // empty text show as midnight and are stored as empty after the save.
  dayRow("001", {"08:00:00", "12:00:00", "13:00", "00:00:00", "", "", "19:00:00", "21:00:00"});
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "001");
  EXPECT_EQ(f.Text1->text(), "001");
  EXPECT_EQ(f.txtName->text(), "张三");
  EXPECT_EQ(f.txtBm->text(), "生产部");
  EXPECT_EQ(f.txtBz->text(), "甲班");
  EXPECT_EQ(f.dptDate->date(), kDay);
  EXPECT_FALSE(f.lblWeekDay->text().isEmpty());
  EXPECT_EQ(shownTimes(f).join(','), "08:00:00,12:00:00,13:00:00,00:00:00,00:00:00,00:00:00");
  EXPECT_FALSE(f.changed);

  f.dtpTime[3]->setTime(QTime(17, 30, 0));
  ui.answer(ui::vbOK);  // the odd count is no longer asked: four punches
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().join('|'), "刷卡数据已改变,确定存盘?|存盘完毕!");
  // fTime7/8, the count and the abnormal flag wait for the next run.
  EXPECT_EQ(stored("001"), "08:00:00,12:00:00,13:00:00,17:30:00,,,19:00:00,21:00:00,4,1");
  EXPECT_FALSE(f.changed);
  EXPECT_FALSE(f.cmdSave->isEnabled());
}

TEST_F(CardInput, SaveChecksRunInOrderAndARefusalWritesNothing) {
  // The answers of a case match the dialogs it should raise, and messages joins their texts in
  // order, so a check that runs too early or too late changes the string.
  struct Case {
    const char* name;
    QStringList times;
    std::vector<int> answers;
    QString messages;
  };
  // The odd count is asked about before the order of the times is checked: 08:00, 12:00, 11:00
  // raises the question first and the refusal after it. The final confirmation comes only once the
  // other checks have passed, so cancelling it also has to leave the record alone.
  const std::vector<Case> cases = {
      {"gap", {"08:00:00", "00:00:00", "12:00:00"}, {ui::vbOK}, "注意: 考勤刷卡时间应该连续输入! "},
      {"equal", {"08:00:00", "08:00:00"}, {ui::vbOK}, "注意: 考勤刷卡时间值应该顺序递增! "},
      {"decrease", {"12:00:00", "08:00:00"}, {ui::vbOK}, "注意: 考勤刷卡时间值应该顺序递增! "},
      {"odd cancelled", {"08:00:00", "12:00:00", "13:00:00"}, {ui::vbCancel}, "考勤刷卡次数为单数, 继续 ?"},
      {"odd then unordered",
       {"08:00:00", "12:00:00", "11:00:00"},
       {ui::vbOK, ui::vbOK},
       "考勤刷卡次数为单数, 继续 ?|注意: 考勤刷卡时间值应该顺序递增! "},
      {"confirm cancelled", {"08:00:00", "17:00:00"}, {ui::vbCancel}, "刷卡数据已改变,确定存盘?"},
  };
  // One record serves all cases, because none of them may write. Each case opens a new form on it
  // and compares with the same text.
  dayRow("001", {"07:00:00", "18:00:00"});
  const QString before = stored("001");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::UiDriver ui;
    frmKqCardInput f;
    open(f, "001");
    setTimes(f, {"01:00:00"});  // a change first, so that the checks run
    setTimes(f, c.times);
    for (int a : c.answers) ui.answer(a);
    f.cmdSave_Click();
    EXPECT_EQ(ui.shownTexts().join('|'), c.messages);
    EXPECT_EQ(stored("001"), before);
    EXPECT_TRUE(f.changed);
    EXPECT_TRUE(f.cmdSave->isEnabled()) << "the times can be mended and saved again";
  }
}

// Delete or Backspace in a time box, or a typed time erased, empties it: the punch goes, and
// a day whose boxes are all empty is saved without punches. A refused save can be mended
// and saved at once.
TEST_F(CardInput, AnEmptiedTimeBoxClearsItsPunch) {
  dayRow("001", {"07:00:00", "12:00:00", "13:00:00", "18:00:00"});
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "001");
  f.show();
  QApplication::setActiveWindow(&f);
  // The click goes to the inner line edit, but the focus and the keys belong to the time box
  // around it. The typed way erases two digits and leaves with Tab; the other way uses Delete for
  // even boxes and Backspace for odd ones, so both keys are covered. The box must hold midnight
  // and also look empty.
  const auto empty = [&](int k, bool typed) {
    QTimeEdit* box = f.dtpTime[k];
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), box);
    edit->selectAll();
    if (typed) {
      QTest::keyClicks(box, QStringLiteral("09"));
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClick(box, Qt::Key_Tab);
    } else {
      QTest::keyClick(box, k % 2 ? Qt::Key_Backspace : Qt::Key_Delete);
    }
    EXPECT_EQ(box->time(), QTime(0, 0)) << k;
    EXPECT_EQ(box->text().trimmed(), QStringLiteral(":  :")) << k << ": shown empty";
  };
  // With the third of four punches gone, the fourth still stands behind a gap, so the save is
  // refused. Emptying the fourth as well leaves two punches in a row, which can be saved.
  empty(2, false);  // a gap: refused, the button stays usable
  ui.answer(ui::vbOK);
  QTest::mouseClick(f.cmdSave, Qt::LeftButton);
  EXPECT_EQ(ui.shownTexts().join('|'), "注意: 考勤刷卡时间应该连续输入! ");
  ASSERT_TRUE(f.cmdSave->isEnabled());
  empty(3, true);
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  QTest::mouseClick(f.cmdSave, Qt::LeftButton);
  EXPECT_EQ(stored("001"), "07:00:00,12:00:00,,,,,,,4,1");
  empty(0, false);
  empty(1, false);
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  QTest::mouseClick(f.cmdSave, Qt::LeftButton);
  // The first text is the refusal checked above, so the comparison starts after it.
  EXPECT_EQ(ui.shownTexts().mid(1).join('|'), "刷卡数据已改变,确定存盘?|存盘完毕!|刷卡数据已改变,确定存盘?|存盘完毕!");
  // A day without punches keeps its record: the six times become empty, while the count and the
  // flag stay as they were.
  EXPECT_EQ(stored("001"), ",,,,,,,,4,1");
  f.hide();
}

TEST_F(CardInput, NoChangeIsNotSavedAndANightShiftDayIs) {
  dayRow("001", {"07:00:00", "18:00:00"});
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "001");
  // A single answer is enough, since an unchanged form stops at this message before any check or
  // confirmation.
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().join('|'), "数据没有改变,没有存盘!");

  // The punch after midnight is the next morning's.
  setTimes(f, {"22:00:00", "06:00:00"});
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().back(), "存盘完毕!");
  EXPECT_EQ(stored("001"), "22:00:00,06:00:00,,,,,,,4,1");
}

TEST_F(CardInput, AMissingDayRowIsAddedWithCodeDateAndTimes) {
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "001");
  EXPECT_EQ(shownTimes(f).join(','), "00:00:00,00:00:00,00:00:00,00:00:00,00:00:00,00:00:00");
  setTimes(f, {"08:00:00", "17:00:00"});
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  // The new record gets the six times, with empty texts for the unused boxes. The last four
  // columns are not part of the insert and stay NULL.
  EXPECT_EQ(stored("001"), "08:00:00,17:00:00,,,,,null,null,null,null");
  db::Recordset r = conn().open("SELECT fDate FROM tKq_Data_Day WHERE fCode = '001'");
  EXPECT_EQ(r[0].toDate(), kDay);
}

TEST_F(CardInput, AnEmployeeOutOfServiceOrNoneOpensWithoutOne) {
  dayRow("002", {"08:00:00", "17:00:00"});
  {
    testing::UiDriver ui;
    frmKqCardInput f;
    open(f, "002");
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_EQ(f.txtName->text(), "");
    EXPECT_EQ(shownTimes(f).join(','), "00:00:00,00:00:00,00:00:00,00:00:00,00:00:00,00:00:00");
    setTimes(f, {"09:00:00", "18:00:00"});
    ui.answer(ui::vbOK);
    f.cmdSave_Click();
    // The missing employee is reported before the confirmation, so only one dialog appears
    // although the times have changed.
    EXPECT_EQ(ui.shownTexts().join('|'), "请先输入员工编号");
  }
  // No employee: today, kept inside the accounting month of ThisDate.
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "");
  const QDate today = QDate::currentDate();
  const QDate start(2026, 3, 1), end(2026, 3, 31);
  // A current date after the month gives 31 March, one before it gives 1 March, and a date inside
  // is kept.
  EXPECT_EQ(f.dptDate->date(), today > end ? end : today < start ? start : today);
}

TEST_F(CardInput, AFailedSaveIsReportedAndKeepsTheRecord) {
  dayRow("001", {"08:00:00", "17:00:00"});
  const QString before = stored("001");
  // The record exists, so the save takes the UPDATE path, which is the one the trigger refuses.
  conn().execute("CREATE TRIGGER refuse BEFORE UPDATE ON tKq_Data_Day BEGIN SELECT RAISE(ABORT, 'refused'); END");
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "001");
  setTimes(f, {"09:00:00", "18:00:00"});
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  // The confirmation and one report are expected. The wording of the report is left open; it must
  // only differ from the success message.
  ASSERT_EQ(ui.shownTexts().size(), 2u);
  EXPECT_NE(ui.shownTexts().back(), "存盘完毕!");
  EXPECT_TRUE(f.changed);
  EXPECT_EQ(stored("001"), before);
}

TEST_F(CardInput, StateZeroOnlyShowsTheDay) {
  dayRow("001", {"08:00:00", "17:00:00"});
  testing::UiDriver ui;
  frmKqCardInput f;
  open(f, "001", 0);
  EXPECT_EQ(f.dtpTime[0]->time(), QTime(8, 0));
  for (QTimeEdit* t : f.dtpTime) {
    EXPECT_FALSE(t->isEnabled());
  }
  EXPECT_FALSE(f.cmdSave->isEnabled());
  // State 0 keeps the save button off even after real key input in the employee box.
  testing::putText(f.Text1, testing::TextWay::Keys, "2");
  EXPECT_FALSE(f.cmdSave->isEnabled());
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// Times typed by real keys: a time stored as typed, its save button offered once it is
// taken; one that does not exist refused with the time message and nothing stored.
TEST_F(CardInput, ATypedTimeIsStoredAsTypedAndOneThatDoesNotExistIsRefused) {
  // The record is written once for all cases, so their order counts. The refused ones come first
  // and expect 17:00:00 unchanged; the accepted ones then replace it with 17:30:00 and 17:45:00.
  dayRow("001", {"08:00:00", "12:00:00", "13:00:00", "17:00:00"});
  const struct {
    const char* typed;
    const char* stored;   // null: refused
  } cases[] = {{"25:61", nullptr}, {"256100", nullptr}, {"17:60", nullptr}, {"173000", "17:30:00"}, {"17:45", "17:45:00"}};
  for (const auto& c : cases) {
    const std::string what = c.typed;
    testing::UiDriver ui;
    frmKqCardInput f;
    open(f, "001");
    f.show();
    QApplication::setActiveWindow(&f);
    QTimeEdit* box = f.dtpTime[3];
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), box) << what;
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    // A refusal shows one message, while an accepted time needs a second answer for the message
    // after saving.
    ui.answer(ui::vbOK);
    if (c.stored) ui.answer(ui::vbOK);
    // The click on the button takes the typed text out of editing, so the time is judged here.
    // After a refusal the focus has to be back in the box, which still holds the loaded 17:00.
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    if (c.stored) {
      EXPECT_EQ(ui.shownTexts().join('|'), "刷卡数据已改变,确定存盘?|存盘完毕!") << what;
      EXPECT_EQ(stored("001").toStdString(),
                QStringLiteral("08:00:00,12:00:00,13:00:00,%1,,,,,4,1").arg(QLatin1String(c.stored)).toStdString())
          << what;
    } else {
      ASSERT_EQ(ui.shownTexts().size(), 1) << what;
      EXPECT_TRUE(ui.shownTexts()[0].startsWith(QStringLiteral("时间格式输入错误,应如:"))) << what;
      EXPECT_EQ(box->time(), QTime(17, 0)) << what;
      EXPECT_EQ(QApplication::focusWidget(), box) << what;
      EXPECT_EQ(stored("001").toStdString(), "08:00:00,12:00:00,13:00:00,17:00:00,,,,,4,1") << what;
      QTest::keyClick(box, Qt::Key_Escape);
    }
    f.hide();
  }
}

// Another day chosen with punch times changed: asked first; 取消 keeps the day and the times,
// 否 drops them, 是 stores them for the day they were typed for.
TEST_F(CardInput, AnotherDayAsksFirstAndYesStoresTheTimesForTheDayTyped) {
  testing::UiDriver ui;
  const struct {
    int answer;
    QDate shown;
    const char* stored;
  } cases[] = {{ui::vbCancel, kDay, "08:00:00,12:00:00,,,,,,,4,1"},
               {ui::vbNo, kDay.addDays(1), "08:00:00,12:00:00,,,,,,,4,1"},
               {ui::vbYes, kDay.addDays(1), "08:00:00,17:00:00,,,,,,,4,1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The Yes case changes the record, so each pass starts from a fresh one.
    conn().execute("DELETE FROM tKq_Data_Day");
    dayRow("001", {"08:00:00", "12:00:00", "", "", "", ""});
    frmKqCardInput f;
    open(f, "001");
    f.dtpTime[1]->setTime(QTime(17, 0));
    ASSERT_TRUE(f.hasUnsavedInput());
    // The driver is shared by all passes and its texts add up; the question of this pass is the
    // first one after this count.
    const qsizetype before = ui.shownTexts().size();
    ui.answer(c.answer);
    if (c.answer == ui::vbYes) {
      ui.answer(ui::vbOK);  // 刷卡数据已改变,确定存盘?
      ui.answer(ui::vbOK);  // 存盘完毕!
    }
    f.dptDate->setDate(kDay.addDays(1));
    ASSERT_GT(ui.shownTexts().size(), before);
    EXPECT_EQ(ui.shownTexts()[before], "是否保存?");
    EXPECT_EQ(f.dptDate->date(), c.shown);
    // The next day has no record, so its boxes show midnight after No and Yes. After Cancel the
    // typed 17:00 is still there.
    EXPECT_EQ(f.dtpTime[1]->time(), c.answer == ui::vbCancel ? QTime(17, 0) : QTime(0, 0));
    EXPECT_EQ(stored("001"), c.stored);
    // After Cancel the form still counts its input as unsaved; the mark is taken off before the
    // form goes out of scope.
    f.setInputSaved();
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
