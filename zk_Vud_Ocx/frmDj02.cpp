#include "zk_Vud_Ocx/frmDj02.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudList.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace zk_Vud_Ocx {

namespace {

constexpr int kMinW = 9720, kMinH = 6900;

int numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? int(v.toDouble()) : int(vb::Val(v.toString()));
}
QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

const char* const kModeWords[] = {"查询", "新增", "修改", "删除", "审核", "反审核"};
const char* const kHeaders[frmDj02::kCols] = {"编码", "品名规格", "单位", "库存数", "实盘数", "数量", "参考价", "折扣率",
                                              "单价",  "金额",     "税率", "税额",   "",       "",     "结余数", "fID"};

}  // namespace

frmDj02::frmDj02(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmDj02"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeTw(kMinW, kMinH);

  cmdSave = new QPushButton(QStringLiteral("存盘"), this);
  cmdPrint1 = new QPushButton(QStringLiteral("表格打印"), this);
  cmdPrint2 = new QPushButton(QStringLiteral("样式打印"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出"), this);
  cmdGridSave = new QPushButton(QStringLiteral("样式保存"), this);
  DTPicker1 = new QDateEdit(this);
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  txtNo = new QLineEdit(this);
  txtNo->setMaxLength(20);
  txtHtDd2 = new QLineEdit(this);
  txtHtDd2->setMaxLength(20);
  cboHb = new QComboBox(this);
  cboZy = new QComboBox(this);
  cboZy->setEditable(true);
  cboJbr = new QComboBox(this);
  txtHbRate = new QLineEdit(QStringLiteral("1.0000"), this);
  txtHbRate->setMaxLength(8);
  lblCk = new QLabel(QStringLiteral("仓库1"), this);
  cboCk = new QComboBox(this);
  lblCk2 = new QLabel(QStringLiteral("仓库2"), this);
  cboCk2 = new QComboBox(this);
  lblKh = new QLabel(QStringLiteral("供应商"), this);
  lblAdd = new QLabel(QStringLiteral("送货地址"), this);
  cboInvType = new QComboBox(this);
  cboInvType->hide();
  chkTh = new QCheckBox(QStringLiteral("退货"), this);
  chkTh->hide();
  Grid2 = new grid::Grid(this);
  chkStop = new QCheckBox(QStringLiteral("中止！"), this);
  lblTax = new QLabel(QStringLiteral("税率"), this);
  txtTax = new QLineEdit(QStringLiteral("0.0000"), this);
  txtTax->setMaxLength(6);
  lblTax->hide();
  txtTax->hide();
  lblZkl = new QLabel(QStringLiteral("单价=参考价ｘ折扣"), this);
  txtZkl = new QLineEdit(QStringLiteral("1.0000"), this);
  txtZkl->setMaxLength(8);
  lblSum2 = new QLabel(QStringLiteral("参考金额"), this);
  txtSum2 = new QLineEdit(this);
  txtSum2->setReadOnly(true);
  txtSum = new QLineEdit(this);
  txtSum->setReadOnly(true);
  lblSsSf = new QLabel(QStringLiteral("实付金额"), this);
  txtSsSf = new QLineEdit(QStringLiteral("0.00"), this);
  txtSsSf->setMaxLength(12);

  int x = 60;
  for (QPushButton* b : {cmdGridSave, cmdSave, cmdPrint1, cmdPrint2, cmdQuit}) {
    place(b, x, 40, 1000, 360);
    x += 1040;
  }
  place(DTPicker1, 60, 480, 1500, 300);
  place(txtNo, 1640, 480, 1800, 300);
  place(txtHtDd2, 3520, 480, 1800, 300);
  place(cboHb, 5400, 480, 1000, 300);
  place(txtHbRate, 6440, 480, 900, 300);
  place(lblCk, 60, 860, 800, 300);
  place(cboCk, 900, 860, 1800, 300);
  place(lblCk2, 2800, 860, 800, 300);
  place(cboCk2, 3640, 860, 1800, 300);
  place(cboZy, 7400, 480, 1800, 300);
  place(cboJbr, 5500, 860, 1500, 300);
  place(lblKh, 60, 1240, 800, 300);
  place(lblAdd, 3640, 1240, 900, 300);
  place(Grid2, 0, 1640, kMinW - 120, 3800);
  place(chkStop, 60, 5520, 900, 300);
  place(lblTax, 1000, 5520, 500, 300);
  place(txtTax, 1520, 5520, 800, 300);
  place(lblZkl, 2400, 5520, 1800, 300);
  place(txtZkl, 4220, 5520, 800, 300);
  place(lblSum2, 5100, 5520, 900, 300);
  place(txtSum2, 6020, 5520, 1200, 300);
  place(txtSum, 7900, 5520, 1400, 300);
  place(lblSsSf, 6600, 5900, 1200, 300);
  place(txtSsSf, 7900, 5900, 1400, 300);
  lblZkl->hide();
  txtZkl->hide();

  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(1);
  setCancelButton(cmdQuit);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
  wireLines();
}

void frmDj02::cmdQuit_Click() { close(); }

bool frmDj02::getInvSet(int16_t type) {
  db::Recordset rs = vudConn().open(
      QStringLiteral("SELECT * FROM tVUD_InvSet WHERE fSetNo = ? AND fSetNoUse_ <> 1 ORDER BY fRowID"), {int(type)});
  if (rs.EOF_()) return false;
  setName = textOf(rs[QStringLiteral("fSetName")]);
  setAutoNo = textOf(rs[QStringLiteral("fSetAutoNo")]);
  setCkName1 = textOf(rs[QStringLiteral("fSetCkName1")]);
  setCkName2 = textOf(rs[QStringLiteral("fSetCkName2")]);
  setTjType = int16_t(numberOf(rs[QStringLiteral("fSetTjType")]));
  setKhType = int16_t(numberOf(rs[QStringLiteral("fSetKhType")]));
  setWlType = int16_t(numberOf(rs[QStringLiteral("fSetWlType")]));
  setZjType = int16_t(numberOf(rs[QStringLiteral("fSetZjType")]));
  setCkType1 = int16_t(numberOf(rs[QStringLiteral("fSetCkType1")]));
  setCkType2 = int16_t(numberOf(rs[QStringLiteral("fSetCkType2")]));
  setCrType1 = int16_t(numberOf(rs[QStringLiteral("fSetCrType1")]));
  setDjType1 = int16_t(numberOf(rs[QStringLiteral("fSetDjType1")]));
  setDjType2 = int16_t(numberOf(rs[QStringLiteral("fSetDjType2")]));
  setHb = uint8_t(numberOf(rs[QStringLiteral("fSetHb_")]));
  setHbSl = uint8_t(numberOf(rs[QStringLiteral("fSetHbSl_")]));
  setKc = uint8_t(numberOf(rs[QStringLiteral("fSetKc_")]));
  setJy = uint8_t(numberOf(rs[QStringLiteral("fSetJy_")]));
  setDjBack = uint8_t(numberOf(rs[QStringLiteral("fSetDjBack_")]));
  setDjDd = uint8_t(numberOf(rs[QStringLiteral("fSetDjDd_")]));
  return true;
}

void frmDj02::layoutBillGrid() {
  const bool count = invType == 4;
  for (int c = 1; c <= kCols; ++c) Grid2->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
  if (count) {
    Grid2->SetText(4, 0, QStringLiteral("帐面数"));
    Grid2->SetText(6, 0, QStringLiteral("盈亏数"));
    Grid2->setLock(6, -1, true);
  } else {
    Grid2->setColHidden(5, true);
  }
  Grid2->setColHidden(8, true);
  lblZkl->setVisible(setDjType2 == 5);
  txtZkl->setVisible(setDjType2 == 5);
  txtZkl->setEnabled(editable());
  if (editable()) {
    if (count) Grid2->setFormula(6, -1, QStringLiteral("E#-D#"));
    if (setDjType2 == 5) Grid2->setFormula(9, -1, QStringLiteral("G#*H#"));
    Grid2->setFormula(10, -1, QStringLiteral("F#*I#"));
    if (Action == 1) Grid2->setColHidden(15, true);
  } else if (count) {
    Grid2->setFormula(5, -1, QStringLiteral("F#+D#"));
  }
  if (setHbSl == 0) {
    Grid2->setColHidden(11, true);
    Grid2->setColHidden(12, true);
  }
  if (setKc == 0 && !count) Grid2->setColHidden(4, true);
  if (setJy == 0) Grid2->setColHidden(15, true);
  if (setDjType1 == -1) {
    Grid2->setColHidden(7, true);
    lblSum2->hide();
    txtSum2->hide();
  }
  if (editable()) {
    Grid2->setOperationMode(grid::Grid::Normal);
    for (int c : {3, 4, 7, 10, 12}) Grid2->setLock(c, -1, true);
  } else {
    Grid2->setOperationMode(3);
  }
  Grid2->setColHidden(16, true);
}

void frmDj02::applyInvSys() {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT * FROM tVUD_InvSys"));
  if (rs.EOF_()) return;
  autoApprove = uint8_t(numberOf(rs[QStringLiteral("fSysAuto1")]));
  printAfterSave = uint8_t(numberOf(rs[QStringLiteral("fSysAuto2")]));
  taxWay = uint8_t(numberOf(rs[QStringLiteral("fSysTaxWay")]));
  if (editable()) {
    if (taxWay != 0) {
      txtTax->setText(QString::number(rs[QStringLiteral("fSysTaxRate")].toDouble(), 'f', 4));
      txtTax->show();
      lblTax->show();
      // Way 1 adds the tax on the amount; any other way finds it inside the amount.
      Grid2->setFormula(12, -1, taxWay == 1 ? QStringLiteral("J#*K#") : QStringLiteral("J#*K#/(1+K#)"));
    } else {
      txtTax->setText(QStringLiteral("0"));
      txtTax->hide();
      lblTax->hide();
      Grid2->setColHidden(11, true);
      Grid2->setColHidden(12, true);
    }
  }
  const int sl = numberOf(rs[QStringLiteral("fSysDeciSl")]);
  const int dj = numberOf(rs[QStringLiteral("fSysDeciDj")]);
  for (int c : {4, 5, 6, 15}) Grid2->setTypeFloatDecimalPlaces(c, -1, sl);
  for (int c : {7, 9}) Grid2->setTypeFloatDecimalPlaces(c, -1, dj);
  // Paid/received box: only with quick entry, a posting type with a customer, while approving
  // or adding with approval on save.
  txtSsSf->hide();
  lblSsSf->hide();
  lblSsSf->setText(setCrType1 == 1 ? QStringLiteral("实付金额") : setCrType1 == 2 ? QStringLiteral("实收金额") : QString());
  if (numberOf(rs[QStringLiteral("fSysAuto3")]) == 1 && !lblSsSf->text().isEmpty() && setWlType > 0 && setKhType >= 0 &&
      (Action == 4 || (Action == 1 && autoApprove == 1))) {
    txtSsSf->show();
    lblSsSf->show();
  }
  const QString bz1 = textOf(rs[QStringLiteral("fSysDjBz1")]), bz2 = textOf(rs[QStringLiteral("fSysDjBz2")]);
  if (bz1.isEmpty()) Grid2->setColHidden(13, true);
  else Grid2->SetText(13, 0, bz1);
  if (bz2.isEmpty()) Grid2->setColHidden(14, true);
  else Grid2->SetText(14, 0, bz2);
}

void frmDj02::fillWarehouseCombos() {
  // Each list keeps its own choice when the warehouse is still listed.
  auto fill = [](QComboBox* box, int16_t kind) {
    if (kind < 0) return;
    const QString was = box->currentText();
    fillCombo(QStringLiteral("SELECT fCkName, 0 AS aaa FROM tVUD_Ck") + getCkWhere(kind, QString()) +
                  QStringLiteral(" ORDER BY fCkCode"),
              *box, 0, false);
    box->setCurrentIndex(getListIndex(*box, was));
  };
  fill(cboCk, setCkType1);
  fill(cboCk2, setCkType2);
}

void frmDj02::fillSummaryCombo() {
  const QString was = cboZy->currentText();
  cboZy->clear();
  fillBriefCombo(*cboZy, QStringLiteral("2010"), false);
  cboZy->setEditText(was);
}

void frmDj02::clearBill() {
  DTPicker1->setDate(invType == 0 && vud().periodStart.isValid() ? vud().periodStart : QDate::currentDate());
  txtNo->clear();
  txtHtDd2->clear();
  Grid2->setMaxRows(0);
  Grid2->setMaxRows(1);
  chkStop->setChecked(false);
  txtSum->setText(QStringLiteral("0.00"));
  txtSum2->setText(QStringLiteral("0.00"));
  txtSsSf->setText(QStringLiteral("0.00"));
  cmdSave->setEnabled(true);
}

void frmDj02::Form_Load() {
  getInvSet(invType);
  db::Recordset rs = vudConn().open(
      QStringLiteral("SELECT fSetNo, fSetName FROM tVUD_InvSet WHERE fSetNo < 50 AND fSetNoUse_ <> 1 ORDER BY fRowID"));
  cboInvType->clear();
  for (; !rs.EOF_(); rs.MoveNext())
    cboInvType->addItem(QString::number(numberOf(rs[0])).leftJustified(3, QLatin1Char(' ')) + textOf(rs[1]));
  fillWarehouseCombos();
  fillSummaryCombo();
  if (Action == 1) txtZkl->setText(QStringLiteral("1.00"));
  else if (Action == 2) txtZkl->setText(QStringLiteral("0.00"));
  if (Action == 1) clearBill();
  layoutBillGrid();
  applyInvSys();
  colFlags.assign(size_t(kCols), false);
  const int t = invType < 0 ? -invType : invType;
  if (t == 1 || invType == 23 || invType == 21) lblAdd->setText(QStringLiteral("发货地址"));
  if (setKhType == -1) {
    lblKh->hide();
    lblAdd->hide();
  } else {
    lblKh->setText(setKhType == 1 ? QStringLiteral("供应商") : setKhType == 2 ? QStringLiteral("销售商") : QStringLiteral("客户"));
  }
  if (setCkType1 == -1) {
    cboCk->setCurrentIndex(-1);
    cboCk->hide();
    lblCk->hide();
  } else {
    lblCk->setText(setCkName1.isEmpty() ? QStringLiteral("仓库") : setCkName1);
  }
  if (setCkType2 == -1) {
    cboCk2->setCurrentIndex(-1);
    cboCk2->hide();
    lblCk2->hide();
  } else {
    lblCk2->setText(setCkName2.isEmpty() ? QStringLiteral("入库") : setCkName2);
  }
  QString caption;
  for (int i = 0; i < cboInvType->count(); ++i)
    if (int(vb::Val(cboInvType->itemText(i).left(3))) == invType) {
      cboInvType->setCurrentIndex(i);
      caption = cboInvType->itemText(i).mid(3);
      break;
    }
  setWindowTitle(caption + QString::fromUtf8(kModeWords[Action <= 5 ? Action : 0]));
  if (Action == 1) {
    DTPicker1->setDate(QDate::currentDate());
    chkStop->hide();
    if (printAfterSave == 1) cmdPrint1->setEnabled(false);
    cmdPrint2->setEnabled(false);
  }
  {
    const QString was = cboJbr->currentText();
    fillCombo(QStringLiteral("SELECT fName, 0 AS aa FROM tVUD_Yj_Jbr ORDER BY fCode"), *cboJbr, 0, false);
    cboJbr->setCurrentIndex(Action == 1 ? -1 : getListIndex(*cboJbr, was));
  }
  cmdSave->setEnabled(Action != 0);
  // The column widths are shared by every user: only the owner stores them.
  cmdGridSave->setEnabled(!vud().UserName.isEmpty() && vud().UserName == vud().ZgName);
  loadGridWidth(*Grid2);
  if (invType == 4) {
    if (Grid2->ColWidth(4) <= 5) Grid2->setColWidth(4, Grid2->ColWidth(6));
  }
  // Only adding and changing edit the head and the lines.
  for (QWidget* w : std::initializer_list<QWidget*>{DTPicker1, txtNo, txtHtDd2, cboZy, cboHb, txtHbRate, cboCk, cboCk2,
                                                    cboJbr})
    w->setEnabled(editable());
}

void frmDj02::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  if (isMinimized() || isMaximized()) return;
  if (ui::pxToTwips(width()) < kMinW || ui::pxToTwips(height()) < kMinH) setSizeTw(kMinW, kMinH);
}

void openDj02Window(const WindowRequest& request) {
  frmDj02 f;
  for (const auto& [name, value] : request.props) {
    if (name == QStringLiteral("Action")) f.Action = uint8_t(numberOf(value));
    else if (name == QStringLiteral("invType")) f.invType = int16_t(numberOf(value));
    else if (name == QStringLiteral("OldType")) f.OldType = int16_t(numberOf(value));
    else if (name == QStringLiteral("oldInvID")) f.oldInvID = numberOf(value);
    else if (name == QStringLiteral("JzState")) f.JzState = uint8_t(numberOf(value));
  }
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
