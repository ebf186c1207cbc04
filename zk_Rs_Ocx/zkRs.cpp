#include "zk_Rs_Ocx/zkRs.h"

#include "db/Error.h"
#include "com/Registry.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/frmBg_Meeting.h"
#include "zk_Rs_Ocx/frmBg_News.h"
#include "zk_Rs_Ocx/frmBg_Report.h"
#include "zk_Rs_Ocx/frmRs_Dept.h"
#include "zk_Rs_Ocx/frmRs_Goods.h"
#include "zk_Rs_Ocx/frmRs_House.h"
#include "zk_Rs_Ocx/frmRs_Identify.h"
#include "zk_Rs_Ocx/frmRs_Person.h"
#include "zk_Rs_Ocx/frmRs_PersonAssign.h"
#include "zk_Rs_Ocx/frmRs_PersonBasic.h"
#include "zk_Rs_Ocx/frmRs_PersonDetail.h"
#include "zk_Rs_Ocx/frmRs_PersonFamily.h"
#include "zk_Rs_Ocx/frmRs_PersonList.h"
#include "zk_Rs_Ocx/frmRs_PersonPnt.h"
#include "zk_Rs_Ocx/frmRs_PersonPage.h"
#include "zk_Rs_Ocx/frmRs_PersonReward.h"
#include "zk_Rs_Ocx/frmWd_DeptDict.h"
#include "zk_Rs_Ocx/frmWd_dict.h"
#include "zk_Rs_Ocx/frmWd_Filer.h"
#include "zk_Rs_Ocx/mdlControlBag.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPerson.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/tables.h"

#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString& powerDefault() {
  static const QString p(350, u'0');
  return p;
}

const char* const kNames[] = {"Default", "UserID",   "Language", "myPower",   "ZgName",   "UserName", "AccName",
                              "CompName", "UserPath", "showmode", "PowerPath", "Password", "SQLData"};

bool isMember(const QString& name) {
  for (const char* n : kNames)
    if (name.trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

zkRs::zkRs() {
  RsRecord& r = rs();
  static_cast<com::LoginContext&>(r) = com::LoginContext{};
  r.myPower = powerDefault();
}

zkRs::~zkRs() { closeRsConn(); }

bool zkRs::setProp(const QString& name, const vb::Variant& value) {
  if (!isMember(name)) return false;
  com::Control c(rs());
  if (!c.setProp(name, value)) return false;
  static_cast<com::LoginContext&>(rs()) = c.context();
  return true;
}

vb::Variant zkRs::getProp(const QString& name) const {
  const QString key = name.trimmed();
  if (key.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) return rs().Default;
  if (key.compare(QLatin1String("UserID"), Qt::CaseInsensitive) == 0) return rs().UserID;
  return {};
}

vb::Variant zkRs::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (method.compare(QLatin1String("Refresh"), Qt::CaseInsensitive) == 0 && args.size() == 2) {
    Refresh(args[0].toString(), int16_t(vb::CInt(args[1])));
    return {};
  }
  return Control::call(method, args);
}

void zkRs::Refresh(const QString& mnuModel, int16_t State) {
  // Closed and released however the call ends.
  struct Release {
    ~Release() {
      closeRsConn();
      releaseEmptyForm();
    }
  } release;
  RsRecord& r = rs();
  const QString model = mnuModel.toLower();
  r.appTitle = getResText(99);
  if (!openRsConn()) {
    showMessage(db::connectionFailedText(), ui::vbExclamation);
    return;
  }
  // Before the tables are ensured: an older set's spouse columns move into tRsBasic_P.
  QString spouseError;
  const bool spouseFailed = upgradeSpouseTable(rsConn(), &spouseError) == SpouseUpgrade::Failed;
  if (spouseFailed) {
    std::fprintf(stderr, "zk_Rs_Ocx: upgrade of tRsBasic_P: %s\n", qPrintable(spouseError));
    showMessage(QStringLiteral("配偶资料表 tRsBasic_P 未能建立, 下次打开时再试: ") + spouseError, ui::vbExclamation);
  }
  // Account sets older than the personnel tables get them (and any column added since).
  for (const db::TableDecl& t : tables()) {
    // Left missing after a failed move, so that the next opening moves the data again.
    if (spouseFailed && t.name == QLatin1String("tRsBasic_P")) continue;
    QString error;
    if (!rsConn().tolerant([&] { db::ensureTable(rsConn(), t); }, &error))
      std::fprintf(stderr, "zk_Rs_Ocx: upgrade of %s: %s\n", qPrintable(t.name), qPrintable(error));
  }
  {
    QString error;
    if (!rsConn().tolerant([&] { upgradeBasicDateTypes(rsConn()); }, &error))
      std::fprintf(stderr, "zk_Rs_Ocx: upgrade of the tRsBasic date columns: %s\n", qPrintable(error));
  }
  setDeptLimits();
  loadCompanyInfo();
  const bool owner = !r.UserName.isEmpty() && r.UserName == r.ZgName;
  if (const std::optional<WindowRequest> request = windowRequest(model, State, owner)) openWindow(*request);
}

void zkRs::readProperties(const QVariantMap& stored) { readLoginBag(rs(), stored, powerDefault()); }

QVariantMap zkRs::writeProperties() const { return writeLoginBag(rs()); }

void registerControls() {
  if (!com::registry().contains(QStringLiteral("zk_Rs_Ocx.zkRs")))
    com::registry().add(QStringLiteral("zk_Rs_Ocx.zkRs"), [] { return std::make_unique<zkRs>(); });
  plugWindow(QStringLiteral("printStaffCards"), openStaffCards);
  plugWindow(QStringLiteral("frmRs_Dept"), openDeptWindow);
  plugWindow(QStringLiteral("frmRs_House"), openHouseWindow);
  plugWindow(QStringLiteral("frmRs_PersonAssign"), [](const WindowRequest&) { frmRs_PersonAssign f; ui::showModal(f); });
  plugWindow(QStringLiteral("frmRs_Goods"), openGoodsWindow);
  plugWindow(QStringLiteral("frmRs_Identify"), openIdentifyWindow);
  plugWindow(QStringLiteral("frmWd_Filer"), openFilerWindow);
  plugWindow(QStringLiteral("frmWd_DeptDict"), openDeptDictWindow);
  plugWindow(QStringLiteral("frmWd_dict"), openDictWindow);
  plugWindow(QStringLiteral("frmBg_Meeting"), openMeetingWindow);
  plugWindow(QStringLiteral("frmBg_News"), openNewsWindow);
  plugWindow(QStringLiteral("frmBg_Report"), openReportWindow);
  plugWindow(QStringLiteral("frmRs_Person"), openPersonWindow);
  plugWindow(QStringLiteral("frmRs_PersonList"), openPersonListWindow);
  // The file window's record pages, each for curStaffCode in the window's editState.
  const std::pair<int, void (*)(int)> pages[] = {
      {0, [](int e) { openPersonBasic(e); }}, {1, openPersonFamily}, {2, openPersonResume}, {3, openPersonTrain},
      {4, openPersonResult}, {5, openPersonReward}, {6, openPersonWork}, {7, openPersonDetail}};
  for (const auto& [page, open] : pages)
    plugStaffPage(page, [open = open] {
      open(rs().editState);
      return QString();
    });
  plugStaffPage(kResumeWindow, [] {
    openPersonPnt();
    return QString();
  });
}

}  // namespace zk_Rs_Ocx
