#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Errors.h"
#include "vb/Strings.h"
#include "zk_Brief/listLayout.h"
#include "zk_Brief/mdlTableSet.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace zk_Rs_Ocx {

namespace {

// Holds the grid's painting for a scope.
class HeldPaint {
 public:
  explicit HeldPaint(grid::Grid& g) : grid_(g), was_(g.Redraw()) { grid_.setRedraw(false); }
  ~HeldPaint() { grid_.setRedraw(was_); }
  HeldPaint(const HeldPaint&) = delete;
  HeldPaint& operator=(const HeldPaint&) = delete;

 private:
  grid::Grid& grid_;
  bool was_;
};

QStringList splitColumns(const QString& columns) {
  QStringList names;
  for (const QString& n : columns.split(u',', Qt::SkipEmptyParts))
    if (!n.trimmed().isEmpty()) names << n.trimmed();
  return names;
}

// Names from the caller's list, checked and quoted.
QString quotedList(const db::Dialect& d, const QStringList& names) {
  QStringList q;
  for (const QString& n : names) q << d.quote(n);
  return q.join(u", ");
}

QString withCondition(const QString& condition) {
  // Parenthesised: an "or" in the condition must not reach other employees' rows.
  return condition.trimmed().isEmpty() ? QString() : QStringLiteral(" and (") + condition + u')';
}

QString trimmedLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i);
}

// What the grid column gives the table column: the cell's value in the column's kind.
// Throws (vb::Error) when the column cannot take it.
vb::Variant storedValue(const grid::Grid& g, int col, int row, const db::Field& f) {
  const QString text = g.GetText(col, row);
  switch (f.type) {
    case db::ColKind::Text:
      return f.definedSize > 0 ? vb::getLeftByte(text, f.definedSize) : text;
    case db::ColKind::Memo:
      return text;
    default:
      break;
  }
  if (text.trimmed().isEmpty()) return vb::Variant::null();
  vb::Variant v = g.Value(col, row);
  if (v.isEmpty() || v.isNull()) v = text;
  if (v.type() == vb::VarType::String) v = v.toString().trimmed();
  switch (f.type) {
    case db::ColKind::Byte: {
      const int n = vb::CInt(v);
      if (n < 0 || n > 255) throw vb::Overflow();
      return int64_t(n);
    }
    case db::ColKind::Integer: return int64_t(vb::CInt(v));
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: return int64_t(vb::CLng(v));
    case db::ColKind::Double: return vb::CDbl(v);
    case db::ColKind::Currency: return vb::CCur(v);
    case db::ColKind::Date: return vb::CDate(v);
    case db::ColKind::Boolean: return vb::CBool(v);
    default: throw vb::TypeMismatch();  // no bytes from a grid cell
  }
}

}  // namespace

QString getFieldCaption(db::Connection& conn, const QString& table, const QString& column, int language) {
  const db::Dialect& d = conn.dialect();
  db::Recordset rs = conn.open(QStringLiteral("select %1 as Caption from RptListDetail where %2 and %3")
                                   .arg(zk_Brief::captionColumnOf(language), d.equalsNoCase(QStringLiteral("fTable")),
                                        d.equalsNoCase(QStringLiteral("FieldName"))),
                               {table, column});
  if (rs.EOF_()) return QStringLiteral("\t");
  return rs[0].toString();
}

QString getFieldBriefType(db::Connection& conn, const QString& table, const QString& column) {
  const db::Dialect& d = conn.dialect();
  db::Recordset rs = conn.open(QStringLiteral("select FieldBriefType from RptListDetail where %1 and %2")
                                   .arg(d.equalsNoCase(QStringLiteral("fTable")),
                                        d.equalsNoCase(QStringLiteral("FieldName"))),
                               {table, column});
  return rs.EOF_() ? QString() : rs[0].toString();
}

