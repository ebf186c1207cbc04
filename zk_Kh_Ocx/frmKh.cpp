// The card window: its controls and pages, the layout, the entry properties and the card shown.
#include "zk_Kh_Ocx/frmKh.h"

#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>
#include <stdexcept>

namespace zk_Kh_Ocx {

namespace {

// A QPointer turns null by itself when the window is destroyed, so instance() never hands out a
// dead window and openWindow then makes a new one.
QPointer<frmKh> g_window;

// A column the recordset does not have reads as an empty string, the same as an empty field.
QString text(const db::Recordset& rs, const char* field) {
  const int i = rs.fieldIndex(QLatin1String(field));
  return i < 0 ? QString() : rs[i].toString();
}

}  // namespace

// ---------------------------------------------------------------- window

frmKh::frmKh(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("卡片管理"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  buildControls();
  built_ = true;
}

frmKh::~frmKh() {
  // A window destroyed without closing gives its share back all the same.
  if (usesConnection_) releaseKhConnection();
  // The hooks run the window's handlers: none may see the widgets torn down below.
  qDeleteAll(findChildren<QObject*>(QStringLiteral("frmKhHook")));
  // The model is a child object and is deleted after this class's own members are gone, so its
  // link to the recordset is cut here first.
  if (model_) model_->setRecordset(nullptr);
}

frmKh* frmKh::instance() { return g_window.data(); }

// Reuses the open window or makes one. The order counts: setCardState loads the window and sets
// its mode, setBoxID then fills the list for the box, and only after that is the window shown.
// Callers must expect null when loading fails.
frmKh* frmKh::openWindow(int boxID, int cardState) {
  frmKh* f = g_window.data();
  if (!f) {
    f = new frmKh;
    g_window = f;
  }
  f->setCardState(cardState);
  if (!f->isLoaded()) return nullptr;  // the load gave up
  f->setBoxID(boxID);
  ui::showModeless(f, true);
  return f;
}

void frmKh::buildControls() {
  auto button = [this](QWidget* p, const QString& t) {
    auto* b = new QPushButton(t, p);
    // In a dialog an auto-default button can take the Enter key, which the entry fields need for
    // moving on.
    b->setAutoDefault(false);
    return b;
  };

  picTitle = makeTitleBand(this, &lblFullName);

  // Left panel: search buttons, the list (or the search panel), the sort row.
  Picture1 = new QWidget(this);
  cmdSelAdd = button(Picture1, QStringLiteral("查询(&S)"));
  cmdSelDel = button(Picture1, QStringLiteral("取消(&U)"));
  chkList = new QCheckBox(QStringLiteral("列表(&L)"), Picture1);
  PicFrame1 = new QFrame(Picture1);
  static_cast<QFrame*>(PicFrame1)->setFrameShape(QFrame::StyledPanel);
  buildSearchPanel();
  Grid1 = new QTableView(Picture1);
  model_ = new CardListModel(this);
  Grid1->setModel(model_);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->verticalHeader()->setDefaultSectionSize(ui::twipsToPx(13.5 * 20));
  Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid1->setWordWrap(false);
  cboIndex = new QComboBox(Picture1);
  chkExpand = new QCheckBox(QStringLiteral("扩展(&E)"), Picture1);
  cmdPnt2 = button(Picture1, QStringLiteral("打印"));
  cmdPnt2Quit = button(Picture1, QStringLiteral("退出>>"));
  cmdPnt2Quit->setVisible(false);

  // Right panel: command buttons and the tabs.
  Picture4 = new QWidget(this);
  cmdKh = button(Picture4, QStringLiteral("客户"));
  cmdKhPlan = button(Picture4, QStringLiteral("拜访"));
  cmdKhZj = button(Picture4, QStringLiteral("往来"));
  cmdData = button(Picture4, QStringLiteral("数据"));
  cmdSet = button(Picture4, QStringLiteral("设置"));
  cmdQuit = button(Picture4, QStringLiteral("退出>>"));
  SSTab1 = new QTabWidget(Picture4);
  auto* tabCard = new QWidget;
  SSTab1->addTab(tabCard, QStringLiteral("卡片管理"));
  SSTab1->addTab(new QWidget, QStringLiteral("卡片打印"));
  SSTab1->addTab(new QWidget, QStringLiteral("卡片统计"));
  SSTab1->addTab(new QWidget, QStringLiteral("文档管理"));
  for (int i = 0; i < 4; ++i) cmdAction[i] = button(tabCard, QString());
  cmdAction[0]->setText(QStringLiteral("查询"));
  // Index 0 is neither shown nor connected to a handler; the working action buttons are 1 to 3.
  cmdAction[0]->setVisible(false);
  cmdSave = button(tabCard, QStringLiteral("存盘(&S)"));
  cmdCancel = button(tabCard, QStringLiteral("退出>>"));
  auto* lblBox = new QLabel(QStringLiteral("卡片盒"), tabCard);
  lblBox->setObjectName(QStringLiteral("lblBox2"));
  cboBoxID2 = new QComboBox(tabCard);
  cmdCardOpen = button(tabCard, QStringLiteral("..."));
  SSTab2 = new QTabWidget(tabCard);
  buildCardPages();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 7; ++i) {
    panel_[i] = new QLabel(StatusBar1);
    // Panels count from 1 to 6, as statusText and setPanel expect; label 0 is made but not added
    // to the bar. Panels 1 and 5 get three times the stretch of the others, and panel 5 shows the
    // name and company of the card.
    if (i > 0) StatusBar1->addWidget(panel_[i], i == 1 || i == 5 ? 3 : 1);
  }

  // The button closes with the reason vbFormControlMenu, the one that stands for closing from the
  // window's own menu, so the unload treats both alike.
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(ui::vbFormControlMenu); });
  for (int i = 1; i < 4; ++i) connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdSelAdd, &QPushButton::clicked, this, [this] { seekCards(); });
  connect(cmdSelDel, &QPushButton::clicked, this, [this] { cmdSelDel_Click(); });
  connect(cboIndex, qOverload<int>(&QComboBox::activated), this, [this](int) { cboIndex_Click(); });
  connect(chkList, &QCheckBox::toggled, this, [this] { layoutForm(); });
  connect(chkExpand, &QCheckBox::toggled, this, [this] { chkExpand_Click(); });
  // The card-box manager opens from beside the search panel's box row.
  if (auto* g = qobject_cast<QGridLayout*>(searchScroll()->widget()->layout())) {
    int row = 0, col = 0, rs = 0, cs = 0;
    // The position of cboBoxID is looked up rather than fixed, so rows can be added above it.
    // addWidget also gives the button a new parent: it was made on the card tab and moves to the
    // search panel, into column 2. This needs buildSearchPanel to have run.
    g->getItemPosition(g->indexOf(cboBoxID), &row, &col, &rs, &cs);
    cmdCardOpen->setFocusPolicy(Qt::NoFocus);
    cmdCardOpen->setFixedWidth(ui::twipsToPx(300));
    g->addWidget(cmdCardOpen, row, 2);
  }
  connect(cmdCardOpen, &QPushButton::clicked, this, [this] {
    // Unsaved changes are offered for saving first. A false answer alone does not stop the manager
    // from opening; it stays shut only when storeFailed is set as well, so that the failed input
    // is not lost from view.
    if (!saving && cardChanged && !offerCardSave() && storeFailed) return;
    frmCardBox::showManager(1);
  });
  // The selection model comes into being with setModel, so this must follow it, and a later
  // setModel would leave the connection on the old one. No current row is passed on as -1.
  connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& cur, const QModelIndex&) { onRowChanged(cur.isValid() ? cur.row() : -1); });
  buildBinStrip();
  buildStatPage();
  buildTools();
}

