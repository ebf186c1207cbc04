/*
 * Turns the task manager's inputs into SQL with bound values and runs it on the connection the
 * caller passes in; nothing is kept between calls. A filter panel becomes a TaskFilter, which
 * openTaskRows completes with the search term, the cards join and the sort order. A card search
 * likewise yields a CardCondition for readCardList, whose items cardKeyOf turns back into keys.
 * Throughout, values must be pushed in the order their placeholders appear in the finished
 * statement.
 */
#include "zk_Task/mdlTaskMain.h"

#include "db/Probes.h"
#include "vb/Conv.h"
#include "zk_Brief/mdlSeek.h"
#include "zk_Task/mdlTask.h"


namespace zk_Task {

// Starting from "1=1" lets each later term begin with " And " without checking whether it is the
// first. Each term and its value are added together, which keeps placeholders and params in step.
TaskFilter getTaskFilter(const FilterInput& in, const db::Dialect& dialect) {
  TaskFilter f;
  QString w = QStringLiteral("1=1");
  // Unticked types are excluded rather than ticked ones listed: with only visits off, the text
  // gains " And a.fType<>1".
  for (int i = 0; i < 3; ++i)
    if (!in.types[size_t(i)]) w += QStringLiteral(" And a.fType<>") + QString::number(i);
  // With a start date, an entry is listed when its alert window overlaps the range. For 10 to 12
  // May, a window of 8 to 10 May qualifies, since 8<=12 and 10>=10. An invalid end date narrows
  // the range to the start day.
  if (in.from) {
    w += QStringLiteral(" And a.tDuring1<=? and a.tDuring2>=?");
    f.params.push_back(in.to.isValid() ? in.to : *in.from);
    f.params.push_back(*in.from);
  } else {
    w += QStringLiteral(" And a.tDuring1<=?");
    f.params.push_back(in.to);
  }
  auto like = [&](const QString& text, const char* col) {
    if (text.isEmpty()) return;
    w += QStringLiteral(" And ") + dialect.likeNoCase(QLatin1String(col));
    f.params.push_back(makeLikePattern(text));
  };
  auto equal = [&](const QString& text, const char* col) {
    if (text.isEmpty()) return;
    w += QStringLiteral(" And ") + QLatin1String(col) + QStringLiteral(" =?");
    f.params.push_back(text);
  };
  like(in.title, "a.taskTitle");
  like(in.content, "a.fContent");
  equal(in.handler, "a.tDoneMan");
  equal(in.user, "a.fUser");
  like(in.guest, "a.fGuest");
  if (!in.company.isEmpty()) {
    like(in.company, "b.CompName");
    // The term above names alias b, which exists in the statement only when openTaskRows sees this
    // flag.
    f.joinCards = true;
  }
  // State 3 adds no term, so entries in every state stay.
  if (in.state >= 0 && in.state <= 2) w += QStringLiteral(" And a.tDone=") + QString::number(in.state);
  f.where = w;
  return f;
}

QString taskOrder(const db::Dialect& d, int index) {
  const QString time = d.orderBy(QStringLiteral("a.taskTime"), true), title = d.orderBy(QStringLiteral("a.taskTitle"));
  switch (index) {
    case 0: return QStringLiteral(" Order by a.fType,") + time + u',' + title;
    case 1: return QStringLiteral(" Order by a.fType,") + title + u',' + time;
    default: return QStringLiteral(" Order by a.fType,a.taskID,") + time + u',' + title;
  }
}

db::Recordset openTaskRows(db::Connection& conn, const TaskFilter& filter, int order) {
  QString where = filter.where.trimmed();
  // A bare "1=1" is dropped so that an unfiltered list carries no condition.
  if (where == QLatin1String("1=1")) where.clear();
  // The search's text stays whole over its own table: an alias put before its terms would
  // land inside its functions.
  const QString seek = zk_Brief::seekTermOn(filter.seek, QStringLiteral("tTaskList"), QStringLiteral("fID"), QStringLiteral("a"));
  if (!seek.isEmpty() && seek != QLatin1String("1=1")) where = where.isEmpty() ? seek : where + QStringLiteral(" And ") + seek;
  // Added after the search term is joined on, so the word stands once before the whole condition;
  // a condition that already starts with it is left alone.
  if (!where.isEmpty() && !where.left(7).contains(QLatin1String("Where"))) where = QStringLiteral(" Where ") + where;
  QString sql = QStringLiteral("select distinct a.fID,a.fType,a.taskTime,a.taskTitle,a.tDone,a.taskID from tTaskList a ");
  if (filter.joinCards) sql += QStringLiteral(" Left Join cards b on a.taskID=b.fID ");
  return conn.open(sql + where + taskOrder(conn.dialect(), order), filter.params);
}

db::Recordset openEventRows(db::Connection& conn) {
  return conn.open(QStringLiteral("select distinct taskID as fID,taskTitle,DoneMan from tTaskSet Order by ") +
                   conn.dialect().orderBy(QStringLiteral("taskTitle")));
}

// Column names and values are gathered in two parallel lists, so the insert and the update share
// one set of cuts and a column's index is also its value's.
bool saveTaskEntry(db::Connection& conn, const EntryValues& v, int32_t fID) {
  QStringList cols;
  db::Params values;
  auto add = [&](const char* name, const vb::Variant& value) {
    cols << QLatin1String(name);
    values.push_back(value);
  };
  add("fType", v.type);
  add("fWay", v.way);
  add("TaskID", v.customer);
  add("fGuest", v.guest);
  add("taskTitle", cutTextLength(v.title, kEntryTitleBytes, QString()));
  add("tDoneMan", v.handler);
  add("taskTime", v.date);
  add("tDuring1", v.date);
  add("tDuring2", v.date);
  add("fContent", v.content);
  static const char* const kNotes[] = {"fOther0", "fOther1", "fOther2", "fOther3", "fOther4", "fOther5"};
  for (int i = 0; i < 6; ++i) add(kNotes[i], cutTextLength(v.notes[size_t(i)], kEntryNoteBytes, QString()));
  add("fUser", v.user);
  add("tDone", v.done);

  if (fID == 0) {
    conn.execute(QStringLiteral("INSERT INTO tTaskList (") + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                     QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")"),
                 values);
    return true;
  }
  // The stored row is read first because it tells both whether the entry still exists and whether
  // it is a generated occurrence (fSetRow 1).
  db::Recordset own = conn.open(QStringLiteral("select fSetRow, taskTime from tTaskList where fID=?"), {fID});
  if (own.EOF_()) return false;
  const bool occurrence = own["fSetRow"].toLong() == 1;
  // Compared as dates, so an unchanged day leaves the stored taskTime, with any time of day,
  // untouched.
  const bool sameDate = own["taskTime"].toDate() == v.date;
  QStringList names;
  db::Params params;
  for (int i = 0; i < cols.size(); ++i) {
    const QString& n = cols[i];
    // For an occurrence TaskID ties the row to its event, so writing the customer key there would
    // break the link; the window columns would shrink to the single date.
    if (occurrence && (n == QLatin1String("TaskID") || n == QLatin1String("tDuring1") ||
                       n == QLatin1String("tDuring2") || (n == QLatin1String("taskTime") && sameDate)))
      continue;
    names << n + QStringLiteral("=?");
    params.push_back(values[size_t(i)]);
  }
  // Pushed last, because the WHERE placeholder follows all those of the SET list.
  params.push_back(fID);
  conn.execute(QStringLiteral("UPDATE tTaskList SET ") + names.join(QLatin1Char(',')) + QStringLiteral(" WHERE fID=?"),
               params);
  return true;
}

