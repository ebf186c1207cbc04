#pragma once
// The inventory control: keeps the login context for the whole library (every instance
// shares it) and opens the window of an action per Refresh: it opens the library's
// connection, fills the company print variables, shows the action's window modally and
// closes the connection again. Nothing is persisted: the password is never stored.
#include "com/Control.h"

#include <cstdint>

namespace zk_Vud_Ocx {

class zkVud : public com::Control {
 public:
  // A newly placed instance: the new-instance values replace the library's.
  zkVud();

  // The interface's properties by name (letter case ignored). Put: every one; get:
  // Default, UserID, myType, myPower, ZgName, OldName, UserName and UserPath.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  // "Refresh" with the action number.
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // A connection that does not open, or a myType the action's window cannot take, is
  // reported and opens no window. The connection is closed and the hidden form released
  // on every path; a database error reading the company record reaches the caller.
  void Refresh(int16_t Action);
  void Refresh() override {}
};

// Registers "zkVud_Ocx.zkVud" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zk_Vud_Ocx
