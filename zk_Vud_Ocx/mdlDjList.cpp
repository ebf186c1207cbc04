#include "zk_Vud_Ocx/mdlDjList.h"

#include "db/Dialect.h"
#include "shared/Helpers.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

#include <vector>

namespace zk_Vud_Ocx {

namespace {

// One " AND ..." piece of the condition; line pieces test a line (b) or its product (d),
// the others the head (a) or its customer (c).
struct Piece {
  QString text;
  db::Params params;
  bool line = false;
};

class Condition {
 public:
  explicit Condition(const db::Dialect& d) : d_(d) {}

  void like(const QString& column, const QString& text, bool line) {
    add(d_.likeNoCase(column), {shared::getLikePattern(text)}, line);
  }
  void equals(const QString& column, const QString& text, bool line) { add(column + QStringLiteral(" = ?"), {text}, line); }
  void add(const QString& text, db::Params params, bool line) { pieces_.push_back({text, std::move(params), line}); }

  // The pieces of one side (or of both) joined with AND; their values go to params.
  QString join(bool heads, bool lines, db::Params& params) const {
    QString out;
    for (const Piece& p : pieces_) {
      if (p.line ? !lines : !heads) continue;
      out += QStringLiteral(" AND ") + p.text;
      params.insert(params.end(), p.params.begin(), p.params.end());
    }
    return out;
  }

