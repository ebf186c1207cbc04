#pragma once
// The currency rules without a window: the base currency from the account set's parameters,
// the list lines, the year list and the writes of the currency window.
#include "vb/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace zkMoney {

struct BaseSettings {
  QDate periodDate, startDate;
  QString baseCode = QStringLiteral("RMB"), baseName = QStringLiteral("人民币");
};

// SysDate, CompDate, moneyCode and moneyName of SystemSets. A start later than the period is
// moved back to the period, in the table too. Without a row: today and RMB.
BaseSettings readBaseSettings(db::Connection& conn, const QDate& today);

// Makes code the one base currency of Moneys: added when missing (rate 1), promoted with its
// rate kept when it was foreign; every other base row becomes foreign. One transaction.
void ensureBaseCurrency(db::Connection& conn, const QString& code, const QString& name);

// "###0.0000".
QString formatRate(const vb::Currency& rate);
// A list line: the code in 5 characters, the name in 16 bytes (never half a character), the
// rate in its last 9 characters.
QString listLine(const QString& code, const QString& name, const QString& rateText);
QString lineCode(const QString& line);
QString lineName(const QString& line);

struct MoneyRow {
  QString code, name;
  vb::Currency rate;
};
// The foreign currencies, by code descending.
std::vector<MoneyRow> foreignCurrencies(db::Connection& conn);
std::optional<MoneyRow> findCurrency(db::Connection& conn, const QString& code);

// Adds a foreign currency, or (changing) sets the name and rate of the row with the code, its
// kind kept. False when adding and the code is taken.
bool saveCurrency(db::Connection& conn, bool adding, const MoneyRow& c);

// Whether a currency is in use: account entries in it, or else (no such table) invoices.
bool currencyInUse(db::Connection& conn, const QString& code);
// Deletes the currency and its monthly rates in one transaction.
void deleteCurrency(db::Connection& conn, const QString& code);

// The years of the year list, from the start year to one year after the later of the
// period's year and this year; the index of that later year.
QList<int> yearList(const QDate& startDate, const QDate& periodDate, const QDate& today, int* selected = nullptr);
// "2024 年", and back.
QString yearItem(int year);
int itemYear(const QString& item);

// The stored rates of a currency's year by month; empty when none.
std::vector<std::pair<int, vb::Currency>> yearRates(db::Connection& conn, const QString& code, int year);
// Replaces the year's rows with twelve rows, months 1 to 12, in one transaction.
void saveYearRates(db::Connection& conn, const QString& code, int year, const std::array<vb::Currency, 12>& rates);

// The rate box's own rule for a typed point: the old point is taken out and the new one lands
// where it was typed. Answers the new text and caret, or nothing when the point is refused.
struct Typed {
  QString text;
  int caret;
};
std::optional<Typed> typePoint(const QString& text, int caret, int selLen);
// The library's number test: digits with at most one point and a leading sign; no exponent.
bool isRateNumber(const QString& text);

}  // namespace zkMoney
