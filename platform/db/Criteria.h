#pragma once
// The criteria of Recordset::setFilter and Find: "col op value [AND|OR ...]".
#include "vb/Variant.h"
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <vector>

namespace db {

class Criteria {
 public:
  // fieldIndex answers -1 for an unknown name. Throws db::Error on a malformed text
  // or an unknown field.
  static Criteria parse(const QString& text, const std::function<int(const QString&)>& fieldIndex);
  // value(i) is field i of the row being tested.
  bool matches(const std::function<const vb::Variant&(int)>& value) const;

 private:
  enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, NotNull };
  struct Term {
    int field;
    Op op;
    vb::Variant value;
    QRegularExpression like;  // Like: the pattern, made once rather than for every row
    vb::Variant textDate;     // a text value read as a date, Null when it is none
  };
  static bool test(const Term& t, const vb::Variant& v);
  std::vector<std::vector<Term>> groups_;  // OR of ANDs
};

}  // namespace db
