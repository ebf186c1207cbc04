#pragma once
// Tests of the payroll library: the tables its SQL reads made on either engine, the
// library's record reset, and stand-ins for the users, code-table and print controls that
// record what the library asks of them.
#include "com/Control.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "zkKh/tables.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace zk_Gz_Ocx::test {

inline void makeTables(db::Connection& conn) {
  for (const auto& list : {zk_Gz_Ocx::tables(), zk_Rs_Ocx::tables(), zkKh::tables(), zk_User::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
}

// A fresh library record on conn.
inline void resetRecord(const std::shared_ptr<db::Connection>& conn) {
  gz() = GzRecord{};
  releaseEmptyForm();
  setGzConnection(conn);
}

// The users control: operation texts (myType 9) are kept.
class UsersRecorder : public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name.compare(QLatin1String("myType"), Qt::CaseInsensitive) == 0) {
      myType = value.toLong();
      return true;
    }
    return com::Control::setProp(name, value);
  }
  void Refresh() override {
    if (myType == 9) logged << CompName();
  }
  long myType = 0;
  static inline QStringList logged;
};

// The print control: what was put and lent at Refresh.
class PrintRecorder : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  void Refresh() override {
    ++refreshes;
    fields = property("PField").toStringList();
    variables = property("PFunt").toStringList();
    auto r = property("RecSource").value<std::shared_ptr<db::Recordset>>();
    rowCount = r ? int(r->RecordCount()) : -1;
    if (r && !r->EOF_()) firstCode = (*r)[QStringLiteral("fcode")].toString();
  }
  static void clear() {
    puts.clear();
    fields.clear();
    variables.clear();
    refreshes = 0;
    rowCount = -1;
    firstCode.clear();
  }
  static inline QStringList puts, fields, variables;
  static inline int refreshes = 0;
  static inline int rowCount = -1;
  static inline QString firstCode;
};

}  // namespace zk_Gz_Ocx::test
