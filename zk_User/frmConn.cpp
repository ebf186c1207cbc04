/*
 * Maintains the rows of the company table and can create a new SQL Server database filled from a
 * template file. fillNames() or a pick from the list goes through choose(), which loads one row
 * into the boxes and remembers it in current_, shownPassword_ and storedReadable_. The add, change
 * and delete steps then work on that state; change and delete find their row by current_, not by
 * the text in the name box. The connection test and the setup share conn_, which they open from
 * the boxes and close again. Input counts as saved only after a write went through, and
 * saveTypedInput() relies on that.
 */
#include "zk_User/frmConn.h"
#include "db/Error.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "shell/Shell.h"
#include "zkTools/zkUpdateRec.h"
#include "zk_User/SecretBox.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlAccount.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cstdio>

namespace zk_User {

namespace {

// Shown until a registration is loaded; the login is also what resetBoxes() puts back.
const QString kDefaultServer = QStringLiteral("localhost");
const QString kDefaultDatabase = QStringLiteral("sample");
const QString kDefaultLogin = QStringLiteral("sa");

// Looks a row up by name alone, without the SQL mode. A name registered under another mode is
// therefore found too, and addRow() refuses it.
db::Recordset companyRow(const QString& name) {
  return systemConn().open(QStringLiteral("SELECT * FROM company WHERE CompName = ?"), {name});
}

}  // namespace

// Builds the widgets first, then lays them out, then connects them. Captions and contents come
// later, in Form_Load().
frmConn::frmConn(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmConn"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6600, 3060);

  lblCompany = new QLabel(this);
  cboCompany = new QComboBox(this);
  cboCompany->setObjectName(QStringLiteral("cboCompany"));
  cboCompany->setEditable(true);
  // A typed name stays out of the list; addRow() appends it once its row is written. Without a
  // completer, Qt does not finish a half-typed name with a similar one already listed.
  cboCompany->setInsertPolicy(QComboBox::NoInsert);
  cboCompany->setCompleter(nullptr);
  for (int i = 0; i < 4; ++i) {
    lblConn[i] = new QLabel(this);
    txtConn[i] = new QLineEdit(this);
    txtConn[i]->setObjectName(QStringLiteral("txtConn%1").arg(i));
    // eventFilter() turns Enter in these boxes into a step to the next field.
    txtConn[i]->installEventFilter(this);
  }
  txtConn[3]->setEchoMode(QLineEdit::Password);
  // 42 is the character code of the asterisk.
  txtConn[3]->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  // The protected form must fit company.CompMemo.
  txtConn[3]->setMaxLength(64);
  cboCompany->installEventFilter(this);
  cmdConn = new QPushButton(this);
  cmdSetup = new QPushButton(this);
  for (auto& b : cmdAction) b = new QPushButton(this);
  cmdOK = new QPushButton(this);
  // Auto-default is off so that Enter, used here to move between fields, does not press a button
  // as it would in a dialog.
  for (QPushButton* b : {cmdConn, cmdSetup, cmdAction[0], cmdAction[1], cmdAction[2], cmdOK}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  place(lblCompany, 120, 180, 1400, 255);
  place(cboCompany, 1560, 120, 3240, 315);
  // Rows lie 420 twips apart and each label sits 60 below the top of its box: for i = 3 the label
  // is at 1860 and the box at 1800.
  for (int i = 0; i < 4; ++i) {
    place(lblConn[i], 120, 600 + i * 420, 1400, 255);
    place(txtConn[i], 1560, 540 + i * 420, 3240, 315);
  }
  place(cmdConn, 120, 2400, 1500, 375);
  place(cmdSetup, 1740, 2400, 1500, 375);
  for (int i = 0; i < 3; ++i) place(cmdAction[i], 5040, 120 + i * 450, 1335, 375);
  place(cmdOK, 5040, 2400, 1335, 375);
  txtLoadTable = new QLineEdit(this);
  txtLoadTable->setObjectName(QStringLiteral("txtLoadTable"));
  txtLoadTable->setFrame(false);
  txtLoadTable->setReadOnly(true);
  txtLoadTable->hide();
  ProBar1 = new QProgressBar(this);
  ProBar1->setObjectName(QStringLiteral("ProBar1"));
  ProBar1->hide();
  place(txtLoadTable, 120, 2820, 1500, 195);
  place(ProBar1, 1740, 2820, 4635, 195);
  setCancelButton(cmdOK);
  trackInput();
  // A name picked from the list loads its registration; only a name typed is input.
  ignoreInput(cboCompany);
  // textEdited comes from typing only, not from setEditText() or setCurrentIndex(), so loading a
  // row does not count as input. The typed name is kept for cboCompany_Click(), which finds the
  // box already overwritten.
  connect(cboCompany->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    nameShown_ = text;
    setInputTyped();
  });

  // activated comes from the user's pick only. Code that selects an item itself, such as
  // fillNames() and afterDelete(), must call choose() as well.
  connect(cboCompany, qOverload<int>(&QComboBox::activated), this,
          [this](int) { guard(*this, [this] { cboCompany_Click(); }); });
  connect(cmdConn, &QPushButton::clicked, this, guarded(this, &frmConn::cmdConn_Click));
  connect(cmdSetup, &QPushButton::clicked, this, guarded(this, &frmConn::cmdSetup_Click));
  for (int i = 0; i < 3; ++i)
    connect(cmdAction[i], &QPushButton::clicked, this,
            [this, i] { guard(*this, [this, i] { cmdAction_Click(i); }); });
  connect(cmdOK, &QPushButton::clicked, this, guarded(this, &frmConn::cmdOK_Click));
}

frmConn::~frmConn() = default;

void frmConn::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setWindowTitle(getResText(410));
  lblCompany->setText(getResText(411));
  lblConn[0]->setText(getResText(s.SQLData == 1 ? 412 : 413));
  lblConn[1]->setText(getResText(414));
  lblConn[2]->setText(getResText(415));
  lblConn[3]->setText(getResText(416));
  cmdConn->setText(getResText(417));
  cmdSetup->setText(getResText(418));
  cmdAction[0]->setText(getResText(419));
  cmdAction[1]->setText(getResText(420));
  cmdAction[2]->setText(getResText(421));
  cmdOK->setText(getResText(422));
  cboCompany->setEditText(getResText(430));
  // These defaults last only when no names are read: fillNames() loads the first row over them.
  txtConn[0]->setText(kDefaultServer);
  txtConn[1]->setText(kDefaultDatabase);
  txtConn[2]->setText(kDefaultLogin);
  txtConn[3]->clear();
  cmdSetup->setEnabled(true);
  // Without a PowerPath the system database is not queried here.
  if (!s.PowerPath.isEmpty()) fillNames();
}

