/*
 * Runs the modal window that lists, adds, changes and deletes warehouses in tVUD_Ck. Form_Load
 * puts it into browse mode, fillCkTree draws the filtered rows as a tree, and a node click sends
 * the warehouse's name to loadCk, which fills the record page. cmdAction opens one of three edit
 * modes in ckMode; cmdConfirm_Click checks the input and writes according to that mode, and
 * endEdit returns to browsing. oldCode and oldName tie an edit to the stored row whatever is typed
 * meanwhile. On closing, the name in the record page goes into the shared vud().OldName.
 */
#include "zk_Vud_Ocx/frmCk.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudCk.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <cstdio>
#include <functional>
#include <QComboBox>
#include <QFocusEvent>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>

namespace zk_Vud_Ocx {

namespace {

// Also the offset at which mid(kPad) takes the name back out of a node's text, so both sides must
// use the same width.
constexpr int kPad = 15;  // code width before the name in the tree

// Paints a 16 by 16 house; the roof colour tells the kind, and a yellow wall the selected state.
QIcon storeIcon(const QColor& roof, bool selected) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(roof);
  p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(8, 1), QPoint(15, 7)}));
  p.setBrush(selected ? QColor(255, 230, 120) : QColor(220, 220, 220));
  p.drawRect(3, 7, 10, 8);
  return QIcon(pm);
}

// Each kind goes in twice, plain and with a 2 behind its name for the selected picture, e.g.
// storeLs and storeLs2. fillCkTree builds the second name by the same rule.
ui::ImageList imlSmall() {
  ui::ImageList l = ui::ImageList::standard();
  const std::pair<const char*, QColor> kinds[] = {{"store", QColor(200, 60, 60)},
                                                  {"storeLs", QColor(60, 160, 60)},
                                                  {"storeDx", QColor(60, 90, 200)},
                                                  {"storeSc", QColor(200, 140, 40)},
                                                  {"stopUse", QColor(130, 130, 130)}};
  for (const auto& [name, colour] : kinds) {
    l.add(QString::fromLatin1(name), storeIcon(colour, false));
    l.add(QString::fromLatin1(name) + QLatin1Char('2'), storeIcon(colour, true));
  }
  return l;
}

// The last argument also cuts longer text, so whatever is appended starts exactly at width: a name
// of 90 characters still leaves the ID at position 80.
QString padded(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

// NULL and empty count as 0 and other values by the number in their text, so the result is 0 or 1.
int16_t flagOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : int16_t(vb::Val(v.toString()) != 0); }

}  // namespace

