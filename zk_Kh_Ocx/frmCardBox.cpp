#include "zk_Kh_Ocx/frmCardBox.h"
#include "db/Error.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlPasschk.h"
#include "zk_User/PasswordHash.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

constexpr int kWidthTw = 5400;
constexpr int kBrowseHeightTw = 3150;
constexpr int kEditHeightTw = 5475;

QPointer<frmCardBox>& instancePtr() {
  static QPointer<frmCardBox> p;
  return p;
}

bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The function name that exists in this account set's function table.
QString functionName(const char* preferred, const char* fallback) {
  const QString n = getSqlValue(QStringLiteral("Select count(*) from tSysFunc Where model_name='%1'").arg(QLatin1String(preferred)));
  return vb::Val(n) > 0 ? QString::fromLatin1(preferred) : QString::fromLatin1(fallback);
}

}  // namespace

QString boxPasswordHash(const QString& plain) { return zk_User::hashPassword(plain.toLower()); }

bool boxPasswordMatches(const QString& stored, const QString& typed) {
  if (zk_User::isPasswordHash(stored)) return zk_User::checkPassword(stored, typed.toLower());
  return stored.toLower() == typed.toLower();
}

void renumberBox(db::Connection& conn, int oldID, int newID) {
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("UPDATE cardBox SET BoxID = ? WHERE BoxID = ?"), {newID, oldID});
  conn.execute(QStringLiteral("UPDATE cards SET BoxID = ? WHERE BoxID = ?"), {newID, oldID});
  conn.execute(QStringLiteral("UPDATE cards_del SET BoxID = ? WHERE BoxID = ?"), {newID, oldID});
  tx.commit();
}

