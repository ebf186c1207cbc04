/*
 * Collects the steps ticked in chkAddTime and runs them in a fixed order for the month in
 * DTPicker1. cmdStep_Click asks its questions first, then hands a report string to runSteps, which
 * adds to it step by step. The result of runSteps decides whether the user gets a short success
 * message or the whole report. The database functions called here do the calculation itself; the
 * window keeps the order, the step flags and the tree display.
 */
#include "zk_Vud_Ocx/frmYj_Step.h"

#include "com/Control.h"
#include "db/Error.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudSystem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {
const QString kLines2 = QStringLiteral("\r\n\r\n");
}

frmYj_Step::frmYj_Step(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Step"));
  setWindowTitle(QStringLiteral("营销员提成与奖金计算"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setFixedSizeTw(9660, 4365);

  fraTop = new QGroupBox(this);
  place(fraTop, 60, 0, 5220, 720);
  lblMonth = new QLabel(QStringLiteral("统计年月："), fraTop);
  lblMonth->setEnabled(false);
  place(lblMonth, 60, 270, 1000, 255);
  DTPicker1 = new QDateEdit(QDate::currentDate(), fraTop);  // today until a month is given or stored
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DTPicker1->setCalendarPopup(true);
  cmdStep = new QPushButton(QStringLiteral("开始(&B)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  place(DTPicker1, 1080, 210, 1500, 330);
  place(cmdStep, 2700, 195, 1170, 375);
  place(cmdQuit, 3930, 195, 1170, 375);

  fraMiddle = new QGroupBox(this);
  place(fraMiddle, 60, 720, 5220, 3585);
  lblTime = new QLabel(QStringLiteral("操作步骤："), fraMiddle);
  lblTime->setStyleSheet(QStringLiteral("color: blue"));
  place(lblTime, 120, 180, 1500, 255);
  const char* captions[] = {"1.统计：［营销员］个人业绩（本期销售数据）；", "2.计算：［营销员］的本组总业绩；",
                            "3.确定：［营销员］的动态销售级别；", "4.确定：［营销员］的销售奖励提成(★)；",
                            "5.计算：本组销售提成、下级销售提成、个人奖励提成；", "6.确认：本期数据，历史保存？"};
  int top = 480;
  for (int i = 0; i < 6; ++i) {
    chkAddTime[size_t(i)] = new QCheckBox(QString::fromUtf8(captions[i]), fraMiddle);
    chkAddTime[size_t(i)]->setChecked(true);
    place(chkAddTime[size_t(i)], 240, top, 4900, 300);
    // The fifth box is followed by a wider gap to leave room for lblMemo4: box five sits at 480 +
    // 4 * 420 = 2160, the label at 2460, box six at 2880.
    top += i == 4 ? 720 : 420;
  }
  lblMemo4 = new QLabel(QStringLiteral("实发金额＝本组销售提成－下级销售提成＋个人奖励提成。"), fraMiddle);
  place(lblMemo4, 540, 480 + 4 * 420 + 300, 4600, 255);

  TreeView1 = new ui::KeyedTree(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  place(TreeView1, 5340, 0, 4275, 4365);

  connect(cmdStep, &QPushButton::clicked, this, &frmYj_Step::cmdStep_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &QDialog::reject);
  // A run leaves cmdStep disabled; picking another date is what turns it on again.
  connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { cmdStep->setEnabled(true); });
}

void frmYj_Step::Form_Load() {
  // A month set by the opener wins, and source then stays as the opener left it. Otherwise both
  // come from the stored settings, with a negative yjTj taken as 0.
  if (!myMonth.isValid()) {
    const SysSettings s = readSysSettings(vudConn());
    if (s.stored) {
      if (s.sysDate.isValid()) myMonth = s.sysDate;
      source = s.yjTj < 0 ? 0 : s.yjTj;
    }
  }
  if (myMonth.isValid()) DTPicker1->setDate(myMonth);
  TreeView1->setImageList(ui::ImageList::standard());
}

void frmYj_Step::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  TreeView1->resize(width() - TreeView1->x(), height() - TreeView1->y());
  fraMiddle->resize(fraMiddle->width(), std::max(0, height() - fraMiddle->y()));
}

// The result is true when checkJbrTable returned no text and neither the first nor the sixth step
// was ticked. Ticking only steps two to five can thus end in the short message, while the other
// two always have text to show.
bool frmYj_Step::runSteps(const QDate& d, QString& report) {
  bool ok = true;
  if (const QString t = checkJbrTable(); !t.isEmpty()) {
    report += t + kLines2;
    ok = false;
  }
  JbrTree tree;
  fillJbrTree(tree, d, 0);
  showJbrTree(tree, *TreeView1);
  for (int i = 0; i < 6; ++i) {
    // Steps three and four can change what the tree holds, so it is filled again before the fifth.
    // The test stands above the skip below, so the tree is refreshed even when the fifth step is
    // not ticked.
    if (i == 4 && (chkAddTime[2]->isChecked() || chkAddTime[3]->isChecked())) {
      fillJbrTree(tree, d, 1);
      showJbrTree(tree, *TreeView1);
    }
    QCheckBox* box = chkAddTime[size_t(i)];
    if (!box->isChecked()) continue;
    // Greyed but still ticked, so the test on boxes 2 and 3 above still counts them as chosen.
    box->setEnabled(false);
    if (i == 4) lblMemo4->setEnabled(false);
    report += box->text() + QStringLiteral("\r\n");
    // A flag is set only for a step that ran.
    bool ran = true;
    switch (i) {
      case 0: {
        YjSalesFilter f;
        report += statPersonalSales(d, source, f) + kLines2;
        ok = false;
        if (const QString t = checkMonthData(d); !t.isEmpty()) report += t + kLines2;
        break;
      }
      case 1: calcGroupSales(d); break;
      case 2:
        setLevelByRange(d);
        setLevelByCondition(tree, d);
        raiseLevelToSubordinates(d);
        break;
      case 3: calcBonusBase(d); break;
      case 4: calcCommission(d); break;
      case 5: {
        const QString t = archiveMonth(d);
        report += t + kLines2;
        ok = false;
        // archiveMonth reports a cancelled archive only through the ending of its text, so this
        // literal must match that text exactly, leading space included.
        ran = !t.endsWith(QStringLiteral(" --取消刷新操作！"));
        break;
      }
    }
    // Flags count from 1 while i counts from 0: the commission step, i = 4, sets flag 5. A
    // db::Error thrown by a step leaves the loop before this line, so its flag is not written.
    if (ran) setStepFlag(d, i + 1);
  }
  return ok;
}

void frmYj_Step::cmdStep_Click() {
  const QDate d = DTPicker1->date();
  try {
    if (!setJbrFloor()) return;
    // The stored flag is read only if archiving is ticked, and the question appears only if the
    // month was archived before.
    if (chkAddTime[5]->isChecked() && getStepFlag(d, 6) == 1 &&
        ui::MsgBox(QStringLiteral("本年月的数据已有统计保存，是否重新统计？"), ui::vbQuestion | ui::vbOKCancel,
                   windowTitle()) != ui::vbOK)
      return;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmYj_Step: %s\n", e.what());
    ui::MsgBox(e.message(), ui::vbExclamation, windowTitle());
    return;
  }
  cmdStep->setEnabled(false);
  cmdQuit->setEnabled(false);
  QString report = windowTitle() + QStringLiteral(":") + kLines2;
  // Stays false when runSteps throws, so the error text added to the report is shown instead of
  // the success message.
  bool ok = false;
  {
    // The inner block ends the wait cursor before a message box opens.
    ui::WaitCursor wait;
    try {
      ok = runSteps(d, report);
    } catch (const db::Error& e) {
      // The failing step's transaction left the month as before it.
      std::fprintf(stderr, "frmYj_Step: %s\n", e.what());
      report += e.message() + kLines2;
    }
  }
  if (ok) {
    ui::MsgBox(windowTitle() + QStringLiteral("处理完毕!"), ui::vbInformation);
  } else if (com::Control* inform = vudControl(QStringLiteral("zkInform1"))) {
    inform->setProp(QStringLiteral("Language"), QString::number(vud().Language));
    inform->call(QStringLiteral("Refresh"), {});
    inform->setProp(QStringLiteral("textCHG"), report);
    inform->call(QStringLiteral("show"), {});
  } else {
    ui::MsgBox(report, ui::vbInformation, windowTitle());
  }
  cmdQuit->setEnabled(true);
}

// The request is not read, so myMonth is still invalid at loading and Form_Load turns to the
// stored settings.
void openStepWindow(const WindowRequest&) {
  frmYj_Step f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
