#include "zk_Vud_Ocx/zkVud.h"

#include "db/Error.h"
#include "com/Registry.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/frmCk.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/frmCpTj.h"
#include "zk_Vud_Ocx/frmCkKc.h"
#include "zk_Vud_Ocx/frmDj01.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/frmJh02.h"
#include "zk_Vud_Ocx/frmJz_unStep.h"
#include "zk_Vud_Ocx/frmTb02.h"
#include "zk_Vud_Ocx/frmYj_Jbr.h"
#include "zk_Vud_Ocx/frmYj_Jbr_Jb.h"
#include "zk_Vud_Ocx/frmYj_Gr.h"
#include "zk_Vud_Ocx/frmYj_Tj.h"
#include "zk_Vud_Ocx/frmYj_Tj02.h"
#include "zk_Vud_Ocx/frmYj_Step.h"
#include "zk_Vud_Ocx/frmYj_Set.h"
#include "zk_Vud_Ocx/frmSystem.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/tables.h"

#include <QSet>

namespace zk_Vud_Ocx {

namespace {

bool is(const QString& name, const char* member) {
  return name.trimmed().compare(QLatin1String(member), Qt::CaseInsensitive) == 0;
}

}  // namespace

zkVud::zkVud() {
  VudRecord& r = vud();
  r.UserPath.clear();
  r.UserName.clear();
  r.ZgName.clear();
  r.OldName.clear();
  r.Password.clear();
  r.UserID.clear();
  r.Default.clear();
  r.myPower = QStringLiteral("0000");
  r.myType = -1;
  r.Language = 0;
  zk_Vud_Ocx::setSQLData(0);  // the library's, not the base class's copy
}

bool zkVud::setProp(const QString& name, const vb::Variant& value) {
  VudRecord& r = vud();
  if (is(name, "Default")) r.Default = value.toString();
  else if (is(name, "UserID")) r.UserID = value.toString();
  else if (is(name, "Language")) r.Language = int16_t(vb::CInt(value));
  else if (is(name, "Password")) r.Password = value.toString();
  else if (is(name, "SQLData")) zk_Vud_Ocx::setSQLData(int16_t(vb::CInt(value)));
  else if (is(name, "myType")) r.myType = int16_t(vb::CInt(value));
  else if (is(name, "myPower")) r.myPower = value.toString();
  else if (is(name, "ZgName")) r.ZgName = value.toString();
  else if (is(name, "OldName")) r.OldName = value.toString();
  else if (is(name, "UserName")) r.UserName = value.toString();
  else if (is(name, "UserPath")) r.UserPath = value.toString();
  else if (is(name, "CompName")) r.CompName = value.toString();
  else if (is(name, "PowerPath")) r.PowerPath = value.toString();
  else return false;
  return true;
}

vb::Variant zkVud::getProp(const QString& name) const {
  const VudRecord& r = vud();
  if (is(name, "Default")) return r.Default;
  if (is(name, "UserID")) return r.UserID;
  if (is(name, "myType")) return int(r.myType);
  if (is(name, "myPower")) return r.myPower;
  if (is(name, "ZgName")) return r.ZgName;
  if (is(name, "OldName")) return r.OldName;
  if (is(name, "UserName")) return r.UserName;
  if (is(name, "UserPath")) return r.UserPath;
  return {};
}

vb::Variant zkVud::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (is(method, "Refresh") && args.size() == 1) {
    Refresh(int16_t(vb::CInt(args[0])));
    return {};
  }
  return Control::call(method, args);
}

namespace {

// An older account set gets the inventory tables and columns it lacks the first time this
// process opens it.
void upgradeOnce() {
  static QSet<QString> done;
  const VudRecord& r = vud();
  const QString key = QString::number(r.SQLData) + QLatin1Char('|') + r.UserPath + QLatin1Char('|') + r.Default;
  if (done.contains(key)) return;
  upgradeTables(vudConn());
  done.insert(key);
}

}  // namespace

void zkVud::Refresh(int16_t Action) {
  // Closed and released however the call ends.
  struct Release {
    ~Release() {
      closeVudConn();
      releaseEmptyForm();
    }
  } release;
  if (!openVudConn()) {
    ui::MsgBox(db::connectionFailedText(), ui::vbExclamation);
    return;
  }
  upgradeOnce();
  getCompany();
  QString refusal;
  const std::optional<WindowRequest> request = windowRequest(Action, vud().myType, &refusal);
  if (!request) {
    if (!refusal.isEmpty()) ui::MsgBox(refusal, ui::vbExclamation);
    return;
  }
  openWindow(*request);
}

void registerControls() {
  if (!com::registry().contains(QStringLiteral("zkVud_Ocx.zkVud")))
    com::registry().add(QStringLiteral("zkVud_Ocx.zkVud"), [] { return std::make_unique<zkVud>(); });
  plugWindow(QStringLiteral("frmSystem"), openSystemWindow);
  plugWindow(QStringLiteral("frmCk"), openCkWindow);
  plugWindow(QStringLiteral("frmCp"), openCpWindow);
  plugWindow(QStringLiteral("frmCkKc"), openStockWindow);
  plugWindow(QStringLiteral("frmCpTj"), openCpTjWindow);
  plugWindow(QStringLiteral("frmDj02"), openDj02Window);
  plugWindow(QStringLiteral("frmDj01"), openDj01Window);
  plugWindow(QStringLiteral("frmYj_Set"), openLevelWindow);
  plugWindow(QStringLiteral("frmYj_Jbr"), openSalespersonWindow);
  plugWindow(QStringLiteral("frmYj_Step"), openStepWindow);
  plugWindow(QStringLiteral("frmYj_Jbr_Jb"), openJbrTreeWindow);
  plugWindow(QStringLiteral("frmYj_Gr"), openGrWindow);
  plugWindow(QStringLiteral("frmYj_Tj"), openTjWindow);
  plugWindow(QStringLiteral("frmYj_Tj02"), openTj02Window);
  plugWindow(QStringLiteral("frmJz_Step"), openJzStepWindow);
  plugWindow(QStringLiteral("frmJz_unStep"), openJzUnStepWindow);
  plugWindow(QStringLiteral("frmTb01"), openTb01Window);
  plugWindow(QStringLiteral("frmTb02"), openTb02Window);
  plugWindow(QStringLiteral("frmJh02"), openJh02Window);
}

}  // namespace zk_Vud_Ocx
