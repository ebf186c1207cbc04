#pragma once
// The rights tree of the users window: functions of tSysFunc nested by Local_ID with
// their action nodes, each node standing for one position of the 600-character rights
// string. Ticking, unticking and composing the string work on this model; the window
// only mirrors its marks.
#include "db/Connection.h"
#include "zk_User/mdlUsers.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Recordset;
}

namespace zk_User {

// A function as the rights tree shows it.
struct FuncRow {
  QString localId;
  QString caption;
  int serialNo = 0;
  int addList = 0;
};

// The functions the rights tree offers (live, no separators, not hidden from the tree),
// in Local_ID order, captioned in the language. Database errors throw db::Error.
std::vector<FuncRow> readRightsRows(db::Connection& conn, int language);

// Local_ID -> SerialNo of every row of the function table (the first row of a Local_ID).
QHash<QString, int> serialsOf(const db::Recordset& funcPower);

// The rights position of a node key: SerialNo of the function the key names, plus the
// action number after a "-"; 1 for a code the table does not hold (the root "A0"
// included); 0 or less means the node has no position of its own.
int getNodePosition(const QString& key, const QHash<QString, int>& serials);

// True when the rights string grants the position: the character there is "1" to "9".
bool holdsRight(const QString& power, int position);

// The rights string to store: wanted, less every "1" at a position the granter does not
// hold and the person did not have already (stored).
QString limitToGranter(const QString& wanted, const QString& granterPower, const QString& stored);

// Captions of the action nodes: add, modify, delete, audit.
struct ActionCaptions {
  QString add, modify, remove, audit;
};

struct RightsNode {
  QString key;
  QString parentKey;  // "" for the root
  QString text;
  int position = 0;
  bool ticked = true;  // every node shows "yes" until a person is chosen
};

class RightsTree {
 public:
  static inline const QString kRootKey = QStringLiteral("A0");

  RightsTree() = default;
  // The root, then one node per row with its action nodes under it.
  static RightsTree build(const std::vector<FuncRow>& rows, const QString& rootText,
                          const ActionCaptions& captions, const QHash<QString, int>& serials,
                          PrefixNester nester = PrefixNester());

  const std::vector<RightsNode>& nodes() const { return nodes_; }
  const RightsNode* node(const QString& key) const;
  bool isTicked(const QString& key) const;

  // Marks the nodes from a rights string: with "1" first every node with a position
  // shows its character; otherwise every node is unticked.
  void showUserRights(const QString& rights);
  // The rights string the marks stand for: 600 "0" when the root is unticked, else "1"
  // at position 1 and at the position of every ticked node.
  QString collectUserRights() const;

  enum class Toggle { Ticked, Unticked, Refused, NoSuchNode };
  // Ticks an unticked node together with its ancestors, or unticks a ticked node together
  // with everything under it. A tick is refused when the granter's rights string lacks
  // a position it would turn on, the ancestors' included.
  Toggle toggle(const QString& key, const QString& granterPower);

 private:
  int indexOf(const QString& key) const;
  std::vector<RightsNode> nodes_;
  QHash<QString, int> index_;
};

}  // namespace zk_User
