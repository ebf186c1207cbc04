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

namespace {

// A function that sets made before it lack: its tree code (also myID and Local_ID), its
// group, its name, its captions in both languages, its position and its action nodes.
struct AddedFunction {
  const char* myID;
  int upper;
  const char* name;
  const char* caption0;
  const char* caption1;
  int serialNo;
  int addList;
};

// As the template ships them: every inventory function, so that a set made before any of
// them guards them all. Their positions lie in ranges no other function holds.
const AddedFunction kAddedFunctions[] = {
    {"0206", 2, "mnuSysMoney", "货币设置", "貨幣設置", 301, 0},
    {"0606", 6, "mnuAccPntLoad", "报表格式导入", "報表格式導入", 306, 0},
    {"0703", 7, "mnuToolCalendar", "万年通历", "萬年通曆", 311, 0},
    {"2001", 20, "mnuVudSysCp", "产品管理", "產品管理", 451, 0},
    {"2002", 20, "mnuVudSysCk", "仓库管理", "倉庫管理", 456, 2},
    {"2003", 20, "mnuVudSysZy", "单据摘要管理", "單據摘要管理", 461, 0},
    {"2004", 20, "mnuVudYjJbr1", "营销员关系图", "營銷員關係圖", 466, 0},
    {"2005", 20, "mnuVudSysSet", "系统参数设置", "系統參數設置", 471, 0},
    {"2006", 20, "mnuVudSysTj", "套件模板管理", "套件模板管理", 476, 0},
    {"2007", 20, "mnuVudJz", "月底结转", "月底結轉", 481, 0},
    {"2008", 20, "mnuVudUnJz", "反结转", "反結轉", 486, 0},
    {"2009", 20, "mnuVudDj", "单据录入", "單據錄入", 491, 1},
    {"2010", 20, "mnuVudJh1", "采购计划", "採購計劃", 496, 0},
    {"2012", 20, "mnuVudYjJbr", "[营销员]设置", "[營銷員]設置", 506, 0},
    {"2013", 20, "mnuVudYjSet", "销售级别定义", "銷售級別定義", 511, 0},
    {"2014", 20, "mnuVudYjGr", "销售业绩统计", "銷售業績統計", 516, 0},
    {"2015", 20, "mnuVudYjJb", "销售级别确定", "銷售級別確定", 521, 0},
    {"2016", 20, "mnuVudYjJl", "奖励提成确定", "獎勵提成確定", 526, 0},
    {"2017", 20, "mnuVudYjTj", "提成与奖励计算", "提成與獎勵計算", 531, 0},
    {"2018", 20, "mnuVudYjStep", "营销员提成与奖金计算", "營銷員提成與獎金計算", 536, 0},
};

}  // namespace

void upgradeFunctionTable(db::Connection& conn) {
  const QString exists = QStringLiteral("SELECT COUNT(*) FROM tSysFunc WHERE myID = ? OR ") +
                         conn.dialect().equalsNoCase(QStringLiteral("model_name"));
  for (const AddedFunction& f : kAddedFunctions) {
    const QString id = QString::fromLatin1(f.myID), name = QString::fromLatin1(f.name);
    // A set holding the code or the name already keeps its own row.
    if (db::getSqlValue(conn, exists, {id, name}).toInt() > 0) continue;
    conn.execute(QStringLiteral("INSERT INTO tSysFunc (myID,Upper_ID,Local_ID,model_name,model_name_0,model_name_1,"
                                "model_name_2,noUse_,noPower_,SerialNo,next_,addList_,model_memo,SecondPass,Password) "
                                "VALUES (?,?,?,?,?,?,'',0,0,?,0,?,'',0,'')"),
                 {id, f.upper, id, name, QString::fromUtf8(f.caption0), QString::fromUtf8(f.caption1), f.serialNo,
                  f.addList});
  }
}

}  // namespace zkKh
