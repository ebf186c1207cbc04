#pragma once
// Card schema upgrade, pinyin codes, the document folder and the small probes of the
// customer library.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// Brings the card tables of an older account set up to date on the library's
// connection: the amount, English names and documents, pinyin code and bank data, the
// photo table, salesperson and custom item, each with its column-dictionary rows (and
// the card-document function, and code type 1007). True when one of those steps ran;
// adding the photo table's fSelected alone does not count. Running it again changes
// nothing. Never throws: a failure leaves a diagnostic line and false.
bool checkCardsTable();
bool checkCardsTable(db::Connection& conn);

// Rows of the table meeting the condition, or -1 when the statement fails (a missing
// table or column). Table and condition are the program's own texts.
int16_t getTableCount(const QString& table, const QString& condition = {});
// First field of the first row as text; "" for no row, Null or a failing statement.
QString getSqlValue(const QString& sql);

// Every pinyin-initial code of the first 8 characters of the name, earlier characters
// varying slowest; letters and digits stand for themselves, characters without readings
// are skipped. Empty when there is none, when a lookup fails, or beyond 256 codes.
QStringList getPyCodes(db::Connection& conn, const QString& name);
// Fills the combo's list with getPyCodes on the library's connection; the first code, or "".
QString getPyCode(QComboBox& combo, const QString& name);

// The customer document folder, ending with "\": the setting "Path" of section
// "zkFileServer", by default the account set's folder (SQL server: the program folder's
// parent) followed by "\doc\".
QString getDocPath();

// The active numbering pattern of a numbering set; "" when there is none.
QString getInvSet(int16_t setNo);
// The next voucher number for the date (see shared::getAutoNo); call it inside the
// saving transaction on the library's connection.
QString getAutoNo(const QDate& date, const QString& pattern, int16_t setNo);

}  // namespace zk_Kh_Ocx
