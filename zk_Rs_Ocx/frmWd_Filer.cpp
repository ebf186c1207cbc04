#include "zk_Rs_Ocx/frmWd_Filer.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "shared/DocText.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextCursor>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString kRoot = QStringLiteral("B");
const QString kAll = QStringLiteral("==所有文档类型==");
constexpr int kButtonH = 375;
constexpr int kButtonW = 1080;

QPushButton* iconButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip) {
  auto* b = new QPushButton(parent);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(tip);
  return b;
}

void report(const char* where, const std::exception& e) { std::fprintf(stderr, "zk_Rs_Ocx: frmWd_Filer %s: %s\n", where, e.what()); }

}  // namespace

frmWd_Filer::frmWd_Filer(QWidget* parent) : frmWd_Layout(parent) {
  setObjectName(QStringLiteral("frmWd_Filer"));
  setWindowTitle(QStringLiteral("文档管理"));

  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), fraTop);
  cmdChg = new QPushButton(QStringLiteral("修改(&C)"), fraTop);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), fraTop);
  cmdDetail = new QPushButton(QStringLiteral("填写内容"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("列表打印"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), fraTop);
  ui::place(cmdAdd, 120, 180, kButtonW, kButtonH);
  ui::place(cmdChg, 1230, 180, kButtonW, kButtonH);
  ui::place(cmdDel, 2340, 180, kButtonW, kButtonH);
  for (QPushButton* b : {cmdDetail, cmdPrint, cmdQuit}) ui::place(b, 0, 180, kButtonW, kButtonH);

  lblTitle = new QLabel(QStringLiteral("档案一览表"), fraLeft);
  cboFiler = new QComboBox(fraLeft);
  chkTotalMan = new QCheckBox(QStringLiteral("统计图档数目"), fraLeft);
  chkTotalMan->hide();
  chkNoListCode->setText(QStringLiteral("不显示<编码>"));
  chkNoListCode->setChecked(true);
  Tree1->setImageList(codeTreeImages());
  ui::place(lblTitle, 60, 135, 1300, 255);
  ui::place(cboFiler, 1380, 90, 3060, 315);
  ui::place(chkNoListCode, 60, 6100, 1800, 300);
  ui::place(chkTotalMan, 1900, 6100, 1800, 300);

  LblFileMemo = new QLabel(QStringLiteral("文件路径"), fraRight);
  txtPath2 = new QLineEdit(fraRight);
  txtPath2->setEnabled(false);
  txtPath2->setReadOnly(true);
  cmdDocOpen = iconButton(fraRight, QStyle::SP_DialogOpenButton, QStringLiteral("打开文档"));
  cmdDocOpen->setEnabled(false);
  cmdDocCopy = iconButton(fraRight, QStyle::SP_FileDialogContentsView, QStringLiteral("复制文档内容"));
  cmdDocCopy->hide();
  ui::place(LblFileMemo, 30, 135, 800, 255);
  ui::place(txtPath2, 840, 90, 3330, 315);
  ui::place(cmdDocOpen, 4200, 75, 375, 345);
  ui::place(cmdDocCopy, 4600, 75, 375, 345);
  cmdPosOk = new QPushButton(QStringLiteral("确定"), fraRight);
  cmdPosCancel = new QPushButton(QStringLiteral("取消"), fraRight);
  ui::place(cmdPosOk, 0, 6100, kButtonW, kButtonH);
  ui::place(cmdPosCancel, 0, 6100, kButtonW, kButtonH);
  cmdPosOk->hide();
  cmdPosCancel->hide();
  ui::place(optDetail1, 30, 6100, 900, 300);
  ui::place(optDetail0, 960, 6100, 1400, 300);

  Picture1 = new QFrame(this);
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Raised);
  Picture1->setAutoFillBackground(true);
  lblAction = new QLabel(QStringLiteral("档案新建:"), Picture1);
  OptType0 = new QRadioButton(QStringLiteral("档案分类"), Picture1);
  OptType1 = new QRadioButton(QStringLiteral("档案文件"), Picture1);
  OptType1->setChecked(true);
  lblCode = new QLabel(QStringLiteral("档案编码"), Picture1);
  TxtCode = new QLineEdit(Picture1);
  lblName = new QLabel(QStringLiteral("档案名称"), Picture1);
  TxtName = new QLineEdit(Picture1);
  LblPath = new QLabel(QStringLiteral("文件路径"), Picture1);
  txtPath = new QLineEdit(Picture1);
  cmdPath = iconButton(Picture1, QStyle::SP_DirOpenIcon, QStringLiteral("查找文件"));
  lblDept = new QLabel(QStringLiteral("所属部门"), Picture1);
  cboDept = new QComboBox(Picture1);
  chkImage = new QCheckBox(QStringLiteral("图形文件?"), Picture1);
  cmdSave = new QPushButton(QStringLiteral("确定"), Picture1);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), Picture1);
  ui::place(Picture1, 0, 0, 5400, 2760);
  ui::place(lblAction, 150, 135, 1200, 255);
  ui::place(OptType0, 1400, 105, 1400, 300);
  ui::place(OptType1, 2900, 105, 1400, 300);
  ui::place(lblCode, 240, 615, 1000, 255);
  ui::place(TxtCode, 1300, 570, 2400, 315);
  ui::place(lblName, 240, 1005, 1000, 255);
  ui::place(TxtName, 1300, 960, 3800, 315);
  ui::place(LblPath, 240, 1395, 1000, 255);
  ui::place(txtPath, 1300, 1350, 3360, 315);
  ui::place(cmdPath, 4725, 1335, 375, 345);
  ui::place(lblDept, 240, 1785, 1000, 255);
  ui::place(cboDept, 1300, 1740, 2400, 315);
  ui::place(chkImage, 3800, 1740, 1400, 315);
  ui::place(cmdSave, 1300, 2220, kButtonW, kButtonH);
  ui::place(cmdCancel, 2500, 2220, kButtonW, kButtonH);
  Picture1->hide();

  checkKeyLen(TxtCode, 15);
  checkKeyLen(TxtName, 20);
  for (QLineEdit* box : {TxtCode, TxtName, txtPath}) box->installEventFilter(this);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);
  // The panel's entry is the work. The filter, the tree and the views are not; the content
  // asks its own question.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{fraLeft, optDetail0, optDetail1, Text1}) ignoreInput(w);

  connect(cmdAdd, &QPushButton::clicked, this, &frmWd_Filer::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmWd_Filer::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmWd_Filer::cmdDel_Click);
  connect(cmdDetail, &QPushButton::clicked, this, &frmWd_Filer::cmdDetail_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmWd_Filer::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmWd_Filer::cmdQuit_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmWd_Filer::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmWd_Filer::cmdCancel_Click);
  connect(cmdPosOk, &QPushButton::clicked, this, &frmWd_Filer::cmdPosOk_Click);
  connect(cmdPosCancel, &QPushButton::clicked, this, &frmWd_Filer::cmdPosCancel_Click);
  connect(cmdPath, &QPushButton::clicked, this, &frmWd_Filer::cmdPath_Click);
  connect(cmdDocOpen, &QPushButton::clicked, this, &frmWd_Filer::cmdDocOpen_Click);
  connect(cmdDocCopy, &QPushButton::clicked, this, &frmWd_Filer::cmdDocCopy_Click);
  connect(OptType0, &QRadioButton::clicked, this, [this] { OptType_Click(0); });
  connect(OptType1, &QRadioButton::clicked, this, [this] { OptType_Click(1); });
  connect(chkImage, &QCheckBox::clicked, this, &frmWd_Filer::chkImage_Click);
  connect(chkNoListCode, &QCheckBox::clicked, this, &frmWd_Filer::rebuildTree);
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmWd_Filer::rebuildTree);
  connect(cboFiler, &QComboBox::activated, this, [this](int) { cboFiler_Click(); });
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmWd_Filer::Tree1_NodeClick);
  connect(Tree1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { Tree1_DblClick(); });
  connect(Text1, &QPlainTextEdit::textChanged, this, &frmWd_Filer::Text1_Change);
}

