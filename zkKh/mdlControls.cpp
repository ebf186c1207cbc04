#include "zkKh/mdlControls.h"

#include "db/IdleRelease.h"
#include "db/Recordset.h"
#include "settings/Settings.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlMain.h"
#include "zkKh/mdlPasschk.h"
#include "zkKh/resource.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace zkKh {

namespace {

// What the messages about a function call it: its caption, or the control's identifier
// when no menu is behind the call.
QString functionName(const QString& instance) {
  return host().caption.isEmpty() ? frmEmpty::progId(instance) : host().caption;
}

void setPanel(int panel, const QString& text) {
  if (HostWindow* f = mainForm()) f->setPanelText(panel, text);
}

// The login-context list that the customer and import controls take.
void putCardContext(com::Control& c) {
  const HostContext& h = host();
  put(c, "UserPath", h.UserPath);
  put(c, "Password", h.Password);
  put(c, "SQLData", h.SQLData);
  put(c, "UserID", h.UserID);
  put(c, "Default", h.Default);
  put(c, "AccName", h.AccName);
  put(c, "CompName", h.CompName);
  put(c, "Language", hostLanguage());
  put(c, "myPower", h.myPower);
  put(c, "UserName", h.UserName);
  put(c, "ZgName", h.ZgName);
  put(c, "ShowMode", 1);
  put(c, "PowerPath", programFolder());
}

}  // namespace

bool controlInstalled(const QString& instance) { return emptyForm().control(instance) != nullptr; }

com::Control* hostedControl(const QString& instance) {
  if (com::Control* c = emptyForm().control(instance)) return c;
  ui::setHourglass(false);
  resMsgBox(functionName(instance) + QStringLiteral(": ") + getResText(200) + QStringLiteral(" !"), 48);
  return nullptr;
}

void put(com::Control& c, const QString& name, const vb::Variant& value) {
  if (!c.setProp(name, value)) std::fprintf(stderr, "zkkh: the control has no property %s\n", qPrintable(name));
}

namespace {

// The controls report their own failures; what still reaches the host is told once.
bool runEntry(const QString& entry, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zkkh: %s: %s\n", qPrintable(entry), e.what());
    ui::setHourglass(false);
    resMsgBox(host().caption + QStringLiteral(": ") + getResText(201) + QStringLiteral(" !"), 48);
    return false;
  }
}

}  // namespace

namespace {

// Calls of hosted controls under way, and whether exclusive work in one of them took the
// host's connection away meanwhile.
int controlDepth = 0;
bool hostReleased = false;

}  // namespace

bool invoke(com::Control& c, const QString& method, const std::vector<vb::Variant>& args) {
  // The host reads nothing while a control runs: exclusive work in the control may let go
  // of the host's connection, which comes back when the call ends.
  static const bool registered = [] {
    db::setIdleRelease(QStringLiteral("zkKh"), [] {
      if (controlDepth == 0 || !hostConnectionOpen()) return;
      closeHostConnection();
      hostReleased = true;
    });
    return true;
  }();
  (void)registered;
  struct Depth {
    Depth() { ++controlDepth; }
    ~Depth() {
      if (--controlDepth > 0 || !hostReleased) return;
      hostReleased = false;
      openHostConnection();
    }
  } depth;
  return runEntry(method, [&] { c.call(method, args); });
}

bool invokePut(com::Control& c, const QString& name, const vb::Variant& value) {
  return runEntry(name, [&] {
    if (!c.setProp(name, value)) throw com::UnknownMember("no property " + name.toStdString());
  });
}

