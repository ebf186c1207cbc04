#include "zk_Kh_Ocx/mdlKhConn.h"

#include "com/HiddenForm.h"
#include "db/Connect.h"

namespace zk_Kh_Ocx {

namespace {

std::shared_ptr<db::Connection>& connPtr() {
  static std::shared_ptr<db::Connection> c = db::Connection::closed();
  return c;
}

// Windows using the connection, and whether they opened it.
struct Users {
  int count = 0;
  bool opened = false;
};

Users& users() {
  static Users u;
  return u;
}

// The set the connection was opened on from the record; empty for a caller's.
QString& openedFor() {
  static QString key;
  return key;
}

QString setKey(const KhRecord& r) { return db::connectionKey(r.SQLData, r.UserPath, r.UserID, r.Default); }

com::HiddenForm& hiddenForm() {
  static com::HiddenForm f{
      {"zkUser1", "zkUser_ADO.zkUser"},
      {"zkPrint1", "zkPrint_ADO.zkPrint"},
      {"zkBrief1", "zkBrief_ADO.zkBrief"},
      {"zkTask1", "zkTask_New.zkTask"},
      {"zkLoad1", "zkLoad_Ocx.zkLoad"},
      {"zkVud_Zj1", "zkZj_ocx.zkVud_Zj"},
  };
  return f;
}

}  // namespace

KhRecord& kh() {
  static KhRecord r;
  return r;
}

QString getResText(int id) { return res::getResText(strings(), id, kh().Language); }

db::Connection& khConn() { return *connPtr(); }
std::shared_ptr<db::Connection> khConnection() { return connPtr(); }
bool khConnectionOpen() { return connPtr() && connPtr()->isOpen(); }

int openKhConnection() {
  closeKhConnection();
  const KhRecord& r = kh();
  const int opened = db::openConnection(r.SQLData, connPtr(), r.UserPath, r.Password, r.UserID, r.Default);
  openedFor() = opened == 1 ? setKey(r) : QString();
  return opened;
}

bool khConnectionFollowsLogin() {
  return !khConnectionOpen() || openedFor().isEmpty() || openedFor() == setKey(kh());
}

void closeKhConnection() {
  if (khConnectionOpen()) connPtr()->close();
}

void setKhConnection(std::shared_ptr<db::Connection> conn) {
  connPtr() = conn ? std::move(conn) : db::Connection::closed();
  openedFor().clear();
}

int useKhConnection() {
  Users& u = users();
  ++u.count;
  if (khConnectionOpen()) return 1;
  u.opened = true;
  return openKhConnection();
}

void releaseKhConnection() {
  Users& u = users();
  if (u.count == 0 || --u.count > 0) return;
  if (u.opened) closeKhConnection();
  u.opened = false;
}

com::Control* khControl(const QString& instance) { return hiddenForm().control(instance); }

void unloadEmptyForm() { hiddenForm().release(); }

}  // namespace zk_Kh_Ocx
