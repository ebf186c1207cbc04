/*
 * Lists the shifts in a grid whose columns follow stored settings, and prints the list or deletes
 * from it. Form_Load and the column button take a comma list of fields from setGridColumns;
 * loadRows turns it into the query and fills the grid in the same order, so the list must be
 * renewed before the rows. Adding and changing run the modal editor, which answers through the
 * shared kq().dialogResult, where a 1 reloads the grid.
 */
#include "zk_Kq_Ocx/frmKqBc.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKqBcSet.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const QString kTable = QStringLiteral("tKq_Worktimes");

// The shift's switches read as words, in the list and on paper.
bool isSwitch(const QString& field) {
  // The entries are lower-case because the field is trimmed and lowered before the lookup; an
  // entry with a capital would not match.
  static const QStringList switches{QStringLiteral("faddmoretimes"), QStringLiteral("fnotleftneed"),
                                    QStringLiteral("fovertimeok")};
  return switches.contains(field.trimmed().toLower());
}

// Null and blank stay empty, so an unset switch can be told from one switched off: "0" gives 否,
// "1" gives 是.
QString switchText(const vb::Variant& v) {
  if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
  return vb::Val(v.toString()) != 0 ? QStringLiteral("是") : QStringLiteral("否");
}

}  // namespace

frmKqBc::frmKqBc(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqBc"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("班次时间表"));
  setFixedSizeTw(9600, 6000);

  cmdColumns = new QPushButton(QStringLiteral("栏目选项(&E)"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出>>"), this);
  cmdRefresh = new QPushButton(QStringLiteral("刷新(&R)"), this);
  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), this);
  cmdModi = new QPushButton(QStringLiteral("修改(&C)"), this);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  lblUser = new QLabel(this);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  place(cmdColumns, 120, 120, 1335, 375);
  place(cmdPrint, 1500, 120, 1155, 375);
  place(cmdExit, 8280, 120, 1155, 375);
  place(lblUser, 120, 660, 3000, 255);
  place(cmdRefresh, 4620, 600, 1155, 375);
  place(cmdAdd, 5820, 600, 1155, 375);
  place(cmdModi, 7020, 600, 1155, 375);
  place(cmdDel, 8220, 600, 1155, 375);
  place(Grid1, 120, 1080, 9315, 4740);
  setCancelButton(cmdExit);

  connect(cmdColumns, &QPushButton::clicked, this, &frmKqBc::cmdColumns_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqBc::cmdPrint_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmKqBc::cmdExit_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmKqBc::cmdRefresh_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmKqBc::cmdAdd_Click);
  connect(cmdModi, &QPushButton::clicked, this, &frmKqBc::cmdModi_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmKqBc::cmdDel_Click);
}

void frmKqBc::Form_Load() {
  ui::centerForm(*this);
  // Has to run before loadRows, which builds its query from fields_ and leaves the grid empty when
  // that is blank.
  fields_ = setGridColumns(kTable, *Grid1, -1, 1);
  lblUser->setText(QStringLiteral("操作人:") + kq().UserName);
  cmdAdd->setEnabled(!BcReadOnly);
  cmdModi->setEnabled(!BcReadOnly);
  cmdDel->setEnabled(!BcReadOnly);
  loadRows();
}

int frmKqBc::loadRows() {
  db::Connection& c = kqConn();
  // Emptied before the query, so a query that throws leaves no old rows on show.
  Grid1->setMaxRows(0);
  if (fields_.isEmpty()) return 0;
  QStringList columns;
  std::vector<bool> switches;
  for (const QString& f : fields_.split(QLatin1Char(','))) {
    columns << c.dialect().name(f.trimmed());
    switches.push_back(isSwitch(f));
    // The size after push_back is the 1-based grid column, 3 for the third field; row -1 addresses
    // the whole column.
    if (switches.back()) Grid1->setCellType(grid::CellRange{int(switches.size()), -1, int(switches.size()), -1}, grid::CellType::Edit);
  }
  db::Recordset r = c.open(QStringLiteral("SELECT %1 FROM tKq_WorkTimes ORDER BY ").arg(columns.join(QLatin1Char(','))) +
                           c.dialect().orderBy(QStringLiteral("fCode")));
  const int rows = int(r.RecordCount());
  Grid1->setRedraw(false);
  Grid1->setMaxRows(rows);
  // Record fields count from 0 and grid columns from 1, hence col - 1 for both the record and the
  // switch flags.
  for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
    for (int col = 1; col <= columns.size(); ++col)
      Grid1->SetText(col, row, switches[size_t(col - 1)] ? switchText(r[col - 1]) : r[col - 1].toString());
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
  return rows;
}

void frmKqBc::cmdRefresh_Click() {
  try {
    if (loadRows() == 0) showMessage(QStringLiteral("未有符合条件的记录"), ui::vbInformation);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqBc: %s\n", e.what());
    return;
  }
  if (Grid1->isVisible()) Grid1->setFocus();
}

void frmKqBc::openEditor(const QString& code) {
  // Cleared first, so that a 1 left by an earlier dialog can't cause a reload; the editor sets 1
  // after a save. An empty code opens it for a new shift.
  kq().dialogResult = 0;
  frmKqBcSet editor;
  editor.Code = code;
  ui::showModal(editor);
  if (kq().dialogResult == 1) cmdRefresh_Click();
}

void frmKqBc::cmdAdd_Click() {
  if (BcReadOnly || checkPower(QStringLiteral("mnuKqWorkTimes"), 1) == 0) return;
  openEditor(QString());
}

void frmKqBc::cmdModi_Click() {
  if (BcReadOnly || checkPower(QStringLiteral("mnuKqWorkTimes"), 2) == 0) return;
  const int row = Grid1->ActiveRow();
  if (row < 1 || row > Grid1->MaxRows()) return;
  // The editor is given the text of column 1, so the column settings must keep the shift code
  // first.
  openEditor(Grid1->GetText(1, row));
}

void frmKqBc::cmdDel_Click() {
  if (BcReadOnly || checkPower(QStringLiteral("mnuKqWorkTimes"), 3) == 0) return;
  const int row = Grid1->ActiveRow();
  if (row < 1 || row > Grid1->MaxRows()) return;
  const QString code = Grid1->GetText(1, row);
  const QString name = Grid1->GetText(2, row);
  if (ui::MsgBox(QStringLiteral("确认: 删除班次 ( ") + code + QStringLiteral(" - ") + name + QStringLiteral(" ) ？"),
                 ui::vbYesNo, QStringLiteral("考勤管理")) != ui::vbYes)
    return;
  try {
    // Deleted in the database before the grid is touched: on an error the row stays on show.
    deleteShift(code);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqBc: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return;
  }
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
}

void frmKqBc::cmdPrint_Click() {
  kq().ShowMode = 1;
  QStringList fields{QStringLiteral("操作人:"), kq().UserName};
  printGrid(fields, Grid1, QStringLiteral("班次时间表"));
}

void frmKqBc::cmdColumns_Click() {
  // An empty answer leaves the layout as it is. Otherwise the field list and the rows are both
  // renewed, since the rows are read in the order of the fields.
  if (gotoBrief(kTable, QString(), 5).isEmpty()) return;
  try {
    fields_ = setGridColumns(kTable, *Grid1, -1, 1);
    loadRows();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqBc: %s\n", e.what());
  }
}

void frmKqBc::cmdExit_Click() { unload(); }

void openShiftList(bool readOnly) {
  frmKqBc f;
  // Set before showModal, because Form_Load reads it to enable the buttons; the click handlers
  // test it again.
  f.BcReadOnly = readOnly;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
