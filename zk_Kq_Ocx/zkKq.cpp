/*
 * Lets a host drive the attendance windows by name: it sets login and period properties, then
 * calls Refresh with a menu model. The properties land in the shared kq() record, from which
 * Refresh prepares the connection, the tables and the department limit before it asks for a
 * window. registerControls plugs in the openers under their window names and must run before a
 * model is opened. The connection outlives a Refresh and is closed by the idle release once no
 * window needs it.
 */
#include "zk_Kq_Ocx/zkKq.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/IdleRelease.h"
#include "db/Schema.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKq2_Compile.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/frmKqBzSet.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"
#include "zk_Kq_Ocx/frmkqHoliday.h"
#include "zk_Kq_Ocx/frmKqRuleSet.h"
#include "zk_Kq_Ocx/frmKqVar.h"
#include "zk_Kq_Ocx/frmKqCardLost.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/frmKqDataEdit2.h"
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"
#include "zk_Kq_Ocx/frmKqDataOldChkIn.h"
#include "zk_Kq_Ocx/frmKqDataCalc.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"
#include "zk_Kq_Ocx/frmKqDataOldChk.h"
#include "zk_Kq_Ocx/frmKqIDComp.h"
#include "zk_Kq_Ocx/frmKqMachineSelect.h"
#include "zk_Kq_Ocx/frmKqMachineSet.h"
#include "zk_Kq_Ocx/frmKqMachineTime.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Kq_Ocx/frmKqStep.h"
#include "zk_Kq_Ocx/frmKqTotal.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zk_Kq_Ocx/frmKqTotalSet.h"
#include "zk_Rs_Ocx/mdlControlBag.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QApplication>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

// Names from the host match without regard to case or surrounding blanks, so " thisdate " finds
// "ThisDate". Only name is trimmed; write member without blanks.
bool is(const QString& name, const char* member) {
  return name.trimmed().compare(QLatin1String(member), Qt::CaseInsensitive) == 0;
}

// An older account set gets the attendance tables and columns it lacks the first time
// this process opens it.
void upgradeOnce() {
  // The set lives as long as the process, and its key joins SQLData, UserPath and Default, so
  // switching to another account set runs the upgrade for that one too.
  static QSet<QString> done;
  const KqRecord& r = kq();
  const QString key = QString::number(r.SQLData) + QLatin1Char('|') + r.UserPath + QLatin1Char('|') + r.Default;
  if (done.contains(key)) return;
  for (const db::TableDecl& t : tables()) {
    QString error;
    // Each table is tried on its own: an error goes to stderr and the loop carries on with the
    // next table.
    if (!kqConn().tolerant([&] { db::ensureTable(kqConn(), t); }, &error))
      std::fprintf(stderr, "zk_Kq_Ocx: upgrade of %s: %s\n", qPrintable(t.name), qPrintable(error));
  }
  // Marked even when a table failed, so a failure is reported once per process and not at each
  // Refresh.
  done.insert(key);
}

// The two code-table models: the attendance items' column chooser, the work-group codes.
void openBrief(const WindowRequest& request) {
  // Any model other than mnuKqContent falls through to the work-group codes, whose brief type is
  // looked up from the fother2 field of tRsBasic.
  if (request.model.compare(QLatin1String("mnuKqContent"), Qt::CaseInsensitive) == 0) {
    gotoBrief(QStringLiteral("tkq_data_day"), QString(), 5);
    return;
  }
  const QString type = zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
  gotoBrief(QString(), type, 2);
}

}  // namespace

// The record is shared by the whole process, so creating a control resets the login for any other
// control as well. Set the properties after creating it; until then myPower is 350 zeros.
zkKq::zkKq() {
  KqRecord& r = kq();
  r.SQLData = 0;
  r.Password.clear();
  r.ShowMode = 0;
  r.UserPath.clear();
  r.AccName.clear();
  r.UserName.clear();
  r.ZgName.clear();
  r.myPower = QString(350, QLatin1Char('0'));
  r.Language = 0;
  r.UserID.clear();
  r.Default.clear();
}

