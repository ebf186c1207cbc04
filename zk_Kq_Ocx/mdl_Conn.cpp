/*
 * Holds the library's own record and connection, and lets a KqScope put others in front of them
 * for one thread. kq(), kqConn() and kqConnection() ask the innermost scope first and fall back to
 * the library's state, so code that calls them need not know which it works on. openKqConn and
 * setKqConnection go straight to the library's state. Neither connection pointer is left null: a
 * closed connection object stands in.
 */
#include "zk_Kq_Ocx/mdl_Conn.h"

#include "com/HiddenForm.h"
#include "db/Connect.h"
#include "db/Error.h"
#include "ui/MsgBox.h"

namespace zk_Kq_Ocx {

namespace {

struct Shared {
  std::shared_ptr<db::Connection> conn = db::Connection::closed();
  QString openedWith;  // the account set and login the connection was opened for
};

Shared& shared() {
  static Shared s;
  return s;
}

// The separator keeps the parts apart, so that characters moving from the end of one to the start
// of the next still change the key.
QString connectionKey(const KqRecord& r) {
  // The password is part of what opens the set, but it is only compared, never kept
  // anywhere but in the record.
  return db::connectionKey(r.SQLData, r.UserPath, r.UserID, r.Default) + QLatin1Char('\x1f') + r.Password;
}

com::HiddenForm& hiddenForm() {
  static com::HiddenForm f{
      {"zkProBar1", "zk_ProBar.zkProBar"},     {"zkInform1", "zk_Inform.zkInform"},
      {"zkTvwPnt1", "zkPrint_Treeview.zkTvwPnt"}, {"zkPrint1", "zkPrint_ADO.zkPrint"},
      {"zkBrief1", "zkBrief_ADO.zkBrief"},     {"zkUser1", "zkUser_ADO.zkUser"},
  };
  return f;
}

}  // namespace

namespace {

// One per thread: a scope on one thread does not change what kq() answers on another.
thread_local KqScope* innerScope = nullptr;

KqRecord& libraryRecord() {
  static KqRecord r;
  return r;
}

}  // namespace

KqRecord& kq() { return innerScope ? innerScope->record_ : libraryRecord(); }

KqScope::KqScope(KqRecord& record, std::shared_ptr<db::Connection> conn)
    : record_(record), conn_(conn ? std::move(conn) : db::Connection::closed()), outer_(innerScope) {
  innerScope = this;
}

// Puts back the scope found at construction, so scopes must end in reverse order, on the thread
// that made them.
KqScope::~KqScope() { innerScope = outer_; }

// Hides the whole chain of scopes, not just the innermost; the destructor brings it back.
KqScope::Lift::Lift() : lifted_(innerScope) { innerScope = nullptr; }

KqScope::Lift::~Lift() { innerScope = lifted_; }

QString getResText(int id) { return res::getResText(strings(), id, kq().Language); }

int showMessage(const QString& prompt, int buttons, const QString& title) {
  return ui::MsgBox(prompt, buttons, title.isEmpty() ? getResText(99) : title);
}

// The reference owns nothing, and a later openKqConn may release the object behind it. Code that
// needs it longer holds kqConnection().
db::Connection& kqConn() { return innerScope ? *innerScope->conn_ : *shared().conn; }
std::shared_ptr<db::Connection> kqConnection() { return innerScope ? innerScope->conn_ : shared().conn; }
bool kqConnOpen() { return kqConnection() && kqConnection()->isOpen(); }

void openKqConn() {
  const KqRecord& r = libraryRecord();
  Shared& s = shared();
  const QString key = connectionKey(r);
  if (s.conn && s.conn->isOpen() && s.openedWith == key) return;
  if (r.SQLData < 0 || r.SQLData > 255) throw db::Error(QStringLiteral("Overflow: SQLData %1").arg(r.SQLData));
  // A new connection object: a window that holds the old one keeps it open.
  std::shared_ptr<db::Connection> c = db::Connection::closed();
  db::openConnection(r.SQLData, c, r.UserPath, r.Password, r.UserID, r.Default);
  if (!c || !c->isOpen()) throw db::Error(db::ErrorKind::Own, db::connectionFailedText());
  // Reached only after a successful open: when an error is thrown above, the former connection and
  // its key stay as they were.
  s.conn = std::move(c);
  s.openedWith = key;
}

bool ensureKqConn() {
  // An open connection is taken as it is, without comparing its key with the record as openKqConn
  // does.
  if (kqConnOpen()) return true;
  try {
    openKqConn();
  } catch (const db::Error&) {
    return false;
  }
  return true;
}

void setKqConnection(std::shared_ptr<db::Connection> conn) {
  Shared& s = shared();
  s.conn = conn ? std::move(conn) : db::Connection::closed();
  // Filed under the record's present login, so openKqConn keeps this connection while it is open
  // and the record is unchanged.
  s.openedWith = connectionKey(libraryRecord());
}

com::Control* kqControl(const QString& instance) { return hiddenForm().control(instance); }
void releaseEmptyForm() { hiddenForm().release(); }
bool emptyFormLoaded() { return hiddenForm().loaded(); }

}  // namespace zk_Kq_Ocx