frmCardBox::frmCardBox(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmCardBox"));
  List1 = new QListWidget(this);
  List1->setSortingEnabled(true);
  List1->setObjectName(QStringLiteral("List1"));
  // Fixed pitch, so the right-aligned box numbers line up.
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(font().pointSize() > 0 ? font().pointSize() : 9);
  List1->setFont(mono);
  chkBoxAll = new QCheckBox(this);
  chkCardSet0 = new QCheckBox(this);
  chkCardSet0->setEnabled(false);
  lblCode0 = new QLabel(this);
  txtCardCode = new QLineEdit(this);
  txtCardCode->setEchoMode(QLineEdit::Password);
  txtCardCode->setEnabled(false);
  cmdOpen = new QPushButton(this);
  cmdOpen->setProperty("Tag", QStringLiteral("0"));
  cmdOpen->setDefault(true);
  cmdNew = new QPushButton(this);
  cmdChg = new QPushButton(this);
  cmdClear = new QPushButton(this);
  cmdDel = new QPushButton(this);
  cmdClose = new QPushButton(this);

  Frame1 = new QGroupBox(this);
  lblCode = new QLabel(Frame1);
  txtCardID = new QLineEdit(Frame1);
  txtCardID->setMaxLength(3);
  txtCardID->setAlignment(Qt::AlignRight);
  lblName = new QLabel(Frame1);
  txtCardName = new QLineEdit(Frame1);
  chkCardSet = new QCheckBox(Frame1);
  lblCode1 = new QLabel(Frame1);
  txtCardCode1 = new QLineEdit(Frame1);
  txtCardCode1->setEchoMode(QLineEdit::Password);
  lblCode2 = new QLabel(Frame1);
  txtCardCode2 = new QLineEdit(Frame1);
  txtCardCode2->setEchoMode(QLineEdit::Password);
  cmdOk = new QPushButton(Frame1);
  cmdCancel = new QPushButton(Frame1);
  installKeyLen(txtCardID, 3, true);
  installKeyLen(txtCardName, 40);
  installKeyLen(txtCardCode1, 20);
  installKeyLen(txtCardCode2, 20);
  installKeyLen(txtCardCode, 20);

  place(List1, 120, 120, 3200, 2400);
  place(chkBoxAll, 120, 2600, 3200, 300);
  const int bx = 3450, bw = 1800;
  int y = 120;
  for (QPushButton* b : {cmdOpen, cmdNew, cmdChg, cmdClear, cmdDel, cmdClose}) {
    place(b, bx, y, bw, 360);
    y += 420;
  }
  place(Frame1, 120, 3000, 5160, 2350);
  auto fplace = [](QWidget* w, int l, int t, int wd, int h) { w->setGeometry(l / 15, t / 15, wd / 15, h / 15); };
  fplace(lblCode, 150, 300, 1100, 300);
  fplace(txtCardID, 1300, 270, 800, 330);
  fplace(lblName, 150, 700, 1100, 300);
  fplace(txtCardName, 1300, 670, 3700, 330);
  fplace(chkCardSet, 150, 1100, 2000, 300);
  fplace(lblCode1, 150, 1480, 1100, 300);
  fplace(txtCardCode1, 1300, 1450, 1500, 330);
  fplace(lblCode2, 2880, 1480, 1150, 300);
  fplace(txtCardCode2, 4050, 1450, 950, 330);
  fplace(cmdOk, 2300, 1900, 1300, 360);
  fplace(cmdCancel, 3700, 1900, 1300, 360);
  // The box's password state and its entry sit under the list, over the editor.
  place(chkCardSet0, 3450, 2650, 1800, 300);
  lblCode0->hide();
  txtCardCode->hide();
  place(lblCode0, 120, 2920, 1200, 300);
  place(txtCardCode, 1350, 2890, 1900, 330);
  setFixedSizeTw(kWidthTw, kBrowseHeightTw);

  connect(List1, &QListWidget::itemSelectionChanged, this, &frmCardBox::List1_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { cmdOpen_Click(); });
  connect(chkCardSet, &QCheckBox::toggled, this, &frmCardBox::chkCardSet_Click);
  connect(chkCardSet0, &QCheckBox::toggled, this, [this](bool on) {
    lblCode0->setVisible(on);
    txtCardCode->setVisible(on);
  });
  connect(cmdOpen, &QPushButton::clicked, this, &frmCardBox::cmdOpen_Click);
  connect(cmdNew, &QPushButton::clicked, this, &frmCardBox::cmdNew_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmCardBox::cmdChg_Click);
  connect(cmdClear, &QPushButton::clicked, this, &frmCardBox::cmdClear_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmCardBox::cmdDel_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmCardBox::cmdClose_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmCardBox::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmCardBox::cmdCancel_Click);
  connect(txtCardCode, &QLineEdit::returnPressed, this, [this] {
    int key = 13;
    txtCardCode_KeyPress(key);
  });
  for (QLineEdit* e : {txtCardID, txtCardName, txtCardCode1, txtCardCode2})
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  trackInput();
  // The restriction is a view; a box's password typed to open it is no work.
  ignoreInput(chkBoxAll);
  ignoreInput(txtCardCode);
}

frmCardBox::~frmCardBox() {
  // A window destroyed without closing gives its share back all the same.
  if (usesConnection_) releaseKhConnection();
}

frmCardBox* frmCardBox::instance() { return instancePtr().data(); }

frmCardBox* frmCardBox::showManager(int khVisible) {
  if (!instancePtr()) instancePtr() = new frmCardBox;
  frmCardBox* f = instancePtr();
  f->KhVisible = int16_t(khVisible);
  ui::showModeless(f, true);
  f->raise();
  return f;
}

bool frmCardBox::isOwner() const { return kh().UserName == kh().ZgName; }

void frmCardBox::msg(const QString& text, int style) { ui::MsgBox(text, style, windowTitle()); }

void frmCardBox::Form_Load() {
  setFormFont(*this);
  shared::centerForm(*this);
  if (!usesConnection_) {
    usesConnection_ = true;
    useKhConnection();
  }
  loadBoxCaptions();
  boxesChanged_ = false;
  enableBoxCommands(true);
  showEditor(false);
  pendingAction_ = 0;
  getBoxInfomation();
  chkBoxAll->setChecked(!isOwner());
  chkBoxAll->setEnabled(isOwner());
  // The cards reach every user with the card right through this window; making, changing,
  // clearing and deleting boxes need the box right itself.
  const int16_t boxes = checkPower(functionName("mnuCardBox", "mnuBox"), 0, 0);
  boxRight_ = boxes > 0;
  rightsBase_ = std::abs(boxes);
}

