#pragma once
// The monthly commission steps on tVUD_Yj_Data. Each step loads the month's rows and the
// salesperson tree once, works in memory and writes back in one transaction: a failure
// leaves the month as it was and throws db::Error. A month is any date in it.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "zk_Vud_Ocx/mdlVUD_Yj.h"

namespace zk_Vud_Ocx {

// Which bill lines count as sales: bill types and the bill-date range [from, to), bound,
// and the conditions a user may add, each matched as a bound value.
struct YjSalesFilter {
  enum Approval { Unapproved, Approved, AnyApproval };
  std::vector<int> types;
  QDate from, to;
  Approval approval = AnyApproval;  // approved: the head names an approver
  std::optional<QString> warehouse;    // the line's warehouse, exactly
  std::optional<QString> productCode;  // the product's code, exactly
  std::optional<QString> namePattern;  // LIKE pattern on the product's name or model
  bool empty() const { return types.empty(); }
};

// Replaces the month's rows by each salesperson's sales (line amount × rate) of the stock
// bills of types ±2, ±5, ±7 (source 0) or the sales orders (other), approved or not; an
// empty filter becomes that default for the calendar month and is handed back. Then adds
// the missing salespeople. Returns "个人业绩统计数据保存完毕！".
QString statPersonalSales(const QDate& month, int source, YjSalesFilter& filter);
// Adds each name of the performance rows missing from the salesperson table, after one warning.
void addMissingJbr();
// Copies the month into the archive (asking before replacing it) and raises each
// salesperson's stored level to the month's; never lowers it. Returns the report; on Cancel
// the question followed by " --取消刷新操作！", nothing changed.
QString archiveMonth(const QDate& month);

// Empty when the month has performance rows, else the message to show.
QString checkMonthData(const QDate& month);
// Empty when any salesperson exists, else the message to show.
QString checkJbrTable();

// Group totals: own sales plus the direct subordinates' group totals, deepest first. A
// superior without a row gets one only when the subordinates' total is above 0.
void calcGroupSales(const QDate& month);
// Levels by the range of the group total, both ends included; every other month's levels
// become 0. Where ranges overlap the lowest code wins.
void setLevelByRange(const QDate& month);
// Levels by promotion conditions on a filled tree: children before parents, condition levels
// in ascending code; a met condition gives the higher of the stored level and its own code.
// Warns "系统未有[营销员]设置！" on an empty tree.
void setLevelByCondition(const JbrTree& tree, const QDate& month);
// True when the node has at least qty1 subordinates (any depth) at level code1 and qty2
// direct ones at code2 in the month; a node without children never qualifies.
bool checkLevelCondition(const JbrTree& tree, int node, int code1, int qty1, int code2, int qty2, const QDate& month);
// Lifts each salesperson to the highest level among the direct subordinates' rows.
void raiseLevelToSubordinates(const QDate& month);
// Bonus base: the direct subordinates' group totals at the same level, for levels with the bonus.
void calcBonusBase(const QDate& month);
// Group commission (rate rounded to four decimals first), subordinates' commission, bonus
// and payable total; each product rounded to four decimals.
void calcCommission(const QDate& month);

// The month's flag of step 1..6; 0 when missing or for another step.
int getStepFlag(const QDate& month, int step);
// Sets the month's flag of step 1..6 to 1, adding the month's row when missing.
void setStepFlag(const QDate& month, int step);

}  // namespace zk_Vud_Ocx
