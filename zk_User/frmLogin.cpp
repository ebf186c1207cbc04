#include "zk_User/frmLogin.h"

#include "db/Connect.h"
#include "settings/Settings.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Strings.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/SecretBox.h"
#include "zk_User/UserState.h"
#include "zk_User/frmConn.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace zk_User {

namespace {

// The sets in pinyin order of their names.
QString companySql() {
  return QStringLiteral("SELECT * FROM company WHERE CompID = ? ORDER BY ") +
         systemConn().dialect().pinyin(QStringLiteral("CompName"));
}
const QString kUsersSql = QStringLiteral("SELECT * FROM employees WHERE manager >= 0 ORDER BY employCode");

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(shell::localPath(path)).isFile(); }

// A stored path with no drive, share or root is taken relative to the system database's folder.
bool looksRelative(const QString& path) {
  return !path.contains(u':') && !path.contains(QStringLiteral("\\\\")) && !path.startsWith(u'\\') &&
         !QDir::isAbsolutePath(shell::localPath(path));
}

const QString kLastSetApp = QStringLiteral("Belmoth");
const QString kLastSetSection = QStringLiteral("zkLogin");

QString lastSetKey(int mode) { return QStringLiteral("LastSet%1").arg(mode); }

QString lastSetName(int mode) { return settings::GetSetting(kLastSetApp, kLastSetSection, lastSetKey(mode)); }

void keepLastSetName(int mode, const QString& name) {
  if (!settings::SaveSetting(kLastSetApp, kLastSetSection, lastSetKey(mode), name))
    std::fprintf(stderr, "zk_User: the set last used is not kept\n");
}

bool isNetworkPath(const QString& path) {
  return path.contains(QStringLiteral("\\\\")) || path.startsWith(QStringLiteral("//")) ||
         path.toUpper().contains(QStringLiteral("Z:"));
}

void noButtonDefaults(QPushButton* b) {
  // Enter is the window's own business, never a default button's.
  b->setAutoDefault(false);
  b->setDefault(false);
}

}  // namespace

frmLogin::frmLogin(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6435, 1875);

  Image0 = new QLabel(this);
  Image0->setObjectName(QStringLiteral("Image0"));
  Image0->setAlignment(Qt::AlignCenter);
  lblAcc = new QLabel(this);
  lblUserName = new QLabel(this);
  lblCode = new QLabel(this);
  lblSQL = new QLabel(QStringLiteral("SQL Server"), this);
  cboCompany = new QComboBox(this);
  cboUserName = new QComboBox(this);
  txtPassword = new QLineEdit(this);
  chkRemote = new QCheckBox(this);
  cmdOK = new QPushButton(this);
  cmdCancel = new QPushButton(this);
  cmdSet = new QPushButton(this);

  cboCompany->setObjectName(QStringLiteral("cboCompany"));
  cboUserName->setObjectName(QStringLiteral("cboUserName"));
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  chkRemote->setObjectName(QStringLiteral("chkRemote"));
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdSet->setObjectName(QStringLiteral("cmdSet"));
  lblSQL->setObjectName(QStringLiteral("lblSQL"));

  for (QComboBox* box : {cboCompany, cboUserName}) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
  }
  txtPassword->setEchoMode(QLineEdit::Password);
  txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  txtPassword->setMaxLength(12);
  for (QPushButton* b : {cmdOK, cmdCancel, cmdSet}) noButtonDefaults(b);
  cmdSet->hide();
  lblSQL->hide();
  QFont sqlFont = lblSQL->font();
  sqlFont.setBold(true);
  lblSQL->setFont(sqlFont);

  place(Image0, 120, 150, 900, 900);
  place(lblSQL, 60, 1140, 1020, 255);
  place(lblAcc, 1140, 210, 800, 255);
  place(cboCompany, 1980, 150, 2895, 315);
  place(lblUserName, 1140, 630, 800, 255);
  place(cboUserName, 1980, 570, 2895, 315);
  place(lblCode, 1140, 1050, 800, 255);
  place(txtPassword, 1980, 990, 2895, 315);
  place(chkRemote, 1980, 1440, 2400, 285);
  place(cmdOK, 5070, 150, 1215, 375);
  place(cmdCancel, 5070, 600, 1215, 375);
  place(cmdSet, 5070, 1050, 1215, 375);
  setTabOrder(cboCompany, cboUserName);
  setTabOrder(cboUserName, txtPassword);
  setTabOrder(txtPassword, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, cmdSet);
  setTabOrder(cmdSet, chkRemote);
  setCancelButton(cmdCancel);

  const int side = ui::twipsToPx(900) - 12;
  auto picture = [this, side](QStyle::StandardPixmap which) {
    return style()->standardIcon(which).pixmap(64).scaled(side, side, Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation);
  };
  localImage_ = picture(QStyle::SP_ComputerIcon);
  networkImage_ = picture(QStyle::SP_DriveNetIcon);

  connect(cboCompany, qOverload<int>(&QComboBox::activated), this,
          [this](int) { guard(*this, [this] { cboCompany_Click(); }); });
  connect(cmdOK, &QPushButton::clicked, this, guarded(this, &frmLogin::cmdOK_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmLogin::cmdCancel_Click));
  connect(cmdSet, &QPushButton::clicked, this, guarded(this, &frmLogin::cmdSet_Click));
  connect(chkRemote, &QCheckBox::clicked, this, guarded(this, &frmLogin::chkRemote_Click));
  for (QObject* o : {static_cast<QObject*>(cboCompany), static_cast<QObject*>(cboUserName),
                     static_cast<QObject*>(txtPassword)})
    o->installEventFilter(this);
}

