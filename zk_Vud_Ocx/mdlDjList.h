#pragma once
// The statement of the bill list: the ticked filters of the list window turned into one
// query over a bill family (or the closed-month archive), every typed value bound.
#include "db/Param.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace db {
class Dialect;
}

namespace zk_Vud_Ocx {

// The state of the list window's filter page. A filter counts only while its flag is set;
// the approval choice always counts.
struct DjListFilter {
  uint8_t approval = 0;  // 0 not approved, 1 approved, 2 all bills
  bool bills = true;     // bills; false: bill lines
  bool archive = false;  // the closed months' bills
  bool byType = true;
  int16_t invType = 1;
  bool byInOut = false;
  int16_t inOut = 1;  // 1 in, 2 out
  // Entered by, salesperson, approver: only the first one ticked counts.
  std::array<bool, 3> byPerson{};
  std::array<QString, 3> person;
  bool byCurrency = false;
  QString currency;
  bool byDate = false;
  QDate from, to;  // an invalid end date means the start date alone
  bool byNo = false;
  QString no;
  bool byOrderNo = false;
  QString orderNo;
  bool byCustomer = false;
  QString customer;
  bool byMemo = false;
  QString memo;
  // The first warehouse matches by pattern (the head's while the type filter is on, else the
  // line's); the second one only by its whole name.
  std::array<bool, 2> byCk{};
  std::array<QString, 2> ck;
  // Product code, name or model (patterns); summary, origin, place (whole texts).
  std::array<bool, 5> byCp{};
  std::array<QString, 5> cp;
  std::array<bool, 2> byRemark{};  // the lines' fInvOther1, fInvOther2
  std::array<QString, 2> remark;
  // 0 the lines' unit price, 1 the bill total: operator index into " =", "<=", ">=", "<>"
  // and the box's text, read as the number it starts with.
  std::array<bool, 2> byPrice{};
  std::array<int, 2> priceOp{};
  std::array<QString, 2> price;
};

struct DjListQuery {
  QString sql;  // "" when the bill type has no table family: nothing to list
  db::Params params;
  QString djTable;  // the family read ("tVUD_CkDj_Bak" for the closed months)
};

// The comparison operators of the number filters, in list order.
const std::array<QString, 4>& priceOperators();

// The list query for the filter. Bills: the heads with their customer's CompName, each bill
// once and only when at least one of its lines passes the line and product filters. Bill
// lines: the lines with their head's type, people and customer, the product's code, name,
// model and unit, and the type's name. Both in date and number order.
DjListQuery buildListSql(const DjListFilter& filter, const db::Dialect& dialect);

}  // namespace zk_Vud_Ocx
