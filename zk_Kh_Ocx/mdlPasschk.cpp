#include "zk_Kh_Ocx/mdlPasschk.h"

#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_User/PasswordHash.h"

#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

void putConnection(com::Control& user) {
  const KhRecord& r = kh();
  user.setProp(QStringLiteral("Language"), int(r.Language));
  user.setProp(QStringLiteral("UserPath"), r.UserPath);
  user.setProp(QStringLiteral("Password"), r.Password);
  user.setProp(QStringLiteral("SQLData"), int(r.SQLData));
  user.setProp(QStringLiteral("UserID"), r.UserID);
  user.setProp(QStringLiteral("Default"), r.Default);
}

// The login of the users control; takes back the context it answers.
void login() {
  com::Control* user = khControl(QStringLiteral("zkUser1"));
  if (!user) return;
  KhRecord& r = kh();
  putConnection(*user);
  user->setProp(QStringLiteral("myType"), 4);
  user->setProp(QStringLiteral("PowerPath"), shared::trimPath(r.PowerPath) + QStringLiteral("\\zkSet.mdb"));
  user->setProp(QStringLiteral("accName"), r.AccName.isEmpty() ? r.CompName : r.AccName);
  user->setProp(QStringLiteral("UserName"), r.UserName);
  try {
    user->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: login: %s\n", e.what());
    return;
  }
  r.UserPath = r.SQLData != 0 ? QStringLiteral("SQL Server") : user->getProp(QStringLiteral("UserPath")).toString();
  r.CompName = user->getProp(QStringLiteral("CompName")).toString();
  r.AccName = user->getProp(QStringLiteral("accName")).toString();
  r.UserName = user->getProp(QStringLiteral("UserName")).toString();
  r.myPower = user->getProp(QStringLiteral("myPower")).toString();
  r.ZgName = user->getProp(QStringLiteral("ZgName")).toString();
}

QString actionWord(int action) {
  static const int ids[] = {0, 13, 15, 16, 17};
  if (action < 1 || action > 4) return {};
  return QStringLiteral("-") + getResText(ids[action]);
}

}  // namespace

int16_t checkPower(const QString& name, int action, int logFlag) {
  if (kh().UserName.isEmpty()) login();
  if (kh().UserName.isEmpty()) return -1000;
  if (name.isEmpty()) return 1;

  const QString word = actionWord(action);
  QString model = name, caption, password;
  int16_t serial = 0;
  try {
    serial = getModelSerial(model, caption, password);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: checkPower(%s): %s\n", qPrintable(name), e.what());
    return -1000;
  }
  if (serial == 0 || serial == -1) return -1000;
  const int16_t position = int16_t(serial + action);
  if (!getPowerBit(position)) return int16_t(-position);
  if (!checkModelPassword(password)) return int16_t(-position);
  if (logFlag == 1) writeLogText(caption + word);
  return position;
}

bool allowFunction(const QString& name, const QString& shown, const QString& title) {
  const int16_t r = checkPower(name, 0, 0);
  if (r > 0) return true;
  if (r == -1000 || getPowerBit(-r)) return false;
  QString what = shown;
  if (what.isEmpty()) {
    QString model = name, password;
    try {
      getModelSerial(model, what, password);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zk_Kh_Ocx: allowFunction(%s): %s\n", qPrintable(name), e.what());
    }
  }
  ui::MsgBox(getResText(146) + QStringLiteral(":") + what + QStringLiteral(" !"), ui::vbExclamation, title);
  return false;
}

int16_t getModelSerial(QString& name, QString& caption, QString& password) {
  db::Connection& conn = khConn();
  const db::Dialect& d = conn.dialect();
  const QString captionColumn = QStringLiteral("model_name_%1").arg(kh().Language == 1 ? 1 : 0);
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
  password = vb::Val(rs[QStringLiteral("SecondPass")].toString()) == 1 ? rs[QStringLiteral("Password")].toString()
                                                                        : QString();
  return serial.isNull() ? int16_t(0) : int16_t(vb::CInt(serial));
}

bool checkModelPassword(const QString& password) {
  if (password.isEmpty()) return true;
  const std::optional<QString> typed =
      ui::InputBox(QStringLiteral("Please input the Model password !"), kh().appTitle, {}, true);
  const QString entry = vb::Trim(typed.value_or(QString()));
  if (!zk_User::checkPassword(password, entry)) {
    showMsgBox(getResText(9001), ui::vbExclamation);
    return false;
  }
  return true;
}

bool getPowerBit(int position) {
  const QString& p = kh().myPower;
  if (position < 1 || position > p.size()) return false;
  const QChar c = p.at(position - 1);
  return c >= u'1' && c <= u'9';
}

void writeLogText(const QString& text) {
  com::Control* user = khControl(QStringLiteral("zkUser1"));
  if (!user) return;
  try {
    putConnection(*user);
    user->setProp(QStringLiteral("myType"), 9);
    user->setProp(QStringLiteral("UserName"), kh().UserName);
    user->setProp(QStringLiteral("CompName"), text);
    user->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: writeLogText: %s\n", e.what());
  }
}

}  // namespace zk_Kh_Ocx