frmLogin::~frmLogin() = default;

// ---------------------------------------------------------------------------

void frmLogin::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setLoginCaptions();
  showNetworkPicture(false);
  failures_ = 0;
  loggedIn_ = false;
  if (!s.PowerPath.isEmpty()) {
    loadCompanyList();
    if (cboCompany->count() == 0) cboCompany->lineEdit()->setReadOnly(true);
  }
  lblSQL->setVisible(state().SQLData > 0);
  chkRemote->setVisible(state().SQLData == 0);
}

void frmLogin::Form_Unload(int& cancel) {
  // However the window ends without a login (close box, Esc, a failure), nobody is logged
  // in: what choosing a set put into the values must not pass for a login.
  if (!loggedIn_) cancelLogin();
  rsCompany_.reset();
  rsUsers_.reset();
}

void frmLogin::setLoginCaptions() {
  setWindowTitle(getResText(36));
  cmdOK->setText(getResText(12) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(13) + QStringLiteral(">>"));
  cmdSet->setText(getResText(17) + QStringLiteral("(&S)"));
  lblAcc->setText(getResText(18));
  lblUserName->setText(getResText(2));
  lblCode->setText(getResText(15));
  chkRemote->setText(getResText(37));
}

void frmLogin::showNetworkPicture(bool network) {
  networkPicture_ = network;
  Image0->setPixmap(network ? networkImage_ : localImage_);
}

QString frmLogin::systemFolder() const { return getPathDir(state().PowerPath); }

QString frmLogin::demoPath() const {
  return shell::joinPath(systemFolder(), QStringLiteral("data\\sample.mdb"));
}

void frmLogin::showConnWindow(const QString& ownerOf) {
  frmConn form;
  form.setOwnerOf(ownerOf);
  ui::showModal(form);
  form.rethrowIfFailed();
}

// ---------------------------------------------------------------------------

