#include "zk_Pnt/tables.h"

namespace zk_Pnt {

using namespace db::decl;

namespace {

constexpr int kTaskLen = 50;
constexpr int kFontNameLen = 32;

void fontColumns(std::vector<db::ColumnDecl>& cols, const char* const names[7]) {
  cols.push_back(text(names[0], kFontNameLen));
  for (int i = 1; i < 6; ++i) cols.push_back(number(names[i]));
  cols.push_back(column(names[6], db::ColKind::Long));
}

}  // namespace

std::vector<db::TableDecl> tables() {
  static const char* const tabFont[7] = {"fTabFontName",      "fTabFontSize",      "fTabFontBold", "fTabFontItalic",
                                         "fTabFontStrikethru", "fTabFontUnderline", "fTabFontColor"};
  static const char* const contentFont[7] = {"fContentFontName",      "fContentFontSize",
                                             "fContentFontBold",      "fContentFontItalic",
                                             "fContentFontStrikethru", "fContentFontUnderline",
                                             "fContentFontColor"};
  std::vector<db::ColumnDecl> setCols{
      text("fPrintTask", kTaskLen, true),
      number("fwidth"),
      column("fheight", db::ColKind::Long),
      number("ftop"),
      number("fbottom"),
      number("fLeft"),
      number("fRight"),
      number("fRows"),
      number("fDefault"),
      number("fEmpty"),
      number("fNoFixedCol"),
      number("fNoTotle"),
      number("fPaperSize"),
      number("fDetailLine"),
      number("fOrientation"),
  };
  fontColumns(setCols, tabFont);
  fontColumns(setCols, contentFont);
  setCols.push_back(text("ColField", 50));
  setCols.push_back(text("fTabType", 20));
  // Tasks are found by name; a name is one task, whatever station saves it.
  db::TableDecl pntSet{"tPntSet", setCols, {"fPrintTask"}, {{"ix_tPntSet_type", {"fTabType"}, false}}};

  db::TableDecl pntSetDetail{
      "tPntSetDetail",
      {
          text("fPrintTask", kTaskLen, true),
          number("fTabType", "0"),
          number("fRow", "0"),
          number("fAlignment", "0"),
          text("fContent", 255),
          text("fFontName", kFontNameLen),
          number("fFontSize"),
          number("fFontBold"),
          number("fFontItalic"),
          number("fFontStrikethru"),
          number("fFontUnderline"),
          column("fFontColor", db::ColKind::Long),
      },
      {"fPrintTask", "fTabType", "fRow", "fAlignment"},
      {},
  };
  return {pntSet, pntSetDetail};
}

}  // namespace zk_Pnt
