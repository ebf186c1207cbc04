#include "zk_Vud_Ocx/mdlVudSystem.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "vb/Conv.h"

#include <QStringList>
#include <cmath>

namespace zk_Vud_Ocx {

namespace {

const char* const kColumns[kBillCols] = {
    "fSetNo",      "fSetName",   "fSetTjType",  "fSetKhType",  "fSetWlType",  "fSetZjType",    "fSetDjBack_",
    "fSetDjDd_",   "fSetAutoNo", "fSetAutoNoTest", "fSetCkName1", "fSetCkType1", "fSetCrType1", "fSetCkName2",
    "fSetCkType2", "fSetDjType1", "fSetDjType2", "fSetHb_",     "fSetHbSl_",   "fSetKc_",       "fSetJy_",
    "fSetAutoNoDef"};

// The active rule of every reader of these rows: only 1 switches a row off.
const QString kActive = QStringLiteral("COALESCE(fSetNoUse_, 0) <> 1");

struct DefaultRow {
  int no;
  const char* name;
  int tj, kh, wl, zj, back, dd;
  const char* pattern;
  const char* ck1;
  int ckType1, crType1;
  const char* ck2;
  int ckType2, dj1, dj2, hb, hbSl, kc, jy;
};

const DefaultRow kDefaults[] = {
    {20, "计划采购单", -2, -1, -1, -2, 0, 0, "YYYYMMDDJHXXX", "", -1, -1, "", -1, -1, -1, 1, 0, 1, 0},
    {21, "采购寻价单", -2, 1, -1, -2, 0, 0, "YYYYMMDDXJXXX", "", -1, -1, "", -1, -1, 1, 1, 1, 0, 0},
    {22, "销售报价单", -2, 2, -1, -2, 0, 0, "YYYYMMDDBJXXX", "", -1, -1, "", -1, -1, 4, 1, 1, 0, 0},
    {23, "采购订单", -2, 1, -1, -2, 0, 0, "YYYYMMDDCGXXX", "", -1, -1, "", -1, -1, 1, 1, 1, 1, 1},
    {24, "销售订单", -2, 2, -1, -2, 0, 0, "YYYYMMDDXSXXX", "", -1, -1, "", -1, -1, 4, 1, 1, 1, 1},
    {0, "期初单", 0, -1, -1, -2, 0, 0, "YYYYMMDDQCXXX", "仓库", 1, 1, "", -1, -1, 1, 1, 0, 0, 0},
    {1, "入库单", 1, 1, 2, -2, 0, 1, "YYYYMMDDRKXXX", "仓库", 1, 1, "", -1, 1, 1, 1, 1, 1, 0},
    {-1, "入库退货单", 1, 1, 2, -2, 1, 1, "YYYYMMDDRKXXX", "仓库", 1, 1, "", -1, 1, 1, 1, 1, 1, 0},
    {2, "出库单", 2, 2, 1, -2, 0, 1, "YYYYMMDDCKXXX", "仓库", 1, 2, "", -1, 4, 2, 1, 1, 1, 0},
    {-2, "出库退货单", 2, 2, 1, -2, 1, 1, "YYYYMMDDCKXXX", "仓库", 1, 2, "", -1, 4, 2, 1, 1, 1, 0},
    {3, "调库单", 3, -1, -1, -2, 0, 0, "YYYYMMDDDKXXX", "出库", 5, 2, "入库", 5, 4, 1, 1, 0, 1, 0},
    {4, "盘点单", 4, -1, -1, -2, 0, 0, "YYYYMMDDPDXXX", "仓库", 0, 1, "", -1, 4, 1, 1, 0, 1, 0},
    {5, "零售单", 2, -1, -1, 4, 0, 0, "YYYYMMDDLSXXX", "仓库", 2, 2, "", -1, 4, 5, 1, 1, 1, 0},
    {-5, "零售退货单", 2, -1, -1, 4, 1, 0, "YYYYMMDDLSXXX", "仓库", 2, 2, "", -1, 4, 5, 1, 1, 1, 0},
    {6, "代销发货单", 3, 2, -1, -2, 0, 1, "YYYYMMDDDFXXX", "出库", 1, 2, "代销仓库", 3, 4, 3, 1, 0, 1, 0},
    {-6, "代销退货单", 3, 2, -1, -2, 1, 1, "YYYYMMDDDFXXX", "出库", 1, 2, "代销仓库", 3, 4, 3, 1, 0, 1, 0},
    {7, "代销结算单", 2, 2, 1, -2, 0, 0, "YYYYMMDDDJXXX", "代销仓库", 3, 2, "", -1, 4, 3, 1, 1, 1, 0},
    {-7, "代销结退单", 2, 2, 1, -2, 1, 0, "YYYYMMDDDTXXX", "代销仓库", 3, 2, "", -1, 4, 3, 1, 1, 1, 0},
    {31, "生产组装单", 3, -1, -1, -2, 0, 0, "YYYYMMDDZZXXX", "散件出库", 4, 2, "成品入库", 1, -1, 1, 1, 0, 1, 0},
    {32, "生产拆分单", 3, -1, -1, -2, 0, 0, "YYYYMMDDCFXXX", "成品出库", 1, 2, "散件入库", 4, -1, 1, 1, 0, 1, 0},
    {51, "客户往来帐", -2, -1, -1, -2, 0, 0, "YYYYMMWLXXXXX", "", -1, -1, "", -1, -1, -1, 0, 0, 0, 0},
    {52, "内部资金帐", -2, -1, -1, -2, 0, 0, "YYYYMMZJXXXXX", "", -1, -1, "", -1, -1, -1, 0, 0, 0, 0},
};

QStringList items(std::initializer_list<const char*> list) {
  QStringList out{QStringLiteral("--------")};
  for (const char* s : list) out << QString::fromUtf8(s);
  return out;
}

// A value for a whole-number column: Null stays Null, anything else its rounded numeric value.
vb::Variant numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return vb::Variant::null();
  const double d = v.isNumeric() ? v.toDouble() : vb::Val(v.toString());
  return vb::Variant(static_cast<long long>(std::llround(d)));
}

}  // namespace