void frmLogin::loadCompanyList() {
  UserState& s = state();
  // Any failure ends the load quietly, keeping what was filled so far.
  try {
    rsCompany_.reset();
    rsCompany_ = std::make_unique<db::Recordset>(systemConn().open(companySql(), {s.SQLData}));

    if (s.SQLData > 0 && rsCompany_->EOF_()) {
      libMsgBox(getResText(401), ui::vbExclamation);
      rsCompany_.reset();
      showConnWindow();
      rsCompany_ = std::make_unique<db::Recordset>(systemConn().open(companySql(), {s.SQLData}));
      cmdOK->setEnabled(!rsCompany_->EOF_());
      cmdSet->setVisible(rsCompany_->EOF_());
    }

    if (s.SQLData == 0) {
      const QString demo = demoPath();
      if (rsCompany_->EOF_()) {
        rsCompany_->AddNew();
        rsCompany_->setValue(QStringLiteral("CompID"), 0);
        rsCompany_->setValue(QStringLiteral("CompName"), getResText(124));
        rsCompany_->setValue(QStringLiteral("CompPath"), demo);
        rsCompany_->Update();
        if (!fileExists(demo)) {
          QDir().mkpath(QFileInfo(demo).absolutePath());
          const QString sample = shell::joinPath(systemFolder(), QStringLiteral("data\\Sample_B.mdb"));
          const QString from = fileExists(sample) ? sample : fileExists(s.UserPath) ? s.UserPath : QString();
          if (!from.isEmpty() && db::isAccountSetFile(shell::localPath(from)) && QFile::copy(shell::localPath(from), demo))
            QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
        }
      }
      rsCompany_->MoveFirst();
      const QString stored =
          rsCompany_->EOF_() ? QString() : (*rsCompany_)[QStringLiteral("CompPath")].toString();
      // A relative path counts where the login will look for it: beside the system database too.
      const bool present = fileExists(stored) ||
                           (looksRelative(stored) && fileExists(shell::joinPath(systemFolder(), stored)));
      if (!rsCompany_->EOF_() && !present) {
        QString message = getResText(121) + QStringLiteral("(") + stored + QStringLiteral(")，") +
                          getResText(122) + QStringLiteral("\r\n\r\n");
        if (fileExists(demo)) {
          message +=
              getResText(123) + QStringLiteral(" => ") + getResText(124) + QStringLiteral(" Sample.mdb ?");
          if (libMsgBox(message, ui::vbOKCancel + ui::vbExclamation) == ui::vbOK) {
            rsCompany_->setValue(QStringLiteral("CompPath"), demo);
            rsCompany_->Update();
            cmdOK->setEnabled(true);
          }
        }
      }
    }

    cboCompany->clear();
    if (rsCompany_->RecordCount() > 0) {
      rsCompany_->MoveFirst();
      for (; !rsCompany_->EOF_(); rsCompany_->MoveNext())
        cboCompany->addItem((*rsCompany_)[QStringLiteral("CompName")].toString());
    }
    if (cboCompany->count() > 0) {
      // The set last logged into on this station, so that a clerk does not open another
      // company by mistake; the first where there is none.
      const int last = cboCompany->findText(lastSetName(s.SQLData), Qt::MatchExactly);
      cboCompany->setCurrentIndex(std::max(last, 0));
      cboCompany_Click();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "loadCompanyList: %s\n", e.what());
  }
}

bool frmLogin::itemSelected() const {
  const int i = cboCompany->currentIndex();
  return i >= 0 && cboCompany->currentText() == cboCompany->itemText(i);
}

bool frmLogin::findCompany(const QString& name) {
  if (!rsCompany_ || rsCompany_->RecordCount() == 0) return false;
  rsCompany_->MoveFirst();
  for (; !rsCompany_->EOF_(); rsCompany_->MoveNext())
    if ((*rsCompany_)[QStringLiteral("CompName")].toString() == name) return true;
  return false;
}

void frmLogin::saveCompanyPath(const QString& path) {
  rsCompany_->setValue(QStringLiteral("CompPath"), path);
  rsCompany_->Update();
}

