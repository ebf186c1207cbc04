#include "zk_Kq_Ocx/frmKqTotalSet.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const char* const kHeaders[] = {"编号", "名称", "限定班次", "周期", "统计内容", "统计条件", "方式"};
const double kWidths[] = {8, 12, 10, 8, 14, 10, 7};
const QStringList kSumTypes{QStringLiteral("求和"), QStringLiteral("求次")};
const QStringList kSimpleContents{QStringLiteral("出勤"), QStringLiteral("旷工"), QStringLiteral("病假"),
                                  QStringLiteral("事假"), QStringLiteral("探亲"), QStringLiteral("其它")};
const QString kWorkTimes = QStringLiteral("tKq_WorkTimes");
const QString kDataDay = QStringLiteral("tKq_Data_Day");

}  // namespace

bool selectPayTable() {
  KqRecord& r = kq();
  shared::PayTableChoice c;
  c.connection = []() -> db::Connection& { return kqConn(); };
  c.PayCode = &r.PayCode;
  c.PayName = &r.PayName;
  c.selectFlag = &r.selectFlag;
  c.deptLimit = r.deptLimit;
  c.message = [](const QString& text, int style) { return showMessage(text, style); };
  shared::frmGz_Select f(std::move(c));
  ui::showModal(f);
  return r.selectFlag == 1;
}

frmKqTotalSet::frmKqTotalSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqTotalSet"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("工资(考勤)变量设定"));
  setFixedSizeTw(10200, 6300);
  CmdSelect = new QPushButton(QStringLiteral("选择工资表"), this);
  lblGzb = new QLabel(this);
  Command3 = new QPushButton(QStringLiteral("插入行"), this);
  Command4 = new QPushButton(QStringLiteral("删除行"), this);
  cmdOk = new QPushButton(QStringLiteral("确定"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(CmdSelect, 120, 120, 1300, 375);
  place(lblGzb, 1540, 180, 3600, 300);
  place(Command3, 5280, 120, 1155, 375);
  place(Command4, 6480, 120, 1155, 375);
  place(cmdOk, 7680, 120, 1155, 375);
  place(cmdQuit, 8880, 120, 1155, 375);
  setCancelButton(cmdQuit);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  place(Grid1, 120, 600, 9915, 5520);

  connect(CmdSelect, &QPushButton::clicked, this, &frmKqTotalSet::CmdSelect_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmKqTotalSet::cmdOk_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKqTotalSet::cmdQuit_Click);
  connect(Command3, &QPushButton::clicked, this, &frmKqTotalSet::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmKqTotalSet::Command4_Click);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmKqTotalSet::Grid1_LeaveCell);
  trackInput();
}

void frmKqTotalSet::setPayVarHeaders() {
  Grid1->setMaxCols(7);
  Grid1->SetText(0, 0, QStringLiteral("No"));
  for (int c = 1; c <= 7; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
    Grid1->setColWidth(c, kWidths[c - 1]);
  }
}

