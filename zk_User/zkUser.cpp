#include "zk_User/zkUser.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Error.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Errors.h"
#include "zk_User/UserState.h"
#include "zk_User/frmAbout.h"
#include "zk_User/frmAcc1.h"
#include "zk_User/frmAcc2.h"
#include "zk_User/frmAccLoad.h"
#include "zk_User/frmBuild.h"
#include "zk_User/frmFileSysSet.h"
#include "zk_User/frmmyComp.h"
#include "zk_User/frmConn.h"
#include "zk_User/frmLogRecord.h"
#include "zk_User/frmLogin.h"
#include "zk_User/frmPWD.h"
#include "zk_User/frmStation.h"
#include "zk_User/frmTip.h"
#include "zk_User/frmUser.h"
#include "zk_User/mdlAccount.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <vector>

namespace zk_User {

namespace {

std::vector<zkUser*>& instances() {
  // Never destroyed: an instance may outlive the end of main in a host's static form.
  static auto* list = new std::vector<zkUser*>;
  return *list;
}

QHash<int, std::function<void()>>& serviceWindows() {
  static QHash<int, std::function<void()>> windows;
  return windows;
}

const QString kStoredAccName = QStringLiteral("Zorvik SoftWare");

// Closes both connections when a Refresh ends, however it ends.
struct ConnectionsClosed {
  ~ConnectionsClosed() {
    UserState& s = state();
    if (s.conn && s.conn->isOpen()) s.conn->close();
    if (s.sysConn && s.sysConn->isOpen()) s.sysConn->close();
    s.conn.reset();
    s.sysConn.reset();
  }
};

QString winProgram(const QString& name) {
  return shell::joinPath(shared::trimPath(shared::getWinDir()), name);
}

// Says plainly when the desktop has nothing to open it with, rather than doing nothing.
void reportNone(const QString& what) {
  libMsgBox(getResText(960) + what + getResText(961), ui::vbInformation);
}

void openOrReport(const QString& address) {
  if (!shell::openDocument(address)) reportNone(address);
}

void startCalculator() {
  const QString program =
      shell::findProgram({winProgram(QStringLiteral("\\calc.exe")), QStringLiteral("gnome-calculator"),
                          QStringLiteral("kcalc"), QStringLiteral("mate-calc"), QStringLiteral("galculator"),
                          QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
  if (program.isEmpty() || !shell::startProgram(program)) reportNone(getResText(962));
}

void startDialer(const QString& number) {
  // The desktop's dialer takes the number as a tel: address.
  if (number.size() >= 1 && number.size() <= 39) {
    openOrReport(QStringLiteral("tel:") + number);
    return;
  }
  const QString program =
      shell::findProgram({winProgram(QStringLiteral("\\dialer.exe")), QStringLiteral("gnome-calls")});
  if (program.isEmpty() || !shell::startProgram(program)) reportNone(getResText(963));
}

// Why the account set of the last call did not open.
db::ErrorKind& openFailure() {
  static db::ErrorKind kind = db::ErrorKind::Failed;
  return kind;
}

// The server set whose system owner is logged in at this station, while its registration
// still names the server and database he logged into; empty for anyone else.
QString ownerSetInForce() {
  const UserState& s = state();
  const OwnerLogin& o = ownerLogin();
  if (o.accName.isEmpty() || o.mode != s.SQLData || s.PowerPath.isEmpty()) return {};
  try {
    db::Recordset row = systemConn().open(
        QStringLiteral("SELECT CompPath, CompVersion FROM company WHERE CompName = ? AND CompID = ?"),
        {o.accName, o.mode});
    if (row.EOF_() || row[QStringLiteral("CompPath")].toString() != o.server ||
        row[QStringLiteral("CompVersion")].toString() != o.database)
      return {};
    return o.accName;
  } catch (const std::exception&) {
    return {};  // no registry to read: nobody's
  }
}

// Server mode's new set: what it needs, then the window that makes it.
void newServerSet() {
  UserState& s = state();
  ConnectionsClosed closer;
  libMsgBox(getResText(917), ui::vbInformation, getResText(303) + getResText(302));
  ensureSystemDatabase(s.PowerPath);
  if (!QFileInfo(shell::localPath(s.PowerPath)).isFile()) return;
  db::openConnection(0, s.sysConn, s.PowerPath, db::accountSetPassword(), QStringLiteral("admin"), {});
  frmConn form;
  // The host hands in the template and its version here, not the login: the login in force
  // tells whether the owner sits at the window.
  form.setOwnerOf(ownerSetInForce());
  ui::showModal(form);
  form.rethrowIfFailed();
}

// The services above 20 that need no connection; false for the others.
bool runQuickService(int type) {
  UserState& s = state();
  switch (type) {
    case svcCalculator:
      startCalculator();
      return true;
    case svcDialer:
      startDialer(s.myPower);
      return true;
    case svcWebLink:
      if (!s.CompName.contains(u':') && s.CompName.left(7).toLower() != u"http://")
        s.CompName = QStringLiteral("http://") + s.CompName;
      openOrReport(s.CompName);
      return true;
    case svcMailLink:
      if (s.CompName.left(7).toLower() != u"mailto:") s.CompName = QStringLiteral("mailto:") + s.CompName;
      openOrReport(s.CompName);
      return true;
    case svcFileLink:
      openOrReport(QStringLiteral("file:") + s.CompName);
      return true;
    case svcNewAccountSet:
      if (s.SQLData != 0) {
        // A server set is a database the server window makes; a file here would never be
        // listed in server mode.
        newServerSet();
        return true;
      }
      runServiceWindow(svcNewAccountSet);
      return true;
    default:
      return false;
  }
}

bool opensNoConnection(int type) {
  return type == svcCompact || type == svcBackup || type == svcTips || type == svcAbout;
}

void runService(int type) {
  UserState& s = state();
  switch (type) {
    case svcUsers:
    case svcRights:
      if (checkSysOwner(accountConn())) runServiceWindow(type);
      break;
    case svcPassword: {
      frmPWD form;
      ui::showModal(form);
      form.rethrowIfFailed();
      break;
    }
    case svcLogin: {
      frmLogin form;
      ui::showModal(form);
      form.rethrowIfFailed();
      break;
    }
    case svcAddStation:
      if (s.PowerPath.isEmpty())
        addStation(accountConn(), s.machine, QStringLiteral("Local Login -- ") + s.UserName);
      else
        runServiceWindow(type);
      break;
    case svcDelStation:
      if (s.PowerPath.isEmpty())
        delStation(accountConn(), s.machine);
      else
        runServiceWindow(type);
      break;
    case svcWriteLog:
      if (s.CompName.isEmpty()) forgetOwnerLogin();  // the log-out
      writeLogRecord(accountConn(), s.UserPath, s.UserName, s.CompName);
      break;
    case svcLogout:
      forgetOwnerLogin();
      writeLogRecord(accountConn(), s.UserPath, s.UserName, QString());
      break;
    case svcLoadFuncPower:
      loadFuncPower(accountConn());
      break;
    case svcParameters:
      s.myState = s.myType1;
      runServiceWindow(type);
      break;
    case svcSqlSets: {
      frmConn form;
      form.setOwnerOf(ownerSetInForce());
      ui::showModal(form);
      form.rethrowIfFailed();
      break;
    }
    case svcBackup:
      // A server set is no file to copy: its server backs it up.
      if (s.SQLData != 0) {
        libMsgBox(getResText(915), ui::vbInformation, getResText(61));
        break;
      }
      runServiceWindow(type);
      break;
    case svcImport:
      if (!accountConn().isOpen()) {
        // Nothing to import into: the set (or its server) cannot be reached.
        const db::ErrorKind why = openFailure();
        libMsgBox(s.SQLData != 0 && (why == db::ErrorKind::Lost || why == db::ErrorKind::Denied)
                      ? db::Error::kindText(why, db::Error::language())
                      : db::connectionFailedText(),
                  ui::vbExclamation, QStringLiteral("套帐引入"));
        break;
      }
      runServiceWindow(type);
      break;
    case svcCompanyData:
    case svcStations:
    case svcLogViewer:
    case svcCompact:
    case svcTips:
    case svcAbout:
      runServiceWindow(type);
      break;
    default:
      break;
  }
}

// Steps 3 to 6 of Refresh: connections, machine name, the service, closing.
void runFramed(int type) {
  UserState& s = state();
  ConnectionsClosed closer;
  if (!opensNoConnection(type)) {
    if (!s.UserPath.isEmpty() && type != svcLogin)
      db::openConnection(uint8_t(s.SQLData), s.conn, s.UserPath, s.Password, s.UserID, s.Default, &openFailure());
    if (!s.PowerPath.isEmpty() && type != svcWriteLog) {
      // The registry windows make the system database when it is missing.
      if (type == svcAddStation || type == svcDelStation || type == svcSqlSets) ensureSystemDatabase(s.PowerPath);
      if (!QFileInfo(shell::localPath(s.PowerPath)).isFile())
        s.PowerPath.clear();
      else
        db::openConnection(0, s.sysConn, s.PowerPath, db::accountSetPassword(), QStringLiteral("admin"), {});
    }
  }
  if (s.machine.isEmpty()) s.machine = getMachineName();
  if (type >= 1 && type <= 19) runService(type);
}

template <class T>
T valueOr(const QVariantMap& map, const QString& name, const T& fallback) {
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value().value<T>();
  return fallback;
}

}  // namespace

void setServiceWindow(int myType, std::function<void()> window) {
  if (window)
    serviceWindows().insert(myType, std::move(window));
  else
    serviceWindows().remove(myType);
}

namespace {

// Shows a window of the library modally; a failure inside it reaches the caller.
template <class F>
void showGuarded() {
  F form;
  ui::showModal(form);
  form.rethrowIfFailed();
}

template <class F>
void showPlain() {
  F form;
  ui::showModal(form);
}

// The library's own window for myType; false when it has none.
bool runBuiltInWindow(int myType) {
  switch (myType) {
    case svcUsers:
    case svcRights: showGuarded<frmUser>(); return true;
    case svcStations: showGuarded<frmStation>(); return true;
    case svcAddStation:
    case svcDelStation: showGuarded<frmAcc1>(); return true;
    case svcCompact:
    case svcBackup: showGuarded<frmAcc2>(); return true;
    case svcNewAccountSet: showGuarded<frmBuild>(); return true;
    case svcImport: showGuarded<frmAccLoad>(); return true;
    case svcCompanyData: showGuarded<frmmyComp>(); return true;
    case svcParameters: {
      const int16_t tabs = state().myState;
      if (tabs < 0 || tabs > 255) throw vb::Overflow();
      frmFileSysSet form;
      form.myState = uint8_t(tabs);
      ui::showModal(form);
      form.rethrowIfFailed();
      return true;
    }
    case svcLogViewer: showGuarded<frmLogRecord>(); return true;
    case svcTips: showPlain<frmTip>(); return true;
    case svcAbout: showPlain<frmAbout>(); return true;
    default: return false;
  }
}

}  // namespace

void runServiceWindow(int myType) {
  const auto it = serviceWindows().constFind(myType);
  if (it != serviceWindows().constEnd()) {
    (*it)();
    return;
  }
  if (runBuiltInWindow(myType)) return;
  libMsgBox(getResText(901) + QStringLiteral(" !"), ui::vbInformation);
}

// ---------------------------------------------------------------------------

zkUser::zkUser() {
  resetState();
  instances().push_back(this);
  for (zkUser* u : instances()) u->ctx_ = u->context();
}

zkUser::~zkUser() {
  auto& list = instances();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace {

// Control's own context of every instance follows the shared values.
void syncInstances() {
  for (zkUser* u : instances()) static_cast<com::Control*>(u)->setContext(u->context());
}

struct SyncOnExit {
  ~SyncOnExit() { syncInstances(); }
};

}  // namespace

void zkUser::Refresh() {
  SyncOnExit sync;
  const int type = state().myType;
  if (type > 20) {
    // Above 20 every error is ignored and the steps go on as far as they get.
    try {
      if (runQuickService(type)) return;
      runFramed(type);
    } catch (...) {
    }
    return;
  }
  runFramed(type);
}

com::LoginContext zkUser::context() const {
  const UserState& s = state();
  com::LoginContext c;
  c.UserPath = s.UserPath;
  c.PowerPath = s.PowerPath;
  c.Password = s.Password;
  c.SQLData = s.SQLData;
  c.UserID = s.UserID;
  c.Default = s.Default;
  c.UserName = s.UserName;
  c.ZgName = s.ZgName;
  c.CompName = s.CompName;
  c.AccName = s.accName;
  c.myPower = s.myPower;
  c.Language = s.Language;
  c.ShowMode = ctx_.ShowMode;
  c.machine = s.machine;
  return c;
}

void zkUser::setContext(const com::LoginContext& c) {
  UserState& s = state();
  s.UserPath = c.UserPath;
  s.PowerPath = c.PowerPath;
  s.Password = c.Password;
  s.SQLData = c.SQLData;
  s.UserID = c.UserID;
  s.Default = c.Default;
  s.UserName = c.UserName;
  s.ZgName = c.ZgName;
  s.CompName = c.CompName;
  s.accName = c.AccName;
  s.myPower = c.myPower;
  s.Language = c.Language;
  s.machine = c.machine;
  ctx_.ShowMode = c.ShowMode;
  syncInstances();
}

#define ZK_PROPERTY(Type, Getter, Setter, Field)        \
  Type zkUser::Getter() const { return state().Field; } \
  void zkUser::Setter(const Type& v) {                  \
    state().Field = v;                                  \
    syncInstances();                                    \
  }

ZK_PROPERTY(QString, PowerPath, setPowerPath, PowerPath)
ZK_PROPERTY(QString, UserPath, setUserPath, UserPath)
ZK_PROPERTY(QString, accName, setAccName, accName)
ZK_PROPERTY(QString, UserName, setUserName, UserName)
ZK_PROPERTY(QString, CompName, setCompName, CompName)
ZK_PROPERTY(QString, ZgName, setZgName, ZgName)
ZK_PROPERTY(QString, myPower, setMyPower, myPower)
ZK_PROPERTY(QString, machine, setMachine, machine)
ZK_PROPERTY(QString, Password, setPassword, Password)
ZK_PROPERTY(QString, UserID, setUserID, UserID)
ZK_PROPERTY(QString, Default, setDefault, Default)
#undef ZK_PROPERTY

int16_t zkUser::myType() const { return state().myType; }
void zkUser::setMyType(int16_t v) { state().myType = v; }
int16_t zkUser::myType1() const { return state().myType1; }
void zkUser::setMyType1(int16_t v) { state().myType1 = v; }
int16_t zkUser::Language() const { return state().Language; }
void zkUser::setLanguage(int16_t v) {
  state().Language = v;
  syncInstances();
}
int16_t zkUser::SQLData() const { return state().SQLData; }
void zkUser::setSQLData(int16_t v) {
  state().SQLData = v;
  syncInstances();
}

std::shared_ptr<db::Recordset> zkUser::FuncPower() const {
  const auto& rs = state().FuncPower;
  return rs ? rs : std::make_shared<db::Recordset>();
}
void zkUser::setFuncPower(std::shared_ptr<db::Recordset> v) { state().FuncPower = std::move(v); }

QString zkUser::Money() const { return state().Money; }
QDate zkUser::InitDate() const { return state().InitDate; }
void zkUser::setZorvik(const QString& v) { state().Zorvik = v; }

// ---------------------------------------------------------------------------
// Late binding

namespace {

bool is(const QString& name, const char* what) {
  return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool zkUser::setProp(const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed();
  auto text = [&value] { return vb::CStr(value); };
  auto small = [&value] { return int16_t(vb::CInt(value)); };
  if (is(key, "PowerPath"))
    setPowerPath(text());
  else if (is(key, "UserPath"))
    setUserPath(text());
  else if (is(key, "accName"))
    setAccName(text());
  else if (is(key, "UserName"))
    setUserName(text());
  else if (is(key, "CompName"))
    setCompName(text());
  else if (is(key, "ZgName"))
    setZgName(text());
  else if (is(key, "myPower"))
    setMyPower(text());
  else if (is(key, "myType"))
    setMyType(small());
  else if (is(key, "myType1"))
    setMyType1(small());
  else if (is(key, "Language"))
    setLanguage(small());
  else if (is(key, "machine"))
    setMachine(text());
  else if (is(key, "SQLData"))
    setSQLData(small());
  else if (is(key, "Zorvik"))
    setZorvik(text());
  else if (is(key, "Password"))
    setPassword(text());
  else if (is(key, "UserID"))
    setUserID(text());
  else if (is(key, "Default"))
    setDefault(text());
  else if (is(key, "Money") || is(key, "InitDate"))
    return false;  // get only
  else
    return com::Control::setProp(name, value);
  return true;
}

vb::Variant zkUser::getProp(const QString& name) const {
  const QString key = name.trimmed();
  if (is(key, "PowerPath")) return PowerPath();
  if (is(key, "UserPath")) return UserPath();
  if (is(key, "accName")) return accName();
  if (is(key, "UserName")) return UserName();
  if (is(key, "CompName")) return CompName();
  if (is(key, "ZgName")) return ZgName();
  if (is(key, "myPower")) return myPower();
  if (is(key, "myType")) return int(myType());
  if (is(key, "myType1")) return int(myType1());
  if (is(key, "Language")) return int(Language());
  if (is(key, "machine")) return machine();
  if (is(key, "SQLData")) return int(SQLData());
  if (is(key, "Money")) return Money();
  if (is(key, "InitDate")) return InitDate();
  if (is(key, "Zorvik")) return Zorvik();
  if (is(key, "Password")) return Password();
  if (is(key, "UserID")) return UserID();
  if (is(key, "Default")) return Default();
  return com::Control::getProp(name);
}

vb::Variant zkUser::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (args.empty() && is(method.trimmed(), "ZgNameCheck")) {
    ZgNameCheck();
    return {};
  }
  return com::Control::call(method, args);
}

void zkUser::readProperties(const QVariantMap& stored) {
  resetState();
  UserState& s = state();
  s.PowerPath = valueOr<QString>(stored, QStringLiteral("PowerPath"), {});
  s.UserPath = valueOr<QString>(stored, QStringLiteral("UserPath"), {});
  s.accName = valueOr<QString>(stored, QStringLiteral("accName"), kStoredAccName);
  s.UserName = valueOr<QString>(stored, QStringLiteral("UserName"), {});
  s.ZgName = valueOr<QString>(stored, QStringLiteral("ZgName"), {});
  s.myPower = valueOr<QString>(stored, QStringLiteral("myPower"), QString(kPowerLen, QLatin1Char('0')));
  s.myType = int16_t(valueOr<int>(stored, QStringLiteral("myType"), 1));
  s.myType1 = int16_t(valueOr<int>(stored, QStringLiteral("myType1"), 0));
  s.Language = int16_t(valueOr<int>(stored, QStringLiteral("Language"), 0));
  s.SQLData = int16_t(valueOr<int>(stored, QStringLiteral("SQLData"), 0));
  s.InitDate = valueOr<QDate>(stored, QStringLiteral("initDate"), QDate(2000, 1, 1));
  s.UserID = valueOr<QString>(stored, QStringLiteral("UserID"), {});
  s.Default = valueOr<QString>(stored, QStringLiteral("Default"), {});
  syncInstances();
}

QVariantMap zkUser::writeProperties() const {
  const UserState& s = state();
  QVariantMap out;
  auto put = [&out](const char* name, const QVariant& value, const QVariant& def) {
    if (value != def) out.insert(QLatin1String(name), value);
  };
  put("PowerPath", s.PowerPath, QString());
  put("UserPath", s.UserPath, QString());
  put("UserName", s.UserName, QString());
  put("ZgName", s.ZgName, QString());
  put("myPower", s.myPower, QString(kPowerLen, QLatin1Char('0')));
  put("myType", int(s.myType), 1);
  put("myType1", int(s.myType1), 0);
  put("Language", int(s.Language), 0);
  put("SQLData", int(s.SQLData), 0);
  put("initDate", s.InitDate, QDate(2000, 1, 1));
  put("UserID", s.UserID, QString());
  put("Default", s.Default, QString());
  return out;
}

void registerControls() {
  com::registry().add(QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<zkUser>(); });
}

}  // namespace zk_User
