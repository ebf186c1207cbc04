#include "shell/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace shell {
namespace {

const QByteArray kActivate = "activate\n";

QString userName() {
  QString u = qEnvironmentVariable("USER");
  if (u.isEmpty()) u = qEnvironmentVariable("USERNAME");
  return u.isEmpty() ? QDir::homePath() : u;
}

// Socket names must be short and free of separators, whatever the title holds.
QString guardName(const QString& title) {
  const QByteArray h = QCryptographicHash::hash((userName() + '\n' + title).toUtf8(),
                                                QCryptographicHash::Sha1);
  return "zk-" + QString::fromLatin1(h.toHex().left(24));
}

}  // namespace

SingleInstance::SingleInstance(const QString& title, QObject* parent)
    : QObject(parent), title_(title), name_(guardName(title)) {
  lock_ = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name_ + ".lock"));
  // Only a lock whose process has gone is stale, however long the first instance runs.
  lock_->setStaleLockTime(0);
  primary_ = lock_->tryLock(0);
  if (!primary_) return;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(name_);  // left behind by an instance that crashed
  server_->listen(name_);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::activateRunning(int timeoutMs) const {
  if (primary_) return false;
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kActivate);
  const bool sent = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return sent;
}

void SingleInstance::readRequest() {
  while (QLocalSocket* s = server_->nextPendingConnection()) {
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    auto handle = [this, s] {
      if (!s->canReadLine()) return;
      if (s->readLine() == kActivate) {
        emit activateRequested();
        if (onActivate_) onActivate_(); else raiseWindow();
      }
      s->disconnectFromServer();
    };
    connect(s, &QLocalSocket::readyRead, this, handle);
    handle();  // the request may be in already
  }
}

void SingleInstance::raiseWindow() const {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QWidget* target = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->windowTitle() == title_) { target = w; break; }
    if (!target) target = w;
  }
  if (!target) return;
  if (target->isMinimized()) target->showNormal();
  target->raise();
  target->activateWindow();
}

}  // namespace shell
