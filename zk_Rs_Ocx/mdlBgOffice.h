#pragma once
// The office records behind the meeting, news and report windows: their lists, saves,
// deletes, news publishing and the checkers' verdicts. Every value is bound; each save
// and delete is one transaction whose new key (highest + 1) is read inside it.
#include "db/Param.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace db {
class Connection;
class Dialect;
class Recordset;
}  // namespace db

namespace zk_Rs_Ocx {

// The condition of a seek: terms joined with " And " over the list's alias a, and their
// values. Empty sql: no seek.
struct OfficeSeek {
  QString sql;
  db::Params params;

  void begin();                                        // "1=1": a seek without terms
  void dateRange(const QDate& from, const QDate& to);  // both days included
  // column LIKE getLikePattern(text), letter case folded as the stored sets' engines did.
  void like(const db::Dialect& d, const QString& column, const QString& text);
  void flag(const QString& column);                    // column = 1
};

// The 30 newest rows of tRs_meeting or tRs_News, newest first. deptLimit "" lists all;
// otherwise the rows of departments whose code begins with it and those without one.
// Throws db::Error.
db::Recordset officeList(db::Connection& conn, const QString& table, const QString& deptLimit, const OfficeSeek& seek);

// The 30 newest reports, newest first; restricted to those the user wrote or checks.
// Throws db::Error.
db::Recordset reportList(db::Connection& conn, const QString& userName, bool restricted, const OfficeSeek& seek);

// The condition the report print takes for a restricted user, with its values.
QString reportPersonCondition(db::Params& params, const QString& userName);

// "yyyy-mm-dd", the form dates are stored in.
QString isoDay(const QDate& date);
// The weekday of the date in Chinese ("星期一"), whatever the system's locale.
QString weekdayText(const QDate& date);

struct MeetingRecord {
  QDate date;
  QString title, content, foot1, footnote1, foot2, footnote2, path, dept;
  bool news = false;
};

struct ReportRecord {
  QDate date;
  QString title, content, author, path, dept;
  std::array<QString, 4> checkers;
  bool news = false;
};

// The texts of news items published from a meeting and from a report.
QString meetingNewsText(const MeetingRecord& m);
QString reportNewsText(const ReportRecord& r);
// The first checker, then ", " and each of the others that is not empty.
QString joinCheckers(const std::array<QString, 4>& checkers);

// Writes the meeting (key 0 adds one) and, when it is ticked, one more news item, in one
// transaction. Answers the key. Throws db::Error, the transaction rolled back; a changed
// row that is gone throws too.
int saveMeeting(db::Connection& conn, const MeetingRecord& m, int key);
// The same for a news item.
int saveNews(db::Connection& conn, const QDate& date, const QString& content, const QString& dept, int key);
// The same for a report: verdicts back to 0, replies kept; publish inserts the news item.
int saveReport(db::Connection& conn, const ReportRecord& r, int key, bool publish);
// One news item inside the caller's transaction; answers its key. Throws db::Error.
int publishNews(db::Connection& conn, const QDate& date, const QString& text, const QString& dept);
// Deletes one row of tRs_meeting, tRs_News or tRs_RptFlow by key, in a transaction.
// Throws db::Error.
void deleteOfficeRecord(db::Connection& conn, const QString& table, int key);

// The place (1 to 4) of the user among the checkers, the later one when named twice; 0
// when he is none of them.
int checkerSlot(const std::array<QString, 4>& checkers, const QString& userName);
// The colour of a verdict 0 to 3 (black, green, red, blue).
QColor verdictColor(int verdict);
// The captions of the verdicts in value order.
const std::array<QString, 4>& verdictCaptions();

// Stores the verdict and reply of place slot on the report the list row shows, as one
// update. False, nothing written, when another station has changed or deleted the
// report since the row was read. Throws db::Error.
bool storeVerdict(db::Connection& conn, const db::Recordset& row, int slot, int verdict, const QString& reply);

// Brings tRs_RptFlow up to its declaration (the reply columns of older sets); outside any
// transaction, adding nothing when they are there. False, with the reason on standard
// error, when it cannot.
bool addReplyColumns(db::Connection& conn);

}  // namespace zk_Rs_Ocx
