#pragma once
// A tree view whose nodes are found by key, as the windows' trees work: the code tables key
// their nodes "A" (root), "B<type>" and "C<code>"; the rights tree "A<code>" and "A<code>-<k>".
// Keys compare exactly. A node's text is kept exactly as given; a TAB in it ("code\tname")
// shows as blanks. Pictures come from the tree's image list by name.
#include "ui/ImageList.h"

#include <QTreeWidget>

namespace ui {

class KeyedTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit KeyedTree(QWidget* parent = nullptr);
  ~KeyedTree() override;

  void setImageList(const ImageList& images);
  const ImageList& imageList() const { return images_; }

  // Adds a node under the node parentKey, or at the top when parentKey is empty, after its
  // last child. Answers nullptr and adds nothing when key is already in use (callers that
  // place such a node elsewhere test for it) or when parentKey names no node. A node added
  // with an empty key cannot be found by key. The item belongs to the tree.
  [[nodiscard]] QTreeWidgetItem* add(const QString& parentKey, const QString& key,
                                     const QString& text, const QString& image = {},
                                     const QString& selectedImage = {});
  // The same, placed as child number index (0 first) of parentKey; an index out of range
  // places it last.
  [[nodiscard]] QTreeWidgetItem* insert(const QString& parentKey, int index, const QString& key,
                                        const QString& text, const QString& image = {});
  // Removes the node and all nodes under it; false when there is no such node.
  bool remove(const QString& key);
  // Removes every node.
  void clearNodes() { clear(); }

  QTreeWidgetItem* node(const QString& key) const;
  bool contains(const QString& key) const { return node(key) != nullptr; }
  static QString keyOf(const QTreeWidgetItem* item);
  static QString textOf(const QTreeWidgetItem* item);
  int nodeCount() const;
  // Every key in the order the nodes were added.
  QStringList keys() const;

  // Node properties by key; the getters answer empty/false for an unknown key and the
  // setters false.
  QString nodeText(const QString& key) const;
  bool setNodeText(const QString& key, const QString& text);
  QString nodeImage(const QString& key) const;
  QString nodeSelectedImage(const QString& key) const;
  bool setNodeImage(const QString& key, const QString& image, const QString& selectedImage = {});
  bool isNodeExpanded(const QString& key) const;
  bool setNodeExpanded(const QString& key, bool expanded);

  // Relations. parentKey answers "" for a top-level node; childKeys("") lists the top level.
  QString parentKey(const QString& key) const;
  QStringList childKeys(const QString& key) const;
  // The nodes under the same parent, this one included, in order.
  QStringList siblingKeys(const QString& key) const;

  // The current node ("" when none); select() makes a node current and shows it.
  QString selectedKey() const;
  bool select(const QString& key);

  // Check boxes on every node. Ticking by the user emits nodeChecked; setNodeChecked does not.
  void setCheckboxes(bool on);
  bool checkboxes() const { return checkboxes_; }
  bool isNodeChecked(const QString& key) const;
  bool setNodeChecked(const QString& key, bool checked);

 signals:
  void nodeClicked(const QString& key);
  void nodeDoubleClicked(const QString& key);
  void nodeChecked(const QString& key, bool checked);

 private:
  void applyIcon(QTreeWidgetItem* item, bool current);
  void forget(QTreeWidgetItem* item);
  void onItemChanged(QTreeWidgetItem* item, int column);

  ImageList images_;
  QHash<QString, QTreeWidgetItem*> byKey_;
  quint64 nextSeq_ = 0;
  bool checkboxes_ = false;
  bool settingChecks_ = false;
};

}  // namespace ui
