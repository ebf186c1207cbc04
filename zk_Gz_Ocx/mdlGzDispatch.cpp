/*
 * Turns a menu model into a window request and hands it to the opener plugged in for its form.
 * windowRequest looks the model up in a fixed table, while openWindow searches a separate map
 * filled at run time by plugWindow. The form name is the only link between the two, so it must be
 * spelled the same in both.
 */
#include "zk_Gz_Ocx/mdlGzDispatch.h"

#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzConn.h"

#include <QHash>

namespace zk_Gz_Ocx {

namespace {

using Props = std::vector<std::pair<QString, vb::Variant>>;

struct Route {
  const char* model;
  const char* form;
  const char* title;
  int gzbState;  // -1: State plays no part; else the salary-table window's State
};

// Two models share frmGz_Gzb and differ in the last value, 1 for editing and 0 for viewing.
const Route kRoutes[] = {
    {"mnuGzGxSet", "frmPayProc", "设定工序", -1},
    {"mnuGzGxJs", "frmPayTime", "计时工资", -1},
    {"mnuGzGxJj", "frmPayPiece", "计件工资", -1},
    {"mnuGzSetJg", "frmGz_Set", "工资结构", -1},
    {"mnuGzSetLevel", "frmGz_SetLevel", "工资分档", -1},
    {"mnuGzSetValue", "frmGz_SetValue", "工资特别栏目计算", -1},
    {"mnuGzGzbSelect", "frmGz_Select", "选择工资表", -1},
    {"mnuGzGzbEdit", "frmGz_Gzb", "工资表编辑", 1},
    {"mnuGzGzbLook", "frmGz_Gzb", "工资表查询", 0},
    {"mnuGzPayBank", "frmGz_PayBank", "银行代发工资表", -1},
    {"mnuGzPayTB", "frmGz_Report", "工资报表", -1},
    {"mnuGzPayJz", "frmGz_Jz", "工资结转", -1},
};

QHash<QString, WindowOpener>& openers() {
  static QHash<QString, WindowOpener> o;
  return o;
}

}  // namespace

std::optional<WindowRequest> windowRequest(const QString& model, int16_t state) {
  const QString m = model.toLower();
  for (const Route& r : kRoutes) {
    if (m != QString::fromLatin1(r.model).toLower()) continue;
    Props props;
    // KqState comes from the caller and State from the table: mnuGzGzbLook with state 1 gives
    // KqState true but State 0.
    if (r.gzbState >= 0) props = {{QStringLiteral("KqState"), state == 1}, {QStringLiteral("State"), r.gzbState}};
    return WindowRequest{m, QString::fromLatin1(r.form), QString::fromUtf8(r.title), std::move(props)};
  }
  return std::nullopt;
}

std::vector<QString> dispatchModels() {
  std::vector<QString> all;
  for (const Route& r : kRoutes) all.push_back(QString::fromLatin1(r.model));
  return all;
}

// take() removes the old opener and yields an empty one if there was none, so a caller can plug
// the result back in to restore the earlier state.
WindowOpener plugWindow(const QString& form, WindowOpener opener) {
  WindowOpener previous = openers().take(form);
  if (opener) openers().insert(form, std::move(opener));
  return previous;
}

void openWindow(const WindowRequest& request) {
  const auto it = openers().constFind(request.form);
  if (it == openers().constEnd()) {
    showMessage(QStringLiteral("「%1」(%2) 尚未建成, 暂不能打开.").arg(request.title, request.form), ui::vbInformation);
    return;
  }
  const WindowOpener open = *it;  // a copy: the window may plug openers itself
  open(request);
}

}  // namespace zk_Gz_Ocx
