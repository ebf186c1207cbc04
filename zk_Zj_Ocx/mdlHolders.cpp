#include "zk_Zj_Ocx/mdlHolders.h"

#include "db/Probes.h"

namespace zk_Zj_Ocx {

const QStringList& holderColumns() {
  static const QStringList cols = {"CompCode", "compname", "name",     "fBank",    "fAcntID", "others",
                                   "province", "cityname", "postcode", "telphone", "fax"};
  return cols;
}

const std::array<int, 11>& holderLimits() {
  static const std::array<int, 11> limits = {20, 0, 20, 50, 30, 50, 20, 20, 10, 40, 40};
  return limits;
}

Cond getHolderKindFilter(int state, int kindIndex) {
  if (state != kCustomers) return {};
  switch (kindIndex) {
    case 0: return {};
    case 1: return {QStringLiteral("(a.fType0=0 or a.fType0=1)"), {}};
    case 2: return {QStringLiteral("(a.fType0=0 Or a.fType0=2)"), {}};
    default: return {QStringLiteral("(a.fType0=0 Or a.fType0=3)"), {}};
  }
}

Cond getHolderFilter(const db::Dialect& dialect, int state, const std::array<std::optional<QString>, 7>& ticked,
                     int kindIndex) {
  static const char* const tags[7] = {"CompCode", "compname", "name", "province", "cityname", "postcode", "telphone"};
  Cond c{QStringLiteral("1=1"), {}};
  if (state != kCustomers) return c;
  for (int i = 0; i < 7; ++i) {
    if (!ticked[size_t(i)]) continue;
    const QString pattern = getLikePattern(*ticked[size_t(i)]);
    // An empty pattern matches only empty values, as LIKE '' does.
    c.andAlso({dialect.likeNoCase(QStringLiteral("a.") + tags[i]), {pattern}});
  }
  c.andAlso(getHolderKindFilter(state, kindIndex));
  return c;
}

namespace {

// The holder columns, and after them the name as it sorts: in pinyin order, selected so that
// a distinct list may be ordered by it on both engines.
QString holderSelect() {
  QStringList cols;
  for (const QString& c : holderColumns()) cols << QStringLiteral("a.") + c;
  cols << QStringLiteral("a.fType0") << QStringLiteral("a.fID")
       << QStringLiteral("a.compname COLLATE \"%1\" As fPinyin").arg(QLatin1String(db::PinyinCollation));
  return cols.join(u',');
}

}  // namespace

db::Recordset queryHolders(db::Connection& conn, int state, const Cond& cond, bool limitToEntries,
                           const Cond& entryFilter, bool byCode) {
  const QString table = holderTable(state);
  QString sql = QStringLiteral("Select Distinct ") + holderSelect() + QStringLiteral(" From ") + table +
                QStringLiteral(" a");
  Cond where;
  if (limitToEntries) {
    // Entries whose holder is gone still give a row, with empty cells.
    sql = QStringLiteral("Select Distinct ") + holderSelect() +
          QStringLiteral(" From tAccountDetail b Left Join ") + table + QStringLiteral(" a On a.fID=b.fCompID");
    where = entryFilter;
  }
  where.andAlso(cond);
  if (!where.empty()) sql += QStringLiteral(" Where ") + where.sql;
  sql += QStringLiteral(" Order By ") + conn.dialect().orderBy(byCode ? QStringLiteral("a.CompCode") : QStringLiteral("fPinyin"));
  db::Recordset rs = conn.open(sql, where.params);
  if (rs.RecordCount() == 0 && state == kFunds && !limitToEntries &&
      db::getTableCount(conn, QStringLiteral("tAccounts")) == 0) {
    insertDefaultFundAccounts(conn);
    rs = conn.open(sql, where.params);
  }
  return rs;
}

void insertDefaultFundAccounts(db::Connection& conn) {
  db::Transaction tx = conn.begin();
  const qint64 top = getMaxKey(conn, QStringLiteral("fID"), QStringLiteral("tAccounts"));
  const QString sql = QStringLiteral(
      "Insert Into tAccounts (CompCode,name,compname,fBank,fAcntID,fID,fType0) Values (?,?,?,?,?,?,0)");
  conn.execute(sql, {QStringLiteral("0001"), QStringLiteral("总经理"), QStringLiteral("现金"), QStringLiteral("现金"),
                     QStringLiteral("000001"), top + 1});
  conn.execute(sql, {QStringLiteral("0002"), QStringLiteral("总经理"), QStringLiteral("招商银行"),
                     QStringLiteral("招商银行深圳分行"), QStringLiteral("075500000001"), top + 2});
  tx.commit();
}

qint64 addHolder(db::Connection& conn, int state, const QStringList& texts, int kind) {
  const QString table = holderTable(state);
  QStringList cols = holderColumns();
  db::Params values;
  for (int i = 0; i < cols.size(); ++i) values.emplace_back(i < texts.size() ? texts[i] : QString());
  if (state == kCustomers) {
    cols << QStringLiteral("fType0");
    values.emplace_back(kind);
  }
  auto insert = [&](bool withKey, qint64 key) {
    QStringList c = cols;
    db::Params v = values;
    if (withKey) {
      c << QStringLiteral("fID");
      v.emplace_back(key);
    }
    QStringList marks;
    for (int i = 0; i < c.size(); ++i) marks << QStringLiteral("?");
    conn.execute(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, c.join(u','), marks.join(u',')), v);
  };
  qint64 key = 0;
  // The key is read and used in one transaction; a key taken meanwhile fails on the
  // table's unique key instead of giving two rows one key.
  const bool ok = conn.tolerant([&] {
    db::Transaction tx = conn.begin();
    key = getMaxKey(conn, QStringLiteral("fID"), table) + 1;
    insert(true, key);
    tx.commit();
  });
  if (ok) return key;
  db::Transaction tx = conn.begin();
  insert(false, 0);
  key = getMaxKey(conn, QStringLiteral("fID"), table);
  tx.commit();
  return key;
}

