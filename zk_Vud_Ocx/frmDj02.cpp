/*
 * Builds the bill window, adapts it to a bill type and a mode, and opens it modally.
 * openDj02Window copies the request into the window and checks that the type has settings;
 * Form_Load then reads those settings through getInvSet, loads or clears the bill, and shapes the
 * head and grid with layoutBillGrid and applyInvSys. The set... fields and Action are the shared
 * state that decides which controls show and which can be edited, so they must be filled before
 * the layout steps run. Sizes are given in twips at the minimum window size, and layoutWindow
 * stretches them to the real one.
 */
#include "zk_Vud_Ocx/frmDj02.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "shared/Period.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudList.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

// Twips, 1440 to the inch, so the width is 6.75 inches. The constructor places everything for this
// size, and resizeEvent restores it when a window that is neither maximized nor full screen gets
// smaller.
constexpr int kMinW = 9720, kMinH = 6900;

int numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? int(v.toDouble()) : int(vb::Val(v.toString()));
}
// Null and empty both become an empty QString, so callers need a single isEmpty test.
QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// Indexed by Action: 0 views, 1 adds, 2 changes, 3 deletes, 4 approves, 5 unapproves. Form_Load
// appends the word to the window title, so the order must follow the action numbers.
const char* const kModeWords[] = {"查询", "新增", "修改", "删除", "审核", "反审核"};
// Entry c - 1 heads grid column c, as grid columns count from 1. The two blanks are columns 13 and
// 14, whose captions applyInvSys takes from the system settings; the last column holds the line's
// id and is hidden.
const char* const kHeaders[frmDj02::kCols] = {"编码", "品名规格", "单位", "库存数", "实盘数", "数量", "参考价", "折扣率",
                                              "单价",  "金额",     "税率", "税额",   "",       "",     "结余数", "fID"};

// Hands a watched object's events to a function of the window.
class EventHook : public QObject {
 public:
  // The parent owns the hook, so it must live as long as the widgets it watches; installing an
  // event filter does not pass ownership.
  EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> f) : QObject(parent), f_(std::move(f)) {}
  // The function's result goes straight back to Qt: true swallows the event, false lets the
  // watched widget handle it as usual.
  bool eventFilter(QObject* watched, QEvent* e) override { return f_(watched, e); }

 private:
  std::function<bool(QObject*, QEvent*)> f_;
};

}  // namespace

