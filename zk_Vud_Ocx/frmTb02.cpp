/*
 * Adds a customer filter and a grid of seven fixed columns to the statistics frame of TbWindow.
 * loadOwn sets the columns up once, and listRows hides those a listing does not use, so the
 * figures stay in columns 5 to 7 and the chart's first data column never moves. The check box
 * chkCpList switches the product name column and lies over the foot of the chart, which is drawn
 * clear of it.
 */
#include "zk_Vud_Ocx/frmTb02.h"

#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace zk_Vud_Ocx {

namespace {

// One width per grid column, in the order of the headers in loadOwn.
constexpr double kWidths[7] = {7.25, 15.5, 8.12, 14.37, 9.25, 10.12, 9.62};

}  // namespace

frmTb02::frmTb02(QWidget* parent) : TbWindow(parent) {
  setObjectName(QStringLiteral("frmTb02"));
  setWindowTitle(QStringLiteral("销售利润统计"));
  cboInvType->addItems(
      {QStringLiteral("1.客户产品综合统计表"), QStringLiteral("2.客户利润统计表"), QStringLiteral("3.产品利润统计表")});
  chkKh[0] = new QCheckBox(QStringLiteral("客户类型"), fraRight);
  chkKh[1] = new QCheckBox(QStringLiteral("编号"), fraRight);
  chkKh[2] = new QCheckBox(QStringLiteral("单位"), fraRight);
  cboKhType = new QComboBox(fraRight);
  cboKhType->addItems({QStringLiteral("0-供销商"), QStringLiteral("1-供应商"), QStringLiteral("2-销售商"),
                       QStringLiteral("3-代销商"), QStringLiteral("===其它===")});
  txtKh[1] = new QLineEdit(fraRight);
  txtKh[2] = new QLineEdit(fraRight);
  limitKeys(txtKh[1], 20, false, vud().Language);
  limitKeys(txtKh[2], 80, false, vud().Language);
  // Entry 0 of txtKh stays null, because the customer kind is chosen in cboKhType; loops over
  // txtKh must start at 1.
  for (int i : {1, 2}) watchBox(txtKh[size_t(i)]);
  // A child of the window like the chart box, which compares the two positions in window
  // coordinates.
  chkCpList = new QCheckBox(QStringLiteral("显示[品名规格]"), this);
  // It stands on the chart's foot, where the chart writes its category labels.
  keepChartClearOf(chkCpList);
  place(chkKh[0], 60, 1680, 1150, 300);
  place(cboKhType, 1230, 1680, 1420, 315);
  place(chkKh[1], 60, 2070, 1150, 300);
  place(txtKh[1], 1230, 2070, 1420, 300);
  place(chkKh[2], 60, 2460, 1150, 300);
  place(txtKh[2], 1230, 2460, 1420, 300);
  place(cmdRefresh, 60, 2940, 2590, 390);
  labelCol_ = 3;
  firstDataCol_ = 5;

  connect(chkCpList, &QCheckBox::clicked, this, &frmTb02::chkCpList_Click);
  // clicked fires on ticking and unticking alike, so the focus moves to the partner box in both
  // cases.
  connect(chkKh[0], &QCheckBox::clicked, this, [this] { cboKhType->setFocus(); });
  for (int i : {1, 2}) connect(chkKh[size_t(i)], &QCheckBox::clicked, this, [this, i] { txtKh[size_t(i)]->setFocus(); });
  for (int i : {0, 1}) connect(chkCp[size_t(i)], &QCheckBox::clicked, this, [this, i] { txtCp[size_t(i)]->setFocus(); });
}

void frmTb02::loadOwn() {
  Grid1->setMaxCols(7);
  const QStringList headers{QStringLiteral("编号"), QStringLiteral("客户"), QStringLiteral("编码"), QStringLiteral("产品"),
                            QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("销售毛利")};
  for (int c = 1; c <= 7; ++c) {
    Grid1->SetText(c, 0, headers[c - 1]);
    Grid1->setColWidth(c, kWidths[c - 1]);
  }
  cboKhType->setCurrentIndex(0);
}