// Builds the controls at fixed places and connects them last, so the start values set here run
// none of the handlers. The captions of the action bar and the window title follow in Form_Load.
frmCk::frmCk(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmCk"));
  // No close box: the window is left by 退出>>, which hands the name back.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFixedSizeTw(6600, 6300);
  trackInput();
  const int16_t language = vud().Language;

  cmdAdd = new QPushButton(this);
  cmdChange = new QPushButton(this);
  cmdDelete = new QPushButton(this);
  cmdClose = new QPushButton(this);
  QPushButton* bar[] = {cmdAdd, cmdChange, cmdDelete, cmdClose};
  for (int i = 0; i < 4; ++i) place(bar[i], 120 + i * 1320, 90, 1200, 375);

  // addTab makes the tab widget the owner of each page, so the pages need no parent of their own.
  // The other methods address them by index: 0 tree, 1 record, 2 filter.
  SSTab1 = new QTabWidget(this);
  place(SSTab1, 60, 570, 6480, 5640);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  SSTab1->addTab(page0, QStringLiteral("仓库列表"));
  SSTab1->addTab(page1, QStringLiteral("仓库信息"));
  SSTab1->addTab(page2, QStringLiteral("条件查询"));

  tvwStore = new ui::KeyedTree(page0);
  tvwStore->setImageList(imlSmall());
  tvwStore->setHeaderHidden(true);
  ui::place(tvwStore, 120, 120, 6180, 4560);
  ChkNoCodeList = new QCheckBox(QStringLiteral("不显示编号"), page0);
  ChkNoCodeList->setChecked(true);
  ui::place(ChkNoCodeList, 120, 4740, 2400, 315);

  fraAction = new QGroupBox(page1);
  ui::place(fraAction, 120, 60, 6180, 4380);
  auto label = [&](QWidget* parent, int top) {
    auto* l = new QLabel(parent);
    ui::place(l, 180, top + 30, 900, 255);
    return l;
  };
  auto* lblCode = label(fraAction, 240);
  auto* lblName = label(fraAction, 660);
  auto* lblMemo = label(fraAction, 1080);
  lblCode->setText(getResText(2));
  lblName->setText(getResText(3));
  lblMemo->setText(getResText(11));
  txtCompCode = new QLineEdit(fraAction);
  txtCompName = new QLineEdit(fraAction);
  txtOthers = new QLineEdit(fraAction);
  ui::place(txtCompCode, 1140, 240, 2400, 315);
  ui::place(txtCompName, 1140, 660, 2400, 315);
  ui::place(txtOthers, 1140, 1080, 4800, 315);
  limitKeys(txtCompCode, 12, false, language);
  limitKeys(txtCompName, 20, false, language);
  limitKeys(txtOthers, 30, false, language);
  chkZb = new QCheckBox(QStringLiteral("总部仓库 (期初/入库/出库/调库)"), fraAction);
  chkLs = new QCheckBox(QStringLiteral("零售仓库 (零售单--直接入帐)"), fraAction);
  chkDx = new QCheckBox(QStringLiteral("代销仓库 (代销发货单/结算单)"), fraAction);
  chkSc = new QCheckBox(QStringLiteral("生产仓库 (生产组装单/拆分单)"), fraAction);
  ui::place(chkZb, 180, 1560, 5700, 315);
  ui::place(chkLs, 180, 1920, 5700, 315);
  lblZh = new QLabel(QStringLiteral("入帐帐户"), fraAction);
  ui::place(lblZh, 480, 2310, 900, 255);
  cboZhList = new QComboBox(fraAction);
  ui::place(cboZhList, 1440, 2280, 4500, 315);
  ui::place(chkDx, 180, 2700, 5700, 315);
  lblGYS = new QLabel(QStringLiteral("代销商"), fraAction);
  ui::place(lblGYS, 480, 3090, 900, 255);
  txtKhSeek = new QLineEdit(fraAction);
  txtKhSeek->setMaxLength(30);
  ui::place(txtKhSeek, 1440, 3060, 1200, 315);
  cboKhList = new QComboBox(fraAction);
  ui::place(cboKhList, 2700, 3060, 3240, 315);
  ui::place(chkSc, 180, 3480, 5700, 315);
  // kindRules is not connected yet, so this tick arranges nothing; the account and consignment
  // fields are hidden by hand to match it.
  chkZb->setChecked(true);
  lblZh->hide();
  cboZhList->hide();
  lblGYS->hide();
  txtKhSeek->hide();
  cboKhList->hide();

  chkStop = new QCheckBox(QStringLiteral("停用(&X)"), page1);
  ui::place(chkStop, 180, 4560, 1500, 315);
  cmdConfirm = new QPushButton(page1);
  cmdQuit = new QPushButton(getResText(9) + QStringLiteral(">>"), page1);
  ui::place(cmdConfirm, 3840, 4500, 1200, 375);
  ui::place(cmdQuit, 5100, 4500, 1200, 375);
  cmdConfirm->hide();
  cmdQuit->hide();

  const char* const options[] = {"显示所有仓库", "仅显示[总部仓库]", "仅显示[零售仓库]", "仅显示[代销仓库]",
                                 "仅显示[生产仓库]"};
  // Button 0 sets no condition; buttons 1 to 4 stand for the columns fCkType0 to fCkType3, so
  // their order is bound to fillCkTree.
  for (size_t i = 0; i < optSelect.size(); ++i) {
    optSelect[i] = new QRadioButton(QString::fromUtf8(options[i]), page2);
    ui::place(optSelect[i], 360, 240 + int(i) * 390, 3000, 315);
  }
  optSelect[0]->setChecked(true);
  chkStopList = new QCheckBox(QStringLiteral("显示[停用仓库]"), page2);
  chkStopList->setChecked(true);
  ui::place(chkStopList, 360, 2280, 3000, 315);
  chkCode2 = new QCheckBox(QStringLiteral("仓库编号："), page2);
  chkName2 = new QCheckBox(QStringLiteral("仓库名称："), page2);
  ui::place(chkCode2, 360, 2760, 1500, 315);
  ui::place(chkName2, 360, 3180, 1500, 315);
  txtCode2 = new QLineEdit(page2);
  txtName2 = new QLineEdit(page2);
  txtCode2->setMaxLength(12);
  txtName2->setMaxLength(12);
  ui::place(txtCode2, 1920, 2760, 2400, 315);
  ui::place(txtName2, 1920, 3180, 2400, 315);
  cmdList = new QPushButton(QStringLiteral("查询(&Q)"), page2);
  ui::place(cmdList, 4800, 4500, 1200, 375);

  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAction(1); });
  connect(cmdChange, &QPushButton::clicked, this, [this] { cmdAction(2); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdAction(3); });
  connect(cmdClose, &QPushButton::clicked, this, &frmCk::cmdClose_Click);
  connect(cmdConfirm, &QPushButton::clicked, this, &frmCk::cmdConfirm_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmCk::cmdQuit_Click);
  connect(cmdList, &QPushButton::clicked, this, &frmCk::cmdList_Click);
  // The node texts depend on this box, so the tree is filled again at once. tvwStore_NodeClick
  // reads the same box to know where the name starts.
  connect(ChkNoCodeList, &QCheckBox::clicked, this, [this] { guarded(this, "frmCk", [this] { fillCkTree(); }); });
  connect(tvwStore, &ui::KeyedTree::nodeClicked, this, &frmCk::tvwStore_NodeClick);
  connect(tvwStore, &ui::KeyedTree::nodeDoubleClicked, this, &frmCk::tvwStore_DblClick);
  // Unlike clicked, toggled also fires when code changes a box, so the rules hold during loadCk
  // and clearCk too.
  for (QCheckBox* box : {chkZb, chkLs, chkDx, chkSc})
    connect(box, &QCheckBox::toggled, this, [this, box] { kindRules(box); });
  connect(txtKhSeek, &QLineEdit::returnPressed, this, &frmCk::txtKhSeek_Enter);
  connect(cboKhList, &QComboBox::currentIndexChanged, this, &frmCk::cboKhList_Click);
  connect(chkCode2, &QCheckBox::clicked, this, [this](bool on) {
    if (on) txtCode2->setFocus();
  });
  connect(chkName2, &QCheckBox::clicked, this, [this](bool on) {
    if (on) txtName2->setFocus();
  });
  for (QLineEdit* box : {txtCompCode, txtCompName, txtCode2, txtName2}) box->installEventFilter(this);
  // The list's filter and the supplier search are no part of a warehouse's record.
  for (QWidget* w : std::initializer_list<QWidget*>{txtCode2, txtName2, chkCode2, chkName2, chkStopList, txtKhSeek,
                                                    ChkNoCodeList})
    ignoreInput(w);
  for (QRadioButton* o : optSelect) ignoreInput(o);
  for (QLineEdit* box : {txtCompCode, txtCompName, txtCode2, txtName2})
    connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  // Enter in the last box moves on to the confirm button without pressing it, and does nothing
  // while browsing, when that button is hidden.
  connect(txtOthers, &QLineEdit::returnPressed, this, [this] {
    if (cmdConfirm->isVisible() && cmdConfirm->isEnabled()) cmdConfirm->setFocus();
  });
}

