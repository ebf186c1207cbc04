// The punch entry and maintenance windows on an account set.
#include "KqAccountSetTest.h"
#include "KqSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "grid/Grid.h"
#include "zk_Kq_Ocx/frmKqDataOldChk.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

const QDate kDay(2024, 3, 5);

class PunchWindows : public PunchSetTest {
 protected:
  PunchWindows() {
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmName, fKqCardID, fzt) VALUES"
                   " ('001', '张三', '销售', '000077', 1), ('002', '李四', '生产', '000088', 1)");
    conn().execute("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES ('001', ?, '08:00:00', ''),"
                   " ('001', ?, '08:00:00', '')",
                   {kDay, kDay.addDays(1)});
  }
  QString punches() {
    db::Recordset r = conn().open(QStringLiteral("SELECT fCode, fDate, fTime1, fUserName FROM tKq_Data"
                                                 " ORDER BY fCode, fDate, fTime1"));
    QStringList out;
    for (; !r.EOF_(); r.MoveNext())
      out << r[0].toString() + QLatin1Char(' ') + r[1].toDate().toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') +
                 r[2].toString() + QLatin1Char('/') + r[3].toString();
    return out.join(QStringLiteral(", "));
  }
};

TEST_F(PunchWindows, EntryFindsTheCardHolderAndSavesAWaitingPunch) {
  frmKqDataOldInput f;
  f.ActionType = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "原始刷卡数据:新增");
  const QDate today = QDate::currentDate();
  EXPECT_EQ(f.DTPDate1->date(), today > QDate(2024, 3, 31) ? QDate(2024, 3, 31) : today);

  f.TxtCardID->setText(QStringLiteral("77"));
  ASSERT_TRUE(f.TxtCardID_Validate());
  f.TxtCardID_LostFocus();
  EXPECT_EQ(f.TxtCardID->text(), "000077");
  EXPECT_EQ(f.TxtCode->text(), "001");
  EXPECT_EQ(f.TxtName->text(), "张三");
  EXPECT_EQ(f.txtBm->text(), "销售");
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqDataOldInput.png"))));

  f.DTPDate1->setDate(kDay);
  f.DTPTime1->setTime(QTime(17, 30, 5));
  ui.answer(ui::vbOK);
  ASSERT_TRUE(f.cmdSave_Click());
  EXPECT_EQ(ui.shownTexts().last(), "刷卡数据新增完毕!");
  // The day's checked-in punch waits again; the next day's stays checked in.
  EXPECT_EQ(punches(), "001 03-05 08:00:00/操作员, 001 03-05 17:30:05/操作员, 001 03-06 08:00:00/");
  EXPECT_EQ(f.TxtCode->text(), "");
  EXPECT_EQ(f.DTPDate1->date(), kDay);

  // An unknown card empties the employee; a quote is refused; no code, no save.
  f.TxtCardID->setText(QStringLiteral("99"));
  f.TxtCardID_Validate();
  f.TxtCardID_LostFocus();
  EXPECT_EQ(f.TxtCode->text(), "");
  f.TxtCardID->setText(QStringLiteral("7'"));
  ui.answer(ui::vbOK);
  EXPECT_FALSE(f.TxtCardID_Validate());
  EXPECT_EQ(ui.shownTexts().last(), "职员卡号不可含有“引号”！");
  ui.answer(ui::vbOK);
  EXPECT_FALSE(f.cmdSave_Click());
  EXPECT_EQ(ui.shownTexts().last(), "请输入员工的工号/卡号 !");
}