// Builds the search form row by row, each criterion a check box with its field. The counter row is
// shared with the textRow helper, so the order of the calls is the order on screen. Plain text
// criteria are also entered in seekTexts, through which seekText and seekCheck find them by column
// name.
void frmKh::buildSearchPanel() {
  auto* scroll = new QScrollArea(PicFrame1);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* outer = new QVBoxLayout(PicFrame1);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("Frame1"));
  scroll->setWidget(frame);
  auto* g = new QGridLayout(frame);
  g->setContentsMargins(4, 4, 4, 4);
  g->setVerticalSpacing(2);
  g->setColumnStretch(1, 1);
  int row = 0;
  auto check = [this](const QString& caption) {
    auto* c = new QCheckBox(caption);
    // clicked comes from the user alone, not from setChecked, so setBoxID can tick the box
    // criterion without moving the focus. The next widget in the focus chain is the field made
    // right after the check box.
    connect(c, &QCheckBox::clicked, this, [c] { c->nextInFocusChain()->setFocus(); });
    return c;
  };
  auto textRow = [&](const char* caption, const char* column, bool after, int bytes = 0, bool numeric = false) {
    auto* c = check(QString::fromUtf8(caption));
    auto* t = new QLineEdit;
    if (bytes) installKeyLen(t, bytes, numeric);
    t->installEventFilter(this);
    g->addWidget(c, row, 0);
    g->addWidget(t, row++, 1);
    // A row without a column name stays out of seekTexts: the level is reached through chkLevel
    // and txtLevel instead, and seekText finds nothing for it.
    if (column) seekTexts.push_back({c, t, QString::fromLatin1(column), after});
    return std::pair{c, t};
  };
  chkBoxID = check(QStringLiteral("卡片盒"));
  cboBoxID = new QComboBox;
  // A long box name must not widen the panel past its pane: the lookup buttons stay in view.
  cboBoxID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboBoxID->setMinimumContentsLength(4);
  g->addWidget(chkBoxID, row, 0);
  g->addWidget(cboBoxID, row++, 1);
  static const std::pair<const char*, const char*> before[] = {
      {"省份", "province"}, {"城市", "cityname"}, {"称谓", "Calling"},    {"职务", "position"},
      {"部门", "Department"}, {"行业", "comptype"}, {"*自选项", "fKhOther1"}, {"*经办人", "fKhJbr"}};
  for (const auto& [cap, col] : before) textRow(cap, col, false);
  // The level takes up to 4 bytes and numeric input; the text rows leave bytes at 0 and get no key
  // limit here.
  std::tie(chkLevel, txtLevel) = textRow("*级别", nullptr, false, 4, true);
  static const std::pair<const char*, const char*> after[] = {
      {"编号", "CompCode"}, {"姓名", "name"},      {"单位", "compname"},   {"地址", "compadd"},
      {"邮编", "postcode"}, {"电话", "telphone"},  {"传真", "fax"},        {"*手机", "handphone"},
      {"*家庭", "homephone"}, {"*网址", "http"},   {"*电邮", "E_mail"},    {"其他", "others"},
      {"详情", "detail"}};
  for (const auto& [cap, col] : after) textRow(cap, col, true);
  chkPhoto = check(QStringLiteral("限定有照片的客户卡片"));
  g->addWidget(chkPhoto, row++, 0, 1, 2);
  const char* const dateCaps[] = {"生日", "纪念日"};
  for (int i = 0; i < 2; ++i) {
    chkDate[i] = check(QString::fromUtf8(dateCaps[i]));
    cboDate[i] = new QComboBox;
    g->addWidget(chkDate[i], row, 0);
    g->addWidget(cboDate[i], row++, 1);
    dtpDate[i] = new ui::DateBox;
    dtpDate_2[i] = new ui::DateBox;
    dtpDate[i]->setDate(QDate::currentDate());
    dtpDate_2[i]->setDate(QDate::currentDate());
    // The second date serves range operators alone. It starts disabled and is opened below when
    // the operator's index is 4 or higher.
    dtpDate_2[i]->setEnabled(false);
    chkDate_[i] = new QCheckBox(QStringLiteral("月份查询"));
    chkDate_[i]->setVisible(false);
    // The first date under the operator; the month option beside the second date.
    g->addWidget(dtpDate[i], row++, 1);
    g->addWidget(chkDate_[i], row, 0);
    g->addWidget(dtpDate_2[i], row++, 1);
    connect(chkDate[i], &QCheckBox::toggled, chkDate_[i], &QWidget::setVisible);
    connect(cboDate[i], qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, i](int k) { dtpDate_2[i]->setEnabled(k > 3); });
  }
  chkMoneyA = check(QStringLiteral("金额"));
  cboMoneyA = new QComboBox;
  for (const char* op : {">= ", "<= ", " = ", "<> ", "<->", ">-<"}) cboMoneyA->addItem(QString::fromLatin1(op));
  // addItem has made the first operator current; going back to -1 leaves the criterion without an
  // operator until its check box is ticked, which then picks index 0, the ">= ".
  cboMoneyA->setCurrentIndex(-1);
  g->addWidget(chkMoneyA, row, 0);
  g->addWidget(cboMoneyA, row++, 1);
  auto* line = new QWidget;
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  for (QLineEdit*& t : txtMoneyA) {
    t = new QLineEdit(QStringLiteral("0"));
    installKeyLen(t, 10, true);
    h->addWidget(t);
  }
  // Set by hand because the index signal is connected further down. Of the six operators, index 4
  // "<->" and index 5 ">-<" need two amounts and enable the second box; index 3 "<> " and the
  // empty choice -1 keep it disabled.
  txtMoneyA[1]->setEnabled(false);
  g->addWidget(line, row++, 0, 1, 2);
  // The stretch goes to the empty row after the last one and keeps the criteria packed at the top.
  g->setRowStretch(row, 1);
  connect(cboMoneyA, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int k) { txtMoneyA[1]->setEnabled(k > 3); });
  connect(chkMoneyA, &QCheckBox::toggled, this, [this](bool on) {
    if (on && cboMoneyA->currentIndex() < 0) cboMoneyA->setCurrentIndex(0);
  });
  wireSearchPanel(g);
}

