#include "zk_User/frmAcc2.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/IdleRelease.h"
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlAccount.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_User {

namespace {

constexpr int16_t kNameBytes = 30;
constexpr int16_t kPathBytes = 100;

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(shell::localPath(path)).isDir(); }

}  // namespace

frmAcc2::frmAcc2(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmAcc2"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6480, 2040);

  lblAcc = new QLabel(this);
  CboCompName = new QComboBox(this);
  CboCompName->setObjectName(QStringLiteral("CboCompName"));
  CboCompName->setEnabled(false);
  lblPath = new QLabel(this);
  txtMyPath = new QLineEdit(this);
  txtMyPath->setObjectName(QStringLiteral("txtMyPath"));
  txtMyPath->setReadOnly(true);
  lblPathBackup = new QLabel(this);
  txtCompPath = new QLineEdit(this);
  txtCompPath->setObjectName(QStringLiteral("txtCompPath"));
  limitKeys(txtCompPath, kPathBytes);
  cmdPath = new QPushButton(QStringLiteral("..."), this);
  cmdPath->setObjectName(QStringLiteral("cmdPath"));
  chkPrintFile = new QCheckBox(this);
  chkPrintFile->setObjectName(QStringLiteral("chkPrintFile"));
  cmdCompress = new QPushButton(this);
  cmdCompress->setObjectName(QStringLiteral("cmdCompress"));
  cmdBackup = new QPushButton(this);
  cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdPath, cmdCompress, cmdBackup, cmdCancel}) noDefault(b);

  place(lblAcc, 120, 180, 1200, 255);
  place(CboCompName, 1380, 120, 3180, 315);
  place(lblPath, 120, 600, 1200, 255);
  place(txtMyPath, 1380, 540, 3180, 315);
  place(lblPathBackup, 120, 1020, 1200, 255);
  place(txtCompPath, 1380, 960, 2820, 315);
  place(cmdPath, 4200, 960, 360, 315);
  place(chkPrintFile, 1380, 1440, 3180, 315);
  place(cmdCompress, 4800, 120, 1500, 375);
  place(cmdBackup, 4800, 600, 1500, 375);
  place(cmdCancel, 4800, 1380, 1500, 375);
  setCancelButton(cmdCancel);

  txtCompPath->installEventFilter(this);
  connect(cmdCompress, &QPushButton::clicked, this, guarded(this, &frmAcc2::cmdCompress_Click));
  connect(cmdBackup, &QPushButton::clicked, this, guarded(this, &frmAcc2::cmdBackup_Click));
  connect(cmdPath, &QPushButton::clicked, this, guarded(this, &frmAcc2::cmdPath_Click));
  connect(chkPrintFile, &QCheckBox::clicked, this, guarded(this, &frmAcc2::chkPrintFile_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmAcc2::cmdCancel_Click));
}

frmAcc2::~frmAcc2() = default;

void frmAcc2::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setWindowTitle(getResText(59));
  lblAcc->setText(getResText(18));
  lblPath->setText(getResText(63));
  lblPathBackup->setText(getResText(142));
  chkPrintFile->setText(getResText(18) + getResText(9) + QStringLiteral(":"));
  cmdCompress->setText(getResText(60));
  cmdBackup->setText(getResText(61));
  cmdCancel->setText(getResText(13) + QStringLiteral(">>"));
  CboCompName->addItem(s.accName);
  txtMyPath->setText(s.UserPath);

  if (s.myType == 11) {
    cmdBackup->hide();
    cmdBackup->setEnabled(false);
    txtCompPath->setEnabled(false);
    cmdPath->hide();
    cmdPath->setEnabled(false);
    lblPathBackup->setEnabled(false);
  } else {
    cmdBackup->move(cmdCompress->pos());
    cmdCompress->hide();
    cmdCompress->setEnabled(false);
    chkPrintFile->hide();
    txtCompPath->setText(shell::joinPath(getPathDir(s.UserPath), QStringLiteral("\\Databak.mdb")));
  }
}

QString frmAcc2::keepPath() const {
  // Beside the set rather than in the program folder, which need not be writable.
  return shell::joinPath(getPathDir(state().UserPath), QStringLiteral("\\DataOld.mdb"));
}

void frmAcc2::cmdCompress_Click() {
  const UserState& s = state();
  // A server set is no file of this station: the server keeps it compact itself.
  if (s.SQLData != 0) {
    ui::MsgBox(getResText(916), ui::vbInformation, windowTitle());
    return;
  }
  const QString stopped = cmdCompress->text() + getResText(67) + QStringLiteral(": ");
  // The program's own windows on the set close first, asking what they ask; one kept open
  // stops the compaction under its name.
  const QString kept = db::closeWindowsOn(shell::localPath(s.UserPath));
  if (!kept.isEmpty()) {
    ui::MsgBox(stopped + QStringLiteral("请先关闭窗口 [") + kept + QStringLiteral("] !"), ui::vbInformation,
               windowTitle());
    return;
  }
  ui::WaitCursor wait;
  // Connections that libraries keep between their calls let go of the set next: only
  // another program or workstation stops the compaction then.
  db::releaseIdleConnections();
  try {
    compactAccountSet(s.UserPath, s.Password, keepPath());
  } catch (const AccountFileError& e) {
    std::fprintf(stderr, "frmAcc2: compaction stopped: %s\n", e.what());
    ui::setHourglass(false);
    ui::MsgBox(stopped + (e.heldHere ? QStringLiteral("请先关闭本系统中使用该套帐的其他窗口") : getResText(145)) +
                   QStringLiteral(" !"),
               ui::vbInformation, windowTitle());
    return;
  }
  ui::setHourglass(false);
  ui::MsgBox(cmdCompress->text() + getResText(14) + QStringLiteral("!"), ui::vbInformation, windowTitle());
  unload();
}

