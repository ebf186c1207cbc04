/*
 * Builds a window whose ticked criteria are turned into a MoveSearch, run by searchOrders, and
 * shown as text in Grid1. From then on the grid is the working copy: changing, deleting and
 * printing take their values from the cells of its active row and don't read the record again.
 * Column numbers, captions, field names and grid positions are tied together by kColumns and the
 * column enum, so both must keep the same order. The record from rs() is shared with other windows
 * and supplies the department limit, the user name and the employee picked. Database work started
 * by a handler runs inside guarded, which turns a failure into a message.
 */
#include "zk_Rs_Ocx/frmRs_PersonAssign.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Rs_Ocx/frmRs_PersonAssignOk.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsMove.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// The key under which checkPower looks up the rights; its second argument is 1 for adding, 2 for
// changing and 3 for deleting.
const QString kModel = QStringLiteral("mnuRsOthMove");
// Positions and sizes are in twips and stack without overlap: the buttons end at 60 + 375 = 435,
// above the criteria at 495, which end at 495 + 1860 = 2355, above the grid frame at 2400.
constexpr int kButtonTop = 60, kButtonW = 1050, kButtonH = 375, kLeft = 120;
constexpr int kCriteriaTop = 495, kCriteriaH = 1860, kFrameTop = 2400;

// One grid column: its caption, the recordset field that fills it, its width in grid units and its
// text colour.
struct Column {
  const char* header;
  const char* field;
  double width;
  Qt::GlobalColor color;
};
// Entry c - 1 describes grid column c, so the order must follow the column enum: colNumber is 3
// and reads entry 2, moveNmb. A new column needs an entry here and a name in the enum at the same
// place, since the loops run up to colCount. Values before the transfer are blue, those after it
// red.
const Column kColumns[] = {
    {"工号", "fcode", 7.62, Qt::black},         {"姓名", "fName", 7.62, Qt::black},
    {"调令号", "moveNmb", 5.37, Qt::black},     {"原单位", "oldunit", 10.62, Qt::blue},
    {"原部门", "olddpt", 8.62, Qt::blue},       {"原职务", "worktype", 8.62, Qt::blue},
    {"新单位", "newunit", 10.12, Qt::red},      {"新部门", "newdpt", 7.75, Qt::red},
    {"新职务", "newworktype", 7.75, Qt::red},   {"负责人", "chgperson", 7.62, Qt::black},
    {"填表人", "wrtperson", 7.62, Qt::black},   {"填表日期", "wrtdate", 7.62, Qt::black},
};

// A handler runs inside the event loop: a failed query is told, never thrown through Qt.
template <class F>
void guarded(const char* what, F&& f) {
  // The technical text goes to stderr, tagged with the action named in what; the user sees the
  // wording chosen by db::userText. The handler then returns normally, so code placed after a
  // guarded call still runs after a failure.
  try {
    f();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssign %s: %s\n", what, e.what());
    showMessage(db::userText(e), ui::vbExclamation);
  }
}

}  // namespace

