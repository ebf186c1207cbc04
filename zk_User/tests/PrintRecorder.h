#pragma once
// A print control standing in for the real ones: registered under an identifier for the
// length of a test, it records every property put (in order), the objects lent to it and
// the calls made.
#include "com/Registry.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace zk_User::test {

struct PrintLog {
  QStringList puts;   // "name=value" in the order they came
  QStringList calls;  // method names
  QObject* lentTree = nullptr;
  QObject* lentGrid = nullptr;
  QStringList pageVariables;
};

class RecordingPrinter : public QObject, public com::Control {
 public:
  explicit RecordingPrinter(std::shared_ptr<PrintLog> log) : log_(std::move(log)) {}

  bool setProp(const QString& name, const vb::Variant& value) override {
    log_->puts << name + QStringLiteral("=") + value.toString();
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    // What was lent is read when the control runs, as the real one does.
    log_->lentTree = property("getTvw").value<QObject*>();
    log_->lentGrid = property("Pgrid").value<QObject*>();
    log_->pageVariables = property("PFunt").toStringList();
    log_->calls << method;
    return {};
  }

 private:
  std::shared_ptr<PrintLog> log_;
};

// Registers a recording printer under progId for the life of the object.
class ScopedPrinter {
 public:
  explicit ScopedPrinter(const QString& progId)
      : log_(std::make_shared<PrintLog>()),
        factory_(progId, [log = log_] { return std::make_unique<RecordingPrinter>(log); }) {}
  const PrintLog& log() const { return *log_; }

 private:
  std::shared_ptr<PrintLog> log_;
  com::ScopedFactory factory_;
};

}  // namespace zk_User::test
