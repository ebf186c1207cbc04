// The task manager and reminder: start-up by mode and settings, the task tree and its
// filter, the birthday list, adding, saving, completing and editing entries.
#include "zk_Task/tests/TaskTest.h"

#include "grid/Grid.h"
#include "settings/Settings.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_Brief/mdlSeek.h"
#include "zk_Brief/zkBrief.h"
#include "zk_Brief/twoLists.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/frmSeekColSet.h"
#include "zk_Brief/frmSeek.h"
#include "com/Registry.h"
#include "zk_Task/frmTask.h"
#include "zk_Task/mdlTaskMain.h"
#include "zk_Task/zkTask.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace zk_Task::test {
namespace {

// The customer cards, as far as the task manager reads them, when no library declares them yet.
db::TableDecl cardsDecl() {
  using namespace db::decl;
  // fID is a plain Long and not an AutoNumber, so a test chooses each card's key and can name the
  // same number in TaskID or myTaskID.
  return {"cards",
          {{"fID", db::ColKind::Long, 0, true, {}}, text("CompCode", 20), text("name", 20), text("compname", 100),
           column("Birthday", db::ColKind::Date), text("province", 20), text("cityname", 20), text("CompAdd", 100),
           text("telphone", 30), text("homephone", 30), text("handphone", 30), text("fax", 30), text("E_Mail", 50),
           text("HomeEmail", 50), text("Http", 50), text("HomeHttp", 50), number("BoxID", "0")},
          {"fID"},
          {}};
}

QString setting(const char* key) { return settings::GetSetting("Belmoth", "zkTask", QLatin1String(key), "<none>"); }

// Fixture for the manager window on an SQLite account set. Its tests start with every right
// granted; those about missing rights replace myPower with zeros before opening a window.
class TaskManager : public TaskTest {
 protected:
  TaskManager() {
    // The template may bring the cards table already, so it is made only when missing.
    if (!conn().dialect().tableExists(conn(), QStringLiteral("cards"))) db::ensureTable(conn(), cardsDecl());
    state().myPower = QString(350, QLatin1Char('1'));
    state().ZgName = QStringLiteral("系统负责人");
  }
  // Closes a manager the test left open while the connection, settings and UI driver still exist:
  // this body runs before the base class resets the state and its members are destroyed.
  ~TaskManager() override {
    if (frmTaskMain* f = taskManager()) f->unload();
  }
  // The contact's name is built from the key, so card 7 gets 联系人7, which later checks look for.
  // Without a birthday the column is stored as null.
  void addCard(int id, const QString& code, const QString& company, const QVariant& birthday = {}) {
    conn().execute(QStringLiteral("INSERT INTO cards (fID, CompCode, compname, name, Birthday) VALUES (?,?,?,?,?)"),
                   {id, code, company, QStringLiteral("联系人") + QString::number(id),
                    birthday.isValid() ? vb::Variant(birthday.toDate()) : vb::Variant::null()});
  }
  // The alert window covers three days: an entry from 1 March has tDuring1 = 1 March and tDuring2
  // = 3 March. taskTime equals the first day.
  void addEntry(int type, const QString& title, QDate from, int done = 0, int taskId = 0) {
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, TaskID, taskTitle, taskTime, tDuring1, tDuring2, "
                                  "tDone) VALUES (?,?,?,?,?,?,?)"),
                   {type, taskId, title, from, from, from.addDays(2), done});
  }
  // The mode is set before the load, as caption, tabs and tree are checked right after it. The
  // helper does not call show(), so tests that need focus or real keys do that themselves.
  std::unique_ptr<frmTaskMain> open(int16_t mode) {
    auto f = std::make_unique<frmTaskMain>();
    f->setTaskAlert(mode);
    f->ensureLoaded();
    return f;
  }
  // Writes each top-level node as key/second value/number of children, such as "A1/task1/0";
  // entries below a group appear only in the count.
  static QStringList topKeys(const frmTaskMain& f) {
    QStringList keys;
    for (int i = 0; i < f.tvwTask->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* n = f.tvwTask->topLevelItem(i);
      keys << n->data(0, Qt::UserRole).toString() + QLatin1Char('/') + n->data(0, Qt::UserRole + 1).toString() +
                  QLatin1Char('/') + QString::number(n->childCount());
    }
    return keys;
  }
};

TEST_F(TaskManager, CaptionsByModeAndTheStartupSettings) {
  // Startup is deliberately left unset here, while the birthday setting exists: one load has to
  // handle both.
  settings::SaveSetting("Belmoth", "zkTask", "StartupBirthDay", "10");
  auto reminder = open(0);
  EXPECT_EQ(reminder->windowTitle(), QStringLiteral("任务报警器"));
  EXPECT_EQ(setting("Startup"), QStringLiteral("1"));  // missing, stored as 1 by the load
  EXPECT_TRUE(reminder->chkStartup->isChecked());
  EXPECT_EQ(reminder->txtBirthDay0->text(), QStringLiteral("10"));
  EXPECT_TRUE(reminder->chkBirthDay->isChecked());
  EXPECT_EQ(setting("StartupBirthDay"), QStringLiteral("10"));
  reminder->unload();

  // A stored "0" must survive the load, which fills in a value only where none exists.
  settings::SaveSetting("Belmoth", "zkTask", "Startup", "0");
  settings::SaveSetting("Belmoth", "zkTask", "StartupBirthDay", "0");
  auto manager = open(1);
  EXPECT_EQ(manager->windowTitle(), QStringLiteral("任务管理器"));
  EXPECT_FALSE(manager->chkStartup->isChecked());
  EXPECT_EQ(setting("Startup"), QStringLiteral("0"));
  // "0" means the birthday list is off at start; the box then shows 5 rather than 0.
  EXPECT_EQ(manager->txtBirthDay0->text(), QStringLiteral("5"));
  EXPECT_FALSE(manager->chkBirthDay->isChecked());
  EXPECT_TRUE(manager->SSTab1->isTabVisible(1));
  manager->chkStartup->click();
  // The click stores the setting at once, without waiting for a save or for the window to close.
  EXPECT_EQ(setting("Startup"), QStringLiteral("1"));
  manager->unload();

  auto visits = open(9);
  EXPECT_EQ(visits->windowTitle(), QStringLiteral("[客户拜访]"));
  // Opened for customer visits, the window hides its second tab, which mode 1 shows.
  EXPECT_FALSE(visits->SSTab1->isTabVisible(1));
}

