#include "zkProbar/zkProBar.h"

#include "com/Registry.h"
#include "print/Color.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zkProbar/frmProBar.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace zkProbar {

namespace {

// One window and one set of flags serve every control of the process. The window is not
// owned here: a static would destroy it after the application, which crashes.
struct Shared {
  int16_t StopAction = 0;
  int16_t showmode = 0;
  int16_t Language = 0;
  QPointer<frmProBar> window;
};

Shared& lib() {
  static Shared s;
  return s;
}

void setColour(QWidget* w, QPalette::ColorRole role, uint32_t colour) {
  QPalette p = w->palette();
  p.setColor(role, print::vbColor(colour));
  w->setPalette(p);
}

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString getResText(int id) { return res::getResText(strings(), id, lib().Language); }

frmProBar& window() {
  Shared& s = lib();
  if (!s.window) {
    // Goes as the application ends, while it still stands.
    static const bool cleanup = [] {
      qAddPostRoutine([] { delete lib().window.data(); });
      return true;
    }();
    (void)cleanup;
    s.window = new frmProBar;
  }
  s.window->ensureLoaded();
  return *s.window;
}

frmProBar* existingWindow() { return lib().window.data(); }

int16_t StopAction() { return lib().StopAction; }
void setStopActionFlag() { lib().StopAction = 1; }
int16_t libraryLanguage() { return lib().Language; }

void zkProBar::Refresh() {
  Shared& s = lib();
  s.StopAction = 0;
  frmProBar& w = window();
  QRect screen(0, 0, 1024, 768);
  if (QScreen* sc = QGuiApplication::primaryScreen()) screen = sc->geometry();
  // Two thirds down the screen, centred across it.
  const int y = screen.top() + screen.height() * 2 / 3;
  const int x = screen.left() + (screen.width() - w.width()) / 2;
  ui::setHourglass(true);
  w.Label1->setText(QStringLiteral("0%"));
  w.Label2->resize(0, w.Label2->height());
  w.move(x, y);
  w.show();
  w.showSliver();
}

void zkProBar::setValue(int v) {
  // Lets the stop button's click through while the caller's loop runs.
  QCoreApplication::processEvents();
  value_ = std::min(v, 100);
  window().setPercent(value_);
}

void zkProBar::setTitle(const QString& text) { window().lblTitle->setText(text); }

void zkProBar::setSubTitle(const QString& text) {
  if (!text.isEmpty()) window().setWindowTitle(text);
}

void zkProBar::setStopTitle(const QString& text) { window().cmdCancel->setText(text); }

void zkProBar::setStopAction(int16_t v) {
  if (v != 1) return;
  if (frmProBar* w = existingWindow(); w && w->isLoaded()) {
    w->StopFlag();
  } else {
    setStopActionFlag();
    ui::setHourglass(false);
  }
}

void zkProBar::setShowmode(int16_t v) { lib().showmode = v; }

void zkProBar::setLanguage(int16_t v) {
  lib().Language = v;
  window().cmdCancel->setText(getResText(15));
}

void zkProBar::setProcessColor(uint32_t colour) { setColour(window().Picture1, QPalette::Window, colour); }
void zkProBar::setBackColor(uint32_t colour) { setColour(window().Label2, QPalette::Window, colour); }
void zkProBar::setForeColor(uint32_t colour) { setColour(window().Label1, QPalette::WindowText, colour); }

bool zkProBar::setProp(const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed();
  if (is(key, "Value")) setValue(vb::CLng(value));
  else if (is(key, "Title")) setTitle(vb::CStr(value));
  else if (is(key, "subTitle")) setSubTitle(vb::CStr(value));
  else if (is(key, "StopTitle")) setStopTitle(vb::CStr(value));
  else if (is(key, "StopAction")) setStopAction(int16_t(vb::CInt(value)));
  else if (is(key, "showmode")) setShowmode(int16_t(vb::CInt(value)));
  else if (is(key, "Language")) setLanguage(int16_t(vb::CInt(value)));
  else if (is(key, "ProcessColor")) setProcessColor(uint32_t(vb::CLng(value)));
  else if (is(key, "BackColor")) setBackColor(uint32_t(vb::CLng(value)));
  else if (is(key, "ForeColor")) setForeColor(uint32_t(vb::CLng(value)));
  else return com::Control::setProp(name, value);
  return true;
}

vb::Variant zkProBar::getProp(const QString& name) const {
  const QString key = name.trimmed();
  if (is(key, "Value")) return value_;
  if (is(key, "StopAction")) return int(StopAction());
  return com::Control::getProp(name);
}

void registerControls() {
  com::registry().add(QStringLiteral("zk_ProBar.zkProBar"), [] { return std::make_unique<zkProBar>(); });
}

}  // namespace zkProbar
