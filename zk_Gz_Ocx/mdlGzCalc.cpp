#include "zk_Gz_Ocx/mdlGzCalc.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zk_Gz_Ocx {

namespace {

constexpr double kMin = -99999999, kMax = 999999999;
const QString kChangeFunction = QStringLiteral("GzChange");

// The unit of fcl in ten-thousandths; 0 for no unit.
int64_t unitRaw(int fcl) {
  static const int64_t units[] = {100, 1000, 10000, 100000, 1000000};
  return fcl >= 0 && fcl <= 4 ? units[fcl] : 0;
}

std::optional<vb::Currency> currencyOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  if (v.type() == vb::VarType::Currency || v.type() == vb::VarType::Long) return v.toCurrency();
  if (v.type() == vb::VarType::Double) {
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::fabs(d) > 9e14) return std::nullopt;
    return vb::Currency::fromDouble(d);
  }
  vb::Currency c;
  if (!vb::Currency::parse(v.toString(), c)) return std::nullopt;
  return c;
}

// A value as the cell's own: a formula of the cell goes, and a column formula is outvoted
// by a constant one. text: put as typed text (a number cell reads the number in it).
void putValue(grid::Grid* g, int col, int row, const vb::Variant& v, bool text) {
  if (!g->Formula(col, row).isEmpty()) g->setFormula(col, row, QString());
  if (!g->Formula(col, row).isEmpty()) {
    QString s = v.isEmpty() || v.isNull() ? QString() : v.toString();
    double n = 0;
    const bool quoted = s.isEmpty() || !vb::parseNumber(s, n) || g->GetCellType(col, row) == grid::CellType::Edit;
    g->setFormula(col, row, quoted ? QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"') : s);
    return;
  }
  if (text) g->SetText(col, row, v.isEmpty() || v.isNull() ? QString() : v.toString());
  else g->SetValue(col, row, v);
}

// The employees' piece or time pay of the period, by code; one statement.
QHash<QString, vb::Currency> workSums(db::Connection& conn, const QString& table, const QDate& from, const QDate& to) {
  QHash<QString, vb::Currency> sums;
  db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, SUM(fje) FROM %1 WHERE SUBSTR(fDate, 1, 10) >= ? AND "
                                              "SUBSTR(fDate, 1, 10) <= ? GROUP BY fcode")
                                   .arg(table),
                               {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
  for (; !rs.EOF_(); rs.MoveNext())
    if (const auto c = currencyOf(rs[1])) sums.insert(rs[0].toString(), *c);
  return sums;
}

struct RangeLine {
  vb::Currency bottom, top;
  QString value;
};

// The range stage: assignments by item name, each over all employees; lines by
// ascending lower bound.
void rangeStage(db::Connection& conn, SalarySheet& sheet, const QStringList& codes) {
  const qlonglong code = sheet.payCode.toLongLong();
  std::vector<std::pair<QString, QString>> assignments;
  {
    db::Recordset rs = conn.open(QStringLiteral("SELECT frail, fproject FROM tgzgsb WHERE fGzCode = ?"), {code});
    for (; !rs.EOF_(); rs.MoveNext()) assignments.emplace_back(rs[0].toString(), rs[1].toString());
  }
  // One order on both engines, whatever each returns: by the item's name, character by
  // character, as SQLite reads them by the table's key. A source that is range-valued itself
  // is read as this order leaves it.
  std::stable_sort(assignments.begin(), assignments.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (assignments.empty()) return;
  QHash<QString, std::vector<RangeLine>> lines;
  {
    db::Recordset rs = conn.open(
        QStringLiteral("SELECT fName, fbottom, ftop, fformula FROM tgzgs WHERE fGzCode = ? ORDER BY fbottom"), {code});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const auto b = currencyOf(rs[1]), t = currencyOf(rs[2]);
      if (!b || !t) continue;
      lines[rs[0].toString()].push_back({*b, *t, rs[3].isNull() ? QString() : rs[3].toString()});
    }
  }
  QHash<QString, QString> startDates;
  bool startsRead = false;
  const int rows = int(codes.size());
  for (const auto& [item, source] : assignments) {
    QString name = item;
    const int col = sheet.FindGzRail(conn, 0, name);
    if (col < 0) continue;
    const bool text = sheet.items[size_t(col - 1)].text();
    // The source of every row first: its values as they stand before this assignment.
    std::vector<double> v(size_t(rows), 0.0);
    static const QStringList markers = {QStringLiteral("[工龄1]"), QStringLiteral("[工龄2]"), QStringLiteral("[工龄3]"),
                                        QStringLiteral("[工龄4]"), QStringLiteral("[工龄5]")};
    if (markers.contains(source)) {
      if (!startsRead) {
        startsRead = true;
        db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fSpday FROM tRsBasic"));
        for (; !rs.EOF_(); rs.MoveNext())
          if (!startDates.contains(rs[0].toString())) startDates.insert(rs[0].toString(), rs[1].toString());
      }
      const int measure = source.mid(source.size() - 2, 1).toInt();
      for (int r = 1; r <= rows; ++r)
        v[size_t(r - 1)] = getSeniority(startDates.value(codes[r - 1]), measure, sheet.salaryMonth, sheet.periodEnd);
    } else {
      QString src = source;
      const int sc = sheet.FindGzRail(conn, 0, src);
      if (sc < 0) continue;
      for (int r = 1; r <= rows; ++r) v[size_t(r - 1)] = sheet.Grid1->number(sc, r);
    }
    const std::vector<RangeLine>& ls = lines[item];
    for (int r = 1; r <= rows; ++r) {
      const RangeLine* hit = nullptr;
      vb::Currency x;
      bool inRange = std::isfinite(v[size_t(r - 1)]) && std::fabs(v[size_t(r - 1)]) < 9e14;
      if (inRange) x = vb::Currency::fromDouble(v[size_t(r - 1)]);
      for (const RangeLine& l : ls) {
        if (!inRange || l.bottom > x) break;
        if (x <= l.top) {
          hit = &l;
          break;
        }
      }
      if (!hit) {
        putValue(sheet.Grid1, col, r, text ? vb::Variant(QString()) : vb::Variant(0.0), text);
        continue;
      }
      const QString f = hit->value.trimmed();
      if (f.isEmpty()) continue;
      double number = 0;
      if (vb::parseNumber(f, number)) {
        putValue(sheet.Grid1, col, r, f, true);
        continue;
      }
      QString expr = f;
      if (sheet.itemRefsToCells(expr, r)) sheet.Grid1->setFormula(col, r, expr);
    }
  }
}

// f without the wrapping a run gave it, "(inner)" followed by suffix: a repeated run wraps
// the inner formula again, never its own wrapping.
QString unwrapped(const QString& f, const QString& suffix) {
  if (f.size() > suffix.size() + 2 && f.startsWith(QLatin1Char('(')) && f.endsWith(QStringLiteral(")") + suffix))
    return f.mid(1, f.size() - suffix.size() - 2);
  return f;
}

// The change rule over a formula: its value less the largest multiple of the unit.
QString changeOf(const QString& f, int fcl) {
  static const QRegularExpression wrapped(QStringLiteral("^%1\\(\\((.*)\\),\\d\\)$").arg(kChangeFunction));
  const QRegularExpressionMatch m = wrapped.match(f);
  return QStringLiteral("%1((%2),%3)").arg(kChangeFunction, m.hasMatch() ? m.captured(1) : f).arg(fcl);
}

void showNotice(const QStringList& lines) {
  if (lines.isEmpty()) return;
  com::Control* notice = gzControl(QStringLiteral("zkInform1"));
  if (!notice) return;
  notice->setProp(QStringLiteral("Language"), int(gz().Language));
  notice->call(QStringLiteral("Refresh"), {});
  notice->setProp(QStringLiteral("textCHG"), lines.join(QStringLiteral("\r\n")));
  notice->call(QStringLiteral("show"), {});
}

// A run starts from what the employee rows show, as on a fresh load of the stored month:
// the formulas an earlier run left (lines, range values, a grade amount under a line, the
// carry and the change rule) would outvote a changed definition or a grade amount, and an
// error value is stored as Null, so it loads empty.
void dropEarlierRun(SalarySheet& sheet) {
  grid::Grid* g = sheet.Grid1;
  g->sheet().calculate();
  const int rows = sheet.employeeRows();
  const int items = int(sheet.items.size());
  for (int c = 1; c <= items; ++c) {
    if (!g->ColumnFormula(c).isEmpty()) g->setFormula(c, -1, QString());
    for (int r = 1; r <= rows; ++r)
      if (g->HasOwnFormula(c, r)) g->setFormula(c, r, QString());
  }
  for (int c = 1; c <= items; ++c)
    for (int r = 1; r <= rows; ++r)
      if (g->isError(c, r)) g->SetValue(c, r, vb::Variant());
}

void runStages(db::Connection& conn, SalarySheet& sheet, const QDate& periodStart, CalcOutcome& out) {
  grid::Grid* g = sheet.Grid1;
  dropEarlierRun(sheet);
  g->registerFunction(kChangeFunction, [](const std::vector<vb::Variant>& args, const grid::CallContext&) {
    if (args.size() < 2 || args[0].isEmpty() || args[0].isNull()) return vb::Variant();
    return vb::Variant(smallChange(vb::Currency::fromDouble(args[0].toDouble()), int(std::lround(args[1].toDouble()))));
  });

  fillGradeAmounts(conn, sheet);
  sheet.inCalcRun = true;
  try {
    sheet.applyFormulaLines(conn);
  } catch (...) {
    sheet.inCalcRun = false;
    throw;
  }
  sheet.inCalcRun = false;

  const int rows = sheet.employeeRows();
  QStringList codes;
  for (int r = 1; r <= rows; ++r) codes << sheet.Grid2->GetText(1, r);

  // Piece and time pay replace whatever formula the cell had, 0 included.
  const struct {
    int mode;
    const char* table;
  } works[] = {{7, "tGzTut"}, {8, "tGzTimeWork"}};
  for (const auto& w : works) {
    QString name;
    const int col = sheet.FindGzRail(conn, w.mode, name);
    if (col < 0 || rows == 0) continue;
    const QHash<QString, vb::Currency> sums = workSums(conn, QString::fromLatin1(w.table), periodStart, sheet.periodEnd);
    g->setFormula(col, -1, QString());
    for (int r = 1; r <= rows; ++r) putValue(g, col, r, sums.value(codes[r - 1]).toDouble(), false);
  }

  rangeStage(conn, sheet, codes);

  QString changeName, netName;
  const int c3 = sheet.FindGzRail(conn, 3, changeName);
  const int c4 = sheet.FindGzRail(conn, 4, netName);
  db::Recordset tb = conn.open(QStringLiteral("SELECT fcl FROM tgzb WHERE fcode = ?"), {sheet.payCode.toLongLong()});
  if (!tb.EOF_() && c3 >= 0 && rows > 0) {
    const int u = tb[0].isNull() ? 0 : int(vb::Val(tb[0].toString()));
    if (u >= 1 && c4 >= 0) {
      if (!sheet.hasFormulaLine(c4)) {
        out.notice << QStringLiteral("实发栏[%1]没有计算公式, 未加上月存零。").arg(netName);
      } else {
        const QDate prev = sheet.salaryMonth.addMonths(-1);
        QHash<QString, vb::Currency> carry;
        const QString table = db::checkName(gzbTableName(sheet.payCode));
        const QString changeColumn = QStringLiteral("Col%1").arg(sheet.items[size_t(c3 - 1)].fNum);
        // A data table out of step with the items has no change column: no carry.
        if (conn.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).fieldIndex(changeColumn) >= 0) {
          db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, %1 FROM %2 WHERE fNy = ?").arg(changeColumn, table),
                                       {prev.toString(QStringLiteral("yyyyMM"))});
          for (; !rs.EOF_(); rs.MoveNext())
            if (!carry.contains(rs[0].toString())) carry.insert(rs[0].toString(), currencyOf(rs[1]).value_or(vb::Currency{}));
        }
        const int h = sheet.helperColumn(QStringLiteral("carry"));
        for (int r = 1; r <= rows; ++r) g->SetValue(h, r, carry.value(codes[r - 1]).toDouble());
        // The line's formula, and every row's own one (a range value): each adds the row's
        // carry once, however often the run is repeated. A line in error carries nothing.
        const QString carried = QStringLiteral("+%1#").arg(columnLetters(h));
        const QString netFormula = g->ColumnFormula(c4);
        if (!netFormula.isEmpty()) g->setFormula(c4, -1, QStringLiteral("(%1)").arg(netFormula) + carried);
        for (int r = 1; r <= rows; ++r)
          if (g->HasOwnFormula(c4, r))
            g->setFormula(c4, r, QStringLiteral("(%1)").arg(unwrapped(g->Formula(c4, r), carried)) + carried);
      }
    }
    if (u >= 0 && u <= 4) {
      // The change rule holds on every row: the line's formula, a row's own formula (a range
      // expression or value) and a plain value alike.
      const QString changeFormula = g->ColumnFormula(c3);
      if (!changeFormula.isEmpty()) g->setFormula(c3, -1, changeOf(changeFormula, u));
      std::vector<std::optional<vb::Currency>> values;
      values.resize(size_t(rows));
      // Every row read before any is written.
      if (changeFormula.isEmpty())
        for (int r = 1; r <= rows; ++r)
          if (!g->HasOwnFormula(c3, r) && !g->GetText(c3, r).isEmpty() && !g->isError(c3, r))
            values[size_t(r - 1)] = vb::Currency::fromDouble(g->number(c3, r));
      for (int r = 1; r <= rows; ++r) {
        if (g->HasOwnFormula(c3, r)) g->setFormula(c3, r, changeOf(g->Formula(c3, r), u));
        else if (values[size_t(r - 1)]) g->SetValue(c3, r, smallChange(*values[size_t(r - 1)], u).toDouble());
      }
    }
  }

  sheet.setFooterTotals();

  // One notice for the run: unknown words, then values the columns cannot hold.
  QStringList notice;
  notice << sheet.unknownNotice();
  QStringList outside;
  for (int c = 1; c <= int(sheet.items.size()); ++c) {
    if (sheet.items[size_t(c - 1)].text()) continue;
    for (int r = 1; r <= rows; ++r) {
      const double x = g->number(c, r);
      if (x < kMin || x > kMax)
        outside << QStringLiteral("%1 %2 %3").arg(codes[r - 1], sheet.items[size_t(c - 1)].name, g->GetText(c, r));
    }
  }
  if (!outside.isEmpty()) notice << QStringLiteral("以下数值超出 -99999999 至 999999999 的范围:") << outside;
  out.notice = notice + out.notice;
}

}  // namespace

