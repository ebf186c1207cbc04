#pragma once
// Tests of the attendance library: the library's record reset for each test, and the
// tables its SQL reads, made on either engine.
#include "db/Connection.h"
#include "db/Schema.h"
#include "zkKh/tables.h"
#include "zk_Brief/tables.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

namespace zk_Kq_Ocx::test {

inline void makeTables(db::Connection& conn) {
  for (const auto& list : {zk_Kq_Ocx::tables(), zk_Rs_Ocx::tables(), zkKh::tables(), zk_User::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
}

// Gives the library a fresh record and no connection, and leaves it so.
struct ScopedRecord {
  ScopedRecord() { reset(); }
  ~ScopedRecord() { reset(); }
  static void reset() {
    kq() = KqRecord{};
    setKqConnection(nullptr);
    releaseEmptyForm();
  }
};

}  // namespace zk_Kq_Ocx::test
