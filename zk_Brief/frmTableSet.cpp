/*
 * Edits the settings of one table column, such as its captions, width, alignment, data type,
 * formula and pick-list code. Loading fills members and boxes from the database, the select
 * methods keep option buttons, members and dependent boxes in step, and keepSettings gathers the
 * boxes and writes them back. The column is named by myTable and myField in the shared record.
 * PassOK there works both ways: on entry it decides whether OK is enabled, and on the way out it
 * tells whether the settings were accepted.
 */
#include "zk_Brief/frmTableSet.h"

#include "db/Connection.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Brief/frmBrief1.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/zkBrief.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace zk_Brief {

namespace {
// Client heights with and without the formula row.
constexpr int kTallTw = 2805;
// The formula row starts at 2070, so a client height of 1950 cuts it off without hiding its
// controls.
constexpr int kShortTw = 1950;
constexpr int kWidthTw = 6150;
// The data types in the order their buttons are shown. A button is stored in optDataType under its
// type value, not under its place in this row.
constexpr int kDataTypes[] = {kTypeText, kTypeInteger, kTypeNumber, kTypeDate, kTypeMenu};

// Reads the leading number of a text, so an empty box gives 0. Values outside the 16-bit range
// also give 0, 40000 for example, because CInt would raise an overflow on them.
int wholeNumber(const QString& text) {
  const double v = vb::Val(text);
  return v > 32767 || v < -32768 ? 0 : vb::CInt(vb::Variant(v));
}
}  // namespace

frmTableSet::frmTableSet(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(kWidthTw, kTallTw);

  auto label = [this](int left, int top, int width) {
    auto* l = new QLabel(this);
    place(l, left, top, width, 255);
    return l;
  };
  auto edit = [this](int left, int top, int width) {
    auto* e = new QLineEdit(this);
    place(e, left, top, width, 315);
    return e;
  };
  lblChinese = label(120, 135, 855);
  Text1 = edit(1020, 90, 1860);
  lblSerialID = label(3000, 135, 600);
  txtSerialID = edit(3600, 90, 735);
  lblEnglish = label(120, 495, 855);
  Text2 = edit(1020, 450, 1860);
  lblWidth = label(3000, 495, 600);
  txtWidth = edit(3600, 450, 735);

  auto frame = [this](int left, int top, int width) {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::StyledPanel);
    place(f, left, top, width, 375);
    return f;
  };
  QFrame* fraKind = frame(120, 810, 2310);
  QFrame* fraPosi = frame(2535, 810, 2310);
  QFrame* fraType = frame(120, 1215, 4725);
  auto* kindGroup = new QButtonGroup(this);
  auto* posiGroup = new QButtonGroup(this);
  auto* typeGroup = new QButtonGroup(this);
  // Kind options in the order shown: 表栏, 表头, 全部.
  for (int i = 0; i < 3; ++i) {
    optTableType[i] = new QRadioButton(fraKind);
    ui::place(optTableType[i], 60 + i * 750, 45, 720, 285);
    // The id is the value itself: kinds and alignments use 0 to 2, and the type group below uses
    // the type codes. The select methods receive these ids directly.
    kindGroup->addButton(optTableType[i], i);
    optPosi[i] = new QRadioButton(fraPosi);
    ui::place(optPosi[i], 60 + i * 750, 45, 720, 285);
    posiGroup->addButton(optPosi[i], i);
  }
  // Some type values have no button. Their slots stay null, and selectDataType tests for that
  // before it checks one.
  for (QRadioButton*& b : optDataType) b = nullptr;
  for (int i = 0; i < 5; ++i) {
    const int t = kDataTypes[i];
    optDataType[t] = new QRadioButton(fraType);
    ui::place(optDataType[t], 60 + i * 930, 45, 900, 285);
    // The type buttons start out disabled; enableTextAndMenu opens just two of them, for columns
    // that are already text or menu.
    optDataType[t]->setEnabled(false);
    typeGroup->addButton(optDataType[t], t);
  }

  lblListCode = label(120, 1635, 1020);
  txtListCode = edit(1140, 1590, 900);
  txtListCode->setMaxLength(10);
  cmdListCode = new QPushButton(this);
  cmdListDetail = new QPushButton(this);
  place(cmdListCode, 2100, 1590, 360, 315);
  place(cmdListDetail, 2505, 1590, 360, 315);
  cmdListCode->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon));
  cmdListDetail->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  chkSeek = new QCheckBox(this);
  place(chkSeek, 3000, 1590, 1845, 315);

  chkFormula = new QCheckBox(this);
  place(chkFormula, 120, 2070, 900, 315);
  txtFormula = edit(1020, 2070, 2535);
  lblDecimal = label(3660, 2115, 660);
  txtDeci = edit(4380, 2070, 465);
  chkFormula->setEnabled(false);
  txtFormula->setEnabled(false);
  txtDeci->setEnabled(false);
  lblDecimal->setEnabled(false);

  cmdOK = new QPushButton(this);
  cmdQuit = new QPushButton(this);
  cmdCheck = new QPushButton(this);
  place(cmdOK, 4965, 90, 1095, 375);
  place(cmdQuit, 4965, 525, 1095, 375);
  place(cmdCheck, 4965, 960, 1095, 375);
  cmdCheck->hide();
  // Goes through the buttons that exist at this point, so it has to come after the last one is
  // created.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);

  installKeyLen(Text1, 0, false);
  installKeyLen(Text2, 0, false);
  installKeyLen(txtSerialID, 3, true);
  installKeyLen(txtWidth, 3, true);
  installKeyLen(txtDeci, 2, true, false);
  txtDeci->installEventFilter(this);
  for (QRadioButton* b : optPosi) b->installEventFilter(this);

  connect(cmdOK, &QPushButton::clicked, this, &frmTableSet::cmdOK_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmTableSet::cmdQuit_Click);
  connect(cmdCheck, &QPushButton::clicked, this, &frmTableSet::cmdCheck_Click);
  connect(cmdListCode, &QPushButton::clicked, this, &frmTableSet::cmdListCode_Click);
  connect(cmdListDetail, &QPushButton::clicked, this, &frmTableSet::cmdListDetail_Click);
  connect(txtListCode, &QLineEdit::editingFinished, this, &frmTableSet::txtListCode_LostFocus);
  // textChanged also follows setText and clear, which editingFinished does not, so the detail
  // button keeps up when the code changes the box.
  connect(txtListCode, &QLineEdit::textChanged, this, [this] { updateListDetailButton(); });
  connect(chkFormula, &QCheckBox::clicked, this, &frmTableSet::chkFormula_Click);
  // idClicked comes from user clicks and not from setChecked, so the select methods can check
  // their own buttons without being called again.
  connect(kindGroup, &QButtonGroup::idClicked, this, &frmTableSet::selectTableType);
  connect(posiGroup, &QButtonGroup::idClicked, this, &frmTableSet::selectPosi);
  connect(typeGroup, &QButtonGroup::idClicked, this, &frmTableSet::selectDataType);
  trackInput();
}

