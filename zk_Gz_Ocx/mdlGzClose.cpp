/*
 * Closes a salary month: closeMonth holds the dialogue with the user and closeSalaryMonth does the
 * database work in one transaction. The stored month is checked first, then the deposits are added
 * up, the carry goes into next month's rows, and the stored month moves on last. Items are found
 * by name through itemColumn, whose number gives the ColN column to read or write.
 */
#include "zk_Gz_Ocx/mdlGzClose.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QRegularExpression>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

// Null, empty and unreadable values count as zero, so one odd cell does not stop the close of the
// whole table.
vb::Currency amountOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  if (v.isNumeric()) return v.toCurrency();
  vb::Currency c;
  return vb::Currency::parse(v.toString().trimmed(), c) ? c : vb::Currency{};
}

// The data column of the item of that name; -1 when the table has none.
int itemColumn(db::Connection& conn, const QString& number, const QString& name) {
  // When several items share the name, the one with the lowest frow, then the lowest fNum, is
  // taken.
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fNum FROM tgzjg WHERE fGzCode = ? AND fName = ? ORDER BY frow, fNum"),
      {number.toLongLong(), name});
  return rs.EOF_() ? -1 : int(rs[0].toLong());
}

QString tableName(db::Connection& conn, const QString& number) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT fName FROM tgzb WHERE fcode = ?"), {number.toLongLong()});
  return rs.EOF_() || rs[0].isNull() ? QString() : rs[0].toString();
}

}  // namespace

// Goes back to day 1 before adding the month, so 31 January gives 1 February and any day of
// December gives 1 January of the next year.
QDate nextMonthStart(const QDate& date) {
  const QDate first(date.year(), date.month(), 1);
  return first.addMonths(1);
}

// The decimals are padded with zeros and cut to two digits: "1500.5" gives 150000 + 50 = 150050
// cents. cents stays untouched when the result is false.
bool depositCeiling(const QString& text, long long& cents) {
  static const QRegularExpression amount(QStringLiteral("^\\s*(\\d{1,9})(?:\\.(\\d{1,2}))?\\s*$"));
  const QRegularExpressionMatch m = amount.match(text);
  if (!m.hasMatch()) return false;
  cents = m.captured(1).toLongLong() * 100 + QString(m.captured(2) + QStringLiteral("00")).left(2).toLongLong();
  return true;
}