void frmCardBox::loadBoxCaptions() {
  setWindowTitle(getResText(48) + getResText(52));
  cmdOpen->setText(getResText(12));
  cmdNew->setText(getResText(10));
  cmdChg->setText(getResText(24));
  cmdClear->setText(getResText(11));
  cmdDel->setText(getResText(16));
  cmdClose->setText(getResText(19));
  cmdOk->setText(getResText(29));
  cmdCancel->setText(getResText(30));
  chkBoxAll->setText(getResText(47));
  chkCardSet0->setText(getResText(40) + getResText(43));
  chkCardSet->setText(getResText(40) + getResText(25));
  lblCode0->setText(getResText(44) + getResText(40));
  lblCode1->setText(getResText(41));
  lblCode2->setText(getResText(42) + lblCode1->text());
  lblCode->setText(getResText(50));
  lblName->setText(getResText(48) + getResText(51));
  Frame1->setTitle(getResText(48) + getResText(25));
}

QString frmCardBox::entryText(int id, const QString& name) {
  return (QStringLiteral("   ") + QString::number(id)).right(3) + QStringLiteral("  ") + name;
}

const frmCardBox::Box* frmCardBox::boxOf(int id) const {
  for (const Box& b : boxes_)
    if (b.id == id) return &b;
  return nullptr;
}

int frmCardBox::selectedBox() const {
  QListWidgetItem* it = List1->currentItem();
  if (!it || !it->isSelected()) return 0;
  return int(vb::Val(it->text()));
}

void frmCardBox::getBoxInfomation() {
  List1->clear();
  boxes_.clear();
  db::Connection& conn = khConn();
  try {
    if (db::getTableCount(conn, QStringLiteral("cardBox")) == 0) conn.execute(getDefaultBoxSql());
    db::Recordset rs = conn.open(QStringLiteral("select * from cardBox Order By BoxID"));
    for (; !rs.EOF_(); rs.MoveNext()) {
      Box b;
      b.id = int(rs[QStringLiteral("BoxID")].toLong());
      b.name = rs[QStringLiteral("CardName")].toString();
      b.set = int(rs[QStringLiteral("CardSet")].toLong());
      b.code = rs[QStringLiteral("CardCode")].toString();
      b.selected = int(rs[QStringLiteral("CardSelected")].toLong());
      boxes_.push_back(b);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: getBoxInfomation: %s\n", e.what());
  }
  maxBoxID_ = 0;
  int remembered = 0;
  for (const Box& b : boxes_) {
    List1->addItem(entryText(b.id, b.name));
    maxBoxID_ = std::max(maxBoxID_, b.id);
    if (b.selected == 1) remembered = b.id;
  }
  int row = 0;
  for (int i = 0; i < List1->count(); ++i)
    if (remembered && int(vb::Val(List1->item(i)->text())) == remembered) row = i;
  selectEntry(row);
}

void frmCardBox::selectEntry(int row) {
  if (row < 0 || row >= List1->count()) return;
  List1->setCurrentRow(row);
  List1->item(row)->setSelected(true);
  List1_Click();
}

void frmCardBox::List1_Click() {
  if (const Box* b = boxOf(selectedBox())) showBoxRecord(*b);
}

void frmCardBox::showBoxRecord(const Box& b) {
  txtCardID->setText(QString::number(b.id));
  txtCardID->setProperty("Tag", b.id);
  txtCardName->setText(b.name);
  chkCardSet->setChecked(b.set == 1);
  chkCardSet_Click();
  chkCardSet0->setChecked(b.set == 1);
  txtCardCode->setProperty("Tag", b.code);
}

void frmCardBox::chkCardSet_Click() {
  const bool on = chkCardSet->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(lblCode1), static_cast<QWidget*>(lblCode2),
                     static_cast<QWidget*>(txtCardCode1), static_cast<QWidget*>(txtCardCode2)})
    w->setEnabled(on);
  if (on) {
    if (isVisible() && Frame1->isVisible()) txtCardCode1->setFocus();
  } else {
    txtCardCode1->clear();
    txtCardCode2->clear();
  }
}

