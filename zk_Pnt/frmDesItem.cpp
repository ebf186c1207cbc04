// The item editor of the designer window: the captions of the whole window, its start-up,
// the item list, the option rules and storing, adding and deleting an item.
#include "zk_Pnt/frmDesPrev.h"
#include "db/Error.h"

#include "print/Color.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlItemEdit.h"
#include "zk_Pnt/mdlPnt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace zk_Pnt {

namespace {

const char* const kVariableKeys[9] = {"ZkTabName", "ZkCompName", "ZkUserName", "ZkDateNow",   "ZkTimeNow",
                                      "ZkPage",    "ZkPageTotle", "ZkRecNo",   "ZkRecAccount"};
const int kVariableCaptions[9] = {506, 504, 508, 509, 510, 511, 512, 513, 514};


QString numberText(double v) { return QString::number(v); }

}  // namespace

QWidget* FrmDesPrev::buildItemTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout(tab);
  g->setVerticalSpacing(2);
  g->setHorizontalSpacing(6);

  LblYs = new QLabel(tab);
  cboVarNo = new QComboBox(tab);
  cboVarNo->setMinimumContentsLength(30);
  cmdNew = new QPushButton(tab);
  cmdAdjust = new QPushButton(tab);
  CmdDel = new QPushButton(tab);
  auto* top = new QHBoxLayout;
  top->addWidget(LblYs);
  top->addWidget(cboVarNo, 1);
  top->addWidget(cmdNew);
  top->addWidget(cmdAdjust);
  top->addWidget(CmdDel);
  g->addLayout(top, 0, 0, 1, 3);

  auto* types = new QHBoxLayout;
  typeGroup = new QButtonGroup(tab);
  for (int i = 0; i < 4; ++i) {
    OptType[i] = new QRadioButton(tab);
    typeGroup->addButton(OptType[i], i);
    types->addWidget(OptType[i]);
  }
  types->addSpacing(12);
  bandGroup = new QButtonGroup(tab);
  for (int i = 0; i < 3; ++i) {
    optTabType[i] = new QRadioButton(tab);
    bandGroup->addButton(optTabType[i], i);
    types->addWidget(optTabType[i]);
  }
  types->addStretch(1);
  g->addLayout(types, 1, 0, 1, 3);

  // Left: the content, or the reference boxes in its place.
  auto* left = new QVBoxLayout;
  lblContent = new QLabel(tab);
  txtCaption = new QPlainTextEdit(tab);
  txtCaption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtCaption->setFixedHeight(48);
  CboFunction_c = new QComboBox(tab);
  CboFunction_c->setEditable(true);
  CboFunction = new QComboBox(tab);
  CboFunction->setEditable(true);
  CboFunction->setEnabled(false);
  CboFunction_c->hide();
  CboFunction->hide();
  left->addWidget(lblContent);
  left->addWidget(txtCaption);
  left->addWidget(CboFunction_c);
  left->addWidget(CboFunction);
  auto* options = new QGridLayout;
  chkSource = new QCheckBox(tab);
  chkRecord = new QCheckBox(tab);
  chkText = new QCheckBox(tab);
  chkDataFrame = new QCheckBox(tab);
  chkPrint = new QCheckBox(tab);
  chkSum1 = new QCheckBox(tab);
  chkSum2 = new QCheckBox(tab);
  chkSummaryLine = new QCheckBox(tab);
  summaryGroup = new QButtonGroup(tab);
  for (int i = 0; i < 2; ++i) {
    optSummaryLine[i] = new QRadioButton(tab);
    summaryGroup->addButton(optSummaryLine[i], i);
  }
  options->addWidget(chkSource, 0, 0);
  options->addWidget(chkRecord, 0, 1);
  options->addWidget(chkText, 0, 2);
  options->addWidget(chkDataFrame, 1, 0);
  options->addWidget(chkPrint, 1, 1);
  options->addWidget(chkSum1, 1, 2);
  options->addWidget(chkSum2, 1, 3);
  auto* limit = new QHBoxLayout;
  limit->addWidget(chkSummaryLine);
  limit->addWidget(optSummaryLine[0]);
  limit->addWidget(optSummaryLine[1]);
  limit->addStretch(1);
  options->addLayout(limit, 2, 0, 1, 4);
  left->addLayout(options);
  left->addStretch(1);
  g->addLayout(left, 2, 0, 2, 1);

  // Right: the corners with the colour swatch, the text group, the line group.
  Frame5 = new QGroupBox(tab);
  auto* corners = new QGridLayout(Frame5);
  corners->setContentsMargins(6, 4, 6, 4);
  corners->setVerticalSpacing(2);
  auto corner = [&](QLineEdit*& box, const char* name, int row, int col) {
    box = new QLineEdit(Frame5);
    box->setFixedWidth(60);
    limitKeys(box, 8, true);
    enterMovesOn(box);
    corners->addWidget(new QLabel(QString::fromLatin1(name), Frame5), row, col);
    corners->addWidget(box, row, col + 1);
  };
  corner(txtX1, "X1", 0, 0);
  corner(txtY1, "Y1", 0, 2);
  corner(txtX2, "X2", 1, 0);
  corner(txtY2, "Y2", 1, 2);
  LinColor = new QFrame(Frame5);

  LinColor->setAutoFillBackground(true);
  LinColor->setCursor(Qt::PointingHandCursor);
  LinColor->setFixedHeight(4);
  LinColor->installEventFilter(this);
  corners->addWidget(LinColor, 2, 0, 1, 4);
  g->addWidget(Frame5, 2, 1);

  Frame3 = new QGroupBox(tab);
  auto* textGroup = new QGridLayout(Frame3);
  textGroup->setContentsMargins(6, 4, 6, 4);
  lblAlign = new QLabel(Frame3);
  cboAlign = new QComboBox(Frame3);
  cboDataFormat = new QComboBox(Frame3);
  cboDataFormat->setEditable(true);
  cboDataFormat->addItems({QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                           QStringLiteral("0.0000"), QStringLiteral("###,###,###.##")});
  cboDataFormat->setCurrentIndex(-1);
  CmdFont = new QPushButton(Frame3);
  textGroup->addWidget(lblAlign, 0, 0);
  textGroup->addWidget(cboAlign, 0, 1);
  textGroup->addWidget(cboDataFormat, 1, 0);
  textGroup->addWidget(CmdFont, 1, 1);
  g->addWidget(Frame3, 3, 1);

  auto* lineGroup = new QGridLayout;
  lblLineForm = new QLabel(tab);
  cboLineStyle = new QComboBox(tab);
  lblLineWidth = new QLabel(tab);
  Txtlinewidth = new QLineEdit(tab);
  Txtlinewidth->setFixedWidth(50);
  enterMovesOn(Txtlinewidth);
  for (QLabel* l : {lblLineForm, lblLineWidth}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  lineGroup->addWidget(lblLineForm, 0, 0);
  lineGroup->addWidget(cboLineStyle, 0, 1);
  lineGroup->addWidget(lblLineWidth, 1, 0);
  lineGroup->addWidget(Txtlinewidth, 1, 1);
  g->addLayout(lineGroup, 2, 2, 2, 1);
  g->setColumnStretch(0, 1);
  connectItemRules();
  return tab;
}

