/*
 * Lets the user enter or change one employee's transfer order and stores it after checking it
 * against the staff and department tables. prefillFromBasic or the user fills the boxes, while
 * eventFilter turns focus changes into staff lookups that fill the employee's old placement. The
 * OK button runs saveOrder, which leaves the tests and the write to checkAndSave and turns any
 * exception into one message. The Tag of cmdOK selects add or change mode and has to be set before
 * the window is shown, because showEvent then notes which order is being changed.
 */
#include "zk_Rs_Ocx/frmRs_PersonAssignOk.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/frmRs_Register.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "ui/FocusReason.h"
#include "zk_Rs_Ocx/mdlRsMove.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// The only places of Text1 and Label1 that hold a widget; places 3, 4, 6 and 7 stay null. Loops
// over the boxes go through this list and not through 0 to 10, or they would dereference null.
constexpr int kBoxes[] = {0, 2, 1, 5, 8, 9, 10};

// Put after a caption that already ends in a colon, so box 1 gives "姓名：不能为空，请输入内容！".
QString emptyText() { return QStringLiteral("不能为空，请输入内容！"); }

}  // namespace

frmRs_PersonAssignOk::frmRs_PersonAssignOk(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_PersonAssignOk"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("调令新增"));
  setFixedSizeTw(6135, 3210);

  // Indexed by box number; the empty strings stand at the places kBoxes leaves out and are never
  // read.
  const char* captions[11] = {"调令号：", "姓名：", "工号：", "", "", "原职务：", "", "", "现职务：", "负责人：", "填表人："};
  for (int i : kBoxes) {
    Label1[size_t(i)] = new QLabel(QString::fromUtf8(captions[i]), this);
    Text1[size_t(i)] = new QLineEdit(this);
    Text1[size_t(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i));
  }
  cmdFind = new QPushButton(QStringLiteral("…"), this);
  cmdFind->setToolTip(QStringLiteral("查找员工"));
  // Out of the Tab order, and a click on it leaves a half-typed code in its box unlooked-up.
  cmdFind->setFocusPolicy(Qt::NoFocus);
  Frame1 = new QGroupBox(this);
  Frame2 = new QGroupBox(this);
  lblOldUnit = new QLabel(QStringLiteral("原单位："), Frame1);
  lblOldDept = new QLabel(QStringLiteral("原部门："), Frame1);
  lblNewUnit = new QLabel(QStringLiteral("现单位："), Frame2);
  lblNewDept = new QLabel(QStringLiteral("现部门："), Frame2);
  cboOldUnit = new QComboBox(Frame1);
  cboOldDept = new QComboBox(Frame1);
  cboNewUnit = new QComboBox(Frame2);
  cboNewDept = new QComboBox(Frame2);
  // Free text is allowed, and NoInsert keeps Enter from adding it to the list. A typed department
  // is therefore looked up in checkAndSave before it is stored.
  for (QComboBox* c : {cboOldUnit, cboOldDept, cboNewUnit, cboNewDept}) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
  }
  // These four were created on the window and move into the frames before they are placed, since
  // their positions below count from the frame's corner.
  Label1[5]->setParent(Frame1);
  Text1[5]->setParent(Frame1);
  Label1[8]->setParent(Frame2);
  Text1[8]->setParent(Frame2);
  lblArrow = new QLabel(QStringLiteral("=>"), this);
  lblArrow->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
  lblArrow->setAlignment(Qt::AlignCenter);
  lblDate = new QLabel(QStringLiteral("日期："), this);
  DTPStart = new QDateEdit(this);
  DTPStart->setCalendarPopup(true);
  DTPStart->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
  // Change mode until a caller sets "1"; addMode reads this property and nothing else.
  cmdOK->setProperty("Tag", QStringLiteral("0"));
  cmdCancel = new QPushButton(QStringLiteral("退出>>"), this);
  // Enter steps from box to box in eventFilter, so no button may take it as its default key.
  for (QPushButton* b : {cmdFind, cmdOK, cmdCancel}) b->setAutoDefault(false);
  setCancelButton(cmdCancel);
  trackInput();

  checkKeyLen(Text1[0], 10);
  for (int i : {1, 2, 9, 10}) checkKeyLen(Text1[size_t(i)], 10);
  for (int i : {5, 8}) checkKeyLen(Text1[size_t(i)], 20);
  // The branch and department boxes take what their columns hold.
  checkKeyLen(cboOldUnit->lineEdit(), 30);
  checkKeyLen(cboNewUnit->lineEdit(), 30);
  checkKeyLen(cboOldDept->lineEdit(), 20);
  checkKeyLen(cboNewDept->lineEdit(), 20);

  place(Label1[0], 120, 165, 720, 255);
  place(Text1[0], 840, 120, 960, 330);
  place(Label1[2], 1920, 165, 600, 255);
  place(Text1[2], 2520, 120, 1020, 330);
  place(cmdFind, 3555, 120, 300, 330);
  place(Label1[1], 3960, 165, 600, 255);
  place(Text1[1], 4560, 120, 1455, 330);
  place(Frame1, 120, 510, 2640, 1380);
  place(lblArrow, 2760, 1050, 375, 300);
  place(Frame2, 3135, 510, 2880, 1380);
  // Coordinates here are relative to the frame, which is why lblOldUnit and lblNewUnit can both
  // stand at 105, 285.
  auto inFrame = [](QWidget* w, int l, int t, int wd, int h) { ui::place(w, l, t, wd, h); };
  inFrame(lblOldUnit, 105, 285, 800, 255);
  inFrame(cboOldUnit, 905, 240, 1620, 330);
  inFrame(lblOldDept, 105, 690, 800, 255);
  inFrame(cboOldDept, 905, 645, 1620, 330);
  inFrame(Label1[5], 105, 1095, 800, 255);
  inFrame(Text1[5], 905, 1050, 1620, 330);
  inFrame(lblNewUnit, 105, 285, 800, 255);
  inFrame(cboNewUnit, 905, 240, 1860, 330);
  inFrame(lblNewDept, 105, 690, 800, 255);
  inFrame(cboNewDept, 905, 645, 1860, 330);
  inFrame(Label1[8], 105, 1095, 800, 255);
  inFrame(Text1[8], 905, 1050, 1860, 330);
  place(Label1[9], 120, 2055, 720, 255);
  place(Text1[9], 840, 2010, 960, 330);
  place(Label1[10], 1920, 2055, 720, 255);
  place(Text1[10], 2640, 2010, 960, 330);
  place(lblDate, 3720, 2055, 600, 255);
  place(DTPStart, 4320, 2010, 1695, 330);
  place(cmdOK, 3000, 2580, 1400, 420);
  place(cmdCancel, 4560, 2580, 1455, 420);

  // This is also the path of Enter, Down and Up, as eventFilter moves with focusNextChild and
  // focusPreviousChild. The code box comes before the name box, so the lookup by code can fill the
  // name first. The pairs must be linked from front to back for the chain to hold.
  QWidget* order[] = {Text1[0], Text1[2],   Text1[1], cboOldUnit, cboOldDept, Text1[5], cboNewUnit, cboNewDept,
                      Text1[8], Text1[9], Text1[10], DTPStart,  cmdOK,      cmdCancel};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(cmdFind, &QPushButton::clicked, this, &frmRs_PersonAssignOk::cmdFind_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmRs_PersonAssignOk::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRs_PersonAssignOk::cmdCancel_Click);
  for (int i : kBoxes) Text1[size_t(i)]->installEventFilter(this);
  for (QComboBox* c : {cboOldUnit, cboOldDept, cboNewUnit, cboNewDept}) c->installEventFilter(this);
}

