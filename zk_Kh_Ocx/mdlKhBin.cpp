#include "zk_Kh_Ocx/mdlKhBin.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "shared/CardKeys.h"
#include "zk_Kh_Ocx/mdlKhMain.h"

#include <QSet>
#include <vector>

namespace zk_Kh_Ocx {

namespace {

struct Guard {
  const char* table;
  const char* keyColumn;
  const char* extra;  // further condition, "" none
  const char* kind;
  const char* tail;
};

const Guard kGuards[] = {
    {"tAccountDetail", "fCompID", " And fType1=0", "往来帐目", "帐目"},
    {"tTaskList", "taskID", " And fType=1", "拜访记录", "记录"},
    {"tVUD_CkDj01", "fKhID", "", "仓库出入记录", "记录"},
    {"tVUD_CkHt01", "fKhID", "", "合同订单记录", "记录"},
};

std::vector<db::Field> fieldsOf(db::Connection& conn, const QString& table) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(db::checkName(table)));
  std::vector<db::Field> f;
  for (int i = 0; i < rs.fieldCount(); ++i) f.push_back(rs.field(i));
  return f;
}

QStringList namesOf(db::Connection& conn, const QString& table) {
  QStringList n;
  for (const db::Field& f : fieldsOf(conn, table)) n << f.name;
  return n;
}

// The bin's columns as a select list, with the key and, when given, toprint as values.
struct Columns {
  QString names, values;
};
Columns binColumns(db::Connection& conn, qint64 newKey, int toprint) {
  const db::Dialect& d = conn.dialect();
  QStringList names, values;
  for (const QString& c : namesOf(conn, QStringLiteral("cards_del"))) {
    names << d.quote(c);
    if (newKey > 0 && c.compare(QLatin1String("fID"), Qt::CaseInsensitive) == 0)
      values << QString::number(newKey);
    else if (toprint >= 0 && c.compare(QLatin1String("toprint"), Qt::CaseInsensitive) == 0)
      values << QString::number(toprint);
    else
      values << d.quote(c);
  }
  return {names.join(u','), values.join(u',')};
}

// Taken as every station takes card keys, so a card coming back never takes a key that
// another station holds for a card it is storing.
qint64 nextKeyAboveBoth(db::Connection& conn, qint64 count = 1) { return shared::takeCardKeys(conn, count); }

// The photo row of a card that came back under a new key is copied to it: the old key
// still names a card in cards, and which of the two the photo showed cannot be told.
void copyPhoto(db::Connection& conn, qint64 from, qint64 to) {
  const db::Dialect& d = conn.dialect();
  if (!d.tableExists(conn, QStringLiteral("cards_Photo"))) return;
  QStringList names, values;
  for (const QString& c : namesOf(conn, QStringLiteral("cards_Photo"))) {
    names << d.quote(c);
    values << (c.compare(QLatin1String("fKhID"), Qt::CaseInsensitive) == 0 ? QString::number(to) : d.quote(c));
  }
  // A photo left under the new key belongs to no card.
  conn.execute(QStringLiteral("DELETE FROM cards_Photo WHERE fKhID = ?"), {to});
  conn.execute(QStringLiteral("INSERT INTO cards_Photo (%1) SELECT %2 FROM cards_Photo WHERE fKhID = ?")
                   .arg(names.join(u','), values.join(u',')),
               {from});
}

QString whereOf(const QString& where) { return where.isEmpty() ? QStringLiteral("1=1") : "(" + where + ")"; }

}  // namespace

void alignBinColumns(db::Connection& conn) {
  const std::vector<db::Field> cards = fieldsOf(conn, QStringLiteral("cards"));
  const std::vector<db::Field> bin = fieldsOf(conn, QStringLiteral("cards_del"));
  auto lacks = [](const std::vector<db::Field>& in, const QString& name) {
    for (const db::Field& f : in)
      if (f.name.compare(name, Qt::CaseInsensitive) == 0) return false;
    return true;
  };
  const db::Dialect& d = conn.dialect();
  auto add = [&](const char* table, const db::Field& f) {
    const db::ColKind kind = f.type == db::ColKind::AutoNumber ? db::ColKind::Long : f.type;
    conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(QLatin1String(table), d.quote(f.name), d.columnType(kind, f.definedSize)));
  };
  for (const db::Field& f : cards)
    if (lacks(bin, f.name)) add("cards_del", f);
  for (const db::Field& f : bin)
    if (lacks(cards, f.name)) add("cards", f);
}

int cardGuard(db::Connection& conn, qint64 key) {
  for (int i = 0; i < 4; ++i) {
    const Guard& g = kGuards[i];
    const QString where = QLatin1String(g.keyColumn) + "=?" + QLatin1String(g.extra);
    if (db::getTableCount(conn, QLatin1String(g.table), where, {key}) > 0) return i + 1;
  }
  return 0;
}

QString cardGuardText(int guard) {
  if (guard < 1 || guard > 4) return {};
  const Guard& g = kGuards[guard - 1];
  return QStringLiteral("：已有[%1]存在，必须先删除所有相关%2！").arg(QString::fromUtf8(g.kind), QString::fromUtf8(g.tail));
}

