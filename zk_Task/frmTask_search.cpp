// The task manager's search: the filter tab's condition and the advanced query.
#include "zk_Task/frmTask.h"

#include "ui/DateBox.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/mdlTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace zk_Task {

FilterInput frmTaskMain::filterInput() const {
  FilterInput in;
  for (int i = 0; i < 3; ++i) in.types[size_t(i)] = chkType[size_t(i)]->isChecked();
  // An empty from-date leaves the field unset, so it is not mistaken for a real date.
  if (!DTPicker0->isNull()) in.from = DTPicker0->date();
  in.to = DTPicker1->date();
  in.title = txtTitle0->text();
  in.content = txtContent0->text();
  in.handler = txtJBR0->text();
  in.user = txtUser0->text();
  in.guest = txtName0->text();
  in.company = txtComp->text();
  in.state = cboState->currentIndex();
  return in;
}

// The text of the condition depends on the database engine. Without a connection SQLite's form is
// used, so a filter can still be built.
TaskFilter frmTaskMain::currentFilter() const {
  const db::Engine engine = state().conn ? state().conn->engine() : db::Engine::SQLite;
  return getTaskFilter(filterInput(), db::Dialect(engine));
}

void frmTaskMain::advancedQuery() {
  const QString cond = gotoBrief(QStringLiteral("tTaskList"), QString(), 3);
  // An empty condition also comes back when the query control is missing or fails; the present
  // list then stays.
  if (cond.isEmpty()) return;
  TaskFilter f;
  // With TaskAlert 9 the query is held to visits. Otherwise 1=1 admits every type and leaves the
  // choice to the condition in seek.
  f.where = TaskAlert == 9 ? QStringLiteral("a.fType=1") : QStringLiteral("1=1");
  f.seek = cond;
  buildTaskTree(f);
  fraNotes->show();
  cmdDone->setEnabled(false);
  cmdPrint->setEnabled(false);
}

}  // namespace zk_Task
