#pragma once
// The attendance control: keeps the login context for the whole library (every instance
// shares one record; the last value put wins) and runs one menu model per Refresh: it sets
// the date delimiter, opens kqConn (and keeps it open), loads the company print fields and
// the operator's department limit, then opens the model's window.
#include "com/Control.h"

#include <QVariantMap>
#include <cstdint>

namespace zk_Kq_Ocx {

class zkKq : public com::Control {
 public:
  // A newly placed instance: the new-instance values replace the library's.
  zkKq();

  // Every property by name (letter case ignored); PayCode, UserID and Default answer a get.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  // "Refresh" with mnuModel and State.
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // Throws db::Error when the connection does not open (no window then) or a query of its
  // steps fails; a model of no entry opens nothing, silently.
  void Refresh(const QString& mnuModel, int16_t State);
  void Refresh() override {}

  // The values a host form stores and restores (keys matched without regard to case):
  // "showmode" is read and "Showmode" written; accName is read only; the password is
  // never written.
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

// Registers "zk_Kq_Ocx.zkKq" in com::registry() and plugs the code-table models into the
// dispatcher; safe to call more than once.
void registerControls();

}  // namespace zk_Kq_Ocx
