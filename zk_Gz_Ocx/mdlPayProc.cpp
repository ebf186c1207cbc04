/*
 * Maintains the processes in tgzpro, whose codes form a tree by prefix: a process lies under
 * another when its code begins with the other's. Placing, copying, recoding and deletion rest on
 * that rule, the SQL through beginsWith. Rates in tGzTimeWorkUn hang on the process name and a
 * grade instead of the code, so a rename or deletion has to see whether another process still
 * bears the name. Changes that take several statements run in one transaction.
 */
#include "zk_Gz_Ocx/mdlPayProc.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QHash>

namespace zk_Gz_Ocx {

// The caller binds the prefix to the one placeholder, and n must be its length. As a plain
// comparison it treats % or _ in a code as ordinary characters, unlike LIKE.
QString beginsWith(const QString& column, int n) {
  return QStringLiteral("SUBSTR(%1, 1, %2) = ?").arg(column).arg(n);
}

// Running sums give the full code length at each level: "223" yields 2, 4, 7. A character that is
// no digit adds 0 and repeats the length before it.
QList<int> procLevelLengths(const QString& fGx) {
  QList<int> lengths;
  int sum = 0;
  for (const QChar c : fGx) {
    sum += c.isDigit() ? c.digitValue() : 0;
    lengths << sum;
  }
  return lengths;
}

// Walks the levels from the top. With fGx "22", "0102" is accepted if "01" exists, "010" falls
// between lengths 2 and 4, and "01020" is too long and comes back cut to "0102".
ProcCodeCheck checkProcCode(const QString& code, const QString& fGx,
                            const std::function<bool(const QString&)>& exists) {
  ProcCodeCheck out;
  out.code = code;
  if (code.isEmpty()) return out;
  out.result = ProcCodeCheck::Accepted;
  const QList<int> len = procLevelLengths(fGx);
  const int n = int(len.size());
  for (int k = 0; k < n; ++k) {
    if (code.size() > len[k]) {
      if (k == n - 1) break;
      if (!exists(code.left(len[k]))) {
        out.result = ProcCodeCheck::MissingParent;
        out.message = QStringLiteral("上级工序未设定。");
        return out;
      }
    } else if (code.size() == len[k]) {
      out.showCopy = n > 1;
      break;
    } else {
      out.result = ProcCodeCheck::BetweenLevels;
      out.message = QStringLiteral("工序代码错误。工序级别为") + fGx;
      return out;
    }
  }
  // Without levels the limit is 0, so a code that is not empty is too long and is cut to nothing.
  const int last = n > 0 ? len.back() : 0;
  if (code.size() > last) {
    out.result = ProcCodeCheck::TooLong;
    out.message = QStringLiteral("工序代码超出指定长度。");
    out.code = code.left(last);
  }
  return out;
}

std::vector<ProcRow> readProcesses(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, fName, fcontent, fdj FROM tgzpro ORDER BY %1")
                                   .arg(conn.dialect().orderBy(QStringLiteral("fcode"))));
  std::vector<ProcRow> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3]});
  return rows;
}

bool processExists(db::Connection& conn, const QString& code) {
  return !conn.open(QStringLiteral("SELECT fcode FROM tgzpro WHERE fcode = ?"), {code}).EOF_();
}

// Links each row to the nearest earlier process whose code begins its own, climbing from the row
// placed last. For "01", "0102", "02": "0102" goes under "01", then "02" climbs past both to the
// root. Rows must come sorted by code, parents first; a code with no ancestor among them goes to
// the root.
std::vector<ProcNode> placeProcesses(const std::vector<ProcRow>& rows) {
  const QString root = QStringLiteral("B");
  std::vector<ProcNode> nodes;
  QHash<QString, QString> parentOf, codeOf;  // by key
  QString candidate = root;
  for (const ProcRow& r : rows) {
    const QString key = root + r.code;
    // An empty code would take the root's own key, and a repeated one would overwrite the links of
    // the node already placed.
    if (key == root || parentOf.contains(key)) continue;
    while (candidate != root && !r.code.startsWith(codeOf.value(candidate))) candidate = parentOf.value(candidate);
    nodes.push_back({key, candidate, r.code + u'\t' + r.name, candidate == root ? 1 : 3});
    parentOf.insert(key, candidate);
    codeOf.insert(key, r.code);
    candidate = key;
  }
  return nodes;
}