// Real key presses into the day and time boxes: a click into the box as the save left it
// (00:00:00), into a box that shows the current time, or with the whole text selected.
TEST_F(PunchWindows, EntrySavesTheDayAndTimeTypedIntoItsBoxes) {
  frmKqDataOldInput f;
  f.ActionType = 1;
  f.ensureLoaded();
  f.show();
  QApplication::setActiveWindow(&f);
  enum class Way { ClickMiddle, ClickEnd, ClickStart, WholeSelected };
  const auto enter = [&](QAbstractSpinBox* box, Way way) {
    QLineEdit* edit = box->findChild<QLineEdit*>();
    const int y = edit->height() / 2;
    if (way == Way::WholeSelected) {
      box->setFocus();
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      return;
    }
    const int x = way == Way::ClickMiddle ? edit->width() / 2 : way == Way::ClickEnd ? edit->width() - 4 : 3;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, y));
  };
  struct Case {
    QTime shown;
    Way way;
    const char* day;
    const char* time;
  } cases[] = {
      {QTime(0, 0), Way::ClickMiddle, "2024-03-05", "07:58:00"},
      {QTime(0, 0), Way::ClickEnd, "20240305", "17:05:00"},
      {QTime(12, 34, 56), Way::ClickStart, "2024-3-5", "175900"},
      {QTime(12, 34, 56), Way::WholeSelected, "2024-03-05", "18:00:30"},
  };
  for (const Case& c : cases) {
    f.TxtCardID->setFocus();   // where a save leaves it
    f.TxtCode->setText(QStringLiteral("001"));
    f.DTPDate1->setDate(QDate(2024, 3, 20));
    f.DTPTime1->setTime(c.shown);
    enter(f.DTPDate1, c.way);
    QTest::keyClicks(f.DTPDate1, QString::fromLatin1(c.day));
    enter(f.DTPTime1, c.way);
    QTest::keyClicks(f.DTPTime1, QString::fromLatin1(c.time));
    ui.answer(ui::vbOK);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(ui.shownTexts().last(), "刷卡数据新增完毕!");
  }
  EXPECT_EQ(punches(), "001 03-05 07:58:00/操作员, 001 03-05 08:00:00/操作员, 001 03-05 17:05:00/操作员, "
                       "001 03-05 17:59:00/操作员, 001 03-05 18:00:30/操作员, 001 03-06 08:00:00/");
}

TEST_F(PunchWindows, ChangeModeChangesTheTimeOrReportsAPunchGone) {
  KqRecord& k = kq();
  k.curStaffCode = QStringLiteral("001");
  k.curStaffName = QStringLiteral("张三");
  {
    frmKqDataOldInput f;
    f.ActionType = 2;
    f.curDate = kDay;
    f.curTimeText = QStringLiteral("08:00:00");
    f.ensureLoaded();
    EXPECT_EQ(f.windowTitle(), "原始刷卡数据:修改");
    EXPECT_FALSE(f.TxtCode->isEnabled());
    EXPECT_EQ(f.DTPTime1->time(), QTime(8, 0));
    f.DTPTime1->setTime(QTime(8, 1, 0));
    ui.answer(ui::vbYes);
    ASSERT_TRUE(f.cmdSave_Click());
    EXPECT_EQ(f.curTimeText, "08:01:00");
    EXPECT_EQ(punches(), "001 03-05 08:01:00/操作员, 001 03-06 08:00:00/");
  }
  frmKqDataOldInput g;
  g.ActionType = 2;
  g.curDate = kDay;
  g.curTimeText = QStringLiteral("08:00:00");
  ui.answer(ui::vbOK);
  g.ensureLoaded();
  EXPECT_EQ(ui.shownTexts().last(), "此记录并不存在!");
  EXPECT_FALSE(g.cmdSave->isEnabled());
}

TEST_F(PunchWindows, MaintenanceListsDeletesByTheStoredDayAndClearsCheckedInPunches) {
  conn().execute("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES ('009', ?, '07:00:00', 'op'),"
                 " ('002', ?, '09:00:00', 'op')",
                 {kDay, kDay});
  frmKqDataOldChk f;
  f.ensureLoaded();
  EXPECT_FALSE(f.ChkDate->isChecked());
  EXPECT_EQ(f.cboDept->itemText(0), " ");
  const auto column = [&](int col) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(col, r);
    return out.join(QLatin1Char(' ')).toStdString();
  };
  EXPECT_EQ(column(1), "001 001 002 009");
  EXPECT_EQ(column(2), "张三 张三 李四 ");
  EXPECT_EQ(column(5), "2024-03-05 2024-03-06 2024-03-05 2024-03-05");
  EXPECT_EQ(column(9), "是 是 否 否");  // yes and no in words, on paper too
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqDataOldChk.png"))));

  ui.answer(ui::vbOK);
  f.Grid1->SetActiveCell(1, 0);
  f.CmdDel_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请选择刷卡记录!");
  f.Grid1->SetActiveCell(1, 1);
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.CmdDel_Click();
  EXPECT_EQ(ui.shownTexts().mid(1), (QStringList{"确定：删除 职工[张三]、刷卡日期[2024-03-05]、刷卡时间[08:00:00] 的记录？",
                                                 "删除完毕！"}));
  EXPECT_EQ(column(1), "001 002 009");
  EXPECT_EQ(punches(), "001 03-06 08:00:00/, 002 03-05 09:00:00/op, 009 03-05 07:00:00/op");

  f.ChkCode->setChecked(true);
  f.txtCode->setText(QStringLiteral("002"));
  f.CmdQuy_Click();
  EXPECT_EQ(column(1), "002");
  // Clearing takes the checked-in punches the filter hides too.
  ui.answer(ui::vbOK);
  f.cmdClear_Click();
  EXPECT_EQ(punches(), "002 03-05 09:00:00/op, 009 03-05 07:00:00/op");
  EXPECT_EQ(column(1), "002");
}

