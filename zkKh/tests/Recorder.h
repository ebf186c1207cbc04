#pragma once
// Recording stand-ins for the hosted controls, and a host fixture that logs in on a small
// account set of its own: what a test needs to see which control the host drives, with
// which properties and which entry call.
#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connection.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Readable values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace hosttest {

// Every hosted identifier the host creates its instances from.
QStringList hostedIds();

// A control that accepts every property and method and writes each into the journal.
class Recorder : public com::Control {
 public:
  explicit Recorder(QString progId) : progId_(std::move(progId)) {}
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  const QString& progId() const { return progId_; }
  // What a property holds now, without a journal entry.
  vb::Variant value(const QString& name) const;
  void store(const QString& name, const vb::Variant& value);

 private:
  QString progId_;
  std::map<QString, vb::Variant> props_;  // by lower-case name
};

// "name=value" for puts, "method(a,b)" for calls, in order, per identifier.
struct Entry {
  QString progId;
  QString text;
};
std::vector<Entry>& journal();
QStringList entriesOf(const QString& progId);
// Identifiers that got at least one entry, in order of their first.
QStringList touched();

// The users control, which also writes the operation texts into the login record.
inline const QString kUser = QStringLiteral("zkUser_ADO.zkUser");
// The operation texts the users control was asked to write, in order.
QStringList loggedTexts();

// What a control does when called: the recorder, the method and its arguments.
using Hook = std::function<void(Recorder&, const QString&, const std::vector<vb::Variant>&)>;

// What a control does when a property is put, after storing it.
using PutHook = std::function<void(Recorder&, const QString& name, const vb::Variant& value)>;

// Registers a recorder under every hosted identifier (except those named) for the life
// of the object, and clears the journal.
class Recorders {
 public:
  explicit Recorders(const QStringList& except = {});
  ~Recorders();
  void onCall(const QString& progId, Hook hook);
  void onPut(const QString& progId, PutHook hook);

 private:
  std::vector<std::unique_ptr<com::ScopedFactory>> scopes_;
};

// What the users control answers to a login.
struct LoginAnswer {
  QString UserName;
  QString ZgName;
  QString myPower;
  QString CompName = QStringLiteral("Zorvik演示公司");
  QString accName = QStringLiteral("演示套帐");
  QString machine = QStringLiteral("PC-01");
};

// The rights string with "1" at the given positions.
QString rightsAt(std::initializer_list<int> positions);

// A host with recorders in place, settings of its own and an account set holding the
// function table; nobody logged in, language 0.
class HostTest : public ::testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  // The login the users control gives next (and after that, until changed); an empty
  // user name is a cancelled login.
  void answerLogin(const LoginAnswer& answer);
  // Logs in through the host's own road as the system owner, or as a user with the rights
  // string given.
  void loginAsOwner();
  void loginAsUser(const QString& myPower);
  // What the users control does on every call besides a login.
  void onUserCall(Hook hook) { userHook_ = std::move(hook); }

  QString accountSetPath() const { return dir_.path() + QStringLiteral("/sample.mdb"); }
  std::shared_ptr<db::Connection> openAccountSet() const;

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  Recorders recorders_;
  testing::UiDriver ui_;
  int logins_ = 0;
  // What the code-set control answers for the system's default language.
  int localeLanguage_ = 0;

 private:
  LoginAnswer answer_;
  Hook userHook_;
};

}  // namespace hosttest