// Sets the captions, starts in browse mode and fills the lists before the record: loadCk looks up
// the account in cboZhList, so that list has to be complete first.
void frmCk::Form_Load() {
  setWindowTitle(getResText(12) + getResText(14));
  cmdAdd->setText(getResText(4) + QStringLiteral("(&A)"));
  cmdChange->setText(getResText(5) + QStringLiteral("(&C)"));
  cmdDelete->setText(getResText(6) + QStringLiteral("(&D)"));
  cmdClose->setText(getResText(7) + QStringLiteral(">>"));
  setCancelButton(cmdClose);
  endEdit();
  // The account's key, so that the approval books to exactly the account chosen here.
  VudRecord& r = vud();
  // Drops everything up to and including the first tab: 12, a tab and Main leave Main. A name
  // without a tab stays whole.
  if (const qsizetype tab = r.OldName.indexOf(QLatin1Char('\t')); tab >= 0) r.OldName = r.OldName.mid(tab + 1);
  guarded(this, "frmCk", [&] {
    fillCombo(QStringLiteral("SELECT compname, fID FROM tAccounts ORDER BY ") +
                  vudConn().dialect().orderBy(QStringLiteral("CompCode")),
              *cboZhList, 80, true);
    // Filling an empty combo selects its first item. Without this reset a retail warehouse could
    // be saved with an account nobody chose, because cmdConfirm_Click takes a negative index as no
    // choice.
    cboZhList->setCurrentIndex(-1);
    fillCkTree();
    SSTab1->setCurrentIndex(0);
    // An empty name must not reach loadCk here, since it would load the first warehouse by code.
    if (!r.OldName.isEmpty()) loadCk(r.OldName);
  });
}

