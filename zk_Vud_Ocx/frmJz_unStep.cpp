/*
 * Takes the last closing back in the window inherited from frmJz_Step, with its own captions and
 * its own click handler. The base supplies loading, the month label and the greying of boxes;
 * runUndoClosing does the work inside runExclusive and its result selects the message.
 */
#include "zk_Vud_Ocx/frmJz_unStep.h"

#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zk_Vud_Ocx {

frmJz_unStep::frmJz_unStep(QWidget* parent) : frmJz_Step(parent) {
  setObjectName(QStringLiteral("frmJz_unStep"));
  setCaptions(QStringLiteral("反结转"),
              {"1.清除：本期的所有期初单据；", "2.还原：上期的所有单据记录；",
               "3.在[已结单据库]中，清空上期的所有单据记录；", "4.在[经理查询库]中，清空上期的所有统计数据；",
               "5.反结转完毕：本期年月返回到上一月！", "6.统计刷新：重新进行库存成本核算统计。"});
  // setCaptions needs six texts, so the sixth box gets one as well, but it stays out of sight and
  // the user sees five steps.
  chkAddTime[5]->hide();
}

void frmJz_unStep::cmdStep_Click() {
  const QString caption = windowTitle();
  if (ui::MsgBox(QStringLiteral("注意：请确认已经进行了“套帐备份”，确保数据的安全！"), ui::vbQuestion | ui::vbOKCancel,
                 caption) != ui::vbOK)
    return;
  UnJzResult result;
  bool ran = false;
  runExclusive(
      [&] {
        ran = true;
        cmdStep->setEnabled(false);
        lblNewMonth->hide();
        ui::WaitCursor wait;
        result = runUndoClosing([this](int i) { startStep(i); });
      },
      caption);
  // Without a run, result says nothing and the window stays as it was.
  if (!ran) return;
  switch (result.end) {
    case UnJzEnd::NothingClosed:
      // Refused before any change: the window is as it was loaded.
      ui::MsgBox(QStringLiteral("上月没有已结转的单据，不可反结转！"), ui::vbExclamation, caption);
      // The lambda had already disabled the button and hidden the label, so both are restored
      // here; after a failure they stay that way.
      cmdStep->setEnabled(true);
      lblNewMonth->show();
      return;
    case UnJzEnd::Failed:
      ui::MsgBox(caption + QStringLiteral("错误：") + result.error, ui::vbExclamation, caption);
      return;
    case UnJzEnd::Done:
      ui::MsgBox(caption + QStringLiteral("处理完毕!"), ui::vbInformation, caption);
      showMonth(true);
      lblNewMonth->show();
      return;
  }
}

void openJzUnStepWindow(const WindowRequest&) {
  frmJz_unStep f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
