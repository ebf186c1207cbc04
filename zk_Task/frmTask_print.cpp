// The task manager's prints: the entry shown, the birthday list and the list print's window.
#include "zk_Task/frmTask.h"

#include "grid/Grid.h"
#include "ui/WaitCursor.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmAsk.h"
#include "zk_Task/frmTask_common.h"
#include "zk_Task/mdlTask.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zk_Task {

using taskwin::iso;

// While the birthday grid covers the tree, the button prints the grid; otherwise it prints the
// entry shown.
void frmTaskMain::cmdPrint_Click() {
  if (Grid1->isVisible()) {
    QStringList& vars = state().printVars;
    vars.clear();
    // printVars holds names and values in turn, so entries must be added in pairs.
    vars << QStringLiteral("报警天数") << txtBirthDay0->text() + QStringLiteral("天");
    printGrid(Grid1, Grid1->MaxRows(), QStringLiteral("客户生日报警"), QString());
    return;
  }
  printTaskEntry(userName_ == zgName_ ? 3 : 1);
}

// Takes the values from the boxes, not from the database. Each name joins the window's own label
// to a fixed key: label 7 gives its text in brackets, a tab and TaskTitle, and the title follows
// as the value. level goes on as the print right.
void frmTaskMain::printTaskEntry(int level) {
  QStringList& vars = state().printVars;
  vars.clear();
  auto pair = [&](int label, const char* key, const QString& value) {
    vars << QStringLiteral("(") + lblList2[size_t(label)]->text() + QStringLiteral(")\t") + QLatin1String(key) << value;
  };
  pair(7, "TaskTitle", txtTitle2->text());
  pair(10, "TaskJbr", cboJbr2->currentText());
  pair(6, "TaskDate", iso(DTPicker2->date()));
  pair(14, "TaskType", cboType2->currentText());
  pair(8, "TaskContent", txtTaskCon->toPlainText());
  pair(13, "TaskState", cboDone2->currentText());
  for (int i = 0; i < 6; ++i) pair(i, qPrintable(QStringLiteral("TaskOther%1").arg(i)), txtOther[size_t(i)]->text());
  // The format keeps its stored name; the file is named by the print's title.
  printTaskReport(level, QStringLiteral("zkTask01"), QStringLiteral("Customer Report"), QString(),
                  QStringLiteral("a.fType,a.taskTitle,a.taskTime"), getResText(9002));
}

void frmTaskMain::openListPrint() {
  ui::setHourglass(true);
  // The window is created at the first use and kept, so opening it again shows the same one.
  if (!askWindow_) askWindow_ = new frmAsk;
  ui::setHourglass(false);
  if (state().showStyle == 1) ui::showModal(*askWindow_);
  else ui::showModeless(askWindow_.data(), true);
}

}  // namespace zk_Task