// Rebuilds the tree from the settings of the filter page. The rows arrive sorted by code, which
// lets each row find its parent by looking back from the row before it; another sort order would
// break the nesting.
void frmCk::fillCkTree() {
  ui::WaitCursor wait;
  const db::Dialect& d = vudConn().dialect();
  QString sql = QStringLiteral("SELECT * FROM tVUD_Ck");
  // Both branches leave a WHERE in place, so each later condition can start with AND.
  sql += chkStopList->isChecked() ? QStringLiteral(" WHERE 1=1") : QStringLiteral(" WHERE fCkFlag=0");
  for (int i = 1; i < 5; ++i)
    if (optSelect[size_t(i)]->isChecked()) sql += QStringLiteral(" AND fCkType%1=1").arg(i - 1);
  // Values are pushed in the order in which their conditions join the text, because parameters are
  // matched by position.
  db::Params params;
  if (chkCode2->isChecked()) {
    sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("fCkCode"));
    params.push_back(shared::getLikePattern(txtCode2->text()));
  }
  if (chkName2->isChecked()) {
    sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("fCkName"));
    params.push_back(shared::getLikePattern(txtName2->text()));
  }
  sql += QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCkCode"));
  db::Recordset rs = vudConn().open(sql, params);

  // The old nodes go only after the query has opened; if it throws, the previous tree is still
  // there.
  tvwStore->clearNodes();
  (void)tvwStore->add({}, QStringLiteral("C"), vud().CompName, QStringLiteral("mycomp"), QStringLiteral("mycomp"));
  const bool showCodes = !ChkNoCodeList->isChecked();
  QString prevCode;
  QString lastKey;
  bool first = true;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString code = rs[QStringLiteral("fCkCode")].toString();
    const QString name = rs[QStringLiteral("fCkName")].toString();
    const QString text = showCodes ? padded(code, kPad) + name : name;
    QString image;
    // Being out of use outranks the kind, and of several kinds the first one set decides. A row
    // with no kind set gets the storeSc picture.
    if (flagOf(rs[QStringLiteral("fCkFlag")])) image = QStringLiteral("stopUse");
    else if (flagOf(rs[QStringLiteral("fCkType0")])) image = QStringLiteral("store");
    else if (flagOf(rs[QStringLiteral("fCkType1")])) image = QStringLiteral("storeLs");
    else if (flagOf(rs[QStringLiteral("fCkType2")])) image = QStringLiteral("storeDx");
    else image = QStringLiteral("storeSc");
    // The parent is the nearest earlier node whose code begins this code.
    QString parent = QStringLiteral("C");
    // Climbs from the previous node until a code is found that begins the current one. After 01
    // and 0101, the code 0102 stops at 01. The code 02 then fails against 0102 and 01 and ends at
    // the root, whose code is empty and so begins everything.
    if (!first) {
      QString p = prevCode;
      QString n = lastKey;
      while (!n.isEmpty() && !code.startsWith(p)) {
        n = tvwStore->parentKey(n);
        // A key is the letter C plus the code, so cutting one character yields the code, and the
        // root's key yields an empty one.
        p = n.mid(1);
      }
      parent = n.isEmpty() ? QStringLiteral("C") : QStringLiteral("C") + p;
    }
    QString key = QStringLiteral("C") + code;
    // If add refuses the key, for instance because two rows carry the same code, the row still
    // gets a node: directly under the root, with a random number as its key. Its text still holds
    // the name, which is what a click loads by.
    if (!tvwStore->add(parent, key, text, image, image + QLatin1Char('2'))) {
      auto* rng = QRandomGenerator::global();
      do key = QStringLiteral("C") + QString::number(rng->bounded(100000));
      while (tvwStore->contains(key));
      (void)tvwStore->add(QStringLiteral("C"), key, text, image, image + QLatin1Char('2'));
    }
    first = false;
    // This is the real code even after a random key, so a following row that begins with it is
    // still hung under the node of that code.
    prevCode = code;
    lastKey = key;
  }
  // Opens the whole tree and selects the warehouse named in vud().OldName. With codes shown, the
  // name is cut out from position 15 before the comparison.
  for (const QString& k : tvwStore->keys()) {
    tvwStore->setNodeExpanded(k, true);
    const QString t = tvwStore->nodeText(k);
    if (k != QStringLiteral("C") && !vud().OldName.isEmpty() && (showCodes ? t.mid(kPad) : t) == vud().OldName)
      tvwStore->select(k);
  }
  // When no node matched, the root is chosen, so there is a selection even for an empty register.
  if (tvwStore->selectedKey().isEmpty()) tvwStore->select(QStringLiteral("C"));
}

