#include "zk_Gz_Ocx/frmGz_Jz.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/FitColumns.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Gz_Ocx/frmGz_JzPz.h"
#include "zk_Gz_Ocx/mdlGzClose.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QToolBar>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

const QString kAllDepts = QStringLiteral("(所有部门)");
const QString kAllKinds = QStringLiteral("(所有类别)");

bool guarded(const std::function<void()>& work) { return dbGuarded("frmGz_Jz", work); }

QString afterTab(const QString& text) {
  const int tab = text.indexOf(QLatin1Char('\t'));
  return tab < 0 ? text : text.mid(tab + 1);
}

void openVoucherWindow(int mode) {
  frmGz_JzPz f;
  f.m_fycard = mode;
  ui::showModal(f);
}

}  // namespace

frmGz_Jz::frmGz_Jz(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_Jz"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("工资结转"));
  setFixedSizeTw(9765, 6825);
  QPalette tip = palette();
  tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
  setPalette(tip);
  setAutoFillBackground(true);

  menuBar = new QMenuBar(this);
  mnuFile = menuBar->addMenu(QStringLiteral("文件(&F)"));
  mnuEditMenu = menuBar->addMenu(QStringLiteral("编辑(&E)"));
  mnuPost = menuBar->addMenu(QStringLiteral("结转(&S)"));
  auto entry = [this](QMenu* menu, const char* name, const char* text, const char* key,
                      std::function<void()> action) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    if (key) {
      a->setShortcut(QKeySequence(QString::fromLatin1(key)));
      a->setShortcutContext(Qt::WindowShortcut);
      addAction(a);
    }
    if (action) connect(a, &QAction::triggered, this, std::move(action));
    return a;
  };
  mnuSelGB = entry(mnuFile, "mnuSelGB", "选择工资表", "F5", [this] { selectTable(); });
  mnuNew = entry(mnuFile, "mnuNew", "新建", "Ctrl+N", [this] { newRuleSet(); });
  mnuOpen = entry(mnuFile, "mnuOpen", "打开", "Ctrl+O", nullptr);
  mnuMend = entry(mnuFile, "mnuMend", "修改", "Ctrl+E", [this] { editGrid(); });
  mnuDel = entry(mnuFile, "mnuDel", "删除", "Ctrl+D", nullptr);
  for (QAction* a : {mnuNew, mnuOpen, mnuMend, mnuDel}) a->setVisible(false);
  mnuSave = entry(mnuFile, "mnuSave", "保存", "F2", [this] { savePostingRules(); });
  mnuPrint = entry(mnuFile, "mnuPrint", "打印", "Ctrl+P", [this] { printRules(); });
  mnuFile->addSeparator();
  mnuExit = entry(mnuFile, "mnuExit", "返回", "Ctrl+Q", [this] {
    if (!confirmDropInput()) return;
    ui::WaitCursor wait;
    unload(ui::vbFormCode);
  });
  mnuAdd = entry(mnuEditMenu, "mnuAdd", "增加(&A)", nullptr, [this] { addRules(); });
  mnuMendLine = entry(mnuEditMenu, "mnuMendLine", "修改(&E)", nullptr, [this] { editGrid(); });
  mnuDelline = entry(mnuEditMenu, "mnuDelline", "删除(&D)", nullptr, [this] { deleteRule(); });
  mnuZXY = entry(mnuPost, "mnuZXY", "月结", "F8", [] { closeMonth(); });
  mnuPD = entry(mnuPost, "mnuPD", "生成记帐凭证", nullptr, [] { openVoucherWindow(0); });
  mnuAskPaycard = entry(mnuPost, "mnuAskPaycard", "查询记帐凭证", nullptr, [] { openVoucherWindow(-1); });

  Toolbar1 = new QToolBar(this);
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const struct {
    const char *key, *text, *tip;
  } keys[] = {{"SelGZB", "选择工资表", "选择工资表"}, {"New", "新建", "新建报表"},   {"Open", "打开", "打开报表"},
              {"Mend", "修改", "修改条件"},           {"Refresh", "刷新", "数据刷新"}, {"Save", "保存", "保存"},
              {"Print", "打印", "打印"},              {"Left", "左移", "表格左移一列"}, {"Right", "右移", "表格右移一列"},
              {"Up", "上移", "表格上移一行"},         {"Down", "下移", "表格下移一行"}, {"Return", "返回", "返回"}};
  for (const auto& k : keys) {
    const QString key = QString::fromLatin1(k.key);
    QAction* a = Toolbar1->addAction(QString::fromUtf8(k.text));
    a->setObjectName(key);
    a->setToolTip(QString::fromUtf8(k.tip));
    buttons_.insert(key, a);
    connect(a, &QAction::triggered, this, [this, key] { toolbarKey(key); });
  }

  Picture1 = new QFrame(this);
  Label1 = new QLabel(Picture1);
  Label1->setAlignment(Qt::AlignCenter);
  QFont title(QStringLiteral("楷体_GB2312"));
  title.setPointSize(18);
  Label1->setFont(title);
  QPalette green = Label1->palette();
  green.setColor(QPalette::WindowText, QColor(0, 128, 0));
  Label1->setPalette(green);
  Grid1 = new grid::Grid(Picture1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setMaxCols(6);
  Grid1->setMaxRows(kRuleRows);
  const struct {
    const char* header;
    double width;
  } cols[] = {{"部门", 12.75}, {"职员类别", 12}, {"工资栏目", 16.12}, {"借方科目", 10.75}, {"贷方科目", 10.25},
              {"分配比率(%)", 6.37}};
  for (int c = 1; c <= 6; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(cols[c - 1].header));
    Grid1->setColWidth(c, cols[c - 1].width);
  }
  // The widths count characters of another font; every heading still shows whole.
  grid::fitColumnsToContent(*Grid1);

  PicInput = new QFrame(this);
  PicInput->setFrameShape(QFrame::Box);
  PicInput->setAutoFillBackground(true);
  const char* captions[] = {"部    门：", "职员类别：", "工资栏目：", "借方科目：", "贷方科目：", "分配比率："};
  for (int i = 0; i < 6; ++i) place(new QLabel(QString::fromUtf8(captions[i]), PicInput), 240, 240 + i * 420, 1100, 300);
  Combo1 = new QComboBox(PicInput);
  Combo3 = new QComboBox(PicInput);
  Combo4 = new QComboBox(PicInput);
  txtLoan = new QLineEdit(PicInput);
  txtLoan1 = new QLineEdit(PicInput);
  txtOut = new QLineEdit(PicInput);
  txtOut1 = new QLineEdit(PicInput);
  txtFrate = new QLineEdit(PicInput);
  for (QLineEdit* e : {txtLoan, txtOut, txtFrate}) ui::setByteLimit(e, 20);
  Command7 = new QPushButton(QStringLiteral("..."), PicInput);
  Command1 = new QPushButton(QStringLiteral("..."), PicInput);
  cmdInput = new QPushButton(QStringLiteral("确定"), PicInput);
  cmdOK = new QPushButton(QStringLiteral("退出"), PicInput);
  place(Combo1, 1380, 200, 3600, 300);
  place(Combo3, 1380, 620, 3600, 300);
  place(Combo4, 1380, 1040, 3600, 300);
  place(txtLoan, 1380, 1460, 1200, 300);
  place(txtLoan1, 2640, 1460, 2000, 300);
  place(Command7, 4680, 1460, 300, 300);
  place(txtOut, 1380, 1880, 1200, 300);
  place(txtOut1, 2640, 1880, 2000, 300);
  place(Command1, 4680, 1880, 300, 300);
  place(txtFrate, 1380, 2300, 1200, 300);
  place(new QLabel(QStringLiteral("%"), PicInput), 2640, 2340, 300, 300);
  place(cmdInput, 2400, 2820, 1100, 375);
  place(cmdOK, 3720, 2820, 1100, 375);
  PicInput->resize(ui::twipsToPx(5340), ui::twipsToPx(3420));
  PicInput->hide();

  const int menuH = ui::pxToTwips(menuBar->sizeHint().height());
  const int barH = ui::pxToTwips(Toolbar1->sizeHint().height());
  place(menuBar, 0, 0, 9765, menuH);
  place(Toolbar1, 0, menuH, 9765, barH);
  place(Picture1, 60, menuH + barH + 60, 9540, 6825 - menuH - barH - 600);
  place(Label1, 0, 60, 9540, 480);
  place(Grid1, 60, 600, 9420, 6825 - menuH - barH - 1260);

  connect(Combo4, &QComboBox::activated, this, [this](int) { txtLoan->setFocus(); });
  for (QLineEdit* e : {txtLoan, txtLoan1, txtOut, txtOut1, txtFrate})
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(Command7, &QPushButton::clicked, this, &frmGz_Jz::pickDebit);
  connect(Command1, &QPushButton::clicked, this, &frmGz_Jz::pickCredit);
  connect(cmdInput, &QPushButton::clicked, this, &frmGz_Jz::enterRule);
  connect(cmdOK, &QPushButton::clicked, this, &frmGz_Jz::closeInput);
  shared::setFormFont(*this, gz().Language);
  Label1->setFont(title);
  trackInput();
}