void frmConn::Form_Unload(int& cancel) {
  // The handlers usually have closed the connection by now, hence the check before closing.
  if (conn_ && conn_->isOpen()) conn_->close();
  conn_.reset();
}

// Lists the names of the current SQL mode and loads the first one. With no names the boxes keep
// what they held and only the name box gets a text.
void frmConn::fillNames() {
  const UserState& s = state();
  cboCompany->clear();
  // The sort expression is part of the SQL text and comes from the connection's dialect; the mode
  // is bound as a parameter.
  db::Recordset rs = systemConn().open(QStringLiteral("SELECT CompName FROM company WHERE CompID = ? ORDER BY ") +
                                           systemConn().dialect().pinyin(QStringLiteral("CompName")),
                                       {s.SQLData});
  for (; !rs.EOF_(); rs.MoveNext()) cboCompany->addItem(rs[QStringLiteral("CompName")].toString());
  if (cboCompany->count() == 0) {
    cboCompany->setEditText(getResText(s.SQLData == 1 ? 403 : 430));
    showRights();
    return;
  }
  cboCompany->setCurrentIndex(0);
  // Selecting by code does not emit activated, so the row is loaded explicitly.
  choose(cboCompany->itemText(0));
}

void frmConn::resetBoxes() {
  txtConn[0]->clear();
  txtConn[1]->clear();
  txtConn[2]->setText(kDefaultLogin);
  txtConn[3]->clear();
}