// Finds a criterion's text box by column name, letter case ignored. The result is null for a
// column without a row in seekTexts, so callers that don't check must name one that
// buildSearchPanel enters, as showCardInfo does with "detail".
QLineEdit* frmKh::seekText(const QString& column) const {
  for (const SeekText& t : seekTexts)
    if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t.txt;
  return nullptr;
}

QCheckBox* frmKh::seekCheck(const QString& column) const {
  for (const SeekText& t : seekTexts)
    if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t.chk;
  return nullptr;
}

void frmKh::buildCardPages() {
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  SSTab2->addTab(page0, QStringLiteral("单位信息"));
  SSTab2->addTab(page1, QStringLiteral("其他信息"));
  SSTab2->addTab(page2, QStringLiteral("详情"));

  // Each tag is the database column of the label at the same index in captions, and the page grids
  // below pick labels by that index: 25 is "cityname" with 城市, 24 is "HomeCity" with 住宅城市. An
  // entry inserted in the middle shifts all that follow, so new ones belong at the end of both
  // arrays.
  static const char* const tags[37] = {
      "name",     "CompCode", "compname", "compadd",    "postcode", "telphone",  "fax",       "handphone",
      "homephone", "http",    "E_mail",   "others",     "Department", "position", "comptype", "boxid",
      "HomeAdd",  "HomePost", "HomeTel",  "HomeFax",    "HomeHttp", "HomeEmail", "Birthday",  "CompDate",
      "HomeCity", "cityname", "PersonID", "Calling",    "type",     "fMoneyA",   "compname_E", "name_E",
      "fType0",   "fBank",    "fAcntID",  "fKhJbr",     "fKhOther1"};
  static const char* const captions[37] = {
      "姓名",   "编号",   "单位",     "地址",     "邮编",     "电话",   "传真",   "*手机",  "*家庭",  "*网址",
      "*电邮",  "*其他",  "*部门",    "*职务",    "*行业",    "*卡片盒", "*家庭地址", "*家庭邮编", "*住宅电话",
      "*住宅传真", "*个人网址", "*个人电邮", "*生日", "*纪念日", "*住宅城市", "城市", "*证件号", "*称谓", "*级别",
      "*金额",  "英文单位", "英文名", "*客户类", "*开户行", "*帐号",  "*经办人", "*自选项"};
  for (int i = 0; i < 37; ++i) {
    lblCard2[i] = new QLabel(QString::fromUtf8(captions[i]));
    lblCard2[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
    lblCard2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  const char* const provTags[2] = {"province", "HomeProv"};
  const char* const provCaptions[2] = {"省份", "住宅省份"};
  for (int i = 0; i < 2; ++i) {
    lblProv[i] = new QLabel(QString::fromUtf8(provCaptions[i]));
    lblProv[i]->setProperty("Tag", QString::fromLatin1(provTags[i]));
    lblProv[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  auto edit = [this](int bytes, bool numeric = false) {
    auto* e = new QLineEdit;
    installKeyLen(e, bytes, numeric);
    // Boxes made here enter limited_, which clearCardInfo, lockCardInfo and fieldsWithinLimits
    // walk. A box made with a plain new, like txtTime2, is neither cleared, locked nor checked by
    // them.
    limited_.push_back({e, bytes, numeric});
    // Web boxes mark the card when they are left with a new text.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      if (e != txtHttp1 && e != txtHttp2) markChanged();
    });
    return e;
  };
  auto combo = [this](bool editable = true) {
    auto* c = new QComboBox;
    c->setEditable(editable);
    // Text typed into the box is kept as the card's value but not added to the list when Enter is
    // pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    if (editable) {
      installKeyLen(c->lineEdit(), 20);
      connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { markChanged(); });
    }
    // activated reports a choice by the user; setting the index while a card is loaded does not
    // raise it.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this](int) { markChanged(); });
    return c;
  };

  cboCode2 = combo();
  installKeyLen(cboCode2->lineEdit(), 20);
  txtName2 = edit(20);
  txtComp2 = edit(80);
  txtAdd2 = edit(50);
  txtPost2 = edit(10, true);
  txtTel2 = edit(40);
  txtFax2 = edit(20);
  txtHandphone2 = edit(30);
  txtHomephone2 = edit(20);
  txtHttp2 = edit(50);
  txtEmail2 = edit(50);
  txtOther2 = edit(90);
  txtLevel2 = edit(4, true);
  cboType0 = combo(false);
  // The position in this list is the stored value: putCardInfo writes the index to fType0 and
  // showCardInfo selects by it. "2-销售商" is index 2, so entries must not be reordered or inserted
  // before others.
  for (const char* k : {"0-供销商", "1-供应商", "2-销售商", "3-代销商", "===其它==="}) cboType0->addItem(QString::fromUtf8(k));
  cboCalling2 = combo();
  cboProv2 = combo();
  cboCity2 = combo();
  cboDept2 = combo();
  cboPosi2 = combo();
  cboType2 = combo();
  // Replaces the general limit of 20 for this one combo; fieldsWithinLimits tests the same 32.
  installKeyLen(cboType2->lineEdit(), 32);
  dtpDate2 = new ui::DateBox;
  dtpDate1 = new ui::DateBox;
  // userDateChanged is raised for dates set by the program too, so it is the loadingCard_ test in
  // markChanged that keeps a freshly loaded card unchanged.
  for (ui::DateBox* d : {dtpDate1, dtpDate2})
    connect(d, &QDateEdit::userDateChanged, this, [this] { markChanged(); });
  cboProv1 = combo();
  cboCity1 = combo();
  cboJbr = combo();
  cboOther1 = combo();
  for (QComboBox* c : {cboCalling2, cboProv2, cboCity2, cboDept2, cboPosi2, cboType2, cboProv1, cboCity1})
    c->installEventFilter(this);
  txtAdd1 = edit(50);
  txtPost1 = edit(10, true);
  txtTel1 = edit(40);
  txtFax1 = edit(20);
  txtEmail1 = edit(50);
  txtHttp1 = edit(50);
  txtPersonID1 = edit(30);
  txtMoneyA1 = edit(0);
  txtName1 = edit(30);
  txtComp1 = edit(80);
  txtBank1 = edit(50);
  // The account number column holds 30 characters.
  txtAcnt1 = edit(30);
  txtDetail2 = new QPlainTextEdit;
  connect(txtDetail2, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged also comes when the program sets the text; the focus tells typing apart from
    // that.
    if (txtDetail2->hasFocus()) markChanged();
  });

  // A page is a grid of label / field pairs, two pairs a row.
  auto grid = [](QWidget* page, const std::vector<std::pair<QLabel*, QWidget*>>& pairs) {
    auto* g = new QGridLayout(page);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    int r = 0, c = 0;
    // Pairs fill a row from left to right: the first takes columns 0 and 1, the second 2 and 3,
    // the third starts the next row. The empty pair on the second page therefore matters: it fills
    // the right half beside the ID number, so that bank and account number stay in the left column
    // and the amount comes last.
    for (const auto& [l, w] : pairs) {
      if (!l) {  // a whole row
        if (c) ++r, c = 0;
        g->addWidget(w, r++, 0, 1, 4);
        continue;
      }
      g->addWidget(l, r, c * 2);
      g->addWidget(w, r, c * 2 + 1);
      if (++c == 2) ++r, c = 0;
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // When the last row holds a single pair, r still points at it; r + 1 is free in either case
    // and takes the spare height.
    g->setRowStretch(r + 1, 1);
  };
  // Two columns a page, in the order the Up and Down keys walk them; form of address and
  // anniversary belong to the second page.
  grid(page0, {{lblCard2[0], txtName2},      {lblCard2[1], cboCode2},      {lblCard2[2], txtComp2},
               {lblCard2[32], cboType0},     {lblProv[0], cboProv2}, {lblCard2[25], cboCity2},
               {lblCard2[3], txtAdd2},       {lblCard2[4], txtPost2},      {lblCard2[5], txtTel2},
               {lblCard2[6], txtFax2},       {lblCard2[7], txtHandphone2}, {lblCard2[8], txtHomephone2},
               {lblCard2[9], txtHttp2},      {lblCard2[13], cboPosi2},     {lblCard2[10], txtEmail2},
               {lblCard2[12], cboDept2},     {lblCard2[11], txtOther2},    {lblCard2[14], cboType2}});
  // The amount closes the second page: Enter there goes on to Save.
  grid(page1, {{lblCard2[31], txtName1},     {lblCard2[27], cboCalling2},  {lblCard2[30], txtComp1},
               {lblCard2[35], cboJbr},       {lblProv[1], cboProv1},
               {lblCard2[24], cboCity1},     {lblCard2[16], txtAdd1},      {lblCard2[17], txtPost1},
               {lblCard2[18], txtTel1},      {lblCard2[19], txtFax1},      {lblCard2[20], txtHttp1},
               {lblCard2[22], dtpDate1},     {lblCard2[21], txtEmail1},    {lblCard2[36], cboOther1},
               {lblCard2[26], txtPersonID1}, {new QLabel, new QWidget},    {lblCard2[33], txtBank1},
               {lblCard2[23], dtpDate2},     {lblCard2[34], txtAcnt1},     {lblCard2[29], txtMoneyA1}});
  auto* v = new QVBoxLayout(page2);
  v->addWidget(txtDetail2, 1);
  auto* strip = new QWidget;
  auto* h = new QHBoxLayout(strip);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(lblCard2[28]);
  h->addWidget(txtLevel2);
  txtLevel2->setMaximumWidth(60);
  h->addWidget(new QLabel(QStringLiteral("拜访次数")));
  txtTime2 = new QLineEdit;
  txtTime2->setReadOnly(true);
  txtTime2->setMaximumWidth(60);
  h->addWidget(txtTime2);
  h->addStretch();
  chkKhPlan = new QCheckBox(QStringLiteral("生成[拜访计划]"));
  chkKhPlan->setVisible(false);
  h->addWidget(chkKhPlan);
  v->addWidget(strip);
  for (QLabel*& l : lblDocFile) l = new QLabel;
  for (const Limited& l : limited_) l.box->installEventFilter(this);
  for (QLineEdit* web : {txtHttp1, txtHttp2})
    connect(web, &QLineEdit::textEdited, this, [this, web] { webBoxEdited(web); });
  cboCode2->installEventFilter(this);
  cboType2->installEventFilter(this);
  txtDetail2->installEventFilter(this);
  // The box label has no place on any page, since the box combo stands above the tabs. The window
  // becomes its parent, so it is freed with the window, and it is hidden.
  lblCard2[15]->setParent(this);
  lblCard2[15]->hide();
  buildNotesCopy(page0);
}