TEST_F(TaskManager, HandlerListTakesThePersonnelFileWhenChosenAndPresent) {
  const auto items = [](const QComboBox& box) {
    QStringList l;
    for (int i = 0; i < box.count(); ++i) l << box.itemText(i);
    return l;
  };
  // The template may have brought the table, so it is dropped to reach the case without a
  // personnel file.
  conn().execute(QStringLiteral("DROP TABLE IF EXISTS tRsBasic"));
  auto f = open(1);
  f->optJbr[1]->click();
  EXPECT_TRUE(items(*f->cboJbr2).contains(state().ZgName));  // no personnel file: the operators

  addStaff(conn());
  // A name typed by hand and found in no list has to outlive the refilling of the list.
  f->cboJbr2->setEditText(QStringLiteral("某人"));
  // The option is chosen already; click() still emits clicked, so the list is read again now that
  // the table exists.
  f->optJbr[1]->click();
  // The codes run 张伟, 王芳, 李娜; the reverse order here shows that names are sorted by pinyin and not
  // by code or insertion.
  EXPECT_EQ(items(*f->cboJbr2), QStringList({QStringLiteral("李娜"), QStringLiteral("王芳"), QStringLiteral("张伟")}));
  EXPECT_EQ(f->cboJbr2->currentText(), QStringLiteral("某人"));
  f->optJbr[0]->click();
  EXPECT_TRUE(items(*f->cboJbr2).contains(state().ZgName));
  EXPECT_FALSE(items(*f->cboJbr2).contains(QStringLiteral("李娜")));
}

TEST_F(TaskManager, ReminderShowsOnlyWhenSomethingIsDue) {
  registerControls();
  zkTask task;
  // With no entry at all the reminder must neither appear nor leave a hidden window registered.
  task.refresh(0, 0);
  EXPECT_EQ(taskManager(), nullptr);
  EXPECT_EQ(ui_.modeless<frmTaskMain>(), nullptr);

  // Neither of these is due: one starts tomorrow, the other has started but has tDone 2, and the
  // reminder looks for 0.
  addEntry(0, QStringLiteral("明天的"), QDate::currentDate().addDays(1));
  addEntry(0, QStringLiteral("进展中"), QDate::currentDate().addDays(-3), 2);
  task.refresh(0, 0);
  EXPECT_EQ(taskManager(), nullptr);

  // Its alert window closed weeks ago. An undone entry stays due after the last day of its window,
  // so this one brings the reminder up.
  addEntry(0, QStringLiteral("上月的"), QDate::currentDate().addMonths(-1));
  settings::SaveSetting("belmoth", "zkTask", "TimeSetting", "1");  // forces the reminder modeless
  task.refresh(0, 1);
  frmTaskMain* f = ui_.modeless<frmTaskMain>();
  ASSERT_NE(f, nullptr);
  // Three groups and the one entry due; the two added earlier are not counted.
  EXPECT_EQ(f->nodeCount(), 4);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务报警器"));
  testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/zk_Task_frmTaskMain.png"));

  // The call asks for mode 1, but the open window keeps its reminder caption, which shows that it
  // was not loaded anew.
  task.refresh(1, 0);  // an open window is brought forward, not rebuilt
  EXPECT_EQ(taskManager(), f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务报警器"));
}

// A task manager left open on one set closes when the control is called for another set
// (a later login's); the new manager works on that set.
TEST_F(TaskManager, AManagerLeftOpenOnTheSetLoggedOutOfGivesWayToTheNewSets) {
  registerControls();
  zkTask task;
  // Opens the manager on the fixture's own account set, the one logged out of below.
  task.refresh(1, 0);
  frmTaskMain* first = ui_.modeless<frmTaskMain>();
  ASSERT_NE(first, nullptr);
  testing::AccountSetFixture other;
  // Only the path changes, as after a later login; the next call has to notice that the open
  // window belongs to another set.
  state().UserPath = other.path();
  task.refresh(1, 0);
  frmTaskMain* second = taskManager();
  ASSERT_NE(second, nullptr);
  // The first window may be destroyed by now, so its pointer is compared and never followed.
  EXPECT_NE(second, first);
  ASSERT_TRUE(state().conn && state().conn->isOpen());
  EXPECT_TRUE(state().conn->connectionString().contains(other.path())) << "the set logged into";
  // Unloaded before the end of the test, where the second account set is destroyed; the window
  // must not outlive its database.
  second->unload();
  // Closing the manager also closes the shared connection, so no handle stays on the set.
  EXPECT_FALSE(state().conn && state().conn->isOpen());
}

// The from-date starts empty: a date typed into it, with or without separators, filters
// the tree; one that is no date is refused with the date message and the tree stays.
TEST_F(TaskManager, TheEmptyFromDateTakesATypedDateAndRefusesNoDate) {
  addEntry(0, QStringLiteral("三月初"), QDate(2024, 3, 1));    // alert window 1 to 3 March
  addEntry(0, QStringLiteral("四月初"), QDate(2024, 4, 1));
  auto f = open(1);
  f->show();
  // Key events and hasFocus() below depend on this being the active window.
  QApplication::setActiveWindow(f.get());
  ASSERT_TRUE(f->DTPicker0->isNull());
  EXPECT_EQ(f->nodeCount(), 5);   // three groups, both entries
  for (const QString& typed : {QStringLiteral("2024-03-05"), QStringLiteral("20240305")}) {
    // Each round starts from the empty box, so the second form is not typed over the date the
    // first one left.
    f->DTPicker0->setNull();
    f->DTPicker0->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->DTPicker0, typed);
    // click() does not move the focus, so the typed text is still being edited when the query
    // starts; the query has to take it in itself.
    f->cmdSeek->click();
    EXPECT_EQ(f->DTPicker0->date(), QDate(2024, 3, 5)) << typed.toStdString();
    ASSERT_TRUE(f->filterInput().from.has_value());
    EXPECT_EQ(*f->filterInput().from, QDate(2024, 3, 5));
    // The March entry's window ends on the 3rd, before the from-date of the 5th. Three groups and
    // one entry make 4.
    EXPECT_EQ(f->nodeCount(), 4) << typed.toStdString();   // the April entry alone
  }
  const QString message =
      QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  f->DTPicker0->setFocus(Qt::TabFocusReason);
  // Selects the date accepted before, so that the new text replaces it instead of being added to
  // it.
  QTest::keyClick(f->DTPicker0, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(f->DTPicker0, QStringLiteral("2026-02-30"));
  ui_.answer(ui::vbOK);
  f->cmdSeek->click();
  ASSERT_FALSE(ui_.shownTexts().isEmpty());
  // Compared as a whole: the example in the message is today's date, not the one refused.
  EXPECT_EQ(ui_.shownTexts().last(), message);
  EXPECT_TRUE(f->DTPicker0->hasFocus());
  EXPECT_EQ(f->nodeCount(), 4) << "the tree stays";
  // Emptied by Delete, it is empty until it is left; then it returns to today, as the
  // filter's dates do.
  QTest::keyClick(f->DTPicker0, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f->DTPicker0, Qt::Key_Delete);
  EXPECT_TRUE(f->DTPicker0->isNull());
  // Moving the focus away is what fills the emptied box again.
  f->txtTitle0->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(f->DTPicker0->date(), QDate::currentDate());
  f->hide();
}

TEST_F(TaskManager, TreeGroupsByTypeAndListsUnknownRowsAlone) {
  auto f = open(1);
  // Groups without entries are still listed, with 0 children.
  EXPECT_EQ(topKeys(*f), (QStringList{"A1/task1/0", "B2/guest1/0", "C3/diary1/0"}));
  EXPECT_EQ(f->tvwTask->currentItem(), f->tvwTask->topLevelItem(0));

  const QDate d = QDate::currentDate().addDays(-1);
  addEntry(0, QStringLiteral("甲"), d);
  addEntry(2, QStringLiteral("乙"), d);
  addEntry(2, QStringLiteral("丙"), d.addDays(-1));
  // A row of known type 0 but with state 5 and no taskTime or tDuring2, for the branch that
  // handles rows the tree cannot place.
  conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, tDuring1, tDone) VALUES (0, '坏', ?, 5)"),
                 {d});
  // The default filter asks for tDone=0 and would drop the row with state 5; this choice lets it
  // through.
  f->cboState->setCurrentIndex(3);
  f->chkEvent_Click();
  QStringList keys = topKeys(*f);
  ASSERT_EQ(keys.size(), 4);
  EXPECT_TRUE(keys.contains("A1/task1/1"));
  // The digit follows the order in which the groups are made. The empty tree had A1, B2, C3; now
  // diary entries exist and visits do not, so C comes second and the empty B last as B3.
  EXPECT_TRUE(keys.contains("C2/task1/2"));
  EXPECT_EQ(keys.last(), "B3/guest1/0");
  // The row stands at the top level by itself and is not counted under A1, although its type is 0.
  const QTreeWidgetItem* unknown = f->tvwTask->findItems(QStringLiteral("[未知项目]"), Qt::MatchExactly).value(0);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->data(0, Qt::UserRole + 1).toString(), QStringLiteral("task2"));
  const QTreeWidgetItem* a1 = f->tvwTask->topLevelItem(keys.indexOf("A1/task1/1"));
  ASSERT_EQ(a1->childCount(), 1);
  // Date and subject are separated by a tab; other tests cut the text at that tab to get the
  // subject.
  EXPECT_EQ(a1->child(0)->text(0), QStringLiteral("(") + d.toString("yyyy-MM-dd") + QStringLiteral(")\t甲"));
}

