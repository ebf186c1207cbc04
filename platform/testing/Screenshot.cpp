/*
 * Renders a widget to an image and measures what does not fit in it. Each measurement shows a
 * hidden window, handles pending events so that the layout is settled, reads the geometry and
 * hides the window again. grabPng only adds the file to grabImage.
 */
#include "testing/Screenshot.h"

#include "testing/UiDriver.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QTableView>
#include <QWidget>
#include <algorithm>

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
  // The result is not looked at: without the folder, save() returns false.
  QDir().mkpath(QFileInfo(path).absolutePath());
  return image.save(path, "PNG");
}

// Each entry is the box's object name, a space and its text. With a contents width of 100, 96
// pixels are left for the text, so one of 97 is listed.
QStringList cutDateTimeBoxes(QWidget& window) {
  ensureApplication();
  const bool wasHidden = !window.isVisible();
  if (wasHidden) window.show();
  QCoreApplication::processEvents();
  QStringList cut;
  for (QDateTimeEdit* box : window.findChildren<QDateTimeEdit*>()) {
    if (!box->isVisibleTo(&window)) continue;
    const QLineEdit* edit = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit) continue;
    // A line edit keeps 2 pixels each side of its text.
    if (QFontMetricsF(edit->font()).horizontalAdvance(edit->text()) > edit->contentsRect().width() - 4)
      cut << box->objectName() + QLatin1Char(' ') + edit->text();
  }
  if (wasHidden) window.hide();
  return cut;
}

int columnsBeyondView(QWidget& window, const QTableView& table) {
  ensureApplication();
  const bool wasHidden = !window.isVisible();
  if (wasHidden) window.show();
  QCoreApplication::processEvents();
  // Columns of 640 pixels in a view of 600 give 40; narrower columns would give a negative number,
  // hence the 0.
  const int beyond = std::max(0, table.horizontalHeader()->length() - table.viewport()->width());
  if (wasHidden) window.hide();
  return beyond;
}

}  // namespace testing