void FrmDesPrev::connectItemRules() {
  connect(cboVarNo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (filling_) return;
    if (itemTyped_) {
      // Asked with the item being typed in front; a new item added fills the list anew.
      const int count = cboVarNo->count();
      filling_ = true;
      cboVarNo->setCurrentIndex(shownEntry_);
      filling_ = false;
      if (!mayLeaveItem() || cboVarNo->count() != count) return;
      filling_ = true;
      cboVarNo->setCurrentIndex(i);
      filling_ = false;
    }
    cboVarNo_Click(i);
  });
  connect(cmdNew, &QPushButton::clicked, this, [this] { saveItem(1); });
  connect(cmdAdjust, &QPushButton::clicked, this, [this] {
    saveItem(2);
    cboVarNo->setFocus();
  });
  connect(CmdDel, &QPushButton::clicked, this, &FrmDesPrev::CmdDel_Click);
  connect(CmdFont, &QPushButton::clicked, this, &FrmDesPrev::CmdFont_Click);
  for (int i = 0; i < 4; ++i)
    connect(OptType[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptType_Click(i);
    });
  for (int i = 0; i < 3; ++i)
    connect(optTabType[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) updateDataFrameOption();
    });
  connect(chkDataFrame, &QCheckBox::toggled, this, &FrmDesPrev::chkDataFrame_Click);
  connect(chkRecord, &QCheckBox::toggled, this, &FrmDesPrev::chkRecord_Click);
  connect(chkSource, &QCheckBox::toggled, this, &FrmDesPrev::chkSource_Click);
  connect(chkSum1, &QCheckBox::toggled, this, [this] { chkSum_Click(1); });
  connect(chkSum2, &QCheckBox::toggled, this, [this] { chkSum_Click(2); });
  connect(CboFunction_c, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { CboFunction->setCurrentIndex(i); });
  connect(Txtlinewidth, &QLineEdit::editingFinished, this, &FrmDesPrev::Txtlinewidth_LostFocus);
}

