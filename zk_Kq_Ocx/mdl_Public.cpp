#include "zk_Kq_Ocx/mdl_Public.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Period.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zk_Kq_Ocx {

int typedMonth(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 2) return 0;
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return 0;
  const int m = t.toInt();
  return m >= 1 && m <= 12 ? m : 0;
}

QString typedMonthMessage() {
  // What a month is, the form the box takes and this month as the example.
  return QStringLiteral("月份格式不对，应为1～12之间的整数，如本月:%1，请确认！").arg(QDate::currentDate().month());
}


namespace {

QString captionColumn() { return QStringLiteral("FieldName_%1").arg(kq().Language == 1 ? 1 : 0); }

// Holds the grid's painting while it is laid out.
class HeldPaint {
 public:
  explicit HeldPaint(grid::Grid& g) : grid_(g), was_(g.Redraw()) { grid_.setRedraw(false); }
  ~HeldPaint() { grid_.setRedraw(was_); }
  HeldPaint(const HeldPaint&) = delete;
  HeldPaint& operator=(const HeldPaint&) = delete;

 private:
  grid::Grid& grid_;
  bool was_;
};

QString layoutColumns(const QString& table, grid::Grid& grid, int firstColumn) {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT FieldName, %1 AS Caption, FieldGridWidth, FieldDataType, FieldDataDeci,"
                                          " FieldHAlign FROM RptListDetail WHERE %2 AND FieldSelected = 1"
                                          " ORDER BY fieldID, FieldName")
                               .arg(captionColumn(), c.dialect().equalsNoCase(QStringLiteral("ftable"))),
                           {table});
  HeldPaint held(grid);
  grid.setMaxCols(0);
  grid.setMaxCols(std::max(firstColumn + int(r.RecordCount()) - 1, 0));
  grid.setMaxRows(0);
  grid.setRowHeight(-1, 11);
  grid.setRowHeight(0, 20);
  QStringList names;
  for (int col = firstColumn; !r.EOF_(); r.MoveNext(), ++col) {
    grid.SetText(col, 0, r[QStringLiteral("Caption")].toString());
    names << r[QStringLiteral("FieldName")].toString();
    const vb::Variant& width = r[QStringLiteral("FieldGridWidth")];
    grid.setColWidth(col, width.isNull() || width.toString().isEmpty() ? 8.0 : width.toDouble());
    const vb::Variant& type = r[QStringLiteral("FieldDataType")];
    const int code = type.isNull() || type.toString().isEmpty() ? 1 : int(vb::Val(type.toString()));
    grid::Style st;
    st.mask = grid::Style::FType | grid::Style::FHAlign;
    st.type = grid::cellTypeFromCode(code);
    if (code == 2) {
      st.mask |= grid::Style::FDecimals;
      st.decimals = int8_t(std::clamp(int(vb::Val(r[QStringLiteral("FieldDataDeci")].toString())), 0, 15));
    }
    if (code == 10) {
      st.mask |= grid::Style::FCheckText;
      st.checkText.clear();
    }
    const int align = int(vb::Val(r[QStringLiteral("FieldHAlign")].toString()));
    st.hAlign = int8_t(align >= 0 && align <= 2 ? align : 0);
    grid.setStyle(grid::CellRange{col, -1, col, -1}, st);
  }
  return names.join(QLatin1Char(','));
}

template <class Box>
void fillShifts(Box& box) {
  box.clear();
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT fcode, fname FROM tKq_WorkTimes ORDER BY ") +
                           c.dialect().orderBy(QStringLiteral("fcode")));
  for (; !r.EOF_(); r.MoveNext())
    box.addItem(r[QStringLiteral("fcode")].toString() + QLatin1Char('\t') + r[QStringLiteral("fname")].toString());
}

}  // namespace

QString chooseFile(int mode, int filterIndex, const QString& fileName, const QString& title, const QString& filter) {
  // The open dialog in both modes: mode 1 only asks that the file exist, which the open
  // dialog does anyway.
  (void)mode;
  ui::FileRequest request;
  request.title = title;
  request.fileName = fileName;
  request.filter = filter;
  request.filterIndex = filterIndex;
  return ui::getOpenFileName(request).value_or(QString());
}

