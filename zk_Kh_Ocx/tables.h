#pragma once
// Tables of the customer library: the cards, their recycle bin and photos, the card
// boxes and the pinyin readings the code numbering uses.
#include "db/Schema.h"

#include <vector>

namespace zk_Kh_Ocx {

// cards, cards_del, cards_Photo, cardBox, hzPy.
std::vector<db::TableDecl> tables();

// The columns of a card, in table order; cards and cards_del both have exactly these.
std::vector<db::ColumnDecl> cardColumns();

}  // namespace zk_Kh_Ocx