// Creates the widgets, places the criteria once at fixed positions and connects the signals.
// Lists, dates and grid columns are left to Form_Load.
frmRs_PersonAssign::frmRs_PersonAssign(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_PersonAssign"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setWindowTitle(QStringLiteral("调令管理"));
  setSizeTw(9480, 6390);

  picButtons = new QWidget(this);
  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), picButtons);
  cmdChange = new QPushButton(QStringLiteral("修改(&C)"), picButtons);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), picButtons);
  cmdSearch = new QPushButton(QStringLiteral("查询(&S)"), picButtons);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), picButtons);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), picButtons);
  // Keeps these buttons from becoming the one that Enter presses in a dialog, since Enter has its
  // own meaning in the number boxes.
  for (QPushButton* b : {cmdAdd, cmdChange, cmdDel, cmdSearch, cmdPrint, cmdQuit}) b->setAutoDefault(false);
  setCancelButton(cmdQuit);

  picCriteria = new QWidget(this);
  const char* captions[criteria] = {"调令号", "姓  名", "工  号", "原单位", "原部门", "现单位",
                                    "现部门", "原职务", "负责人", "填表日期", "填表人", "现职务"};
  // The caption at position i belongs to Criterion i, so the captions must stay in the order of
  // that enum; the screen order is set separately further down.
  for (int i = 0; i < criteria; ++i) {
    Check1[size_t(i)] = new QCheckBox(QString::fromUtf8(captions[i]), picCriteria);
    Check1[size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
  }
  auto box = [this](int bytes) {
    auto* e = new QLineEdit(picCriteria);
    checkKeyLen(e, bytes);
    return e;
  };
  // The user may type a value that the list lacks. NoInsert keeps such text out of the list, while
  // currentText still hands it to the search.
  auto combo = [this] {
    auto* c = new QComboBox(picCriteria);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    checkKeyLen(c->lineEdit(), 30);  // the widest of the unit and department columns
    return c;
  };
  // Created in tab order: each check box hands the focus on to its input.
  txtCode = box(10);
  cmdFind = new QPushButton(QStringLiteral("…"), picCriteria);
  cmdFind->setToolTip(QStringLiteral("查找员工"));
  cmdFind->setAutoDefault(false);
  txtChgPerson = box(10);
  txtNumber1 = box(10);
  txtNumber2 = box(10);
  txtName = box(10);
  txtWrtPerson = box(10);
  DTPicker1 = new QDateEdit(picCriteria);
  DTPicker2 = new QDateEdit(picCriteria);
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  }
  cboOldUnit = combo();
  cboOldDept = combo();
  txtOldPost = box(20);
  cboNewUnit = combo();
  cboNewDept = combo();
  txtNewPost = box(20);
  lblTo1 = new QLabel(QStringLiteral("-"), picCriteria);
  lblTo2 = new QLabel(QStringLiteral("-"), picCriteria);
  for (QLabel* l : {lblTo1, lblTo2}) l->setAlignment(Qt::AlignCenter);
  Line1 = new QFrame(picCriteria);
  Line1->setFrameShape(QFrame::HLine);
  Line1->setStyleSheet(QStringLiteral("color: gray"));
  Line2 = new QFrame(picCriteria);
  Line2->setFrameShape(QFrame::HLine);
  Line2->setStyleSheet(QStringLiteral("color: white"));
  Frame1 = new QGroupBox(this);
  Frame1->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid green; }"));
  Grid1 = new grid::Grid(Frame1);
  Grid1->setObjectName(QStringLiteral("Grid1"));

  // Criteria: four lines, each check box before its input.
  const int c1 = 0, f1 = 900, c2 = 2460, f2 = 3360, c3 = 4560, f3 = 5640;
  const int y1 = 45, y2 = 465, y4 = 1005, y5 = 1425;
  // Places one check box and its input on a line. The box fills the gap up to the input less 30
  // twips: with cx 0 and fx 900 it is 870 wide. It sits 30 lower than the input because it is less
  // tall.
  auto line = [](QCheckBox* chk, int cx, QWidget* field, int fx, int y, int w) {
    ui::place(chk, cx, y + 30, fx - cx - 30, 285);
    ui::place(field, fx, y, w, 330);
  };
  line(Check1[chkCode], c1, txtCode, f1, y1, 1170);
  ui::place(cmdFind, f1 + 1185, y1, 300, 330);
  line(Check1[chkChgPerson], c2, txtChgPerson, f2, y1, 1080);
  line(Check1[chkNumber], c3, txtNumber1, f3, y1, 1260);
  ui::place(lblTo1, f3 + 1260, y1, 240, 330);
  ui::place(txtNumber2, f3 + 1500, y1, 1260, 330);
  line(Check1[chkName], c1, txtName, f1, y2, 1485);
  line(Check1[chkWrtPerson], c2, txtWrtPerson, f2, y2, 1080);
  line(Check1[chkDate], c3, DTPicker1, f3, y2, 1260);
  ui::place(lblTo2, f3 + 1260, y2, 240, 330);
  ui::place(DTPicker2, f3 + 1500, y2, 1260, 330);
  line(Check1[chkOldUnit], c1, cboOldUnit, f1, y4, 1485);
  line(Check1[chkOldDept], c2, cboOldDept, f2, y4, 1080);
  line(Check1[chkOldPost], c3, txtOldPost, f3, y4, 2760);
  line(Check1[chkNewUnit], c1, cboNewUnit, f1, y5, 1485);
  line(Check1[chkNewDept], c2, cboNewDept, f2, y5, 1080);
  line(Check1[chkNewPost], c3, txtNewPost, f3, y5, 2760);
  // The first layout; all widgets that layoutWindow places must exist by now.
  layoutWindow();

  // The tab order follows the screen, not the order of creation, in which all check boxes come
  // first. Check1_Click relies on it: the widget after a check box must be its own input, so a new
  // criterion has to be put in as such a pair.
  QWidget* order[] = {Check1[chkCode],      txtCode,      Check1[chkChgPerson], txtChgPerson,       Check1[chkNumber],
                      txtNumber1,           txtNumber2,   Check1[chkName],      txtName,            Check1[chkWrtPerson],
                      txtWrtPerson,         Check1[chkDate], DTPicker1,         DTPicker2,          Check1[chkOldUnit],
                      cboOldUnit,           Check1[chkOldDept], cboOldDept,     Check1[chkOldPost], txtOldPost,
                      Check1[chkNewUnit],   cboNewUnit,   Check1[chkNewDept],   cboNewDept,         Check1[chkNewPost],
                      txtNewPost};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(cmdAdd, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdAdd_Click);
  connect(cmdChange, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdChange_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdDel_Click);
  connect(cmdSearch, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdSearch_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdQuit_Click);
  connect(cmdFind, &QPushButton::clicked, this, &frmRs_PersonAssign::cmdFind_Click);
  // The clicked signal comes from the user's action only, so ticking a box from code doesn't move
  // the focus.
  for (int i = 0; i < criteria; ++i)
    connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
  // Enter in the two number boxes is caught by eventFilter.
  txtNumber1->installEventFilter(this);
  txtNumber2->installEventFilter(this);
}