// Creates every control up front, including those that many bill types do not use, and hides the
// optional ones. Form_Load later decides what shows, so code in between may touch a control
// without testing whether it exists.
frmDj02::frmDj02(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmDj02"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setSizeTw(kMinW, kMinH);
  // A label stands at its box's top and height, its text centred on the box's line.
  auto label = [](const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
  };
  auto frame = [](QWidget* parent, QFrame::Shape shape = QFrame::NoFrame) {
    auto* f = new QFrame(parent);
    f->setFrameShape(shape);
    return f;
  };
  // A maxLength of 0 leaves Qt's own limit in place instead of allowing no characters.
  auto box = [](QWidget* parent, int maxLength, const char* text = "") {
    auto* b = new QLineEdit(QString::fromUtf8(text), parent);
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
  };

  // Tool strip: the commands on the right, the bill-loading strip and the two marks on the left.
  fraAction = frame(this);
  fraCommand = frame(fraAction);
  const struct {
    QPushButton** button;
    const char* tip;
    QStyle::StandardPixmap icon;
  } commands[] = {
      {&cmdCp, "产品管理", QStyle::SP_FileDialogDetailedView},  {&cmdCk, "仓库管理", QStyle::SP_DirHomeIcon},
      {&cmdZy, "单据摘要管理", QStyle::SP_FileDialogInfoView},  {&cmdGridSave, "样式保存", QStyle::SP_DialogSaveButton},
      {&cmdLoad, "单据调入", QStyle::SP_ArrowDown},             {&cmdCpZj, "套件调入", QStyle::SP_FileDialogListView},
      {&cmdPrevNext[0], "前一单", QStyle::SP_MediaSeekBackward}, {&cmdPrevNext[1], "后一单", QStyle::SP_MediaSeekForward},
      {&cmdAddRow, "插入行", QStyle::SP_FileDialogNewFolder},   {&cmdDelRow, "删除行", QStyle::SP_TrashIcon},
      {&cmdSave, "存盘", QStyle::SP_DriveFDIcon},               {&cmdPrint1, "表格打印", QStyle::SP_FileIcon},
      {&cmdPrint2, "样式打印", QStyle::SP_FileLinkIcon},        {&cmdQuit, "退出", QStyle::SP_DialogCloseButton},
  };
  // The buttons stand edge to edge, 350 twips apart: 14 of them take 4900, which is the width
  // fraCommand gets further down. A button added to the table needs that width raised too.
  int x = 0;
  for (const auto& c : commands) {
    auto* b = new QPushButton(fraCommand);
    b->setIcon(style()->standardIcon(c.icon));
    b->setToolTip(QString::fromUtf8(c.tip));
    b->setAccessibleName(QString::fromUtf8(c.tip));
    ui::place(b, x, 0, 350, 360);
    x += 350;
    *c.button = b;
  }
  picLoadZj01 = frame(fraAction);
  auto* lblLoad = label("调入单据", picLoadZj01);
  cboInvType2 = new QComboBox(picLoadZj01);
  auto* lblNo2 = label("单号", picLoadZj01);
  txtNo2 = box(picLoadZj01, 20);
  cmdLoadDj2 = new QPushButton(QStringLiteral("调入"), picLoadZj01);
  ui::place(lblLoad, 0, 0, 800, 300);
  ui::place(cboInvType2, 800, 0, 1500, 300);
  ui::place(lblNo2, 2360, 0, 450, 300);
  ui::place(txtNo2, 2800, 0, 1000, 300);
  ui::place(cmdLoadDj2, 3860, 0, 600, 300);
  picLoadZj01->hide();
  shpSHR = frame(fraAction, QFrame::Box);
  lblSHR = new QLabel(fraAction);
  lblSHR->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  shpTh = frame(fraAction, QFrame::Box);
  shpTh->setStyleSheet(QStringLiteral("QFrame { color: red; }"));
  lblTh = label("退货单", fraAction);
  lblTh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  ui::place(shpTh, 60, 40, 900, 330);
  ui::place(lblTh, 160, 80, 700, 260);
  ui::place(shpSHR, 1040, 40, 900, 330);
  ui::place(lblSHR, 1090, 80, 800, 260);
  // Both marks start hidden with their frames; each frame and its text are separate widgets and
  // have to be shown and hidden together.
  for (QWidget* w : std::initializer_list<QWidget*>{shpSHR, lblSHR, shpTh, lblTh}) w->hide();

  // Head.
  fraTop = frame(this);
  lblDate = label("日期", fraTop);
  DTPicker1 = new QDateEdit(fraTop);
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  lblNo = label("单号", fraTop);
  txtNo = box(fraTop, 20);
  lblHtDd2 = label("订单号", fraTop);
  txtHtDd2 = box(fraTop, 20);
  cmdLoadDd2 = new QPushButton(QStringLiteral("订单调入(余数)"), fraTop);
  lblZy = label("摘要", fraTop);
  cboZy = new QComboBox(fraTop);
  cboZy->setEditable(true);
  lblHb = label("货币", fraTop);
  cboHb = new QComboBox(fraTop);
  txtHbRate = box(fraTop, 8, "1.0000");
  lblCk = label("仓库1", fraTop);
  cboCk = new QComboBox(fraTop);
  cmdPdTj = new QPushButton(QStringLiteral("帐面盘点统计"), fraTop);
  cmdPdTj->hide();
  lblCk2 = label("仓库2", fraTop);
  cboCk2 = new QComboBox(fraTop);
  lblJbr = label("经办人", fraTop);
  cboJbr = new QComboBox(fraTop);
  cboJbr->setEditable(true);
  shpKh = frame(fraTop, QFrame::HLine);
  lblKh = label("供应商", fraTop);
  txtKhSeek = box(fraTop, 30);
  cboKhList = new QComboBox(fraTop);
  lblAdd = label("送货地址", fraTop);
  cboAdd = new QComboBox(fraTop);
  cboAdd->setEditable(true);
  // Without this, Enter would add the typed text to the list. New addresses are stored through
  // editKhAdd when the focus leaves the box.
  cboAdd->setInsertPolicy(QComboBox::NoInsert);
  cmdLoadKh2 = new QPushButton(QStringLiteral("客户"), this);  // outside the head: works in every mode
  ui::place(lblDate, 60, 60, 450, 300);
  ui::place(DTPicker1, 520, 60, 1400, 300);
  ui::place(lblNo, 2000, 60, 450, 300);
  ui::place(txtNo, 2460, 60, 1500, 300);
  ui::place(lblHtDd2, 4040, 60, 640, 300);
  ui::place(txtHtDd2, 4680, 60, 1400, 300);
  ui::place(cmdLoadDd2, 6100, 50, 1380, 320);
  ui::place(lblZy, 7560, 60, 450, 300);
  ui::place(cboZy, 8020, 60, 1600, 300);
  ui::place(lblHb, 60, 440, 450, 300);
  // Room for a whole currency code and for warehouse captions of four characters.
  ui::place(cboHb, 520, 440, 900, 300);
  ui::place(txtHbRate, 1440, 440, 680, 300);
  ui::place(lblCk, 2140, 440, 740, 300);
  ui::place(cboCk, 2880, 440, 1360, 300);
  ui::place(cmdPdTj, 4260, 430, 1160, 320);
  ui::place(lblCk2, 5450, 440, 760, 300);
  ui::place(cboCk2, 6220, 440, 1240, 300);
  ui::place(lblJbr, 7480, 440, 650, 300);
  ui::place(cboJbr, 8140, 440, 1480, 300);
  ui::place(shpKh, 60, 820, 9560, 30);
  ui::place(lblKh, 60, 900, 650, 300);
  ui::place(txtKhSeek, 720, 900, 1200, 300);
  ui::place(cboKhList, 1940, 900, 2800, 300);
  ui::place(lblAdd, 4820, 900, 800, 300);
  ui::place(cboAdd, 5640, 900, 2900, 300);
  // Stays hidden here, but Form_Load still fills it and reads the window title from the entry of
  // the current type.
  cboInvType = new QComboBox(this);
  cboInvType->hide();
  chkTh = new QCheckBox(QStringLiteral("退货"), this);
  chkTh->hide();

  // Kit frame: the kit product on the left, the kit template on the right.
  fraLoadInv = frame(this);
  picCpZj = frame(fraLoadInv);
  auto* lblTjCode = label("产品编码", picCpZj);
  txtTjCode = box(picCpZj, 0);
  auto* lblTjName = label("品名规格", picCpZj);
  txtTjName = box(picCpZj, 0);
  auto* lblTjUnit = label("单位", picCpZj);
  txtTjUnit = box(picCpZj, 0);
  txtTjUnit->setReadOnly(true);
  auto* lblTjCpSl = label("套数", picCpZj);
  txtTjCpSl = box(picCpZj, 8, "1");
  ui::place(lblTjCode, 60, 0, 700, 300);
  ui::place(txtTjCode, 780, 0, 1000, 300);
  ui::place(lblTjName, 1840, 0, 700, 300);
  ui::place(txtTjName, 2560, 0, 1500, 300);
  ui::place(lblTjUnit, 4120, 0, 400, 300);
  ui::place(txtTjUnit, 4540, 0, 450, 300);
  ui::place(lblTjCpSl, 5050, 0, 400, 300);
  ui::place(txtTjCpSl, 5470, 0, 500, 300);
  picLoadZj02 = frame(fraLoadInv);
  auto* lblTjNo2 = label("模板编号", picLoadZj02);
  txtTjNo2 = box(picLoadZj02, 0);
  auto* lblTjSl = label("套件数量", picLoadZj02);
  txtTjSl = box(picLoadZj02, 4, "1");
  cmdLoadTj2 = new QPushButton(QStringLiteral("调入"), picLoadZj02);
  ui::place(lblTjNo2, 0, 0, 700, 300);
  ui::place(txtTjNo2, 720, 0, 900, 300);
  ui::place(lblTjSl, 1680, 0, 700, 300);
  ui::place(txtTjSl, 2400, 0, 450, 300);
  ui::place(cmdLoadTj2, 2900, 0, 600, 300);
  ui::place(picCpZj, 0, 60, 6000, 330);
  ui::place(picLoadZj02, 6100, 60, 3520, 330);
  // Shown by Form_Load for types 31 and 32. While it is hidden, arrangeLoadFrames lets the grid
  // begin right under the head.
  fraLoadInv->hide();

  Grid2 = new grid::Grid(this);
  Grid_Pnt = new grid::Grid(this);
  Grid_Pnt->hide();

  // Foot: totals above the line Shape3, memo and the paid/received box below it.
  fraBottom = frame(this);
  chkStop = new QCheckBox(QStringLiteral("中止！"), fraBottom);
  lblTax = label("税率", fraBottom);
  txtTax = box(fraBottom, 6, "0.0000");
  lblTax->hide();
  txtTax->hide();
  lblZkl = label("单价=参考价ｘ折扣", fraBottom);
  txtZkl = box(fraBottom, 8, "1.0000");
  lblZkl->hide();
  txtZkl->hide();
  lblSum2 = label("参考金额", fraBottom);
  txtSum2 = box(fraBottom, 0);
  txtSum2->setReadOnly(true);
  lblSum = label("合计金额", fraBottom);
  txtSum = box(fraBottom, 0);
  txtSum->setReadOnly(true);
  Shape3 = frame(fraBottom, QFrame::HLine);
  lblMemo = label("备注事项", fraBottom);
  txtMemo = new QTextEdit(fraBottom);
  txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Both pictures share one place, and the second starts hidden; layoutWindow moves them together
  // to stay beside the memo.
  for (size_t i = 0; i < imgMemo.size(); ++i) {
    imgMemo[i] = new QLabel(fraBottom);
    imgMemo[i]->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
  }
  imgMemo[1]->hide();
  lblSsSf = label("实付金额", fraBottom);
  txtSsSf = box(fraBottom, 12, "0.00");
  ui::place(chkStop, 60, 60, 900, 300);
  ui::place(lblTax, 1000, 60, 450, 300);
  ui::place(txtTax, 1460, 60, 650, 300);
  ui::place(lblZkl, 2200, 60, 1700, 300);
  ui::place(txtZkl, 3900, 60, 650, 300);
  ui::place(lblSum2, 4700, 60, 800, 300);
  ui::place(txtSum2, 5500, 60, 1200, 300);
  ui::place(lblSum, 7100, 60, 800, 300);
  ui::place(txtSum, 7980, 60, 1400, 300);
  ui::place(Shape3, 0, 420, 9780, 30);
  ui::place(lblMemo, 60, 480, 800, 300);
  ui::place(txtMemo, 880, 480, 5000, 380);
  ui::place(imgMemo[0], 5930, 500, 240, 240);
  ui::place(imgMemo[1], 5930, 500, 240, 240);
  ui::place(lblSsSf, 7100, 480, 800, 300);
  ui::place(txtSsSf, 7980, 480, 1400, 300);

  // Stock-count panel.
  picPdTj = frame(this, QFrame::Panel);
  picPdTj->setFrameShadow(QFrame::Raised);
  picPdTj->setAutoFillBackground(true);
  const char* const scopes[] = {"统计所有产品；", "统计该仓库目前的库存产品；", "统计[产品设置]中归入该仓库的产品。"};
  // The first scope and all three stock signs are ticked from the start, so a count that the clerk
  // starts without choosing covers everything.
  for (size_t i = 0; i < optPdTj.size(); ++i) {
    optPdTj[i] = new QRadioButton(QString::fromUtf8(scopes[i]), picPdTj);
    ui::place(optPdTj[i], 120, 120 + int(i) * 330, 4300, 300);
  }
  optPdTj[0]->setChecked(true);
  auto* lblShow = label("显示：", picPdTj);
  ui::place(lblShow, 120, 1150, 700, 300);
  const char* const signs[] = {"负库存", "零库存", "正库存"};
  for (size_t i = 0; i < chkPdTj.size(); ++i) {
    chkPdTj[i] = new QCheckBox(QString::fromUtf8(signs[i]), picPdTj);
    chkPdTj[i]->setChecked(true);
    ui::place(chkPdTj[i], 820 + int(i) * 1150, 1120, 1100, 300);
  }
  cmdSeek = new QPushButton(QStringLiteral("查询(&Q)"), picPdTj);
  cmdSeekCancel = new QPushButton(QStringLiteral("返回>>"), picPdTj);
  ui::place(cmdSeek, 1900, 1560, 1100, 360);
  ui::place(cmdSeekCancel, 3100, 1560, 1100, 360);
  picPdTj->resize(ui::twipsToPx(4600), ui::twipsToPx(2100));
  picPdTj->hide();

  // Customer panel.
  picKh2 = frame(this, QFrame::Panel);
  picKh2->setFrameShadow(QFrame::Raised);
  picKh2->setAutoFillBackground(true);
  txtName2 = box(picKh2, 0);
  txtZip2 = box(picKh2, 0);
  // Index 2 has a hidden field but neither a button nor a row in the panel, which is why the loops
  // over the phone entries run over 0, 1 and 3.
  for (int i : {0, 1, 3}) txtTel[size_t(i)] = box(picKh2, 0);
  txtTel[2] = box(picKh2, 0);
  txtTel[2]->hide();
  txtEmail[0] = box(picKh2, 0);
  txtHttp[0] = box(picKh2, 0);
  cmdTel[0] = new QPushButton(QStringLiteral("客户电话"), picKh2);
  cmdTel[1] = new QPushButton(QStringLiteral("客户手机"), picKh2);
  cmdTel[3] = new QPushButton(QStringLiteral("客户传真"), picKh2);
  cmdEmail[0] = new QPushButton(QStringLiteral("客户邮箱"), picKh2);
  cmdHttp[0] = new QPushButton(QStringLiteral("客户网址"), picKh2);
  // A caption may be a plain label or a button, so the table holds QWidget pointers and one loop
  // can place both kinds.
  const struct {
    QWidget* caption;
    QLineEdit* field;
  } rows[] = {{label("联系人", picKh2), txtName2}, {cmdTel[0], txtTel[0]},       {cmdTel[1], txtTel[1]},
              {cmdTel[3], txtTel[3]},           {cmdEmail[0], txtEmail[0]}, {cmdHttp[0], txtHttp[0]},
              {label("客户邮编", picKh2), txtZip2}};
  int y = 90;
  for (const auto& r : rows) {
    ui::place(r.caption, 90, y, 1000, 300);
    ui::place(r.field, 1140, y, 2580, 300);
    y += 330;
  }
  // The height follows from the rows: 7 rows of 330 from a start of 90 end at 2400, and 60 more
  // for the margin makes 2460 twips.
  picKh2->resize(ui::twipsToPx(3840), ui::twipsToPx(y + 60));
  picKh2->hide();

  // Pop-up menus, not in a menu bar.
  mnuAdd = new QMenu(QStringLiteral("地址"), this);
  mnuAddDel = mnuAdd->addAction(QStringLiteral("地址删除"));
  mnuPrint = new QMenu(QStringLiteral("打印"), this);
  mnuPrint1 = mnuPrint->addAction(QStringLiteral("单据打印"));
  mnuPrint->addSeparator();
  mnuPrint2 = mnuPrint->addAction(QStringLiteral("格式设计打印"));

  // The bands are stacked for the minimum size: tools from 0 to 440, head from 440 to 1700, then
  // the kit frame or the grid, and the foot in the last 915 twips. Heights and the tops of the
  // upper bands are kept from here; layoutWindow mostly changes widths.
  ui::place(fraAction, 0, 0, kMinW + 60, 440);
  ui::place(fraCommand, kMinW - 4900, 40, 4900, 360);
  ui::place(picLoadZj01, 60, 60, 4500, 320);
  ui::place(fraTop, 0, 440, kMinW + 60, 1260);
  ui::place(fraLoadInv, 0, 1700, kMinW + 60, 420);
  ui::place(fraBottom, 0, kMinH - 915, kMinW + 60, 915);
  ui::place(Grid2, 0, 1730, kMinW, 4000);
  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(1);
  Grid_Pnt->setMaxCols(kCols);
  setCancelButton(cmdQuit);
  wireHead();
  layoutWindow();
}