QString gotoBrief(const QString& table, const QString& briefType, int request) {
  if (request != 1 && request != 2 && request != 3 && request != 5) return {};
  if ((request == 1 || request == 2) && briefType.isEmpty()) return {};
  com::Control* brief = kqControl(QStringLiteral("zkBrief1"));
  if (!brief) return {};
  const KqRecord& s = kq();
  brief->setProp(QStringLiteral("FullName"), s.CompName);
  brief->setProp(QStringLiteral("Language"), int(s.Language));
  brief->setProp(QStringLiteral("UserName"), s.UserName);
  brief->setProp(QStringLiteral("myDataPath"), s.UserPath);
  brief->setProp(QStringLiteral("SqlData"), int(s.SQLData));
  brief->setProp(QStringLiteral("Password"), s.Password);
  brief->setProp(QStringLiteral("UserID"), s.UserID);
  brief->setProp(QStringLiteral("Default"), s.Default);
  if (request == 1 || request == 2) {
    brief->setProp(QStringLiteral("myBriefType"), briefType);
    brief->setProp(QStringLiteral("BriefName"), QString());
    brief->setProp(QStringLiteral("Action"), request);
    return brief->getProp(QStringLiteral("BriefCode")).toString();
  }
  brief->setProp(QStringLiteral("myTable"), table);
  brief->setProp(QStringLiteral("Action"), request);
  return brief->getProp(request == 3 ? QStringLiteral("SqlSeekString") : QStringLiteral("BriefName")).toString();
}

QString getStaffInfo(const QString& code) {
  const QString wanted = code;  // callers may pass curStaffCode itself
  db::Recordset r = kqConn().open(
      QStringLiteral("SELECT fCode, fName, fBmCode, fBmName, fother2, fGzCode, fKqCardID FROM tRsBasic"
                     " WHERE fzt = 1 AND fCode = ?"),
      {wanted});
  KqRecord& s = kq();
  auto v = [&r](const char* col) { return r.EOF_() ? QString() : r[QString::fromLatin1(col)].toString(); };
  s.curStaffCode = v("fCode");
  s.curStaffName = v("fName");
  s.curStaffDeptCode = v("fBmCode");
  s.curStaffDeptName = v("fBmName");
  s.curStaffGroup = v("fother2");
  s.curStaffShifts = v("fGzCode");
  s.curStaffCard = v("fKqCardID");
  return s.curStaffName;
}

bool takeTypedStaff(const QString& typed) {
  const QString code = typed.trimmed();
  getStaffInfo(code);
  if (code.isEmpty() || !kq().curStaffCode.isEmpty()) return true;
  showMessage(QStringLiteral("无此员工编号，请重新输入"), ui::vbExclamation);
  return false;
}

QString getCodeByName(const QString& table, const QString& name) {
  if (name.trimmed().isEmpty()) return {};
  db::Connection& c = kqConn();
  db::Recordset r =
      c.open(QStringLiteral("SELECT fcode FROM %1 WHERE fname = ? ORDER BY ").arg(c.dialect().name(table)) +
                 c.dialect().orderBy(QStringLiteral("fcode")),
             {name});
  return r.EOF_() ? QString() : r[0].toString();
}

QString getNameByCode(const QString& table, const QString& code) {
  if (code.trimmed().isEmpty()) return {};
  db::Connection& c = kqConn();
  db::Recordset r =
      c.open(QStringLiteral("SELECT fName FROM %1 WHERE fCode = ?").arg(c.dialect().name(table)), {code});
  return r.EOF_() ? QString() : r[0].toString();
}

void fillShiftList(QListWidget& list) { fillShifts(list); }
void fillShiftList(QComboBox& combo) { fillShifts(combo); }

QString setGridColumns(const QString& table, grid::Grid& grid, int16_t forceCodeName, uint8_t firstColumn) {
  kqConn().dialect().name(table);  // a table name that is no name stops here
  QString list = layoutColumns(table, grid, firstColumn);
  if (forceCodeName == -1 && !list.toLower().startsWith(QLatin1String("fcode,fname"))) {
    forceCodeNameColumns(table);
    list = layoutColumns(table, grid, firstColumn);
  }
  grid.setLock(grid::CellRange{-1, -1, -1, -1}, true);
  return list;
}

void forceCodeNameColumns(const QString& table) {
  db::Connection& c = kqConn();
  const db::Dialect& d = c.dialect();
  db::Transaction t = c.begin();
  c.execute(QStringLiteral("UPDATE RptListDetail SET fieldID = -2, FieldSelected = 1 WHERE %1 AND %2")
                .arg(d.equalsNoCase(QStringLiteral("ftable")), d.equalsNoCase(QStringLiteral("FieldName"))),
            {table, QStringLiteral("fcode")});
  c.execute(QStringLiteral("UPDATE RptListDetail SET fieldID = -1, FieldSelected = 1 WHERE %1 AND %2")
                .arg(d.equalsNoCase(QStringLiteral("ftable")), d.equalsNoCase(QStringLiteral("FieldName"))),
            {table, QStringLiteral("fname")});
  t.commit();
}

QString getFieldCaptions(const QString& table) {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT %1 FROM RptListDetail WHERE %2 AND FieldSelected = 1"
                                          " ORDER BY fieldID, FieldName")
                               .arg(captionColumn(), c.dialect().equalsNoCase(QStringLiteral("ftable"))),
                           {table});
  QStringList captions;
  for (; !r.EOF_(); r.MoveNext()) captions << r[0].toString();
  return captions.join(QLatin1Char('\t'));
}

