/*
 * Turns an action number and a variant into a description of the window to show, then hands it to
 * whichever opener is plugged in for that form name. windowRequest only builds the description and
 * touches no shared state, so a caller can inspect or drop it before openWindow. The openers sit
 * in one process-wide table without a lock; plugWindow changes it and openWindow reads it, so an
 * opener has to be plugged before its form is opened.
 */
#include "zk_Vud_Ocx/mdlVudDispatch.h"

#include "ui/MsgBox.h"

#include <QHash>

namespace zk_Vud_Ocx {

namespace {

using Props = std::vector<std::pair<QString, vb::Variant>>;

// A function-local static is built on the first call, so an opener can be plugged even while other
// globals are still being initialized.
QHash<QString, WindowOpener>& openers() {
  static QHash<QString, WindowOpener> o;
  return o;
}

WindowRequest request(int16_t action, const char* form, const char* title, Props props = {}) {
  return {action, QString::fromLatin1(form), QString::fromUtf8(title), std::move(props)};
}

}  // namespace

std::optional<WindowRequest> windowRequest(int16_t action, int16_t myType, QString* refusal) {
  // The windows keep these in byte properties: a myType they cannot hold opens nothing.
  auto byteState = [&](const char* form, const char* title, const char* prop) -> std::optional<WindowRequest> {
    // 255 still passes; 256 or -1 would not fit a byte, so it fills refusal and yields no request.
    if (myType < 0 || myType > 255) {
      if (refusal)
        *refusal = QStringLiteral("「%1」不能以类型 %2 打开: 类型须在 0 到 255 之间.")
                       .arg(QString::fromUtf8(title))
                       .arg(myType);
      return std::nullopt;
    }
    return request(action, form, title, {{QString::fromLatin1(prop), int(myType)}});
  };
  switch (action) {
    case 0: return request(action, "frmSystem", "系统参数设置");
    case 1: return request(action, "frmCk", "仓库管理");
    case 2: return request(action, "frmCp", "产品管理", {{QStringLiteral("CpNoEdit"), 0}});
    case 3: return request(action, "frmCpTj", "套件模板管理", {{QStringLiteral("CpTjSelect"), false}});
    case 4: return request(action, "frmCkKc", "库存统计", {{QStringLiteral("myState"), 0}});
    case 5: return request(action, "frmCkKc", "库存报警", {{QStringLiteral("myState"), 1}});
    case 6: return request(action, "frmCkKc", "成本核算统计", {{QStringLiteral("myState"), 2}});
    case 7:
      // Only 1 selects the month closing; 0 and every other value lead to its reversal.
      return myType == 1 ? request(action, "frmJz_Step", "月底结转") : request(action, "frmJz_unStep", "反结转");
    case 8: return byteState("frmTb01", "经理查询系统", "myState");
    case 9: return byteState("frmTb02", "销售利润统计", "myState");
    case 11:
      return request(action, "frmDj01", "仓库明细查询",
                     {{QStringLiteral("invType"), int(myType)}, {QStringLiteral("chkDjMx"), false}});
    case 12:
      return request(action, "frmDj01", "仓库明细查询",
                     {{QStringLiteral("invType"), int(myType)}, {QStringLiteral("chkDj"), false}});
    case 13:
      // Always a new bill of myType: a reused window must not reopen an earlier bill or mode.
      return request(action, "frmDj02", "单据",
                     {{QStringLiteral("JzState"), 0},
                      {QStringLiteral("oldInvID"), 0},
                      {QStringLiteral("Action"), 1},
                      {QStringLiteral("invType"), int(myType)},
                      {QStringLiteral("OldType"), 0}});
    case 14: return byteState("frmJh02", "计划单制订", "myState");
    case 21:
      // Zero opens the same form as action 24 with myState 0; any other value opens a different
      // form and is not passed on.
      return myType != 0 ? request(action, "frmYj_Jbr", "[营销员]设置")
                         : request(action, "frmYj_Jbr_Jb", "营销员关系图", {{QStringLiteral("myState"), 0}});
    case 22: return request(action, "frmYj_Set", "销售级别定义");
    case 23: return request(action, "frmYj_Gr", "销售业绩统计");
    case 24: return byteState("frmYj_Jbr_Jb", "营销员关系图", "myState");
    case 25: return byteState("frmYj_Tj", "提成与奖励", "myState");
    case 28: return request(action, "frmYj_Tj02", "银行对帐单");
    case 29: return request(action, "frmYj_Step", "营销员提成与奖金计算");
    // refusal stays untouched here, so a caller that starts it empty can tell an unknown action
    // from a refused variant.
    default: return std::nullopt;
  }
}

// Kept by hand in step with the cases of windowRequest: a case added there must be added here too.
std::vector<int16_t> dispatchActions() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 21, 22, 23, 24, 25, 28, 29}; }

WindowOpener plugWindow(const QString& form, WindowOpener opener) {
  // take answers an empty opener when the form had none, so plugging the returned value back
  // restores the earlier state either way.
  WindowOpener previous = openers().take(form);
  if (opener) openers().insert(form, std::move(opener));
  return previous;
}

void openWindow(const WindowRequest& request) {
  const auto it = openers().constFind(request.form);
  if (it == openers().constEnd()) {
    ui::MsgBox(QStringLiteral("「%1」(%2) 尚未建成, 暂不能打开.").arg(request.title, request.form), ui::vbInformation);
    return;
  }
  const WindowOpener open = *it;  // a copy: the window may plug openers itself
  open(request);
}

}  // namespace zk_Vud_Ocx
