/*
 * Writes an edited salary month back by comparing three states of each value: what was read, what
 * the sheet shows and what the table holds now. MonthRead::take records the first state right
 * after loading; saveMonthChanges then plans one Target per sheet row, asks about conflicts, and
 * only afterwards opens the transaction, reads the rows again and writes. If the second reading
 * differs from the one the plan was made on, the save is abandoned. After the commit MonthRead is
 * brought up to date, so the next save compares with what this one left.
 */
#include "zk_Gz_Ocx/mdlGzSave.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "vb/Conv.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzMonth.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QSet>

namespace zk_Gz_Ocx {

namespace {

// The month's rows as stored now: per employee the count of rows and the first row's values.
struct Current {
  int count = 0;
  QString name;
  std::vector<vb::Variant> values;  // per item, normalised; Null where the table has no column
};

struct Target {
  int row = 0;
  QString code;
  // Insert writes a whole row, Replace first deletes the employee's rows of the month, Update
  // writes just cols and perhaps the name, Skip writes nothing.
  enum Kind { Skip, Insert, Replace, Update } kind = Skip;
  bool name = false;     // Fname written
  std::vector<int> cols;  // sheet columns written (Update)
};

QString text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

}  // namespace

// Brings stored and shown values to one form so that they can be compared. Null, empty and, for a
// text item, the empty string all become Null; a number becomes Currency, text being read through
// vb::Val first. A numeric 0 stays 0 and is not Null, so clearing a cell that held 0 counts as a
// change.
vb::Variant normalisedValue(bool textItem, const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return vb::Variant::null();
  if (textItem) {
    const QString s = v.toString();
    return s.isEmpty() ? vb::Variant::null() : vb::Variant(s);
  }
  return vb::Variant(vb::Currency::fromDouble(v.isNumeric() ? v.toDouble() : vb::Val(v.toString())));
}

// Null equals only Null; other values are compared by their text, so both sides should have the
// same form.
bool sameValue(const vb::Variant& a, const vb::Variant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.toString() == b.toString();
}

void MonthRead::take(const SalarySheet& sheet, db::Recordset& rs) {
  rows_.clear();
  const size_t n = sheet.items.size();
  std::vector<int> at;
  // An item without a column in the recordset gets index -1 and is recorded as Null.
  for (const SheetItem& it : sheet.items) at.push_back(rs.fieldIndex(QStringLiteral("Col%1").arg(it.fNum)));
  // The recordset may stand past its rows after the sheet was filled from it, so it is rewound.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
    const QString code = text(rs[QStringLiteral("fcode")]);
    Row row;
    row.name = text(rs[QStringLiteral("Fname")]);
    for (size_t c = 0; c < n; ++c) {
      row.stored.push_back(at[c] < 0 ? vb::Variant::null() : normalisedValue(sheet.items[c].text(), rs[at[c]]));
      row.shown.push_back(sheet.cellOut(int(c) + 1, r));
    }
    if (rows_.contains(code)) {
      // The first row's values stay and the employee is only marked; r still advances in the loop,
      // which keeps recordset and sheet rows in step.
      rows_[code].twice = true;
      continue;
    }
    rows_.insert(code, std::move(row));
  }
}

const MonthRead::Row* MonthRead::row(const QString& code) const {
  auto it = rows_.constFind(code);
  return it == rows_.constEnd() ? nullptr : &it.value();
}

