/*
 * Loads and replaces the rows of tKq_Variable, and supplies what goes with them: the content
 * captions, the selected day columns and the tidy form of a typed condition. Rows travel as KqItem
 * values, out through readItems and back through writeItems, which stores the whole list rather
 * than single changes. The database functions run on the connection kqConn() answers at the time
 * of the call.
 */
#include "zk_Kq_Ocx/mdlKqVar.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

namespace zk_Kq_Ocx {

namespace {

QString shortest(double v) { return QString::number(v, 'g', 15); }

}  // namespace

QStringList itemContents() {
  return {QStringLiteral("标准工作时间"), QStringLiteral("实际工作时间"), QStringLiteral("迟到时间"),
          QStringLiteral("早退时间"),     QStringLiteral("迟到+早退"),    QStringLiteral("旷工"),
          QStringLiteral("延时加班时间")};
}

std::vector<KqItem> readItems() {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT fCode, fName, fbc, fOvertime, ftime, fContent, fFilter, fSumType"
                                          " FROM tKq_Variable ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")));
  std::vector<KqItem> items;
  for (; !r.EOF_(); r.MoveNext()) {
    auto t = [&r](const char* col) { return r[QString::fromLatin1(col)].toString(); };
    // Filled by position, so the order must follow KqItem's fields. Val gives 0 for an empty text,
    // so a blank number column loads as 0.
    items.push_back({t("fCode"), t("fName"), t("fbc"), int(vb::Val(t("fOvertime"))), t("ftime"),
                     int(vb::Val(t("fContent"))), t("fFilter"), int(vb::Val(t("fSumType")))});
  }
  return items;
}

void writeItems(const std::vector<KqItem>& items) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // An item keeps, by its code, the values of columns this window does not know.
  const db::KeptColumns kept(c, QStringLiteral("tKq_Variable"), {QStringLiteral("fCode")},
                             {QStringLiteral("fID"), QStringLiteral("fName"), QStringLiteral("fbc"),
                              QStringLiteral("fOvertime"), QStringLiteral("ftime"), QStringLiteral("fContent"),
                              QStringLiteral("fFilter"), QStringLiteral("fSumType")});
  c.execute(QStringLiteral("DELETE FROM tKq_Variable"));
  for (const KqItem& i : items)
    c.execute(QStringLiteral("INSERT INTO tKq_Variable (fCode, fName, fbc, fOvertime, ftime, fContent, fFilter,"
                             " fSumType) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {i.code, i.name, i.shift, i.overtime, i.holiday, i.content, i.filter, i.sumType});
  // After the inserts, because the kept values need the new rows to go back to, and before the
  // commit, so that both stand or fall together.
  kept.restore(c);
  t.commit();
}

std::vector<std::pair<QString, QString>> itemColumns() {
  db::Connection& c = kqConn();
  // The language picks the caption column, FieldName_1 or FieldName_0. A column name cannot be
  // bound, so the choice lets only these two digits into the statement.
  db::Recordset r = c.open(QStringLiteral("SELECT FieldName, FieldName_%1 FROM RptListDetail WHERE %2 AND FieldSelected = 1"
                                          " ORDER BY fieldID, FieldName")
                               .arg(kq().Language == 1 ? 1 : 0)
                               .arg(c.dialect().equalsNoCase(QStringLiteral("ftable"))),
                           {QStringLiteral("tkq_data_day")});
  std::vector<std::pair<QString, QString>> out;
  // Read by position, as the second column's name changes with the language.
  for (; !r.EOF_(); r.MoveNext()) out.emplace_back(r[0].toString(), r[1].toString());
  return out;
}

std::optional<QString> normaliseCondition(const QString& text) {
  // An empty text is a valid answer, unlike nullopt; returning here also keeps at(0) below off an
  // empty string.
  if (text.isEmpty()) return text;
  double v = 0;
  for (const char* op : {"> ", ">=", "< ", "<=", "<>"})
    if (text.startsWith(QLatin1String(op)) && vb::parseNumber(text.mid(2), v))
      return QString::fromLatin1(op) + shortest(v);
  const QChar first = text.at(0);
  // ">5" becomes "> 5" and "=5" becomes "= 5". A text such as ">=x" gets here too and fails, since
  // "=x" is no number.
  if ((first == u'>' || first == u'<' || first == u'=') && vb::parseNumber(text.mid(1), v))
    return QString(first) + QLatin1Char(' ') + shortest(v);
  return std::nullopt;
}

}  // namespace zk_Kq_Ocx