// Uses activated and clicked, which Qt sends for the user's actions but not for setCurrentIndex or
// setChecked. Filling the window therefore runs no handlers, and code that needs a handler's
// effect after setting a control has to call the handler itself.
void frmDj02::wireHead() {
  connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
  wireLines();
  connect(cboKhList, &QComboBox::activated, this, [this] { cboKhList_Click(); });
  connect(cboCk, &QComboBox::activated, this, [this] { cboCk_Click(); });
  connect(cboCk2, &QComboBox::activated, this, [this] { cboCk2_Click(); });
  connect(cboHb, &QComboBox::activated, this, [this] { cboHb_Click(); });
  connect(cboInvType, &QComboBox::activated, this, [this] { cboInvType_Click(); });
  connect(chkTh, &QCheckBox::clicked, this, [this] { chkTh_Click(); });
  connect(cmdLoadKh2, &QPushButton::clicked, this, [this] { cmdLoadKh2_Click(); });
  connect(cmdEmail[0], &QPushButton::clicked, this, [this] { cmdEmail_Click(0); });
  connect(cmdHttp[0], &QPushButton::clicked, this, [this] { cmdHttp_Click(0); });
  for (int i : {0, 1, 3}) connect(cmdTel[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdTel_Click(i); });
  connect(cmdCp, &QPushButton::clicked, this, [this] { cmdCp_Click(); });
  connect(cmdCk, &QPushButton::clicked, this, [this] { cmdCk_Click(); });
  for (int i : {0, 1}) connect(cmdPrevNext[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPrevNext_Click(i); });
  connect(cmdAddRow, &QPushButton::clicked, this, [this] { cmdAddRow_Click(); });
  connect(cmdDelRow, &QPushButton::clicked, this, [this] { cmdDelRow_Click(); });
  connect(cmdGridSave, &QPushButton::clicked, this, [this] { cmdGridSave_Click(); });
  // A price kept for a line without reference price follows what the clerk types there.
  connect(Grid2, &grid::Grid::Change, this, [this](int col, int row) {
    // Column 9 is the unit price; row 0 is the header.
    if (col != 9 || row < 1) return;
    const QString own = Grid2->Formula(9, row);
    // A formula with '#' is the column's general one, such as G#*H#, and is left alone. What
    // remains is a price kept as a plain number in this one cell.
    if (own.isEmpty() || own.contains(QLatin1Char('#'))) return;
    const double typed = Grid2->number(9, row);
    // If the cell keeps 18.5 and the clerk types 20, the kept formula becomes 20, so the typed
    // price holds. Equal values are skipped, so a change event that brings no new price writes
    // nothing. Fifteen digits keep a value like 0.1 as 0.1.
    if (typed != vb::Val(own)) Grid2->setFormula(9, row, QString::number(typed, 'g', 15));
  });
  connect(mnuAddDel, &QAction::triggered, this, [this] { editKhAdd(3); });
  lblAdd->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lblAdd, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { mnuAdd->popup(lblAdd->mapToGlobal(at)); });
  // Leaving the address box stores a new address; Enter moves on in the head's lists.
  auto* leave = new EventHook(this, [this](QObject*, QEvent* e) {
    // The isVisible test skips focus lost while the window is hidden or closing, and windowSwitch
    // sorts out focus lost for other reasons than leaving the box. The result is false in every
    // case, because the combo must still see the event.
    if (e->type() == QEvent::FocusOut && isVisible() && !windowSwitch(static_cast<QFocusEvent*>(e))) editKhAdd(1);
    return false;
  });
  // The combo holds the focus and hands its edit box the focus events directly, past any
  // filter: the leaving is seen on the combo.
  cboAdd->installEventFilter(leave);
  auto* enter = new EventHook(this, [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Returning true after the move keeps Enter from also acting on the widget that had the focus,
    // for example pressing a button.
    focusNextChild();
    return true;
  });
  // The search box has its own hook because Enter starts the customer search here instead of
  // moving on, so it must stay out of the list below.
  txtKhSeek->installEventFilter(new EventHook(this, [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    int keyCode = 13;
    txtKhSeek_KeyDown(keyCode, 0);
    return true;
  }));
  // An editable combo is listed together with its edit box, so that Enter is caught whichever of
  // the two receives the key.
  for (QObject* w : std::initializer_list<QObject*>{cboAdd, cboAdd->lineEdit(), cboCk, cboCk2, cboHb, cboInvType2,
                                                    cboJbr, cboJbr->lineEdit(), cboKhList, cboZy, cboZy->lineEdit(),
                                                    cmdLoadDj2, cmdLoadTj2})
    w->installEventFilter(enter);
}

