#pragma once
// The table views inside a Grid (the scrolling one and, with frozen columns, the one on
// its left) and the selection model they share, which asks the grid before the active
// cell moves.
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace grid {

class Grid;

class GridSelectionModel : public QItemSelectionModel {
  Q_OBJECT
 public:
  GridSelectionModel(QAbstractItemModel* model, Grid& grid);
  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
  void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

  // Moves without asking (code placing the active cell).
  void moveQuietly(const QModelIndex& index, QItemSelectionModel::SelectionFlags command);
  // A refused move also refuses the selection that comes with it, until the gesture ends.
  void endGesture() { refused_ = false; }

 private:
  Grid& grid_;
  bool quiet_ = false;
  bool refused_ = false;
};

class GridView : public QTableView {
  Q_OBJECT
 public:
  GridView(Grid& grid, QWidget* parent);

  void setOpenEditor(QWidget* editor) { editor_ = editor; }
  QWidget* openEditor() const { return editor_; }
  // Ends an open edit, keeping what was typed.
  void commitOpenEditor();
  void setBottomMargin(int px) { setViewportMargins(0, 0, 0, px); }
  using QTableView::moveCursor;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Grid& grid_;
  QPointer<QWidget> editor_;
};

}  // namespace grid
