/*
 * Maps a menu model to a form, a caption and start properties through a fixed table, and opens the
 * form through a registry filled at run time. windowRequest turns the model into a WindowRequest
 * without showing anything; openWindow then looks up the opener by the request's form name. The
 * two halves meet only in that name, which the registry compares with letter case, unlike the
 * models.
 */
#include "zk_Rs_Ocx/mdlRsDispatch.h"

#include "ui/MsgBox.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QHash>

namespace zk_Rs_Ocx {

namespace {

using Props = std::vector<std::pair<QString, vb::Variant>>;

// One row of the model table. The title is read as UTF-8 and the other texts as Latin-1, so model,
// alias and form must stay plain ASCII. props is a function because some values depend on the
// state and owner of the call.
struct Route {
  const char* model;
  const char* alias;  // nullptr when the model has none
  const char* form;
  const char* title;
  std::function<Props(int16_t state, bool owner)> props;
};

Props none(int16_t, bool) { return {}; }

// For mnuRsCard and an owner this gives designRight 3, TableType "RsCard", myName "RsCard_01" and
// the condition; for anyone else designRight is 1.
Props cards(const char* category, const char* format, bool owner) {
  return {{QStringLiteral("designRight"), owner ? 3 : 1},
          {QStringLiteral("TableType"), QString::fromLatin1(category)},
          {QStringLiteral("myName"), QString::fromLatin1(format)},
          {QStringLiteral("condition"), QStringLiteral("fZt=1")}};
}

const std::vector<Route>& routes() {
  static const std::vector<Route> r = {
      {"mnuOA_Report", "mnuOffice1", "frmBg_Report", "报告审批", none},
      {"mnuOA_Meeting", "mnuOffice2", "frmBg_Meeting", "会议管理", none},
      {"mnuOA_News", "mnuOffice3", "frmBg_News", "新闻公告", none},
      {"mnuRsbm", "mnuRsSysBm", "frmRs_Dept", "部门与组织架构",
       [](int16_t, bool) { return Props{{QStringLiteral("myTable"), QStringLiteral("trs_bm")}}; }},
      {"mnuWdFiler", nullptr, "frmWd_Filer", "文档管理", none},
      {"mnuWdDept", nullptr, "frmWd_DeptDict", "文档查询",
       [](int16_t state, bool) { return Props{{QStringLiteral("State"), int(state)}}; }},
      {"mnuWdDict", nullptr, "frmWd_dict", "企业辞典", none},
      {"mnuRsManIn", nullptr, "frmRs_Person", "人事档案",
       [](int16_t, bool) { return Props{{QStringLiteral("RsState"), 1}}; }},
      {"mnuRsManOut", nullptr, "frmRs_Person", "人事档案",
       [](int16_t, bool) { return Props{{QStringLiteral("RsState"), 2}}; }},
      {"mnuRsTotal", nullptr, "frmRs_PersonList", "人事统计查询", none},
      {"mnuRsOthMove", nullptr, "frmRs_PersonAssign", "调令管理", none},
      {"mnuRsOthHoldCard", nullptr, "frmRs_Identify", "员工持证情况", none},
      {"mnuRsOthLoanGoods", nullptr, "frmRs_Goods", "借、领用行政物品",
       [](int16_t, bool) {
         // The order of the pairs is kept in the request, so State comes before SBar1.Visible.
         return Props{{QStringLiteral("State"), 1}, {QStringLiteral("SBar1.Visible"), false}};
       }},
      {"mnuRsOthTools", nullptr, "frmRs_Goods", "借、领用行政物品",
       [](int16_t, bool) { return Props{{QStringLiteral("State"), 2}}; }},
      {"mnuRsHouseSet", nullptr, "frmRs_House", "员工住宿管理",
       [](int16_t, bool) { return Props{{QStringLiteral("State"), 1}}; }},
      {"mnuRsHouseLook", nullptr, "frmRs_House", "员工住宿管理",
       [](int16_t, bool) { return Props{{QStringLiteral("State"), 2}}; }},
      {"mnuRsCard", nullptr, "printStaffCards", "员工卡片打印",
       [](int16_t, bool owner) { return cards("RsCard", "RsCard_01", owner); }},
      {"mnuRsCard2", nullptr, "printStaffCards", "员工卡片打印",
       [](int16_t, bool owner) { return cards("RsCard2", "RsCard2_01", owner); }},
  };
  return r;
}

// The static inside a function is built on first call, so plugWindow also works while other static
// objects are still being initialised.
QHash<QString, WindowOpener>& openers() {
  static QHash<QString, WindowOpener> o;
  return o;
}

}  // namespace

std::optional<WindowRequest> windowRequest(const QString& model, int16_t state, bool owner) {
  const QString m = model.toLower();
  for (const Route& r : routes()) {
    // The first matching row wins, so a model or alias must not occur twice in the table.
    if (m != QString::fromLatin1(r.model).toLower() && (!r.alias || m != QString::fromLatin1(r.alias).toLower()))
      continue;
    // The request carries the text asked for, not the row's model: "MNUOFFICE2" gives the model
    // "mnuoffice2" with the form frmBg_Meeting.
    return WindowRequest{m, QString::fromLatin1(r.form), QString::fromUtf8(r.title), r.props(state, owner)};
  }
  return std::nullopt;
}

std::vector<QString> dispatchModels() {
  std::vector<QString> all;
  for (const Route& r : routes()) {
    all.push_back(QString::fromLatin1(r.model).toLower());
    if (r.alias) all.push_back(QString::fromLatin1(r.alias).toLower());
  }
  return all;
}

WindowOpener plugWindow(const QString& form, WindowOpener opener) {
  // take removes the entry and yields an empty opener when there was none. Passing the answer back
  // to plugWindow therefore restores the earlier state in both cases.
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

}  // namespace zk_Rs_Ocx