void frmLogin::cboCompany_Click() {
  UserState& s = state();
  if (cboCompany->count() == 0) return;
  if (itemSelected()) chkRemote->setChecked(false);
  const QString name = cboCompany->currentText();

  if (!findCompany(name)) {
    if (!name.isEmpty()) {
      ui::MsgBox(getResText(18) + getResText(106) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
      cboCompany->setFocus();
    }
    cboUserName->clear();
    cboUserName->setEditText(QString());
    return;
  }

  ui::setHourglass(true);
  db::Recordset& row = *rsCompany_;
  s.accName = name;
  s.SQLData = int16_t(row[QStringLiteral("CompID")].toLong());
  s.CompName = row[QStringLiteral("CompName")].toString();
  chosenPath_ = row[QStringLiteral("CompPath")].toString();

  ServerOpen server = ServerOpen::Failed;
  if (s.SQLData > 0) {
    s.UserID = row[QStringLiteral("CompUID")].toString();
    s.Default = row[QStringLiteral("CompVersion")].toString();
    server = openServerSet(name);
  } else {
    try {
      if (!fileExists(chosenPath_) && looksRelative(chosenPath_))
        chosenPath_ = shell::joinPath(systemFolder(), chosenPath_);
      if (name == getResText(124) && !fileExists(chosenPath_)) {
        chosenPath_ = demoPath();
        saveCompanyPath(chosenPath_);
      }
      showNetworkPicture(isNetworkPath(chosenPath_));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "frmLogin: %s\n", e.what());
    }
  }

  const bool open = s.SQLData > 0
                        ? server == ServerOpen::Open
                        : db::openConnection(0, s.conn, chosenPath_, s.Password, s.UserID, s.Default) == 1;
  setOpen_ = open && loadUserList();
  if (setOpen_) {
    cmdOK->setEnabled(true);
    cmdSet->hide();
    ui::setHourglass(false);
    return;
  }

  cboUserName->clear();
  cboUserName->setEditText(QString());
  if (!ownerRefused_ && server != ServerOpen::Cancelled) {
    ui::setHourglass(false);
    ui::MsgBox(getResText(121) + QStringLiteral(" ") + chosenPath_ + QStringLiteral("\r\r") + getResText(122),
               ui::vbExclamation, windowTitle());
    if (s.SQLData == 0) {
      bool pick = true;
      if (isNetworkPath(chosenPath_))
        pick = ui::MsgBox(getResText(123) + getResText(120), ui::vbYesNo + ui::vbQuestion, windowTitle()) ==
               ui::vbYes;
      if (pick && openRemoteSet()) {
        try {
          if (findCompany(name)) saveCompanyPath(chosenPath_);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "frmLogin: %s\n", e.what());
        }
        cmdOK->setEnabled(true);
        cmdSet->hide();
        ui::setHourglass(false);
        return;
      }
    }
  }
  // A server set stays ready to be opened again by 确定: the server may be back by then.
  cmdOK->setEnabled(s.SQLData > 0);
  if (s.SQLData > 0) cmdSet->show();
  ui::setHourglass(false);
}

// Opens the chosen server set with a password this station can use: the row's copy when
// it opens here, else the station's own; with none, or when the server refuses them, the
// user is asked, and the password that opens the set is kept as this station's copy.
frmLogin::ServerOpen frmLogin::openServerSet(const QString& name) {
  UserState& s = state();
  db::Recordset& row = *rsCompany_;
  const int mode = s.SQLData;
  const RevealedSecret secret = revealSecret(row[QStringLiteral("CompMemo")].toString());
  const std::optional<QString> own = stationSecret(mode, chosenPath_, s.UserID);
  QStringList tries;
  if (secret.ok) tries << secret.plain;
  if (own && !tries.contains(*own)) tries << *own;
  const bool heldCopy = std::any_of(tries.cbegin(), tries.cend(), [](const QString& p) { return !p.isEmpty(); });

  auto opened = [&](const QString& password) {
    s.Password = password;
    if (password != own.value_or(QString())) keepStationSecret(mode, chosenPath_, s.UserID, password);
    if (secret.legacy && secret.ok && password == secret.plain && !password.isEmpty()) {
      // An older row keeps its password scrambled only; store it in the protected form.
      try {
        row.setValue(QStringLiteral("CompMemo"), protectSecret(password));
        row.Update();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "frmLogin: stored password not renewed: %s\n", e.what());
        row.CancelUpdate();
      }
    }
    return ServerOpen::Open;
  };

  db::ErrorKind why = db::ErrorKind::Denied;
  for (const QString& password : tries) {
    if (db::openConnection(mode, s.conn, chosenPath_, password, s.UserID, s.Default, &why) == 1)
      return opened(password);
    // Out of reach or no such database: the copy may be right, asking would not help.
    if (why != db::ErrorKind::Denied) {
      s.Password = password;
      return ServerOpen::Failed;
    }
  }
  QString prompt = QStringLiteral("[") + name + QStringLiteral("] ") + getResText(heldCopy ? 913 : 912);
  for (;;) {
    ui::setHourglass(false);
    const std::optional<QString> typed = ui::InputBox(prompt, windowTitle(), {}, true);
    if (!typed) return ServerOpen::Cancelled;
    ui::setHourglass(true);
    if (db::openConnection(mode, s.conn, chosenPath_, *typed, s.UserID, s.Default, &why) == 1) return opened(*typed);
    if (why != db::ErrorKind::Denied) return ServerOpen::Failed;
    prompt = QStringLiteral("[") + name + QStringLiteral("] ") + getResText(913);
  }
}

void frmLogin::cboCompany_LostFocus() {
  if (!itemSelected()) cboCompany_Click();
}

