/*
 * Holds what the payroll windows have in common: the permission check, the choice of salary table
 * and employee, month checks and small grid and layout helpers. The current choice lives in the
 * shared record gz(): getPayTable and selectPayTable set the salary table, getStaffInfo and
 * pickStaff the employee, loadPaySettings and loadCompanyInfo the settings. Database reads go
 * through gzConn(); only the gate opens that connection itself when it is closed, so the other
 * functions expect it to be open.
 */
#include "zk_Gz_Ocx/mdlGzPublic.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QWidget>
#include <algorithm>

namespace zk_Gz_Ocx {

// Connection and user control are passed as functions, so they are fetched only when the check
// asks for them.
zk_Rs_Ocx::GateEnv gzGate() {
  zk_Rs_Ocx::GateOptions options;
  options.modelPassword = false;
  options.loginFirst = false;
  options.unpositionedPlusAction = true;
  return zk_Rs_Ocx::GateEnv{gz(),
                            {},
                            []() -> db::Connection& {
                              // Opened when closed; an open one is the window's, whatever the record says now.
                              if (!gzConnOpen()) openGzConn();
                              return gzConn();
                            },
                            [] { return gzControl(QStringLiteral("zkUser1")); },
                            {},
                            {},
                            options};
}

int16_t checkPower(const QString& model, int action) {
  zk_Rs_Ocx::GateEnv env = gzGate();
  return zk_Rs_Ocx::checkPower(env, model, action);
}

// Keeps a table already chosen; otherwise it takes the one with the lowest fcode. False means that
// no salary table exists, and the user has been told.
bool getPayTable() {
  GzRecord& r = gz();
  if (!r.PayCode.isEmpty()) return true;
  db::Recordset rs = gzConn().open(QStringLiteral("SELECT fcode, fName FROM tgzb ORDER BY fcode"));
  if (rs.EOF_()) {
    showMessage(QStringLiteral("尚无工资表建立，请先建立工资表。"), ui::vbOKOnly);
    r.PayCode.clear();
    return false;
  }
  r.PayCode = payTableNumber(rs[0].toString());
  r.PayName = rs[1].toString();
  return true;
}

QString gotoBrief(const QString& table, const QString& briefType, int request) {
  // Requests other than 1, 2, 3 and 5, and requests 1 and 2 without a briefType, end here with an
  // empty text and never reach the control.
  if (request != 1 && request != 2 && request != 3 && request != 5) return {};
  if ((request == 1 || request == 2) && briefType.isEmpty()) return {};
  return zk_Rs_Ocx::gotoBrief(gzControl(QStringLiteral("zkBrief1")), gz(), table, briefType, request);
}

namespace {

// Accepts only 0 to 9, where QChar::isDigit would also take digits of other scripts. The test for
// empty is needed because all_of is true for an empty range.
bool allDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// "5", "05" and " 12 " pass; "0", "13" and "005" do not.
bool isMonthText(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() > 2 || !allDigits(t)) return false;
  const int month = t.toInt();
  return month >= 1 && month <= 12;
}

// Only the month part has a range: "200305" passes, "200313" does not, and any four digits do as
// the year.
bool isYearMonthText(const QString& text) {
  const QString t = text.trimmed();
  return t.size() == 6 && allDigits(t) && isMonthText(t.right(2));
}

QString monthRule(const QDate& today, bool withYear) {
  const int m = today.month();
  QString text = withYear ? QStringLiteral("年份应为四位数字，月份应为 1 至 12 的整数，例如本月为 %1 年 %2 月").arg(today.year()).arg(m)
                          : QStringLiteral("应为 1 至 12 的整数，例如本月为 %1").arg(m);
  // The note on the leading zero appears only for months 1 to 9; in May it offers 05 beside 5,
  // from October on there is nothing to pad.
  if (m < 10) text += (withYear ? QStringLiteral("（月份也可写 0%1）") : QStringLiteral("（也可写 0%1）")).arg(m);
  return text;
}

void loadPaySettings() {
  db::Recordset rs = gzConn().open(QStringLiteral("SELECT moneyCode, fGx FROM SystemSets"));
  // Without a settings row the record keeps its former values.
  if (rs.EOF_()) return;
  gz().baseMoneyCode = rs[0].toString();
  gz().procCodeLevels = rs[1].toString();
}

QString getSqlValue(const QString& sql) { return db::getSqlValue(gzConn(), sql); }

// Computed in twips, with the box 255 twips above the exact middle. At 15 twips to the pixel, a
// box 200 pixels wide in a form of 600 gets left = (9000 - 3000) / 2 = 3000, which is 200 pixels.
void centerPicture(QWidget& box, const QWidget& form) {
  const int left = (ui::pxToTwips(form.width()) - ui::pxToTwips(box.width())) / 2;
  const int top = (ui::pxToTwips(form.height()) - ui::pxToTwips(box.height())) / 2 - 255;
  box.move(ui::twipsToPx(left), ui::twipsToPx(top));
}

QString getStaffInfo(const QString& staffCode) {
  const QString code = staffCode;  // callers may pass curStaffCode itself
  GzRecord& s = gz();
  // Cleared before the query, so an unknown code, one not in service or a failing read leaves no
  // current employee instead of the previous one.
  s.curStaffCode.clear();
  s.curStaffName.clear();
  s.curStaffDept = {};
  db::Recordset r = gzConn().open(
      QStringLiteral("SELECT fCode, fName, fBmCode, fBmName, fother2, fGzCode, fKqCardID FROM tRsBasic "
                     "WHERE fzt = 1 AND fCode = ?"),
      {code});
  if (r.EOF_()) return {};
  auto v = [&r](const char* col) { return r[QString::fromLatin1(col)].toString(); };
  s.curStaffCode = v("fCode");
  s.curStaffName = v("fName");
  s.curStaffDept = {v("fBmCode"), v("fBmName"), v("fother2"), v("fGzCode"), v("fKqCardID")};
  return s.curStaffName;
}

bool pickStaff() {
  bool chosen = false;
  zk_Rs_Ocx::StaffPickerOptions o;
  o.connection = []() -> db::Connection& { return gzConn(); };
  o.deptLimit = [] { return gz().deptLimit; };
  o.showEmpty = [] { showMessage(QStringLiteral("无在职人员记录存在!"), ui::vbExclamation); };
  // Captures chosen by reference, which holds because the dialog is local and modal and ends
  // before this function returns.
  o.choose = [&chosen](const QString& code, const QString&) {
    getStaffInfo(code);
    chosen = true;
  };
  o.cancel = [] {};  // Cancel keeps the current employee
  o.okCaption = QStringLiteral("确定(&S)");
  zk_Rs_Ocx::frmRs_list f(std::move(o));
  ui::showModal(f);
  return chosen;
}

bool selectPayTable() {
  GzRecord& r = gz();
  shared::PayTableChoice c;
  c.connection = []() -> db::Connection& { return gzConn(); };
  // The dialog gets pointers into the shared record and works on it directly; selectFlag is read
  // after it closes to learn whether a table was chosen.
  c.PayCode = &r.PayCode;
  c.PayName = &r.PayName;
  c.selectFlag = &r.selectFlag;
  c.deptLimit = r.deptLimit;
  c.doubleClickConfirms = true;
  c.message = [](const QString& text, int style) { return showMessage(text, style); };
  shared::frmGz_Select f(std::move(c));
  ui::showModal(f);
  return r.selectFlag == 1;
}

void loadCompanyInfo() {
  GzRecord& r = gz();
  // Cleared first, so a failing read leaves no fields of an earlier load behind.
  r.companyPrintFields.clear();
  r.companyPrintFields = zk_Rs_Ocx::companyFields(gzConn(), r.Language);
}

// Moves the view by one column or row. True means that the key was one of the four, even if the
// grid was already at its edge; false leaves the key to the caller.
bool scrollByKey(grid::Grid& g, const QString& key, int downMargin) {
  if (key == QLatin1String("Left")) {
    if (g.LeftCol() > 1) g.setLeftCol(g.LeftCol() - 1);
  } else if (key == QLatin1String("Right")) {
    if (g.LeftCol() < g.MaxCols()) g.setLeftCol(g.LeftCol() + 1);
  } else if (key == QLatin1String("Up")) {
    if (g.TopRow() > 1) g.setTopRow(g.TopRow() - 1);
  } else if (key == QLatin1String("Down")) {
    // With 20 rows and a margin of 5 the top row stops at 15, since 20 - 15 is no longer greater
    // than 5.
    if (g.MaxRows() - g.TopRow() > downMargin) g.setTopRow(g.TopRow() + 1);
  } else {
    return false;
  }
  return true;
}

}  // namespace zk_Gz_Ocx
