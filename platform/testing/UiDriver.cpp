/*
 * Stands in for the person at the screen: while a driver is installed as prompter, it answers the
 * program's dialogs from queues filled by the test and runs the test's actions on modal forms.
 * Each request takes the front of its queue, or the first unused handler that matches the form. An
 * empty queue records a failure and yields a fallback result instead of blocking. The windows need
 * a QApplication, which ensureApplication makes once and then hands out again.
 */
#include "testing/UiDriver.h"

#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryFile>
#include <algorithm>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>

namespace testing {

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// The demangler allocates its result with malloc, so free releases it. A name it cannot read comes
// back unchanged.
std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(name);
}

std::string quoted(const QString& s) { return "\"" + str(s) + "\""; }

// The queue must not be empty; the callers check that first.
template <class T>
T takeFront(std::deque<T>& queue) {
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

// Every test of an executable that uses the driver gets an application before it starts.
class ApplicationEnvironment : public Environment {
 public:
  void SetUp() override { ensureApplication(); }
};
// Registered while statics are initialised, before main runs the tests. GoogleTest owns the object
// and deletes it.
[[maybe_unused]] Environment* const applicationEnvironment =
    AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

QApplication& ensureApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  // Tests never open a window on someone's screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication refers to argc and argv for as long as it lives, so these are static. argc goes
  // from 1 to 3 with the platform option, which leaves argv[3] as the closing null.
  static int argc = 1;
  static char name[] = "zk_tests";
  static char platformFlag[] = "-platform";
  static QByteArray platform;
  static char* argv[] = {name, nullptr, nullptr, nullptr};
  // The offscreen platform's own screen, as it has it by default, and the normal screen far
  // from it, so no window placed on the first lands on the second. Given on the command
  // line, which outranks the environment and is not handed to child processes.
  QTemporaryFile config(QDir::temp().filePath(QStringLiteral("zk_screens_XXXXXX.json")));
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && config.open()) {
    config.write(R"({"screens": [
      {"name": "", "x": 0, "y": 0, "width": 800, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
      {"name": "normal", "x": 20000, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,
       "dpr": 1}]})");
    // Closing writes the text out for the application to read. The file is removed when config
    // leaves scope, so the application has to be constructed before this function returns.
    config.close();
    platform = "offscreen:configfile=" + QFile::encodeName(config.fileName());
    argv[1] = platformFlag;
    argv[2] = platform.data();
    argc = 3;
  }
  // A ui::Application and not a plain QApplication, so tests run with its date typing filter and
  // its catching of exceptions from event handlers.
  static QApplication* app = new ui::Application(argc, argv);
  return *app;
}

QScreen* normalScreen() {
  ensureApplication();
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == QLatin1String("normal")) return s;
  return nullptr;
}

UiDriver::UiDriver() : previous_(nullptr) {
  ensureApplication();
  previous_ = ui::setPrompter(this);
}

UiDriver::~UiDriver() {
  // Nested drivers must go in the reverse order of their making, or this would put back a prompter
  // that is already gone.
  ui::setPrompter(previous_);
  for (int a : answers_) ADD_FAILURE() << "Message box answer " << a << " was queued but never used";
  for (const auto& i : inputs_)
    ADD_FAILURE() << "Input answer " << (i ? quoted(*i) : std::string("(cancel)")) << " was never used";
  for (const auto& f : files_)
    ADD_FAILURE() << "File answer " << (f ? quoted(*f) : std::string("(cancel)")) << " was never used";
  if (!fonts_.empty()) ADD_FAILURE() << fonts_.size() << " font answer(s) never used";
  if (!colors_.empty()) ADD_FAILURE() << colors_.size() << " colour answer(s) never used";
  if (!printers_.empty()) ADD_FAILURE() << printers_.size() << " printer answer(s) never used";
  for (const Handler& h : handlers_)
    if (!h.taken) ADD_FAILURE() << "onModal<" << demangle(h.className.c_str()) << "> never ran: the form was not shown modally";
}

void UiDriver::answer(int button) { answers_.push_back(button); }
void UiDriver::answerInput(const QString& text) { inputs_.emplace_back(text); }
void UiDriver::cancelInput() { inputs_.emplace_back(std::nullopt); }
// Open, save and folder dialogs share this one queue, so the order of the dialogs decides which
// answer each gets, whatever its kind.
void UiDriver::answerFile(const QString& path) { files_.emplace_back(path); }
void UiDriver::cancelFile() { files_.emplace_back(std::nullopt); }
void UiDriver::answerFont(const std::optional<QFont>& font) { fonts_.push_back(font); }
void UiDriver::answerColor(const std::optional<QColor>& color) { colors_.push_back(color); }
void UiDriver::answerPrinter(bool accepted, std::function<void(QPrinter&)> setUp) {
  printers_.emplace_back(accepted, std::move(setUp));
}

QStringList UiDriver::shownTexts() const {
  QStringList out;
  for (const Shown& s : shown_) out << s.text;
  return out;
}

