#pragma once
// Module procedures of the task library: texts and boxes, the shared connection, the
// rights check, the occurrence generator and the single-row changes, and the text rules
// for task data.
#include "res/StringTable.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

class QLineEdit;

namespace zk_Task {

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();
// Text id + 10000 × Language.
QString getResText(int id);
// A box titled with the library's application title.
int libMsgBox(const QString& prompt, int style = 0);

// True when the shared connection is open afterwards; opens it with the library's
// values and makes sure the task tables are there. A failure shows nothing.
bool ensureConnection();
// Closes and drops the shared connection.
void closeConnection();
// False while the shared connection is open on another set than the library's values name
// now (a later login put another set into them).
bool connectionFollowsLogin();

// 1 for an empty model; -1000 for a model tSysFunc does not know (or no connection);
// otherwise +p when the rights string grants position p = SerialNo + operation, -p when
// not (or when the model password was not given).
int checkPower(const QString& model, int operation, int logFlag);
// As above with the rights string a window was opened with.
int checkPower(const QString& model, int operation, int logFlag, const QString& power);
// Appends the text to the user's open login record through the users control.
void writeLogText(const QString& text);

// One recurring event as the generator reads it.
struct EventDef {
  int32_t taskId = 0;
  QString title, content;
  QDateTime begin, end;
  int circleType = 1;   // 0 yearly, 1 monthly, 2 daily, 3 weekly
  int circleValue = 1;  // every n units
  int month = 1, day = 1;
  int week = 1;         // 0 Sunday .. 6 Saturday
  int type = 1;         // 1 before, 2 after, 3 both
  int typeValue = 0;    // alert days
};

struct Occurrence {
  QDateTime date;
  std::optional<QDateTime> during1, during2;  // none for an unknown alert type
};

// The dates of the event between its first and last date, each with its alert window.
// Values the event window refuses (every-n below 1, a weekday outside 0..6, a month
// outside 1..12 for a yearly event) give no dates.
std::vector<Occurrence> expandEvent(const EventDef& e);
// The alert window of a date by alert type and days.
Occurrence alertWindow(const QDateTime& d, int type, int days);

// The date m/d/y, or the last day of month m of year y when that day does not exist.
QDate getMonthDate(int year, int month, int day);

// Replaces the event's open occurrences by a fresh expansion: asks text 121 when some of
// them are done (No keeps done and in-progress ones), stamps the event's DoneMan with the
// user and reports the end. Only rows generated for this event are removed, never
// another entry that carries the same number.
void makeOccurrences(const QString& eventKey);
// Removes an event and its own occurrences in one step; false when the database refused.
bool deleteEvent(int32_t eventKey);
// 0 for key 0 (nothing done), else 1 after setting tDone and tDoneMan of entry fID key.
uint8_t markTaskDone(int32_t key, int16_t state, const QString& doer);
// 1 when, after the user's OK, an open occurrence of event key on date was added; 0 when
// the event is missing (after the message), one is open that day already, or cancelled.
int16_t addEventOccurrence(int16_t eventKey, const QDate& date);

// False after the message (focus and selection in the box) for a single quote, and for
// a text that is no number when numericFlag is -1.
bool checkTextBox(QLineEdit* box, int numericFlag);
// The longest head of s within maxBytes of the Chinese code page; tells the user when
// it had to cut and caption is not empty.
QString cutTextLength(const QString& s, int maxBytes, const QString& caption);
// "%" for an empty text, "%" or "*"; "%s%" for a text without "%" and "_"; else as is.
QString makeLikePattern(const QString& s);

// A designed report of task data through the print control; says so when the task list
// has no row or no print control is installed. The title names the print's file; empty,
// the report's name does.
void printTaskReport(int printRight, const QString& reportType, const QString& reportName,
                     const QString& condition, const QString& order, const QString& title = QString());
// A grid through the print control's grid print; an empty grid too, which the control
// says has nothing to print. rows is not read.
void printGrid(QObject* grid, int rows, const QString& title, const QString& eNumber);
// The code-table control: 1/2 choose a code of brief type code, 3 condition search on
// table, 5 column settings of table. Empty when nothing was chosen or there is no control.
QString gotoBrief(const QString& table, const QString& code, int request);

inline const QString kPrintId = QStringLiteral("zkPrint_ADO.zkPrint");
inline const QString kBriefId = QStringLiteral("zkBrief_ADO.zkBrief");
inline const QString kUserId = QStringLiteral("zkUser_ADO.zkUser");

}  // namespace zk_Task
