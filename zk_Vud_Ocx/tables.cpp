#include "zk_Vud_Ocx/tables.h"

namespace zk_Vud_Ocx {

using namespace db::decl;
using db::ColKind;

namespace {

db::TableDecl heads(const char* name, bool archive) {
  db::TableDecl t{name,
                  {column("fInvID", ColKind::Long), text("fInvNo", 30), column("fInvType", ColKind::Integer),
                   column("fInvDate", ColKind::Date), text("fInvSHR", 20), text("fCkName", 20),
                   column("fKhID", ColKind::Long)},
                  {"fInvID"},
                  {{QStringLiteral("%1_fInvDate").arg(QLatin1String(name)), {"fInvDate"}, false}}};
  // Archives hold bills of several closed months: numbers need not be unique there.
  t.indexes.push_back({QStringLiteral("%1_fInvNo").arg(QLatin1String(name)), {"fInvNo"}, !archive});
  return t;
}

db::TableDecl lines(const char* name) {
  return {name,
          {column("fInvID", ColKind::Long), text("fInvNo", 30), column("fInvDate", ColKind::Date),
           column("fRowID", ColKind::Integer), column("fInv1", ColKind::Long), column("fCpID", ColKind::Long),
           column("fKhID", ColKind::Long), column("fInvSl", ColKind::Double), column("fInvSl2", ColKind::Double),
           column("fInvDJ", ColKind::Double), column("fInvJe", ColKind::Currency),
           column("fInvTaxRate", ColKind::Double), column("fInvTax", ColKind::Currency), text("fInvOther1", 50),
           text("fInvOther2", 50)},
          {},
          {{QStringLiteral("%1_fInvID").arg(QLatin1String(name)), {"fInvID"}, false}}};
}

}  // namespace

std::vector<db::TableDecl> tables() {
  return {
      {"tVUD_InvSys",
       {column("fSysDate", ColKind::Date), column("fSysDay", ColKind::Integer), column("fSysAuto1", ColKind::Byte),
        column("fSysAuto2", ColKind::Byte), column("fSysAuto3", ColKind::Byte), column("fSysCostWay", ColKind::Byte),
        column("fSysTaxWay", ColKind::Byte), column("fSysTaxRate", ColKind::Double),
        column("fSysDeciSl", ColKind::Integer), column("fSysDeciDj", ColKind::Integer), text("fSysDjBz1", 50),
        text("fSysDjBz2", 50), column("fSysYjTj", ColKind::Byte)},
       {},
       {}},
      heads("tVUD_CkDj01", false),
      lines("tVUD_CkDj02"),
      heads("tVUD_CkDj_Bak01", true),
      lines("tVUD_CkDj_Bak02"),
      heads("tVUD_CkHt01", false),
      lines("tVUD_CkHt02"),
  };
}

}  // namespace zk_Vud_Ocx
