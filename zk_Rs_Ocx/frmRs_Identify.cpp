#include "zk_Rs_Ocx/frmRs_Identify.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Rs_Ocx/frmRs_Register.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const char* const kFilter[9] = {"工  号",   "姓  名",   "证件名",   "证件号",  "发证机关",
                                "发证时间", "有效时间", "费用性质", "培训费用"};
const char* const kPanel[9] = {"工  号：",   "姓  名：",   "证件名：",   "证件号：",  "发证机关：",
                               "发证时间：", "有效时间：", "费用性质：", "培训费用："};
constexpr int kFilterLimit[9] = {10, 10, 20, 20, 20, 0, 0, 20, 10};
constexpr int kPanelLimit[9] = {10, 10, 30, 20, 30, 0, 0, 20, 10};
const char* const kHeads[9] = {"工号",     "姓名",     "证件名",   "证件号码", "发证机关",
                               "发证时间", "有效时间", "费用性质", "培训费用"};
constexpr double kWidths[9] = {7.62, 7.62, 8.5, 14.25, 9.62, 7.75, 7.75, 7.62, 6.75};

bool isDate(int i) { return i == 5 || i == 6; }

bool numeric(const QString& text) {
  double v = 0;
  return vb::parseNumber(text, v);
}

// The name of the employee in service with that code; "" for one who has left (his code is
// no unknown one); nullopt for a code nobody has.
std::optional<QString> inServiceName(const QString& code) {
  db::Recordset r = rsConn().open(QStringLiteral("SELECT fName, fzt FROM tRsBasic WHERE fCode = ?"), {code});
  if (r.EOF_()) return std::nullopt;
  return vb::Val(r[1].toString()) == 1 ? r[0].toString() : QString();
}

void later(QLineEdit* box) {
  QTimer::singleShot(0, box, [box] {
    box->setFocus();
    box->selectAll();
  });
}

QString cellText(const vb::Variant& v) {
  if (v.isNull()) return {};
  if (v.type() == vb::VarType::Date) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  return v.toString();
}

}  // namespace

