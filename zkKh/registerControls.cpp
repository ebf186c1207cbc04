// The hosted libraries' registrations, compiled into each program with the ZK_HOSTS_*
// definitions of the libraries that program links.
#include "zkKh/registerControls.h"

#include "zkKh/frmEmpty.h"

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
#ifdef ZK_HOSTS_zk_Rs_Ocx
namespace zk_Rs_Ocx { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Vud_Ocx
namespace zk_Vud_Ocx { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Kq_Ocx
namespace zk_Kq_Ocx { void registerControls(); }
#endif
#ifdef ZK_HOSTS_zk_Gz_Ocx
namespace zk_Gz_Ocx { void registerControls(); }
#endif

namespace zkKh {

void registerHostedControls() {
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
#ifdef ZK_HOSTS_zk_Rs_Ocx
  zk_Rs_Ocx::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Vud_Ocx
  zk_Vud_Ocx::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Kq_Ocx
  zk_Kq_Ocx::registerControls();
#endif
#ifdef ZK_HOSTS_zk_Gz_Ocx
  zk_Gz_Ocx::registerControls();
#endif
  zkKh::registerCodeSetControl();  // keeps a library's own registration when there is one
}

}  // namespace zkKh