void frmDj02::cmdQuit_Click() { unloadAsked(); }

// The result travels through the stored_ member, as cmdSave_Click is a click handler without a
// return value. Clearing it first keeps the success of an earlier save from being taken for this
// one.
bool frmDj02::saveTypedInput() {
  stored_ = false;
  cmdSave_Click();
  return stored_;
}

// Copies the settings row of the type into the set... fields; if several rows match, the lowest
// fRowID wins. When none matches it returns false and leaves the fields as they were, so values of
// a type read before remain in force.
bool frmDj02::getInvSet(int16_t type) {
  db::Recordset rs = vudConn().open(
      QStringLiteral("SELECT * FROM tVUD_InvSet WHERE fSetNo = ? AND fSetNoUse_ <> 1 ORDER BY fRowID"), {int(type)});
  if (rs.EOF_()) return false;
  setName = textOf(rs[QStringLiteral("fSetName")]);
  setAutoNo = textOf(rs[QStringLiteral("fSetAutoNo")]);
  setCkName1 = textOf(rs[QStringLiteral("fSetCkName1")]);
  setCkName2 = textOf(rs[QStringLiteral("fSetCkName2")]);
  setTjType = int16_t(numberOf(rs[QStringLiteral("fSetTjType")]));
  // -1 means that the type has no customer; the warehouse kinds below use -1 in the same way.
  // Their fields must stay signed for these tests to work.
  setKhType = int16_t(numberOf(rs[QStringLiteral("fSetKhType")]));
  setWlType = int16_t(numberOf(rs[QStringLiteral("fSetWlType")]));
  setZjType = int16_t(numberOf(rs[QStringLiteral("fSetZjType")]));
  setCkType1 = int16_t(numberOf(rs[QStringLiteral("fSetCkType1")]));
  setCkType2 = int16_t(numberOf(rs[QStringLiteral("fSetCkType2")]));
  setCrType1 = int16_t(numberOf(rs[QStringLiteral("fSetCrType1")]));
  setDjType1 = int16_t(numberOf(rs[QStringLiteral("fSetDjType1")]));
  setDjType2 = int16_t(numberOf(rs[QStringLiteral("fSetDjType2")]));
  setHb = uint8_t(numberOf(rs[QStringLiteral("fSetHb_")]));
  setHbSl = uint8_t(numberOf(rs[QStringLiteral("fSetHbSl_")]));
  setKc = uint8_t(numberOf(rs[QStringLiteral("fSetKc_")]));
  setJy = uint8_t(numberOf(rs[QStringLiteral("fSetJy_")]));
  setDjBack = uint8_t(numberOf(rs[QStringLiteral("fSetDjBack_")]));
  setDjDd = uint8_t(numberOf(rs[QStringLiteral("fSetDjDd_")]));
  return true;
}

