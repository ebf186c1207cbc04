/*
 * Helpers for the personnel windows: trimming and checking typed text, placing controls, asking
 * for files, and a few queries. Most stand alone and hand the real work to the ui, vb, shared,
 * shell or db layer, adding the message or the default answer. The department limit is the
 * exception, a chain with shared state: getUserDept turns a user name into a department code, and
 * setDeptLimits stores it in the record behind rs(). setDeptLimits therefore needs that record's
 * UserName and ZgName filled in beforehand.
 */
#include "zk_Rs_Ocx/mdlRs_Public.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>

namespace zk_Rs_Ocx {

QString getLeftByte(const QString& text, int limit, const QString& caption) {
  const QString head = vb::getLeftByte(text, limit);
  // The cut is found by comparing characters although limit counts bytes: a head shorter than the
  // text means something was dropped.
  if (head.size() < text.size() && !caption.isEmpty())
    showMessage(caption + QStringLiteral("长度超出限定字符(") + QString::number(limit) + QStringLiteral("个),自动截取!"),
                ui::vbInformation);
  return head;
}

bool isKeyNumber(const QString& text) {
  // Digits are required on at least one side of the point: "12.", ".5" and "+3" pass, while "",
  // "-", "1.2.3" and "1e5" do not.
  static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
  return number.match(text).hasMatch();
}

void checkKeyLen(QLineEdit* box, int maxBytes, bool numeric) {
  ui::ByteLimitRules rules;
  rules.maxBytes = maxBytes;
  rules.numeric = numeric;
  rules.isNumber = isKeyNumber;
  rules.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(box, rules);
}

QString getTextHead(const QString& text, int limit) {
  QString head;
  int from = 0;
  // The length is tested before a paragraph is added, so the last one goes in whole and the head
  // may pass limit. With limit 5, "abc", CR, "defg", CR gives "abc" and CR LF, which is 5
  // characters; the loop stops there and " ..." marks the rest.
  while (head.size() < limit && from < text.size()) {
    const int cr = text.indexOf(QChar(13), from);
    if (cr < 0) {
      from = int(text.size());
      break;
    }
    head += text.mid(from, cr - from) + QStringLiteral("\r\n");
    from = cr + 1;
  }
  if (from < text.size()) head += QStringLiteral(" ...");
  return head;
}

int getComboIndex(const QComboBox& combo, const QString& text) {
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i) == text) return i;
  return -1;
}

void centerControl(QWidget& control, const QWidget& form) {
  // move() takes the parent's coordinates, so control has to be a child of form. A control larger
  // than the form gets a negative position and overhangs evenly.
  control.move((form.width() - control.width()) / 2, (form.height() - control.height()) / 2);
}

QString chooseFile(int mode, int filterIndex, const QString& fileName, const QString& title, const QString& filter) {
  ui::FileRequest request;
  request.title = title;
  request.fileName = fileName;
  request.filter = filter;
  request.filterIndex = filterIndex;
  const std::optional<QString> chosen =
      mode == 1 ? ui::getOpenFileName(request) : ui::getSaveFileName(request);
  return chosen.value_or(QString());
}

bool openWithDesktop(const QString& path) {
  if (shell::openDocument(path)) return true;
  showMessage(getResText(9002) + QFileInfo(path).fileName() + getResText(9003), ui::vbInformation);
  return false;
}

void expandAllNodes(QTreeWidget& tree) { tree.expandAll(); }

int getTableCount(db::Connection& conn, const QString& table, const QString& condition) {
  return db::getTableCount(conn, table, condition);
}

QString getMaxCode(db::Connection& conn, const QString& table, const QString& column, const QString& clause) {
  const db::Dialect& d = conn.dialect();
  QString sql = QStringLiteral("SELECT MAX(%1) AS maxcode FROM %2").arg(d.quote(column), d.quote(table));
  // clause is appended as it stands and must bring its own WHERE. On a text column MAX goes by
  // text order, so "9" beats "10".
  if (!clause.isEmpty()) sql += u' ' + clause;
  return db::getSqlValue(conn, sql);
}

QString getLikePattern(const QString& text) { return shared::getLikePattern(text); }

QString getUserDept(db::Connection& conn, const QString& userName) {
  static const QString none = QStringLiteral("false-false");
  if (userName.isEmpty()) return none;
  const QString code = db::getSqlValue(
      conn, QStringLiteral("SELECT fBmCode FROM tRsBasic WHERE fName = ? ORDER BY fCode") + conn.dialect().limit(1),
      {userName});
  // Missing data never widens the view: an empty code would match every department.
  return code.trimmed().isEmpty() ? none : code;
}

void setDeptLimits() {
  RsRecord& r = rs();
  // Read before either limit is assigned: if the query throws, both keep their old values.
  const QString dept = getUserDept(rsConn(), r.UserName);
  // Without the empty test, a blank UserName would equal a blank ZgName and lift the limit.
  const bool owner = !r.UserName.isEmpty() && r.UserName == r.ZgName;
  r.deptLimit = owner ? QString() : dept;
  r.officeDeptLimit = r.deptLimit;
}

}  // namespace zk_Rs_Ocx
