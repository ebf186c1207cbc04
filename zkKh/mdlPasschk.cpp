#include "zkKh/mdlPasschk.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zkKh/mdlControls.h"
#include "zkKh/mdlDispatch.h"
#include "zkKh/mdlMain.h"
#include "zkKh/resource.h"
#include "zkKh/tables.h"

#include <QWidget>
#include <cstdio>

namespace zkKh {

namespace {

// After a login window that ended without a user nobody is logged in, and nothing of a
// set stays for a menu to work on: neither the set the window had chosen nor the one logged
// out of. The SQL mode and password go back to what the window was given.
void dropLogin(int16_t sqlData, const QString& password) {
  HostContext& h = host();
  h.UserName.clear();
  h.UserPath.clear();
  h.CompName.clear();
  h.AccName.clear();
  h.ZgName.clear();
  h.myPower = QString(600, QLatin1Char('0'));
  h.UserID.clear();
  h.Default.clear();
  h.SQLData = sqlData;
  h.Password = password;
  closeHostConnection();
  if (HostWindow* f = mainForm()) f->font_def();
}

// Shows the users control's login window and takes back everything it answers, a
// cancelled login included. True when somebody is logged in afterwards.
bool login() {
  com::Control* user = hostedControl(QStringLiteral("zkUser1"));
  if (!user) return false;
  HostContext& h = host();
  const int16_t sqlData = h.SQLData;
  const QString password = h.Password;
  put(*user, "myType", 4);
  put(*user, "PowerPath", programFile(QStringLiteral("zkSet.mdb")));
  put(*user, "UserPath", programFile(QStringLiteral("data\\sample.mdb")));
  put(*user, "SQLData", h.SQLData);
  put(*user, "Password", h.Password);
  // Nobody is logged in: a user the control still names from before is no login.
  put(*user, "UserName", h.UserName);
  put(*user, "Language", hostLanguage());
  put(*user, "Zorvik", h.brand);
  if (!invoke(*user, QStringLiteral("Refresh"))) {
    dropLogin(sqlData, password);
    return false;
  }

  h.UserPath = user->getProp("UserPath").toString();
  h.CompName = user->getProp("CompName").toString();
  h.AccName = user->getProp("accName").toString();
  h.UserName = user->getProp("UserName").toString();
  h.myPower = user->getProp("myPower").toString();
  h.ZgName = user->getProp("ZgName").toString();
  h.machine = user->getProp("machine").toString();
  h.SQLData = int16_t(user->getProp("SQLData").toLong());
  h.Password = user->getProp("Password").toString();
  h.UserID = user->getProp("UserID").toString();
  h.Default = user->getProp("Default").toString();
  if (h.UserPath.isEmpty() || h.UserName.isEmpty()) {
    dropLogin(sqlData, password);
    return false;
  }
  if (openHostConnection() == 1) {
    // A set made before a function was added gets its row, so that the function is guarded.
    try {
      upgradeFunctionTable(*h.conn);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zkkh: function table upgrade: %s\n", e.what());
    }
  }
  if (HostWindow* f = mainForm()) f->font_def();
  return true;
}

}  // namespace

QString actionText(int action) {
  static const int ids[] = {0, 13, 15, 16, 17};
  if (action < 1 || action > 4) return {};
  return QStringLiteral("-") + getResText(ids[action]);
}

bool hasRight(const QString& myPower, int position) {
  if (position < 1 || position > myPower.size()) return false;
  const QChar c = myPower.at(position - 1);
  return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

int16_t checkPower(const QString& name, int action, int dispatch, const QString& shown) {
  HostContext& h = host();
  if (h.UserName.isEmpty() && !login()) return 0;
  if (name.isEmpty()) return 1;

  const QString text = actionText(action);
  QString model = name, caption, password;
  int16_t position = 0;
  try {
    position = getModelRight(model, caption, password);
  } catch (const std::exception& e) {
    // Nothing opens and nothing is logged when the function table cannot be read. The
    // function's name stays in the log: a server out of reach is told as such.
    std::fprintf(stderr, "zkkh: checkPower(%s): %s\n", qPrintable(name), e.what());
    const auto* de = dynamic_cast<const db::Error*>(&e);
    resMsgBox(de && de->kind() == db::ErrorKind::Lost
                  ? getResText(202) + QStringLiteral("：") + de->message()
                  : getResText(202) + QStringLiteral(" !"),
              16);
    return 0;
  }
  // No live row, position 0, and the positions no row may hold refuse silently.
  if (position == 0 || position < -1) return 0;
  h.caption = caption;
  if (position != -1 && !hasRight(h.myPower, position + action)) {
    const QString refused = shown.isEmpty() ? caption : shown;
    resMsgBox(getResText(146) + QStringLiteral(":") + refused + text + QStringLiteral(" !"), 48);
    return 0;
  }
  // A function whose module is not installed is refused before anything is written.
  if (dispatch == 1) {
    const QString instance = modelControl(model);
    if (!instance.isEmpty() && !hostedControl(instance)) return 0;
  }
  writeLog(caption + text);
  const int16_t result = int16_t(position + action);
  if (dispatch == 1) openModel(model);
  return result;
}

int16_t menuPass(QWidget& window, const QString& name, int action, int dispatch, const QString& shown) {
  ui::setHourglass(true);
  window.setEnabled(false);
  struct Restore {
    QWidget& w;
    ~Restore() {
      w.setEnabled(true);
      ui::setHourglass(false);
    }
  } restore{window};
  return checkPower(name, action, dispatch, shown);
}

bool confirmQuit(const QString& title) {
  if (host().UserName.isEmpty()) return true;
  if (resMsgBox(getResText(19) + QStringLiteral(": ") + title + QStringLiteral(" ?"), 33, title) != ui::vbOK)
    return false;
  if (!closeLoginWindows()) return false;
  writeLog(QString());
  return true;
}

int16_t getModelRight(QString& name, QString& caption, QString& password) {
  HostContext& h = host();
  // The connection let go while a control ran (a stock view) may not open again: the
  // reason travels on, so a server out of reach is told as such.
  db::ErrorKind failure = db::ErrorKind::Failed;
  if (!hostConnectionOpen() && openHostConnection(&failure) != 1)
    throw db::Error(failure, QStringLiteral("getModelRight: the account set does not open"));
  db::Connection& conn = *h.conn;
  const db::Dialect& d = conn.dialect();
  const QString captionColumn = QStringLiteral("model_name_%1").arg(hostLanguage());
  // Bound, not spliced: a caption may hold quotes.
  const QString sql = QStringLiteral("select SerialNo, model_name, %1, SecondPass, Password from tSysFunc"
                                     " where noUse_ = 0 and (%2 or %3) order by myID")
                          .arg(captionColumn, d.equalsNoCase(QStringLiteral("model_name")),
                               d.equalsNoCase(captionColumn));
  db::Recordset rs = conn.open(sql, {name, name});
  if (rs.EOF_()) return 0;
  const vb::Variant serial = rs[QStringLiteral("SerialNo")];
  name = rs[QStringLiteral("model_name")].toString();
  caption = rs[captionColumn].toString();
  password = rs[QStringLiteral("SecondPass")].toLong() == 1 ? rs[QStringLiteral("Password")].toString() : QString();
  // A row without a position counts as position 0.
  return serial.isNull() ? int16_t(0) : int16_t(vb::CInt(serial));
}

void writeLog(const QString& text) {
  try {
    if (!controlInstalled(QStringLiteral("zkUser1"))) return;
    com::Control& user = *hostedControl(QStringLiteral("zkUser1"));
    const HostContext& h = host();
    user.setProp("myType", 9);
    user.setProp("UserPath", h.UserPath);
    user.setProp("Password", h.Password);
    user.setProp("SQLData", h.SQLData);
    user.setProp("UserID", h.UserID);
    user.setProp("Default", h.Default);
    user.setProp("UserName", h.UserName);
    user.setProp("CompName", text);
    user.setProp("Language", hostLanguage());
    user.setProp("Zorvik", h.brand);
    user.call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zkkh: writeLog: %s\n", e.what());
  }
}

int16_t getTableCount(const QString& table, const QString& condition) {
  const HostContext& h = host();
  if (!hostConnectionOpen() || !db::isValidName(table)) return -1;
  const int n = db::getTableCount(*h.conn, table, condition);
  return n > 32767 ? int16_t(-1) : int16_t(n);
}

}  // namespace zkKh