void copyCardToBin(db::Connection& conn, qint64 key) {
  db::Transaction tx = conn.begin();
  alignBinColumns(conn);
  const QString cols = binColumns(conn, 0, -1).names;
  conn.execute(QStringLiteral("DELETE FROM cards_del WHERE fID = ?"), {key});
  conn.execute(QStringLiteral("INSERT INTO cards_del (%1) SELECT %1 FROM cards WHERE fID = ?").arg(cols), {key});
  tx.commit();
}

void moveCardToBin(db::Connection& conn, qint64 key) {
  db::Transaction tx = conn.begin();
  copyCardToBin(conn, key);
  conn.execute(QStringLiteral("DELETE FROM cards WHERE fID = ?"), {key});
  tx.commit();
}

void moveCardsToBin(db::Connection& conn, const QString& where, const db::Params& params) {
  db::Transaction tx = conn.begin();
  alignBinColumns(conn);
  const QString cols = binColumns(conn, 0, -1).names;
  const QString w = whereOf(where);
  conn.execute(QStringLiteral("INSERT INTO cards_del (%1) SELECT %1 FROM cards WHERE %2").arg(cols, w), params);
  conn.execute("DELETE FROM cards WHERE " + w, params);
  tx.commit();
}

RestoreResult restoreBinCards(db::Connection& conn, const QString& where, const db::Params& params) {
  RestoreResult r;
  db::Transaction tx = conn.begin();
  alignBinColumns(conn);
  const QString w = whereOf(where);
  // The cards whose key is taken first, in key order, each under the next key above both tables.
  std::vector<qint64> taken;
  for (db::Recordset rs = conn.open("SELECT fID FROM cards_del WHERE " + w +
                                        " AND fID IN (SELECT fID FROM cards) ORDER BY fID",
                                    params);
       !rs.EOF_(); rs.MoveNext())
    taken.push_back(rs[0].toLong());
  qint64 next = taken.empty() ? 0 : nextKeyAboveBoth(conn, qint64(taken.size()));
  for (qint64 k : taken) {
    const Columns c = binColumns(conn, next, 88);
    conn.execute(QStringLiteral("INSERT INTO cards (%1) SELECT %2 FROM cards_del WHERE fID = ?").arg(c.names, c.values), {k});
    conn.execute(QStringLiteral("DELETE FROM cards_del WHERE fID = ?"), {k});
    copyPhoto(conn, k, next);
    ++next;
    ++r.renumbered;
  }
  // The rest have free keys and keep them.
  const Columns c = binColumns(conn, 0, 89);
  r.restored = conn.execute(QStringLiteral("INSERT INTO cards (%1) SELECT %2 FROM cards_del WHERE %3 AND fID NOT IN (SELECT fID FROM cards)")
                                .arg(c.names, c.values, w),
                            params);
  conn.execute("DELETE FROM cards_del WHERE " + w + " AND fID IN (SELECT fID FROM cards)", params);
  r.restored += r.renumbered;
  tx.commit();
  return r;
}

qint64 copyBinCardBack(db::Connection& conn, qint64 key) {
  db::Transaction tx = conn.begin();
  alignBinColumns(conn);
  const bool isTaken = db::getTableCount(conn, QStringLiteral("cards"), QStringLiteral("fID=?"), {key}) > 0;
  const qint64 to = isTaken ? nextKeyAboveBoth(conn) : key;
  const Columns c = binColumns(conn, to, -1);
  conn.execute(QStringLiteral("INSERT INTO cards (%1) SELECT %2 FROM cards_del WHERE fID = ?").arg(c.names, c.values), {key});
  if (isTaken) copyPhoto(conn, key, to);
  tx.commit();
  return to;
}

qint64 restoreBinCard(db::Connection& conn, qint64 key) {
  db::Transaction tx = conn.begin();
  const qint64 to = copyBinCardBack(conn, key);
  conn.execute(QStringLiteral("DELETE FROM cards_del WHERE fID = ?"), {key});
  tx.commit();
  return to;
}

PurgeResult purgeBin(db::Connection& conn, const QString& where, const db::Params& params) {
  PurgeResult r;
  const db::Dialect& d = conn.dialect();
  const QString w = whereOf(where);
  // A card that related records still name stays, so that no later card inherits them.
  QString guard;
  for (const Guard& g : kGuards)
    if (d.tableExists(conn, QLatin1String(g.table)))
      guard += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 g WHERE g.%2 = cards_del.fID%3)")
                   .arg(QLatin1String(g.table), QLatin1String(g.keyColumn), QString::fromLatin1(g.extra).replace(" And ", " And g."));
  db::Transaction tx = conn.begin();
  const int listed = db::getSqlValue(conn, "SELECT count(*) FROM cards_del WHERE " + w, params).toInt();
  r.purged = conn.execute("DELETE FROM cards_del WHERE " + w + guard, params);
  r.kept = listed - r.purged;
  cleanCardPhotos(conn);
  tx.commit();
  return r;
}

}  // namespace zk_Kh_Ocx
