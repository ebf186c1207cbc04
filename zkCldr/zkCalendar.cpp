#include "zkCldr/zkCalendar.h"

#include "com/Registry.h"
#include "db/Connection.h"
#include "shell/Shell.h"
#include "ui/Form.h"
#include "vb/Conv.h"
#include "zkCldr/frmCldr2.h"
#include "zkCldr/frmCldr3.h"
#include "zkCldr/frmCldrAbout.h"
#include "zkCldr/mdlCalendar.h"
#include "zkCldr/tables.h"

#include <QFileInfo>
#include <QTime>

namespace zkCldr {

namespace {

CalendarState freshState() {
  CalendarState s;
  s.myDate = QDate::currentDate();
  s.myHour = int16_t(QTime::currentTime().hour());
  return s;
}

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

int16_t toShort(const vb::Variant& v) { return int16_t(vb::CInt(v)); }

template <class F>
void closeWindow(QPointer<F>& w) {
  if (!w) return;
  w->unload();
  delete w.data();
}

}  // namespace

CalendarState& calendarState() {
  // Per thread: a second thread hosting the control has its own values and windows. The
  // windows are never deleted at thread end, after the application may be gone.
  thread_local CalendarState s = freshState();
  return s;
}

void resetCalendarState() {
  CalendarState& s = calendarState();
  closeWindow(s.cldr2);
  closeWindow(s.cldr3);
  closeWindow(s.about);
  s = freshState();
}

bool convertDate(CalendarState& s) {
  const CalendarRow* row = calendarRow(s.myDate.year());
  if (!row) return false;
  const LunarDate l = lunarDate(*row, s.myDate);
  s.NL_Year2 = int16_t(l.year);
  s.NL_Month2 = int16_t(l.signedMonth());
  s.NL_Day2 = int16_t(l.day);
  s.NL_Year1 = yearText(l.year);
  s.NL_Month1 = monthText(l.year, l.month);
  s.NL_Day1 = dayText(s.myDate);
  s.NL_Hour1 = hourText(s.myDate, s.myHour);
  return true;
}

zkCalendar::zkCalendar() = default;

void zkCalendar::Refresh(int16_t Index) {
  CalendarState& s = calendarState();
  if (s.SQLData == 0 && (s.UserPath.isEmpty() || !QFileInfo::exists(s.UserPath))) {
    s.UserPath = shell::joinPath(shell::appPath(), QString::fromLatin1(kFallbackDatabase));
    s.Password = fallbackPassword();
  }
  if (!s.myDate.isValid() || s.myDate.year() < kFirstYear || s.myDate.year() > kLastYear)
    s.myDate = QDate::currentDate();

  auto show = [&s](ui::Form* form) {
    if (s.showmode != 0) ui::showModal(*form);
    else ui::showModeless(form);
  };
  switch (Index) {
    case 0:
    case 1:
      s.calendarLayout = int16_t(Index);
      if (!s.cldr2) s.cldr2 = new frmCldr2();
      show(s.cldr2);
      break;
    case 2:
      s.calendarLayout = 1;
      if (!s.cldr3) s.cldr3 = new frmCldr3();
      show(s.cldr3);
      break;
    case 9: {
      // The table is read here when no window has read it yet on this thread, so a
      // conversion does not depend on a window having been opened first.
      if (!calendarLoaded()) {
        std::shared_ptr<db::Connection> conn;
        if (!openCalendarTable(conn, {s.SQLData, s.UserPath, s.Password, s.UserID, s.Default}))
          throw db::Error(QStringLiteral("zkCalendar: the calendar database does not open"));
      }
      convertDate(s);
      break;
    }
    default:
      break;
  }
}

bool zkCalendar::setProp(const QString& name, const vb::Variant& value) {
  CalendarState& s = calendarState();
  const QString key = name.trimmed();
  if (is(key, "UserPath")) s.UserPath = value.toString();
  else if (is(key, "UserName")) s.UserName = value.toString();
  else if (is(key, "myType")) s.myType = toShort(value);
  else if (is(key, "Language")) s.Language = toShort(value);
  else if (is(key, "SQLData")) s.SQLData = toShort(value);
  else if (is(key, "Password")) s.Password = value.toString();
  else if (is(key, "myDate")) s.myDate = vb::CDate(value).date();
  else if (is(key, "myHour")) s.myHour = toShort(value);
  else if (is(key, "showmode")) s.showmode = toShort(value);
  else if (is(key, "NL_Year2")) s.NL_Year2 = toShort(value);
  else if (is(key, "NL_Month2")) s.NL_Month2 = toShort(value);
  else if (is(key, "NL_Day2")) s.NL_Day2 = toShort(value);
  else if (is(key, "Zorvik")) s.Zorvik = value.toString();
  else if (is(key, "UserID")) s.UserID = value.toString();
  else if (is(key, "Default")) s.Default = value.toString();
  else return com::Control::setProp(name, value);
  return true;
}

vb::Variant zkCalendar::getProp(const QString& name) const {
  const CalendarState& s = calendarState();
  const QString key = name.trimmed();
  if (is(key, "UserPath")) return s.UserPath;
  if (is(key, "UserName")) return s.UserName;
  if (is(key, "myType")) return int(s.myType);
  if (is(key, "Language")) return int(s.Language);
  if (is(key, "myDate")) return vb::Variant(s.myDate);
  if (is(key, "NL_Year1")) return s.NL_Year1;
  if (is(key, "NL_Month1")) return s.NL_Month1;
  if (is(key, "NL_Day1")) return s.NL_Day1;
  if (is(key, "NL_Hour1")) return s.NL_Hour1;
  if (is(key, "NL_Year2")) return int(s.NL_Year2);
  if (is(key, "NL_Month2")) return int(s.NL_Month2);
  if (is(key, "NL_Day2")) return int(s.NL_Day2);
  if (is(key, "Zorvik")) return s.Zorvik;
  if (is(key, "UserID")) return s.UserID;
  if (is(key, "Default")) return s.Default;
  // SQLData, Password, myHour and showmode can only be put.
  if (is(key, "SQLData") || is(key, "Password") || is(key, "myHour") || is(key, "showmode")) return {};
  return com::Control::getProp(name);
}

vb::Variant zkCalendar::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (is(method.trimmed(), "Refresh")) {
    // An empty argument counts as 0.
    const vb::Variant index = args.empty() ? vb::Variant() : args.front();
    Refresh(index.isEmpty() || index.isNull() || (index.type() == vb::VarType::String && index.toString().isEmpty())
                ? int16_t(0)
                : toShort(index));
    return {};
  }
  return com::Control::call(method, args);
}

