#include "zk_User/UserState.h"

namespace zk_User {

UserState& state() {
  static UserState s;
  return s;
}

void resetState() {
  UserState& s = state();
  auto conn = std::move(s.conn);
  auto sysConn = std::move(s.sysConn);
  s = UserState{};
  s.conn = std::move(conn);
  s.sysConn = std::move(sysConn);
}

db::Connection& accountConn() {
  UserState& s = state();
  if (!s.conn) s.conn = db::Connection::closed();
  return *s.conn;
}

db::Connection& systemConn() {
  UserState& s = state();
  if (!s.sysConn) s.sysConn = db::Connection::closed();
  return *s.sysConn;
}

}  // namespace zk_User
