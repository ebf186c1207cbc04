#pragma once
// Card numbers on the database: the card rules of tKq_Rule, the lost cards of tKq_IDLost,
// the employees' cards in tRsBasic and the in-memory card index of an import. Everything
// runs on kqConn and throws db::Error when a statement fails.
#include "zk_Kq_Ocx/mdlKqImportFormat.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zk_Kq_Ocx {

struct CardRules {
  bool registration = false;  // fKqIDMode other than 0
  int length = 6;             // fKqIDLenth, 6 when lower or missing
};
CardRules readCardRules();

// The lost cards by number.
QStringList lostCards();
// 0 when it stored the card; -1 when the card was listed already (nothing written).
int addLostCard(const QString& card);
// 0 when it removed the card; -1 when no row held it.
int removeLostCard(const QString& card);

// The card index of all employees and the lost cards, read once.
CardIndex loadCardIndex();

struct CardRow {
  QString code, name, dept, group, card, clocks;
};
// Employees in service by code; deptCode limits to that department and those below it,
// group to that work group; both "" for all.
std::vector<CardRow> loadCardRows(const QString& deptCode, const QString& group);
// The clock codes of the list that the register holds, in their order; each missing one
// gets a line in problems.
QString checkClockList(const QString& list, QString& problems);
bool clockExists(const QString& code);
// Writes card and clock list of each row in one transaction.
void saveCardRows(const std::vector<CardRow>& rows);
// The cards of these rows that another employee in service holds too, one notice line
// each.
QString sharedCardLines(const std::vector<CardRow>& rows);

}  // namespace zk_Kq_Ocx