void zkCalendar::readProperties(const QVariantMap& stored) {
  CalendarState& s = calendarState();
  s.UserName = stored.value(QStringLiteral("UserName")).toString();
  s.myType = int16_t(stored.value(QStringLiteral("myType"), 0).toInt());
  s.Language = int16_t(stored.value(QStringLiteral("Language"), 0).toInt());
  s.showmode = int16_t(stored.value(QStringLiteral("showmode"), 0).toInt());
  s.myDate = stored.value(QStringLiteral("myDate"), QDate::currentDate()).toDate();
  s.myHour = int16_t(stored.value(QStringLiteral("myHour"), QTime::currentTime().hour()).toInt());
  s.UserPath = stored.value(QStringLiteral("UserPath")).toString();
  s.SQLData = int16_t(stored.value(QStringLiteral("SQLData"), 0).toInt());
  s.UserID = stored.value(QStringLiteral("UserID")).toString();
  s.Default = stored.value(QStringLiteral("Default")).toString();
}

QVariantMap zkCalendar::writeProperties() const {
  const CalendarState& s = calendarState();
  QVariantMap out;
  auto put = [&out](const char* key, const QVariant& v, const QVariant& def) {
    if (v != def) out.insert(QString::fromLatin1(key), v);
  };
  put("UserName", s.UserName, QString());
  put("myType", int(s.myType), 0);
  put("Language", int(s.Language), 0);
  put("Showmode", int(s.showmode), 0);
  put("myDate", s.myDate, QDate::currentDate());
  put("myHour", int(s.myHour), QTime::currentTime().hour());
  put("UserPath", s.UserPath, QString());
  put("SQLData", int(s.SQLData), 0);
  put("UserID", s.UserID, QString());
  put("Default", s.Default, QString());
  return out;
}

void registerControls() {
  com::registry().add(QStringLiteral("zkCldr.zkCalendar"), [] { return std::make_unique<zkCalendar>(); });
}

}  // namespace zkCldr