void saveMonthChanges(db::Connection& conn, SalarySheet& sheet, MonthRead& read,
                      const std::function<bool(const std::vector<SaveConflict>&)>& keepTheirs) {
  // The table name is spliced into the SQL below and cannot be bound, hence the check.
  const QString table = db::checkName(gzbTableName(sheet.payCode));
  const QString month = sheet.salaryMonth.toString(QStringLiteral("yyyyMM"));
  const db::Dialect& d = conn.dialect();
  const size_t items = sheet.items.size();
  // The items that have a column in the table, by their own column name.
  std::vector<QString> column(items);
  {
    // The condition is never true: the query brings the column names without a row.
    db::Recordset probe = conn.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    for (size_t c = 0; c < items; ++c) {
      const QString name = QStringLiteral("Col%1").arg(sheet.items[c].fNum);
      if (probe.fieldIndex(name) >= 0) column[c] = name;
    }
  }
  QStringList selected = {QStringLiteral("fcode"), QStringLiteral("Fname")};
  std::vector<int> selectedAt(items, -1);
  for (size_t c = 0; c < items; ++c)
    if (!column[c].isEmpty()) {
      // Places 0 and 1 are fcode and Fname. If the first and third of three items have columns,
      // selectedAt becomes 2, -1, 3.
      selectedAt[c] = int(selected.size());
      selected << column[c];
    }
  // Reads the month's rows keyed by employee code. With lock set on PostgreSQL the rows stay
  // locked until the transaction ends, so it is called that way only inside one; SQLite has no FOR
  // UPDATE clause.
  const auto current = [&](bool lock) {
    QHash<QString, Current> now;
    db::Recordset rs = conn.open(QStringLiteral("SELECT %1 FROM %2 WHERE fNy = ?%3")
                                     .arg(selected.join(QStringLiteral(", ")), table,
                                          lock && d.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE")
                                                                                       : QString()),
                                 {month});
    for (; !rs.EOF_(); rs.MoveNext()) {
      Current& cur = now[text(rs[0])];
      // Further rows of an employee only raise the count, which plan turns into a Replace.
      if (++cur.count > 1) continue;
      cur.name = text(rs[1]);
      for (size_t c = 0; c < items; ++c)
        cur.values.push_back(selectedAt[c] < 0 ? vb::Variant::null()
                                               : normalisedValue(sheet.items[c].text(), rs[selectedAt[c]]));
    }
    return now;
  };
  const int rows = sheet.employeeRows();
  grid::Grid& g1 = *sheet.Grid1;
  grid::Grid& g2 = *sheet.Grid2;
  const auto mine = [&](int c, int r) { return normalisedValue(sheet.items[size_t(c - 1)].text(), sheet.cellOut(c, r)); };

  // What to write, against the rows as they are now; conflicts are values the user changed
  // that another station changed to something else since the read.
  const auto plan = [&](const QHash<QString, Current>& now, std::vector<SaveConflict>* conflicts) {
    std::vector<Target> targets;
    QSet<QString> seen;
    for (int r = 1; r <= rows; ++r) {
      Target t;
      t.row = r;
      t.code = g2.GetText(1, r);
      const MonthRead::Row* was = read.row(t.code);
      const auto it = now.constFind(t.code);
      const bool again = seen.contains(t.code);
      seen.insert(t.code);
      if (again || (was && was->twice) || (it != now.constEnd() && it->count > 1)) {
        // Two rows of one employee: the last shown is kept, as one row.
        t.kind = Target::Replace;
      } else if (it == now.constEnd()) {
        // An employee who was never read is new and is inserted even without values.
        bool changed = !was;
        for (int c = 1; c <= int(items) && !changed; ++c) changed = !sameValue(sheet.cellOut(c, r), was->shown[size_t(c - 1)]);
        // A row another station deleted meanwhile comes back only with the user's changes.
        t.kind = changed ? Target::Insert : Target::Skip;
      } else {
        t.kind = Target::Update;
        // The name is written when it differs from the one read, and takes no part in the conflict
        // check.
        t.name = g2.GetText(2, r) != (was ? was->name : it->name);
        for (int c = 1; c <= int(items); ++c) {
          if (column[size_t(c - 1)].isEmpty()) continue;
          // A row not read (not shown by the filters, or merged) counts as read empty.
          const vb::Variant shown = was ? was->shown[size_t(c - 1)] : vb::Variant::null();
          // First test: did this user change the cell since it was shown? If not, whatever the
          // table holds now is left alone.
          if (sameValue(sheet.cellOut(c, r), shown)) continue;
          const vb::Variant base = was ? was->stored[size_t(c - 1)] : vb::Variant::null();
          const vb::Variant& theirs = it->values[size_t(c - 1)];
          const vb::Variant own = mine(c, r);
          // Say 100 was read and the user entered 120. If the table now holds 120 there is nothing
          // to do; if it still holds 100 the value is written; if it holds 110 it is also reported
          // as a conflict. A conflicting column stays in cols and is left out at the write if
          // theirs is kept.
          if (sameValue(theirs, own)) continue;
          if (!sameValue(theirs, base) && conflicts)
            conflicts->push_back({r, c, t.code, g2.GetText(2, r), sheet.items[size_t(c - 1)].name, theirs, own});
          t.cols.push_back(c);
        }
      }
      targets.push_back(std::move(t));
    }
    return targets;
  };

  QHash<QString, Current> seenNow = current(false);
  std::vector<SaveConflict> conflicts;
  std::vector<Target> targets = plan(seenNow, &conflicts);
  QSet<QPair<int, int>> kept;  // cells whose value the other station keeps
  // The answer covers all conflicts together. Without a callback, or when it returns false, the
  // user's own values are written.
  if (!conflicts.empty() && keepTheirs && keepTheirs(conflicts))
    for (const SaveConflict& k : conflicts) kept.insert({k.row, k.col});

  db::Transaction tx = conn.begin();
  // Nothing may have changed between the question and the write.
  const QHash<QString, Current> locked = current(true);
  for (const Target& t : targets) {
    const auto a = seenNow.constFind(t.code), b = locked.constFind(t.code);
    // An employee must be present in both readings or absent from both, with the same row count
    // and item values. The throw leaves before any write.
    const bool same = (a == seenNow.constEnd()) == (b == locked.constEnd()) &&
                      (a == seenNow.constEnd() || (a->count == b->count && [&] {
                         for (size_t c = 0; c < items; ++c)
                           if (!sameValue(a->values[c], b->values[c])) return false;
                         return true;
                       }()));
    if (!same) throw db::Error(QStringLiteral("工资数据在存盘时已被其他用户修改，请重新存盘。"));
  }
  // Columns and parameters are filled in step, so their places match in the INSERT.
  const auto values = [&](int r) {
    QStringList names;
    db::Params params;
    for (int c = 1; c <= int(items); ++c) {
      if (column[size_t(c - 1)].isEmpty()) continue;
      names << column[size_t(c - 1)];
      params.push_back(sheet.cellOut(c, r));
    }
    return std::pair{names, params};
  };
  for (const Target& t : targets) {
    const QString name = g2.GetText(2, t.row);
    if (t.kind == Target::Replace)
      conn.execute(QStringLiteral("DELETE FROM %1 WHERE fNy = ? AND fcode = ?").arg(table), {month, t.code});
    if (t.kind == Target::Replace || t.kind == Target::Insert) {
      auto [names, params] = values(t.row);
      QStringList marks;
      // The three extra marks are for fNy, fcode and Fname, prepended below in reverse so that
      // they end up in the order of the parameters.
      for (int i = 0; i < names.size() + 3; ++i) marks << QStringLiteral("?");
      names.prepend(QStringLiteral("Fname"));
      names.prepend(QStringLiteral("fcode"));
      names.prepend(QStringLiteral("fNy"));
      params.insert(params.begin(), {month, t.code, name});
      conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   params);
      continue;
    }
    if (t.kind != Target::Update) continue;
    QStringList sets;
    db::Params params;
    if (t.name) {
      sets << QStringLiteral("Fname = ?");
      params.push_back(name);
    }
    for (int c : t.cols) {
      if (kept.contains({t.row, c})) continue;
      sets << column[size_t(c - 1)] + QStringLiteral(" = ?");
      params.push_back(sheet.cellOut(c, t.row));
    }
    // Nothing changed, or theirs was kept for each changed value: an UPDATE with an empty SET
    // would not be valid SQL.
    if (sets.isEmpty()) continue;
    params.push_back(month);
    params.push_back(t.code);
    conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE fNy = ? AND fcode = ?").arg(table, sets.join(QStringLiteral(", "))),
                 params);
  }
  refreshStaffInfo(conn, sheet.payCode, month);
  tx.commit();

  // The sheet shows the values the other station keeps; what is stored now is what was read.
  for (const SaveConflict& k : conflicts) {
    if (!kept.contains({k.row, k.col})) continue;
    if (k.theirs.isNull()) g1.SetText(k.col, k.row, QString());
    else if (sheet.items[size_t(k.col - 1)].text()) g1.SetText(k.col, k.row, k.theirs.toString());
    else g1.SetValue(k.col, k.row, k.theirs.toDouble());
  }
  for (const Target& t : targets) {
    if (t.kind == Target::Skip) continue;
    const MonthRead::Row* was = read.row(t.code);
    // A copy is taken because put may insert into the hash and move its entries, which would leave
    // was dangling.
    MonthRead::Row row = was ? *was : MonthRead::Row{};
    row.twice = false;
    row.name = g2.GetText(2, t.row);
    row.stored.resize(items, vb::Variant::null());
    row.shown.resize(items, vb::Variant::null());
    const auto cur = locked.constFind(t.code);
    for (int c = 1; c <= int(items); ++c) {
      const size_t i = size_t(c - 1);
      const vb::Variant now = sheet.cellOut(c, t.row);
      // A value the user did not touch keeps the older stored value here. If another station
      // changed it from 100 to 110 meanwhile, a later edit in this window still finds 110 against
      // 100 and is reported as a conflict.
      if (kept.contains({t.row, c}) && cur != locked.constEnd()) row.stored[i] = cur->values[i];
      else if (t.kind != Target::Update || !sameValue(now, row.shown[i]))
        row.stored[i] = column[i].isEmpty() ? vb::Variant::null() : mine(c, t.row);
      row.shown[i] = now;
    }
    read.put(t.code) = std::move(row);
  }
}

}  // namespace zk_Gz_Ocx