vb::Currency smallChange(vb::Currency v, int fcl) {
  const int64_t unit = unitRaw(fcl);
  if (unit == 0) return v;
  int64_t q = v.tenThousandths / unit;
  if (v.tenThousandths % unit != 0 && v.tenThousandths < 0) --q;
  return vb::Currency::fromRaw(v.tenThousandths - q * unit);
}

void fillGradeAmounts(db::Connection& conn, SalarySheet& sheet) {
  const int rows = sheet.employeeRows();
  if (rows == 0) return;
  // item -> grade -> amount; the first row of an item and grade counts.
  QHash<QString, QHash<QString, vb::Currency>> amounts;
  {
    db::Recordset rs = conn.open(QStringLiteral("SELECT frail, flevel, fje FROM tGzGrade WHERE fGzCode = ?"),
                                 {sheet.payCode.toLongLong()});
    for (; !rs.EOF_(); rs.MoveNext()) {
      QHash<QString, vb::Currency>& byGrade = amounts[rs[0].toString()];
      const auto c = currencyOf(rs[2]);
      if (c && !byGrade.contains(rs[1].toString())) byGrade.insert(rs[1].toString(), *c);
    }
  }
  std::vector<int> graded;
  for (int c = 1; c <= int(sheet.items.size()); ++c)
    if (amounts.contains(sheet.Grid1->GetText(c, 0))) graded.push_back(c);
  if (graded.empty()) return;
  QHash<QString, QString> grades;
  {
    db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fGzName FROM tRsBasic"));
    for (; !rs.EOF_(); rs.MoveNext())
      if (!grades.contains(rs[0].toString())) grades.insert(rs[0].toString(), rs[1].isNull() ? QString() : rs[1].toString());
  }
  grid::Grid* g = sheet.Grid1;
  for (int c : graded) {
    const QHash<QString, vb::Currency>& byGrade = amounts[g->GetText(c, 0)];
    // Every row read before any is written: a written amount is no input of this stage.
    std::vector<std::optional<vb::Currency>> put;
    put.resize(size_t(rows));
    for (int r = 1; r <= rows; ++r) {
      if (g->number(c, r) != 0) continue;
      const auto grade = grades.constFind(sheet.Grid2->GetText(1, r));
      if (grade == grades.constEnd()) continue;
      const auto amount = byGrade.constFind(*grade);
      if (amount != byGrade.constEnd()) put[size_t(r - 1)] = *amount;
    }
    for (int r = 1; r <= rows; ++r)
      if (put[size_t(r - 1)]) putValue(g, c, r, put[size_t(r - 1)]->toDouble(), false);
  }
}

