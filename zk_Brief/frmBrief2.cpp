#include "zk_Brief/frmBrief2.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Format.h"
#include "vb/Strings.h"
#include "zk_Brief/frmBrief1.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/zkBrief.h"

#include <QDate>
#include <algorithm>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace zk_Brief {

namespace {
const QString kTab = QStringLiteral("\t");

// A type code users type is a number; one of letters names a column for the program's
// own use (fother2, fCpCd) and is not shown: such a type reads as its name.
bool isNumberCode(const QString& type) {
  const QString t = type.trimmed();
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString typeNodeText(const QString& type, const QString& name) {
  return isNumberCode(type) ? type + kTab + name : name;
}
constexpr int kCodeBytes = 8;
}  // namespace

frmBrief2::frmBrief2(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(7215, 5400);

  cmdItem = new QPushButton(this);
  cmdAdd = new QPushButton(this);
  cmdModify = new QPushButton(this);
  cmdDelete = new QPushButton(this);
  cmdPrint = new QPushButton(this);
  cmdExit = new QPushButton(this);
  place(cmdItem, 60, 60, 1455, 375);
  place(cmdAdd, 1575, 60, 1080, 375);
  place(cmdModify, 2715, 60, 1080, 375);
  place(cmdDelete, 3855, 60, 1080, 375);
  place(cmdPrint, 4995, 60, 1020, 375);
  place(cmdExit, 6075, 60, 1080, 375);

  TreeView1 = new ui::KeyedTree(this);
  place(TreeView1, 60, 540, 3900, 4395);

  lblType = new QLabel(this);
  lblCurType = new QLabel(this);
  lblCurType->setFrameShape(QFrame::Panel);
  lblCurType->setFrameShadow(QFrame::Sunken);
  lblCode = new QLabel(this);
  txtCode = new QLineEdit(this);
  lblName = new QLabel(this);
  txtName = new QLineEdit(this);
  cmdOK = new QPushButton(this);
  cmdCancel = new QPushButton(this);
  place(lblType, 4095, 600, 3000, 255);
  place(lblCurType, 4095, 900, 3060, 315);
  place(lblCode, 4095, 1455, 3000, 255);
  place(txtCode, 4095, 1740, 1800, 315);
  place(lblName, 4095, 2235, 3000, 255);
  place(txtName, 4095, 2520, 3060, 315);
  place(cmdOK, 4095, 3180, 1455, 375);
  place(cmdCancel, 5700, 3180, 1455, 375);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 5; ++i) {
    panels[i] = new QLabel(StatusBar1);
    StatusBar1->addWidget(panels[i], i == 2 ? 2 : 1);
  }
  place(StatusBar1, 0, 5010, 7215, 390);

  installKeyLen(txtCode, kCodeBytes, true);
  installKeyLen(txtName, 0, false);
  lblType->installEventFilter(this);

  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(cmdItem, &QPushButton::clicked, this, &frmBrief2::cmdItem_Click);
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAction_Click(Add); });
  connect(cmdModify, &QPushButton::clicked, this, [this] { cmdAction_Click(Modify); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdAction_Click(Delete); });
  connect(cmdPrint, &QPushButton::clicked, this, &frmBrief2::cmdPrint_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmBrief2::cmdExit_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmBrief2::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmBrief2::cmdCancel_Click);
  connect(TreeView1, &ui::KeyedTree::nodeClicked, this, &frmBrief2::TreeView1_NodeClick);
  connect(TreeView1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { TreeView1_DblClick(); });
  trackInput();
}

frmBrief2::~frmBrief2() = default;

bool frmBrief2::eventFilter(QObject* watched, QEvent* event) {
  // The type label acts as the types button.
  if (watched == lblType && event->type() == QEvent::MouseButtonRelease) {
    cmdItem_Click();
    return true;
  }
  return ui::Form::eventFilter(watched, event);
}

QString frmBrief2::placeholder() const { return getResText(4) + u'-' + getResText(5); }

