#include "zk_Zj_Ocx/mdlZj.h"

#include "com/Registry.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"

#include <cstdio>
#include <cstdlib>

namespace zk_Zj_Ocx {

QString getResText(int id, int language) {
  return strings().text(id + res::StringTable::BlockSize * language);
}

Cond& Cond::andAlso(const Cond& other) {
  if (other.empty()) return *this;
  sql += sql.isEmpty() ? other.sql : QStringLiteral(" And ") + other.sql;
  params.insert(params.end(), other.params.begin(), other.params.end());
  return *this;
}

QString getLikePattern(const QString& text) {
  QString s = text.trimmed();
  if (s.isEmpty()) return s;
  if (s.startsWith(u'*')) s[0] = u'%';
  else if (s.startsWith(u'#')) s[0] = u'_';
  if (s.endsWith(u'*')) s[s.size() - 1] = u'%';
  else if (s.endsWith(u'#')) s[s.size() - 1] = u'_';
  if (!s.contains(u'_') && !s.contains(u'%')) s = u'%' + s + u'%';
  return s;
}

namespace {
QString& titleStore() {
  static QString title;
  return title;
}
}  // namespace

void setLibraryTitle(const QString& title) { titleStore() = title; }
QString libraryTitle() { return titleStore(); }

int zjMsgBox(const QString& prompt, int style) { return ui::MsgBox(prompt, style, titleStore()); }

QString failureText(const QString& text, const std::exception& e) {
  const auto* de = dynamic_cast<const db::Error*>(&e);
  if (!de || de->kind() != db::ErrorKind::Lost) return text;
  return text + u'\n' + de->message();
}

bool checkNoQuote(const QString& text, int language) {
  if (!text.contains(u'\'')) return true;
  zjMsgBox(getResText(183, language), ui::vbExclamation);
  return false;
}

QString holderTable(int state) {
  return state == kCustomers ? QStringLiteral("cards") : QStringLiteral("tAccounts");
}

qint64 getMaxKey(db::Connection& conn, const QString& column, const QString& table) {
  db::Recordset rs = conn.open(QStringLiteral("Select max(%1) From %2").arg(db::checkName(column), db::checkName(table)));
  if (rs.EOF_() || rs[0].isNull()) return 0;
  return rs[0].toLong();
}

int getModelSerial(db::Connection& conn, const QString& model, int language) {
  const QString byName = conn.dialect().equalsNoCase(QStringLiteral("model_name"));
  const QString byCaption =
      conn.dialect().equalsNoCase(QStringLiteral("model_name_") + QString::number(language < 0 ? 0 : language % 10));
  try {
    const QString v = db::getSqlValue(
        conn,
        QStringLiteral("Select SerialNo From tSysFunc Where (noUse_=0 And %1) Or %2").arg(byName, byCaption),
        {model, model});
    return v.isEmpty() ? 0 : v.toInt();
  } catch (const db::Error&) {
    return 0;
  }
}

bool holdsRight(const QString& power, int position) {
  return position >= 1 && position <= power.size() && power.at(position - 1) == u'1';
}

bool ensureLogin(com::LoginContext& login) {
  if (!login.UserName.isEmpty()) return true;
  std::unique_ptr<com::Control> user = com::registry().create(QStringLiteral("zkUser_ADO.zkUser"));
  if (!user) return false;
  user->setProp(QStringLiteral("Language"), int(login.Language));
  user->setProp(QStringLiteral("myType"), 4);
  user->setProp(QStringLiteral("UserPath"), login.UserPath);
  user->setProp(QStringLiteral("Password"), login.Password);
  user->setProp(QStringLiteral("SQLData"), int(login.SQLData));
  user->setProp(QStringLiteral("UserID"), login.UserID);
  user->setProp(QStringLiteral("Default"), login.Default);
  user->setProp(QStringLiteral("PowerPath"), shared::trimPath(login.PowerPath) + QStringLiteral("\\zkSet.mdb"));
  user->setProp(QStringLiteral("accName"), login.CompName);
  user->setProp(QStringLiteral("UserName"), login.UserName);
  try {
    user->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: login: %s\n", e.what());
    return false;
  }
  login.UserName = user->getProp(QStringLiteral("UserName")).toString();
  if (login.UserName.isEmpty()) return false;
  // The window keeps the database it was opened on; only the user's values change.
  login.CompName = user->getProp(QStringLiteral("CompName")).toString();
  login.myPower = user->getProp(QStringLiteral("myPower")).toString();
  login.ZgName = user->getProp(QStringLiteral("ZgName")).toString();
  return true;
}

namespace {

// The rights position of a model; 1000 when nobody is logged in or the model is unknown.
int checkPower(db::Connection& conn, com::LoginContext& login, const QString& model) {
  if (login.UserName.isEmpty() && !ensureLogin(login)) return 1000;
  if (model.isEmpty()) return 1;
  const int serial = getModelSerial(conn, model, login.Language);
  return serial == 0 ? 1000 : std::abs(serial);
}

}  // namespace

ZjRights computeRights(db::Connection& conn, com::LoginContext& login, int state) {
  ZjRights r;
  if (login.UserName == login.ZgName) return r;
  const QString& power = login.myPower;
  const int p = checkPower(conn, login, state == kCustomers ? QStringLiteral("mnuZjComp") : QStringLiteral("mnuZjAcnt"));
  if (login.UserName == login.ZgName) return r;  // the login named the owner
  r.add = holdsRight(power, p + 1);
  r.modify = holdsRight(power, p + 2);
  r.remove = holdsRight(power, p + 3);
  r.audit = holdsRight(power, p + 4);
  r.print = holdsRight(power, p + 5);
  if (state == kCustomers) {
    bool cardAdd = false;
    try {
      cardAdd = vb::Val(db::getSqlValue(
                    conn, QStringLiteral("Select count(*) From tSysFunc Where model_name='mnuCardAdd'"))) > 0;
    } catch (const db::Error&) {
    }
    const int q = checkPower(conn, login, cardAdd ? QStringLiteral("mnuCardAdd") : QStringLiteral("mnuCard"));
    r.khAdd = holdsRight(power, q + 1);
    r.khModify = holdsRight(power, q + 2);
    r.khDelete = holdsRight(power, q + 3);
    r.khContact = holdsRight(power, checkPower(conn, login, QStringLiteral("mnuCardPlan")));
    r.khPrint = holdsRight(power, checkPower(conn, login, QStringLiteral("mnuCardPrint")));
  } else {
    // Fund accounts are guarded by the fund model's own add, modify and delete rights.
    r.khAdd = r.add;
    r.khModify = r.modify;
    r.khDelete = r.remove;
    r.khContact = false;
    r.khPrint = r.print;
  }
  return r;
}

}  // namespace zk_Zj_Ocx