int UiDriver::msgBox(const QString& prompt, int style, const QString& title) {
  const ui::MsgBoxLayout layout = ui::msgBoxLayout(style);
  int result;
  if (answers_.empty()) {
    ADD_FAILURE() << "Unexpected message box " << quoted(prompt) << " (style " << style << ", title "
                  << quoted(title) << "): no answer queued";
    // Without an answer the box closes as by Escape, or by its last button where the layout has no
    // escape button.
    result = layout.escapeButton != 0 ? layout.escapeButton : layout.buttons.back();
  } else {
    result = takeFront(answers_);
    if (std::find(layout.buttons.begin(), layout.buttons.end(), result) == layout.buttons.end())
      ADD_FAILURE() << "Answer " << result << " is not a button of message box " << quoted(prompt)
                    << " (style " << style << ")";
  }
  // Recorded after a failure too, so shown() grows by one for each box; expectLimitHolds counts on
  // that.
  shown_.push_back({prompt, style, title, result});
  return result;
}

std::optional<QString> UiDriver::inputBox(const QString& prompt, const QString& title,
                                          const QString&, bool) {
  prompts_ << prompt;
  if (inputs_.empty()) {
    ADD_FAILURE() << "Unexpected input prompt " << quoted(prompt) << " (title " << quoted(title)
                  << "): no answer queued";
    return std::nullopt;
  }
  return takeFront(inputs_);
}

std::optional<QString> UiDriver::nextFile(const char* what, const QString& title) {
  if (files_.empty()) {
    ADD_FAILURE() << "Unexpected " << what << " dialog " << quoted(title) << ": no answer queued";
    return std::nullopt;
  }
  return takeFront(files_);
}

std::optional<QString> UiDriver::getOpenFileName(const ui::FileRequest& request) {
  lastFileRequest_ = request;
  return nextFile("open-file", request.title);
}

std::optional<QString> UiDriver::getSaveFileName(const ui::FileRequest& request) {
  lastFileRequest_ = request;
  return nextFile("save-file", request.title);
}

std::optional<QString> UiDriver::getExistingDirectory(const QString& title, const QString&) {
  return nextFile("folder", title);
}

std::optional<QFont> UiDriver::getFont(const QFont&, const QString& title) {
  if (fonts_.empty()) {
    ADD_FAILURE() << "Unexpected font dialog " << quoted(title) << ": no answer queued";
    return std::nullopt;
  }
  return takeFront(fonts_);
}

std::optional<QColor> UiDriver::getColor(const QColor&, const QString& title) {
  if (colors_.empty()) {
    ADD_FAILURE() << "Unexpected colour dialog " << quoted(title) << ": no answer queued";
    return std::nullopt;
  }
  return takeFront(colors_);
}

bool UiDriver::printerDialog(QPrinter& printer, const QString& title) {
  if (printers_.empty()) {
    ADD_FAILURE() << "Unexpected printer dialog " << quoted(title) << ": no answer queued";
    return false;
  }
  // The answer leaves the queue before setUp runs, and setUp runs for a cancelled dialog as well.
  auto [accepted, setUp] = takeFront(printers_);
  if (setUp) setUp(printer);
  return accepted;
}

int UiDriver::showModal(ui::Form& form) {
  // Worked out now, as the form may be gone when a message needs its class.
  const std::string name = demangle(typeid(form).name());
  // Handlers are tried in the order they were added. The match is a dynamic_cast, so one for a
  // base class also takes a derived form, ahead of a more exact handler added later.
  auto it = std::find_if(handlers_.begin(), handlers_.end(),
                         [&](const Handler& h) { return !h.taken && h.matches(form); });
  if (it == handlers_.end()) {
    ADD_FAILURE() << "Unexpected modal window " << name << " " << quoted(form.windowTitle())
                  << ": no onModal handler";
    return form.result();
  }
  it->taken = true;  // a form of the same class opened from the action needs its own handler
  QPointer<ui::Form> guard(&form);
  form.show();
  if (!guard) return 0;
  if (!form.isLoaded()) {  // it unloaded itself while loading: the action never ran
    // The handler is free for the next showing; if none comes, the destructor reports it.
    it->taken = false;
    return form.result();
  }
  // The action may add handlers and open further modal forms. handlers_ is a list, so push_back
  // leaves this iterator valid.
  it->act(form);
  // The order of these tests matters: unload may delete the form, so guard is asked again before
  // isVisible. A form that the action closed or hid is not unloaded here; one that refuses is
  // hidden, so the caller can go on.
  if (guard && form.isVisible() && !form.unload(ui::vbFormControlMenu) && guard && form.isVisible()) {
    ADD_FAILURE() << name << " refused to close after the onModal action; close it in the action";
    form.hide();
  }
  return guard ? form.result() : 0;
}

void UiDriver::showModeless(ui::Form& form) {
  form.show();
  // The stored QPointer turns null when the form is deleted, so modeless() can pass over it.
  modeless_.emplace_back(&form);
}

}  // namespace testing