void frmCardBox::enableBoxCommands(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(cmdOpen), static_cast<QWidget*>(cmdNew), static_cast<QWidget*>(cmdChg),
                     static_cast<QWidget*>(cmdClear), static_cast<QWidget*>(cmdDel), static_cast<QWidget*>(cmdClose),
                     static_cast<QWidget*>(List1)})
    w->setEnabled(on);
  chkBoxAll->setEnabled(on && isOwner());
  setCancelButton(on ? cmdClose : cmdCancel);
}

void frmCardBox::showEditor(bool on) {
  Frame1->setVisible(on);
  setFixedSizeTw(kWidthTw, on ? kEditHeightTw : kBrowseHeightTw);
}

bool frmCardBox::hasRight(int offset, int captionId) {
  if (boxRight_ && getPowerBit(rightsBase_ + offset)) return true;
  msg(getResText(146) + getResText(captionId) + QStringLiteral(" !"), ui::vbExclamation);
  return false;
}

int frmCardBox::checkBoxAccess() {
  if (selectedBox() == 0 && chkBoxAll->isChecked()) {
    msg(getResText(92) + getResText(48) + QStringLiteral("!"), ui::vbInformation);
    return -1;
  }
  if (isOwner() || !chkCardSet0->isChecked()) return 1;
  enableBoxCommands(false);
  txtCardCode->setEnabled(true);
  txtCardCode->setStyleSheet(QStringLiteral("background: yellow"));
  txtCardCode->setFocus();
  return 0;
}

void frmCardBox::txtCardCode_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  const QString typed = txtCardCode->text();
  const QString stored = txtCardCode->property("Tag").toString();
  txtCardCode->setEnabled(false);
  txtCardCode->setStyleSheet(QString());
  txtCardCode->clear();
  if (!boxPasswordMatches(stored, typed)) {
    msg(getResText(112), ui::vbExclamation);
    enableBoxCommands(true);
    List1->setFocus();
    return;
  }
  // An older account set's plain password is stored protected once it has been typed.
  if (!zk_User::isPasswordHash(stored) && !stored.isEmpty()) {
    const int id = selectedBox();
    const QString hashed = boxPasswordHash(typed);
    try {
      khConn().execute(QStringLiteral("UPDATE cardBox SET CardCode = ? WHERE BoxID = ?"), {hashed, id});
      for (Box& b : boxes_)
        if (b.id == id) b.code = hashed;
      txtCardCode->setProperty("Tag", hashed);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zk_Kh_Ocx: box password: %s\n", e.what());
    }
  }
  chkCardSet->setChecked(chkCardSet0->isChecked());
  proceed();
}

void frmCardBox::proceed() {
  switch (pendingAction_) {
    case 0: openSelectedBox(); break;
    case 2:
      enableBoxCommands(false);
      showEditor(true);
      setInputSaved();
      break;
    case 3: clearBox(); break;
    case 4: deleteBox(); break;
    default: break;
  }
}

void frmCardBox::cmdOpen_Click() {
  if (!allowFunction(functionName("mnuCardAdd", "mnuCard"), QString(), windowTitle())) return;
  pendingAction_ = 0;
  enableBoxCommands(false);
  const int gate = checkBoxAccess();
  if (gate == 1) openSelectedBox();
  else if (gate == -1) enableBoxCommands(true);
}

void frmCardBox::openSelectedBox() {
  const int box = chkBoxAll->isChecked() ? selectedBox() : -1;
  const int state = int(vb::Val(cmdOpen->property("Tag").toString()));
  {
    ui::WaitCursor wait;
    openCardWindow(box, state);
  }
  unload();
}

void frmCardBox::cmdNew_Click() {
  if (!hasRight(1, 10)) return;
  pendingAction_ = 1;
  Frame1->setTitle(getResText(48) + QStringLiteral(":") + cmdNew->text());
  showEditor(true);
  enableBoxCommands(false);
  setNewBoxDefaults();
  setInputSaved();
}

void frmCardBox::setNewBoxDefaults() {
  txtCardID->setText(QString::number(maxBoxID_ + 1));
  txtCardName->setText(getResText(10) + getResText(48));
  chkCardSet->setChecked(false);
  chkCardSet_Click();
  txtCardCode1->clear();
  txtCardCode2->clear();
  txtCardID->setFocus();
}

