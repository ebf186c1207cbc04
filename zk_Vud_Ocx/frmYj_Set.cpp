/*
 * Maintains the sales level definitions in tVUD_Yj_SetJb, with a list on the first tab and an edit
 * panel on the second. The member mode steers everything: 0 is browsing, where moving through the
 * grid loads the panel, and 1, 2 and 3 are adding, changing and deleting. CmdAction_Click enters a
 * mode, cmdSave_Click checks the panel and carries the mode out, and cmdSaveCancel_Click leads
 * back to browsing. oldCode and oldName remember the loaded row, so that it can still be found
 * after its code has been edited. The two level combos are kept in step with the table by hand
 * after each write.
 */
#include "zk_Vud_Ocx/frmYj_Set.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdio>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

const QString kLevels = QStringLiteral("SELECT fJbCode, fJbName FROM tVUD_Yj_SetJb ORDER BY fJbCode");

// Pads the code to three characters so that itemCode can cut it off again: code "5" with name "A"
// gives "5  A", whose first three characters read back as 5. Codes longer than three characters
// would break this.
QString item(const QString& code, const QString& name) { return code.leftJustified(3, QLatin1Char(' ')) + name; }
double val(const QString& text) { return vb::Val(text); }
// No selection yields 0, which cannot clash with a level because cmdSave_Click refuses code 0.
int32_t itemCode(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : int32_t(vb::Val(box->currentText().left(3))); }

// Only database errors are caught and shown here; other exceptions pass through to the caller.
void guarded(QWidget* form, const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmYj_Set: %s\n", e.what());
    ui::MsgBox(e.message(), ui::vbExclamation, form->windowTitle());
  }
}

}  // namespace