// Needs no database: the filter text depends on the input and the dialect alone.
TEST(TaskFilter, ConditionsKeepSearchValuesAndTheirCase) {
  FilterInput in;
  // Type 1 is left out, which yields a.fType<>1 instead of a list of the types wanted.
  in.types = {true, false, true};
  in.to = QDate(2024, 3, 5);
  in.title = QStringLiteral("Abc");
  in.handler = QStringLiteral("O'Neil");
  const db::Dialect pg(db::Engine::PostgreSQL);
  const TaskFilter f = getTaskFilter(in, pg);
  // The three placeholders stand in the order date, title, handler, the same order as the
  // parameters. The state is written as a plain number and takes no parameter.
  EXPECT_EQ(f.where, QStringLiteral("1=1 And a.fType<>1 And a.tDuring1<=? And ") + pg.likeNoCase("a.taskTitle") +
                         QStringLiteral(" And a.tDoneMan =? And a.tDone=0"));
  ASSERT_EQ(f.params.size(), 3u);
  // The title keeps its capitals; ignoring letter case is left to the SQL. The percent signs
  // belong to the value, not to the SQL text.
  EXPECT_EQ(f.params[1].value().toString(), QStringLiteral("%Abc%"));
  // The handler is compared as a whole, so no percent signs, and its apostrophe needs no doubling
  // as a parameter.
  EXPECT_EQ(f.params[2].value().toString(), QStringLiteral("O'Neil"));
}

TEST_F(TaskManager, BirthdaysAcrossTheTurnOfTheYearAndOnLeapDay) {
  // C1 and C2 fall on the first and last day of the 20-day window tested below, C4 and C3 one day
  // outside it on either side.
  addCard(1, "C1", QStringLiteral("甲公司"), QDate(1970, 12, 20));
  addCard(2, "C2", QStringLiteral("乙公司"), QDate(1980, 1, 9));
  addCard(3, "C3", QStringLiteral("丙公司"), QDate(1980, 1, 10));
  addCard(4, "C4", QStringLiteral("丁公司"), QDate(1975, 12, 19));
  addCard(5, "C5", QStringLiteral("戊公司"), QDate(1984, 2, 29));
  // No birthday: the null must not bring the card into a list.
  addCard(6, "C6", QStringLiteral("己公司"));
  auto codes = [&](QDate today, int days) {
    QStringList out;
    for (const BirthdayRow& r : loadBirthdays(conn(), today, days)) out << r.code;
    // Sorted by code, since the test is about which cards are found and not about their order.
    out.sort();
    return out;
  };
  // 20 December plus 20 days is 9 January: both ends count, so C1 and C2 are in, while 19 December
  // and 10 January are out.
  EXPECT_EQ(codes(QDate(2003, 12, 20), 20), (QStringList{"C1", "C2"}));
  // Zero days means today alone.
  EXPECT_EQ(codes(QDate(2003, 12, 20), 0), QStringList{"C1"});
  EXPECT_EQ(codes(QDate(2023, 2, 28), 1), QStringList{"C5"});  // a common year still lists 29 February
  // From 1 March on, a birthday on 29 February is past for the year.
  EXPECT_EQ(codes(QDate(2023, 3, 1), 5), QStringList{});
}

