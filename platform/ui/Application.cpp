#include "ui/Application.h"

#include "ui/MsgBox.h"

#include <QEvent>
#include <QThread>
#include <cstdio>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    reportUnhandled(e, receiver, event);
  }
  return false;
}

void reportUnhandled(const std::exception& e, const QObject* receiver, const QEvent* event) {
  // Errors of this suite name the statement and never its bound values, so no password
  // or connection string reaches the line.
  QString what = QString::fromUtf8(e.what()).simplified();
  if (what.size() > 500) what = what.left(500) + QStringLiteral("...");
  QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?");
  if (receiver && !receiver->objectName().isEmpty()) where += QLatin1Char(' ') + receiver->objectName();
  std::fprintf(stderr, "zk: unhandled error in %s, event %d: %s\n", where.toUtf8().constData(),
               event ? int(event->type()) : 0, what.toUtf8().constData());
  std::fflush(stderr);
  // A handler that fails again while the box is open (a paint, a timer) adds lines, not
  // boxes; a box belongs to the window thread.
  static bool showing = false;
  if (showing || !qApp || QThread::currentThread() != qApp->thread()) return;
  showing = true;
  try {
    MsgBox(QStringLiteral("程序出错, 这一步操作未能完成:\n\n") + what, vbCritical);
  } catch (...) {
  }
  showing = false;
}

}  // namespace ui
