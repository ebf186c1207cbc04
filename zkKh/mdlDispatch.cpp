#include "zkKh/mdlDispatch.h"

#include "ui/MsgBox.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlControls.h"
#include "zkKh/resource.h"

#include <functional>
#include <vector>

namespace zkKh {

namespace {

// After the account-set import: a completed import makes everybody log in again.
void importAccountSet() {
  openUserControl(14);
  com::Control* user = emptyForm().control(QStringLiteral("zkUser1"));
  if (!user || user->getProp("myType").toLong() != 1) return;
  resMsgBox(getResText(153), 64, ui::appTitle());
  reLogin(1);
}

struct Row {
  QString model;
  QString instance;  // the hosted control the driver takes
  std::function<void()> driver;
};

const std::vector<Row>& table() {
  static const std::vector<Row> t = {
      {"mnuSysUserSet", "zkUser1", [] { openUserControl(1); }},
      {"mnuSysPowerSet", "zkUser1", [] { openUserControl(2); }},
      {"mnuSysPwd", "zkUser1", [] { openUserControl(3); }},
      {"mnuNetCHK", "zkUser1", [] { openUserControl(5); }},
      {"mnuNetADD", "zkUser1", [] { openUserControl(6); }},
      {"mnuNetDel", "zkUser1", [] { openUserControl(7); }},
      {"mnuNetLog", "zkUser1", [] { openUserControl(8); }},
      {"mnuAccPack", "zkUser1", [] { openUserControl(11); }},
      {"mnuAccBackup", "zkUser1", [] { openUserControl(12); }},
      {"mnuAccLoad", "zkUser1", importAccountSet},
      {"mnuToolTask", "zkTask1", [] { openTaskControl(1, 0, 0, QString()); }},
      {"mnuCardPlan", "zkTask1", [] { openTaskControl(9, 0, 0, QString()); }},
      {"mnuCardBox", "zkkh1", [] { openCardControl(0, 1); }},
      {"mnuDesFiler", "zkkh1", [] { openCardControl(3, 1); }},
      {"mnuDesLabel", "zkkh1", [] { openCardControl(3, 2); }},
      {"mnuDesEnvelop", "zkkh1", [] { openCardControl(3, 3); }},
      {"mnuCardLoadOut", "zkLoad1", [] { openLoadControl(2); }},
      {"mnuCardLoadIn", "zkLoad1", [] { openLoadControl(1); }},
      {"mnuDesGrid", "zkBrief1", [] { openBriefControl("cards", "0", 5); }},
      {"mnuSetCall", "zkBrief1", [] { openBriefControl({}, "1005", 2); }},
      {"mnuSetDept", "zkBrief1", [] { openBriefControl({}, "1006", 2); }},
      {"mnuSetPosi", "zkBrief1", [] { openBriefControl({}, "1002", 2); }},
      {"mnuSetType", "zkBrief1", [] { openBriefControl({}, "1003", 2); }},
      {"mnuSysBriefSet", "zkBrief1", [] { openBriefControl({}, "99999999", 2); }},
      {"mnuSysItemSet", "zkBrief1", [] { openBriefControl({}, "99999999", 1); }},
      {"mnuToolCity", "zkBrief1", [] { openBriefControl({}, "1001", 4); }},
      {"mnuZjComp", "zkVud_Zj1", [] { openZjControl(0); }},
      {"mnuZjAcnt", "zkVud_Zj1", [] { openZjControl(1); }},
  };
  return t;
}

}  // namespace

void openModel(const QString& name) {
  for (const Row& row : table())
    if (row.model == name) {
      row.driver();
      return;
    }
}

QString modelControl(const QString& name) {
  for (const Row& row : table())
    if (row.model == name) return row.instance;
  return {};
}

}  // namespace zkKh
