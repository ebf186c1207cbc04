#pragma once
// Tests of the personnel library: a users control that records what the library asks of
// it, and the tables the library's SQL reads, made on either engine.
#include "com/Control.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "zkKh/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

#include <QStringList>
#include <functional>

namespace zk_Rs_Ocx::test {

// Stands in for the users control: a login (myType 4) answers the context in login;
// an operation text (myType 9) is kept in logged.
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
    if (myType == 4) {
      ++logins;
      loginPut = ctx_;
      setContext(login);
    }
  }
  long myType = 0;
  int logins = 0;
  com::LoginContext login;     // what the login window answers
  com::LoginContext loginPut;  // what the gate put before the login
  QStringList logged;
};

// The tables the library reads: its own, tSysFunc, and the users library's myCompany.
inline void makeTables(db::Connection& conn) {
  for (const auto& list : {zk_Rs_Ocx::tables(), zkKh::tables(), zk_User::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
}

}  // namespace zk_Rs_Ocx::test
