#include "zk_Task/mdlTaskMain.h"

#include "zk_Task/mdlTask.h"

#include <QRegularExpression>

namespace zk_Task {

TaskFilter getTaskFilter(const FilterInput& in, const db::Dialect& dialect) {
  TaskFilter f;
  QString w = QStringLiteral("1=1");
  for (int i = 0; i < 3; ++i)
    if (!in.types[size_t(i)]) w += QStringLiteral(" And a.fType<>") + QString::number(i);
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
    f.joinCards = true;
  }
  if (in.state >= 0 && in.state <= 2) w += QStringLiteral(" And a.tDone=") + QString::number(in.state);
  f.where = w;
  return f;
}

namespace {

// Splits at the word AND outside quoted literals.
QStringList splitAnd(const QString& text) {
  QStringList parts;
  QString cur;
  bool quoted = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && text.mid(i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) == 0 &&
        (i == 0 || !text.at(i - 1).isLetterOrNumber()) &&
        (i + 3 >= text.size() || !text.at(i + 3).isLetterOrNumber())) {
      parts << cur;
      cur.clear();
      i += 2;
      continue;
    }
    cur += c;
  }
  parts << cur;
  return parts;
}

}  // namespace

QString qualifyTaskFilter(const QString& condition, const QString& alias) {
  if (condition.isEmpty() || alias.isEmpty() || condition.contains(QLatin1String("a."), Qt::CaseInsensitive))
    return condition;
  const QString prefix = alias.contains(QLatin1Char('.')) ? alias : alias + QLatin1Char('.');
  static const QRegularExpression fn(QStringLiteral("^((?:\\s*(?:substring|mid|format|convert|lower|upper)\\s*\\()*)\\s*"),
                                     QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  for (const QString& term : splitAnd(condition)) {
    const QRegularExpressionMatch m = fn.match(term);
    const QString head = m.captured(1);
    QString rest = term.mid(m.capturedEnd());
    // A leading parenthesis of a grouped term stays before the alias.
    QString open;
    while (rest.startsWith(QLatin1Char('('))) {
      open += QLatin1Char('(');
      rest = rest.mid(1).trimmed();
    }
    if (rest.trimmed().isEmpty()) {
      out << term.trimmed();
      continue;
    }
    out << head.trimmed() + open + prefix + rest.trimmed();
  }
  return QLatin1Char(' ') + out.join(QStringLiteral(" and "));
}

QString taskOrder(int index) {
  switch (index) {
    case 0: return QStringLiteral(" Order by a.fType,a.taskTime desc,a.taskTitle");
    case 1: return QStringLiteral(" Order by a.fType,a.taskTitle,a.taskTime desc");
    default: return QStringLiteral(" Order by a.fType,a.taskID,a.taskTime desc,a.taskTitle");
  }
}

db::Recordset openTaskRows(db::Connection& conn, const TaskFilter& filter, int order) {
  QString where = filter.where.trimmed();
  if (where.isEmpty() || where == QLatin1String("1=1")) {
    where.clear();
  } else {
    if (filter.params.empty() && !where.contains(QLatin1String("a."))) where = qualifyTaskFilter(where, QStringLiteral("a."));
    if (!where.left(7).contains(QLatin1String("Where"))) where = QStringLiteral(" Where ") + where;
  }
  QString sql = QStringLiteral("select distinct a.fID,a.fType,a.taskTime,a.taskTitle,a.tDone,a.taskID from tTaskList a ");
  if (filter.joinCards) sql += QStringLiteral(" Left Join cards b on a.taskID=b.fID ");
  return conn.open(sql + where + taskOrder(order), filter.params);
}

db::Recordset openEventRows(db::Connection& conn) {
  return conn.open(QStringLiteral("select distinct taskID as fID,taskTitle,DoneMan from tTaskSet Order by taskTitle"));
}

bool saveTaskEntry(db::Connection& conn, const EntryValues& v, int32_t fID) {
  constexpr int kBytes = 50;
  std::vector<std::pair<const char*, vb::Variant>> cols = {
      {"fType", v.type},        {"fWay", v.way},          {"TaskID", v.customer},
      {"fGuest", v.guest},      {"taskTitle", cutTextLength(v.title, kBytes, QString())},
      {"tDoneMan", v.handler},  {"taskTime", v.date},     {"tDuring1", v.date},
      {"tDuring2", v.date},     {"fContent", v.content}};
  static const char* const kNotes[] = {"fOther0", "fOther1", "fOther2", "fOther3", "fOther4", "fOther5"};
  for (int i = 0; i < 6; ++i) cols.push_back({kNotes[i], cutTextLength(v.notes[size_t(i)], kBytes, QString())});
  cols.push_back({"fUser", v.user});
  cols.push_back({"tDone", v.done});

  QStringList names, marks;
  db::Params params;
  if (fID == 0) {
    for (const auto& [name, value] : cols) {
      names << QLatin1String(name);
      marks << QStringLiteral("?");
      params.push_back(value);
    }
    conn.execute(QStringLiteral("INSERT INTO tTaskList (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                     marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                 params);
    return true;
  }
  db::Recordset own = conn.open(QStringLiteral("select fSetRow, taskTime from tTaskList where fID=?"), {fID});
  if (own.EOF_()) return false;
  const bool occurrence = own["fSetRow"].toLong() == 1;
  const bool sameDate = own["taskTime"].toDate() == v.date;
  for (const auto& [name, value] : cols) {
    const QString n = QLatin1String(name);
    if (occurrence && (n == QLatin1String("TaskID") || n == QLatin1String("tDuring1") ||
                       n == QLatin1String("tDuring2") || (n == QLatin1String("taskTime") && sameDate)))
      continue;
    names << n + QStringLiteral("=?");
    params.push_back(value);
  }
  params.push_back(fID);
  conn.execute(QStringLiteral("UPDATE tTaskList SET ") + names.join(QLatin1Char(',')) + QStringLiteral(" WHERE fID=?"),
               params);
  return true;
}

std::vector<BirthdayRow> loadBirthdays(db::Connection& conn, const QDate& today, int days) {
  const QDate end = today.addDays(days);
  const QString t0 = today.toString(QStringLiteral("yyyy-MM-dd")), t1 = end.toString(QStringLiteral("yyyy-MM-dd"));
  // The birthday moved into a year as yyyy-mm-dd text: 29 February stays the 29th.
  const QString moved = QStringLiteral("(? || substr(CAST(Birthday AS TEXT),5,6))");
  QString sql = QStringLiteral("select CompCode,name,compname,Birthday,fID from cards Where Birthday IS NOT NULL AND ((") +
                moved + QStringLiteral(" >= ? AND ") + moved + QStringLiteral(" <= ?)");
  db::Params params{QString::number(today.year()), t0, QString::number(today.year()), t1};
  if (end.year() > today.year()) {
    sql += QStringLiteral(" Or (") + moved + QStringLiteral(" >= ? AND ") + moved + QStringLiteral(" <= ?)");
    params.insert(params.end(), {QString::number(end.year()), t0, QString::number(end.year()), t1});
  }
  sql += QStringLiteral(")");
  std::vector<BirthdayRow> out;
  db::Recordset rs = conn.open(sql, params);
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs["CompCode"].toString(), rs["name"].toString(), rs["compname"].toString(),
                   rs["Birthday"].toDate(), rs["fID"].toLong()});
  return out;
}

}  // namespace zk_Task
