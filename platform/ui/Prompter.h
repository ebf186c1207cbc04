#pragma once
// The one replaceable interface behind every modal interaction: message boxes, the input
// prompt, the common dialogs and modal forms (and modeless showing, so a test sees it).
// The default shows real Qt dialogs; testing::UiDriver answers them from queues.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QPrinter;

namespace ui {

class Form;

// A file dialog as the common-dialog control described it.
struct FileRequest {
  QString title;
  QString fileName;     // initial file name or path
  QString initDir;      // initial folder when fileName holds no folder
  QString filter;       // "说明|*.a;*.b|说明2|*.c"
  int filterIndex = 1;  // 1-based, as the common dialog counted
  QString defaultExt;   // appended to a saved name that has no suffix ("txt", no dot)
  bool askOverwrite = true;   // a save dialog asks before an existing file is chosen; false where the caller asks
};

class Prompter {
 public:
  virtual ~Prompter() = default;

  // style and result numbers as ui/MsgBox.h; the title is already filled in.
  virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
  virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                          const QString& defaultText, bool masked) = 0;
  virtual std::optional<QString> getOpenFileName(const FileRequest& request) = 0;
  virtual std::optional<QString> getSaveFileName(const FileRequest& request) = 0;
  virtual std::optional<QString> getExistingDirectory(const QString& title, const QString& dir) = 0;
  virtual std::optional<QFont> getFont(const QFont& initial, const QString& title) = 0;
  virtual std::optional<QColor> getColor(const QColor& initial, const QString& title) = 0;
  // Lets the user set up printer; false when cancelled.
  virtual bool printerDialog(QPrinter& printer, const QString& title) = 0;
  // Shows the form modally and answers its result once it has closed or hidden itself.
  virtual int showModal(Form& form) = 0;
  virtual void showModeless(Form& form) = 0;
};

// The prompter in use: the one set last, else the Qt one.
Prompter& prompter();
// Installs p (nullptr: the Qt one again); answers the one it replaces. Not owned.
Prompter* setPrompter(Prompter* p);

// Installs a prompter for the length of a scope and puts the previous one back.
class ScopedPrompter {
 public:
  explicit ScopedPrompter(Prompter& p) : previous_(setPrompter(&p)) {}
  ~ScopedPrompter() { setPrompter(previous_); }
  ScopedPrompter(const ScopedPrompter&) = delete;
  ScopedPrompter& operator=(const ScopedPrompter&) = delete;

 private:
  Prompter* previous_;
};

}  // namespace ui
