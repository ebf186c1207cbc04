#include "zk_User/frmAcc1.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlAccount.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_User {

namespace {

constexpr int16_t kNameBytes = 30;
constexpr int16_t kPathBytes = 100;

// A Jet path the registry keeps relative to the system database's folder.
QString resolvedPath(const QString& path) {
  const QString local = shell::localPath(path);
  if (QFileInfo(local).isFile()) return path;
  if (path.contains(u':') || path.contains(u'\\') || path.startsWith(u'/') || QDir::isAbsolutePath(local))
    return path;
  return shell::joinPath(getPathDir(state().PowerPath), path);
}

}  // namespace

frmAcc1::frmAcc1(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmAcc1"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6480, 1920);

  lblMachine = new QLabel(this);
  txtMachine = new QLineEdit(this);
  txtMachine->setObjectName(QStringLiteral("txtMachine"));
  txtMachine->setReadOnly(true);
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
  cmdDel = new QPushButton(this);
  cmdDel->setObjectName(QStringLiteral("cmdDel"));
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdPath, cmdOK, cmdDel, cmdCancel}) noDefault(b);

  place(lblMachine, 120, 180, 1200, 255);
  place(txtMachine, 1380, 120, 3180, 315);
  place(lblAcc, 120, 600, 1200, 255);
  place(CboCompName, 1380, 540, 3180, 315);
  place(lblAccPath, 120, 1020, 1200, 255);
  place(txtCompPath, 1380, 960, 2820, 315);
  place(cmdPath, 4200, 960, 360, 315);
  place(cmdOK, 4800, 120, 1500, 375);
  place(cmdDel, 4800, 600, 1500, 375);
  place(cmdCancel, 4800, 1380, 1500, 375);
  setCancelButton(cmdCancel);

  CboCompName->installEventFilter(this);
  CboCompName->lineEdit()->installEventFilter(this);
  txtCompPath->installEventFilter(this);
  connect(CboCompName, qOverload<int>(&QComboBox::activated), this, guarded(this, &frmAcc1::CboCompName_Click));
  connect(cmdPath, &QPushButton::clicked, this, guarded(this, &frmAcc1::cmdPath_Click));
  connect(cmdOK, &QPushButton::clicked, this, guarded(this, &frmAcc1::cmdOK_Click));
  connect(cmdDel, &QPushButton::clicked, this, guarded(this, &frmAcc1::cmdDel_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmAcc1::cmdCancel_Click));
}

frmAcc1::~frmAcc1() = default;

void frmAcc1::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setWindowTitle(getResText(46) + getResText(52));
  lblMachine->setText(getResText(62) + getResText(46));
  lblAcc->setText(getResText(18));
  lblAccPath->setText(getResText(120));
  cmdOK->setText(getResText(302) + getResText(53));
  cmdDel->setText(getResText(10) + getResText(53));
  cmdCancel->setText(getResText(13) + QStringLiteral(">>"));
  txtMachine->setText(s.machine);

  if (s.myType == 7) {
    cmdOK->hide();
    cmdOK->setEnabled(false);
    cmdDel->move(cmdOK->pos());
    txtCompPath->setReadOnly(true);
    cmdPath->setEnabled(false);
  } else {
    cmdDel->hide();
    cmdDel->setEnabled(false);
  }

  loadRows();
  if (rows_.empty()) {
    systemConn().execute(
        QStringLiteral("INSERT INTO company (CompID, CompName, CompPath) VALUES (0, ?, ?)"),
        {getResText(124), s.UserPath});
    loadRows();
  }
  int chosen = 0;
  for (int i = 0; i < int(rows_.size()); ++i) {
    CboCompName->addItem(rows_[size_t(i)].name);
    if (rows_[size_t(i)].path == s.UserPath) chosen = i;
  }
  if (!rows_.empty()) {
    CboCompName->setCurrentIndex(chosen);
    txtCompPath->setText(rows_[size_t(chosen)].path);
  }
}

void frmAcc1::loadRows() {
  rows_.clear();
  db::Recordset rs =
      systemConn().open(QStringLiteral("SELECT CompName, CompPath FROM company WHERE CompID = 0 ORDER BY CompName"));
  for (; !rs.EOF_(); rs.MoveNext())
    rows_.push_back({rs[QStringLiteral("CompName")].toString(), rs[QStringLiteral("CompPath")].toString()});
}

int frmAcc1::findRow(const QString& name) const {
  for (int i = 0; i < int(rows_.size()); ++i)
    if (rows_[size_t(i)].name == name) return i;
  return -1;
}

void frmAcc1::CboCompName_Click() {
  const int i = findRow(CboCompName->currentText());
  if (i >= 0) txtCompPath->setText(rows_[size_t(i)].path);
}

void frmAcc1::CboCompName_LostFocus() {
  const QString name = limitTextLength(CboCompName->currentText(), kNameBytes, QString());
  if (name != CboCompName->currentText()) CboCompName->setEditText(name);
  const int i = findRow(name);
  txtCompPath->setText(i >= 0 ? rows_[size_t(i)].path : QString());
  if (state().myType == 7) {
    txtCompPath->setReadOnly(i >= 0);
    cmdPath->setEnabled(i < 0);
  }
}