void frmBrief2::setCaptions() {
  setWindowTitle(getResText(6) + getResText(53));
  cmdItem->setText(getResText(2) + getResText(53) + QStringLiteral("(&I)"));
  cmdAdd->setText(getResText(10) + QStringLiteral("(&A)"));
  cmdModify->setText(getResText(11) + QStringLiteral("(&C)"));
  cmdDelete->setText(getResText(12) + QStringLiteral("(&D)"));
  cmdPrint->setText(getResText(16) + QStringLiteral("(&P)"));
  cmdExit->setText(getResText(13) + QStringLiteral(">>"));
  cmdOK->setText(getResText(14) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(15) + QStringLiteral(">>"));
  lblType->setText(getResText(2) + u':');
  lblCode->setText(getResText(7) + u':');
  lblName->setText(getResText(8) + u':');
  setCurrentType(placeholder());
}

void frmBrief2::fillStatusBar() {
  const BriefRecord& r = record();
  panels[0]->setText(getResText(1) + QStringLiteral(": ") + r.UserName);
  panels[1]->clear();
  panels[2]->setText(r.Zorvik + u' ' + getResText(202));
  const QDate today = QDate::currentDate();
  panels[3]->setText(vb::Format(vb::Variant(today), QStringLiteral("Short Date")));
  panels[4]->setText(getResText(90 + today.dayOfWeek() % 7));
}

void frmBrief2::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();

  BriefRecord& r = record();
  shortForm_ = r.myBriefType != kAllTypes && r.PassOK == 1;
  r.PassOK = 0;

  fillStatusBar();
  setBriefImages(*TreeView1);
  setMode(Browse, nullptr);
  if (!openBriefConnection(conn_)) {
    briefMsgBox(getResText(87), ui::vbExclamation, windowTitle());
    return;
  }
  fillTree();
}

void frmBrief2::Form_Unload(int&) {
  if (conn_ && conn_->isOpen()) conn_->close();
}

void frmBrief2::setCurrentType(const QString& text) {
  curType_ = text;
  const int tab = int(text.indexOf(kTab));
  const QString shown = tab < 0 || isNumberCode(text.left(tab)) ? text : text.mid(tab + 1);
  lblCurType->setText(QString(shown).replace(kTab, QStringLiteral("  ")));
}

QString frmBrief2::currentType() const {
  const int tab = int(curType_.indexOf(kTab));
  return tab < 0 ? curType_ : curType_.left(tab);
}

QString frmBrief2::typeOfNode(const QString& key) const {
  const QString text = TreeView1->nodeText(key);
  return text.contains(kTab) ? text : key.mid(1) + kTab + text;
}

QString frmBrief2::codeKey(const QString& type, const QString& code) const {
  return shortForm_ ? QStringLiteral("C") + code : QStringLiteral("C") + vb::Trim(type) + code;
}

QString frmBrief2::codeText(const QString& code, const QString& name) const {
  return shortForm_ ? name : code + kTab + name;
}

void frmBrief2::fillTree() {
  if (!conn_ || !conn_->isOpen()) return;
  try {
    const QString type = record().myBriefType;
    if (type == kAllTypes) {
      getBriefListDetail(*conn_, *TreeView1);
      setKeyLenLimit(txtName, briefNameSize(*conn_));
    } else {
      fillOneType(type);
    }
  } catch (const db::Error& e) {
    reportDbError("fillTree", e, windowTitle());
  }
}

void frmBrief2::fillOneType(const QString& type) {
  const BriefTypeRow row = openBriefType(*conn_, type);
  protected_ = row.enabled == 1;
  cmdAdd->setEnabled(!protected_);
  cmdModify->setEnabled(!protected_);
  cmdDelete->setEnabled(!protected_);

  const QString& name = row.name;
  setCurrentType(type + kTab + name);
  setWindowTitle(name);
  lblName->setText(name + u':');

  TreeView1->clearNodes();
  const QString typeKey = QStringLiteral("B") + vb::Trim(type);
  (void)TreeView1->add({}, typeKey, shortForm_ ? name : typeNodeText(type, name), QStringLiteral("clsdfold"),
                       QStringLiteral("openfold"));
  TreeView1->setNodeExpanded(typeKey, true);

  db::Recordset rs = conn_->open(
      QStringLiteral("select * from BriefDetail Where BriefType=? Order by BriefType,BriefCode"), {type});
  setKeyLenLimit(txtName, rs.field(QStringLiteral("BriefName")).definedSize);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString code = rs[QStringLiteral("BriefCode")].toString();
    // A key already in the tree has no second node.
    (void)TreeView1->add(typeKey, codeKey(type, code), codeText(code, rs[QStringLiteral("BriefName")].toString()),
                         QStringLiteral("leaf"), QStringLiteral("leaf2"));
  }
}