void frmGz_Jz::Form_Load() {
  ui::centerForm(*this);
  Label1->setText(gz().PayName);
  centerPicture(*PicInput, *this);
  enableTableCommands(!gz().PayCode.isEmpty());
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  if (!gz().PayCode.isEmpty()) loadPostingRules();
}

void frmGz_Jz::enableTableCommands(bool on) {
  for (QAction* a : {mnuNew, mnuOpen, mnuSave, mnuDel, mnuAdd, mnuMend, mnuDelline, mnuZXY, mnuPD}) a->setEnabled(on);
  for (const char* k : {"New", "Open", "Save"}) button(QString::fromLatin1(k))->setEnabled(on);
}

std::vector<PostingRule> frmGz_Jz::gridRules() const {
  std::vector<PostingRule> rows;
  for (int r = 1; r <= Grid1->MaxRows(); ++r)
    rows.push_back({Grid1->GetText(1, r), Grid1->GetText(2, r), Grid1->GetText(3, r), Grid1->GetText(4, r),
                    Grid1->GetText(5, r), Grid1->GetText(6, r)});
  return rows;
}

void frmGz_Jz::showRules(const std::vector<PostingRule>& rules) {
  Grid1->ClearRange(1, 1, 6, Grid1->MaxRows(), true);
  int r = 0;
  for (const PostingRule& p : rules) {
    if (++r > Grid1->MaxRows()) break;
    const QString cells[] = {p.dept, p.category, p.item, p.debit, p.credit, p.rate};
    for (int c = 1; c <= 6; ++c) Grid1->SetText(c, r, cells[c - 1]);
  }
}

