#include "zk_Kh_Ocx/mdlKhSeek.h"

#include "db/Dialect.h"
#include "vb/Conv.h"

#include <QStringList>
#include <cmath>

namespace zk_Kh_Ocx {

QString getLikePattern(const QString& typed) {
  QString p = typed.trimmed();
  if (p.isEmpty()) return p;
  if (p.startsWith(u'*')) p[0] = u'%';
  else if (p.startsWith(u'#')) p[0] = u'_';
  if (p.endsWith(u'*')) p[p.size() - 1] = u'%';
  else if (p.endsWith(u'#')) p[p.size() - 1] = u'_';
  if (!p.contains(u'%') && !p.contains(u'_')) p = u'%' + p + u'%';
  return p;
}

CardCondition mergeSelectWhere(const CardCondition& c, const CardCondition& n, int answer) {
  auto both = [&](const QString& where) {
    CardCondition r{where, c.params};
    r.params.insert(r.params.end(), n.params.begin(), n.params.end());
    return r;
  };
  switch (answer) {
    case 7: return n;
    case 6:
      if (c.where.isEmpty() || n.where.isEmpty()) return {};
      return both("(" + c.where + " Or " + n.where + ")");
    case 0:
      if (c.where == QLatin1String("Not 1=1") || n.where.isEmpty()) return {QStringLiteral("Not 1=1"), {}};
      return both("(" + (c.where.isEmpty() ? QStringLiteral("1=1") : c.where) + " And Not " + n.where + ")");
    default: return {};
  }
}

namespace {

const char* const kOps[] = {">=", "<=", "=", "<>"};

// The comparison of left with one or two bound values by the operator index.
QString compare(const QString& left, int op, const db::Param& v1, const db::Param& v2, db::Params& params) {
  if (op >= 0 && op < 4) {
    params.push_back(v1);
    return left + QLatin1String(kOps[op]) + "?";
  }
  params.push_back(v1);
  params.push_back(v2);
  if (op == 4) return left + ">=? And " + left + "<=?";
  return left + "<? or " + left + ">?";
}

}  // namespace

CardCondition getSeekWhere(const CardSeek& s, const db::Dialect& d) {
  QStringList parts;
  db::Params params;
  auto textRows = [&](const std::vector<CardSeek::Text>& rows) {
    for (const CardSeek::Text& t : rows) {
      parts << d.likeNoCase(d.name(t.column));
      params.push_back(getLikePattern(t.typed));
    }
  };
  if (s.levelOn) {
    // The level is stored as the text of its number.
    parts << QStringLiteral("type=?");
    params.push_back(QString::number(qint64(vb::Val(s.level))));
  }
  if (s.boxOn) {
    parts << QStringLiteral("BoxID=?");
    params.push_back(s.box);
  }
  textRows(s.before);
  auto dateRow = [&](const CardSeek::DateRow& r, const QString& col) {
    if (!r.on) return;
    QString left;
    db::Param v1, v2;
    if (r.month) {
      left = "CAST(substr(" + col + ",6,2) AS INTEGER)";
      v1 = r.first.month();
      v2 = r.second.month();
    } else {
      left = "substr(" + col + ",1,10)";
      v1 = r.first.toString(Qt::ISODate);
      v2 = r.second.toString(Qt::ISODate);
    }
    // A card without the date never matches.
    parts << "(" + compare(left, r.op, v1, v2, params) + " And " + col + " is not Null And " + col + "<>'')";
  };
  dateRow(s.birthday, QStringLiteral("Birthday"));
  dateRow(s.anniversary, QStringLiteral("CompDate"));
  if (s.amountOn) {
    auto amount = [](const QString& t) { return std::round(vb::Val(t) * 100) / 100; };
    parts << "(" + compare(QStringLiteral("fMoneyA"), s.amountOp, amount(s.amount1), amount(s.amount2), params) + ")";
  }
  textRows(s.after);
  if (s.photoOnly) parts << QStringLiteral("fID in (Select fKhID From cards_Photo Where fKhPhoto is not Null)");
  if (parts.isEmpty()) return {};
  return {"(" + parts.join(QLatin1String(" And ")) + ")", params};
}

}  // namespace zk_Kh_Ocx
