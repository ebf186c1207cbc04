#pragma once
// The users control: logs users in and out, keeps the login log and its operation
// texts, changes passwords and opens the library's other services. Its property values
// are held once per process: every instance and every window of the library reads and
// writes the same values, so a caller sets what it relies on before each Refresh.
#include "com/Control.h"
#include "db/Recordset.h"
#include "zk_User/ServiceHooks.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace zk_User {

class zkUser : public com::Control {
 public:
  // A new instance resets the process-wide values to the new-instance defaults.
  zkUser();
  ~zkUser() override;

  // Runs the service myType names. Errors of services 1 to 20 reach the caller as
  // exceptions (db::Error and the like); errors above 20 are swallowed.
  void Refresh() override;
  // Does nothing; kept for callers that call it.
  void ZgNameCheck() {}

  // Properties. The getters hide Control's so that every instance reads the shared values;
  // Control's own context() is brought up to date after every change.
  QString PowerPath() const;
  void setPowerPath(const QString& v);
  QString UserPath() const;
  void setUserPath(const QString& v);
  QString accName() const;
  void setAccName(const QString& v);
  QString AccName() const { return accName(); }
  QString UserName() const;
  void setUserName(const QString& v);
  QString CompName() const;
  void setCompName(const QString& v);
  QString ZgName() const;
  void setZgName(const QString& v);
  QString myPower() const;
  void setMyPower(const QString& v);
  int16_t myType() const;
  void setMyType(int16_t v);
  int16_t myType1() const;
  void setMyType1(int16_t v);
  int16_t Language() const;
  void setLanguage(int16_t v);
  QString machine() const;
  void setMachine(const QString& v);
  int16_t SQLData() const;
  void setSQLData(int16_t v);
  // The function table loaded by myType 13; a closed, empty recordset before any load.
  // Putting one replaces the reference.
  std::shared_ptr<db::Recordset> FuncPower() const;
  void setFuncPower(std::shared_ptr<db::Recordset> v);
  QString Money() const;                 // get only
  QDate InitDate() const;                // get only
  QString Zorvik() const { return {}; }  // reading always gives ""
  void setZorvik(const QString& v);
  QString Password() const;
  void setPassword(const QString& v);
  QString UserID() const;
  void setUserID(const QString& v);
  QString Default() const;
  void setDefault(const QString& v);

  // The login-context part of the shared values, and putting all of it at once.
  com::LoginContext context() const;
  void setContext(const com::LoginContext& context);

  // Late binding by name, letter case ignored. setProp: false for an unknown or get-only
  // name; a value of the wrong kind throws vb's conversion errors. getProp: Empty for an
  // unknown name. FuncPower is not reachable by name. call answers "Refresh" and
  // "ZgNameCheck" without arguments; anything else throws com::UnknownMember.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // Loads the values stored with a host form (name -> value); missing names take their
  // stored-data defaults. Every instance sees the result.
  void readProperties(const QVariantMap& stored);
  // The values a host form stores: those differing from their defaults; never accName.
  QVariantMap writeProperties() const;
};

// Registers "zkUser_ADO.zkUser" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zk_User