TEST_F(TaskManager, AddingAVisitNeedsACustomerAndSavesItsKey) {
  addCard(7, "K7", QStringLiteral("七号公司"));
  auto f = open(1);
  f->beginNewEntry(1);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务管理器--新增"));
  f->txtTitle2->setText(QStringLiteral("拜访七号"));
  // The save is refused with a message, so an answer must be waiting for it.
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入客户资料！"));
  // The refused save leaves the window in adding, so the entry can be completed and saved again.
  EXPECT_EQ(f->editAction, 1);

  f->txtCompSeek->setText(QStringLiteral("k7"));
  f->txtCompSeek_Search();
  // The code is found whatever its letter case, and the box takes over the spelling on the card.
  EXPECT_EQ(f->txtCompSeek->text(), QStringLiteral("K7"));
  EXPECT_EQ(f->txtName2->text(), QStringLiteral("联系人7"));
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[拜访七号]: 新增完毕 ！"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM tTaskList"));
  ASSERT_EQ(rs.RecordCount(), 1);
  // For a visit TaskID holds the card's fID, here 7, and not the key of an event.
  EXPECT_EQ(rs["TaskID"].toLong(), 7);
  EXPECT_EQ(rs["fType"].toLong(), 1);
  EXPECT_EQ(rs["fGuest"].toString(), QStringLiteral("联系人7"));
  EXPECT_EQ(rs["fUser"].toString(), QStringLiteral("张三"));
  // 0 keeps the visit out of reach when an event that happens to have number 7 is regenerated or
  // deleted.
  EXPECT_EQ(rs["fSetRow"].toLong(), 0);
  // A successful save ends the adding, and the caption loses its suffix.
  EXPECT_EQ(f->editAction, 0);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务管理器"));
}

TEST_F(TaskManager, CompletingAsksAndMarksTheNodeDone) {
  addEntry(0, QStringLiteral("交报表"), QDate::currentDate().addDays(-1));
  auto f = open(1);
  // The first top-level node is the group of type 0, and the entry just added is its one child.
  QTreeWidgetItem* node = f->tvwTask->topLevelItem(0)->child(0);
  ASSERT_NE(node, nullptr);
  f->tvwTask->setCurrentItem(node);
  // The handler is called directly, since no mouse is used; it loads the entry and enables the
  // buttons.
  f->tvwTask_NodeClick(node);
  EXPECT_TRUE(f->cmdDone->isEnabled());
  ui_.answer(ui::vbOK);
  f->cmdDone_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("确认: 您已经完成了任务 [交报表] ?"));
  // Read from the same item as before: the node is changed in place, without rebuilding the tree.
  EXPECT_EQ(node->data(0, Qt::UserRole + 1).toString(), QStringLiteral("task4"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT tDone, tDoneMan FROM tTaskList"));
  EXPECT_EQ(rs["tDone"].toLong(), 1);
  // The person who confirms is recorded as the handler.
  EXPECT_EQ(rs["tDoneMan"].toString(), QStringLiteral("张三"));
  f->cmdDone_Click();  // done already: nothing asked
  EXPECT_EQ(ui_.shown().size(), 1u);

  // A second window opens under the withdrawn rights; the first keeps running beside it.
  state().myPower = QString(350, QLatin1Char('0'));
  auto limited = open(1);
  ui_.answer(ui::vbOK);
  limited->cmdDel_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进行操作 ！"));
}

TEST_F(TaskManager, EditingAnOccurrenceKeepsItsEventAndAlertWindow) {
  // The event falls on day 1. The 41 days up to today hold at least one first of a month, whatever
  // day the test runs, so there is something to generate.
  conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle, tbegin, tEnd, CircleType, CircleValue, "
                                "taskday, Type, TypeValue) VALUES (3, '月报', ?, ?, 1, 1, 1, 3, 2)"),
                 {QDate::currentDate().addDays(-40), QDate::currentDate()});
  // Generating the occurrences raises a message, which needs its answer beforehand.
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("3"));
  db::Recordset before = conn().open(QStringLiteral("SELECT * FROM tTaskList ORDER BY taskTime"));
  ASSERT_GE(before.RecordCount(), 1);
  const int64_t id = before["fID"].toLong();
  // The generator worked out these two dates; they are kept to compare with the row after the
  // edit.
  const QDate window1 = before["tDuring1"].toDate(), window2 = before["tDuring2"].toDate();

  auto f = open(1);
  // Widens the state choice so that the entry is listed whatever its state.
  f->cboState->setCurrentIndex(3);
  f->chkEvent_Click();
  QTreeWidgetItem* node = nullptr;
  // Walks all levels of the tree; an entry's key is "Z" followed by its fID.
  for (QTreeWidgetItemIterator it(f->tvwTask); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("Z%1").arg(id)) node = *it;
  ASSERT_NE(node, nullptr);
  f->tvwTask->setCurrentItem(node);
  f->tvwTask_NodeClick(node);
  f->cmdChange_Click();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务管理器--修改"));
  f->txtTitle2->setText(QStringLiteral("月报（已交初稿）"));
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  db::Recordset after = conn().open(QStringLiteral("SELECT * FROM tTaskList WHERE fID=?"), {id});
  EXPECT_EQ(after["taskTitle"].toString(), QStringLiteral("月报（已交初稿）"));
  // TaskID 3 and fSetRow 1 together mark the row as an occurrence of this event. Losing either on
  // an edit would put it out of reach of a later regeneration.
  EXPECT_EQ(after["TaskID"].toLong(), 3);
  EXPECT_EQ(after["fSetRow"].toLong(), 1);
  // The subject changed, the alert window did not: saving must write back the stored dates, not
  // new ones.
  EXPECT_EQ(after["tDuring1"].toDate(), window1);
  EXPECT_EQ(after["tDuring2"].toDate(), window2);
}

}  // namespace
}  // namespace zk_Task::test