void frmKqTotalSet::Form_Load() {
  ui::centerForm(*this);
  setPayVarHeaders();
  // Without a table there is nothing to set: a chooser cancelled or closed opens nothing.
  if (kq().PayCode.isEmpty() && (!selectPayTable() || kq().PayCode.isEmpty())) {
    unload();
    return;
  }
  QStringList shifts, periods, contents;
  try {
    if (full()) {
      shifts << QString();
      db::Recordset rs = kqConn().open(QStringLiteral("SELECT fName FROM tKq_WorkTimes ORDER BY ") +
                                       kqConn().dialect().orderBy(QStringLiteral("fCode")));
      if (rs.EOF_()) showMessage(QStringLiteral("请先设置<班次> ！"));
      for (; !rs.EOF_(); rs.MoveNext()) shifts << rs[0].toString();
      periods << QStringLiteral("整月") << QStringLiteral("本年");
      contents = getFieldCaptions(QStringLiteral("tkq_data_day")).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    } else {
      shifts << QStringLiteral("全天");
      periods << QStringLiteral("整月");
      contents = kSimpleContents;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqTotalSet: %s\n", e.what());
  }
  const QStringList* lists[] = {&shifts, &periods, &contents};
  for (int c = 3; c <= 5; ++c) {
    grid::Style st;
    st.mask = grid::Style::FType | grid::Style::FComboList;
    st.type = grid::CellType::ComboBox;
    st.comboList = *lists[c - 3];
    Grid1->setStyle(grid::CellRange{c, -1, c, -1}, st);
  }
  grid::Style sum;
  sum.mask = grid::Style::FType | grid::Style::FComboList;
  sum.type = grid::CellType::ComboBox;
  sum.comboList = kSumTypes;
  Grid1->setStyle(grid::CellRange{7, -1, 7, -1}, sum);
  loadPayVars();
}

bool frmKqTotalSet::loadPayVars() {
  KqRecord& r = kq();
  if (r.PayCode.isEmpty()) return false;
  lblGzb->setText(r.PayName);
  std::vector<PayVar> vars;
  try {
    vars = zk_Kq_Ocx::loadPayVars(kqConn(), r.PayCode);
    if (vars.empty()) return false;  // the grid keeps what it shows
    Grid1->setRedraw(false);
    Grid1->setMaxRows(int(vars.size()));
    for (int row = 1; row <= int(vars.size()); ++row) {
      const PayVar& v = vars[size_t(row - 1)];
      Grid1->SetText(1, row, v.code);
      Grid1->SetText(2, row, v.name);
      Grid1->SetText(3, row, full() ? getNameByCode(kWorkTimes, v.shift) : v.shift);
      Grid1->SetText(4, row, v.period);
      Grid1->SetText(5, row, full() ? getFieldName(kDataDay, v.content, 0) : v.content);
      Grid1->SetText(6, row, v.filter);
      Grid1->SetText(7, row, v.sumType >= 0 && v.sumType < kSumTypes.size() ? kSumTypes[v.sumType] : QString());
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqTotalSet: %s\n", e.what());
    Grid1->setRedraw(true);
    return false;
  }
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
  setInputSaved();
  return true;
}

void frmKqTotalSet::CmdSelect_Click() {
  // The variables typed belong to the table shown: asked about before another is chosen.
  const bool typed = hasUnsavedInput();
  savedByQuestion_ = false;
  if (!confirmDropInput()) return;
  // A cancelled choice keeps the grid as the user left it, still unsaved when 否 let it go.
  if (!selectPayTable() || kq().PayCode.isEmpty()) {
    if (typed && !savedByQuestion_) setInputTyped();
    return;
  }
  // A table without variables keeps the grid's rows, now to be saved for it.
  if (!loadPayVars() && Grid1->MaxRows() > 0) setInputTyped();
}

void frmKqTotalSet::Grid1_LeaveCell(int col, int row, int, int, bool&) {
  if (row < 1 || row > Grid1->MaxRows()) return;
  // A code entered presets nothing: no cell of the row takes a condition by default.
  if (col == 1 && Grid1->GetText(1, row).isEmpty()) {
    for (int c = 2; c <= 7; ++c) Grid1->SetText(c, row, QString());
  } else if (col == 5 && !Grid1->GetText(5, row).isEmpty() && Grid1->GetText(2, row).isEmpty()) {
    Grid1->SetText(2, row, Grid1->GetText(5, row));
  }
}

void frmKqTotalSet::Command3_Click() {
  zk_Rs_Ocx::insertGridRow(*Grid1);
  setInputTyped();
  const int row = Grid1->ActiveRow();
  if (row >= 1 && row <= Grid1->MaxRows()) Grid1->SetText(7, row, kSumTypes[1]);
}

void frmKqTotalSet::Command4_Click() {
  const int row = Grid1->ActiveRow();
  if (row <= 0 || row > Grid1->MaxRows()) return;
  if (showMessage(QStringLiteral("是否确认删除第") + QString::number(row) + QStringLiteral("条考勤变量计算栏目？"),
                  ui::vbYesNo, QStringLiteral("工资结构")) != ui::vbYes)
    return;
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
  setInputTyped();
}

bool frmKqTotalSet::cmdOk_Click() {
  if (!storeVars()) return false;
  unload();
  return true;
}

bool frmKqTotalSet::storeVars() {
  KqRecord& r = kq();
  // The first empty code ends the list; repeated codes are refused anywhere in the grid.
  int last = Grid1->MaxRows();
  for (int row = 1; row <= Grid1->MaxRows(); ++row) {
    const QString code = Grid1->GetText(1, row);
    if (code.isEmpty()) {
      if (last == Grid1->MaxRows()) last = row - 1;
      continue;
    }
    for (int later = row + 1; later <= Grid1->MaxRows(); ++later)
      if (Grid1->GetText(1, later) == code) {
        showMessage(QStringLiteral("第") + QString::number(later) + QStringLiteral("行<考勤变量编号>不可重复 !"),
                    ui::vbExclamation);
        return false;
      }
  }
  if (last < Grid1->MaxRows() - 1) Grid1->setMaxRows(last);
  for (int row = 1; row <= last; ++row)
    for (int col : {1, 4, 5, 7, 2})
      if (Grid1->GetText(col, row).trimmed().isEmpty()) {
        showMessage(QStringLiteral("请先输入第%1行第%2列的[%3]数据!").arg(row).arg(col).arg(Grid1->GetText(col, 0)),
                    ui::vbExclamation);
        return false;
      }
  std::vector<PayVar> vars;
  try {
    for (int row = 1; row <= last; ++row) {
      PayVar v;
      v.code = Grid1->GetText(1, row);
      v.name = Grid1->GetText(2, row);
      v.shift = full() ? getCodeByName(kWorkTimes, Grid1->GetText(3, row)) : Grid1->GetText(3, row);
      v.period = Grid1->GetText(4, row);
      v.content = full() ? getFieldName(kDataDay, Grid1->GetText(5, row), -1) : Grid1->GetText(5, row);
      v.filter = Grid1->GetText(6, row);
      v.sumType = int(kSumTypes.indexOf(Grid1->GetText(7, row)));
      vars.push_back(v);
    }
    const QString refused = checkPayVarCodes(vars);
    if (!refused.isEmpty()) {
      showMessage(refused, ui::vbExclamation);
      return false;
    }
    if (r.PayCode.isEmpty()) return false;
    savePayVars(kqConn(), r.PayCode, vars);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqTotalSet: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  setInputSaved();
  return true;
}

void frmKqTotalSet::cmdQuit_Click() { unloadAsked(); }

void openPayVarWindow(int16_t kqState) {
  frmKqTotalSet f;
  f.KqState = kqState;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
