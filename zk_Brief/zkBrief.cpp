/*
 * Exposes one process-wide record as the properties of a control and opens the library's windows
 * through its Action property. Late-bound calls go through dispId to an index, which setProp and
 * getProp switch on to reach the typed setters and getters. Most plain values live in record(),
 * and setters of connection, user and language values also refresh ctx_ through syncContext. The
 * column settings differ: their puts write into a frmTableSet window held in a static slot, and
 * their gets read a copy that outlives it. Puts therefore come before Action 0, which shows that
 * window, copies its values and destroys it.
 */
#include "zk_Brief/zkBrief.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "vb/Conv.h"
#include "zk_Brief/frmBrief1.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/frmCity.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/frmTableSet.h"
#include "zk_Brief/mdlBrief.h"

#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <array>

namespace zk_Brief {

// Made at the first call and kept until the process ends, so references to it, such as the one
// setAction holds while a window is open, stay valid.
BriefRecord& record() {
  static BriefRecord r;
  return r;
}

// The mode has to lie in 0 to 255, because the cast keeps the low byte only: 256 would arrive as
// 0. Only the answer 1 counts as opened.
bool openBriefConnection(std::shared_ptr<db::Connection>& conn) {
  const BriefRecord& r = record();
  // The connector takes the mode as a byte.
  return db::openConnection(uint8_t(r.SqlData), conn, r.myDataPath, r.Password, r.UserID, r.Default) == 1;
}

namespace {

// The column settings window, made by the first field-setting put or by Action 0. It
// goes once it has closed; what it confirmed stays for the get properties.
std::unique_ptr<frmTableSet>& tableSetSlot() {
  static std::unique_ptr<frmTableSet> form;
  return form;
}

struct TableSetValues {
  QString m_FieldName1, m_FieldName2, m_Formula;
  int16_t m_GridWidth = 0, m_Halign = 0, m_DataType = 0, m_Decimal = 0;
};

// Before any window has been copied, this holds empty texts and zeros, and the gets return those.
TableSetValues& keptValues() {
  static TableSetValues kept;
  return kept;
}

void keepValues(const frmTableSet& f) {
  // The values are matched by position with the members of TableSetValues. The four numbers share
  // one type, so an order changed in one place only would still compile and mix them up.
  keptValues() = {f.m_FieldName1, f.m_FieldName2, f.m_Formula, f.m_GridWidth, f.m_Halign, f.m_DataType, f.m_Decimal};
}

// The open window, made and loaded when there is none.
frmTableSet& tableSetWindow() {
  // Held by reference, so that filling it below fills the slot itself and the next put finds the
  // same window.
  std::unique_ptr<frmTableSet>& form = tableSetSlot();
  if (!form) {
    // A window touched but never shown must go while the application still stands.
    static const bool cleanup = [] {
      // Runs when the application object is destroyed and leaves the slot empty, so the static
      // pointer has no window left to delete at process exit. The static flag around it registers
      // the routine once, however many windows are made.
      qAddPostRoutine([] { tableSetSlot().reset(); });
      return true;
    }();
    (void)cleanup;
    form = std::make_unique<frmTableSet>();
  }
  form->ensureLoaded();
  return *form;
}

// While a window exists its current m_ values are copied first, so a get also renews the kept
// copy; without a window the last copy answers. A get never makes a window, unlike a put.
const TableSetValues& confirmed() {
  if (const frmTableSet* f = tableSetSlot().get()) keepValues(*f);
  return keptValues();
}

// Property names in the order of their dispatch identifiers.
constexpr std::array<const char*, 26> kProps = {
    "Default",   "UserID",    "Zorvik",    "FullName",   "UserName",   "Language",    "SqlData",
    "Password",  "Action",    "H_align",   "PassOK",     "BriefName",  "BriefCode",   "BriefType",
    "Formula",   "DataDeci",  "DataType",  "hAlign",     "gridWidth",  "fieldName2",  "fieldName1",
    "myBriefType", "SqlSeekString", "myField", "myTable", "myDataPath"};
// An identifier is this base plus the index in kProps: "Action" at index 8 gives 0x68030008. The
// case numbers in setProp and getProp are the same indexes, so a name inserted in the middle would
// shift every later one away from its case.
constexpr int kFirstDispId = 0x68030000;

int16_t short16(const vb::Variant& v) { return int16_t(vb::CInt(v)); }

QString defaultFullName(int language) {
  return res::getResText(strings(), 203, language);
}

}  // namespace

// The values set here are in the shared record, so making another control also resets them for
// those that already exist. Fields not named here, such as myTable, BriefCode and PassOK, carry
// over.
zkBrief::zkBrief() {
  BriefRecord& r = record();
  r.Language = 0;
  r.UserName.clear();
  r.FullName = defaultFullName(0);
  r.myDataPath.clear();
  r.Password.clear();
  r.SqlData = 0;
  r.UserID.clear();
  r.Default.clear();
  syncContext();
}

zkBrief::~zkBrief() = default;

// ctx_ holds copies under partly different names, such as UserPath for myDataPath. Code that
// changes one of these seven values in the record has to call this afterwards, or ctx_ keeps the
// old one. FullName and Zorvik are not among them, so their setters skip the call.
void zkBrief::syncContext() {
  const BriefRecord& r = record();
  ctx_.UserPath = r.myDataPath;
  ctx_.Password = r.Password;
  ctx_.SQLData = r.SqlData;
  ctx_.UserID = r.UserID;
  ctx_.Default = r.Default;
  ctx_.UserName = r.UserName;
  ctx_.Language = r.Language;
}

QString zkBrief::Default() const { return record().Default; }
void zkBrief::setDefault(const QString& v) { record().Default = v; syncContext(); }
QString zkBrief::UserID() const { return record().UserID; }
void zkBrief::setUserID(const QString& v) { record().UserID = v; syncContext(); }
void zkBrief::setZorvik(const QString& v) { record().Zorvik = v; }
void zkBrief::setFullName(const QString& v) { record().FullName = v; }
void zkBrief::setUserName(const QString& v) { record().UserName = v; syncContext(); }
void zkBrief::setLanguage(int16_t v) { record().Language = v; syncContext(); }
void zkBrief::setSqlData(int16_t v) { record().SqlData = v; syncContext(); }
void zkBrief::setPassword(const vb::Variant& v) { record().Password = v.toString(); syncContext(); }

void zkBrief::setAction(int16_t v) {
  BriefRecord& r = record();
  switch (v) {
    case 0:
      // Uses the window that earlier puts have filled, or makes a new one if there was none. The
      // call returns after the window has closed.
      ui::showModal(tableSetWindow());
      // The copy must come before the reset, which destroys the window and its values. It is made
      // however the window was closed.
      keepValues(*tableSetSlot());
      tableSetSlot().reset();
      break;
    case 1: {
      // The window lives in this block and is destroyed as soon as it has closed, so nothing typed
      // in it carries over to the next Action 1 by way of the window.
      frmBrief1 f;
      ui::showModal(f);
      break;
    }
    case 2: {
      frmBrief2 f;
      ui::showModal(f);
      break;
    }
    case 3:
      showSeek();
      break;
    case 4:
      // The host opens the cities with the type code of its city list.
      if (r.myBriefType == QLatin1String("1001")) r.myBriefType.clear();
      showCity();
      break;
    case 5:
      showColSet(r.myTable);
      break;
    default:
      break;
  }
}

// Makes the window even when the value is out of range, but then leaves its alignment alone.
// setHAlign instead falls back to 0: a 5 changes nothing here and selects 0 there.
void zkBrief::setH_align(int16_t v) {
  frmTableSet& f = tableSetWindow();
  if (v >= 0 && v <= 2) f.selectPosi(v);
}

QString zkBrief::Formula() const { return confirmed().m_Formula; }
void zkBrief::setFormula(const QString& v) { tableSetWindow().setFormulaText(v); }
int16_t zkBrief::DataDeci() const { return confirmed().m_Decimal; }
// The number goes into the text box, while the get reads m_Decimal; a value put here is not read
// back from the box. Width and both field names work the same way.
void zkBrief::setDataDeci(int16_t v) { tableSetWindow().txtDeci->setText(QString::number(v)); }
int16_t zkBrief::DataType() const { return confirmed().m_DataType; }
void zkBrief::setDataType(int16_t v) {
  frmTableSet& f = tableSetWindow();
  f.selectDataType(v);
  // Comes after selectDataType, so the type is already selected when the text and menu fields are
  // enabled.
  if (v == kTypeText || v == kTypeMenu) f.enableTextAndMenu();
}
int16_t zkBrief::hAlign() const { return confirmed().m_Halign; }
void zkBrief::setHAlign(int16_t v) { tableSetWindow().selectPosi(v >= 0 && v <= 2 ? v : 0); }
int16_t zkBrief::gridWidth() const { return confirmed().m_GridWidth; }
void zkBrief::setGridWidth(int16_t v) { tableSetWindow().txtWidth->setText(QString::number(v)); }
QString zkBrief::fieldName2() const { return confirmed().m_FieldName2; }
void zkBrief::setFieldName2(const QString& v) { tableSetWindow().Text2->setText(v); }
QString zkBrief::fieldName1() const { return confirmed().m_FieldName1; }
void zkBrief::setFieldName1(const QString& v) { tableSetWindow().Text1->setText(v); }

int16_t zkBrief::PassOK() const { return record().PassOK; }
void zkBrief::setPassOK(int16_t v) { record().PassOK = v; }
QString zkBrief::BriefName() const { return record().BriefName; }
void zkBrief::setBriefName(const QString& v) { record().BriefName = v; }
QString zkBrief::BriefCode() const { return record().BriefCode; }
void zkBrief::setBriefCode(const QString& v) { record().BriefCode = v; }
// Reads the same field as myBriefType, but has no put of its own; setMyBriefType changes what both
// return.
QString zkBrief::BriefType() const { return record().myBriefType; }
QString zkBrief::myBriefType() const { return record().myBriefType; }
void zkBrief::setMyBriefType(const QString& v) { record().myBriefType = v; }
QString zkBrief::SqlSeekString() const { return record().SqlSeekString; }
void zkBrief::setMyField(const QString& v) { record().myField = v; }
void zkBrief::setMyTable(const QString& v) { record().myTable = v; }
void zkBrief::setMyDataPath(const QString& v) { record().myDataPath = v; syncContext(); }

int zkBrief::dispId(const QString& name) {
  // A linear search ignoring letter case; kProps must not hold two names that differ in case only,
  // since the second could never be reached.
  for (size_t i = 0; i < kProps.size(); ++i)
    if (name.compare(QLatin1String(kProps[i]), Qt::CaseInsensitive) == 0) return kFirstDispId + int(i);
  return -1;
}

bool zkBrief::setProp(const QString& name, const vb::Variant& value) {
  const int id = dispId(name.trimmed());
  // A name not in kProps goes to the base class as it came, with its outer blanks.
  if (id < 0) return com::Control::setProp(name, value);
  switch (id - kFirstDispId) {
    case 0: setDefault(value.toString()); return true;
    case 1: setUserID(value.toString()); return true;
    case 2: setZorvik(value.toString()); return true;
    case 3: setFullName(value.toString()); return true;
    case 4: setUserName(value.toString()); return true;
    case 5: setLanguage(short16(value)); return true;
    case 6: setSqlData(short16(value)); return true;
    case 7: setPassword(value); return true;
    // Does not return before the window opened by the Action has closed.
    case 8: setAction(short16(value)); return true;
    case 9: setH_align(short16(value)); return true;
    case 10: setPassOK(short16(value)); return true;
    case 11: setBriefName(value.toString()); return true;
    case 12: setBriefCode(value.toString()); return true;
    case 14: setFormula(value.toString()); return true;
    case 15: setDataDeci(short16(value)); return true;
    case 16: setDataType(short16(value)); return true;
    case 17: setHAlign(short16(value)); return true;
    case 18: setGridWidth(short16(value)); return true;
    case 19: setFieldName2(value.toString()); return true;
    case 20: setFieldName1(value.toString()); return true;
    case 21: setMyBriefType(value.toString()); return true;
    case 23: setMyField(value.toString()); return true;
    case 24: setMyTable(value.toString()); return true;
    case 25: setMyDataPath(value.toString()); return true;
    default: return false;  // get only: BriefType, SqlSeekString
  }
}

vb::Variant zkBrief::getProp(const QString& name) const {
  const int id = dispId(name.trimmed());
  if (id < 0) return com::Control::getProp(name);
  switch (id - kFirstDispId) {
    case 0: return Default();
    case 1: return UserID();
    // Gives an empty text rather than Empty, so the name still counts as readable.
    case 2: return Zorvik();
    case 10: return int(PassOK());
    case 11: return BriefName();
    case 12: return BriefCode();
    case 13: return BriefType();
    case 14: return Formula();
    case 15: return int(DataDeci());
    case 16: return int(DataType());
    case 17: return int(hAlign());
    case 18: return int(gridWidth());
    case 19: return fieldName2();
    case 20: return fieldName1();
    case 21: return myBriefType();
    case 22: return SqlSeekString();
    default: return {};  // put only
  }
}

QVariantMap zkBrief::writeProperties() const {
  const BriefRecord& r = record();
  QVariantMap m;
  // Zero and empty values are left out of the map, because readProperties falls back on the same
  // values for a missing name.
  if (r.Language != 0) m.insert(QStringLiteral("Language"), int(r.Language));
  if (!r.UserName.isEmpty()) m.insert(QStringLiteral("UserName"), r.UserName);
  if (r.FullName != defaultFullName(r.Language)) m.insert(QStringLiteral("FullName"), r.FullName);
  if (!r.myDataPath.isEmpty()) m.insert(QStringLiteral("myDataPath"), r.myDataPath);
  // The password is a secret: never stored with the form.
  if (r.SqlData != 0) m.insert(QStringLiteral("SqlData"), int(r.SqlData));
  if (!r.UserID.isEmpty()) m.insert(QStringLiteral("UserID"), r.UserID);
  if (!r.Default.isEmpty()) m.insert(QStringLiteral("Default"), r.Default);
  return m;
}

// Replaces the listed fields of the shared record, also those missing from stored, and so affects
// every control in the process. Results such as BriefCode and PassOK are untouched.
void zkBrief::readProperties(const QVariantMap& stored) {
  BriefRecord& r = record();
  r.Language = int16_t(stored.value(QStringLiteral("Language"), 0).toInt());
  r.UserName = stored.value(QStringLiteral("UserName")).toString();
  r.FullName = stored.value(QStringLiteral("FullName"), QStringLiteral("Belmoth Software")).toString();
  r.myDataPath = stored.value(QStringLiteral("myDataPath")).toString();
  // writeProperties puts no password into its map, so reading such a map back leaves it empty, and
  // the caller has to set it again where the connection needs one.
  r.Password = stored.value(QStringLiteral("Password")).toString();
  r.SqlData = int16_t(stored.value(QStringLiteral("SqlData"), 0).toInt());
  r.UserID = stored.value(QStringLiteral("UserID")).toString();
  r.Default = stored.value(QStringLiteral("Default")).toString();
  // Called once after all fields are in place, since they were written directly and not through
  // the setters.
  syncContext();
}

void registerControls() {
  // Each call of the factory runs the zkBrief constructor and with it the reset of the shared
  // connection values.
  com::registry().add(QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<zkBrief>(); });
}

}  // namespace zk_Brief
