/*
 * Two dialogs that choose and store the folder for customer documents. The settings window loads
 * the current path, takes a typed one or opens the folder picker modally, and on OK checks or
 * creates the folder before writing the setting. The picker's myPath is both input and output: the
 * caller sets the start folder before showing it and reads the choice after it closes, with an
 * empty string standing for no choice. Input counts as saved only after the setting is written,
 * and the answer of saveTypedInput rests on that mark.
 */
#include "zk_Kh_Ocx/frmFileServer.h"

#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

namespace zk_Kh_Ocx {

frmFilePath::frmFilePath(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmFilePath"));
  setWindowTitle(QStringLiteral("文件路径"));
  drvList = new QComboBox(this);
  dirList = new QTreeView(this);
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QString());
  dirList->setModel(model_);
  // Column 0, the folder name, stays; the size, type and date columns are hidden.
  for (int c = 1; c < model_->columnCount(); ++c) dirList->hideColumn(c);
  dirList->setHeaderHidden(true);
  cmdSave = new QPushButton(this);
  cmdSave->setDefault(true);
  cmdExit = new QPushButton(this);
  setCancelButton(cmdExit);
  for (const QFileInfo& d : QDir::drives()) drvList->addItem(d.absoluteFilePath());
  place(drvList, 120, 120, 4200, 330);
  place(dirList, 120, 540, 4200, 3000);
  place(cmdSave, 1200, 3660, 1500, 390);
  place(cmdExit, 2820, 3660, 1500, 390);
  setFixedSizeTw(4440, 4200);

  connect(cmdSave, &QPushButton::clicked, this, &frmFilePath::cmdSave_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmFilePath::cmdExit_Click);
  // Connected after the drives were added: the first addItem makes an entry current, which would
  // otherwise run drvList_Change before the window is loaded.
  connect(drvList, &QComboBox::currentIndexChanged, this, &frmFilePath::drvList_Change);
}

void frmFilePath::Form_Load() {
  shared::centerForm(*this);
  if (myPath.isEmpty()) myPath = QDir::currentPath();
  cmdSave->setText(QStringLiteral("确定(&S)"));
  cmdExit->setText(QStringLiteral("退出>>"));
  QString start = shell::localPath(myPath);
  // A start folder that is gone: its nearest existing parent.
  while (!start.isEmpty() && !QFileInfo(start).isDir()) {
    // Climbs one level per round: with C:/a/b/c given and C:/a the deepest folder left, it tries
    // C:/a/b and stops at C:/a. absolutePath of a root is the root itself, so the equality test
    // ends the loop on a missing drive, and the current directory takes over below.
    const QString up = QFileInfo(start).absolutePath();
    if (up == start) break;
    start = up;
  }
  if (!QFileInfo(start).isDir()) start = QDir::currentPath();
  setDirListPath(start);
}

QString frmFilePath::dirListPath() const {
  // With nothing selected the answer is empty, which the caller of the picker treats like Exit.
  const QModelIndex i = dirList->currentIndex();
  return i.isValid() ? model_->filePath(i) : QString();
}

void frmFilePath::setDirListPath(const QString& path) {
  const QModelIndex i = model_->index(path);
  dirList->setCurrentIndex(i);
  dirList->scrollTo(i);
  dirList->expand(i);
}

void frmFilePath::drvList_Change() {
  const QString drive = drvList->currentText();
  // A drive that cannot be read, such as one without a disc, leaves the tree at its folder.
  if (QFileInfo(drive).isReadable()) setDirListPath(drive);
}

void frmFilePath::cmdSave_Click() {
  myPath = dirListPath();
  unload();
}

void frmFilePath::cmdExit_Click() {
  // Emptying the path is the sign for cmdPath_Click to keep the text it has.
  myPath.clear();
  unload();
}

