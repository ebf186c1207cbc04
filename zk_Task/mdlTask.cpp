/*
 * Keeps the library's shared database connection and does the work behind the task windows:
 * rights, the expansion of repeating events into dated rows, done marks, prints and code-table
 * queries. Functions that use the shared connection call ensureConnection first, which opens it
 * when needed and prepares the tables; addEventOccurrence opens and closes one of its own instead.
 * An event is a tTaskSet row, and its occurrences are tTaskList rows with the same TaskID and
 * fSetRow=1, the pair by which they are counted and removed. Failed queries are logged to stderr
 * and end in a plain return, so callers test results where there are any.
 */
#include "zk_Task/mdlTask.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/tables.h"

#include <QLineEdit>
#include <QObject>
#include <cstdio>
#include <memory>

namespace zk_Task {

// The language is read at each call, so a change of it applies to the next text fetched.
QString getResText(int id) { return res::getResText(strings(), id, state().Language); }

int libMsgBox(const QString& prompt, int style) { return ui::MsgBox(prompt, style, state().appTitle); }

namespace {

// The set the shared connection was opened on.
QString& sharedOpenedFor() {
  // An empty key means that no opening has been recorded, as after closeConnection.
  static QString key;
  return key;
}

// The password is not part of the key, so a change of the password alone still counts as the same
// database.
QString setKey(const TaskState& s) { return db::connectionKey(s.SQLData, s.UserPath, s.UserID, s.Default); }

// Opens a connection that the caller owns and has to close or share. A result of 0 means failure.
int openPrivate(std::shared_ptr<db::Connection>& conn) {
  const TaskState& s = state();
  return db::openConnection(s.SQLData, conn, s.UserPath, s.Password, s.UserID, s.Default);
}

// A task database named by the settings may be a file without the task tables yet.
void ensureTaskTables(db::Connection& conn) {
  // An error here passes to the caller, which then gives up the connection, while a failure in the
  // column rows below is logged and accepted.
  for (const db::TableDecl& t : tables()) db::ensureTable(conn, t);
  // The search's columns are no reason to refuse the tasks themselves.
  QString error;
  if (!conn.tolerant([&] { ensureTaskColumns(conn); }, &error))
    std::fprintf(stderr, "zk_Task: the task table's dictionary rows: %s\n", qPrintable(error));
}

bool isNumber(const QString& text) {
  bool ok = false;
  // The whole text must be a number: " 12.5 " passes, "12a" and a blank do not.
  text.trimmed().toDouble(&ok);
  return ok;
}

// Whole days added to a date, keeping its time of day.
QDateTime plusDays(const QDateTime& d, int days) { return vb::DateAdd(QStringLiteral("d"), days, d); }

// The event's own occurrences: TaskID alone would reach visits and other entries too.
const char* kOwnRows = "TaskID=? AND fSetRow=1";

// Adds one open entry of type 0. The fSetRow of 1 is what lets kOwnRows find it later. A missing
// start or end of the reminder window is stored as null.
void insertOccurrence(db::Connection& conn, int32_t taskId, const QString& title, const QString& content,
                      const Occurrence& o) {
  conn.execute(QStringLiteral("INSERT INTO tTaskList (TaskID, taskTitle, fContent, tDone, taskTime, tDuring1, "
                              "tDuring2, fType, fSetRow) VALUES (?, ?, ?, 0, ?, ?, ?, 0, 1)"),
               {taskId, title, content, o.date,
                o.during1 ? vb::Variant(*o.during1) : vb::Variant::null(),
                o.during2 ? vb::Variant(*o.during2) : vb::Variant::null()});
}

}  // namespace

// Returns at once when the shared connection is open. A new one is held locally until its tables
// are ready, so a half-prepared connection never reaches state().
bool ensureConnection() {
  TaskState& s = state();
  if (s.conn && s.conn->isOpen()) return true;
  std::shared_ptr<db::Connection> conn;
  if (openPrivate(conn) == 0 || !conn || !conn->isOpen()) return false;
  try {
    ensureTaskTables(*conn);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: ensureConnection: %s\n", e.what());
    conn->close();
    return false;
  }
  s.conn = conn;
  // The settings are recorded together with the connection, so connectionFollowsLogin can later
  // tell whether they have changed.
  sharedOpenedFor() = setKey(s);
  return true;
}

// The connection is closed before the reference is dropped, because other holders of the pointer
// could otherwise keep it open.
void closeConnection() {
  TaskState& s = state();
  if (s.conn) s.conn->close();
  s.conn.reset();
  sharedOpenedFor().clear();
}

// True when nothing is open, when no settings were recorded, or when those recorded equal the
// present ones. False means the open connection still belongs to an earlier login.
bool connectionFollowsLogin() {
  const TaskState& s = state();
  return !s.conn || !s.conn->isOpen() || sharedOpenedFor().isEmpty() || sharedOpenedFor() == setKey(s);
}

int checkPower(const QString& model, int operation, int logFlag) {
  return checkPower(model, operation, logFlag, state().myPower);
}

// Returns the position of the right when it is granted, the same position negated when it is
// refused, and -1000 when the function cannot be looked up. An empty model is granted with 1. With
// serial 20 and operation 2, the 22nd character of power decides: a nonzero digit gives 22, a 0
// gives -22.
int checkPower(const QString& model, int operation, int logFlag, const QString& power) {
  if (model.isEmpty()) return 1;
  QString word;
  if (operation > 0) {
    // Text ids for the log line. Operations without an id leave just the dash.
    static const int words[] = {0, 24, 25, 26, 0};
    const int w = operation < 5 ? words[operation] : 0;
    word = QStringLiteral("-") + (w ? getResText(w) : QString());
  }
  if (!ensureConnection()) return -1000;
  const TaskState& s = state();
  db::Connection& conn = *s.conn;
  const QString captionCol = QStringLiteral("Model_Name_") + QString::number(s.Language);
  int serial = 0;
  QString caption, password;
  try {
    // model may be the internal name or the caption in the current language, compared without
    // regard to case. If several rows match, the one with the lowest myID is used.
    db::Recordset rs = conn.open(
        QStringLiteral("SELECT SerialNo, model_Name, ") + captionCol + QStringLiteral(" AS cap, SecondPass, Password "
        "FROM tSysFunc WHERE NoUse_=0 AND (") + conn.dialect().equalsNoCase(QStringLiteral("model_Name")) +
            QStringLiteral(" OR ") + conn.dialect().equalsNoCase(captionCol) + QStringLiteral(") ORDER BY myID"),
        {model, model});
    if (!rs.EOF_()) {
      serial = int(rs["SerialNo"].toLong());
      caption = rs["cap"].toString();
      // A second password counts only when the row asks for it; otherwise it stays empty and the
      // prompt below is skipped.
      if (rs["SecondPass"].toLong() == 1) password = rs["Password"].toString();
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: checkPower: %s\n", e.what());
    return -1000;
  }
  if (serial <= 0) return -1000;
  const int p = serial + operation;
  // Positions count from 1 and mid from 0. A position past the end of power is a refusal, so a
  // short string grants nothing beyond its length.
  if (p <= 0 || p > power.size() || vb::Val(power.mid(p - 1, 1)) == 0) return -p;
  // The password is asked for after the right itself has been found. Cancelling the prompt is
  // treated like a wrong password.
  if (!password.trimmed().isEmpty()) {
    const std::optional<QString> given = ui::InputBox(QStringLiteral("Please input the Model password !"));
    if (!given || given->trimmed() != password.trimmed()) {
      libMsgBox(getResText(9001), ui::vbExclamation);
      return -p;
    }
  }
  if (logFlag == 1) writeLogText(caption + word);
  return p;
}

void writeLogText(const QString& text) {
  // The users control resets its process-wide values when made: make it once.
  static std::unique_ptr<com::Control> user;
  if (!user) user = com::registry().create(kUserId);
  if (!user) return;
  const TaskState& s = state();
  // The login values are passed again for each text, because the control outlives a change of
  // login. Refresh is called after all of them are set.
  user->setProp(QStringLiteral("Language"), int(s.Language));
  user->setProp(QStringLiteral("myType"), 9);
  user->setProp(QStringLiteral("UserPath"), s.UserPath);
  user->setProp(QStringLiteral("Password"), s.Password);
  user->setProp(QStringLiteral("SQLData"), int(s.SQLData));
  user->setProp(QStringLiteral("UserID"), s.UserID);
  user->setProp(QStringLiteral("Default"), s.Default);
  user->setProp(QStringLiteral("UserName"), s.UserName);
  user->setProp(QStringLiteral("CompName"), text);
  try {
    user->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Task: writeLogText: %s\n", e.what());
  }
}

// Returns the date, or the last day of the month when the day does not exist in it. For 31
// February 2023, the first of the month plus 33 days is 6 March, and taking off those 6 days gives
// 28 February. The 33 days reach the next month from a month of any length and do not pass beyond
// it.
QDate getMonthDate(int year, int month, int day) {
  const QDate d(year, month, day);
  if (d.isValid()) return d;
  const QDate first = vb::DateSerial(year, month, 1);
  const QDate later = first.addDays(33);
  return later.addDays(-later.day());
}

// Type 1 opens the window before the date, 2 after it and 3 on both sides; other types have none.
// For 10 May and 3 days, type 1 gives 7 to 10 May, type 2 gives 10 to 13 May and type 3 gives 7 to
// 13 May.
Occurrence alertWindow(const QDateTime& d, int type, int days) {
  Occurrence o{d, std::nullopt, std::nullopt};
  switch (type) {
    case 1: o.during1 = plusDays(d, -days); o.during2 = d; break;
    case 2: o.during1 = d; o.during2 = plusDays(d, days); break;
    case 3: o.during1 = plusDays(d, -days); o.during2 = plusDays(d, days); break;
    default: break;
  }
  return o;
}

// Finds a first date from the repeat rule and then adds multiples of the interval up to the end
// date. Invalid rules give an empty list. A monthly event on day 31 from 15 January to 10 April
// gives 31 January, the last day of February and 31 March.
std::vector<Occurrence> expandEvent(const EventDef& e) {
  std::vector<Occurrence> out;
  const int n = e.circleValue;
  // An interval below 1 would not move forward in time.
  if (n < 1 || !e.begin.isValid() || !e.end.isValid()) return out;
  const QDateTime& B = e.begin;
  const QDateTime& E = e.end;
  QDateTime first;
  switch (e.circleType) {
    // Circle type 0 repeats by years, 1 by months, 2 by days and 3 by weeks.
    case 0:
      if (e.month < 1 || e.month > 12) return out;
      first = vb::makeDateTime(getMonthDate(B.date().year(), e.month, e.day));
      break;
    case 1:
      first = vb::makeDateTime(getMonthDate(B.date().year(), B.date().month(), e.day));
      break;
    case 2:
      first = B;
      break;
    // week counts from 0 for Sunday while Weekday gives 1 for Sunday, hence the + 1. The loop
    // reaches the day in at most six steps.
    case 3: {
      if (e.week < 0 || e.week > 6) return out;
      QDate d = B.date();
      while (vb::Weekday(d) != e.week + 1) d = d.addDays(1);
      first = vb::makeDateTime(d);
      break;
    }
    default:
      return out;
  }
  if (!first.isValid()) return out;
  // The bound ends the loop even when the end date is very far off.
  for (int i = 0; i <= 32767; ++i) {
    QDateTime d;
    try {
      switch (e.circleType) {
        // Each date is counted from the first one, not from the one before. Otherwise 31 January
        // would become 28 February and then stay on the 28th; counted this way, March has its 31st
        // again.
        case 0: d = vb::DateAdd(QStringLiteral("yyyy"), double(n) * i, first); break;
        case 1: d = vb::DateAdd(QStringLiteral("m"), double(n) * i, first); break;
        case 2: d = vb::DateAdd(QStringLiteral("d"), double(n) * i, first); break;
        default: d = vb::DateAdd(QStringLiteral("d"), 7.0 * n * i, first); break;
      }
    } catch (const std::exception&) {
      break;  // past the last representable date
    }
    // The dates rise, so the first one past the end finishes the list. A date equal to the end is
    // kept.
    if (d > E) break;
    // The first date can lie before the begin: with a begin of 20 March and day 5, 5 March is
    // skipped and 5 April is the first kept. The daily rule starts on the begin itself and needs
    // no test.
    if (e.circleType == 2 || d >= B) out.push_back(alertWindow(d, e.type, e.typeValue));
  }
  return out;
}

// Replaces the occurrences of an event by a fresh expansion of its rule. The question and the
// reading of the event come before the transaction, so no transaction stays open while the user
// decides.
void makeOccurrences(const QString& eventKey) {
  if (!ensureConnection()) return;
  db::Connection& conn = *state().conn;
  const int32_t k = int32_t(vb::Val(eventKey));
  try {
    db::Recordset done = conn.open(QStringLiteral("SELECT COUNT(*) FROM tTaskList WHERE ") + kOwnRows +
                                       QStringLiteral(" AND tDone=1"),
                                   {k});
    bool all = true;
    // Finished occurrences are removed only with the user's consent. On no, the deletion below is
    // limited to rows with tDone=0; when none are finished, nothing is asked.
    if (done[0].toLong() > 0)
      all = libMsgBox(getResText(121), ui::vbYesNo + ui::vbQuestion) == ui::vbYes;

    std::optional<EventDef> ev;
    db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM tTaskSet WHERE TaskID=?"), {k});
    // If the event is gone, ev stays empty: its old occurrences are removed and no new ones are
    // made.
    if (!rs.EOF_()) {
      EventDef e;
      e.taskId = int32_t(rs["TaskID"].toLong());
      e.title = rs["taskTitle"].toString();
      e.content = rs["Content"].toString();
      e.begin = rs["tbegin"].toDateTime();
      e.end = rs["tEnd"].toDateTime();
      // A null would read as 0, the yearly rule, so it becomes -1, for which expandEvent returns
      // nothing.
      e.circleType = rs["CircleType"].isNull() ? -1 : int(rs["CircleType"].toLong());
      e.circleValue = int(rs["CircleValue"].toLong());
      e.month = int(rs["taskMonth"].toLong());
      e.day = int(rs["taskday"].toLong());
      e.week = int(rs["TaskWeek"].toLong());
      e.type = int(rs["Type"].toLong());
      e.typeValue = int(rs["TypeValue"].toLong());
      ev = e;
    }

    // Removal and the new rows go in together: a failure leaves the old rows in place.
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("DELETE FROM tTaskList WHERE ") + kOwnRows + (all ? "" : " AND tDone=0"), {k});
    if (ev)
      for (const Occurrence& o : expandEvent(*ev)) insertOccurrence(conn, ev->taskId, ev->title, ev->content, o);
    conn.execute(QStringLiteral("UPDATE tTaskSet SET DoneMan=? WHERE TaskID=?"), {state().UserName, k});
    tx.commit();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: makeOccurrences: %s\n", e.what());
    return;
  }
  // Reached only after the commit, since the error path has returned.
  libMsgBox(QStringLiteral("[") + getResText(31) + QStringLiteral("]") + getResText(16) + QStringLiteral("!"),
            ui::vbInformation);
}

// Deletes the occurrences and the event in one transaction, so a failure between the two cannot
// leave one without the other. Other entries that happen to share the TaskID are spared by
// kOwnRows.
bool deleteEvent(int32_t eventKey) {
  if (!ensureConnection()) return false;
  db::Connection& conn = *state().conn;
  try {
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("DELETE FROM tTaskList WHERE ") + kOwnRows, {eventKey});
    conn.execute(QStringLiteral("DELETE FROM tTaskSet WHERE TaskID=?"), {eventKey});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: deleteEvent: %s\n", e.what());
    return false;
  }
}

