/*
 * Puts the grid's rules between user input and Qt's table view. The selection model asks the grid
 * before the current cell moves, and after a refusal it also drops the selection calls that
 * follow, until the view ends the gesture on the next key press, mouse press or release. Keys go
 * through the grid's filter before the table view sees them, and the delegate is told which event
 * was filtered in case it opens an editor. Tab order and the corner heading are handled here too.
 */
#include "grid/GridView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include "grid/Grid.h"
#include "grid/GridDelegate.h"

namespace grid {

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, Grid& grid)
    : QItemSelectionModel(model, &grid), grid_(grid) {}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  if (!quiet_) {
    const QModelIndex cur = currentIndex();
    // The grid is asked only about a move between two different valid cells; placing the first
    // current cell or clearing it goes through unasked.
    if (index.isValid() && cur.isValid() && index != cur &&
        !grid_.allowMove(cur.column() + 1, cur.row() + 1, index.column() + 1, index.row() + 1)) {
      refused_ = true;
      return;
    }
  }
  // Cleared before the base call, which may itself call select() and would be turned away by a
  // refusal still standing.
  refused_ = false;
  QItemSelectionModel::setCurrentIndex(index, command);
}

void GridSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  if (refused_) return;
  QItemSelectionModel::select(index, command);
}

void GridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) {
  if (refused_) return;
  QItemSelectionModel::select(selection, command);
}

// Calls the base class directly and so skips the question to the grid. quiet_ also covers a
// setCurrentIndex made by a slot while this move is under way.
void GridSelectionModel::moveQuietly(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  quiet_ = true;
  refused_ = false;
  QItemSelectionModel::setCurrentIndex(index, command);
  quiet_ = false;
}

GridView::GridView(Grid& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
  // The corner cell (row 0, column 0) shows its text like the other headings.
  if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) corner->installEventFilter(this);
}

bool GridView::eventFilter(QObject* watched, QEvent* e) {
  auto* corner = qobject_cast<QAbstractButton*>(watched);
  if (corner && corner->parent() == this && e->type() == QEvent::Paint) {
    const QString text = grid_.sheet().text(0, 0);
    if (!text.isEmpty()) {
      QStyleOptionHeader opt;
      opt.initFrom(corner);
      // The corner button is disabled (it selects nothing); its heading reads as the others do.
      opt.state = QStyle::State_Enabled | QStyle::State_Raised;
      opt.palette = horizontalHeader()->palette();
      opt.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
      opt.rect = corner->rect();
      opt.position = QStyleOptionHeader::OnlyOneSection;
      opt.text = text;
      opt.textAlignment = Qt::AlignCenter;
      QPainter painter(corner);
      corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
      // Returning true keeps the button from painting over the heading; with no text the button
      // paints itself as usual.
      return true;
    }
  }
  return QTableView::eventFilter(watched, e);
}

void GridView::commitOpenEditor() {
  if (!editor_) return;
  // Closing reaches the delegate's destroyEditor, which clears editor_, so a local copy is used
  // for both calls.
  QWidget* e = editor_;
  commitData(e);
  closeEditor(e, QAbstractItemDelegate::NoHint);
  editor_ = nullptr;
}

void GridView::keyPressEvent(QKeyEvent* e) {
  if (auto* sel = qobject_cast<GridSelectionModel*>(selectionModel())) sel->endGesture();
  if (state() == EditingState) {  // a key the editor passed on; the editor reported it
    QTableView::keyPressEvent(e);
    return;
  }
  if (e->matches(QKeySequence::Copy)) {
    grid_.ClipboardCopy(grid_.SelectedBlock());
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    // In other modes the paste key is still consumed, but nothing is pasted.
    if (grid_.operationMode() == Grid::Normal || grid_.operationMode() == Grid::RowMode) grid_.ClipboardPaste();
    return;
  }
  QChar replacement;
  auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
  switch (grid_.filterKey(e, &replacement)) {
    case Grid::KeyDropped:
      return;
    case Grid::KeyReplaced: {
      QKeyEvent again(QEvent::KeyPress, Qt::Key_unknown, e->modifiers(), QString(replacement));
      // If this key opens an editor, the table view sends the same event on to it, and the
      // delegate knows it by its address. The mark must be cleared afterwards, because a later
      // event could occupy the same address.
      if (delegate) delegate->setForwardedKey(&again);
      QTableView::keyPressEvent(&again);
      if (delegate) delegate->setForwardedKey(nullptr);
      return;
    }
    default:
      break;
  }
  // Enter stays away from the table view; the grid carries out its own move.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    grid_.SendEnterKey();
    return;
  }
  if (delegate) delegate->setForwardedKey(e);
  QTableView::keyPressEvent(e);
  if (delegate) delegate->setForwardedKey(nullptr);
}

void GridView::mousePressEvent(QMouseEvent* e) {
  if (auto* sel = qobject_cast<GridSelectionModel*>(selectionModel())) sel->endGesture();
  if (e->button() == Qt::RightButton) {
    const QModelIndex i = indexAt(e->position().toPoint());
    // Sent before the table view handles the press, so the current cell is still the old one. A
    // press outside the cells reports -1 for column and row.
    emit grid_.RightClick(2, i.isValid() ? i.column() + 1 : -1, i.isValid() ? i.row() + 1 : -1,
                          e->globalPosition().toPoint());
  }
  QTableView::mousePressEvent(e);
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
  QTableView::mouseReleaseEvent(e);
  // The refusal has to last through the base call, which may still select on release.
  if (auto* sel = qobject_cast<GridSelectionModel*>(selectionModel())) sel->endGesture();
}

// Tab past the last column goes to the first column of the next row: with 3 columns, row 0 column
// 2 leads to row 1 column 0. Without a current cell, and for other actions, the table view
// decides.
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex cur = currentIndex();
  if ((action == MoveNext || action == MovePrevious) && cur.isValid()) {
    // Tab walks the shown cells row by row; past either end the grid reports Advance.
    const int cols = model()->columnCount(), rows = model()->rowCount();
    int c = cur.column(), r = cur.row();
    const int step = action == MoveNext ? 1 : -1;
    while (true) {
      c += step;
      if (c >= cols) {
        c = 0;
        ++r;
      } else if (c < 0) {
        c = cols - 1;
        --r;
      }
      if (r < 0 || r >= rows) {
        emit grid_.Advance(action == MoveNext);
        // Returning the current cell means no move. The loop ends here even if every remaining
        // cell is hidden, since each step goes one cell nearer the edge.
        return cur;
      }
      if (!grid_.ColHidden(c + 1) && grid_.ColWidth(c + 1) > 0 && !grid_.RowHidden(r + 1)) break;
    }
    return model()->index(r, c);
  }
  return QTableView::moveCursor(action, modifiers);
}

}  // namespace grid