bool frmRs_PersonAssignOk::addMode() const { return vb::Val(cmdOK->property("Tag").toString()) == 1; }

// A database error leaves the lists as far as they were filled and the window still opens. The
// lines after the catch run either way, so the fields start blank and the date is today.
void frmRs_PersonAssignOk::Form_Load() {
  ui::centerForm(*this);
  const QString& limit = rs().deptLimit;
  try {
    fillUnitCombo(*cboOldUnit);
    fillUnitCombo(*cboNewUnit);
    fillCodeCombo(QStringLiteral("tRs_Bm"), *cboOldDept, limit, 0, false);
    fillCodeCombo(QStringLiteral("tRs_Bm"), *cboNewDept, limit, 0, false);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssignOk: %s\n", e.what());
  }
  // Filling a list may leave one of its items showing; this blanks the text and keeps the items.
  for (QComboBox* c : {cboOldUnit, cboOldDept, cboNewUnit, cboNewDept}) c->setEditText(QString());
  DTPStart->setDate(QDate::currentDate());
}

// Only the first readable number is kept, because a window can be shown more than once. If order
// 12 is opened and its number changed to 15, a later show event must not turn opened_ into 15, or
// the save would no longer know it is changing 12.
void frmRs_PersonAssignOk::showEvent(QShowEvent* event) {
  ui::Form::showEvent(event);
  if (!addMode() && !opened_) opened_ = moveNumberValue(Text1[0]->text().trimmed());
}