// Fills the choice lists, then sets the starting state of criteria and grid. If the lists can't be
// read, the user is told and the rest is still set up, so the window opens with usable grid
// columns and dates.
void frmRs_PersonAssign::Form_Load() {
  const QString& limit = rs().deptLimit;
  guarded("load", [&] {
    fillUnitCombo(*cboOldUnit);
    fillUnitCombo(*cboNewUnit);
    // The user's department limit is passed to both department lists, as it is to searchOrders
    // later.
    fillCodeCombo(QStringLiteral("tRs_Bm"), *cboOldDept, limit, 0, false);
    fillCodeCombo(QStringLiteral("tRs_Bm"), *cboNewDept, limit, 0, false);
  });
  // Blanks the text after filling, so that no list entry stands there as if the user had chosen
  // it.
  for (QComboBox* c : {cboOldUnit, cboOldDept, cboNewUnit, cboNewDept}) c->setEditText(QString());
  ui::centerForm(*this);
  initListGrid();
  // The date range starts as the current month so far: opened on 17 March, it runs from 1 to 17
  // March.
  const QDate today = QDate::currentDate();
  DTPicker1->setDate(QDate(today.year(), today.month(), 1));
  DTPicker2->setDate(today);
}

// Sets up an empty, read-only list. Row 0 holds the captions and isn't counted in MaxRows, so
// records start at row 1; column 0 is hidden and data columns start at 1.
void frmRs_PersonAssign::initListGrid() {
  Grid1->setMaxCols(colCount);
  Grid1->setMaxRows(0);
  Grid1->setOperationMode(grid::Grid::ReadOnly);
  Grid1->setColWidth(0, 0);
  Grid1->setColHidden(0, true);
  Grid1->setRowHeight(0, 12.27);
  Grid1->setRowHeight(-1, 10.5);
  for (int c = colCode; c <= colCount; ++c) {
    const Column& k = kColumns[c - 1];
    Grid1->SetText(c, 0, QString::fromUtf8(k.header));
    Grid1->setColWidth(c, k.width);
    Grid1->setForeColor(grid::CellRange::block(c, -1, c, -1), QColor(k.color));
  }
  Grid1->setLock(grid::CellRange{}, true);
}

void frmRs_PersonAssign::cmdSearch_Click() { guarded("search", [this] { search(); }); }