void openBriefControl(const QString& table, const QString& briefType, int action) {
  com::Control* c = hostedControl(QStringLiteral("zkBrief1"));
  if (!c) return;
  const HostContext& h = host();
  put(*c, "myDataPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SqlData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "Language", hostLanguage());
  put(*c, "FullName", h.CompName);
  put(*c, "UserName", h.UserName);
  put(*c, "Zorvik", h.brand);
  switch (action) {
    case 1:
    case 2:
      if (briefType.isEmpty()) return;
      put(*c, "myBriefType", briefType);
      put(*c, "BriefName", QString());
      invokePut(*c, "Action", action);
      break;
    case 4:
      // Always the cities; the province shown first comes in the table argument.
      put(*c, "myBriefType", QStringLiteral("1001"));
      put(*c, "BriefCode", table);
      put(*c, "BriefName", QString());
      invokePut(*c, "Action", 4);
      break;
    case 5:
      put(*c, "myTable", table);
      invokePut(*c, "Action", 5);
      break;
    default:
      break;
  }
}

void openUserControl(int myType) {
  com::Control* c = hostedControl(QStringLiteral("zkUser1"));
  if (!c) return;
  HostContext& h = host();
  put(*c, "UserPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SQLData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "Language", hostLanguage());
  put(*c, "myType", myType);
  put(*c, "accName", h.AccName.isEmpty() ? h.CompName : h.AccName);
  put(*c, "UserName", h.UserName);
  put(*c, "Zorvik", h.brand);
  switch (myType) {
    case 1:
    case 2:
      put(*c, "myType1", 0);
      put(*c, "ZgName", h.ZgName);
      put(*c, "PowerPath", programFile(QStringLiteral("zkSet.mdb")));
      break;
    case 3:
      put(*c, "myType1", 0);
      put(*c, "ZgName", h.ZgName);
      put(*c, "PowerPath", QString());
      break;
    case 6:
    case 7:
      put(*c, "PowerPath", programFile(QStringLiteral("zkSet.mdb")));
      break;
    case 11:
    case 12:
      // The set's name is changed in the list of sets: the path an earlier service left
      // (none for the password window, the folder for the tips) would not find it.
      put(*c, "PowerPath", programFile(QStringLiteral("zkSet.mdb")));
      closeHostConnection();
      break;
    case 14:
      put(*c, "myType1", 1);
      put(*c, "ZgName", h.ZgName);
      break;
    default:
      break;
  }
  const bool ran = invoke(*c, QStringLiteral("Refresh"));

  switch (myType) {
    case 1: {
      if (!ran) break;
      const QString name = c->getProp("UserName").toString();
      if (name == h.UserName) break;
      // The owner renamed himself: he stays the owner under the new name.
      if (h.ZgName == h.UserName) h.ZgName = name;
      h.UserName = name;
      setPanel(2, getResText(5) + QStringLiteral(":") + name);
      break;
    }
    case 6:
      if (!ran || h.SQLData != 0) break;
      if (c->getProp("UserPath").toString().compare(h.UserPath, Qt::CaseInsensitive) != 0) {
        resMsgBox(QStringLiteral("[") + h.UserName + QStringLiteral("]: ") + getResText(149), 64);
        closeLoginWindows();
        h.UserName.clear();
        checkPower(QString(), 0, 0);
      }
      break;
    case 11:
    case 12: {
      // Reopened whatever became of the call: the host never stays without its connection.
      openHostConnection();
      const QString acc = c->getProp("accName").toString();
      if (ran && acc != h.AccName) {
        // The set goes by its new name at once on the screen; one that names no company
        // showed its set name in the banner as well.
        if (h.CompName == h.AccName) h.CompName = acc;
        h.AccName = acc;
        if (HostWindow* f = mainForm()) f->font_def();
      }
      break;
    }
    default:
      break;
  }
}

void openCardByName(int actionState) {
  HostContext& h = host();
  if (actionState == 9 || h.ZgName == h.UserName) {
    ui::setHourglass(true);
    openCardControl(1, actionState);
    ui::setHourglass(false);
    return;
  }
  // The card right, checked by the caller, is what reaches the cards: a user who is not the
  // owner chooses his box in the box manager, whose own commands need the box right.
  openCardControl(0, actionState);
}

void openCardControl(int index, int state) {
  com::Control* c = hostedControl(QStringLiteral("zkkh1"));
  if (!c) return;
  putCardContext(*c);
  invoke(*c, QStringLiteral("Refresh"), {index, state});
}

void openLoadControl(int direction) {
  com::Control* c = hostedControl(QStringLiteral("zkLoad1"));
  if (!c) return;
  putCardContext(*c);
  invoke(*c, QStringLiteral("Refresh"), {2, direction});
}

void openTaskControl(int runMode, int showMode, int32_t taskId, const QString& name) {
  com::Control* c = hostedControl(QStringLiteral("zkTask1"));
  if (!c) return;
  const HostContext& h = host();
  put(*c, "UserPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SQLData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "myPower", h.myPower);
  put(*c, "Language", hostLanguage());
  put(*c, "CompName", h.CompName);
  put(*c, "PowerPath", h.UserPath);
  put(*c, "UserName", h.UserName);
  put(*c, "ZgName", h.ZgName);
  put(*c, "myDate", QDate::currentDate());
  put(*c, "myName", name);
  put(*c, "myTaskID", taskId);
  put(*c, "Zorvik", h.brand);
  put(*c, "AlertType", 0);
  invoke(*c, QStringLiteral("refresh"), {runMode, showMode});
}

void openZjControl(int runMode) {
  com::Control* c = hostedControl(QStringLiteral("zkVud_Zj1"));
  if (!c) return;
  const HostContext& h = host();
  put(*c, "Language", hostLanguage());
  put(*c, "CompName", h.CompName);
  put(*c, "PowerPath", h.UserPath);
  put(*c, "UserPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SQLData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "UserName", h.UserName);
  put(*c, "ZgName", h.ZgName);
  put(*c, "myPower", h.myPower);
  put(*c, "myName", QString());
  put(*c, "myTaskID", 0);
  put(*c, "myDate", QDate::currentDate());
  invoke(*c, QStringLiteral("refresh"), {runMode, 0});
}

namespace {

// The login context the personnel, attendance and payroll controls take by the same names.
void putModuleLogin(com::Control& c) {
  const HostContext& h = host();
  put(c, "UserPath", h.UserPath);
  put(c, "Password", h.Password);
  put(c, "SQLData", h.SQLData);
  put(c, "UserID", h.UserID);
  put(c, "Default", h.Default);
  put(c, "AccName", h.AccName);
  put(c, "CompName", h.CompName);
  put(c, "Language", hostLanguage());
  put(c, "myPower", h.myPower);
  put(c, "UserName", h.UserName);
  put(c, "ZgName", h.ZgName);
}

}  // namespace

void openRsControl(const QString& model, int state) {
  com::Control* c = hostedControl(QStringLiteral("zkRs1"));
  if (!c) return;
  putModuleLogin(*c);
  put(*c, "PowerPath", programFolder());
  invoke(*c, QStringLiteral("Refresh"), {model, state});
}

void openVudControl(int action, int myType) {
  com::Control* c = hostedControl(QStringLiteral("zkVud1"));
  if (!c) return;
  HostContext& h = host();
  put(*c, "UserPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SQLData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "CompName", h.CompName);
  put(*c, "Language", hostLanguage());
  put(*c, "myPower", h.myPower);
  put(*c, "UserName", h.UserName);
  put(*c, "ZgName", h.ZgName);
  put(*c, "PowerPath", programFolder());
  put(*c, "myType", myType);
  if (action == 1) put(*c, "OldName", h.vudWarehouse);
  // The stock views may rebuild the stock tables, the month-end closing and its undoing
  // rebuild and archive them, and the statistics windows refresh the current month, each
  // taking the set exclusively: the host's own connection must not hold it meanwhile.
  const bool exclusive = action == 4 || action == 6 || action == 7 || action == 8 || action == 9;
  if (exclusive) closeHostConnection();
  const bool ran = invoke(*c, QStringLiteral("Refresh"), {action});
  if (exclusive) openHostConnection();
  if (!ran) return;
  if (action == 1) h.vudWarehouse = c->getProp(QStringLiteral("OldName")).toString();
}

namespace {

// The account set's start date, working date and period start day, as the attendance and
// payroll controls take them: both work on the month SystemSets holds, not on today's.
void putWorkingDates(com::Control& c) {
  const HostContext& h = host();
  if (com::Control* users = emptyForm().control(QStringLiteral("zkUser1")))
    put(c, "InitDate", users->getProp(QStringLiteral("InitDate")));
  QDate thisDate = QDate::currentDate();
  int thisDay = 1;
  if (h.conn && h.conn->isOpen()) {
    try {
      db::Recordset r = h.conn->open(QStringLiteral("SELECT SysDate, SysDay FROM SystemSets"));
      if (!r.EOF_()) {
        const QDate stored = r[QStringLiteral("SysDate")].isNull() ? QDate() : r[QStringLiteral("SysDate")].toDate();
        if (stored.isValid()) thisDate = stored;
        thisDay = int(std::clamp(vb::Val(r[QStringLiteral("SysDay")].toString()), -32767.0, 32767.0));
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zkkh: SystemSets: %s\n", e.what());
    }
  }
  put(c, "ThisDate", thisDate);
  put(c, "ThisDay", thisDay);
}

}  // namespace

void openKqControl(const QString& model, int state) {
  com::Control* c = hostedControl(QStringLiteral("zkKq1"));
  if (!c) return;
  putModuleLogin(*c);
  put(*c, "PowerPath", programFolder());
  putWorkingDates(*c);
  invoke(*c, QStringLiteral("Refresh"), {model, state});
}

void openGzControl(const QString& model, int state) {
  com::Control* c = hostedControl(QStringLiteral("zkGz1"));
  if (!c) return;
  putModuleLogin(*c);
  putWorkingDates(*c);
  invoke(*c, QStringLiteral("Refresh"), {model, state});
}

bool closeLoginWindows() {
  const QWidget* main = dynamic_cast<QWidget*>(mainForm());
  // Windows opened from another window first: closing their opener may take them along
  // without their own question.
  std::vector<QPointer<ui::Form>> open, openers;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* f = qobject_cast<ui::Form*>(w);
    if (!f || f == main || !f->isVisible()) continue;
    (f->parentWidget() ? open : openers).emplace_back(f);
  }
  open.insert(open.end(), openers.begin(), openers.end());
  for (const QPointer<ui::Form>& f : open) {
    if (!f || !f->isVisible()) continue;
    if (!f->unload(ui::vbFormControlMenu) && f && f->isVisible()) return false;
  }
  return true;
}

void reLogin(int silent) {
  // Without the users control nobody could log in again: keep the user.
  if (!hostedControl(QStringLiteral("zkUser1"))) return;
  HostContext& h = host();
  if (!h.UserName.isEmpty()) {
    if (silent == 0 &&
        resMsgBox(QStringLiteral("[") + h.UserName + QStringLiteral("]: ") + getResText(145), 33) != ui::vbOK)
      return;
    if (!closeLoginWindows()) return;
    h.UserName.clear();
    setPanel(2, getResText(5) + QStringLiteral(":"));
    setPanel(1, getResText(8) + QStringLiteral(":"));
    // What the libraries keep of the set logged out of goes with the login.
    db::releaseIdleConnections();
  }
  checkPower(QString(), 0, 0);
}

void showAbout() {
  com::Control* c = hostedControl(QStringLiteral("zkUser1"));
  if (!c) return;
  const HostContext& h = host();
  put(*c, "Language", hostLanguage());
  put(*c, "myType", 16);
  put(*c, "accName", ui::appTitle());
  put(*c, "UserName", versionText());
  put(*c, "CompName", h.CompName);
  put(*c, "ZgName", h.ZgName);
  put(*c, "Password", h.Password);
  put(*c, "Zorvik", h.brand);
  invoke(*c, QStringLiteral("Refresh"));
}

void showTips() {
  com::Control* c = hostedControl(QStringLiteral("zkUser1"));
  if (!c) return;
  put(*c, "Language", hostLanguage());
  put(*c, "myType", 15);
  put(*c, "PowerPath", programFolder());
  put(*c, "Zorvik", host().brand);
  invoke(*c, QStringLiteral("Refresh"));
}

void showDialer() {
  com::Control* c = hostedControl(QStringLiteral("zkUser1"));
  if (!c) return;
  put(*c, "Language", hostLanguage());
  put(*c, "myPower", QString());
  put(*c, "myType", 22);
  invoke(*c, QStringLiteral("Refresh"));
}

void openWebLink(int kind, const QString& address) {
  com::Control* c = hostedControl(QStringLiteral("zkUser1"));
  if (!c) return;
  put(*c, "Language", hostLanguage());
  put(*c, "myType", kind);
  put(*c, "CompName", address);
  put(*c, "Zorvik", host().brand);
  invoke(*c, QStringLiteral("Refresh"));
}

void taskAlertAtStart() {
  if (host().UserPath.isEmpty()) return;
  const QString v = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkTask"),
                                         QStringLiteral("Startup"), QStringLiteral("1"));
  if (vb::Val(v) == 1) openTaskControl(0, 0, 0, QString());
}

}  // namespace zkKh