// Relies on getInvSet for the type and on the bill's rows being loaded. Columns are hidden here
// and in applyInvSys but shown again in neither, so a column stays visible just when no rule of
// either method hides it.
void frmDj02::layoutBillGrid() {
  const bool count = invType == 4;
  Grid2->setRowHeight(0, 18);
  Grid2->setRowHeight(-1, 12);
  for (int c = 1; c <= kCols; ++c) Grid2->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
  // In a stock count, column 4 is the book quantity, 5 the counted one and 6 the difference. The
  // difference is computed, hence the lock. Other types have no use for column 5.
  if (count) {
    Grid2->SetText(4, 0, QStringLiteral("帐面数"));
    Grid2->SetText(6, 0, QStringLiteral("盈亏数"));
    Grid2->setLock(6, -1, true);
  } else {
    Grid2->setColHidden(5, true);
  }
  // The discount is not edited per line; the clerk sets it in txtZkl, and the hidden column feeds
  // the price formula.
  Grid2->setColHidden(8, true);
  // Amounts and taxes in cents, shown and stored so.
  for (int c : {10, 12}) {
    Grid2->setCellType(c, -1, grid::CellType::Float);
    Grid2->setTypeFloatDecimalPlaces(c, -1, 2);
  }
  // Quantities, prices, discount and tax rate take only numbers, typed or pasted, kept as typed.
  for (int c : {4, 5, 6, 7, 8, 9, 11, 15}) Grid2->setTypeNumberText(grid::CellRange::cell(c, -1), true);
  // The remarks fInvOther1 and fInvOther2.
  for (int c : {13, 14}) Grid2->setTypeMaxEditLen(c, -1, 50);
  lblZkl->setVisible(setDjType2 == 5);
  txtZkl->setVisible(setDjType2 == 5);
  txtZkl->setEnabled(editable());
  // Lines without a discount rate take the one from the foot before the price formula is set. A
  // rate of 0 would turn the price into 0, since the price is reference price times rate.
  if (setDjType2 == 5)
    for (int r = 1; r <= Grid2->MaxRows(); ++r)
      if (Grid2->number(8, r) == 0) Grid2->SetValue(8, r, vb::Val(txtZkl->text()));
  // The letters name columns: D is 4, F is 6, J is 10; '#' stands for the row. With book 10 and
  // counted 8, the difference is -2. With reference price 20 and rate 0.9 the price is 18, and a
  // quantity of 5 gives the amount 90.
  if (editable()) {
    if (count) Grid2->setFormula(6, -1, QStringLiteral("E#-D#"));
    if (setDjType2 == 5) Grid2->setFormula(9, -1, QStringLiteral("G#*H#"));
    Grid2->setFormula(10, -1, QStringLiteral("F#*I#"));
    // A new bill has no remaining quantity to show yet.
    if (Action == 1) Grid2->setColHidden(15, true);
  } else if (count) {
    // The reverse of the editing formula: the counted quantity is rebuilt from the difference and
    // the book quantity, so -2 and 10 give 8.
    Grid2->setFormula(5, -1, QStringLiteral("F#+D#"));
  }
  if (setHbSl == 0) {
    Grid2->setColHidden(11, true);
    Grid2->setColHidden(12, true);
  }
  if (setKc == 0 && !count) Grid2->setColHidden(4, true);
  if (setJy == 0) Grid2->setColHidden(15, true);
  // Without a reference price both the column and its total in the foot go.
  if (setDjType1 == -1) {
    Grid2->setColHidden(7, true);
    lblSum2->hide();
    txtSum2->hide();
  }
  if (editable()) {
    Grid2->setOperationMode(grid::Grid::Normal);
    // Enter ends a cell and moves on to the next one, past the last cell to a new line.
    Grid2->setEditEnterAction(grid::Grid::EnterNext);
    // Unit, stock, reference price, amount and tax are looked up or computed, so the clerk may not
    // type over them.
    for (int c : {3, 4, 7, 10, 12}) Grid2->setLock(c, -1, true);
  } else {
    Grid2->setOperationMode(3);
  }
  Grid2->setColHidden(16, true);
}

// Runs after layoutBillGrid, since it hides further columns and adds the tax formula. Without a
// settings row it returns at once and the earlier defaults stand, including a visible
// paid/received box.
void frmDj02::applyInvSys() {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT * FROM tVUD_InvSys"));
  if (rs.EOF_()) return;
  autoApprove = uint8_t(numberOf(rs[QStringLiteral("fSysAuto1")]));
  printAfterSave = uint8_t(numberOf(rs[QStringLiteral("fSysAuto2")]));
  taxWay = uint8_t(numberOf(rs[QStringLiteral("fSysTaxWay")]));
  // The period and cost method as the settings stand now (another window may have changed them).
  VudRecord& r = vud();
  r.costWay = uint8_t(numberOf(rs[QStringLiteral("fSysCostWay")]));
  const QDate month = rs[QStringLiteral("fSysDate")].toDate();
  // An unreadable month keeps the period already in the shared record.
  if (month.isValid()) {
    r.periodStart = shared::getStartDate(month, int16_t(numberOf(rs[QStringLiteral("fSysDay")])));
    r.periodEnd = shared::getEndDate(r.periodStart);
  }
  if (editable()) {
    // With amount 100 and rate 0.13, way 1 gives a tax of 13.00; the other ways take 100 as tax
    // included, so 100 * 0.13 / 1.13 gives 11.50. The tax columns also need setHbSl, or
    // layoutBillGrid has hidden them already.
    if (taxWay != 0) {
      txtTax->setText(QString::number(rs[QStringLiteral("fSysTaxRate")].toDouble(), 'f', 4));
      txtTax->show();
      lblTax->show();
      // Way 1 adds the tax on the amount; any other way finds it inside the amount.
      Grid2->setFormula(12, -1, taxWay == 1 ? QStringLiteral("J#*K#") : QStringLiteral("J#*K#/(1+K#)"));
    } else {
      txtTax->setText(QStringLiteral("0"));
      txtTax->hide();
      lblTax->hide();
      Grid2->setColHidden(11, true);
      Grid2->setColHidden(12, true);
    }
  }
  // Quantities and prices have their own decimals from the settings; amount and tax keep the 2
  // that layoutBillGrid gave them.
  const int sl = numberOf(rs[QStringLiteral("fSysDeciSl")]);
  const int dj = numberOf(rs[QStringLiteral("fSysDeciDj")]);
  for (int c : {4, 5, 6, 15}) Grid2->setTypeFloatDecimalPlaces(c, -1, sl);
  for (int c : {7, 9}) Grid2->setTypeFloatDecimalPlaces(c, -1, dj);
  // Paid/received box: only with quick entry, a posting type with a customer, while approving
  // or adding with approval on save.
  txtSsSf->hide();
  lblSsSf->hide();
  // Any setCrType1 besides 1 and 2 leaves the caption empty, and the test below takes an empty
  // caption as a reason to keep the box hidden.
  lblSsSf->setText(setCrType1 == 1 ? QStringLiteral("实付金额") : setCrType1 == 2 ? QStringLiteral("实收金额") : QString());
  if (numberOf(rs[QStringLiteral("fSysAuto3")]) == 1 && !lblSsSf->text().isEmpty() && setWlType > 0 && setKhType >= 0 &&
      (Action == 4 || (Action == 1 && autoApprove == 1))) {
    txtSsSf->show();
    lblSsSf->show();
  }
  // An empty caption in the settings switches the remark column off.
  const QString bz1 = textOf(rs[QStringLiteral("fSysDjBz1")]), bz2 = textOf(rs[QStringLiteral("fSysDjBz2")]);
  if (bz1.isEmpty()) Grid2->setColHidden(13, true);
  else Grid2->SetText(13, 0, bz1);
  if (bz2.isEmpty()) Grid2->setColHidden(14, true);
  else Grid2->SetText(14, 0, bz2);
}

