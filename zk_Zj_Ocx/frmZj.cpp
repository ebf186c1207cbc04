#include "zk_Zj_Ocx/frmZj.h"

#include "com/Registry.h"
#include "db/Probes.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "ui/FocusReason.h"
#include "zk_Zj_Ocx/ByteLimit.h"
#include "zk_Zj_Ocx/mdlHolders.h"
#include "zk_Zj_Ocx/mdlVoucher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <cstdio>

namespace zk_Zj_Ocx {

namespace {

constexpr int kMinWidth = 12000;
constexpr int kMinHeight = 8565;

QFrame* frame(QWidget* parent, bool boxed = true) {
  auto* f = new QFrame(parent);
  if (boxed) f->setFrameShape(QFrame::StyledPanel);
  return f;
}

QLabel* label(QWidget* parent, const QString& text, int l, int t, int w, int h = 255) {
  auto* lb = new QLabel(text, parent);
  ui::place(lb, l, t, w, h);
  return lb;
}

QLineEdit* box(QWidget* parent, int l, int t, int w, int h = 300) {
  auto* e = new QLineEdit(parent);
  ui::place(e, l, t, w, h);
  return e;
}

QPushButton* button(QWidget* parent, int l, int t, int w, int h = 360) {
  auto* b = new QPushButton(parent);
  ui::place(b, l, t, w, h);
  return b;
}

}  // namespace

frmZj::frmZj(ZjContext context, QWidget* parent) : ui::Form(parent), ctx_(std::move(context)) {
  setObjectName(QStringLiteral("frmZj"));
  setSizeGripEnabled(true);
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

  shaTop = frame(this, false);
  shaTop->setStyleSheet(QStringLiteral("background:#3a6ea5"));
  const int tops[5] = {0, 5025, 6210, 7395, 8580};
  for (int i = 0; i < 5; ++i) cmdAction[size_t(i)] = button(this, tops[i], 45, 1155);
  cmdAction[0]->hide();
  cmdPrint = button(this, 9765, 45, 1155);
  cmdExit = button(this, 10965, 45, 870);
  cmdManage = button(this, 60, 45, 1000);
  cmdKhMemo = button(this, 1090, 45, 1000);
  cmdKhPrint = button(this, 2120, 45, 1000);

  mnuKh = new QMenu(this);
  for (int i = 1; i <= 3; ++i) mnuKhManage[size_t(i)] = mnuKh->addAction(QString());
  mnuSep1 = mnuKh->addSeparator();
  mnuKhContact = mnuKh->addAction(QString());

  buildHolderSide();
  buildEntrySide();
  buildEntryPanel();
  setCancelButton(cmdExit);
  setSizeTw(kMinWidth, kMinHeight);
  // Typed work: the entry panel, the holder details and the memo; the filters, searches and
  // lists hold none.
  trackInput();
  for (QWidget* w : {static_cast<QWidget*>(fraFilter), static_cast<QWidget*>(fraSeekKh), static_cast<QWidget*>(fraOrder),
                     static_cast<QWidget*>(fraTotal), static_cast<QWidget*>(Grid1), static_cast<QWidget*>(Grid2)})
    ignoreInput(w);
  connect(this, &ui::Form::inputTyped, this, &frmZj::inputTypedIn);

  // --- events
  for (int i = 1; i <= 4; ++i) connect(cmdAction[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
  connect(cmdPrint, &QPushButton::clicked, this, &frmZj::cmdPrint_Click);
  connect(cmdExit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdManage, &QPushButton::pressed, this, [this] {
    mnuKh->popup(cmdManage->mapToGlobal(QPoint(cmdManage->mapFromGlobal(QCursor::pos()).x(), cmdManage->height())));
  });
  for (int i = 1; i <= 3; ++i) connect(mnuKhManage[size_t(i)], &QAction::triggered, this, [this, i] { mnuKhManage_Click(i); });
  connect(mnuKhContact, &QAction::triggered, this, &frmZj::mnuKhContact_Click);
  connect(cmdKhMemo, &QPushButton::clicked, this, &frmZj::cmdKhMemo_Click);
  connect(cmdKhPrint, &QPushButton::clicked, this, &frmZj::cmdKhPrint_Click);
  connect(cmdKhSave, &QPushButton::clicked, this, &frmZj::cmdKhSave_Click);
  connect(cmdKhCancel, &QPushButton::clicked, this, &frmZj::cmdKhCancel_Click);
  connect(cmdKhSeek, &QPushButton::clicked, this, &frmZj::cmdKhSeek_Click);
  connect(cboKhOrder, qOverload<int>(&QComboBox::activated), this, [this](int) { cboKhOrder_Click(); });
  connect(chkSeek2, &QCheckBox::clicked, this, &frmZj::chkSeek2_Click);
  connect(Grid1, &grid::Grid::Click, this, [this](int col, int row) {
    if (row == 0 && col > 0) Grid1_HeaderClick(col);
  });
  connect(Grid1, &grid::Grid::DblClick, this, [this](int, int row) {
    if (row > 0) SSTab1->setCurrentIndex(1);
  });
  connect(Grid1, &grid::Grid::LeaveCell, this, [this](int, int row, int, int newRow, bool& cancel) {
    if (newRow <= 0 || newRow == row) return;
    // Another holder fills the details and the memo: what is typed there is asked about first.
    const QString clicked = Grid1->GetText(13, newRow);
    const bool asked = typedParts_ & (kHolderInput | kMemoInput);
    if (!confirmDropParts(kHolderInput | kMemoInput)) {
      cancel = true;
      return;
    }
    if (asked) {
      // A save reads the list again: the holder clicked is found where it stands now.
      if (Grid1->GetText(13, newRow) != clicked) {
        newRow = 0;
        for (int r = 1; r <= Grid1->MaxRows() && newRow == 0; ++r)
          if (Grid1->GetText(13, r) == clicked) newRow = r;
        if (newRow == 0) return;
      }
      Grid1->SetActiveCell(2, newRow);
    }
    showHolder(newRow);
    if ((mode_ == 1 || mode_ == 2) && panelHolder_ != khKey_) {
      // The holder chosen for the entry: the clerk's input, as typing is.
      typedParts_ |= kPanelInput;
      setInputTyped();
    }
    if (mode_ == 1 || mode_ == 2) {
      panelHolder_ = khKey_;
      txtAcnt2[2]->setText(lblKhName->text());
      if (optKhType[1]->isChecked() && !optType2[2]->isChecked()) optType2[2]->setChecked(true);
      if (optKhType[2]->isChecked() && !optType2[1]->isChecked()) optType2[1]->setChecked(true);
      optType2_Click();
    }
    if (OptSelect[2]->isChecked()) loadEntries(getEntryFilter());
  });
  for (QRadioButton* o : OptSelect)
    connect(o, &QRadioButton::clicked, this, [this] { loadEntries(getEntryFilter()); });
  connect(txtKhMemo, &QPlainTextEdit::textChanged, this, [this] { cmdSave->setEnabled(true); });
  connect(cmdSave, &QPushButton::clicked, this, &frmZj::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmZj::cmdCancel_Click);
  for (int i = 0; i < 7; ++i)
    connect(chkSeek[size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      if (on && isVisible()) txtSeek[size_t(i)]->setFocus();
    });

  connect(cmdAcntRefresh, &QPushButton::clicked, this, &frmZj::cmdAcntRefresh_Click);
  connect(cboHb2, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (cboHb2->isVisible()) loadHolders(holderSearch_);
  });
  connect(SSTab2, &QTabBar::currentChanged, this, [this](int now) {
    const int previous = currentTab2_;
    currentTab2_ = now;
    SSTab2_Click(previous);
  });
  for (int i = 0; i < 2; ++i) {
    connect(chkDate[size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      if (on) dtpDate[size_t(i)]->setFocus();
    });
    connect(chkVerify[size_t(i)], &QCheckBox::clicked, this, [this, i](bool) {
      if (!chkVerify[0]->isChecked() && !chkVerify[1]->isChecked()) chkVerify[size_t(i)]->setChecked(true);
    });
  }
  for (int i = 0; i < 3; ++i) {
    connect(chkID[size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      if (on) txtID[size_t(i)]->setFocus();
    });
    connect(chkUser[size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      if (on) txtUser[size_t(i)]->setFocus();
    });
  }
  connect(chkBrief, &QCheckBox::clicked, this, [this](bool on) {
    if (on) txtBrief->setFocus();
  });
  connect(Grid2, &grid::Grid::Click, this, [this](int col, int row) {
    if (row != 0 || col <= 0 || Grid2->MaxRows() == 0) return;
    if (sortCol2_ == col) sortAsc2_ = !sortAsc2_;
    sortCol2_ = col;
    Grid2->Sort(1, 1, Grid2->MaxCols(), Grid2->MaxRows(), {{col, sortAsc2_}});
  });
  connect(Grid2, &grid::Grid::DblClick, this, [this](int, int row) {
    if (row > 0) cmdAction_Click(0);
  });
  connect(Grid2, &grid::Grid::LeaveCell, this, [this](int, int, int, int newRow, bool& cancel) {
    if (newRow <= 0) return;
    if (mode_ == 1) {
      // A new entry is never another's copy: the panel stays as typed; the actions follow the row.
      entryRowRights(Grid2->GetText(12, newRow));
      return;
    }
    const qint64 clicked = Grid2->GetText(17, newRow).toLongLong();
    const bool asked = typedParts_ & kPanelInput;
    if (!confirmDropParts(kPanelInput)) {
      cancel = true;
      return;
    }
    if (asked) {
      // A save reads the list again: the entry clicked is found where it stands now.
      if (Grid2->GetText(17, newRow).toLongLong() != clicked) newRow = entryRowOf(clicked);
      if (newRow == 0) return;
      Grid2->SetActiveCell(1, newRow);
    }
    showEntry(newRow);
    const bool enabled = mode_ > 0 && mode_ <= 4 && cmdAction[size_t(mode_)]->isEnabled();
    cmdAcntSave->setEnabled(picAcnt->isVisible() && enabled);
  });
  // A row height changed by hand goes to every row.
  for (grid::Grid* g : {Grid1, Grid2})
    connect(g, &grid::Grid::RowHeightChange, this, [g](int r1, int) {
      const double h = g->RowHeight(r1);
      for (int r = 1; r <= g->MaxRows(); ++r) g->setRowHeight(r, h);
    });

  connect(optType2[1], &QRadioButton::clicked, this, &frmZj::optType2_Click);
  connect(optType2[2], &QRadioButton::clicked, this, &frmZj::optType2_Click);
  connect(chkAcntInit, &QCheckBox::clicked, this, &frmZj::chkAcntInit_Click);
  connect(chkAcntName, &QCheckBox::clicked, this, &frmZj::chkAcntName_Click);
  connect(cboAcntName, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    fundKey_ = i >= 0 ? cboAcntName->itemData(i).toLongLong() : 0;
    if (i >= 0 && !chkAcntName->isChecked()) chkAcntName->setChecked(true);
    if (i < 0 && chkAcntName->isChecked()) chkAcntName->setChecked(false);
  });
  connect(cboHb, qOverload<int>(&QComboBox::activated), this, [this](int) { cboHb_Click(); });
  connect(cmdAcntSave, &QPushButton::clicked, this, &frmZj::cmdAcntSave_Click);
  connect(cmdAcntCancel, &QPushButton::clicked, this, &frmZj::cmdAcntCancel_Click);
  connect(cmdTitleClose, &QPushButton::clicked, this, &frmZj::cmdAcntCancel_Click);

  // Leaving a box: quotes refused, amounts formatted; the date picker proposes the voucher.
  for (QLineEdit* e : txtAcnt) e->installEventFilter(this);
  for (QLineEdit* e : txtSeek) e->installEventFilter(this);
  for (QLineEdit* e : txtID) e->installEventFilter(this);
  for (QLineEdit* e : txtUser) e->installEventFilter(this);
  txtBrief->installEventFilter(this);
  for (QLineEdit* e : txtAcnt2)
    if (e) e->installEventFilter(this);
  dtpAcntDate->installEventFilter(this);
  txtHbRate->installEventFilter(this);
  for (QRadioButton* o : optSeek) o->installEventFilter(this);
  for (QRadioButton* o : OptSelect) o->installEventFilter(this);
  lblAcntTitle->installEventFilter(this);
}

frmZj::~frmZj() = default;

// ---------------------------------------------------------------- building

void frmZj::buildHolderSide() {
  SSTab1 = new QTabWidget(this);
  ui::place(SSTab1, 0, 480, 3360, 7710);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  SSTab1->addTab(page0, QString());
  SSTab1->addTab(page1, QString());
  SSTab1->addTab(page2, QString());

  Grid1 = new grid::Grid(page0);
  ui::place(Grid1, 30, 30, 3240, 5400);
  Grid1->setOperationMode(grid::Grid::RowMode);
  fraOrder = frame(page0);
  ui::place(fraOrder, 30, 5500, 3240, 1650);
  lblKhOrder = label(fraOrder, QString(), 60, 90, 600);
  cboKhOrder = new QComboBox(fraOrder);
  ui::place(cboKhOrder, 660, 60, 2500, 300);
  for (int i = 0; i < 3; ++i) {
    OptSelect[size_t(i)] = new QRadioButton(fraOrder);
    ui::place(OptSelect[size_t(i)], 60, 420 + i * 300, 1800, 270);
  }
  OptSelect[0]->setChecked(true);
  lblKhTotal = label(fraOrder, QString(), 1900, 420, 1300);
  chkSeek2 = new QCheckBox(QStringLiteral("限定：已发生[往来帐目]的客户"), fraOrder);
  ui::place(chkSeek2, 60, 1320, 3100, 270);
  chkSeek2->setChecked(true);

  Frame1 = frame(page1);
  ui::place(Frame1, 30, 30, 3240, 6000);
  static const char* const design[11] = {"编号", "客户单位", "联系人", "开户行", "帐号", "摘要",
                                         "地区", "城市",     "邮编",   "电话",   "传真"};
  for (int i = 0; i < 11; ++i) {
    lblAcnt[size_t(i)] = label(Frame1, QString::fromUtf8(design[i]), 60, 90 + i * 390, 900);
    txtAcnt[size_t(i)] = box(Frame1, 960, 60 + i * 390, 2200);
    txtAcnt[size_t(i)]->setProperty("column", holderColumns()[i]);
    if (holderLimits()[size_t(i)] > 0) limitBytes(txtAcnt[size_t(i)], holderLimits()[size_t(i)]);
    txtAcnt[size_t(i)]->setReadOnly(true);
  }
  static const char* const kinds[4] = {"供销商", "供应商", "销售商", "代销商"};
  for (int i = 0; i < 4; ++i) {
    optKhType[size_t(i)] = new QRadioButton(QString::fromUtf8(kinds[i]), Frame1);
    ui::place(optKhType[size_t(i)], 60 + (i % 2) * 1500, 4420 + (i / 2) * 300, 1400, 270);
  }
  optKhType[0]->setChecked(true);
  cmdKhSave = button(Frame1, 360, 5200, 1200);
  cmdKhCancel = button(Frame1, 1680, 5200, 1200);
  cmdKhSave->hide();
  cmdKhCancel->hide();

  fraSeekKh = frame(page2);
  ui::place(fraSeekKh, 30, 30, 3240, 4200);
  static const char* const seeks[7] = {"客户编号:", "客户单位:", "联系人:", "所属地区:", "所属城市:", "邮编:", "电话:"};
  for (int i = 0; i < 7; ++i) {
    chkSeek[size_t(i)] = new QCheckBox(QString::fromUtf8(seeks[i]), fraSeekKh);
    ui::place(chkSeek[size_t(i)], 60, 90 + i * 390, 1150, 270);
    txtSeek[size_t(i)] = box(fraSeekKh, 1230, 60 + i * 390, 1950);
    limitBytes(txtSeek[size_t(i)], 50);
  }
  static const char* const seekKinds[4] = {"全部", "供应商", "销售商", "代销商"};
  for (int i = 0; i < 4; ++i) {
    optSeek[size_t(i)] = new QRadioButton(QString::fromUtf8(seekKinds[i]), fraSeekKh);
    ui::place(optSeek[size_t(i)], 60 + (i % 2) * 1500, 2880 + (i / 2) * 300, 1400, 270);
  }
  optSeek[0]->setChecked(true);
  cmdKhSeek = button(fraSeekKh, 1000, 3600, 1200);
  label(page2, QStringLiteral("注意："), 60, 4320, 900);
  txtSeekMsg = new QPlainTextEdit(QStringLiteral("<供销商>可任意归入\n----<供应商> <销售商> <代销商>"), page2);
  txtSeekMsg->setReadOnly(true);
  ui::place(txtSeekMsg, 60, 4600, 3200, 900);
}

void frmZj::buildEntrySide() {
  fraTab2 = frame(this);
  ui::place(fraTab2, 3405, 480, 8460, 6090);
  SSTab2 = new QTabBar(this);
  ui::place(SSTab2, 3405, 480, 8460, 345);
  SSTab2->addTab(QString());
  SSTab2->addTab(QString());
  SSTab2->addTab(QString());
  SSTab2->setExpanding(false);
  Grid2 = new grid::Grid(this);
  ui::place(Grid2, 3465, 825, 8340, 3675);
  Grid2->setOperationMode(grid::Grid::RowMode);

  fraTotal = frame(this);
  ui::place(fraTotal, 3450, 4410, 8370, 885);
  // The columns leave the currency box the room its codes need at the least window width.
  for (int i = 0; i < 6; ++i) {
    const int col = i % 3, row = i / 3;
    lblTotal[size_t(i)] = label(fraTotal, QString(), 60 + col * 2500, 120 + row * 360, 1050);
    lblTotal[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal[size_t(i)] = box(fraTotal, 1130 + col * 2500, 100 + row * 360, 1400);
    txtTotal[size_t(i)]->setReadOnly(true);
    txtTotal[size_t(i)]->setAlignment(Qt::AlignRight);
  }
  lblTotal[2]->setText(QStringLiteral("应收余额:"));
  lblTotal[3]->setText(QStringLiteral("应付金额:"));
  cboHb2 = new QComboBox(fraTotal);
  ui::place(cboHb2, 7590, 100, 480, 300);

  fraFilter = frame(this);
  ui::place(fraFilter, 3450, 5205, 8370, 1320);
  for (int i = 0; i < 2; ++i) {
    chkDate[size_t(i)] = new QCheckBox(fraFilter);
    ui::place(chkDate[size_t(i)], 60, 100 + i * 390, 1150, 270);
    dtpDate[size_t(i)] = new QDateEdit(fraFilter);
    dtpDate[size_t(i)]->setCalendarPopup(true);
    dtpDate[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ui::place(dtpDate[size_t(i)], 1220, 70 + i * 390, 1300, 300);
    chkVerify[size_t(i)] = new QCheckBox(fraFilter);
    ui::place(chkVerify[size_t(i)], 60 + i * 1300, 880, 1200, 270);
  }
  chkVerify[1]->setChecked(true);
  for (int i = 0; i < 3; ++i) {
    chkID[size_t(i)] = new QCheckBox(fraFilter);
    ui::place(chkID[size_t(i)], 2600, 100 + i * 390, 850, 270);
    txtID[size_t(i)] = box(fraFilter, 3450, 70 + i * 390, 1250);
    limitBytes(txtID[size_t(i)], 20);
    chkUser[size_t(i)] = new QCheckBox(fraFilter);
    ui::place(chkUser[size_t(i)], 4780, 100 + i * 390, 850, 270);
    txtUser[size_t(i)] = box(fraFilter, 5630, 70 + i * 390, 1200);
    limitBytes(txtUser[size_t(i)], 50);
  }
  chkBrief = new QCheckBox(fraFilter);
  ui::place(chkBrief, 6920, 100, 1350, 270);
  txtBrief = box(fraFilter, 6920, 460, 1350);
  limitBytes(txtBrief, 50);
  cmdAcntRefresh = button(fraFilter, 7170, 840, 1100, 360);

  fraKhMemo = frame(this);
  ui::place(fraKhMemo, 3405, 6480, 8475, 1725);
  lblKhMemo = label(fraKhMemo, QString(), 60, 120, 1200);
  lblKhName = label(fraKhMemo, QString(), 1300, 120, 4000);
  lblKhName->setProperty("tag", QStringLiteral("0"));
  txtKhMemo = new QPlainTextEdit(fraKhMemo);
  ui::place(txtKhMemo, 60, 480, 8355, 1185);
  cmdSave = button(fraKhMemo, 6000, 60, 1000, 360);
  cmdCancel = button(fraKhMemo, 7100, 60, 1000, 360);
  cmdSave->setEnabled(false);
  fraKhMemo->hide();
}

void frmZj::buildEntryPanel() {
  picAcnt = frame(this);
  picAcnt->setFrameShape(QFrame::WinPanel);
  picAcnt->setFrameShadow(QFrame::Raised);
  picAcnt->setAutoFillBackground(true);
  ui::place(picAcnt, 3285, 1050, 5280, 4365);
  lblAcntTitle = label(picAcnt, QString(), 0, 0, 5280, 330);
  lblAcntTitle->setStyleSheet(QStringLiteral("background:#0a246a;color:white;padding-left:4px"));
  cmdTitleClose = button(picAcnt, 4980, 30, 270, 270);
  cmdTitleClose->setText(QStringLiteral("×"));
  for (int i = 1; i <= 2; ++i) {
    optType2[size_t(i)] = new QRadioButton(picAcnt);
    ui::place(optType2[size_t(i)], 300 + (i - 1) * 1200, 420, 1100, 270);
  }
  shpSHR = frame(picAcnt);
  shpSHR->setStyleSheet(QStringLiteral("border:2px solid red"));
  lblSHR = label(picAcnt, QString(), 3500, 420, 1500);
  lblSHR->setStyleSheet(QStringLiteral("color:red"));
  shpSHR->hide();
  lblSHR->hide();
  // Rows of the panel: label column and box column.
  auto row = [&](int index, int top, int left = 120, int boxLeft = 1200, int width = 3900) {
    lblAcnt2[size_t(index)] = label(picAcnt, QString(), left, top + 30, boxLeft - left - 60);
    return top;
  };
  row(2, 780);
  txtAcnt2[2] = box(picAcnt, 1200, 780, 3900);
  txtAcnt2[2]->setReadOnly(true);
  row(0, 1140);
  dtpAcntDate = new QDateEdit(picAcnt);
  dtpAcntDate->setCalendarPopup(true);
  dtpAcntDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  ui::place(dtpAcntDate, 1200, 1140, 1500, 300);
  lblAcnt2[1] = label(picAcnt, QString(), 2800, 1170, 600);
  txtAcnt2[1] = box(picAcnt, 3400, 1140, 1700);
  limitBytes(txtAcnt2[1], 20);
  label(picAcnt, QStringLiteral("货币"), 120, 1530, 1000);
  cboHb = new QComboBox(picAcnt);
  ui::place(cboHb, 1200, 1500, 1000, 300);
  txtHbRate = box(picAcnt, 2300, 1500, 1000);
  limitBytes(txtHbRate, 8, true);
  txtHbRate->setText(QStringLiteral("1.0000"));
  row(3, 1860);
  txtAcnt2[3] = box(picAcnt, 1200, 1860, 1500);
  limitBytes(txtAcnt2[3], 20);
  lblAcnt2[4] = label(picAcnt, QString(), 2800, 1890, 1000);
  txtAcnt2[4] = box(picAcnt, 3800, 1860, 1300);
  limitBytes(txtAcnt2[4], 20);
  lblAcnt2[5] = label(picAcnt, QStringLiteral("累计"), 120, 2250, 1000);
  lblAcnt2[5]->hide();
  row(8, 2220);
  txtAcnt2[8] = box(picAcnt, 1200, 2220, 1500);
  limitBytes(txtAcnt2[8], 20);
  lblAcnt2[7] = label(picAcnt, QString(), 2800, 2250, 1000);
  txtAcnt2[7] = box(picAcnt, 3800, 2220, 1300);
  limitBytes(txtAcnt2[7], 20);
  row(10, 2580);
  cboDoneMan = new QComboBox(picAcnt);
  cboDoneMan->setEditable(true);
  limitBytes(cboDoneMan->lineEdit(), 20);
  ui::place(cboDoneMan, 1200, 2580, 1500, 300);
  lblAcnt2[9] = label(picAcnt, QString(), 2800, 2610, 1000);
  lblAcnt2[9]->hide();
  txtAcnt2[9] = box(picAcnt, 3800, 2580, 1300);
  txtAcnt2[9]->setReadOnly(true);
  row(6, 2940);
  txtAcnt2[6] = box(picAcnt, 1200, 2940, 3900);
  limitBytes(txtAcnt2[6], 50);
  chkAcntName = new QCheckBox(picAcnt);
  ui::place(chkAcntName, 120, 3330, 1100, 270);
  cboAcntName = new QComboBox(picAcnt);
  ui::place(cboAcntName, 1200, 3300, 3900, 300);
  cboAcntName->setEnabled(false);
  chkAcntInit = new QCheckBox(QStringLiteral("期初帐目"), picAcnt);
  ui::place(chkAcntInit, 120, 3330, 1100, 270);
  lblAcnt2[11] = label(picAcnt, QString(), 120, 3690, 100);
  lblAcnt2[11]->hide();
  cmdAcntSave = button(picAcnt, 2500, 3840, 1200, 360);
  cmdAcntCancel = button(picAcnt, 3840, 3840, 1200, 360);
  picAcnt->hide();
}

// ---------------------------------------------------------------- start-up

QString frmZj::holderWord() const { return ctx_.text(state_ == kCustomers ? 5 : 6); }

void frmZj::setState(int value) {
  if (value == 9) {
    state_ = kCustomers;
    ensureLoaded();
    khKey_ = ctx_.myTaskID;
    lblKhName->setProperty("tag", QString::number(khKey_));
    txtSeek[1]->setText(ctx_.myName);
    chkSeek2->setChecked(false);
    cmdKhSeek_Click();
    return;
  }
  state_ = value == 10 || value == 11 ? value - 10 : value;
}

void frmZj::setCaptions() {
  auto t = [this](int id) { return ctx_.text(id); };
  const QString P = holderWord();
  cmdKhSeek->setText(t(23) + QStringLiteral("(&S)"));
  cmdKhMemo->setText(t(21) + QStringLiteral("(&M)"));
  cmdKhPrint->setText(t(27) + QStringLiteral("(&P)"));
  cmdAction[0]->setText(t(7) + t(23));
  cmdAction[1]->setText(t(7) + t(24) + QStringLiteral("(&N)"));
  cmdAction[2]->setText(t(7) + t(25) + QStringLiteral("(&E)"));
  cmdAction[3]->setText(t(7) + t(26) + QStringLiteral("(&D)"));
  cmdAction[4]->setText(t(7) + t(63) + QStringLiteral("(&K)"));
  cmdPrint->setText(t(7) + t(27) + QStringLiteral("(&P)"));
  cmdAcntRefresh->setText(t(30) + QStringLiteral("(&R)"));
  cmdExit->setText(t(22) + QStringLiteral(">>"));
  cmdSave->setText(t(16) + QStringLiteral("(&S)"));
  cmdAcntSave->setText(cmdSave->text());
  cmdKhSave->setText(cmdSave->text());
  cmdCancel->setText(t(29) + QStringLiteral(">>"));
  cmdKhCancel->setText(cmdCancel->text());
  cmdAcntCancel->setText(cmdCancel->text());
  cboKhOrder->clear();
  cboKhOrder->addItem(t(50) + QStringLiteral("[") + t(51) + QStringLiteral("]") + t(20));
  cboKhOrder->addItem(t(50) + QStringLiteral("[") + P + QStringLiteral("]") + t(20));
  setWindowTitle(t(state_ == kCustomers ? 101 : 102));
  SSTab1->setTabText(0, P + t(19));
  SSTab1->setTabText(1, P + t(42));
  SSTab1->setTabText(2, t(31));
  if (state_ == kCustomers) {
    SSTab2->setTabText(0, t(14));
    SSTab2->setTabText(1, t(10) + QStringLiteral("/") + t(12));
    SSTab2->setTabText(2, t(11) + QStringLiteral("/") + t(13));
    const int ids[6][2] = {{10, 8}, {12, 8}, {10, 9}, {11, 8}, {13, 8}, {11, 9}};
    for (int i = 0; i < 6; ++i) lblTotal[size_t(i)]->setText(t(ids[i][0]) + t(ids[i][1]) + QStringLiteral(":"));
  } else {
    SSTab2->setTabText(0, t(48));
    SSTab2->setTabText(1, t(46));
    SSTab2->setTabText(2, t(47));
    lblTotal[0]->setText(t(45) + QStringLiteral(":"));
    lblTotal[1]->setText(t(46) + t(8) + QStringLiteral(":"));
    lblTotal[4]->setText(t(47) + t(8) + QStringLiteral(":"));
    lblTotal[5]->setText(t(6) + t(9) + QStringLiteral(":"));
  }
  mnuKhManage[1]->setText(P + t(24));
  mnuKhManage[2]->setText(P + t(25));
  mnuKhManage[3]->setText(P + t(26));
  mnuKhContact->setText(P + t(17) + QStringLiteral("(&T)"));
  lblKhMemo->setText(P + t(21) + QStringLiteral(":"));
  cmdManage->setText(P + QStringLiteral("(&A)"));
  chkDate[0]->setText(t(35) + QStringLiteral(":"));
  chkDate[1]->setText(t(36) + QStringLiteral(":"));
  chkVerify[0]->setText(t(40));
  chkVerify[1]->setText(t(41));
  optType2[1]->setText(t(46));
  optType2[2]->setText(t(47));
  lblAcnt2[0]->setText(t(65));
  lblAcnt2[1]->setText(t(37));
  lblAcnt2[2]->setText(state_ == kCustomers ? P + t(55) : P);
  lblAcnt2[3]->setText(state_ == kCustomers ? QStringLiteral("应收款") : t(45));
  lblAcnt2[4]->setText(optType2[1]->text() + t(8));
  lblAcnt2[6]->setText(t(53));
  lblAcnt2[7]->setText(t(38));
  lblAcnt2[8]->setText(t(39));
  lblAcnt2[9]->setText(t(61));
  lblAcnt2[10]->setText(t(60));
  lblAcnt2[11]->setText(t(62));
  chkID[0]->setText(t(37) + QStringLiteral(":"));
  chkID[1]->setText(t(38) + QStringLiteral(":"));
  chkID[2]->setText(t(39) + QStringLiteral(":"));
  chkBrief->setText(t(53) + QStringLiteral(":"));
  chkUser[0]->setText(t(61) + QStringLiteral(":"));
  chkUser[1]->setText(t(60) + QStringLiteral(":"));
  chkUser[2]->setText(t(62) + QStringLiteral(":"));
  lblKhOrder->setText(t(20) + QStringLiteral(":"));
  OptSelect[0]->setText(t(32) + P);
  OptSelect[1]->setText(t(33) + P);
  OptSelect[2]->setText(t(34) + P);
  lblAcnt[0]->setText(t(51));
  lblAcnt[1]->setText(lblAcnt2[2]->text());
  const int rest[7] = {56, 53, 43, 44, 57, 58, 59};
  for (int i = 0; i < 7; ++i) lblAcnt[size_t(i + 4)]->setText(t(rest[i]));
  setGridHeaders();
  setLibraryTitle(windowTitle());
}

void frmZj::setGridHeaders() {
  Grid1->setMaxCols(13);
  Grid1->setColHidden(12, true);
  Grid1->setColHidden(13, true);
  for (int i = 0; i < 11; ++i) Grid1->SetText(i + 1, 0, lblAcnt[size_t(i)]->text());
  Grid2->setMaxCols(18);
  for (int c = 13; c <= 18; ++c) Grid2->setColHidden(c, true);
  for (int i = 0; i < 12; ++i) Grid2->SetText(i + 1, 0, lblAcnt2[size_t(i)]->text());
  // Dates and vouchers wider than designed: the full text shows in this font.
  const double widths[9] = {10, 13.5, 15.37, 8, 8, 8, 11, 10, 10};
  for (int c = 1; c <= 9; ++c) Grid2->setColWidth(c, widths[c - 1]);
  for (int c = 4; c <= 6; ++c) Grid2->setTypeHAlign(c, -1, grid::AlignRight);
  // Two-line amount headings.
  Grid2->setTypeTextWordWrap(grid::CellRange::block(1, 0, 18, 0), true);
  Grid2->setRowHeight(0, Grid1->RowHeight(0) * 2);
}

void frmZj::Form_Load() {
  ui::centerForm(*this);
  setCaptions();
  resetEntryView();
  layoutWindow();
  voucherPattern_ = voucherPattern(ctx_.db(), state_);
  cboKhOrder->setCurrentIndex(1);
  cboKhOrder_Click();
  cmdCancel_Click();
  fillCurrencies();
  khKey_ = 0;
  lblKhName->setProperty("tag", QStringLiteral("0"));
  lblKhName->clear();
  getListJBR(settings::GetSettingInt(QStringLiteral("Belmoth"), QStringLiteral("zk2000"), QStringLiteral("JbrFrom"), 0));
  if (state_ != kCustomers) {
    cboAcntName->hide();
    chkAcntName->hide();
    lblAcnt2[3]->setVisible(chkAcntInit->isChecked());
    txtAcnt2[3]->setVisible(chkAcntInit->isChecked());
  } else {
    chkAcntInit->hide();
    getListAcnt();
  }
  if (state_ == 9) state_ = kCustomers;
  cmdKhSeek_Click();
  rights_ = computeRights(ctx_.db(), ctx_.login, state_);
  applyRights();
}

void frmZj::applyRights() {
  cmdAction[1]->setEnabled(rights_.add);
  cmdAction[2]->setEnabled(rights_.modify);
  cmdAction[3]->setEnabled(rights_.remove);
  cmdAction[4]->setEnabled(rights_.audit);
  cmdPrint->setEnabled(rights_.print);
  mnuKhManage[1]->setEnabled(rights_.khAdd);
  mnuKhManage[2]->setEnabled(rights_.khModify);
  mnuKhManage[3]->setEnabled(rights_.khDelete);
  mnuKhContact->setEnabled(rights_.khContact);
  cmdKhPrint->setEnabled(rights_.khPrint);
}

void frmZj::fillCurrencies() {
  cboHb->clear();
  cboHb2->clear();
  // An account set without the currency table lists every currency's entries.
  if (!ctx_.db().dialect().tableExists(ctx_.db(), QStringLiteral("Moneys"))) return;
  try {
    db::Recordset rs = ctx_.db().open(QStringLiteral("Select MoneyCode From Moneys Order By MoneyType desc"));
    for (; !rs.EOF_(); rs.MoveNext()) {
      cboHb->addItem(rs[0].toString());
      cboHb2->addItem(rs[0].toString());
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: currencies: %s\n", e.what());
  }
  cboHb2->setCurrentIndex(cboHb2->count() > 0 ? 0 : -1);
  // As wide as its longest code draws.
  const QRect hb = ui::rectTw(cboHb2);
  ui::place(cboHb2, hb.left(), hb.top(), std::max(480, ui::pxToTwips(cboHb2->sizeHint().width())), hb.height());
}

void frmZj::getListJBR(int index) {
  cboDoneMan->clear();
  const db::Dialect& d = ctx_.db().dialect();
  // Without a personnel file the operators stand in, as in the card and task windows.
  const bool personnel = index != 0 && db::getTableCount(ctx_.db(), QStringLiteral("tRsBasic"), QStringLiteral("1=2")) >= 0;
  const QString sql = personnel ? QStringLiteral("select fName from tRsBasic Order By ") + d.pinyin(QStringLiteral("fName"))
                                 : QStringLiteral("select employee from Employees Order By ") + d.pinyin(QStringLiteral("employee"));
  try {
    db::Recordset rs = ctx_.db().open(sql);
    for (; !rs.EOF_(); rs.MoveNext()) cboDoneMan->addItem(rs[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: handlers: %s\n", e.what());
  }
  cboDoneMan->setCurrentIndex(-1);
  cboDoneMan->setEditText(QString());
}

void frmZj::getListAcnt() {
  cboAcntName->clear();
  const db::Dialect& d = ctx_.db().dialect();
  const QString order = cboKhOrder->currentIndex() == 0 ? d.orderBy(QStringLiteral("CompCode")) : d.pinyin(QStringLiteral("compname"));
  db::Recordset rs = ctx_.db().open(QStringLiteral("select compname,fID from tAccounts Order By ") + order);
  // The key travels as the item's data; the text shows the name alone.
  for (; !rs.EOF_(); rs.MoveNext()) cboAcntName->addItem(rs[0].toString(), qlonglong(rs[1].toLong()));
  cboAcntName->setCurrentIndex(-1);
}

void frmZj::Form_Unload(int&) {
  if (ctx_.conn && ctx_.conn->isOpen()) ctx_.conn->close();
}

// ---------------------------------------------------------------- typed work

void frmZj::inputTypedIn(QWidget* box) {
  if (picAcnt->isAncestorOf(box)) {
    // Only an entry being added or changed is work; a currency looked at in another mode is not.
    if (mode_ == 1 || mode_ == 2) typedParts_ |= kPanelInput;
  } else if (Frame1->isAncestorOf(box)) {
    if (pendingKh_ == 1 || pendingKh_ == 2) typedParts_ |= kHolderInput;
  } else if (fraKhMemo->isAncestorOf(box)) {
    typedParts_ |= kMemoInput;
  }
}

bool frmZj::hasUnsavedInput() const { return ui::Form::hasUnsavedInput() && (typedParts_ & askParts_) != 0; }

void frmZj::partSaved(int part) {
  typedParts_ &= ~part;
  if (typedParts_ == 0) setInputSaved();
}

bool frmZj::confirmDropParts(int parts) {
  if (!(typedParts_ & parts)) return true;
  askParts_ = parts;
  const bool drop = confirmDropInput();
  askParts_ = kAllInput;
  if (!drop) return false;
  // The form forgets every typing on an answer; the parts not asked about still hold theirs.
  typedParts_ &= ~parts;
  if (typedParts_ != 0) setInputTyped();
  return true;
}

bool frmZj::saveTypedInput() {
  const int parts = typedParts_ & askParts_;
  if ((parts & kPanelInput) && !saveEntry()) return false;
  if ((parts & kHolderInput) && !saveHolder(true)) return false;
  if ((parts & kMemoInput) && !saveMemo()) return false;
  return true;
}

// ---------------------------------------------------------------- layout

void frmZj::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutWindow();
}

void frmZj::layoutWindow() {
  if (isMinimized()) return;
  const int W = widthTw(), H = heightTw();
  if (!isMaximized() && !isFullScreen() && (W < kMinWidth || H < kMinHeight) && isVisible()) {
    setSizeTw(kMinWidth, kMinHeight);
    ui::centerForm(*this);
    return;
  }
  const QRect p = ui::rectTw(picAcnt);
  ui::place(picAcnt, (W - p.width()) / 2, (H - p.height()) / 2, p.width(), p.height());
  const QRect t1 = ui::rectTw(SSTab1);
  const int tabH = H - t1.top();
  ui::place(SSTab1, t1.left(), t1.top(), t1.width(), tabH);
  const int pageH = SSTab1->currentWidget() ? ui::pxToTwips(SSTab1->currentWidget()->height()) : tabH - 345;
  const QRect o = ui::rectTw(fraOrder);
  const int orderTop = std::max(600, pageH - o.height() - 50);
  ui::place(fraOrder, o.left(), orderTop, o.width(), o.height());
  const QRect g1 = ui::rectTw(Grid1);
  ui::place(Grid1, g1.left(), g1.top(), g1.width(), std::max(300, orderTop - g1.top() - 50));
  const QRect sm = ui::rectTw(txtSeekMsg);
  ui::place(txtSeekMsg, sm.left(), sm.top(), sm.width(), std::max(300, pageH - sm.top() - sm.left()));

  const QRect t2 = ui::rectTw(fraTab2);
  ui::place(fraTab2, t2.left(), t2.top(), W - t2.left(), t2.height());
  ui::place(SSTab2, t2.left(), t2.top(), W - t2.left(), 345);
  const QRect g2 = ui::rectTw(Grid2);
  const int gridW = W - g2.left() - 60;
  ui::place(Grid2, g2.left(), g2.top(), gridW, g2.height());
  const QRect tot = ui::rectTw(fraTotal), fil = ui::rectTw(fraFilter), memo = ui::rectTw(fraKhMemo);
  ui::place(fraTotal, tot.left(), tot.top(), gridW + 30, tot.height());
  ui::place(fraFilter, fil.left(), fil.top(), gridW + 30, fil.height());
  const int memoW = W - t2.left() + 5;
  ui::place(fraKhMemo, memo.left(), H - memo.height(), memoW, memo.height());
  const QRect mt = ui::rectTw(txtKhMemo);
  ui::place(txtKhMemo, mt.left(), mt.top(), memoW - 2 * mt.left(), mt.height());
  arrangeEntryPanels();
  ui::place(shaTop, -15, 0, W + 50, 450);
  int left = W - ui::rectTw(cmdExit).width() - 50;
  ui::place(cmdExit, left, 45, ui::rectTw(cmdExit).width(), 360);
  QPushButton* row[] = {cmdPrint, cmdAction[4], cmdAction[3], cmdAction[2], cmdAction[1]};
  for (QPushButton* b : row) {
    left -= ui::rectTw(b).width() + 30;
    ui::place(b, left, 45, ui::rectTw(b).width(), 360);
  }
  const QRect cc = ui::rectTw(cmdCancel);
  ui::place(cmdCancel, memoW - cc.width() - 30, cc.top(), cc.width(), cc.height());
  ui::place(cmdSave, memoW - cc.width() - 30 - ui::rectTw(cmdSave).width() - 30, cc.top(),
            ui::rectTw(cmdSave).width(), cc.height());
  shaTop->lower();
  fraTab2->lower();
}

void frmZj::arrangeEntryPanels() {
  const int H = heightTw();
  const int m = fraKhMemo->isVisibleTo(this) ? ui::rectTw(fraKhMemo).height() - 60 : 0;
  const QRect t2 = ui::rectTw(fraTab2);
  ui::place(fraTab2, t2.left(), t2.top(), t2.width(), std::max(600, H - t2.top() - m));
  const QRect fil = ui::rectTw(fraFilter);
  const int filTop = H - fil.height() - m - 40;
  ui::place(fraFilter, fil.left(), filTop, fil.width(), fil.height());
  const QRect tot = ui::rectTw(fraTotal);
  const int totTop = filTop - tot.height() + 100;
  ui::place(fraTotal, tot.left(), totTop, tot.width(), tot.height());
  const QRect g2 = ui::rectTw(Grid2);
  ui::place(Grid2, g2.left(), g2.top(), g2.width(), std::max(300, totTop - g2.top() + 80));
  fraTotal->raise();
  picAcnt->raise();
}

void frmZj::resetEntryView() {
  SSTab1->setCurrentIndex(0);
  SSTab2_Click(1);
  const QDate today = QDate::currentDate();
  dtpDate[1]->setDate(today);
  dtpDate[0]->setDate(today.addDays(1 - today.day()));
  if (!optType2[1]->isChecked() && !optType2[2]->isChecked()) optType2[1]->setChecked(true);
  SSTab1->setCurrentIndex(0);
  SSTab2->setCurrentIndex(0);
  if (state_ == kFunds) {
    chkSeek2->setChecked(false);
    chkSeek2->hide();
    SSTab1->setTabVisible(2, false);
    fraSeekKh->hide();
    mnuKhContact->setVisible(false);
    mnuSep1->setVisible(false);
    OptSelect[1]->hide();
    for (int i : {2, 3}) {
      txtTotal[size_t(i)]->hide();
      lblTotal[size_t(i)]->hide();
    }
    for (QRadioButton* o : optKhType) o->hide();
    SSTab2->setTabVisible(1, false);
    SSTab2->setTabVisible(2, false);
  }
}

void frmZj::SSTab2_Click(int previousTab) {
  const int tab = SSTab2->currentIndex();
  auto t = [this](int id) { return ctx_.text(id); };
  // The grid breaks a heading at a line feed.
  const QString cr(QChar(10));
  QString h4, h5, h6;
  if (state_ == kCustomers) {
    if (tab == 0) {
      h4 = t(10) + QStringLiteral("(+)") + cr + t(11) + QStringLiteral("(-)");
      h5 = t(12) + QStringLiteral("(+)") + cr + t(13) + QStringLiteral("(-)");
      h6 = t(10) + t(9);
    } else if (tab == 1) {
      h4 = t(10), h5 = t(12), h6 = t(10) + t(9);
    } else {
      h4 = t(11), h5 = t(13), h6 = t(11) + t(9);
    }
  } else {
    h4 = t(45);
    h5 = tab == 0 ? t(46) + QStringLiteral("(+)") + cr + t(47) + QStringLiteral("(-)") : tab == 1 ? t(46) : t(47);
    h6 = t(9);
  }
  Grid2->SetText(4, 0, h4);
  Grid2->SetText(5, 0, h5);
  Grid2->SetText(6, 0, h6);
  if (tab == 2 || previousTab == 2) {
    for (int r = 1; r <= Grid2->MaxRows(); ++r)
      for (int c = 4; c <= 6; ++c) {
        const QString v = Grid2->GetText(c, r);
        if (!v.isEmpty()) Grid2->SetText(c, r, amountText(-vb::Val(v)));
      }
  }
}

// ---------------------------------------------------------------- holders

Cond frmZj::getHolderFilter() const {
  std::array<std::optional<QString>, 7> ticked;
  for (int i = 0; i < 7; ++i)
    if (chkSeek[size_t(i)]->isChecked()) ticked[size_t(i)] = txtSeek[size_t(i)]->text();
  int kind = 0;
  for (int i = 1; i < 4; ++i)
    if (optSeek[size_t(i)]->isChecked()) kind = i;
  return zk_Zj_Ocx::getHolderFilter(ctx_.db().dialect(), state_, ticked, kind);
}

void frmZj::loadHolders(const Cond& condition) {
  ui::WaitCursor wait;
  db::Recordset rs;
  try {
    rs = queryHolders(ctx_.db(), state_, condition, state_ == kCustomers && chkSeek2->isChecked(), getEntryFilter(),
                      cboKhOrder->currentIndex() == 0);
  } catch (const db::Error& e) {
    // Both lists stay as they were: an empty list would read as holders and entries gone.
    listFailed(e);
    return;
  }
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(rs.RecordCount()));
  int select = 1, r = 1;
  bool found = false;
  for (; !rs.EOF_(); rs.MoveNext(), ++r) {
    for (int i = 0; i < 13; ++i) Grid1->SetText(i + 1, r, rs[i].isNull() ? QString() : rs[i].toString());
    if (!found && khKey_ > 0 && rs[12].toLong() == khKey_) select = r, found = true;
  }
  // Typed details or memo stay as typed, on the holder they were typed for.
  const bool keep = typedParts_ & (kHolderInput | kMemoInput);
  if (Grid1->MaxRows() > 0 && (!keep || found)) Grid1->SetActiveCell(2, select);
  if (Grid1->MaxRows() > 0 && !keep) showHolder(select);
  Grid1->setRedraw(true);
  lblKhTotal->setText(QStringLiteral("(共%1个)").arg(Grid1->MaxRows()));
  if (Grid1->MaxRows() > 0 && !keep) {
    SSTab1->setCurrentIndex(0);
    if (Grid1->isVisible()) Grid1->setFocus();
  }
  loadEntries(getEntryFilter());
}

void frmZj::showHolder(int row) {
  if (row < 1 || row > Grid1->MaxRows()) return;
  for (int i = 0; i <= 10; ++i) txtAcnt[size_t(i)]->setText(Grid1->GetText(i + 2 - 1, row));
  if (state_ == kCustomers) {
    const int kind = int(vb::Val(Grid1->GetText(12, row)));
    optKhType[size_t(kind >= 0 && kind <= 3 ? kind : 0)]->setChecked(true);
  }
  lblKhName->setText(txtAcnt[1]->text());
  khKey_ = Grid1->GetText(13, row).isEmpty() ? 0 : Grid1->GetText(13, row).toLongLong();
  lblKhName->setProperty("tag", QString::number(khKey_));
  partSaved(kHolderInput);
  if (fraKhMemo->isVisibleTo(this)) showHolderMemo();
}

void frmZj::showHolderMemo() {
  try {
    txtKhMemo->setPlainText(loadHolderMemo(ctx_.db(), state_, khKey_));
    partSaved(kMemoInput);
  } catch (const db::Error& e) {
    // Not read: nothing shows that could be taken for the holder's memo and saved over it.
    std::fprintf(stderr, "zk_Zj_Ocx: memo: %s\n", e.what());
    txtKhMemo->clear();
    cmdSave->setEnabled(false);
    partSaved(kMemoInput);
  }
}

int frmZj::holderKindSelected() const {
  for (int i = 0; i < 4; ++i)
    if (optKhType[size_t(i)]->isChecked()) return i;
  return 0;
}

void frmZj::lockHolderBoxes(bool locked) {
  for (QLineEdit* e : txtAcnt) e->setReadOnly(locked);
}

void frmZj::mnuKhManage_Click(int index) {
  if (!mnuKhManage[size_t(index)]->isEnabled()) return;
  if (!confirmDropParts(kHolderInput)) return;
  pendingKh_ = index;
  cmdKhSave->setText(mnuKhManage[size_t(index)]->text());
  cmdKhSave->show();
  cmdKhCancel->show();
  if (index == 1)
    for (QLineEdit* e : txtAcnt) e->clear();
  lockHolderBoxes(index == 3);
  SSTab1->setCurrentIndex(1);
  txtAcnt[0]->setFocus();
}

void frmZj::cmdKhCancel_Click() {
  if (!confirmDropParts(kHolderInput)) return;
  pendingKh_ = 0;
  cmdKhSave->hide();
  cmdKhCancel->hide();
  lockHolderBoxes(true);
  if (Grid1->ActiveRow() > 0) showHolder(Grid1->ActiveRow());
  SSTab1->setCurrentIndex(0);
  Grid1->setFocus();
}

bool frmZj::boxesTakeTheirText(const std::vector<std::pair<QLineEdit*, QString>>& boxes) {
  for (const auto& [box, caption] : boxes) {
    if (!box || box->isReadOnly() || !box->isVisibleTo(this) || !box->text().contains(u'\'')) continue;
    // Its leaving was just refused by the click or shortcut that started the save.
    const bool told = leaveRefused_ == box && leaveRefusedText_ == box->text() && QApplication::focusWidget() == box;
    if (!told) zjMsgBox(QStringLiteral("[") + caption + QStringLiteral("] ") + getResText(183, ctx_.login.Language),
                        ui::vbExclamation);
    box->setFocus();
    box->selectAll();
    return false;
  }
  return true;
}

void frmZj::cmdKhSave_Click() { saveHolder(false); }

bool frmZj::saveHolder(bool asked) {
  const QString command = cmdKhSave->text();
  const QString name = pendingKh_ == 1 ? txtAcnt[1]->text() : lblKhName->text();
  QStringList texts;
  for (QLineEdit* e : txtAcnt) texts << e->text().trimmed();
  if (pendingKh_ == 1 || pendingKh_ == 2) {
    for (int i = 0; i < 2; ++i)
      if (texts[i].isEmpty()) {
        zjMsgBox(QStringLiteral("请输入[") + lblAcnt[size_t(i)]->text() + QStringLiteral("] !"), ui::vbExclamation);
        txtAcnt[size_t(i)]->setFocus();
        return false;
      }
    // Limits hold for the stored value too, however the text got in.
    for (int i = 0; i < 11; ++i)
      if (holderLimits()[size_t(i)] > 0) texts[i] = limitTextLength(texts[i], holderLimits()[size_t(i)]);
  }
  db::Connection& conn = ctx_.db();
  try {
    switch (pendingKh_) {
      case 1:
        // Asked already when the save answers "是否保存?".
        if (!asked && zjMsgBox(QStringLiteral("确认：新增 ") + texts[1] + QStringLiteral(" ?"),
                               ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
          return false;
        try {
          addHolder(conn, state_, texts, holderKindSelected());
        } catch (const db::Error& e) {
          std::fprintf(stderr, "zk_Zj_Ocx: add holder: %s\n", e.what());
          zjMsgBox(failureText(name + QStringLiteral(":") + command + ctx_.text(66) + QStringLiteral("！"), e), ui::vbCritical);
          return false;
        }
        break;
      case 2:
        if (khKey_ == 0) return false;
        if (!asked && zjMsgBox(QStringLiteral("确认：修改 ") + name + QStringLiteral(" ?"),
                               ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
          return false;
        modifyHolder(conn, state_, khKey_, texts, holderKindSelected());
        break;
      case 3: {
        if (khKey_ == 0) return false;
        const DeleteGuard g = holderDeleteGuard(conn, state_, khKey_);
        if (g != DeleteGuard::None) {
          zjMsgBox(deleteGuardMessage(g, name, command), ui::vbExclamation);
          return false;
        }
        if (zjMsgBox(QStringLiteral("确认：删除 ") + name + QStringLiteral(" ?"), ui::vbOKCancel | ui::vbQuestion) !=
            ui::vbOK)
          return false;
        deleteHolder(conn, state_, khKey_);
        break;
      }
      default: return false;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: holder %s: %s\n", qPrintable(command), e.what());
    zjMsgBox(failureText(name + QStringLiteral(":") + command + ctx_.text(66) + QStringLiteral("！"), e), ui::vbCritical);
    return false;
  }
  zjMsgBox(name + QStringLiteral(":") + command + ctx_.text(49) + QStringLiteral("！"), ui::vbInformation);
  partSaved(kHolderInput);
  if (state_ == kCustomers) getListAcnt();
  loadHolders(holderSearch_);
  if (state_ == kFunds) getListAcnt();
  return true;
}

void frmZj::cmdKhSeek_Click() {
  holderSearch_ = getHolderFilter();
  loadHolders(holderSearch_);
}

// The list follows the limit at once; a stale count beside it would read as fact.
void frmZj::chkSeek2_Click() { loadHolders(holderSearch_); }

void frmZj::cboKhOrder_Click() {
  Grid1_HeaderClick(cboKhOrder->currentIndex() + 1);
}

void frmZj::Grid1_HeaderClick(int col) {
  if (sortCol1_ == col) sortAsc1_ = !sortAsc1_;
  sortCol1_ = col;
  for (int i = 0; i < 11; ++i) Grid1->SetText(i + 1, 0, lblAcnt[size_t(i)]->text());
  Grid1->SetText(col, 0, lblAcnt[size_t(col - 1)]->text() + (sortAsc1_ ? QStringLiteral("↑") : QStringLiteral("↓")));
  if (Grid1->MaxRows() > 0) Grid1->Sort(1, 1, Grid1->MaxCols(), Grid1->MaxRows(), {{col, sortAsc1_}});
}

void frmZj::cmdKhMemo_Click() {
  if (fraKhMemo->isVisibleTo(this)) {
    cmdCancel_Click();
    return;
  }
  showHolderMemo();
  fraKhMemo->show();
  arrangeEntryPanels();
}

void frmZj::cmdCancel_Click() {
  if (!confirmDropParts(kMemoInput)) return;
  fraKhMemo->hide();
  arrangeEntryPanels();
}

void frmZj::cmdSave_Click() { saveMemo(); }

bool frmZj::saveMemo() {
  if (khKey_ == 0) return false;
  try {
    saveHolderMemo(ctx_.db(), state_, khKey_, txtKhMemo->toPlainText());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: memo: %s\n", e.what());
    zjMsgBox(failureText(lblKhMemo->text() + QStringLiteral(" [") + lblKhName->text() + QStringLiteral("] ") +
                             ctx_.text(66) + QStringLiteral("！"),
                         e),
             ui::vbCritical);
    return false;
  }
  zjMsgBox(lblKhMemo->text() + QStringLiteral(" [") + lblKhName->text() + QStringLiteral("] 修改完毕 ！"));
  cmdSave->setEnabled(false);
  partSaved(kMemoInput);
  return true;
}

void frmZj::mnuKhContact_Click() {
  if (khKey_ == 0 || state_ != kCustomers) return;
  std::unique_ptr<com::Control> task = com::registry().create(QStringLiteral("zkTask_New.zkTask"));
  if (!task) return;
  const com::LoginContext& l = ctx_.login;
  task->setProp(QStringLiteral("UserPath"), l.UserPath);
  task->setProp(QStringLiteral("Password"), l.Password);
  task->setProp(QStringLiteral("SQLData"), int(l.SQLData));
  task->setProp(QStringLiteral("UserID"), l.UserID);
  task->setProp(QStringLiteral("Default"), l.Default);
  task->setProp(QStringLiteral("Language"), int(l.Language));
  task->setProp(QStringLiteral("CompName"), l.CompName);
  task->setProp(QStringLiteral("PowerPath"), l.PowerPath);
  task->setProp(QStringLiteral("UserName"), l.UserName);
  task->setProp(QStringLiteral("myDate"), QDate::currentDate());
  task->setProp(QStringLiteral("myName"), lblKhName->text());
  task->setProp(QStringLiteral("myTaskID"), khKey_);
  try {
    task->call(QStringLiteral("refresh"), {9, 0});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: visits: %s\n", e.what());
  }
  // The task window keeps working on its own; its control may go.
  task.release();
}

// ---------------------------------------------------------------- entries

EntryFilterInput frmZj::filterInput() const {
  EntryFilterInput in;
  in.state = state_;
  if (cboHb2->currentIndex() >= 0) in.moneyCode = cboHb2->currentText();
  if (chkDate[0]->isChecked()) in.from = dtpDate[0]->date();
  if (chkDate[1]->isChecked()) in.to = dtpDate[1]->date();
  in.audited = chkVerify[0]->isChecked();
  in.unaudited = chkVerify[1]->isChecked();
  auto opt = [](QCheckBox* c, QLineEdit* e) { return c->isChecked() ? std::optional<QString>(e->text()) : std::nullopt; };
  in.acntNo = opt(chkID[0], txtID[0]);
  in.invID = opt(chkID[1], txtID[1]);
  in.orderID = opt(chkID[2], txtID[2]);
  in.brief = opt(chkBrief, txtBrief);
  in.user = opt(chkUser[0], txtUser[0]);
  in.doneman = opt(chkUser[1], txtUser[1]);
  in.checker = opt(chkUser[2], txtUser[2]);
  return in;
}

Cond frmZj::getEntryFilter() const { return zk_Zj_Ocx::getEntryFilter(ctx_.db().dialect(), filterInput()); }

void frmZj::cmdAcntRefresh_Click() { loadHolders(holderSearch_); }

void frmZj::listFailed(const db::Error& e) {
  std::fprintf(stderr, "zk_Zj_Ocx: list: %s\n", e.what());
  zjMsgBox(failureText(ctx_.text(7) + ctx_.text(30) + ctx_.text(66) + QStringLiteral("！"), e), ui::vbExclamation);
}

void frmZj::loadEntries(const Cond& filter) {
  const int tab = SSTab2->currentIndex();
  HolderScope scope = HolderScope::All;
  if (OptSelect[2]->isChecked()) scope = HolderScope::Selected;
  else if (OptSelect[1]->isChecked() && OptSelect[1]->isVisibleTo(this)) scope = HolderScope::Found;
  EntryList list;
  try {
    db::Recordset rs = queryEntries(ctx_.db(), state_, filter, scope, holderSearch_, khKey_,
                                    cboKhOrder->currentIndex() == 0);
    list = buildEntryList(rs, state_, tab, khKey_, entryKey_);
  } catch (const db::Error& e) {
    // The list and its totals stay as they were.
    listFailed(e);
    return;
  }
  Grid2->setRedraw(false);
  Grid2->setMaxRows(0);
  Grid2->setMaxRows(int(list.lines.size()));
  const QColor grey(224, 224, 224);
  for (size_t i = 0; i < list.lines.size(); ++i) {
    const int r = int(i) + 1;
    const EntryLine& line = list.lines[i];
    for (int c = 1; c <= 18; ++c) Grid2->SetText(c, r, line.cells[size_t(c)]);
    if (line.audited) Grid2->setBackColor(grid::CellRange::block(1, r, 18, r), grey);
  }
  const std::array<QString, 6> boxes = list.totals.boxes(state_);
  for (int i = 0; i < 6; ++i)
    if (state_ == kCustomers || (i != 2 && i != 3)) txtTotal[size_t(i)]->setText(boxes[size_t(i)]);
  if (Grid2->MaxRows() > 0) {
    Grid2->SetActiveCell(1, list.selectRow);
    // A list loaded again keeps a new entry and a typed change in the panel as they are.
    if (mode_ == 1 || (mode_ == 2 && (typedParts_ & kPanelInput)))
      entryRowRights(Grid2->GetText(12, list.selectRow));
    else
      showEntry(list.selectRow);
  }
  Grid2->setRedraw(true);
}

// ---------------------------------------------------------------- events

bool frmZj::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblAcntTitle) {
    auto* me = dynamic_cast<QMouseEvent*>(event);  // the label gets other events too
    if (!me) return false;
    if (event->type() == QEvent::MouseButtonPress) {
      dragFrom_ = me->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton)) {
      const QPoint now = me->globalPosition().toPoint();
      const QPoint to = picAcnt->pos() + (now - dragFrom_);
      if (to.x() >= 0 && to.y() >= 0 && to.x() + picAcnt->width() <= width() &&
          to.y() + picAcnt->height() <= height()) {
        picAcnt->move(to);
        dragFrom_ = now;
      }
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == txtHbRate && ke->text() == u"." && txtHbRate->text().contains(u'.') && !txtHbRate->isReadOnly()) {
      // A second point moves the point to the caret.
      QString t = txtHbRate->text();
      int caret = txtHbRate->cursorPosition();
      const int old = int(t.indexOf(u'.'));
      t.remove(old, 1);
      if (old < caret) --caret;
      t.insert(caret, u'.');
      double v = 0;
      if (vb::parseNumber(t, v)) {
        txtHbRate->setText(t);
        txtHbRate->setCursorPosition(caret + 1);
        noteTyped(txtHbRate);
      }
      return true;
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      // The search options hand over to the search button; every other box moves on.
      if (qobject_cast<QRadioButton*>(watched) && cmdKhSeek->isVisibleTo(this)) cmdKhSeek->setFocus();
      else focusNextChild();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::FocusOut) return false;
  if (ui::focusMovedByAnotherWindow(event)) return false;
  if (watched == dtpAcntDate) {
    dtpAcntDate_LostFocus();
    return false;
  }
  auto* e = qobject_cast<QLineEdit*>(watched);
  // A box that goes with its panel or window (Esc) is not being left for another box.
  if (!e || e->isReadOnly() || !e->isVisible()) return false;
  if (!checkNoQuote(e->text(), ctx_.login.Language)) {
    leaveRefused_ = e;
    leaveRefusedText_ = e->text();
    e->setFocus();
    return false;
  }
  leaveRefused_ = nullptr;
  if (e == txtAcnt2[3] || e == txtAcnt2[4]) {
    double v = 0;
    e->setText(vb::Format(vb::parseNumber(e->text().trimmed(), v) ? v : 0.0, QStringLiteral("0.00")));
  }
  return false;
}

}  // namespace zk_Zj_Ocx