// Checks the input, collects the ticked criteria and refills the grid. The grid is emptied first,
// so rejected input or a failed query leaves no rows of an earlier search to act on. Exceptions
// pass to the caller, which must run it inside guarded.
void frmRs_PersonAssign::search() {
  Grid1->setMaxRows(0);
  // The search for children is recursive and so also finds the editors inside the combo boxes. A
  // quote is refused in any of them, even where the criterion isn't ticked.
  const QList<QLineEdit*> boxes = picCriteria->findChildren<QLineEdit*>();
  for (QLineEdit* b : boxes)
    if (b->text().contains(u'\'')) {
      showMessage(QStringLiteral("输入的查询内容中,不能出现引号,请检查!"), ui::vbInformation);
      return;
    }
  // Both number boxes are checked whether or not their criterion is ticked. A blank box is
  // accepted and leaves its bound at 0; text that isn't a number stops the search and is selected
  // for retyping.
  double bounds[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    QLineEdit* b = i == 0 ? txtNumber1 : txtNumber2;
    const QString t = b->text().trimmed();
    if (!t.isEmpty() && !vb::parseNumber(t, bounds[i])) {
      showMessage(QStringLiteral("调令号输入错误,应为数字型!"), ui::vbExclamation);
      b->selectAll();
      b->setFocus();
      return;
    }
  }

  // Unticked criteria stay unset in s, whatever their inputs hold.
  MoveSearch s;
  auto ticked = [this](Criterion c) { return Check1[size_t(c)]->isChecked(); };
  if (ticked(chkNumber)) s.numbers = std::pair{bounds[0], bounds[1]};
  // Pairs each text criterion with its database field and its input. The inputs are only line
  // edits and combo boxes, which the cast below depends on.
  const std::pair<Criterion, std::pair<const char*, QWidget*>> texts[] = {
      {chkName, {"fName", txtName}},           {chkCode, {"fcode", txtCode}},
      {chkOldUnit, {"oldunit", cboOldUnit}},   {chkOldDept, {"olddpt", cboOldDept}},
      {chkNewUnit, {"newunit", cboNewUnit}},   {chkNewDept, {"newdpt", cboNewDept}},
      {chkOldPost, {"worktype", txtOldPost}},  {chkChgPerson, {"chgperson", txtChgPerson}},
      {chkWrtPerson, {"wrtperson", txtWrtPerson}}, {chkNewPost, {"newworktype", txtNewPost}},
  };
  for (const auto& [c, target] : texts) {
    if (!ticked(c)) continue;
    QWidget* w = target.second;
    const QString text = qobject_cast<QComboBox*>(w) ? static_cast<QComboBox*>(w)->currentText()
                                                      : static_cast<QLineEdit*>(w)->text();
    // The text goes in as typed, without trimming, and a ticked but blank input is added as an
    // empty text.
    s.contains.emplace_back(QString::fromLatin1(target.first), text);
  }
  if (ticked(chkDate)) s.dates = std::pair{DTPicker1->date(), DTPicker2->date()};

  ui::WaitCursor wait;
  Grid1->hide();
  // Shows the grid again on every way out of the function, including an exception from the query.
  struct Show {
    grid::Grid* g;
    ~Show() { g->show(); }
  } show{Grid1};
  db::Recordset r = searchOrders(rsConn(), s, rs().deptLimit);
  Grid1->setRedraw(false);
  // The rows must exist before cells are written, so the record count sizes the grid first; row
  // then runs from 1 alongside the recordset.
  Grid1->setMaxRows(int(r.RecordCount()));
  for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
    for (int c = colCode; c <= colCount; ++c) {
      const vb::Variant& v = r[QString::fromLatin1(kColumns[c - 1].field)];
      // The date is stored in the cell as short-date text, which cmdChange_Click later parses
      // back.
      Grid1->SetText(c, row, c == colDate ? vb::Format(v, QStringLiteral("Short Date")) : v.toString());
    }
  Grid1->setRedraw(true);
  if (Grid1->MaxRows() == 0) {
    showMessage(QStringLiteral("没有符合条件的记录！"), ui::vbExclamation);
    return;
  }
  Grid1->SetActiveCell(1, 1);
}

// Opens the entry window for a new order, with the current user entered in Text1[10], the box that
// a change fills from colWrtPerson.
void frmRs_PersonAssign::cmdAdd_Click() {
  guarded("add", [this] {
    if (checkPower(kModel, 1) == 0) return;
    frmRs_PersonAssignOk f(this);
    // Loading is forced before the fields are set, so that the entry window's load work doesn't
    // come after them.
    f.ensureLoaded();
    f.setWindowTitle(QStringLiteral("调令新增"));
    // The Tag on cmdOK tells the entry window its mode: 1 for a new order, 2 for a change.
    f.cmdOK->setProperty("Tag", QStringLiteral("1"));
    f.Text1[10]->setText(rs().UserName);
    ui::showModal(f);
  });
}