QString billColumnName(int n) { return n >= 1 && n <= kBillCols ? QString::fromLatin1(kColumns[n - 1]) : QString(); }

BillCell billCellKind(int n) {
  switch (n) {
    case 1: return BillCell::Number;
    case 3: case 4: case 5: case 6: case 12: case 13: case 15: case 16: case 17: return BillCell::List;
    case 7: case 8: case 18: case 19: case 20: case 21: return BillCell::Check;
    default: return BillCell::Text;
  }
}

QStringList billListItems(int n) {
  switch (n) {
    case 3: return items({"0.期初", "1.入库", "2.出库", "3.调库", "4.盘点"});
    case 4: return items({"0.供销商", "1.供应商", "2.销售商", "3.代销商"});
    case 5: return items({"0.", "1.应收", "2.应付", "3.", "4."});
    case 6: return items({"0.", "1.", "2.", "3.实付", "4.实收"});
    case 12: case 15: return items({"0.=不限=", "1.总部仓", "2.零售仓", "3.代销仓", "4.生产仓", "5.非代销仓"});
    case 13: return items({"0.", "1.入库", "2.出库"});
    case 16: return items({"0.", "1.成本价", "2.批发价", "3.代销价", "4.零售价"});
    case 17: return items({"0.", "1.成本价", "2.批发价", "3.代销价", "4.零售价", "5.参考价折扣"});
    default: return {};
  }
}

