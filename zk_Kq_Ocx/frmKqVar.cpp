#include "zk_Kq_Ocx/frmKqVar.h"

#include "db/Error.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"
#include "zk_Kq_Ocx/mdlKqVar.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const char* const kHeaders[] = {"考勤编号", "考勤项目", "限定班次", "加班登记", "休息类别", "统计内容", "统计条件", "方式"};
const double kWidths[] = {7, 10, 9.37, 8.12, 12.5, 13.5, 9, 8.37};

QStringList names(const QString& sql) {
  QStringList out;
  db::Recordset r = kqConn().open(sql);
  for (; !r.EOF_(); r.MoveNext()) out << r[0].toString();
  return out;
}

}  // namespace

frmKqVar::frmKqVar(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqVar"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("考勤项目定义"));
  setFixedSizeTw(11400, 7200);
  cmdRefresh = new QPushButton(QStringLiteral("重新定义"), this);
  cmdReset = new QPushButton(QStringLiteral("复位(&R)"), this);
  cmdOk = new QPushButton(QStringLiteral("确定(&S)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdRefresh, 120, 120, 1155, 375);
  place(cmdReset, 7500, 120, 1155, 375);
  place(cmdOk, 8760, 120, 1155, 375);
  place(cmdQuit, 10020, 120, 1155, 375);
  setCancelButton(cmdQuit);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  place(Grid1, 120, 600, 11055, 3960);
  auto* frame = new QGroupBox(QStringLiteral("项目说明"), this);
  place(frame, 120, 4680, 11055, 2400);
  auto* lines = new QVBoxLayout(frame);
  for (const char* line :
       {"考勤项目：指职员考勤的每日统计内容，例如：工作时间、迟到、早退、旷工、加班...；",
        "加班登记：针对员工加班（例如：平时的延时加班、周末／节假日加班等），是否需要申请登记，以控制随意加班；",
        "休息类别：例如周末休息（星期六、星期日），节假日休息等，用户完全可以自定义假日类别。这里可以为空；",
        "统计内容：包括标准工时（不超过该班次预定工时）、实际工时、迟到时间、早退时间、迟到+早退、延时加班时间；",
        "统计条件：由 <比较符号> + <数值> 构成，其中：<数值>-以分钟为计量单位。例如：大于5分钟算迟到，则“> 5”；",
        "统计方式：分为<求和>与<求次>，其中<求和>为数值累加，<求次>为次数。例如：迟到分钟为求和，旷工次数为求次。"}) {
    auto* l = new QLabel(QString::fromUtf8(line), frame);
    l->setWordWrap(true);
    lines->addWidget(l);
  }

  connect(cmdRefresh, &QPushButton::clicked, this, &frmKqVar::cmdRefresh_Click);
  connect(cmdReset, &QPushButton::clicked, this, &frmKqVar::cmdReset_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmKqVar::cmdOk_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKqVar::cmdQuit_Click);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmKqVar::Grid1_LeaveCell);
  trackInput();
}

void frmKqVar::Form_Load() {
  ui::centerForm(*this);
  setupItemGrid();
  loadItemGrid();
}

void frmKqVar::setupItemGrid() {
  Grid1->setMaxCols(8);
  Grid1->SetText(0, 0, QStringLiteral("No"));
  Grid1->setRowHeight(-1, 10.5);
  QStringList shifts{QString()};
  shifts << names(QStringLiteral("SELECT fName FROM tKq_WorkTimes ORDER BY ") + kqConn().dialect().orderBy(QStringLiteral("fCode")));
  QStringList types{QString()};
  types << holidayTypeNames();
  for (int c = 1; c <= 8; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
    Grid1->setColWidth(c, kWidths[c - 1]);
    grid::Style st;
    st.mask = grid::Style::FType;
    switch (c) {
      case 1:
      case 2:
        st.mask |= grid::Style::FLocked;
        st.locked = true;
        break;
      case 3:
      case 5:
      case 6:
      case 8:
        st.type = grid::CellType::ComboBox;
        st.mask |= grid::Style::FComboList;
        st.comboList = c == 3 ? shifts : c == 5 ? types : c == 6 ? itemContents() : QStringList{"求和", "求次"};
        break;
      case 4:
        st.type = grid::CellType::CheckBox;
        st.mask |= grid::Style::FCheckText;
        break;
      case 7:
        st.mask |= grid::Style::FMaxLen;
        st.maxLen = 20;  // fFilter
        break;
      default:
        break;
    }
    Grid1->setStyle(grid::CellRange{c, -1, c, -1}, st);
  }
}

void frmKqVar::loadItemGrid() {
  const std::vector<KqItem> items = readItems();
  const QStringList contents = itemContents();
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(items.size()));
  for (int row = 1; row <= int(items.size()); ++row) {
    const KqItem& i = items[size_t(row - 1)];
    Grid1->SetText(1, row, i.code);
    Grid1->SetText(2, row, zk_Rs_Ocx::getFieldCaption(kqConn(), QStringLiteral("tKq_Data_Day"), i.code, kq().Language));
    Grid1->SetText(3, row, getNameByCode(QStringLiteral("tKq_WorkTimes"), i.shift));
    Grid1->SetValue(4, row, i.overtime);
    Grid1->SetText(5, row, getNameByCode(QStringLiteral("tKq_Holiday_Set"), i.holiday));
    Grid1->SetText(6, row, i.content >= 0 && i.content < contents.size() ? contents[i.content] : QString());
    Grid1->SetText(7, row, i.filter);
    Grid1->SetText(8, row, i.sumType == 1 ? QStringLiteral("求次") : i.sumType == 0 ? QStringLiteral("求和") : QString());
  }
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
}