frmFileServer::frmFileServer(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmFileServer"));
  setWindowTitle(QStringLiteral("文档服务器"));
  lblMemo0 = new QLabel(this);
  lblMemo1 = new QLabel(QStringLiteral("SQL Server [网络版]--文档服务器网络路径设置为："), this);
  // Never shown itself: Form_Load takes its text for lblMemo0 when SQLData is not 0.
  lblMemo1->hide();
  lblMemo2 = new QLabel(QStringLiteral("（用于[文档管理]中的客户资料文件保存）"), this);
  txtPath = new QLineEdit(this);
  cmdPath = new QPushButton(this);
  cmdPath->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  Label1 = new QLabel(QStringLiteral("注意：<编辑文档>时，需要有该路径目录的读写权。"), this);
  cmdOk = new QPushButton(QStringLiteral("确定(&O)"), this);
  cmdQuit = new QPushButton(QStringLiteral("取消>>"), this);
  setCancelButton(cmdQuit);
  place(lblMemo0, 240, 200, 5600, 300);
  place(lblMemo2, 240, 1060, 5600, 300);
  place(txtPath, 240, 560, 5200, 330);
  place(cmdPath, 5480, 545, 360, 360);
  place(Label1, 240, 1480, 5600, 300);
  place(cmdOk, 2700, 1950, 1500, 390);
  place(cmdQuit, 4340, 1950, 1500, 390);
  setFixedSizeTw(6080, 2560);

  connect(cmdPath, &QPushButton::clicked, this, &frmFileServer::cmdPath_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmFileServer::cmdOk_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmFileServer::cmdQuit_Click);
  trackInput();
}

void frmFileServer::Form_Load() {
  shared::centerForm(*this);
  lblMemo0->setText(kh().SQLData != 0 ? lblMemo1->text() : QStringLiteral("本套帐的文档服务器路径固定为："));
  txtPath->setText(getDocPath());
}

void frmFileServer::cmdPath_Click() {
  frmFilePath picker;
  picker.myPath = txtPath->text();
  ui::showModal(picker);
  if (picker.myPath.isEmpty()) return;
  QString p = picker.myPath;
  // The stored path ends in a separator. A picked D:/Docs gets a backslash appended, while a root
  // such as D:/ already ends in one and stays.
  if (!p.endsWith(u'\\') && !p.endsWith(u'/')) p += u'\\';
  if (p == txtPath->text()) return;
  txtPath->setText(p);
  setInputTyped();  // the folder picked stands for the path typed
}

void frmFileServer::cmdOk_Click() {
  const QString typed = txtPath->text();
  const QString local = shell::localPath(typed);
  QString error;
  if (!QFileInfo(local).isDir()) {
    // One level only: the parent must exist.
    const QString parent = QFileInfo(QDir::cleanPath(local)).absolutePath();
    // cleanPath drops the closing separator first; without that, absolutePath of D:/Docs/ would be
    // D:/Docs itself and not its parent D:/, and a new folder would be refused.
    if (!QFileInfo(parent).isDir() || !QDir().mkdir(local)) error = local;
  }
  // The setting is written only when the folder is there, and it holds the text as typed, not the
  // local form used for the checks.
  if (error.isEmpty() &&
      !settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zkFileServer"), QStringLiteral("Path"), typed))
    error = QStringLiteral("zkFileServer\\Path");
  if (!error.isEmpty()) {
    ui::MsgBox(QStringLiteral("文件服务器路径设置有误！\r\n\r\n") + error, ui::vbExclamation, windowTitle());
    return;
  }
  // Reached only on success; after an error the window stays open and the input still counts as
  // unsaved.
  setInputSaved();
  unload();
}

void frmFileServer::cmdQuit_Click() { unloadAsked(); }

bool frmFileServer::saveTypedInput() {
  // cmdOk_Click returns nothing, so its success is read from the unsaved mark it clears.
  cmdOk_Click();
  return !ui::Form::hasUnsavedInput();
}

}  // namespace zk_Kh_Ocx