// Serves the text boxes and the four lists alike: box is the Text1 index, or -1 when the sender is
// a list.
bool frmRs_PersonAssignOk::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  int box = -1;
  for (int i : kBoxes)
    if (watched == Text1[size_t(i)]) box = i;
  const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
  if (event->type() == QEvent::KeyPress && (box >= 0 || combo)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Down moves on from a text box only; in a list it keeps its usual work of going through the
    // items.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (box >= 0 && key == Qt::Key_Down)) {
      focusNextChild();
      return true;
    }
    if (box >= 0 && key == Qt::Key_Up) {
      focusPreviousChild();
      return true;
    }
  } else if (event->type() == QEvent::FocusIn && box >= 0) {
    // The first box gets the focus as the window opens; later returns from another window
    // are no move.
    if (!ui::focusMovedByAnotherWindow(event) || !focused_) Text1_GotFocus(box);
    // Set at the first entry into any text box. From then on, coming back from another window
    // neither reads a new number nor selects the text again.
    focused_ = true;
  } else if (event->type() == QEvent::FocusOut && !ui::focusMovedByAnotherWindow(event)) {
    if ((box == 1 || box == 2) && !Text1_LostFocus(box)) {
      // An unknown code stays in its box, selected, to be mended.
      QLineEdit* code = Text1[size_t(box)];
      // The focus is still on its way to the next widget while this event runs, so setting it back
      // here would be undone. The zero timer waits until the move is finished, and with the box as
      // its context it is dropped if the box is destroyed first.
      QTimer::singleShot(0, code, [code] {
        code->setFocus();
        code->selectAll();
      });
    }
    if (watched == cboOldUnit) cboOldUnit_LostFocus();
  }
  return ui::Form::eventFilter(watched, event);
}

// In add mode, entering any of the text boxes reads the next number afresh, so the number box
// follows orders stored meanwhile and a number typed by hand gives way to it. If the read fails,
// the number shown stays.
void frmRs_PersonAssignOk::Text1_GotFocus(int index) {
  if (addMode()) {
    try {
      Text1[0]->setText(nextMoveNumber(rsConn()));
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssignOk: %s\n", e.what());
    }
  }
  Text1[size_t(index)]->selectAll();
}

// The code box goes through lookUpStaffCode, whose refusal is the one way to get false here. The
// name box is looked up by fName without a message. When the focus is going to cmdCancel the
// refusal is skipped, so a wrong code does not hold up leaving.
bool frmRs_PersonAssignOk::Text1_LostFocus(int index) {
  if (index != 1 && index != 2) return true;
  std::optional<Placement> p;
  // Separates "looked up, nobody found" from "not looked up yet"; without it a code that found
  // nobody would be queried a second time below.
  bool looked = false;
  // A typed code names the employee: his name goes in the name box.
  if (index == 2 && !focusGoesTo({cmdCancel}) && !lookUpStaffCode(Text1[2], Text1[1], [&](const QString& code) -> std::optional<QString> {
        p = findPlacement(rsConn(), QStringLiteral("fCode"), code);
        looked = true;
        if (!p) return std::nullopt;
        return p->name;
      }))
    return false;
  try {
    if (!looked)
      p = findPlacement(rsConn(), index == 1 ? QStringLiteral("fName") : QStringLiteral("fCode"),
                        Text1[size_t(index)]->text());
    // Nobody found: the old unit, department and post keep what they show. Otherwise all three are
    // overwritten with the employee's present placement.
    if (!p) return true;
    cboOldUnit->setEditText(p->unit);
    cboOldDept->setEditText(p->dept);
    Text1[5]->setText(p->post);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssignOk: %s\n", e.what());
  }
  return true;
}

