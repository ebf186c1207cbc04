#pragma once
// The code-table control: keeps the brief types and codes, lets any window pick a code,
// and keeps the column dictionary RptListDetail. Its property values form one record
// per process, shared by every instance of the control and read directly by every window
// of the library; a caller sets every value it relies on before each Action.
#include "com/Control.h"
#include "db/Connection.h"

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <memory>

namespace zk_Brief {

// "All types": never a type code.
inline const QString kAllTypes = QStringLiteral("99999999");

// The library-wide record behind the control's properties.
struct BriefRecord {
  QString myDataPath;   // account set: SQLite file or PostgreSQL database
  QString Password;     // account-set password; never logged or shown
  int16_t SqlData = 0;  // 0 embedded, 1-255 server
  QString UserID;
  QString Default;
  int16_t Language = 0;  // 0 simplified, 1 traditional Chinese
  QString UserName;      // operator, for the status bars
  QString FullName;      // company name
  QString Zorvik;        // product text of the caller, for the status bars
  QString myTable;       // RptListDetail.fTable for Actions 0, 3 and 5
  QString myField;       // RptListDetail.FieldName for Action 0
  QString myBriefType;   // brief type for Action 2 (kAllTypes = all); country for Action 4
  QString BriefCode;     // result code; province for Action 4
  QString BriefName;     // result name; city for Action 4; table after Action 5
  int16_t PassOK = 0;    // request and result flag of Actions 0 and 2
  QString SqlSeekString; // condition text of the last condition search
};

// The one record of the process.
BriefRecord& record();

// Opens a connection to the account set the record names. Answers false (conn then
// refers to a closed connection whose statements throw) when it cannot be opened.
bool openBriefConnection(std::shared_ptr<db::Connection>& conn);

class zkBrief : public com::Control {
 public:
  // A new instance starts from the new-instance values (Language 0, FullName text 203
  // of language 0, empty connection values); the rest of the record stays.
  zkBrief();
  ~zkBrief() override;

  // Shown size of the control on its hidden form, in twips.
  static constexpr int kWidthTw = 405;
  static constexpr int kHeightTw = 420;

  QString Default() const;
  void setDefault(const QString& v);
  QString UserID() const;
  void setUserID(const QString& v);
  QString Zorvik() const { return {}; }  // reading always gives ""
  void setZorvik(const QString& v);
  void setFullName(const QString& v);
  void setUserName(const QString& v);
  void setLanguage(int16_t v);
  void setSqlData(int16_t v);
  void setPassword(const vb::Variant& v);
  void setPassword(const QString& v) { setPassword(vb::Variant(v)); }

  // Opens the window of the mode, modally, and returns when it has closed:
  // 0 column settings, 1 brief types, 2 brief codes, 3 condition search, 4 cities,
  // 5 column chooser; any other value does nothing.
  void setAction(int16_t v);

  // Column settings of myTable.myField: a put fills a field of the window (making and
  // loading it first); a get returns what the window kept at its last OK.
  void setH_align(int16_t v);
  QString Formula() const;
  void setFormula(const QString& v);
  int16_t DataDeci() const;
  void setDataDeci(int16_t v);
  int16_t DataType() const;
  void setDataType(int16_t v);
  int16_t hAlign() const;
  void setHAlign(int16_t v);
  int16_t gridWidth() const;
  void setGridWidth(int16_t v);
  QString fieldName2() const;
  void setFieldName2(const QString& v);
  QString fieldName1() const;
  void setFieldName1(const QString& v);

  int16_t PassOK() const;
  void setPassOK(int16_t v);
  QString BriefName() const;
  void setBriefName(const QString& v);
  QString BriefCode() const;
  void setBriefCode(const QString& v);
  QString BriefType() const;  // myBriefType
  QString myBriefType() const;
  void setMyBriefType(const QString& v);
  QString SqlSeekString() const;
  void setMyField(const QString& v);
  void setMyTable(const QString& v);
  void setMyDataPath(const QString& v);

  // Dispatch identifier of a property name (letter case ignored); -1 when unknown.
  static int dispId(const QString& name);

  // Late binding, letter case ignored. setProp: false for an unknown or get-only name;
  // getProp: Empty for an unknown or put-only name. call answers "Refresh" only.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;

  // The values a host form stores with the control (never the password), and reading
  // them back: names missing from stored take their stored-data defaults.
  QVariantMap writeProperties() const;
  void readProperties(const QVariantMap& stored);

 private:
  void syncContext();
};

// Registers "zkBrief_ADO.zkBrief" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zk_Brief
