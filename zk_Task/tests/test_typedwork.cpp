// Typed work in the task windows on the demo account set: every window the control's run
// modes open (and the task manager's own windows) either asks before Esc, the close box or
// its return drops what was typed, or is a list or query that holds nothing typed to keep.
#include "zk_Task/tests/TaskTest.h"

#include "testing/InputRule.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_Task/frmAsk.h"
#include "zk_Task/frmTask.h"
#include "zk_Task/frmTaskDone.h"
#include "zk_Task/frmTaskSet.h"
#include "zk_Task/zkTask.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace zk_Task::test {
namespace {

class TasksOnDemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    path_ = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(path_.isEmpty()) << "the demo set is not built";
    // Something due, so that the reminder opens too.
    execute(QStringLiteral("INSERT INTO tTaskList (fType, TaskID, taskTitle, taskTime, tDuring1, tDuring2, tDone) "
                           "VALUES (0, 0, '月底盘点', ?, ?, ?, 0)"),
            {QDate(2026, 1, 20), QDate(2026, 1, 20), QDate(2026, 1, 22)});
  }
  void TearDown() override {
    if (frmTaskMain* f = taskManager()) f->unload();
    resetState();
  }
  // The login context a host hands in, then the run mode, shown modally.
  void refresh(int16_t mode) {
    if (mode == 7) ui_.answer(ui::vbOK);  // 任务号 [0] 已不存在!
    resetState();
    TaskState& s = state();
    s.UserPath = path_;
    s.Password = db::accountSetPassword();
    s.UserName = QStringLiteral("系统负责人");
    s.ZgName = s.UserName;
    s.myPower = QString(600, QLatin1Char('1'));
    task_.refresh(mode, 1);
  }
  void execute(const QString& sql, const db::Params& params = {}) {
    std::shared_ptr<db::Connection> c;
    ASSERT_EQ(db::openConnection(0, c, path_, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
    c->execute(sql, params);
  }
  QString scalar(const QString& sql) { return testing::AccountSetFixture::firstValue(path_, sql); }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  QString path_;
  testing::UiDriver ui_;
  zkTask task_;
};

void typeKeys(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  testing::putText(box, testing::TextWay::Keys, text);
}

// 新增 of the manager, then a title.
void typeNewEntry(ui::Form& form) {
  auto& f = dynamic_cast<frmTaskMain&>(form);
  QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
  typeKeys(f.txtTitle2, QStringLiteral("1"));
}

void typeEventTitle(ui::Form& form) { typeKeys(dynamic_cast<frmTaskSet&>(form).txtTaskTitle, QStringLiteral("1")); }

// The manager's own windows: an event added (the event window) and 列表打印 (the query).
void openManagersWindows(frmTaskMain& f) {
  f.chkEvent->click();
  QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
  QTest::mousePress(f.cmdPrint, Qt::RightButton);
  QTest::mouseRelease(f.cmdPrint, Qt::RightButton);
  for (QAction* a : f.mnuPopup->actions())
    if (a->text() == QStringLiteral("列表打印")) a->trigger();
  f.mnuPopup->close();
}

TEST_F(TasksOnDemoSet, EveryWindowOfTheControlAsksBeforeTypedWorkIsDroppedOrHoldsNone) {
  // The windows that store what is typed, and how a clerk starts typing there.
  const QMap<QString, std::function<void(ui::Form&)>> editing = {
      {QStringLiteral("zk_Task::frmTaskMain"), typeNewEntry},
      {QStringLiteral("zk_Task::frmTaskSet"), typeEventTitle},
      {QStringLiteral("zk_Task::frmTaskDone"), {}},
  };
  // A person picked, a query: nothing typed there waits for a save.
  const QStringList holdsNone = {QStringLiteral("zk_Task::frmList"), QStringLiteral("zk_Task::frmAsk")};
  // The run modes that open windows: the reminder, the manager, the event window, the staff
  // list, and the done dialogs of entries and events when the key alone does not do.
  const QList<int16_t> modes = {0, 1, 9, 2, 3, 5, 7};
  int checked = 0;
  for (const int16_t mode : modes) {
    SCOPED_TRACE(mode);
    QString opened;
    QStringList own;
    ui_.onModal<ui::Form>([&](ui::Form& f) {
      opened = QString::fromLatin1(f.metaObject()->className());
      if (editing.contains(opened)) testing::expectClosesAtOnce(ui_, f);
      if (mode != 1) return;
      for (int i = 0; i < 2; ++i)
        ui_.onModal<ui::Form>([&](ui::Form& w) { own << QString::fromLatin1(w.metaObject()->className()); });
      openManagersWindows(dynamic_cast<frmTaskMain&>(f));
    });
    refresh(mode);
    ASSERT_FALSE(opened.isEmpty()) << "the mode opens its window";
    for (const QString& name : own)
      EXPECT_TRUE(editing.contains(name) || holdsNone.contains(name)) << name.toStdString();
    if (!editing.contains(opened)) {
      EXPECT_TRUE(holdsNone.contains(opened))
          << opened.toStdString() << ": a window neither checked for typed work nor listed as holding none";
      continue;
    }
    ui_.onModal<ui::Form>([&](ui::Form& f) { testing::expectTypedIsAsked(ui_, f, editing[opened]); });
    refresh(mode);
    ++checked;
  }
  EXPECT_EQ(checked, 6) << "the reminder, manager and visits, the event window, both done dialogs";
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tTaskList")), QStringLiteral("1")) << "否 stored nothing";
}

// An entry being typed in the manager: another node clicked asks first, 取消 keeps the entry
// and the node it was begun from, 是 saves it as its save button does.
TEST_F(TasksOnDemoSet, AnotherNodeClickedWhileAnEntryIsTypedAsksAndYesSavesIt) {
  ui_.onModal<frmTaskMain>([&](frmTaskMain& f) {
    QTreeWidgetItem* group = f.tvwTask->topLevelItem(0);
    ASSERT_NE(group, nullptr);
    ASSERT_GT(group->childCount(), 0);
    QTreeWidgetItem* entry = group->child(0);
    f.tvwTask->setCurrentItem(group);
    f.tvwTask_NodeClick(group);
    typeNewEntry(f);
    typeKeys(f.txtTitle2, QStringLiteral("号客户回访"));
    ui_.answer(ui::vbCancel);
    f.tvwTask->setCurrentItem(entry);
    f.tvwTask_NodeClick(entry);
    EXPECT_EQ(f.editAction, 1);
    EXPECT_EQ(f.txtTitle2->text(), QStringLiteral("1号客户回访"));
    EXPECT_EQ(f.tvwTask->currentItem(), group);
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // [1号客户回访]: 新增完毕 ！
    f.tvwTask->setCurrentItem(entry);
    f.tvwTask_NodeClick(entry);
    EXPECT_EQ(f.editAction, 0);
    EXPECT_FALSE(f.hasUnsavedInput());
  });
  refresh(1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tTaskList WHERE taskTitle = '1号客户回访'")),
            QStringLiteral("1"));
}

// The done dialog with a key typed: the close box asks, and 是 marks the entry done as 确定
// does.
TEST_F(TasksOnDemoSet, TheDoneDialogsYesMarksTheTypedEntryDone) {
  const QString id = scalar(QStringLiteral("SELECT fID FROM tTaskList"));
  ui_.onModal<frmTaskDone>([&](frmTaskDone& f) {
    typeKeys(f.txtTitle, id);
    ui_.answer(ui::vbYes);  // 是否保存?
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(5);
  EXPECT_EQ(scalar(QStringLiteral("SELECT tDone FROM tTaskList")), QStringLiteral("1"));
}

}  // namespace
}  // namespace zk_Task::test
