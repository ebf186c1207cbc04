/*
 * Runs the personnel library's rights check and log writing on the attendance library's record,
 * connection and zkUser1 control, so that this library adds only its options and the mapping of a
 * model to its primary name.
 */
#include "zk_Kq_Ocx/mdl_PassChk.h"

#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Rs_Ocx/mdlPasschk.h"

namespace zk_Kq_Ocx {

int16_t checkPower(const QString& model, int action) {
  zk_Rs_Ocx::GateOptions options;
  options.loginFirst = false;
  options.unpositionedPlusAction = true;
  options.modelPassword = true;
  zk_Rs_Ocx::GateEnv env{kq(),
                         getResText(99),
                         []() -> db::Connection& {
                           // Opened only when the gate asks; if that fails, kqConn() still answers
                           // a connection object, a closed one.
                           ensureKqConn();
                           return kqConn();
                         },
                         [] { return kqControl(QStringLiteral("zkUser1")); },
                         {},
                         {},
                         options};
  // The two names of one menu entry share the entry's one rights row.
  return zk_Rs_Ocx::checkPower(env, primaryModel(model), action);
}

void writeOperationLog(const QString& text) { zk_Rs_Ocx::writeLog(kqControl(QStringLiteral("zkUser1")), kq(), text); }

}  // namespace zk_Kq_Ocx
