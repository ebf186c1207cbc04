#include "zk_Rs_Ocx/mdlRsIdentify.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString kCardTable = QStringLiteral("trscard");

double number(const QString& text) {
  double v = 0;
  return vb::parseNumber(text, v) ? v : 0;
}

QString knownOperator(const QString& op) { return cardOperators().contains(op) ? op : QStringLiteral("<"); }

}  // namespace

const QStringList& cardOperators() {
  static const QStringList ops{QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<="),
                               QStringLiteral("=")};
  return ops;
}

SqlQuery cardSearchQuery(const db::Dialect& d, CardSearch& s, const QString& deptLimit) {
  for (int i : {0, 1, 2, 3, 4, 7})
    if (s.text[size_t(i)].isEmpty()) s.tick[size_t(i)] = false;
  if (s.tick[8] && s.text[8].trimmed().isEmpty()) s.text[8] = QStringLiteral("0.00");
  static const char* const columns[9] = {"a.fcode",    "a.fName",   "a.cardname", "a.cardcode", "a.cardjg",
                                         "a.cardtime", "a.usetime", "a.fyxz",     "a.pxfy"};
  SqlQuery q;
  q.sql = QStringLiteral(
      "SELECT a.fcode, a.fName, a.cardname, a.cardcode, a.cardjg, a.cardtime, a.usetime, a.fyxz, "
      "a.pxfy FROM trsCard a INNER JOIN tRsBasic b ON a.fcode = b.fCode WHERE 1=1");
  for (int i = 0; i < 9; ++i) {
    if (!s.tick[size_t(i)]) continue;
    const QString col = QString::fromLatin1(columns[i]);
    if (i == 5) {
      q.sql += QStringLiteral(" AND a.cardtime BETWEEN ? AND ?");
      q.params.insert(q.params.end(), {vb::Variant(s.issueFrom), vb::Variant(s.issueTo)});
    } else if (i == 6) {
      q.sql += QStringLiteral(" AND a.usetime %1 ?").arg(knownOperator(s.validOp));
      q.params.push_back(vb::Variant(s.validDate));
    } else if (i == 8) {
      q.sql += QStringLiteral(" AND a.pxfy %1 ?").arg(knownOperator(s.feeOp));
      q.params.push_back(number(s.text[8]));
    } else {
      q.sql += QStringLiteral(" AND ") + d.likeNoCase(col);
      q.params.push_back(QStringLiteral("%") + s.text[size_t(i)] + QStringLiteral("%"));
    }
  }
  if (!deptLimit.isEmpty()) {
    q.sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("b.fBmCode"));
    q.params.insert(q.params.end(), {deptLimit, deptLimit});
  }
  q.sql += QStringLiteral(" ORDER BY %1, %2, %3")
               .arg(d.orderBy(QStringLiteral("a.cardtime")), d.orderBy(QStringLiteral("a.fcode")),
                    d.orderBy(QStringLiteral("a.cardcode")));
  return q;
}

CardSave saveCard(db::Connection& conn, const CardRecord& r, const QString& oldNumber, const QString& oldCode) {
  try {
    db::Transaction tx = conn.begin();
    const bool adding = oldCode.isEmpty();
    const bool sameKey = !adding && r.cardCode == oldNumber && r.code == oldCode;
    if (!adding &&
        conn.open(QStringLiteral("SELECT fcode FROM trsCard WHERE cardcode = ? AND fcode = ?"), {oldNumber, oldCode})
            .EOF_())
      return CardSave::Missing;
    if (!sameKey &&
        !conn.open(QStringLiteral("SELECT fcode FROM trsCard WHERE cardcode = ? AND fcode = ?"), {r.cardCode, r.code})
             .EOF_())
      return CardSave::Taken;
    const db::Params values{r.code,
                            r.name,
                            r.cardName,
                            r.cardCode,
                            r.authority,
                            vb::Variant(r.issued),
                            vb::Variant(r.validUntil),
                            r.feeNature,
                            number(r.fee)};
    if (adding) {
      conn.execute(
          QStringLiteral("INSERT INTO trsCard (fcode, fName, cardname, cardcode, cardjg, cardtime, usetime, fyxz, "
                         "pxfy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          values);
    } else {
      db::Params p = values;
      p.insert(p.end(), {oldNumber, oldCode});
      conn.execute(QStringLiteral("UPDATE trsCard SET fcode = ?, fName = ?, cardname = ?, cardcode = ?, cardjg = ?, "
                                  "cardtime = ?, usetime = ?, fyxz = ?, pxfy = ? WHERE cardcode = ? AND fcode = ?"),
                   p);
    }
    tx.commit();
    return CardSave::Saved;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveCard: %s\n", e.what());
    return CardSave::Failed;
  }
}

int deleteCard(db::Connection& conn, const QString& number, const QString& code) {
  try {
    db::Transaction tx = conn.begin();
    const int n = conn.execute(QStringLiteral("DELETE FROM trsCard WHERE cardcode = ? AND fcode = ?"), {number, code});
    tx.commit();
    return n > 0 ? 1 : 0;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: deleteCard: %s\n", e.what());
    return -1;
  }
}

QStringList loadCardBriefTypes(db::Connection& conn) {
  db::Recordset r =
      conn.open(QStringLiteral("SELECT fieldbrieftype FROM RptListDetail WHERE %1 ORDER BY OrderID, FieldName")
                    .arg(conn.dialect().equalsNoCase(QStringLiteral("ftable"))),
                {kCardTable});
  QStringList types;
  for (; !r.EOF_() && types.size() < 7; r.MoveNext()) types << r[0].toString().trimmed();
  while (types.size() < 7) types << QString();
  return types;
}

bool saveCardBriefTypes(db::Connection& conn, const QStringList& types) {
  try {
    const QString table = conn.dialect().equalsNoCase(QStringLiteral("ftable"));
    db::Recordset r =
        conn.open(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE %1 ORDER BY OrderID, FieldName").arg(table),
                  {kCardTable});
    db::Transaction tx = conn.begin();
    for (int i = 0; !r.EOF_() && i < 7 && i < types.size(); r.MoveNext(), ++i)
      conn.execute(QStringLiteral("UPDATE RptListDetail SET fieldbrieftype = ? WHERE %1 AND FieldName = ?").arg(table),
                   {types[i], kCardTable, r[0].toString()});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveCardBriefTypes: %s\n", e.what());
    return false;
  }
}

}  // namespace zk_Rs_Ocx
