/*
 * Turns a menu model name into a request for a window and hands that request to whatever opener is
 * plugged for its form. A fixed table gives the form, title and preset properties of each model;
 * windowRequest looks a name up there and copies the row into a WindowRequest. openWindow then
 * finds the opener by the request's form in a registry that plugWindow fills, so an opener has to
 * be plugged before its form is requested. The table knows nothing of the openers, and a form
 * without one ends in a message.
 */
#include "zk_Kq_Ocx/mdlKqDispatch.h"

#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QHash>

namespace zk_Kq_Ocx {

namespace {

using Props = std::vector<std::pair<QString, vb::Variant>>;

// One row of the table. The rows are brace-initialised by position, so the order of the fields
// matters and a new one belongs at the end, with a default.
struct Entry {
  // Alternative names for the same window, at least one; the first is the one primaryModel
  // answers.
  std::vector<const char*> models;
  const char* form;
  const char* title;
  Props props;
  bool kqState = false;  // the window takes KqState = (State <> 0)
  bool modeless = false;
};

// A property list with a single integer entry, the usual case in the table.
Props prop(const char* name, int value) { return {{QString::fromLatin1(name), value}}; }

// The dispatch table in its order of comparison.
const std::vector<Entry>& table() {
  // Names must be unique across the rows whatever their case, since the first match wins. A form
  // may recur: frmKqArrange has six rows that differ by State, and the two gotoBrief rows differ
  // only by model and title.
  static const std::vector<Entry> t = {
      {{"mnuKqPBInput"}, "frmKqArrange", "职员排班设计", prop("State", 3)},
      {{"mnuKqOvertime"}, "frmKqArrange", "职员排班设计", prop("State", 4)},
      {{"mnuKqPBLook"}, "frmKqArrange", "职员排班设计", prop("State", -3)},
      {{"mnuKqArrangeDay"}, "frmKqArrange", "职员排班设计", prop("State", 0)},
      {{"mnuKqArrangeFixed"}, "frmKqArrange", "职员排班设计", prop("State", 1)},
      {{"mnuKqArrangeSet"}, "frmKqArrange", "职员排班设计", prop("State", 2)},
      {{"mnuKqContent"}, "gotoBrief", "考勤项目", {}},
      {{"mnuKqContentSet"}, "frmKqVar", "考勤项目定义", {}},
      {{"mnuKqDataFileGet"}, "frmKqDataOldLoad", "考勤机数据文件引入", {}},
      {{"mnuKqDataOldCheck"}, "frmKqDataOldChk", "原始刷卡数据维护", {}},
      {{"mnuKqDataLoadIn"}, "frmKqDataOldChkIn", "刷卡数据检入考勤记录", {}},
      {{"mnuKqDataOldClear"}, "frmKqMachineTime", "清空考勤机数据", prop("State", 1)},
      {{"mnuKqDataOldDay"}, "frmKqDataEdit2", "考勤记录维护", prop("State", 0)},
      {{"mnuKqDataOldMonth"}, "frmKqDataEdit2", "考勤记录维护", prop("State", 1)},
      {{"mnuKqDataOldGet"}, "frmKqDataOldRead", "读取考勤机数据", {}},
      {{"mnuKqDataOldInput"}, "frmKqDataOldInput", "原始刷卡数据", prop("ActionType", 1)},
      {{"mnuKqDayGet"}, "frmKqDataCalc", "考勤数据处理", {}, false, true},
      {{"mnuKqDayMonth"}, "frmKqDataEdit", "考勤数据维护", prop("State", 2)},
      {{"mnuKqGroupType"}, "gotoBrief", "班组", {}},
      {{"mnuKqIDLogin"}, "frmKqCardLost", "卡号挂失", {}},
      {{"mnuKqIDSet"}, "frmKqIDComp", "职员工号与卡号对照表", {}},
      {{"mnuKqMachineCom"}, "frmKqMachineSet", "考勤机档案管理", prop("style", 1)},
      {{"mnuKqMachineFile"}, "frmKqMachineSet", "考勤机档案管理", prop("style", 0)},
      {{"mnuKqMachineSelect"}, "frmKqMachineSelect", "考勤机选型", {}},
      {{"mnuKqMachineTime"}, "frmKqMachineTime", "设置考勤机时钟", prop("State", 0)},
      {{"mnuKqPlan1"}, "frmKqHolidaySet", "假日登记管理", {}},
      {{"mnuKqPlan2"}, "frmkqHoliday", "员工假日查询", {}},
      {{"mnuKqArrangeGroup"}, "frmKqBzSet", "班组设计", {}},
      {{"mnuKqRule"}, "frmKqRuleSet", "考勤制度", {}},
      {{"mnuKqStep"}, "frmKqStep", "考勤管理向导", {}, true},
      {{"mnuKqWorkTimes"}, "frmKqBc", "班次时间表", {}},
      {{"mnuKqDayReport"}, "frmKqDataEdit", "考勤数据维护", prop("State", 1)},
      {{"mnuKqDayQuiry"}, "frmKqDataEdit", "考勤数据维护", prop("State", 0)},
      {{"mnuKqQuiry_1", "mnuKq2Quiry"}, "frmKq2_Record", "考勤登计表",
       {{QStringLiteral("optask"), true}, {QStringLiteral("Picture1"), false}, {QStringLiteral("picASK"), true}}},
      {{"mnuKqLogin_1", "mnuKq2Login"}, "frmKq2_Record", "考勤登计表",
       {{QStringLiteral("optModi"), true}, {QStringLiteral("Picture1"), true}, {QStringLiteral("picASK"), false}}},
      {{"mnuKqCompile_1", "mnuKq2Compile"}, "frmKq2_Compile", "个人工日台帐", {}},
      {{"mnuKqGzSet", "mnuKq2GzSet"}, "frmKqTotalSet", "工资(考勤)变量设定", {}, true},
      {{"mnuKqGzData", "mnuKq2GzData"}, "frmKqTotal", "考勤变量数据统计", {}, true},
      {{"mnuKqGzSelect"}, "frmGz_Select", "选择工资表", {}},
  };
  return t;
}

// Keyed by the form name with case significant, unlike the models: the opener for frmkqHoliday has
// to be plugged with that small k. Built on first use, so plugging works even during static
// initialisation.
QHash<QString, WindowOpener>& openers() {
  static QHash<QString, WindowOpener> o;
  return o;
}

}  // namespace

// Matches without regard to case; nullopt for an unknown model. State matters only to rows with
// kqState set.
std::optional<WindowRequest> windowRequest(const QString& model, int16_t State) {
  const QString wanted = model.toLower();
  for (const Entry& e : table())
    for (const char* name : e.models) {
      if (QString::fromLatin1(name).toLower() != wanted) continue;
      // The model is given in the table's spelling, and as the alias that matched, not the primary
      // name: "MNUKQ2QUIRY" gives "mnuKq2Quiry". Titles hold Chinese text and so need fromUtf8.
      WindowRequest r{QString::fromLatin1(name), QString::fromLatin1(e.form), QString::fromUtf8(e.title), e.props,
                      e.modeless};
      // Added to the request's own copy of the properties; the shared table stays as it is. State
      // 0 gives false, -1 or 3 gives true.
      if (e.kqState) r.props.emplace_back(QStringLiteral("KqState"), State != 0);
      return r;
    }
  return std::nullopt;
}

// Maps an alias to the first name of its row, "mnuKq2Login" to "mnuKqLogin_1"; an unknown model
// comes back unchanged.
QString primaryModel(const QString& model) {
  const QString wanted = model.toLower();
  for (const Entry& e : table())
    for (const char* name : e.models)
      if (QString::fromLatin1(name).toLower() == wanted) return QString::fromLatin1(e.models.front());
  return model;
}

std::vector<QString> dispatchModels() {
  std::vector<QString> all;
  for (const Entry& e : table())
    for (const char* name : e.models) all.push_back(QString::fromLatin1(name));
  return all;
}

// Replaces the opener of a form and answers the one before, empty if there was none, so a caller
// can put it back later.
WindowOpener plugWindow(const QString& form, WindowOpener opener) {
  WindowOpener previous = openers().take(form);
  // take has already removed the old entry, so an empty opener simply leaves the form unplugged
  // and the registry never holds one that cannot be called.
  if (opener) openers().insert(form, std::move(opener));
  return previous;
}

void openWindow(const WindowRequest& request) {
  const auto it = openers().constFind(request.form);
  if (it == openers().constEnd()) {
    showMessage(request.title + QStringLiteral(": ") + getResText(200) + QStringLiteral(" !"), ui::vbExclamation);
    return;
  }
  const WindowOpener open = *it;  // a copy: the window may plug openers itself
  open(request);
}

}  // namespace zk_Kq_Ocx
