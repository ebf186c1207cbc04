/*
 * Holds the payroll library's shared state in function-local statics, each made on first use. The
 * login record in gz() supplies the key that tells which account set the open connection serves,
 * and openGzConn compares the two to decide between keeping and reopening.
 */
#include "zk_Gz_Ocx/mdlGzConn.h"

#include "com/HiddenForm.h"
#include "db/Connect.h"
#include "ui/MsgBox.h"

#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

// Starts with a closed connection object rather than null, so that gzConn() has something to
// dereference before any open.
std::shared_ptr<db::Connection>& connPtr() {
  static std::shared_ptr<db::Connection> c = db::Connection::closed();
  return c;
}

// The account set the open connection serves.
QString& connKey() {
  static QString k;
  return k;
}

// The password is not part of the key, so a change of it alone keeps the open connection.
QString accountSetKey() {
  const GzRecord& r = gz();
  return QString::number(r.SQLData) + QLatin1Char('|') + r.UserPath + QLatin1Char('|') + r.UserID +
         QLatin1Char('|') + r.Default;
}

com::HiddenForm& hiddenForm() {
  static com::HiddenForm f{
      {"zkPrint1", "zkPrint_ADO.zkPrint"},     {"zkBrief1", "zkBrief_ADO.zkBrief"},
      {"zkUser1", "zkUser_ADO.zkUser"},         {"zkProBar1", "zk_ProBar.zkProBar"},
      {"zkInform1", "zk_Inform.zkInform"},      {"zkTvwPnt1", "zkPrint_Treeview.zkTvwPnt"},
  };
  return f;
}

}  // namespace

GzRecord& gz() {
  static GzRecord r;
  return r;
}

QString getResText(int id) { return res::getResText(strings(), id, gz().Language); }

int showMessage(const QString& prompt, int buttons, const QString& title) {
  return ui::MsgBox(prompt, buttons, title);
}

// Only db::Error is caught; any other exception passes through to the caller.
bool dbGuarded(const char* window, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s: %s\n", window, e.what());
    showMessage(e.message(), ui::vbExclamation);
    return false;
  }
}

// The reference should not be kept across an open, close or replacement, which may drop the object
// behind it.
db::Connection& gzConn() { return *connPtr(); }
bool gzConnOpen() { return connPtr() && connPtr()->isOpen(); }

bool openGzConn() {
  const QString key = accountSetKey();
  if (gzConnOpen() && connKey() == key) return true;
  closeGzConn();
  const GzRecord& r = gz();
  db::openConnection(r.SQLData, connPtr(), r.UserPath, r.Password, r.UserID, r.Default);
  if (!gzConnOpen()) return false;
  // Stored only after a successful open; after a failed one the key stays empty from closeGzConn.
  connKey() = key;
  return true;
}

void closeGzConn() {
  std::shared_ptr<db::Connection>& c = connPtr();
  if (c && c->isOpen()) {
    try {
      c->close();
    } catch (...) {
      // A connection that cannot close cleanly is dropped all the same.
    }
  }
  c = db::Connection::closed();
  connKey().clear();
}

// The pointer is replaced first because gzConnOpen() then tests the new connection; null becomes a
// closed one with an empty key.
void setGzConnection(std::shared_ptr<db::Connection> conn) {
  connPtr() = conn ? std::move(conn) : db::Connection::closed();
  connKey() = gzConnOpen() ? accountSetKey() : QString();
}

com::Control* gzControl(const QString& instance) { return hiddenForm().control(instance); }

void releaseEmptyForm() { hiddenForm().release(); }
bool emptyFormLoaded() { return hiddenForm().loaded(); }

}  // namespace zk_Gz_Ocx
