#pragma once
// The current-accounts control: keeps the login context a host puts, and opens the
// current-accounts window (customer accounts or fund accounts) with refresh. Each
// window works on the context it was opened with and on its own connection.
#include "com/Control.h"

#include <QDate>
#include <QPointer>
#include <QVariantMap>
#include <array>
#include <cstdint>
#include <memory>

namespace zk_Zj_Ocx {

class frmZj;

class zkVud_Zj : public com::Control {
 public:
  zkVud_Zj();
  ~zkVud_Zj() override;

  // RunMode 0/10 customer accounts, 1/11 fund accounts, 9 customer accounts on the card
  // myTaskID with myName searched; myShowMode 0 modeless, 1 modal. Reports its own failures.
  void refresh(int16_t RunMode, int16_t myShowMode);
  void Refresh() override { refresh(0, 0); }
  // The run modes the hosts pass.
  static constexpr std::array<int16_t, 5> kRunModes{0, 1, 9, 10, 11};
  // The window refresh shows, made and given its state but not shown; nullptr when the
  // account set does not open or has no entries (said already).
  std::unique_ptr<frmZj> makeWindow(int16_t RunMode);

  int32_t myTaskID() const { return myTaskID_; }
  void setMyTaskID(int32_t v) { myTaskID_ = v; }
  QString myName() const { return myName_; }
  void setMyName(const QString& v) { myName_ = v; }
  QDate myDate() const { return myDate_; }
  void setMyDate(const QDate& v) { myDate_ = v; }
  int16_t AlertType() const { return 0; }  // accepted and discarded

  // The window the last refresh opened (nullptr when none or closed).
  frmZj* lastWindow() const;

  // Dispatch identifier of a member name (letter case ignored); -1 when unknown.
  static int dispId(const QString& name);

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // What a host form stores with the control (never the password) and reading it back.
  QVariantMap writeProperties() const;
  void readProperties(const QVariantMap& stored);

 private:
  int32_t myTaskID_ = 0;
  QString myName_;
  QDate myDate_;
  QPointer<frmZj> last_;
};

// Registers "zkZj_ocx.zkVud_Zj" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zk_Zj_Ocx
