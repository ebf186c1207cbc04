#pragma once
// The sheet seen by Qt's views: model row i is sheet row i + 1, model column j sheet
// column j + 1; the sheet's heading row and column are the header data.
#include <QAbstractTableModel>
#include <QFont>

#include "grid/Sheet.h"

namespace grid {

class Grid;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Roles { CellTypeRole = Qt::UserRole + 1, ButtonTextRole, MaxBytesRole, ComboListRole, DecimalsRole };

  GridModel(Sheet& sheet, Grid& grid);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setBaseFont(const QFont& f) { baseFont_ = f; }

  // Structure notices from the sheet, passed on as the view expects them.
  void aboutToResize(int oldRows, int oldCols, int newRows, int newCols);
  void resized(int oldRows, int oldCols, int newRows, int newCols);
  // Sheet coordinates; row 0 / column 0 refresh the headers.
  void cellsChanged(int c1, int r1, int c2, int r2);
  void everythingChanged();

 private:
  Sheet& sheet_;
  Grid& grid_;
  QFont baseFont_;
  int resizeKind_ = 0;  // 0 none, 1 rows, 2 columns, 3 reset
};

}  // namespace grid
