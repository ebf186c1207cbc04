/*
 * Reads and writes work groups, their members and their shift lists on the connection from kqConn.
 * Employees and shifts travel as one string each, code, TAB, name. A shift list makes a round
 * trip: groupShiftText reads the stored text, chosenShifts turns it into entries, shiftText turns
 * entries back into text, and saveGroupShifts stores that on the group and on its members.
 */
#include "zk_Kq_Ocx/mdlKqGroup.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"

#include <algorithm>
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

namespace zk_Kq_Ocx {

namespace {

// The query must give the code in column 0 and the name in column 1; codeOf takes the entry apart
// again.
QStringList codeNames(db::Recordset r) {
  QStringList out;
  for (; !r.EOF_(); r.MoveNext()) out << r[0].toString() + QLatin1Char('\t') + r[1].toString();
  return out;
}

// An entry without a TAB comes back whole.
QString codeOf(const QString& entry) { return entry.section(QLatin1Char('\t'), 0, 0); }

}  // namespace

QStringList groupNames(const QString& briefType) {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                               c.dialect().orderBy(QStringLiteral("BriefCode")),
                           {briefType});
  QStringList names;
  for (; !r.EOF_(); r.MoveNext()) names << r[0].toString();
  return names;
}

QStringList groupMembers(const QString& group) {
  return codeNames(kqConn().open(QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fOther2 = ?"), {group}));
}

QString groupShiftText(const QString& briefType, const QString& group) {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT BriefMemo FROM BriefDetail WHERE BriefType = ? AND BriefName = ?"
                                          " ORDER BY ") + c.dialect().orderBy(QStringLiteral("BriefCode")),
                           {briefType, group});
  // If several code rows share the name, the first by BriefCode wins.
  return r.EOF_() ? QString() : r[0].toString();
}

QStringList deptStaff(const QString& dept) {
  db::Connection& c = kqConn();
  const QString order = QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode"));
  if (dept.isEmpty()) return codeNames(c.open(QStringLiteral("SELECT fCode, fName FROM tRsBasic") + order));
  return codeNames(c.open(QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fBmName = ?") + order, {dept}));
}

QStringList departmentNames(const QString& limit) {
  db::Connection& c = kqConn();
  QString sql = QStringLiteral("SELECT fName FROM tRs_Bm WHERE fYnxj = 0");
  db::Params params;
  if (!limit.isEmpty()) {
    sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
    // The prefix term takes the limit twice, so it is bound twice.
    params = {limit, limit};
  }
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")), params);
  QStringList names;
  for (; !r.EOF_(); r.MoveNext()) names << r[0].toString();
  return names;
}

QStringList chosenShifts(const QString& text, const QStringList& shifts) {
  QStringList out;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    if (piece.trimmed().isEmpty()) continue;
    double value = 0;
    const bool numeric = vb::parseNumber(piece, value);
    // This comes before the lookup, so even a shift whose own code is "0" is never chosen.
    if (numeric && value <= 0) continue;
    // With shifts "1" and "A", the text "01,0,A" gives "1" then "A": "01" has no exact match but
    // equals 1, "0" is skipped, and "A" is no number and matches by text alone. A piece given
    // twice is listed twice.
    auto it = std::find_if(shifts.begin(), shifts.end(), [&](const QString& e) { return codeOf(e) == piece; });
    if (it == shifts.end() && numeric)
      it = std::find_if(shifts.begin(), shifts.end(), [&](const QString& e) {
        double v = 0;
        return vb::parseNumber(codeOf(e), v) && v == value;
      });
    if (it != shifts.end()) out << *it;
  }
  return out;
}

QString shiftText(const QStringList& entries) {
  QStringList codes;
  for (const QString& e : entries)
    if (e.contains(QLatin1Char('\t'))) codes << codeOf(e);
  return codes.join(QLatin1Char(','));
}

void saveGroupMembers(const QString& group, const QStringList& codes, const QString& savedShifts) {
  // Without a group the clearing step would reach every employee without one.
  if (group.isEmpty()) return;
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // Clearing comes first, so a former member missing from codes ends up without group and shifts,
  // while one still listed gets both back below. An empty codes list just empties the group.
  c.execute(QStringLiteral("UPDATE tRsBasic SET fOther2 = '', fGzCode = '' WHERE fOther2 = ?"), {group});
  for (const QString& code : codes)
    c.execute(QStringLiteral("UPDATE tRsBasic SET fOther2 = ?, fGzCode = ? WHERE fCode = ?"),
              {group, savedShifts, code});
  t.commit();
}

void saveGroupShifts(const QString& briefType, const QString& group, const QString& text) {
  if (group.isEmpty()) return;
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  c.execute(QStringLiteral("UPDATE BriefDetail SET BriefMemo = ? WHERE BriefType = ? AND BriefName = ?"),
            {text, briefType, group});
  // Members are found by the stored group name, so membership changes must be saved before this to
  // be reached.
  c.execute(QStringLiteral("UPDATE tRsBasic SET fGzCode = ? WHERE fOther2 = ?"), {text, group});
  t.commit();
}

}  // namespace zk_Kq_Ocx