void pinCodeNameColumns(db::Connection& conn, const QString& table) {
  conn.tolerant([&] {
    const db::Dialect& d = conn.dialect();
    db::Recordset rs = conn.open(
        QStringLiteral("select FieldID, FieldName, FieldSelected from RptListDetail where %1 and %2 in ('fcode', "
                       "'fname') order by FieldID")
            .arg(d.equalsNoCase(QStringLiteral("fTable")), d.lower(QStringLiteral("FieldName"))),
        {table});
    const QString update = QStringLiteral("update RptListDetail set FieldID=?, FieldSelected=1 where %1 and FieldName=?")
                               .arg(d.equalsNoCase(QStringLiteral("fTable")));
    for (int k = 0; k < 2 && !rs.EOF_(); ++k, rs.MoveNext()) {
      const QString name = rs[QStringLiteral("FieldName")].toString();
      const bool isCode = name.toLower() == u"fcode";
      const bool isName = name.toLower() == u"fname";
      const int id = k == 0 ? (isCode ? -2 : -1) : (isName ? -1 : -2);
      conn.execute(update, {id, table, name});
    }
  });
}

QString setupGridColumns(db::Connection& conn, const QString& table, grid::Grid& grid, bool codeNameFirst,
                         int firstCol, int language) {
  firstCol = std::max(firstCol, 0);
  auto nameList = [](const std::vector<zk_Brief::ListField>& fields) {
    QStringList names;
    for (const zk_Brief::ListField& f : fields) names << f.name;
    return names.join(u',');
  };
  std::vector<zk_Brief::ListField> fields = zk_Brief::readListFields(conn, table, language);
  QString list = nameList(fields);
  if (codeNameFirst && list.left(11).toLower() != u"fcode,fname") {
    pinCodeNameColumns(conn, table);
    fields = zk_Brief::readListFields(conn, table, language);
    list = nameList(fields);
  }

  HeldPaint held(grid);
  grid.setMaxRows(0);
  grid.setMaxCols(std::max(firstCol + int(fields.size()) - 1, 0));
  grid.setRowHeight(-1, 10.5);
  grid.setRowHeight(0, 20);
  for (int k = 0; k < int(fields.size()); ++k) {
    const zk_Brief::ListField& f = fields[size_t(k)];
    const int c = firstCol + k;
    grid.SetText(c, 0, f.caption);
    grid.setColWidth(c, f.width);
    grid::Style st;
    if (f.dataType == zk_Brief::kTypeNumber) {
      st.mask = grid::Style::FType | grid::Style::FDecimals;
      st.type = grid::CellType::Float;
      st.decimals = int8_t(std::clamp(f.decimals, 0, 15));
    } else if (f.dataType == zk_Brief::kTypeInteger) {
      st.mask = grid::Style::FType;
      st.type = grid::CellType::Integer;
    } else {
      st.mask = grid::Style::FType | grid::Style::FHAlign | grid::Style::FWrap;
      st.type = grid::CellType::Edit;
      st.hAlign = grid::AlignLeft;
      st.wrap = true;
    }
    grid.setStyle(grid::CellRange{c, -1, c, -1}, st);
  }
  grid.setLock(grid::CellRange{-1, -1, -1, -1}, true);
  return list;
}

QString qualifyFieldList(const QString& alias, const QString& list) {
  const QStringList names = splitColumns(list);
  if (names.isEmpty()) return {};
  // An alias that already ends in a point gets no second one.
  const QString prefix = alias.isEmpty() || alias.endsWith(u'.') ? alias : alias + u'.';
  QStringList out;
  for (const QString& n : names) out << prefix + n;
  return out.join(u',');
}

QString qualifyFilter(const QString& text, const QString& alias, bool andTerms) {
  if (text.isEmpty() || alias.isEmpty()) return {};
  const QString prefix = u' ' + alias + (alias.contains(u'.') ? QString() : QStringLiteral("."));

  // Lower case outside quoted literals; a literal's letters are values.
  QString t;
  t.reserve(text.size());
  bool quoted = false;
  for (const QChar ch : text) {
    if (ch == u'\'') quoted = !quoted;
    t += quoted || ch == u'\'' ? ch : ch.toLower();
  }

  const QString sep = andTerms ? QStringLiteral(" and ") : QStringLiteral(",");
  auto findSep = [&](qsizetype from) -> qsizetype {
    bool inLiteral = false;
    for (qsizetype i = from; i < t.size(); ++i) {
      if (t[i] == u'\'') inLiteral = !inLiteral;
      else if (!inLiteral && QStringView(t).mid(i).startsWith(sep)) return i;
    }
    return -1;
  };

  QString out;
  qsizetype pos = 0;
  while (pos < t.size()) {
    const qsizetype k = findSep(pos);
    if (k >= 0) {
      out += prefix + trimmedLeft(t.mid(pos, k + sep.size() - pos));
      pos = k + sep.size();
    } else {
      const QString last = trimmedLeft(t.mid(pos));
      out += last.startsWith(QStringLiteral("1=")) ? last : prefix + last;
      break;
    }
  }
  return out;
}