frmYj_Set::frmYj_Set(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Set"));
  setWindowTitle(QStringLiteral("销售级别定义"));
  setFixedSizeTw(9600, 6600);
  const int16_t lang = vud().Language;

  // The empty first entry makes the button index equal to the value of mode: 1 add, 2 change, 3
  // delete.
  const char* bar[] = {nullptr, "新增(&A)", "修改(&C)", "删除(D)"};
  for (int i = 1; i <= 3; ++i) {
    CmdAction[size_t(i)] = new QPushButton(QString::fromUtf8(bar[i]), this);
    // The step of 1140 puts the buttons at 4800, 5940 and 7080, which leaves 8220 for cmdQuit.
    place(CmdAction[size_t(i)], 4800 + (i - 1) * 1140, 90, 1110, 375);
    connect(CmdAction[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdAction_Click(int16_t(i)); });
  }
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 8220, 90, 1110, 375);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  trackInput();

  SSTab1 = new QTabWidget(this);
  place(SSTab1, 60, 570, 9480, 5940);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  SSTab1->addTab(page0, QStringLiteral("级别列表"));
  SSTab1->addTab(page1, QStringLiteral("基本信息"));

  Grid2 = new QTableWidget(0, 10, page0);
  Grid2->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("级别名称"), QStringLiteral("提成 比率"),
                                    QStringLiteral("奖励 比率"), QStringLiteral("备注说明"), QStringLiteral("销售额 最小值"),
                                    QStringLiteral("销售额 最大值"), QStringLiteral("其它 定义"), QStringLiteral("奖金 条件"),
                                    QString()});
  Grid2->setColumnHidden(9, true);
  Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid2->verticalHeader()->hide();
  // Widths in character units, turned into pixels below: 4.37 becomes int(4.37 * 9 + 8) = 47.
  const double widths[] = {4.37, 10.12, 5.62, 5.62, 20.62, 7.87, 8.37, 4.5, 4.5};
  for (int c = 0; c < 9; ++c) Grid2->setColumnWidth(c, int(widths[c] * 9 + 8));
  ui::place(Grid2, 90, 90, 9240, 5340);
  // The row is -1 when the grid is emptied, and a freshly inserted row has no items yet, so both
  // are tested before the code is read.
  connect(Grid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // While a level is added or changed, the panel keeps what was typed.
    if (mode == 0 && row >= 0 && Grid2->item(row, 0))
      guarded(this, [&] { loadLevel(int32_t(val(Grid2->item(row, 0)->text()))); });
  });
  // The first click of the double click has already made the row current and so loaded it; only
  // the tab needs to change.
  connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row >= 0) SSTab1->setCurrentIndex(1);
  });

  Frame1 = new QGroupBox(page1);
  ui::place(Frame1, 90, 60, 9240, 4800);
  auto label = [&](const QString& text, int left, int top, int width = 1500) {
    auto* l = new QLabel(text, Frame1);
    ui::place(l, left, top + 30, width, 255);
    return l;
  };
  // Builds an input box with a byte limit and hooks it to eventFilter, which formats amounts and
  // rebuilds the memo when the focus leaves.
  auto box = [&](int left, int top, int width, int bytes, bool numeric) {
    auto* b = new QLineEdit(Frame1);
    ui::place(b, left, top, width, 300);
    limitKeys(b, int16_t(bytes), numeric, lang);
    b->installEventFilter(this);
    return b;
  };
  lblCode = label(QStringLiteral("级别编号"), 180, 240, 1000);
  txtCode = box(1200, 240, 700, 3, true);
  {
    // Whole codes up to the highest the commission run ranks, whatever way they come in.
    ui::ByteLimitRules rules = keyLenRules(3, true, lang);
    // An empty text must pass, or the box could not be cleared for retyping. A decimal point is
    // refused even where the number is whole, as in "5.". Zero passes here and is caught on
    // saving.
    rules.isNumber = [](const QString& t) {
      return t.isEmpty() || (!t.contains(QLatin1Char('.')) && isKeyNumber(t) && t.toInt() <= kMaxLevelCode);
    };
    rules.pointMoves = false;
    ui::limitBytes(txtCode, rules);
  }
  lblName = label(QStringLiteral("级别名称"), 2100, 240, 1000);
  txtName = box(3100, 240, 1800, 12, false);
  label(QStringLiteral("（*不可重名）"), 5000, 240);
  label(QStringLiteral("备注说明"), 180, 660, 1000);
  txtMemo = box(1200, 660, 7800, 100, false);
  label(QStringLiteral("提成比例"), 180, 1080, 1000);
  txtRate[0] = box(1200, 1080, 900, 6, true);
  label(QStringLiteral("ｘ本组总业绩"), 2200, 1080, 1800);
  label(QStringLiteral("奖金比例"), 4300, 1080, 1000);
  txtRate[1] = box(5300, 1080, 900, 6, true);
  label(QStringLiteral("ｘ直属下级总业绩（同级）"), 6300, 1080, 2800);
  chkSet2 = new QCheckBox(QStringLiteral("奖金条件：自身与直属下级为同一级别。"), Frame1);
  ui::place(chkSet2, 180, 1500, 5000, 300);
  optSet[0] = new QRadioButton(QStringLiteral("本级别定义："), Frame1);
  ui::place(optSet[0], 180, 1920, 2000, 300);
  label(QStringLiteral("本组总业绩（最小值）"), 480, 2340, 2200);
  txtSum[0] = box(2700, 2340, 1500, 12, true);
  label(QStringLiteral("本组总业绩（最大值）"), 4500, 2340, 2200);
  txtSum[1] = box(6700, 2340, 1500, 12, true);
  optSet[1] = new QRadioButton(QStringLiteral("其它定义方式："), Frame1);
  ui::place(optSet[1], 180, 2820, 2000, 300);
  const QString before[] = {QStringLiteral("下级中，含有级别为"), QStringLiteral("直属下级中，级别为")};
  for (int i = 0; i < 2; ++i) {
    const int top = 3240 + i * 420;
    label(before[i], 480, top, 2200);
    cboName[size_t(i)] = new QComboBox(Frame1);
    ui::place(cboName[size_t(i)], 2700, top, 2200, 300);
    label(QStringLiteral("不少于"), 5100, top, 700);
    txtQty[size_t(i)] = box(5800, top, 500, 3, true);
    label(QStringLiteral("人；"), 6400, top, 700);
    // Fires on changes made in code as well, so loadLevel and clearLevelFields have to set the
    // other fields before they touch the combos.
    connect(cboName[size_t(i)], &QComboBox::currentIndexChanged, this, [this] { buildLevelMemo(); });
  }
  // clicked, unlike toggled, is not emitted by setChecked; loadLevel therefore calls optSet_Click
  // itself.
  for (int i = 0; i < 2; ++i)
    connect(optSet[size_t(i)], &QRadioButton::clicked, this, [this, i] { optSet_Click(i); });

  cmdSave = new QPushButton(QStringLiteral("确定(&S)"), page1);
  ui::place(cmdSave, 6600, 4980, 1200, 375);
  cmdSaveCancel = new QPushButton(QStringLiteral("返回>>"), page1);
  ui::place(cmdSaveCancel, 7920, 4980, 1200, 375);
  connect(cmdSave, &QPushButton::clicked, this, [this] { guarded(this, [this] { cmdSave_Click(); }); });
  connect(cmdSaveCancel, &QPushButton::clicked, this, [this] { guarded(this, [this] { cmdSaveCancel_Click(); }); });
  // Enter moves on as Tab does.
  for (QLineEdit* b : findChildren<QLineEdit*>())
    connect(b, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  setCancelButton(cmdQuit);
  setFormFont(*this, lang);
}

