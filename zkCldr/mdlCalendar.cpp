#include "zkCldr/mdlCalendar.h"

#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"

#include <QWidget>
#include <cstdio>

#include <QLocale>

namespace zkCldr {

namespace {

struct Snapshot {
  bool loaded = false;
  std::vector<CalendarRow> rows;
};

// One snapshot per thread that hosts the control, as every window and conversion of that
// thread shares it.
Snapshot& snapshot() {
  thread_local Snapshot s;
  return s;
}

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// Day condition on the date column: its first ten characters are the ISO date, so a row
// stored with a time of day still belongs to its day.
const QString kDayCondition = QStringLiteral("SUBSTR(myDate,1,10) = ?");

// The first row of a query for one day, or none; its stored date and text.
struct Found {
  bool exists = false;
  vb::Variant stored;
  QString text;
};

Found findOne(db::Connection& conn, const QString& sql, const db::Params& params) {
  db::Recordset rs = conn.open(sql, params);
  Found f;
  if (rs.EOF_()) return f;
  f.exists = true;
  f.stored = rs["myDate"];
  const vb::Variant& v = rs["myDetail"];
  f.text = v.isNull() || v.isEmpty() ? QString() : v.toString();
  return f;
}

}  // namespace

const std::vector<CalendarRow>& calendarRows() { return snapshot().rows; }

const CalendarRow* calendarRow(int year) {
  for (const CalendarRow& r : snapshot().rows)
    if (r.a0 == year) return &r;
  return nullptr;
}

bool calendarLoaded() { return snapshot().loaded; }

void resetCalendarRows() { snapshot() = Snapshot{}; }

void loadCalendarRows(db::Connection& conn) {
  Snapshot& s = snapshot();
  if (s.loaded) return;
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM tBg_calendar ORDER BY a0"));
  std::vector<CalendarRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CalendarRow r;
    r.a0 = int(rs["a0"].toDouble());
    const QDate b0 = rs["B0"].toDate();
    r.b0Month = b0.month();
    r.b0Day = b0.day();
    r.B1 = rs["B1"].isNull() ? QString() : rs["B1"].toString();
    for (int k = 0; k < 24; ++k) r.terms[size_t(k)] = rs[QStringLiteral("a%1").arg(k + 1)].toDate();
    rows.push_back(r);
  }
  s.rows = std::move(rows);
  s.loaded = true;
}

bool openCalendarTable(std::shared_ptr<db::Connection>& conn, const CalendarSource& source, db::ErrorKind* failure) {
  if (db::openConnection(source.SQLData, conn, source.UserPath, source.Password, source.UserID, source.Default,
                         failure) != 1)
    return false;
  loadCalendarRows(*conn);
  return true;
}

DayLabel dayLabel(const CalendarRow& row, const QDate& date) {
  DayLabel l;
  l.lunar = lunarDate(row, date);
  const QString term = termOn(row, date);
  if (!term.isEmpty()) {
    l.text = term;
    l.term = true;
  }
  if (l.lunar.day == 1) {
    l.monthStart = true;
    if (!l.term) {
      const QString numeral = QString::fromUtf8(kMonthNumerals[size_t(l.lunar.month - 1)]);
      if (l.lunar.leap) l.text = QStringLiteral("闰") + numeral;
      else if (l.lunar.month == 1) l.text = QStringLiteral("正月");
      else l.text = numeral + QStringLiteral("月");
    }
  } else if (!l.term && l.lunar.day >= 1 && l.lunar.day <= 30) {
    l.text = QString::fromUtf8(kDayNames[size_t(l.lunar.day - 1)]);
  }
  return l;
}

Cell cellOf(const QDate& date) {
  const int w0 = QDate(date.year(), date.month(), 1).dayOfWeek() % 7;
  return Cell{(w0 + date.day() - 1) / 7, date.dayOfWeek() % 7};
}

QString todayText(const QDate& date) {
  return date.toString(QStringLiteral("yyyy年MM月dd日")) + QStringLiteral("  ") +
         QLocale(QLocale::Chinese, QLocale::China).dayName(date.dayOfWeek(), QLocale::LongFormat);
}

