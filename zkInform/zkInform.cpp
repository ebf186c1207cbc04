#include "zkInform/zkInform.h"

#include "com/Registry.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zkInform/frmInform.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace zkInform {

namespace {

// The window is not owned by the static: destroyed at exit, after the application's own
// statics, it would crash. It goes as the application ends, while that still stands.
struct Shared {
  int16_t Language = 0;
  QPointer<frmInform> window;
};

Shared& lib() {
  static Shared s;
  return s;
}

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString getResText(int id) { return res::getResText(strings(), id, lib().Language); }
int16_t libraryLanguage() { return lib().Language; }

frmInform& window() {
  Shared& s = lib();
  if (!s.window) {
    static const bool cleanup = [] {
      qAddPostRoutine([] { delete lib().window.data(); });
      return true;
    }();
    (void)cleanup;
    s.window = new frmInform;
  }
  s.window->ensureLoaded();
  return *s.window;
}

void zkInform::Refresh() { window().Text1->clear(); }

void zkInform::textCHG(const QString& text) { window().appendText(text); }

void zkInform::show() {
  QCoreApplication::processEvents();
  // Callers show the hourglass while they gather the text.
  ui::setHourglass(false);
  ui::showModal(window());
}

void zkInform::setLanguage(int16_t v) { lib().Language = v; }

bool zkInform::setProp(const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed();
  if (is(key, "textCHG")) textCHG(vb::CStr(value));
  else if (is(key, "Language")) setLanguage(int16_t(vb::CInt(value)));
  else return com::Control::setProp(name, value);
  return true;
}

vb::Variant zkInform::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (args.empty() && is(method.trimmed(), "show")) {
    show();
    return {};
  }
  return com::Control::call(method, args);
}

void registerControls() {
  com::registry().add(QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<zkInform>(); });
}

}  // namespace zkInform