void frmDj02::fillWarehouseCombos() {
  // Each list keeps its own choice when the warehouse is still listed.
  auto fill = [](QComboBox* box, int16_t kind) {
    // A negative kind means that the bill type does not use this warehouse, so its list stays
    // untouched.
    if (kind < 0) return;
    const QString was = box->currentText();
    fillCombo(QStringLiteral("SELECT fCkName, 0 AS aaa FROM tVUD_Ck") + getCkWhere(kind, QString()) +
                  QStringLiteral(" ORDER BY ") + vudConn().dialect().orderBy(QStringLiteral("fCkCode")),
              *box, 0, false);
    box->setCurrentIndex(getListIndex(*box, was));
  };
  fill(cboCk, setCkType1);
  fill(cboCk2, setCkType2);
}

void frmDj02::fillSummaryCombo() {
  // Clearing an editable combo also drops its text, so what the clerk typed is saved first and put
  // back, even if it is not in the new list.
  const QString was = cboZy->currentText();
  cboZy->clear();
  fillBriefCombo(*cboZy, QStringLiteral("2010"), false);
  cboZy->setEditText(was);
}

// Empties the bill but leaves lists, column layout and settings alone, so it can serve for the
// next new bill as well.
void frmDj02::clearBill() {
  // Type 0 starts on the first day of the accounting period when that is known; other types start
  // today.
  DTPicker1->setDate(invType == 0 && vud().periodStart.isValid() ? vud().periodStart : QDate::currentDate());
  txtNo->clear();
  cboZy->setEditText(QString());
  txtHtDd2->clear();
  txtKhSeek->clear();
  cboAdd->setEditText(QString());
  cboKhList->setCurrentIndex(-1);
  // A single warehouse leaves nothing to choose and is taken at once; with several, none is
  // selected, so the clerk has to decide.
  if (setCkType1 >= 0) chooseWarehouse(cboCk, cboCk->count() == 1 ? 0 : -1);
  if (setCkType2 >= 0) chooseWarehouse(cboCk2, cboCk2->count() == 1 ? 0 : -1);
  // isHidden tells whether the frame itself was hidden. isVisible would not do here: it is false
  // for every child until the window is shown, and this also runs during Form_Load.
  if (!picCpZj->isHidden()) {
    txtTjCode->clear();
    txtTjName->clear();
    txtTjCpSl->setText(QStringLiteral("1"));
  }
  if (!picLoadZj01->isHidden()) txtNo2->clear();
  if (!picLoadZj02->isHidden()) {
    txtTjNo2->clear();
    txtTjSl->setText(QStringLiteral("1"));
  }
  // Going through 0 rows discards all old lines with their contents; the one row then added is
  // blank.
  Grid2->setMaxRows(0);
  Grid2->setMaxRows(1);
  if (cboHb->count() > 0) {
    cboHb->setCurrentIndex(0);
    // Called by hand because setting the index in code does not send activated.
    cboHb_Click();
  }
  chkStop->setChecked(false);
  if (!lblSHR->text().isEmpty()) {
    lblSHR->clear();
    lblSHR->hide();
    shpSHR->hide();
  }
  txtSum->setText(QStringLiteral("0.00"));
  txtSum2->setText(QStringLiteral("0.00"));
  txtSsSf->setText(QStringLiteral("0.00"));
  cmdSave->setEnabled(true);
}