// A panel number outside 1 to 6 gives an empty string; setPanel ignores such a number.
QString frmKh::statusText(int panel) const { return panel >= 1 && panel <= 6 ? panel_[panel]->text() : QString(); }

void frmKh::setPanel(int panel, const QString& t) {
  if (panel >= 1 && panel <= 6) panel_[panel]->setText(t);
}

void frmKh::msg(const QString& t, int style) { ui::MsgBox(t, style, windowTitle()); }

void frmKh::markChanged() {
  // Every change signal of the card fields ends here. While showCardInfo or clearCardInfo fills
  // the fields, loadingCard_ is set and nothing is marked.
  if (!loadingCard_) cardChanged = true;
}

// ---------------------------------------------------------------- layout

void frmKh::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  // Dragged smaller than the layout allows: back to the least size, in the screen's middle.
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
      (width() < ui::twipsToPx(11700) || height() < ui::twipsToPx(8650))) {
    // The least size is in twips, about 780 by 577 pixels at 96 dpi. The comparison is strict, so
    // a window of exactly that size is left alone, and minimized, maximized and full-screen
    // windows are not touched.
    setSizeTw(11700, 8650);
    ui::centerForm(*this);
  }
  layoutForm();
}

void frmKh::chkExpand_Click() {
  // Expanded, Esc leaves the list view; otherwise it is the mode's own button again.
  setCancelButton(chkExpand->isChecked() ? cmdPnt2Quit : CardState == 0 ? cmdQuit : cmdCancel);
  layoutForm();
}

