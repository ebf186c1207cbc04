#pragma once
// Certificates held by employees (trsCard): the condition search joined with the
// employees, the save that keeps a certificate's number and holder unique, the delete,
// and the brief types of the panel's seven descriptive fields. Every value is bound.
#include "zk_Rs_Ocx/mdlRsGoods.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace zk_Rs_Ocx {

// The operators of the validity and fee conditions, in list order.
const QStringList& cardOperators();

// The filter: ticks and boxes by field index (0 工号 ... 8 培训费用; 5 and 6 are the dates).
struct CardSearch {
  std::array<bool, 9> tick{};
  std::array<QString, 9> text;
  QDate issueFrom, issueTo;
  QString validOp = QStringLiteral("<");
  QDate validDate;
  QString feeOp = QStringLiteral("<");
};

// Clears the text ticks whose box is empty, then builds one statement of the certificates
// of employees in tRsBasic whose department code begins with deptLimit (all when empty),
// oldest issue first. A text matches anywhere ("%" and "_" typed stay wildcards); an
// operator not in cardOperators() reads as "<".
SqlQuery cardSearchQuery(const db::Dialect& dialect, CardSearch& search, const QString& deptLimit);

struct CardRecord {
  QString code, name, cardName, cardCode, authority;
  QDate issued, validUntil;
  QString feeNature, fee;
};

enum class CardSave { Saved, Taken, Missing, Failed };

// Adds the certificate (oldCode empty) or rewrites the one opened as oldNumber/oldCode, in
// one transaction; the fee stores 0 when empty. Taken when another row holds the number
// and code already, Missing when the opened row is gone; nothing is written then. Failed
// after a database refusal (rolled back).
CardSave saveCard(db::Connection& conn, const CardRecord& r, const QString& oldNumber, const QString& oldCode);

// Deletes the certificate in one transaction: 1 deleted, 0 no such row, -1 refused.
int deleteCard(db::Connection& conn, const QString& number, const QString& code);

// The brief types of the first seven "trscard" dictionary rows by OrderID ("" for rows
// that are missing or hold none). Throws db::Error.
QStringList loadCardBriefTypes(db::Connection& conn);
// Writes them back into those rows (missing rows skipped); false after a refusal.
bool saveCardBriefTypes(db::Connection& conn, const QStringList& types);

}  // namespace zk_Rs_Ocx