void frmAcc1::cmdPath_Click() {
  txtCompPath->setFocus();
  const QString chosen = chooseFile(2, 1, txtCompPath->text(), getResText(119),
                                    getResText(120) + QStringLiteral("(*.MDB)|*.mdb"));
  if (!chosen.isEmpty()) txtCompPath->setText(limitTextLength(chosen, kPathBytes, getResText(120)));
}

void frmAcc1::cmdOK_Click() {
  UserState& s = state();
  // The name as it will be stored.
  const QString name = limitTextLength(CboCompName->currentText(), kNameBytes, QString());
  const QString path = txtCompPath->text();
  if (path.isEmpty() || name.trimmed().isEmpty()) return;
  const QString opened = resolvedPath(path);
  if (s.SQLData == 0 && !QFileInfo(shell::localPath(opened)).isFile()) {
    ui::MsgBox(getResText(120) + getResText(106), ui::vbExclamation, windowTitle());
    return;
  }
  const bool listed = findRow(name) >= 0;
  if (listed && ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("]:") + getResText(309),
                           ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes)
    return;
  if (ui::MsgBox(getResText(140), ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes) return;

  {
    ui::WaitCursor wait;
    if (db::openConnection(uint8_t(s.SQLData), s.conn, opened, s.Password, s.UserID, s.Default) != 1) {
      ui::setHourglass(false);
      ui::MsgBox(getResText(141), ui::vbExclamation, windowTitle());
      return;
    }
    try {
      addStation(*s.conn, s.machine, getResText(137) + QStringLiteral(" -- ") + s.UserName);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "frmAcc1: station not registered: %s\n", e.what());
      if (s.UserPath.isEmpty()) s.conn->close();
      return;
    }
    if (s.UserPath.isEmpty()) s.conn->close();
  }
  if (!writeRow(name, path, listed)) return;
  if (listed) s.UserPath = path;
  unload();
}

bool frmAcc1::writeRow(const QString& name, const QString& path, bool listed) {
  QString error;
  const bool ok =
      listed ? systemConn().executeTolerant(
                   QStringLiteral("UPDATE company SET CompPath = ?, CompVersion = ? WHERE CompName = ? AND CompID = 0"),
                   {path, libraryVersion(), name}, &error)
             : systemConn().executeTolerant(
                   QStringLiteral("INSERT INTO company (CompID, CompName, CompPath, CompVersion) VALUES (0, ?, ?, ?)"),
                   {name, path, libraryVersion()}, &error);
  if (ok) return true;
  std::fprintf(stderr, "frmAcc1: registry row not written: %s\n", error.toUtf8().constData());
  // A name taken by a set of another SQL mode: say so rather than pretend it worked.
  db::Recordset taken = systemConn().open(QStringLiteral("SELECT CompName FROM company WHERE CompName = ?"), {name});
  if (!taken.EOF_())
    ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(18) + getResText(105) +
                   QStringLiteral("!"),
               ui::vbExclamation, windowTitle());
  return false;
}

void frmAcc1::cmdDel_Click() {
  UserState& s = state();
  const QString name = CboCompName->currentText();
  const QString path = txtCompPath->text();
  if (CboCompName->count() <= 1) {
    ui::MsgBox(getResText(138), ui::vbExclamation, windowTitle());
    return;
  }
  if (ui::MsgBox(getResText(12) + QStringLiteral(": ") + getResText(54) + getResText(46) + QStringLiteral(" [") +
                     name + QStringLiteral("] ?"),
                 ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes)
    return;
  systemConn().execute(QStringLiteral("DELETE FROM company WHERE CompName = ?"), {name});
  // The registration is gone; what follows may fail without undoing it.
  try {
    if (path != s.UserPath)
      db::openConnection(uint8_t(s.SQLData), s.conn, resolvedPath(path), s.Password, s.UserID, s.Default);
    if (s.conn && s.conn->isOpen()) delStation(*s.conn, txtMachine->text());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frmAcc1: station not removed: %s\n", e.what());
  }
  if (s.UserPath.isEmpty() && s.conn) s.conn->close();
  const int i = findRow(name);
  if (i >= 0) rows_.erase(rows_.begin() + i);
  const int item = CboCompName->findText(name, Qt::MatchExactly);
  if (item >= 0) CboCompName->removeItem(item);
  if (CboCompName->count() > 0) {
    CboCompName->setCurrentIndex(0);
    CboCompName_Click();
  }
}

void frmAcc1::cmdCancel_Click() { unload(); }

bool frmAcc1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == txtCompPath) {
        if (cmdOK->isVisible() && cmdOK->isEnabled())
          cmdOK->setFocus();
        else if (cmdDel->isVisible() && cmdDel->isEnabled())
          cmdDel->setFocus();
      } else {
        focusNextChild();
      }
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == CboCompName &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    guard(*this, [this] { CboCompName_LostFocus(); });
  }
  return ui::Form::eventFilter(watched, event);
}

void frmAcc1::mouseDoubleClickEvent(QMouseEvent* event) {
  showAboutBox(CboCompName->currentText());
  ui::Form::mouseDoubleClickEvent(event);
}

}  // namespace zk_User
