#pragma once
// The task control: callers put the login context and call refresh(RunMode, myShowMode),
// which opens the reminder, the task manager, the event window, the staff picker or the
// completion dialog, or changes one row directly. Its property values are held once per
// library: every instance and every window of the library reads the same values.
#include "com/Control.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace zk_Task {

class zkTask : public com::Control {
 public:
  zkTask();

  // The entry method. Modes: 0 reminder, 1 task manager, 2 new event, 3 staff picker,
  // 4/5 mark entry myTaskID done, 6/7 add an occurrence of event myTaskID on myDate,
  // 9 customer visits. Errors of the database are reported on standard error only.
  void refresh(int16_t RunMode, int16_t myShowMode);
  void Refresh() override { refresh(0, 0); }

  // The state written by modes 4 and 5 (1 done unless a caller changes it).
  static void setDoneState(int16_t st);

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // The values a host form stores and restores (missing names take their defaults).
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

// Registers "zkTask_New.zkTask" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zk_Task
