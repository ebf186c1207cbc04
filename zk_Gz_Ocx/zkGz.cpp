#include "zk_Gz_Ocx/zkGz.h"

#include "db/Error.h"
#include "com/Control.h"
#include "com/Registry.h"
#include "db/IdleRelease.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/frmGz_Set.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/mdlGzClose.h"
#include "zk_Gz_Ocx/frmGz_PayBank.h"
#include "zk_Gz_Ocx/frmGz_SetLevel.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/frmPayProc.h"
#include "zk_Gz_Ocx/frmPayPiece.h"
#include "zk_Gz_Ocx/tables.h"
#include "zk_Rs_Ocx/mdlControlBag.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_User/SecretBox.h"

#include <QSet>
#include <cstdio>
#include <stdexcept>

namespace zk_Gz_Ocx {

namespace {

bool is(const QString& name, const char* member) {
  return name.trimmed().compare(QLatin1String(member), Qt::CaseInsensitive) == 0;
}

const QString& powerDefault() {
  static const QString p(350, u'0');
  return p;
}

// An older account set gets the payroll tables and columns it lacks the first time this
// process opens it.
void upgradeOnce() {
  static QSet<QString> done;
  const GzRecord& r = gz();
  const QString key = QString::number(r.SQLData) + QLatin1Char('|') + r.UserPath + QLatin1Char('|') + r.Default;
  if (done.contains(key)) return;
  upgradeTables(gzConn());
  done.insert(key);
}

}  // namespace

QString passwordPlaceholder() { return QStringLiteral("*"); }

zkGz::zkGz() {
  GzRecord& r = gz();
  r.SQLData = 0;
  r.Password = passwordPlaceholder();
  r.ShowMode = 0;
  r.UserPath.clear();
  r.AccName.clear();
  r.UserName.clear();
  r.ZgName.clear();
  r.myPower = powerDefault();
  r.Language = 0;
  r.UserID.clear();
  r.Default.clear();
}

bool zkGz::setProp(const QString& name, const vb::Variant& value) {
  GzRecord& r = gz();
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

vb::Variant zkGz::getProp(const QString& name) const {
  const GzRecord& r = gz();
  if (is(name, "PayCode")) return r.PayCode;
  if (is(name, "PayName")) return r.PayName;
  if (is(name, "UserID")) return r.UserID;
  if (is(name, "Default")) return r.Default;
  return {};
}

vb::Variant zkGz::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (is(method, "Refresh") && args.size() == 2) {
    Refresh(args[0].toString(), int16_t(vb::CInt(args[1])));
    return {};
  }
  return Control::call(method, args);
}

namespace {

// Calls of Refresh under way: a payroll window is open on the connection.
int refreshDepth = 0;

}  // namespace

void zkGz::Refresh(const QString& mnuModel, int16_t State) {
  // The hidden form goes however the call ends; the connection stays for the next call.
  struct Release {
    Release() { ++refreshDepth; }
    ~Release() {
      --refreshDepth;
      releaseEmptyForm();
    }
  } release;
  GzRecord& r = gz();
  r.dateDelim = r.SQLData > 0 ? QStringLiteral("'") : QStringLiteral("#");
  if (!openGzConn()) {
    showMessage(db::connectionFailedText(), ui::vbExclamation);
    return;
  }
  upgradeOnce();
  loadCompanyInfo();
  // Nobody logged in is no owner: the empty limit is the owner's alone.
  const bool owner = !r.UserName.isEmpty() && r.UserName == r.ZgName;
  r.deptLimit = owner ? QString() : zk_Rs_Ocx::getUserDept(gzConn(), r.UserName);
  loadPaySettings();
  if (const std::optional<WindowRequest> request = windowRequest(mnuModel, State)) openWindow(*request);
}

void zkGz::readProperties(const QVariantMap& stored) { zk_Rs_Ocx::readLoginBag(gz(), stored, powerDefault()); }

QVariantMap zkGz::writeProperties() const {
  QVariantMap m = zk_Rs_Ocx::writeLoginBag(gz());
  // Sealed with the local key; without a key the password is not stored at all.
  try {
    m[QStringLiteral("Password")] = zk_User::protectSecret(gz().Password);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: the password is not stored: %s\n", e.what());
  }
  return m;
}

void registerControls() {
  if (!com::registry().contains(QStringLiteral("zk_Gz_Ocx.zkGz")))
    com::registry().add(QStringLiteral("zk_Gz_Ocx.zkGz"), [] { return std::make_unique<zkGz>(); });
  // Kept for the next call, the connection is let go for exclusive work while no window uses it.
  db::setIdleRelease(QStringLiteral("zk_Gz_Ocx"), [] {
    if (refreshDepth == 0) closeGzConn();
  });
  plugWindow(QStringLiteral("frmGz_Select"), [](const WindowRequest&) { selectPayTable(); });
  plugWindow(QStringLiteral("frmGz_Set"), [](const WindowRequest&) { openStructureWindow(); });
  plugWindow(QStringLiteral("frmPayProc"), openPayProcWindow);
  plugWindow(QStringLiteral("frmPayPiece"), openPayPieceWindow);
  plugWindow(QStringLiteral("frmPayTime"), openPayTimeWindow);
  plugWindow(QStringLiteral("frmGz_SetLevel"), openSetLevelWindow);
  plugWindow(QStringLiteral("frmGz_SetValue"), openSetValueWindow);
  plugWindow(QStringLiteral("frmGz_PayBank"), openPayBankWindow);
  plugWindow(QStringLiteral("frmGz_Report"), openReportWindow);
  plugWindow(QStringLiteral("frmGz_Gzb"), openSalaryTableWindow);
  plugWindow(QStringLiteral("frmGz_Jz"), openPostingWindow);
}

}  // namespace zk_Gz_Ocx