// Proposes the old unit as the new one, but only into an empty box, so a new unit already chosen
// is not lost.
void frmRs_PersonAssignOk::cboOldUnit_LostFocus() {
  if (cboNewUnit->currentText().isEmpty()) cboNewUnit->setEditText(cboOldUnit->currentText());
}

void frmRs_PersonAssignOk::cmdFind_Click() {
  try {
    frmRs_list picker(this);
    ui::showModal(picker);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssignOk picker: %s\n", e.what());
    return;
  }
  // The picker hands over its choice through the shared record; an empty code means there is
  // nobody to take over.
  const RsRecord& s = rs();
  if (s.curStaffCode.isEmpty()) return;
  Text1[2]->setText(s.curStaffCode);
  Text1[1]->setText(s.curStaffName);
  // The boxes were filled by code and not by keys, so the change is marked as input by hand.
  setInputTyped();
  // Leaving the name box later runs Text1_LostFocus, which fills in the old placement.
  Text1[1]->setFocus();
}

void frmRs_PersonAssignOk::cmdCancel_Click() { unloadAsked(); }

// The message comes first and the focus moves once it is closed. With a null focus both casts give
// null and only the message is shown.
void frmRs_PersonAssignOk::refuse(const QString& text, QWidget* focus, bool select) {
  showMessage(text, ui::vbExclamation);
  if (auto* box = qobject_cast<QLineEdit*>(focus); box && select) box->selectAll();
  if (auto* c = qobject_cast<QComboBox*>(focus); c && select) c->lineEdit()->selectAll();
  if (focus) focus->setFocus();
}

void frmRs_PersonAssignOk::cmdOK_Click() {
  if (saveOrder()) unload();
}

// Stores the order but leaves the window open, unlike cmdOK_Click; the result says whether it was
// stored.
bool frmRs_PersonAssignOk::saveTypedInput() { return saveOrder(); }

bool frmRs_PersonAssignOk::saveOrder() {
  // Any failure from the employee checks to the commit: nothing is kept, the window stays.
  try {
    // The user has already been told the reason, or has answered no, so nothing more is said here.
    if (!checkAndSave()) return false;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssignOk save: %s\n", e.what());
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
    return false;
  }
  showMessage(QStringLiteral("存盘完毕!"), ui::vbInformation);
  setInputSaved();
  return true;
}

