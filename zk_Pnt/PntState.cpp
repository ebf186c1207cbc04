#include "zk_Pnt/PntState.h"

#include "zk_Pnt/mdlDesFunc2.h"

namespace zk_Pnt {

PntState& state() {
  static PntState s;
  return s;
}

ReportHooks& reportHooks() {
  static ReportHooks h = defaultReportHooks();
  return h;
}

void resetState() {
  PntState& s = state();
  s.FullName.clear();
  s.AcctName.clear();
  s.userpath.clear();
  s.UserName.clear();
  s.cNumber.clear();
  s.eNumber.clear();
  s.UserID.clear();
  s.Default.clear();
  s.myName = QStringLiteral("Zorvik Report Designer");
  s.PrintTitle.clear();
  s.myType = s.myPower1 = s.intVar1 = s.intVar2 = s.Language = s.SqlData = 0;
  s.intVar3 = 1;
  s.table2 = 0;
  s.Password = QStringLiteral("0");
}

}  // namespace zk_Pnt
