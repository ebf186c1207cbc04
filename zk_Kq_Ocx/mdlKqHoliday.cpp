/*
 * Keeps holiday types in tKq_Holiday_Set and registrations of holidays in tKq_Holiday_Detail, and
 * turns their cycles into text for display. Both tables share fourteen columns, which readRow
 * reads and rowValues writes; a registration adds its id and its employee, department and group.
 * The check functions return a message, or an empty text when the row may be stored; the save
 * functions do not call them, so the caller has to check first. Each write runs in its own
 * transaction.
 */
#include "zk_Kq_Ocx/mdlKqHoliday.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <cmath>

namespace zk_Kq_Ocx {

namespace {

const QString kTypes = QStringLiteral("tKq_Holiday_Set");

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes "3".
QString whole(double v) { return QString::number(static_cast<long long>(std::llround(v))); }

// Year first with fixed width, so that listRegistrations can compare the result as text in date
// order.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// A missing date is stored as NULL, which readRow turns back into an invalid QDate.
db::Param dateParam(const QDate& d) { return d.isValid() ? db::Param(d) : db::Param(vb::Variant::null()); }

// rowValues and both UPDATE statements follow this order by hand. A column added here needs its
// value, its place in the UPDATEs, another question mark in the INSERTs and its name in
// listRegistrations.
const char* const kColumns =
    "fCode, fName, fColor, fYnxj, fNeedOk, fWay, fDate1, fDate2, fMonth1, fday1, fday2, fTime1, fTime2, fWeek";

// Columns are found by name, so their order in the SELECT is free. With registration set, the
// query must also deliver fID, fRsCode, fRsName, fBmCode and fBzCode.
HolidayRow readRow(const db::Recordset& r, bool registration) {
  auto v = [&](const char* c) -> const vb::Variant& { return r[QString::fromLatin1(c)]; };
  HolidayRow h;
  h.code = v("fCode").toString();
  h.name = v("fName").toString();
  h.color = static_cast<uint32_t>(vb::Val(v("fColor").toString()));
  h.ynxj = int(vb::Val(v("fYnxj").toString()));
  h.needOk = int(vb::Val(v("fNeedOk").toString()));
  h.cycle.way = int(vb::Val(v("fWay").toString()));
  h.cycle.date1 = v("fDate1").isNull() ? QDate() : v("fDate1").toDate();
  h.cycle.date2 = v("fDate2").isNull() ? QDate() : v("fDate2").toDate();
  h.cycle.month1 = vb::Val(v("fMonth1").toString());
  h.cycle.day1 = vb::Val(v("fday1").toString());
  h.cycle.day2 = vb::Val(v("fday2").toString());
  h.cycle.time1 = v("fTime1").toString();
  h.cycle.time2 = v("fTime2").toString();
  h.cycle.week = int(vb::Val(v("fWeek").toString()));
  if (registration) {
    h.id = v("fID").toLong();
    h.rsCode = v("fRsCode").toString();
    h.rsName = v("fRsName").toString();
    h.bmCode = v("fBmCode").toString();
    h.bzCode = v("fBzCode").toString();
  }
  return h;
}

// The cycle is passed apart from the row so that saveHolidayType can store a neutral one. The
// colour is widened because an unsigned 32-bit value may not fit a signed int.
db::Params rowValues(const HolidayRow& h, const HolidayCycle& c) {
  return {h.code,     h.name,     static_cast<long long>(h.color), h.ynxj, h.needOk, c.way, dateParam(c.date1),
          dateParam(c.date2), c.month1, c.day1, c.day2, c.time1, c.time2, c.week};
}

}  // namespace

// The position is the week number of a cycle, 0 for Sunday to 6 for Saturday; Qt's own dayOfWeek
// gives 7 for Sunday.
const QStringList& weekdayNames() {
  static const QStringList names{QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
                                 QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
                                 QStringLiteral("星期六")};
  return names;
}

// Way 1 with month 5, day 1 and 3 following days reads "每年5月1日, 延续3天"; way 3 with week 1 and 2
// days reads "每周-星期一, 延续2天". An unknown way or week gives an empty text.
QString describeHolidayCycle(const HolidayCycle& c) {
  const QString following = whole(c.day2) + QStringLiteral("天");
  switch (c.way) {
    case 0: return dateText(c.date1) + QStringLiteral(" => ") + dateText(c.date2);
    case 1:
      return QStringLiteral("每年") + whole(c.month1) + QStringLiteral("月") + whole(c.day1) + QStringLiteral("日, 延续") +
             following;
    case 2: return QStringLiteral("每月") + whole(c.day1) + QStringLiteral("日, 延续") + following;
    case 3:
      if (c.week < 0 || c.week > 6) return {};
      return QStringLiteral("每周-") + weekdayNames().at(c.week) + QStringLiteral(", 延续") + following;
    default: return {};
  }
}

QString describeTimeRange(const QString& time1, const QString& time2) {
  // If just one of the times is set the arrow still shows, as in "08:00 => ".
  return (time1 + time2).isEmpty() ? QString() : time1 + QStringLiteral(" => ") + time2;
}

HolidayCycle neutralCycle() { return HolidayCycle{}; }

int followingDaysMax(int way) {
  switch (way) {
    case 1: return 360;
    case 2: return 27;
    case 3: return 6;
    // Way 0 runs between two dates and has no following days.
    default: return 0;
  }
}

// Brings a typed number into its range; nullopt means the text cannot be used. For a day "0" gives
// "1", "40" gives "31" and "abc" is refused. For following days with way 3, "9", "-1" and "abc"
// all give "6", while "0" stays.
std::optional<QString> clampBoxNumber(CycleBox box, const QString& text, int way) {
  const QString t = text.trimmed();
  // A month that does not exist is refused, not brought to another one.
  if (box == CycleBox::Month) {
    const int m = typedMonth(t);
    return m ? std::optional<QString>(QString::number(m)) : std::nullopt;
  }
  bool isNumber = false;
  const double v = t.toDouble(&isNumber);
  const int floor = box == CycleBox::Following ? 0 : 1;
  const int most = box == CycleBox::Month ? 12 : box == CycleBox::Day ? 31 : followingDaysMax(way);
  if (!isNumber) {
    if (box != CycleBox::Following) return std::nullopt;
    return QString::number(most);
  }
  if (v < floor) {
    if (box == CycleBox::Following) return QString::number(most);
    return QString::number(floor);
  }
  if (v > most) return QString::number(most);
  // Rounding cannot leave the range, since both limits are whole numbers.
  return whole(v);
}

std::optional<HolidayRow> readHolidayType(const QString& code) {
  db::Recordset r = kqConn().open(QStringLiteral("SELECT %1 FROM tKq_Holiday_Set WHERE fCode = ?").arg(QLatin1String(kColumns)),
                                  {code});
  if (r.EOF_()) return std::nullopt;
  return readRow(r, false);
}

std::optional<HolidayRow> readRegistration(int64_t id) {
  db::Recordset r = kqConn().open(
      QStringLiteral("SELECT fID, fRsCode, fRsName, fBmCode, fBzCode, %1 FROM tKq_Holiday_Detail WHERE fID = ?")
          .arg(QLatin1String(kColumns)),
      {static_cast<long long>(id)});
  if (r.EOF_()) return std::nullopt;
  return readRow(r, true);
}

bool holidayTypeExists(const QString& code) {
  return !kqConn().open(QStringLiteral("SELECT fCode FROM tKq_Holiday_Set WHERE fCode = ?"), {code}).EOF_();
}

bool registrationExists(int64_t id) {
  return !kqConn()
              .open(QStringLiteral("SELECT fID FROM tKq_Holiday_Detail WHERE fID = ?"), {static_cast<long long>(id)})
              .EOF_();
}

// field, when given, is set to 0 for the code or 1 for the name, and is left alone when the row
// passes.
QString checkHolidayType(const HolidayRow& row, bool adding, const QString& pinnedCode, const QString& pinnedName,
                         int* field) {
  auto refuse = [&](int f, const char* text) {
    if (field) *field = f;
    return QString::fromUtf8(text);
  };
  // Blanks alone are no code or name.
  if (row.code.trimmed().isEmpty()) return refuse(0, "假日类型编号不能为空。");
  if (row.name.trimmed().isEmpty()) return refuse(1, "假日类型名称不能为空。");
  // An unchanged code or name is not looked up, because the row would find itself and be refused
  // as a duplicate.
  if ((adding || row.code != pinnedCode) && holidayTypeExists(row.code)) return refuse(0, "编号已存在。");
  if ((adding || row.name != pinnedName) && !getCodeByName(kTypes, row.name).isEmpty()) return refuse(1, "名称已存在。");
  return {};
}

void saveHolidayType(const QString& pinnedCode, const HolidayRow& row) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // A type with ynxj 0 loses its cycle on saving; the values in row are not stored.
  const HolidayCycle cycle = row.ynxj ? row.cycle : neutralCycle();
  db::Params values = rowValues(row, cycle);
  // The row is found by its former code, since the update may change fCode itself. If that row is
  // gone by now, the type is inserted instead.
  if (!pinnedCode.isEmpty() && holidayTypeExists(pinnedCode)) {
    values.push_back(pinnedCode);
    c.execute(QStringLiteral("UPDATE tKq_Holiday_Set SET fCode = ?, fName = ?, fColor = ?, fYnxj = ?, fNeedOk = ?, fWay = ?,"
                             " fDate1 = ?, fDate2 = ?, fMonth1 = ?, fday1 = ?, fday2 = ?, fTime1 = ?, fTime2 = ?, fWeek = ?"
                             " WHERE fCode = ?"),
              values);
  } else {
    c.execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(kColumns)),
              values);
  }
  t.commit();
}

