#include "shared/Startup.h"

#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "shell/SingleInstance.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace shared {
namespace {

struct Installer {
  const char* file;
  const char* flag;
  const char* message;
};

const Installer kInstallers[] = {
    {"mdac_t20.exe", "msMdac20", "系统正在安装 < Mircosoft Data Access Components 2.0 > ..."},
    {"mdac_t25.exe", "msMdac25", "系统正在安装 < Mircosoft Data Access Components 2.5 > ..."},
};

// Held for the whole run once this process has shown it is the first.
std::unique_ptr<shell::SingleInstance>& guard() {
  static std::unique_ptr<shell::SingleInstance> g;
  return g;
}

// True when an earlier instance runs.
bool anotherInstanceRuns(const QString& title) {
  auto& g = guard();
  if (!g || !g->isPrimary() || g->title() != title) g = std::make_unique<shell::SingleInstance>(title);
  return !g->isPrimary();
}

bool installerDue(const Installer& in) {
  try {
    return vb::Val(settings::GetSetting("belmoth", "zk2002", in.flag, "0")) == 0;
  } catch (...) {
    return true;  // unreadable counts as the default 0
  }
}

// The first field as VB's Input # reads it: up to a comma or the line end, blanks
// around it dropped, surrounding quotes removed.
QString firstField(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '"') {
    const qsizetype end = text.indexOf('"', i + 1);
    return end < 0 ? text.mid(i + 1) : text.mid(i + 1, end - i - 1);
  }
  qsizetype end = i;
  while (end < text.size() && text[end] != ',' && text[end] != '\r' && text[end] != '\n') ++end;
  return text.mid(i, end - i).trimmed();
}

}  // namespace

bool startCheck() {
  const QString title = ui::appTitle();
  bool running = false;
  try {
    running = anotherInstanceRuns(title);
  } catch (...) {
  }
  if (running) {
    // Each step on its own: a failing one must not let the second instance go on.
    try {
      ui::MsgBox("系统正在运行中...，请查证！", 48, title);
    } catch (...) {
    }
    try {
      guard()->activateRunning();  // once the user has read the message
    } catch (...) {
    }
    return false;
  }
  const QString folder = trimPath(shell::appPath());
  for (const Installer& in : kInstallers) {
    try {
      const QString path = shell::joinPath(folder, in.file);
      if (!installerDue(in) || !QFileInfo(path).isFile()) continue;
      ui::MsgBox(in.message, 48, title);
      shell::startProgram(path, {}, true);
      // Written once started, whatever the installer then does.
      settings::SaveSetting("belmoth", "zk2002", in.flag, "1");
      return false;
    } catch (...) {
    }
  }
  return true;
}

int getSqlFlag() {
  QString text = "0";
  QFile f(shell::joinPath(shell::appPath(), "SQLVer.Txt"));
  if (f.exists() && f.open(QIODevice::ReadOnly)) text = firstField(QString::fromLocal8Bit(f.readAll()));
  try {
    return vb::CInt(vb::Variant(vb::Val(text)));
  } catch (const vb::Error&) {
    return 0;  // no number a 16-bit mode can carry
  }
}

}  // namespace shared