// A copy takes the whole subtree: copying "01" to "03" turns "0102" into "0302". The top process
// gets the new name but the source's content, so the content argument counts only without a copy.
// Prices are not copied.
ProcSave addProcess(db::Connection& conn, const QString& code, const QString& name, const QString& content,
                    const QString& copyFrom) {
  if (processExists(conn, code)) return ProcSave::Exists;
  const QString insert = QStringLiteral("INSERT INTO tgzpro (fcode, fName, fcontent) VALUES (?, ?, ?)");
  if (copyFrom.trimmed().isEmpty()) {
    conn.execute(insert, {code, name, content});
    return ProcSave::Done;
  }
  const int n = int(copyFrom.size());
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fcode, fName, fcontent FROM tgzpro WHERE %1").arg(beginsWith(QStringLiteral("fcode"), n)),
      {copyFrom});
  // The prefix query can return sub-processes alone, so the source itself must turn up before
  // anything is written.
  bool found = false;
  for (; !rs.EOF_() && !found; rs.MoveNext()) found = rs[0].toString() == copyFrom;
  if (!found) return ProcSave::CopyMissing;
  db::Transaction t = conn.begin();
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    const QString from = rs[0].toString();
    if (from == copyFrom)
      conn.execute(insert, {code, name, rs[2]});
    else
      conn.execute(insert, {code + from.mid(n), rs[1], rs[2]});
  }
  t.commit();
  return ProcSave::Done;
}

// Writes the process's own row first, then moves the rates if the name changed and recodes what
// lies beneath if the code changed. A selCode that is empty or no longer stored gives a new row
// instead.
ProcSave changeProcess(db::Connection& conn, const QString& selCode, const QString& code, const QString& name,
                       const QString& content) {
  if (code != selCode && processExists(conn, code)) return ProcSave::Exists;
  // A process cannot move beneath itself: its sub-processes would be recoded into a loop.
  if (!selCode.isEmpty() && code != selCode && code.startsWith(selCode)) return ProcSave::UnderItself;
  db::Transaction t = conn.begin();
  db::Recordset old = conn.open(QStringLiteral("SELECT fName FROM tgzpro WHERE fcode = ?"), {selCode});
  if (selCode.isEmpty() || old.EOF_()) {
    conn.execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName, fcontent) VALUES (?, ?, ?)"), {code, name, content});
  } else {
    conn.execute(QStringLiteral("UPDATE tgzpro SET fcode = ?, fName = ?, fcontent = ? WHERE fcode = ?"),
                 {code, name, content, selCode});
    const QString oldName = old[0].toString();
    if (oldName != name) {
      // The rates follow the name; another process that keeps the old name keeps its rates.
      conn.execute(QStringLiteral("INSERT INTO tGzTimeWorkUn (fProName, flevel, fje) "
                                  "SELECT ?, u.flevel, u.fje FROM tGzTimeWorkUn u WHERE u.fProName = ? "
                                  "AND NOT EXISTS (SELECT 1 FROM tGzTimeWorkUn v WHERE v.fProName = ? "
                                  "AND v.flevel = u.flevel)"),
                   {name, oldName, name});
      // Must follow the update of tgzpro, or the renamed process would still count as a holder of
      // the old name and its old rates would stay.
      conn.execute(QStringLiteral("DELETE FROM tGzTimeWorkUn WHERE fProName = ? "
                                  "AND NOT EXISTS (SELECT 1 FROM tgzpro WHERE fName = ?)"),
                   {oldName, oldName});
    }
  }
  // With "01" changed to "05", n is 2 and "0102" becomes "05" plus the text from position 3:
  // "0502". The process's own row already has the new code, which does not begin with the old one,
  // so it is not recoded twice.
  if (!selCode.isEmpty() && code != selCode) {
    const int n = int(selCode.size());
    const struct {
      const char* table;
      const char* column;
    } recoded[] = {{"tgzpro", "fcode"}, {"tGzTut", "fprocode"}, {"tGzTimeWork", "fProCode"}};
    for (const auto& r : recoded) {
      const QString col = QString::fromLatin1(r.column);
      conn.execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                       .arg(QString::fromLatin1(r.table), col,
                            conn.dialect().concat({QStringLiteral("?"), QStringLiteral("SUBSTR(%1, %2)").arg(col).arg(n + 1)}), beginsWith(col, n)),
                   {code, selCode});
    }
  }
  t.commit();
  return ProcSave::Done;
}

