#pragma once
// Tests of the inventory library: the control's record reset for each test, and the
// library's tables made on the test's connection.
#include "db/Connection.h"
#include "db/Schema.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/tables.h"

namespace zk_Vud_Ocx::test {

inline void makeTables(db::Connection& conn) {
  for (const db::TableDecl& t : tables()) db::ensureTable(conn, t);
}

// Gives the library a fresh record and no connection, and leaves it so.
struct ScopedRecord {
  ScopedRecord() { reset(); }
  ~ScopedRecord() { reset(); }
  static void reset() {
    vud() = VudRecord{};
    setVudConnection(nullptr);
    releaseEmptyForm();
  }
};

}  // namespace zk_Vud_Ocx::test
