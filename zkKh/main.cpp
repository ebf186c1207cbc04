// zkkh: the host program. Registers the hosted controls of the libraries built into
// it, then runs the main window's start-up; the window's end ends the program.
#include "ui/Application.h"
#include "ui/FontMap.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmMain.h"

// Each hosted library registers its controls' identifiers from one function.
#ifdef ZK_HOSTS_zk_User
namespace zk_User { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Brief
namespace zk_Brief { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Pnt
namespace zk_Pnt { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Task
namespace zk_Task { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Zj_Ocx
namespace zk_Zj_Ocx { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Load
namespace zk_Load { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkMoney
namespace zkMoney { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkCldr
namespace zkCldr { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Kh_Ocx
namespace zk_Kh_Ocx { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkPrint_Tvw
namespace zkPrint_Tvw { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkTools
namespace zkTools { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkProbar
namespace zkProbar { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkInform
namespace zkInform { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zkClock
namespace zkClock { void registerControls(); }
#endif

int main(int argc, char* argv[]) {
  // Without TZ the C library re-reads the zone file at every local-time conversion.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  ui::Application app(argc, argv);
  ui::installFontSubstitutions();

#ifdef ZK_HOSTS_zk_User
  zk_User::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Brief
  zk_Brief::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Pnt
  zk_Pnt::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Task
  zk_Task::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Zj_Ocx
  zk_Zj_Ocx::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Load
  zk_Load::registerControls();
#endif
#ifdef ZK_HOSTS_zkMoney
  zkMoney::registerControls();
#endif
#ifdef ZK_HOSTS_zkCldr
  zkCldr::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Kh_Ocx
  zk_Kh_Ocx::registerControls();
#endif
#ifdef ZK_HOSTS_zkPrint_Tvw
  zkPrint_Tvw::registerControls();
#endif
#ifdef ZK_HOSTS_zkTools
  zkTools::registerControls();
#endif
#ifdef ZK_HOSTS_zkProbar
  zkProbar::registerControls();
#endif
#ifdef ZK_HOSTS_zkInform
  zkInform::registerControls();
#endif
#ifdef ZK_HOSTS_zkClock
  zkClock::registerControls();
#endif
  zkKh::registerCodeSetControl();  // keeps a library's own registration when there is one

  zkKh::frmMain frmMain;
  QObject::connect(&frmMain, &QDialog::finished, &app, &QCoreApplication::quit);
  frmMain.ensureLoaded();
  if (frmMain.ended() || !frmMain.isVisible()) return 0;
  const int code = app.exec();
  zkKh::unloadEmptyForm();  // the hosted controls go before the application does
  return code;
}