void modifyHolder(db::Connection& conn, int state, qint64 key, const QStringList& texts, int kind) {
  QStringList sets;
  db::Params values;
  const QStringList& cols = holderColumns();
  for (int i = 0; i < cols.size(); ++i) {
    sets << cols[i] + QStringLiteral("=?");
    values.emplace_back(i < texts.size() ? texts[i] : QString());
  }
  if (state == kCustomers) {
    sets << QStringLiteral("fType0=?");
    values.emplace_back(kind);
  }
  values.emplace_back(key);
  conn.execute(QStringLiteral("Update %1 Set %2 Where fID=?").arg(holderTable(state), sets.join(u',')), values);
}

DeleteGuard holderDeleteGuard(db::Connection& conn, int state, qint64 key) {
  if (db::getTableCount(conn, QStringLiteral("tAccountDetail"), QStringLiteral("fCompID=? And fType1=?"),
                        {key, state}) > 0)
    return DeleteGuard::Entries;
  if (db::getTableCount(conn, QStringLiteral("tTaskList"), QStringLiteral("taskID=? And fType=1"), {key}) > 0)
    return DeleteGuard::Visits;
  if (db::getTableCount(conn, QStringLiteral("tVUD_CkDj01"), QStringLiteral("fKhID=?"), {key}) > 0)
    return DeleteGuard::StockBills;
  if (db::getTableCount(conn, QStringLiteral("tVUD_CkHt01"), QStringLiteral("fKhID=?"), {key}) > 0)
    return DeleteGuard::Orders;
  return DeleteGuard::None;
}

QString deleteGuardMessage(DeleteGuard g, const QString& name, const QString& command) {
  switch (g) {
    case DeleteGuard::Entries:
      return name + QStringLiteral("：已有帐目存在，必须先删除所有相关帐目，才能够") + command + QStringLiteral("！");
    case DeleteGuard::Visits: return name + QStringLiteral("：已有[拜访记录]存在，必须先删除所有相关记录！");
    case DeleteGuard::StockBills: return name + QStringLiteral("：已有[仓库出入记录]存在，必须先删除所有相关记录！");
    case DeleteGuard::Orders: return name + QStringLiteral("：已有[合同订单记录]存在，必须先删除所有相关记录！");
    case DeleteGuard::None: break;
  }
  return {};
}

void deleteHolder(db::Connection& conn, int state, qint64 key) {
  conn.execute(QStringLiteral("Delete From %1 Where fID=?").arg(holderTable(state)), {key});
}

QString loadHolderMemo(db::Connection& conn, int state, qint64 key) {
  if (key == 0) return {};
  return db::getSqlValue(conn, QStringLiteral("Select a.detail From %1 a Where a.fID=?").arg(holderTable(state)), {key});
}

void saveHolderMemo(db::Connection& conn, int state, qint64 key, const QString& memo) {
  if (key == 0) return;
  conn.execute(QStringLiteral("Update %1 Set detail=? Where fID=?").arg(holderTable(state)), {memo, key});
}

}  // namespace zk_Zj_Ocx