namespace zk_Task::test {
namespace {

TEST_F(TaskManager, VisitsOfACustomerWithoutVisitsOpenAddingWhenAllowed) {
  addCard(12, "K12", QStringLiteral("十二号公司"));
  // The caller names the customer through the shared state before the window opens.
  state().myTaskID = 12;
  state().myName = QStringLiteral("十二号公司");
  auto f = open(9);
  // No visit exists and the rights allow adding, so the window starts with a new one and the
  // contact filled in from the card.
  EXPECT_EQ(f->editAction, 1);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("[客户拜访]--新增"));
  EXPECT_EQ(f->txtName2->text(), QStringLiteral("联系人12"));
  EXPECT_EQ(f->cmdSave->text(), QStringLiteral("拜访新增"));
  // In this mode the tree holds the visits group alone.
  EXPECT_EQ(topKeys(*f), QStringList{"B1/guest1/0"});
  f->unload();

  state().myPower = QString(350, QLatin1Char('0'));
  // Set again, because the first window worked on the same shared state.
  state().myTaskID = 12;
  auto browsing = open(9);
  // Without the right to add, the same customer opens for browsing.
  EXPECT_EQ(browsing->editAction, 0);
  EXPECT_EQ(browsing->windowTitle(), QStringLiteral("[客户拜访]"));
}

}  // namespace
}  // namespace zk_Task::test

namespace zk_Task::test {
namespace {

// Adds nothing to the engine fixture; a parameterized suite needs a name of its own to be
// instantiated below.
class TaskRows : public TaskEngineTest {};

TEST_P(TaskRows, FilterFindsTheSameRowsOnBothEnginesWhateverTheLetterCase) {
  for (const char* title : {"Abc 月报", "ABC 周报", "xyz"})
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, tDuring1, tDuring2, tDone, fGuest) "
                                  "VALUES (0, ?, ?, ?, 0, 'Li')"),
                   {QString::fromUtf8(title), QDate(2024, 3, 1), QDate(2024, 3, 3)});
  FilterInput in;
  in.to = QDate(2024, 3, 2);
  // Matches both Abc titles in a third mix of letter case and leaves out "xyz".
  in.title = QStringLiteral("aBc");
  in.guest = QStringLiteral("LI");
  db::Recordset rs = openTaskRows(conn(), getTaskFilter(in, conn().dialect()), 1);
  QStringList titles;
  for (; !rs.EOF_(); rs.MoveNext()) titles << rs["taskTitle"].toString();
  // Sorted by subject. Capitals come first in code order, and 周 (U+5468) also precedes 月 (U+6708),
  // so the order holds with or without regard to case.
  EXPECT_EQ(titles, (QStringList{QStringLiteral("ABC 周报"), QStringLiteral("Abc 月报")}));

  in.from = QDate(2024, 3, 4);  // the alert windows ended the day before
  in.to = QDate(2024, 3, 9);
  EXPECT_EQ(openTaskRows(conn(), getTaskFilter(in, conn().dialect()), 0).RecordCount(), 0);
  // The last day of the alert window still counts: a from-date of 3 March meets windows that end
  // on the 3rd.
  in.from = QDate(2024, 3, 3);
  EXPECT_EQ(openTaskRows(conn(), getTaskFilter(in, conn().dialect()), 0).RecordCount(), 2);
}

TEST_P(TaskRows, EmptySubjectsAndTimesSortAlikeOnBothEngines) {
  // Every column has one null, on different rows, so both orderings must place one.
  const std::pair<vb::Variant, vb::Variant> rows[] = {{vb::Variant::null(), QDate(2024, 3, 2)},
                                                      {QStringLiteral("b"), vb::Variant::null()},
                                                      {QStringLiteral("a"), QDate(2024, 3, 1)}};
  for (const auto& [title, time] : rows)
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, taskTime, tDone) VALUES (0, ?, ?, 0)"),
                   {title, time});
  // The filter is built by hand with a condition that is true for each row, so that the sort order
  // alone is tested.
  auto titles = [&](int order) {
    QStringList out;
    for (db::Recordset rs = openTaskRows(conn(), TaskFilter{QStringLiteral("1=1"), {}, false, {}}, order); !rs.EOF_(); rs.MoveNext())
      out << (rs["taskTitle"].isNull() ? QStringLiteral("<null>") : rs["taskTitle"].toString());
    return out;
  };
  // By default SQLite sorts nulls as the smallest values and PostgreSQL as the largest, so the
  // query itself has to fix their place.
  EXPECT_EQ(titles(1), (QStringList{"<null>", "a", "b"}));  // by subject: an empty one first
  EXPECT_EQ(titles(0), (QStringList{"<null>", "a", "b"}));  // newest first: no time last
}

