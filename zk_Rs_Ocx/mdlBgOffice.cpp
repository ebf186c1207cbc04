/*
 * Builds and runs the SQL for meetings, news items and reports. A list function joins its own
 * condition with the terms collected in an OfficeSeek and appends the bound values in the order of
 * their marks. The save functions go through writeRow, which inserts for key 0 and otherwise
 * updates, and they wrap it in a transaction that can also hold a published news item.
 * storeVerdict stands apart: a single update that takes effect only if the report still matches
 * the row that was read.
 */
#include "zk_Rs_Ocx/mdlBgOffice.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "vb/DateFns.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/tables.h"

#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kListRows = 30;

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// Starts with AND, so the statement before it must already have a condition; the lists put 1=1
// there when they have none of their own.
QString tail(const OfficeSeek& seek) { return seek.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + seek.sql; }

// A new key inside the caller's transaction; the unique key refuses a second one.
int nextKey(db::Connection& conn, const QString& table) {
  // A highest key of 41 gives 42. A result that does not convert to a number counts as 0 and gives
  // 1.
  return int(getMaxCode(conn, table, QStringLiteral("fID")).toLongLong()) + 1;
}

// Adds the row or changes the row of key; a changed row that is gone is an error.
int writeRow(db::Connection& conn, const QString& table, int key, const QStringList& columns, db::Params values) {
  const db::Dialect& d = conn.dialect();
  if (key == 0) {
    key = nextKey(conn, table);
    // One mark more than there are columns, for fID in front. A news item with three columns gives
    // (fID,fDate,fContent,fBmName) VALUES (?,?,?,?), and so the key goes first in values.
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    values.insert(values.begin(), key);
    conn.execute(QStringLiteral("INSERT INTO %1 (fID,%2) VALUES (%3)")
                     .arg(d.name(table), columns.join(u','), marks.join(u',')),
                 values);
    return key;
  }
  QStringList sets;
  for (const QString& c : columns) sets << c + QStringLiteral("=?");
  // Here the key goes last, because its mark stands in the WHERE at the end.
  values.push_back(key);
  if (conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE fID=?").arg(d.name(table), sets.join(u',')), values) != 1)
    throw db::Error(QStringLiteral("%1: row %2 is gone").arg(table).arg(key));
  return key;
}

}  // namespace

// Must precede the other calls: each of them adds a term beginning with AND, which needs the 1=1
// in front. begin and then flag on a.fNews give 1=1 AND a.fNews=1.
void OfficeSeek::begin() {
  sql = QStringLiteral("1=1");
  params.clear();
}

void OfficeSeek::dateRange(const QDate& from, const QDate& to) {
  sql += QStringLiteral(" AND (a.fDate>=? AND a.fDate<=?)");
  params.push_back(isoDay(from));
  params.push_back(isoDay(to));
}

// Only the text is bound. The column becomes part of the statement, here as in flag, so it has to
// be a fixed name and not something typed.
void OfficeSeek::like(const db::Dialect& d, const QString& column, const QString& text) {
  sql += QStringLiteral(" AND ") + d.likeNoCase(column);
  params.push_back(getLikePattern(text));
}

void OfficeSeek::flag(const QString& column) { sql += QStringLiteral(" AND %1=1").arg(column); }

db::Recordset officeList(db::Connection& conn, const QString& table, const QString& deptLimit, const OfficeSeek& seek) {
  const db::Dialect& d = conn.dialect();
  QString sql;
  db::Params params;
  if (deptLimit.isEmpty()) {
    sql = QStringLiteral("SELECT a.* FROM %1 a WHERE 1=1").arg(d.name(table));
  } else {
    // A position of 1 means that the department code starts with the limit: for 01, code 0102
    // matches and 1001 does not. The left join keeps rows without a department for the second
    // test. The brackets hold the OR together when the seek adds its AND.
    sql = QStringLiteral("SELECT a.* FROM %1 a LEFT JOIN tRs_Bm b ON a.fBmName=b.fName WHERE (%2=1 OR "
                         "COALESCE(a.fBmName,'')='')")
              .arg(d.name(table), d.instr(QStringLiteral("b.fCode"), QStringLiteral("?")));
    params.push_back(deptLimit);
  }
  // Several rows can share a day; the higher key then comes first, which keeps the order and the
  // cut at the row limit definite.
  sql += tail(seek) + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("a.fDate"), true) +
         QStringLiteral(", a.fID DESC") + d.limit(kListRows);
  // The seek's values go after deptLimit, as their marks stand later in the statement.
  params.insert(params.end(), seek.params.begin(), seek.params.end());
  return conn.open(sql, params);
}

