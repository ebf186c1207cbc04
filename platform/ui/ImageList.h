#pragma once
// Small pictures looked up by name, as the trees and lists of the windows use them.
#include <QHash>
#include <QIcon>
#include <QStringList>

namespace ui {

class ImageList {
 public:
  // Adds or replaces a picture.
  void add(const QString& name, const QIcon& icon);
  // The picture of that name (exact letter case); a null icon when there is none.
  QIcon icon(const QString& name) const;
  bool contains(const QString& name) const { return icons_.contains(name); }
  QStringList names() const { return order_; }

  // The tree pictures of the windows: "clsdfold", "openfold", "mycomp", "ws", "yes", "no",
  // "male", "female", "lt". Needs a QGuiApplication.
  static ImageList standard();

 private:
  QHash<QString, QIcon> icons_;
  QStringList order_;
};

}  // namespace ui