// Places every control from the window's current size, in twips, and decides which of the left
// panel's views is visible. It can be called again at any time, as the resize event and the list
// and expand boxes do, because it reads its state from the controls and CardState and keeps none
// of its own.
void frmKh::layoutForm() {
  if (isMinimized()) return;
  const int W = widthTw(), H = heightTw();
  const int titleH = 600, statusH = 330;
  place(picTitle, 0, 0, W, titleH);
  lblFullName->setGeometry(0, 0, picTitle->width(), picTitle->height());
  place(StatusBar1, 0, H - statusH, W, statusH);
  const int panelH = H - titleH - statusH;
  const bool expanded = chkExpand->isChecked();
  const int leftW = expanded ? W : 3585;
  place(Picture1, 0, titleH, leftW, panelH);
  Picture4->setVisible(!expanded);
  // Expanded, the left panel takes the full width and the difference is -2, hence the lower bound
  // of 0.
  place(Picture4, leftW, titleH, std::max(0, W - leftW - 2), panelH);

  // Left panel.
  Picture1->setUpdatesEnabled(false);
  const int pw = leftW;
  auto placeIn = [](QWidget* w, int l, int t, int wd, int ht) {
    w->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(std::max(0, wd)), ui::twipsToPx(std::max(0, ht)));
  };
  placeIn(cmdSelAdd, 60, 60, 1080, 360);
  placeIn(cmdSelDel, 1170, 60, 1080, 360);
  placeIn(chkList, 2330, 60, 1200, 360);
  const int frameTop = 480;
  // With the least height of 8650, panelH is 8650 - 600 - 330 = 7720 and frameH 7720 - 960 - 480 =
  // 6280. The bin strip then starts at 6760 and the sort row at 7350.
  const int frameH = panelH - 2 * frameTop - 480;  // the box and bin strip below
  placeIn(PicFrame1, 60, frameTop, pw - 120, frameH);
  placeIn(Grid1, 0, frameTop, pw, frameH - 20);
  const bool list = chkList->isChecked();
  placeBinStrip(60, frameTop + frameH, pw - 120);
  Grid1->setVisible(list);
  // List and search panel share one area. In mode 1, entering a new card, the search panel stays
  // hidden even with the list switched off.
  PicFrame1->setVisible(!list && CardState != 1);
  chkExpand->setEnabled(CardState == 0 && !recycleView && list);
  // Reads the state back instead of repeating the condition, so the box is also hidden when its
  // parent is disabled.
  chkExpand->setVisible(chkExpand->isEnabled());
  const int rowTop = panelH - 370;
  placeIn(cboIndex, 60, rowTop, 1500, 330);
  placeIn(chkExpand, 1600, rowTop, 1000, 330);
  placeIn(cmdPnt2, 2600, rowTop, 900, 330);
  cmdPnt2Quit->setVisible(expanded);
  if (expanded) {
    // Counted from the right edge: with a width of 11700 Exit starts at 10780 and Print at 9860.
    // This replaces the position cmdPnt2 was given above.
    placeIn(cmdPnt2Quit, pw - 20 - 900, rowTop, 900, 330);
    placeIn(cmdPnt2, pw - 20 - 900 - 20 - 900, rowTop, 900, 330);
  }
  // Painting of the left panel was switched off while its controls moved, so it is drawn once. A
  // return added between the two calls would leave the panel frozen.
  Picture1->setUpdatesEnabled(true);

  // Right panel: command buttons on top, the tabs below.
  const int rw = std::max(0, W - leftW - 2);
  QPushButton* cmds[] = {cmdKh, cmdKhPlan, cmdKhZj, cmdData, cmdSet, cmdQuit};
  // Buttons of 960 in steps of 1000: the first starts at 60, the sixth at 5060 and ends at 6020,
  // inside the 8113 the right panel has at the least window width.
  for (int i = 0; i < 6; ++i) placeIn(cmds[i], 60 + i * 1000, 60, 960, 360);
  const int tabTop = 480;
  placeIn(SSTab1, 60, tabTop, rw - 120, panelH - tabTop - 60);
  QWidget* card = SSTab1->widget(0);
  // The page's own size follows only once the tabs are laid out: take it from the tabs.
  const int cw = ui::pxToTwips(std::max(0, SSTab1->width() - 6));
  const int ch = ui::pxToTwips(std::max(0, SSTab1->height() - SSTab1->tabBar()->sizeHint().height() - 6));
  auto* lblBox = card->findChild<QLabel*>(QStringLiteral("lblBox2"));
  placeIn(lblBox, 60, 90, 700, 330);
  placeIn(cboBoxID2, 780, 90, 1700, 330);
  const int bw = 1100;
  // Cancel shares its place with cmdAction[3], and Save with cmdAction[2]. Nothing here decides
  // which of them is seen, so a mode must not show both of a pair.
  placeIn(cmdCancel, cw - 60 - bw, 60, bw, 390);
  placeIn(cmdSave, cw - 60 - 2 * bw - 30, 60, bw, 390);
  placeIn(cmdAction[3], cw - 60 - bw, 60, bw, 390);
  placeIn(cmdAction[2], cw - 60 - 2 * bw - 30, 60, bw, 390);
  placeIn(cmdAction[1], cw - 60 - 3 * bw - 60, 60, bw, 390);
  placeIn(SSTab2, 60, 540, cw - 120, ch - 600);
}