// Loads one row into the boxes and makes it the current one. Input is marked as saved at the
// start, so callers must have asked about typed input before they get here.
void frmConn::choose(const QString& name) {
  nameShown_ = name;
  setInputSaved();
  db::Recordset row = companyRow(name);
  if (row.EOF_()) {
    resetBoxes();
    showRights();
    return;
  }
  // Must be set before showRights(), which compares it with ownerOf_.
  current_ = name;
  showRights();
  txtConn[0]->setText(row[QStringLiteral("CompPath")].toString());
  // CompVersion holds the database name, as CompPath holds the server; addRow() and changeRow()
  // write them the same way.
  txtConn[1]->setText(row[QStringLiteral("CompVersion")].toString());
  txtConn[2]->setText(row[QStringLiteral("CompUID")].toString());
  const RevealedSecret secret = revealSecret(row[QStringLiteral("CompMemo")].toString());
  storedReadable_ = secret.ok;
  shownPassword_ = secret.plain;
  // Sealed by another station: this station's own copy stands in.
  std::optional<QString> own;
  // The station's copy is looked up by mode, server and login, so boxes 0 and 2 must be filled
  // before this step.
  if (!secret.ok)
    own = stationSecret(int(row[QStringLiteral("CompID")].toLong()), txtConn[0]->text(), txtConn[2]->text());
  if (own) shownPassword_ = *own;
  txtConn[3]->setText(shownPassword_);
  // The warning appears only when neither the row nor this station can supply the password.
  if (!secret.ok && !own)
    libMsgBox(QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(905) + QStringLiteral(" !"),
              ui::vbExclamation);
}

void frmConn::cboCompany_Click() {
  // The list has put the picked name into the box already: what was typed is asked about,
  // and saved, under the name it was typed with.
  const int picked = cboCompany->currentIndex();
  // The typed name goes back first, since a save started by the question reads the name from the
  // box. If the user stays, it is also what remains there.
  cboCompany->setEditText(nameShown_);
  if (!confirmDropInput()) return;
  // A save in between may have selected another item. addRow() appends at the end and changeRow()
  // renames in place, so the index still points at the picked name.
  cboCompany->setCurrentIndex(picked);
  choose(cboCompany->currentText());
}

void frmConn::setOwnerOf(const QString& name) {
  ownerOf_ = name;
  // The window may already show a row, so the delete button is set again at once.
  showRights();
}

// Deleting is offered for the owner's own registration only; 修改 stays, for the station's
// own password.
void frmConn::showRights() { cmdAction[2]->setEnabled(mayChangeCurrent()); }

