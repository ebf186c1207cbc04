#pragma once
// The personnel control: keeps the login context for the whole library (every instance
// shares it) and runs one menu model per Refresh: it opens rsConn, sets the department
// limits and the company print fields, shows the model's window modally and closes the
// connection again.
#include "com/Control.h"

#include <QVariantMap>
#include <cstdint>

namespace zk_Rs_Ocx {

class zkRs : public com::Control {
 public:
  // A newly placed instance: the new-instance values replace the library's.
  zkRs();
  // Closes rsConn when it is still open.
  ~zkRs() override;

  // The interface's properties by name (letter case ignored): all of them put; only
  // Default and UserID answer a get.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  // "Refresh" with mnuModel and State.
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // A connection that does not open is reported and opens no window. Throws db::Error
  // when the company record or the employees cannot be read; rsConn is closed and the
  // hidden form released on every path.
  void Refresh(const QString& mnuModel, int16_t State);
  void Refresh() override {}

  // The values a host form stores and restores (keys matched without regard to case);
  // AccName and Password are never written.
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

// Registers "zk_Rs_Ocx.zkRs" in com::registry() and plugs the card prints into the
// dispatcher; safe to call more than once.
void registerControls();

}  // namespace zk_Rs_Ocx