// Shows one warehouse in the record page. An empty name means the first by code, and a name with
// no row empties the page. The order of the assignments matters, because the kind boxes run
// kindRules as they change.
void frmCk::loadCk(const QString& name) {
  db::Recordset rs = name.isEmpty()
                         ? vudConn().open(QStringLiteral("SELECT * FROM tVUD_Ck ORDER BY ") +
                                          vudConn().dialect().orderBy(QStringLiteral("fCkCode")))
                         : vudConn().open(QStringLiteral("SELECT * FROM tVUD_Ck WHERE fCkName=?"), {name});
  if (rs.EOF_()) {
    clearCk();
    return;
  }
  txtCompCode->setText(rs[QStringLiteral("fCkCode")].toString());
  txtCompName->setText(rs[QStringLiteral("fCkName")].toString());
  txtOthers->setText(rs[QStringLiteral("fCkMemo")].toString());
  QCheckBox* kinds[] = {chkZb, chkLs, chkDx, chkSc};
  // chkZb goes first because ticking it clears the other three. With fCkType0 and fCkType1 both 1,
  // chkLs is ticked after it and both stay; the other way round chkLs would be lost.
  for (int i = 0; i < 4; ++i) kinds[i]->setChecked(flagOf(rs[QStringLiteral("fCkType%1").arg(i)]));
  // Has to follow the kind boxes, since unticking chkLs resets this list to -1.
  cboZhList->setCurrentIndex(getListIndexByID(*cboZhList, int32_t(vb::Val(rs[QStringLiteral("fZhID")].toString())), 81));
  chkStop->setChecked(flagOf(rs[QStringLiteral("fCkFlag")]));
  txtKhSeek->clear();
  cboKhList->clear();
  const int32_t kh = int32_t(vb::Val(rs[QStringLiteral("fKhID")].toString()));
  // The list receives just the stored customer, in the layout that cboKhList_Click and
  // cmdConfirm_Click read: the name in 80 characters, then the ID.
  if (chkDx->isChecked() && kh > 0) {
    const QString comp = getSqlValue(QStringLiteral("SELECT compname FROM cards WHERE fID=?"), {kh});
    // The first item of an empty combo becomes current by itself, so cboKhList_Click runs here and
    // can show its notice while a record is loading.
    cboKhList->addItem(padded(comp, 80) + QString::number(kh));
    cboKhList->setCurrentIndex(0);
  }
  // From here on these two stand for the stored row, in the checks for duplicates and in the calls
  // of changeCk and deleteCk.
  oldCode = txtCompCode->text();
  oldName = txtCompName->text();
}

// Empties the record page. With oldName empty, change and delete end in cmdConfirm_Click without a
// write until another warehouse is loaded.
void frmCk::clearCk() {
  txtCompName->clear();
  txtCompCode->clear();
  txtOthers->clear();
  oldCode.clear();
  oldName.clear();
  chkZb->setChecked(true);
  // chkZb and chkLs may both have been ticked. chkZb then does not change, sends no signal and
  // clears nothing, so the other boxes are unticked here.
  chkLs->setChecked(false);
  chkDx->setChecked(false);
  chkSc->setChecked(false);
  chkStop->setChecked(false);
  txtKhSeek->clear();
  cboKhList->setCurrentIndex(-1);
}

// Keeps the kinds compatible when one box changes. Consignment stands alone; retail and production
// can join the head-office kind if ticked after it, while ticking head office last clears them.
// Each box unticked here calls this method again, which hides that box's fields; the recursion
// ends because the rules never tick a box.
void frmCk::kindRules(QCheckBox* box) {
  const bool on = box->isChecked();
  if (box == chkZb && on) {
    chkLs->setChecked(false);
    chkDx->setChecked(false);
    chkSc->setChecked(false);
  } else if (box == chkLs) {
    // Giving up the retail kind also drops the account, so a later tick starts without one.
    if (on) chkDx->setChecked(false);
    else cboZhList->setCurrentIndex(-1);
    lblZh->setVisible(on);
    cboZhList->setVisible(on);
  } else if (box == chkDx) {
    if (on) {
      chkZb->setChecked(false);
      chkLs->setChecked(false);
      chkSc->setChecked(false);
    }
    lblGYS->setVisible(on);
    txtKhSeek->setVisible(on);
    cboKhList->setVisible(on);
  } else if (box == chkSc && on) {
    chkDx->setChecked(false);
  }
}

