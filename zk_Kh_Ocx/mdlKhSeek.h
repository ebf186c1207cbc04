#pragma once
// The card search: the LIKE pattern of a typed text, the condition of the search panel's
// ticked rows with every value bound, and the selection algebra that merges a search into
// the list condition.
#include "db/Param.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Dialect;
}

namespace zk_Kh_Ocx {

// A condition without the word Where and the values of its "?" marks, in order.
struct CardCondition {
  QString where;
  db::Params params;
};

// Trimmed; a leading "*" becomes "%" and a leading "#" "_", likewise at the end; a result
// holding neither "%" nor "_" is wrapped in "%". "" stays "".
QString getLikePattern(const QString& typed);

// Merges a new condition into the current one: answer 7 replaces, 6 adds ("" when either
// is "": the whole table), 0 removes ("Not 1=1" when the current is "Not 1=1" or the new
// is ""); any other answer gives "".
CardCondition mergeSelectWhere(const CardCondition& current, const CardCondition& added, int answer);

// The ticked rows of the search panel.
struct CardSeek {
  struct Text {
    QString column;
    QString typed;
  };
  struct DateRow {
    bool on = false;
    int op = 0;  // 0 >=, 1 <=, 2 =, 3 <>, 4 between, 5 outside
    QDate first, second;
    bool month = false;
  };
  bool levelOn = false;
  QString level;
  bool boxOn = false;
  int box = 0;
  std::vector<Text> before;  // province ... salesperson, in panel order
  DateRow birthday, anniversary;
  bool amountOn = false;
  int amountOp = 0;
  QString amount1, amount2;
  std::vector<Text> after;  // code ... notes
  bool photoOnly = false;
};

// "(" + the conditions joined by " And " + ")", or "" when no row is ticked. Texts are
// compared ignoring letter case through the dialect; dates by their ISO day.
CardCondition getSeekWhere(const CardSeek& seek, const db::Dialect& dialect);

}  // namespace zk_Kh_Ocx