QString readDiary(db::Connection& conn, const QDate& day) {
  return findOne(conn,
                 QStringLiteral("SELECT myDate, myDetail FROM tBg_Diary WHERE ") + kDayCondition +
                     QStringLiteral(" ORDER BY myDate"),
                 {iso(day)})
      .text;
}

bool writeDiary(db::Connection& conn, const QDate& day, const QString& text) {
  const Found f = findOne(conn,
                          QStringLiteral("SELECT myDate, myDetail FROM tBg_Diary WHERE ") + kDayCondition +
                              QStringLiteral(" ORDER BY myDate"),
                          {iso(day)});
  if (!f.exists) {
    if (text.isEmpty()) return false;
    conn.execute(QStringLiteral("INSERT INTO tBg_Diary (myDate, myDetail) VALUES (?, ?)"), {iso(day), text});
    return true;
  }
  if (text.isEmpty()) {
    conn.execute(QStringLiteral("DELETE FROM tBg_Diary WHERE myDate = ?"), {f.stored});
    return true;
  }
  if (text == f.text) return false;
  conn.execute(QStringLiteral("UPDATE tBg_Diary SET myDetail = ? WHERE myDate = ?"), {text, f.stored});
  return true;
}

QString readArrangement(db::Connection& conn, const QString& userName, const QDate& day) {
  return findOne(conn,
                 QStringLiteral("SELECT fName, myDate, myDetail FROM tBg_Arrange WHERE fName = ? AND ") +
                     kDayCondition + QStringLiteral(" ORDER BY myDate"),
                 {userName, iso(day)})
      .text;
}

bool writeArrangement(db::Connection& conn, const QString& userName, const QDate& day, const QString& text) {
  const Found f = findOne(conn,
                          QStringLiteral("SELECT fName, myDate, myDetail FROM tBg_Arrange WHERE fName = ? AND ") +
                              kDayCondition + QStringLiteral(" ORDER BY myDate"),
                          {userName, iso(day)});
  if (!f.exists) {
    if (text.isEmpty()) return false;
    conn.execute(QStringLiteral("INSERT INTO tBg_Arrange (myDate, fName, myDetail) VALUES (?, ?, ?)"),
                 {iso(day), userName, text});
    return true;
  }
  if (text.isEmpty()) {
    conn.execute(QStringLiteral("DELETE FROM tBg_Arrange WHERE fName = ? AND myDate = ?"), {userName, f.stored});
    return true;
  }
  if (text == f.text) return false;
  conn.execute(QStringLiteral("UPDATE tBg_Arrange SET myDetail = ? WHERE fName = ? AND myDate = ?"),
               {text, userName, f.stored});
  return true;
}

std::map<int, QString> monthArrangements(db::Connection& conn, const QString& userName, int year, int month) {
  const QDate first(year, month, 1);
  // ISO texts order as the dates do, so a half-open range selects the month on both engines.
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fName, myDate, myDetail FROM tBg_Arrange WHERE fName = ? AND myDate >= ? AND "
                     "myDate < ? ORDER BY myDate"),
      {userName, iso(first), iso(first.addMonths(1))});
  std::map<int, QString> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QDate d = rs["myDate"].toDate();
    if (!d.isValid()) continue;
    const vb::Variant& v = rs["myDetail"];
    out[d.day()] = v.isNull() || v.isEmpty() ? QString() : v.toString();
  }
  return out;
}

bool openForWindow(QWidget& window, std::shared_ptr<db::Connection>& conn, const CalendarSource& source,
                   const char* who) {
  bool opened = false;
  db::ErrorKind failure = db::ErrorKind::Failed;
  try {
    opened = openCalendarTable(conn, source, &failure) && calendarLoaded();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s: reading tBg_calendar: %s\n", who, e.what());
    failure = e.kind();
  }
  if (!opened) {
    QString text = QStringLiteral("数据库打开错误！");
    if (failure == db::ErrorKind::Lost) text += u'\n' + db::Error::kindText(failure, db::Error::language());
    ui::MsgBox(text, ui::vbExclamation);
    for (QWidget* w : window.findChildren<QWidget*>()) w->setEnabled(false);
  }
  return opened;
}

}  // namespace zkCldr
