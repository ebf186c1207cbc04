/*
 * Lets the user keep the currencies: a list with the base currency in row 0, a panel to add or
 * change one, and, when State is not 0, a grid of twelve monthly rates for a chosen year.
 * editMode_ steers it all: 0 at rest, 1 adding, 2 changing, 4 typing monthly rates. Form_Load
 * reads base_ first, because the list, the years and the month locks are built from it. A chosen
 * list line runs through List1_Click, which refills the panel and the grid and sets selectedCode_
 * for the later delete or save. Each save checks its input, stores it through conn_, marks it
 * saved and then leaves by its cancel handler, so a mode ends in one place.
 */
#include "zkMoney/frmMoney.h"

#include "db/Connection.h"
#include "print/Color.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "zkMoney/zkMoney.h"

#include <QKeyEvent>

namespace zkMoney {

namespace {

const QString kCaption = QStringLiteral("货币管理");

// Measures are in twips. A button straight on the form goes through place(); one inside a panel is
// set in pixels relative to that panel.
QPushButton* button(ui::Form* form, QWidget* parent, const QString& text, int l, int t, int w, int h) {
  auto* b = new QPushButton(text, parent);
  if (parent == form) form->place(b, l, t, w, h);
  else b->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(w), ui::twipsToPx(h));
  return b;
}

QLineEdit* box(QWidget* parent, int l, int t, int w) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(w), ui::twipsToPx(300));
  return e;
}

}  // namespace