frmWd_Filer::~frmWd_Filer() = default;

bool frmWd_Filer::contentEditing() const { return !Text1->isReadOnly(); }

void frmWd_Filer::Form_Load() {
  ui::centerForm(*this);
  setWindowState(windowState() | Qt::WindowMaximized);
  setMyTable(QStringLiteral("twd_File1"));
  lblTitle->setText(QStringLiteral("档案一览表"));
  lblCode->setText(QStringLiteral("档案编码"));
  lblName->setText(QStringLiteral("档案名称"));
  try {
    fillCodeCombo(QStringLiteral("tRs_Bm"), *cboDept, rs().deptLimit, 0, false);
  } catch (const db::Error& e) {
    report("Form_Load", e);
  }
  cboDept->insertItem(0, QString());
  fillCategories();
  // Choosing the entry below builds the tree; once is enough.
  if (State >= 1 && State <= cboFiler->count() - 1) {
    cboFiler->setCurrentIndex(State);
    setWindowTitle(cboFiler->currentText());
    cboFiler->setEnabled(false);
  } else {
    cboFiler->setCurrentIndex(0);
    cboFiler->setEnabled(true);
  }
  cboFiler_Click();
}

void frmWd_Filer::fillCategories() {
  try {
    fillCodeCombo(kWdFiler, *cboFiler, QString(), 0, false);
  } catch (const db::Error& e) {
    report("fillCategories", e);
  }
  cboFiler->insertItem(0, kAll);
}

