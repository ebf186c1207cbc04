/*
 * Decides whether the logged-in user may open a model, asking for a login on the way, and hands
 * the operation text to the users control. checkPower works in a fixed order: login, the model's
 * row in tSysFunc, the character in the rights string, the model password, the log text; the first
 * step that fails ends it. What it works on arrives in a GateEnv. rsGate fills one around the
 * shared record rs(), so a login made through it stays there for later calls. Login and logging
 * both drive the control by setting properties first and calling Refresh last.
 */
#include "zk_Rs_Ocx/mdlPasschk.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_User/PasswordHash.h"

namespace zk_Rs_Ocx {

namespace {

// Called by login and writeLog between setting myType and calling Refresh. UserName is not among
// the values, so writeLog sets it itself.
void putConnection(com::Control& user, const com::LoginContext& c) {
  user.setProp(QStringLiteral("UserPath"), c.UserPath);
  user.setProp(QStringLiteral("Password"), c.Password);
  user.setProp(QStringLiteral("SQLData"), int(c.SQLData));
  user.setProp(QStringLiteral("UserID"), c.UserID);
  user.setProp(QStringLiteral("Default"), c.Default);
}

// The login window of the users control; the context takes back what it answers,
// UserPath as handed back so that a server set can be opened again.
void login(com::Control* user, com::LoginContext& c) {
  // The context stays as it was, so checkPower still finds UserName empty and refuses.
  if (!user) return;
  user->setProp(QStringLiteral("myType"), 4);
  putConnection(*user, c);
  user->setProp(QStringLiteral("PowerPath"), shared::trimPath(c.PowerPath) + QStringLiteral("\\zkset.mdb"));
  user->setProp(QStringLiteral("Language"), int(c.Language));
  user->call(QStringLiteral("Refresh"), {});
  c.UserPath = user->getProp(QStringLiteral("UserPath")).toString();
  c.CompName = user->getProp(QStringLiteral("CompName")).toString();
  c.AccName = user->getProp(QStringLiteral("accName")).toString();
  c.UserName = user->getProp(QStringLiteral("UserName")).toString();
  c.myPower = user->getProp(QStringLiteral("myPower")).toString();
  c.ZgName = user->getProp(QStringLiteral("ZgName")).toString();
}

// The same number is the offset checkPower adds to SerialNo. Any action outside 1 to 4, such as 0,
// logs the caption alone.
QString actionSuffix(int action) {
  switch (action) {
    case 1: return QStringLiteral("-新增");
    case 2: return QStringLiteral("-修改");
    case 3: return QStringLiteral("-删除");
    case 4: return QStringLiteral("-审核");
    default: return {};
  }
}

}  // namespace

int16_t checkPower(GateEnv& env, const QString& model, int action) {
  com::LoginContext& c = env.ctx;
  // Without the login window a missing operator or account set refuses at once, silently.
  if (!env.options.loginFirst && (c.UserName.isEmpty() || c.UserPath.isEmpty())) return 0;
  if (c.UserName.isEmpty()) {
    // Copied before the call because login overwrites the context in place.
    const com::LoginContext before = c;
    login(env.users ? env.users() : nullptr, c);
    if (c.UserPath.isEmpty() || c.UserName.isEmpty()) return 0;
    const bool moved = c.UserPath != before.UserPath || c.SQLData != before.SQLData || c.UserID != before.UserID ||
                       c.Default != before.Default;
    // This order matters: rsGate closes the connection in the first callback and opens it again in
    // the second, so the department limits are set on a connection to the new account set.
    if (moved && env.accountSetChanged) env.accountSetChanged();
    if (env.loggedIn) env.loggedIn();
  }
  if (model.isEmpty()) return 1;

  // getModelRight replaces its model argument with the row's name, hence a local copy.
  QString name = model, caption, password;
  const int16_t serial = getModelRight(env.connection(), c.Language, name, caption, password);
  if (serial == 0) return 0;
  // With SerialNo 12, action 2 tests character 14 of the rights string. SerialNo -1 skips this
  // test but still has to pass the model password.
  if (serial != -1 && checkPowerFlag(c.myPower, serial + action, env.appTitle) == 0) return 0;
  if (env.options.modelPassword && !checkModelPassword(password, env.appTitle)) return 0;
  writeLog(env.users ? env.users() : nullptr, c, caption + actionSuffix(action));
  // With unpositionedPlusAction, action 1 gives 0 and action 2 gives 1; the log text has been
  // written in either case.
  if (serial == -1) return env.options.unpositionedPlusAction ? int16_t(-1 + action) : env.options.unpositionedAnswer;
  return int16_t(serial + action);
}

// When several rows match, the first by myID counts. Without a match the three strings stay as the
// caller passed them.
int16_t getModelRight(db::Connection& conn, int language, QString& model, QString& caption, QString& password) {
  const db::Dialect& d = conn.dialect();
  const QString captionColumn = QStringLiteral("model_name_%1").arg(language == 1 ? 1 : 0);
  // Bound, not spliced: a caption may hold quotes.
  const QString sql = QStringLiteral("SELECT SerialNo, model_name, %1, SecondPass, Password FROM tSysFunc"
                                     " WHERE noUse_ = 0 AND (%2 OR %3) ORDER BY myID")
                          .arg(captionColumn, d.equalsNoCase(QStringLiteral("model_name")), d.equalsNoCase(captionColumn));
  db::Recordset rs = conn.open(sql, {model, model});
  if (rs.EOF_()) return 0;
  const vb::Variant serial = rs[QStringLiteral("SerialNo")];
  model = rs[QStringLiteral("model_name")].toString();
  caption = rs[captionColumn].toString();
  password = vb::Val(rs[QStringLiteral("SecondPass")].toString()) == 1 ? rs[QStringLiteral("Password")].toString()
                                                                        : QString();
  // A Null SerialNo answers 0 just as a missing row does, although the strings are already filled.
  return serial.isNull() ? int16_t(0) : int16_t(vb::CInt(serial));
}

bool checkModelPassword(const QString& password, const QString& appTitle) {
  if (password.isEmpty()) return true;
  // A cancelled prompt returns no value and ends in the same message as a wrong password. There is
  // one try per call.
  const std::optional<QString> typed =
      ui::InputBox(QStringLiteral("Please input the Model password !"), appTitle, {}, true);
  if (typed && zk_User::checkPassword(password, typed->trimmed())) return true;
  ui::MsgBox(getResText(9001), ui::vbExclamation, appTitle);
  return false;
}

int16_t checkPowerFlag(const QString& myPower, int position, const QString& appTitle) {
  // With "0130", position 3 reads '3' and passes, position 1 reads '0' and fails, and position 5
  // lies past the end and fails.
  if (position >= 1 && position <= myPower.size()) {
    const QChar ch = myPower.at(position - 1);
    if (ch >= u'1' && ch <= u'9') return 1;
  }
  ui::MsgBox(QStringLiteral("您无权进入!"), ui::vbExclamation, appTitle);
  return 0;
}

void writeLog(com::Control* users, const com::LoginContext& c, const QString& text) {
  if (!users || c.UserName.isEmpty()) return;
  users->setProp(QStringLiteral("myType"), 9);
  putConnection(*users, c);
  users->setProp(QStringLiteral("UserName"), c.UserName);
  // CompName carries the log text in this request, while login reads the context's CompName back
  // from the same property.
  users->setProp(QStringLiteral("CompName"), text);
  users->setProp(QStringLiteral("Language"), int(c.Language));
  users->call(QStringLiteral("Refresh"), {});
}

GateEnv rsGate() {
  return GateEnv{rs(),
                 rs().appTitle.isEmpty() ? getResText(99) : rs().appTitle,
                 []() -> db::Connection& {
                   openRsConn();
                   return rsConn();
                 },
                 [] { return rsControl(QStringLiteral("zkUser1")); },
                 [] { closeRsConn(); },
                 // The department limits follow the user who has just logged in.
                 [] {
                   openRsConn();
                   setDeptLimits();
                 },
                 GateOptions{}};
}

int16_t checkPower(const QString& model, int action) {
  // A named variable is needed because the gate takes its environment by non-const reference.
  GateEnv env = rsGate();
  return checkPower(env, model, action);
}

void writeLog(const QString& text) { writeLog(rsControl(QStringLiteral("zkUser1")), rs(), text); }

}  // namespace zk_Rs_Ocx
