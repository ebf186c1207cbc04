#pragma once
// The library-wide values of the task library: every zkTask instance of the process and
// every window of the library read and write this one set, as the callers set them right
// before each entry call. The shared connection belongs to it too.
#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace zk_Task {

struct TaskState {
  int32_t myTaskID = 0;
  QString UserPath;
  QString myName;
  QDateTime myDate;
  QString Password = QStringLiteral("0");
  int16_t SQLData = 0;
  int16_t AlertType = 0;
  int16_t Language = 0;
  QString PowerPath;
  QString UserName;
  QString ZgName;
  QString CompName;
  QString myPower;
  QString UserID;
  QString Default;

  int16_t showStyle = 0;   // from myShowMode at every refresh; 0 when TimeSetting is 1
  QString dateDelim = QStringLiteral("#");
  QString appTitle = QStringLiteral("Zorvik软件");  // title of the library's message boxes

  std::shared_ptr<db::Connection> conn;  // the shared connection; closed by the task manager
  QStringList printVars;                 // names and values lent to the print control
};

TaskState& state();

// Back to the values of a new control: the program folder's taskAlert.mdb, password "0".
void resetState();

// The default task database: the program folder followed by "taskAlert.mdb".
QString defaultTaskPath();

}  // namespace zk_Task
