#pragma once
// Employee cards and trees through the print controls of the hidden form: the card
// reports lend their rows, their field list and the company fields to zkPrint1 for the
// length of its Refresh; printTree lends a tree to zkTvwPnt1. What is lent is taken back
// however the call ends.
#include "db/Param.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QTreeWidget;

namespace db {
class Connection;
}

namespace zk_Rs_Ocx {

struct WindowRequest;

// Caption, column pairs of the table's column settings shown in reports (FieldType > -1)
// in FieldID order, the caption of the language (a Null one gives ""); the table, and the
// column left out when except is given, matched without regard to case. Throws db::Error.
QStringList reportFields(db::Connection& conn, const QString& table, int language, const QString& except = {});

// The cards of the employees meeting condition (all of them when it is empty), in code
// order, as the designed report reportName of tableType; myPower1 1 previews, 3 also lets
// the format be designed. condition is the program's own text; its values come in params.
// No employee, or rows that cannot be read: text 148 and no print window. Without the
// print library nothing is shown.
void printStaffCards(int16_t myPower1, const QString& tableType, const QString& reportName, const QString& condition,
                     const db::Params& params = {});

// The same for the caller's whole query (the employees with their other data); the field
// list adds the other-data columns. The hourglass shows until the print window opens.
void printOtherData(int16_t myPower1, const QString& tableType, const QString& reportName, const QString& query,
                    const db::Params& params = {});

// The 30 newest reports of tRs_RptFlow meeting condition (all when empty), newest first,
// as the designed report with the caption, column pairs of fields. No report: text 148.
void printReportFlow(int16_t myPower1, const QString& tableType, const QString& reportName, const QString& condition,
                     const db::Params& params, const QStringList& fields);

// The tree-print preview of tree under title, in the library's language.
void printTree(QTreeWidget& tree, const QString& title);

// The dispatcher's opener of the card models: printStaffCards with the request's
// designRight, TableType, myName and condition.
void openStaffCards(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
