/*
 * Carries out the prompter's requests with real Qt dialogs, placed over the active window. The
 * make functions build and configure a dialog without running it; the QtPrompter methods run it
 * and turn the outcome into a number, a bool or an optional value. For message boxes the builder
 * stores each button's result number as a property, and messageBoxResult() reads it back after the
 * box has closed, so these two must agree. Forms are not wrapped in a dialog but shown through
 * their own methods.
 */
#include "ui/QtPrompter.h"

#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>

namespace ui {

namespace {

// Names of the dynamic properties that makeMessageBox() writes and messageBoxResult() reads.
constexpr const char* kResultProperty = "vbResult";
constexpr const char* kEscapeProperty = "vbEscape";
constexpr int kTitleBarButtons = 160;   // icon, close, maximise and minimise buttons of a title bar

// The role tells Qt what kind of button it is, which guides its placement. The answer does not
// come from it, so several results can share a role, as Cancel and Abort do.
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
  // The pairs must go first: "a\r\nb" becomes "a\nb", whereas replacing single CRs first would
  // make two line ends of each pair.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// Null when no window of the program is active; the dialog then has no parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

// Where a dialog opens that was given no folder: the user's documents, else the home
// folder; never the folder the program was started from.
QString userFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt may name a documents folder that does not exist, hence the check.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace

// Gives the path a file dialog starts with. An absolute file name wins over initDir; a relative
// one is placed in the folder, so "a.txt" with "/data" gives "/data/a.txt". Without a name the
// result is the folder alone.
QString fileDialogStart(const FileRequest& r) {
  const QString dir = r.initDir.isEmpty() ? userFolder() : r.initDir;
  if (r.fileName.isEmpty()) return dir;
  if (QFileInfo(r.fileName).isAbsolute()) return r.fileName;
  return QDir(dir).filePath(r.fileName);
}

namespace {

// The file list's dates in the program's language: Qt's file model writes them in the system's.
class ProgramLocaleDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    // Column 3 of QFileSystemModel is the modification date. The index belongs to this proxy and
    // must be mapped before the file model can use it; with any other source model the text stays
    // as it is.
    if (role == Qt::DisplayRole && index.column() == 3)
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
        return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

std::optional<QString> runFileDialog(const FileRequest& r, QFileDialog::AcceptMode mode) {
  std::unique_ptr<QFileDialog> dlg = makeFileDialog(r, mode == QFileDialog::AcceptSave, dialogParent());
  if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return std::nullopt;
  return dlg->selectedFiles().front();
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(const FileRequest& r, bool save, QWidget* parent) {
  auto owned = std::make_unique<QFileDialog>(parent, r.title, fileDialogStart(r));
  QFileDialog& dlg = *owned;
  // A child of the dialog, and so deleted with it.
  dlg.setProxyModel(new ProgramLocaleDates(&dlg));
  const QFileDialog::AcceptMode mode = save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
  dlg.setAcceptMode(mode);
  // Opening demands a file that exists; saving must also accept a new name.
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The description alone is shown, as the common dialog showed it.
  dlg.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = qtNameFilters(r.filter);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    // From 1-based to 0-based: filterIndex 1 selects filters[0]. A value of 0 or one past the last
    // filter selects nothing and leaves the dialog's own choice.
    const qsizetype index = r.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dlg.selectNameFilter(filters[index]);
  }
  if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
  if (!r.askOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  return owned;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int style, const QString& title,
                                            QWidget* parent) {
  const MsgBoxLayout layout = msgBoxLayout(style);
  auto box = std::make_unique<QMessageBox>(iconOf(layout.icon), title, displayText(prompt),
                                           QMessageBox::NoButton, parent);
  // Texts such as "<引号>" must not be read as markup.
  box->setTextFormat(Qt::PlainText);
  // A short message under a long title: the box is made wide enough for the whole title
  // and the title bar's buttons, so the window manager does not cut it to "Z…".
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    QFont titleFont = box->font();
    // Measured in bold, so the width also suffices where the title bar uses a bold font.
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtons;
    // An item of no height in a new row below the others, across all columns, so it sets a minimum
    // width only. A title 300 pixels wide asks for 460.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  // Kept on the box because messageBoxResult() gets only the box, not the style.
  box->setProperty(kEscapeProperty, layout.escapeButton);
  for (int result : layout.buttons) {
    QPushButton* b = box->addButton(buttonText(result), roleOf(result));
    b->setProperty(kResultProperty, result);
    if (result == layout.defaultButton) box->setDefaultButton(b);
    // Result numbers start at 1, so an escapeButton of 0 matches no button and none is set here.
    if (result == layout.escapeButton) box->setEscapeButton(b);
  }
  return box;
}

int messageBoxResult(const QMessageBox& box) {
  if (const QAbstractButton* b = box.clickedButton()) {
    const QVariant v = b->property(kResultProperty);
    if (v.isValid()) return v.toInt();
  }
  // Reached when no button was clicked or the clicked one carries no number. The escape result
  // stands in, for instance vbOK for a box with OK alone, and vbCancel where the layout has none.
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
  // The same captions as in the message boxes, in place of Qt's own.
  dlg.setOkButtonText(buttonText(vbOK));
  dlg.setCancelButtonText(buttonText(vbCancel));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  // Can be an empty string: OK on an empty line is an answer, unlike nullopt.
  return dlg.textValue();
}

std::optional<QString> QtPrompter::getOpenFileName(const FileRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompter::getSaveFileName(const FileRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompter::getExistingDirectory(const QString& title, const QString& dir) {
  QFileDialog dlg(dialogParent(), title, dir.isEmpty() ? userFolder() : dir);
  dlg.setProxyModel(new ProgramLocaleDates(&dlg));
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  // An empty name counts as cancelled too, so a path that is returned is never empty.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty() || dlg.selectedFiles().front().isEmpty())
    return std::nullopt;
  return dlg.selectedFiles().front();
}

std::optional<QFont> QtPrompter::getFont(const QFont& initial, const QString& title) {
  bool ok = false;
  // On Cancel Qt returns the initial font, so only ok tells a cancelled dialog from an unchanged
  // choice.
  const QFont f = QFontDialog::getFont(&ok, initial, dialogParent(), title);
  if (!ok) return std::nullopt;
  return f;
}

std::optional<QColor> QtPrompter::getColor(const QColor& initial, const QString& title) {
  const QColor c = QColorDialog::getColor(initial, dialogParent(), title);
  // QColorDialog reports Cancel by an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

namespace {

// The dialog shows its output-file box again each time it is shown: hidden once it is.
class HideOutputFile : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Watches the dialog that owns it and hides the named child widgets at every Show event; names
  // that are not found are skipped. It answers false so that the dialog still handles the event
  // itself.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o == parent())
      for (const char* name : {"lOutput", "filename", "fileBrowser"})
        if (auto* w = static_cast<QWidget*>(o)->findChild<QWidget*>(QLatin1String(name))) w->hide();
    return false;
  }
};

}  // namespace

std::unique_ptr<QPrintDialog> makePrinterDialog(QPrinter& printer, const QString& title, QWidget* parent) {
  // The dialog keeps a pointer to the caller's printer, so the printer must outlive the dialog
  // returned here.
  auto dlg = std::make_unique<QPrintDialog>(&printer, parent);
  if (!title.isEmpty()) dlg->setWindowTitle(title);
  // Only the printer and, under its properties, paper and orientation: the PDF printer asks for
  // its file when it prints, and copies, page range and the other options serve no print here.
  for (const auto option : {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintCollateCopies,
                            QAbstractPrintDialog::PrintCurrentPage, QAbstractPrintDialog::PrintSelection})
    dlg->setOption(option, false);
  // The dialog must be the filter's parent: that deletes the filter with it, and eventFilter()
  // compares against parent().
  dlg->installEventFilter(new HideOutputFile(dlg.get()));
  for (QDialogButtonBox* buttons : dlg->findChildren<QDialogButtonBox*>()) {
    for (QAbstractButton* b : buttons->buttons()) {
      const QDialogButtonBox::ButtonRole role = buttons->buttonRole(b);
      // Only buttons that accept or reject stay visible.
      if (role != QDialogButtonBox::AcceptRole && role != QDialogButtonBox::RejectRole) b->hide();   // "Options >>"
    }
    // button() gives null when the box has no such standard button, so each is tested before it
    // gets its caption.
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(buttonText(vbOK));
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancel->setText(buttonText(vbCancel));
  }
  return dlg;
}

bool QtPrompter::printerDialog(QPrinter& printer, const QString& title) {
  // The temporary dialog lives until the whole expression is evaluated, thus until after exec()
  // has returned.
  return makePrinterDialog(printer, title, dialogParent())->exec() == QDialog::Accepted;
}

int QtPrompter::showModal(Form& form) { return form.execDialog(); }

void QtPrompter::showModeless(Form& form) {
  // show() alone does not bring forward a form that is already visible, so it is raised and
  // activated as well.
  form.show();
  form.raise();
  form.activateWindow();
}

}  // namespace ui