// The condition search's text over tTaskList, with the window's own terms and with the
// cards joined (both tables have fID): each condition keeps the tasks it names.
TEST_P(TaskRows, ConditionSearchKeepsTheTasksEachConditionNames) {
  // "x_z" and "xyz" differ in the one character that LIKE reads as a wildcard, which tells a
  // pattern search from an exact one.
  const std::tuple<int, const char*, vb::Variant> rows[] = {
      {0, "Abc 月报", QDate(2024, 3, 1)}, {1, "ABC 周报", QDate(2024, 5, 2)}, {0, "x_z", vb::Variant::null()}, {0, "xyz", vb::Variant::null()}};
  for (const auto& [type, title, time] : rows)
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, TaskID, taskTitle, taskTime, tDone) VALUES (?, 0, ?, ?, 0)"),
                   {type, QString::fromUtf8(title), time});
  // The tasks' customer, whose card has an fID too.
  if (!conn().dialect().tableExists(conn(), QStringLiteral("cards"))) db::ensureTable(conn(), cardsDecl());
  // Its key 0 equals the TaskID of the four tasks, so the join finds a card for each.
  conn().execute(QStringLiteral("INSERT INTO cards (fID, CompCode, compname) VALUES (0, 'C0', '甲公司')"));
  const int sqlData = conn().engine() == db::Engine::PostgreSQL ? 1 : 0;
  struct Case {
    const char* what;
    std::vector<zk_Brief::SeekCondition> seek;
    QString where;
    bool joinCards;
    QStringList titles;
  };
  // A condition names column, kind, operator and value. "text <>" comes with an empty window term,
  // so the search text must also work as the whole condition. In the joined case fID > 1 has to
  // mean the task's fID: taken from the card, whose fID is 0, it would find nothing.
  const std::vector<Case> cases{
      {"like ignores letter case", {{"taskTitle", "1", "like", "abc"}}, "1=1", false, {"ABC 周报", "Abc 月报"}},
      {"like: _ is one character", {{"taskTitle", "1", "like", "x_z"}}, "1=1", false, {"x_z", "xyz"}},
      {"text =", {{"taskTitle", "1", "=", "x_z"}}, "1=1", false, {"x_z"}},
      {"text <>", {{"taskTitle", "1", "<>", "x_z"}}, "", false, {"ABC 周报", "Abc 月报", "xyz"}},
      {"date >", {{"taskTime", "0", ">", "2024-04-01"}}, "1=1", false, {"ABC 周报"}},
      {"month", {{"taskTime", "0", "月份=", "3"}}, "1=1", false, {"Abc 月报"}},
      {"number", {{"fType", "2", "=", "1"}}, "1=1", false, {"ABC 周报"}},
      {"with the window's own term", {{"taskTitle", "1", "like", "abc"}}, "a.fType=1", false, {"ABC 周报"}},
      {"a column the cards have too", {{"fID", "3", ">", "1"}, {"taskTitle", "1", "like", "x"}}, "1=1", true, {"x_z", "xyz"}},
      {"no condition", {}, "1=1", true, {"ABC 周报", "Abc 月报", "x_z", "xyz"}},
  };
  for (const Case& c : cases) {
    TaskFilter f{c.where, {}, c.joinCards, zk_Brief::buildSeekText(sqlData, c.seek)};
    QStringList titles;
    for (db::Recordset rs = openTaskRows(conn(), f, 1); !rs.EOF_(); rs.MoveNext()) titles << rs["taskTitle"].toString();
    QStringList wanted = c.titles;
    // Both lists are sorted, as the case is about which tasks are kept.
    titles.sort();
    wanted.sort();
    EXPECT_EQ(titles, wanted) << c.what << ": " << f.seek.toStdString();
  }
}

// 高级查询 on a set whose dictionary has no rows of the task table yet, as older sets: the
// task manager gives them on opening; the search offers the task table's columns under the
// captions of the task window's labels, its chooser lists them, and each condition keeps
// the tasks it names in the tree.
TEST_P(TaskRows, AdvancedQueryOffersTheTaskColumnsAndKeepsTheTasksEachConditionNames) {
  // Keeps the search control registered for the length of the test; the task manager obtains it by
  // this id.
  const com::ScopedFactory brief{kBriefId, [] { return std::make_unique<zk_Brief::zkBrief>(); }};
  for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
  if (!conn().dialect().tableExists(conn(), QStringLiteral("cards"))) db::ensureTable(conn(), cardsDecl());
  // One time is a bare date, one has a clock time and one is null: the three forms a date
  // condition has to cope with.
  const std::tuple<int, const char*, const char*, int, const char*> rows[] = {
      {0, "交月报", "2024-03-01", 0, "王五"},
      {2, "开例会", "2024-03-15 09:30:00", 1, "李四"},
      {0, "年检", "2024-05-02", 2, "王五"},
      {2, "无日期", nullptr, 0, ""}};
  for (const auto& [type, title, time, done, man] : rows)
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, TaskID, taskTitle, taskTime, tDone, tDoneMan) "
                                  "VALUES (?, 0, ?, ?, ?, ?)"),
                   {type, QString::fromUtf8(title), time ? db::Param(QString::fromUtf8(time)) : db::Param(), done,
                    QString::fromUtf8(man)});
  state().myPower = QString(350, QLatin1Char('1'));
  state().ZgName = state().UserName;
  auto f = std::make_unique<frmTaskMain>();
  f->setTaskAlert(1);
  f->ensureLoaded();

  QStringList offered, chosen;
  // Handlers are set before the query starts, since the modal windows hold up the test until they
  // are answered. This chooser opens from within the search window, so its handler must be ready
  // first.
  ui_.onModal<zk_Brief::frmSeekColSet>([&](zk_Brief::frmSeekColSet& c) {
    // The column's name starts after the first 22 characters of a list row.
    for (int i = 0; i < c.Lists->List2->count(); ++i) chosen << c.Lists->List2->item(i)->text().mid(22);
    c.cmdCancel_Click();
  });
  ui_.onModal<zk_Brief::frmSeek>([&](zk_Brief::frmSeek& s) {
    // The search window counts its rows from 1. Each is noted as column|caption|kind and compared
    // with the list below.
    for (int i = 1; i <= s.rowCount(); ++i)
      offered << s.rowColumn(i) + u'|' + s.Check1[size_t(i)]->text() + u'|' + s.rowTag(i);
    s.cmdColSet_Click();
    // Cancelled, so the tree is not narrowed before the cases start.
    s.cmdCancel_Click();
  });
  f->advancedQuery();
  const QStringList columns{"taskTime|日  期|0", "taskTitle|主  题|1", "fContent|内容|1", "tDoneMan|经办人|1",
                            "fUser|登录人|1", "fType|任务类型|3", "tDone|状  态|3", "fGuest|联系人|1",
                            "fWay|联系方式|1", "fOther0|客户反馈|1", "fOther1|备注一|1", "fOther2|备注二|1",
                            "fOther3|备注三|1", "fOther4|备注四|1", "fOther5|备注五|1"};
  EXPECT_EQ(offered, columns);
  QStringList names;
  for (const QString& c : columns) names << c.section(u'|', 0, 0);
  EXPECT_EQ(chosen, names);

  // Takes the subject after the tab of each entry, whichever group it stands in.
  auto titles = [&] {
    QStringList out;
    for (int i = 0; i < f->tvwTask->topLevelItemCount(); ++i)
      for (int k = 0; k < f->tvwTask->topLevelItem(i)->childCount(); ++k)
        out << f->tvwTask->topLevelItem(i)->child(k)->text(0).section(u'\t', 1);
    out.sort();
    return out;
  };
  struct Tick {
    const char* column;
    const char* op;
    const char* value;
  };
  struct Case {
    const char* what;
    std::vector<Tick> ticks;
    QStringList titles;
  };
  // "> 2024-03-01" drops 交月报, which lies on that very day, and "<2" drops 年检. "= 2024-3-15" finds
  // the entry at 09:30 and accepts a month without a leading zero. The type finds 无日期 although it
  // has no time.
  const std::vector<Case> cases{
      {"month of the date, kept with a time or not", {{"taskTime", "月份=", "3"}}, {"交月报", "开例会"}},
      {"a date range: > and the state", {{"taskTime", ">", "2024-03-01"}, {"tDone", "<", "2"}}, {"开例会"}},
      {"= a date kept with its time", {{"taskTime", "=", "2024-3-15"}}, {"开例会"}},
      {"the handler", {{"tDoneMan", "=", "王五"}}, {"交月报", "年检"}},
      {"the type", {{"fType", "=", "2"}}, {"开例会", "无日期"}},
      {"the subject", {{"taskTitle", "like", "月"}}, {"交月报"}},
  };
  for (const Case& c : cases) {
    // Set anew for each case with that case's ticks.
    ui_.onModal<zk_Brief::frmSeek>([&](zk_Brief::frmSeek& s) {
      for (const Tick& t : c.ticks)
        for (int i = 1; i <= s.rowCount(); ++i) {
          // Rows are found by column name, so the test does not depend on their position.
          if (s.rowColumn(i) != QLatin1String(t.column)) continue;
          s.Check1[size_t(i)]->setChecked(true);
          // setChecked() does not emit clicked, so the click handler is called by hand.
          s.Check1_Click(i);
          s.Combo1[size_t(i)]->setCurrentText(QString::fromUtf8(t.op));
          s.Text1[size_t(i)]->setText(QString::fromUtf8(t.value));
        }
      s.cmdOk_Click();
    });
    f->advancedQuery();
    QStringList wanted = c.titles;
    wanted.sort();
    // Each query replaces the one before: 无日期 returns under the type after the date conditions had
    // excluded it.
    EXPECT_EQ(titles(), wanted) << c.what;
  }
  EXPECT_TRUE(ui_.shownTexts().isEmpty()) << ui_.shownTexts().join(u'\n').toStdString();
  f->unload();
}

