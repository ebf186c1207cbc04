#include "zk_Kh_Ocx/tables.h"

namespace zk_Kh_Ocx {

using namespace db::decl;

namespace {

db::ColumnDecl longCol(const char* name, bool notNull = false) {
  return {name, db::ColKind::Long, 0, notNull, {}};
}

}  // namespace

std::vector<db::ColumnDecl> cardColumns() {
  // Text sizes are the bytes the card window accepts. The order matters: the recycle
  // bin restores whole rows, so cards and cards_del keep it column for column.
  return {
      longCol("fID", true),
      longCol("BoxID"),
      text("CompCode", 20),
      column("CompDate", db::ColKind::Date),
      text("name", 20),
      text("compname", 80),
      text("province", 20),
      text("cityname", 20),
      text("compadd", 50),
      text("comptype", 32),
      text("position", 20),
      text("telphone", 40),
      text("homephone", 20),
      text("handphone", 30),
      text("fax", 20),
      text("postcode", 10),
      text("others", 90),
      column("detail", db::ColKind::Memo),
      text("E_mail", 50),
      text("http", 50),
      number("toprint", "0"),
      text("Calling", 20),
      text("type", 4),
      text("Department", 20),
      text("HomeProv", 20),
      text("HomeCity", 20),
      text("HomeAdd", 50),
      text("HomeTel", 40),
      text("HomeFax", 20),
      text("HomePost", 10),
      text("HomeEmail", 50),
      text("HomeHttp", 50),
      column("Birthday", db::ColKind::Date),
      text("PersonID", 30),
      column("fMoneyA", db::ColKind::Double),
      text("Name_E", 30),
      text("Compname_E", 80),
      text("DocFile1", 50),
      text("DocFile2", 50),
      text("DocFile3", 50),
      text("HzPYCode", 10),
      text("fBank", 50),
      text("fAcntID", 30),
      longCol("fType0"),
      text("fKhJbr", 20),
      text("fKhOther1", 20),
  };
}

std::vector<db::TableDecl> tables() {
  db::TableDecl cards{"cards", cardColumns(), {"fID"}, {{"ix_cards_box", {"BoxID"}, false}}};
  db::TableDecl cardsDel{"cards_del", cardColumns(), {"fID"}, {{"ix_cards_del_box", {"BoxID"}, false}}};

  // One photo per card of cards or cards_del; fSelected marks photos during clean-up.
  db::TableDecl photo{
      "cards_Photo",
      {
          longCol("fKhID", true),
          column("fKhPhoto", db::ColKind::Blob),
          text("fKhMemo", 50),
          number("fSelected"),
      },
      {"fKhID"},
      {},
  };

  // CardCode holds the box password's salted hash, hence the width.
  db::TableDecl cardBox{
      "cardBox",
      {
          {"BoxID", db::ColKind::Integer, 0, true, {}},
          text("CardName", 40),
          number("CardSet", "0"),
          text("CardCode", 128),
          number("CardSelected", "0"),
      },
      {"BoxID"},
      {},
  };

  // Pinyin readings, one row per reading of a character; looked up by hz.
  db::TableDecl hzPy{
      "hzPy",
      {text("hz", 4, true), text("py1", 10)},
      {},
      {{"ix_hzPy_hz", {"hz"}, false}},
  };

  // The named statistics of the card window: a label and a count per row of SQL.
  db::TableDecl cardCompile{
      "cardCompile",
      {
          {"ItemID", db::ColKind::Integer, 0, true, {}},
          text("ItemName", 50),
          text("Name", 50),
          column("SQL", db::ColKind::Memo),
      },
      {"ItemID"},
      {},
  };

  return {cards, cardsDel, photo, cardBox, hzPy, cardCompile};
}

}  // namespace zk_Kh_Ocx
