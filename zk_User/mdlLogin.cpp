#include "zk_User/mdlLogin.h"

#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlResource.h"

#include <cstdio>

namespace zk_User {

namespace {

std::function<QDateTime()>& logClock() {
  static std::function<QDateTime()> clock;
  return clock;
}

QDateTime now() { return logClock() ? logClock()() : QDateTime::currentDateTime(); }

db::Recordset findStation(db::Connection& conn, const QString& computer) {
  return conn.open(QStringLiteral("SELECT * FROM stations WHERE machine = ?"), {computer});
}

constexpr int kPasswordMaxBytes = 12;

}  // namespace

void setLogClock(std::function<QDateTime()> clock) { logClock() = std::move(clock); }

void writeLogRecord(db::Connection& conn, const QString& path, const QString& user, const QString& text) {
  if (path.isEmpty() || user.isEmpty()) return;
  const UserState& s = state();
  const QDateTime at = now();
  const QString stamp = at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

  db::Recordset open = conn.open(
      QStringLiteral("SELECT * FROM LogRecord WHERE machine = ? AND TypeNo1 = 0 ORDER BY LoginDate DESC"),
      {s.machine});
  if (open.EOF_()) {
    const QString first = (text.isEmpty() ? getResText(119) : text) + QStringLiteral(",");
    QString error;
    if (!conn.executeTolerant(
            QStringLiteral(
                "INSERT INTO LogRecord (machine, Employee, LoginDate, TypeNo1, TypeNo2, InputMemo) "
                "VALUES (?, ?, ?, 0, 0, ?)"),
            {s.machine, user, stamp, first}, &error)) {
      std::fprintf(stderr, "writeLogRecord: insert refused: %s\n", error.toUtf8().constData());
    }
    return;
  }

  const QString prefix =
      user == open[QStringLiteral("Employee")].toString() ? QString() : user + QStringLiteral("-");
  QString entry;
  QString sql;
  db::Params params;
  if (!text.isEmpty()) {
    entry = prefix + text + QStringLiteral("(") + at.toString(QStringLiteral("HH:mm")) + QStringLiteral("),");
    sql = QStringLiteral(
        "UPDATE LogRecord SET InputMemo = COALESCE(RTRIM(InputMemo), '') || ? "
        "WHERE machine = ? AND TypeNo1 = 0");
    params = {entry, s.machine};
  } else {
    entry = prefix + getResText(21) + QStringLiteral("!");
    sql = QStringLiteral(
        "UPDATE LogRecord SET TypeNo1 = 1, logoutDate = ?, InputMemo = COALESCE(RTRIM(InputMemo), '') || ? "
        "WHERE machine = ? AND TypeNo1 = 0");
    params = {stamp, entry, s.machine};
  }
  QString error;
  if (!conn.executeTolerant(sql, params, &error)) {
    std::fprintf(stderr, "writeLogRecord: append refused, record closed: %s\n", error.toUtf8().constData());
    conn.execute(QStringLiteral("UPDATE LogRecord SET TypeNo1 = 1, logoutDate = ?, InputMemo = ? "
                                "WHERE machine = ? AND TypeNo1 = 0"),
                 {stamp, entry, s.machine});
  }
}

int16_t addStation(db::Connection& conn, const QString& computer, const QString& description) {
  if (!findStation(conn, computer).EOF_()) {
    titledMsgBox(QStringLiteral("[") + computer + QStringLiteral("]:") + getResText(310), ui::vbExclamation,
                 QString());
    return 1;
  }
  conn.execute(QStringLiteral("INSERT INTO stations (machine, CompMemo) VALUES (?, ?)"),
               {computer, description});
  titledMsgBox(QStringLiteral("[") + computer + QStringLiteral("]: ") + getResText(46) + getResText(53) +
                   getResText(14),
               ui::vbInformation, QString());
  const UserState& s = state();
  writeLogRecord(conn, s.UserPath, s.UserName,
                 computer + QStringLiteral("-") + getResText(46) + getResText(53));
  return 1;
}

void delStation(db::Connection& conn, const QString& computer) {
  if (findStation(conn, computer).EOF_()) return;
  conn.execute(QStringLiteral("DELETE FROM stations WHERE machine = ?"), {computer});
  titledMsgBox(QStringLiteral("[") + computer + QStringLiteral("]: ") + getResText(46) + getResText(54) +
                   getResText(14),
               ui::vbInformation, QString());
  const UserState& s = state();
  writeLogRecord(conn, s.UserPath, s.UserName,
                 computer + QStringLiteral("-") + getResText(46) + getResText(54));
}

int16_t checkStation(db::Connection& conn) {
  UserState& s = state();
  try {
    db::Recordset sets = conn.open(QStringLiteral("SELECT * FROM SystemSets"));
    if (!sets.EOF_()) {
      s.Money = vb::Trim(sets[QStringLiteral("moneyCode")].toString());
      const QDate start = sets[QStringLiteral("CompDate")].toDate();
      // A set without a start month starts in 2000, as a new control does.
      s.InitDate = start.isValid() ? start : QDate(2000, 1, 1);
      // A set whose company name is not filled in (a new one from the template) goes by
      // the name it is registered under, which the login has put in CompName.
      const QString full = vb::Trim(sets[QStringLiteral("FullName")].toString());
      if (!full.isEmpty()) s.CompName = full;
    } else {
      // Nothing of the previous account set may stay behind.
      s.Money.clear();
      s.InitDate = QDate(2000, 1, 1);
    }
    if (findStation(conn, s.machine).EOF_()) {
      conn.execute(QStringLiteral("INSERT INTO stations (machine, CompMemo) VALUES (?, ?)"),
                   {s.machine, getResText(137) + QStringLiteral(" -- ") + s.UserName});
    }
    return 1;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "checkStation: %s\n", e.message().toUtf8().constData());
    return 0;
  }
}