// Registrations of this type stay and remain readable, as each holds its own copy of the name,
// colour and cycle.
void deleteHolidayType(const QString& code) {
  db::Transaction t = kqConn().begin();
  kqConn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Set WHERE fCode = ?"), {code});
  t.commit();
}

QString readTypeMemo(const QString& code) {
  db::Recordset r = kqConn().open(QStringLiteral("SELECT fDetail1 FROM tKq_Holiday_Set WHERE fCode = ?"), {code});
  return r.EOF_() ? QString() : r[QStringLiteral("fDetail1")].toString();
}

// fDetail1 is not among the shared columns, so saveHolidayType leaves the memo of an existing type
// alone. The type must be stored first: without its row this update changes nothing.
void saveTypeMemo(const QString& code, const QString& text) {
  db::Transaction t = kqConn().begin();
  kqConn().execute(QStringLiteral("UPDATE tKq_Holiday_Set SET fDetail1 = ? WHERE fCode = ?"), {text, code});
  t.commit();
}

// Only the field belonging to the chosen scope is tested; any other scope needs just the type
// name.
QString checkRegistration(const HolidayRow& row, int scope) {
  if (row.name.isEmpty()) return QStringLiteral("请选择假日类型。");
  // Stored empty, such a scope would count for the whole company.
  if (scope == ScopeDept && row.bmCode.isEmpty()) return QStringLiteral("请选择部门！");
  if (scope == ScopeGroup && row.bzCode.isEmpty()) return QStringLiteral("请选择班组！");
  if (scope == ScopeStaff && row.rsCode.isEmpty()) return QStringLiteral("请选择员工！");
  return {};
}

