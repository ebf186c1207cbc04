#include "zk_Vud_Ocx/mdlVudPublic.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/CompanyFields.h"
#include "shared/Period.h"
#include "ui/FocusReason.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>

namespace zk_Vud_Ocx {

void getCompany() {
  VudRecord& r = vud();
  r.printVariables.clear();
  const QString company = getResText(159);
  r.printVariables = shared::companyPrintFields(
      vudConn(), [&](int id) { return QStringLiteral("<") + company + getResText(id) + QStringLiteral(">"); }, false);
}

void getInvSys() {
  db::Recordset rs = vudConn().open(
      QStringLiteral("SELECT fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay FROM tVUD_InvSys") +
      vudConn().dialect().limit(1));
  if (rs.EOF_()) return;
  VudRecord& r = vud();
  r.sysDay = int16_t(rs[QStringLiteral("fSysDay")].toLong());
  r.sysDate = rs[QStringLiteral("fSysDate")].toDate();
  r.periodStart = shared::getStartDate(r.sysDate, r.sysDay);
  r.periodEnd = shared::getEndDate(r.periodStart);
  r.priceDecimals = int16_t(rs[QStringLiteral("fSysDeciDj")].toLong());
  r.qtyDecimals = int16_t(rs[QStringLiteral("fSysDeciSl")].toLong());
  r.costWay = uint8_t(rs[QStringLiteral("fSysCostWay")].toLong());
}

void getCompDate() {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT CompDate FROM SystemSets") + vudConn().dialect().limit(1));
  vud().compDate = rs.EOF_() ? vud().sysDate : rs[QStringLiteral("CompDate")].toDate();
}

int16_t getFuncSerial(QString& name, QString& caption, QString& password) {
  if (!vudConnOpen()) openVudConn();
  db::Connection& c = vudConn();
  const db::Dialect& d = c.dialect();
  const QString captionColumn = d.name(QStringLiteral("model_name_") + QString::number(vud().Language));
  db::Recordset rs = c.open(QStringLiteral("SELECT SerialNo, model_name, %1, SecondPass, password FROM tSysFunc "
                                           "WHERE noUse_ = 0 AND (%2 OR %3) ORDER BY myID")
                                .arg(captionColumn, d.equalsNoCase(QStringLiteral("model_name")),
                                     d.equalsNoCase(captionColumn)),
                            {name, name});
  if (rs.EOF_()) return 0;
  const vb::Variant serial = rs[QStringLiteral("SerialNo")];
  name = rs[QStringLiteral("model_name")].toString();
  caption = rs[captionColumn].toString();
  password = rs[QStringLiteral("SecondPass")].toLong() == 1 ? rs[QStringLiteral("password")].toString() : QString();
  bool numeric = false;
  const double value = serial.toString().trimmed().toDouble(&numeric);
  return numeric && value >= -32768 && value <= 32767 ? int16_t(value) : int16_t(0);
}

namespace {

// "-新增", "-修改", "-删除", "-审核" for the offsets 1 to 4; nothing for the function itself.
QString actionWord(int offset) {
  static const int ids[] = {0, 4, 5, 6, 10};
  return offset >= 1 && offset <= 4 ? QStringLiteral("-") + getResText(ids[offset]) : QString();
}

}  // namespace

int checkPower(const QString& modelName, int16_t offset, bool* refused) {
  if (refused) *refused = false;
  const VudRecord& r = vud();
  if (r.UserName.isEmpty()) return 0;
  if (modelName.isEmpty()) return 1;
  QString name = modelName, caption, password;
  const int serial = getFuncSerial(name, caption, password);
  if (serial == 0) return 0;
  if (serial == -1) return serial + offset;
  const int position = serial + offset;
  // A position outside the rights string, or a character there that is no digit, refuses.
  const QChar right = position >= 1 && position <= r.myPower.size() ? r.myPower.at(position - 1) : QChar(u'0');
  if (right < u'1' || right > u'9') {
    // Names what was refused, the function and its action, as the host does.
    ui::MsgBox(getResText(146) + QStringLiteral(":") + caption + actionWord(offset) + QStringLiteral(" !"),
               ui::vbExclamation);
    if (refused) *refused = true;
    return 0;
  }
  return position;
}

bool checkQuote(const QString& text) {
  if (!text.contains(u'\'')) return true;
  ui::MsgBox(getResText(101), ui::vbExclamation);
  return false;
}

bool windowSwitch(const QFocusEvent* e) { return ui::focusMovedByAnotherWindow(e); }

bool refusesQuote(QLineEdit* box, const QFocusEvent* e) {
  return !windowSwitch(e) && box->text().contains(QLatin1Char('\'')) && !checkQuote(box->text());
}

void guarded(QWidget* form, const char* who, const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "%s: %s\n", who, e.what());
    ui::MsgBox(form->windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, form->windowTitle());
  }
}

}  // namespace zk_Vud_Ocx
