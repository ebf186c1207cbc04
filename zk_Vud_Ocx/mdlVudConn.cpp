/*
 * Holds the library's shared state in function-local statics, each built on first use: the login
 * record, the connection and the hidden form's controls. Opening reads its settings from the
 * record, so the record must be filled before openVudConn() is called. Closing or replacing the
 * connection swaps the shared pointer.
 */
#include "zk_Vud_Ocx/mdlVudConn.h"

#include "com/HiddenForm.h"
#include "db/Connect.h"

namespace zk_Vud_Ocx {

namespace {

std::shared_ptr<db::Connection>& connPtr() {
  static std::shared_ptr<db::Connection> c = db::Connection::closed();
  return c;
}

com::HiddenForm& hiddenForm() {
  static com::HiddenForm f{
      {"zkBrief1", "zkBrief_ADO.zkBrief"},
      {"zkPrint1", "zkPrint_ADO.zkPrint"},
      {"zkTvwPnt1", "zkPrint_Treeview.zkTvwPnt"},
      {"zkInform1", "zk_Inform.zkInform"},
  };
  return f;
}

}  // namespace

VudRecord& vud() {
  static VudRecord r;
  return r;
}

void setSQLData(int16_t value) {
  // Assigning SQLData directly would leave dateDelim at its previous value; this setter changes
  // both together.
  vud().SQLData = value;
  vud().dateDelim = value == 0 ? QStringLiteral("#") : QStringLiteral("'");
}

QString getResText(int id) { return res::getResText(strings(), id, vud().Language); }

int openConnection(int16_t sqlMode, std::shared_ptr<db::Connection>& conn, const QString& dataPath,
                   const QString& password, const QString& userId, const QString& defaultDb) {
  return db::openConnection(sqlMode, conn, dataPath, password, userId, defaultDb);
}

// Don't keep the reference across closeVudConn() or setVudConnection(): both replace the object
// behind it, which is destroyed once no other owner holds it.
db::Connection& vudConn() { return *connPtr(); }
bool vudConnOpen() { return connPtr() && connPtr()->isOpen(); }

bool openVudConn() {
  if (vudConnOpen()) return true;
  const VudRecord& r = vud();
  std::shared_ptr<db::Connection>& c = connPtr();
  if (!c) c = db::Connection::closed();
  openConnection(r.SQLData, c, r.UserPath, r.Password, r.UserID, r.Default);
  // The connector's return value is not used; the connection itself is asked, since the call may
  // have replaced it.
  return vudConnOpen();
}

void closeVudConn() {
  std::shared_ptr<db::Connection>& c = connPtr();
  if (c && c->isOpen()) {
    try {
      c->close();
    } catch (...) {
      // A connection that cannot close cleanly is dropped all the same.
    }
  }
  c = db::Connection::closed();
}

void setVudConnection(std::shared_ptr<db::Connection> conn) {
  // A null argument becomes a closed connection, so vudConn() still has an object to refer to.
  connPtr() = conn ? std::move(conn) : db::Connection::closed();
}

com::Control* vudControl(const QString& instance) { return hiddenForm().control(instance); }

void releaseEmptyForm() { hiddenForm().release(); }
bool emptyFormLoaded() { return hiddenForm().loaded(); }

}  // namespace zk_Vud_Ocx