bool frmWd_Filer::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) openRsConn();
  return frmWd_Layout::event(e);
}

bool frmWd_Filer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == TxtCode) {
        TxtName->setFocus();
        return true;
      }
      if (watched == TxtName || watched == txtPath) {
        focusNextChild();
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && watched == txtPath) {
    txtPath_LostFocus();
  }
  return frmWd_Layout::eventFilter(watched, event);
}

void frmWd_Filer::rebuildTree() {
  try {
    // The first entry lists every row, whatever a category may be called.
    const QString filter = cboFiler->currentIndex() > 0 ? getCodeByName(kWdFiler, cboFiler->currentText()) : QString();
    fillCodeTree(*Tree1, myTable_, filter, chkNoListCode->isChecked() ? 0 : -1, 1, chkTotalMan->isChecked() ? 1 : 0, 1);
    expandAllNodes(*Tree1);
  } catch (const std::exception& e) {
    report("rebuildTree", e);
  }
}

void frmWd_Filer::cboFiler_Click() {
  rebuildTree();
  clearRecordView();
}

void frmWd_Filer::loadRecord(const QString& code) {
  std::optional<WdRow> row;
  try {
    row = loadWdRow(rsConn(), myTable_, code);
  } catch (const std::exception& e) {
    report("loadRecord", e);
  }
  QString deptName;
  if (row) {
    ui::setBoxText(TxtCode, row->code);
    ui::setBoxText(TxtName, row->name);
    Text1->setPlainText(row->detail);
    txtPath2->setText(row->filePath);
    (row->ynxj == 1 ? OptType1 : OptType0)->setChecked(true);
    OptType_Click(row->ynxj == 1 ? 1 : 0);
    if (chkImage->isChecked() != (row->bz == 1)) {
      chkImage->setChecked(row->bz == 1);
      chkImage_Click();
    }
    try {
      deptName = getNameByCode(QStringLiteral("tRs_Bm"), row->bmCode);
    } catch (const db::Error& e) {
      report("loadRecord", e);
    }
    cmdDocOpen->setEnabled(!txtPath2->text().isEmpty());
  }
  if (chkImage->isChecked()) {
    const QString path = txtPath2->text();
    if (!QFileInfo(path).isFile()) {
      showMessage(path + QStringLiteral(" 文件已不存在"), ui::vbExclamation);
      clearPicture();
      selectView(1);
    } else if (loadPicture(path) && optDetail0->isEnabled()) {
      // A picture the platform cannot read leaves the picture area as it was.
      selectView(0);
    }
  }
  savedContent_ = Text1->toPlainText();
  ui::setBoxText(txtPath, txtPath2->text());
  if (row) cboDept->setCurrentIndex(getComboIndex(*cboDept, deptName));
  contentChanged_ = false;
  curCode_ = TxtCode->text();
  curName_ = TxtName->text();
}

