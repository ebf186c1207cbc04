#pragma once
// The import/export control: callers put the login context and call Refresh(Index, State):
// Index 1 opens the employee wizard, 2 the card wizard; State 1 imports, 2 exports. The
// wizard is modeless, so Refresh returns at once. Property values are held once per
// library: every instance and both wizards read the same values.
#include "com/Control.h"

#include <QVariantMap>
#include <cstdint>

namespace zk_Load {

class frmLoad;

class zkLoad : public com::Control {
 public:
  zkLoad();  // a newly placed instance: its defaults replace the library's values

  void Refresh(int16_t Index, int16_t State);
  void Refresh() override {}

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // The values a host form stores and restores (keys matched without regard to case).
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

// The open wizard of an index (1 employees, 2 cards), nullptr when none is open.
frmLoad* openWizard(int index);

// Registers "zkLoad_Ocx.zkLoad" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zk_Load