void frmYj_Set::Form_Load() {
  SSTab1->setCurrentIndex(0);
  // Browsing has to be set before the first row is made current below, otherwise the grid's
  // handler would not load it.
  mode = 0;
  cmdSave->hide();
  cmdSaveCancel->hide();
  Frame1->setEnabled(false);
  clearLevelFields();
  guarded(this, [this] {
    for (QComboBox* c : cboName) fillCombo(kLevels, *c, 3, true);
    // Leaves both conditions without a level until a row is loaded, whatever fillCombo selected.
    for (QComboBox* c : cboName) c->setCurrentIndex(-1);
    fillLevelGrid();
    // Making the first row current runs the grid's handler, which loads that level into the panel.
    if (Grid2->rowCount() > 0) Grid2->setCurrentCell(0, 0);
  });
}

// The order of the selected columns is the order of the grid columns, and the loops below index
// both by the same number, so a column added to one has to be added to the other.
void frmYj_Set::fillLevelGrid() {
  Grid2->setRowCount(0);
  db::Recordset rs = vudConn().open(QStringLiteral(
      "SELECT fJbCode, fJbName, fJbRate1, fJbRate2, fJbMemo, fJbMin, fJbMax, fJbSet1, fJbSet2 FROM tVUD_Yj_SetJb "
      "ORDER BY fJbCode"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int r = Grid2->rowCount();
    Grid2->insertRow(r);
    const QString cells[] = {rs[0].toString(),
                             rs[1].toString(),
                             QString::number(rs[2].toDouble(), 'f', 4),
                             QString::number(rs[3].toDouble(), 'f', 4),
                             rs[4].toString(),
                             QString::number(rs[5].toDouble(), 'f', 2),
                             QString::number(rs[6].toDouble(), 'f', 2)};
    for (int c = 0; c < 7; ++c) {
      auto* it = new QTableWidgetItem(cells[c]);
      if (c == 3) it->setForeground(QColor(192, 0, 0));
      if (c >= 2 && c != 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid2->setItem(r, c, it);
    }
    // The two yes/no columns show a check mark that cannot be clicked, because the items are
    // enabled but not user-checkable.
    for (int c = 7; c < 9; ++c) {
      auto* it = new QTableWidgetItem;
      it->setFlags(Qt::ItemIsEnabled);
      it->setCheckState(rs[c].toLong() != 0 ? Qt::Checked : Qt::Unchecked);
      Grid2->setItem(r, c, it);
    }
  }
}

// Code 0 means no level and leaves the panel as it is, whereas a code that is no longer in the
// table clears it.
void frmYj_Set::loadLevel(int32_t code) {
  if (code == 0) return;
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT * FROM tVUD_Yj_SetJb WHERE fJbCode = ?"), {code});
  if (rs.EOF_()) {
    clearLevelFields();
    return;
  }
  ui::setBoxText(txtCode, rs["fJbCode"].toString());
  ui::setBoxText(txtName, rs["fJbName"].toString());
  ui::setBoxText(txtMemo, rs["fJbMemo"].toString());
  txtRate[0]->setText(QString::number(rs["fJbRate1"].toDouble(), 'f', 4));
  txtRate[1]->setText(QString::number(rs["fJbRate2"].toDouble(), 'f', 4));
  // Any value other than 0 counts as the second way of definition.
  const int way = rs["fJbSet1"].toLong() == 0 ? 0 : 1;
  optSet[size_t(way)]->setChecked(true);
  // This zeroes the numbers of the way not chosen, so it must come before the sums and quantities
  // are filled, or it would wipe what was just loaded.
  optSet_Click(way);
  chkSet2->setChecked(rs["fJbSet2"].toLong() != 0);
  txtSum[0]->setText(QString::number(rs["fJbMin"].toDouble(), 'f', 2));
  txtSum[1]->setText(QString::number(rs["fJbMax"].toDouble(), 'f', 2));
  txtQty[0]->setText(QString::number(rs["fJbQty1"].toDouble()));
  txtQty[1]->setText(QString::number(rs["fJbQty2"].toDouble()));
  // Done after the quantities, because a changed index runs buildLevelMemo, which reads them.
  cboName[0]->setCurrentIndex(getListIndexByCode(*cboName[0], int32_t(rs["fJbCode1"].toLong()), 3));
  cboName[1]->setCurrentIndex(getListIndexByCode(*cboName[1], int32_t(rs["fJbCode2"].toLong()), 3));
  // Copied from the boxes rather than the record, so that cmdSave_Click later compares text with
  // text in the same form.
  oldCode = txtCode->text();
  oldName = txtName->text();
}

// The range way is selected and the sums are zeroed before the combos are reset. The memo rebuild
// that a combo change sets off then finds no range and leaves the memo empty.
void frmYj_Set::clearLevelFields() {
  txtCode->clear();
  txtName->clear();
  txtMemo->clear();
  oldCode.clear();
  oldName.clear();
  for (QLineEdit* b : txtRate) b->setText(QStringLiteral("0.0000"));
  optSet[0]->setChecked(true);
  chkSet2->setChecked(false);
  for (QLineEdit* b : txtSum) b->setText(QStringLiteral("0.00"));
  for (QComboBox* c : cboName) c->setCurrentIndex(-1);
  for (QLineEdit* b : txtQty) b->setText(QStringLiteral("0"));
}

// Writes the definition out as text. For the range way, 1000.00 and 5000.00 give "销售额：1000.00 -
// 5000.00"; if the maximum is not above the minimum, the memo stays as it was. For the other way
// the memo is replaced in any case, and becomes empty when both quantities are 0.
void frmYj_Set::buildLevelMemo() {
  if (optSet[0]->isChecked()) {
    if (val(txtSum[1]->text()) > val(txtSum[0]->text()))
      ui::setBoxText(txtMemo, QStringLiteral("销售额：") + txtSum[0]->text() + QStringLiteral(" - ") + txtSum[1]->text());
    return;
  }
  QString memo;
  const QString caption[] = {QStringLiteral("下级中，含有级别为"), QStringLiteral("直属下级中，级别为")};
  for (int i = 0; i < 2; ++i)
    if (val(txtQty[size_t(i)]->text()) > 0)
      memo += caption[i] + QStringLiteral("（") + cboName[size_t(i)]->currentText() + QStringLiteral("）>=") +
              txtQty[size_t(i)]->text() + QStringLiteral("人。");
  ui::setBoxText(txtMemo, memo);
}

// The two ways exclude each other, so choosing one zeroes the numbers of the other; the levels
// picked in the combos are kept. The focus moves only when the edit tab is in front.
void frmYj_Set::optSet_Click(int index) {
  const bool shown = SSTab1->currentIndex() == 1;
  if (index == 1) {
    for (QLineEdit* b : txtSum) b->setText(QStringLiteral("0.00"));
    if (shown) cboName[0]->setFocus();
  } else {
    for (QLineEdit* b : txtQty) b->setText(QStringLiteral("0"));
    if (shown) txtSum[0]->setFocus();
  }
}

bool frmYj_Set::eventFilter(QObject* watched, QEvent* e) {
  // Leaving a box brings its text into the stored form: "5" becomes "5.0000" in a rate and "5.00"
  // in a sum. The sum is formatted before the memo is rebuilt, so the memo quotes the formatted
  // figure.
  if (e->type() == QEvent::FocusOut) {
    for (QLineEdit* b : txtRate)
      if (watched == b) b->setText(QString::number(val(b->text()), 'f', 4));
    for (QLineEdit* b : txtSum)
      if (watched == b) {
        b->setText(QString::number(val(b->text()), 'f', 2));
        buildLevelMemo();
      }
    for (QLineEdit* b : txtQty)
      if (watched == b) buildLevelMemo();
  } else if (e->type() == QEvent::FocusIn) {
    // Selecting the whole text on entry lets the first key typed replace the old number.
    for (auto* group : {&txtRate, &txtSum, &txtQty})
      for (QLineEdit* b : *group)
        if (watched == b) b->selectAll();
  }
  return ui::Form::eventFilter(watched, e);
}

// Locks the action buttons and cmdQuit, so that the only ways on are cmdSave and cmdSaveCancel,
// which also takes over as the cancel button. For a deletion the panel stays disabled and merely
// shows what will go.
void frmYj_Set::CmdAction_Click(int16_t index) {
  mode = index;
  cmdSave->setText(CmdAction[size_t(index)]->text());
  cmdSave->show();
  cmdSaveCancel->show();
  Frame1->setEnabled(index != 3);
  for (int i = 1; i <= 3; ++i) CmdAction[size_t(i)]->setEnabled(false);
  cmdQuit->setEnabled(false);
  SSTab1->setCurrentIndex(1);
  setCancelButton(cmdSaveCancel);
  if (index == 1) {
    clearLevelFields();
    // Proposes the highest code plus one: with 1, 2 and 7 in the table it is 8, so gaps are not
    // reused. The user may overtype it.
    guarded(this, [this] { txtCode->setText(QString::number(getMaxID(QStringLiteral("tVUD_Yj_SetJb"), QStringLiteral("fJbCode")) + 1)); });
  }
  // A deletion holds nothing typed to keep: its 确定 is no save.
  trackInput(index != 3);
  // Comes after the panel has been prepared, so that the proposed code does not count as something
  // the user typed.
  setInputSaved();
  if (txtCode->isEnabled()) txtCode->setFocus();
}

// cmdSave_Click returns nothing and has many early exits, so stored_ carries the answer. It stays
// false after a refusal, a declined question or a database error.
bool frmYj_Set::saveTypedInput() {
  stored_ = false;
  guarded(this, [this] { cmdSave_Click(); });
  return stored_;
}

void frmYj_Set::cmdSaveCancel_Click() {
  // The user may decide to stay, in which case nothing has been changed yet.
  if (!confirmDropInput()) return;
  // Turns on again the tracking that a deletion switched off.
  trackInput();
  setInputSaved();
  mode = 0;
  cmdSave->hide();
  cmdSaveCancel->hide();
  Frame1->setEnabled(false);
  for (int i = 1; i <= 3; ++i) CmdAction[size_t(i)]->setEnabled(true);
  cmdQuit->setEnabled(true);
  setCancelButton(cmdQuit);
  SSTab1->setCurrentIndex(0);
  // Read again from the table, so the list shows what was really stored.
  fillLevelGrid();
}

// Always returns false; cmdSave_Click discards the value and uses the call to report and leave in
// one statement.
bool frmYj_Set::refuse(const QString& text, QWidget* focus) {
  ui::MsgBox(text, ui::vbExclamation, windowTitle());
  if (focus && focus->isEnabled()) focus->setFocus();
  return false;
}

// The values, the column list and the SET list of the update must all keep the same order, since
// the parameters are bound by position. The memo is cut to 100 bytes.
void frmYj_Set::writeLevel(bool insert) {
  const db::Params values{int32_t(val(txtCode->text())), txtName->text(), getLeftByte(txtMemo->text(), 100),
                          val(txtRate[0]->text()), val(txtRate[1]->text()), optSet[0]->isChecked() ? 0 : 1,
                          chkSet2->isChecked() ? 1 : 0, val(txtSum[0]->text()), val(txtSum[1]->text()),
                          itemCode(cboName[0]), val(txtQty[0]->text()), itemCode(cboName[1]), val(txtQty[1]->text())};
  const QString cols = QStringLiteral(
      "fJbCode, fJbName, fJbMemo, fJbRate1, fJbRate2, fJbSet1, fJbSet2, fJbMin, fJbMax, fJbCode1, fJbQty1, fJbCode2, "
      "fJbQty2");
  if (insert) {
    vudConn().execute(QStringLiteral("INSERT INTO tVUD_Yj_SetJb (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(cols),
                      values);
    return;
  }
  db::Params p = values;
  // The row is found by the code it was loaded with. Changing 5 to 7 sets fJbCode to 7 where it is
  // 5; using the new code here would miss the row.
  p.push_back(int32_t(val(oldCode)));
  vudConn().execute(QStringLiteral("UPDATE tVUD_Yj_SetJb SET fJbCode = ?, fJbName = ?, fJbMemo = ?, fJbRate1 = ?, "
                                   "fJbRate2 = ?, fJbSet1 = ?, fJbSet2 = ?, fJbMin = ?, fJbMax = ?, fJbCode1 = ?, "
                                   "fJbQty1 = ?, fJbCode2 = ?, fJbQty2 = ? WHERE fJbCode = ?"),
                    p);
}

void frmYj_Set::cmdSave_Click() {
  const QString code = txtCode->text(), name = txtName->text();
  const QString codeCaption = lblCode->text(), nameCaption = lblName->text();
  if (code.trimmed().isEmpty() || val(code) == 0)
    return void(refuse(getResText(29) + QStringLiteral("[") + codeCaption + QStringLiteral("]!"), txtCode));
  if (name.trimmed().isEmpty())
    return void(refuse(getResText(29) + QStringLiteral("[") + nameCaption + QStringLiteral("]"), txtName));
  bool number = false;
  const double codeValue = code.trimmed().toDouble(&number);
  if (!number) return void(refuse(QStringLiteral("[编号]必须为数值!"), txtCode));
  if (name.contains(QLatin1Char('\''))) return void(refuse(QStringLiteral("[") + nameCaption + QStringLiteral("]") + getResText(37), txtName));
  // One of the two rates may be zero, but not both.
  if (val(txtRate[0]->text()) == 0 && val(txtRate[1]->text()) == 0)
    return void(refuse(QStringLiteral("请输入该销售级别的[提成与奖金] !"), txtRate[0]));
  // The commission run ranks whole codes from 1 to 255 only.
  if (mode != 3 && (codeValue != double(int32_t(codeValue)) || codeValue < 1 || codeValue > kMaxLevelCode))
    return void(refuse(QStringLiteral("[") + codeCaption + QStringLiteral("]") + QStringLiteral("必须为1-%1!").arg(kMaxLevelCode), txtCode));
  // The range test above spares a deletion, so a row whose code lies outside the range can still
  // be removed.
  const int32_t codeNo = int32_t(codeValue);
  auto taken = [&] {
    return db::getTableCount(vudConn(), QStringLiteral("tVUD_Yj_SetJb"), QStringLiteral("fJbCode = ?"), {codeNo});
  };
  const QString duplicate = QStringLiteral("[") + codeCaption + QStringLiteral("]") + getResText(38);
  if (mode == 1) {
    if (taken() != 0) return void(refuse(duplicate, txtCode));
    if (ui::MsgBox(getResText(8) + getResText(4) + QStringLiteral(" [") + name + QStringLiteral("] ?"),
                   ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK)
      return;
    writeLevel(true);
    // Reached only if the write did not throw.
    stored_ = true;
    ui::MsgBox(getResText(4) + getResText(31) + QStringLiteral("!"), ui::vbInformation, windowTitle());
    // The new level goes to the end of both combos rather than into code order; what matters is
    // that the two lists stay alike.
    for (QComboBox* c : cboName) c->addItem(item(QString::number(codeNo), name));
    // The mode stays at adding, so the next level can be typed at once.
    clearLevelFields();
    setInputSaved();
    txtCode->setFocus();
  } else if (mode == 2) {
    // An empty oldCode means no level was loaded, so there is no row to update.
    if (oldCode.isEmpty()) return;
    // An unchanged code is not looked up, because the row being edited would count as its own
    // duplicate.
    if (code != oldCode && taken() != 0) return void(refuse(duplicate, txtCode));
    // One index serves both combos, since they hold the same items in the same order. It is sought
    // by the old code, which the items still carry.
    const int16_t at = getListIndexByCode(*cboName[0], int32_t(val(oldCode)), 3);
    writeLevel(false);
    stored_ = true;
    // Marks the panel as saved before cmdSaveCancel_Click below asks whether typed input may be
    // dropped.
    setInputSaved();
    if ((code != oldCode || name != oldName) && at >= 0)
      for (QComboBox* c : cboName) c->setItemText(at, item(QString::number(codeNo), name));
    oldCode = code;
    oldName = name;
    cmdSaveCancel_Click();
  } else if (mode == 3) {
    if (oldCode.isEmpty()) return;
    if (ui::MsgBox(getResText(8) + getResText(6) + QStringLiteral(" [") + item(oldCode, oldName) + QStringLiteral("] ?"),
                   ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK)
      return;
    vudConn().execute(QStringLiteral("DELETE FROM tVUD_Yj_SetJb WHERE fJbCode = ?"), {int32_t(val(oldCode))});
    ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("] ") + getResText(6) + getResText(31) + QStringLiteral("!"),
               ui::vbInformation, windowTitle());
    // Has to be looked up before clearLevelFields empties oldCode.
    const int16_t at = getListIndexByCode(*cboName[0], int32_t(val(oldCode)), 3);
    if (at >= 0)
      for (QComboBox* c : cboName) c->removeItem(at);
    clearLevelFields();
    cmdSaveCancel_Click();
  }
}

void openLevelWindow(const WindowRequest&) {
  frmYj_Set f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