// Runs one of the three row actions and turns an exception into a message. The actions mark input
// as saved only after their write, so after a failure it still counts as unsaved.
void frmConn::cmdAction_Click(int index) {
  // A refused write (a name taken twice, an unwritable key) is told here; the window stays.
  try {
    switch (index) {
      case 0:
        addRow();
        break;
      case 1:
        changeRow();
        break;
      case 2:
        deleteRow();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    ui::MsgBox(db::userText(e), ui::vbExclamation, windowTitle());
  }
}

void frmConn::addRow() {
  const QString name = cboCompany->currentText();
  if (!companyRow(name).EOF_()) {
    libMsgBox(name + getResText(423), ui::vbExclamation);
    return;
  }
  systemConn().execute(
      QStringLiteral("INSERT INTO company (CompID, CompName, CompPath, CompVersion, CompUID, CompMemo) "
                     "VALUES (?, ?, ?, ?, ?, ?)"),
      {state().SQLData, name, txtConn[0]->text(), txtConn[1]->text(), txtConn[2]->text(),
       protectSecret(txtConn[3]->text())});
  // Besides the shared row, the station keeps its own copy. choose() falls back on it if the row
  // is later sealed by another station.
  keepStationSecret(state().SQLData, txtConn[0]->text(), txtConn[2]->text(), txtConn[3]->text());
  setInputSaved();
  libMsgBox(name + getResText(424), ui::vbExclamation);
  // The row is not read back: the fields choose() would set are set by hand here. ownerOf_ stays
  // as it was, so a new registration does not become deletable just by being added.
  current_ = name;
  shownPassword_ = txtConn[3]->text();
  storedReadable_ = true;
  cboCompany->addItem(name);
  cboCompany->setCurrentIndex(cboCompany->count() - 1);
  showRights();
}

// Updates the row named current_; a different name in the box is a rename. Whoever is not the
// owner is sent on to keepOwnPassword().
void frmConn::changeRow() {
  const QString typed = cboCompany->currentText();
  const db::Recordset row = companyRow(current_);
  if (row.EOF_()) {
    libMsgBox(current_ + getResText(425), ui::vbExclamation);
    return;
  }
  if (!mayChangeCurrent()) {
    keepOwnPassword(row);
    return;
  }
  const QString password = txtConn[3]->text();
  // A password left as shown keeps the stored value where this station cannot read it:
  // sealed anew here it would no longer open on the station that sealed it.
  if (!storedReadable_ && password == shownPassword_) {
    systemConn().execute(
        QStringLiteral("UPDATE company SET CompName = ?, CompPath = ?, CompVersion = ?, CompUID = ? WHERE CompName = ?"),
        {typed, txtConn[0]->text(), txtConn[1]->text(), txtConn[2]->text(), current_});
  } else {
    systemConn().execute(
        QStringLiteral(
            "UPDATE company SET CompName = ?, CompPath = ?, CompVersion = ?, CompUID = ?, CompMemo = ? "
            "WHERE CompName = ?"),
        {typed, txtConn[0]->text(), txtConn[1]->text(), txtConn[2]->text(), protectSecret(password), current_});
    // The value was just sealed on this station, so the next change may seal it again.
    storedReadable_ = true;
  }
  // Empty and unknown here: nothing to keep.
  if (!password.isEmpty() || storedReadable_)
    keepStationSecret(state().SQLData, txtConn[0]->text(), txtConn[2]->text(), password);
  shownPassword_ = password;
  // Takes the old and the new name, so it must run before current_ moves on.
  followOwnerRegistration(current_, typed, txtConn[0]->text(), txtConn[1]->text());
  setInputSaved();
  libMsgBox(current_ + getResText(426), ui::vbExclamation);
  // On a rename from A to B the list item is changed in place and current_ and ownerOf_ both
  // become B. If only one of them moved, mayChangeCurrent() would turn false and the owner would
  // lose the right to the row.
  if (typed != current_) {
    const int i = cboCompany->findText(current_, Qt::MatchExactly);
    if (i >= 0) {
      cboCompany->setItemText(i, typed);
      cboCompany->setCurrentIndex(i);
    }
    current_ = typed;
    ownerOf_ = typed;
    choose(typed);
  }
}

// Anyone but the set's owner gives this station's own copy of the password only, for the
// server and login the row names; the row, shared by every station, stays as it is.
void frmConn::keepOwnPassword(const db::Recordset& row) {
  const QString server = row[QStringLiteral("CompPath")].toString();
  const QString login = row[QStringLiteral("CompUID")].toString();
  // A difference in name, server, database or login would mean changing the shared row, so it is
  // refused before anything is kept.
  if (cboCompany->currentText() != current_ || txtConn[0]->text() != server ||
      txtConn[1]->text() != row[QStringLiteral("CompVersion")].toString() || txtConn[2]->text() != login) {
    libMsgBox(current_ + getResText(432), ui::vbExclamation);
    return;
  }
  const QString password = txtConn[3]->text();
  // When the copy cannot be kept, the function leaves before setInputSaved(), and the typed
  // password still counts as input.
  if (!keepStationSecret(int(row[QStringLiteral("CompID")].toLong()), server, login, password)) {
    libMsgBox(current_ + getResText(435), ui::vbExclamation);
    return;
  }
  shownPassword_ = password;
  setInputSaved();
  libMsgBox(current_ + getResText(433), ui::vbExclamation);
}

// Removes the current row after a question. A refusal or a No leaves the window as it is; a row
// already gone is reported and then the list's first entry is loaded, as after a deletion.
void frmConn::deleteRow() {
  if (companyRow(current_).EOF_()) {
    libMsgBox(current_ + getResText(425), ui::vbExclamation);
  } else {
    // Every station logs in through this row: only the set's owner removes it, and he is asked.
    if (!mayChangeCurrent()) {
      libMsgBox(current_ + getResText(432), ui::vbExclamation);
      return;
    }
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (libMsgBox(getResText(434) + QStringLiteral("[") + current_ + QStringLiteral("] ？"),
                  ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) != ui::vbYes)
      return;
    systemConn().execute(QStringLiteral("DELETE FROM company WHERE CompName = ?"), {current_});
    followOwnerRegistration(current_, {}, {}, {});
    libMsgBox(current_ + getResText(427), ui::vbExclamation);
    const int i = cboCompany->findText(current_, Qt::MatchExactly);
    if (i >= 0) cboCompany->removeItem(i);
    // The right ends with the row; a registration added later under the same name does not inherit
    // it.
    ownerOf_.clear();
  }
  afterDelete();
}

void frmConn::afterDelete() {
  if (cboCompany->count() == 0) {
    // Cleared before showRights(), so that the delete button goes off with the last row.
    current_.clear();
    showRights();
    resetBoxes();
    cboCompany->setEditText(getResText(state().SQLData == 1 ? 403 : 430));
    // Follows the text set by code, which textEdited does not report; a later pick would otherwise
    // bring back the deleted name.
    nameShown_ = cboCompany->currentText();
    setInputSaved();
    return;
  }
  cboCompany->setCurrentIndex(0);
  choose(cboCompany->itemText(0));
}

// Tries the named database first, then Master with the same server and login. If only Master
// opens, the server and login are good and the database is what cannot be opened, so its box gets
// the focus. If neither opens, the reason is told by tellOpenFailure().
void frmConn::cmdConn_Click() {
  ui::WaitCursor wait;
  const int mode = uint8_t(state().SQLData);
  db::ErrorKind failure = db::ErrorKind::Failed;
  if (db::openConnection(mode, conn_, txtConn[0]->text(), txtConn[3]->text(), txtConn[2]->text(),
                         txtConn[1]->text(), &failure) == 1) {
    conn_->close();
    ui::MsgBox(getResText(428), ui::vbInformation, windowTitle());
    return;
  }
  if (db::openConnection(mode, conn_, txtConn[0]->text(), txtConn[3]->text(), txtConn[2]->text(),
                         QStringLiteral("Master"), &failure) == 1) {
    conn_->close();
    ui::MsgBox(txtConn[1]->text() + getResText(429), ui::vbExclamation, windowTitle());
    txtConn[1]->setFocus();
    txtConn[1]->selectAll();
    return;
  }
  tellOpenFailure(failure);
}

// A refused login and a server out of reach are named; the box to mend takes the focus.
void frmConn::tellOpenFailure(db::ErrorKind failure) {
  // Other kinds of failure get no message from here.
  if (failure != db::ErrorKind::Denied && failure != db::ErrorKind::Lost) return;
  const bool denied = failure == db::ErrorKind::Denied;
  ui::MsgBox(getResText(denied ? 911 : 914), ui::vbExclamation, windowTitle());
  QLineEdit* box = txtConn[denied ? 3 : 0];
  box->setFocus();
  box->selectAll();
}

// Creates the database named in box 1 and has it filled. It connects twice: to Master to create
// the database, then to the new database itself.
void frmConn::cmdSetup_Click() {
  ui::WaitCursor wait;
  const int mode = uint8_t(state().SQLData);
  const QString database = txtConn[1]->text();
  // The name is spliced into CREATE DATABASE: only a plain name goes there.
  if (!isSafeDatabaseName(database)) {
    ui::MsgBox(database + getResText(431), ui::vbExclamation, windowTitle());
    txtConn[1]->setFocus();
    txtConn[1]->selectAll();
    return;
  }
  db::ErrorKind failure = db::ErrorKind::Failed;
  if (db::openConnection(mode, conn_, txtConn[0]->text(), txtConn[3]->text(), txtConn[2]->text(),
                         QStringLiteral("Master"), &failure) != 1) {
    tellOpenFailure(failure);
    return;
  }
  try {
    // A database name cannot be a bound parameter, which is why it was checked above before being
    // placed in the text.
    conn_->execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
    conn_->close();
  } catch (const db::Error& e) {
    // CREATE may have failed with the connection still open, or the close itself may have failed.
    if (conn_->isOpen()) conn_->close();
    ui::MsgBox(e.message(), ui::vbExclamation, windowTitle());
    return;
  }
  if (db::openConnection(mode, conn_, txtConn[0]->text(), txtConn[3]->text(), txtConn[2]->text(), database,
                         &failure) != 1) {
    tellOpenFailure(failure);
    return;
  }
  fillNewDatabase();
  // fillNewDatabase() closes the connection itself once the schema is there, but leaves it open
  // when it returns early.
  if (conn_->isOpen()) conn_->close();
}

// Copies the template's schema into conn_, then its records table by table, and finally sets the
// starting month. A table that fails is noted and the rest still run, so one message can name them
// together.
void frmConn::fillNewDatabase() {
  const UserState& s = state();
  const QString templatePath = shell::joinPath(getPathDir(s.PowerPath), QStringLiteral("\\data\\Sample_B.mdb"));
  std::shared_ptr<db::Connection> templ;
  // Mode 0 opens the template as a database file, whatever SQL mode the window works in.
  if (db::openConnection(0, templ, templatePath, db::accountSetPassword(), QStringLiteral("admin"), {}) != 1) {
    ui::MsgBox(templatePath + QStringLiteral(" ") + getResText(106), ui::vbExclamation, windowTitle());
    return;
  }
  QStringList tables;
  try {
    // The tables must exist before the record copier runs.
    copyTemplateSchema(*templ, *conn_);
    tables = templateTables(*templ);
  } catch (const db::Error& e) {
    // The database stays as far as it was built.
    templ->close();
    ui::MsgBox(e.message(), ui::vbExclamation, windowTitle());
    return;
  }
  conn_->close();  // the copier opens its own connection per table
  txtLoadTable->show();
  ProBar1->setRange(0, int(tables.size()));
  ProBar1->setValue(0);
  ProBar1->show();
  QStringList failed;
  zkTools::zkUpdateRec copier;
  for (const QString& table : tables) {
    txtLoadTable->setText(table);
    // Lets the table name and the bar repaint during the long copy, while clicks and keys are held
    // back so that no handler starts in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (copier.TableRecLoad(templatePath, txtConn[0]->text(), table, QString(), 1, s.SQLData, txtConn[2]->text(),
                            txtConn[3]->text(), txtConn[1]->text()) < 0)
      failed << table;
    ProBar1->setValue(ProBar1->value() + 1);
  }
  templ->close();
  // The set starts in the month it is made, as a file made from the template does.
  std::shared_ptr<db::Connection> made;
  QString notStarted;
  // Opening and writing share one outcome: if either fails, SystemSets joins the list of failed
  // tables.
  if (db::openConnection(uint8_t(s.SQLData), made, txtConn[0]->text(), txtConn[3]->text(), txtConn[2]->text(),
                         txtConn[1]->text()) != 1 ||
      !made->tolerant([&] { startNewSet(*made, QDate::currentDate()); }, &notStarted)) {
    std::fprintf(stderr, "frmConn: the new set's month not written: %s\n", qPrintable(notStarted));
    failed << QStringLiteral("SystemSets");
  }
  if (made && made->isOpen()) made->close();
  txtLoadTable->hide();
  ProBar1->hide();
  if (!failed.isEmpty()) {
    ui::MsgBox(QStringLiteral("如下表中数据调入有误：") + failed.join(QStringLiteral(", ")), ui::vbInformation,
               windowTitle());
    return;
  }
  ui::MsgBox(QStringLiteral("SQL Server 数据库初始化操作完毕，请确认“新建”该数据库的连接！"), ui::vbInformation,
             windowTitle());
  // Switched off only after a run without failures; Form_Load() switches it on again.
  cmdSetup->setEnabled(false);
}

void frmConn::cmdOK_Click() { unloadAsked(); }

bool frmConn::saveTypedInput() {
  // The registration shown is changed (its owner renames it, as 修改 does); anyone else's
  // name typed anew is registered as 新建 does.
  const bool shown = !current_.isEmpty() && (cboCompany->currentText() == current_ || mayChangeCurrent());
  // The numbers are those of cmdAction. An owner of A who typed B gets a rename; anyone else gets
  // a new row B. With no current row it is always an add.
  const int action = shown ? 1 : 0;
  guard(*this, [this, action] { cmdAction_Click(action); });
  // cmdAction_Click() returns nothing and reports its errors itself, so success is read from the
  // input mark, which only a completed write clears.
  return !ui::Form::hasUnsavedInput();
}

// Enter is consumed here and moves the focus on; other events go to the base form.
bool frmConn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
