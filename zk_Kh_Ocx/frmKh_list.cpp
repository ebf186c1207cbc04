// The card window's list: its model over the list recordset, the columns, the sort, the
// counts and the current row.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>
#include <cmath>

namespace zk_Kh_Ocx {

namespace {

// A text column of the sort: pinyin order; dates keep their own.
bool isTextColumn(const QString& c) { return c.compare(QLatin1String("CompDate"), Qt::CaseInsensitive) != 0; }

}  // namespace

// Fields are looked up again here against whatever recordset is already held, so columns and
// recordset can be set in either order. The reset is needed because the number of columns may
// change.
void CardListModel::setColumns(std::vector<Column> cols) {
  beginResetModel();
  cols_ = std::move(cols);
  mapFields();
  endResetModel();
}

// The model only borrows the recordset. Its owner must pass nullptr here before freeing it, as
// openCardList and Form_Unload do. Null leaves an empty list with its columns still in place.
void CardListModel::setRecordset(db::Recordset* rs) {
  beginResetModel();
  rs_ = rs;
  // Only the first block of rows is announced to the view; canFetchMore and fetchMore bring in the
  // rest as the view asks for them.
  loaded_ = rs ? int(std::min<long>(rs->RecordCount(), kBlock)) : 0;
  mapFields();
  endResetModel();
}

// A column the recordset lacks gets -1, which data() shows as blank cells. With no recordset every
// column gets -1.
void CardListModel::mapFields() {
  fieldIndex_.clear();
  for (const Column& c : cols_) fieldIndex_.push_back(rs_ ? rs_->fieldIndex(c.field) : -1);
}

// The new record is counted at the end, so all rows not yet announced are announced with it. With
// 200 rows loaded and 501 records, rows 200 to 500 are inserted in one step.
void CardListModel::rowAppended() {
  if (!rs_) return;
  const int n = int(rs_->RecordCount());
  if (loaded_ >= n) return;
  beginInsertRows({}, loaded_, n - 1);
  loaded_ = n;
  endInsertRows();
}

void CardListModel::rowChanged(int row) {
  if (row >= 0 && row < loaded_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// This lowers only the count of announced rows and leaves the recordset alone. Rows beyond loaded_
// are unknown to the view, so nothing is announced for them.
void CardListModel::rowRemoved(int row) {
  if (row < 0 || row >= loaded_) return;
  beginRemoveRows({}, row, row);
  --loaded_;
  endRemoveRows();
}

int CardListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : loaded_; }
int CardListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cols_.size()); }

QString CardListModel::cellText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  if (v.type() == vb::VarType::Date) return vb::Format(v, QStringLiteral("yyyy-mm-dd"));
  return v.toString();
}

QVariant CardListModel::data(const QModelIndex& idx, int role) const {
  // Cells come back blank while the recordset is editing, because reading another row would mean
  // moving off the record being edited.
  if (!rs_ || !idx.isValid() || role != Qt::DisplayRole || rs_->editing()) return {};
  const int f = fieldIndex_[size_t(idx.column())];
  if (f < 0) return {};
  // The recordset's current row stays where the window put it.
  db::Recordset& rs = *rs_;
  const long keep = rs.AbsolutePosition();
  // Model rows count from 0 and recordset positions from 1, so row 4 is read at position 5. The
  // move is skipped when the wanted row is already the current one.
  if (keep != idx.row() + 1) {
    auto* self = const_cast<db::Recordset*>(&rs);
    self->setAbsolutePosition(idx.row() + 1);
    QString t = cellText(rs[f]);
    // A position of zero or less names no row to go back to, so it is not restored.
    if (keep > 0) self->setAbsolutePosition(keep);
    return t;
  }
  return cellText(rs[f]);
}

QVariant CardListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return section < int(cols_.size()) ? cols_[size_t(section)].caption : QVariant();
}

bool CardListModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && rs_ && loaded_ < rs_->RecordCount();
}

void CardListModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  // The next block is capped at the record count, so the last one may be shorter than kBlock.
  const int n = int(std::min<long>(rs_->RecordCount(), loaded_ + kBlock));
  beginInsertRows({}, loaded_, n - 1);
  loaded_ = n;
  endInsertRows();
}

// The sort index is turned into column names by getOrderBy, and each column into the dialect's own
// expression. An empty result means the caller writes no Order by clause.
QString cardOrderBy(const db::Connection& conn, int index) {
  const QString order = getOrderBy(int16_t(index));
  if (order.isEmpty()) return {};
  QStringList cols;
  for (const QString& c : order.split(u',')) cols << (isTextColumn(c) ? conn.dialect().pinyin(c) : conn.dialect().orderBy(c));
  return cols.join(QLatin1String(", "));
}

void frmKh::getGridColSet() {
  std::vector<CardListModel::Column> cols;
  try {
    db::Recordset r = khConn().open(QStringLiteral(
        "select * from rptListDetail Where fTable='cards' And FieldSelected=1 And FieldType>-1 Order by fieldID"));
    const QString cap = QStringLiteral("FieldName_%1").arg(kh().Language == 1 ? 1 : 0);
    for (; !r.EOF_(); r.MoveNext())
      cols.push_back({r["FieldName"].toString(), r[cap].toString(), r["FieldGridWidth"].toDouble()});
  } catch (const db::Error& e) {
    qWarning("card window: list columns: %s", qUtf8Printable(e.message()));
  }
  // After a failed read this still runs, with the columns gathered up to then.
  model_->setColumns(cols);
  const int charPx = Grid1->fontMetrics().averageCharWidth();
  // Stored widths are in average characters plus 8 pixels of margin: 10 characters at 7 pixels
  // give 78. A width of zero or less leaves the grid's own width.
  for (int i = 0; i < int(cols.size()); ++i)
    if (cols[size_t(i)].width > 0) Grid1->setColumnWidth(i, int(cols[size_t(i)].width * charPx + 8));
  model_->setRecordset(rs_.get());
}