frmRs_Identify::frmRs_Identify(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_Identify"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("员工持证情况"));
  setSizeGripEnabled(true);

  fraTop = new QFrame(this);
  fraTop->setFrameShape(QFrame::StyledPanel);
  cmdAdd = registerButton(fraTop, QStringLiteral("新增(&A)"), 120, 60);
  cmdChg = registerButton(fraTop, QStringLiteral("修改(&C)"), 1150, 60);
  cmdDel = registerButton(fraTop, QStringLiteral("删除(&D)"), 2180, 60);
  cmdSeek = registerButton(fraTop, QStringLiteral("查询(&S)"), 0, 60);
  cmdPrint = registerButton(fraTop, QStringLiteral("打印(&P)"), 0, 60);
  cmdQuit = registerButton(fraTop, QStringLiteral("退出>>"), 0, 60);

  fraMiddle = new QFrame(this);
  fraMiddle->setFrameShape(QFrame::StyledPanel);
  DtpTime1 = registerDatePicker(fraMiddle);
  DTPTime2 = registerDatePicker(fraMiddle);
  DTPUser2 = registerDatePicker(fraMiddle);
  Label1 = new QLabel(QStringLiteral("-"), fraMiddle);
  Combo1 = new QComboBox(fraMiddle);
  Combo2 = new QComboBox(fraMiddle);
  Combo1->addItems(cardOperators());
  Combo2->addItems(cardOperators());
  for (int i = 0; i < 9; ++i) {
    const int col = i % 3, row = i / 3;
    const int x = 120 + col * 3850, y = 90 + row * 390, bx = x + 1150;
    Check1[size_t(i)] = new QCheckBox(QString::fromUtf8(kFilter[i]), fraMiddle);
    ui::place(Check1[size_t(i)], x, y, 1120, 300);
    if (i == 5) {
      ui::place(DtpTime1, bx, y, 1230, 300);
      ui::place(Label1, bx + 1245, y, 150, 300);
      ui::place(DTPTime2, bx + 1370, y, 1230, 300);
      continue;
    }
    if (i == 6) {
      ui::place(Combo1, bx, y, 700, 300);
      ui::place(DTPUser2, bx + 730, y, 1500, 300);
      continue;
    }
    Text4[size_t(i)] = new QLineEdit(fraMiddle);
    checkKeyLen(Text4[size_t(i)], kFilterLimit[i]);
    Text4[size_t(i)]->installEventFilter(this);
    if (i == 8) {
      ui::place(Combo2, bx, y, 700, 300);
      ui::place(Text4[8], bx + 730, y, 1500, 300);
      Text4[8]->setAlignment(Qt::AlignRight);
      Text4[8]->setText(QStringLiteral("0.00"));
    } else {
      ui::place(Text4[size_t(i)], bx, y, i == 0 ? 2220 : 2530, 300);
    }
  }
  cmdStaff = registerButton(fraMiddle, QStringLiteral("…"), 120 + 1150 + 2230, 90, 310, 300);
  cmdStaff->setToolTip(QStringLiteral("查找员工"));

  Grid1 = new grid::Grid(this);
  Grid1->setMaxCols(9);
  Grid1->setMaxRows(0);
  Grid1->setColWidth(0, 0);
  for (int c = 1; c <= 9; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(kHeads[c - 1]));
    Grid1->setColWidth(c, kWidths[c - 1]);
  }

  Pict = new QFrame(this);
  Pict->setFrameShape(QFrame::Box);
  Pict->setAutoFillBackground(true);
  fraPersonID = new QGroupBox(QStringLiteral("员工持证记录:"), Pict);
  ui::place(fraPersonID, 60, 30, 6900, 2640);
  DTPStart = registerDatePicker(fraPersonID);
  DTPUser = registerDatePicker(fraPersonID);
  for (int i = 0; i < 9; ++i) {
    const int col = i < 5 ? 0 : 1, row = i < 5 ? i : i - 5;
    const int x = 120 + col * 3420, y = 330 + row * 420;
    Label4[size_t(i)] = new QLabel(QString::fromUtf8(kPanel[i]), fraPersonID);
    Label4[size_t(i)]->installEventFilter(this);
    ui::place(Label4[size_t(i)], x, y, 1050, 300);
    if (isDate(i)) {
      ui::place(i == 5 ? DTPStart : DTPUser, x + 1080, y, 2100, 300);
      continue;
    }
    Text3[size_t(i)] = new QLineEdit(fraPersonID);
    checkKeyLen(Text3[size_t(i)], kPanelLimit[i], i == 8);
    Text3[size_t(i)]->installEventFilter(this);
    ui::place(Text3[size_t(i)], x + 1080, y, i == 0 ? 1800 : 2100, 300);
  }
  Text3[8]->setAlignment(Qt::AlignRight);
  cmdStaff2 = registerButton(fraPersonID, QStringLiteral("…"), 120 + 1080 + 1810, 330, 310, 300);
  cmdStaff2->setToolTip(QStringLiteral("查找员工"));
  // A click on the picker leaves a half-typed code in its box, unlooked-up.
  cmdStaff2->setFocusPolicy(Qt::TabFocus);
  cmdSave = registerButton(Pict, QStringLiteral("确定"), 4500, 2760, 1100);
  cmdSaveCancel = registerButton(Pict, QStringLiteral("取消>>"), 5750, 2760, 1100);
  Pict->resize(ui::twipsToPx(7020), ui::twipsToPx(3240));
  Pict->hide();

  const TagPanel tag = buildTagPanel(this, QStringLiteral("确定"));
  pictTag = tag.frame;
  Label4Name = tag.name;
  txtLblTag = tag.tag;
  cmdItemSel = tag.pick;
  cmdItem = tag.ok;
  cmdItemCancel = tag.cancel;

  setCancelButton(cmdQuit);
  setSizeTw(11800, 7200);
  // The panel's entry is the work; the search conditions and a label's brief type are not.
  trackInput();
  ignoreInput(fraMiddle);
  ignoreInput(pictTag);

  // --- events
  connect(cmdAdd, &QPushButton::clicked, this, &frmRs_Identify::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmRs_Identify::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmRs_Identify::cmdDel_Click);
  connect(cmdSeek, &QPushButton::clicked, this, &frmRs_Identify::cmdSeek_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_Identify::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdSave, &QPushButton::clicked, this, &frmRs_Identify::cmdSave_Click);
  connect(cmdSaveCancel, &QPushButton::clicked, this, &frmRs_Identify::cmdSaveCancel_Click);
  connect(cmdStaff, &QPushButton::clicked, this, &frmRs_Identify::cmdStaff_Click);
  connect(cmdStaff2, &QPushButton::clicked, this, &frmRs_Identify::cmdStaff2_Click);
  connect(cmdItemSel, &QPushButton::clicked, this, &frmRs_Identify::cmdItemSel_Click);
  connect(cmdItem, &QPushButton::clicked, this, &frmRs_Identify::cmdItem_Click);
  connect(cmdItemCancel, &QPushButton::clicked, this, &frmRs_Identify::cmdItemCancel_Click);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmRs_Identify::Grid1_LeaveCell);
  for (int i = 0; i < 9; ++i)
    connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i](bool) { Check1_Click(i); });
}

