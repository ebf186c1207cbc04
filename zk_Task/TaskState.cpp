#include "zk_Task/TaskState.h"

#include "shell/Shell.h"

#include <QDir>

namespace zk_Task {

TaskState& state() {
  static TaskState s = [] {
    TaskState t;
    t.UserPath = defaultTaskPath();
    return t;
  }();
  return s;
}

void resetState() {
  TaskState fresh;
  fresh.UserPath = defaultTaskPath();
  if (state().conn) state().conn->close();
  state() = fresh;
}

QString defaultTaskPath() {
  QString folder = QDir::fromNativeSeparators(shell::appPath());
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder + QStringLiteral("taskAlert.mdb");
}

}  // namespace zk_Task