bool frmLogin::loadUserList() {
  UserState& s = state();
  ownerRefused_ = false;
  try {
    if (checkStation(accountConn()) == 0) {
      ui::MsgBox(s.machine + QStringLiteral("-") + getResText(46) + getResText(69) + getResText(53) +
                     QStringLiteral(" !"),
                 ui::vbExclamation, windowTitle());
      return false;
    }
    // An older account set may keep its passwords in a column too narrow for the hash.
    QString ignored;
    accountConn().tolerant([] { widenPasswordColumn(accountConn()); }, &ignored);
    if (!checkSysOwner(accountConn())) {
      ownerRefused_ = true;
      ui::MsgBox(getResText(904) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
      return false;
    }
    rsUsers_.reset();
    rsUsers_ = std::make_unique<db::Recordset>(accountConn().open(kUsersSql));
    const QString kept = cboUserName->currentText();
    cboUserName->clear();
    for (; !rsUsers_->EOF_(); rsUsers_->MoveNext())
      if ((*rsUsers_)[QStringLiteral("LoginList")].toDouble() == 1)
        cboUserName->addItem((*rsUsers_)[QStringLiteral("Employee")].toString());
    cboUserName->setEditText(kept);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "loadUserList: %s\n", e.what());
    return false;
  }
}

bool frmLogin::openRemoteSet() {
  UserState& s = state();
  const QString file =
      chooseFile(1, 1, chosenPath_, getResText(119), getResText(120) + QStringLiteral(" (*.mdb)|*.mdb"));
  if (file.isEmpty()) return false;
  if (db::openConnection(0, s.conn, file, s.Password, QStringLiteral("admin"), {}) != 1) return false;
  if (!loadUserList()) return false;
  chosenPath_ = file;
  setOpen_ = true;
  cmdOK->setEnabled(true);
  cmdSet->hide();
  return true;
}

void frmLogin::chkRemote_Click() {
  if (chkRemote->isChecked()) {
    if (openRemoteSet()) {
      cboCompany->setEditText(QStringLiteral("<< ") + chkRemote->text() + QStringLiteral(" >>"));
      return;
    }
    chkRemote->setChecked(false);
  }
  if (cboCompany->count() > 0) {
    cboCompany->setCurrentIndex(0);
    cboCompany_Click();
  }
}

void frmLogin::cboUserName_LostFocus() {
  if (!rsUsers_ || rsUsers_->RecordCount() == 0) return;
  const QString typed = cboUserName->currentText();
  try {
    rsUsers_->MoveFirst();
    for (; !rsUsers_->EOF_(); rsUsers_->MoveNext()) {
      if ((*rsUsers_)[QStringLiteral("simplename")].toString() == typed) {
        cboUserName->setEditText((*rsUsers_)[QStringLiteral("Employee")].toString());
        return;
      }
    }
  } catch (const std::exception&) {
  }
}

bool frmLogin::checkLoginPassword() {
  UserState& s = state();
  if (!rsUsers_ || rsUsers_->RecordCount() == 0) return false;
  const QString name = cboUserName->currentText();
  // Nobody logs in without a name, whatever rows the table holds.
  if (vb::Trim(name).isEmpty()) return false;
  rsUsers_->MoveFirst();
  for (; !rsUsers_->EOF_(); rsUsers_->MoveNext())
    if ((*rsUsers_)[QStringLiteral("Employee")].toString() == name) break;
  if (rsUsers_->EOF_()) return false;

  const db::Recordset& row = *rsUsers_;
  if (!checkPassword(row[QStringLiteral("Password")].toString(), txtPassword->text())) return false;
  checkedPassword_ = row[QStringLiteral("Password")].toString();
  if (row[QStringLiteral("manager")].toDouble() == 1)
    s.myPower = QString(kPowerLen, QLatin1Char('1'));
  else
    s.myPower = paddedPower(row[QStringLiteral("userpower")].toString());

  rsUsers_->MoveFirst();
  for (; !rsUsers_->EOF_(); rsUsers_->MoveNext()) {
    if ((*rsUsers_)[QStringLiteral("manager")].toDouble() == 1) {
      s.ZgName = (*rsUsers_)[QStringLiteral("Employee")].toString();
      break;
    }
  }
  return true;
}

