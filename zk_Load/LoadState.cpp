#include "zk_Load/LoadState.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"

namespace zk_Load {

LoadState& state() {
  static LoadState s;
  return s;
}

QString getResText(int id) { return res::getResText(strings(), id, state().Language); }

namespace {

int lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

}  // namespace

QString getPathDir(const QString& path) {
  const int p = lastSeparator(path);
  return p >= 0 ? path.left(p) : path;
}

QString getPathFile(const QString& path) {
  const int p = lastSeparator(path);
  return p >= 0 ? path.mid(p + 1) : path;
}

QString trimPath(const QString& path) {
  if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))) return path.chopped(1);
  return path;
}

int32_t getMaxID(const QString& column, const QString& table) {
  const db::Dialect& d = state().Conn->dialect();
  db::Recordset rs = state().Conn->open(QStringLiteral("select max(%1) from %2")
                                            .arg(d.quote(column), d.quote(table)));
  if (rs.EOF_() || rs[0].isNull() || rs[0].isEmpty()) return 1;
  return int32_t(rs[0].toLong());
}

int showMsgBox(const QString& text, int style, const QString& title) {
  return ui::MsgBox(text, style, title.isEmpty() ? state().CompName : title);
}

QString chooseFile(int mode, int filterIndex, const QString& fileName, const QString& title,
                   const QString& filter) {
  ui::FileRequest r;
  r.title = title;
  r.fileName = fileName;
  r.filter = filter;
  r.filterIndex = filterIndex;
  std::optional<QString> chosen = mode == 1 ? ui::getOpenFileName(r) : ui::getSaveFileName(r);
  return chosen ? *chosen : QString();
}

int openConn() {
  LoadState& s = state();
  return db::openConnection(uint8_t(s.SQLData), s.Conn, s.UserPath, s.Password, s.UserID, s.Default);
}

void closeConn() {
  LoadState& s = state();
  if (s.Conn && s.Conn->isOpen()) s.Conn->close();
  s.Conn.reset();
}

}  // namespace zk_Load