void frmBrief2::getBriefListDetail(db::Connection& conn, ui::KeyedTree& tree) {
  db::Recordset types = conn.open(QStringLiteral("select * from Brief Order by BriefType"));
  // All codes in one read, filtered type by type.
  db::Recordset codes = conn.open(QStringLiteral("select * from BriefDetail Order by BriefType,BriefCode"));
  tree.clearNodes();
  (void)tree.add({}, QStringLiteral("A"), getResText(2) + getResText(50), QStringLiteral("mycomp"));
  tree.setNodeExpanded(QStringLiteral("A"), true);
  for (; !types.EOF_(); types.MoveNext()) {
    const QString type = types[QStringLiteral("BriefType")].toString();
    const QString typeKey = QStringLiteral("B") + vb::Trim(type);
    if (!tree.add(QStringLiteral("A"), typeKey, typeNodeText(type, types[QStringLiteral("BriefTypeName")].toString()),
                  QStringLiteral("clsdfold"), QStringLiteral("openfold")))
      continue;
    codes.setFilter(QStringLiteral("BriefType='") + QString(type).replace(u'\'', QStringLiteral("''")) +
                    QStringLiteral("'"));
    for (; !codes.EOF_(); codes.MoveNext()) {
      const QString code = codes[QStringLiteral("BriefCode")].toString();
      (void)tree.add(typeKey, QStringLiteral("C") + vb::Trim(type) + code,
                     code + kTab + codes[QStringLiteral("BriefName")].toString(), QStringLiteral("leaf"),
                     QStringLiteral("leaf2"));
    }
  }
}

void frmBrief2::TreeView1_NodeClick(const QString& key) {
  if (key.startsWith(u'B')) {
    if (shortForm_) return;
    const QString text = typeOfNode(key);
    if (curType_ == text) return;
    if (!confirmDropInput()) {
      TreeView1->select(shownKey_);
      return;
    }
    shownKey_ = key;
    setCurrentType(text);
    txtCode->clear();
    txtName->clear();
    selCode_.clear();
    selName_.clear();
    setInputSaved();
  } else if (key.startsWith(u'C')) {
    // Another code replaces the one being typed.
    if (!confirmDropInput()) {
      TreeView1->select(shownKey_);
      return;
    }
    shownKey_ = key;
    if (record().myBriefType == kAllTypes) setCurrentType(typeOfNode(TreeView1->parentKey(key)));
    const QString text = TreeView1->nodeText(key);
    const int tab = int(text.indexOf(kTab));
    txtCode->setText(tab < 0 ? key.mid(1) : text.left(tab));
    txtName->setText(tab < 0 ? text : text.mid(tab + 1));
    selCode_ = txtCode->text();
    selName_ = txtName->text();
    setInputSaved();
  }
}

void frmBrief2::TreeView1_DblClick() {
  BriefRecord& r = record();
  r.BriefCode = txtCode->text();
  r.BriefName = txtName->text();
  if (mode_ == Browse) unload();
}

void frmBrief2::setMode(int mode, QPushButton* pressed) {
  mode_ = mode;
  const bool browse = mode == Browse;
  cmdOK->setText(browse ? getResText(14) : pressed->text());
  cmdOK->setEnabled(!browse);
  cmdCancel->setEnabled(!browse);
  setCancelButton(browse ? cmdExit : cmdCancel);
  txtCode->setEnabled(mode == Add || mode == Modify);
  txtName->setEnabled(mode == Add || mode == Modify);
  // Codes of a fixed type shown alone can never be changed here.
  const bool actions = browse && !(protected_ && record().myBriefType != kAllTypes);
  cmdAdd->setEnabled(actions);
  cmdModify->setEnabled(actions);
  cmdDelete->setEnabled(actions);
  cmdPrint->setEnabled(browse);
  cmdExit->setEnabled(browse);
}