// Copies the active row into the entry window and, once that closes, searches again.
void frmRs_PersonAssign::cmdChange_Click() {
  guarded("change", [this] {
    if (checkPower(kModel, 2) == 0) return;
    const int row = Grid1->ActiveRow();
    // With an empty list or no valid active row there is nothing to copy; a row without an
    // employee number counts as not listed.
    if (row < 1 || row > Grid1->MaxRows() || Grid1->GetText(colCode, row).isEmpty()) {
      showMessage(QStringLiteral("请先调出要修改的记录！"), ui::vbExclamation);
      return;
    }
    auto cell = [&](int c) { return Grid1->GetText(c, row).trimmed(); };
    frmRs_PersonAssignOk f(this);
    f.ensureLoaded();
    f.setWindowTitle(QStringLiteral("调令修改"));
    f.cmdOK->setProperty("Tag", QStringLiteral("2"));
    f.Text1[2]->setText(cell(colCode));
    f.Text1[1]->setText(cell(colName));
    f.Text1[0]->setText(cell(colNumber));
    f.cboOldUnit->setEditText(cell(colOldUnit));
    f.cboOldDept->setEditText(cell(colOldDept));
    f.Text1[5]->setText(cell(colOldPost));
    f.cboNewUnit->setEditText(cell(colNewUnit));
    f.cboNewDept->setEditText(cell(colNewDept));
    f.Text1[8]->setText(cell(colNewPost));
    f.Text1[9]->setText(cell(colChgPerson));
    f.Text1[10]->setText(cell(colWrtPerson));
    QDateTime date;
    // If the cell holds no readable date, the picker keeps the date it had after loading.
    if (vb::parseDate(cell(colDate), date)) f.DTPStart->setDate(date.date());
    ui::showModal(f);
    // Runs however the entry window was closed, with the criteria as they stand now. A changed
    // order that no longer meets them drops out of the list.
    search();
  });
}

// Deletes the active row's order, found by employee name and order number, after the user
// confirms. The row leaves the grid only once deleteOrders reports at least one record; otherwise
// the list stays as it was.
void frmRs_PersonAssign::cmdDel_Click() {
  guarded("delete", [this] {
    if (checkPower(kModel, 3) == 0) return;
    const int row = Grid1->ActiveRow();
    if (row < 1 || row > Grid1->MaxRows()) return;
    const QString number = Grid1->GetText(colNumber, row);
    const QString name = Grid1->GetText(colName, row);
    if (showMessage(name + QStringLiteral("(调令号") + number + QStringLiteral("): 确认删除记录？"),
                    ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
      return;
    int deleted = 0;
    // A database error gets its own message here and ends the action; other exceptions go on to
    // guarded.
    try {
      deleted = deleteOrders(rsConn(), name, number);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonAssign delete: %s\n", e.what());
      showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
      return;
    }
    if (deleted == 0) {
      showMessage(QStringLiteral("没找到相关记录,删除失败！"));
      return;
    }
    Grid1->DeleteRows(row, 1);
    // The row count is lowered along with the deletion so that no blank row is left at the end.
    Grid1->setMaxRows(Grid1->MaxRows() - 1);
  });
}

// Prints the list together with the active row's values as named fields.
void frmRs_PersonAssign::cmdPrint_Click() {
  const int row = Grid1->ActiveRow();
  // An empty list goes to the print control, which says there is nothing to print.
  const bool listed = Grid1->MaxRows() > 0;
  if (listed && (row < 1 || row > Grid1->MaxRows())) return;
  const std::pair<const char*, int> vars[] = {
      {"调令号", colNumber},  {"姓名", colName},       {"工号", colCode},          {"原工种", colOldPost},
      {"原单位", colOldUnit}, {"原部门", colOldDept},  {"现单位", colNewUnit},     {"现部门", colNewDept},
      {"现工种", colNewPost}, {"负责人", colChgPerson}, {"填表人", colWrtPerson}, {"填表日期", colDate}};
  // The list alternates name and value, for example 姓名 followed by the cell of colName. For an
  // empty list the names are still passed, each with an empty value.
  QStringList fields;
  for (const auto& [name, col] : vars) fields << QString::fromUtf8(name) << (listed ? Grid1->GetText(col, row) : QString());
  guarded("print", [&] { printGrid(fields, Grid1, QStringLiteral("调令管理"), QString()); });
}

void frmRs_PersonAssign::cmdQuit_Click() { unload(); }

// Lets the user pick an employee and puts the number and name into their search boxes. The choice
// is read from the shared record after the picker closes; if no number is there, both boxes keep
// their text.
void frmRs_PersonAssign::cmdFind_Click() {
  guarded("picker", [this] {
    frmRs_list picker(this);
    ui::showModal(picker);
    const RsRecord& s = rs();
    if (s.curStaffCode.isEmpty()) return;
    txtCode->setText(s.curStaffCode);
    txtName->setText(s.curStaffName);
  });
}

// Ticking a criterion moves the focus to its input, the next widget in the tab order; unticking
// leaves the focus where it is.
void frmRs_PersonAssign::Check1_Click(int index) {
  if (Check1[size_t(index)]->isChecked()) Check1[size_t(index)]->nextInFocusChain()->setFocus();
}

// Enter in the first box moves on to the second, and in either box starts the search once both are
// filled. With 100 in the first and the second blank, the focus only moves.
void frmRs_PersonAssign::txtNumber_Enter(int index) {
  if (index == 1) txtNumber2->setFocus();
  if (!txtNumber1->text().isEmpty() && !txtNumber2->text().isEmpty()) cmdSearch_Click();
}

bool frmRs_PersonAssign::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == txtNumber1 || watched == txtNumber2)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      txtNumber_Enter(watched == txtNumber1 ? 1 : 2);
      // The key is consumed, so Enter does nothing further in the form; other keys go on to the
      // base class.
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmRs_PersonAssign::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutWindow();
}