// Names handled here are tried first and the rest go to the common login members, whose result is
// returned. "machine" is refused before it gets that far, while PowerPath reports success without
// storing anything.
bool zkKq::setProp(const QString& name, const vb::Variant& value) {
  KqRecord& r = kq();
  if (is(name, "PowerPath")) {}  // accepted and ignored
  else if (is(name, "InitDate")) r.InitDate = value.toDate();
  else if (is(name, "ThisDate")) r.ThisDate = value.toDate();
  else if (is(name, "ThisDay")) r.ThisDay = int16_t(vb::CInt(value));
  else if (is(name, "PayCode")) r.PayCode = value.toString();
  else if (is(name, "PayName")) r.PayName = value.toString();
  else if (is(name, "machine")) return false;
  else return com::setLoginMember(r, name, value);
  return true;
}

// Three names can be read back. Any other, including ones that can be set such as ThisDate, gives
// an empty variant and no error.
vb::Variant zkKq::getProp(const QString& name) const {
  const KqRecord& r = kq();
  if (is(name, "PayCode")) return r.PayCode;
  if (is(name, "UserID")) return r.UserID;
  if (is(name, "Default")) return r.Default;
  return {};
}

// Refresh is taken only with exactly two arguments, model and state; with another count it goes to
// the base class like an unknown method.
vb::Variant zkKq::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (is(method, "Refresh") && args.size() == 2) {
    Refresh(args[0].toString(), int16_t(vb::CInt(args[1])));
    return {};
  }
  return Control::call(method, args);
}

namespace {

// Calls of Refresh under way: an attendance window is open on the connection.
int refreshDepth = 0;

// The connection is let go for exclusive work unless a window uses it: one shown by a
// Refresh under way, or the daily run, which stays open beside the host.
void releaseIfIdle() {
  // The depth is checked before the windows because a Refresh is already using the connection
  // while it prepares, before its window is visible.
  if (refreshDepth > 0 || !kqConnOpen()) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && dynamic_cast<frmKqDataCalc*>(w)) return;
  kqConn().close();
}

}  // namespace

// The order matters: the upgrade, the company data and the department lookup all need the open
// connection, and the window comes last because it relies on them. A model without a window
// request still gets the whole preparation, then nothing is shown.
void zkKq::Refresh(const QString& mnuModel, int16_t State) {
  // The hidden form goes however the call ends; the connection stays open.
  struct Release {
    // A count and not a flag: if one Refresh runs inside another, the inner end takes it from 2 to
    // 1 and the connection stays held for the outer one.
    Release() { ++refreshDepth; }
    ~Release() {
      --refreshDepth;
      releaseEmptyForm();
    }
  } release;
  KqRecord& r = kq();
  r.dateDelim = r.SQLData > 0 ? QStringLiteral("'") : QStringLiteral("#");
  openKqConn();
  upgradeOnce();
  loadCompanyInfo();
  // Looked up for everyone, though the owner's result is dropped. User "A" with owner "A" gets an
  // empty limit; user "B" with owner "A", or both names empty, gets dept.
  const QString dept = zk_Rs_Ocx::getUserDept(kqConn(), r.UserName);
  // Nobody logged in is no owner: the empty limit is the owner's alone.
  r.deptLimit = !r.UserName.isEmpty() && r.UserName == r.ZgName ? QString() : dept;
  if (const std::optional<WindowRequest> request = windowRequest(mnuModel, State)) openWindow(*request);
}

void zkKq::readProperties(const QVariantMap& stored) {
  zk_Rs_Ocx::readLoginBag(kq(), stored, QString(350, QLatin1Char('0')));
}

QVariantMap zkKq::writeProperties() const { return zk_Rs_Ocx::writeLoginBag(kq()); }