void frmCardBox::cmdChg_Click() {
  if (!hasRight(2, 24)) return;
  pendingAction_ = 2;
  Frame1->setTitle(getResText(48) + QStringLiteral(":") + cmdChg->text());
  txtCardID->setText(QString::number(txtCardID->property("Tag").toInt()));
  const int gate = checkBoxAccess();
  if (gate == 1) {
    enableBoxCommands(false);
    showEditor(true);
    setInputSaved();
  }
}

void frmCardBox::cmdOk_Click() {
  if (txtCardCode2->text().toLower() != txtCardCode1->text().toLower()) {
    msg(lblCode2->text() + getResText(35) + QStringLiteral(",") + getResText(111), ui::vbExclamation);
    return;
  }
  // Box numbers are whole numbers from 1 to 999 (three digits at most).
  const QString idText = txtCardID->text().trimmed();
  const int n = allDigits(idText) ? idText.toInt() : 0;
  if (n <= 0) {
    msg(getResText(91) + getResText(48) + getResText(50) + QStringLiteral("(>0)."), ui::vbExclamation);
    return;
  }
  const int oldID = txtCardID->property("Tag").toInt();
  const bool adding = pendingAction_ == 1;
  if ((adding || n != oldID) && boxOf(n)) {
    msg(getResText(48) + getResText(50) + QStringLiteral("[") + QString::number(n) + QStringLiteral("]") +
            getResText(93) + QStringLiteral(",") + getResText(111),
        ui::vbExclamation);
    return;
  }
  // The box's own limit, whatever way the text came in.
  const QString name = getLeftByte(txtCardName->text(), 40);
  const int set = chkCardSet->isChecked() ? 1 : 0;
  QString code;
  if (set == 1) {
    // A protected box changed without a new password keeps the one it has.
    const Box* old = adding ? nullptr : boxOf(oldID);
    code = txtCardCode1->text().isEmpty() && old && old->set == 1 ? old->code : boxPasswordHash(txtCardCode1->text());
  }
  db::Connection& conn = khConn();
  try {
    db::Transaction tx = conn.begin();
    if (adding) {
      conn.execute(QStringLiteral("INSERT INTO cardBox (BoxID,CardName,CardSet,CardCode,CardSelected) VALUES (?,?,?,?,0)"),
                   {n, name, set, code});
    } else {
      if (n != oldID) renumberBox(conn, oldID, n);
      conn.execute(QStringLiteral("UPDATE cardBox SET CardName = ?, CardSet = ?, CardCode = ?, CardSelected = 0 "
                                  "WHERE BoxID = ?"),
                   {name, set, code, n});
    }
    tx.commit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: cardBox save: %s\n", e.what());
    msg(getResText(48) + getResText(35) + QStringLiteral(": ") + db::userText(e), ui::vbExclamation);
    return;
  }
  Box b{n, name, set, code, 0};
  if (adding) {
    boxes_.push_back(b);
    List1->addItem(entryText(n, name));
    maxBoxID_ += 1;
    maxBoxID_ = std::max(maxBoxID_, n);
    selectEntry(List1->count() - 1);
  } else {
    for (Box& x : boxes_)
      if (x.id == oldID) x = b;
    if (QListWidgetItem* it = List1->currentItem()) it->setText(entryText(n, name));
    List1->sortItems();
    for (int i = 0; i < List1->count(); ++i)
      if (int(vb::Val(List1->item(i)->text())) == n) List1->setCurrentRow(i);
  }
  setInputSaved();
  cmdCancel_Click();
  boxesChanged_ = true;
}

bool frmCardBox::saveTypedInput() {
  cmdOk_Click();
  return !ui::Form::hasUnsavedInput();
}

void frmCardBox::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  showEditor(false);
  enableBoxCommands(true);
  if (const Box* b = boxOf(selectedBox())) showBoxRecord(*b);
}

void frmCardBox::cmdClear_Click() {
  if (!boxRight_ || !getPowerBit(rightsBase_ + 3) || !isOwner()) {
    msg(getResText(146) + getResText(11) + QStringLiteral(" !"), ui::vbExclamation);
    return;
  }
  pendingAction_ = 3;
  if (checkBoxAccess() == 1) clearBox();
}