bool frmLogin::ownerChecked() const {
  const UserState& s = state();
  const QString name = cboUserName->currentText();
  if (!setOpen_ || chkRemote->isChecked() || s.SQLData <= 0 || s.ZgName.isEmpty() || name != s.ZgName ||
      !rsUsers_ || rsUsers_->RecordCount() == 0)
    return false;
  rsUsers_->MoveFirst();
  for (; !rsUsers_->EOF_(); rsUsers_->MoveNext())
    if ((*rsUsers_)[QStringLiteral("Employee")].toString() == name)
      return checkPassword((*rsUsers_)[QStringLiteral("Password")].toString(), txtPassword->text());
  return false;
}

void frmLogin::txtPassword_LostFocus() {
  const UserState& s = state();
  if (s.ZgName == cboUserName->currentText() && s.SQLData > 0 && checkLoginPassword()) cmdSet->show();
}

void frmLogin::cmdOK_Click() {
  UserState& s = state();
  if (!setOpen_ && s.SQLData > 0 && !chkRemote->isChecked() && findCompany(cboCompany->currentText())) {
    // The set did not open when chosen (a server out of reach, a password not given):
    // it is opened again now, and the login goes on when it opens.
    cboCompany_Click();
    if (!setOpen_) return;
  }
  ++failures_;
  if (checkLoginPassword()) {
    s.UserName = cboUserName->currentText();
    renewPasswordHash(accountConn(), s.UserName, checkedPassword_, txtPassword->text());
    const bool remote = chkRemote->isChecked();
    if (remote) s.SQLData = 0;
    s.UserPath = s.SQLData == 0 ? QFileInfo(shell::localPath(chosenPath_)).absoluteFilePath() : chosenPath_;
    writeLogRecord(accountConn(), s.UserPath, s.UserName, windowTitle());
    if (!remote) keepLastSetName(s.SQLData, s.accName);
    // Only the owner of a server set, his password checked here, may later change or delete
    // its registration; anyone else's login takes that away.
    if (!remote && s.SQLData > 0 && !s.ZgName.isEmpty() && s.UserName == s.ZgName)
      rememberOwnerLogin({s.accName, chosenPath_, s.Default, s.SQLData});
    else
      forgetOwnerLogin();
    loggedIn_ = true;
    unload();
    return;
  }
  loginFailed();
}

void frmLogin::loginFailed() {
  ui::MsgBox(getResText(125) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
  if (failures_ <= 3) {
    if (!cboUserName->currentText().isEmpty()) {
      txtPassword->setFocus();
      txtPassword->selectAll();
    } else {
      cboUserName->setFocus();
      cboUserName->lineEdit()->selectAll();
    }
    return;
  }
  unload();
}

void frmLogin::cancelLogin() {
  UserState& s = state();
  forgetOwnerLogin();
  s.myPower = QString(kPowerLen, QLatin1Char('0'));
  s.accName.clear();
  s.CompName.clear();
  s.UserName.clear();
  s.myType1 = -3;
}

void frmLogin::cmdCancel_Click() { unload(); }

void frmLogin::cmdSet_Click() {
  // Only the owner of the chosen set, his password checked here, changes its registration.
  showConnWindow(ownerChecked() ? state().accName : QString());
  loadCompanyList();
}

void frmLogin::Form_DblClick() { showAboutBox(cboCompany->currentText()); }

void frmLogin::mouseDoubleClickEvent(QMouseEvent* event) {
  guard(*this, [this] { Form_DblClick(); });
  ui::Form::mouseDoubleClickEvent(event);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Opening a list or leaving the window is no leaving of the field.
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
      if (!isLoaded() || !isVisible()) break;
      if (watched == cboCompany)
        guard(*this, [this] { cboCompany_LostFocus(); });
      else if (watched == cboUserName)
        guard(*this, [this] { cboUserName_LostFocus(); });
      else if (watched == txtPassword)
        guard(*this, [this] { txtPassword_LostFocus(); });
      break;
    }
    case QEvent::FocusIn:
      if (watched == txtPassword) QTimer::singleShot(0, txtPassword, &QLineEdit::selectAll);
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
      if (watched == cboCompany || watched == cboUserName) {
        focusNextChild();
        return true;
      }
      if (watched == txtPassword) {
        if (cmdOK->isEnabled()) guard(*this, [this] { cmdOK_Click(); });
        return true;
      }
      break;
    }
    default:
      break;
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