void FrmDesPrev::setDesignerCaptions() {
  auto t = [](int id) { return getResText(id); };
  setWindowTitle(t(552) + t(532));
  lblTitle->setText(t(552) + t(533));
  CmdP->setText(t(529) + QStringLiteral("(&L)"));
  CmdN->setText(t(530) + QStringLiteral("(&N)"));
  cmdDesign->setText(t(533) + QStringLiteral("(&D)"));
  cmdPrint->setText(t(532) + QStringLiteral("(&P)"));
  cmdSet->setText(t(528) + QStringLiteral("(&S)"));
  CmdCancel->setText(t(534) + QStringLiteral(">>"));
  cmdClose->setText(t(534) + QStringLiteral(">>"));
  lblPos0->setText(t(535) + QStringLiteral(":"));
  cmdTabAdd->setText(t(709) + QStringLiteral("(&A)"));
  cmdTabChg->setText(t(710) + QStringLiteral("(&C)"));
  cmdTabDel->setText(t(526) + QStringLiteral("(&D)"));
  cmdTabChg2->setText(t(552) + t(525));
  cmdNew->setText(t(524));
  cmdAdjust->setText(t(525));
  CmdDel->setText(t(526));
  cmdlist[0]->setText(t(631));
  cmdlist[1]->setText(t(532) + t(531));
  SSTab1->setTabText(0, t(551));
  SSTab1->setTabText(1, t(582));
  SSTab1->setTabText(2, t(554) + t(533));
  lblWidth->setText(t(492));
  lblHeight->setText(t(493));
  lblMaxRows->setText(t(707));
  lblMaxCols->setText(t(706));
  lblPageRow->setText(t(548));
  lblRowHeight->setText(t(549));
  lblLeft->setText(t(494));
  lblTop->setText(t(496));
  lblRight->setText(t(495));
  lblBottom->setText(t(497));
  lblTable->setText(t(506));
  lblTabType->setText(t(703));
  lblRow->setText(t(541));
  chkNoPage->setText(t(632));
  chkLabel->setText(t(705));
  chkSendLine->setText(t(633));
  chkThisPage->setText(t(719));
  Frame5->setTitle(t(717) + t(535) + QStringLiteral("(Unit:mm)"));
  LblYs->setText(t(554));
  lblContent->setText(t(556));
  lblAlign->setText(t(571));
  chkSource->setText(t(557));
  chkRecord->setText(t(558));
  chkText->setText(t(561));
  chkDataFrame->setText(t(562));
  chkPrint->setText(t(563));
  chkSummaryLine->setText(t(718));
  optSummaryLine[0]->setText(t(559));
  optSummaryLine[1]->setText(t(560));
  CmdFont->setText(t(520));
  lblLineWidth->setText(t(574));
  lblLineForm->setText(t(573));
  for (int i = 0; i < 3; ++i) optTabType[i]->setText(t(564 + i));
  for (int i = 0; i < 4; ++i) OptType[i]->setText(t(567 + i));
  chkSum1->setText(t(713));
  chkSum2->setText(t(711));
}

