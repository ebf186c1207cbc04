/*
 * Maintains the salesperson hierarchy, which tVUD_Yj_Jbr stores as links from a name to its
 * superior's name, and turns it into an indexed tree. Depths come first: setJbrFloor writes
 * fFloor, and fillJbrTree picks roots and children by that column, so stale depths give a wrong
 * tree. The filled tree can then be decorated from the month's rows and copied into a view for
 * display and print. Because the link is the name itself, a rename has to reach the tables that
 * repeat it, which renameJbr does in one transaction. The rest supplies sort terms, free codes and
 * the check that a new superior closes no cycle.
 */
#include "zk_Vud_Ocx/mdlVUD_Yj.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <QTreeWidget>
#include <QVariant>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

// Parsed with toInt as an inclusive bound: the last pass reads depth 100 and hands out depth 101.
const QString kDeepest = QStringLiteral("100");  // the last depth whose subordinates are numbered

void warn(const QString& text) { ui::MsgBox(text, ui::vbExclamation); }

// Reads the first column to the end before returning, so callers can run further statements while
// looping over the list.
QStringList names(db::Connection& c, const QString& sql, const db::Params& params = {}) {
  QStringList l;
  for (db::Recordset rs = c.open(sql, params); !rs.EOF_(); rs.MoveNext()) l << rs[0].toString();
  return l;
}

}  // namespace

// Gives the terms without the words ORDER BY, which callers write themselves; a table alias must
// bring its own dot.
QString jbrOrder(const db::Dialect& d, const QString& alias) {
  return d.orderBy(alias + QStringLiteral("fCode")) + QStringLiteral(", ") + d.pinyin(alias + QStringLiteral("fName"));
}

// Numbers the hierarchy breadth first: each pass reads the names at depth i and gives i + 1 to
// their subordinates. With B under A and C under B, A gets 0, B 1 and C 2. X and Y placed under
// each other are reached from no top row and keep the -1 set at the start.
bool setJbrFloor() {
  db::Connection& c = vudConn();
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fFloor = -1"));
  // Null superiors become empty text first, since the equality test in the next statement does not
  // match Null.
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fName2 = '' WHERE fName2 IS NULL"));
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fFloor = 0 WHERE fName2 = ''"));
  bool ok = true;
  for (int i = 0; i <= kDeepest.toInt(); ++i) {
    const QStringList level =
        names(c, QStringLiteral("SELECT fName FROM tVUD_Yj_Jbr WHERE fFloor = ? ORDER BY ") + jbrOrder(c.dialect()), {i});
    // Depth i + 1 is given from depth i alone, so an empty level means nothing deeper can follow.
    if (level.isEmpty()) break;
    for (const QString& up : level) {
      const db::Params up1{up};
      // Subordinates that already have a depth show that this name was expanded before, for
      // example because two rows share it. They keep their first depth, the user is warned, and
      // the pass goes on with the next name.
      if (db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName2 = ? AND fFloor > -1"), up1)
              .toInt() > 0) {
        const QString seen = db::getSqlValue(
            c, QStringLiteral("SELECT fName FROM tVUD_Yj_Jbr WHERE fName2 = ? AND fFloor > -1 ORDER BY ") + jbrOrder(c.dialect()),
            up1);
        warn(QStringLiteral("营销员上下级错误：") + up + QStringLiteral("...") + seen);
        ok = false;
        continue;
      }
      c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fFloor = ? WHERE fName2 = ? AND fFloor = -1"), {i + 1, up});
    }
  }
  return ok;
}

// Walks the stored links upward from superior until a row without a superior is reached. If B
// stands under A and A is to be placed under B, the walk reads B, finds A above it and refuses.
// Nothing is written.
bool checkSuperior(const QString& name, const QString& superior) {
  if (superior.isEmpty()) return true;
  const QString cycle = name + QStringLiteral("-") + superior + QStringLiteral("：上下级循环错误！");
  if (superior == name) {
    warn(cycle);
    return false;
  }
  db::Connection& c = vudConn();
  // The names already passed. A row that names itself as superior is caught on the second round,
  // once its name has been added here.
  QStringList walked;
  QString current = superior;
  for (;;) {
    db::Recordset rs = c.open(QStringLiteral("SELECT fName2 FROM tVUD_Yj_Jbr WHERE fName = ?"), {current});
    if (rs.EOF_()) {
      warn(current + QStringLiteral("：该上级营销员已不存在！"));
      return false;
    }
    const QString up = rs[0].toString();
    if (up.isEmpty()) return true;
    // A stored cycle above the salesperson would hang the walk: it is refused like one
    // through the salesperson.
    if (up == name || walked.contains(up)) {
      warn(up == name ? cycle : up + QStringLiteral("-") + current + QStringLiteral("：上下级循环错误！"));
      return false;
    }
    walked << current;
    current = up;
  }
}

