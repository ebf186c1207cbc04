// The card window's photo box: the card's stored photo or the pictures of a folder.
#include "zk_Kh_Ocx/frmKh_tools.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Kh_Ocx/frmPhoto.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhPhoto.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

namespace zk_Kh_Ocx {

namespace {

// Caption and pattern alternate, separated by bars, and a filter's place is its index: 1 all
// pictures, 2 JPG, 3 BMP, 4 GIF, 5 TIF, 6 all files. imgPhotoFile_MouseDown picks by these
// numbers, so the order must stay in step.
QString photoFilter() {
  return getResText(172) + getResText(174) + QStringLiteral(" (*.JPG,*.BMP,GIF,*.TIF)|*.JPG;*.BMP;*.GIF;*.TIF|") +
         QStringLiteral("JPEG (*.JPG)|*.JPG|Bitmap (*.BMP)|*.BMP|compuServe GIF(*.GIF)|*.GIF|TIFF (*.TIF)|*.TIF|") +
         getResText(173) + getResText(174) + QStringLiteral(" (*.*)|*.*");
}

}  // namespace

void frmKh::loadPhotoSettings() {
  // The namespace is spelled out because the plain name would find this member function instead.
  const PhotoSettings s = zk_Kh_Ocx::loadPhotoSettings();
  Tools& t = *tools;
  t.photoMode = s.PhotoType;
  t.photoShow = s.PhotoShow;
  t.photoFitPanel = s.PhotoSize;
  t.photoHeight = s.heightTw;
  t.photoWidth = s.widthTw;
  t.imgPhotoAction->setVisible(t.photoMode == 0);
}

// Works from t.picture, so callers set the picture first. fitCardPhoto yields two sizes, one for
// the box and one for the picture inside it.
void frmKh::sizePhotoFrame() {
  Tools& t = *tools;
  // In this mode the size is taken from the panel at every call and replaces the stored height and
  // width.
  if (t.photoFitPanel == 1) {
    t.photoHeight = ui::pxToTwips(PicFrame1->height()) + 10;
    t.photoWidth = ui::pxToTwips(PicFrame1->width()) + 30;
  }
  const QSize area(ui::twipsToPx(int(t.photoWidth)), ui::twipsToPx(int(t.photoHeight)));
  const PhotoFit fit = fitCardPhoto(t.photoShow, area, t.picture.size());
  if (!t.placed) {
    // First shown over the search panel; later the user's drag decides.
    t.picPhoto->move(PicFrame1->mapTo(this, QPoint(0, 0)));
    t.placed = true;
  }
  t.picPhoto->resize(fit.box);
  // A picture already at the right size is used unscaled. Otherwise it is stretched to exactly the
  // size fitCardPhoto gave, hence the ignored aspect ratio.
  t.picPhoto->setPixmap(fit.picture == t.picture.size()
                            ? t.picture
                            : t.picture.scaled(fit.picture, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// A negative key stands for no card. That, a closed connection, a card without a photo and data
// that is no picture all end in an emptied, hidden box.
void frmKh::showCardPhoto(qint64 key) {
  Tools& t = *tools;
  const QByteArray bytes = key < 0 || !khConnectionOpen() ? QByteArray() : readCardPhoto(khConn(), key);
  QPixmap p;
  if (!bytes.isEmpty() && p.loadFromData(bytes)) {
    t.picture = p;
    sizePhotoFrame();
    t.picPhoto->show();
    t.picPhoto->raise();
  } else {
    loadPhotoBox(QString());
  }
}

// Returns the given path if the file was shown, else an empty string after hiding the box.
// addCardPhoto uses the result to tell whether the file is a picture.
QString frmKh::loadPhotoBox(const QString& path) {
  Tools& t = *tools;
  QPixmap p;
  const QString local = shell::localPath(path);
  if (!path.isEmpty() && QFileInfo(local).isFile() && p.load(local)) {
    t.picture = p;
    sizePhotoFrame();
    t.picPhoto->show();
    t.picPhoto->raise();
    return path;
  }
  t.picture = QPixmap();
  t.picPhoto->clear();
  t.picPhoto->hide();
  return {};
}

// Shows the named file of the current folder if it exists, otherwise the next one with the current
// extension.
void frmKh::showPhotoFile(const QString& name) {
  Tools& t = *tools;
  const QDir dir(shell::localPath(t.pictureFolder));
  const QStringList files =
      dir.entryList({QStringLiteral("*.") + t.pictureExt}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  QString chosen;
  if (!name.isEmpty() && QFileInfo::exists(dir.filePath(name))) {
    chosen = name;
    // The index is -1 if the file is not in the filtered list; the next step then starts at the
    // first file.
    t.pictureIndex = int(files.indexOf(name));
  } else if (!files.isEmpty()) {
    // Wraps around at the end: with three files, index 2 would become 3 and goes to 0 instead.
    t.pictureIndex = t.pictureIndex + 1 < files.size() ? t.pictureIndex + 1 : 0;
    chosen = files.at(t.pictureIndex);
  }
  QPixmap p;
  // A folder without pictures, or a file that is none, leaves the box as it was.
  if (chosen.isEmpty() || !p.load(dir.filePath(chosen))) return;
  t.picture = p;
  sizePhotoFrame();
  t.picPhoto->show();
  t.picPhoto->raise();
}

void frmKh::imgPhotoFile_MouseDown(Qt::MouseButton button) {
  Tools& t = *tools;
  if (t.photoMode == 0) return;
  // Any button but the right one steps to the next picture; the right one opens the file dialog.
  if (button != Qt::RightButton) return showPhotoFile(QString());
  const QString ext = t.pictureExt.toUpper();
  const int index = ext == u"JPG" ? 2 : ext == u"BMP" ? 3 : ext == u"GIF" ? 4 : ext == u"TIF" ? 5 : 1;
  const QString path = getFilePath(1, index, t.pictureFolder + QStringLiteral("*.") + t.pictureExt,
                                   getResText(92) + getResText(172) + getResText(77), photoFilter());
  if (path.isEmpty()) return;
  const qsizetype dot = path.lastIndexOf(u'.');
  const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  // Only a dot after the last slash starts an extension. D:\pics\a.jpg gives jpg, while D:\a.b\pic
  // keeps the previous one.
  if (dot > slash) t.pictureExt = path.mid(dot + 1);
  // The folder keeps its trailing slash, because the dialog's start path is built by appending the
  // pattern directly to it.
  t.pictureFolder = path.left(slash + 1);
  showPhotoFile(path.mid(slash + 1));
}

// Serves both adding and replacing; whether the card already has a photo only changes the question
// asked.
void frmKh::addCardPhoto() {
  const QString path =
      getFilePath(1, 1, QString(), getResText(92) + getResText(172) + getResText(77), photoFilter());
  if (path.isEmpty()) return;
  db::Recordset* rs = listRecordset();
  if (selectQty == 0 || !rs || rs->EOF_() || rs->BOF() || !khConnectionOpen()) return;
  const qint64 id = (*rs)[QStringLiteral("fID")].toLong();
  const bool has = db::getTableCount(khConn(), QStringLiteral("cards_Photo"), QStringLiteral("fKhID=?"), {id}) > 0;
  // The picture is shown while the user confirms; a file that is no picture is not stored.
  if (loadPhotoBox(path).isEmpty() ||
      ui::MsgBox(has ? QStringLiteral("确认：刷新当前客户照片？") : QStringLiteral("确认：新增当前客户照片？"),
                 ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) {
    showCardPhoto(id);
    return;
  }
  if (!writeCardPhoto(khConn(), id, shell::localPath(path), windowTitle())) {
    ui::MsgBox(QStringLiteral("客户照片存盘错误!"), ui::vbExclamation, windowTitle());
    showCardPhoto(id);
  }
}

void frmKh::mnuPhotoEdit_Click(int index) {
  // The photo is the card's: changing it takes the right to change cards.
  if (!mayChange(rightsBase, 2, tools->mnuPhotoEdit[index]->text())) return;
  // Entries 0 and 1 share one routine, which finds out for itself whether a photo exists; the
  // remaining entry deletes.
  if (index == 0 || index == 1) return addCardPhoto();
  if (ui::MsgBox(QStringLiteral("确认：删除当前客户的照片？"), ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;
  ui::WaitCursor wait;
  db::Recordset* rs = listRecordset();
  if (rs && !rs->EOF_() && !rs->BOF() && khConnectionOpen()) {
    try {
      deleteCardPhoto(khConn(), (*rs)[QStringLiteral("fID")].toLong());
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Kh_Ocx: delete photo: %s\n", e.what());
    }
  }
  loadPhotoBox(QString());
}

void frmKh::mnuPhotoShow_Click() {
  Tools& t = *tools;
  const bool on = !t.mnuPhotoShow->isChecked();
  t.mnuPhotoShow->setChecked(on);
  // Without a current card the key is -1, which empties the box. Switching off only hides it and
  // keeps the picture.
  if (on) showCardPhoto(listPosition() != 0 && selectQty != 0 ? currentCardKey() : -1);
  else t.picPhoto->hide();
  // The commands that change the photo are offered only while photos are shown.
  for (QAction* a : t.mnuPhotoEdit) a->setVisible(on);
  t.mnuSepPhoto->setVisible(on);
}

}  // namespace zk_Kh_Ocx