// ---------------------------------------------------------------- properties

void frmKh::setCardState(int v) {
  // Takes more than the modes 0 to 3: other values run in mode 0 and then choose a view. Thus 4
  // sets mode 0 and opens tab 2, 卡片统计; 5 opens tab 1, 卡片打印; 9 goes to optBox_Click(1) without
  // calling showCardBoxes first. The load can fail, so isLoaded is tested before anything else is
  // used.
  ensureLoaded();
  if (!isLoaded()) return;
  // The shortcut holds for a visible window only: a new one may already have the wanted CardState
  // and still needs its controls set up.
  if (isVisible() && v == CardState) return;
  const int index = v >= 1 && v <= 3 ? v : 0;
  // Checked before anything moves: a refused mode leaves mode, view and controls as they were.
  if (!modeAllowed(index)) {
    if (!modeShown_) applyMode(CardState);  // a new window still gets its controls of query mode
    return;
  }
  if (v >= 1 && v <= 5) showCardBoxes();  // edits, statistics and prints belong to the card view
  applyMode(index);
  if (v == 4) SSTab1->setCurrentIndex(2);
  if (v == 5) SSTab1->setCurrentIndex(1);
  if (v == 9) optBox_Click(1);
}

// Limits the list to one box, or shows all for 0 and below. The box criterion can be changed by
// the owner alone; for other users it is disabled, and the box passed in here decides what they
// see.
void frmKh::setBoxID(int b) {
  const KhRecord& r = kh();
  const bool owner = r.UserName == r.ZgName;
  chkBoxID->setEnabled(owner);
  cboBoxID->setEnabled(owner);
  chkBoxID->setChecked(b > 0);
  // An entry begins with its box number in the first three characters, and Val ignores leading
  // zeros and blanks, so "012" matches box 12. A negative b skips the search and leaves the
  // selected entry as it is.
  if (b >= 0)
    for (int i = 0; i < cboBoxID->count(); ++i)
      if (int(vb::Val(cboBoxID->itemText(i).left(3))) == b) cboBoxID->setCurrentIndex(i);
  if (b <= 0) {
    refreshWithNotice();
    return;
  }
  seekCards();
  // Copies the position, not the number, so both box combos must list the same boxes in the same
  // order. These users can't correct it: lockCardInfo keeps their cboBoxID2 disabled.
  if (!owner) cboBoxID2->setCurrentIndex(cboBoxID->currentIndex());
}

// ---------------------------------------------------------------- one card