// Opens the record page in mode 1 add, 2 change or 3 delete, if the user has the right. Adding
// does not empty the boxes, so the record on show serves as the starting text.
void frmCk::cmdAction(int16_t mode) {
  // The actions' own rights of the warehouse function, at offsets 1 to 3.
  if (checkPower(QStringLiteral("mnuVudSysCk"), mode) == 0) return;
  ckMode = mode;
  QPushButton* pressed = mode == 1 ? cmdAdd : mode == 2 ? cmdChange : cmdDelete;
  cmdConfirm->setText(pressed->text());
  // Taken before the boxes become writable; cmdConfirm_Click compares with these values to see
  // whether the code or the name was altered.
  if (mode == 2) {
    oldCode = txtCompCode->text();
    oldName = txtCompName->text();
  }
  cmdConfirm->show();
  cmdQuit->show();
  cmdConfirm->setEnabled(true);
  cmdQuit->setEnabled(true);
  setCancelButton(cmdQuit);
  const bool editable = mode != 3;
  for (QLineEdit* box : {txtCompCode, txtCompName, txtOthers}) box->setReadOnly(!editable);
  // The bar stays locked until endEdit, so one action cannot start inside another.
  for (QPushButton* b : {cmdAdd, cmdChange, cmdDelete, cmdClose}) b->setEnabled(false);
  fraAction->setEnabled(true);
  SSTab1->setCurrentIndex(1);
  SSTab1->setTabEnabled(2, false);
  // A deletion holds nothing typed to keep: its 确定 is no save.
  trackInput(mode != 3);
  setInputSaved();
}

// Returns to browsing; Form_Load also uses it to set the first state. It leaves the record's texts
// as they are, so a caller that wants them emptied runs clearCk first.
void frmCk::endEdit() {
  cmdConfirm->hide();
  cmdQuit->hide();
  for (QLineEdit* box : {txtCompCode, txtCompName, txtOthers}) box->setReadOnly(true);
  for (QPushButton* b : {cmdAdd, cmdChange, cmdDelete, cmdClose}) b->setEnabled(true);
  setCancelButton(cmdClose);
  // reject and tvwStore_NodeClick read 0 as no edit under way.
  ckMode = 0;
  SSTab1->setCurrentIndex(0);
  SSTab1->setTabEnabled(2, true);
  fraAction->setEnabled(false);
  trackInput();
  setInputSaved();
}

// Brings the focus back to a box whose text refusesQuote rejects. The focus is still moving during
// this event, so setFocus waits for the event loop; with the box as context, the call lapses if
// the box is gone by then.
bool frmCk::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && e->type() == QEvent::FocusOut && refusesQuote(box, static_cast<QFocusEvent*>(e)))
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
  return ui::Form::eventFilter(watched, e);
}

// If confirmDropInput returns false, the edit stays open with everything typed.
void frmCk::cmdQuit_Click() {
  if (confirmDropInput()) endEdit();
}

// Runs the normal confirm step and tells whether it stored the row. stored_ is cleared first
// because the early returns of cmdConfirm_Click leave it untouched; a finished add or change sets
// it.
bool frmCk::saveTypedInput() {
  stored_ = false;
  cmdConfirm_Click();
  return stored_;
}

// Escape takes the same way as the buttons: while browsing it closes the window, during an edit it
// ends just the edit.
void frmCk::reject() {
  if (ckMode == 0) cmdClose_Click();
  else cmdQuit_Click();
}

// The name in the record page is the window's result, empty if no warehouse is shown. It has to be
// in the shared record before the window goes.
void frmCk::cmdClose_Click() {
  vud().OldName = txtCompName->text();
  unloadAsked();
}

void frmCk::cmdList_Click() {
  guarded(this, "frmCk", [this] { fillCkTree(); });
  SSTab1->setCurrentIndex(0);
}

// Loads the warehouse by the name shown in its node. The root is no warehouse and is ignored.
// During an edit confirmDropInput decides first, and a refusal leaves both edit and record alone.
void frmCk::tvwStore_NodeClick(const QString& key) {
  if (key == QStringLiteral("C") || key.isEmpty()) return;
  // Another warehouse in the panel ends the add or change under way.
  if (ckMode != 0) {
    if (!confirmDropInput()) return;
    endEdit();
  }
  const QString text = tvwStore->nodeText(key);
  // A node that reads 01, 13 blanks and Main yields Main from position 15.
  guarded(this, "frmCk", [&] { loadCk(ChkNoCodeList->isChecked() ? text : text.mid(kPad)); });
}