void frmGz_Jz::loadPostingRules() {
  guarded([this] { showRules(zk_Gz_Ocx::loadPostingRules(gzConn(), gz().PayCode)); });
  setInputSaved();
}

bool frmGz_Jz::savePostingRules() {
  if (gz().PayCode.isEmpty()) return false;
  const QDate thisDate = gz().ThisDate.isValid() ? gz().ThisDate : QDate::currentDate();
  if (!guarded([&] { zk_Gz_Ocx::savePostingRules(gzConn(), gz().PayCode, gridRules(), thisDate); })) return false;
  setInputSaved();
  return true;
}

void frmGz_Jz::fillRuleInputLists() {
  guarded([this] {
    db::Connection& conn = gzConn();
    // The departments under the operator's own, code TAB name, on the library's connection.
    QString sql = QStringLiteral("SELECT fCode, fName FROM tRs_Bm WHERE fYnxj = 0");
    db::Params params;
    if (!gz().deptLimit.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
      params = {gz().deptLimit, gz().deptLimit};
    }
    Combo1->clear();
    Combo1->addItem(kAllDepts);
    db::Recordset dept = conn.open(sql + QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(QStringLiteral("fCode")),
                                   params);
    for (; !dept.EOF_(); dept.MoveNext()) Combo1->addItem(dept[0].toString() + u'\t' + dept[1].toString());
    Combo1->setCurrentIndex(0);
    Combo3->clear();
    Combo3->addItem(kAllKinds);
    db::Recordset kinds = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                        conn.dialect().orderBy(QStringLiteral("BriefCode")),
                                    {QStringLiteral("901")});
    for (; !kinds.EOF_(); kinds.MoveNext()) Combo3->addItem(kinds[0].toString());
    Combo3->setCurrentIndex(0);
    Combo4->clear();
    db::Recordset items = conn.open(QStringLiteral("SELECT fName FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
                                    {payTableNumber(gz().PayCode).toLongLong()});
    for (; !items.EOF_(); items.MoveNext()) Combo4->addItem(items[0].toString());
    if (Combo4->count() > 0) Combo4->setCurrentIndex(0);
  });
}

