#pragma once
// One running instance per user and application title. The first instance holds a
// lock file and listens on a local socket; a later one finds the lock, asks the first
// to come forward and is told to end.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace shell {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& title, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this object holds the guard; false when another instance does.
  bool isPrimary() const { return primary_; }
  const QString& title() const { return title_; }

  // From a later instance: asks the first one to bring its window forward. False when
  // it cannot be reached (it is then left alone).
  bool activateRunning(int timeoutMs = 1000) const;

  // What the first instance does when asked; by default it raises the top-level window
  // that bears the title (or the first visible one).
  void setOnActivate(std::function<void()> f) { onActivate_ = std::move(f); }

 signals:
  void activateRequested();

 private:
  void readRequest();
  void raiseWindow() const;

  QString title_;
  QString name_;
  bool primary_ = false;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
  std::function<void()> onActivate_;
};

}  // namespace shell
