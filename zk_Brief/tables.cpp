#include "zk_Brief/tables.h"

namespace zk_Brief {

using namespace db::decl;

std::vector<db::TableDecl> tables() {
  // One row per brief type; the windows type codes of at most 8 bytes and names of 20.
  db::TableDecl brief{
      "Brief",
      {
          text("BriefType", 8, true),
          text("BriefTypeName", 20),
          number("BriefEnabled", "0"),
      },
      {"BriefType"},
      {},
  };

  // The codes of each type. Names are cut to 32 bytes where cards add them; 40 leaves room.
  db::TableDecl briefDetail{
      "BriefDetail",
      {
          text("BriefType", 8, true),
          text("BriefCode", 8, true),
          text("BriefName", 40),
          {"BriefTag", db::ColKind::Long, 0, false, "0"},
          text("BriefMemo", 255),
      },
      {"BriefType", "BriefCode"},
      {},
  };

  // The column dictionary. Column order as the writers that insert full rows give it.
  db::TableDecl rptListDetail{
      "RptListDetail",
      {
          text("fTable", 50, true),
          number("OrderID", "0"),
          number("FieldID", "0"),
          text("FieldName", 50, true),
          text("FieldName_0", 50),
          text("FieldName_1", 50),
          text("FieldName_2", 50),
          number("FieldType", "0"),
          number("FieldSelected", "0"),
          text("FieldBriefType", 10),
          number("FieldSeek", "0"),
          number("FieldDataType", "1"),
          number("FieldDataLength", "0"),
          number("FieldDataDeci", "0"),
          number("FieldGridWidth"),
          number("FieldHAlign", "0"),
          text("FieldFormula", 255),
          number("FEnabled", "0"),
      },
      {"fTable", "FieldName"},
      {{"ix_RptListDetail_brief", {"FieldBriefType"}, false}},
  };

  std::vector<db::TableDecl> all{brief, briefDetail, rptListDetail};
  for (db::TableDecl& t : cityTables()) all.push_back(std::move(t));
  return all;
}

}  // namespace zk_Brief
