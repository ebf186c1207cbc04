#pragma once
// Helpers of the database layer's own tests, on top of the shared two-engine fixture.
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline db::ColumnDecl col(const char* name, db::ColKind kind, int size = 0, bool notNull = false,
                          const char* defaultSql = "") {
  return {QString::fromUtf8(name), kind, size, notNull, QString::fromUtf8(defaultSql)};
}

using testing::EngineTest;

// A second connection to a test's database, as another workstation would hold it.
inline std::shared_ptr<db::Connection> secondConnection(bool pg, const testing::PgFixture* server,
                                                        const QTemporaryDir& dir) {
  if (pg) return server->connect();
  std::shared_ptr<db::Connection> c;
  db::openConnection(0, c, dir.filePath(QStringLiteral("test.db")), QStringLiteral("pw"), {}, {});
  return c;
}