int64_t saveRegistration(int64_t id, const HolidayRow& row) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  HolidayRow h = row;
  // A registration is always stored with ynxj 1 and with its cycle as given, unlike a type.
  h.ynxj = 1;
  db::Params values = rowValues(h, h.cycle);
  // These follow the shared columns in the order of both statements below; the id for the WHERE
  // clause comes last.
  for (const QString& s : {h.rsCode, h.rsName, h.bmCode, h.bzCode}) values.push_back(s);
  int64_t saved = id;
  // An id of 0, or one deleted in the meantime, leads to a new row, so the caller must go on with
  // the returned id.
  if (id > 0 && registrationExists(id)) {
    values.push_back(static_cast<long long>(id));
    c.execute(QStringLiteral("UPDATE tKq_Holiday_Detail SET fCode = ?, fName = ?, fColor = ?, fYnxj = ?, fNeedOk = ?,"
                             " fWay = ?, fDate1 = ?, fDate2 = ?, fMonth1 = ?, fday1 = ?, fday2 = ?, fTime1 = ?, fTime2 = ?,"
                             " fWeek = ?, fRsCode = ?, fRsName = ?, fBmCode = ?, fBzCode = ? WHERE fID = ?"),
              values);
  } else {
    c.execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (%1, fRsCode, fRsName, fBmCode, fBzCode)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(kColumns)),
              values);
    saved = c.open(QStringLiteral("SELECT MAX(fID) FROM tKq_Holiday_Detail"))[0].toLong();
  }
  t.commit();
  return saved;
}

