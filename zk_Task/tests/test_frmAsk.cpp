// The task query window: ticked conditions, newest first, and the print variables.
#include "zk_Task/tests/TaskTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_Task/frmAsk.h"
#include "zk_Task/frmTaskDone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QObject>
#include <QTest>

namespace zk_Task::test {
namespace {

// Entries go in by SQL rather than through a window, so the query is measured against data it did
// not write.
class QueryWindow : public TaskTest {
 protected:
  // Columns left out keep their default or stay null; fUser is one, so the test of the user
  // condition fills it by an UPDATE.
  void add(int type, const QString& title, QDate when, int done, const QString& doer) {
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, taskTime, tDone, tDoneMan) "
                                  "VALUES (?,?,?,?,?)"),
                   {type, title, when, done, doer});
  }
  // Grid rows count from 1 and column 2 holds the subject; an empty grid gives an empty list.
  static QStringList titles(const frmAsk& f) {
    QStringList out;
    for (int r = 1; r <= f.grid1->MaxRows(); ++r) out << f.grid1->GetText(2, r);
    return out;
  }
};

TEST_F(QueryWindow, TickedConditionsNewestFirst) {
  // Two entries share 2 March, and the expected lists put the one inserted first above the other.
  // The apostrophe in the doer's name must survive the search further down.
  add(0, QStringLiteral("乙"), QDate(2024, 3, 2), 1, QStringLiteral("O'Neil"));
  add(1, QStringLiteral("甲"), QDate(2024, 3, 2), 0, QStringLiteral("李四"));
  add(2, QStringLiteral("丙"), QDate(2024, 3, 9), 1, QStringLiteral("李四"));
  frmAsk f;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("任务查询"));
  f.runTaskQuery();
  EXPECT_EQ(titles(f), (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")}));
  EXPECT_EQ(f.grid1->GetText(6, 1), QStringLiteral("日程安排"));
  EXPECT_EQ(f.grid1->GetText(7, 3), QStringLiteral("未完成"));

  f.Check1[3]->click();  // state "已完成" as chosen at open
  f.runTaskQuery();
  // The state condition drops 甲, whose tDone is 0.
  EXPECT_EQ(titles(f), (QStringList{QStringLiteral("丙"), QStringLiteral("乙")}));

  f.chkDoneMan->click();
  // The state stays ticked, so conditions add up; a part of the name is enough to match O'Neil.
  f.txtDoneMan->setText(QStringLiteral("Neil"));
  f.runTaskQuery();
  EXPECT_EQ(titles(f), QStringList{QStringLiteral("乙")});

  f.Check1[2]->click();
  // The range runs backwards, from 5 to 1 March: no date fits, and the former row must leave the
  // grid.
  f.DTPicker1->setDate(QDate(2024, 3, 5));
  f.DTPicker2->setDate(QDate(2024, 3, 1));
  f.runTaskQuery();
  EXPECT_EQ(f.grid1->MaxRows(), 0);

  f.chkType->click();  // ticked with no type chosen: nothing matches
  // A second click unticks. With the state alone 丙 and 乙 would be back, so the empty grid comes
  // from the type condition.
  f.Check1[2]->click();
  f.chkDoneMan->click();
  f.runTaskQuery();
  EXPECT_EQ(f.grid1->MaxRows(), 0);
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zk_Task_frmAsk.png"));

  f.Check1[1]->click();
  f.Text1->setText(QStringLiteral("a'b"));
  // The answer is queued before the call that raises the message.
  ui_.answer(ui::vbOK);
  f.runTaskQuery();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("不能输入单引号,请删除!"));
}

// Stands in for the print control: counts the prints asked.
class PrintCounter : public QObject, public com::Control {
 public:
  void Refresh() override { ++refreshes; }
  // Static, because the factory creates the object and the test holds no pointer to it.
  static inline int refreshes = 0;
};

