/*
 * Replaces the hosted controls with recorders that note every put and call in one process-wide
 * journal, so a test can read back what the host did. Recorders registers the factories, and each
 * instance the host creates looks up its hooks by identifier, which lets a test play the control's
 * part. HostTest builds an account set, then answers logins through such a hook; the login helpers
 * clear the journal afterwards, so a test goes on with its own entries only.
 */
#include "Recorder.h"

#include "testing/AccountSetFixture.h"

#include "db/Connect.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlMain.h"
#include "zkKh/mdlPasschk.h"
#include "zkKh/resource.h"
#include "zkKh/tables.h"

namespace hosttest {

QStringList hostedIds() {
  return {"zk_CodeSet.zkCodeSet", "zkPrint_ADO.zkPrint", "zkLoad_Ocx.zkLoad", "zkBrief_ADO.zkBrief",
          "zkTask_New.zkTask",    "zkZj_ocx.zkVud_Zj",   "zkKh_Ocx.zkkh",     "zk_Money.zkMoney",
          "zkUser_ADO.zkUser",    "zkCldr.zkCalendar",   "zk_Rs_Ocx.zkRs",
          "zkVud_Ocx.zkVud"};
}

namespace {

// Keyed by lower-case identifier in onCall, so the lookup in call lowers its own as well. One hook
// per identifier: a second replaces the first.
std::map<QString, Hook>& hooks() {
  static std::map<QString, Hook> h;
  return h;
}

std::map<QString, PutHook>& putHooks() {
  static std::map<QString, PutHook> h;
  return h;
}

QString shown(const vb::Variant& v) { return v.toString(); }

}  // namespace

bool Recorder::setProp(const QString& name, const vb::Variant& value) {
  journal().push_back({progId_, name + QStringLiteral("=") + shown(value)});
  store(name, value);
  // The hook comes after store, so it can overwrite the value just put, and what it stores itself
  // leaves no journal entry.
  if (auto it = putHooks().find(progId_.toLower()); it != putHooks().end()) it->second(*this, name, value);
  return true;
}

vb::Variant Recorder::getProp(const QString& name) const { return value(name); }

vb::Variant Recorder::call(const QString& method, const std::vector<vb::Variant>& args) {
  QStringList a;
  for (const vb::Variant& v : args) a << shown(v);
  journal().push_back({progId_, method + QStringLiteral("(") + a.join(QLatin1Char(',')) + QStringLiteral(")")});
  if (auto it = hooks().find(progId_.toLower()); it != hooks().end()) it->second(*this, method, args);
  // The result is always empty; a hook gives its answer through properties, which the host reads
  // afterwards.
  return {};
}

vb::Variant Recorder::value(const QString& name) const {
  auto it = props_.find(name.toLower());
  return it == props_.end() ? vb::Variant() : it->second;
}

void Recorder::store(const QString& name, const vb::Variant& value) { props_[name.toLower()] = value; }

std::vector<Entry>& journal() {
  static std::vector<Entry> j;
  return j;
}

QStringList entriesOf(const QString& progId) {
  QStringList l;
  for (const Entry& e : journal())
    if (e.progId == progId) l << e.text;
  return l;
}

QStringList touched() {
  QStringList l;
  for (const Entry& e : journal())
    if (!l.contains(e.progId)) l << e.progId;
  return l;
}

QStringList loggedTexts() {
  // For each myType=9 the first CompName put after it counts: "myType=9", "CompName=货币设置" gives
  // 货币设置, since the prefix is 9 characters long.
  QStringList texts, entries = entriesOf(kUser);
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i] == "myType=9")
      for (int j = i; j < entries.size(); ++j)
        if (entries[j].startsWith("CompName=")) {
          texts << entries[j].mid(9);
          break;
        }
  return texts;
}

Recorders::Recorders(const QStringList& except) {
  journal().clear();
  hooks().clear();
  putHooks().clear();
  for (const QString& id : hostedIds()) {
    if (except.contains(id)) {
      // An empty factory makes the control count as not installed.
      scopes_.push_back(std::make_unique<com::ScopedFactory>(id, com::Registry::Factory{}));
      continue;
    }
    scopes_.push_back(std::make_unique<com::ScopedFactory>(id, [id] { return std::make_unique<Recorder>(id); }));
  }
}