void deleteRegistration(int64_t id) {
  db::Transaction t = kqConn().begin();
  kqConn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Detail WHERE fID = ?"), {static_cast<long long>(id)});
  t.commit();
}

std::vector<RegistrationLine> listRegistrations(const QString& typeCode, bool dateFilter, const QDate& from,
                                                const QDate& to, int scopeFilter) {
  db::Connection& c = kqConn();
  const db::Dialect& d = c.dialect();
  QString sql = QStringLiteral(
      "SELECT h.fID, h.fRsCode, h.fRsName, h.fBmCode, h.fBzCode, h.fCode, h.fName, h.fColor, h.fYnxj, h.fNeedOk,"
      " h.fWay, h.fDate1, h.fDate2, h.fMonth1, h.fday1, h.fday2, h.fTime1, h.fTime2, h.fWeek, b.fName AS bmName"
      " FROM tKq_Holiday_Detail h LEFT JOIN tRs_Bm b ON b.fCode = h.fBmCode WHERE 1=1");
  db::Params params;
  if (!typeCode.isEmpty()) {
    sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("h.fCode"));
    // This replaces the whole list, so it has to stay ahead of the date values, just as its
    // condition comes first in the SQL.
    params = {typeCode, typeCode};
  }
  if (dateFilter) {
    // By calendar day, and by overlap: a registration spanning the whole range counts too.
    sql += QStringLiteral(" AND (h.fDate1 IS NULL OR (SUBSTR(h.fDate1, 1, 10) <= ? AND"
                          " SUBSTR(COALESCE(h.fDate2, h.fDate1), 1, 10) >= ?))");
    // The end of the range is bound first, against the start of the registration. One from 28
    // April to 5 May is found by 1 to 3 May: 28 April <= 3 May and 5 May >= 1 May. Without fDate2
    // it counts as a single day, and without fDate1 it always passes.
    params.push_back(dateText(to));
    params.push_back(dateText(from));
  }
  // Indexed by scopeFilter: 1 department, 2 group, 3 employee. The range test below keeps the
  // empty place 0 from being used; other values filter nothing.
  static const char* const scopeColumn[] = {nullptr, "h.fBmCode", "h.fBzCode", "h.fRsCode"};
  if (scopeFilter >= 1 && scopeFilter <= 3)
    sql += QStringLiteral(" AND COALESCE(%1, '') <> ''").arg(QLatin1String(scopeColumn[scopeFilter]));
  // fID comes last so that lines equal in all the codes keep a fixed order.
  sql += QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("h.fCode")) + QStringLiteral(", ") +
         d.orderBy(QStringLiteral("h.fRsCode")) + QStringLiteral(", ") + d.orderBy(QStringLiteral("h.fBmCode")) +
         QStringLiteral(", ") + d.orderBy(QStringLiteral("h.fBzCode")) + QStringLiteral(", h.fID");
  db::Recordset r = c.open(sql, params);
  std::vector<RegistrationLine> lines;
  lines.reserve(size_t(r.RecordCount()));
  for (; !r.EOF_(); r.MoveNext()) {
    const HolidayRow h = readRow(r, true);
    RegistrationLine l;
    l.id = h.id;
    l.rsCode = h.rsCode;
    l.rsName = h.rsName;
    // The name comes from the joined department table; the LEFT JOIN keeps registrations that have
    // no department.
    l.deptName = h.bmCode.isEmpty() ? QString() : r[QStringLiteral("bmName")].toString();
    l.bzCode = h.bzCode;
    l.typeName = h.name;
    l.cycleText = describeHolidayCycle(h.cycle);
    l.timeText = describeTimeRange(h.cycle.time1, h.cycle.time2);
    lines.push_back(l);
  }
  return lines;
}

}  // namespace zk_Kq_Ocx