// A TEST_P suite runs nothing until it is instantiated; this line does so for the suite above.
ZK_ON_BOTH_ENGINES(TaskRows);

}  // namespace
}  // namespace zk_Task::test

namespace zk_Task::test {
namespace {

// The subject holds what its column holds (100 bytes), each note 50, whatever way the text
// comes in; what is stored is what the box shows and what the message repeats.
TEST_F(TaskManager, SubjectAndNotesHoldTheirColumnsAndAChangeWithoutEntryIsRefused) {
  auto f = open(1);
  f->cmdChange_Click();  // no entry shown: a task alert change still starts
  EXPECT_EQ(f->editAction, 2);
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("原记录未有存在，操作取消！"));
  // The refused save does not leave the change mode; Cancel does, and adding can start after it.
  EXPECT_EQ(f->editAction, 2);
  f->cmdCancel_Click();

  f->cmdAdd_Click();
  const QString tooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");
  const QString subject = QStringLiteral("与沈阳金桥电子科技有限公司核对一月份全部进货发票与付款计划");  // 58 bytes
  // A Chinese character counts as two bytes: 50 of them fill the 100 exactly, and the added x is
  // the 101st. The subject has 58 bytes, more than a note could hold.
  testing::expectLimitHolds(ui_, {f->txtTitle2, QString(50, QChar(0x4E00)) + QLatin1Char('x'),
                                  QString(50, QChar(0x4E00)), true, subject}, tooSmall);
  // For a note 51 letters are one too many, and 25 Chinese characters fill the 50 bytes.
  testing::expectLimitHolds(ui_, {f->txtOther[2], QString(51, QLatin1Char('x')), QString(50, QLatin1Char('x')), true,
                                  QString(25, QChar(0x4E00))}, tooSmall);
  f->txtTitle2->clear();
  testing::putText(f->txtTitle2, testing::TextWay::InputMethod, subject);
  f->txtOther[2]->clear();
  // Typed by keys, the text stops at 50 letters; the other 10 are not taken.
  testing::putText(f->txtOther[2], testing::TextWay::Keys, QString(60, QLatin1Char('x')));
  EXPECT_EQ(f->txtOther[2]->text(), QString(50, QLatin1Char('x')));
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[") + subject + QStringLiteral("]: 新增完毕 ！"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT taskTitle, fOther2, fType, TaskID FROM tTaskList"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["taskTitle"].toString(), subject);
  EXPECT_EQ(rs["fOther2"].toString(), QString(50, QLatin1Char('x')));
  EXPECT_EQ(rs["fType"].toLong(), 0);
  EXPECT_EQ(rs["TaskID"].toLong(), 0);
}

}  // namespace
}  // namespace zk_Task::test

namespace zk_Task::test {
namespace {

TEST_F(TaskManager, CustomerSearchExactCodeThenWideAndWithinTheCardBox) {
  // Codes have three digits, C001 to C150, while the company names carry the bare number, so 公司1
  // is also part of 公司10 or 公司150.
  for (int i = 1; i <= 150; ++i)
    addCard(i, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("公司%1").arg(i));
  conn().execute(QStringLiteral("UPDATE cards SET BoxID=3 WHERE fID IN (5, 15)"));
  const QString longName = QString(90, QChar(0x5927));
  conn().execute(QStringLiteral("UPDATE cards SET compname=? WHERE fID=150"), {longName});
  auto f = open(1);
  // The code fits one card exactly, so the search stops there and lists that card alone.
  f->txtCompSeek->setText(QStringLiteral("c005"));
  f->txtCompSeek_Search();
  EXPECT_EQ(f->cboComp2->count(), 1);
  // The card found becomes the current customer in the shared state.
  EXPECT_EQ(state().myTaskID, 5);

  f->txtCompSeek->setText(QStringLiteral("c"));
  f->txtCompSeek_Search();
  EXPECT_EQ(f->cboComp2->count(), 101);  // all 150 found, 101 listed

  f->txtCompSeek->setText(QStringLiteral("C150"));
  f->txtCompSeek_Search();
  // Compared up to 80 characters, so the check holds even if the list shows less than the full 90.
  EXPECT_EQ(f->cboComp2->currentText().left(80), QString(80, QChar(0x5927)));
  EXPECT_EQ(state().myTaskID, 150);
  f->cmdAdd_Click();
  QFocusEvent left(QEvent::FocusOut);
  // The focus event is sent by hand because the window was not shown; leaving the customer box is
  // what proposes a subject.
  QApplication::sendEvent(f->cboComp2, &left);
  // The suffix takes 10 bytes, two hyphens and four Chinese characters, which leaves 90 for the
  // name: 45 of its 90 characters.
  EXPECT_EQ(f->txtTitle2->text(), QString(45, QChar(0x5927)) + QStringLiteral("--拜访记录"))
      << "the name gives way so that the subject fits its column";
  f->cmdCancel_Click();

  ui_.answer(ui::vbOK);
  f->txtCompSeek->setText(QStringLiteral("nothing"));
  f->txtCompSeek_Search();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("未有符合条件的客户资料！"));
  f->unload();

