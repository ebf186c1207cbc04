#pragma once
// The customer control: keeps the login context for the whole library and opens the
// window its Refresh index names (0 card boxes, 1 card window, 3 print-template design,
// 4 consumption records). Its windows are modeless: Refresh returns at once.
#include "com/Control.h"

#include <cstdint>

namespace zk_Kh_Ocx {

// Print mode and report category of a print-template design request (Refresh 3):
// mode 3 for the system owner, else 2; category "cardfiler" (state 1), "cardlabel"
// (2), "cardenvelop" (3), "" for any other state.
struct DesignRequest {
  int printMode = 2;
  QString tableType;
};
DesignRequest designRequest(int state, const QString& userName, const QString& zgName);

class zkkh : public com::Control {
 public:
  // A new instance starts the library's context from the new-instance values: empty
  // names and paths, myPower 350 × "0", Language, ShowMode and SQLData 0.
  zkkh();

  // Properties by name go to the library's record, which every window reads.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  // "Refresh" with Index and State.
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  void Refresh(int16_t Index, int16_t State);
};

// Registers "zkKh_Ocx.zkkh" for the host.
void registerControls();

}  // namespace zk_Kh_Ocx
