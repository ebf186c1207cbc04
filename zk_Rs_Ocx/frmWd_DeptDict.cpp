#include "zk_Rs_Ocx/frmWd_DeptDict.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlWdDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString kAll = QStringLiteral("==所有文档类型==");
constexpr int kButtonH = 375;
constexpr int kButtonW = 1080;

void report(const char* where, const std::exception& e) { std::fprintf(stderr, "zk_Rs_Ocx: frmWd_DeptDict %s: %s\n", where, e.what()); }

}  // namespace

frmWd_DeptDict::frmWd_DeptDict(QWidget* parent) : frmWd_Layout(parent) {
  setObjectName(QStringLiteral("frmWd_DeptDict"));
  setWindowTitle(QStringLiteral("文档查询"));

  Label1 = new QLabel(QStringLiteral("档案分类："), fraTop);
  cboFiler = new QComboBox(fraTop);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), fraTop);
  ui::place(Label1, 200, 240, 1000, 255);
  ui::place(cboFiler, 1200, 195, 3000, 315);
  for (QPushButton* b : {cmdPrint, cmdQuit}) ui::place(b, 0, 180, kButtonW, kButtonH);

  Tree1->setImageList(codeTreeImages());
  lblTitle = new QLabel(QStringLiteral("各部门档案一览表"), fraLeft);
  chkTotalMan = new QCheckBox(QStringLiteral("统计挡案数目"), fraLeft);
  chkNoListCode->setText(QStringLiteral("不显示<编号>"));
  chkNoListCode->setChecked(true);
  chkNoListCode->hide();
  chkTotalMan->hide();
  ui::place(lblTitle, 60, 135, 3000, 255);
  ui::place(chkNoListCode, 60, 6100, 1800, 300);
  ui::place(chkTotalMan, 1900, 6100, 1800, 300);

  LblFileMemo = new QLabel(QStringLiteral("文件路径"), fraRight);
  LblFileMemo->setEnabled(false);
  TxtPath2 = new QLineEdit(fraRight);
  TxtPath2->setEnabled(false);
  TxtPath2->setReadOnly(true);
  cmdDocOpen = new QPushButton(fraRight);
  cmdDocOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  cmdDocOpen->setToolTip(QStringLiteral("打开文档"));
  cmdDocOpen->setEnabled(false);
  ui::place(LblFileMemo, 30, 135, 800, 255);
  ui::place(TxtPath2, 840, 90, 3330, 315);
  ui::place(cmdDocOpen, 4200, 75, 375, 345);
  ui::place(optDetail1, 30, 6100, 900, 300);
  ui::place(optDetail0, 960, 6100, 1400, 300);

  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);

  connect(cmdPrint, &QPushButton::clicked, this, &frmWd_DeptDict::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmWd_DeptDict::cmdQuit_Click);
  connect(cmdDocOpen, &QPushButton::clicked, this, &frmWd_DeptDict::cmdDocOpen_Click);
  connect(cboFiler, &QComboBox::activated, this, [this](int) { cboFiler_Click(); });
  connect(chkNoListCode, &QCheckBox::clicked, this, &frmWd_DeptDict::rebuildTree);
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmWd_DeptDict::rebuildTree);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmWd_DeptDict::Tree1_NodeClick);
}

frmWd_DeptDict::~frmWd_DeptDict() = default;

void frmWd_DeptDict::Form_Load() {
  ui::centerForm(*this);
  setWindowState(windowState() | Qt::WindowMaximized);
  setMyTable(QStringLiteral("twd_File1"));
  try {
    fillCodeCombo(kWdFiler, *cboFiler, QString(), 0, false);
  } catch (const db::Error& e) {
    report("Form_Load", e);
  }
  cboFiler->insertItem(0, kAll);
  if (cboFiler->count() == 1) cboFiler->setCurrentIndex(0);
  else cboFiler->setCurrentIndex(State >= 0 && State < cboFiler->count() ? State : -1);
  cboFiler->setEnabled(State == 0);
  // Built once, so a document of an unknown department is reported once.
  rebuildTree();
}

bool frmWd_DeptDict::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) openRsConn();
  return frmWd_Layout::event(e);
}

void frmWd_DeptDict::cboFiler_Click() { rebuildTree(); }

void frmWd_DeptDict::rebuildTree() {
  QString filter;
  try {
    fillCodeTree(*Tree1, QStringLiteral("tRs_Bm"), QString(), chkNoListCode->isChecked() ? 0 : -1, 1, 0, 0);
    expandAllNodes(*Tree1);
    if (cboFiler->currentIndex() > 0) filter = getCodeByName(kWdFiler, cboFiler->currentText());
  } catch (const db::Error& e) {
    report("rebuildTree", e);
    return;
  }
  loadDocumentNodes(filter);
}

void frmWd_DeptDict::loadDocumentNodes(const QString& category) {
  QStringList missing;
  {
    ui::WaitCursor wait;
    try {
      missing = placeDocumentNodes(*Tree1, deptDocuments(rsConn(), category));
    } catch (const db::Error& e) {
      report("loadDocumentNodes", e);
    }
  }
  for (const QString& message : missing) showMessage(message, ui::vbExclamation, QStringLiteral("人事管理"));
}

void frmWd_DeptDict::Tree1_NodeClick(const QString& key) {
  if (key.startsWith(u'B')) {
    selectView(1);
    TxtPath2->clear();
    Text1->clear();
    cmdDocOpen->setEnabled(false);
    return;
  }
  // A document's key is "R" and its code.
  std::optional<WdRow> row;
  try {
    row = loadWdRow(rsConn(), myTable_, key.mid(1));
  } catch (const std::exception& e) {
    report("Tree1_NodeClick", e);
    return;
  }
  if (!row) return;
  Text1->setPlainText(row->detail);
  TxtPath2->setText(row->filePath);
  pictureFlag_ = row->bz;
  if (pictureFlag_ != 1) {
    selectView(1);
  } else if (!QFileInfo(row->filePath).isFile()) {
    showMessage(row->filePath + QStringLiteral(" 文件已不存在"), ui::vbExclamation);
    clearPicture();
  } else if (loadPicture(row->filePath)) {
    selectView(0);
  }
  cmdDocOpen->setEnabled(pictureFlag_ == 0 && !TxtPath2->text().isEmpty());
}

void frmWd_DeptDict::cmdDocOpen_Click() { openDocumentFile(TxtPath2->text()); }

void frmWd_DeptDict::cmdPrint_Click() { printTree(*Tree1, QStringLiteral("文档查询")); }

void openDeptDictWindow(const WindowRequest& request) {
  frmWd_DeptDict f;
  for (const auto& [name, value] : request.props)
    if (name == QLatin1String("State")) f.State = vb::CInt(value);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
