/*
 * Every item carries its key, its exact text, its picture names and a serial number in private
 * data roles, while byKey_ maps the non-empty keys to the items. The key-based methods go through
 * node() to find their item and then work on the item itself. Signals of the model keep byKey_ in
 * step when nodes leave the tree, and signals of the widget are translated into the ones that
 * carry a key. The pictures follow the current node, so a change of current node redraws two
 * icons.
 */
#include "ui/KeyedTree.h"

#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace ui {

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
// The text as it was given, TABs included; Qt::DisplayRole holds only the version with blanks.
constexpr int TextRole = Qt::UserRole + 2;
constexpr int ImageRole = Qt::UserRole + 3;
constexpr int SelectedImageRole = Qt::UserRole + 4;
constexpr int SeqRole = Qt::UserRole + 5;
// The tick state last recorded. Comparing it with the real check state tells a tick from any other
// change of the item.
constexpr int CheckedRole = Qt::UserRole + 6;

QString shownText(QString text) { return text.replace(QLatin1Char('\t'), QStringLiteral("  ")); }
}  // namespace

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  // Keys of nodes that go away by any road (remove, clear, delete of an item) are dropped.
  connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex& parent, int first, int last) {
            // The signal comes while the rows are still in the model, so the items can be reached
            // by index. It names only the top rows being removed, which is why forget() walks down
            // to the nodes below them.
            for (int r = first; r <= last; ++r) forget(itemFromIndex(model()->index(r, 0, parent)));
          });
  // A reset, as clear() makes it, reports no single rows, so the whole map is emptied at once.
  connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { byKey_.clear(); });
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            // Either pointer can be null: there is no previous node at the first selection and no
            // current one once the tree is empty.
            if (previous) applyIcon(previous, false);
            if (current) applyIcon(current, true);
          });
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { emit nodeClicked(keyOf(item)); });
  connect(this, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { emit nodeDoubleClicked(keyOf(item)); });
  connect(this, &QTreeWidget::itemChanged, this, &KeyedTree::onItemChanged);
}

KeyedTree::~KeyedTree() {
  // The base class empties the model after our members are gone; nothing may reach them then.
  disconnect(model(), nullptr, this, nullptr);
  disconnect(this, nullptr, this, nullptr);
}

void KeyedTree::setImageList(const ImageList& images) {
  images_ = images;
  // An icon is looked up when it is set and then stays in the item, so nodes already present must
  // be given theirs again from the new list.
  for (QTreeWidgetItemIterator it(this); *it; ++it) applyIcon(*it, *it == currentItem());
}

QTreeWidgetItem* KeyedTree::add(const QString& parentKey, const QString& key, const QString& text,
                                const QString& image, const QString& selectedImage) {
  // Empty keys are never entered in byKey_, so any number of nodes may go without one.
  if (!key.isEmpty() && byKey_.contains(key)) return nullptr;
  QTreeWidgetItem* parent = nullptr;
  if (!parentKey.isEmpty()) {
    parent = node(parentKey);
    if (!parent) return nullptr;
  }
  // All data is set while the item belongs to no tree, so none of these writes raises itemChanged.
  auto* item = new QTreeWidgetItem;
  item->setData(0, KeyRole, key);
  item->setData(0, TextRole, text);
  item->setData(0, Qt::DisplayRole, shownText(text));
  item->setData(0, ImageRole, image);
  item->setData(0, SelectedImageRole, selectedImage);
  item->setData(0, SeqRole, nextSeq_++);
  if (checkboxes_) {
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, CheckedRole, false);
  }
  applyIcon(item, false);
  if (parent)
    parent->addChild(item);
  else
    addTopLevelItem(item);
  if (!key.isEmpty()) byKey_.insert(key, item);
  return item;
}