void frmKh::showCardInfo() {
  // Without a current record the fields and cardChanged stay as they are; emptying the form is the
  // task of clearCardInfo.
  if (listPos_ == 0 || selectQty == 0 || !rs_ || rs_->EOF_() || rs_->BOF()) return;
  const db::Recordset& r = *rs_;
  loadingCard_ = true;
  // Each field is filled in a step of its own: one that throws a std::exception keeps its old
  // content, the others are still loaded, and loadingCard_ is reset at the end instead of staying
  // set.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  step([&] {
    const int b = int(vb::Val(text(r, "BoxID")));
    int found = -1;
    // The first entry with the card's box number wins; if there is none, -1 leaves the combo
    // without a selection.
    for (int i = 0; i < cboBoxID2->count() && found < 0; ++i)
      if (int(vb::Val(cboBoxID2->itemText(i).left(3))) == b) found = i;
    cboBoxID2->setCurrentIndex(found);
  });
  step([&] {
    cboCode2->clear();
    cboCode2->setEditText(text(r, "CompCode"));
    // The Tag carries the fID of the card shown; clearCardInfo puts "0" there for a card not
    // stored yet.
    cboCode2->setProperty("Tag", text(r, "fID"));
  });
  step([&] {
    ui::setBoxText(txtName2, text(r, "name"));
    // The Tags of name and company keep the text as loaded, so it can still be told from what is
    // typed later. putCardInfo renews them when it writes the fields.
    txtName2->setProperty("Tag", txtName2->text());
    ui::setBoxText(txtComp2, text(r, "compname"));
    txtComp2->setProperty("Tag", txtComp2->text());
  });
  const std::pair<QLineEdit*, const char*> boxes[] = {
      {txtAdd2, "compadd"},    {txtPost2, "postcode"},  {txtTel2, "telphone"},   {txtFax2, "fax"},
      {txtHandphone2, "handphone"}, {txtHomephone2, "homephone"}, {txtHttp2, "http"}, {txtEmail2, "E_mail"},
      {txtOther2, "others"},   {txtAdd1, "HomeAdd"},    {txtTel1, "HomeTel"},    {txtFax1, "HomeFax"},
      {txtPost1, "HomePost"},  {txtEmail1, "HomeEmail"}, {txtHttp1, "HomeHttp"}, {txtPersonID1, "PersonID"},
      {txtName1, "Name_E"},    {txtComp1, "Compname_E"}, {txtBank1, "fBank"},    {txtAcnt1, "fAcntID"}};
  // The bindings are copied by name because C++17 lambdas can't capture structured bindings.
  for (const auto& [box, f] : boxes) step([&, box = box, f = f] { ui::setBoxText(box, text(r, f)); });
  const std::pair<QComboBox*, const char*> combos[] = {
      {cboCalling2, "Calling"}, {cboProv2, "province"}, {cboCity2, "cityname"}, {cboPosi2, "position"},
      {cboDept2, "Department"}, {cboType2, "comptype"}, {cboJbr, "fKhJbr"},     {cboOther1, "fKhOther1"},
      {cboProv1, "HomeProv"},   {cboCity1, "HomeCity"}};
  for (const auto& [c, f] : combos) step([&, c = c, f = f] { c->setEditText(text(r, f)); });
  step([&] { dtpDate2->setValue(r["CompDate"]); });
  step([&] { dtpDate1->setValue(r["Birthday"]); });
  step([&] { ui::setBoxText(txtLevel2, QString::number(vb::Val(text(r, "type")))); });
  step([&] { txtDetail2->setPlainText(text(r, "detail")); });
  // An empty field gives 0 through Val and so selects the first kind.
  step([&] { cboType0->setCurrentIndex(int(vb::Val(text(r, "fType0")))); });
  step([&] { ui::setBoxText(txtMoneyA1, vb::Format(vb::Val(text(r, "fMoneyA")), QStringLiteral("#0.00"))); });
  step([&] {
    lblDocFile[0]->setText(text(r, "DocFile1"));
    lblDocFile[1]->setText(text(r, "DocFile2"));
    lblDocFile[2]->setText(text(r, "DocFile3"));
  });
  step([&] {
    // After a search in the notes the found text is shown selected in the page's notes box.
    const QCheckBox* chk = seekCheck(QStringLiteral("detail"));
    const QString what = seekText(QStringLiteral("detail"))->text();
    if (!chk->isChecked() || what.isEmpty()) return;
    QPlainTextEdit* box = SSTab2->currentIndex() == 0 ? txtDetail2_BAK : txtDetail2;
    // The selection runs from the match to its end: "VIP" found at 10 selects 10 up to 13. On the
    // first page the copy of the notes is searched, on the others the notes box itself. The search
    // is case-sensitive, so a card found with other letter case shows no selection.
    const int at = box->toPlainText().indexOf(what, 0, Qt::CaseSensitive);
    if (at < 0) return;
    QTextCursor cur = box->textCursor();
    cur.setPosition(at);
    cur.setPosition(at + int(what.size()), QTextCursor::KeepAnchor);
    box->setTextCursor(cur);
    box->setFocus();
  });
  step([&] {
    // The visit count is the number of fType 1 rows in tTaskList with this card's fID. Val and
    // qint64 let nothing but a whole number into the SQL text, and an empty or zero answer is
    // shown as "0".
    const QString n = vb::Val(getSqlValue("Select count(*) From tTaskList Where fType=1 And taskID=" +
                                          QString::number(qint64(vb::Val(text(r, "fID")))))) > 0
                          ? getSqlValue("Select count(*) From tTaskList Where fType=1 And taskID=" +
                                        QString::number(qint64(vb::Val(text(r, "fID")))))
                          : QStringLiteral("0");
    txtTime2->setText(n);
  });
  setPanel(5, txtName2->text() + " (" + txtComp2->text() + ")");
  toolsCardShown();
  // Reset only after toolsCardShown, so what that fills in does not count as an edit either.
  // cardChanged goes last: the card on screen now equals the stored one.
  loadingCard_ = false;
  cardChanged = false;
}

void frmKh::clearCardInfo() {
  loadingCard_ = true;
  // A box already chosen is kept, so several cards can be entered into it in a row. Without one, a
  // single existing box is taken, otherwise the box of the search panel.
  if (cboBoxID2->currentIndex() < 0) {
    if (cboBoxID2->count() == 1) cboBoxID2->setCurrentIndex(0);
    else if (cboBoxID->currentIndex() >= 0) cboBoxID2->setCurrentIndex(cboBoxID->currentIndex());
  }
  cboCode2->clear();
  cboCode2->setEditText(QString());
  cboCode2->setProperty("Tag", QStringLiteral("0"));
  txtName2->setProperty("Tag", QString());
  txtComp2->setProperty("Tag", QString());
  for (const Limited& l : limited_) l.box->clear();
  for (QComboBox* c : {cboCalling2, cboProv2, cboCity2, cboPosi2, cboDept2, cboType2, cboJbr, cboOther1, cboProv1, cboCity1})
    c->setEditText(QString());
  txtDetail2->clear();
  // The two dates start differently: the birthday is empty, the anniversary is today.
  dtpDate1->setNull();
  dtpDate2->setDate(QDate::currentDate());
  // Must follow the loop over limited_, which empties this box too.
  ui::setBoxText(txtMoneyA1, QStringLiteral("0.00"));
  cboType0->setCurrentIndex(3);
  for (QLabel* l : lblDocFile) l->clear();
  setPanel(5, QString());
  // For a new card the position moves one on from the present one, so clearing twice in this mode
  // moves it twice.
  if (CardState == 1) setListPosition(listPos_ + 1);
  toolsCardCleared();
  loadingCard_ = false;
  cardChanged = false;
}

