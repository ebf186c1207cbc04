/*
 * Keeps the library's shared state in function-local statics, each built on first use: the record,
 * the connection pointer and the hidden form. The connection functions all work on one shared
 * pointer, which starts out as a closed connection and which openRsConn hands on by reference.
 * Texts and message titles are looked up through the record, so they follow its current Language
 * and appTitle.
 */
#include "zk_Rs_Ocx/mdlRsConn.h"

#include "com/HiddenForm.h"
#include "db/Connect.h"
#include "ui/MsgBox.h"

namespace zk_Rs_Ocx {

namespace {

std::shared_ptr<db::Connection>& connPtr() {
  static std::shared_ptr<db::Connection> c = db::Connection::closed();
  return c;
}

com::HiddenForm& hiddenForm() {
  static com::HiddenForm f{
      {"zkUser1", "zkUser_ADO.zkUser"},
      {"zkPrint1", "zkPrint_ADO.zkPrint"},
      {"zkBrief1", "zkBrief_ADO.zkBrief"},
      {"zkTvwPnt1", "zkPrint_Treeview.zkTvwPnt"},
      {"zkProBar1", "zk_ProBar.zkProBar"},
  };
  return f;
}

}  // namespace

RsRecord& rs() {
  static RsRecord r;
  return r;
}

QString getResText(int id) { return res::getResText(strings(), id, rs().Language); }

int showMessage(const QString& prompt, int buttons, const QString& title) {
  if (!title.isEmpty()) return ui::MsgBox(prompt, buttons, title);
  return ui::MsgBox(prompt, buttons, rs().appTitle.isEmpty() ? getResText(99) : rs().appTitle);
}

bool settleChangedText(const QString& caption, int icon, const std::function<bool()>& save) {
  const int answer = showMessage(caption + QStringLiteral("内容已经改变，是否存盘？"), ui::vbYesNoCancel | icon);
  // 取消 answers false and 否 answers true, both without running save; 是 passes on save's own answer.
  if (answer == ui::vbCancel) return false;
  return answer != ui::vbYes || save();
}

db::Connection& rsConn() { return *connPtr(); }
std::shared_ptr<db::Connection> rsConnection() { return connPtr(); }
bool rsConnOpen() { return connPtr() && connPtr()->isOpen(); }

int openConnectionOnce(int16_t sqlMode, std::shared_ptr<db::Connection>& conn, const QString& dataPath,
                       const QString& password, const QString& userId, const QString& defaultDb) {
  if (conn && conn->isOpen()) return 0;
  return db::openConnection(sqlMode, conn, dataPath, password, userId, defaultDb);
}

bool openRsConn() {
  const RsRecord& r = rs();
  // The answer is dropped because 0 stands for both "already open" and "failed"; the state of the
  // connection decides instead.
  openConnectionOnce(r.SQLData, connPtr(), r.UserPath, r.Password, r.UserID, r.Default);
  return rsConnOpen();
}

void closeRsConn() {
  if (rsConnOpen()) connPtr()->close();
}

void setRsConnection(std::shared_ptr<db::Connection> conn) {
  // A null pointer becomes a closed connection, since rsConn dereferences the pointer without a
  // test.
  connPtr() = conn ? std::move(conn) : db::Connection::closed();
}

com::Control* rsControl(const QString& instance) { return hiddenForm().control(instance); }

void releaseEmptyForm() { hiddenForm().release(); }
bool emptyFormLoaded() { return hiddenForm().loaded(); }

}  // namespace zk_Rs_Ocx
