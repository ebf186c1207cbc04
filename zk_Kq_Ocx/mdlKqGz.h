#pragma once
// The payroll link: the attendance variables of a salary table (tKq_Gz_Set), their values
// table tKq_Data_Gz<n> and the calculation that fills it.
#include "db/Connection.h"
#include "shared/frmGz_Select.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zk_Kq_Ocx {

// One variable as stored: shift code, period, item column (full mode) or caption (simple
// mode), condition, and 0 sum / 1 count.
struct PayVar {
  QString code;
  QString name;
  QString shift;
  QString period;
  QString content;
  QString filter;
  int sumType = 0;
};

using shared::payTableNumber;
// "tKq_Data_Gz" + the number; "" when the code is no number.
QString payVarTableName(const QString& payCode);
// The attendance month of date as the values table records it (yyyymm).
QString countedMonthOf(const QDate& date);

int getPayVarCount(db::Connection& conn, const QString& payCode);
std::vector<PayVar> loadPayVars(db::Connection& conn, const QString& payCode);

// The message for the first code that cannot name a column of the values table (not a
// valid name, "fCode", or another code but for letter case); "" when all can.
QString checkPayVarCodes(const std::vector<PayVar>& vars);

// Replaces the variables of the salary table and, when the list of codes changed, rebuilds
// its values table keeping the values of the codes that remain; one transaction.
// Throws db::Error when the database refuses; nothing is then changed.
void savePayVars(db::Connection& conn, const QString& payCode, const std::vector<PayVar>& vars);

// Rebuilds the values table from the stored codes, keeping the values of the codes that
// remain; nothing when the table already has exactly these codes. Columns that are neither
// a code nor one of the former codes are kept.
void createPayVarTable(db::Connection& conn, const QString& payCode, const QStringList& former = {});

// Recomputes every value of the salary table for the attendance month of date (full mode
// from the day records, simple mode 0 from the half-day register) in one transaction.
// message(text, icon) reports a settings error or a refused statement; the result is then
// false and the old values stay.
// Each row records the month of date and the way it was counted.
bool calcPayVariables(db::Connection& conn, const QDate& date, int thisDay, int kqState, const QString& payCode,
                      const std::function<void(const QString&, int)>& message);

// calcPayVariables the way the table's last count was made (the day records when none
// says); payroll counts again through it.
int countedState(db::Connection& conn, const QString& payCode);
bool recountPayVariables(db::Connection& conn, const QDate& date, int thisDay, const QString& payCode,
                         const std::function<void(const QString&, int)>& message);

}  // namespace zk_Kq_Ocx