frmTableSet::~frmTableSet() = default;

bool frmTableSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtDeci && event->type() == QEvent::FocusIn) {
    // After the click that brought the focus, which would place the cursor.
    QTimer::singleShot(0, txtDeci, [box = txtDeci] { box->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The cast limits this to option buttons; Enter in txtDeci goes on to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QRadioButton*>(watched)) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmTableSet::setCaptions() {
  setWindowTitle(getResText(21));
  lblChinese->setText(getResText(22));
  lblEnglish->setText(getResText(23));
  lblSerialID->setText(getResText(24));
  lblWidth->setText(getResText(25));
  // The text numbers do not follow the option values: kind 0 takes 27 and kind 1 takes 26.
  // Alignment 1 and 2 are crossed in the same way, with 31 and 30.
  optTableType[0]->setText(getResText(27));
  optTableType[1]->setText(getResText(26));
  optTableType[2]->setText(getResText(28));
  optPosi[0]->setText(getResText(29));
  optPosi[1]->setText(getResText(31));
  optPosi[2]->setText(getResText(30));
  optDataType[kTypeText]->setText(getResText(37));
  optDataType[kTypeInteger]->setText(getResText(38));
  optDataType[kTypeNumber]->setText(getResText(39));
  optDataType[kTypeDate]->setText(getResText(40));
  optDataType[kTypeMenu]->setText(getResText(41));
  chkFormula->setText(getResText(32));
  lblDecimal->setText(getResText(33));
  chkSeek->setText(getResText(34));
  lblListCode->setText(getResText(35));
  cmdListCode->setToolTip(getResText(85));
  cmdListDetail->setToolTip(getResText(86));
  cmdOK->setText(getResText(14));
  cmdQuit->setText(getResText(15));
  cmdCheck->setText(getResText(36));
}

void frmTableSet::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  if (openBriefConnection(conn_)) getFieldData();
  else briefMsgBox(getResText(87), ui::vbExclamation, windowTitle());
  // Any other value of PassOK opens the window for viewing only.
  cmdOK->setEnabled(record().PassOK == 1);
  // A window opened to look holds nothing it could store.
  trackInput(cmdOK->isEnabled());
}

void frmTableSet::Form_Unload(int&) {
  if (conn_ && conn_->isOpen()) conn_->close();
}

// Without a table, data path, field and open connection, or when the read yields nothing, the
// boxes stay as they were created.
void frmTableSet::getFieldData() {
  const BriefRecord& r = record();
  if (r.myTable.isEmpty() || r.myDataPath.isEmpty() || r.myField.isEmpty() || !conn_ || !conn_->isOpen()) return;
  std::optional<FieldSettings> s;
  try {
    s = readFieldSettings(*conn_, r.myTable, r.myField, r.Language);
  } catch (const db::Error& e) {
    reportDbError("getFieldData", e, windowTitle());
  }
  if (!s) return;

  m_FieldName1 = s->caption;
  m_FieldName2 = s->caption2;
  m_GridWidth = int16_t(s->gridWidth);
  m_DataType = int16_t(s->dataType);
  m_Halign = int16_t(s->hAlign);
  m_Decimal = int16_t(s->decimals);
  m_Formula = s->formula;

  Text1->setText(m_FieldName1);
  Text2->setText(m_FieldName2);
  txtWidth->setText(QString::number(m_GridWidth));
  txtSerialID->setText(QString::number(s->fieldID));
  // Comes before the list code, decimals and formula are filled in, because it empties or resets
  // those boxes for types that do not use them.
  selectDataType(m_DataType);
  // A text column can become a pick list and back; other types never change here.
  if (m_DataType == kTypeText || m_DataType == kTypeMenu) enableTextAndMenu();
  txtListCode->setText(s->briefType);
  // An alignment outside 0 to 2 checks no button, but m_Halign keeps it, so saving writes the same
  // value back unless the user picks another.
  if (m_Halign >= 0 && m_Halign <= 2) selectPosi(m_Halign);
  txtDeci->setText(QString::number(m_Decimal));
  txtFormula->setText(m_Formula);
  chkFormula->setChecked(!m_Formula.isEmpty());
  chkSeek->setChecked(s->seek != 0);
  // Comes last, so that its updateFormulaState sees the loaded formula and puts it aside if the
  // kind or type allows none. An unknown kind is treated as 0.
  selectTableType(s->fieldType >= 0 && s->fieldType <= 2 ? s->fieldType : 0);
}

int frmTableSet::dataType() const { return m_DataType; }

// Serves both loading and clicks. Decimals are reset to 0 for types that are not numeric, while a
// list code is put aside and comes back when menu is chosen again.
void frmTableSet::selectDataType(int type) {
  if (type >= 0 && type < 9 && optDataType[type]) optDataType[type]->setChecked(true);
  const bool number = type == kTypeNumber || type == kTypeInteger;
  if (!number) txtDeci->setText(QStringLiteral("0"));
  txtDeci->setEnabled(number);
  lblDecimal->setEnabled(number);
  // The box's enabled state tells what the type was before. m_DataType cannot, since getFieldData
  // has already set it to the new type.
  const bool wasMenu = txtListCode->isEnabled();
  // Set before the two update calls, which read the type through dataType().
  m_DataType = int16_t(type);
  updateFormulaState();
  if (type == kTypeMenu) {
    lblListCode->setEnabled(true);
    cmdListCode->setEnabled(true);
    txtListCode->setEnabled(true);
    txtListCode->setText(asideListCode_);
  } else {
    // Only a change away from menu keeps the code. With "A1" put aside, a second click on text
    // finds the box disabled and does not replace it with the emptied text.
    if (wasMenu) asideListCode_ = txtListCode->text();
    lblListCode->setEnabled(false);
    cmdListCode->setEnabled(false);
    txtListCode->setEnabled(false);
    txtListCode->clear();
  }
  // Clearing a box that is already empty emits no textChanged, yet the type may have changed, so
  // the button is updated here as well.
  updateListDetailButton();
}

void frmTableSet::selectPosi(int align) {
  if (align >= 0 && align <= 2) optPosi[align]->setChecked(true);
  m_Halign = int16_t(align);
}

// The second caption can be edited only for kind 0. Disabling its box keeps the text, and
// keepSettings stores it for the other kinds too.
void frmTableSet::selectTableType(int kind) {
  if (kind >= 0 && kind <= 2) optTableType[kind]->setChecked(true);
  m_GridOrTop = int16_t(kind);
  lblEnglish->setEnabled(kind == 0);
  Text2->setEnabled(kind == 0);
  updateFormulaState();
}

void frmTableSet::enableTextAndMenu() {
  optDataType[kTypeText]->setEnabled(true);
  optDataType[kTypeMenu]->setEnabled(true);
}

void frmTableSet::setFormulaText(const QString& text) {
  txtFormula->setText(text);
  chkFormula->setChecked(!text.isEmpty());
}

// A formula is possible only for number and integer columns whose kind is not 1. When either
// condition fails, the text moves to asideFormula_, to return when both hold again.
void frmTableSet::updateFormulaState() {
  const int type = dataType();
  if (m_GridOrTop == 1 || (type != kTypeNumber && type != kTypeInteger)) {
    chkFormula->setChecked(false);
    chkFormula->setEnabled(false);
    // Put aside only real text, so a second call does not lose it.
    if (!txtFormula->text().isEmpty()) asideFormula_ = txtFormula->text();
    txtFormula->clear();
    txtFormula->setEnabled(false);
  } else {
    // Only a box that was disabled and is empty gets the old formula back, so text loaded or typed
    // in the meantime is not overwritten.
    if (!txtFormula->isEnabled() && txtFormula->text().isEmpty()) txtFormula->setText(asideFormula_);
    chkFormula->setEnabled(true);
    txtFormula->setEnabled(true);
  }
}

void frmTableSet::updateListDetailButton() {
  cmdListDetail->setEnabled(dataType() == kTypeMenu && !txtListCode->text().isEmpty());
}

void frmTableSet::chkFormula_Click() { txtFormula->setEnabled(chkFormula->isChecked()); }

// A value other than 0 ticks and enables the formula row and makes the window tall enough to show
// it; 0 does the reverse.
void frmTableSet::setCellType(int16_t v) {
  chkFormula->setChecked(v != 0);
  setFixedSizeTw(kWidthTw, v != 0 ? kTallTw : kShortTw);
  txtFormula->setEnabled(v != 0);
  txtDeci->setEnabled(v != 0);
  lblDecimal->setEnabled(v != 0);
}

// The member takes the value even when it is outside 0 to 2; the buttons and boxes then stay as
// they are.
void frmTableSet::setTableType(int16_t v) {
  m_GridOrTop = v;
  if (v >= 0 && v <= 2) selectTableType(v);
}

// Runs before anything is taken over, so a refusal leaves the members, the record and the database
// as they were. It stops at the first box that does not fit and puts the focus there.
bool frmTableSet::boxesFit() {
  // The number boxes hold what their filters allow, whatever way their text came in.
  for (auto [label, box, bytes] : {std::tuple{lblSerialID, txtSerialID, 3}, std::tuple{lblWidth, txtWidth, 3},
                                   std::tuple{lblDecimal, txtDeci, 2}}) {
    if (!fitsBox(box->text(), bytes, true)) {
      briefMsgBox(u'[' + label->text() + u']' + getResText(70), ui::vbExclamation, windowTitle());
      box->setFocus();
      return false;
    }
  }
  return true;
}

// Call it only after boxesFit has agreed. The members are filled first because saveFieldSettings
// writes from them; an unticked formula is stored as empty, whatever its box holds.
void frmTableSet::keepSettings() {
  m_FieldName1 = Text1->text();
  m_FieldName2 = Text2->text();
  m_GridWidth = int16_t(wholeNumber(txtWidth->text()));
  m_Formula = chkFormula->isChecked() ? txtFormula->text() : QString();
  m_Decimal = int16_t(wholeNumber(txtDeci->text()));
  record().PassOK = 1;
  saveFieldSettings();
  setInputSaved();
}

void frmTableSet::cmdOK_Click() {
  if (!boxesFit()) return;
  // Asked even when nothing was typed; unless the answer is OK, the window stays open with nothing
  // kept.
  if (briefMsgBox(getResText(84), ui::vbQuestion + ui::vbOKCancel, windowTitle()) != ui::vbOK) return;
  keepSettings();
  unload();
}

// Answers 0 when nothing is unsaved, otherwise Yes, No or Cancel. Yes means the settings have
// already been handed on for saving, so callers only have to close.
int frmTableSet::askAboutTyped() {
  if (!ui::Form::hasUnsavedInput()) return 0;
  int answer = briefMsgBox(getResText(84), ui::vbYesNoCancel + ui::vbQuestion, windowTitle());
  if (answer == ui::vbYes) {
    // A Yes that cannot be carried out turns into Cancel, which keeps the window open so the box
    // can be corrected.
    if (boxesFit()) keepSettings();
    else answer = ui::vbCancel;
  } else if (answer == ui::vbNo) {
    // Clears the mark, so the input just given up is not asked about a second time.
    setInputSaved();
  } else {
    answer = ui::vbCancel;
  }
  return answer;
}

void frmTableSet::Form_QueryUnload(int& cancel, int mode) {
  // An unload made by the program comes from cmdOK_Click or cmdQuit_Click, which have already put
  // their question.
  if (mode == ui::vbFormCode) return;
  const int answer = askAboutTyped();
  // With nothing typed the answer is 0 and PassOK keeps its value, unlike in cmdQuit_Click, which
  // then sets it to 0.
  if (answer == ui::vbCancel) cancel = 1;
  else if (answer == ui::vbNo) record().PassOK = 0;
}

void frmTableSet::saveFieldSettings() {
  const BriefRecord& r = record();
  if (!conn_ || !conn_->isOpen()) return;
  FieldSettings s;
  s.caption = m_FieldName1;
  s.caption2 = m_FieldName2;
  // The position, list code and search flag have no member of their own and are read straight from
  // their controls.
  s.fieldID = wholeNumber(txtSerialID->text());
  s.gridWidth = m_GridWidth;
  s.dataType = m_DataType;
  s.hAlign = m_Halign;
  s.decimals = m_Decimal;
  s.formula = m_Formula;
  s.briefType = txtListCode->text();
  s.seek = chkSeek->isChecked() ? 1 : 0;
  s.fieldType = m_GridOrTop;
  try {
    writeFieldSettings(*conn_, r.myTable, r.myField, r.Language, s);
  } catch (const db::Error& e) {
    reportDbError("saveFieldSettings", e, windowTitle());
  }
}

void frmTableSet::cmdQuit_Click() {
  const int answer = askAboutTyped();
  if (answer == ui::vbCancel) return;
  if (answer != ui::vbYes) record().PassOK = 0;
  unload();
}

void frmTableSet::cmdCheck_Click() {
  if (briefMsgBox(getResText(82), ui::vbQuestion + ui::vbOKCancel, windowTitle()) != ui::vbOK) return;
  checkTableColumns(record().myTable);
}

void frmTableSet::checkTableColumns(const QString& table) {
  const QString title = windowTitle();
  if (!conn_ || !conn_->isOpen()) return;
  try {
    // The namespace selects the free function, which this method's name would otherwise hide. It
    // calls back with a finding, and the user's Yes or No is returned to it as true or false.
    zk_Brief::checkTableColumns(*conn_, table, record().Language, [&](const ColumnFinding& f) {
      return briefMsgBox(f.question, ui::vbQuestion + ui::vbYesNo, title) == ui::vbYes;
    });
  } catch (const db::Error& e) {
    reportDbError("checkTableColumns", e, title);
    return;
  }
  briefMsgBox(table + u':' + getResText(83), ui::vbInformation, title);
}

void frmTableSet::cmdListCode_Click() {
  // The record is how the type is handed to the next window, so it is set before that window is
  // created.
  record().myBriefType = kAllTypes;
  frmBrief1 types;
  ui::showModal(types);
}

void frmTableSet::cmdListDetail_Click() {
  record().myBriefType = txtListCode->text();
  frmBrief2 codes;
  ui::showModal(codes);
}

// Keeps the record's type equal to the box once editing ends, so other code reading the record
// sees the code just typed.
void frmTableSet::txtListCode_LostFocus() { record().myBriefType = txtListCode->text(); }

}  // namespace zk_Brief