void frmAcc2::cmdBackup_Click() {
  const UserState& s = state();
  const QString target = txtCompPath->text();
  if (target.isEmpty()) return;
  const QString folder = getPathDir(target);
  if (!isFolder(folder)) {
    if (!isFolder(getPathDir(folder))) {
      ui::MsgBox(getResText(63) + getResText(66) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
      return;
    }
    if (ui::MsgBox(getResText(144), ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) return;
    if (!QDir().mkdir(shell::localPath(folder))) return;
  }
  const bool exists = QFileInfo::exists(shell::localPath(target));
  const QString question =
      exists ? getResText(146)
             : getResText(12) + QStringLiteral(": ") + lblPathBackup->text() + QStringLiteral("\r\r") + target +
                   QStringLiteral("  ?");
  if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes) return;

  ui::WaitCursor wait;
  try {
    backupAccountSet(s.UserPath, s.Password, target);
  } catch (const AccountFileError& e) {
    ui::setHourglass(false);
    QString text = cmdBackup->text() + getResText(67) + QStringLiteral(": ") + e.description;
    if (e.inUse) text += QStringLiteral(".") + getResText(145);
    ui::MsgBox(text, ui::vbExclamation, windowTitle());
    return;
  }
  ui::MsgBox(cmdBackup->text() + getResText(14), ui::vbInformation, windowTitle());
  ui::setHourglass(false);
  unload();
}

void frmAcc2::cmdPath_Click() {
  const QString chosen = chooseFile(2, 1, txtCompPath->text(), getResText(119),
                                    getResText(120) + QStringLiteral("(*.MDB)|*.mdb"));
  if (chosen.isEmpty()) return;
  txtCompPath->setText(limitTextLength(chosen, kPathBytes, getResText(142)));
  cmdBackup->setFocus();
}

void frmAcc2::chkPrintFile_Click() {
  if (chkPrintFile->isChecked()) {
    txtCompPath->setEnabled(true);
    txtCompPath->setText(CboCompName->currentText());
    txtCompPath->selectAll();
    txtCompPath->setFocus();
  } else {
    txtCompPath->clear();
    txtCompPath->setEnabled(false);
  }
}

void frmAcc2::txtCompPath_LostFocus() {
  UserState& s = state();
  if (s.myType != 11 || !chkPrintFile->isChecked()) return;
  const QString oldName = CboCompName->currentText();
  // Names in the registry are at most 30 bytes; an empty one would lose the set.
  const QString newName = limitTextLength(txtCompPath->text().trimmed(), kNameBytes, QString());
  if (newName.isEmpty() || newName == oldName) return;
  // Each way the change can stop says why: the list of sets not at hand, the name taken,
  // the set's row gone meanwhile, or what the database refused.
  const QString stopped = getResText(18) + getResText(9) + getResText(67);
  auto stop = [&](const QString& why) {
    ui::MsgBox(stopped + QStringLiteral(": ") + why, ui::vbExclamation, windowTitle());
  };
  const std::shared_ptr<db::Connection> sys = openSystemDatabase(s.PowerPath);
  if (!sys->isOpen()) {
    stop(getResText(918) + (s.PowerPath.isEmpty() ? QString() : QStringLiteral(" ") + s.PowerPath) +
         QStringLiteral(" !"));
    return;
  }
  struct Closer {
    db::Connection& c;
    ~Closer() {
      if (c.isOpen()) c.close();
    }
  } closer{*sys};
  try {
    if (!sys->open(QStringLiteral("SELECT CompName FROM company WHERE CompName = ?"), {newName}).EOF_()) {
      ui::MsgBox(QStringLiteral("[") + newName + QStringLiteral("]: ") + getResText(18) + getResText(105) +
                     QStringLiteral("!"),
                 ui::vbExclamation, windowTitle());
      return;
    }
    if (sys->execute(QStringLiteral("UPDATE company SET CompName = ? WHERE CompName = ?"), {newName, oldName}) == 0) {
      stop(QStringLiteral("[") + oldName + QStringLiteral("]") + getResText(919) + QStringLiteral("!"));
      return;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmAcc2: name not changed: %s\n", e.what());
    stop(e.message());
    return;
  }
  titledMsgBox(getResText(18) + getResText(9) + getResText(14) + QStringLiteral("!"), ui::vbInformation, QString());
  CboCompName->setItemText(0, newName);
  txtCompPath->setText(newName);
  s.accName = newName;
}

void frmAcc2::cmdCancel_Click() { unload(); }

bool frmAcc2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtCompPath) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (state().myType == 12) cmdBackup->setFocus();
        else focusNextChild();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      guard(*this, [this] { txtCompPath_LostFocus(); });
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmAcc2::mouseDoubleClickEvent(QMouseEvent* event) {
  showAboutBox(CboCompName->currentText());
  ui::Form::mouseDoubleClickEvent(event);
}

}  // namespace zk_User