void frmRs_Identify::Form_Load() {
  ui::centerForm(*this);
  const QDate today = QDate::currentDate();
  DTPStart->setDate(today);
  DTPUser->setDate(today);
  Combo1->setCurrentIndex(1);
  Combo2->setCurrentIndex(1);
  try {
    briefTypes_ = loadCardBriefTypes(rsConn());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Identify: %s\n", e.what());
    briefTypes_ = QStringList(7, QString());
  }
  DtpTime1->setDate(QDate(today.year(), today.month(), 1));
  DTPTime2->setDate(today);
  DTPUser2->setDate(today);
  for (QWidget* w : std::initializer_list<QWidget*>{DtpTime1, DTPTime2, Combo1, DTPUser2, Combo2}) w->setEnabled(false);
  for (QLineEdit* e : Text4)
    if (e) e->setEnabled(false);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid1->setRowHeight(-1, 10.5);
  Grid1->setMaxRows(0);
  Pict->hide();
  layoutWindow();
}

void frmRs_Identify::Form_Unload(int&) { closeRsConn(); }

void frmRs_Identify::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) openRsConn();
  ui::Form::changeEvent(event);
}

void frmRs_Identify::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutWindow();
}

void frmRs_Identify::layoutWindow() {
  const int w = widthTw(), h = heightTw();
  ui::place(fraTop, 0, 0, w, 480);
  ui::place(fraMiddle, 0, 500, w, 1290);
  ui::place(Grid1, 0, 1830, w, std::max(300, h - 1830 - 40));
  ui::place(cmdQuit, w - 120 - 1000, 60, 1000, 360);
  ui::place(cmdPrint, w - 120 - 2000 - 30, 60, 1000, 360);
  ui::place(cmdSeek, w - 120 - 3000 - 60, 60, 1000, 360);
  centerControl(*Pict, *this);
}

void frmRs_Identify::Check1_Click(int i) {
  const bool on = Check1[size_t(i)]->isChecked();
  if (i == 5) {
    DtpTime1->setEnabled(on);
    DTPTime2->setEnabled(on);
  } else if (i == 6) {
    Combo1->setEnabled(on);
    DTPUser2->setEnabled(on);
  } else if (i == 8) {
    Combo2->setEnabled(on);
    Text4[8]->setEnabled(on);
    if (Text4[8]->text().isEmpty()) Text4[8]->setText(QStringLiteral("0.00"));
  } else {
    Text4[size_t(i)]->setEnabled(on);
    if (!on) Text4[size_t(i)]->clear();
  }
  if (on && isVisible()) focusNextChild();
}

