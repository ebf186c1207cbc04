#include "zk_Brief/tables.h"

namespace zk_Brief {

using namespace db::decl;

std::vector<db::TableDecl> cityTables() {
  // One row per city, keyed by province and city name. The window limits the province to
  // 20 characters (40 bytes) and the city to 20 bytes; the airline refresh may bring
  // longer city names, so the column leaves room for them.
  db::TableDecl city{
      "city",
      {
          text("country", 30),
          text("province", 40, true),
          text("cityName", 60, true),
          text("telecode", 10),
          text("postcode", 10),
          text("cityCode", 6),
          text("shortName", 10),
          text("cityName_Eng", 50),
          // Filled by the database; the window only reads it back after an insert.
          {"fID", db::ColKind::AutoNumber, 0, false, {}},
      },
      {"province", "cityName"},
      {},
  };

  // The airline city list the city window's refresh reads; nothing in the system writes
  // it. No key: the refresh must cope with repeated names.
  db::TableDecl airline{
      "hb_thjc",
      {
          text("th_zwqc", 60),
          text("th_sanzdm", 6),
          text("th_zwcjc", 10),
          text("th_ywmc", 50),
      },
      {},
      {},
  };

  return {city, airline};
}

}  // namespace zk_Brief
