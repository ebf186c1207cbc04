#include "zk_Vud_Ocx/mdlVudSeek.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "shared/Helpers.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"

#include <QComboBox>
#include <cstdio>
#include <exception>

namespace zk_Vud_Ocx {

namespace {

const QString kEmptyName = QStringLiteral("（空）");
constexpr int kCustomerItems = 101;
constexpr int kNameWidth = 80;

QString padCut(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

// Val of an item's text; digits beyond a double's range match no code rather than throw.
bool readsAs(const QString& text, int32_t number) {
  try {
    return vb::Val(text) == double(number);
  } catch (const std::exception&) {
    return false;
  }
}

const QString kCpColumns = QStringLiteral(
    "SELECT fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpBarCode, fCpPrice0, fCpPrice1, fCpPrice2, fCpPrice3 "
    "FROM tVUD_Cp WHERE fCpFlag <> 1");

// The name or model (fCpGG) matching the pattern.
QString nameOrModel(const db::Dialect& d) {
  return QStringLiteral(" AND (%1 OR %2)").arg(d.likeNoCase(QStringLiteral("fCpName")), d.likeNoCase(QStringLiteral("fCpGG")));
}

// The text before the first ASCII comma, else before the first full-width one; rest after it.
bool splitAtComma(const QString& text, QString& head, QString& rest) {
  qsizetype at = text.indexOf(u',');
  if (at < 0) at = text.indexOf(u'，');
  if (at < 0) return false;
  head = text.left(at);
  rest = text.mid(at + 1);
  return true;
}

// Takes the product of the first row into info; 0 when there is none.
int32_t takeProduct(db::Recordset& rs, const QString& warehouse, CpInfo& info) {
  if (rs.EOF_()) return 0;
  CpInfo found = info;
  const int32_t key = int32_t(rs[QStringLiteral("fCpID")].toLong());
  found.code = rs[QStringLiteral("fCpCode")].toString();
  found.name = rs[QStringLiteral("fCpName")].toString();
  found.model = rs[QStringLiteral("fCpGG")].toString();
  found.unit = rs[QStringLiteral("fCpUnit")].toString();
  found.barCode = rs[QStringLiteral("fCpBarCode")].toString();
  for (int i = 0; i < 4; ++i) {
    const vb::Variant& v = rs[QStringLiteral("fCpPrice%1").arg(i)];
    found.price[i] = v.isNull() ? 0.0 : v.toDouble();
  }
  if (found.stock >= 0) found.stock = getCpStock(warehouse, key);
  info = found;
  return key;
}

// The product window as a picker; the key it leaves in curCpID, 0 when none.
int32_t pickProduct(const QString& code, const QString& name) {
  curCpID() = 0;
  WindowRequest r;
  r.form = QStringLiteral("frmCp");
  r.props = {{QStringLiteral("CpCode"), code}, {QStringLiteral("CpName"), name}, {QStringLiteral("CpNoEdit"), 1}};
  openWindow(r);
  return curCpID();
}

}  // namespace

int32_t& curCpID() {
  static int32_t id = 0;
  return id;
}

int seekCustomer(QComboBox& combo, const QString& text) {
  const QString upper = text.toUpper();
  if (upper.isEmpty()) return -1;
  db::Connection& c = vudConn();
  const db::Dialect& d = c.dialect();
  QString where;
  db::Params params;
  // A failed count falls back to the pattern search, as an unknown code does.
  if (db::getTableCount(c, QStringLiteral("cards"), QStringLiteral("CompCode = ?"), {upper}) > 0) {
    where = QStringLiteral("CompCode = ?");
    params = {upper};
  } else {
    const QString p = shared::getLikePattern(text);
    where = QStringLiteral("(%1 OR %2) AND CompName <> ''")
                .arg(d.likeNoCase(QStringLiteral("CompCode")), d.likeNoCase(QStringLiteral("CompName")));
    params = {p, p};
  }
  db::Recordset rs = c.open(QStringLiteral("SELECT fID, CompCode, CompName, name, telphone, homephone, handphone, fax, "
                                           "E_mail, HomeEmail, http, HomeHttp FROM cards WHERE %1 ORDER BY %2, %3")
                                .arg(where, d.pinyin(QStringLiteral("CompName")), d.pinyin(QStringLiteral("name"))),
                            params);
  combo.clear();
  const int count = int(rs.RecordCount());
  for (int n = 0; n < kCustomerItems && !rs.EOF_(); ++n, rs.MoveNext()) {
    QString name = rs[QStringLiteral("CompName")].toString();
    if (name.isEmpty()) name = kEmptyName;
    combo.insertItem(0, padCut(name, kNameWidth) + QString::number(rs[QStringLiteral("fID")].toLong()));
  }
  if (combo.count() > 0) combo.setCurrentIndex(0);
  return count;
}

int32_t getCpInfo(const QString& warehouse, CpInfo& info) {
  if (info.code.isEmpty() && info.name.isEmpty()) return 0;
  db::Connection& c = vudConn();
  const db::Dialect& d = c.dialect();
  const QString order = QStringLiteral(" ORDER BY fCpCode");
  QString pickCode, pickName;
  if (!info.code.isEmpty()) {
    db::Recordset exact = c.open(kCpColumns + QStringLiteral(" AND fCpCode = ?") + order, {info.code});
    if (!exact.EOF_()) return takeProduct(exact, warehouse, info);
    const QString like = QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("fCpCode"));
    const QString p = shared::getLikePattern(info.code);
    const long near =
        c.open(QStringLiteral("SELECT COUNT(*) FROM tVUD_Cp WHERE fCpFlag <> 1") + like, {p})[0].toLong();
    if (near == 0) return 0;
    if (near == 1) {
      db::Recordset one = c.open(kCpColumns + like, {p});
      return takeProduct(one, warehouse, info);
    }
    pickCode = info.code;
  } else {
    QString first = info.name, second, rest;
    const bool two = splitAtComma(info.name, first, rest);
    QString sql = kCpColumns + nameOrModel(d);
    db::Params params;
    const QString p1 = shared::getLikePattern(first);
    params = {p1, p1};
    if (two) {
      QString tail;
      second = splitAtComma(rest, second, tail) ? second : rest;
      const QString p2 = shared::getLikePattern(second);
      sql += nameOrModel(d);
      params.push_back(p2);
      params.push_back(p2);
    }
    db::Recordset rs = c.open(sql + order, params);
    if (rs.EOF_()) return 0;
    if (rs.RecordCount() == 1) return takeProduct(rs, warehouse, info);
    pickName = info.name;
  }
  const int32_t picked = pickProduct(pickCode, pickName);
  if (picked == 0) return 0;
  db::Recordset rs = c.open(kCpColumns + QStringLiteral(" AND fCpID = ?") + order, {picked});
  return takeProduct(rs, warehouse, info);
}

double getCpStock(const QString& warehouse, int32_t cpId) {
  if (cpId == 0) return 0;
  db::Connection& c = vudConn();
  db::Recordset rs =
      warehouse.isEmpty()
          ? c.open(QStringLiteral("SELECT SUM(a.fKcSl) AS fKcSl FROM tVUD_CkTj a LEFT JOIN tVUD_Ck b ON a.fCkName = b.fCkName "
                                  "WHERE a.fCpID = ? AND (b.fCkType2 = 0 OR b.fCkType2 = 1)"),
                   {cpId})
          : c.open(QStringLiteral("SELECT fKcSl FROM tVUD_CkTj WHERE fCpID = ? AND fCkName = ?"), {cpId, warehouse});
  if (rs.EOF_()) return 0;
  return vb::Val(rs[0].toString());
}

QString getCkWhere(int16_t kind, const QString& a) {
  const QString live = QStringLiteral(" where ") + a + QStringLiteral("fCkFlag<>1");
  switch (kind) {
    case 0: return live;
    case 1:
    case 2:
    case 3:
    case 4: return live + QStringLiteral(" And ") + a + QStringLiteral("fCkType%1=1").arg(kind - 1);
    case 5: return live + QStringLiteral(" And not ") + a + QStringLiteral("fCkType2=1");
    default: return {};
  }
}

void fillCombo(const QString& sql, QComboBox& combo, int16_t width, bool twoColumns, const db::Params& params) {
  combo.clear();
  db::Recordset rs = vudConn().open(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (twoColumns)
      combo.addItem(padCut(rs[0].toString(), std::max<int>(width, 0)) + rs[1].toString());
    else
      combo.addItem(rs[0].toString());
  }
}

QString getSqlValue(const QString& sql, const db::Params& params) {
  try {
    return db::getSqlValue(vudConn(), sql, params);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: getSqlValue: %s: %s\n", qPrintable(sql), e.what());
    return {};
  }
}

int16_t getListIndexByCode(const QComboBox& combo, int32_t code, int16_t width) {
  for (int i = 0; i < combo.count(); ++i)
    if (readsAs(combo.itemText(i).left(std::max<int>(width, 0)), code)) return int16_t(i);
  return -1;
}

int16_t getListIndexByID(const QComboBox& combo, int32_t key, int16_t start) {
  if (key == 0) return -1;
  for (int i = 0; i < combo.count(); ++i)
    if (readsAs(combo.itemText(i).mid(std::max(start - 1, 0)), key)) return int16_t(i);
  return -1;
}

int16_t getListIndex(const QComboBox& combo, const QString& text) {
  if (text.isEmpty()) return -1;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i) == text) return int16_t(i);
  return -1;
}

}  // namespace zk_Vud_Ocx