SysSettings readSysSettings(db::Connection& conn) {
  SysSettings s;
  const QDate today = QDate::currentDate();
  s.sysDate = QDate(today.year(), today.month(), 1);
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM tVUD_InvSys ORDER BY fAutoID") + conn.dialect().limit(1));
  if (rs.EOF_()) return s;
  auto num = [&](const char* c) { return rs[QString::fromLatin1(c)].toDouble(); };
  auto str = [&](const char* c) {
    const vb::Variant& v = rs[QString::fromLatin1(c)];
    return v.isNull() ? QString() : v.toString();
  };
  s.stored = true;
  s.taxWay = int16_t(num("fSysTaxWay"));
  s.taxRate = num("fSysTaxRate");
  s.costWay = int16_t(num("fSysCostWay"));
  s.deciSl = int(num("fSysDeciSl"));
  s.deciDj = int(num("fSysDeciDj"));
  s.maxRow = int(num("fSysMaxRow"));
  s.bz1 = str("fSysDjBz1");
  s.bz2 = str("fSysDjBz2");
  s.yjTj = int16_t(num("fSysYjTj"));
  for (int i = 0; i < 4; ++i) s.autoFlags[size_t(i)] = int16_t(num(QStringLiteral("fSysAuto%1").arg(i + 1).toLatin1()));
  const vb::Variant date = rs[QStringLiteral("fSysDate")];
  if (!date.isNull() && !date.isEmpty()) {
    const QDate d = date.toDate();
    if (d.isValid()) s.sysDate = QDate(d.year(), d.month(), 1);
  }
  s.sysDay = int16_t(num("fSysDay"));
  return s;
}