CloseOutcome closeSalaryMonth(db::Connection& conn, const QString& payCode, const QDate& thisDate) {
  const QString number = payTableNumber(payCode);
  // The name is spliced into the SQL text, where no bound parameter can stand for a table, so it
  // goes through checkName first.
  const QString table = db::checkName(gzbTableName(payCode));
  const db::Dialect& d = conn.dialect();
  const QString month = thisDate.toString(QStringLiteral("yyyyMM"));
  const QDate next = nextMonthStart(thisDate);
  const QString nextMonth = next.toString(QStringLiteral("yyyyMM"));

  db::Transaction tx = conn.begin();
  // Taken first: a second workstation's close waits here and then sees the month moved on.
  conn.execute(QStringLiteral("UPDATE SystemSets SET SysDate = SysDate"));
  {
    // A missing row or a null date passes the check; only a valid stored date of another month
    // stops the close.
    db::Recordset sys = conn.open(QStringLiteral("SELECT SysDate FROM SystemSets"));
    if (!sys.EOF_() && !sys[0].isNull()) {
      const QDate stored = sys[0].toDate();
      if (stored.isValid() && stored.toString(QStringLiteral("yyyyMM")) != month) return CloseOutcome::MonthMismatch;
    }
  }
  // Without the table both the deposits and the carry are skipped, yet the month still advances.
  const bool hasTable = d.tableExists(conn, table);
  const int deposit = hasTable ? itemColumn(conn, number, QStringLiteral("扣保证金")) : -1;
  if (deposit >= 0) {
    const QString col = d.name(QStringLiteral("Col%1").arg(deposit));
    db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, %1 FROM %2 WHERE fNy = ?").arg(col, table), {month});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QString code = rs[0].isNull() ? QString() : rs[0].toString().trimmed();
      // An employee with no basic record is passed over, and no deposit row is made or changed.
      db::Recordset staff = conn.open(QStringLiteral("SELECT fother1 FROM tRsBasic WHERE fCode = ?"), {code});
      if (staff.EOF_()) continue;
      db::Recordset held = conn.open(QStringLiteral("SELECT fje FROM tGzDeposit WHERE fcode = ?"), {code});
      const bool exists = !held.EOF_();
      const vb::Currency total = amountOf(rs[1]) + (exists ? amountOf(held[0]) : vb::Currency{});
      long long cents = 0;
      // With a ceiling of 500 and 450 held, a month's 60 makes 510 and the held 450 stays as it
      // is; a month's 50 makes exactly 500 and is stored.
      if (depositCeiling(staff[0].isNull() ? QString() : staff[0].toString(), cents) &&
          total > vb::Currency::fromRaw(cents * (vb::Currency::Scale / 100)))
        continue;  // over the ceiling: nothing of it is added
      if (exists)
        conn.execute(QStringLiteral("UPDATE tGzDeposit SET fje = ? WHERE fcode = ?"), {vb::Variant(total), code});
      else
        conn.execute(QStringLiteral("INSERT INTO tGzDeposit (fcode, fje) VALUES (?, ?)"), {code, vb::Variant(total)});
    }
  }
  const int in = hasTable ? itemColumn(conn, number, QStringLiteral("补上月")) : -1;
  // The carry needs both items, so the second is looked up only when the first exists.
  const int out = in >= 0 ? itemColumn(conn, number, QStringLiteral("转下月")) : -1;
  if (in >= 0 && out >= 0) {
    const QString inCol = d.name(QStringLiteral("Col%1").arg(in)), outCol = d.name(QStringLiteral("Col%1").arg(out));
    db::Recordset rs = conn.open(
        QStringLiteral("SELECT fcode, Fname, fygxz, fBmCode, fBmName, %1 FROM %2 WHERE fNy = ?").arg(outCol, table),
        {month});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const vb::Variant code = rs[0];
      db::Recordset there =
          conn.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fNy = ? AND fcode = ?").arg(table), {nextMonth, code});
      // An employee who already has a row next month gets only the carry column overwritten, which
      // keeps whatever else was entered there.
      if (there[0].toLong() > 0) {
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE fNy = ? AND fcode = ?").arg(table, inCol),
                     {rs[5], nextMonth, code});
        continue;
      }
      // A null department name is treated like 所有部门: the new row gets that name and an empty
      // department code.
      const bool allDepts = rs[4].isNull() || rs[4].toString() == QStringLiteral("所有部门");
      conn.execute(QStringLiteral("INSERT INTO %1 (fNy, fcode, Fname, fygxz, fBmCode, fBmName, %2) VALUES (?, ?, ?, ?, ?, ?, ?)")
                       .arg(table, inCol),
                   {nextMonth, code, rs[1], rs[2], allDepts ? vb::Variant(QString()) : rs[3],
                    allDepts ? vb::Variant(QStringLiteral("所有部门")) : rs[4], rs[5]});
    }
  }
  conn.execute(QStringLiteral("UPDATE SystemSets SET SysDate = ?"), {next});
  tx.commit();
  return CloseOutcome::Closed;
}

void closeMonth() {
  GzRecord& r = gz();
  if (r.PayCode.isEmpty()) {
    showMessage(QStringLiteral("请选择工资表!"), ui::vbInformation);
    return;
  }
  // The month is fixed here, before the questions, so choosing another table below does not change
  // which month is closed.
  const QDate thisDate = r.ThisDate.isValid() ? r.ThisDate : QDate::currentDate();
  const QDate next = nextMonthStart(thisDate);
  try {
    ui::WaitCursor wait;
    // Reads r.PayCode anew at each call, so the second question names the table current after
    // selectPayTable. A second No ends the close.
    auto ask = [&] {
      return showMessage(QStringLiteral("是否要为") + tableName(gzConn(), payTableNumber(r.PayCode)) +
                             QStringLiteral("作月结!"),
                         ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
    };
    if (!ask()) {
      selectPayTable();
      if (!ask()) return;
    }
    if (closeSalaryMonth(gzConn(), r.PayCode, thisDate) == CloseOutcome::MonthMismatch) {
      showMessage(QStringLiteral("工资月份与系统当前月份不一致，不能月结!"), ui::vbExclamation);
      return;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "closeMonth: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
    return;
  }
  // Reached only after the commit; a mismatch or a database failure returns earlier and leaves the
  // current month as it was.
  r.ThisDate = next;
  showMessage(QStringLiteral("月结完毕!"), ui::vbInformation);
}

}  // namespace zk_Gz_Ocx