QTreeWidgetItem* KeyedTree::insert(const QString& parentKey, int index, const QString& key, const QString& text,
                                   const QString& image) {
  // add() makes all the checks and appends the node; what follows only moves it. The serial number
  // stays, so keys() still lists the node by when it was added, not by where it stands.
  QTreeWidgetItem* item = add(parentKey, key, text, image);
  if (!item) return nullptr;
  QTreeWidgetItem* parent = item->parent();
  const int count = parent ? parent->childCount() : topLevelItemCount();
  // count includes the new node. With three older children it is 4: index 3 or more, or a negative
  // one, leaves the node last, while index 1 takes it from row 3 and puts it back at row 1.
  if (index < 0 || index >= count - 1) return item;
  // Taken out and put back, so the key is registered again after the removal forgets it.
  if (parent) {
    parent->takeChild(count - 1);
    parent->insertChild(index, item);
  } else {
    takeTopLevelItem(count - 1);
    insertTopLevelItem(index, item);
  }
  if (!key.isEmpty()) byKey_.insert(key, item);
  return item;
}

bool KeyedTree::remove(const QString& key) {
  QTreeWidgetItem* item = node(key);
  if (!item) return false;
  delete item;  // forget() runs from rowsAboutToBeRemoved
  return true;
}

void KeyedTree::forget(QTreeWidgetItem* item) {
  if (!item) return;
  for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
  const QString key = keyOf(item);
  // The entry goes only if it points to this very item, so another node registered under the same
  // key would keep its own.
  if (!key.isEmpty() && byKey_.value(key) == item) byKey_.remove(key);
}

QTreeWidgetItem* KeyedTree::node(const QString& key) const {
  if (key.isEmpty()) return nullptr;
  return byKey_.value(key, nullptr);
}

QString KeyedTree::keyOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, KeyRole).toString() : QString();
}

QString KeyedTree::textOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, TextRole).toString() : QString();
}

int KeyedTree::nodeCount() const {
  int n = 0;
  // The iterator wants a non-const tree, though nothing is changed here. Nodes without a key are
  // counted too, so the result can be larger than the size of keys().
  for (QTreeWidgetItemIterator it(const_cast<KeyedTree*>(this)); *it; ++it) ++n;
  return n;
}

QStringList KeyedTree::keys() const {
  // The hash yields its items in no useful order, so they are sorted by the serial number that
  // add() gave them.
  std::vector<QTreeWidgetItem*> items;
  items.reserve(byKey_.size());
  for (QTreeWidgetItem* item : byKey_) items.push_back(item);
  std::sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return a->data(0, SeqRole).toULongLong() < b->data(0, SeqRole).toULongLong();
  });
  QStringList out;
  out.reserve(static_cast<qsizetype>(items.size()));
  for (const QTreeWidgetItem* item : items) out << keyOf(item);
  return out;
}

QString KeyedTree::nodeText(const QString& key) const { return textOf(node(key)); }

bool KeyedTree::setNodeText(const QString& key, const QString& text) {
  QTreeWidgetItem* item = node(key);
  if (!item) return false;
  // Both roles are written together: nodeText() reads the first, the user sees the second.
  item->setData(0, TextRole, text);
  item->setData(0, Qt::DisplayRole, shownText(text));
  return true;
}

QString KeyedTree::nodeImage(const QString& key) const {
  const QTreeWidgetItem* item = node(key);
  return item ? item->data(0, ImageRole).toString() : QString();
}

QString KeyedTree::nodeSelectedImage(const QString& key) const {
  const QTreeWidgetItem* item = node(key);
  return item ? item->data(0, SelectedImageRole).toString() : QString();
}

bool KeyedTree::setNodeImage(const QString& key, const QString& image, const QString& selectedImage) {
  QTreeWidgetItem* item = node(key);
  if (!item) return false;
  item->setData(0, ImageRole, image);
  item->setData(0, SelectedImageRole, selectedImage);
  applyIcon(item, item == currentItem());
  return true;
}

// Chooses the picture for one node: the selected image when the node is current and has one, else
// the normal image. With "clsdfold" and "openfold" the node shows "openfold" only while current.
// An unknown name yields a null icon and so clears the picture. Setting the icon raises
// itemChanged, which onItemChanged() must let pass.
void KeyedTree::applyIcon(QTreeWidgetItem* item, bool current) {
  QString name = item->data(0, ImageRole).toString();
  const QString selected = item->data(0, SelectedImageRole).toString();
  if (current && !selected.isEmpty()) name = selected;
  item->setIcon(0, images_.icon(name));
}