// Stores the state, with 1 for done and 2 for in progress, and replaces the handler by doer.
// Returns 0 for key 0 or an error. The 1 says that the statement ran; the number of rows it
// reached is not looked at.
uint8_t markTaskDone(int32_t key, int16_t st, const QString& doer) {
  if (key == 0) return 0;
  if (!ensureConnection()) return 0;
  try {
    state().conn->execute(QStringLiteral("UPDATE tTaskList SET tDone=?, tDoneMan=? WHERE fID=?"),
                          {int(st), doer, key});
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: markTaskDone: %s\n", e.what());
    return 0;
  }
  return 1;
}

// Adds a single occurrence on a date after asking, and returns 1 only when the row was inserted.
// It runs on its own connection, so everything after the opening must reach the close at the end
// and not return early.
int16_t addEventOccurrence(int16_t eventKey, const QDate& date) {
  std::shared_ptr<db::Connection> conn;
  if (openPrivate(conn) == 0) return 0;
  int16_t result = 0;
  try {
    // This connection does not come through ensureConnection, so the tables have to be prepared
    // here.
    ensureTaskTables(*conn);
    db::Recordset ev = conn->open(QStringLiteral("SELECT Type, TypeValue, taskTitle FROM tTaskSet WHERE TaskID=?"),
                                  {int(eventKey)});
    if (ev.EOF_()) {
      libMsgBox(getResText(8) + QStringLiteral(" [") + QString::number(eventKey) + QStringLiteral("] ") +
                    getResText(111),
                ui::vbExclamation);
    } else {
      const int type = int(ev["Type"].toLong());
      const int days = int(ev["TypeValue"].toLong());
      const QString title = ev["taskTitle"].toString();
      db::Recordset open = conn->open(QStringLiteral("SELECT fID FROM tTaskList WHERE ") + kOwnRows +
                                          QStringLiteral(" AND taskTime=? AND tDone=0"),
                                      {int(eventKey), date});
      // An open occurrence on that date ends the matter without a question and with 0. A finished
      // one does not stand in the way.
      if (open.EOF_() &&
          libMsgBox(getResText(128) + QStringLiteral(" [") + QString::number(eventKey) + QStringLiteral(" - ") +
                        title + QStringLiteral("] ?"),
                    ui::vbOKCancel + ui::vbQuestion) == ui::vbOK) {
        // The content is left empty here, unlike the rows from makeOccurrences, which copy the
        // event's content.
        insertOccurrence(*conn, eventKey, title, QString(), alertWindow(vb::makeDateTime(date), type, days));
        result = 1;
      }
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: addEventOccurrence: %s\n", e.what());
    result = 0;
  }
  // The recordsets belong to the block above and are gone before their connection is closed.
  conn->close();
  return result;
}

// Refuses an apostrophe in any box, and text that is no number when numericFlag is -1. An empty
// box passes. The text is selected after the message, so the next typing replaces it.
bool checkTextBox(QLineEdit* box, int numericFlag) {
  const QString t = box->text();
  int msg = 0;
  if (t.contains(QLatin1Char('\''))) msg = 131;
  else if (numericFlag == -1 && !t.isEmpty() && !isNumber(t)) msg = 130;
  if (msg == 0) return true;
  box->setFocus();
  libMsgBox(getResText(msg), ui::vbExclamation);
  box->selectAll();
  return false;
}

// Shortens the text to at most maxBytes as getByteLen measures it, cutting between whole
// characters. With characters of 2 bytes each and a limit of 5, two are kept, since a third would
// make 6. An empty caption cuts without a message.
QString cutTextLength(const QString& s, int maxBytes, const QString& caption) {
  if (shared::getByteLen(s) <= maxBytes) return s;
  int count = 0;
  int i = 0;
  while (i < s.size()) {
    // A surrogate pair is measured and kept as one character; splitting it would leave an invalid
    // half at the end.
    const int len = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    const int bytes = shared::getByteLen(s.mid(i, len));
    if (count + bytes > maxBytes) break;
    count += bytes;
    i += len;
  }
  if (!caption.isEmpty())
    libMsgBox(QStringLiteral("[") + caption + QStringLiteral("] over max length (") + QString::number(maxBytes) +
                  QStringLiteral(") !"),
              ui::vbInformation);
  return s.left(i);
}

// Text without wildcards is searched for anywhere: "abc" becomes "%abc%". Text with its own % or _
// is used as typed, so "ab%" finds beginnings. A blank, "%" or "*" matches any text.
QString makeLikePattern(const QString& s) {
  const QString t = s.trimmed();
  if (t.isEmpty() || t == QLatin1String("%") || t == QLatin1String("*")) return QStringLiteral("%");
  if (!t.contains(QLatin1Char('_')) && !t.contains(QLatin1Char('%'))) return QLatin1Char('%') + t + QLatin1Char('%');
  return t;
}

namespace {

// The print control and its QObject side; the message when none is installed.
std::unique_ptr<com::Control> createPrinter(QObject*& object) {
  std::unique_ptr<com::Control> control = com::registry().create(kPrintId);
  // Lists, recordsets and the grid are passed as QObject properties, so a control without that
  // side is no use here. The pointer refers into the control and is valid as long as the caller
  // holds it.
  object = dynamic_cast<QObject*>(control.get());
  if (!control || !object) {
    ui::MsgBox(getResText(906) + QStringLiteral(" !"), ui::vbInformation, state().appTitle);
    return nullptr;
  }
  return control;
}

// lowerPath chooses the spelling of the path's property name; the values are the same either way.
void putConnectionValues(com::Control& c, bool lowerPath) {
  const TaskState& s = state();
  c.setProp(lowerPath ? QStringLiteral("userpath") : QStringLiteral("UserPath"), s.UserPath);
  c.setProp(QStringLiteral("Password"), s.Password);
  c.setProp(QStringLiteral("SqlData"), int(s.SQLData));
  c.setProp(QStringLiteral("UserID"), s.UserID);
  c.setProp(QStringLiteral("Default"), s.Default);
}

}  // namespace

void printTaskReport(int printRight, const QString& reportType, const QString& reportName,
                     const QString& condition, const QString& order, const QString& title) {
  if (!ensureConnection()) return;
  TaskState& s = state();
  // The recordset is shared so that the print control can hold on to it after this function has
  // ended.
  auto rs = std::make_shared<db::Recordset>();
  try {
    // The condition and order come from the library's own windows, never from typed text.
    // The first row only: the report prints the entry shown, one page, not a page a task.
    QString sql = QStringLiteral("SELECT a.* FROM tTaskList a");
    if (!condition.isEmpty()) sql += QStringLiteral(" where ") + condition;
    if (!order.isEmpty()) sql += QStringLiteral(" Order By ") + order;
    *rs = s.conn->open(sql + s.conn->dialect().limit(1));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: printTaskReport: %s\n", e.what());
    return;
  }
  // With no row there is nothing to print, and the user is told before a control is created.
  if (rs->EOF_()) {
    libMsgBox(QStringLiteral("未有可供打印的数据记录！"), ui::vbExclamation);
    return;
  }
  QObject* object = nullptr;
  std::unique_ptr<com::Control> printer = createPrinter(object);
  if (!printer) return;
  printer->setProp(QStringLiteral("Language"), int(s.Language));
  printer->setProp(QStringLiteral("showmode"), 1);
  putConnectionValues(*printer, true);
  printer->setProp(QStringLiteral("myName"), reportName);
  printer->setProp(QStringLiteral("PrintTitle"), title);
  printer->setProp(QStringLiteral("TableType"), reportType);
  printer->setProp(QStringLiteral("FullName"), s.CompName);
  printer->setProp(QStringLiteral("AcctName"), QString());
  printer->setProp(QStringLiteral("UserName"), s.UserName);
  printer->setProp(QStringLiteral("myType"), 1);
  printer->setProp(QStringLiteral("myPower1"), printRight);
  // PFunt carries the name and value pairs that the caller put into printVars, so they must be
  // filled before this call.
  object->setProperty("PFunt", s.printVars);
  object->setProperty("RecSource", QVariant::fromValue(rs));
  object->setProperty("PField", QStringList());
  try {
    // Called last, when the control has its connection, titles and data.
    printer->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Task: printTaskReport: %s\n", e.what());
  }
}

// Prints the rows of a grid on screen; no query is run here. Without a grid or a data path it
// returns silently.
void printGrid(QObject* grid, int rows, const QString& title, const QString& eNumber) {
  TaskState& s = state();
  if (!grid || s.UserPath.isEmpty()) return;
  // The company name comes from the saved settings, with text 200 as the default, whereas
  // printTaskReport takes it from state().
  const QString company = settings::GetSetting(QStringLiteral("belmoth"), QStringLiteral("zkTask"),
                                               QStringLiteral("FullName"), getResText(200));
  QObject* object = nullptr;
  std::unique_ptr<com::Control> printer = createPrinter(object);
  if (!printer) return;
  printer->setProp(QStringLiteral("PowerPath"), QString());
  object->setProperty("PFunt", s.printVars);
  // The control gets a bare pointer to the grid, so the grid must outlive the print.
  object->setProperty("Pgrid", QVariant::fromValue<QObject*>(grid));
  printer->setProp(QStringLiteral("myType"), 0);
  putConnectionValues(*printer, true);
  printer->setProp(QStringLiteral("FullName"), company);
  printer->setProp(QStringLiteral("AcctName"), QString());
  printer->setProp(QStringLiteral("myName"), title);
  printer->setProp(QStringLiteral("UserName"), s.UserName);
  printer->setProp(QStringLiteral("myPower1"), 1);
  printer->setProp(QStringLiteral("intVar1"), 0);
  printer->setProp(QStringLiteral("intVar2"), 0);
  printer->setProp(QStringLiteral("eNumber"), eNumber);
  try {
    printer->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Task: printGrid: %s\n", e.what());
  }
}

// Runs one request on the code-table control and returns its answer: requests 1 and 2 give a code
// for the type in code, 3 a search condition for table and 5 a name. Other requests, a missing
// code for 1 or 2, a missing control and a failure all give an empty text.
QString gotoBrief(const QString& table, const QString& code, int request) {
  if (code.isEmpty() && (request == 1 || request == 2)) return {};
  if (request != 1 && request != 2 && request != 3 && request != 5) return {};
  // One code-table control for the library, as the hidden form carried one.
  static std::unique_ptr<com::Control> brief;
  // A creation that failed is tried again at the next call, since the pointer is still null.
  if (!brief) brief = com::registry().create(kBriefId);
  if (!brief) return {};
  const TaskState& s = state();
  brief->setProp(QStringLiteral("FullName"), s.CompName);
  brief->setProp(QStringLiteral("Language"), int(s.Language));
  brief->setProp(QStringLiteral("myDataPath"), s.UserPath);
  brief->setProp(QStringLiteral("Password"), s.Password);
  brief->setProp(QStringLiteral("SqlData"), int(s.SQLData));
  brief->setProp(QStringLiteral("UserID"), s.UserID);
  brief->setProp(QStringLiteral("Default"), s.Default);
  brief->setProp(QStringLiteral("UserName"), s.UserName);
  try {
    switch (request) {
      case 1:
      case 2:
        brief->setProp(QStringLiteral("myBriefType"), code);
        brief->setProp(QStringLiteral("BriefName"), QString());
        // Action is set after the values it works on, and the answer is read from the control
        // afterwards.
        brief->setProp(QStringLiteral("Action"), request);
        return brief->getProp(QStringLiteral("BriefCode")).toString();
      case 3:
        brief->setProp(QStringLiteral("myTable"), table);
        brief->setProp(QStringLiteral("Action"), 3);
        return brief->getProp(QStringLiteral("SqlSeekString")).toString();
      // Only request 5 arrives here, as the test at the top has turned away the others.
      default:
        brief->setProp(QStringLiteral("myTable"), table);
        brief->setProp(QStringLiteral("Action"), 5);
        return brief->getProp(QStringLiteral("BriefName")).toString();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Task: gotoBrief: %s\n", e.what());
    return {};
  }
}

}  // namespace zk_Task