namespace {
constexpr int kCompWidth = 80;
}  // namespace

// Runs a count first: an exact code match wins, and only when none exists is the wider pattern
// condition returned.
CardCondition cardSearchCondition(db::Connection& conn, const QString& text, int box) {
  const QString inBox = box > 0 ? QStringLiteral(" And BoxID=?") : QString();
  CardCondition c{QStringLiteral("CompCode = ?") + inBox, {text}};
  if (box > 0) c.params.push_back(box);
  if (db::getTableCount(conn, QStringLiteral("cards"), c.where, c.params) > 0) return c;
  const QString p = makeLikePattern(text);
  const db::Dialect& d = conn.dialect();
  // The parentheses keep the name and box tests applying to both alternatives, as And binds
  // tighter than or.
  c.where = QStringLiteral("(") + d.likeNoCase(QStringLiteral("CompCode")) + QStringLiteral(" or ") +
            d.likeNoCase(QStringLiteral("CompName")) + QStringLiteral(") And CompName <> ''") + inBox;
  c.params = {p, p};
  if (box > 0) c.params.push_back(box);
  return c;
}

// The key always starts at position 80, where cardKeyOf reads it: "Acme" with key 42 becomes 4
// letters, 76 spaces and "42". Changing the layout means changing both.
QString cardListItem(const QString& company, int64_t key) {
  const QString name = company.isEmpty() ? QStringLiteral("（空）") : company;
  return name.left(kCompWidth).leftJustified(kCompWidth, QLatin1Char(' ')) + QString::number(key);
}

