#include "shared/CardKeys.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"

#include <algorithm>
#include <optional>

namespace shared {

namespace {

// PostgreSQL advisory locks of one account-set database, in a space of their own: (space,
// 0) lets one station at a time choose keys, for a moment only; (space, k), held to the
// end of a transaction, says that transaction holds the keys up to k. The SQLite file has
// one writer at a time, whose write transaction is the lock.
constexpr qint64 kCardKeySpace = 0x7A6B4344;
constexpr qint64 kLastKey = 2147483647;  // fID is a 32-bit integer

class ChooserLock {
 public:
  explicit ChooserLock(db::Connection& conn) : conn_(conn) {
    conn_.execute(QStringLiteral("SELECT pg_advisory_lock(CAST(? AS INTEGER), 0)"), {kCardKeySpace});
  }
  ~ChooserLock() {
    try {
      conn_.execute(QStringLiteral("SELECT pg_advisory_unlock(CAST(? AS INTEGER), 0)"), {kCardKeySpace});
    } catch (const db::Error&) {
      // The connection is gone, and the lock with its session.
    }
  }
  ChooserLock(const ChooserLock&) = delete;
  ChooserLock& operator=(const ChooserLock&) = delete;

 private:
  db::Connection& conn_;
};

}  // namespace

qint64 takeCardKeys(db::Connection& conn, qint64 count, qint64 through) {
  count = std::max<qint64>(count, 1);
  const bool hold = conn.engine() == db::Engine::PostgreSQL && conn.transactionLevel() > 0;
  QString sql = QStringLiteral("SELECT (SELECT MAX(fID) FROM cards), (SELECT MAX(fID) FROM cards_del)");
  db::Params params;
  if (hold) {
    sql += QStringLiteral(
        ", (SELECT MAX(CAST(objid AS BIGINT)) FROM pg_locks WHERE locktype = 'advisory' AND granted "
        "AND objsubid = 2 AND CAST(classid AS BIGINT) = ? AND objid <> 0 "
        "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()))");
    params.emplace_back(kCardKeySpace);
  }
  std::optional<ChooserLock> chooser;
  if (hold) chooser.emplace(conn);
  qint64 first = 0;
  QString error;
  const bool ok = conn.tolerant(
      [&] {
        db::Recordset rs = conn.open(sql, params);
        qint64 top = 1;
        for (int c = 0; c < rs.fieldCount(); ++c)
          if (!rs[c].isNull()) top = std::max<qint64>(top, rs[c].toLong());
        first = top + 1;
        if (hold)
          conn.execute(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), CAST(? AS INTEGER))"),
                       {kCardKeySpace, std::min<qint64>(std::max(first + count - 1, through), kLastKey)});
      },
      &error);
  if (!ok) throw db::Error(error);
  return first;
}

}  // namespace shared
