#include "testing/Screenshot.h"

#include "testing/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace testing {

QImage grabImage(QWidget& widget) {
  ensureApplication();
  const bool wasHidden = !widget.isVisible();
  if (wasHidden) widget.show();
  widget.ensurePolished();
  if (widget.layout()) widget.layout()->activate();
  QCoreApplication::processEvents();  // pending layout and polish requests
  QImage image = widget.grab().toImage();
  if (wasHidden) widget.hide();
  return image;
}

bool grabPng(QWidget& widget, const QString& path) {
  const QImage image = grabImage(widget);
  if (image.isNull()) return false;
  QDir().mkpath(QFileInfo(path).absolutePath());
  return image.save(path, "PNG");
}

}  // namespace testing
