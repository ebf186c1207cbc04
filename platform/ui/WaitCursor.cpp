#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {
bool switchOn = false;
}

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

void setHourglass(bool on) {
  if (on == switchOn) return;
  switchOn = on;
  if (on)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

bool hourglass() { return switchOn; }

}  // namespace ui