QString getFieldName(const QString& table, const QString& text, int16_t toFieldName) {
  db::Connection& c = kqConn();
  const QString caption = captionColumn();
  const bool toName = toFieldName == -1;
  db::Recordset r = c.open(QStringLiteral("SELECT %1 FROM RptListDetail WHERE %2 AND FieldSelected = 1 AND %3 = ?"
                                          " ORDER BY fieldID, FieldName")
                               .arg(toName ? QStringLiteral("FieldName") : caption,
                                    c.dialect().equalsNoCase(QStringLiteral("ftable")),
                                    toName ? caption : QStringLiteral("FieldName")),
                           {table, text});
  return r.EOF_() ? QString() : r[0].toString();
}

QDate periodStartOf(const QDate& date, int startDay) { return shared::getStartDate(date, startDay); }

void readSystemSets() {
  db::Recordset r = kqConn().open(QStringLiteral("SELECT SysDate, SysDay FROM SystemSets"));
  if (r.EOF_()) return;
  KqRecord& k = kq();
  const vb::Variant& date = r[QStringLiteral("SysDate")];
  const QDate sysDate = date.isNull() ? QDate() : date.toDate();
  k.ThisDate = sysDate.isValid() ? sysDate : QDate::currentDate();
  const double day = vb::Val(r[QStringLiteral("SysDay")].toString());
  const double rounded = std::nearbyint(day);  // halves to even, as the default rounding mode does
  k.ThisDay = std::abs(rounded) > 28 || rounded == 0 ? int16_t(1) : int16_t(rounded);
  k.periodStart = periodStartOf(k.ThisDate, k.ThisDay);
  k.periodEnd = shared::getEndDate(k.periodStart);
}

void fillYearList(QComboBox& combo) {
  KqRecord& k = kq();
  if (k.InitDate.isValid() && k.ThisDate.isValid() && k.InitDate > k.ThisDate) k.InitDate = k.ThisDate;
  combo.clear();
  // A date the host did not give counts as the working date, that one as today: the list
  // never starts at year 0.
  const QDate thisDate = k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate();
  const int first = k.InitDate.isValid() ? std::min(k.InitDate.year(), thisDate.year()) : thisDate.year();
  const int last = std::max(first + 1, thisDate.year());
  for (int y = first; y <= last; ++y) combo.addItem(QString::number(y));
  const QString year = QString::number(thisDate.year());
  if (combo.isEditable()) combo.setEditText(year);
  else combo.setCurrentIndex(combo.findText(year));
}

void fillMonthList(QComboBox& combo) {
  combo.clear();
  for (int m = 1; m <= 12; ++m) combo.addItem(QString::number(m));
  combo.setCurrentIndex(kq().ThisDate.month() - 1);
}

QString limitTextLength(const QString& text, int limit, const QString& label) {
  if (vb::getByteLen(text) <= limit) return text;
  if (!label.isEmpty())
    showMessage(label + QStringLiteral("长度超出限定字符(") + QString::number(limit) + QStringLiteral("个),自动截取!"),
                ui::vbInformation);
  return vb::getLeftByte(text, limit);
}

void checkKeyLen(QLineEdit* box, int maxBytes, std::function<bool(const QString&)> isNumber) {
  ui::ByteLimitRules rules;
  rules.maxBytes = maxBytes;
  rules.numeric = bool(isNumber);
  rules.isNumber = std::move(isNumber);
  rules.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(box, rules);
}

void pickStaff() {
  zk_Rs_Ocx::StaffPickerOptions o;
  o.connection = []() -> db::Connection& { return kqConn(); };
  o.deptLimit = [] { return kq().deptLimit; };
  o.okCaption = QStringLiteral("确定(&S)");
  o.showEmpty = [] { showMessage(QStringLiteral("系统无[在职人员]记录!"), ui::vbExclamation); };
  o.choose = [](const QString& code, const QString& name) {
    KqRecord& s = kq();
    s.curStaffCode = code;
    if (!name.isNull()) s.curStaffName = name;
    getStaffInfo(code);
  };
  o.cancel = [] {};
  zk_Rs_Ocx::frmRs_list picker(std::move(o));
  ui::showModal(picker);
}

OnAttendanceConn::OnAttendanceConn() : conn_(zk_Rs_Ocx::rsConnection()), comp_(zk_Rs_Ocx::rs().CompName) {
  zk_Rs_Ocx::setRsConnection(kqConnection());
  zk_Rs_Ocx::rs().CompName = kq().CompName;
}

OnAttendanceConn::~OnAttendanceConn() {
  zk_Rs_Ocx::setRsConnection(conn_);
  zk_Rs_Ocx::rs().CompName = comp_;
}

bool dbGuarded(const char* window, const char* where, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s.%s: %s\n", window, where, e.what());
    showMessage(e.message(), ui::vbExclamation);
    return false;
  }
}

}  // namespace zk_Kq_Ocx
