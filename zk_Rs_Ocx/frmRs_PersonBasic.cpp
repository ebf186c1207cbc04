/*
 * Shows, adds or changes one employee's basic record as a grid of numbered cells, each a text box
 * or a list. openPersonBasic sets editState (0 view, 1 add, 2 change) before the load, because
 * Form_Load decides by it what to lock, preset or read. loadBasicRecord keeps the row as read in
 * read_, and saveRecord sends it along with the new values so that changes made meanwhile by
 * another station are noticed. Department name and code travel as a pair in bmName_ and bmCode_,
 * apart from what the list shows. Choosing another department or branch can open a transfer order
 * on the way.
 */
#include "zk_Rs_Ocx/frmRs_PersonBasic.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/Application.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/frmRs_Dept.h"
#include "zk_Rs_Ocx/frmRs_House.h"
#include "zk_Rs_Ocx/frmRs_PersonAssignOk.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDateText.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString kTitle = QStringLiteral("人事管理");

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// The cells the save will not go without: the code, the name and the hire date.
bool isRequiredCell(int pos) { return pos == 0 || pos == 1 || pos == 25; }

// A caption in dark red (marked) or green.
void markCaption(QLabel* label, bool marked) {
  label->setStyleSheet(marked ? QStringLiteral("color: #C00000") : QStringLiteral("color: #008000"));
}

// Chooses the first item equal to text; the choice stays when none is.
void chooseItem(QComboBox* combo, const QString& text) {
  const int i = getComboIndex(*combo, text);
  if (i >= 0) combo->setCurrentIndex(i);
}

// An empty first item, then the names of the column's code list.
void fillColumnList(QComboBox* combo, const char* column, bool emptyFirst) {
  // In a list that takes no typing, the blank item is the user's only way back to no value.
  if (emptyFirst) combo->addItem(QString());
  fillBriefCombo(*combo, getFieldBriefType(rsConn(), QStringLiteral("tRsBasic"), QString::fromLatin1(column)), false);
}

}  // namespace

