#pragma once
// An error inside an event handler must not cross Qt's event loop. The handler's window
// keeps it and closes; the service that showed the window raises it again afterwards, so
// the caller of Refresh sees the failure as if the window had raised it.
#include "ui/Form.h"

#include <exception>

namespace zk_User {

class FormGuard {
 public:
  void rethrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 protected:
  // Runs work; an exception is kept and the window unloaded. Its typing goes with it: a save
  // by 是 that failed so lets the close or the unload it was asked for go on.
  template <class Work>
  void guard(ui::Form& form, Work&& work) {
    try {
      work();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
      form.setInputSaved();
      form.unload();
    }
  }

  // A slot that runs a handler of form under guard.
  template <class F>
  auto guarded(F* form, void (F::*handler)()) {
    return [this, form, handler] { guard(*form, [form, handler] { (form->*handler)(); }); };
  }

 private:
  std::exception_ptr failure_;
};

}  // namespace zk_User
