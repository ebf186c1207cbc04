#include "zk_Kh_Ocx/zkkh.h"

#include "com/Registry.h"
#include "db/IdleRelease.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhPrint.h"

#include <QApplication>

namespace zk_Kh_Ocx {

DesignRequest designRequest(int state, const QString& userName, const QString& zgName) {
  DesignRequest r;
  r.printMode = userName == zgName ? 3 : 2;
  switch (state) {
    case 1: r.tableType = QStringLiteral("cardfiler"); break;
    case 2: r.tableType = QStringLiteral("cardlabel"); break;
    case 3: r.tableType = QStringLiteral("cardenvelop"); break;
    default: break;
  }
  return r;
}

zkkh::zkkh() {
  KhRecord& r = kh();
  static_cast<com::LoginContext&>(r) = com::LoginContext{};
  r.myPower = QString(350, u'0');
  // A placeholder nothing relies on: the host always puts the password first.
  r.Password = QStringLiteral("*");
}

bool zkkh::setProp(const QString& name, const vb::Variant& value) {
  com::Control c(kh());
  if (!c.setProp(name, value)) return false;
  static_cast<com::LoginContext&>(kh()) = c.context();
  return true;
}

vb::Variant zkkh::getProp(const QString& name) const { return com::Control(kh()).getProp(name); }

vb::Variant zkkh::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (method.compare(QLatin1String("Refresh"), Qt::CaseInsensitive) == 0 && args.size() == 2) {
    Refresh(int16_t(vb::CInt(args[0])), int16_t(vb::CInt(args[1])));
    return {};
  }
  return Control::call(method, args);
}

namespace {

// Closes the library's windows, each asking what it asks when the user closes it: the
// caption of one that stays open, empty when all are closed.
QString closeLibraryWindows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* vip = qobject_cast<frmKh_VIP*>(w); vip && vip->isVisible() && !vip->unload(ui::vbFormControlMenu))
      return vip->windowTitle();
  if (frmCardBox* boxes = frmCardBox::instance(); boxes && boxes->isVisible() && !boxes->unload(ui::vbFormControlMenu))
    return boxes->windowTitle();
  if (frmKh* cards = frmKh::instance(); cards && cards->isVisible() && !cards->unload(ui::vbFormControlMenu))
    return cards->windowTitle();
  return {};
}

// Windows of the library still open on the set logged out of close: every window of the
// library shares the one record, which names the set logged into now. False when one of
// them stays open.
bool closeWindowsOfEarlierLogin() {
  if (khConnectionFollowsLogin()) return true;
  closeLibraryWindows();
  return khConnectionFollowsLogin();
}

}  // namespace

void zkkh::Refresh(int16_t Index, int16_t State) {
  // Work that needs the set to itself (the compaction) closes the windows open on it first.
  db::setWindowsRelease(QStringLiteral("zk_Kh_Ocx"), [](const QString& path) {
    return khConnectionOpen() && db::isOpenOnFile(&khConn(), path) ? closeLibraryWindows() : QString();
  });
  if (!closeWindowsOfEarlierLogin()) return;
  KhRecord& r = kh();
  r.appTitle = getResText(98);
  r.helpFile = shared::trimPath(r.PowerPath) + QStringLiteral("\\zkoffice.chm");
  switch (Index) {
    case 0:
      frmCardBox::showManager(0);
      break;
    case 1:
      openCardWindow(-1, State);
      break;
    case 3: {
      // Template design runs through the print control with the card rows.
      const DesignRequest d = designRequest(State, r.UserName, r.ZgName);
      if (!d.tableType.isEmpty()) gotoPrintCards(d.printMode, d.tableType, QString(), QString());
      break;
    }
    case 4: {
      // All customers, not modal.
      auto* f = new frmKh_VIP;
      ui::showModeless(f, true);
      break;
    }
    default:
      break;
  }
}

void registerControls() {
  com::registry().add(QStringLiteral("zkKh_Ocx.zkkh"), [] { return std::make_unique<zkkh>(); });
}

}  // namespace zk_Kh_Ocx