// Tests run from cheap to costly: empty fields and the number's form first, then the lookups in
// the database, then the question to the user. The first one that fails ends the save, with
// nothing written.
bool frmRs_PersonAssignOk::checkAndSave() {
  for (int i : {0, 1, 2})
    if (Text1[size_t(i)]->text().trimmed().isEmpty()) {
      refuse(Label1[size_t(i)]->text() + emptyText(), Text1[size_t(i)], false);
      return false;
    }
  if (cboOldUnit->currentText().trimmed().isEmpty()) {
    refuse(lblOldUnit->text() + emptyText(), cboOldUnit, false);
    return false;
  }
  if (cboNewUnit->currentText().trimmed().isEmpty()) {
    refuse(lblNewUnit->text() + emptyText(), cboNewUnit, false);
    return false;
  }
  const QString number = Text1[0]->text();
  if (number.contains(u'\'')) {
    refuse(Label1[0]->text() + QStringLiteral("中有单引号[ ']存在，请删除单引号！"), Text1[0], true);
    return false;
  }
  if (cboOldDept->currentText().trimmed().isEmpty() || cboNewDept->currentText().trimmed().isEmpty()) {
    refuse(QStringLiteral("部门不能为空,请输入内容！"), nullptr, false);
    return false;
  }
  if (!moveNumberValue(number.trimmed())) {
    refuse(QStringLiteral("调令号必须为纯数字!"), nullptr, false);
    return false;
  }
  db::Connection& conn = rsConn();
  const QString code = Text1[2]->text();
  const QString name = Text1[1]->text();
  // The name is compared without its outer blanks, while the order further down keeps it as typed.
  const StaffCheck staff = checkStaff(conn, code, name.trimmed(), rs().deptLimit);
  if (!staff.found) {
    refuse(QStringLiteral("该职员工号和姓名不匹配,请检查后再试一次!"), Text1[2], true);
    return false;
  }
  if (!staff.inLimit) {
    refuse(QStringLiteral("此人不属于你所在部门, 无权录入!"), nullptr, false);
    return false;
  }
  // Both department names must exist in tRs_Bm; the units are only required not to be empty.
  if (getCodeByName(QStringLiteral("tRs_Bm"), cboOldDept->currentText()).isEmpty()) {
    refuse(QStringLiteral("原部门名称不存在，请检查后再试一次!"), cboOldDept, true);
    return false;
  }
  if (getCodeByName(QStringLiteral("tRs_Bm"), cboNewDept->currentText()).isEmpty()) {
    refuse(QStringLiteral("现部门名称不存在，请检查后再试一次!"), cboNewDept, true);
    return false;
  }
  // An employee who has left can still be transferred, but the question then says so. Any answer
  // other than yes ends the save silently and keeps the window open.
  const int answer =
      staff.inService
          ? showMessage(QStringLiteral("确认：是否进行 [") + windowTitle() + QStringLiteral("] ？"),
                        ui::vbYesNo | ui::vbQuestion, QStringLiteral("必须明确"))
          : showMessage(name + QStringLiteral(" 此人已离职,是否仍要调动!"), ui::vbYesNo | ui::vbQuestion);
  if (answer != ui::vbYes) return false;

  TransferOrder o;
  o.number = number.trimmed();
  o.name = name;
  o.code = code;
  o.oldUnit = cboOldUnit->currentText();
  o.oldDept = cboOldDept->currentText();
  o.oldPost = Text1[5]->text();
  o.newUnit = cboNewUnit->currentText();
  o.newDept = cboNewDept->currentText();
  o.newPost = Text1[8]->text();
  o.chgPerson = Text1[9]->text();
  o.wrtPerson = Text1[10]->text();
  o.date = DTPStart->date();
  // In change mode opened_ names the stored order and o.number the number it shall have, so 12 can
  // become 15. A number already in use comes back as NumberTaken and the user has to choose
  // another.
  if (saveTransferOrder(conn, o, addMode(), opened_) == MoveSave::NumberTaken) {
    refuse(QStringLiteral("调令号已有存在，请调整号码！"), Text1[0], true);
    return false;
  }
  writeLog(QStringLiteral("员工调动 [") + code + u'-' + name + u']');
  return true;
}

void prefillFromBasic(frmRs_PersonAssignOk& f, MoveKind kind, const QString& branch, const QString& dept,
                      const QString& chosen, const QString& oldPost, const QString& newPost) {
  const RsRecord& s = rs();
  // Must come first: Form_Load blanks the four lists' text and resets the date, which would wipe
  // what is filled in below.
  f.ensureLoaded();
  // Add mode has to stand before the window is shown, or showEvent would take the new number for
  // an existing order.
  f.cmdOK->setProperty("Tag", QStringLiteral("1"));
  f.Text1[0]->setText(nextMoveNumber(rsConn()));
  f.Text1[1]->setText(s.curStaffName);
  f.Text1[2]->setText(s.curStaffCode);
  f.Text1[5]->setText(oldPost);
  f.Text1[8]->setText(newPost);
  f.Text1[9]->clear();
  f.Text1[10]->setText(s.UserName);
  f.DTPStart->setDate(QDate::currentDate());
  // Only the chosen side differs. Moving from branch A to B in department X gives A/X to B/X;
  // moving from department X to Y in branch A gives A/X to A/Y.
  const bool branchMove = kind == MoveKind::Branch;
  f.cboOldUnit->setEditText(branch);
  f.cboNewUnit->setEditText(branchMove ? chosen : branch);
  f.cboOldDept->setEditText(dept);
  f.cboNewDept->setEditText(branchMove ? dept : chosen);
}

void showOrderFromBasic(MoveKind kind, const QString& branch, const QString& dept, const QString& chosen,
                        const QString& oldPost, const QString& newPost) {
  frmRs_PersonAssignOk f;
  prefillFromBasic(f, kind, branch, dept, chosen, oldPost, newPost);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
