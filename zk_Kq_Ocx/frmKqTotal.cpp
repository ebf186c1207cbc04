/*
 * Shows and edits the attendance values of the chosen salary table, one row per employee.
 * setPayDataGrid builds the columns from the table's variables and must run before loadPayData,
 * which relies on vars_ for the layout. Grid1_Change marks edited rows in a hidden last column,
 * and CmdSave_Click writes back just the marked rows in one transaction. cmdRefresh_Click has the
 * values calculated again and reloads them. The current salary table lives in the shared kq()
 * state, so every method works on whatever selectPayTable last put there.
 */
#include "zk_Kq_Ocx/frmKqTotal.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKqTotalSet.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const QString kNoData = QStringLiteral("没有此工资表的考勤数据！");

void report(const db::Error& e) { std::fprintf(stderr, "zk_Kq_Ocx: frmKqTotal: %s\n", e.what()); }

}  // namespace

frmKqTotal::frmKqTotal(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqTotal"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("考勤变量数据统计"));
  setFixedSizeTw(10800, 7000);
  CmdSelect = new QPushButton(QStringLiteral("选择工资表"), this);
  cmdRefresh = new QPushButton(QStringLiteral("数据统计"), this);
  cmdChg = new QPushButton(QStringLiteral("数据修改"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  CmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  CmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  lblGzb = new QLabel(this);
  place(CmdSelect, 120, 120, 1300, 375);
  place(cmdRefresh, 1480, 120, 1155, 375);
  place(cmdChg, 2700, 120, 1155, 375);
  place(cmdPrint, 3920, 120, 1155, 375);
  place(CmdQuit, 9480, 120, 1155, 375);
  place(lblGzb, 120, 600, 6000, 300);
  place(CmdSave, 8220, 540, 1155, 375);
  place(cmdCancel, 9480, 540, 1155, 375);
  CmdSave->hide();
  cmdCancel->hide();
  setCancelButton(CmdQuit);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  place(Grid1, 120, 1020, 10515, 5850);

  connect(CmdSelect, &QPushButton::clicked, this, &frmKqTotal::CmdSelect_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmKqTotal::cmdRefresh_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmKqTotal::cmdChg_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqTotal::cmdPrint_Click);
  connect(CmdQuit, &QPushButton::clicked, this, &frmKqTotal::CmdQuit_Click);
  connect(CmdSave, &QPushButton::clicked, this, &frmKqTotal::CmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmKqTotal::cmdCancel_Click);
  connect(Grid1, &grid::Grid::Change, this, &frmKqTotal::Grid1_Change);
  trackInput();
}

void frmKqTotal::Form_Load() {
  ui::centerForm(*this);
  try {
    // A failure here is only logged; the window goes on with the settings kq() already holds.
    readSystemSets();
  } catch (const db::Error& e) {
    report(e);
  }
  // The choice is offered only when no salary table is current. If it is cancelled the window
  // still opens, with just the select and quit buttons of the top row usable.
  if (kq().PayCode.isEmpty()) selectPayTable();
  showTable();
}

void frmKqTotal::showTable() {
  const bool chosen = !kq().PayCode.isEmpty();
  for (QPushButton* b : {cmdRefresh, cmdChg, cmdPrint}) b->setEnabled(chosen);
  if (!chosen) return;
  setPayDataGrid();
  loadPayData();
  showMonth();
  // Comes last, once the grid holds stored values, so that filling it does not count as unsaved
  // input.
  setInputSaved();
}

void frmKqTotal::showMonth() {
  // The month the values were counted for; before any count, the month a count would take.
  QString month = kq().ThisDate.toString(QStringLiteral("yyyy年MM月"));
  try {
    const QString counted = shared::payVarCountedMonth(kqConn(), kq().PayCode);
    // A counted month has the form yyyyMM: "202403" becomes 2024年03月. Text of another length keeps
    // the month of ThisDate.
    if (counted.size() == 6) month = counted.left(4) + QStringLiteral("年") + counted.mid(4) + QStringLiteral("月");
  } catch (const db::Error& e) {
    report(e);
  }
  lblGzb->setText(kq().PayName + QStringLiteral(" (") + month + QStringLiteral(")"));
}

bool frmKqTotal::valuesTableExists() {
  const QString table = payVarTableName(kq().PayCode);
  // An empty table name answers false without asking the database.
  return !table.isEmpty() && kqConn().dialect().tableExists(kqConn(), table);
}

void frmKqTotal::setPayDataGrid() {
  std::vector<PayVar> vars;
  try {
    vars = loadPayVars(kqConn(), kq().PayCode);
  } catch (const db::Error& e) {
    report(e);
  }
  // vars_ fixes the layout until the next call: columns 1 and 2 are code and name, 3 to vars_ + 2
  // the values, and vars_ + 3 the edit mark. With 5 variables the values fill columns 3 to 7 and
  // the mark is column 8.
  vars_ = int(vars.size());
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxCols(vars_ + 3);
  Grid1->SetText(1, 0, QStringLiteral("工号"));
  Grid1->SetText(2, 0, QStringLiteral("姓名"));
  grid::Style locked;
  locked.mask = grid::Style::FLocked;
  locked.locked = true;
  Grid1->setStyle(grid::CellRange{1, -1, 2, -1}, locked);
  for (int k = 1; k <= vars_; ++k) {
    Grid1->SetText(2 + k, 0, vars[size_t(k - 1)].name);
    Grid1->setColWidth(2 + k, 7.6);
  }
  // Without variables the range would run from column 3 back to column 2, so the number style is
  // skipped.
  if (vars_ > 0) {
    // Half days and other fractions are kept: the cells take two decimals.
    grid::Style num;
    num.mask = grid::Style::FType;
    num.type = grid::CellType::Float;
    Grid1->setStyle(grid::CellRange{3, -1, vars_ + 2, -1}, num);
    Grid1->setTypeFloatDecimalPlaces(grid::CellRange{3, -1, vars_ + 2, -1}, 2);
  }
  Grid1->setColHidden(vars_ + 3, true);
  Grid1->setRedraw(true);
}

void frmKqTotal::loadPayData() {
  if (!valuesTableExists()) {
    showMessage(kNoData, ui::vbExclamation);
    return;
  }
  ui::WaitCursor wait;
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  try {
    // A table name cannot be bound as a parameter and goes into the SQL text, so it passes
    // checkName first. A rejected name must not reach the statement.
    const QString table = db::checkName(payVarTableName(kq().PayCode));
    // The left join keeps value rows whose employee code has no match in tRsBasic; their name is
    // simply blank.
    db::Recordset rs = kqConn().open(QStringLiteral("SELECT g.*, b.fName AS zk_staff_name FROM %1 g LEFT JOIN tRsBasic b"
                                                    " ON b.fCode = g.fCode ORDER BY ")
                                         .arg(table) +
                                     kqConn().dialect().orderBy(QStringLiteral("g.fCode")));
    // The joined name comes after all columns of g, so its index equals the number of columns in
    // the salary table.
    const int nameField = rs.fieldIndex(QStringLiteral("zk_staff_name"));
    Grid1->setMaxRows(int(rs.RecordCount()));
    for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
      Grid1->SetText(1, row, rs[0].toString());
      Grid1->SetText(2, row, rs[nameField].toString());
      // Values are taken by position: field 0 is the code and field k belongs to variable k. The
      // second bound keeps the name out of the value columns when the table is narrower than the
      // variable list: with 5 variables but only 3 value fields, nameField is 4 and k stops at 3.
      // A null value is shown as 0.
      for (int k = 1; k <= vars_ && k < nameField; ++k)
        Grid1->SetValue(2 + k, row, rs[k].isNull() ? vb::Variant(0.0) : vb::Variant(vb::CDbl(rs[k])));
    }
  } catch (const db::Error& e) {
    report(e);
  }
  // Placed after the catch so that drawing is switched on again even when the query fails.
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
}

void frmKqTotal::Grid1_Change(int, int row) {
  // Changes to the heading row are ignored; they must not mark a row as edited.
  if (row < 1 || row > Grid1->MaxRows()) return;
  // The mark is what CmdSave_Click looks for. Saving does not clear it, so until the rows are
  // reloaded a later save writes the row again with its current values.
  Grid1->SetValue(vars_ + 3, row, 1);
  CmdSave->setEnabled(true);
}

void frmKqTotal::cmdChg_Click() {
  CmdSave->show();
  cmdCancel->show();
  // 取消>> only hides the buttons: the corrections stay on screen, asked about on leaving.
  setCancelButton(cmdCancel, false);
}

void frmKqTotal::cmdCancel_Click() {
  CmdSave->hide();
  cmdCancel->hide();
  setCancelButton(CmdQuit);
}

bool frmKqTotal::CmdSave_Click() {
  if (kq().PayCode.isEmpty()) return false;
  try {
    db::Connection& c = kqConn();
    const db::Dialect& d = c.dialect();
    const QString table = db::checkName(payVarTableName(kq().PayCode));
    // Read again at save time, so the list can differ from the one the grid was built with. The
    // column assignments and the parameters below both follow this list's order.
    const std::vector<PayVar> vars = loadPayVars(c, kq().PayCode);
    QStringList sets;
    for (const PayVar& v : vars) sets << d.quote(v.code) + QStringLiteral(" = ?");
    // All edited rows or none: a failure leaves the table as it was.
    db::Transaction t = c.begin();
    for (int row = 1; row <= Grid1->MaxRows(); ++row) {
      const QString code = Grid1->GetText(1, row);
      if (Grid1->GetText(vars_ + 3, row) != QLatin1String("1") || code.isEmpty()) continue;
      // An employee without a row in the table gets one holding only the code; the update that
      // follows then fills in the values.
      if (c.open(QStringLiteral("SELECT fCode FROM %1 WHERE fCode = ?").arg(table), {code}).EOF_())
        c.execute(QStringLiteral("INSERT INTO %1 (fCode) VALUES (?)").arg(table), {code});
      // With no variables the SET list would be empty and the UPDATE invalid.
      if (sets.isEmpty()) continue;
      db::Params p;
      // Variables beyond the grid's own are stored as 0. With vars_ 5 and 6 variables now, the
      // sixth would otherwise read column 8, the edit mark, and store its 1 as a value.
      for (int k = 1; k <= int(vars.size()); ++k)
        p.push_back(vb::Currency::fromDouble(k <= vars_ ? Grid1->number(2 + k, row) : 0.0));
      // The code goes in last because the WHERE placeholder follows all those of the SET list.
      p.push_back(code);
      c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE fCode = ?").arg(table, sets.join(QStringLiteral(", "))), p);
    }
    t.commit();
  } catch (const db::Error& e) {
    report(e);
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  setInputSaved();
  showMessage(QStringLiteral("数据修改保存完毕!"), ui::vbInformation);
  return true;
}

void frmKqTotal::cmdRefresh_Click() {
  if (!valuesTableExists()) {
    showMessage(kNoData, ui::vbExclamation);
    return;
  }
  if (showMessage(QStringLiteral("本次统操作，将会重新“刷新”列表中的考勤统计数据，确定？"), ui::vbOKCancel | ui::vbQuestion) !=
      ui::vbOK)
    return;
  // Off while the calculation runs; a finished one, or the next edit in the grid, turns it on
  // again.
  CmdSave->setEnabled(false);
  ui::WaitCursor wait;
  const bool done = calcPayVariables(kqConn(), kq().ThisDate, kq().ThisDay, KqState, kq().PayCode,
                                     [](const QString& text, int icon) { showMessage(text, icon); });
  if (done) {
    // Only the rows are read again; the columns stay as setPayDataGrid made them.
    loadPayData();
    showMonth();
    CmdSave->setEnabled(true);
    setInputSaved();  // counted anew: the corrections were given up by the question above
  }
}

void frmKqTotal::cmdPrint_Click() {
  // Uses the label built by showMonth, so the printout names the salary table together with its
  // month.
  QStringList fields{QStringLiteral("工资表"), lblGzb->text()};
  printGrid(fields, Grid1, QStringLiteral("考勤数据-工资变量表"), {}, {}, {}, {QStringLiteral("工资表")});
}

void frmKqTotal::CmdSelect_Click() {
  // The corrections belong to the table shown: asked about before another is chosen. A
  // cancelled choice keeps the grid and its corrections, still unsaved when 否 let them go.
  const bool typed = hasUnsavedInput();
  // Cleared first, so that it reflects only the question asked next: confirmDropInput can call
  // saveTypedInput, which sets it to the result of the save.
  savedByQuestion_ = false;
  if (!confirmDropInput()) return;
  // After a cancelled choice the input is marked unsaved again only if there were corrections and
  // they were not just stored. Without that, leaving the window later would drop them without a
  // question.
  if (selectPayTable())
    showTable();
  else if (typed && !savedByQuestion_)
    setInputTyped();
}

void frmKqTotal::CmdQuit_Click() { unloadAsked(); }

void openPayDataWindow(int16_t kqState) {
  frmKqTotal f;
  // KqState is handed on to calcPayVariables when the user starts a count, so it is set before the
  // window is shown.
  f.KqState = kqState;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