// Tests the texts as they stand now, however they got into the boxes. It stops at the first that
// is too long or, in a numeric box, not a number. Apart from the cboType2 test at the end, the
// field concerned gets the focus.
bool frmKh::fieldsWithinLimits() {
  for (const Limited& l : limited_)
    if (!ui::withinLimit(l.box->text(), l.bytes, l.numeric, [](const QString& t) { return vb::IsNumeric(vb::Variant(t)); })) {
      l.box->setFocus();
      return false;
    }
  // The same 20 as set by the combo helper in buildCardPages; a limit changed there has to be
  // changed here.
  for (QComboBox* c : {cboCode2, cboCalling2, cboProv2, cboCity2, cboPosi2, cboDept2, cboJbr, cboOther1, cboProv1, cboCity1})
    if (!ui::withinLimit(c->currentText(), 20)) {
      c->setFocus();
      return false;
    }
  if (!ui::withinLimit(cboType2->currentText(), 32)) return false;
  return true;
}

void frmKh::putCardInfo() {
  // Checked before the first setValue, so a refused card leaves the record untouched. The error
  // goes to the caller, which must catch it. This method sets field values only: the caller has to
  // provide rs_ on the right or a new record and to store it afterwards.
  if (!fieldsWithinLimits()) throw std::runtime_error(getResText(144).toStdString());
  db::Recordset& r = *rs_;
  // The box number is the start of the entry, as in setBoxID; without a selected box the text is
  // empty and 0 is written.
  r.setValue("BoxID", vb::Variant(int64_t(vb::Val(cboBoxID2->currentText().left(3)))));
  r.setValue("CompCode", cboCode2->currentText());
  // Passing through Val turns an empty level into "0", so the column gets a number in any case.
  r.setValue("type", QString::number(vb::Val(txtLevel2->text())));
  r.setValue("name", txtName2->text());
  txtName2->setProperty("Tag", txtName2->text());
  r.setValue("compname", txtComp2->text());
  txtComp2->setProperty("Tag", txtComp2->text());
  r.setValue("Calling", cboCalling2->currentText());
  r.setValue("province", cboProv2->currentText());
  r.setValue("cityname", cboCity2->currentText());
  r.setValue("compadd", txtAdd2->text());
  r.setValue("postcode", txtPost2->text());
  r.setValue("telphone", txtTel2->text());
  r.setValue("fax", txtFax2->text());
  r.setValue("handphone", txtHandphone2->text());
  r.setValue("homephone", txtHomephone2->text());
  r.setValue("CompDate", dtpDate2->value());
  r.setValue("position", cboPosi2->currentText());
  r.setValue("comptype", cboType2->currentText());
  r.setValue("http", txtHttp2->text());
  r.setValue("E_mail", txtEmail2->text());
  r.setValue("others", txtOther2->text());
  r.setValue("detail", txtDetail2->toPlainText());
  // Written for a new card only: an existing one keeps its print mark and document names when it
  // is saved again.
  if (CardState == 1) {
    r.setValue("toprint", vb::Variant(int64_t(1)));
    r.setValue("DocFile1", QString());
    r.setValue("DocFile2", QString());
    r.setValue("DocFile3", QString());
  }
  r.setValue("HomeProv", cboProv1->currentText());
  r.setValue("HomeCity", cboCity1->currentText());
  r.setValue("HomeAdd", txtAdd1->text());
  r.setValue("HomeTel", txtTel1->text());
  r.setValue("HomeFax", txtFax1->text());
  r.setValue("HomePost", txtPost1->text());
  r.setValue("HomeEmail", txtEmail1->text());
  r.setValue("HomeHttp", txtHttp1->text());
  r.setValue("PersonID", txtPersonID1->text());
  r.setValue("Department", cboDept2->currentText());
  r.setValue("fKhJbr", cboJbr->currentText());
  r.setValue("fKhOther1", cboOther1->currentText());
  r.setValue("Birthday", dtpDate1->value());
  r.setValue("fMoneyA", vb::Val(txtMoneyA1->text()));
  r.setValue("Name_E", txtName1->text());
  r.setValue("Compname_E", txtComp1->text());
  r.setValue("fBank", txtBank1->text());
  r.setValue("fAcntID", txtAcnt1->text());
  r.setValue("fType0", vb::Variant(int64_t(cboType0->currentIndex())));
}

// Text boxes become read-only, so their text can still be selected and copied; combos and date
// boxes have to be disabled. cboCode2 is treated as text, through its line edit.
void frmKh::lockCardInfo(bool locked) {
  for (const Limited& l : limited_) l.box->setReadOnly(locked);
  txtDetail2->setReadOnly(locked);
  txtDetail2_BAK->setReadOnly(locked);
  cboCode2->lineEdit()->setReadOnly(locked);
  for (QWidget* w : std::initializer_list<QWidget*>{cboType0, cboCalling2, cboProv2, cboCity2, cboDept2, cboPosi2, cboType2,
                                                    cboBoxID2, cboProv1, cboCity1, cboJbr, cboOther1, dtpDate1, dtpDate2})
    w->setEnabled(!locked);
  // Must come after the loop, which has just enabled the box combo for everyone: only the owner
  // may move a card to another box.
  if (!locked && kh().UserName != kh().ZgName) cboBoxID2->setEnabled(false);
}

}  // namespace zk_Kh_Ocx