void frmGz_Jz::selectTable() {
  // Asked while the rules shown are still the current table's: a 是 saves them there.
  if (!confirmDropInput()) return;
  ui::WaitCursor wait;
  if (!selectPayTable()) return;
  Label1->setText(gz().PayName);
  enableTableCommands(true);
  Grid1->ClearRange(1, 1, 6, Grid1->MaxRows(), true);
  loadPostingRules();
}

void frmGz_Jz::addRules() {
  Picture1->setEnabled(false);
  PicInput->show();
  PicInput->raise();
  fillRuleInputLists();
}

void frmGz_Jz::enterRule() {
  std::vector<PostingRule> rows = gridRules();
  const PostingRule rule{afterTab(Combo1->currentText()),          Combo3->currentText(),
                         afterTab(Combo4->currentText()),          subjectCell(txtLoan->text(), txtLoan1->text()),
                         subjectCell(txtOut->text(), txtOut1->text()), rateCell(txtFrate->text())};
  if (!zk_Gz_Ocx::enterRule(rows, rule)) {
    showMessage(QStringLiteral("结转规则已满15条。"), ui::vbInformation);
    return;
  }
  showRules(rows);
  setInputTyped();  // the grid's rules are the user's until saved
  for (QLineEdit* e : {txtLoan, txtLoan1, txtOut, txtOut1, txtFrate}) e->clear();
}

void frmGz_Jz::closeInput() {
  PicInput->hide();
  Picture1->setEnabled(true);
}

void frmGz_Jz::editGrid() { Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, false); }

void frmGz_Jz::deleteRule() {
  const int row = Grid1->ActiveRow();
  if (row < 1 || row > Grid1->MaxRows()) return;
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(kRuleRows);
  setInputTyped();
}

void frmGz_Jz::newRuleSet() {
  Grid1->ClearRange(1, 1, 6, Grid1->MaxRows(), true);
  Picture1->setEnabled(false);
  setInputTyped();
}

void frmGz_Jz::printRules() {
  if (com::Control* p = gzControl(QStringLiteral("zkPrint1"))) {
    p->setProp(QStringLiteral("intVar1"), 0);
    p->setProp(QStringLiteral("intVar2"), -1);
  }
  QStringList variables;
  printGrid(variables, Grid1, Label1->text(), {}, {}, {});
}

void frmGz_Jz::pickDebit() {
  const QString code = gotoBrief({}, QStringLiteral("0014"), 2);
  if (code.isEmpty()) return;
  txtLoan->setText(code);
  if (com::Control* b = gzControl(QStringLiteral("zkBrief1")))
    txtLoan1->setText(b->getProp(QStringLiteral("BriefName")).toString());
  setInputTyped();
}

void frmGz_Jz::pickCredit() {
  const QString code = gotoBrief({}, QStringLiteral("0015"), 2);
  if (code.isEmpty()) return;
  txtOut->setText(code);
  if (com::Control* b = gzControl(QStringLiteral("zkBrief1")))
    txtOut1->setText(b->getProp(QStringLiteral("BriefName")).toString());
  setInputTyped();
}

void frmGz_Jz::toolbarKey(const QString& key) {
  if (key == QLatin1String("SelGZB")) return selectTable();
  if (key == QLatin1String("New")) return newRuleSet();
  if (key == QLatin1String("Mend")) return editGrid();
  if (key == QLatin1String("Save")) return void(savePostingRules());
  if (key == QLatin1String("Print")) return printRules();
  if (key == QLatin1String("Return")) return mnuExit->trigger();
  scrollByKey(*Grid1, key, 0);
}

void openPostingWindow(const WindowRequest&) {
  frmGz_Jz f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
