#include "zkMoney/mdlMoney.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "vb/Strings.h"

namespace zkMoney {

BaseSettings readBaseSettings(db::Connection& conn, const QDate& today) {
  BaseSettings s;
  s.periodDate = s.startDate = today;
  db::Recordset rs = conn.open(QStringLiteral("Select fID, SysDate, CompDate, moneyCode, moneyName From SystemSets"));
  if (rs.EOF_()) return s;
  s.periodDate = rs["SysDate"].toDate();
  s.startDate = rs["CompDate"].toDate();
  if (!s.periodDate.isValid()) s.periodDate = today;
  if (!s.startDate.isValid()) s.startDate = s.periodDate;
  s.baseCode = rs["moneyCode"].toString();
  s.baseName = rs["moneyName"].toString();
  if (s.startDate > s.periodDate) {
    s.startDate = s.periodDate;
    conn.execute(QStringLiteral("Update SystemSets Set CompDate=SysDate Where fID=?"), {rs["fID"]});
  }
  return s;
}

void ensureBaseCurrency(db::Connection& conn, const QString& code, const QString& name) {
  db::Transaction tx = conn.begin();
  db::Recordset rs = conn.open(QStringLiteral("Select MoneyType From Moneys Where MoneyCode=?"), {code});
  if (rs.EOF_()) {
    conn.execute(QStringLiteral("Insert Into Moneys (MoneyCode, moneyName, MoneyType, MoneyRate) Values (?, ?, 1, 1)"),
                 {code, name});
  } else if (rs["MoneyType"].toDouble() == 0) {
    // A foreign row named as the base becomes the base; its rate stays as stored.
    conn.execute(QStringLiteral("Update Moneys Set moneyName=?, MoneyType=1 Where MoneyCode=?"), {name, code});
  }
  conn.execute(QStringLiteral("Update Moneys Set MoneyType=0 Where MoneyType=1 And MoneyCode<>?"), {code});
  tx.commit();
}

QString formatRate(const vb::Currency& rate) { return rate.toString(4); }

QString listLine(const QString& code, const QString& name, const QString& rateText) {
  const QString codePart = (code + QStringLiteral("     ")).left(5);
  const QString namePart = vb::getLeftByte(name + QString(16, QLatin1Char(' ')), 16);
  const QString ratePart = (QString(9, QLatin1Char(' ')) + rateText).right(9);
  return codePart + namePart + ratePart;
}

QString lineCode(const QString& line) { return line.left(3); }

QString lineName(const QString& line) { return line.mid(5, std::max(0, int(line.size()) - 14)).trimmed(); }

std::vector<MoneyRow> foreignCurrencies(db::Connection& conn) {
  std::vector<MoneyRow> out;
  db::Recordset rs = conn.open(QStringLiteral(
      "Select Distinct MoneyCode, moneyName, MoneyRate From Moneys Where MoneyType=0 Order By MoneyCode Desc"));
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs["MoneyCode"].toString(), rs["moneyName"].toString(), rs["MoneyRate"].toCurrency()});
  return out;
}

std::optional<MoneyRow> findCurrency(db::Connection& conn, const QString& code) {
  db::Recordset rs = conn.open(QStringLiteral("Select MoneyCode, moneyName, MoneyRate From Moneys Where MoneyCode=?"), {code});
  if (rs.EOF_()) return std::nullopt;
  return MoneyRow{rs["MoneyCode"].toString(), rs["moneyName"].toString(), rs["MoneyRate"].toCurrency()};
}

bool saveCurrency(db::Connection& conn, bool adding, const MoneyRow& c) {
  db::Transaction tx = conn.begin();
  const bool exists = db::getTableCount(conn, QStringLiteral("Moneys"), QStringLiteral("MoneyCode=?"), {c.code}) > 0;
  if (exists && adding) return false;
  if (exists) {
    conn.execute(QStringLiteral("Update Moneys Set moneyName=?, MoneyRate=? Where MoneyCode=?"), {c.name, c.rate, c.code});
  } else {
    conn.execute(QStringLiteral("Insert Into Moneys (MoneyCode, moneyName, MoneyRate, MoneyType) Values (?, ?, ?, 0)"),
                 {c.code, c.name, c.rate});
  }
  tx.commit();
  return true;
}

bool currencyInUse(db::Connection& conn, const QString& code) {
  int n = db::getTableCount(conn, QStringLiteral("tAccountDetail"), QStringLiteral("fMoneyCode=?"), {code});
  if (n < 0) n = db::getTableCount(conn, QStringLiteral("Invoices"), QStringLiteral("MoneyCode=?"), {code});
  return n > 0;
}

void deleteCurrency(db::Connection& conn, const QString& code) {
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("Delete From Moneys Where MoneyCode=?"), {code});
  conn.execute(QStringLiteral("Delete From MoneyRates Where MoneyCode=?"), {code});
  tx.commit();
}

QList<int> yearList(const QDate& startDate, const QDate& periodDate, const QDate& today, int* selected) {
  const int later = std::max(periodDate.year(), today.year());
  QList<int> years;
  for (int y = startDate.year(); y <= later + 1; ++y) years << y;
  if (selected) *selected = int(years.size()) - 2;
  return years;
}

QString yearItem(int year) { return QString::number(year) + QStringLiteral(" 年"); }

int itemYear(const QString& item) { return item.left(4).toInt(); }

std::vector<std::pair<int, vb::Currency>> yearRates(db::Connection& conn, const QString& code, int year) {
  std::vector<std::pair<int, vb::Currency>> out;
  db::Recordset rs = conn.open(QStringLiteral("Select MoneyMonth, MoneyRate From MoneyRates Where MoneyCode=? And "
                                              "MoneyYear=? Order By MoneyMonth"),
                               {code, year});
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(int(rs["MoneyMonth"].toDouble()), rs["MoneyRate"].toCurrency());
  return out;
}

void saveYearRates(db::Connection& conn, const QString& code, int year, const std::array<vb::Currency, 12>& rates) {
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("Delete From MoneyRates Where MoneyCode=? And MoneyYear=?"), {code, year});
  for (int m = 1; m <= 12; ++m)
    conn.execute(QStringLiteral("Insert Into MoneyRates (MoneyCode, MoneyYear, MoneyMonth, MoneyRate) Values (?, ?, ?, ?)"),
                 {code, year, m, rates[m - 1]});
  tx.commit();
}

bool isRateNumber(const QString& text) {
  if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return false;
  vb::Currency c;
  return vb::Currency::parse(text, c);
}

std::optional<Typed> typePoint(const QString& text, int caret, int selLen) {
  QString rest = text;
  rest.remove(caret, selLen);
  const int old = rest.indexOf(QLatin1Char('.'));
  if (old < 0) return Typed{rest.left(caret) + QLatin1Char('.') + rest.mid(caret), caret + 1};
  // The old point goes; the caret moves left with the text when the point stood before it
  // with a character between them, and stays when the point was right in front of it.
  QString without = rest;
  without.remove(old, 1);
  const int at = old + 1 < caret ? caret - 1 : caret;
  const QString moved = without.left(at) + QLatin1Char('.') + without.mid(at);
  if (!isRateNumber(moved)) return std::nullopt;
  return Typed{moved, at + 1};
}

}  // namespace zkMoney