void frmBrief2::cmdAction_Click(int mode) {
  QPushButton* pressed = mode == Add ? cmdAdd : mode == Modify ? cmdModify : cmdDelete;
  setMode(mode, pressed);
  // A deletion holds nothing typed: 是 must never delete.
  trackInput(mode != Delete);
  setInputSaved();
  if (mode != Delete) txtCode->setFocus();
}

void frmBrief2::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput();
  setMode(Browse, nullptr);
}

void frmBrief2::cmdOK_Click() {
  const QString title = windowTitle();
  const QString type = currentType();
  if (curType_.isEmpty() || (mode_ == Add && curType_ == placeholder())) {
    briefMsgBox(getResText(62) + u'[' + getResText(2) + QStringLiteral("] !"), ui::vbExclamation, title);
    return;
  }
  if (vb::Trim(txtCode->text()).isEmpty() || vb::Trim(txtName->text()).isEmpty()) {
    briefMsgBox(u'[' + getResText(7) + QStringLiteral("]/[") + getResText(8) + u']' + getResText(69),
                ui::vbExclamation, title);
    return;
  }
  // Whatever the boxes let in, a code is a number of at most 8 bytes and a name fits its column.
  if (mode_ != Delete) {
    if (!fitsBox(txtCode->text(), kCodeBytes, true)) {
      briefMsgBox(u'[' + getResText(7) + u']' + getResText(70), ui::vbExclamation, title);
      return;
    }
    if (!fitsBox(txtName->text(), keyLenLimit(txtName))) {
      briefMsgBox(u'[' + getResText(8) + u']' + getResText(70), ui::vbExclamation, title);
      return;
    }
  }
  try {
    if (mode_ == Modify || mode_ == Delete) {
      const BriefTypeRow row = readBriefType(*conn_, type);
      if (!row.found) {
        briefMsgBox(u'[' + getResText(4) + u']' + getResText(67), ui::vbExclamation, title);
        return;
      }
      if (row.enabled == 1) {
        briefMsgBox(getResText(68), ui::vbExclamation, title);
        return;
      }
    }
    if (mode_ == Add) confirmAdd(type);
    else if (mode_ == Modify) confirmModify(type);
    else if (mode_ == Delete) confirmDelete(type);
  } catch (const db::Error& e) {
    reportDbError("cmdOK_Click", e, title);
  }
}

void frmBrief2::confirmAdd(const QString& type) {
  const QString title = windowTitle();
  const QString code = txtCode->text(), name = txtName->text();
  const auto exists = [&] {
    briefMsgBox(u'[' + getResText(7) + QStringLiteral("]/[") + getResText(8) + u']' + getResText(66),
                ui::vbExclamation, title);
    closingStep();
  };
  if (briefCodeExists(*conn_, type, code)) {
    exists();
    return;
  }
  if (briefMsgBox(getResText(14) + getResText(10) + getResText(6) + QStringLiteral(" [") + code + u' ' + name +
                      QStringLiteral("] ?"),
                  ui::vbQuestion + ui::vbOKCancel, title) == ui::vbOK) {
    try {
      insertBriefCode(*conn_, type, code, name);
    } catch (const db::Error&) {
      // Another station stored the code after the check above: say what the check says.
      if (!briefCodeExists(*conn_, type, code)) throw;
      exists();
      return;
    }
    setInputSaved();
    briefMsgBox(getResText(6) + getResText(10) + getResText(71), ui::vbInformation, title);
    (void)TreeView1->add(QStringLiteral("B") + vb::Trim(type), codeKey(type, code), codeText(code, name),
                         QStringLiteral("leaf"), QStringLiteral("leaf2"));
    txtCode->clear();
    txtName->clear();
    txtCode->setFocus();
  }
  closingStep();
}