// The order matters: settings first, since the lists depend on them; lists before the bill, so its
// values can be selected; then the grid layout, which needs the loaded rows; then head, buttons
// and widths; and layoutWindow last, because it measures by what is hidden.
void frmDj02::Form_Load() {
  setWindowState(windowState() | Qt::WindowMaximized);
  ui::centerForm(*this);
  guarded(this, "Form_Load", [&] {
    getInvSet(invType);
    {
      db::Recordset rs = vudConn().open(QStringLiteral(
          "SELECT fSetNo, fSetName FROM tVUD_InvSet WHERE fSetNo < 50 AND fSetNoUse_ <> 1 ORDER BY fRowID"));
      cboInvType->clear();
      cboInvType2->clear();
      for (; !rs.EOF_(); rs.MoveNext()) {
        // The type number is padded to three characters so that it can be read back with left(3)
        // and the name with mid(3): type 4 gives "4" and two blanks, then the name.
        const QString item = QString::number(numberOf(rs[0])).leftJustified(3, QLatin1Char(' ')) + textOf(rs[1]);
        cboInvType->addItem(item);
        cboInvType2->addItem(item);
      }
      // Qt selects the first entry added to an empty combo, so the selection is removed to leave
      // no type chosen for loading.
      cboInvType2->setCurrentIndex(-1);
    }
    fillWarehouseCombos();
    fillSummaryCombo();
    fillCombo(QStringLiteral("SELECT MoneyCode, 0 AS aa FROM Moneys ORDER BY ") +
                  vudConn().dialect().orderBy(QStringLiteral("MoneyType"), true),
              *cboHb, 0, false);
    cboHb->setCurrentIndex(-1);
    if (Action == 1) txtZkl->setText(QStringLiteral("1.00"));
    else if (Action == 2) txtZkl->setText(QStringLiteral("0.00"));
    // With Action 1, invType 1, OldType 21 and oldInvID 57, bill 57 of type 21 is loaded as the
    // draft of a new type 1 bill. If either old value is below 1, the new bill is blank. Other
    // actions load the bill under its own type.
    if (Action == 1 && OldType >= 1 && oldInvID >= 1) {
      loadBill(invType, OldType, oldInvID);
      // The stop and approval marks belong to the source bill and must not carry over to the new
      // one.
      chkStop->setChecked(false);
      if (!lblSHR->text().isEmpty()) {
        lblSHR->clear();
        lblSHR->hide();
        shpSHR->hide();
      }
    } else if (Action == 1) {
      clearBill();
    } else {
      loadBill(invType, invType, oldInvID);
    }
    // Read again so that the layout works with this window's type, whatever settings loading a
    // bill of another type left in the fields.
    getInvSet(invType);
    layoutBillGrid();
    applyInvSys();
    colFlags.assign(size_t(kCols), false);
    {
      const QString was = cboJbr->currentText();
      fillCombo(QStringLiteral("SELECT fName, 0 AS aa FROM tVUD_Yj_Jbr ORDER BY ") + jbrOrder(vudConn().dialect()), *cboJbr, 0,
                false);
      cboJbr->setCurrentIndex(-1);
      // A conversion keeps the salesperson it took over; only a blank new bill starts without.
      const bool conversion = Action == 1 && OldType >= 1 && oldInvID >= 1;
      cboJbr->setEditText(Action == 1 && !conversion ? QString() : was);
    }
  });
  const int t = invType < 0 ? -invType : invType;
  if (t == 1 || invType == 23 || invType == 21) lblAdd->setText(QStringLiteral("发货地址"));
  QString caption;
  // A type missing from the list, such as one numbered 50 or more, finds no entry, and the title
  // is then just the mode word.
  for (int i = 0; i < cboInvType->count(); ++i)
    if (int(vb::Val(cboInvType->itemText(i).left(3))) == invType) {
      cboInvType->setCurrentIndex(i);
      caption = cboInvType->itemText(i).mid(3);
      break;
    }
  setWindowTitle(caption + QString::fromUtf8(kModeWords[Action <= 5 ? Action : 0]));
  // A setting of -1 removes the customer row together with the memo. The cut is made just above
  // the line shpKh, and the grid gains the space when layoutWindow runs.
  if (setKhType == -1) {
    // No customer: the head ends above the customer row and the kit frame moves up.
    fraTop->resize(fraTop->width(), shpKh->y() - ui::twipsToPx(5));
    fraLoadInv->move(fraLoadInv->x(), fraTop->height() + fraTop->y() + fraAction->y() - ui::twipsToPx(20));
    cboKhList->setCurrentIndex(-1);
    for (QWidget* w : std::initializer_list<QWidget*>{txtKhSeek, cboKhList, cboAdd, lblKh, shpKh, lblAdd, cmdLoadKh2,
                                                      lblMemo, txtMemo, imgMemo[0], imgMemo[1]})
      w->hide();
  } else {
    lblKh->setText(setKhType == 1 ? QStringLiteral("供应商") : setKhType == 2 ? QStringLiteral("销售商") : QStringLiteral("客户"));
    lblMemo->show();
    txtMemo->show();
  }
  if (setCkType1 == -1) {
    cboCk->setCurrentIndex(-1);
    cboCk->hide();
    lblCk->hide();
  } else {
    lblCk->setText(setCkName1.isEmpty() ? QStringLiteral("仓库") : setCkName1);
  }
  if (setCkType2 == -1) {
    cboCk2->setCurrentIndex(-1);
    cboCk2->hide();
    lblCk2->hide();
  } else {
    lblCk2->setText(setCkName2.isEmpty() ? QStringLiteral("入库") : setCkName2);
  }
  if (setHb == 0) {
    cboHb->setCurrentIndex(-1);
    cboHb->hide();
    // The rate box keeps its text while hidden, so it is set to 0 to mark a bill type without
    // currency.
    txtHbRate->setText(QStringLiteral("0"));
    txtHbRate->hide();
    lblHb->hide();
  }
  // setChecked does not send clicked, so the handler is called directly to bring the window in
  // line with the mark.
  if (setDjBack == 1) {
    chkTh->setChecked(true);
    chkTh_Click();
  }
  if (setDjDd != 0) {
    cmdLoadDd2->setVisible(editable());
  } else {
    txtHtDd2->clear();
    txtHtDd2->hide();
    lblHtDd2->hide();
    cmdLoadDd2->hide();
  }
  cmdLoadDd2->setEnabled(invType == 1 || invType == 2 || invType == -1 || invType == -2);
  if (invType == 31 || invType == 32) {
    fraLoadInv->show();
    arrangeLoadFrames();
  } else {
    picCpZj->hide();
  }
  if (Action == 1) {
    // The number that came with the source bill is cleared, as the new bill needs its own from
    // proposeNumber. Line prices are filled here because layoutBillGrid has set the formulas by
    // now.
    if (oldInvID > 0) {
      txtNo->clear();
      if (cboCk2->currentText().isEmpty() && setCkType2 >= 0 && cboCk2->count() == 1) chooseWarehouse(cboCk2, 0);
      guarded(this, "fillLinePrices", [&] { fillLinePrices(0); });
    }
    DTPicker1->setDate(QDate::currentDate());
    proposeNumber();
    chkStop->hide();
    // When printing follows the save, the print button stays off until there is a saved bill.
    if (printAfterSave == 1) cmdPrint1->setEnabled(false);
    cmdPrint2->setEnabled(false);
  }
  // Only adding and changing edit the head, the lines and the tables behind them; only
  // there does what is typed wait for a save.
  trackInput(editable());
  // Search and lookup texts are no part of the bill.
  for (QWidget* w : std::initializer_list<QWidget*>{txtKhSeek, txtNo2, cboInvType2, txtTjNo2, picPdTj})
    ignoreInput(w);
  // cmdLoad carries the editing state, and the buttons below copy it from there.
  cmdLoad->setEnabled(editable());
  for (QWidget* w : std::initializer_list<QWidget*>{cmdCpZj, cmdAddRow, cmdDelRow, cmdCp, cmdCk, cmdZy, cboJbr})
    w->setEnabled(cmdLoad->isEnabled());
  // Keeps the button off if loading the bill switched it off, and also switches it off for
  // viewing. Deleting and approving still use it, although their fields are locked.
  cmdSave->setEnabled(cmdSave->isEnabled() && Action != 0);
  // Disabling a frame disables all its children, so the head needs no loop. cmdLoadKh2 is a child
  // of the window and stays usable.
  fraTop->setEnabled(editable());
  fraLoadInv->setEnabled(fraTop->isEnabled());
  picLoadZj01->setEnabled(fraTop->isEnabled());
  // The column widths are shared by every user: only the owner stores them.
  cmdGridSave->setEnabled(!vud().UserName.isEmpty() && vud().UserName == vud().ZgName);
  guarded(this, "loadGridWidth", [&] { loadGridWidth(*Grid2); });
  if (invType == 4) {
    cmdPdTj->setVisible(editable());
    // Stored widths may have made the book quantity almost invisible, as it is hidden for many
    // other types. A count cannot be read without it, so it takes the width of column 6.
    if (Grid2->ColWidth(4) <= 5) Grid2->setColWidth(4, Grid2->ColWidth(6));
  }
  // The customer panel opens just below the address box.
  picKh2->move(cboAdd->x() + fraTop->x(), cboAdd->y() + fraTop->y() + cboAdd->height() + ui::twipsToPx(10));
  layoutWindow();
}

