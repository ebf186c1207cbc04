#include "ui/QtPrompter.h"

#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace ui {

namespace {

constexpr const char* kResultProperty = "vbResult";
constexpr const char* kEscapeProperty = "vbEscape";

QMessageBox::ButtonRole roleOf(int result) {
  switch (result) {
    case vbOK: return QMessageBox::AcceptRole;
    case vbCancel: return QMessageBox::RejectRole;
    case vbYes: return QMessageBox::YesRole;
    case vbNo: return QMessageBox::NoRole;
    case vbAbort: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;  // Retry, Ignore
  }
}

QMessageBox::Icon iconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Windows breaks lines at a lone CR too; Qt only at LF.
QString displayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QWidget* dialogParent() { return QApplication::activeWindow(); }

QString startPath(const FileRequest& r) {
  if (r.fileName.isEmpty()) return r.initDir;
  if (r.initDir.isEmpty() || QFileInfo(r.fileName).isAbsolute()) return r.fileName;
  return QDir(r.initDir).filePath(r.fileName);
}

std::optional<QString> runFileDialog(const FileRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog dlg(dialogParent(), r.title, startPath(r));
  dlg.setAcceptMode(mode);
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The description alone is shown, as the common dialog showed it.
  dlg.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = qtNameFilters(r.filter);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    const qsizetype index = r.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dlg.selectNameFilter(filters[index]);
  }
  if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return dlg.selectedFiles().front();
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int style, const QString& title,
                                            QWidget* parent) {
  const MsgBoxLayout layout = msgBoxLayout(style);
  auto box = std::make_unique<QMessageBox>(iconOf(layout.icon), title, displayText(prompt),
                                           QMessageBox::NoButton, parent);
  // Texts such as "<引号>" must not be read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setProperty(kEscapeProperty, layout.escapeButton);
  for (int result : layout.buttons) {
    QPushButton* b = box->addButton(buttonText(result), roleOf(result));
    b->setProperty(kResultProperty, result);
    if (result == layout.defaultButton) box->setDefaultButton(b);
    if (result == layout.escapeButton) box->setEscapeButton(b);
  }
  return box;
}

int messageBoxResult(const QMessageBox& box) {
  if (const QAbstractButton* b = box.clickedButton()) {
    const QVariant v = b->property(kResultProperty);
    if (v.isValid()) return v.toInt();
  }
  const int escape = box.property(kEscapeProperty).toInt();
  return escape != 0 ? escape : vbCancel;
}

int QtPrompter::msgBox(const QString& prompt, int style, const QString& title) {
  auto box = makeMessageBox(prompt, style, title, dialogParent());
  box->exec();
  return messageBoxResult(*box);
}

std::optional<QString> QtPrompter::inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText, bool masked) {
  QInputDialog dlg(dialogParent());
  dlg.setWindowTitle(title);
  dlg.setLabelText(displayText(prompt));
  dlg.setTextValue(defaultText);
  dlg.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  dlg.setOkButtonText(buttonText(vbOK));
  dlg.setCancelButtonText(buttonText(vbCancel));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.textValue();
}

std::optional<QString> QtPrompter::getOpenFileName(const FileRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompter::getSaveFileName(const FileRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompter::getExistingDirectory(const QString& title, const QString& dir) {
  const QString chosen = QFileDialog::getExistingDirectory(dialogParent(), title, dir);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<QFont> QtPrompter::getFont(const QFont& initial, const QString& title) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, dialogParent(), title);
  if (!ok) return std::nullopt;
  return f;
}

std::optional<QColor> QtPrompter::getColor(const QColor& initial, const QString& title) {
  const QColor c = QColorDialog::getColor(initial, dialogParent(), title);
  if (!c.isValid()) return std::nullopt;
  return c;
}

bool QtPrompter::printerDialog(QPrinter& printer, const QString& title) {
  QPrintDialog dlg(&printer, dialogParent());
  if (!title.isEmpty()) dlg.setWindowTitle(title);
  return dlg.exec() == QDialog::Accepted;
}

int QtPrompter::showModal(Form& form) { return form.execDialog(); }

void QtPrompter::showModeless(Form& form) {
  form.show();
  form.raise();
  form.activateWindow();
}

}  // namespace ui
