/*
 * Computes a month's sales commission per salesperson in stages, each storing its result for the
 * next. Personal sales are summed from the bills, rolled up into group sales, turned into levels,
 * and from these come the bonus base and the commission, which can then be archived. The
 * calculations on stored month rows share one frame, step(), which loads the month into memory,
 * lets a function change it and writes it back in one transaction. People, month rows and
 * superiors are matched by name. Group sales and the raising of levels also rely on the depths in
 * fFloor, which must be set beforehand.
 */
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace zk_Vud_Ocx {

namespace {

// Rounds to four decimals, halves away from zero: 12.34567 becomes 123456.7, then 123457, then
// 12.3457.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// The month as a bound half-open range on a date column.
struct Range {
  QString from, to;
};
// Any day of the month gives the same range: 15 March 2024 yields 2024-03-01 and 2024-04-01, and
// December runs to 1 January of the next year. The end is excluded, so a time of day on the last
// date still falls inside.
Range rangeOf(const QDate& month) {
  const QDate first(month.year(), month.month(), 1);
  return {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)};
}

// A tVUD_Yj_Data row in memory. The calculations change these fields, and save writes them back
// even where nothing changed.
struct Row {
  long id = 0;  // 0: to be inserted
  QString name;
  double gr = 0, zj = 0, jl = 0, tcZj = 0, tcXj = 0, tcJl = 0, tc = 0;
  long jb = 0;
  // Tells a missing level from level 0, as jb is 0 for both. It lasts for one step: save writes jb
  // as it is, so a Null code is stored as 0 afterwards.
  bool jbNull = true;
};

// A row of tVUD_Yj_Jbr. Its jb is the level kept with the salesperson across months, not the
// month's level in Row.
struct Person {
  QString name, up;
  int floor = -1;
  long jb = 0;
};

// Rows sit in a map, so pointers from row() stay valid when calcGroupSales inserts more of them.
struct Month {
  Range range;
  std::map<QString, Row> rows;  // by name
  std::vector<Person> people;
  std::map<QString, std::vector<QString>> subs;  // superior → direct subordinates

  // Null when the name has no data this month, which is normal for a superior or subordinate
  // without sales; callers must test it.
  Row* row(const QString& n) {
    auto it = rows.find(n);
    return it == rows.end() ? nullptr : &it->second;
  }
};

// Reads the month's rows and the whole hierarchy, with people and each list of subordinates in
// name order.
Month load(db::Connection& c, const QDate& month) {
  Month m;
  m.range = rangeOf(month);
  for (db::Recordset rs = c.open(QStringLiteral("SELECT fAutoID, fName, fYj_Je_Gr, fYj_Je_Zj, fJbCode, fYj_Je_Jl, "
                                                "fYj_Tc_Zj, fYj_Tc_Xj, fYj_Tc_Jl, fYj_Tc FROM tVUD_Yj_Data "
                                                "WHERE fMonth >= ? AND fMonth < ? ORDER BY fAutoID"),
                                 {m.range.from, m.range.to});
       !rs.EOF_(); rs.MoveNext()) {
    Row r;
    r.id = rs[0].toLong();
    r.name = rs[1].toString();
    r.gr = rs[2].toDouble();
    r.zj = rs[3].toDouble();
    r.jbNull = rs[4].isNull() || rs[4].toString().isEmpty();
    r.jb = r.jbNull ? 0 : long(rs[4].toLong());
    r.jl = rs[5].toDouble();
    r.tcZj = rs[6].toDouble();
    r.tcXj = rs[7].toDouble();
    r.tcJl = rs[8].toDouble();
    r.tc = rs[9].toDouble();
    // emplace keeps the first row of a name, the one with the lowest fAutoID; further rows of that
    // name in the month are neither calculated nor updated.
    m.rows.emplace(r.name, r);
  }
  for (db::Recordset rs = c.open(QStringLiteral("SELECT fName, fName2, fFloor, fJbCode FROM tVUD_Yj_Jbr ORDER BY fName"));
       !rs.EOF_(); rs.MoveNext()) {
    Person p{rs[0].toString(), rs[1].toString(), int(rs[2].toLong()), long(rs[3].toLong())};
    if (!p.up.isEmpty()) m.subs[p.up].push_back(p.name);
    m.people.push_back(p);
  }
  return m;
}

void save(db::Connection& c, Month& m, const QDate& month) {
  for (auto& [name, r] : m.rows) {
    // The order of these values must match the column lists of both statements below.
    const db::Params v{r.gr, r.zj, r.jb, r.jl, r.tcZj, r.tcXj, r.tcJl, r.tc};
    if (r.id) {
      db::Params p = v;
      p.push_back(r.id);
      c.execute(QStringLiteral("UPDATE tVUD_Yj_Data SET fYj_Je_Gr = ?, fYj_Je_Zj = ?, fJbCode = ?, fYj_Je_Jl = ?, "
                               "fYj_Tc_Zj = ?, fYj_Tc_Xj = ?, fYj_Tc_Jl = ?, fYj_Tc = ? WHERE fAutoID = ?"),
                p);
    } else {
      // A new row carries the caller's date, not the first of the month; any day of the month is
      // found again by the range.
      db::Params p{name, month.toString(Qt::ISODate)};
      p.insert(p.end(), v.begin(), v.end());
      c.execute(QStringLiteral("INSERT INTO tVUD_Yj_Data (fName, fMonth, fYj_Je_Gr, fYj_Je_Zj, fJbCode, fYj_Je_Jl, "
                               "fYj_Tc_Zj, fYj_Tc_Xj, fYj_Tc_Jl, fYj_Tc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                p);
    }
  }
}

// rate1 applies to group sales and rate2 to the bonus base. min and max bound the group sales,
// both ends included, for levels with set1 at 0; set2 at 1 gives the level a bonus base.
struct Level {
  long code = 0;
  double rate1 = 0, rate2 = 0, min = 0, max = 0;
  int set1 = 0, set2 = 0;
};

// Keyed by code in ascending order, which decides which level wins when ranges meet. If a code is
// stored twice, the later row read replaces the earlier.
std::map<long, Level> levels(db::Connection& c) {
  std::map<long, Level> l;
  for (db::Recordset rs = c.open(QStringLiteral(
           "SELECT fJbCode, fJbRate1, fJbRate2, fJbMin, fJbMax, fJbSet1, fJbSet2 FROM tVUD_Yj_SetJb ORDER BY fJbCode"));
       !rs.EOF_(); rs.MoveNext())
    l[long(rs[0].toLong())] = {long(rs[0].toLong()), rs[1].toDouble(), rs[2].toDouble(), rs[3].toDouble(),
                                   rs[4].toDouble(),         int(rs[5].toLong()), int(rs[6].toLong())};
  return l;
}

// Runs body on the loaded month inside one transaction and writes the rows back.
template <class F>
void step(const QDate& month, F body) {
  // Statements that body runs itself belong to the same transaction. save comes after them, so for
  // the loaded rows the values in memory win over what such a statement wrote. An exception on the
  // way skips the commit.
  db::Connection& c = vudConn();
  db::Transaction tx = c.begin();
  Month m = load(c, month);
  body(c, m);
  save(c, m, month);
  tx.commit();
}

// The nodes below node (itself excluded), children before their parent.
void postOrder(const JbrTree& tree, int node, std::vector<int>& out) {
  // Appends to out without clearing it, so several roots can be gathered in one list. For node 0
  // with children 1 and 2, and 3 under 1, it adds 3, 1, 2.
  for (int k : tree.nodes[size_t(node)].children) {
    postOrder(tree, k, out);
    out.push_back(k);
  }
}

// Counts the levels below a node: code1 anywhere in its subtree, code2 among its direct
// subordinates, each as an exact match and not as "at least". With code1 2 wanted three times and
// code2 3 once, direct subordinates at 3 and 2 and two deeper ones at 2 give a = 3 and b = 1, so
// it is met.
bool conditionMet(const JbrTree& tree, int node, long code1, int qty1, long code2, int qty2, Month& m) {
  const JbrNode& n = tree.nodes[size_t(node)];
  // A node without subordinates fails even when both quantities are 0.
  if (n.children.empty()) return false;
  std::vector<int> below;
  postOrder(tree, node, below);
  int a = 0, b = 0;
  for (int k : below) {
    const Row* r = m.row(tree.nodes[size_t(k)].name);
    // A subordinate without a month row counts as level 0.
    const long l = r ? r->jb : 0;
    if (l == code1) ++a;
    if (tree.nodes[size_t(k)].parent == node && l == code2) ++b;
  }
  return a >= qty1 && b >= qty2;
}

}  // namespace

// Raises salespeople whose subordinates fulfil a level's condition. Codes are tried in ascending
// order and children before parents, so a level given here already counts for the superiors and
// for the higher codes tested later.
void setLevelByCondition(const JbrTree& tree, const QDate& month) {
  if (tree.nodes.empty()) {
    ui::MsgBox(QStringLiteral("系统未有[营销员]设置！"), ui::vbExclamation);
    return;
  }
  step(month, [&tree](db::Connection& c, Month& m) {
    c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fJbCode = 0 WHERE fJbCode IS NULL"));
    std::map<QString, long> stored;
    for (const Person& p : m.people) stored[p.name] = p.jb;
    std::vector<int> walk;
    // One walk over the whole forest: the nodes below each root, then the root itself.
    for (int root : tree.roots) {
      postOrder(tree, root, walk);
      walk.push_back(root);
    }
    for (db::Recordset rs = c.open(QStringLiteral("SELECT fJbCode, fJbCode1, fJbQty1, fJbCode2, fJbQty2 FROM tVUD_Yj_SetJb "
                                                  "WHERE fJbQty1 > 0 OR fJbQty2 > 0 ORDER BY fJbCode"));
         !rs.EOF_(); rs.MoveNext()) {
      const long code = rs[0].toLong();
      for (int n : walk) {
        Row* r = m.row(tree.nodes[size_t(n)].name);
        // The quantities are cut to whole numbers, so 2.9 asks for 2. Without a month row there is
        // nothing to store a level in, and the salesperson is passed over.
        if (!r || !conditionMet(tree, n, rs[1].toLong(), int(rs[2].toDouble()), rs[3].toLong(), int(rs[4].toDouble()), m))
          continue;
        // The level kept with the salesperson is the lower bound: with 4 stored, meeting code 3
        // gives 4; with 0 stored, meeting 2 and then 3 ends at 3.
        r->jb = std::max(stored[r->name], code);
        r->jbNull = false;
      }
    }
  });
}

// Applies the same test as setLevelByCondition to one node and writes nothing. An index outside
// the tree answers false.
bool checkLevelCondition(const JbrTree& tree, int node, int code1, int qty1, int code2, int qty2, const QDate& month) {
  if (node < 0 || size_t(node) >= tree.nodes.size()) return false;
  Month m = load(vudConn(), month);
  return conditionMet(tree, node, code1, qty1, code2, qty2, m);
}

// An empty answer means the month has data and the calculation can go on; otherwise the text is
// the message to show.
QString checkMonthData(const QDate& month) {
  const Range r = rangeOf(month);
  if (db::getSqlValue(vudConn(), QStringLiteral("SELECT COUNT(*) FROM tVUD_Yj_Data WHERE fMonth >= ? AND fMonth < ?"),
                      {r.from, r.to})
          .toInt() > 0)
    return {};
  return QStringLiteral("未有本期营销员的销售数据，请先进行“销售业绩统计”！");
}

// Same convention as checkMonthData, for the hierarchy table and without regard to a month.
QString checkJbrTable() {
  if (db::getSqlValue(vudConn(), QStringLiteral("SELECT COUNT(*) FROM tVUD_Yj_Jbr")).toInt() > 0) return {};
  return QStringLiteral("未有营销员的数据，请先进行“营销员关系表”管理 ！");
}

// Adds sales up the hierarchy, level by level from the bottom. With own sales of A 100, B under A
// 50 and C under B 30, B gets 80 and then A gets 180. People at depth -1 collect nothing from
// their subordinates.
void calcGroupSales(const QDate& month) {
  step(month, [](db::Connection&, Month& m) {
    // Starting again from the personal sales makes the step repeatable: a second run does not add
    // the subordinates twice.
    for (auto& [n, r] : m.rows) r.zj = r.gr;
    int deepest = 0;
    for (const Person& p : m.people) deepest = std::max(deepest, p.floor);
    // The deepest level has nobody below it to add. Going upward, each subordinate's total is
    // final before its superior reads it.
    for (int d = deepest - 1; d >= 0; --d) {
      for (const Person& p : m.people) {  // name order
        if (p.floor != d) continue;
        bool any = false;
        double s = 0;
        for (const QString& k : m.subs[p.name])
          if (const Row* r = m.row(k)) {
            any = true;
            s += r->zj;
          }
        if (!any) continue;
        if (Row* r = m.row(p.name)) r->zj += s;
        else if (s > 0) {
          // A superior without sales of his own gets a row when the subordinates' sum is positive;
          // without it the sum would stop here and not reach the levels above.
          Row nr;
          nr.name = p.name;
          nr.zj = s;
          m.rows.emplace(p.name, nr);
        }
      }
    }
  });
}

// The clearing UPDATE covers every month, the chosen one included, and has to precede save, which
// then writes the new codes of this month.
void setLevelByRange(const QDate& month) {
  step(month, [](db::Connection& c, Month& m) {
    // Only the month whose levels were set last carries codes.
    c.execute(QStringLiteral("UPDATE tVUD_Yj_Data SET fJbCode = 0"));
    const auto all = levels(c);
    for (auto& [n, r] : m.rows) {
      // Group sales that fit no range leave the level at 0.
      r.jb = 0;
      r.jbNull = false;
      for (const auto& [code, l] : all)
        if (l.set1 == 0 && l.min <= r.zj && r.zj <= l.max) {
          // The lowest matching code wins. With ranges 0 to 1000 for code 1 and 1000 to 5000 for
          // code 2, sales of exactly 1000 give code 1.
          r.jb = code;
          break;
        }
    }
  });
}

// Lifts a salesperson to the highest level among the direct subordinates and lowers nobody.
void raiseLevelToSubordinates(const QDate& month) {
  step(month, [](db::Connection&, Month& m) {
    // Points into m.people, which must not grow while this list is in use.
    std::vector<const Person*> order;
    for (const Person& p : m.people)
      if (m.row(p.name)) order.push_back(&p);
    // Deepest first; those outside the tree (-1) last.
    std::stable_sort(order.begin(), order.end(), [](const Person* a, const Person* b) {
      const int fa = a->floor < 0 ? -1 : a->floor, fb = b->floor < 0 ? -1 : b->floor;
      return fa > fb;
    });
    // Deepest first lets a raise travel to the top in one pass: with C at 3 under B at 1 under A
    // at 2, B becomes 3 and then A does too.
    for (const Person* p : order) {
      Row* r = m.row(p->name);
      // When the month has no level yet, the one kept with the salesperson is compared instead; it
      // is not copied into the month row if it is high enough.
      const long c = r->jbNull ? p->jb : r->jb;
      bool any = false;
      long top = 0;
      for (const QString& k : m.subs[p->name])
        if (const Row* s = m.row(k)) {
          top = any ? std::max(top, s->jb) : s->jb;
          any = true;
        }
      if (any && c < top) {
        r->jb = top;
        r->jbNull = false;
      }
    }
  });
}

// Sums the group sales of direct subordinates who hold the same level as the salesperson. At level
// 5, with subordinates at level 5 selling 1000 and at level 4 selling 700, the base is 1000. It
// needs final levels, so it follows the steps that set them.
void calcBonusBase(const QDate& month) {
  step(month, [](db::Connection& c, Month& m) {
    const auto all = levels(c);
    for (auto& [n, r] : m.rows) {
      // Cleared first, so a base from an earlier run does not survive a change of level.
      r.jl = 0;
      const auto l = all.find(r.jb);
      if (l == all.end() || l->second.set2 != 1) continue;
      double s = 0;
      for (const QString& k : m.subs[n])
        if (const Row* sub = m.row(k); sub && sub->jb == r.jb) s += sub->zj;
      r.jl = round4(s);
    }
  });
}

// Takes two passes, because the share deducted for subordinates needs their own commissions
// finished. Group sales of 1000 at rate 0.1 give 100; a direct subordinate with 400 at 0.05 has
// 20; the superior is left with 80 plus the bonus part.
void calcCommission(const QDate& month) {
  step(month, [](db::Connection& c, Month& m) {
    const auto all = levels(c);
    for (auto& [n, r] : m.rows) {
      r.tcZj = r.tcJl = 0;
      const auto l = all.find(r.jb);
      // A row without a defined level earns nothing here, yet the second pass still deducts its
      // subordinates' commission, so its result can be negative.
      if (l == all.end()) continue;
      r.tcZj = round4(r.zj * round4(l->second.rate1));
      r.tcJl = round4(r.jl * l->second.rate2);
    }
    for (auto& [n, r] : m.rows) {
      double s = 0;
      for (const QString& k : m.subs[n])
        if (const Row* sub = m.row(k)) s += sub->tcZj;
      r.tcXj = round4(s);
      r.tc = round4(r.tcZj - r.tcXj + r.tcJl);
    }
    // Has no month condition, so Nulls left in other months become 0 too.
    for (const char* col : {"fYj_Tc_Zj", "fYj_Tc_Xj", "fYj_Tc_Jl"})
      c.execute(QStringLiteral("UPDATE tVUD_Yj_Data SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(col)));
  });
}

// Replaces the month's rows with sums from the bills, from one pair of tables for source 0 and
// another for any other value. A filter that is not empty is used as given, dates included, while
// the result is stored under month.
QString statPersonalSales(const QDate& month, int source, YjSalesFilter& filter) {
  // The defaults are written into the caller's filter, which therefore shows afterwards what was
  // counted.
  if (filter.empty()) {
    filter.types = source == 0 ? std::vector<int>{2, -2, 5, -5, 7, -7} : std::vector<int>{24};
    const QDate first(month.year(), month.month(), 1);
    filter.from = first;
    filter.to = first.addMonths(1);
  }
  const QString head = source == 0 ? QStringLiteral("tVUD_CkDj01") : QStringLiteral("tVUD_CkHt01");
  const QString line = source == 0 ? QStringLiteral("tVUD_CkDj02") : QStringLiteral("tVUD_CkHt02");
  // Values are bound by position: types, the two dates, then the optional conditions. Each
  // condition appended to the text must push its value at the same moment.
  db::Params p;
  QStringList marks;
  for (int t : filter.types) {
    p.push_back(t);
    marks << QStringLiteral("?");
  }
  p.push_back(filter.from.toString(Qt::ISODate));
  p.push_back(filter.to.toString(Qt::ISODate));
  db::Connection& c = vudConn();
  QString more;
  if (filter.approval == YjSalesFilter::Unapproved) more += QStringLiteral(" AND COALESCE(a.fInvSHR, '') = ''");
  if (filter.approval == YjSalesFilter::Approved) more += QStringLiteral(" AND COALESCE(a.fInvSHR, '') <> ''");
  if (filter.warehouse) {
    more += QStringLiteral(" AND b.fCkName = ?");
    p.push_back(*filter.warehouse);
  }
  if (filter.productCode) {
    more += QStringLiteral(" AND d.fCpCode = ?");
    p.push_back(*filter.productCode);
  }
  if (filter.namePattern) {
    const db::Dialect& dl = c.dialect();
    more += QStringLiteral(" AND (%1 OR %2)").arg(dl.likeNoCase(QStringLiteral("d.fCpName")),
                                                  dl.likeNoCase(QStringLiteral("d.fCpGG")));
    // Pushed twice because the condition tests the name and the specification column, each with
    // its own placeholder.
    p.push_back(*filter.namePattern);
    p.push_back(*filter.namePattern);
  }
  const Range r = rangeOf(month);
  {
    db::Transaction tx = c.begin();
    // Levels, bonus and commission of the month go with the rows, so the later steps must run
    // again after this one.
    c.execute(QStringLiteral("DELETE FROM tVUD_Yj_Data WHERE fMonth >= ? AND fMonth < ?"), {r.from, r.to});
    // The sums are read out completely before the first insert, so no query is open while rows are
    // written.
    std::vector<std::pair<QString, double>> found;
    for (db::Recordset rs = c.open(
             QStringLiteral("SELECT a.fInvJbr, SUM(b.fInvJE * b.fInvHbDl) FROM %1 a INNER JOIN %2 b ON a.fInvID = b.fInvID "
                            "LEFT JOIN tVUD_Cp d ON b.fCpID = d.fCpID WHERE a.fInvJbr IS NOT NULL AND a.fInvJbr <> '' "
                            "AND a.fInvType IN (%3) AND a.fInvDate >= ? AND a.fInvDate < ?%4 GROUP BY a.fInvJbr")
                 .arg(head, line, marks.join(QStringLiteral(", ")), more),
             p);
         !rs.EOF_(); rs.MoveNext())
      found.emplace_back(rs[0].toString(), rs[1].toDouble());
    for (const auto& [name, gr] : found)
      c.execute(QStringLiteral("INSERT INTO tVUD_Yj_Data (fName, fMonth, fYj_Je_Gr, fYj_Je_Zj) VALUES (?, ?, ?, 0)"),
                {name, month.toString(Qt::ISODate), round4(gr)});
    tx.commit();
  }
  // Called after the block has ended, because it shows a message and opens a transaction of its
  // own.
  addMissingJbr();
  return QStringLiteral("个人业绩统计数据保存完毕！");
}

// Compares the names of every month, not just the one last counted, with the hierarchy table.
void addMissingJbr() {
  db::Connection& c = vudConn();
  QStringList missing;
  // The inner Null test matters: a single Null in a NOT IN list would make the comparison unknown
  // and hide each missing name.
  for (db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT fName FROM tVUD_Yj_Data WHERE fName NOT IN "
                                                "(SELECT fName FROM tVUD_Yj_Jbr WHERE fName IS NOT NULL)"));
       !rs.EOF_(); rs.MoveNext())
    missing << rs[0].toString();
  if (missing.isEmpty()) return;
  ui::MsgBox(QStringLiteral("注意：当前业绩统计中，尚有 %1名[业务员]未归入“业务员关系表”，系统自动追加！").arg(missing.size()),
             ui::vbExclamation, QStringLiteral("营销员管理"));
  // Begun after the message box, so no transaction stays open while the user reads.
  db::Transaction tx = c.begin();
  // The new people have no superior and depth -1; setJbrFloor moves them to the top level when it
  // next runs.
  for (const QString& n : missing)
    c.execute(QStringLiteral("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2, fMemo, fFloor) VALUES ('', ?, '', ?, -1)"),
              {n, QStringLiteral("自动追加")});
  tx.commit();
}

// Copies the month into the archive and lifts the level kept with each salesperson. Someone
// without month rows is left alone, as the maximum is then Null and the comparison does not hold.
QString archiveMonth(const QDate& month) {
  db::Connection& c = vudConn();
  const Range r = rangeOf(month);
  QString out;
  if (db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM tVUD_Yj_Data_Bak WHERE fMonth >= ? AND fMonth < ?"),
                      {r.from, r.to})
          .toInt() > 0) {
    out = QStringLiteral("原本期数据的历史记录已有存在，是否覆盖刷新？");
    // A refusal returns before anything is written. The question stays in the returned text in
    // both outcomes.
    if (ui::MsgBox(out, ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return out + QStringLiteral(" --取消刷新操作！");
  }
  // One list serves as target and source, which keeps the columns aligned; fAutoID is left out.
  const QString cols = QStringLiteral(
      "fName, fMonth, fYj_Je_Gr, fYj_Je_Zj, fJbCode, fYj_Je_Jl, fYj_Tc_Zj, fYj_Tc_Xj, fYj_Tc_Jl, fYj_Tc");
  db::Transaction tx = c.begin();
  // The old copy is deleted in the same transaction, so archiving again replaces the month instead
  // of doubling it.
  c.execute(QStringLiteral("DELETE FROM tVUD_Yj_Data_Bak WHERE fMonth >= ? AND fMonth < ?"), {r.from, r.to});
  c.execute(QStringLiteral("INSERT INTO tVUD_Yj_Data_Bak (%1) SELECT %1 FROM tVUD_Yj_Data WHERE fMonth >= ? AND fMonth < ? "
                           "ORDER BY fName")
                .arg(cols),
            {r.from, r.to});
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Data SET fJbCode = 0 WHERE fJbCode IS NULL"));
  // The highest code of the salesperson's rows; a stored level is never lowered.
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fJbCode = (SELECT MAX(d.fJbCode) FROM tVUD_Yj_Data d WHERE d.fName = "
                           "tVUD_Yj_Jbr.fName) WHERE COALESCE(fJbCode, 0) < (SELECT MAX(d.fJbCode) FROM tVUD_Yj_Data d "
                           "WHERE d.fName = tVUD_Yj_Jbr.fName)"));
  tx.commit();
  return out + QStringLiteral(" 历史保存完毕，并刷新[营销员]的最高销售级别 ！");
}

// The step number becomes part of a column name, which cannot be bound as a value; the check keeps
// it to fJzSet1 to fJzSet6.
int getStepFlag(const QDate& month, int step) {
  if (step < 1 || step > 6) return 0;
  const Range r = rangeOf(month);
  return db::getSqlValue(vudConn(),
                         QStringLiteral("SELECT fJzSet%1 FROM tVUD_Yj_SetJz WHERE fMonth >= ? AND fMonth < ?").arg(step),
                         {r.from, r.to})
      .toInt();
}

// Marks a step of the month as 1; a number outside 1 to 6 does nothing.
void setStepFlag(const QDate& month, int step) {
  if (step < 1 || step > 6) return;
  db::Connection& c = vudConn();
  const Range r = rangeOf(month);
  db::Transaction tx = c.begin();
  // The month's row must exist first, or the UPDATE below would match nothing and the mark would
  // be lost.
  if (db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM tVUD_Yj_SetJz WHERE fMonth >= ? AND fMonth < ?"),
                      {r.from, r.to})
          .toInt() == 0)
    c.execute(QStringLiteral("INSERT INTO tVUD_Yj_SetJz (fMonth) VALUES (?)"), {month.toString(Qt::ISODate)});
  c.execute(QStringLiteral("UPDATE tVUD_Yj_SetJz SET fJzSet%1 = 1 WHERE fMonth >= ? AND fMonth < ?").arg(step),
            {r.from, r.to});
  tx.commit();
}

}  // namespace zk_Vud_Ocx