bool KeyedTree::isNodeExpanded(const QString& key) const {
  const QTreeWidgetItem* item = node(key);
  return item && item->isExpanded();
}

bool KeyedTree::setNodeExpanded(const QString& key, bool expanded) {
  QTreeWidgetItem* item = node(key);
  if (!item) return false;
  item->setExpanded(expanded);
  return true;
}

QString KeyedTree::parentKey(const QString& key) const {
  const QTreeWidgetItem* item = node(key);
  // The parent of a top-level item is null, which keyOf() turns into an empty string. A parent
  // that was added without a key gives the same answer.
  return item ? keyOf(item->parent()) : QString();
}

QStringList KeyedTree::childKeys(const QString& key) const {
  QStringList out;
  // Children without a key appear as empty strings, so positions in the list match the rows.
  if (key.isEmpty()) {
    for (int i = 0; i < topLevelItemCount(); ++i) out << keyOf(topLevelItem(i));
    return out;
  }
  if (const QTreeWidgetItem* item = node(key))
    for (int i = 0; i < item->childCount(); ++i) out << keyOf(item->child(i));
  return out;
}

QStringList KeyedTree::siblingKeys(const QString& key) const {
  const QTreeWidgetItem* item = node(key);
  if (!item) return {};
  // Top-level items have no parent item to ask, so the list of the top level is used.
  if (!item->parent()) return childKeys(QString());
  QStringList out;
  for (int i = 0; i < item->parent()->childCount(); ++i) out << keyOf(item->parent()->child(i));
  return out;
}

QString KeyedTree::selectedKey() const { return keyOf(currentItem()); }

bool KeyedTree::select(const QString& key) {
  QTreeWidgetItem* item = node(key);
  if (!item) return false;
  // This raises currentItemChanged, which swaps the icons of the old and the new node.
  setCurrentItem(item);
  scrollToItem(item);
  return true;
}

// Switching on starts every node unticked; switching off discards the ticks, so they do not come
// back later.
void KeyedTree::setCheckboxes(bool on) {
  if (on == checkboxes_) return;
  checkboxes_ = on;
  // Each write below raises itemChanged; the flag keeps onItemChanged() from reporting them as
  // ticks by the user.
  settingChecks_ = true;
  for (QTreeWidgetItemIterator it(this); *it; ++it) {
    if (on) {
      (*it)->setCheckState(0, Qt::Unchecked);
      (*it)->setData(0, CheckedRole, false);
    } else {
      (*it)->setData(0, Qt::CheckStateRole, QVariant());
      (*it)->setData(0, CheckedRole, QVariant());
    }
  }
  settingChecks_ = false;
}

bool KeyedTree::isNodeChecked(const QString& key) const {
  const QTreeWidgetItem* item = node(key);
  return item && checkboxes_ && item->checkState(0) == Qt::Checked;
}

bool KeyedTree::setNodeChecked(const QString& key, bool checked) {
  QTreeWidgetItem* item = node(key);
  if (!item || !checkboxes_) return false;
  settingChecks_ = true;
  // The record is kept equal to the visible state. Otherwise a later change of text or icon would
  // look like a tick and emit nodeChecked.
  item->setData(0, CheckedRole, checked);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  settingChecks_ = false;
  return true;
}

// itemChanged comes for a change of any role, so a tick is recognised by the check state differing
// from CheckedRole.
void KeyedTree::onItemChanged(QTreeWidgetItem* item, int column) {
  if (settingChecks_ || column != 0 || !checkboxes_) return;
  const bool checked = item->checkState(0) == Qt::Checked;
  if (item->data(0, CheckedRole).toBool() == checked) return;  // some other change
  // Recorded before the signal goes out. This write raises itemChanged once more, and that nested
  // call finds both states equal and returns.
  item->setData(0, CheckedRole, checked);
  emit nodeChecked(keyOf(item), checked);
}

}  // namespace ui