// Uses its own stack instead of recursion. Roots and children are pushed in reverse so that the
// first one is popped first: roots 0 and 1, with 2 and 3 under 0, come out as 0, 2, 3, 1.
std::vector<int> JbrTree::order() const {
  std::vector<int> out;
  std::vector<int> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    out.push_back(n);
    const auto& kids = nodes[size_t(n)].children;
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return out;
}

// The total has two fixed decimals, so 1234.5 reads 1234.50; a bonus base of zero or below adds no
// star.
QString jbrNodeText(const QString& name, int levelCode, const QString& levelName, double groupTotal,
                    double bonusBase) {
  QString t = name + QLatin1Char('\t') + QStringLiteral("(%1.%2)").arg(levelCode).arg(levelName) +
              QLatin1Char('\t') + QString::number(groupTotal, 'f', 2);
  if (bonusBase > 0) t += QStringLiteral(" ★");
  return t;
}

void fillJbrTree(JbrTree& tree, const QDate& month, int mode) {
  db::Connection& c = vudConn();
  auto add = [&tree](const QString& name, int parent) {
    JbrNode n;
    n.key = QStringLiteral("A%1").arg(tree.nodes.size() + 1);
    n.name = n.text = name;
    n.parent = parent;
    // Nodes refer to each other by index because push_back may move the whole vector, which would
    // break pointers.
    const int index = int(tree.nodes.size());
    tree.nodes.push_back(std::move(n));
    if (parent < 0) tree.roots.push_back(index);
    else tree.nodes[size_t(parent)].children.push_back(index);
    return index;
  };
  if (mode == 0 || mode == 1) {
    tree.clear();
    for (const QString& n : names(c, QStringLiteral("SELECT fName FROM tVUD_Yj_Jbr WHERE fFloor = 0 ORDER BY ") + jbrOrder(c.dialect())))
      tree.nodes[size_t(add(n, -1))].expanded = true;
    if (tree.nodes.empty()) {
      warn(QStringLiteral("未有营销员设置！"));
      return;
    }
    const int deepest = db::getSqlValue(c, QStringLiteral("SELECT MAX(fFloor) FROM tVUD_Yj_Jbr")).toInt();
    // Runs parallel to tree.nodes: each add below must be followed by a push here, or the depths
    // shift against the nodes.
    std::vector<int> depth(tree.nodes.size(), 0);
    for (int d = 0; d <= deepest; ++d) {
      // order() returns a copy, so children added during this pass do not disturb the loop and get
      // their turn at the next depth.
      for (int n : tree.order()) {
        if (!tree.nodes[size_t(n)].children.empty() || depth[size_t(n)] != d) continue;
        const QStringList kids = names(
            c, QStringLiteral("SELECT fName FROM tVUD_Yj_Jbr WHERE fFloor = ? AND fName2 = ? ORDER BY ") + jbrOrder(c.dialect()),
            {d + 1, tree.nodes[size_t(n)].name});
        for (const QString& k : kids) {
          add(k, n);
          depth.push_back(d + 1);
        }
        if (!kids.isEmpty()) tree.nodes[size_t(n)].expanded = true;
      }
    }
  }
  if (mode == 1 || mode == 2) {
    // The calendar month, whatever day the date names.
    const QDate first(month.year(), month.month(), 1);
    for (int n : tree.order()) {
      JbrNode& node = tree.nodes[size_t(n)];
      // The left join keeps a month row whose level code is not defined in tVUD_Yj_SetJb. A
      // salesperson without a code above 0 finds no row and keeps the plain text.
      db::Recordset rs = c.open(
          QStringLiteral("SELECT d.fJbCode, s.fJbName, d.fYj_Je_Zj, d.fYj_Je_Jl FROM tVUD_Yj_Data d "
                         "LEFT JOIN tVUD_Yj_SetJb s ON d.fJbCode = s.fJbCode "
                         "WHERE d.fName = ? AND d.fMonth >= ? AND d.fMonth < ? AND d.fJbCode > 0"),
          {node.text, first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)});
      if (rs.EOF_()) continue;
      node.text = jbrNodeText(node.name, int(rs[0].toLong()), rs[1].toString(), rs[2].toDouble(), rs[3].toDouble());
    }
  }
}

void showJbrTree(const JbrTree& tree, ui::KeyedTree& view) {
  // Keys start again at A1 for each tree, so the old nodes must go before the new ones are added.
  view.clearNodes();
  // In the order added: parents come first and each one's children together, in order.
  for (const JbrNode& node : tree.nodes) {
    const QString parentKey = node.parent < 0 ? QString() : tree.nodes[size_t(node.parent)].key;
    if (QTreeWidgetItem* item = view.add(parentKey, node.key, node.text, QStringLiteral("clsdfold"), QStringLiteral("openfold")))
      item->setExpanded(node.expanded);
  }
}

