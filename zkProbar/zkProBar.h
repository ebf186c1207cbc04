#pragma once
// The progress control. A caller shows the window with Refresh, puts Value (0-100) after
// each step, reads StopAction to learn whether the user pressed Stop, and puts StopAction 1
// to close the window. StopAction, showmode, Language and the window are shared by every
// zkProBar of the process; only Refresh sets StopAction back to 0.
#include "com/Control.h"
#include "res/StringTable.h"

#include <cstdint>

namespace zkProbar {

const res::StringTable& strings();
// Text id of the library's language (id + 10000 x Language); throws res::MissingText.
QString getResText(int id);

class frmProBar;
// The shared window, created (loaded, not shown) on first use.
frmProBar& window();
// The window when it exists, else nullptr.
frmProBar* existingWindow();

// The library's shared values.
int16_t StopAction();
void setStopActionFlag();   // what the stop button does: 1, until the next Refresh
int16_t libraryLanguage();

class zkProBar : public com::Control {
 public:
  void Refresh() override;

  int Value() const { return value_; }
  void setValue(int v);
  void setTitle(const QString& text);
  void setSubTitle(const QString& text);
  void setStopTitle(const QString& text);
  int16_t getStopAction() const { return StopAction(); }
  // 1 stops the run and closes the window; any other value is ignored.
  void setStopAction(int16_t v);
  void setShowmode(int16_t v);
  void setLanguage(int16_t v);
  // VB colours (0x00BBGGRR): the trough, the bar, the percentage text.
  void setProcessColor(uint32_t colour);
  void setBackColor(uint32_t colour);
  void setForeColor(uint32_t colour);

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;

 private:
  int value_ = 0;
};

void registerControls();

}  // namespace zkProbar