std::optional<QString> askOwnerPassword(const QString& owner) {
  for (;;) {
    const std::optional<QString> first = ui::InputBox(
        QStringLiteral("[") + owner + QStringLiteral("]: ") + getResText(902), getResText(36), {}, true);
    if (!first) return std::nullopt;
    if (first->isEmpty()) {
      libMsgBox(getResText(903) + QStringLiteral(" !"), ui::vbExclamation);
      continue;
    }
    if (vb::getByteLen(*first) > kPasswordMaxBytes) {
      libMsgBox(QStringLiteral("[") + getResText(15) + QStringLiteral("]: ") + getResText(132) +
                    QString::number(kPasswordMaxBytes) + QStringLiteral(" !"),
                ui::vbExclamation);
      continue;
    }
    const std::optional<QString> again = ui::InputBox(getResText(114), getResText(36), {}, true);
    if (!again) return std::nullopt;
    if (*again != *first) {
      libMsgBox(getResText(112), ui::vbExclamation);
      continue;
    }
    return first;
  }
}

bool checkSysOwner(db::Connection& conn, const OwnerPasswordPrompt& prompt) {
  UserState& s = state();
  db::Recordset owner =
      conn.open(QStringLiteral("SELECT * FROM employees WHERE manager = 1 ORDER BY employCode"));
  if (!owner.EOF_()) {
    s.ZgName = owner[QStringLiteral("Employee")].toString();
    return true;
  }

  // The owner's own row when one is named; else the row of the default owner name, which
  // a second insert would collide with.
  const QString name = s.ZgName.isEmpty() ? getResText(109) : s.ZgName;
  db::Recordset row = conn.open(QStringLiteral("SELECT * FROM employees WHERE Employee = ?"), {name});
  const bool exists = !row.EOF_();

  // Owner rights are never handed to a row without a password: whoever sits at the
  // window sets one first.
  QString hash;
  const bool hasPassword = exists && !vb::Trim(row[QStringLiteral("Password")].toString()).isEmpty();
  if (!hasPassword) {
    const std::optional<QString> chosen = prompt ? prompt(name) : std::nullopt;
    if (!chosen || chosen->isEmpty()) return false;
    widenPasswordColumn(conn);
    hash = hashPassword(*chosen);
  }

  const QString allRights(kPowerLen, QLatin1Char('1'));
  db::Transaction t = conn.begin();
  if (exists) {
    if (hasPassword) {
      conn.execute(
          QStringLiteral("UPDATE employees SET manager = 1, LoginList = 1, userpower = ? WHERE Employee = ?"),
          {allRights, name});
    } else {
      conn.execute(
          QStringLiteral("UPDATE employees SET manager = 1, LoginList = 1, userpower = ?, Password = ? "
                         "WHERE Employee = ?"),
          {allRights, hash, name});
    }
  } else {
    conn.execute(
        QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, manager, "
                       "LoginList, userpower, Password) VALUES (?, ?, ?, 2, 1, 1, ?, ?)"),
        {QStringLiteral("000"), QStringLiteral("SYSTEM"), name, allRights, hash});
  }
  t.commit();
  return true;
}

