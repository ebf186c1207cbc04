#include "zkCldr/tables.h"

#include "settings/Settings.h"

namespace zkCldr {

using namespace db::decl;

std::vector<db::TableDecl> tables() {
  std::vector<db::ColumnDecl> calendarColumns = {
      {"a0", db::ColKind::Integer, 0, true, {}},
      column("B0", db::ColKind::Date),
      text("B1", 20),
  };
  for (int k = 1; k <= 24; ++k)
    calendarColumns.push_back({QStringLiteral("a%1").arg(k), db::ColKind::Date, 0, false, {}});
  db::TableDecl calendar{"tBg_calendar", calendarColumns, {"a0"}, {}};

  db::TableDecl diary{
      "tBg_Diary",
      {column("myDate", db::ColKind::Date), column("myDetail", db::ColKind::Memo)},
      {},
      {{"tBg_Diary_myDate", {"myDate"}, true}},
  };
  db::TableDecl arrange{
      "tBg_Arrange",
      {text("fName", 50), column("myDate", db::ColKind::Date), column("myDetail", db::ColKind::Memo)},
      {},
      {{"tBg_Arrange_fName_myDate", {"fName", "myDate"}, true}},
  };
  return {calendar, diary, arrange};
}

QString fallbackPassword() {
  return settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCldr"), QStringLiteral("FallbackPassword"),
                              QStringLiteral("kbw"));
}

}  // namespace zkCldr