void insertGridRow(grid::Grid& grid) {
  const int active = grid.ActiveRow();
  grid.setMaxRows(grid.MaxRows() + 1);
  const int row = grid.MaxRows() == 1 || active == -1 ? 1 : active + 1;
  grid.InsertRows(row, 1);
  grid.SetActiveCell(1, row);
  grid.setFocus();
}

void deleteGridRow(grid::Grid& grid) {
  const int row = grid.ActiveRow();
  if (row <= 0 || row > grid.MaxRows()) return;
  if (showMessage(QStringLiteral("确认：删除第") + QString::number(row) + QStringLiteral("条记录？"),
                  ui::vbYesNo | ui::vbQuestion, QStringLiteral("人事管理")) != ui::vbYes)
    return;
  grid.DeleteRows(row, 1);
  grid.setMaxRows(grid.MaxRows() - 1);
  grid.setFocus();
}

void loadDetailGrid(db::Connection& conn, const QString& staffCode, const QString& table, const QString& columns,
                    grid::Grid& grid, const QString& condition) {
  const db::Dialect& d = conn.dialect();
  const QStringList names = splitColumns(columns);
  QString sql = QStringLiteral("select fOrderID");
  if (!names.isEmpty()) sql += QStringLiteral(", ") + quotedList(d, names);
  sql += QStringLiteral(" from %1 where fCode = ?").arg(d.quote(table)) + withCondition(condition) +
         QStringLiteral(" order by fOrderID");
  db::Recordset rs = conn.open(sql, {staffCode});

  HeldPaint held(grid);
  grid.setMaxRows(0);
  grid.setMaxRows(int(rs.RecordCount()));
  const int cols = std::min(grid.MaxCols(), int(names.size()));
  for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r)
    for (int i = 1; i <= cols; ++i) grid.SetText(i, r, rs[i].toString());
}

bool saveDetailGrid(db::Connection& conn, const QString& staffCode, const QString& table, const QString& columns,
                    grid::Grid& grid, const QString& condition) {
  const QStringList names = splitColumns(columns);
  const int cols = std::min(grid.MaxCols(), int(names.size()));
  auto blank = [&](int col, int row) { return grid.GetText(col, row).trimmed().isEmpty(); };

  // A row whose first cell is empty is skipped; one that still holds data would be lost.
  for (int row = 1; row <= grid.MaxRows(); ++row) {
    if (!blank(1, row)) continue;
    for (int col = 2; col <= grid.MaxCols(); ++col) {
      if (blank(col, row)) continue;
      QString caption = grid.GetText(1, 0).trimmed();
      if (caption.isEmpty()) caption = QStringLiteral("第一栏");
      showMessage(QStringLiteral("第%1条记录的%2不能为空，操作取消！").arg(row).arg(caption), ui::vbExclamation);
      return false;
    }
  }

  try {
    const db::Dialect& d = conn.dialect();
    const QString quotedTable = d.quote(table);
    QStringList used = names.mid(0, cols);
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("delete from %1 where fCode = ?").arg(quotedTable) + withCondition(condition),
                 {staffCode});

    QString list = QStringLiteral("fOrderID");
    if (!used.isEmpty()) list += QStringLiteral(", ") + quotedList(d, used);
    list += QStringLiteral(", fCode");
    const db::Recordset shape = conn.open(QStringLiteral("select %1 from %2 where 1=2").arg(list, quotedTable));
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(quotedTable, list, QStringList(cols + 2, QStringLiteral("?")).join(u", "));
    for (int row = 1; row <= grid.MaxRows(); ++row) {
      if (blank(1, row)) continue;
      db::Params params;
      params.reserve(size_t(cols) + 2);
      params.push_back(row);
      for (int col = 1; col <= cols; ++col) params.push_back(storedValue(grid, col, row, shape.field(col)));
      params.push_back(staffCode);
      conn.execute(insert, params);
    }
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "saveDetailGrid %s: %s\n", qPrintable(table), e.what());
  }
  showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
  return false;
}

}  // namespace zk_Rs_Ocx