void frmKqVar::cmdReset_Click() {
  // 复位 is asked for by name: it drops the edits without a question.
  try {
    loadItemGrid();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqVar: %s\n", e.what());
    return;
  }
  setInputSaved();
}

void frmKqVar::cmdRefresh_Click() {
  std::vector<std::pair<QString, QString>> columns;
  try {
    columns = itemColumns();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqVar: %s\n", e.what());
    return;
  }
  Grid1->setMaxRows(0);
  if (columns.empty()) {
    showMessage(QStringLiteral("请先选入<考勤项目>."), ui::vbExclamation);
    return;
  }
  Grid1->setMaxRows(int(columns.size()));
  for (int row = 1; row <= int(columns.size()); ++row) {
    Grid1->SetText(1, row, columns[size_t(row - 1)].first);
    Grid1->SetText(2, row, columns[size_t(row - 1)].second);
  }
  setInputTyped();  // the items defined anew wait for 确定
}

void frmKqVar::Grid1_LeaveCell(int col, int row, int, int, bool&) {
  if (row < 1 || row > Grid1->MaxRows()) return;
  if (col == 1 && Grid1->GetText(1, row).isEmpty()) {
    for (int c = 2; c <= 7; ++c) Grid1->SetText(c, row, QString());
  } else if (col == 6 && Grid1->GetText(6, row) == itemContents().at(5)) {
    Grid1->SetText(8, row, QStringLiteral("求次"));
  } else if (col == 7) {
    const std::optional<QString> condition = normaliseCondition(Grid1->GetText(7, row));
    Grid1->SetText(7, row, condition.value_or(QString()));
    if (!condition) showMessage(QStringLiteral("条件公式错误：由 <比较符号> + <数值> 构成 !"), ui::vbExclamation);
  }
}

bool frmKqVar::cmdOk_Click() {
  for (int row = 1; row <= Grid1->MaxRows(); ++row)
    for (int col : {6, 8})
      if (Grid1->GetText(col, row).trimmed().isEmpty()) {
        showMessage(QStringLiteral("请先输入第%1行第%2列的[%3]数据!").arg(row).arg(col).arg(Grid1->GetText(col, 0)),
                    ui::vbExclamation);
        return false;
      }
  const QStringList contents = itemContents();
  std::vector<KqItem> items;
  try {
    for (int row = 1; row <= Grid1->MaxRows(); ++row) {
      KqItem i;
      i.code = Grid1->GetText(1, row);
      i.name = Grid1->GetText(2, row);
      i.shift = getCodeByName(QStringLiteral("tKq_WorkTimes"), Grid1->GetText(3, row));
      i.overtime = Grid1->Value(4, row).toBool() ? 1 : 0;
      i.holiday = getCodeByName(QStringLiteral("tKq_Holiday_Set"), Grid1->GetText(5, row));
      i.content = int(contents.indexOf(Grid1->GetText(6, row)));
      i.filter = Grid1->GetText(7, row);
      i.sumType = Grid1->GetText(8, row) == QStringLiteral("求次") ? 1 : 0;
      items.push_back(i);
    }
    writeItems(items);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqVar: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  setInputSaved();
  unload();
  return true;
}

void frmKqVar::cmdQuit_Click() { unloadAsked(); }

void openItemWindow() {
  frmKqVar f;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