 private:
  const db::Dialect& d_;
  std::vector<Piece> pieces_;
};

QString isoDay(const QDate& day) { return day.toString(Qt::ISODate); }

}  // namespace

const std::array<QString, 4>& priceOperators() {
  static const std::array<QString, 4> ops = {QStringLiteral(" ="), QStringLiteral("<="), QStringLiteral(">="),
                                             QStringLiteral("<>")};
  return ops;
}

DjListQuery buildListSql(const DjListFilter& f, const db::Dialect& d) {
  DjListQuery q;
  // Without the type filter the stock-bill family (or the archive) is listed.
  q.djTable = getDjTable(f.byType ? f.invType : int16_t(1), f.archive ? 1 : 0);
  if (q.djTable.isEmpty()) return q;
  const QString heads = d.name(q.djTable + QStringLiteral("01")), lines = d.name(q.djTable + QStringLiteral("02"));

  Condition w(d);
  if (f.byType) {
    // A stock type lists its returns with it.
    if (f.invType >= 0 && f.invType <= 10) w.add(QStringLiteral("abs(a.fInvType) = ?"), {int(f.invType)}, false);
    else w.add(QStringLiteral("a.fInvType = ?"), {int(f.invType)}, false);
  }
  if (f.byInOut) w.add(QStringLiteral("b.fInvInOut = ?"), {int(f.inOut == 2 ? 2 : 1)}, true);
  static const char* const kPeople[3] = {"a.fInvDLR", "a.fInvJbr", "a.fInvSHR"};
  for (int i = 0; i < 3; ++i)
    if (f.byPerson[size_t(i)]) {
      w.like(QString::fromLatin1(kPeople[i]), f.person[size_t(i)], false);
      break;
    }
  if (f.byCurrency) w.equals(QStringLiteral("a.fInvHb"), f.currency, false);
  if (f.byDate) {
    // Dates are ISO text and may carry a time: a day runs up to the next day's start.
    const QDate last = f.to.isValid() ? f.to : f.from;
    w.add(QStringLiteral("a.fInvDate >= ? AND a.fInvDate < ?"), {isoDay(f.from), isoDay(last.addDays(1))}, false);
  }
  if (f.byNo) w.like(QStringLiteral("a.fInvNo"), f.no, false);
  if (f.byOrderNo) w.like(QStringLiteral("a.fHtNo"), f.orderNo, false);
  if (f.byCustomer) w.like(QStringLiteral("c.CompName"), f.customer, false);
  if (f.byMemo) w.like(QStringLiteral("a.fInvMemo"), f.memo, false);
  if (f.byCk[0]) {
    if (f.byType) w.like(QStringLiteral("a.fCkName"), f.ck[0], false);
    else w.like(QStringLiteral("b.fCkName"), f.ck[0], true);
  }
  if (f.byCk[1]) w.equals(QStringLiteral("a.fCkName2"), f.ck[1], false);
  if (f.byCp[0]) w.like(QStringLiteral("d.fCpCode"), f.cp[0], true);
  if (f.byCp[1]) {
    const QString p = shared::getLikePattern(f.cp[1]);
    w.add(QStringLiteral("(") + d.likeNoCase(QStringLiteral("d.fCpName")) + QStringLiteral(" OR ") +
              d.likeNoCase(QStringLiteral("d.fCpGG")) + QStringLiteral(")"),
          {p, p}, true);
  }
  if (f.byCp[2]) w.equals(QStringLiteral("d.fCpZy"), f.cp[2], true);
  if (f.byCp[3]) w.equals(QStringLiteral("d.fCpCd"), f.cp[3], true);
  if (f.byCp[4]) w.equals(QStringLiteral("d.fCpCw"), f.cp[4], true);
  if (f.byRemark[0]) w.like(QStringLiteral("b.fInvOther1"), f.remark[0], true);
  if (f.byRemark[1]) w.like(QStringLiteral("b.fInvOther2"), f.remark[1], true);
  static const char* const kPriced[2] = {"b.fInvDJ", "a.fInvJE"};
  for (int i = 0; i < 2; ++i) {
    if (!f.byPrice[size_t(i)]) continue;
    const int op = f.priceOp[size_t(i)];
    const QString sqlOp = op == 1 ? QStringLiteral("<=") : op == 2 ? QStringLiteral(">=") : op == 3 ? QStringLiteral("<>")
                                                                                              : QStringLiteral("=");
    w.add(QString::fromLatin1(kPriced[i]) + QLatin1Char(' ') + sqlOp + QStringLiteral(" ?"),
          {vb::Val(f.price[size_t(i)].trimmed())}, i == 0);
  }

  const QString approval = f.approval == 0   ? QStringLiteral("a.fInvSHR = ''")
                           : f.approval == 1 ? QStringLiteral("a.fInvSHR <> ''")
                                             : QStringLiteral("1=1");
  const QString order = QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("a.fInvDate")) + QStringLiteral(", ") +
                        d.orderBy(QStringLiteral("a.fInvNo")) + QStringLiteral(", a.fInvID");
  if (f.bills) {
    // A test of existence in place of a distinct join: each bill once, and only with a
    // line that passes the line filters.
    const QString headWhere = w.join(true, false, q.params);
    db::Params lineParams;
    const QString lineWhere = w.join(false, true, lineParams);
    q.params.insert(q.params.end(), lineParams.begin(), lineParams.end());
    q.sql = QStringLiteral("SELECT a.*, c.CompName FROM %1 a LEFT JOIN Cards c ON a.fKhID = c.fID WHERE ")
                .arg(heads) +
            approval + headWhere +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 b LEFT JOIN tVUD_Cp d ON b.fCpID = d.fCpID "
                           "WHERE b.fInvID = a.fInvID")
                .arg(lines) +
            lineWhere + QStringLiteral(")") + order;
  } else {
    // The type's name by a sub-query: a type listed twice in the settings doubles no line.
    q.sql = QStringLiteral(
                "SELECT b.*, a.fInvType, a.fInvDLR, a.fInvJbr, a.fInvSHR, c.CompName, d.fCpCode, d.fCpName, d.fCpGG, "
                "d.fCpUnit, (SELECT MIN(e.fSetName) FROM tVUD_InvSet e WHERE e.fSetNo = a.fInvType) AS fSetName "
                "FROM %1 b LEFT JOIN %2 a ON a.fInvID = b.fInvID LEFT JOIN Cards c ON a.fKhID = c.fID "
                "LEFT JOIN tVUD_Cp d ON b.fCpID = d.fCpID WHERE ")
                .arg(lines, heads) +
            approval + w.join(true, true, q.params) + order + QStringLiteral(", b.fRowID");
  }
  return q;
}

}  // namespace zk_Vud_Ocx