void frmBrief2::confirmModify(const QString& type) {
  const QString title = windowTitle();
  const QString code = txtCode->text(), name = txtName->text();
  if (vb::Trim(name).isEmpty() || selName_.isEmpty()) return;
  const auto inUse = [&] {
    briefMsgBox(u'[' + code + QStringLiteral("]: ") + getResText(72), ui::vbExclamation, title);
  };
  if (code != selCode_ && briefCodeExists(*conn_, type, code)) {
    inUse();
    return;
  }
  if (!briefCodeExists(*conn_, type, selCode_)) {
    briefMsgBox(getResText(6) + getResText(67), ui::vbExclamation, title);
    closingStep();
    return;
  }
  if (briefMsgBox(getResText(14) + getResText(11) + getResText(6) + QStringLiteral(" [") + selCode_ + u' ' +
                      selName_ + QStringLiteral("] ?"),
                  ui::vbQuestion + ui::vbOKCancel, title) != ui::vbOK)
    return;
  try {
    updateBriefCode(*conn_, type, selCode_, code, name);
  } catch (const db::Error&) {
    if (code == selCode_ || !briefCodeExists(*conn_, type, code)) throw;
    inUse();
    return;
  }
  setInputSaved();
  briefMsgBox(getResText(6) + getResText(11) + getResText(71), ui::vbInformation, title);

  const QString oldKey = codeKey(type, selCode_);
  if (code != selCode_ && TreeView1->contains(oldKey)) {
    // The node takes its new key; it moves to the end of its type.
    const QString parent = TreeView1->parentKey(oldKey);
    TreeView1->remove(oldKey);
    (void)TreeView1->add(parent, codeKey(type, code), codeText(code, name), QStringLiteral("leaf"),
                         QStringLiteral("leaf2"));
  } else {
    TreeView1->setNodeText(oldKey, codeText(code, name));
  }
  TreeView1->select(codeKey(type, code));
  shownKey_ = codeKey(type, code);
  TreeView1->setFocus();
  closingStep();
}

void frmBrief2::confirmDelete(const QString& type) {
  const QString title = windowTitle();
  if (briefMsgBox(getResText(14) + getResText(12) + getResText(6) + QStringLiteral(" [") + selCode_ + u' ' +
                      selName_ + QStringLiteral("] ?"),
                  ui::vbQuestion + ui::vbOKCancel, title) == ui::vbOK) {
    deleteBriefCode(*conn_, type, selCode_);
    briefMsgBox(getResText(6) + getResText(12) + getResText(71), ui::vbInformation, title);
    takeCodeNode(codeKey(type, selCode_));
    TreeView1->setFocus();
  }
  closingStep();
}

void frmBrief2::takeCodeNode(const QString& key) {
  if (!TreeView1->contains(key)) return;
  // The neighbour before it, else after it, else its type becomes the selected node.
  const QStringList siblings = TreeView1->siblingKeys(key);
  const int at = int(siblings.indexOf(key));
  const QString next = at > 0 ? siblings[at - 1]
                       : at + 1 < siblings.size() ? siblings[at + 1]
                                                  : TreeView1->parentKey(key);
  TreeView1->select(next);
  TreeView1->remove(key);
  if (next.startsWith(u'C')) {
    const QString text = TreeView1->nodeText(next);
    const int tab = int(text.indexOf(kTab));
    txtCode->setText(tab < 0 ? next.mid(1) : text.left(tab));
    txtName->setText(tab < 0 ? text : text.mid(tab + 1));
  } else {
    txtCode->clear();
    txtName->clear();
  }
}

void frmBrief2::closingStep() {
  selCode_ = txtCode->text();
  selName_ = txtName->text();
  record().PassOK = 1;
}

void frmBrief2::cmdItem_Click() {
  BriefRecord& r = record();
  const QString remembered = r.myBriefType;
  {
    frmBrief1 types;
    ui::showModal(types);
  }
  r.myBriefType = remembered;
  fillTree();
}

void frmBrief2::cmdPrint_Click() {
  if (const TreePrinter& print = treePrinter()) print(*TreeView1, windowTitle(), record().Language);
}

bool frmBrief2::saveTypedInput() {
  cmdOK_Click();
  return !ui::Form::hasUnsavedInput();
}

void frmBrief2::cmdExit_Click() {
  if (!confirmDropInput()) return;
  BriefRecord& r = record();
  r.BriefCode.clear();
  r.BriefName.clear();
  unload();
}

}  // namespace zk_Brief
