#pragma once
// Answers every modal interaction of the code under test, so that no test waits for a person.
// Install one in a test: it becomes the ui::Prompter for its lifetime and puts the previous
// one back when it goes away. Queue the answers before the code runs:
//
//   testing::UiDriver ui;
//   ui.answer(ui::vbYes);                       // the next message box
//   ui.onModal<frmLogin>([](frmLogin& f) {     // the next time frmLogin is shown modally
//     f.txtPassword->setText("pw");
//     f.cmdOK_Click();
//   });
//   zkUser1.Refresh();
//   EXPECT_EQ(ui.shown().back().text, "...");
//
// A message box, prompt or dialog with no answer queued, a modal form with no handler, an
// answer the box does not offer, and answers or handlers left unused at the end are test
// failures (ADD_FAILURE), named with their text; the driver then cancels or closes so the
// code under test goes on.
#include "ui/Form.h"
#include "ui/Prompter.h"

#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <typeinfo>
#include <vector>

class QApplication;
class QScreen;

namespace testing {

// The test's QApplication, made on first use. Offscreen it has, beside the usual small
// screen where windows open, a 1920x1080 screen far away for windows that are to be judged
// at the size people work with.
QApplication& ensureApplication();
// That 1920x1080 screen, or null on a platform that has none (a real display).
QScreen* normalScreen();

// One message box as the code showed it.
struct Shown {
  QString text;
  int style = 0;
  QString title;
  int answer = 0;  // the result the code got
};

class UiDriver : public ui::Prompter {
 public:
  UiDriver();
  ~UiDriver() override;
  UiDriver(const UiDriver&) = delete;
  UiDriver& operator=(const UiDriver&) = delete;

  // The next message box is answered with this result (ui::vbOK, ui::vbYes ...).
  void answer(int button);
  // The next input prompt answers text, or is cancelled.
  void answerInput(const QString& text);
  void cancelInput();
  // The next open, save or folder dialog answers path, or is cancelled.
  void answerFile(const QString& path);
  void cancelFile();
  void answerFont(const std::optional<QFont>& font);
  void answerColor(const std::optional<QColor>& color);
  // The next printer dialog is accepted or cancelled; setUp first does to the printer what the
  // user does in the dialog (and may look at how the dialog opened).
  void answerPrinter(bool accepted, std::function<void(QPrinter&)> setUp = {});

  // Acts on the next form of class F shown modally: the form is loaded and shown, action
  // runs, and the driver then closes the form as the user would (unload mode
  // vbFormControlMenu) unless action closed or hid it. showModal answers the form's result.
  template <class F>
  void onModal(std::function<void(F&)> action) {
    handlers_.push_back(Handler{
        [](ui::Form& f) { return dynamic_cast<F*>(&f) != nullptr; },
        [action = std::move(action)](ui::Form& f) { action(dynamic_cast<F&>(f)); },
        typeid(F).name(), false});
  }

  // Every message box shown while the driver was installed, in order.
  const std::vector<Shown>& shown() const { return shown_; }
  // The request of the last open or save dialog (title, file, folder, filter).
  const ui::FileRequest& lastFileRequest() const { return lastFileRequest_; }
  QStringList shownTexts() const;
  // The input prompts' texts, in order.
  QStringList promptTexts() const { return prompts_; }

  // The last form of class F shown modeless that is still open; nullptr when none.
  template <class F>
  F* modeless() const {
    for (auto it = modeless_.rbegin(); it != modeless_.rend(); ++it)
      if (auto* f = dynamic_cast<F*>(it->data()); f && f->isVisible()) return f;
    return nullptr;
  }

  // ui::Prompter
  int msgBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText, bool masked) override;
  std::optional<QString> getOpenFileName(const ui::FileRequest& request) override;
  std::optional<QString> getSaveFileName(const ui::FileRequest& request) override;
  std::optional<QString> getExistingDirectory(const QString& title, const QString& dir) override;
  std::optional<QFont> getFont(const QFont& initial, const QString& title) override;
  std::optional<QColor> getColor(const QColor& initial, const QString& title) override;
  bool printerDialog(QPrinter& printer, const QString& title) override;
  int showModal(ui::Form& form) override;
  void showModeless(ui::Form& form) override;

 private:
  struct Handler {
    std::function<bool(ui::Form&)> matches;
    std::function<void(ui::Form&)> act;
    std::string className;
    bool taken;
  };
  std::optional<QString> nextFile(const char* what, const QString& title);

  ui::Prompter* previous_;
  std::deque<int> answers_;
  ui::FileRequest lastFileRequest_;
  std::deque<std::optional<QString>> inputs_;
  std::deque<std::optional<QString>> files_;
  std::deque<std::optional<QFont>> fonts_;
  std::deque<std::optional<QColor>> colors_;
  std::deque<std::pair<bool, std::function<void(QPrinter&)>>> printers_;
  std::list<Handler> handlers_;
  std::vector<Shown> shown_;
  QStringList prompts_;
  std::vector<QPointer<ui::Form>> modeless_;
};

}  // namespace testing