// By keys: the code typed with 工号 ticked and Enter shows the employee's name and lists
// that employee's punches; no button takes the Enter (the entry window stays shut).
TEST_F(PunchWindows, EnterInTheCodeBoxLooksTheEmployeeUpAndOpensNothing) {
  frmKqDataOldChk f;
  ui::showModeless(&f);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::mouseClick(f.ChkCode, Qt::LeftButton);
  ASSERT_TRUE(f.ChkCode->isChecked());
  f.txtCode->setFocus();
  QTest::keyClicks(f.txtCode, QStringLiteral("001"));
  QTest::keyClick(f.txtCode, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.lblName->text(), QStringLiteral("张三"));
  QStringList codes;
  for (int r = 1; r <= f.Grid1->MaxRows(); ++r) codes << f.Grid1->GetText(1, r);
  EXPECT_EQ(codes, (QStringList{"001", "001"}));
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == f.Grid1 || f.Grid1->isAncestorOf(focus));
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.unload());
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// The punch entry's day and time typed by real keys on both engines: a value stored as typed,
// in each of its forms; one that does not exist refused with the date or the time message,
// whether the box is left for 存盘 by a click or by Enter and Alt+S, and nothing stored.
class PunchEntryTyping : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("操作员");
    r.ThisDate = QDate(2024, 3, 10);
    r.ThisDay = 1;
    conn().execute("INSERT INTO tKq_Rule (fKqIDLenth) VALUES (6)");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmName, fKqCardID, fzt) VALUES ('001', '张三', '销售', '000077', 1)");
  }
  QStringList punches() {
    db::Recordset r = conn().open(QStringLiteral("SELECT fDate, fTime1 FROM tKq_Data ORDER BY fDate, fTime1"));
    QStringList out;
    for (; !r.EOF_(); r.MoveNext())
      out << r[0].toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + r[1].toString();
    return out;
  }
  testing::UiDriver ui;
};

