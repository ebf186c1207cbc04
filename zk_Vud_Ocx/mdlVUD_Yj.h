#pragma once
// The salesperson tree (tVUD_Yj_Jbr, linked by the superior's name in fName2): depths,
// the check of a new superior, the tree itself with the month's levels and totals, its
// print, the next free code, and the rename and use checks that follow a salesperson's
// name into the bills and the month data. All work on the library's connection.
#include "db/Dialect.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class QTreeWidget;

namespace ui {
class KeyedTree;
}

namespace zk_Vud_Ocx {

// Gives every salesperson's depth: 0 at the top, -1 for one under a missing superior, in a
// cycle or below depth 101. False when some name's subordinates were reached twice (a
// warning for each). Throws db::Error.
bool setJbrFloor();

// True when superior may be stored for name; else false after a warning. An empty superior
// is true without a query. Throws db::Error.
bool checkSuperior(const QString& name, const QString& superior);

// One salesperson of a filled tree.
struct JbrNode {
  QString key;   // "A1", "A2", ... in the order added
  QString name;
  QString text;  // the name, or the decorated text
  int parent = -1;
  std::vector<int> children;
  bool expanded = false;
};

// A tree the commission run reads without a window.
struct JbrTree {
  std::vector<JbrNode> nodes;
  std::vector<int> roots;
  void clear() {
    nodes.clear();
    roots.clear();
  }
  // Node indexes depth first, siblings in order.
  std::vector<int> order() const;
};

// The decorated text: name, TAB, "(code.level)", TAB, total "0.00" and " ★" for a bonus base.
QString jbrNodeText(const QString& name, int levelCode, const QString& levelName, double groupTotal,
                    double bonusBase);

// Mode 0 builds the tree, 1 builds and decorates it with the month's levels and totals, 2
// decorates it as it stands. Warns "未有营销员设置！" when nobody is at the top. Throws db::Error.
void fillJbrTree(JbrTree& tree, const QDate& month, int mode);

// Puts the tree into view under its keys, with the pictures "clsdfold" and "openfold"
// (selected), expanded as the tree says.
void showJbrTree(const JbrTree& tree, ui::KeyedTree& view);

// The print preview of the view through the tree-print control.
void printJbrTree(const QString& title, QTreeWidget& view);

// The code after the highest of column in table (under condition, the program's own text),
// stepped on until no row holds it; 00000001 for an empty table.
QString getNextCode(const QString& table, const QString& column, const QString& condition = {});

// The text with its final number raised by one, keeping its width and growing a digit
// where it would wrap (A0009 → A0010, 99 → 100); "1" appended when it ends in no digit.
QString incCodeText(const QString& text);

// The ORDER BY terms of salesperson lists: code, then name in pinyin order, Null codes first
// on both engines. alias is the table's prefix ("a.") or empty.
QString jbrOrder(const db::Dialect& d, const QString& alias = {});

// The tables whose rows name a salesperson by fInvJbr, live and closed.
const QStringList& jbrBillTables();

// True when a bill head, live or closed, names the salesperson. Throws db::Error.
bool jbrInUse(const QString& name);

// Carries a new name into the bill heads, the month data and its archive, the
// subordinates' superior, then the salesperson's row, all or none. Throws db::Error
// (nothing changed).
void renameJbr(const QString& oldName, const QString& newName);

}  // namespace zk_Vud_Ocx