// This only turns the page; the record itself is loaded by tvwStore_NodeClick.
void frmCk::tvwStore_DblClick() {
  if (tvwStore->selectedKey() != QStringLiteral("C")) SSTab1->setCurrentIndex(1);
}

// Searches customers by the typed text and moves on to the list unless seekCustomer returns 0.
void frmCk::txtKhSeek_Enter() {
  if (!checkQuote(txtKhSeek->text())) return;
  guarded(this, "frmCk", [this] {
    if (seekCustomer(*cboKhList, txtKhSeek->text()) == 0)
      ui::MsgBox(QStringLiteral("未有符合条件的客户资料！"), ui::vbInformation);
    else
      cboKhList->setFocus();
  });
}

// Warns when the chosen customer is not of type 3 but keeps the choice. No selection, an item
// without an ID, and an empty or negative fType0 pass without a notice.
void frmCk::cboKhList_Click() {
  const int i = cboKhList->currentIndex();
  if (i < 0) return;
  const int32_t n = int32_t(vb::Val(cboKhList->itemText(i).mid(80)));
  if (n <= 0) return;
  const QString v = getSqlValue(QStringLiteral("SELECT fType0 FROM cards WHERE fID=?"), {n});
  if (v.isEmpty()) return;
  const double kind = vb::Val(v);
  if (kind >= 0 && kind != 3) ui::MsgBox(QStringLiteral("注意：该客户非“代销商”！"), ui::vbExclamation);
}

// Shows the reason and then puts the cursor into the box concerned, unless that box is disabled.
// It returns nothing, so a caller can show the message and leave in one statement.
void frmCk::refuse(const QString& text, QWidget* focus, bool titled) {
  ui::MsgBox(text, ui::vbExclamation, titled ? windowTitle() : QString());
  if (focus && focus->isEnabled()) focus->setFocus();
}