// Builds and connects the widgets without touching the database; Form_Load fills them.
frmMoney::frmMoney(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(kCaption);
  setSizeTw(9480, 5160);
  trackInput();

  cmdAdd = button(this, this, QStringLiteral("新增(&A)"), 120, 90, 1000, 360);
  cmdChg = button(this, this, QStringLiteral("调整(&C)"), 1180, 90, 1000, 360);
  cmdDel = button(this, this, QStringLiteral("删除(&D)"), 2240, 90, 1000, 360);
  CmdClose = button(this, this, QStringLiteral("退出>>"), 3300, 90, 1000, 360);
  cmdSave = button(this, this, QStringLiteral("确认(&O)"), 7220, 90, 1000, 360);
  cmdSaveCancel = button(this, this, QStringLiteral("取消>>"), 8280, 90, 1000, 360);
  cmdSave->hide();
  cmdSaveCancel->hide();

  cmdRatio = button(this, this, QStringLiteral("年度兑率"), 3300, 570, 1000, 330);
  List1 = new QListWidget(this);
  // The lines are laid out in columns of bytes: a face whose Chinese characters are two Latin
  // ones wide keeps them straight.
  QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
  // The hint steers Qt to another fixed-width face where the named one is not installed.
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPointSize(10);
  List1->setFont(mono);
  place(List1, 120, 960, 4180, 3660);
  lblBWB = new QLabel(this);
  place(lblBWB, 120, 4710, 3000, 300);

  cboYear = new QComboBox(this);
  place(cboYear, 4560, 570, 1800, 330);
  cboYear->setEnabled(false);
  Grid1 = new grid::Grid(this);
  place(Grid1, 4560, 960, 4720, 3660);
  lblSysDate = new QLabel(this);
  place(lblSysDate, 4560, 4710, 3000, 300);

  PicConfirm = new QFrame(this);
  PicConfirm->setFrameShape(QFrame::Panel);
  PicConfirm->setFrameShadow(QFrame::Raised);
  PicConfirm->setAutoFillBackground(true);
  place(PicConfirm, 360, 1200, 3720, 2280);
  lblTitle = new QLabel(PicConfirm);
  lblTitle->setGeometry(ui::twipsToPx(240), ui::twipsToPx(120), ui::twipsToPx(3000), ui::twipsToPx(300));
  const char* captions[3] = {"货币编码：", "货币名称：", "货币兑率："};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(QString::fromUtf8(captions[i]), PicConfirm);
    // The label tops come out at 540, 960 and 1380 twips, the same tops the three boxes below are
    // given.
    l->setGeometry(ui::twipsToPx(240), ui::twipsToPx(540 + i * 420), ui::twipsToPx(1100), ui::twipsToPx(300));
  }
  txtCode = box(PicConfirm, 1380, 540, 900);
  txtName = box(PicConfirm, 1380, 960, 2100);
  txtRatio = box(PicConfirm, 1380, 1380, 1400);
  txtRatio->setAlignment(Qt::AlignRight);
  cmdConfirm = button(this, PicConfirm, QStringLiteral("确认(&O)"), 1380, 1800, 1000, 330);
  cmdConfirmCancel = button(this, PicConfirm, QStringLiteral("取消>>"), 2480, 1800, 1000, 330);
  PicConfirm->hide();

  // Byte limits hold for every way text gets in; the rate box takes numbers only.
  auto rules = [](int bytes, bool numeric) {
    ui::ByteLimitRules r;
    r.maxBytes = bytes;
    r.numeric = numeric;
    r.isNumber = isRateNumber;
    r.pasteTooLong = [] { ui::MsgBox(getResText(64), ui::vbInformation); };
    return r;
  };
  // cmdConfirm_Click checks the same 3 and 20 bytes again, so a new limit has to be set in both
  // places.
  ui::limitBytes(txtCode, rules(3, false));
  ui::limitBytes(txtName, rules(20, false));
  ui::limitBytes(txtRatio, rules(9, true));
  for (QLineEdit* e : {txtCode, txtName, txtRatio}) e->installEventFilter(this);
  ignoreInput(cboYear);  // the year shown is a view, not a value

  connect(cmdAdd, &QPushButton::clicked, this, &frmMoney::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmMoney::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmMoney::cmdDel_Click);
  connect(CmdClose, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdConfirm, &QPushButton::clicked, this, &frmMoney::cmdConfirm_Click);
  connect(cmdConfirmCancel, &QPushButton::clicked, this, &frmMoney::cmdConfirmCancel_Click);
  connect(cmdRatio, &QPushButton::clicked, this, &frmMoney::cmdRatio_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmMoney::cmdSave_Click);
  connect(cmdSaveCancel, &QPushButton::clicked, this, &frmMoney::cmdSaveCancel_Click);
  // itemClicked comes from the mouse and not from setCurrentRow, which is why select() calls the
  // handler itself.
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  // activated is sent for the user's choice only, so setting the index in code does not run
  // cboYear_Click.
  connect(cboYear, &QComboBox::activated, this, [this] { cboYear_Click(); });
  connect(txtCode, &QLineEdit::textEdited, this, [this] {
    // setText puts the caret at the end, so its place is kept and restored; otherwise typing in
    // the middle of a code would jump. setText does not emit textEdited, so this does not call
    // itself.
    const int caret = txtCode->cursorPosition();
    txtCode->setText(txtCode->text().toUpper());
    txtCode->setCursorPosition(caret);
  });
  // setButtons(false) turns the confirm button off when the panel opens; the first edit by the
  // user turns it on again.
  for (QLineEdit* e : {txtCode, txtName, txtRatio})
    connect(e, &QLineEdit::textEdited, this, [this] { cmdConfirm->setEnabled(true); });
  connect(txtCode, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(txtName, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(txtRatio, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

// Returns nothing, so a handler can show the message and leave in one statement.
void frmMoney::exclaim(const QString& text, bool titled) {
  ui::MsgBox(text, ui::vbExclamation, titled ? windowTitle() : QString());
}

// conn_ and State must be set before the form loads: the first is used at once, the second decides
// whether the year box and the rate grid take part.
void frmMoney::Form_Load() {
  shared::setFormFont(*this, libraryLanguage());
  initRateGrid();
  base_ = readBaseSettings(*conn_, QDate::currentDate());
  const QString period = base_.periodDate.toString(QStringLiteral("yyyy-MM"));
  lblSysDate->setText(QStringLiteral("本期：") + period);
  if (State == 1)
    ui::MsgBox(QStringLiteral("注意：本期年月（") + period + QStringLiteral("）之前的外币汇率不可调整。"), ui::vbInformation,
               windowTitle());
  ensureBaseCurrency(*conn_, base_.baseCode, base_.baseName);
  lblBWB->setText(QStringLiteral("本位币：") + base_.baseCode);
  cboYear->clear();
  if (State != 0) {
    cmdRatio->show();
    cboYear->setEnabled(true);
    int selected = 0;
    // yearList also reports which entry to select; the index can be set only after the items are
    // in the box.
    for (int y : yearList(base_.startDate, base_.periodDate, QDate::currentDate(), &selected)) cboYear->addItem(yearItem(y));
    cboYear->setCurrentIndex(selected);
    setMinimumWidth(0);
    setSizeTw(9480, heightTw());
  } else {
    cmdRatio->hide();
    // Without monthly rates the window ends just right of the close button: 3300 + 1000, plus the
    // left margin of 120 and 25 more, is about 4445 twips, short of the grid at 4560.
    setSizeTw(CmdClose->x() * ui::kTwipsPerPixel + CmdClose->width() * ui::kTwipsPerPixel +
                  cmdAdd->x() * ui::kTwipsPerPixel + 25,
              heightTw());
  }
  shared::centerForm(*this);
  fillList();
  editMode_ = 0;
  setButtons(true);
  // Starts on the first foreign currency if there is one, else on the base currency. editMode_ is
  // already 0 here, so List1_Click asks nothing.
  select(List1->count() >= 2 ? 1 : 0);
}

// Keeps the panel centred; the place given in the constructor lasts only until the first resize.
void frmMoney::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  PicConfirm->move((width() - PicConfirm->width()) / 2, (height() - PicConfirm->height()) / 2);
}

// Row 0 must stay the base currency, since the other methods recognise it by row number alone. Its
// rate is the fixed text 1.0000, padded to nine characters, and is not read from the table.
void frmMoney::fillList() {
  List1->clear();
  List1->addItem(listLine(base_.baseCode, base_.baseName, QStringLiteral("   1.0000")));
  for (const MoneyRow& m : foreignCurrencies(*conn_)) List1->addItem(listLine(m.code, m.name, formatRate(m.rate)));
}

void frmMoney::select(int line) {
  List1->setCurrentRow(line);
  List1_Click();
}

void frmMoney::List1_Click() {
  // Another currency in the panel ends the add or change under way.
  if (editMode_ != 0 && !confirmDropInput()) return;
  fillEditPanel();
  if (editMode_ != 0) setInputSaved();
  if (State != 0) {
    // Covers both the base currency (row 0) and no selection (-1): neither has monthly rates, so
    // the grid is emptied and saving is off.
    if (List1->currentRow() <= 0) {
      clearRateGrid();
      cmdSave->setEnabled(false);
    } else {
      loadYearRates();
      cmdSave->setEnabled(true);
    }
    lockPastMonths();
  }
}

// Fills the boxes according to editMode_ and the current line, and decides which may be edited.
// Callers set editMode_ first. When adding, the boxes start blank, yet selectedCode_ and
// selectedName_ still follow the list line.
void frmMoney::fillEditPanel() {
  // Put back at the end, so that filling the boxes does not pass for an edit and enable the
  // button.
  const bool confirmEnabled = cmdConfirm->isEnabled();
  const int row = List1->currentRow();
  const QString line = row >= 0 ? List1->item(row)->text() : QString();
  if (editMode_ == 1) {
    txtCode->clear();
    txtName->clear();
    txtRatio->setText(QStringLiteral("0.0000"));
    for (QLineEdit* e : {txtCode, txtName, txtRatio}) e->setEnabled(true);
    selectedCode_ = lineCode(line);
    selectedName_ = lineName(line);
  } else {
    // The list shows names and rates cut to their columns; the boxes take the stored values,
    // so a change never writes a cut value back.
    QString code = lineCode(line), name = lineName(line), rate = QStringLiteral("1.0000");
    if (row == 0) {
      name = base_.baseName;
    } else if (row > 0) {
      if (const std::optional<MoneyRow> m = findCurrency(*conn_, code)) {
        name = m->name;
        rate = formatRate(m->rate);
      }
    }
    ui::setBoxText(txtCode, code);
    ui::setBoxText(txtName, name);
    ui::setBoxText(txtRatio, rate);
    selectedCode_ = code;
    selectedName_ = name;
    // saveCurrency gets only the code in the box, not the former one, so the code has to stay
    // fixed while a currency is changed.
    txtCode->setEnabled(editMode_ != 2 && row != 0);
    txtName->setEnabled(true);
    // The base currency is the unit the others are measured in, so its rate is not open to change.
    txtRatio->setEnabled(row != 0);
  }
  cmdConfirm->setEnabled(confirmEnabled);
}

// Call it after editMode_ is set, as the mode picks the panel, the save buttons and the cancel
// button. It shows the two grid save buttons but does not hide them; cmdSaveCancel_Click does
// that.
void frmMoney::setButtons(bool enabled) {
  for (QPushButton* b : {cmdAdd, cmdDel, cmdChg, CmdClose, cmdRatio, cmdConfirm}) b->setEnabled(enabled);
  if (editMode_ == 0) {
    setCancelButton(CmdClose);
    PicConfirm->hide();
  } else if (editMode_ == 4) {
    cmdSave->show();
    cmdSaveCancel->show();
    setCancelButton(cmdSaveCancel);
  } else {
    setCancelButton(cmdConfirmCancel);
    PicConfirm->show();
    PicConfirm->raise();
  }
  // While rates are being typed the year can still be switched, although the other buttons are
  // off.
  cboYear->setEnabled(State != 0 && (editMode_ == 4 || enabled));
}

void frmMoney::cmdAdd_Click() {
  editMode_ = 1;
  lblTitle->setText(QStringLiteral("货币新增"));
  setButtons(false);
  fillEditPanel();
  // Comes after the boxes are filled, so that the starting values do not count as typed input.
  setInputSaved();
  txtCode->setFocus();
}

void frmMoney::cmdChg_Click() {
  if (List1->currentRow() < 0) {
    exclaim(QStringLiteral("请选定择货币!"));
    return;
  }
  editMode_ = 2;
  lblTitle->setText(QStringLiteral("货币调整"));
  setButtons(false);
  fillEditPanel();
  setInputSaved();
  (txtCode->isEnabled() ? txtCode : txtName)->setFocus();
}

// A failed check returns with the mode and the panel unchanged, so the user can correct the input;
// saveTypedInput relies on this.
void frmMoney::cmdConfirm_Click() {
  const QString code = txtCode->text(), name = txtName->text();
  if (code.isEmpty() || name.isEmpty()) return exclaim(QStringLiteral("货币代码、名称不能为空。"));
  if (editMode_ == 1 && (code == base_.baseCode || name == base_.baseName))
    return exclaim(QStringLiteral("外币代码、名称不能与本位币重复。"));
  vb::Currency rate;
  if (!isRateNumber(txtRatio->text()) || !vb::Currency::parse(txtRatio->text(), rate)) {
    txtRatio->setFocus();
    return exclaim(QStringLiteral("外币兑率输入有误。"));
  }
  // The amount is a whole number of ten-thousandths, so the test is exact: 0.0001 is 1 and passes,
  // 0.0000 is 0 and is refused.
  if (rate.tenThousandths == 0) {
    txtRatio->setFocus();
    return exclaim(QStringLiteral("外币兑率不能为零。"));
  }
  // Whatever a box let through, nothing longer than the columns reaches the table.
  if (!ui::withinLimit(code, 3) || !ui::withinLimit(name, 20)) return exclaim(getResText(64));
  // The second argument is true for a new currency. A false result is reported as a repeated code,
  // and the panel stays open.
  if (!saveCurrency(*conn_, editMode_ == 1, {code, name, rate})) {
    ui::MsgBox(QStringLiteral("货币代码不能重复."), ui::vbExclamation);
    return;
  }
  selectedCode_ = code;
  selectedName_ = name;
  const QString line = listLine(code, name, formatRate(rate));
  // Kept because cmdConfirmCancel_Click sets editMode_ back to 0, and the list update below still
  // needs it.
  const int mode = editMode_;
  // Must come before the cancel handler, which would otherwise ask whether to drop what was just
  // stored.
  setInputSaved();
  cmdConfirmCancel_Click();
  if (mode == 2) {
    const int row = List1->currentRow();
    List1->item(row)->setText(row == 0 ? listLine(code, name, QStringLiteral("   1.0000")) : line);
    // The panel takes the base currency's name from base_, so this has to be current before
    // select() refills it.
    if (row == 0) base_.baseName = name;
    select(row);
  } else {
    List1->addItem(line);
    select(List1->count() - 1);
  }
}

void frmMoney::cmdConfirmCancel_Click() {
  if (!confirmDropInput()) return;
  editMode_ = 0;
  setButtons(true);
}

// Tells success by the mode: a save that was refused or called off leaves editMode_ as it was and
// gives false, while with nothing under way the result is true.
bool frmMoney::saveTypedInput() {
  if (editMode_ == 1 || editMode_ == 2) cmdConfirm_Click();
  else if (editMode_ == 4) cmdSave_Click();
  // Each save ends its mode once the rows are stored.
  return editMode_ == 0;
}

void frmMoney::cmdDel_Click() {
  const int row = List1->currentRow();
  if (List1->count() == 0) return;
  if (row == 0) return exclaim(QStringLiteral("本位币 (") + base_.baseName + QStringLiteral(")：不可删除 !"));
  if (row < 0) return;
  if (ui::MsgBox(selectedCode_ + QLatin1Char(' ') + selectedName_ + QStringLiteral(": 确定删除该货币 ?"),
                 ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes)
    return;
  // A currency already used in business records is kept, even after the user has said yes.
  if (currencyInUse(*conn_, selectedCode_))
    return exclaim(QLatin1Char('[') + selectedCode_ + QStringLiteral("]: 已有业务发生,不能删除该货币！"));
  deleteCurrency(*conn_, selectedCode_);
  // takeItem hands the item over to the caller, so it is deleted here.
  delete List1->takeItem(row);
  select(List1->count() >= 2 ? 1 : 0);
}

// ---- Monthly rates ----

void frmMoney::initRateGrid() {
  // The grid counts from 1 and takes the column before the row; row 0 holds the headings. A
  // CellRange is first column, first row, last column, last row.
  Grid1->setMaxCols(4);
  Grid1->setMaxRows(12);
  const char* heads[4] = {"外币", "年度", "月份", "兑率"};
  for (int c = 1; c <= 4; ++c) Grid1->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
  for (int r = 1; r <= 12; ++r) Grid1->SetText(3, r, QString::number(r));
  Grid1->setLock(grid::CellRange{1, 1, 3, 12}, true);
  // The setting at rest; cmdRatio_Click changes it for typing and cmdSaveCancel_Click brings it
  // back.
  Grid1->setOperationMode(3);
}

int frmMoney::chosenYear() const { return itemYear(cboYear->currentText()); }

void frmMoney::clearRateGrid() {
  Grid1->SetText(4, 0, QStringLiteral("汇率"));
  shownYear_ = cboYear->currentIndex();
  Grid1->ClearRange(1, 1, 4, 12, true);
}

void frmMoney::loadYearRates() {
  Grid1->SetText(4, 0, QStringLiteral("汇率 \n") + selectedCode_ + QLatin1Char('/') + base_.baseCode);
  // The index of the year on show, to which cboYear_Click returns when the user keeps the typed
  // rates.
  shownYear_ = cboYear->currentIndex();
  const QString item = cboYear->currentText();
  const auto rates = yearRates(*conn_, selectedCode_, chosenYear());
  Grid1->ClearRange(1, 1, 4, 12, true);
  // A year with nothing stored still gets its twelve month rows, with the rates left blank.
  if (rates.empty()) {
    for (int r = 1; r <= 12; ++r) {
      Grid1->SetText(1, r, selectedCode_);
      Grid1->SetText(2, r, item);
      Grid1->SetText(3, r, QString::number(r));
    }
    return;
  }
  int r = 1;
  for (const auto& [month, rate] : rates) {
    if (r > 12) break;
    Grid1->SetText(1, r, selectedCode_);
    Grid1->SetText(2, r, item);
    Grid1->SetText(3, r, QString::number(month));
    Grid1->SetText(4, r, formatRate(rate));
    ++r;
  }
}

// Leaves only the months from the current period on open, taking row r as month r. With the period
// at March 2024, 2023 is wholly locked, 2024 has rows 1 and 2 locked and 3 to 12 open, and 2025 is
// wholly open.
void frmMoney::lockPastMonths() {
  if (cboYear->count() == 0) return;
  const int y = chosenYear(), p = base_.periodDate.year(), m = base_.periodDate.month();
  const QColor locked = print::vbColor(print::vbButtonFace), open = print::vbColor(0x80000006);
  auto set = [&](int r1, int r2, bool lock) {
    // With the period in January, the locked part would run from 1 to 0, so there is nothing to
    // do.
    if (r1 > r2) return;
    Grid1->setLock(grid::CellRange{1, r1, 4, r2}, lock);
    Grid1->setForeColor(grid::CellRange{1, r1, 4, r2}, lock ? locked : open);
  };
  if (y < p) {
    set(1, 12, true);
  } else if (y == p) {
    set(1, m - 1, true);
    set(m, 12, false);
    Grid1->SetActiveCell(4, m);
  } else {
    set(1, 12, false);
    Grid1->SetActiveCell(4, 1);
  }
  // set() also unlocks currency, year and month along with the rate, so these three columns are
  // locked again.
  Grid1->setLock(grid::CellRange{1, 1, 3, 12}, true);
  if (y >= p && cmdSave->isVisible()) Grid1->setFocus();
}

void frmMoney::cboYear_Click() {
  if (!cboYear->isVisible() && State == 0) return;
  // Another year's rates replace the ones being typed; kept, they stay under their own year.
  if (editMode_ == 4 && !confirmDropInput()) {
    // The box already shows the new year, so it is put back to match the grid.
    cboYear->setCurrentIndex(shownYear_);
    return;
  }
  if (List1->currentRow() <= 0) clearRateGrid();
  else loadYearRates();
  lockPastMonths();
}

// The order matters: setButtons reads editMode_ and shows the save button, and lockPastMonths
// moves the focus to the grid only when that button is visible.
void frmMoney::cmdRatio_Click() {
  editMode_ = 4;
  setButtons(false);
  lockPastMonths();
  Grid1->setOperationMode(0);
  Grid1->setEditModePermanent(true);
  setInputSaved();
}

void frmMoney::cmdSaveCancel_Click() {
  if (!confirmDropInput()) return;
  editMode_ = 0;
  setButtons(true);
  Grid1->setOperationMode(3);
  Grid1->setEditModePermanent(false);
  cmdSave->hide();
  cmdSaveCancel->hide();
  // Reads the stored rates back over whatever was typed. With editMode_ already 0 it does not ask
  // a second time.
  List1_Click();
}

void frmMoney::cmdSave_Click() {
  if (selectedCode_ == base_.baseCode) {
    ui::MsgBox(QStringLiteral("本位币：无须设置兑率！"), ui::vbExclamation);
    return;
  }
  std::array<vb::Currency, 12> rates{};
  for (int r = 1; r <= 12; ++r) {
    vb::Currency v;
    // A cell that cannot be read as an amount counts as zero.
    if (!vb::Currency::parse(Grid1->GetText(4, r), v)) v = vb::Currency{};
    // Only open months need a rate. With the period at March 2024 and that year shown, an empty
    // January is passed on as 0, while an empty April stops the save with a message naming month
    // 4.
    if (!Grid1->Lock(4, r) && v.tenThousandths == 0) {
      ui::MsgBox(QStringLiteral("错误：") + QString::number(r) + QStringLiteral("月 货币汇率不能为零。"), ui::vbExclamation);
      return;
    }
    rates[r - 1] = v;
  }
  if (ui::MsgBox(QStringLiteral("确认进行该年度货币汇率的调整?"), ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) return;
  saveYearRates(*conn_, selectedCode_, chosenYear(), rates);
  // The rates are stored by now, so the cancel handler has nothing to ask about and just ends the
  // mode and reloads the grid.
  setInputSaved();
  cmdSaveCancel_Click();
}

bool frmMoney::eventFilter(QObject* watched, QEvent* event) {
  auto* e = qobject_cast<QLineEdit*>(watched);
  if (e && event->type() == QEvent::FocusIn) {
    // Queued, because the mouse press that gives the focus sets the caret afterwards and would
    // undo a selection made at once.
    QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (e == txtRatio && event->type() == QEvent::FocusOut) {
    vb::Currency v;
    // Text that is no number is left as typed, for cmdConfirm_Click to refuse.
    if (isRateNumber(txtRatio->text()) && vb::Currency::parse(txtRatio->text(), v)) ui::setBoxText(txtRatio, formatRate(v));
  } else if (e == txtRatio && event->type() == QEvent::KeyPress) {
    // A second point moves the point to where it is typed.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QStringLiteral(".") && txtRatio->text().contains(QLatin1Char('.'))) {
      // With text selected, the point goes in where the selection starts, not at the caret, which
      // may be at its other end.
      const int selStart = txtRatio->hasSelectedText() ? txtRatio->selectionStart() : txtRatio->cursorPosition();
      const int selLen = int(txtRatio->selectedText().size());
      if (const std::optional<Typed> t = typePoint(txtRatio->text(), selStart, selLen)) {
        txtRatio->setText(t->text);
        txtRatio->setCursorPosition(t->caret);
        // setText does not emit textEdited, so the confirm button is enabled by hand.
        cmdConfirm->setEnabled(true);
      }
      // The key is used up here even when typePoint gives no result, so the box does not handle
      // the second point itself.
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zkMoney
