#include "zkKh/tables.h"

#include "db/Connection.h"
#include "db/Probes.h"

namespace zkKh {

using namespace db::decl;

std::vector<db::TableDecl> tables() {
  // Column order as the readers of "select *" expect it. myID carries the row's tree
  // code; as the key it also stops a schema upgrade from adding a function twice.
  db::TableDecl sysFunc{
      "tSysFunc",
      {
          text("myID", 20, true),
          number("Upper_ID", "0"),
          text("Local_ID", 20),
          text("model_name", 50),
          text("model_name_0", 50),
          text("model_name_1", 50),
          text("model_name_2", 50),
          number("noUse_", "0"),
          number("noPower_", "0"),
          number("SerialNo"),
          number("next_", "0"),
          number("addList_", "0"),
          text("model_memo", 100),
          number("SecondPass", "0"),
          // Held in the stored form of user passwords (salted hash), hence the width.
          text("Password", 128),
      },
      {"myID"},
      {},
  };
  return {sysFunc};
}

void upgradeFunctionTable(db::Connection& conn) {
  const QString exists = QStringLiteral("SELECT COUNT(*) FROM tSysFunc WHERE myID = ? OR ") +
                         conn.dialect().equalsNoCase(QStringLiteral("model_name"));
  if (db::getSqlValue(conn, exists, {QStringLiteral("0206"), QStringLiteral("mnuSysMoney")}).toInt() > 0) return;
  // Beside its siblings of 系统设置; its position lies in a range no function holds.
  conn.execute(QStringLiteral("INSERT INTO tSysFunc (myID,Upper_ID,Local_ID,model_name,model_name_0,model_name_1,"
                              "model_name_2,noUse_,noPower_,SerialNo,next_,addList_,model_memo,SecondPass,Password) "
                              "VALUES ('0206',2,'0206','mnuSysMoney',?,?,'',0,0,301,0,0,'',0,'')"),
               {QStringLiteral("货币设置"), QStringLiteral("貨幣設置")});
}

}  // namespace zkKh
