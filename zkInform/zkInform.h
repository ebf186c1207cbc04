#pragma once
// The notice control. A caller clears it (Refresh), appends its text (textCHG, line breaks
// included by the caller) and calls show, which returns when the user closes the window.
// The window and the language are shared by every zkInform of the process.
#include "com/Control.h"
#include "res/StringTable.h"

#include <cstdint>

namespace zkInform {

const res::StringTable& strings();
// Text id in the library's language; throws res::MissingText.
QString getResText(int id);
int16_t libraryLanguage();

class frmInform;
// The shared window, created and loaded (not shown) on first use or after it was closed.
frmInform& window();

class zkInform : public com::Control {
 public:
  void Refresh() override;   // clears the text
  void textCHG(const QString& text);
  void show();
  void setLanguage(int16_t v);

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;
};

void registerControls();

}  // namespace zkInform
