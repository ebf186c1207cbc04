#include "zk_Task/zkTask.h"

#include "com/Registry.h"
#include "db/IdleRelease.h"
#include "settings/Settings.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmList.h"
#include "zk_Task/frmTask.h"
#include "zk_Task/frmTaskDone.h"
#include "zk_Task/frmTaskSet.h"
#include "zk_Task/mdlTask.h"

#include <QFileInfo>
#include <cstdio>

namespace zk_Task {

namespace {

int16_t& doneState() {
  static int16_t s = 1;
  return s;
}

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString readTaskSetting(const char* key, const QString& def) {
  return settings::GetSetting(QStringLiteral("belmoth"), QStringLiteral("zkTask"), QLatin1String(key), def);
}

const QString kPowerDefault = QString(350, QLatin1Char('0'));

template <class F>
void showDialog(F& form, int showMode) {
  if (showMode == 1) ui::showModal(form);
  else ui::showModeless(&form, true);
}

}  // namespace

zkTask::zkTask() = default;

void zkTask::setDoneState(int16_t st) { doneState() = st; }

void zkTask::refresh(int16_t RunMode, int16_t myShowMode) {
  TaskState& s = state();
  s.appTitle = QStringLiteral("Zorvik软件");
  const QString dataPath = readTaskSetting("DataPath", QString());
  if (!dataPath.isEmpty() && QFileInfo(dataPath).isFile()) s.UserPath = dataPath;
  if (s.UserPath.isEmpty() && s.SQLData == 0) return;
  // Work that needs the set to itself (the compaction) closes the task manager open on it
  // first, also the reminder opened at start-up.
  db::setWindowsRelease(QStringLiteral("zk_Task"), [](const QString& path) {
    frmTaskMain* open = taskManager();
    if (!open || !db::isOpenOnFile(state().conn.get(), path) || open->unload(ui::vbFormControlMenu)) return QString();
    return open->windowTitle();
  });
  // A task manager still open on the set logged out of closes first: the library's one
  // record names the set logged into now.
  if (!connectionFollowsLogin()) {
    if (frmTaskMain* open = taskManager(); open && !open->unload(ui::vbFormControlMenu)) return;
    closeConnection();
  }
  s.dateDelim = s.SQLData > 0 ? QStringLiteral("'") : QStringLiteral("#");
  s.showStyle = myShowMode;
  if (vb::Val(readTaskSetting("TimeSetting", QStringLiteral("0"))) == 1) s.showStyle = 0;

  try {
    switch (RunMode) {
      case 0:
      case 1:
      case 9:
        openTaskManager(RunMode, RunMode == 0 ? s.showStyle : myShowMode);
        break;
      case 2: {
        auto* f = new frmTaskSet;
        f->setTaskID(0);
        showDialog(*f, myShowMode);
        if (myShowMode == 1) delete f;
        break;
      }
      case 3: {
        frmList f;
        f.setAction(4);
        ui::showModal(f);
        break;
      }
      case 4:
      case 5:
        if (markTaskDone(s.myTaskID, doneState(), s.UserName) == 0 && RunMode == 5) {
          auto* f = new frmTaskDone;
          f->setTaskType(0);
          showDialog(*f, myShowMode);
          if (myShowMode == 1) delete f;
        }
        break;
      case 6:
      case 7:
        if (addEventOccurrence(int16_t(s.myTaskID), s.myDate.date()) == 0 && RunMode == 7) {
          auto* f = new frmTaskDone;
          f->setTaskType(1);
          showDialog(*f, myShowMode);
          if (myShowMode == 1) delete f;
        }
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Task: refresh %d: %s\n", int(RunMode), e.what());
  }
  // The shared connection stays for the open task manager only (which closes it); else it
  // goes with the call, so that the next call opens the set of its own login.
  if (!taskManager()) closeConnection();
}

bool zkTask::setProp(const QString& name, const vb::Variant& v) {
  TaskState& s = state();
  const QString key = name.trimmed();
  auto text = [&v] { return v.toString(); };
  auto small = [&v] { return int16_t(vb::CInt(v)); };
  if (is(key, "myTaskID")) s.myTaskID = int32_t(vb::CLng(v));
  else if (is(key, "UserPath")) s.UserPath = text();
  else if (is(key, "myName")) s.myName = text();
  else if (is(key, "myDate")) s.myDate = v.toDateTime();
  else if (is(key, "Password")) s.Password = text();
  else if (is(key, "SQLData")) s.SQLData = small();
  else if (is(key, "AlertType")) s.AlertType = small();
  else if (is(key, "Language")) s.Language = small();
  else if (is(key, "PowerPath")) s.PowerPath = text();
  else if (is(key, "UserName")) s.UserName = text();
  else if (is(key, "ZgName")) s.ZgName = text();
  else if (is(key, "CompName")) s.CompName = text();
  else if (is(key, "myPower")) s.myPower = text();
  else if (is(key, "Zorvik")) {}  // stored nowhere: the get answers "" whatever was put
  else if (is(key, "UserID")) s.UserID = text();
  else if (is(key, "Default")) s.Default = text();
  else return false;
  return true;
}

vb::Variant zkTask::getProp(const QString& name) const {
  const TaskState& s = state();
  const QString key = name.trimmed();
  if (is(key, "myName")) return s.myName;
  if (is(key, "AlertType")) return int(s.AlertType);
  if (is(key, "Zorvik")) return QString();
  if (is(key, "UserID")) return s.UserID;
  if (is(key, "Default")) return s.Default;
  return {};
}

vb::Variant zkTask::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (is(method.trimmed(), "refresh")) {
    if (args.size() == 2) {
      refresh(int16_t(vb::CInt(args[0])), int16_t(vb::CInt(args[1])));
      return {};
    }
    if (args.empty()) {
      Refresh();
      return {};
    }
  }
  throw com::UnknownMember("zkTask has no method " + method.toStdString());
}

void zkTask::readProperties(const QVariantMap& stored) {
  TaskState& s = state();
  auto textOf = [&](const char* k, const QString& def) { return stored.value(QLatin1String(k), def).toString(); };
  auto numOf = [&](const char* k) { return int16_t(stored.value(QLatin1String(k), 0).toInt()); };
  s.myName = textOf("myName", {});
  s.Language = numOf("Language");
  s.AlertType = numOf("AlertType");
  s.ZgName = textOf("ZgName", {});
  s.myPower = textOf("myPower", kPowerDefault);
  s.showStyle = numOf("showmode");
  s.UserPath = textOf("UserPath", {});
  s.Password = textOf("Password", {});
  s.SQLData = numOf("SQLData");
  s.UserID = textOf("UserID", {});
  s.Default = textOf("Default", {});
}

QVariantMap zkTask::writeProperties() const {
  const TaskState& s = state();
  return {{"myName", s.myName},       {"Language", int(s.Language)}, {"AlertType", int(s.AlertType)},
          {"UserPath", s.UserPath},   {"UserName", s.UserName},      {"ZgName", s.ZgName},
          {"myPower", s.myPower},     {"Showmode", int(s.showStyle)}, {"Password", s.Password},
          {"SQLData", int(s.SQLData)}, {"UserID", s.UserID},          {"Default", s.Default}};
}

void registerControls() {
  com::registry().add(QStringLiteral("zkTask_New.zkTask"), [] { return std::make_unique<zkTask>(); });
}

}  // namespace zk_Task