void writeSysSettings(db::Connection& conn, const SysSettings& s) {
  db::Transaction tx = conn.begin();
  db::Recordset rs = conn.open(QStringLiteral("SELECT fAutoID, fSysDeciDj FROM tVUD_InvSys ORDER BY fAutoID") +
                               conn.dialect().limit(1));
  const QDate first(s.sysDate.year(), s.sysDate.month(), 1);
  const db::Params values{int(s.taxWay), s.taxRate,     int(s.costWay),          s.deciSl,
                          s.deciDj,      s.maxRow,      s.bz1,                   s.bz2,
                          int(s.yjTj),   int(s.autoFlags[0]), int(s.autoFlags[1]), int(s.autoFlags[2]),
                          int(s.autoFlags[3]), first,   int(s.sysDay)};
  const QString columns = QStringLiteral(
      "fSysTaxWay, fSysTaxRate, fSysCostWay, fSysDeciSl, fSysDeciDj, fSysMaxRow, fSysDjBz1, fSysDjBz2, fSysYjTj, "
      "fSysAuto1, fSysAuto2, fSysAuto3, fSysAuto4, fSysDate, fSysDay");
  bool priceDecimalsChanged = true;
  if (rs.EOF_()) {
    conn.execute(QStringLiteral("INSERT INTO tVUD_InvSys (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(columns),
                 values);
  } else {
    const vb::Variant stored = rs[QStringLiteral("fSysDeciDj")];
    priceDecimalsChanged = stored.isNull() || stored.isEmpty() || stored.toDouble() != s.deciDj;
    QStringList sets;
    for (const QString& c : columns.split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
    db::Params p = values;
    p.push_back(rs[QStringLiteral("fAutoID")]);
    conn.execute(QStringLiteral("UPDATE tVUD_InvSys SET %1 WHERE fAutoID = ?").arg(sets.join(QStringLiteral(", "))), p);
  }
  if (priceDecimalsChanged)
    conn.execute(QStringLiteral("UPDATE RptListDetail SET FieldDataDeci = ? WHERE ") +
                     conn.dialect().equalsNoCase(QStringLiteral("fTable")) +
                     QStringLiteral(" AND SUBSTR(FieldName, 1, 8) = ?"),
                 {s.deciDj, QStringLiteral("tVud_Cp"), QStringLiteral("fCpPrice")});
  tx.commit();
}

std::vector<BillType> defaultBillTypes() {
  std::vector<BillType> rows;
  for (const DefaultRow& d : kDefaults) {
    BillType r;
    const QString pattern = QString::fromLatin1(d.pattern);
    const vb::Variant v[kBillCols] = {d.no,     QString::fromUtf8(d.name), d.tj,      d.kh,      d.wl,     d.zj,
                                      d.back,   d.dd,                      pattern,   QString(), QString::fromUtf8(d.ck1),
                                      d.ckType1, d.crType1,                QString::fromUtf8(d.ck2), d.ckType2, d.dj1,
                                      d.dj2,    d.hb,                      d.hbSl,    d.kc,      d.jy,     pattern};
    for (int n = 1; n <= kBillCols; ++n) r[n] = v[n - 1];
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<BillType> readBillTypes(db::Connection& conn) {
  db::Recordset rs =
      conn.open(QStringLiteral("SELECT * FROM tVUD_InvSet WHERE ") + kActive + QStringLiteral(" ORDER BY fRowID, fAutoID"));
  std::vector<BillType> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    BillType r;
    for (int n = 1; n <= kBillCols; ++n) r[n] = rs[billColumnName(n)];
    rows.push_back(std::move(r));
  }
  return rows;
}

void writeBillTypes(db::Connection& conn, const std::vector<MarkedBillType>& rows) {
  QStringList names, marks, sets;
  for (int n = 1; n <= kBillCols; ++n) {
    names << billColumnName(n);
    marks << QStringLiteral("?");
    sets << billColumnName(n) + QStringLiteral(" = ?");
  }
  const QString insert = QStringLiteral("INSERT INTO tVUD_InvSet (fRowID, %1) VALUES (?, %2)")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  const QString update =
      QStringLiteral("UPDATE tVUD_InvSet SET %1 WHERE fAutoID = ?").arg(sets.join(QStringLiteral(", ")));
  const QString find = QStringLiteral("SELECT fAutoID FROM tVUD_InvSet WHERE fSetNo = ? AND ") + kActive +
                       QStringLiteral(" ORDER BY fRowID, fAutoID") + conn.dialect().limit(1);

  db::Transaction tx = conn.begin();
  for (const MarkedBillType& m : rows) {
    db::Params values;
    for (int n = 1; n <= kBillCols; ++n) {
      const vb::Variant& v = m.row[n];
      if (billCellKind(n) == BillCell::Text)
        values.push_back(v.isNull() || v.isEmpty() ? QString() : v.toString());
      else
        values.push_back(numberOf(v));
    }
    const vb::Variant no = values.front().value();
    db::Recordset rs = conn.open(find, {no});
    if (rs.EOF_()) {
      db::Params withRow{db::Param(vb::Variant(qint64(m.gridRow)))};
      withRow.insert(withRow.end(), values.begin(), values.end());
      conn.execute(insert, withRow);
    } else {
      values.push_back(rs[QStringLiteral("fAutoID")]);
      conn.execute(update, values);
    }
  }
  tx.commit();
}

bool isNoPatternValid(const QString& pattern) {
  for (QChar c : {u'\'', u'*', u'#', u'%', u'_'})
    if (pattern.contains(c)) return false;
  return pattern.endsWith(QStringLiteral("XXX"));
}

QString noPatternRules() {
  return QStringLiteral(
      " [自动单号]设定--规则如下：\n\n"
      " 1、[年月日]（可选）：表示为 [年] YYYY/YY、[月] MM、[日] DD ；\n"
      " 2、单号尾部的[自动计数位]（必须）：表示为 XXX... ；\n"
      " 3、可以使用[特定字符]（可选）以区别不同单据类型： 例如 R-入库 C-出库 ... ；\n"
      " 4、可以使用[分隔符号]（可选）： - [ ] ！\n\n"
      "    举例说明，[入库单]也可以设定为：YYYYMMDD-RXXX (共13位数)");
}

}  // namespace zk_Vud_Ocx
