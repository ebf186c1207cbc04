#include "zk_User/mdlRights.h"

#include "db/Recordset.h"
#include "vb/Strings.h"
#include "zk_User/UserState.h"

namespace zk_User {

std::vector<FuncRow> readRightsRows(db::Connection& conn, int language) {
  db::Recordset rs = conn.open(QStringLiteral(
      "SELECT Local_ID, model_name, model_name_0, model_name_1, SerialNo, addList_ FROM tSysFunc "
      "WHERE noUse_ = 0 AND model_name <> '-' AND NoPower_ <> -1 ORDER BY Local_ID"));
  const int caption = language == 1 ? 3 : 2;
  std::vector<FuncRow> rows;
  rows.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext()) {
    FuncRow r;
    r.localId = vb::Trim(rs[0].toString());
    // A row without a caption in this language shows the first language's, else its name.
    r.caption = rs[caption].toString();
    if (r.caption.isEmpty()) r.caption = rs[2].toString();
    if (r.caption.isEmpty()) r.caption = rs[1].toString();
    r.serialNo = int(rs[4].toLong());
    r.addList = int(rs[5].toLong());
    rows.push_back(std::move(r));
  }
  return rows;
}

QHash<QString, int> serialsOf(const db::Recordset& funcPower) {
  QHash<QString, int> serials;
  if (funcPower.fieldIndex(QStringLiteral("Local_ID")) < 0) return serials;
  db::Recordset rs = funcPower;  // a copy: the shared one keeps its position
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    const QString id = vb::Trim(rs[QStringLiteral("Local_ID")].toString());
    if (!serials.contains(id)) serials.insert(id, int(rs[QStringLiteral("SerialNo")].toLong()));
  }
  return serials;
}

int getNodePosition(const QString& key, const QHash<QString, int>& serials) {
  QString localId = key.mid(1);
  int offset = 0;
  if (key.size() >= 3 && key.at(key.size() - 2) == u'-') {
    localId = key.mid(1, key.size() - 3);
    offset = key.back().digitValue();
    if (offset < 0) offset = 0;
  }
  const auto it = serials.constFind(localId);
  if (it == serials.constEnd()) return 1;
  // A function without a position of its own has none for its actions either.
  if (*it <= 0) return *it;
  return *it + offset;
}

bool holdsRight(const QString& power, int position) {
  if (position < 1 || position > power.size()) return false;
  const int digit = power.at(position - 1).digitValue();
  return digit >= 1 && digit <= 9;
}

QString limitToGranter(const QString& wanted, const QString& granterPower, const QString& stored) {
  QString out = wanted;
  for (int p = 1; p <= out.size(); ++p) {
    if (out.at(p - 1) != u'1' || holdsRight(granterPower, p)) continue;
    if (p <= stored.size() && stored.at(p - 1) == u'1') continue;
    out[p - 1] = u'0';
  }
  return out;
}

RightsTree RightsTree::build(const std::vector<FuncRow>& rows, const QString& rootText,
                             const ActionCaptions& captions, const QHash<QString, int>& serials,
                             PrefixNester nester) {
  RightsTree t;
  auto add = [&t, &serials](const QString& key, const QString& parent, const QString& text) {
    t.index_.insert(key, int(t.nodes_.size()));
    t.nodes_.push_back({key, parent, text, getNodePosition(key, serials), true});
  };
  add(kRootKey, QString(), rootText);
  nester.startRoot(kRootKey);

  for (const FuncRow& row : rows) {
    QString key = QStringLiteral("A") + row.localId;
    const QString parent = nester.place(key, row.localId);
    add(key, parent, row.caption);
    if (key.startsWith(u'C')) continue;  // placed with a spare key: no actions under it

    std::vector<std::pair<int, QString>> actions;
    switch (std::abs(row.addList)) {
      case 1:
        actions = {{1, captions.add}, {2, captions.modify}, {3, captions.remove}, {4, captions.audit}};
        break;
      case 2:
        actions = {{1, captions.add}, {2, captions.modify}, {3, captions.remove}};
        break;
      case 4:
        actions = {{1, captions.modify}};
        break;
      default:
        break;
    }
    for (const auto& [k, text] : actions) {
      const QString actionKey = key + QLatin1Char('-') + QString::number(k);
      if (nester.used(actionKey)) continue;
      nester.reserve(actionKey);
      add(actionKey, key, text);
    }
  }
  return t;
}

int RightsTree::indexOf(const QString& key) const { return index_.value(key, -1); }

const RightsNode* RightsTree::node(const QString& key) const {
  const int i = indexOf(key);
  return i < 0 ? nullptr : &nodes_[size_t(i)];
}

bool RightsTree::isTicked(const QString& key) const {
  const RightsNode* n = node(key);
  return n && n->ticked;
}

void RightsTree::showUserRights(const QString& rights) {
  if (!rights.startsWith(u'1')) {
    for (RightsNode& n : nodes_) n.ticked = false;
    return;
  }
  for (RightsNode& n : nodes_) {
    if (n.key == kRootKey)
      n.ticked = true;
    else if (n.position > 0)
      n.ticked = n.position <= rights.size() && rights.at(n.position - 1) == u'1';
  }
}

QString RightsTree::collectUserRights() const {
  QString out(kPowerLen, u'0');
  if (!isTicked(kRootKey)) return out;
  out[0] = u'1';
  for (const RightsNode& n : nodes_) {
    if (n.key == kRootKey || !n.ticked) continue;
    if (n.position >= 1 && n.position <= kPowerLen) out[n.position - 1] = u'1';
  }
  return out;
}

RightsTree::Toggle RightsTree::toggle(const QString& key, const QString& granterPower) {
  const int i = indexOf(key);
  if (i < 0) return Toggle::NoSuchNode;

  if (!nodes_[size_t(i)].ticked) {
    std::vector<int> path;
    for (int j = i; j >= 0; j = indexOf(nodes_[size_t(j)].parentKey)) path.push_back(j);
    // The ancestors turn on with the node: the granter must hold them too.
    for (int j : path) {
      const RightsNode& n = nodes_[size_t(j)];
      if (!n.ticked && n.position > 0 && !holdsRight(granterPower, n.position)) return Toggle::Refused;
    }
    for (int j : path) nodes_[size_t(j)].ticked = true;
    return Toggle::Ticked;
  }

  QSet<QString> gone{key};
  nodes_[size_t(i)].ticked = false;
  // Children always follow their parent in the list.
  for (size_t j = size_t(i) + 1; j < nodes_.size(); ++j) {
    if (gone.contains(nodes_[j].parentKey)) {
      nodes_[j].ticked = false;
      gone.insert(nodes_[j].key);
    }
  }
  return Toggle::Unticked;
}

}  // namespace zk_User