void frmTb02::cboInvType_Click() {
  // Listing 1 has no product columns, so the box has nothing to switch there. The chart is
  // repainted at once because its free height depends on the box, and a query without rows would
  // not refill it.
  chkCpList->setVisible(cboInvType->currentIndex() != 1);
  MSChart1->update();
  cmdList_Click();
}

void frmTb02::chkCpList_Click() {
  // Works on the rows already listed, without a new query.
  if (cboInvType->currentIndex() != 1) Grid1->setColHidden(4, !chkCpList->isChecked());
}

void frmTb02::addOwnFilter(TbFilter& f) const {
  f.byKhKind = chkKh[0]->isChecked();
  f.khKind = cboKhType->currentIndex();
  f.byKhCode = chkKh[1]->isChecked();
  f.khCode = txtKh[1]->text();
  f.byKhName = chkKh[2]->isChecked();
  f.khName = txtKh[2]->text();
}

void frmTb02::listRows(const TbFilter& f) {
  const int listing = std::max(cboInvType->currentIndex(), 0);
  const bool names = chkCpList->isChecked();
  // Shown columns, label column and current column by listing.
  Grid1->setColHidden(1, listing != 0);
  Grid1->setColHidden(2, listing == 2);
  Grid1->setColHidden(3, listing == 1);
  Grid1->setColHidden(4, listing == 1 || !names);
  labelCol_ = listing == 1 ? 2 : 3;
  const TbTable t = listSales(listing, f);
  Grid1->setMaxRows(int(t.rows.size()));
  // At least one row keeps the block valid for an empty listing.
  const int rows = std::max(Grid1->MaxRows(), 1);
  const grid::CellRange numbers = grid::CellRange::block(5, 1, 7, rows);
  Grid1->setCellType(numbers, grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(numbers, 2);
  // Must follow the setting for columns 5 to 7, which it overrides for the quantity column. Text
  // that is no number gives 0 places.
  Grid1->setTypeFloatDecimalPlaces(grid::CellRange::block(5, 1, 5, rows),
                                   int(vb::Val(getSqlValue(QStringLiteral("SELECT fSysDeciSl FROM tVUD_InvSys")))));
  fillGrid(t);
  // The first visible column of the listing, as a hidden one would be a poor place for the active
  // cell.
  Grid1->SetActiveCell(listing == 0 ? 1 : listing == 1 ? 2 : 3, 1);
}

void frmTb02::cmdRefresh_Click() {
  const QString caption = windowTitle();
  if (!confirmRefresh(QStringLiteral("tVUD_KhTj_Bak"), QStringLiteral("[销售统计库]"))) return;
  // ran stays false when runExclusive does not call the body; then no result is reported.
  bool ran = false, ok = false;
  QString error;
  runExclusive(
      [&] {
        ran = true;
        ui::WaitCursor wait;
        ok = refreshSalesArchive(&error);
      },
      caption);
  if (!ran) return;
  if (ok)
    ui::MsgBox(QStringLiteral("本期统计数据已经成功刷新写入到[销售统计库]！"), ui::vbInformation, caption);
  else
    ui::MsgBox(caption + QStringLiteral("错误：") + error, ui::vbExclamation);
}

void frmTb02::layoutOwn() {
  // Its right edge on the grid's, its bottom on the grid's top.
  const int gridRight = ui::pxToTwips(Grid1->geometry().right() + 1), gridTop = ui::pxToTwips(Grid1->y());
  place(chkCpList, gridRight - 2000, gridTop - 300, 2000, 300);
  chkCpList->raise();
}

void openTb02Window(const WindowRequest& request) {
  frmTb02 f;
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("myState"), Qt::CaseInsensitive) == 0) f.myState = uint8_t(vb::CInt(value));
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
