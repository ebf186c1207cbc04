// The task control: properties by name, the settings it reads, the run modes that change
// rows or open the small dialogs, and the completion dialog and staff picker themselves.
#include "zk_Task/tests/TaskTest.h"

#include "com/Registry.h"
#include "settings/Settings.h"
#include "ui/MsgBox.h"
#include "zk_Task/frmList.h"
#include "zk_Task/frmTaskDone.h"
#include "zk_Task/zkTask.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace zk_Task::test {
namespace {

class Control : public TaskTest {
 protected:
  Control() {
    registerControls();
    task_ = com::registry().create(QStringLiteral("zkTask_New.zkTask"));
  }
  void addEntry(int taskId, const QString& title) {
    conn().execute(QStringLiteral("INSERT INTO tTaskList (TaskID, taskTitle, taskTime) VALUES (?, ?, ?)"),
                   {taskId, title, QDate(2024, 5, 1)});
  }
  std::unique_ptr<com::Control> task_;
};

TEST_F(Control, PropertiesByNameAreLibraryWide) {
  ASSERT_TRUE(task_);
  EXPECT_TRUE(task_->setProp(QStringLiteral("zorvik"), QStringLiteral("Zorvik软件")));
  EXPECT_EQ(task_->getProp(QStringLiteral("Zorvik")).toString(), QString());
  EXPECT_TRUE(task_->setProp(QStringLiteral("MYNAME"), QStringLiteral("某公司")));
  EXPECT_TRUE(task_->setProp(QStringLiteral("myTaskID"), 70000));
  std::unique_ptr<com::Control> other = com::registry().create(QStringLiteral("zkTask_New.zkTask"));
  EXPECT_EQ(other->getProp(QStringLiteral("myName")).toString(), QStringLiteral("某公司"));
  EXPECT_EQ(state().myTaskID, 70000);
  EXPECT_FALSE(task_->setProp(QStringLiteral("noSuch"), 1));

  zkTask bag;
  bag.readProperties({});
  EXPECT_EQ(state().myPower, QString(350, QLatin1Char('0')));
  EXPECT_EQ(bag.writeProperties().value("Showmode").toInt(), 0);
}

TEST_F(Control, RefreshReadsTheTaskSettingsAndIgnoresOtherModes) {
  const QString file = settings_.path() + QStringLiteral("/task.db");
  ASSERT_TRUE(QFile::copy(set_.path(), file));
  settings::SaveSetting("belmoth", "zkTask", "DataPath", file);
  settings::SaveSetting("belmoth", "zkTask", "TimeSetting", "1");
  state().SQLData = 2;
  task_->call(QStringLiteral("refresh"), {8, 1});
  EXPECT_EQ(state().UserPath, file);
  EXPECT_EQ(state().dateDelim, QStringLiteral("'"));
  EXPECT_EQ(state().showStyle, 0);
  EXPECT_EQ(state().appTitle, QStringLiteral("Zorvik软件"));

  settings::SaveSetting("belmoth", "zkTask", "DataPath", settings_.path() + QStringLiteral("/missing.db"));
  state().SQLData = 0;
  state().UserPath.clear();
  task_->call(QStringLiteral("refresh"), {-1, 1});
  EXPECT_TRUE(state().UserPath.isEmpty());
  EXPECT_EQ(state().dateDelim, QStringLiteral("'"));  // nothing beyond the title ran
}

// A call leaves no connection open behind it: the next call, after a login into another
// set, works on that set.
TEST_F(Control, EachCallWorksOnTheSetItNamesAndLeavesNoConnectionOpen) {
  addEntry(0, QStringLiteral("打电话"));
  testing::AccountSetFixture other;
  other.conn().execute(QStringLiteral("INSERT INTO tTaskList (TaskID, taskTitle, taskTime) VALUES (0, '回访', ?)"),
                       {QDate(2024, 5, 2)});
  task_->setProp(QStringLiteral("myTaskID"), conn().open(QStringLiteral("SELECT fID FROM tTaskList"))[0]);
  task_->call(QStringLiteral("refresh"), {4, 0});
  EXPECT_FALSE(state().conn && state().conn->isOpen());

  task_->setProp(QStringLiteral("UserPath"), other.path());
  task_->setProp(QStringLiteral("myTaskID"), other.conn().open(QStringLiteral("SELECT fID FROM tTaskList"))[0]);
  task_->call(QStringLiteral("refresh"), {4, 0});
  EXPECT_EQ(other.conn().open(QStringLiteral("SELECT tDone FROM tTaskList"))[0].toLong(), 1);
  EXPECT_FALSE(state().conn && state().conn->isOpen());
}

TEST_F(Control, ModeFourMarksDoneAndModeFiveWithoutKeyOpensTheDialog) {
  addEntry(0, QStringLiteral("打电话"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID FROM tTaskList"));
  task_->setProp(QStringLiteral("myTaskID"), rs["fID"]);
  task_->call(QStringLiteral("refresh"), {4, 0});
  EXPECT_EQ(conn().open(QStringLiteral("SELECT tDone FROM tTaskList"))[0].toLong(), 1);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT tDoneMan FROM tTaskList"))[0].toString(), QStringLiteral("张三"));

  task_->setProp(QStringLiteral("myTaskID"), 0);
  task_->call(QStringLiteral("refresh"), {4, 0});
  EXPECT_EQ(ui_.modeless<frmTaskDone>(), nullptr);
  task_->call(QStringLiteral("refresh"), {5, 0});
  frmTaskDone* f = ui_.modeless<frmTaskDone>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务执行完毕"));
  EXPECT_TRUE(f->txtTitle->text().isEmpty());
  f->unload();
}

TEST_F(Control, CompletionDialogMarksTheTypedEntry) {
  for (int i = 0; i < 12; ++i) addEntry(0, QStringLiteral("条目%1").arg(i));
  frmTaskDone f;
  f.setTaskType(0);
  f.txtTitle->setText(QStringLiteral("12"));
  f.cmdTaskDone_Click();
  EXPECT_FALSE(f.isLoaded());
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID FROM tTaskList WHERE tDone=1"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["fID"].toLong(), 12);
}

TEST_F(Control, CompletionDialogForAnEventUsesItsKeyNotTheTitleDigits) {
  conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle, Type, TypeValue) VALUES (7, '3号检查', 1, 0)"));
  state().myTaskID = 7;
  state().myDate = QDateTime(QDate(2024, 6, 3), QTime());
  ui_.answer(ui::vbCancel);  // mode 7 asks first; cancelled, it offers the dialog
  task_->call(QStringLiteral("refresh"), {7, 0});
  frmTaskDone* f = ui_.modeless<frmTaskDone>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("任务新增"));
  EXPECT_EQ(f->txtTitle->text(), QStringLiteral("7\t3号检查"));
  f->DTPicker1->setDate(QDate(2024, 6, 4));
  ui_.answer(ui::vbOK);
  f->cmdTaskDone_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("确认: 生成任务 [7 - 3号检查] ?"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT TaskID, taskTime FROM tTaskList"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["TaskID"].toLong(), 7);
  EXPECT_EQ(rs["taskTime"].toDate(), QDate(2024, 6, 4));
}

TEST_F(Control, StaffPickerListsUsersByCodeAndCancelInModeThreeClearsTheName) {
  conn().execute(QStringLiteral("DROP TABLE IF EXISTS tRsBasic"));  // the users stand in only without it
  conn().execute(QStringLiteral("INSERT INTO employees (employCode, Employee) VALUES ('0002', '王五')"));
  conn().execute(QStringLiteral("INSERT INTO employees (employCode, Employee) VALUES ('0001', '李四')"));
  state().myName = QStringLiteral("某公司");
  ui_.onModal<frmList>([](frmList& f) {
    QStringList rows;
    for (int i = 0; i < f.List1->count(); ++i) rows << f.List1->item(i)->text();
    EXPECT_TRUE(rows.contains(QStringLiteral("0001\t李四")));
    EXPECT_LT(rows.indexOf(QStringLiteral("0001\t李四")), rows.indexOf(QStringLiteral("0002\t王五")));
    f.cmdCancel_Click();
  });
  task_->call(QStringLiteral("refresh"), {3, 0});
  EXPECT_EQ(state().myName, QString());

  ui_.onModal<frmList>([](frmList& f) {
    f.List1->setCurrentRow(f.List1->count() - 1);
    f.cmdLogOK_Click();
  });
  task_->call(QStringLiteral("refresh"), {3, 0});
  EXPECT_EQ(state().myName, QStringLiteral("王五"));

  // From the event window's setter button a cancel keeps the previous pick.
  frmList setter;
  setter.setAction(1);
  ui_.onModal<frmList>([](frmList& f) { f.cmdCancel_Click(); });
  ui::showModal(setter);
  EXPECT_EQ(state().myName, QStringLiteral("王五"));
}

class StaffPicker : public TaskEngineTest {};

TEST_P(StaffPicker, ListsThePersonnelFileByNameOnceItExists) {
  addStaff(conn());
  frmList picker;
  picker.setAction(1);
  ui_.onModal<frmList>([](frmList& f) {
    QStringList rows;
    for (int i = 0; i < f.List1->count(); ++i) rows << f.List1->item(i)->text();
    EXPECT_EQ(rows, QStringList({QStringLiteral("003\t李娜"), QStringLiteral("002\t王芳"), QStringLiteral("001\t张伟")}));
    f.List1->setCurrentRow(0);
    f.cmdLogOK_Click();
  });
  ui::showModal(picker);
  EXPECT_EQ(state().myName, QStringLiteral("李娜"));
}

ZK_ON_BOTH_ENGINES(StaffPicker);

}  // namespace
}  // namespace zk_Task::test
