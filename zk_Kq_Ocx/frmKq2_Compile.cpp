#include "zk_Kq_Ocx/frmKq2_Compile.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKq2.h"
#include "zk_Kq_Ocx/mdlKqGroup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "ui/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const char* const kHeaders[] = {"工号",   "姓名",   "是否调离", "职务",   "职称",   "工资级别",     "一月",
                                "二月",   "三月",   "四月",     "五月",   "六月",   "一至六月小计", "七月",
                                "八月",   "九月",   "十月",     "十一月", "十二月", "全年小计"};

QString sumText(double v) { return vb::Variant(v).toString(); }

}  // namespace

frmKq2_Compile::frmKq2_Compile(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKq2_Compile"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("个人工日台帐"));
  setFixedSizeTw(9450, 6450);
  setStyleSheet(QStringLiteral("frmKq2_Compile { background: rgb(224, 224, 224); }"));

  Check1 = new QCheckBox(QStringLiteral("部门"), this);
  Combo2 = new QComboBox(this);
  Combo2->setEditable(true);
  Check2 = new QCheckBox(QStringLiteral("年份"), this);
  Check2->setEnabled(false);
  Txtyear = new QLineEdit(this);
  ui::selectAllOnEntry(Txtyear);  // a click selects it: what is typed replaces it
  chkCode = new QCheckBox(QStringLiteral("工号"), this);
  txtCode = new QLineEdit(this);
  chkName = new QCheckBox(QStringLiteral("姓名"), this);
  txtName = new QLineEdit(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Combo2, Txtyear, txtCode, txtName}) w->setEnabled(false);
  place(Check1, 120, 150, 750, 300);
  place(Combo2, 870, 120, 2100, 330);
  place(Check2, 3120, 150, 750, 300);
  place(Txtyear, 3870, 120, 900, 330);
  place(chkCode, 4920, 150, 750, 300);
  place(txtCode, 5670, 120, 1200, 330);
  place(chkName, 7020, 150, 750, 300);
  place(txtName, 7770, 120, 1500, 330);

  grid1 = new grid::Grid(this);
  grid1->setObjectName(QStringLiteral("grid1"));
  place(grid1, 120, 600, 9210, 5160);
  grid1->setMaxCols(20);
  for (int c = 1; c <= 20; ++c) {
    grid1->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
    grid1->setColWidth(c, c == 13 || c == 20 ? 11 : c <= 6 ? 8 : 6);
  }
  Label1 = new QLabel(this);
  cmdAskTotal = new QPushButton(QStringLiteral("查询"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(Label1, 120, 5940, 4000, 255);
  place(cmdAskTotal, 5700, 5880, 1140, 375);
  place(cmdPrint, 6900, 5880, 1140, 375);
  place(cmdQuit, 8160, 5880, 1140, 375);
  setCancelButton(cmdQuit);
  ui::setByteLimit(Txtyear, 4);
  ui::setByteLimit(txtCode, 10);
  ui::setByteLimit(txtName, 10);

  connect(Check1, &QCheckBox::clicked, this, &frmKq2_Compile::Check1_Click);
  connect(Check2, &QCheckBox::clicked, this, &frmKq2_Compile::Check2_Click);
  connect(chkCode, &QCheckBox::clicked, this, &frmKq2_Compile::chkCode_Click);
  connect(chkName, &QCheckBox::clicked, this, &frmKq2_Compile::chkName_Click);
  connect(Txtyear, &QLineEdit::editingFinished, this, [this] { Txtyear_LostFocus(); });
  connect(cmdAskTotal, &QPushButton::clicked, this, &frmKq2_Compile::cmdAskTotal_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKq2_Compile::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKq2_Compile::cmdQuit_Click);
  // Enter in a condition box runs the query; a department typed there is not added to the list.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  for (QLineEdit* e : {Combo2->lineEdit(), Txtyear, txtCode, txtName})
    connect(e, &QLineEdit::returnPressed, this, [this, e] {
      // A wrong year is said by leaving the box, which the Enter does next.
      if (e == Txtyear && !Txtyear->text().trimmed().isEmpty() && vb::Val(Txtyear->text()) < 1000) return;
      cmdAskTotal_Click();
    });
}

void frmKq2_Compile::Form_Load() {
  ui::centerForm(*this);
  Combo2->clear();
  Combo2->addItems(departmentNames(kq().deptLimit));
  Combo2->setCurrentIndex(-1);
  Combo2->setEditText(QString());
  Check1->setChecked(true);
  Check1_Click();
  Check2->setChecked(true);
  Check2_Click();
  grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmKq2_Compile::Check1_Click() { Combo2->setEnabled(Check1->isChecked()); }

void frmKq2_Compile::Check2_Click() {
  Check2->setChecked(true);  // it can only be ticked
  Txtyear->setEnabled(true);
  Txtyear->setText(QString::number(QDate::currentDate().year()));
}

void frmKq2_Compile::chkCode_Click() {
  txtCode->setEnabled(chkCode->isChecked());
  if (chkCode->isChecked()) txtCode->setFocus();
  else txtCode->clear();
}

void frmKq2_Compile::chkName_Click() {
  txtName->setEnabled(chkName->isChecked());
  if (chkName->isChecked()) txtName->setFocus();
  else txtName->clear();
}

bool frmKq2_Compile::Txtyear_LostFocus() {
  if (Txtyear->text().trimmed().isEmpty() || vb::Val(Txtyear->text()) >= 1000) return true;
  showMessage(QStringLiteral("年份输入错误！"), ui::vbExclamation);
  Txtyear->setFocus();
  return false;
}

void frmKq2_Compile::cmdAskTotal_Click() {
  const std::pair<QLineEdit*, const char*> quoted[] = {{Combo2->lineEdit(), "部门不能含有引号!"},
                                                       {txtName, "姓名不能含有引号!"},
                                                       {txtCode, "工号不能含有引号!"},
                                                       {Txtyear, "年份不能含有引号!"}};
  for (const auto& [box, message] : quoted)
    if (box->text().contains(QLatin1Char('\''))) {
      showMessage(QString::fromUtf8(message), ui::vbInformation);
      return;
    }
  if (Txtyear->text().trimmed().isEmpty()) {  // blanks alone are no year
    showMessage(QStringLiteral("年份不能为空值，请输入！"));
    return;
  }
  LedgerQuery q;
  q.year = Txtyear->text().trimmed();
  if (Check1->isChecked()) q.dept = Combo2->currentText().trimmed();
  if (chkCode->isChecked()) q.code = txtCode->text().trimmed();
  if (chkName->isChecked()) q.name = txtName->text().trimmed();
  std::vector<LedgerRow> rows;
  try {
    rows = readLedger(q);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKq2_Compile: %s\n", e.what());
    return;
  }
  // The department and year boxes keep what the user typed.
  grid1->setRedraw(false);
  grid1->setMaxRows(int(rows.size()));
  for (int i = 1; i <= int(rows.size()); ++i) {
    const LedgerRow& r = rows[size_t(i - 1)];
    const QString fixed[] = {r.code, r.name, r.moved ? QStringLiteral("是") : QStringLiteral("否"), r.post, r.title,
                             r.grade};
    for (int c = 1; c <= 6; ++c) grid1->SetText(c, i, fixed[c - 1]);
    for (int m = 1; m <= 12; ++m) grid1->SetText(ledgerColumn(m), i, r.months[size_t(m - 1)]);
    grid1->SetText(13, i, sumText(r.firstHalf));
    grid1->SetText(20, i, sumText(r.total));
  }
  fitColumnsToContent(*grid1);
  grid1->setRedraw(true);
  Label1->setText(rows.empty() ? QStringLiteral("查询无结果！")
                               : QStringLiteral("查询记录:%1条").arg(rows.size()));
}

void frmKq2_Compile::cmdPrint_Click() {
  QStringList fields{QStringLiteral("部门"),
                     Check1->isChecked() ? Combo2->currentText() : QStringLiteral("<<所有部门>>"),
                     QStringLiteral("年份"), Txtyear->text()};
  printGrid(fields, grid1, QStringLiteral("个人工日台帐"), {}, {}, {}, {QStringLiteral("部门"), QStringLiteral("年份")});
}

void frmKq2_Compile::cmdQuit_Click() { unload(); }

void openLedgerWindow() {
  frmKq2_Compile f;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