void FrmDesPrev::initDesigner() {
  PntState& s = state();
  s.zoom = 1.0;
  SSTab1->setCurrentIndex(0);
  if (s.myPower1 > 1) {
    cmdDesign->setEnabled(true);
    cmdDesign_Click();
    const bool full = s.myPower1 == 3;
    for (QWidget* w : QList<QWidget*>{txtTabType, txtName, cmdTabAdd, cmdTabChg, cmdTabDel}) w->setEnabled(full);
  } else {
    cmdDesign->setEnabled(false);
    picDesign->hide();
  }
  try {
    CboFunction_c->clear();
    CboFunction->clear();
    for (int i = 0; i < 9; ++i) {
      CboFunction_c->addItem(getResText(kVariableCaptions[i]));
      CboFunction->addItem(QString::fromLatin1(kVariableKeys[i]));
    }
    for (const FunctionRow& r : s.functionTable) {
      CboFunction_c->addItem(r.display);
      CboFunction->addItem(r.key);
    }
    for (const FieldRow& r : s.fieldList) {
      CboFunction_c->addItem(r.caption);
      CboFunction->addItem(r.field);
    }
    if (!loadFormatPage()) return;
    loadFormatItems();
    if (s.myPower1 > 1) {
      filling_ = true;
      List1Tag = fillFormatList(List1, QStringLiteral("tPntDes"), QStringLiteral("fName"));
      List1->setCurrentRow(List1Tag);
      filling_ = false;
    }
    if (s.myPower1 < 2) return;
    const PaperMeasures m = measurePaper();
    LabPrinter->setText(m.deviceName.isEmpty() ? s.printerName : m.deviceName);
    lblPaperSize->setText(getPaperSizeName());
    const QFont f = CmdFont->font();
    itemFont.name = f.family();
    itemFont.size = int16_t(std::lround(f.pointSizeF() > 0 ? f.pointSizeF() : 9));
    itemFont.bold = f.bold() ? -1 : 0;
    itemFont.italic = f.italic() ? -1 : 0;
    itemFont.underline = f.underline() ? -1 : 0;
    itemFont.strikethru = f.strikeOut() ? -1 : 0;
    txtX1->setText(QStringLiteral("0.0"));
    txtY1->setText(QStringLiteral("0.0"));
    txtX2->setText(QStringLiteral("0.0"));
    txtY2->setText(QStringLiteral("0.0"));
    optTabType[0]->setChecked(true);
    showPageSettings();
    fillItemList();
    cboAlign->clear();
    cboAlign->addItems({getResText(597), getResText(598), getResText(599)});
    cboAlign->setCurrentIndex(0);
    cboLineStyle->clear();
    for (int id = 281; id <= 285; ++id) cboLineStyle->addItem(getResText(id));
    cboLineStyle->setCurrentIndex(0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: initDesigner: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
  }
}

void FrmDesPrev::fillItemList() {
  filling_ = true;
  cboVarNo->clear();
  cboVarNo->addItems(zk_Pnt::fillItemList());
  cboVarNo->setCurrentIndex(0);
  filling_ = false;
  cboVarNo_Click(0);
}

QString FrmDesPrev::entryHead(int index) const { return cboVarNo->itemText(index).left(40).trimmed(); }

int16_t FrmDesPrev::itemType() const {
  const int id = typeGroup->checkedId();
  return int16_t(id < 0 ? 0 : id + 1);
}

void FrmDesPrev::setSwatch(uint32_t colour) {
  swatch_ = colour;
  QPalette p = LinColor->palette();
  p.setColor(QPalette::Window, print::vbColor(colour));
  LinColor->setPalette(p);
}

bool FrmDesPrev::mayLeaveItem() {
  if (!itemTyped_) return true;
  switching_ = true;
  const bool go = confirmDropInput();
  switching_ = false;
  if (pageTyped_) setInputTyped();  // the page settings typed are still to be stored
  if (go) itemTyped_ = false;
  return go;
}

void FrmDesPrev::cboVarNo_Click(int index) {
  shownEntry_ = index;
  if (index <= 0) {
    txtCaption->clear();
    for (QCheckBox* c : {chkRecord, chkPrint, chkSource, chkSummaryLine, chkDataFrame, chkText}) c->setChecked(false);
    setSwatch(0);
    OptType[0]->setChecked(true);
    selectedLabel = 0;
  } else {
    currentItemId = entryItemId(cboVarNo->itemText(index));
    db::Recordset& rs = formatItems();
    bool found = formatItemsOpen() && rs.RecordCount() > 0;
    if (found) {
      rs.MoveFirst();
      found = rs.Find(QStringLiteral("fID = %1").arg(currentItemId)) && !rs.EOF_();
    }
    if (!found) {
      pntMsgBox(QStringLiteral("该项目元素已不存在！"), ui::vbExclamation);
      return;
    }
    showItemFields();
    ItemLabel* now = itemControl(selectedLabel);
    if (!now || now->property("tag").toInt() != currentItemId) {
      for (int16_t i = 1; i <= itemControlCount(); ++i) {
        if (Label1[size_t(i)] && Label1[size_t(i)]->property("tag").toInt() == currentItemId) {
          selectItemControl(i);
          break;
        }
      }
    }
  }
  cmdNew->setEnabled(index == 0);
  cmdAdjust->setEnabled(index > 0);
  CmdDel->setEnabled(index > 0);
  // What the fields show now is the item as stored (also where the focus was).
  itemTyped_ = false;
  if (!pageTyped_) setInputSaved();
}

void FrmDesPrev::OptType_Click(int index) {
  if (index == 3) {
    chkSource->setChecked(false);
    chkText->setChecked(false);
    chkText->setEnabled(false);
    chkDataFrame->setChecked(false);
    chkDataFrame->setEnabled(false);
    optTabType[2]->setChecked(true);
  }
  const bool text = index == 0;
  chkSum1->setEnabled(text);
  chkSum2->setEnabled(text);
  if (!text) {
    chkSum1->setChecked(false);
    chkSum2->setChecked(false);
  }
  chkSource->setEnabled(index == 0 || index == 3);
  chkRecord->setEnabled(index == 0 || index == 3);
  Frame3->setVisible(text);
  const bool drawn = index == 1 || index == 2;
  for (QWidget* w : QList<QWidget*>{cboLineStyle, Txtlinewidth, lblLineForm, lblLineWidth}) w->setVisible(drawn);
  if (index == 3) return;
  chkText->setEnabled(text);
  if (text) {
    txtCaption->clear();
  } else {
    chkSource->setChecked(false);
    if (vb::Val(Txtlinewidth->text()) == 0) Txtlinewidth->setText(QStringLiteral("1"));
    const QString content = txtCaption->toPlainText();
    if (content.isEmpty() || content == getResText(568) || content == getResText(569) || content == getResText(570))
      txtCaption->setPlainText(getResText(567 + index));
  }
  updateDataFrameOption();
}

void FrmDesPrev::updateDataFrameOption() {
  const bool frame = itemType() == 3 && optTabType[2]->isChecked();
  if (!frame) chkDataFrame->setChecked(false);
  chkDataFrame->setEnabled(frame);
}

void FrmDesPrev::chkDataFrame_Click() {
  if (chkDataFrame->isChecked()) {
    setSwatch(0xFF8080);
    chkPrint->setChecked(true);
    chkPrint->setEnabled(false);
  } else {
    chkPrint->setEnabled(true);
  }
}

void FrmDesPrev::chkRecord_Click() {
  const bool picture = itemType() == 4;
  if (chkRecord->isChecked()) {
    chkSource->setChecked(true);
    optTabType[2]->setChecked(true);
  } else {
    if (picture) chkSource->setChecked(false);
    chkSum1->setChecked(false);
    chkSum2->setChecked(false);
  }
  if (picture) {
    const bool refs = chkRecord->isChecked();
    CboFunction_c->setVisible(refs);
    CboFunction->setVisible(refs);
    txtCaption->setVisible(!refs);
  }
}

void FrmDesPrev::chkSource_Click() {
  const bool on = chkSource->isChecked();
  CboFunction_c->setVisible(on);
  CboFunction->setVisible(on);
  txtCaption->setVisible(!on);
  if (!on) chkRecord->setChecked(false);
  if (itemType() == 4) {
    if (chkSource->isChecked()) chkRecord->setChecked(true);
    const bool refs = chkRecord->isChecked();
    CboFunction_c->setVisible(refs);
    CboFunction->setVisible(refs);
    txtCaption->setVisible(!refs);
  }
}

void FrmDesPrev::chkSum_Click(int which) {
  QCheckBox* self = which == 1 ? chkSum1 : chkSum2;
  if (!self->isChecked()) return;
  if (!chkRecord->isChecked()) chkRecord->setChecked(true);
  chkSummaryLine->setChecked(true);
  optSummaryLine[which == 1 ? 1 : 0]->setChecked(true);
  (which == 1 ? chkSum2 : chkSum1)->setChecked(false);
}

void FrmDesPrev::Txtlinewidth_LostFocus() {
  bool isNumber = false;
  const double v = Txtlinewidth->text().trimmed().toDouble(&isNumber);
  if (!isNumber || v <= 0) Txtlinewidth->setText(QStringLiteral("1"));
}

void FrmDesPrev::showItemFields() {
  const ItemFields f = zk_Pnt::showItemFields();
  const vb::Variant& width = formatItems()[QStringLiteral("flinewidth")];
  cboLineStyle->setCurrentIndex(f.flinestyle);
  Txtlinewidth->setText(width.isNull() ? QString() : numberText(f.flinewidth));
  if (f.fType >= 1 && f.fType <= 4) OptType[f.fType - 1]->setChecked(true);
  if (f.fTabType >= 0 && f.fTabType <= 2) optTabType[f.fTabType]->setChecked(true);
  cboAlign->setCurrentIndex(f.falign);
  chkText->setChecked(f.ftabed != 0);
  chkSummaryLine->setChecked(f.FAutoSize > 0);
  summaryGroup->setExclusive(false);
  optSummaryLine[0]->setChecked(f.FAutoSize == 1);
  optSummaryLine[1]->setChecked(f.FAutoSize == 2);
  summaryGroup->setExclusive(true);
  chkPrint->setChecked(f.notPrinted);
  chkRecord->setChecked(f.fRecord != 0);
  chkDataFrame->setChecked(f.fDataFrame != 0);
  txtX1->setText(numberText(f.fX1));
  txtY1->setText(numberText(f.fY1));
  txtX2->setText(numberText(f.fX2));
  txtY2->setText(numberText(f.fY2));
  chkSource->setChecked(f.fSource != 0);
  // The item's own colour, whether or not it is printed.
  setSwatch(f.colour);
  if (f.fType == 1 || f.fType == 4) {
    itemFont = f.font;
    if (f.fSource == 1) {
      CboFunction_c->show();
      CboFunction->show();
      txtCaption->hide();
      cboDataFormat->setCurrentText(f.fFormat);
      QString key, caption, value;
      if (systemVariableValue(f.ftext, key, caption, value) > 0) {
        CboFunction->setCurrentText(key);
        CboFunction_c->setCurrentText(caption);
      } else {
        CboFunction->setCurrentText(f.ftext);
        CboFunction_c->setCurrentText(f.ftextName);
      }
    } else {
      txtCaption->show();
      CboFunction_c->hide();
      CboFunction->hide();
      txtCaption->setPlainText(f.ftext);
    }
  } else {
    txtCaption->setPlainText(f.ftext);
  }
  chkText->setChecked(f.ftabed != 0);
  chkSum1->setChecked(f.fTabSum == 1);
  chkSum2->setChecked(f.fTabSum == 2);
}

ItemFields FrmDesPrev::storeItemFields() {
  if (vb::Val(txtX2->text()) < vb::Val(txtX1->text())) {
    const QString t = txtX1->text();
    txtX1->setText(txtX2->text());
    txtX2->setText(t);
  }
  if (vb::Val(txtY2->text()) < vb::Val(txtY1->text())) {
    const QString t = txtY1->text();
    txtY1->setText(txtY2->text());
    txtY2->setText(t);
  }
  if (itemType() == 2) {
    if (std::fabs(vb::Val(txtX2->text()) - vb::Val(txtX1->text())) <= 0.4) txtX2->setText(txtX1->text());
    else if (std::fabs(vb::Val(txtY2->text()) - vb::Val(txtY1->text())) <= 0.4) txtY2->setText(txtY1->text());
  }
  ItemFields f;
  f.fType = itemType();
  f.fTabType = int16_t(std::max(0, bandGroup->checkedId()));
  f.ftabed = chkText->isChecked() ? 1 : 0;
  f.notPrinted = chkPrint->isChecked();
  f.fRecord = chkRecord->isChecked() ? 1 : 0;
  f.fDataFrame = chkDataFrame->isChecked() ? 1 : 0;
  f.fSource = chkSource->isChecked() ? 1 : 0;
  f.FAutoSize = !chkSummaryLine->isChecked() ? 0 : optSummaryLine[1]->isChecked() ? 2 : 1;
  f.fX1 = vb::Val(txtX1->text());
  f.fX2 = vb::Val(txtX2->text());
  f.fY1 = vb::Val(txtY1->text());
  f.fY2 = vb::Val(txtY2->text());
  if (f.fType == 1 || f.fType == 4) {
    f.falign = int16_t(std::max(0, cboAlign->currentIndex()));
    if (f.fSource == 1) {
      f.ftext = CboFunction->currentText();
      f.ftextName = CboFunction_c->currentText();
    } else {
      f.ftext = txtCaption->toPlainText();
      if (f.fType == 4 && !QFileInfo::exists(f.ftext))
        ui::MsgBox(getResText(550) + f.ftext + getResText(620) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
    }
  } else {
    f.ftext = txtCaption->toPlainText();
    f.flinewidth = vb::Val(Txtlinewidth->text());
    f.flinestyle = int16_t(std::max(0, cboLineStyle->currentIndex()));
  }
  f.fFormat = cboDataFormat->currentText();
  f.font = itemFont;
  f.colour = swatch_;
  f.fTabSum = chkSum1->isChecked() ? 1 : chkSum2->isChecked() ? 2 : 0;
  return f;
}

void FrmDesPrev::saveItem(int16_t mode) {
  const int entry = cboVarNo->currentIndex();
  if (entry < 0) return;
  const int16_t type = itemType();
  if (type == 0) {
    ui::MsgBox(getResText(629), ui::vbExclamation, windowTitle());
    return;
  }
  if (type == 1) {
    if (chkSource->isChecked() && CboFunction->currentText().isEmpty()) {
      ui::MsgBox(getResText(626), ui::vbExclamation, windowTitle());
      return;
    }
    if (!chkSource->isChecked() && txtCaption->toPlainText().isEmpty()) {
      ui::MsgBox(getResText(627), ui::vbExclamation, windowTitle());
      return;
    }
  }
  const QString ask = getResText(537) + QStringLiteral(": ") +
                      (mode == 1 ? getResText(528) + getResText(555)
                                 : getResText(525) + getResText(554) + QStringLiteral(" [") + entryHead(entry) +
                                       QStringLiteral("]")) +
                      QStringLiteral(" ?");
  if (pntMsgBox(ask, ui::vbQuestion + ui::vbOKCancel) != ui::vbOK) return;
  CmdDel->setVisible(true);
  try {
    const ItemFields fields = storeItemFields();
    const int32_t id = zk_Pnt::saveItem(mode, fields, currentItemId, windowTitle());
    if (id != 0) {
      itemTyped_ = false;
      if (!pageTyped_) setInputSaved();
      if (mode == 1) {
        fillItemList();
        rebuildItemControls(0);
      } else {
        rebuildItemControls(selectedLabel);
      }
    }
  } catch (const std::exception& e) {
    // What the table did not take is shown nowhere: the list and the page are read again.
    std::fprintf(stderr, "zk_Pnt: saveItem: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
    if (formatItemsOpen()) formatItems().CancelUpdate();
    loadFormatItems();
    fillItemList();
    rebuildItemControls(0);
  }
  state().zoom = vb::Val(Combo1->currentText()) / 100.0;
}

void FrmDesPrev::CmdDel_Click() {
  const int entry = cboVarNo->currentIndex();
  if (entry <= 0) return;
  if (pntMsgBox(getResText(625) + QStringLiteral(" [") + entryHead(entry) + QStringLiteral("] ?"),
                ui::vbQuestion + ui::vbOKCancel) != ui::vbOK)
    return;
  const int16_t shown = selectedLabel;
  QStringList entries;
  for (int i = 0; i < cboVarNo->count(); ++i) entries << cboVarNo->itemText(i);
  try {
    if (!deleteItem(entries, entry)) return;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: CmdDel_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
    return;
  }
  filling_ = true;
  cboVarNo->removeItem(entry);
  cboVarNo->setCurrentIndex(0);
  filling_ = false;
  cboVarNo_Click(0);
  if (ItemLabel* label = itemControl(shown)) label->hide();
  imgObj->hide();
  cmdlist_Click(0);
  CmdDel->setEnabled(false);
}

void FrmDesPrev::CmdFont_Click() {
  QFont initial(itemFont.name);
  initial.setPointSize(std::max<int>(1, itemFont.size));
  initial.setBold(itemFont.bold != 0);
  initial.setItalic(itemFont.italic != 0);
  initial.setUnderline(itemFont.underline != 0);
  initial.setStrikeOut(itemFont.strikethru != 0);
  const std::optional<QFont> chosen = ui::getFont(initial, getResText(520));
  if (!chosen) return;
  itemFont.name = chosen->family();
  itemFont.size = int16_t(std::lround(chosen->pointSizeF()));
  itemFont.bold = chosen->bold() ? -1 : 0;
  itemFont.italic = chosen->italic() ? -1 : 0;
  itemFont.underline = chosen->underline() ? -1 : 0;
  itemFont.strikethru = chosen->strikeOut() ? -1 : 0;
  ui::Form::noteTyped(CmdFont);  // the font picked stands for typing
}

void FrmDesPrev::chooseItemColour() {
  const std::optional<QColor> chosen = ui::getColor(print::vbColor(swatch_));
  if (!chosen) return;
  setSwatch(print::vbRGB(chosen->red(), chosen->green(), chosen->blue()));
  ui::Form::noteTyped(CmdFont);
}

}  // namespace zk_Pnt