// The process itself counts too, as its code begins with itself.
bool hasProcessesUnder(db::Connection& conn, const QString& code) {
  return !conn.open(QStringLiteral("SELECT fcode FROM tgzpro WHERE %1").arg(beginsWith(QStringLiteral("fcode"), int(code.size()))),
                    {code})
              .EOF_();
}

bool deleteProcess(db::Connection& conn, const QString& selCode) {
  // An empty code begins every code: nothing selected must delete nothing.
  if (selCode.isEmpty()) return false;
  const int n = int(selCode.size());
  const QString under = beginsWith(QStringLiteral("fcode"), n);
  db::Transaction t = conn.begin();
  conn.execute(QStringLiteral("DELETE FROM tGzTut WHERE %1").arg(beginsWith(QStringLiteral("fprocode"), n)), {selCode});
  conn.execute(QStringLiteral("DELETE FROM tGzTimeWork WHERE %1").arg(beginsWith(QStringLiteral("fProCode"), n)),
               {selCode});
  // Must run before the rows leave tgzpro, because the names are read there. A rate stays when a
  // process outside the subtree bears the same name, which the NOT around the prefix test finds.
  conn.execute(QStringLiteral("DELETE FROM tGzTimeWorkUn WHERE fProName IN (SELECT fName FROM tgzpro WHERE %1) "
                              "AND NOT EXISTS (SELECT 1 FROM tgzpro p WHERE p.fName = tGzTimeWorkUn.fProName "
                              "AND NOT (%2))")
                   .arg(under, beginsWith(QStringLiteral("p.fcode"), n)),
               {selCode, selCode});
  conn.execute(QStringLiteral("DELETE FROM tgzpro WHERE %1").arg(under), {selCode});
  t.commit();
  return true;
}

QString deleteLogLine(const QString& code, const QString& name) {
  return QStringLiteral("删除工序[-") + code + u'-' + name + u']';
}

void writeOperationLog(const QString& text) { zk_Rs_Ocx::writeLog(gzControl(QStringLiteral("zkUser1")), gz(), text); }

void setProcessPrice(db::Connection& conn, const QString& code, const vb::Variant& price) {
  conn.execute(QStringLiteral("UPDATE tgzpro SET fdj = ? WHERE fcode = ?"), {price, code});
}

QStringList readGradeNames(db::Connection& conn) {
  const QString type = zk_Rs_Ocx::getFieldBriefType(conn, QStringLiteral("tRsBasic"), QStringLiteral("fGzname"));
  QStringList names;
  if (type.isEmpty()) return names;
  db::Recordset rs = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                   conn.dialect().orderBy(QStringLiteral("BriefCode")),
                               {type});
  for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString();
  return names;
}

// A null rate reads as zero, which saveRates does not store again.
std::vector<Rate> readRates(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT fProName, flevel, fje FROM tGzTimeWorkUn"));
  std::vector<Rate> rates;
  for (; !rs.EOF_(); rs.MoveNext())
    rates.push_back({rs[0].toString(), rs[1].toString(), rs[2].isNull() ? vb::Currency{} : rs[2].toCurrency()});
  return rates;
}

// Replaces the whole table: a rate that is missing from the list, zero or negative is gone
// afterwards. The kept columns are taken before the delete, while the old rows still exist, and
// restored once the new rows are in.
void saveRates(db::Connection& conn, const std::vector<Rate>& rates) {
  db::Transaction t = conn.begin();
  // A rate keeps, by its process and grade, the values of columns this window does not know.
  const db::KeptColumns kept(conn, QStringLiteral("tGzTimeWorkUn"), {QStringLiteral("fProName"), QStringLiteral("flevel")},
                             {QStringLiteral("fje")});
  conn.execute(QStringLiteral("DELETE FROM tGzTimeWorkUn"));
  for (const Rate& r : rates)
    if (r.fje > vb::Currency{})
      conn.execute(QStringLiteral("INSERT INTO tGzTimeWorkUn (fProName, flevel, fje) VALUES (?, ?, ?)"),
                   {r.proName, r.level, r.fje});
  kept.restore(conn);
  t.commit();
}

}  // namespace zk_Gz_Ocx