frmRs_PersonBasic::frmRs_PersonBasic(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("基本资料"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(13440, 6960);

  auto list = [this](bool editable) {
    auto* c = new QComboBox(this);
    c->setEditable(editable);
    return c;
  };
  ComSex = list(false);
  Comhy = list(false);
  Comxz = list(false);
  cboRz = list(true);
  Comzf = list(false);
  ComGz = list(false);
  ComBm = list(false);
  CobFunit = list(true);
  Combo1 = list(false);
  // The table gives caption, column, byte limit and mark of each cell; its index is the position
  // used throughout this page and in BasicRecord.
  const auto& cells = basicCells();
  for (int i = 0; i < kBasicCells; ++i) {
    Label2[size_t(i)] = new QLabel(QString::fromUtf8(cells[size_t(i)].caption), this);
    markCaption(Label2[size_t(i)], cells[size_t(i)].marked);
    // Captions are watched too, since a double click or right click on them opens the choices for
    // their cell.
    Label2[size_t(i)]->installEventFilter(this);
    // A list cell leaves its Text2 entry null, and the rest of the page tests that pointer to tell
    // a text box from a list. isBasicListCell and the switch in cell() must therefore name the
    // same positions.
    if (isBasicListCell(i)) continue;
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text2_%1").arg(i));
    checkKeyLen(box, cells[size_t(i)].maxBytes);
    // A cell the save needs says so, as its caption does in bold.
    if (isRequiredCell(i)) {
      box->setPlaceholderText(QStringLiteral("必填"));
      QFont bold = Label2[size_t(i)]->font();
      bold.setBold(true);
      Label2[size_t(i)]->setFont(bold);
    }
    box->installEventFilter(this);
    ui::selectAllOnEntry(box);   // by a click too: what is typed replaces the text
    Text2[size_t(i)] = box;
  }
  for (QComboBox* c : {ComSex, Comhy, Comxz, cboRz, Comzf, ComGz, ComBm, CobFunit, Combo1}) c->installEventFilter(this);
  // Ruled form: three columns of caption and cell, the photo and the buttons on the right.
  for (int i = 0; i < kBasicCells; ++i) {
    // Cells run down the columns, 18 to each. Cell 20 is column 1, row 2: its caption stands at
    // 120 + 3720 = 3840, 150 + 750 = 900.
    const int col = i / 18, row = i % 18;
    place(Label2[size_t(i)], 120 + col * 3720, 150 + row * 375, 1380, 330);
    place(cell(i), 1500 + col * 3720, 120 + row * 375, 2280, 345);
  }
  // Cell 51 is hidden but still a normal cell: it is filled by openPersonBasic and goes into the
  // record at saving.
  Label2[51]->hide();
  Text2[51]->hide();
  Image1 = new QLabel(this);
  Image1->setFrameShape(QFrame::Box);
  Image1->setScaledContents(true);
  Image1->installEventFilter(this);
  place(Image1, 11400, 150, 1860, 2400);
  cmdOK = new QPushButton(QStringLiteral("存盘"), this);
  cmdCancel = new QPushButton(QStringLiteral("返回"), this);
  for (QPushButton* b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
  place(cmdOK, 11640, 5640, 1380, 420);
  place(cmdCancel, 11640, 6180, 1380, 420);
  setCancelButton(cmdCancel);
  trackInput();
  mnuPic = new QMenu(QStringLiteral("相片"), this);
  QAction* mnuPicEdit = mnuPic->addAction(QStringLiteral("相片编辑"));
  QAction* mnuPicDel = mnuPic->addAction(QStringLiteral("相片删除"));

  connect(cmdOK, &QPushButton::clicked, this, &frmRs_PersonBasic::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRs_PersonBasic::cmdCancel_Click);
  // activated comes from the user's choice and not from setCurrentIndex, so loading a record or
  // calling chooseDept does not raise the transfer question.
  connect(ComBm, qOverload<int>(&QComboBox::activated), this, &frmRs_PersonBasic::ComBm_Click);
  connect(CobFunit, qOverload<int>(&QComboBox::activated), this, &frmRs_PersonBasic::CobFunit_Click);
  connect(cboRz, qOverload<int>(&QComboBox::activated), this, &frmRs_PersonBasic::cboRz_Click);
  connect(mnuPicEdit, &QAction::triggered, this, &frmRs_PersonBasic::mnuPicEdit_Click);
  connect(mnuPicDel, &QAction::triggered, this, &frmRs_PersonBasic::mnuPicDel_Click);
}

QWidget* frmRs_PersonBasic::cell(int pos) const {
  switch (pos) {
    case 2: return ComSex;
    case 5: return Comhy;
    case 11: return Comxz;
    case 20: return cboRz;
    case 23: return Comzf;
    case 24: return ComGz;
    case 26: return ComBm;
    case 37: return CobFunit;
    case 47: return Combo1;
    default: return Text2[size_t(pos)];
  }
}

// The department comes from bmName_ because the list can be blank while the employee still has a
// stored department that is not among its items.
QString frmRs_PersonBasic::cellText(int pos) const {
  if (pos == 26) return bmName_;
  if (auto* c = qobject_cast<QComboBox*>(cell(pos))) return c->currentText();
  return Text2[size_t(pos)]->text();
}

// The lists must be filled before loadBasicRecord, which can only choose items that are there. A
// database error skips the rest of the try block; the date boxes, oldPost_ and the photo are still
// set up afterwards.
void frmRs_PersonBasic::Form_Load() {
  shared::centerForm(*this);
  ComSex->addItems({QStringLiteral("男"), QStringLiteral("女")});
  ComSex->setCurrentIndex(0);
  try {
    fillColumnList(Comhy, "fhy", true);
    // Item 0 is the blank one, so the preset is the first real item; with the blank one alone it
    // stays at 0.
    Comhy->setCurrentIndex(Comhy->count() >= 2 ? 1 : 0);
    // Names shown, codes kept beside them: a department's code never comes from its name.
    fillCodeCombo(QStringLiteral("tRs_Bm"), *ComBm, rs().deptLimit, 0, true);
    for (int i = 0; i < ComBm->count(); ++i) {
      const QString item = ComBm->itemText(i);
      // loadBasicRecord and showStored find the department again by this item data.
      ComBm->setItemData(i, splitCodeName(item, 1));
      ComBm->setItemText(i, splitCodeName(item, 2));
    }
    ComBm->setCurrentIndex(-1);
    dateCells_ = basicDateCells(rsConn());
    const auto& cells = basicCells();
    for (int i = 0; i < kBasicCells; ++i) {
      const QString caption = getFieldCaption(rsConn(), QStringLiteral("tRsBasic"),
                                              QString::fromLatin1(cells[size_t(i)].column), rs().Language);
      // A lone tab stands for no caption being found; the label then keeps its built-in text.
      if (caption != QStringLiteral("\t")) Label2[size_t(i)]->setText(caption);
    }
    // In add mode curStaffName is looked up as a department name. If it has a code, this pair is
    // the new employee's department until another one is chosen in ComBm.
    if (editState == 1 && ComBm->count() > 0) {
      bmCode_ = getCodeByName(QStringLiteral("tRs_Bm"), rs().curStaffName);
      if (!bmCode_.isEmpty()) bmName_ = rs().curStaffName;
    }
    fillColumnList(Comxz, "fygxz", true);
    fillColumnList(Combo1, "bodytype", true);
    fillColumnList(CobFunit, "funit", true);
    fillColumnList(Comzf, "fother2", true);
    fillColumnList(ComGz, "fGzName", false);
    for (QComboBox* c : {Comxz, Combo1, CobFunit, Comzf, ComGz}) c->setCurrentIndex(-1);
    // A marked list with nothing to choose (its code table has no items yet) is not shown
    // as one to fill.
    for (int i = 0; i < kBasicCells; ++i) {
      // Lists that can be typed into are left out, since they can be filled without any items. For
      // the others one non-empty item is enough; with only the blank item the caption turns green.
      auto* list = qobject_cast<QComboBox*>(cell(i));
      if (!list || list->isEditable() || !cells[size_t(i)].marked) continue;
      bool choice = false;
      for (int k = 0; k < list->count() && !choice; ++k) choice = !list->itemText(k).isEmpty();
      if (!choice) markCaption(Label2[size_t(i)], false);
    }
    // A new employee has no earlier department or branch to be moved from, so no transfer order is
    // offered when adding.
    if (editState == 1) {
      moveOffer_ = false;
    } else {
      moveOffer_ = true;
      if (editState == 0) lockBasicFields();
      if (!rs().curStaffCode.isEmpty()) loadBasicRecord();
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonBasic Form_Load: %s\n", e.what());
  }
  // Made after the record is loaded, for text cells on date columns only. The test for an existing
  // box keeps a second load from putting two on the same cell.
  for (int i = 0; i < kBasicCells; ++i)
    if (dateCells_[size_t(i)] && Text2[size_t(i)] && !dateBoxes_[size_t(i)])
      dateBoxes_[size_t(i)] = new DateTextBox(
          Text2[size_t(i)], [this, i](const QString& text) { return !typedNoDate(i, text); }, rsDateMessage, kTitle);
  // Read after loading, so it is the post on record, which a transfer order later shows as the old
  // one.
  oldPost_ = cboRz->currentText();
  showPhoto();
}

// Text boxes become read-only, so their text can still be selected and copied; the other cells are
// disabled.
void frmRs_PersonBasic::lockBasicFields() {
  cmdOK->setEnabled(false);
  for (int i = 0; i < kBasicCells; ++i) {
    if (Text2[size_t(i)])
      Text2[size_t(i)]->setReadOnly(true);
    else
      cell(i)->setEnabled(false);
  }
}

// Drops any pending photo change and takes a fresh copy of the row. When no row is found, the
// cells stay as they are and read_ is empty.
void frmRs_PersonBasic::loadBasicRecord() {
  photo_ = BasicRecord::Photo::Keep;
  photoBytes_.clear();
  read_ = readBasicRow(rsConn(), rs().curStaffCode);
  if (!read_) return;
  auto value = [this](int pos) { return read_->cells[size_t(pos)]; };
  for (int i = 0; i < kBasicCells; ++i)
    if (Text2[size_t(i)]) ui::setBoxText(Text2[size_t(i)], value(i));
  // The stored pair stays unless the list holds its department.
  bmCode_ = read_->bmCode;
  bmName_ = value(26);
  // The name is tried only when no code is stored. A stored code missing from the list leaves the
  // list blank, and the stored pair is saved back unchanged.
  int dept = ComBm->findData(bmCode_);
  if (dept < 0 && bmCode_.isEmpty()) dept = getComboIndex(*ComBm, bmName_);
  if (dept >= 0) chooseDept(dept);
  // Taken after chooseDept, which may have replaced the name with the list's wording; ComBm_Click
  // compares against list names.
  oldBmName_ = bmName_;
  oldUnit_ = value(37);
  // Comes after the department, since chooseDept refills this list. Setting the text also shows a
  // post that is not among the items.
  cboRz->setEditText(value(20));
  CobFunit->setEditText(oldUnit_);
  chooseItem(ComSex, value(2));
  chooseItem(Comhy, value(5));
  chooseItem(Comxz, value(11));
  chooseItem(Combo1, value(47));
  chooseItem(Comzf, value(23));
  chooseItem(ComGz, value(24));
}

// Keeps the list, bmCode_ and bmName_ in step. The code must be set before fillPosts, which reads
// the posts under it.
void frmRs_PersonBasic::chooseDept(int index) {
  ComBm->setCurrentIndex(index);
  bmCode_ = ComBm->itemData(index).toString();
  bmName_ = ComBm->itemText(index);
  fillPosts();
}

void frmRs_PersonBasic::fillPosts() {
  // Refilling the list can change the text in the box, so it is kept aside and put back, even if
  // the new department has no such post.
  const QString post = cboRz->currentText();
  try {
    fillCodeCombo(QStringLiteral("tRs_Bm"), *cboRz, bmCode_, 1, false);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonBasic fillPosts: %s\n", e.what());
  }
  cboRz->setEditText(post);
}

void frmRs_PersonBasic::ComBm_Click() {
  const int index = ComBm->currentIndex();
  if (index < 0) return;
  chooseDept(index);
  // The tests run from left to right, so the question appears only on a visible page, while offers
  // are on and when the name differs from the one loaded.
  if (isVisible() && moveOffer_ && bmName_ != oldBmName_ &&
      ui::MsgBox(QStringLiteral("是否生成调令:调动此人到别的部门?"), ui::vbYesNo + ui::vbInformation, kTitle) == ui::vbYes)
    openTransferOrder(true);
}

// Both units must be filled: an employee without a recorded branch gets one here without any
// question of a move.
void frmRs_PersonBasic::CobFunit_Click() {
  const QString unit = CobFunit->currentText();
  if (!oldUnit_.trimmed().isEmpty() && !unit.trimmed().isEmpty() && moveOffer_ && unit != oldUnit_ &&
      ui::MsgBox(QStringLiteral("真的要调动此人到别的分公司吗?"), ui::vbYesNo + ui::vbInformation, kTitle) == ui::vbYes)
    openTransferOrder(false);
}

void frmRs_PersonBasic::openTransferOrder(bool departmentMove) {
  // Adding an order needs its own right; refused, the page goes on without it.
  try {
    if (checkPower(QStringLiteral("mnuRsOthMove"), 1) == 0) return;
    ui::WaitCursor wait;
    // The side that does not change is passed as it stands on the page. A department move gives
    // the present unit with the old and new department; a branch move gives the old and new unit
    // with the present department.
    if (departmentMove)
      showOrderFromBasic(MoveKind::Department, CobFunit->currentText(), oldBmName_, ComBm->currentText(), oldPost_,
                         cboRz->currentText());
    else
      showOrderFromBasic(MoveKind::Branch, oldUnit_, ComBm->currentText(), CobFunit->currentText(), oldPost_,
                         cboRz->currentText());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonBasic openTransferOrder: %s\n", e.what());
  }
  showPhoto();
}

// A post is an entry of tRs_Bm like a department, so its title and pay grade come from
// getDeptInfo. An empty one, or one its list does not hold, leaves the present choice alone.
void frmRs_PersonBasic::cboRz_Click() {
  try {
    const QString code = getCodeByName(QStringLiteral("tRs_Bm"), cboRz->currentText());
    int32_t limit = 0;
    uint8_t level = 0;
    QString title, payGrade;
    if (code.isEmpty() || !getDeptInfo(code, limit, level, title, payGrade)) return;
    if (!title.isEmpty()) chooseItem(Comxz, title);
    if (!payGrade.isEmpty()) chooseItem(ComGz, payGrade);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonBasic cboRz_Click: %s\n", e.what());
  }
}

void frmRs_PersonBasic::Text2_GotFocus(int pos) {
  QLineEdit* box = Text2[size_t(pos)];
  // Entering an empty date cell puts today in it; the selection below lets typing replace it.
  if (isBasicDateCell(pos) && box->text().isEmpty()) ui::setBoxText(box, today());
  box->selectAll();
}

bool frmRs_PersonBasic::typedNoDate(int pos) const { return typedNoDate(pos, Text2[size_t(pos)]->text()); }

// True only for a date column whose text is no date and differs from the text read. A stored
// "1980年左右" passes while untouched, but another text of that kind is refused. In add mode read_ is
// empty, so that exception does not apply.
bool frmRs_PersonBasic::typedNoDate(int pos, const QString& text) const {
  if (!dateCells_[size_t(pos)] || isDateText(text)) return false;
  // A text stored before the column became a date stays as it was read.
  return !read_ || read_->cells[size_t(pos)] != text;
}

void frmRs_PersonBasic::Text2_LostFocus(int pos) {
  // A refused date keeps what was typed, selected, to be mended; Esc gives the old one back.
  if (DateTextBox* box = dateBoxes_[size_t(pos)]) box->leave();
}

void frmRs_PersonBasic::Label2_DblClick(int pos) {
  if (editState == 0) return;
  ui::WaitCursor wait;
  try {
    if (pos == 26) {
      // The department window may use the current-staff variables for its own choice.
      const QString code = rs().curStaffCode, name = rs().curStaffName;
      frmRs_Dept dept;
      dept.setMyTable(QStringLiteral("trs_bm"));
      ui::showModal(dept);
      rs().curStaffCode = code;
      rs().curStaffName = name;
    } else if (pos == 48) {
      if (checkPower(QStringLiteral("mnuRsHouseSet"), 0) == 0) return;
      pickHouseRoom();
      // An empty code means no room was picked, and the cell keeps its value.
      if (!rs().pickedCode.isEmpty()) {
        ui::setBoxText(Text2[48], rs().pickedCode);
        setInputTyped();
      }
    } else {
      // The last argument tells the two gestures apart: 0 for the double click, which can bring
      // back a value, and 1 for the right click, whose result is not used.
      const QString name = basicLabelField(pos, Label2[size_t(pos)], QStringLiteral("tRsBasic"), 0);
      if (!name.isEmpty() && Text2[size_t(pos)]) {
        ui::setBoxText(Text2[size_t(pos)], name);
        setInputTyped();
      }
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonBasic Label2_DblClick: %s\n", e.what());
  }
  showPhoto();
}

void frmRs_PersonBasic::Label2_RightClick(int pos) {
  if (editState == 0) return;
  try {
    basicLabelField(pos, Label2[size_t(pos)], QStringLiteral("tRsBasic"), 1);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonBasic Label2_RightClick: %s\n", e.what());
  }
}

void frmRs_PersonBasic::mnuPicEdit_Click() {
  if (editState == 0) return;
  ui::FileRequest request;
  request.title = QStringLiteral("照片文件");
  request.filter = QStringLiteral("图片文件(*.jpg;*.png;*.bmp)|*.jpg;*.jpeg;*.png;*.bmp|(所有文件)|*.*");
  // Three outcomes: no value means the dialog was cancelled and nothing changes, an empty path
  // removes the photo, and any other path is read as the new photo.
  const std::optional<QString> path = ui::getOpenFileName(request);
  if (!path) return;
  if (path->isEmpty()) {
    mnuPicDel_Click();
    return;
  }
  // Read now, so the save does not depend on the file again.
  const std::optional<QByteArray> bytes = readPhotoFile(*path);
  if (!bytes) {
    showMessage(QStringLiteral("照片文件格式错误 !   "), ui::vbInformation);
    return;
  }
  // The picture only waits here; it reaches the database with the next save.
  photo_ = BasicRecord::Photo::Replace;
  photoBytes_ = *bytes;
  setInputTyped();
  showPhoto();
}

void frmRs_PersonBasic::mnuPicDel_Click() {
  if (editState == 0) return;
  photo_ = BasicRecord::Photo::Remove;
  photoBytes_.clear();
  setInputTyped();
  showPhoto();
}

// A pending change wins over the stored photo, so the user sees what a save would leave. The
// database is asked only for an existing employee with no change pending.
void frmRs_PersonBasic::showPhoto() {
  if (photo_ == BasicRecord::Photo::Replace)
    shownPhoto_ = photoBytes_;
  else if (photo_ == BasicRecord::Photo::Remove || rs().curStaffCode.isEmpty() || editState == 1)
    shownPhoto_.clear();
  else {
    try {
      shownPhoto_ = readBasicPhoto(rsConn(), rs().curStaffCode);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "frmRs_PersonBasic showPhoto: %s\n", e.what());
      shownPhoto_.clear();
    }
  }
  // Stays null when there are no bytes or they cannot be decoded, and setting it then clears the
  // old picture.
  QPixmap picture;
  if (!shownPhoto_.isEmpty()) picture.loadFromData(shownPhoto_);
  Image1->setPixmap(picture);
}

// Always returns false so that a check can end with "return refuse(...)". For a list cell there is
// no text box, and only the message is shown.
bool frmRs_PersonBasic::refuse(const QString& text, int pos, bool select) {
  ui::MsgBox(text, ui::vbExclamation, kTitle);
  if (QLineEdit* box = Text2[size_t(pos)]) {
    if (select) box->selectAll();
    box->setFocus();
  }
  return false;
}

void frmRs_PersonBasic::cmdOK_Click() {
  // A changed employee is done with; an added one makes room for the next.
  if (saveRecord() && editState == 2) unload();
}

bool frmRs_PersonBasic::saveTypedInput() { return saveRecord(); }

bool frmRs_PersonBasic::saveRecord() {
  if (editState == 0) return false;
  // Form_Load alone turns the offers on, so from the first save attempt they stay off for as long
  // as the page is open.
  moveOffer_ = false;
  for (int i = 0; i < kBasicCells; ++i)
    if (Text2[size_t(i)] && Text2[size_t(i)]->text().contains(u'\'')) {
      refuse(QStringLiteral("你在记录中输入了单引号,清检查后删除!"), i, true);
      return false;
    }
  // Each field named by its caption, as the form shows it.
  auto caption = [this](int pos) { return Label2[size_t(pos)]->text().remove(u' '); };
  if (Text2[0]->text().trimmed().isEmpty()) return refuse(u'“' + caption(0) + QStringLiteral("”不能为空。"), 0, true);
  if (Text2[1]->text().trimmed().isEmpty())
    return refuse(QStringLiteral("员工“") + caption(1) + QStringLiteral("”不能为空。"), 1, false);
  if (Text2[25]->text().trimmed().isEmpty())
    return refuse(QStringLiteral("员工“") + caption(25) + QStringLiteral("”不能为空。"), 25, false);
  for (DateTextBox* box : dateBoxes_)
    if (box && !box->check()) return false;
  // Birth-to-hire order does not matter here; both cells are rewritten in the form basicDateText
  // gives, after the date checks and before the cells are gathered, so page and record hold the
  // same text.
  for (int pos : {3, 25}) ui::setBoxText(Text2[size_t(pos)], basicDateText(Text2[size_t(pos)]->text()));

  BasicRecord record;
  for (int i = 0; i < kBasicCells; ++i) record.cells[size_t(i)] = cellText(i);
  record.bmCode = bmCode_;
  record.fzt = newStaffState;
  record.photo = photo_;
  record.photoBytes = photoBytes_;
  const bool adding = editState == 1;
  // The row as first read is what the save compares with the database; an added employee has none.
  if (!adding) record.read = read_;
  std::optional<BasicSaveError> error;
  // Repeats while the save reports changes from another station. Each round makes their values the
  // new basis, so the next attempt stops only for still newer ones. Read A, theirs B, typed C: the
  // basis becomes B, and then C is saved on yes and B on no.
  for (;;) {
    {
      // The inner block ends the wait cursor before askOverwrite puts its question.
      ui::WaitCursor wait;
      try {
        // curStaffCode still names the employee as opened, while cell 0 may already hold a changed
        // code; it may be updated only after the save has succeeded.
        error = saveBasicRecord(rsConn(), record, adding, rs().curStaffCode);
      } catch (const db::Error& e) {
        std::fprintf(stderr, "frmRs_PersonBasic cmdOK_Click: %s\n", e.what());
        ui::MsgBox(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation, kTitle);
        return false;
      }
    }
    if (!error || error->kind != BasicSaveError::ChangedMeanwhile) break;
    // Their values have been seen now: the user writes over them or keeps them.
    const bool overwrite = askOverwrite(error->conflicts);
    for (const BasicConflict& c : error->conflicts) {
      record.read->cells[size_t(c.pos)] = c.theirs;
      // Cell 26 carries only the department's name, so its code has to be moved along or the pair
      // would no longer match.
      if (c.pos == 26) record.read->bmCode = c.theirsBmCode;
      if (overwrite) continue;
      record.cells[size_t(c.pos)] = c.theirs;
      if (c.pos == 26) record.bmCode = c.theirsBmCode;
      showStored(c);
    }
    // Remembers the newer basis for this page as well, so a later save does not ask about the same
    // changes again.
    read_ = record.read;
  }
  // A taken ID sends the user to cell 7 without selecting it; the other errors go to the code in
  // cell 0 with its text selected.
  if (error) return refuse(error->message, error->kind == BasicSaveError::IdTaken ? 7 : 0, error->kind != BasicSaveError::IdTaken);

  const QString code = Text2[0]->text().trimmed();
  const QString name = adding ? Text2[1]->text().trimmed() : Text2[1]->text();
  rs().curStaffCode = code;
  rs().curStaffName = name;
  rs().curStaffDept.code = bmCode_;
  // Told as a saved department is.
  ui::MsgBox(name + QStringLiteral(": 员工") + (adding ? QStringLiteral("新增") : QStringLiteral("修改")) +
                 QStringLiteral("完毕！"),
             ui::vbInformation, kTitle);
  if (adding) {
    writeLog(QStringLiteral("增加员工记录 [") + code + u'-' + name + u']');
    // The hidden unit cell holds the company the opener put, for the next employee too.
    for (QLineEdit* box : Text2)
      if (box && box != Text2[51]) box->clear();
    // The next employee must not inherit the photo. The lists and the department pair keep their
    // choices, since only text boxes are cleared.
    photo_ = BasicRecord::Photo::Keep;
    photoBytes_.clear();
    showPhoto();
    // Follows the clearing, so emptying the boxes does not leave the page marked as having unsaved
    // input.
    setInputSaved();
    Text2[0]->setFocus();
    return true;
  }
  writeLog(QStringLiteral("修改人事记录 [") + code + u'-' + name + u']');
  setInputSaved();
  return true;
}

bool frmRs_PersonBasic::askOverwrite(const std::vector<BasicConflict>& conflicts) {
  QString text = QStringLiteral("你打开此员工之后，其他站点已修改了以下内容：\n");
  for (const BasicConflict& c : conflicts)
    text += u'\n' + Label2[size_t(c.pos)]->text().remove(u' ') + QStringLiteral("：现为“") + c.theirs +
            QStringLiteral("”，你的输入为“") + cellText(c.pos) + QStringLiteral("”");
  text += QStringLiteral("\n\n用你的输入覆盖吗？选“否”保留对方的修改。");
  // The second button is the default, so a hasty Enter keeps the other station's values.
  return ui::MsgBox(text, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, kTitle) == ui::vbYes;
}

// Puts one value of the other station into its cell. For the department the pair is set even when
// the code is not listed; findData then gives -1 and the list goes blank.
void frmRs_PersonBasic::showStored(const BasicConflict& c) {
  if (c.pos == 26) {
    bmCode_ = c.theirsBmCode;
    bmName_ = c.theirs;
    const int dept = ComBm->findData(bmCode_);
    ComBm->setCurrentIndex(dept);
    return;
  }
  if (QLineEdit* box = Text2[size_t(c.pos)]) {
    ui::setBoxText(box, c.theirs);
    return;
  }
  auto* list = static_cast<QComboBox*>(cell(c.pos));
  if (list->isEditable()) list->setEditText(c.theirs);
  else list->setCurrentIndex(getComboIndex(*list, c.theirs));
}

void frmRs_PersonBasic::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  ui::WaitCursor wait;
  unload();
}

// Passes over hidden and disabled cells, such as cell 51. When no usable cell is left in that
// direction, the focus stays where it is.
void frmRs_PersonBasic::moveFocus(int pos, int step) {
  for (int next = pos + step; next >= 0 && next < kBasicCells; next += step) {
    QWidget* w = cell(next);
    if (w && w->isVisibleTo(this) && w->isEnabled()) {
      w->setFocus();
      return;
    }
  }
}

bool frmRs_PersonBasic::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (int i = 0; i < kBasicCells; ++i) {
    if (watched == Label2[size_t(i)]) {
      if (type == QEvent::MouseButtonDblClick) Label2_DblClick(i);
      if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        Label2_RightClick(i);
      return false;
    }
    if (watched != cell(i)) continue;
    if (Text2[size_t(i)] && type == QEvent::FocusIn) Text2_GotFocus(i);
    // The post and unit lists take typed text, which is cut to 30 bytes when they are left.
    if (type == QEvent::FocusOut && (i == 20 || i == 37)) {
      auto* c = static_cast<QComboBox*>(cell(i));
      c->setEditText(getLeftByte(c->currentText(), 30, {}));
    }
    if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
      // Enter in the unit cell goes back to the code in cell 0 and not on to cell 38.
      if (enter && i == 37) {
        Text2[0]->setFocus();
        return true;
      }
      // Up and Down move between cells from text boxes only; a list needs them to go through its
      // items.
      if (enter || (Text2[size_t(i)] && key == Qt::Key_Down)) {
        moveFocus(i, 1);
        return true;
      }
      if (Text2[size_t(i)] && key == Qt::Key_Up) {
        moveFocus(i, -1);
        return true;
      }
    }
    return false;
  }
  // In view mode the photo reacts to neither the double click nor the right-click menu.
  if (watched == Image1 && editState != 0) {
    if (type == QEvent::MouseButtonDblClick) mnuPicEdit_Click();
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      mnuPic->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  }
  return ui::Form::eventFilter(watched, event);
}

void openPersonBasic(int editState, int newStaffState) {
  frmRs_PersonBasic page;
  // Must precede ensureLoaded, since Form_Load branches on it. The company in cell 51 is put in
  // after the load, and newStaffState can wait because only the save reads it.
  page.editState = editState;
  page.ensureLoaded();
  if (editState == 1) {
    page.Text2[0]->clear();
    ui::setBoxText(page.Text2[51], rs().CompName);
  }
  page.newStaffState = newStaffState;
  ui::showModal(page);
}

}  // namespace zk_Rs_Ocx