// Fits the buttons, criteria strip and grid to the window and is run again on each resize. Sizes
// that depend on the window are held at 0 or more, since a small window would make them negative:
// a height of 2000 less 2400 for the frame gives 0.
void frmRs_PersonAssign::layoutWindow() {
  const int w = ui::pxToTwips(width());
  const int h = ui::pxToTwips(height());
  ui::place(picButtons, 0, 0, std::max(0, w), kCriteriaTop);
  ui::place(cmdAdd, kLeft, kButtonTop, kButtonW, kButtonH);
  ui::place(cmdChange, kLeft + kButtonW + 30, kButtonTop, kButtonW, kButtonH);
  ui::place(cmdDel, kLeft + 2 * (kButtonW + 30), kButtonTop, kButtonW, kButtonH);
  // Right margin as wide as the left one; the other two 30 twips apart.
  const int quitX = w - kLeft - kButtonW;
  // Placed from the right edge inwards: at a width of 9480, cmdQuit starts at 9480 - 120 - 1050 =
  // 8310, cmdPrint at 7230 and cmdSearch at 6150. The left group ends at 3330.
  ui::place(cmdQuit, quitX, kButtonTop, kButtonW, kButtonH);
  ui::place(cmdPrint, quitX - 30 - kButtonW, kButtonTop, kButtonW, kButtonH);
  ui::place(cmdSearch, quitX - 2 * (30 + kButtonW), kButtonTop, kButtonW, kButtonH);
  ui::place(picCriteria, kLeft, kCriteriaTop, std::max(0, w - kLeft), kCriteriaH);
  const int lineLeft = 0, lineTop = 870;
  // Two thin lines, gray above white, directly below each other look like one engraved line
  // between the upper and lower criteria.
  ui::place(Line1, lineLeft, lineTop, std::max(0, w - kLeft - lineLeft), 15);
  ui::place(Line2, lineLeft, lineTop + 15, std::max(0, w - kLeft - lineLeft), 15);
  ui::place(Frame1, kLeft, kFrameTop, std::max(0, w - kLeft), std::max(0, h - kFrameTop));
  const int gridLeft = 60, gridTop = 90;
  // The same small margin below the grid as above it inside the frame.
  ui::place(Grid1, gridLeft, gridTop, std::max(0, w - kLeft - 2 * gridLeft), std::max(0, h - kFrameTop - 2 * gridTop));
}

}  // namespace zk_Rs_Ocx