// One button serves all three modes. The checks of code, name, quotes and account run first in
// each of them, then ckMode picks the branch. A return before the write leaves the edit open, and
// a db::Error from the steps in the try block is shown at the end.
void frmCk::cmdConfirm_Click() {
  const QString code = txtCompCode->text(), name = txtCompName->text();
  const QString quote = QStringLiteral("'");
  if (code.trimmed().isEmpty())
    return refuse(getResText(29) + QStringLiteral("[") + getResText(2) + QStringLiteral("]!"), txtCompCode);
  if (name.trimmed().isEmpty())
    return refuse(getResText(29) + QStringLiteral("[") + getResText(3) + QStringLiteral("]"), txtCompName);
  if (code.contains(quote)) return refuse(QStringLiteral("[") + getResText(2) + QStringLiteral("]") + getResText(37), txtCompCode);
  if (name.contains(quote)) return refuse(QStringLiteral("[") + getResText(3) + QStringLiteral("]") + getResText(37), txtCompName);
  // A retail warehouse needs an account. An empty list means that none has been set up yet, which
  // calls for another message than an account not chosen.
  if (chkLs->isChecked() && cboZhList->currentIndex() < 0) {
    if (cboZhList->count() == 0) return refuse(QStringLiteral("请先设置公司内部帐户！"), nullptr, false);
    return refuse(QStringLiteral("请选择") + lblZh->text() + QStringLiteral("！"), nullptr, false);
  }
  // A warehouse has at least one kind; with none ticked it becomes a head-office one.
  if (!chkZb->isChecked() && !chkLs->isChecked() && !chkDx->isChecked() && !chkSc->isChecked()) chkZb->setChecked(true);

  CkRow row;
  row.code = code;
  row.name = name;
  row.memo = txtOthers->text();
  QCheckBox* kinds[] = {chkZb, chkLs, chkDx, chkSc};
  for (int i = 0; i < 4; ++i) row.type[i] = kinds[i]->isChecked() ? 1 : 0;
  row.flag = chkStop->isChecked() ? 1 : 0;
  // Each ID is taken only for the kind it belongs to, so a choice left behind in a hidden list is
  // not saved.
  if (chkLs->isChecked()) row.zhId = int32_t(vb::Val(cboZhList->currentText().mid(80)));
  if (chkDx->isChecked() && cboKhList->currentIndex() >= 0) row.khId = int32_t(vb::Val(cboKhList->currentText().mid(80)));

  db::Connection& c = vudConn();
  const QString title = windowTitle();
  const QString codeTaken = QStringLiteral("[") + getResText(2) + QStringLiteral("]") + getResText(38) + QStringLiteral(" !");
  const QString nameTaken = QStringLiteral("[") + getResText(3) + QStringLiteral("]") + getResText(32) + QStringLiteral(" !");
  // A count that fails refuses with the engine's word rather than passing.
  auto taken = [&](const char* column, const QString& value) {
    const int n =
        db::getTableCount(c, QStringLiteral("tVUD_Ck"), QString::fromLatin1(column) + QStringLiteral("=?"), {value});
    if (n < 0) throw db::Error(QStringLiteral("tVUD_Ck: ") + QString::fromLatin1(column));
    return n > 0;
  };
  try {
    if (ckMode == 1) {
      // Code and name each have to be unused, and both are looked up before the user is asked to
      // confirm.
      if (taken("fCkCode", code)) return refuse(codeTaken, nullptr);
      if (taken("fCkName", name)) return refuse(nameTaken, nullptr);
      if (ui::MsgBox(getResText(8) + getResText(4) + QStringLiteral(" [") + name + QStringLiteral("] ?"),
                     ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
        return;
      addCk(row);
      // Set as soon as the row is in, so an error while the tree is refilled does not make
      // saveTypedInput report that nothing was stored.
      stored_ = true;
      ui::MsgBox(getResText(4) + getResText(31) + QStringLiteral("!"), ui::vbInformation, title);
      // Adding stays open for the next warehouse. The texts are emptied while kind, account and
      // stop box keep their values, and setInputSaved at the end makes this the new starting
      // state.
      txtCompCode->setFocus();
      txtCompCode->clear();
      txtCompName->clear();
      txtOthers->clear();
      fillCkTree();
      setInputSaved();
    } else if (ckMode == 2) {
      if (oldName.isEmpty()) return;
      if (ui::MsgBox(QStringLiteral("[") + oldName + QStringLiteral("]") + getResText(41), ui::vbOKCancel | ui::vbQuestion,
                     title) != ui::vbOK)
        return;
      // Looked up only if altered: the row itself already holds its present name and code and
      // would count as taken.
      if (name != oldName && taken("fCkName", name)) return refuse(nameTaken, nullptr);
      if (code != oldCode && taken("fCkCode", code)) return refuse(codeTaken, nullptr);
      QString error;
      // oldName selects the row, since the new name is already in row. A false result with an
      // empty error ends without a message and leaves the edit open.
      if (!changeCk(row, oldName, &error)) {
        if (!error.isEmpty()) ui::MsgBox(title + QStringLiteral("错误：") + error, ui::vbExclamation, title);
        return;
      }
      stored_ = true;
      fillCkTree();
      // A deletion right after this finds its row by oldName, so the old values have to follow the
      // change.
      oldCode = code;
      oldName = name;
      endEdit();
    } else if (ckMode == 3) {
      if (oldName.isEmpty()) return;
      if (ui::MsgBox(getResText(42), ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK) return;
      // The right checked in cmdAction is not enough to delete: the user must also be the one
      // named in ZgName.
      if (vud().UserName != vud().ZgName) return refuse(getResText(43), nullptr);
      // The root is a node too, so a count of 2 means a single warehouse in the tree, and that one
      // is kept.
      if (tvwStore->nodeCount() <= 2) return refuse(QStringLiteral("不能够删除所有仓库。"), nullptr, false);
      if (ui::MsgBox(getResText(8) + getResText(6) + QStringLiteral(" [") + name + QStringLiteral("] ?"),
                     ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
        return;
      // 1 means deleted, 0 that the warehouse is in use and stays, and other results an error.
      // oldName is passed because it is the name the row was loaded by.
      const int done = deleteCk(oldName);
      if (done == 1) {
        ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("] ") + getResText(6) + getResText(31) + QStringLiteral("!"),
                   ui::vbInformation, title);
        // Emptied before endEdit, so that the blank page is what endEdit marks as saved.
        clearCk();
        fillCkTree();
        endEdit();
      } else if (done == 0) {
        ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("]：该仓库已经投入使用，不可删除。请选择“仓库停用”！"),
                   ui::vbInformation, title);
      } else {
        ui::MsgBox(QStringLiteral("系统数据错误，操作已经取消！"), ui::vbExclamation, title);
      }
    }
  } catch (const db::Error& e) {
    ui::MsgBox(title + QStringLiteral("错误：") + e.message(), ui::vbExclamation, title);
  }
}

// The request is not read, as this window takes its starting name from vud().OldName. The form is
// a local object and is gone once showModal returns.
void openCkWindow(const WindowRequest&) {
  frmCk f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
