// The card window's documents page: three document slots of a card.
#include "zk_Kh_Ocx/frmKh_tools.h"
#include "db/Error.h"

#include "db/Recordset.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "shared/DocText.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

// A document's text as the page shows it: at most 25000 characters.
QString shownText(const QString& text) {
  // A text of 25001 characters loses its last one and gets the dots; one of exactly 25000 is shown
  // whole.
  return text.size() > 25000 ? text.left(25000) + QStringLiteral(" ......") : text;
}

}  // namespace

// A slot holds one file: opening is possible only while it is empty, editing and deleting only
// while it is filled.
void updateDocButtons(frmKh& f) {
  const bool empty = f.lblDocFile[f.docSlot()]->text().isEmpty();
  f.tools->cmdDocOpen->setEnabled(empty);
  f.tools->cmdDocEdit->setEnabled(!empty);
  f.tools->cmdDocDel->setEnabled(!empty);
}

int frmKh::docSlot() const {
  if (tools->optDocFile[2]->isChecked()) return 2;
  // With none of the options checked, slot 0 is taken.
  return tools->optDocFile[1]->isChecked() ? 1 : 0;
}

void frmKh::optDocFile_Click(int slot) {
  Tools& t = *tools;
  // cmdDocOpen_Click and the buttons ask docSlot() for the slot, so the option has to be checked
  // before they are used.
  if (!t.optDocFile[slot]->isChecked()) t.optDocFile[slot]->setChecked(true);
  const QString name = lblDocFile[slot]->text();
  if (name.isEmpty()) {
    t.txtDocContent->clear();
  } else {
    const QString path = t.docPath + name;
    if (QFileInfo(shell::localPath(path)).isFile()) {
      showDocText(path);
    } else {
      ui::MsgBox(path + QStringLiteral(" 文件丢失，请重新定位！"), ui::vbExclamation, kh().appTitle);
      t.txtDocContent->clear();
      cmdDocOpen_Click();
      // If the text box is still empty after the user was asked for the file, the slot gives up
      // the lost name.
      if (t.txtDocContent->toPlainText().isEmpty()) setDocFileName(slot, QString());
    }
  }
  updateDocButtons(*this);
}

void frmKh::cmdDocOpen_Click() {
  Tools& t = *tools;
  if (selectQty == 0) return;
  if (!mayChange(t.docBase, 1, t.docCaption + t.cmdDocOpen->text())) return;
  const int slot = docSlot();
  const QString folder = shell::localPath(t.docPath);
  QDir().mkpath(folder);
  const QString name = lblDocFile[slot]->text();
  const QString chosen = getFilePath(1, 1, t.docPath + (name.isEmpty() ? QStringLiteral("*.Doc") : name),
                                     QStringLiteral("选择文档文件"),
                                     QStringLiteral("Word 文挡文件 (.Doc) |*.doc|文本文件 (.Txt) |*.txt|所有文件 (*.*) |*.*"));
  if (chosen.isEmpty()) return;
  const QString local = shell::localPath(chosen);
  const QFileInfo info(local);
  const QString file = info.fileName();
  // Only the file name is stored with the card, so a file chosen elsewhere is copied into the
  // document folder. The folders are compared without regard to case.
  if (QDir::cleanPath(info.absolutePath()).compare(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()),
                                                   Qt::CaseInsensitive) != 0) {
    const QString target = QDir(folder).filePath(file);
    // QFile::copy does not overwrite, so a file of the same name in the folder is removed first
    // and thereby replaced.
    if (QFile::exists(target)) QFile::remove(target);
    if (!QFile::copy(local, target)) {
      // The slot keeps the name it had.
      ui::MsgBox(getResText(186) + target, ui::vbExclamation, kh().appTitle);
      return;
    }
  }
  // The text is shown only if the name could be stored with the card.
  if (setDocFileName(slot, file)) showDocText(local);
}

void frmKh::cmdDocEdit_Click() {
  if (!mayChange(tools->docBase, 2, tools->docCaption + tools->cmdDocEdit->text())) return;
  const QString name = lblDocFile[docSlot()]->text();
  const QString path = shell::localPath(tools->docPath + name);
  if (name.isEmpty() || !QFileInfo(path).isFile()) return;
  shell::openDocument(path);
}

void frmKh::cmdDocDel_Click() {
  if (!mayChange(tools->docBase, 3, tools->docCaption + tools->cmdDocDel->text())) return;
  tools->txtDocContent->clear();
  // Only the name is taken from the card; the file stays in the folder.
  setDocFileName(docSlot(), QString());
}

// Puts the name on the page and into the current record; an empty name frees the slot. The result
// is true only when the record was updated.
bool frmKh::setDocFileName(int slot, const QString& name) {
  lblDocFile[slot]->setText(name);
  updateDocButtons(*this);
  db::Recordset* rs = listRecordset();
  if (!rs || rs->EOF_() || rs->BOF()) return false;
  try {
    // Slots count from 0 and fields from 1, so slot 2 is stored in DocFile3.
    rs->setValue(QStringLiteral("DocFile%1").arg(slot + 1), name);
    rs->Update();
  } catch (const std::exception& e) {
    rs->CancelUpdate();
    ui::MsgBox(getResText(186) + db::userText(e), ui::vbExclamation, kh().appTitle);
    return false;
  }
  // The model counts rows from 0, the list position from 1.
  listModel()->rowChanged(listPosition() - 1);
  return true;
}

void frmKh::showDocText(const QString& path) {
  const QString local = shell::localPath(path);
  if (path.isEmpty() || !QFileInfo(local).isFile()) return;
  std::optional<QString> text;
  {
    // The wait cursor lives only inside this block, so it is gone before a message box can appear.
    ui::WaitCursor wait;
    text = shared::tryReadDocumentText(local);
  }
  // An unreadable file clears the page, so the text of the document shown before does not stay
  // there.
  tools->txtDocContent->setPlainText(shownText(text.value_or(QString())));
  // A damaged file says so instead of passing for an empty one.
  if (!text) ui::MsgBox(shared::unreadableDocumentText(local), ui::vbExclamation, kh().appTitle);
}

}  // namespace zk_Kh_Ocx