void frmCardBox::clearBox() {
  const int id = selectedBox();
  const Box* b = boxOf(id);
  const QString label = QStringLiteral("[") + QString::number(id) + QStringLiteral(" - ") + (b ? b->name : QString()) +
                        QStringLiteral("]");
  if (ui::MsgBox(getResText(11) + getResText(48) + QStringLiteral(": ") + label + QStringLiteral(" ?"),
                 ui::vbYesNo + ui::vbQuestion, windowTitle()) != ui::vbYes) {
    enableBoxCommands(true);
    return;
  }
  enableBoxCommands(false);
  {
    ui::WaitCursor wait;
    db::Connection& conn = khConn();
    const int total = db::getTableCount(conn, QStringLiteral("cards"), QStringLiteral("BoxID = ?"), {id});
    const int selected =
        db::getTableCount(conn, QStringLiteral("cards"), QStringLiteral("BoxID = ? And toprint=1"), {id});
    if (total <= 0) {
      msg(getResText(48) + getResText(114), ui::vbExclamation);
    } else {
      const int answer = ui::MsgBox(label + QStringLiteral("\r\n\r\n") + getResText(117) + QStringLiteral(" (") +
                                        getResText(62) + QString::number(total) + getResText(66) + QStringLiteral(") \r\n") +
                                        getResText(118) + QStringLiteral(" (") + getResText(63) +
                                        QString::number(selected) + getResText(66) + QStringLiteral(") "),
                                    ui::vbYesNoCancel + ui::vbQuestion, windowTitle());
      QString condition;
      if (answer == ui::vbYes) condition = QStringLiteral(" Where BoxID=%1").arg(id);
      else if (answer == ui::vbNo && selected == 0) msg(getResText(113), ui::vbExclamation);
      else if (answer == ui::vbNo) condition = QStringLiteral(" Where BoxID=%1 And toprint=1").arg(id);
      if (!condition.isEmpty() && moveToRecycle(condition)) {
        try {
          cleanCardPhotos();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "zk_Kh_Ocx: cleanCardPhotos: %s\n", e.what());
        }
      }
    }
  }
  enableBoxCommands(true);
}

void frmCardBox::cmdDel_Click() {
  if (List1->count() == 1) return;
  if (!hasRight(3, 16)) return;
  pendingAction_ = 4;
  if (checkBoxAccess() == 1) deleteBox();
}

void frmCardBox::deleteBox() {
  enableBoxCommands(false);
  const int id = selectedBox();
  const Box* b = boxOf(id);
  const QString name = b ? b->name : QString();
  if (ui::MsgBox(getResText(115) + QStringLiteral("\r\n") + getResText(116) + QStringLiteral(" [") + QString::number(id) +
                     QStringLiteral(" - ") + name + QStringLiteral("] ?"),
                 ui::vbYesNo + ui::vbQuestion, windowTitle()) == ui::vbYes) {
    db::Connection& conn = khConn();
    bool done = false;
    try {
      // The cards go to the bin and the box row goes, or neither.
      db::Transaction tx = conn.begin();
      if (moveToRecycle(conn, QStringLiteral(" Where BoxID=%1").arg(id))) {
        conn.execute(QStringLiteral("DELETE FROM cardBox WHERE BoxID = ?"), {id});
        tx.commit();
        done = true;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zk_Kh_Ocx: deleteBox: %s\n", e.what());
      msg(getResText(48) + getResText(16) + getResText(35), ui::vbExclamation);
    }
    if (done) {
      try {
        cleanCardPhotos(conn);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zk_Kh_Ocx: cleanCardPhotos: %s\n", e.what());
      }
      msg(getResText(48) + getResText(16) + getResText(33) + QStringLiteral("!"), ui::vbExclamation);
      boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(), [id](const Box& x) { return x.id == id; }), boxes_.end());
      delete List1->takeItem(List1->currentRow());
      if (List1->count() > 0) selectEntry(0);
      boxesChanged_ = true;
    }
  }
  enableBoxCommands(true);
}

void frmCardBox::cmdClose_Click() { unloadAsked(); }

void frmCardBox::Form_Unload(int&) {
  // The card window's box lists are reloaded by the card window itself when it comes.
  if (usesConnection_) releaseKhConnection();
  usesConnection_ = false;
}

}  // namespace zk_Kh_Ocx