TEST_P(PunchEntryTyping, ADayOrTimeIsStoredAsTypedAndOneThatDoesNotExistIsRefused) {
  frmKqDataOldInput f;
  f.ActionType = 1;
  f.ensureLoaded();
  f.show();
  QApplication::setActiveWindow(&f);
  enum class Leave { ClickSave, EnterThenAltS };
  enum Box { Day, Time };
  const struct {
    Box box;
    const char* typed;
    const char* stored;   // null: refused
    Leave leave;
  } cases[] = {
      {Day, "2026-13-01", nullptr, Leave::ClickSave},
      {Day, "2026-02-30", nullptr, Leave::EnterThenAltS},
      {Day, "20260230", nullptr, Leave::ClickSave},
      {Time, "25:61", nullptr, Leave::ClickSave},
      {Time, "256100", nullptr, Leave::EnterThenAltS},
      {Time, "24:00:00", nullptr, Leave::ClickSave},
      {Time, "12:60", nullptr, Leave::EnterThenAltS},
      {Day, "2024-03-06", "2024-03-06 09:00:00", Leave::ClickSave},
      {Day, "20240307", "2024-03-07 09:00:00", Leave::EnterThenAltS},
      {Day, "2024/3/8", "2024-03-08 09:00:00", Leave::ClickSave},
      {Day, "2024.3.9", "2024-03-09 09:00:00", Leave::ClickSave},
      {Time, "07:58:00", "2024-03-05 07:58:00", Leave::ClickSave},
      {Time, "7:59", "2024-03-05 07:59:00", Leave::EnterThenAltS},
      {Time, "175900", "2024-03-05 17:59:00", Leave::ClickSave},
      {Time, "1801", "2024-03-05 18:01:00", Leave::ClickSave},
      {Time, "23:59:59", "2024-03-05 23:59:59", Leave::EnterThenAltS},
  };
  const QString dateMessage =
      QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  QStringList expected;
  for (const auto& c : cases) {
    const std::string what = c.typed;
    f.TxtCardID->setFocus();   // where a save leaves it
    f.TxtCode->setText(QStringLiteral("001"));
    f.DTPDate1->setDate(kDay);
    f.DTPTime1->setTime(QTime(9, 0));
    QDateTimeEdit* box = c.box == Day ? static_cast<QDateTimeEdit*>(f.DTPDate1) : f.DTPTime1;
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), box) << what;
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    ui.answer(ui::vbOK);
    // Refused, Enter and then the shortcut each say why.
    const size_t tries = !c.stored && c.leave == Leave::EnterThenAltS ? 2 : 1;
    if (tries == 2) ui.answer(ui::vbOK);
    const size_t before = ui.shown().size();
    if (c.leave == Leave::ClickSave) {
      QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    } else {
      QTest::keyClick(box, Qt::Key_Return);
      QTest::keyClick(&f, Qt::Key_S, Qt::AltModifier);
      QTest::qWait(250);   // the shortcut's click shows itself first
    }
    ASSERT_EQ(ui.shown().size(), before + tries) << what;
    const QString shown = ui.shown().back().text;
    if (tries == 2) {
      EXPECT_EQ(ui.shown()[before].text, shown) << what;
    }
    if (c.stored) {
      expected << QString::fromLatin1(c.stored);
      expected.sort();
      EXPECT_EQ(shown, "刷卡数据新增完毕!") << what;
      EXPECT_EQ(punches(), expected) << what;
      continue;
    }
    if (c.box == Day)
      EXPECT_EQ(shown, dateMessage) << what;
    else
      EXPECT_TRUE(shown.startsWith(QStringLiteral("时间格式输入错误,应如:"))) << what << " " << shown.toStdString();
    EXPECT_EQ(punches(), expected) << what << ": nothing stored";
    EXPECT_EQ(QApplication::focusWidget(), box) << what;
    EXPECT_EQ(f.DTPDate1->date(), kDay) << what;
    EXPECT_EQ(f.DTPTime1->time(), QTime(9, 0)) << what;
  }
  f.hide();
}

// A quote in the code box is refused by the save as leaving the box does: its message said
// once, the focus back in the box and nothing stored, whether the box was typed into and left
// for 存盘, typed into and saved by Alt+S, or only filled; a good code then stores.
TEST_P(PunchEntryTyping, TheSaveRefusesAQuoteInTheCodeAsLeavingItsBoxDoes) {
  frmKqDataOldInput f;
  f.ActionType = 1;
  f.ensureLoaded();
  f.show();
  QApplication::setActiveWindow(&f);
  enum class Way { TypedClickSave, TypedAltS, FilledClickSave };
  for (const Way way : {Way::TypedClickSave, Way::TypedAltS, Way::FilledClickSave}) {
    const int what = int(way);
    f.TxtCode->clear();   // the last case's quote is not left again
    f.DTPDate1->setDate(kDay);
    f.DTPTime1->setTime(QTime(9, 0));
    if (way == Way::FilledClickSave) {
      f.TxtCardID->setFocus();
      f.TxtCode->setText(QStringLiteral("0'1"));
    } else {
      f.TxtCode->setFocus();
      QTest::keyClicks(f.TxtCode, QStringLiteral("0'1"));
    }
    ui.answer(ui::vbOK);   // one message: a second has no answer and fails
    const size_t before = ui.shown().size();
    if (way == Way::TypedAltS) {
      QTest::keyClick(&f, Qt::Key_S, Qt::AltModifier);
      QTest::qWait(250);   // the shortcut's click shows itself first
    } else {
      QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.shown().size(), before + 1) << what;
    EXPECT_EQ(ui.shown().back().text, "职员编号不可含有“引号”！") << what;
    EXPECT_EQ(QApplication::focusWidget(), f.TxtCode) << what;
    EXPECT_TRUE(punches().isEmpty()) << what;
  }
  f.TxtCode->setText(QStringLiteral("001"));
  ui.answer(ui::vbOK);
  QTest::mouseClick(f.cmdSave, Qt::LeftButton);
  EXPECT_EQ(ui.shown().back().text, "刷卡数据新增完毕!");
  EXPECT_EQ(punches(), QStringList{"2024-03-05 09:00:00"});
  f.hide();
}

ZK_ON_BOTH_ENGINES(PunchEntryTyping);

}  // namespace
}  // namespace zk_Kq_Ocx::test