CalcOutcome calcSalary(db::Connection& conn, SalarySheet& sheet, const QDate& periodStart, bool* calculating) {
  CalcOutcome out;
  // Restores the window's state on every path, an exception included.
  struct Guard {
    SalarySheet& s;
    bool* calc;
    bool hidden1, hidden2;
    ui::WaitCursor wait;
    Guard(SalarySheet& sheet, bool* c) : s(sheet), calc(c), hidden1(sheet.Grid1->isHidden()), hidden2(sheet.Grid2->isHidden()) {
      if (calc) *calc = true;
      s.Grid1->hide();
      s.Grid2->hide();
    }
    ~Guard() {
      s.Grid1->setHidden(hidden1);
      s.Grid2->setHidden(hidden2);
      if (calc) *calc = false;
    }
  };
  {
    Guard guard(sheet, calculating);
    try {
      runStages(conn, sheet, periodStart, out);
    } catch (const std::exception& e) {
      out.ok = false;
      out.error = db::userText(e);
    }
  }
  if (!out.ok) {
    const QString text = QStringLiteral("计算工资时数据库出错:\r\n") + out.error;
    if (sheet.message) sheet.message(text);
    else showMessage(text, 16);
    return out;
  }
  showNotice(out.notice);
  return out;
}

}  // namespace zk_Gz_Ocx