// Adds the name five times, once for each mark, so the caller must place the text where these
// values fall in its own order. fFootnote1 is the author, as saveReport writes it.
QString reportPersonCondition(db::Params& params, const QString& userName) {
  for (int i = 0; i < 5; ++i) params.push_back(userName);
  return QStringLiteral("(fFootnote1=? OR fChecker1=? OR fChecker2=? OR fChecker3=? OR fChecker4=?)");
}

db::Recordset reportList(db::Connection& conn, const QString& userName, bool restricted, const OfficeSeek& seek) {
  db::Params params;
  QString sql = QStringLiteral("SELECT a.* FROM tRs_RptFlow a WHERE ");
  sql += restricted ? reportPersonCondition(params, userName) : QStringLiteral("1=1");
  sql += tail(seek) + QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(QStringLiteral("a.fDate"), true) +
         QStringLiteral(", a.fID DESC") + conn.dialect().limit(kListRows);
  params.insert(params.end(), seek.params.begin(), seek.params.end());
  return conn.open(sql, params);
}

QString isoDay(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString weekdayText(const QDate& date) {
  // Qt counts Monday 1 to Sunday 7, while the result counts from Sunday as 1: Sunday gives 7 % 7 +
  // 1 = 1 and Monday 2. An invalid date has day 0 and would pass for Sunday, hence the test.
  return date.isValid() ? vb::WeekdayName(date.dayOfWeek() % 7 + 1) : QString();
}

QString meetingNewsText(const MeetingRecord& m) {
  QString text = m.title + kCrLf + m.content + kCrLf;
  // A blank footnote drops its caption too. Only the first footnote brings an empty line before
  // it.
  if (!blank(m.footnote1)) text += kCrLf + m.foot1 + m.footnote1 + kCrLf;
  if (!blank(m.footnote2)) text += m.foot2 + m.footnote2 + kCrLf;
  return text;
}

// Checkers A, empty, C, empty give "A, C".
QString joinCheckers(const std::array<QString, 4>& checkers) {
  QString joined = checkers[0];
  for (size_t i = 1; i < checkers.size(); ++i)
    if (!checkers[i].isEmpty()) joined += QStringLiteral(", ") + checkers[i];
  return joined;
}

QString reportNewsText(const ReportRecord& r) {
  QString text = r.title + kCrLf + r.content + kCrLf;
  if (!blank(r.author)) text += kCrLf + QStringLiteral("报告人:") + r.author;
  text += kCrLf;
  const QString names = joinCheckers(r.checkers);
  if (!blank(names)) text += QStringLiteral("审核人:") + names + kCrLf;
  return text;
}

int publishNews(db::Connection& conn, const QDate& date, const QString& text, const QString& dept) {
  return writeRow(conn, QStringLiteral("tRs_News"), 0,
                  {QStringLiteral("fDate"), QStringLiteral("fContent"), QStringLiteral("fBmName")},
                  {isoDay(date), text, dept});
}

int saveMeeting(db::Connection& conn, const MeetingRecord& m, int key) {
  db::Transaction t(conn);
  key = writeRow(conn, QStringLiteral("tRs_meeting"), key,
                 {"fDate", "fTitle", "fContent", "fFoot1", "fFoot2", "fFootnote1", "fFootnote2", "fFilePath", "fNews",
                  "fBmName"},
                 {isoDay(m.date), m.title, m.content, m.foot1, m.foot2, m.footnote1, m.footnote2, m.path,
                  m.news ? 1 : 0, m.dept});
  // Runs before the commit, so a failed news item also undoes the meeting row. A meeting saved
  // again with news set adds a further item and leaves the earlier one alone.
  if (m.news) publishNews(conn, m.date, meetingNewsText(m), m.dept);
  t.commit();
  return key;
}

int saveNews(db::Connection& conn, const QDate& date, const QString& content, const QString& dept, int key) {
  db::Transaction t(conn);
  key = writeRow(conn, QStringLiteral("tRs_News"), key, {"fDate", "fContent", "fBmName"}, {isoDay(date), content, dept});
  t.commit();
  return key;
}

int saveReport(db::Connection& conn, const ReportRecord& r, int key, bool publish) {
  db::Transaction t(conn);
  // The replies stay as the checkers wrote them; every verdict starts again.
  key = writeRow(conn, QStringLiteral("tRs_RptFlow"), key,
                 {"fDate", "fTitle", "fContent", "fFootnote1", "fFilePath", "fFootnote2", "fChecker1", "fChecker2",
                  "fChecker3", "fChecker4", "fChecker1Ok", "fChecker2Ok", "fChecker3Ok", "fChecker4Ok", "fNews",
                  "fBmName"},
                 {isoDay(r.date), r.title, r.content, r.author, r.path, joinCheckers(r.checkers), r.checkers[0],
                  r.checkers[1], r.checkers[2], r.checkers[3], 0, 0, 0, 0, r.news ? 1 : 0, r.dept});
  // publish alone decides whether an item is inserted; r.news is only stored in fNews.
  if (publish) publishNews(conn, r.date, reportNewsText(r), r.dept);
  t.commit();
  return key;
}

void deleteOfficeRecord(db::Connection& conn, const QString& table, int key) {
  db::Transaction t(conn);
  conn.execute(QStringLiteral("DELETE FROM %1 WHERE fID=?").arg(conn.dialect().name(table)), {key});
  t.commit();
}

int checkerSlot(const std::array<QString, 4>& checkers, const QString& userName) {
  int slot = 0;
  // There is no break, so a later match replaces an earlier one: A in places 1 and 3 gives 3.
  for (int i = 0; i < 4; ++i)
    if (checkers[size_t(i)] == userName) slot = i + 1;
  return slot;
}

QColor verdictColor(int verdict) {
  switch (verdict) {
    case 1: return QColor(0, 128, 0);
    case 2: return QColor(255, 0, 0);
    case 3: return QColor(0, 0, 255);
    default: return QColor(0, 0, 0);
  }
}

const std::array<QString, 4>& verdictCaptions() {
  // Built once and kept for the whole run, so the returned reference stays valid. The index is the
  // verdict: 1 is the approval.
  static const std::array<QString, 4> captions{QStringLiteral("未审核"), QStringLiteral("审核通过"),
                                               QStringLiteral("审核未通过"), QStringLiteral("暂缓审核")};
  return captions;
}

bool storeVerdict(db::Connection& conn, const db::Recordset& row, int slot, int verdict, const QString& reply) {
  // slot becomes part of column names below, so anything outside 1 to 4 must stop here, as must a
  // recordset that stands on no row.
  if (slot < 1 || slot > 4 || row.BOF() || row.EOF_()) return false;
  // The report must still be the one the list read: what a save writes and this place.
  const QStringList texts{"fTitle", "fContent", "fFootnote1", "fChecker1", "fChecker2", "fChecker3", "fChecker4",
                          QStringLiteral("fChecker%1_").arg(slot)};
  QString sql = QStringLiteral("UPDATE tRs_RptFlow SET fChecker%1Ok=?, fChecker%1_=? WHERE fID=?").arg(slot);
  db::Params params{verdict, reply, row["fID"].toLong()};
  // Each text is compared with what was read, so an edit made in between leaves no row to update.
  // COALESCE is needed because a NULL column never equals anything.
  for (const QString& c : texts) {
    sql += QStringLiteral(" AND COALESCE(%1,'')=?").arg(c);
    params.push_back(row[c].toString());
  }
  // Only this place's verdict is compared, not those of the others, so checkers can answer one
  // after another from the same list. NULL counts as 0 on both sides.
  sql += QStringLiteral(" AND COALESCE(fChecker%1Ok,0)=?").arg(slot);
  params.push_back(row[QStringLiteral("fChecker%1Ok").arg(slot)].isNull()
                       ? 0
                       : int(row[QStringLiteral("fChecker%1Ok").arg(slot)].toLong()));
  return conn.execute(sql, params) == 1;
}

bool addReplyColumns(db::Connection& conn) {
  QString error;
  if (conn.tolerant([&] { db::ensureTable(conn, rptFlowTable()); }, &error)) return true;
  std::fprintf(stderr, "zk_Rs_Ocx: addReplyColumns: %s\n", qPrintable(error));
  return false;
}

}  // namespace zk_Rs_Ocx