// May be called repeatedly: the control is added to the registry once, while the hooks and window
// openers are set again each time.
void registerControls() {
  if (!com::registry().contains(QStringLiteral("zk_Kq_Ocx.zkKq")))
    com::registry().add(QStringLiteral("zk_Kq_Ocx.zkKq"), [] { return std::make_unique<zkKq>(); });
  // The database layer gets a way to ask for the connection back; releaseIfIdle itself decides
  // whether it can be let go.
  db::setIdleRelease(QStringLiteral("zk_Kq_Ocx"), releaseIfIdle);
  // Payroll counts a salary table's attendance again for the month it pays.
  shared::setPayVarRecount(recountPayVariables);
  plugWindow(QStringLiteral("gotoBrief"), openBrief);
  plugWindow(QStringLiteral("frmKqRuleSet"), [](const WindowRequest&) { openRuleWindow(); });
  plugWindow(QStringLiteral("frmKqBc"), [](const WindowRequest&) { openShiftList(); });
  plugWindow(QStringLiteral("frmKqBzSet"), [](const WindowRequest&) { openGroupWindow(); });
  plugWindow(QStringLiteral("frmKqVar"), [](const WindowRequest&) { openItemWindow(); });
  plugWindow(QStringLiteral("frmKq2_Compile"), [](const WindowRequest&) { openLedgerWindow(); });
  // State travels as a named property of the request. When it is absent the window opens with
  // state 0.
  plugWindow(QStringLiteral("frmKqArrange"), [](const WindowRequest& r) {
    int16_t state = 0;
    for (const auto& [name, value] : r.props)
      if (name == QLatin1String("State")) state = int16_t(value.toLong());
    openArrangeWindow(state);
  });
  plugWindow(QStringLiteral("frmKqHolidaySet"), [](const WindowRequest& r) {
    uint8_t state = 0;  // the wizard's step hands State 1: the period's registrations listed at once
    for (const auto& [name, value] : r.props)
      if (name == QLatin1String("State")) state = uint8_t(value.toLong());
    openHolidayWindow(state);
  });
  plugWindow(QStringLiteral("frmkqHoliday"), [](const WindowRequest&) { openPeriodHolidayList(); });
  // A missing optModi counts the same as a false one; only a property present and true opens the
  // register that way.
  plugWindow(QStringLiteral("frmKq2_Record"), [](const WindowRequest& r) {
    openRegisterWindow(std::any_of(r.props.begin(), r.props.end(), [](const auto& p) {
      return p.first == QLatin1String("optModi") && p.second.toBool();
    }));
  });
  // Openers that already take a WindowRequest are plugged directly and read its properties
  // themselves.
  plugWindow(QStringLiteral("frmKqMachineSelect"), openMachineSelectWindow);
  plugWindow(QStringLiteral("frmKqMachineSet"), openMachineSetWindow);
  plugWindow(QStringLiteral("frmKqMachineTime"), openMachineTimeWindow);
  plugWindow(QStringLiteral("frmKqCardLost"), openCardLostWindow);
  plugWindow(QStringLiteral("frmKqDataEdit"), openDataEditWindow);
  plugWindow(QStringLiteral("frmKqDataEdit2"), openDataEdit2Window);
  plugWindow(QStringLiteral("frmKqIDComp"), openIDCompWindow);
  plugWindow(QStringLiteral("frmKqDataOldLoad"), openDataOldLoadWindow);
  plugWindow(QStringLiteral("frmKqDataOldRead"), openDataOldReadWindow);
  // The payroll link and the wizard: KqState reaches them as the model's state.
  const auto kqState = [](const WindowRequest& r) {
    int16_t state = 0;
    for (const auto& [name, value] : r.props)
      if (name == QLatin1String("KqState")) state = int16_t(value.toLong());
    return state;
  };
  // kqState is captured by copy because the plugged openers outlive this function; a reference to
  // the local would dangle.
  plugWindow(QStringLiteral("frmKqTotalSet"), [kqState](const WindowRequest& r) { openPayVarWindow(kqState(r)); });
  plugWindow(QStringLiteral("frmKqTotal"), [kqState](const WindowRequest& r) { openPayDataWindow(kqState(r)); });
  // The wizard takes the state as a VB truth value: KqState 1, or any other non-zero value,
  // becomes -1, and 0 stays 0.
  plugWindow(QStringLiteral("frmKqStep"), [kqState](const WindowRequest& r) { openStepWindow(kqState(r) ? -1 : 0); });
  plugWindow(QStringLiteral("frmGz_Select"), [](const WindowRequest&) { selectPayTable(); });
  plugWindow(QStringLiteral("frmKqDataOldChkIn"), openDataOldChkInWindow);
  plugWindow(QStringLiteral("frmKqDataCalc"), openDataCalcWindow);
  plugWindow(QStringLiteral("frmKqDataOldInput"), openDataOldInputWindow);
  plugWindow(QStringLiteral("frmKqDataOldChk"), openDataOldChkWindow);
}

}  // namespace zk_Kq_Ocx