void frmRs_Identify::cmdSeek_Click() {
  CardSearch s;
  for (int i = 0; i < 9; ++i) {
    s.tick[size_t(i)] = Check1[size_t(i)]->isChecked();
    if (Text4[size_t(i)]) s.text[size_t(i)] = Text4[size_t(i)]->text();
  }
  for (int i : {0, 1, 2, 3, 4, 7})
    if (s.tick[size_t(i)] && s.text[size_t(i)].isEmpty()) {
      Check1[size_t(i)]->setChecked(false);
      Check1_Click(i);
    }
  for (int i : {0, 1, 2, 3, 4, 7, 8})
    if (Check1[size_t(i)]->isChecked() && s.text[size_t(i)].contains(u'\'')) {
      showMessage(QStringLiteral("您不能输入单引号,请删除!"), ui::vbInformation);
      Text4[size_t(i)]->setFocus();
      Text4[size_t(i)]->selectAll();
      return;
    }
  s.issueFrom = DtpTime1->date();
  s.issueTo = DTPTime2->date();
  s.validOp = Combo1->currentText();
  s.validDate = DTPUser2->date();
  s.feeOp = Combo2->currentText();
  Grid1->setMaxRows(0);
  try {
    const SqlQuery q = cardSearchQuery(rsConn().dialect(), s, rs().deptLimit);
    db::Recordset r = rsConn().open(q.sql, q.params);
    const long n = r.RecordCount();
    if (n == 0) {
      showMessage(QStringLiteral("没有符合条件的记录！"), ui::vbExclamation);
      return;
    }
    if (n > 500 &&
        showMessage(QStringLiteral("要列示的记录太多,是否增加过滤条件!"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
      return;
    ui::WaitCursor wait;
    Grid1->setRedraw(false);
    Grid1->setMaxRows(int(n));
    for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
      for (int c = 0; c < 9; ++c) Grid1->SetText(c + 1, row, cellText(r[c]));
    Grid1->setRedraw(true);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Identify search: %s\n", e.what());
    Grid1->setRedraw(true);
  }
}

void frmRs_Identify::enterMode(int mode) {
  mode_ = mode;
  fraMiddle->setEnabled(false);
  for (QPushButton* b : {cmdAdd, cmdChg, cmdDel, cmdSeek, cmdPrint}) b->setEnabled(false);
  setCancelButton(cmdSaveCancel);
  Pict->raise();
  Pict->show();
}

void frmRs_Identify::clearPanel() {
  for (int i : {0, 1, 2, 3, 4, 7}) Text3[size_t(i)]->clear();
  Text3[8]->setText(QStringLiteral("0.00"));
  DTPStart->setDate(QDate::currentDate());
  DTPUser->setDate(QDate::currentDate());
  openedNumber_.clear();
  openedCode_.clear();
  setInputSaved();
}

void frmRs_Identify::fillPanel(int row) {
  for (int i = 0; i < 9; ++i) {
    const QString text = Grid1->GetText(i + 1, row);
    if (Text3[size_t(i)]) {
      ui::setBoxText(Text3[size_t(i)], text);
      continue;
    }
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) (i == 5 ? DTPStart : DTPUser)->setDate(d);
  }
  if (mode_ == 2) {
    openedCode_ = Grid1->GetText(1, row);
    openedNumber_ = Grid1->GetText(4, row);
  }
  setInputSaved();
}

void frmRs_Identify::cmdAdd_Click() {
  if (!checkPower(QStringLiteral("mnuRsOthHoldCard"), 1)) return;
  enterMode(1);
  clearPanel();
  Text3[0]->setFocus();
}

void frmRs_Identify::cmdChg_Click() {
  if (!checkPower(QStringLiteral("mnuRsOthHoldCard"), 2) || Grid1->MaxRows() == 0) return;
  const int row = Grid1->ActiveRow();
  if (row <= 0 || Grid1->GetText(1, row).isEmpty()) {
    showMessage(QStringLiteral("请先选择要修改的记录！"));
    return;
  }
  enterMode(2);
  fillPanel(row);
  Text3[0]->setFocus();
}

void frmRs_Identify::Grid1_LeaveCell(int, int row, int, int newRow, bool& cancel) {
  if (newRow <= 0 || newRow == row) return;
  // Changes typed into the panel are kept or dropped before another row fills it.
  if (!confirmDropInput()) {
    cancel = true;
    return;
  }
  fillPanel(newRow);
}

void frmRs_Identify::cmdDel_Click() {
  if (!checkPower(QStringLiteral("mnuRsOthHoldCard"), 3) || Grid1->MaxRows() == 0) return;
  const int row = Grid1->ActiveRow();
  if (row <= 0) return;
  const QString code = Grid1->GetText(1, row), name = Grid1->GetText(2, row), number = Grid1->GetText(4, row);
  try {
    if (rsConn()
            .open(QStringLiteral("SELECT fcode FROM trsCard WHERE cardcode = ? AND fcode = ?"), {number, code})
            .EOF_()) {
      showMessage(QStringLiteral("没找到相关记录,删除失败！"), ui::vbExclamation);
      return;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Identify delete: %s\n", e.what());
    return;
  }
  if (showMessage(name + QStringLiteral(": 真的要删除证件号码为[") + number + QStringLiteral("]的记录吗？"),
                  ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  // The row leaves the list only once the database has let the certificate go.
  switch (deleteCard(rsConn(), number, code)) {
    case -1:
      showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
      return;
    case 0:
      showMessage(QStringLiteral("没找到相关记录,删除失败！"), ui::vbExclamation);
      return;
    default:
      break;
  }
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
}

void frmRs_Identify::cmdSave_Click() { saveEntry(); }

bool frmRs_Identify::saveTypedInput() { return saveEntry(); }

bool frmRs_Identify::saveEntry() {
  for (int i = 0; i < 5; ++i)
    if (Text3[size_t(i)]->text().trimmed().isEmpty()) {
      showMessage(Label4[size_t(i)]->text() + QStringLiteral("不能为空，请输入内容！"), ui::vbExclamation);
      Text3[size_t(i)]->setFocus();
      return false;
    }
  try {
    switch (checkEntryStaff(rsConn(), Text3[0]->text(), Text3[1]->text().trimmed(), rs().deptLimit, nullptr)) {
      case 1:
        showMessage(QStringLiteral("此工号不存在,请查证!"), ui::vbExclamation);
        Text3[0]->setFocus();
        Text3[0]->selectAll();
        return false;
      case 2:
        showMessage(QStringLiteral("此人工号与姓名不符,请查证!"), ui::vbExclamation);
        return false;
      case 3:
        showMessage(QStringLiteral("此人不属于你部门,无权录入!"), ui::vbExclamation);
        return false;
      default:
        break;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Identify save: %s\n", e.what());
    return false;
  }
  const QString fee = Text3[8]->text().trimmed();
  if (!fee.isEmpty() && !numeric(fee)) {
    showMessage(QStringLiteral("培训费用必须为数字型!"), ui::vbExclamation);
    Text3[8]->setFocus();
    Text3[8]->selectAll();
    return false;
  }
  if (showMessage(QStringLiteral("确定：保存当前记录？"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return false;
  CardRecord r{Text3[0]->text(), Text3[1]->text(), Text3[2]->text(),
               Text3[3]->text(), Text3[4]->text(), DTPStart->date(),
               DTPUser->date(),  Text3[7]->text(), fee};
  const bool changing = mode_ == 2;
  switch (saveCard(rsConn(), r, changing ? openedNumber_ : QString(), changing ? openedCode_ : QString())) {
    case CardSave::Taken:
      showMessage(QStringLiteral("此员工已有证件号码为[") + r.cardCode + QStringLiteral("]的记录,不能重复!"),
                  ui::vbExclamation);
      Text3[3]->setFocus();
      return false;
    case CardSave::Missing:
      showMessage(QStringLiteral("没找到相关记录！"), ui::vbExclamation);
      return false;
    case CardSave::Failed:
      showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
      return false;
    case CardSave::Saved:
      break;
  }
  showMessage(QStringLiteral("存盘完毕!"), ui::vbInformation);
  setInputSaved();
  if (changing) {
    cmdSeek_Click();
    cmdSaveCancel_Click();
  } else {
    clearPanel();
    Text3[0]->setFocus();
  }
  if (!saveCardBriefTypes(rsConn(), briefTypes_))
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
  pictTag->hide();
  return true;
}

void frmRs_Identify::cmdSaveCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  Pict->hide();
  pictTag->hide();
  mode_ = 0;
  fraMiddle->setEnabled(true);
  for (QPushButton* b : {cmdAdd, cmdChg, cmdDel, cmdSeek, cmdPrint}) b->setEnabled(true);
  setCancelButton(cmdQuit);
}

void frmRs_Identify::cmdPrint_Click() {
  QStringList fields;
  printGrid(fields, Grid1, windowTitle(), QString());
}

void frmRs_Identify::cmdStaff_Click() {
  pickStaffInto(Text4[0], Text4[1]);
}

void frmRs_Identify::cmdStaff2_Click() {
  if (pickStaffInto(Text3[0], Text3[1])) setInputTyped();
}

void frmRs_Identify::Label4_DblClick(int index) {
  if (index < 2 || isDate(index) || briefType(index).isEmpty()) return;
  ui::WaitCursor wait;
  const QString name = pickBriefName(briefType(index));
  if (name.isEmpty()) return;
  Text3[size_t(index)]->setText(getLeftByte(name, kPanelLimit[index], Label4[size_t(index)]->text()));
  setInputTyped();
}

void frmRs_Identify::Label4_RightClick(int index, const QPoint& at) {
  if (index < 2) {
    pictTag->hide();
    showMessage(QStringLiteral("无须备选项目设置!"), ui::vbInformation);
    return;
  }
  tagIndex_ = index;
  const QString caption = Label4[size_t(index)]->text();
  Label4Name->setText(caption.left(caption.size() - 1));
  txtLblTag->setText(briefType(index));
  QPoint p = Label4[size_t(index)]->mapTo(this, at);
  const int bottom = Pict->geometry().bottom();
  if (p.y() + pictTag->height() > bottom) p.setY(bottom - pictTag->height());
  showTagPanel({pictTag, Label4Name, txtLblTag, cmdItemSel, cmdItem, cmdItemCancel}, p);
}

void frmRs_Identify::cmdItemSel_Click() {
  pickTagType(txtLblTag);
}

void frmRs_Identify::cmdItem_Click() {
  if (tagIndex_ >= 2 && tagIndex_ <= 8) briefTypes_[tagIndex_ - 2] = txtLblTag->text().trimmed();
  pictTag->hide();
}

void frmRs_Identify::cmdItemCancel_Click() { pictTag->hide(); }

bool frmRs_Identify::Text3_LostFocus(int index) {
  QLineEdit* box = Text3[size_t(index)];
  if (box->text().contains(u'\'')) {
    showMessage(QStringLiteral(" 您输入了单引号,请删除！"), ui::vbExclamation);
    return false;
  }
  if (index == 0 && !focusGoesTo({cmdSaveCancel, cmdQuit}) && !lookUpStaffCode(box, Text3[1], inServiceName))
    return false;
  if (index == 8) {
    const QString fee = box->text().trimmed();
    if (fee.isEmpty()) return true;
    if (!numeric(fee)) {
      showMessage(QStringLiteral("培训费用必须为数字型!"), ui::vbExclamation);
      return false;
    }
    ui::setBoxText(box, vb::Format(vb::Variant(vb::Val(fee)), QStringLiteral("0.00")));
  }
  return true;
}

bool frmRs_Identify::Text4_LostFocus(int index) {
  QLineEdit* box = Text4[size_t(index)];
  if (index == 8 && Check1[8]->isChecked() && !box->text().trimmed().isEmpty() && !numeric(box->text())) {
    showMessage(QStringLiteral("培训费用输入错误,应为数字型!"), ui::vbExclamation);
    box->setText(QStringLiteral("0.00"));
    return false;
  }
  return true;
}

bool frmRs_Identify::Text3_Enter(int index) {
  QLineEdit* box = Text3[size_t(index)];
  if ((index != 0 && index != 1) || box->text().isEmpty()) return true;
  // Enter finds only an employee in service.
  if (index == 0 && !lookUpStaffCode(box, Text3[1], [](const QString& code) {
        const std::optional<QString> name = inServiceName(code);
        return name && name->isEmpty() ? std::nullopt : name;
      }, true)) {
    box->setFocus();
    box->selectAll();
    return false;
  }
  if (index == 0) return true;
  try {
    db::Recordset r = rsConn().open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fName = ? ORDER BY ") +
                                        rsConn().dialect().orderBy(QStringLiteral("fCode")),
                                    {box->text()});
    if (r.EOF_()) {
      showMessage(QStringLiteral("此人个人档案不存在,请查证!"), ui::vbExclamation);
      box->setFocus();
      box->selectAll();
      return false;
    }
    ui::setBoxText(Text3[0], r[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Identify lookup: %s\n", e.what());
    return false;
  }
  return true;
}

bool frmRs_Identify::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (int i = 0; i < 9; ++i) {
    if (watched == Label4[size_t(i)]) {
      if (type == QEvent::MouseButtonDblClick) {
        Label4_DblClick(i);
        return true;
      }
      if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Label4_RightClick(i, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
      }
      return false;
    }
    const bool panel = watched == Text3[size_t(i)] && Text3[size_t(i)];
    const bool filter = watched == Text4[size_t(i)] && Text4[size_t(i)];
    if (!panel && !filter) continue;
    auto* box = static_cast<QLineEdit*>(watched);
    if (type == QEvent::FocusIn && panel) {
      QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (type == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          !(panel ? (Pict->isVisible() ? Text3_LostFocus(i) : true) : Text4_LostFocus(i)))
        later(box);
    } else if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (panel && key == Qt::Key_Up) {
        focusPreviousChild();
        return true;
      }
      if (panel && key == Qt::Key_Down) {
        focusNextChild();
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (panel && !Text3_Enter(i)) return true;
        focusNextChild();
        // A code found moves on past the name box.
        if (panel && i == 0 && !box->text().isEmpty()) focusNextChild();
        return true;
      }
    }
    return false;
  }
  return ui::Form::eventFilter(watched, event);
}

void openIdentifyWindow(const WindowRequest&) {
  frmRs_Identify f;
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
