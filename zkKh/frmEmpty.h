#pragma once
// The hidden form that carries the host's instances of the hosted controls. Each
// instance is created from its library's programmatic identifier the first time a
// driver asks for it and lives until the form unloads, so a property put by one call is
// still set at the next.
#include "com/Control.h"
#include "ui/Form.h"

#include <QString>
#include <map>
#include <memory>

namespace zkKh {

class frmEmpty : public ui::Form {
  Q_OBJECT

 public:
  explicit frmEmpty(QWidget* parent = nullptr);
  ~frmEmpty() override;

  // The instance ("zkUser1", "zkBrief1" ...), created on first use. nullptr when no
  // library has registered its identifier (the library is not installed) or the
  // instance name is unknown; the form keeps ownership.
  com::Control* control(const QString& instance);

  // The identifier an instance is created from; empty for an unknown instance.
  static QString progId(const QString& instance);

 protected:
  void Form_Unload(int& cancel) override;

 private:
  std::map<QString, std::unique_ptr<com::Control>> controls_;
};

// The host's hidden form, created on first reference.
frmEmpty& emptyForm();
bool emptyFormExists();
// Unloads the form, destroying every instance on it, and drops the reference.
void unloadEmptyForm();

// The code-set control by its identifier, for programs whose code-set library does not
// register one itself. Safe to call more than once.
void registerCodeSetControl();

}  // namespace zkKh
