#pragma once
// The base of every public control: the login-context properties, named as the controls'
// interfaces name them, and the entry method Refresh.
//
// A window a control shows modally reads the control's context while it is open. A window
// shown modeless outlives the entry call: it takes a ContextCopy when it opens and works on
// that copy, so a later re-login or language change in the control does not change what
// an open window works on.
#include "com/LoginContext.h"
#include "vb/Variant.h"

#include <stdexcept>
#include <vector>

namespace com {

// A call by name that the control does not answer: an unknown method, or arguments it
// cannot take.
class UnknownMember : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets the login-context member of that name (letter case ignored) on any context, as
// Control::setProp does on its own; false for another name.
bool setLoginMember(LoginContext& context, const QString& name, const vb::Variant& value);

class Control {
 public:
  Control() = default;
  explicit Control(LoginContext context) : ctx_(std::move(context)) {}
  virtual ~Control() = default;

  // The entry method; controls add their own overloads with arguments.
  virtual void Refresh() {}

  // Late binding, for callers that create a control by its identifier and drive it the
  // way a script would: property and method names ignore letter case. The base answers
  // the login-context names; a control overrides for its own names and hands every
  // other name on to the base.
  // setProp: false for a name the control does not have; a value of the wrong kind
  // throws vb's conversion errors.
  virtual bool setProp(const QString& name, const vb::Variant& value);
  // Empty for a name the control does not have.
  virtual vb::Variant getProp(const QString& name) const;
  // The base answers "Refresh" without arguments; any other call throws UnknownMember.
  virtual vb::Variant call(const QString& method, const std::vector<vb::Variant>& args);

  const LoginContext& context() const { return ctx_; }
  void setContext(const LoginContext& context) { ctx_ = context; }

  QString UserPath() const { return ctx_.UserPath; }
  void setUserPath(const QString& v) { ctx_.UserPath = v; }
  QString PowerPath() const { return ctx_.PowerPath; }
  void setPowerPath(const QString& v) { ctx_.PowerPath = v; }
  QString Password() const { return ctx_.Password; }
  void setPassword(const QString& v) { ctx_.Password = v; }
  int16_t SQLData() const { return ctx_.SQLData; }
  void setSQLData(int16_t v) { ctx_.SQLData = v; }
  QString UserID() const { return ctx_.UserID; }
  void setUserID(const QString& v) { ctx_.UserID = v; }
  QString Default() const { return ctx_.Default; }
  void setDefault(const QString& v) { ctx_.Default = v; }
  QString UserName() const { return ctx_.UserName; }
  void setUserName(const QString& v) { ctx_.UserName = v; }
  QString ZgName() const { return ctx_.ZgName; }
  void setZgName(const QString& v) { ctx_.ZgName = v; }
  QString CompName() const { return ctx_.CompName; }
  void setCompName(const QString& v) { ctx_.CompName = v; }
  QString AccName() const { return ctx_.AccName; }
  void setAccName(const QString& v) { ctx_.AccName = v; }
  QString myPower() const { return ctx_.myPower; }
  void setMyPower(const QString& v) { ctx_.myPower = v; }
  int16_t Language() const { return ctx_.Language; }
  void setLanguage(int16_t v) { ctx_.Language = v; }
  int16_t ShowMode() const { return ctx_.ShowMode; }
  void setShowMode(int16_t v) { ctx_.ShowMode = v; }
  QString machine() const { return ctx_.machine; }
  void setMachine(const QString& v) { ctx_.machine = v; }

 protected:
  LoginContext ctx_;
};

// The context a modeless window keeps: taken once when the window opens, never refreshed.
class ContextCopy {
 public:
  explicit ContextCopy(const Control& control) : ctx_(control.context()) {}
  explicit ContextCopy(const LoginContext& context) : ctx_(context) {}

  const LoginContext& get() const { return ctx_; }
  const LoginContext& operator*() const { return ctx_; }
  const LoginContext* operator->() const { return &ctx_; }

 private:
  LoginContext ctx_;
};

}  // namespace com