void printJbrTree(const QString& title, QTreeWidget& view) {
  com::Control* c = vudControl(QStringLiteral("zkTvwPnt1"));
  // The view travels as a pointer in a Qt property, which needs the QObject side of the control.
  auto* object = dynamic_cast<QObject*>(c);
  if (!c || !object) {
    std::fprintf(stderr, "zk_Vud_Ocx: printJbrTree: the tree-print control is not installed\n");
    return;
  }
  // Takes the view pointer back out of the control on leaving, also when a call below throws, so
  // that it does not outlive the caller's view there. It is declared before the pointer is set for
  // that reason.
  struct Release {
    QObject* object;
    ~Release() { object->setProperty("getTvw", QVariant()); }
  } release{object};
  c->setProp(QStringLiteral("language"), QString::number(vud().Language));
  c->setProp(QStringLiteral("Title"), title);
  object->setProperty("getTvw", QVariant::fromValue<QObject*>(&view));
  c->call(QStringLiteral("Refresh"), {});
}

// Works on the trailing run of ASCII digits; isDigit alone would also accept digits of other
// scripts. For B199 the run is 199: both nines turn to 0, the 1 becomes 2, and the result is B200.
QString incCodeText(const QString& text) {
  int start = int(text.size());
  while (start > 0 && text[start - 1].isDigit() && text[start - 1].unicode() < 128) --start;
  if (start == text.size()) return text + QLatin1Char('1');
  // Decimal carry on the text itself: no width or size limit, and a carry out of the
  // first digit grows the number instead of wrapping to a code in use.
  QString digits = text.mid(start);
  int i = int(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] != QLatin1Char('9')) {
      digits[i] = QChar(digits[i].unicode() + 1);
      break;
    }
    digits[i] = QLatin1Char('0');
  }
  // The index falls below 0 when each digit was a 9: 99 has become 00 by now and turns into 100.
  if (i < 0) digits.prepend(QLatin1Char('1'));
  return text.left(start) + digits;
}

// The condition narrows the search for the highest code but not the test for a free one, so a code
// used by a row outside the condition is stepped over too.
QString getNextCode(const QString& table, const QString& column, const QString& condition) {
  db::Connection& c = vudConn();
  const QString t = c.dialect().quote(table), col = c.dialect().quote(column);
  const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
  QString top;
  try {
    top = db::getSqlValue(c, QStringLiteral("SELECT MAX(%1) FROM %2%3").arg(col, t, where));
  } catch (const std::exception& e) {
    // A failed read of the highest code is logged and the search starts from zeros; the count
    // below is outside the try, so its failure reaches the caller.
    std::fprintf(stderr, "zk_Vud_Ocx: getNextCode: %s\n", e.what());
  }
  if (top.isEmpty()) top = QStringLiteral("00000000");
  // Text order puts "9" above "10": step on past every code in use.
  QString next = incCodeText(top);
  // With 9 and 10 stored, the text maximum is 9, its successor 10 is taken, and 11 is returned.
  while (db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t, col), {next}).toInt() > 0)
    next = incCodeText(next);
  return next;
}

// Shared by the use check and the rename, so a table added here is covered by both.
const QStringList& jbrBillTables() {
  static const QStringList t{QStringLiteral("tVUD_CkDj01"), QStringLiteral("tVUD_CkJh01"),
                             QStringLiteral("tVUD_CkXjBj01"), QStringLiteral("tVUD_CkHt01"),
                             QStringLiteral("tVUD_CkDj_Bak01")};
  return t;
}

// Looks at bill heads alone: month data or subordinates under the name do not count as use.
bool jbrInUse(const QString& name) {
  db::Connection& c = vudConn();
  for (const QString& t : jbrBillTables())
    if (db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fInvJbr = ?").arg(t), {name}).toInt() > 0)
      return true;
  return false;
}

// Precondition: no other salesperson holds newName. Rows already under that name would mix with
// the renamed ones and could not be told apart afterwards.
void renameJbr(const QString& oldName, const QString& newName) {
  db::Connection& c = vudConn();
  db::Transaction tx = c.begin();
  for (const QString& t : jbrBillTables())
    c.execute(QStringLiteral("UPDATE %1 SET fInvJbr = ? WHERE fInvJbr = ?").arg(t), {newName, oldName});
  for (const char* t : {"tVUD_Yj_Data", "tVUD_Yj_Data_Bak"})
    c.execute(QStringLiteral("UPDATE %1 SET fName = ? WHERE fName = ?").arg(QLatin1String(t)), {newName, oldName});
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fName2 = ? WHERE fName2 = ?"), {newName, oldName});
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fName = ? WHERE fName = ?"), {newName, oldName});
  tx.commit();
}

}  // namespace zk_Vud_Ocx
