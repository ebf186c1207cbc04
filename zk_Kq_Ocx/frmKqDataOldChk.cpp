/*
 * Lists the raw punches that match the chosen filters and lets the user add, change, delete,
 * clear, check in and print them. CmdQuy_Click is the centre: it reads the punches into rows_ and
 * writes them to the grid in the same order, so grid row n is rows_[n - 1]. The actions on one
 * punch get it through activePunch, which relies on that match. Every action that may alter the
 * data ends by listing again, which keeps grid and rows_ together.
 */
#include "zk_Kq_Ocx/frmKqDataOldChk.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/frmKqDataOldChkIn.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

// The headings, the widths and the cells written in CmdQuy_Click all have to agree with this
// count.
constexpr int kCols = 9;

bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqDataOldChk", where, work); }

}  // namespace

frmKqDataOldChk::frmKqDataOldChk(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataOldChk"));
  setWindowTitle(QStringLiteral("原始刷卡数据维护"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setSizeTw(11400, 7200);

  const char* captions[] = {"新增(&A)", "修改(&C)", "删除(&D)", "清空(&E)", "检入到考勤记录(&L)", "查询(&R)", "打印(&P)", "退出>>"};
  // Runs parallel to captions: entry i receives the button with caption i, so both arrays must be
  // changed together.
  QPushButton** buttons[] = {&CmdAdd, &CmdModi, &CmdDel, &cmdClear, &CmdSet, &CmdQuy, &cmdPrint, &cmdQuit};
  int left = 60;
  for (int i = 0; i < 8; ++i) {
    *buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
    // Entry 4 has the longest caption and gets more room. The others advance by 1160, so it starts
    // at 60 + 4 * 1160 = 4700 and the next one at 4700 + 1860 = 6560.
    const int width = i == 4 ? 1800 : 1100;
    place(*buttons[i], left, 60, width, 375);
    left += width + 60;
  }
  ChkDate = new QCheckBox(QStringLiteral("日期"), this);
  place(ChkDate, 60, 570, 700, 300);
  DTPDate1 = new QDateEdit(this);
  DTPDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DTPDate1->setCalendarPopup(true);
  place(DTPDate1, 780, 555, 1500, 315);
  ChkCode = new QCheckBox(QStringLiteral("工号"), this);
  place(ChkCode, 2400, 570, 700, 300);
  txtCode = new QLineEdit(this);
  ui::setByteLimit(txtCode, 10);
  place(txtCode, 3120, 555, 1100, 315);
  cmdStaff = new QToolButton(this);
  cmdStaff->setText(QStringLiteral("..."));
  place(cmdStaff, 4240, 555, 315, 315);
  auto* lblN = new QLabel(QStringLiteral("姓名"), this);
  place(lblN, 4650, 585, 450, 255);
  lblName = new QLabel(this);
  lblName->setFrameShape(QFrame::Panel);
  lblName->setFrameShadow(QFrame::Sunken);
  place(lblName, 5100, 555, 1200, 315);
  auto* lblDept = new QLabel(QStringLiteral("部门"), this);
  place(lblDept, 6420, 585, 450, 255);
  cboDept = new QComboBox(this);
  place(cboDept, 6870, 555, 1900, 315);
  auto* lblGroup = new QLabel(QStringLiteral("组别"), this);
  place(lblGroup, 8880, 585, 450, 255);
  cboGroup = new QComboBox(this);
  place(cboGroup, 9330, 555, 1900, 315);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  place(Grid1, 60, 990, 11280, 6150);

  connect(CmdAdd, &QPushButton::clicked, this, &frmKqDataOldChk::CmdAdd_Click);
  connect(CmdModi, &QPushButton::clicked, this, &frmKqDataOldChk::CmdModi_Click);
  connect(CmdDel, &QPushButton::clicked, this, &frmKqDataOldChk::CmdDel_Click);
  connect(cmdClear, &QPushButton::clicked, this, &frmKqDataOldChk::cmdClear_Click);
  connect(CmdSet, &QPushButton::clicked, this, &frmKqDataOldChk::CmdSet_Click);
  connect(CmdQuy, &QPushButton::clicked, this, &frmKqDataOldChk::CmdQuy_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqDataOldChk::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(cmdStaff, &QToolButton::clicked, this, &frmKqDataOldChk::cmdStaff_Click);
  connect(txtCode, &QLineEdit::returnPressed, this, &frmKqDataOldChk::txtCode_Enter);
  setCancelButton(cmdQuit);
}

// Fixes the column order that CmdQuy_Click fills by number, so a column moved here must be moved
// there too.
void frmKqDataOldChk::setPunchGridHeadings() {
  const char* headings[] = {"工号", "姓名", "部门", "组别", "刷卡日期", "刷卡时间", "班次", "<卡号>", "已检入"};
  Grid1->setMaxCols(kCols);
  Grid1->setMaxRows(0);
  const double widths[] = {8, 10, 12, 8, 11, 9, 6, 10, 6};
  for (int c = 1; c <= kCols; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(headings[c - 1]));
    Grid1->setColWidth(c, widths[c - 1]);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmKqDataOldChk::Form_Load() {
  shared::centerForm(*this);
  setPunchGridHeadings();
  const KqRecord& k = kq();
  // The period is the one around ThisDate, or around today when no such date is set.
  const QDate start = periodStartOf(k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate(), k.ThisDay);
  const QDate end = start.addMonths(1).addDays(-1);
  const QDate today = QDate::currentDate();
  // Today is moved into that period: with 2024-03-26 to 2024-04-25, a today of 2024-03-20 gives
  // 2024-03-26 and one of 2024-05-03 gives 2024-04-25.
  DTPDate1->setDate(today > end ? end : today < start ? start : today);
  // With both boxes unticked the first listing is limited neither by day nor by code; the date
  // above is only a proposal.
  ChkDate->setChecked(false);
  ChkCode->setChecked(false);
  guarded("Form_Load", [this] {
    db::Connection& c = kqConn();
    cboGroup->clear();
    // A first entry without a name stands for no filter, as CmdQuy_Click uses only an index above
    // 0. The department box gets one as well.
    cboGroup->addItem(QString());
    const QString type = zk_Rs_Ocx::getFieldBriefType(c, QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
    db::Recordset g = c.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("BriefCode")),
                             {type});
    for (; !g.EOF_(); g.MoveNext()) cboGroup->addItem(g[0].toString());
    cboDept->clear();
    cboDept->addItem(QStringLiteral(" "));
    const QString limit = kq().deptLimit;
    QString sql = QStringLiteral("SELECT fName FROM tRs_Bm WHERE fYnxj = 0");
    db::Params p;
    // A department limit narrows the list to codes under it. The limit is bound twice because the
    // prefix term takes two values; without a limit nothing is bound.
    if (!limit.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
      p = {limit, limit};
    }
    db::Recordset d = c.open(sql + QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")), p);
    for (; !d.EOF_(); d.MoveNext()) cboDept->addItem(d[0].toString());
  });
  // Nothing is selected at first; -1 filters as little as the blank entry 0 does.
  cboDept->setCurrentIndex(-1);
  cboGroup->setCurrentIndex(-1);
  CmdQuy_Click();
}

// Only ticked or chosen filters are passed on: a code standing in the box has no effect until its
// check box is ticked.
void frmKqDataOldChk::CmdQuy_Click() {
  PunchFilter f;
  if (ChkDate->isChecked()) f.day = DTPDate1->date();
  if (cboDept->currentIndex() > 0) f.dept = cboDept->currentText();
  if (cboGroup->currentIndex() > 0) f.group = cboGroup->currentText();
  if (ChkCode->isChecked()) f.code = txtCode->text();
  ui::WaitCursor wait;
  // Read into a local list first. If the query fails, rows_ and the grid both keep the former
  // listing and still match, so activePunch goes on finding the right punch.
  std::vector<PunchRow> rows;
  if (!guarded("CmdQuy", [&] { rows = listPunches(f); })) return;
  rows_ = std::move(rows);
  // One pass with painting held: the list has no row limit.
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(rows_.size()));
  int row = 0;
  for (const PunchRow& r : rows_) {
    ++row;
    Grid1->SetText(1, row, r.code);
    Grid1->SetText(2, row, r.name);
    Grid1->SetText(3, row, r.dept);
    Grid1->SetText(4, row, r.group);
    Grid1->SetText(5, row, r.day.isValid() ? r.day.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    // A punch without a valid day shows an empty cell.
    Grid1->SetText(6, row, r.time);
    Grid1->SetText(7, row, r.num);
    Grid1->SetText(8, row, r.card);
    Grid1->SetText(9, row, r.checkedIn ? QStringLiteral("是") : QStringLiteral("否"));
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
}

// Returns the punch of the active row, or null after telling the user to choose one. It also puts
// the punch's employee into kq(). The pointer leads into rows_ and dies with the next
// CmdQuy_Click, so callers must finish with it before listing again.
const PunchRow* frmKqDataOldChk::activePunch() {
  const int row = Grid1->ActiveRow();
  // Grid rows count from 1 and row 0 holds the headings; the upper bound covers an empty list too.
  if (row < 1 || row > int(rows_.size())) {
    showMessage(QStringLiteral("请选择刷卡记录!"), ui::vbExclamation);
    return nullptr;
  }
  const PunchRow& r = rows_[size_t(row - 1)];
  KqRecord& k = kq();
  k.curStaffCode = r.code;
  k.curStaffName = r.name;
  k.curStaffDeptName = r.dept;
  k.curStaffCard = r.card;
  return &r;
}

void frmKqDataOldChk::CmdAdd_Click() {
  frmKqDataOldInput f;
  f.ActionType = 1;
  ui::showModal(f);
  CmdQuy_Click();
}

void frmKqDataOldChk::CmdModi_Click() {
  const PunchRow* r = activePunch();
  // A punch that carries no employee code is left alone, without a message.
  if (!r || r->code.isEmpty()) return;
  frmKqDataOldInput f;
  f.ActionType = 2;
  // Day and time tell the dialog which punch is meant; the employee is in kq(), put there by
  // activePunch. They are set before the dialog is shown.
  f.curDate = r->day;
  f.curTimeText = r->time;
  ui::showModal(f);
  CmdQuy_Click();
}

void frmKqDataOldChk::CmdDel_Click() {
  const PunchRow* r = activePunch();
  if (!r || r->code.isEmpty()) return;
  const QString dayText = r->day.toString(QStringLiteral("yyyy-MM-dd"));
  if (showMessage(QStringLiteral("确定：删除 职工[") + r->name + QStringLiteral("]、刷卡日期[") + dayText +
                      QStringLiteral("]、刷卡时间[") + r->time + QStringLiteral("] 的记录？"),
                  ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  // The row's stored day and time, bound: never a date literal built from the cell.
  const int row = Grid1->ActiveRow();
  // Must come before the new listing, because r points into the rows which that listing replaces.
  // On failure the list stays and no success message follows.
  if (!guarded("CmdDel", [&] { deletePunch(r->code, r->day, r->time, kq().UserName); })) return;
  // Listed again: the day's other punches now wait to be checked in anew.
  CmdQuy_Click();
  // The cursor returns to the same row number, or to the last row when the list got shorter: after
  // deleting row 12 of 12 it stands on row 11.
  if (Grid1->MaxRows() > 0) Grid1->SetActiveCell(2, std::min(row, Grid1->MaxRows()));
  showMessage(QStringLiteral("删除完毕！"), ui::vbInformation);
}

void frmKqDataOldChk::cmdClear_Click() {
  // Anything but OK, closing the box included, leaves the data untouched.
  if (showMessage(QStringLiteral("注意：清空刷卡数据，将会删除系统的所有“已检入”的原始刷卡记录，确定？"),
                  ui::vbQuestion | ui::vbOKCancel) != ui::vbOK)
    return;
  if (!guarded("cmdClear", [] { clearCheckedInPunches(); })) return;
  CmdQuy_Click();
}

void frmKqDataOldChk::CmdSet_Click() {
  frmKqDataOldChkIn f;
  // Loaded before its dates are set, so that loading cannot replace them with values of its own
  // afterwards. With the date box ticked, both ends get the same day.
  f.ensureLoaded();
  if (ChkDate->isChecked()) {
    f.DTPTime1->setDate(DTPDate1->date());
    f.DTPTime2->setDate(DTPDate1->date());
  }
  ui::showModal(f);
  CmdQuy_Click();
}

void frmKqDataOldChk::cmdStaff_Click() {
  pickStaff();
  const KqRecord& k = kq();
  // With no employee in kq() the code box and the name keep what they show. A choice only fills
  // them; the list changes with the next query.
  if (k.curStaffCode.isEmpty()) return;
  txtCode->setText(k.curStaffCode);
  lblName->setText(k.curStaffName);
}

void frmKqDataOldChk::txtCode_Enter() {
  const QString code = txtCode->text();
  QString name;
  // If the lookup fails, name is still empty and the label is cleared, so no earlier employee's
  // name stays beside the new code. The query below runs either way.
  guarded("getStaffInfo", [&] { name = getStaffInfo(code); });
  lblName->setText(name);
  CmdQuy_Click();
  Grid1->setFocus();
}

void frmKqDataOldChk::cmdPrint_Click() {
  // Label and value alternate; the labels named again in the printGrid call must match the ones
  // here.
  QStringList fields{QStringLiteral("组别"), cboGroup->currentText(), QStringLiteral("部门名称"), cboDept->currentText()};
  kq().ShowMode = 1;
  guarded("cmdPrint", [&] { printGrid(fields, Grid1, QStringLiteral("原始刷卡数据表"), {}, {}, {},
                                        {QStringLiteral("组别"), QStringLiteral("部门名称")});
  });
}

void openDataOldChkWindow(const WindowRequest&) {
  frmKqDataOldChk form;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