void frmWd_Filer::clearRecordView() {
  Text1->clear();
  txtPath2->clear();
  ui::setBoxText(txtPath, QString());
  OptType1->setChecked(true);
  OptType_Click(1);
  clearPicture();
  ui::setBoxText(TxtCode, curCode_);
  ui::setBoxText(TxtName, curName_);
  cboDept->setCurrentIndex(0);
  contentChanged_ = false;
}

void frmWd_Filer::Tree1_NodeClick(const QString& key) {
  const QString text = Tree1->nodeText(key);
  QString code;
  QString name;
  try {
    if (text.contains(u'\t')) {
      code = splitCodeName(text, 1);
      name = splitCodeName(text, 2);
    } else {
      name = text;
      code = getCodeByName(kWdFiler, name);
    }
  } catch (const db::Error& e) {
    report("Tree1_NodeClick", e);
    return;
  }
  // The node would fill the open panel: what was typed there is kept or dropped first.
  if (!confirmDropInput()) return;
  if (contentChanged_ &&
      showMessage(cmdDetail->text() + QStringLiteral("内容已经改变，是否存盘？"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
    saveContent();
  curCode_ = code;
  curName_ = name;
  loadRecord(code);
}

void frmWd_Filer::Tree1_DblClick() {
  if (cmdChg->isEnabled()) cmdChg_Click();
}

void frmWd_Filer::setPanelMode(bool on) {
  for (QPushButton* b : {cmdDetail, cmdAdd, cmdChg, cmdDel, cmdPrint, cmdQuit}) b->setEnabled(!on);
  if (on) {
    centerControl(*Picture1, *this);
    Picture1->show();
    Picture1->raise();
  } else {
    Picture1->hide();
  }
  setCancelButton(on ? cmdCancel : cmdQuit);
}

void frmWd_Filer::setContentMode(bool on) {
  for (QPushButton* b : {cmdDetail, cmdPrint, cmdQuit, cmdAdd, cmdChg, cmdDel}) b->setEnabled(!on);
  cmdPosOk->setVisible(on);
  cmdPosCancel->setVisible(on);
  setCancelButton(on ? cmdPosCancel : cmdQuit);
  Text1->setReadOnly(!on);
}

void frmWd_Filer::applyCopyRule() {
  cmdDocCopy->setVisible(!txtPath2->text().isEmpty() && !Text1->isReadOnly() && cmdDocOpen->isEnabled());
}

void frmWd_Filer::cmdAdd_Click() {
  editMode_ = 1;
  lblAction->setText(QStringLiteral("档案新建:"));
  clearRecordView();
  setPanelMode(true);
  setInputSaved();
  TxtCode->setFocus();
}

void frmWd_Filer::cmdChg_Click() {
  if (curCode_.isEmpty()) return;
  editMode_ = 2;
  lblAction->setText(QStringLiteral("档案修改:"));
  loadRecord(curCode_);
  setPanelMode(true);
  setInputSaved();
  TxtCode->setFocus();
}

void frmWd_Filer::OptType_Click(int index) {
  const bool doc = index == 1;
  lblCode->setText(doc ? QStringLiteral("档案编码") : QStringLiteral("分类编码"));
  lblName->setText(doc ? QStringLiteral("档案名称") : QStringLiteral("分类名称"));
  for (QWidget* w : std::initializer_list<QWidget*>{LblPath, txtPath, cmdPath, cmdDocOpen, lblDept, cboDept, chkImage,
                                                   LblFileMemo, txtPath2})
    w->setVisible(doc);
  if (doc) {
    applyCopyRule();
    optDetail0->setVisible(!cmdPosOk->isVisible());
  } else {
    cmdDocCopy->hide();
    chkImage->setChecked(false);
    ui::setBoxText(txtPath, QString());
    txtPath2->clear();
    selectView(1);
    optDetail0->hide();
  }
}

void frmWd_Filer::chkImage_Click() {
  const bool picture = chkImage->isChecked();
  cmdDocOpen->setEnabled(!picture);
  if (picture) {
    selectView(0);
  } else {
    clearPicture();
    selectView(1);
  }
  optDetail0->setEnabled(picture);
  optDetail1->setEnabled(picture);
  applyCopyRule();
}

void frmWd_Filer::cmdSave_Click() { saveEntry(); }

bool frmWd_Filer::saveTypedInput() { return saveEntry(); }

bool frmWd_Filer::saveEntry() {
  const QString code = TxtCode->text().trimmed();
  const QString name = TxtName->text().trimmed();
  if (code.isEmpty()) {
    showMessage(lblCode->text() + QStringLiteral("不能为空。"), ui::vbOKOnly);
    TxtCode->setFocus();
    return false;
  }
  if (name.isEmpty()) {
    showMessage(lblName->text() + QStringLiteral("不能为空。"), ui::vbOKOnly);
    TxtName->setFocus();
    return false;
  }
  const bool adding = editMode_ == 1;
  WdRow row;
  row.code = code;
  row.name = name;
  row.ynxj = OptType1->isChecked() ? 1 : 0;
  row.bz = chkImage->isChecked() ? 1 : 0;
  row.filePath = txtPath->text();
  try {
    if ((adding || code != curCode_) && wdCodeExists(rsConn(), myTable_, code)) {
      showMessage(lblCode->text() + QStringLiteral("已存在。"), ui::vbExclamation);
      TxtCode->setFocus();
      return false;
    }
    if ((adding || name != curName_) && !getCodeByName(kWdFiler, name).isEmpty()) {
      showMessage(lblName->text() + QStringLiteral("已存在。"), ui::vbExclamation);
      TxtName->setFocus();
      return false;
    }
    if (cboDept->currentIndex() > 0) row.bmCode = getCodeByName(QStringLiteral("tRs_Bm"), cboDept->currentText());
  } catch (const std::exception& e) {
    report("cmdSave_Click", e);
    showSaveError();
    return false;
  }
  {
    ui::WaitCursor wait;
    if (!saveWdNode(rsConn(), myTable_, adding, curCode_, row)) {
      showSaveError();
      return false;
    }
  }
  if (adding) {
    writeLog(QStringLiteral("增加文档类:") + name);
    TxtCode->setFocus();
  } else {
    writeLog(QStringLiteral("修改文档类:") + curName_);
    // The renamed row stays the one that change, delete and content act on.
    curCode_ = code;
    curName_ = name;
    setPanelMode(false);
  }
  ui::setBoxText(TxtCode, QString());
  ui::setBoxText(TxtName, QString());
  setInputSaved();
  rebuildTree();
  cboFiler->clear();
  fillCategories();
  cboFiler->setCurrentIndex(-1);
  return true;
}

void frmWd_Filer::cmdCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  editMode_ = 0;
  ui::setBoxText(TxtCode, QString());
  ui::setBoxText(TxtName, QString());
  setPanelMode(false);
  contentChanged_ = false;
}

void frmWd_Filer::cmdDel_Click() {
  if (curCode_.isEmpty()) return;
  const bool category = OptType0->isChecked();
  const QString label = (category ? QStringLiteral("文档类") : QStringLiteral("文档")) + QStringLiteral(" ( ") + curName_ +
                        QStringLiteral(" )");
  if (!deleteNode(myTable_, curCode_, category, label, QStringLiteral("档案"), [this] { showSaveError(); })) return;
  Tree1->remove(kRoot + curCode_);
  if (category) {
    const int at = getComboIndex(*cboFiler, curName_);
    if (at >= 0) cboFiler->removeItem(at);
  }
  writeLog(QStringLiteral("删除:") + label);
  curCode_.clear();
  curName_.clear();
  clearRecordView();
}

void frmWd_Filer::cmdDetail_Click() {
  setContentMode(true);
  contentChanged_ = false;
  applyCopyRule();
  Text1->setFocus();
}

void frmWd_Filer::Text1_Change() { contentChanged_ = true; }

bool frmWd_Filer::saveContent() {
  if (!storeContent(myTable_, curCode_, QStringLiteral("未选定档案或该档案已不存在,内容未存盘!"),
                    [this] { showSaveError(); }))
    return false;
  showMessage(u'(' + curCode_ + QStringLiteral(") ") + curName_ + QStringLiteral(": 内容存盘完毕!"), ui::vbInformation);
  savedContent_ = Text1->toPlainText();
  contentChanged_ = false;
  return true;
}

void frmWd_Filer::cmdPosOk_Click() {
  if (contentChanged_) saveContent();
}

void frmWd_Filer::cmdPosCancel_Click() {
  if (!settleChangedContent(contentChanged_, savedContent_, [this] { return saveContent(); })) return;
  optDetail0->setVisible(OptType1->isChecked());
  setContentMode(false);
  cmdDocCopy->hide();
}

void frmWd_Filer::cmdPath_Click() {
  txtPath->setFocus();
  const bool picture = chkImage->isChecked();
  const QString path = chooseFile(
      1, 8, txtPath->text(), picture ? QStringLiteral("选择图形文件") : QStringLiteral("选择文档文件"),
      picture ? QStringLiteral("位图文件 (.bmp) |*.bmp|图标文件 (.ico) |*.ico|光标文件 (.cur) |*.cur|元文件 (.wmf) |*.wmf|"
                               "增强元文件 (.emf)|*.emf|GIF文件 (.gif)|*.gif|JPEG 文件 (.jpg) |*.jpg|所有文件 (*.*) |*.*")
              : QStringLiteral("Word文挡文件 (.Doc) |*.doc|文本文件 (.Txt) |*.txt|所有文件 (*.*) |*.*"));
  if (path.isEmpty()) return;
  ui::setBoxText(txtPath, path);
  setInputTyped();
  txtPath_LostFocus();
}

void frmWd_Filer::txtPath_LostFocus() {
  const QString path = txtPath->text();
  if (path.isEmpty()) {
    clearPicture();
    return;
  }
  // A folder is no document, and reading a pipe as a picture would block.
  if (!QFileInfo(path).isFile()) {
    showMessage(QStringLiteral("该文件不存在!"), ui::vbExclamation);
    ui::setBoxText(txtPath, QString());
    clearPicture();
    return;
  }
  if (chkImage->isChecked() && !loadPicture(path)) clearPicture();
}

void frmWd_Filer::cmdDocOpen_Click() { openDocumentFile(txtPath2->text()); }

void frmWd_Filer::cmdDocCopy_Click() {
  const QString path = txtPath2->text();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  bool unreadable = false;
  QString head = documentCopyText(path, 1000, &unreadable);
  // A damaged file says so; an empty one adds nothing.
  if (unreadable) showMessage(shared::unreadableDocumentText(path), ui::vbExclamation, windowTitle());
  if (head.isEmpty()) return;
  head.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor cursor = Text1->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(head);
}

void frmWd_Filer::cmdPrint_Click() { printTree(*Tree1, windowTitle()); }

void frmWd_Filer::showSaveError() { showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle()); }

void openFilerWindow(const WindowRequest&) {
  // The menu hands this window no state.
  frmWd_Filer f;
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
