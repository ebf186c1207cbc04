/*
 * Moves card data between the database and an import. The rules, the lost cards and the employees'
 * cards are read through kqConn; loadCardIndex joins the last two into a CardIndex that then
 * matches without further queries. For hand editing, loadCardRows supplies rows, checkClockList
 * filters their clock lists, saveCardRows writes them back, and sharedCardLines judges what is
 * then stored.
 */
#include "zk_Kq_Ocx/mdlKqImportCards.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QHash>

namespace zk_Kq_Ocx {

namespace {

double number(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : vb::Val(v.toString()); }

}  // namespace

CardRules readCardRules() {
  CardRules r;
  db::Recordset rs = kqConn().open(QStringLiteral("SELECT fKqIDMode, fKqIDLenth FROM tKq_Rule"));
  // Without a rule row the defaults of CardRules stand: no registration, length 6. A Null length
  // takes another way to the same 6, since number gives 0 and cardLengthOf lifts it.
  if (rs.EOF_()) return r;
  r.registration = number(rs[0]) != 0;
  r.length = cardLengthOf(number(rs[1]));
  return r;
}

QStringList lostCards() {
  QStringList cards;
  db::Recordset rs = kqConn().open(QStringLiteral("SELECT fKqCardID FROM tKq_IDLost ORDER BY ") +
                                   kqConn().dialect().orderBy(QStringLiteral("fKqCardID")));
  for (; !rs.EOF_(); rs.MoveNext()) cards << rs[0].toString();
  return cards;
}

int addLostCard(const QString& card) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // The look-up and the insert share one transaction. This early return leaves before commit, with
  // nothing written.
  if (!c.open(QStringLiteral("SELECT fKqCardID FROM tKq_IDLost WHERE fKqCardID = ?"), {card}).EOF_()) return -1;
  c.execute(QStringLiteral("INSERT INTO tKq_IDLost (fKqCardID) VALUES (?)"), {card});
  t.commit();
  return 0;
}

int removeLostCard(const QString& card) {
  return kqConn().execute(QStringLiteral("DELETE FROM tKq_IDLost WHERE fKqCardID = ?"), {card}) > 0 ? 0 : -1;
}

CardIndex loadCardIndex() {
  std::vector<CardHolder> holders;
  db::Recordset rs = kqConn().open(QStringLiteral("SELECT fCode, fName, fKqCardID, fKqMachineID, fZt FROM tRsBasic ORDER BY ") +
                                   kqConn().dialect().orderBy(QStringLiteral("fCode")));
  // The order by fCode matters: CardIndex keeps the first departed holder of a card, so the lowest
  // code wins. Cards are trimmed because a trailing blank would make key treat "00123 " as text
  // instead of as the number 123. A Null fZt counts as not in service.
  holders.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext())
    holders.push_back({rs[0].toString(), rs[1].toString(), rs[2].toString().trimmed(), rs[3].toString(),
                       !rs[4].isNull() && rs[4].toLong() == 1});
  return CardIndex(holders, lostCards());
}

std::vector<CardRow> loadCardRows(const QString& deptCode, const QString& group) {
  QString sql = QStringLiteral("SELECT fcode, fname, fBmName, fother2, fKqCardID, fKqMachineID FROM tRsBasic WHERE fZt = 1");
  db::Params params;
  if (!deptCode.isEmpty()) {
    // The department and those below it; bound, so that "%" or "_" in a code stay text.
    sql += QStringLiteral(" AND ") + kqConn().dialect().instr(QStringLiteral("fbmcode"), QStringLiteral("?")) +
           QStringLiteral(" = 1");
    params.push_back(deptCode);
  }
  // Each condition adds its placeholder and its parameter together, department before group, so
  // that the bound values keep the order of the question marks.
  if (!group.isEmpty()) {
    sql += QStringLiteral(" AND fother2 = ?");
    params.push_back(group);
  }
  sql += QStringLiteral(" ORDER BY fcode");
  std::vector<CardRow> rows;
  db::Recordset rs = kqConn().open(sql, params);
  rows.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString(), rs[4].toString(),
                    rs[5].toString()});
  return rows;
}

bool clockExists(const QString& code) {
  return !kqConn().open(QStringLiteral("SELECT fcode FROM tKq_Machine WHERE fcode = ?"), {code}).EOF_();
}

QString checkClockList(const QString& list, QString& problems) {
  problems.clear();
  if (list.isEmpty()) return list;
  QStringList kept;
  // With 9 not registered, "1,9,3" comes back as "1,3" and problems gets one line for 9. Entries
  // are looked up exactly as split, without trimming, one query each.
  for (const QString& entry : list.split(u',')) {
    if (clockExists(entry))
      kept << entry;
    else
      problems += QStringLiteral("......") + entry + QStringLiteral("号 考勤机档案并不存在!\r\n");
  }
  return kept.join(u',');
}

void saveCardRows(const std::vector<CardRow>& rows) {
  db::Connection& c = kqConn();
  // One transaction for all rows: a statement that throws keeps the earlier updates from being
  // committed.
  db::Transaction t = c.begin();
  for (const CardRow& r : rows)
    c.execute(QStringLiteral("UPDATE tRsBasic SET fKqCardID = ?, fKqMachineID = ? WHERE fcode = ?"),
              {r.card, r.clocks, r.code});
  t.commit();
}

QString sharedCardLines(const std::vector<CardRow>& rows) {
  // Holders come from the table, not from rows, so call this after saveCardRows to judge the new
  // cards. Grouping by CardIndex::key makes "00123" and "123" one card, as the import will.
  QHash<QString, QStringList> holders;
  db::Recordset rs = kqConn().open(QStringLiteral("SELECT fCode, fKqCardID FROM tRsBasic WHERE fZt = 1 ORDER BY fCode"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString k = CardIndex::key(rs[1].toString().trimmed());
    if (!k.isEmpty()) holders[k] << rs[0].toString();
  }
  QString lines;
  QSet<QString> listed;
  for (const CardRow& r : rows) {
    const QString k = CardIndex::key(r.card);
    // A card that several of the rows carry is reported once, by the first of them.
    if (k.isEmpty() || listed.contains(k) || holders.value(k).size() < 2) continue;
    listed.insert(k);
    lines += QStringLiteral("......卡号[%1]由多名在职员工共用(%2),引入刷卡时不予对应\r\n").arg(r.card, holders.value(k).join(u','));
  }
  return lines;
}

}  // namespace zk_Kq_Ocx