// Gives the grid the space between the head, or the kit frame if shown, and the foot. The foot
// must already be in place; in a very low window the height stops at 0 instead of turning
// negative.
void frmDj02::arrangeLoadFrames() {
  const int top = fraLoadInv->isHidden() ? fraTop->y() + fraTop->height() + ui::twipsToPx(30)
                                         : fraLoadInv->y() + fraLoadInv->height() + ui::twipsToPx(30);
  Grid2->setGeometry(Grid2->x(), top, Grid2->width(),
                     std::max(0, fraBottom->y() - top - fraAction->y() - ui::twipsToPx(20)));
}

// Works from the outside in: the frame widths come first, then the foot, then the grid that ends
// at the foot, then the controls inside. Several positions are taken from controls moved just
// before, such as the memo's width from lblSum, so the lines cannot be reordered freely.
void frmDj02::layoutWindow() {
  const int w = width(), h = height();
  Grid2->resize(w, Grid2->height());
  fraAction->resize(w + ui::twipsToPx(60), fraAction->height());
  fraCommand->move(fraAction->width() - fraCommand->width() - ui::twipsToPx(50), fraCommand->y());
  for (QFrame* f : {fraTop, fraLoadInv, fraBottom}) f->resize(fraAction->width(), f->height());
  shpKh->resize(std::max(0, fraTop->width() - shpKh->x() - ui::twipsToPx(120)), shpKh->height());
  cmdLoadKh2->move(fraTop->x() + cboAdd->x() + cboAdd->width() + ui::twipsToPx(60), fraTop->y() + cboAdd->y());
  const bool foot = !txtMemo->isHidden() || !txtSsSf->isHidden();
  // Without memo and paid/received box the foot ends at the line Shape3, so its height drops from
  // 915 to 420 twips and the grid grows by the difference.
  fraBottom->resize(fraBottom->width(), foot ? ui::twipsToPx(915) : Shape3->y());
  fraBottom->move(0, h - fraBottom->height() + ui::twipsToPx(30));
  arrangeLoadFrames();
  picLoadZj02->move(fraLoadInv->width() - picLoadZj02->width() - ui::twipsToPx(60), picLoadZj02->y());
  // The total is anchored to the right edge; its caption, the paid/received box and the memo's
  // right end all follow from it.
  txtSum->move(fraBottom->width() - txtSum->width() - ui::twipsToPx(200), txtSum->y());
  txtSsSf->move(txtSum->x(), txtSsSf->y());
  lblSum->move(txtSum->x() - lblSum->width() - ui::twipsToPx(100), lblSum->y());
  lblSsSf->move(lblSum->x(), lblSsSf->y());
  Shape3->resize(fraBottom->width(), Shape3->height());
  txtMemo->resize(std::max(0, lblSum->x() - txtMemo->x() - ui::twipsToPx(500)), txtMemo->height());
  for (QLabel* img : imgMemo) img->move(txtMemo->x() + txtMemo->width() + ui::twipsToPx(50), img->y());
  txtSum2->move(txtMemo->x() + txtMemo->width() - txtSum2->width(), txtSum2->y());
  lblSum2->move(txtSum2->x() - lblSum2->width() - ui::twipsToPx(100), lblSum2->y());
  picPdTj->move((w - picPdTj->width()) / 2, (h - picPdTj->height()) / 2);
}

void frmDj02::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  // A minimized window has no useful size, and laying it out would squeeze the controls for
  // nothing.
  if (isMinimized()) return;
  // Maximized and full-screen windows are exempt, because on a small screen the minimum could not
  // be reached. Otherwise the size is put back, and the resize this causes brings its own call
  // with the layout, hence the return.
  if (!isMaximized() && !isFullScreen() &&
      (ui::pxToTwips(width()) < kMinW || ui::pxToTwips(height()) < kMinH)) {
    setSizeTw(kMinW, kMinH);
    ui::centerForm(*this);
    return;
  }
  layoutWindow();
}

// Applies the same filter as getInvSet, so a type that passes here finds its settings row in
// Form_Load. It tells the user itself why it fails, with separate messages for a failed query and
// a missing setting; callers just stop.
bool billTypeIsSet(int16_t type) {
  try {
    db::Recordset rs = vudConn().open(
        QStringLiteral("SELECT COUNT(*) FROM tVUD_InvSet WHERE fSetNo = ? AND fSetNoUse_ <> 1"), {int(type)});
    if (!rs.EOF_() && numberOf(rs[0]) > 0) return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: billTypeIsSet: %s\n", e.what());
    ui::MsgBox(QStringLiteral("读取单据设置失败：") + e.message(), ui::vbExclamation);
    return false;
  }
  ui::MsgBox(QStringLiteral("单据类型 %1 未有设置！\n请在 [系统参数设置] 的 [单据设置] 页设置该单据类型。")
                 .arg(type),
             ui::vbExclamation, QStringLiteral("单据"));
  return false;
}

// The properties are copied by name, so their order does not matter; unknown names are ignored,
// and missing ones leave the window's defaults. This has to happen before showModal, because
// Form_Load reads them.
void openDj02Window(const WindowRequest& request) {
  frmDj02 f;
  for (const auto& [name, value] : request.props) {
    if (name == QStringLiteral("Action")) f.Action = uint8_t(numberOf(value));
    else if (name == QStringLiteral("invType")) f.invType = int16_t(numberOf(value));
    else if (name == QStringLiteral("OldType")) f.OldType = int16_t(numberOf(value));
    else if (name == QStringLiteral("oldInvID")) f.oldInvID = numberOf(value);
    else if (name == QStringLiteral("JzState")) f.JzState = uint8_t(numberOf(value));
  }
  // Checked before the window is shown, so the user gets the message instead of a bill window
  // without settings.
  if (!billTypeIsSet(f.invType)) return;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
