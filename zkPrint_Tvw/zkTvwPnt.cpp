#include "zkPrint_Tvw/zkTvwPnt.h"

#include "com/Registry.h"
#include "ui/Form.h"
#include "vb/Conv.h"
#include "vb/Errors.h"
#include "zkPrint_Tvw/frmTvwPnt.h"

#include <QDynamicPropertyChangeEvent>
#include <memory>
#include <stdexcept>

namespace zkPrint_Tvw {

namespace {

print::Backend*& testPrinter() {
  static print::Backend* backend = nullptr;
  return backend;
}

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

TreePrintState& treePrintState() {
  static TreePrintState s;
  return s;
}

QString getResText(int id) { return res::getResText(strings(), id, treePrintState().Language); }

void setPrinterForTests(print::Backend* backend) { testPrinter() = backend; }
print::Backend* printerForTests() { return testPrinter(); }

void zkTvwPnt::setGetTvw(QTreeWidget* tree) { treePrintState().Tree = tree; }

void zkTvwPnt::setLanguageText(const QString& text) {
  const vb::Variant v(text);
  if (text.trimmed().isEmpty() || !vb::IsNumeric(v)) throw vb::TypeMismatch();
  treePrintState().Language = int16_t(vb::CInt(v));
}

void zkTvwPnt::setTitle(const QString& title) { treePrintState().Title = title; }

void zkTvwPnt::Refresh() {
  if (!treePrintState().Tree) throw std::runtime_error("zkTvwPnt: no tree to print");
  frmTvwPnt window;
  ui::showModal(window);
}

bool zkTvwPnt::setProp(const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed();
  if (is(key, "language")) setLanguageText(vb::CStr(value));
  else if (is(key, "Title")) setTitle(vb::CStr(value));
  else return com::Control::setProp(name, value);
  return true;
}

bool zkTvwPnt::event(QEvent* e) {
  // Callers lend the tree as an object property: object->setProperty("getTvw", tree).
  if (e->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "getTvw") {
    setGetTvw(qobject_cast<QTreeWidget*>(property("getTvw").value<QObject*>()));
    return true;
  }
  return QObject::event(e);
}

void registerControls() {
  com::registry().add(QStringLiteral("zkPrint_Treeview.zkTvwPnt"), [] { return std::make_unique<zkTvwPnt>(); });
}

}  // namespace zkPrint_Tvw