  // Limits the window opened next to the cards of box 3.
  state().AlertType = 3;
  auto boxed = open(9);
  boxed->txtCompSeek->setText(QStringLiteral("公司1"));
  boxed->txtCompSeek_Search();
  EXPECT_EQ(boxed->cboComp2->count(), 1);  // 公司15 only: 公司5 has no "1", the rest lie in other boxes
}

TEST_F(TaskManager, ASmallNormalWindowReturnsToItsLeastSize) {
  auto f = open(1);
  f->show();
  // Both sizes lie below the least size, so the window has to grow in each direction; the result
  // is read back in twips.
  f->resize(ui::twipsToPx(5000), ui::twipsToPx(3000));
  EXPECT_EQ(f->widthTw(), 9720);
  EXPECT_EQ(f->heightTw(), 6900);
  f->unload();
}

}  // namespace
}  // namespace zk_Task::test

namespace zk_Task::test {
namespace {

// The entry's date typed by real keys on both engines: a date stored as typed, in each of
// its forms; one that does not exist refused with the date message and nothing stored.
class TaskEntryDates : public TaskEngineTest {
 protected:
  void SetUp() override {
    TaskEngineTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one must check for itself
    // before it touches the connection.
    if (IsSkipped()) return;
    if (!conn().dialect().tableExists(conn(), QStringLiteral("cards"))) db::ensureTable(conn(), cardsDecl());
    // Set after the base SetUp, which resets the state and would wipe these values.
    state().myPower = QString(350, QLatin1Char('1'));
    state().ZgName = QStringLiteral("系统负责人");
  }
  void TearDown() override {
    // The window goes first, while the state it uses is still there.
    if (frmTaskMain* f = taskManager()) f->unload();
    TaskEngineTest::TearDown();
  }
};

TEST_P(TaskEntryDates, ATypedDateIsStoredAsTypedAndOneThatDoesNotExistIsRefused) {
  auto f = std::make_unique<frmTaskMain>();
  f->setTaskAlert(1);
  f->ensureLoaded();
  f->show();
  QApplication::setActiveWindow(f.get());
  const QString message =
      QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  // The refused forms are a month 13 with and without separators, a day February does not have,
  // and a date without its day. 29 February 2024 is accepted, as 2024 is a leap year.
  const struct {
    const char* typed;
    QDate stored;   // invalid: refused
  } cases[] = {
      {"2026-13-01", {}},
      {"2026-02-30", {}},
      {"20261301", {}},
      {"2026-5", {}},
      {"2026-05-01", QDate(2026, 5, 1)},
      {"20260502", QDate(2026, 5, 2)},
      {"2026/5/3", QDate(2026, 5, 3)},
      {"2026.5.4", QDate(2026, 5, 4)},
      {"2024-02-29", QDate(2024, 2, 29)},
  };
  // The editor inside the date box, needed as the target of the mouse click.
  QLineEdit* edit = f->DTPicker2->findChild<QLineEdit*>();
  // Counts the entries accepted so far; after a refusal the table must hold exactly that many.
  int stored = 0;
  for (const auto& c : cases) {
    const std::string what = c.typed;
    const QString title = QStringLiteral("计划") + QString::fromLatin1(c.typed);
    f->beginNewEntry(0);   // as 新增 does once the rights are checked
    f->txtTitle2->setText(title);
    f->txtTitle2->setFocus();
    // A real click puts the cursor somewhere within the text, and the typed date still has to come
    // out whole.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), f->DTPicker2) << what;
    QTest::keyClicks(f->DTPicker2, QString::fromLatin1(c.typed));
    ui_.answer(ui::vbOK);
    // A mouse click, unlike click(), may take the focus from the date box, so the text is checked
    // on the same path a user takes.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    if (c.stored.isValid()) {
      ++stored;
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[") + title + QStringLiteral("]: 新增完毕 ！")) << what;
      db::Recordset rs = conn().open(QStringLiteral("SELECT taskTime FROM tTaskList WHERE taskTitle = ?"), {title});
      ASSERT_FALSE(rs.EOF_()) << what;
      // Compared as a date, read back from the table and not from the box.
      EXPECT_EQ(rs["taskTime"].toDate(), c.stored) << what;
      continue;
    }
    EXPECT_EQ(ui_.shown().back().text, message) << what;
    EXPECT_EQ(count(QStringLiteral("1=1")), stored) << what << ": nothing stored";
    EXPECT_EQ(f->editAction, 1) << what << ": the entry stays open to be mended";
    EXPECT_EQ(QApplication::focusWidget(), f->DTPicker2) << what;
    EXPECT_EQ(f->DTPicker2->date(), QDate::currentDate()) << what << ": the box keeps its date";
    // Saved again, it is refused again, the message not shown twice.
    const size_t shown = ui_.shown().size();
    f->cmdSave_Click();
    EXPECT_EQ(ui_.shown().size(), shown) << what;
    EXPECT_EQ(count(QStringLiteral("1=1")), stored) << what;
    // Ends the refused entry so that the next case can begin a new one.
    f->cmdCancel_Click();
  }
  f->hide();
}

ZK_ON_BOTH_ENGINES(TaskEntryDates);

}  // namespace
}  // namespace zk_Task::test