void frmKh::getGridColSave() {
  // At least 1, because the width is divided by it below.
  const int charPx = std::max(1, Grid1->fontMetrics().averageCharWidth());
  try {
    db::Connection& c = khConn();
    const auto& cols = model_->columns();
    for (int i = 0; i < int(cols.size()); ++i) {
      // The inverse of getGridColSet, kept to one decimal: 100 pixels at 7 per character give 92 /
      // 7 = 13.14, stored as 13.1.
      const double w = std::round(double(Grid1->columnWidth(i) - 8) / charPx * 10) / 10;
      c.execute(QStringLiteral("update rptListDetail set FieldGridWidth=? Where fTable='cards' And FieldName=?"),
                {w, cols[size_t(i)].field});
    }
  } catch (const db::Error& e) {
    msg(getResText(186) + e.message(), ui::vbExclamation);
  }
}

void frmKh::getTotleQty() {
  setPanel(2, getResText(62) + getResText(49) + ": " + QString::number(totleQty) + " " + getResText(66));
}

void frmKh::getSelectQty() {
  setPanel(3, getResText(63) + getResText(49) + ": " + QString::number(selectQty) + " " + getResText(66));
}

// Moves both counts by the same amount without asking the database; a negative n lowers them.
void frmKh::addCardQty(int n) {
  totleQty += n;
  selectQty += n;
  getTotleQty();
  getSelectQty();
}

void frmKh::refreshWithNotice() {
  ui::WaitCursor wait;
  if (isVisible()) msg(getResText(147), ui::vbInformation);
  refreshCardList();
}

void frmKh::refreshCardList() {
  // A count that cannot be read (the server gone) leaves the one shown.
  const QString total = getSqlValue("select count(*) from " + currentTable());
  if (!total.isEmpty()) totleQty = long(vb::Val(total));
  getTotleQty();
  openCardList();
}

// Rebuilds the list from listWhere, listParams and the chosen sort. The new recordset is opened
// before the old one is given up, so a lost connection can leave the shown list standing.
void frmKh::openCardList() {
  ui::WaitCursor wait;
  listStale_ = false;
  // A combo box without a choice reports -1, which is taken as the first sort.
  listOrderBy = cardOrderBy(khConn(), std::max(0, cboIndex->currentIndex()));
  QString sql = "select * from " + currentTable();
  if (!listWhere.isEmpty()) sql += " Where " + listWhere;
  if (!listOrderBy.isEmpty()) sql += " Order by " + listOrderBy;
  listError.clear();
  std::unique_ptr<db::Recordset> fresh;
  try {
    // listParams holds the values for the placeholders in listWhere, so the two must be changed
    // together.
    fresh = std::make_unique<db::Recordset>(khConn().open(sql, listParams));
  } catch (const db::Error& e) {
    listError = e.message();
    if (e.kind() == db::ErrorKind::Lost && rs_) {
      // The server cannot be reached: the list keeps the cards it shows.
      msg(e.message(), ui::vbExclamation);
      return;
    }
    // A condition the database refuses lists nothing: never all cards in its place.
    msg(getResText(950) + e.message(), ui::vbExclamation);
  }
  // The model must let go before the next line destroys the old recordset, or it would keep a
  // dangling pointer. If opening failed, fresh is null and the list ends up empty.
  model_->setRecordset(nullptr);
  rs_ = std::move(fresh);
  model_->setRecordset(rs_.get());
  selectQty = rs_ ? rs_->RecordCount() : 0;
  getSelectQty();
  if (selectQty > 0) {
    // The position is set before the row is selected: for row 0, onRowChanged then finds listPos_
    // already at 1 and returns early.
    setListPosition(1);
    Grid1->selectRow(0);
    // In state 1 the fields are not refilled, so what is typed there is not overwritten.
    if (CardState != 1) showCardInfo();
  } else {
    setListPosition(0);
    clearCardInfo();
  }
}

void frmKh::cboIndex_Click() {
  openCardList();
}

// Positions count from 1, and 0 stands for no current card. The panel shows any position given,
// but the recordset moves only to one within range, and not in state 1.
void frmKh::setListPosition(int pos) {
  listPos_ = pos;
  setPanel(4, getResText(64) + QString::number(pos) + getResText(66));
  if (rs_ && pos > 0 && pos <= rs_->RecordCount() && CardState != 1) rs_->setAbsolutePosition(pos);
}

void frmKh::onRowChanged(int row) {
  if (!rs_ || row < 0 || row >= rs_->RecordCount() || CardState == 1) return;
  if (row + 1 == listPos_) return;
  // The move is refused only when offerCardSave returns false and storeFailed is set. In the other
  // cases the new row becomes current.
  if (CardState == 2 && !saving && cardChanged && !offerCardSave() && storeFailed) {
    // The card that could not be stored stays current with what was typed.
    const QSignalBlocker hold(Grid1->selectionModel());
    Grid1->setCurrentIndex(model_->index(listPos_ - 1, Grid1->currentIndex().column()));
    return;
  }
  setListPosition(row + 1);
  // During a save the position follows the grid, but the fields are not reloaded; only the changed
  // flag is cleared.
  if (saving) {
    cardChanged = false;
    return;
  }
  showCardInfo();
}

}  // namespace zk_Kh_Ocx