TEST_F(QueryWindow, PrintHandsEightItemsWhateverIsTicked) {
  com::ScopedFactory print(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintCounter>(); });
  // The static count outlives a test, so it starts again here.
  PrintCounter::refreshes = 0;
  frmAsk f;
  f.ensureLoaded();
  f.DTPicker1->setDate(QDate(2024, 1, 2));
  f.DTPicker2->setDate(QDate(2024, 2, 3));
  f.printTaskQuery();  // an empty grid goes to the control, which says there is nothing to print
  // Four pairs of label and value. Nothing was ticked, yet the state and both dates are handed
  // over; the empty subject and handler boxes give empty strings.
  EXPECT_EQ(state().printVars,
            (QStringList{QStringLiteral("主题"), QString(), QStringLiteral("状况"), QStringLiteral("已完成"),
                         QStringLiteral("经办人："), QString(), QStringLiteral("日期"),
                         QStringLiteral("2024-01-02 -- 2024-02-03")}));
  EXPECT_EQ(PrintCounter::refreshes, 1);
  EXPECT_TRUE(ui_.shown().empty());
}

// By keys: Enter in a condition box runs the query; Enter in the completion dialog's key box
// moves on to the date and marks nothing (only its button confirms).
TEST_F(QueryWindow, EnterInAConditionBoxQueries) {
  // Names share no typed fragment: "alp" fits Alpha, "wan" fits Wang, "bo" fits boss. Lower-case
  // typing against capitals also shows that letter case is ignored.
  add(0, "Alpha", QDate(2024, 3, 2), 1, "Lee");
  add(0, "Beta", QDate(2024, 3, 3), 1, "Wang");
  add(0, "Gamma", QDate(2024, 3, 4), 0, "Zhao");
  conn().execute("UPDATE tTaskList SET fUser = 'boss' WHERE taskTitle = 'Beta'");
  // Function pointers pick the widgets, since each case opens its own window and no tick carries
  // over.
  struct Case {
    QCheckBox* (*tick)(frmAsk&);
    QLineEdit* (*box)(frmAsk&);
    const char* typed;
    QStringList found;
  };
  const Case cases[] = {
      {[](frmAsk& f) { return f.Check1[1]; }, [](frmAsk& f) { return f.Text1; }, "alp", {"Alpha"}},
      {[](frmAsk& f) { return f.chkDoneMan; }, [](frmAsk& f) { return f.txtDoneMan; }, "wan", {"Beta"}},
      {[](frmAsk& f) { return f.chkUser; }, [](frmAsk& f) { return f.txtUser; }, "bo", {"Beta"}},
  };
  for (const Case& c : cases) {
    frmAsk f;
    ui::showModeless(&f);
    f.activateWindow();
    // Without an active window focusWidget() cannot name the box, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(c.tick(f), Qt::LeftButton);
    // Ticking a condition moves the focus to its box; the typed keys rely on that.
    ASSERT_EQ(QApplication::focusWidget(), c.box(f));
    QTest::keyClicks(c.box(f), c.typed);
    QTest::keyClick(c.box(f), Qt::Key_Return);
    EXPECT_EQ(titles(f), c.found) << c.typed;
    EXPECT_TRUE(f.isVisible());
    f.unload();
  }

  frmTaskDone d;
  d.setTaskType(0);
  ui::showModeless(&d);
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.txtTitle->setFocus();
  const QString open = conn().open("SELECT fID FROM tTaskList WHERE taskTitle = 'Gamma'")[0].toString();
  QTest::keyClicks(d.txtTitle, open);
  QTest::keyClick(d.txtTitle, Qt::Key_Return);
  QWidget* focus = QApplication::focusWidget();
  // The focus may rest on the date box or on a child widget inside it; both count.
  EXPECT_TRUE(focus == d.DTPicker1 || d.DTPicker1->isAncestorOf(focus));
  EXPECT_TRUE(d.isLoaded());
  EXPECT_EQ(conn().open("SELECT tDone FROM tTaskList WHERE taskTitle = 'Gamma'")[0].toLong(), 0);
  EXPECT_TRUE(ui_.shown().empty());
  d.unload();
}

}  // namespace
}  // namespace zk_Task::test