int64_t cardKeyOf(const QString& item) { return int64_t(vb::Val(item.mid(kCompWidth))); }

CardList readCardList(db::Connection& conn, const CardCondition& condition) {
  CardList out;
  db::Recordset rs = conn.open(QStringLiteral("select fID,CompCode,compname,name from cards ") +
                                   (condition.where.isEmpty() ? QString() : QStringLiteral(" Where ") + condition.where) +
                                   QStringLiteral(" Order by ") + conn.dialect().orderBy(QStringLiteral("compname")) +
                                   u',' + conn.dialect().orderBy(QStringLiteral("name")),
                               condition.params);
  // Taken before the capped loop, so 250 matches give found 250 but 101 items.
  out.found = int(rs.RecordCount());
  for (int i = 0; !rs.EOF_() && i < 101; rs.MoveNext(), ++i)
    out.items << cardListItem(rs["compname"].toString(), rs["fID"].toLong());
  return out;
}

std::vector<BirthdayRow> loadBirthdays(db::Connection& conn, const QDate& today, int days) {
  const QDate end = today.addDays(days);
  const QString t0 = today.toString(QStringLiteral("yyyy-MM-dd")), t1 = end.toString(QStringLiteral("yyyy-MM-dd"));
  // The birthday moved into a year as yyyy-mm-dd text: 29 February stays the 29th.
  const QString moved = QStringLiteral("(? || substr(CAST(Birthday AS TEXT),5,6))");
  QString sql = QStringLiteral("select CompCode,name,compname,Birthday,fID from cards Where Birthday IS NOT NULL AND ((") +
                moved + QStringLiteral(" >= ? AND ") + moved + QStringLiteral(" <= ?)");
  db::Params params{QString::number(today.year()), t0, QString::number(today.year()), t1};
  // A window crossing New Year needs the second year too: from 2024-12-28 for 10 days, a 3 January
  // birthday fails as 2024-01-03 but matches as 2025-01-03.
  if (end.year() > today.year()) {
    sql += QStringLiteral(" Or (") + moved + QStringLiteral(" >= ? AND ") + moved + QStringLiteral(" <= ?)");
    params.insert(params.end(), {QString::number(end.year()), t0, QString::number(end.year()), t1});
  }
  // Closes the group opened after "IS NOT NULL AND", which holds both year tests.
  sql += QStringLiteral(")");
  std::vector<BirthdayRow> out;
  db::Recordset rs = conn.open(sql, params);
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs["CompCode"].toString(), rs["name"].toString(), rs["compname"].toString(),
                   rs["Birthday"].toDate(), rs["fID"].toLong()});
  return out;
}

}  // namespace zk_Task
