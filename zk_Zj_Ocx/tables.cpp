#include "zk_Zj_Ocx/tables.h"

namespace zk_Zj_Ocx {

using namespace db::decl;
using db::ColKind;

std::vector<db::TableDecl> tables() {
  // The holder columns are the same for the fund accounts as for the customer cards.
  db::TableDecl accounts{
      "tAccounts",
      {{"fID", ColKind::Long, 0, true, {}}, text("CompCode", 20), text("compname", 100), text("name", 20),
       text("fBank", 50), text("fAcntID", 30), text("others", 50), text("province", 20), text("cityname", 20),
       text("postcode", 10), text("telphone", 40), text("fax", 40), number("fType0", "0"),
       column("detail", ColKind::Memo)},
      {"fID"},
      {}};
  db::TableDecl detail{
      "tAccountDetail",
      {column("fID", ColKind::AutoNumber), column("fDate", ColKind::Date), column("fCompID", ColKind::Long),
       {"fType1", ColKind::Byte, 0, false, "0"}, {"fType2", ColKind::Byte, 0, false, "1"}, text("fAcntNo", 20),
       number("fInit", "0"), {"fMoneyA", ColKind::Currency, 0, false, "0"},
       {"fMoneyB", ColKind::Currency, 0, false, "0"}, text("fBrief", 50), text("fInvID", 20), text("fOrderID", 20),
       text("fUser", 20), text("fDoneman", 20), {"fChecker", ColKind::Text, 20, false, "''"},
       {"fID2", ColKind::Long, 0, false, "0"}, text("fMoneyCode", 10),
       {"fMoneyRate", ColKind::Double, 0, false, "1"}},
      {"fID"},
      {{"tAccountDetail_holder", {"fType1", "fCompID"}, false},
       {"tAccountDetail_no", {"fAcntNo"}, false},
       {"tAccountDetail_link", {"fID2"}, false}}};
  return {accounts, detail};
}

}  // namespace zk_Zj_Ocx