Recorders::~Recorders() {
  hooks().clear();
  putHooks().clear();
  journal().clear();
}

void Recorders::onCall(const QString& progId, Hook hook) { hooks()[progId.toLower()] = std::move(hook); }

void Recorders::onPut(const QString& progId, PutHook hook) { putHooks()[progId.toLower()] = std::move(hook); }

HostTest::HostTest() {
  testing::ensureApplication();
  zkKh::unloadEmptyForm();
  zkKh::resetHost();
  zkKh::setHostLanguage(0);
  // The machine-wide guard against a second instance stays out of the tests.
  zkKh::setStartCheck([] { return true; });

  std::shared_ptr<db::Connection> conn = db::createDatabaseFile(accountSetPath(), db::accountSetPassword());
  for (const db::TableDecl& t : zkKh::tables()) db::ensureTable(*conn, t);
  db::loadSeedFile(*conn, QStringLiteral("tSysFunc"), testing::seedFile(QStringLiteral("tSysFunc")));
  // The host opens the file later through a connection of its own, so this one is closed first.
  conn->close();

  zkKh::host().Password = db::accountSetPassword();
  recorders_.onCall("zkUser_ADO.zkUser", [this](Recorder& r, const QString& m, const std::vector<vb::Variant>& a) {
    // Only myType 4 is a login; everything else, the operation log included, goes to the test's
    // own hook.
    if (r.value("myType").toLong() != 4) {
      if (userHook_) userHook_(r, m, a);
      return;
    }
    ++logins_;
    const bool in = !answer_.UserName.isEmpty();
    r.store("UserName", answer_.UserName);
    r.store("UserPath", in ? accountSetPath() : QString());
    r.store("ZgName", in ? answer_.ZgName : QString());
    // A cancelled login still gets 600 places, all 0, so it grants nothing.
    r.store("myPower", in ? answer_.myPower : QString(600, QLatin1Char('0')));
    r.store("CompName", in ? answer_.CompName : QString());
    r.store("accName", in ? answer_.accName : QString());
    r.store("machine", answer_.machine);
    r.store("Password", db::accountSetPassword());
  });
  recorders_.onPut("zk_CodeSet.zkCodeSet", [this](Recorder& r, const QString& name, const vb::Variant& v) {
    // The put value 519 is replaced by the answer at once, so the host reads localeLanguage_ back
    // from the same property.
    if (name.compare("myPass", Qt::CaseInsensitive) == 0 && v.toLong() == 519) r.store(name, localeLanguage_);
  });
}

HostTest::~HostTest() {
  zkKh::setStartCheck({});
  zkKh::unloadEmptyForm();
  zkKh::resetHost();
  zkKh::setHostLanguage(0);
}

void HostTest::answerLogin(const LoginAnswer& answer) { answer_ = answer; }

void HostTest::loginAsOwner() {
  // Nobody may be logged in here, so that checkPower asks for the login again when a test changes
  // users.
  zkKh::host().UserName.clear();
  answerLogin({QStringLiteral("系统负责人"), QStringLiteral("系统负责人"), QString(600, QLatin1Char('1'))});
  ASSERT_EQ(zkKh::checkPower(QString(), 0, 0), 1);
  journal().clear();
}

void HostTest::loginAsUser(const QString& myPower) {
  zkKh::host().UserName.clear();
  answerLogin({QStringLiteral("张三"), QStringLiteral("系统负责人"), myPower});
  ASSERT_EQ(zkKh::checkPower(QString(), 0, 0), 1);
  journal().clear();
}

QString rightsAt(std::initializer_list<int> positions) {
  QString s(600, QLatin1Char('0'));
  // Positions count from 1: rightsAt({36}) sets index 35. They have to lie in 1 to 600.
  for (int p : positions) s[p - 1] = QLatin1Char('1');
  return s;
}

std::shared_ptr<db::Connection> HostTest::openAccountSet() const {
  std::shared_ptr<db::Connection> c;
  db::openConnection(0, c, accountSetPath(), db::accountSetPassword(), QStringLiteral("admin"), {});
  return c;
}

}  // namespace hosttest
