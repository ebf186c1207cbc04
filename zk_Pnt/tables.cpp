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

  // Report formats: the page record and its items (lengths in mm).
  std::vector<db::ColumnDecl> desCols{
      text("fName", kTaskLen, true), text("fTabType", kTaskLen),
      column("fwidth", db::ColKind::Double), column("fheight", db::ColKind::Double),
      column("ftop", db::ColKind::Double), column("fLeft", db::ColKind::Double),
      column("fRight", db::ColKind::Double), column("fbottom", db::ColKind::Double),
      number("fOriginX", "1"), number("fOriginY", "1"), number("fEntries", "1"),
      column("fEntryHeight", db::ColKind::Double), number("fnopage", "0"), number("fratio", "0"),
      text("fFontName", kFontNameLen), number("fFontSize"), number("fFontBold"), number("fFontItalic"),
      number("fFontStrikethru"), number("fFontUnderline"),
  };
  db::TableDecl pntDes{"tPntDes", desCols, {"fName"}, {{"ix_tPntDes_type", {"fTabType"}, false}}};

  std::vector<db::ColumnDecl> itemCols{
      column("fID", db::ColKind::AutoNumber), text("fName", kTaskLen, true),
      number("fTabType", "0"), number("fType", "1"), number("ftabed", "0"), number("FAutoSize", "0"),
      number("FViewMode", "0"), number("fRecord", "0"), number("fDataFrame", "0"),
      column("fX1", db::ColKind::Double), column("fY1", db::ColKind::Double),
      column("fX2", db::ColKind::Double), column("fY2", db::ColKind::Double),
      number("fSource", "0"), number("falign", "0"), column("ftext", db::ColKind::Memo), text("ftextName", 50),
      column("flinewidth", db::ColKind::Double), number("flinestyle", "0"), text("fFormat", 50),
      text("fFontName", kFontNameLen), number("fFontSize"), number("fFontBold"), number("fFontItalic"),
      number("fFontUnderline"), number("fFontStrikethru"), column("FColor", db::ColKind::Long),
      number("fTabSum", "0"),
  };
  db::TableDecl pntDesDetail{"tPntDesDetail", itemCols, {"fID"}, {{"ix_tPntDesDetail_name", {"fName"}, false}}};
  return {pntSet, pntSetDetail, pntDes, pntDesDetail};
}

}  // namespace zk_Pnt
