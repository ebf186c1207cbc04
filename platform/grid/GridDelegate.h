#pragma once
// Editors and drawing by cell type: a line edit with a byte limit for text, a line edit
// that takes only numbers with the cell's decimals, a date editor, a pick list; buttons
// are drawn and report their clicks; check boxes toggle in place.
#include <QStyledItemDelegate>
#include <QValidator>

namespace grid {

class Grid;

// Refuses input longer than a number of bytes of the Chinese code page.
class ByteLimitValidator : public QValidator {
 public:
  ByteLimitValidator(int maxBytes, QObject* parent) : QValidator(parent), max_(maxBytes) {}
  State validate(QString& input, int& pos) const override;

 private:
  int max_;
};

// A number with at most `decimals` decimals (any number when negative), typed as it grows
// ("-", "1." are on the way).
class NumberValidator : public QValidator {
 public:
  NumberValidator(int decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}
  State validate(QString& input, int& pos) const override;

 private:
  int decimals_;
};

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit GridDelegate(Grid& grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // The key event the view already reported, so the editor it opens does not report it again.
  void setForwardedKey(const QEvent* e) { forwarded_ = e; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  Grid& grid_;
  const QEvent* forwarded_ = nullptr;
};

}  // namespace grid