QString shiftPassword(const QString& text, int direction) {
  // Printable ASCII and the common CJK block each turn within themselves, so the result
  // stays in the code page; other characters are kept.
  QString out = text;
  const int sign = direction == 0 ? 1 : -1;
  for (int i = 0; i < out.size(); ++i) {
    const int amount = (i + 1) % 7 + 3;
    const int c = out.at(i).unicode();
    if (c >= 0x20 && c <= 0x7e) {
      const int span = 0x7e - 0x20 + 1;
      out[i] = QChar(ushort(0x20 + ((c - 0x20 + sign * amount) % span + span) % span));
    } else if (c >= 0x4e00 && c <= 0x9fa5) {
      const int span = 0x9fa5 - 0x4e00 + 1;
      out[i] = QChar(ushort(0x4e00 + ((c - 0x4e00 + sign * amount) % span + span) % span));
    }
  }
  return out;
}

void widenPasswordColumn(db::Connection& conn) {
  if (conn.engine() != db::Engine::PostgreSQL) return;  // SQLite keeps any length
  db::Recordset rs =
      conn.open(QStringLiteral("SELECT character_maximum_length AS len FROM information_schema.columns "
                               "WHERE table_schema = current_schema() AND lower(table_name) = 'employees' "
                               "AND lower(column_name) = 'password'"));
  if (rs.EOF_() || rs[QStringLiteral("len")].isNull()) return;
  if (rs[QStringLiteral("len")].toLong() >= kPasswordColumnLen) return;
  conn.execute(
      QStringLiteral("ALTER TABLE employees ALTER COLUMN Password TYPE VARCHAR(%1)").arg(kPasswordColumnLen));
}

void renewPasswordHash(db::Connection& conn, const QString& user, const QString& stored, const QString& typed) {
  if (!isOlderPasswordHash(stored)) return;
  try {
    conn.execute(QStringLiteral("UPDATE employees SET Password = ? WHERE Employee = ? AND Password = ?"),
                 {hashPassword(typed), user, stored});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_User: the password of %s is not stored anew: %s\n", user.toLocal8Bit().constData(), e.what());
  }
}

namespace {

OwnerLogin& ownerLoginRecord() {
  static OwnerLogin o;
  return o;
}

}  // namespace

void rememberOwnerLogin(const OwnerLogin& login) { ownerLoginRecord() = login; }

void forgetOwnerLogin() { ownerLoginRecord() = OwnerLogin{}; }

const OwnerLogin& ownerLogin() { return ownerLoginRecord(); }

void followOwnerRegistration(const QString& oldName, const QString& newName, const QString& server,
                             const QString& database) {
  OwnerLogin& o = ownerLoginRecord();
  if (o.accName.isEmpty() || o.accName != oldName) return;
  if (newName.isEmpty()) {
    forgetOwnerLogin();
    return;
  }
  o.accName = newName;
  o.server = server;
  o.database = database;
}

}  // namespace zk_User
