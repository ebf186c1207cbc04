#pragma once
// The payroll control: keeps the login context and the current salary table for the
// whole library (every instance shares them) and opens the window of a menu model per
// Refresh. The connection stays open between calls and serves the next Refresh while
// it points at the same account set.
#include "com/Control.h"

#include <QVariantMap>
#include <cstdint>

namespace zk_Gz_Ocx {

// The placeholder password of a new instance: no account set takes it.
QString passwordPlaceholder();

class zkGz : public com::Control {
 public:
  // A newly placed instance: the new-instance values replace the library's.
  zkGz();

  // Put: every property of the interface (PowerPath accepted and ignored). Get: PayCode,
  // PayName, UserID and Default. Names ignore letter case.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  // "Refresh" with mnuModel and State.
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // A connection that does not open is reported and opens no window. A database error
  // reading the company record, the department limit or the settings reaches the caller.
  // The hidden form is released on every path; the connection stays open.
  void Refresh(const QString& mnuModel, int16_t State);
  void Refresh() override {}

  // The values a host form stores and restores (keys matched without regard to case).
  // The password is stored sealed with the local key, never in clear; AccName is read only.
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

// Registers "zk_Gz_Ocx.zkGz" in com::registry() and plugs the built windows into the
// dispatcher; safe to call more than once.
void registerControls();

}  // namespace zk_Gz_Ocx
