/*
 * Presents the sheet to Qt's views and passes edits on to the grid. Reads come straight from the
 * sheet, with nothing cached here, while writes go through the grid, which decides what becomes of
 * them. Size changes are announced in two halves, aboutToResize before the sheet changes and
 * resized after it, with resizeKind_ remembering in between which kind was begun. Content changes
 * arrive in sheet coordinates through cellsChanged or everythingChanged and leave as Qt's signals
 * in model coordinates.
 */
#include "grid/GridModel.h"

#include <QBrush>
#include <QColor>

#include "grid/Grid.h"
#include "vb/Conv.h"

namespace grid {

GridModel::GridModel(Sheet& sheet, Grid& grid) : QAbstractTableModel(&grid), sheet_(sheet), grid_(grid) {}

// A table has no child rows, so a valid parent gives 0; the same holds for columns.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : sheet_.maxRows(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : sheet_.maxCols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const int col = index.column() + 1, row = index.row() + 1;
  // An index made before the sheet shrank can still be asked for; it gets an empty value instead
  // of a read past the sheet.
  if (col > sheet_.maxCols() || row > sheet_.maxRows()) return QVariant();
  switch (role) {
    case Qt::DisplayRole: {
      const CellType t = sheet_.cellType(col, row);
      if (t == CellType::CheckBox) return sheet_.style(col, row).checkText;
      // A button shows the caption from its style, or the cell's own text when that caption is
      // empty. The delegate's paint takes its label from here.
      if (t == CellType::Button) {
        const QString bt = sheet_.style(col, row).buttonText;
        return bt.isEmpty() ? sheet_.text(col, row) : bt;
      }
      return sheet_.shownText(col, row);
    }
    case Qt::EditRole: {
      // Numbers are edited without the padding of their decimals.
      const CellType t = sheet_.cellType(col, row);
      // A cell in error, or one whose value is not a number, falls through to its plain text.
      if (isNumeric(t) && !sheet_.isError(col, row)) {
        const vb::Variant v = sheet_.value(col, row);
        if (v.isNumeric()) return vb::numberText(v.toDouble());
      }
      return sheet_.text(col, row);
    }
    case Qt::TextAlignmentRole: {
      const Style st = sheet_.style(col, row);
      const HAlign a = st.alignment();
      const Qt::Alignment h = a == AlignRight ? Qt::AlignRight : a == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
      // Returned as an int because createEditor reads it back with toInt().
      return int(h | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole: {
      const Style st = sheet_.style(col, row);
      if (st.has(Style::FBackColor)) return QBrush(QColor::fromRgb(st.backColor));
      return QVariant();
    }
    case Qt::ForegroundRole: {
      const Style st = sheet_.style(col, row);
      if (st.has(Style::FForeColor)) return QBrush(QColor::fromRgb(st.foreColor));
      return QVariant();
    }
    case Qt::FontRole: {
      const Style st = sheet_.style(col, row);
      // Only a cell that sets some font attribute gets a font of its own; an empty value leaves
      // the view's font in force.
      if (!(st.mask &
            (Style::FBold | Style::FItalic | Style::FUnderline | Style::FStrike | Style::FFontSize | Style::FFontName)))
        return QVariant();
      return grid_.cellFont(col, row);
    }
    case Qt::CheckStateRole:
      if (sheet_.cellType(col, row) == CellType::CheckBox)
        return sheet_.number(col, row) != 0 ? Qt::Checked : Qt::Unchecked;
      // The value must be empty here, not Unchecked, or the base delegate would draw a check box
      // in ordinary cells.
      return QVariant();
    case CellTypeRole:
      return int(sheet_.cellType(col, row));
    case ButtonTextRole:
      return sheet_.style(col, row).buttonText;
    case MaxBytesRole:
      return sheet_.style(col, row).maxLen;
    case ComboListRole:
      return sheet_.style(col, row).comboList;
    case DecimalsRole: {
      const Style st = sheet_.style(col, row);
      // An integer cell answers 0 whatever its style says, which makes NumberValidator refuse the
      // point.
      return st.type == CellType::Integer ? 0 : int(st.decimals);
    }
    default:
      return QVariant();
  }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int col = index.column() + 1, row = index.row() + 1;
  if (role == Qt::CheckStateRole) {
    // The value passed in is ignored and the state is flipped, so setting Checked twice ends where
    // it began.
    grid_.toggleCheck(col, row);
    return true;
  }
  if (role != Qt::EditRole) return false;
  return grid_.commitUserEdit(col, row, value.toString());
}

// Cells that cannot be edited stay enabled and selectable, so they can still become the current
// cell. A check box is checkable but not editable, so it toggles in place and opens no editor.
// Static text and buttons get neither flag.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int col = index.column() + 1, row = index.row() + 1;
  if (!grid_.editable(col, row)) return f;
  const CellType t = sheet_.cellType(col, row);
  if (t == CellType::CheckBox) return f | Qt::ItemIsUserCheckable;
  if (t == CellType::StaticText || t == CellType::Button) return f;
  return f | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The other coordinate stays 0, the heading row or column: horizontal section 4 reads column 5
  // of row 0, vertical section 4 reads column 0 of row 5.
  const int col = orientation == Qt::Horizontal ? section + 1 : 0;
  const int row = orientation == Qt::Vertical ? section + 1 : 0;
  switch (role) {
    case Qt::DisplayRole: {
      // A header breaks its line at a carriage return; the header view only breaks at a line feed.
      QString t = sheet_.text(col, row);
      // The pair is replaced first; otherwise its carriage return would become a second line feed
      // and leave a blank line.
      t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
      return t;
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::FontRole: {
      const Style st = sheet_.style(col, row);
      if (!(st.mask & (Style::FBold | Style::FItalic | Style::FFontSize | Style::FFontName))) return QVariant();
      return grid_.cellFont(col, row);
    }
    case Qt::ForegroundRole: {
      const Style st = sheet_.style(col, row);
      if (st.has(Style::FForeColor)) return QBrush(QColor::fromRgb(st.foreColor));
      return QVariant();
    }
    default:
      return QVariant();
  }
}

// Must run while the sheet still has its old size, since rowCount and columnCount read it live.
// Growing from 10 to 12 rows announces rows 10 to 11 as inserted; shrinking from 10 to 7 announces
// rows 7 to 9 as removed. One insert or remove cannot cover both directions, so a change of both
// resets the model.
void GridModel::aboutToResize(int oldRows, int oldCols, int newRows, int newCols) {
  if (oldRows != newRows && oldCols != newCols) {
    resizeKind_ = 3;
    beginResetModel();
  } else if (oldRows != newRows) {
    resizeKind_ = 1;
    if (newRows > oldRows)
      beginInsertRows(QModelIndex(), oldRows, newRows - 1);
    else
      beginRemoveRows(QModelIndex(), newRows, oldRows - 1);
  } else if (oldCols != newCols) {
    resizeKind_ = 2;
    if (newCols > oldCols)
      beginInsertColumns(QModelIndex(), oldCols, newCols - 1);
    else
      beginRemoveColumns(QModelIndex(), newCols, oldCols - 1);
  } else {
    resizeKind_ = 0;
  }
}

// Needs the same four sizes as aboutToResize, because the end call must match the begin call.
void GridModel::resized(int oldRows, int oldCols, int newRows, int newCols) {
  switch (resizeKind_) {
    case 3:
      endResetModel();
      break;
    case 1:
      if (newRows > oldRows)
        endInsertRows();
      else
        endRemoveRows();
      break;
    case 2:
      if (newCols > oldCols)
        endInsertColumns();
      else
        endRemoveColumns();
      break;
    default:
      break;
  }
  resizeKind_ = 0;
}

// Splits a block that may include headings. Columns 0 to 3 and rows 0 to 5 refresh horizontal
// sections 0 to 2, vertical sections 0 to 4 and the cells of columns 1 to 3 and rows 1 to 5.
void GridModel::cellsChanged(int c1, int r1, int c2, int r2) {
  if (r1 == 0 && c2 >= 1) emit headerDataChanged(Qt::Horizontal, std::max(c1, 1) - 1, c2 - 1);
  if (c1 == 0 && r2 >= 1) emit headerDataChanged(Qt::Vertical, std::max(r1, 1) - 1, r2 - 1);
  c1 = std::max(c1, 1);
  r1 = std::max(r1, 1);
  c2 = std::min(c2, sheet_.maxCols());
  r2 = std::min(r2, sheet_.maxRows());
  // A block of headings alone ends here: with r1 and r2 both 0, r1 has been raised to 1 and lies
  // past r2.
  if (c2 < c1 || r2 < r1) return;
  emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

// Refreshes in place without a reset, so the selection and current cell survive. The tests keep an
// empty sheet from producing section or index -1.
void GridModel::everythingChanged() {
  if (sheet_.maxCols() > 0) emit headerDataChanged(Qt::Horizontal, 0, sheet_.maxCols() - 1);
  if (sheet_.maxRows() > 0) emit headerDataChanged(Qt::Vertical, 0, sheet_.maxRows() - 1);
  if (sheet_.maxCols() > 0 && sheet_.maxRows() > 0)
    emit dataChanged(index(0, 0), index(sheet_.maxRows() - 1, sheet_.maxCols() - 1));
}

}  // namespace grid
