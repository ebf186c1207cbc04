#pragma once
// The WHERE text of the condition search, without a window: operators by data type,
// the check and normal form of a typed value, and one condition writer per engine.
// The text goes after the keyword WHERE of the caller's own query.
#include <QString>
#include <QStringList>
#include <vector>

namespace vb {
class Variant;
}

namespace zk_Brief {

// Data-type tags of a condition row, the numeric FieldDataType written without blanks.
inline const QString kSeekDate = QStringLiteral("0");
inline const QString kSeekText = QStringLiteral("1");
inline const QString kSeekNumber = QStringLiteral("2");
inline const QString kSeekInteger = QStringLiteral("3");

inline const QString kOpLike = QStringLiteral("like");
inline const QString kOpMonth = QStringLiteral("月份=");

// The tag of a FieldDataType value: a Null or non-numeric value counts as 0.
QString seekDataTag(const vb::Variant& fieldDataType);

// The operators a row of the tag offers, in list order, and the one chosen when the row
// is built.
QStringList seekOperators(const QString& tag);
QString presetOperator(const QString& tag);

// One ticked row: the column, its tag, the chosen operator and the value box's text.
struct SeekCondition {
  QString column;
  QString tag;
  QString op;
  QString value;
};

enum class ValueCheck { Ok, NeedNumber, NeedDate, NeedMonth };

// Checks a row's value and puts it into its normal form: an empty number becomes "0", a
// month becomes a whole number 1-12, a date becomes yyyy-mm-dd. A month that is no
// number or rounds to none of 1-12 is NeedMonth. A refused value stays as it was.
ValueCheck checkConditionValue(const QString& tag, const QString& op, QString& value);

// The LIKE pattern of a value: as typed when it holds "%", else wrapped in "%".
QString likePattern(const QString& value);

// A number value written as a plain decimal ("-12.5"); empty gives "0". Empty result
// when the value is no number.
QString plainNumber(const QString& value);

// One condition with its closing " AND " (" and " after a pattern). The value must
// have passed checkConditionValue. Values are written as literals that no character can
// leave; the column must be a plain SQL name. Throws db::Error for an invalid column or
// an operator the tag does not offer.
QString seekConditionSqlite(const SeekCondition& c);
QString seekConditionPg(const SeekCondition& c);

// The joined conditions with the last four characters cut, leaving one blank at the
// end; "1=1" when there is none.
QString joinSeekConditions(const QStringList& conditions);

// The whole WHERE text: the SQLite form when sqlData <= 0, the PostgreSQL form otherwise.
// Throws db::Error for an invalid column or operator.
QString buildSeekText(int sqlData, const std::vector<SeekCondition>& conditions);

// The WHERE text as one term of a statement that reads the searched table under an alias,
// with other tables joined or not: "alias.key IN (SELECT key FROM table WHERE text)". The
// text stays whole, over its own table, so no caller rewrites it; its values stay as the
// builder wrote them. "" for an empty text, "1=1" for "1=1". Throws db::Error for a name
// that is not a plain SQL name.
QString seekTermOn(const QString& text, const QString& table, const QString& key, const QString& alias);

// Text literals of each engine: quotes doubled; on PostgreSQL an escape-string literal
// with backslashes doubled too, so the server's string settings cannot change its end.
QString sqliteLiteral(const QString& text);
QString pgLiteral(const QString& text);

}  // namespace zk_Brief
