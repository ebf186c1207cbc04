#pragma once
// The prompter that shows real Qt dialogs with Chinese button texts.
#include "ui/Prompter.h"

#include <memory>

class QFileDialog;
class QMessageBox;
class QPrintDialog;

namespace ui {

class QtPrompter : public Prompter {
 public:
  int msgBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText, bool masked) override;
  std::optional<QString> getOpenFileName(const FileRequest& request) override;
  std::optional<QString> getSaveFileName(const FileRequest& request) override;
  std::optional<QString> getExistingDirectory(const QString& title, const QString& dir) override;
  std::optional<QFont> getFont(const QFont& initial, const QString& title) override;
  std::optional<QColor> getColor(const QColor& initial, const QString& title) override;
  bool printerDialog(QPrinter& printer, const QString& title) override;
  int showModal(Form& form) override;
  void showModeless(Form& form) override;
};

// Where a file dialog opens: the request's file in its folder; a request without a folder
// opens in the user's documents folder (the home folder when there is none).
QString fileDialogStart(const FileRequest& request);

// The file dialog getOpenFileName or getSaveFileName shows, not yet shown; its list gives the
// files' dates in the program's language.
std::unique_ptr<QFileDialog> makeFileDialog(const FileRequest& request, bool save, QWidget* parent = nullptr);

// The box msgBox shows, not yet shown: buttons, icon, default and escape button from the style.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int style, const QString& title,
                                            QWidget* parent = nullptr);
// The printer dialog printerDialog shows, not yet shown. It only sets the printer up: its accept
// button reads "确定", not the print button of a dialog that prints, and it offers the printer,
// paper and orientation, no output file, copies or page range.
std::unique_ptr<QPrintDialog> makePrinterDialog(QPrinter& printer, const QString& title, QWidget* parent = nullptr);
// The result number of the button that closed a box made by makeMessageBox; its escape
// result when it was closed some other way.
int messageBoxResult(const QMessageBox& box);

}  // namespace ui
