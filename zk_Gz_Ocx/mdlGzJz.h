#pragma once
// Posting rules of a salary table (tGz_Bill_Set) and the payroll voucher built from them
// (tGz_Bill), without their windows. Amounts are exact: item sums in Currency, a line is
// the sum times the rate / 100 rounded to the cent (halves away from zero) once.
#include "vb/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

// One row of the rule grid as shown: department, category, item, subjects, rate text.
struct PostingRule {
  QString dept, category, item, debit, credit, rate;
};

constexpr int kRuleRows = 15;

// The texts "确定" enters: a subject as code(name) or the code alone; an empty rate as "100%".
QString subjectCell(const QString& code, const QString& name);
QString rateCell(const QString& typed);
// The rule into the first row (of kRuleRows) whose department is empty; false and nothing
// changed when every row holds a rule.
bool enterRule(std::vector<PostingRule>& rows, const PostingRule& rule);

// The stored rules of the table (every month), as the grid shows them.
std::vector<PostingRule> loadPostingRules(db::Connection& conn, const QString& payCode);
// Replaces the table's rules by rows 1 … up to the first with an empty department, all
// stamped with thisDate's year and month; one transaction. Throws db::Error (the former
// rules stay).
void savePostingRules(db::Connection& conn, const QString& payCode, const std::vector<PostingRule>& rows,
                      const QDate& thisDate);

// A voucher line is two rows: the debit row (summary, subject, debit amount) and below it
// the credit row (subject, credit amount).
struct VoucherRow {
  QString summary, subject;
  std::optional<vb::Currency> debit, credit;
};

struct Voucher {
  QString number, attachments;  // as typed
  QString year, month, day;
  QString checkman, recordman, writeman, signman;
  std::vector<VoucherRow> rows;  // pairs
};

// fDate: the year as typed, month and day padded to two digits ("2003" "5" "7": 20030507).
QString voucherDate(const QString& year, const QString& month, const QString& day);

struct VoucherBuild {
  std::vector<VoucherRow> rows;
  QString message;  // why the build stopped or found nothing; empty when all went well
};
// The voucher rows of the table's rules of thisDate's month, over that month's salary rows.
// Throws db::Error.
VoucherBuild buildVoucher(db::Connection& conn, const QString& payCode, const QDate& thisDate);

vb::Currency debitTotal(const std::vector<VoucherRow>& rows);
vb::Currency creditTotal(const std::vector<VoucherRow>& rows);
// Shown totals: a plain decimal number.
QString totalText(const vb::Currency& c);

// Saves the voucher in place of the one of its number, its lines in order, in one
// transaction. Returns the refusal ("借贷不平衡,请检查!", "凭证号不能为空!") or "".
// Throws db::Error (nothing changed).
// The refusal of a voucher whose month is not 1 to 12, today's month its example.
QString voucherMonthRefusal();
QString saveVoucher(db::Connection& conn, const Voucher& v);

struct VoucherFind {
  enum Kind { None, Many, One } kind = None;
  Voucher voucher;
};
// The voucher of the date and/or number (nullopt: any). Throws db::Error.
VoucherFind findVoucher(db::Connection& conn, const std::optional<QString>& date, const std::optional<QString>& number);

}  // namespace zk_Gz_Ocx
