#include "zk_User/frmBuild.h"

#include "db/Recordset.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_User/UserState.h"
#include "ui/FocusReason.h"
#include "zk_User/mdlAccount.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlResource.h"

#include <QComboBox>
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

bool hasQuote(const QString& text) { return text.contains(u'\''); }

}  // namespace

frmBuild::frmBuild(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmBuild"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6480, 1140);

  lblAcc = new QLabel(this);
  CboCompName = new QComboBox(this);
  CboCompName->setObjectName(QStringLiteral("CboCompName"));
  CboCompName->setEditable(true);
  CboCompName->setInsertPolicy(QComboBox::NoInsert);
  CboCompName->setCompleter(nullptr);
  limitKeys(CboCompName->lineEdit(), kNameBytes);
  lblAccPath = new QLabel(this);
  txtCompPath = new QLineEdit(this);
  txtCompPath->setObjectName(QStringLiteral("txtCompPath"));
  limitKeys(txtCompPath, kPathBytes);
  cmdPath = new QPushButton(QStringLiteral("..."), this);
  cmdPath->setObjectName(QStringLiteral("cmdPath"));
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdPath, cmdOK, cmdCancel}) noDefault(b);

  place(lblAcc, 120, 180, 1200, 255);
  place(CboCompName, 1380, 120, 3180, 315);
  place(lblAccPath, 120, 600, 1200, 255);
  place(txtCompPath, 1380, 540, 2820, 315);
  place(cmdPath, 4200, 540, 360, 315);
  place(cmdOK, 4800, 120, 1500, 375);
  place(cmdCancel, 4800, 600, 1500, 375);
  setCancelButton(cmdCancel);

  CboCompName->installEventFilter(this);
  CboCompName->lineEdit()->installEventFilter(this);
  txtCompPath->installEventFilter(this);
  connect(cmdPath, &QPushButton::clicked, this, guarded(this, &frmBuild::cmdPath_Click));
  connect(cmdOK, &QPushButton::clicked, this, guarded(this, &frmBuild::cmdOK_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmBuild::cmdCancel_Click));
}

frmBuild::~frmBuild() = default;

void frmBuild::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setWindowTitle(getResText(303) + getResText(302));
  lblAcc->setText(getResText(303) + QStringLiteral(":"));
  lblAccPath->setText(getResText(301) + getResText(63) + QStringLiteral(":"));
  cmdOK->setText(getResText(12));
  cmdCancel->setText(getResText(13));

  proposed_ = proposeNewAccountFile(s.PowerPath);
  txtCompPath->setText(proposed_);
  ensureSystemDatabase(s.PowerPath);
  conn_ = openSystemDatabase(s.PowerPath);
  db::Recordset rs = conn_->open(QStringLiteral("SELECT CompName FROM company ORDER BY CompName"));
  for (; !rs.EOF_(); rs.MoveNext()) names_ << rs[0].toString();
  CboCompName->addItems(names_);
  CboCompName->setEditText(getResText(302) + getResText(303));
}

void frmBuild::Form_Unload(int&) {
  if (conn_ && conn_->isOpen()) conn_->close();
  conn_.reset();
}

bool frmBuild::CboCompName_LostFocus() {
  const QString name = CboCompName->currentText();
  if (hasQuote(name)) {
    ui::MsgBox(getResText(305), ui::vbExclamation, windowTitle());
    quoteToldFor_ = name;
    CboCompName->setFocus();
    return false;
  }
  const QString cut = limitTextLength(name, kNameBytes, QString());
  if (cut != name) CboCompName->setEditText(cut);
  if (txtCompPath->text().isEmpty()) txtCompPath->setText(proposed_);
  return true;
}

void frmBuild::cmdPath_Click() {
  txtCompPath->setFocus();
  const QString chosen = chooseFile(2, 1, txtCompPath->text(), windowTitle(),
                                    getResText(119) + getResText(301) + QStringLiteral("(*.MDB)|*.mdb"));
  if (!chosen.isEmpty()) txtCompPath->setText(limitTextLength(chosen, kPathBytes, getResText(301)));
}

void frmBuild::cmdOK_Click() {
  const UserState& s = state();
  // The name as it will be stored: cut to the registry's width.
  const QString typed = CboCompName->currentText();
  const QString name = hasQuote(typed) ? typed : limitTextLength(typed, kNameBytes, QString());
  const QString file = txtCompPath->text();
  if (name.trimmed().isEmpty() || file.isEmpty()) return;
  if (hasQuote(name)) {
    // Leaving the box has just said it for this very name: once is enough.
    if (quoteToldFor_ != name) ui::MsgBox(getResText(305), ui::vbInformation, windowTitle());
    quoteToldFor_.clear();
    CboCompName->setFocus();
    return;
  }
  if (name != typed) CboCompName->setEditText(name);
  if (QFileInfo::exists(shell::localPath(file))) {
    ui::MsgBox(getResText(304), ui::vbInformation, windowTitle());
    return;
  }
  if (names_.contains(name)) {
    ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(18) + getResText(105) +
                   QStringLiteral("!"),
               ui::vbExclamation, windowTitle());
    CboCompName->setFocus();
    CboCompName->lineEdit()->selectAll();
    return;
  }
  if (ui::MsgBox(getResText(12) + QStringLiteral("[") + name + QStringLiteral("]: ") + windowTitle() +
                     QStringLiteral("?"),
                 ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes)
    return;
  if (!QFileInfo(shell::localPath(getPathDir(file))).isDir()) {
    ui::MsgBox(getResText(306), ui::vbExclamation, windowTitle());
    return;
  }

  ui::WaitCursor wait;
  try {
    copyTemplate(s.UserPath, file);
  } catch (const AccountFileError& e) {
    ui::setHourglass(false);
    ui::MsgBox(getResText(307) + (e.inUse ? getResText(308) : e.description), ui::vbExclamation, windowTitle());
    return;
  }
  QString error;
  if (!conn_->isOpen() ||
      !conn_->executeTolerant(QStringLiteral("INSERT INTO company (CompID, CompName, CompPath) VALUES (0, ?, ?)"),
                              {name, file}, &error)) {
    // The file stays; it can be registered through the registration window.
    std::fprintf(stderr, "frmBuild: registry row not written: %s\n", error.toUtf8().constData());
    ui::setHourglass(false);
    ui::MsgBox(getResText(307) + getResText(308), ui::vbExclamation, windowTitle());
    return;
  }
  ui::setHourglass(false);
  ui::MsgBox(windowTitle() + getResText(14) + QStringLiteral("!"), ui::vbInformation, windowTitle());
  unload();
}

void frmBuild::cmdCancel_Click() { unload(); }

bool frmBuild::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == txtCompPath)
        cmdOK->setFocus();
      else
        focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == CboCompName && !ui::focusMovedByAnotherWindow(event)) {
    guard(*this, [this] { CboCompName_LostFocus(); });
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
