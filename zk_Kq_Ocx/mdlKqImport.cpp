#include "zk_Kq_Ocx/mdlKqImport.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zk_Kq_Ocx {

namespace {

int whole(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  const double d = vb::Val(v.toString());
  return std::isfinite(d) ? int(std::clamp(std::round(d), -32768.0, 32767.0)) : 0;
}

}  // namespace

std::vector<LayoutRow> loadFileLayout() {
  std::vector<LayoutRow> rows;
  db::Recordset rs = kqConn().open(QStringLiteral(
      "SELECT fItemName, fItemCode, fTimeSet, fBegin, fEnd, fSequence FROM tKq_Data_InputSet ORDER BY fSequence, ") +
      kqConn().dialect().orderBy(QStringLiteral("fItemCode")));
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({rs[0].toString(), rs[1].toString(), rs[2].toString(), whole(rs[3]), whole(rs[4]), whole(rs[5])});
  return rows;
}

void saveFileLayout(const std::vector<LayoutRow>& rows, const QString& dateFormat, const QString& timeFormat) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  for (const LayoutRow& r : rows) {
    const QString key = r.key.toLower();
    if (key == QLatin1String("fdate") || key == QLatin1String("ftime1"))
      c.execute(QStringLiteral("UPDATE tKq_Data_InputSet SET fBegin = ?, fEnd = ?, fSequence = ?, fTimeSet = ?"
                               " WHERE fItemCode = ?"),
                {r.begin, r.end, r.sequence, key == QLatin1String("fdate") ? dateFormat : timeFormat, r.key});
    else
      c.execute(QStringLiteral("UPDATE tKq_Data_InputSet SET fBegin = ?, fEnd = ?, fSequence = ? WHERE fItemCode = ?"),
                {r.begin, r.end, r.sequence, r.key});
  }
  t.commit();
}

QStringList clockChoices() {
  QStringList items;
  db::Recordset rs = kqConn().open(QStringLiteral("SELECT fCode, fLocation FROM tKq_Machine ORDER BY fAutoID"));
  for (; !rs.EOF_(); rs.MoveNext())
    items << vb::Variant(vb::Val(rs[0].toString())).toString() + u'\t' + rs[1].toString();
  return items;
}

void savePunches(const std::vector<SavedPunch>& punches, const QString& userName) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  QSet<QString> days;
  for (const SavedPunch& p : punches) {
    const QString day = p.code + u'\x1f' + p.date.toString(Qt::ISODate);
    if (days.contains(day)) continue;
    days.insert(day);
    c.execute(QStringLiteral("DELETE FROM tKq_Data WHERE fCode = ? AND fDate = ?"), {p.code, p.date});
  }
  // The shift item of a file is not used by the run; it is kept to its column's size so a
  // long one neither refuses the whole file on a server nor overfills the column.
  for (const SavedPunch& p : punches)
    c.execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fNum, fUserName) VALUES (?, ?, ?, ?, ?)"),
              {p.code, p.date, p.time, vb::getLeftByte(p.shift, 10), userName});
  t.commit();
}

}  // namespace zk_Kq_Ocx
