#pragma once
// The card window's photo box, print page, contact and tool menus and document page.
#include "zk_Kh_Ocx/frmKh.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zk_Kh_Ocx {

struct frmKh::Tools : QObject {
  explicit Tools(QObject* parent) : QObject(parent) {}

  // Photos: the floating box and its picture, the photo button and its menu.
  QLabel* picPhoto = nullptr;
  QToolButton* imgPhotoAction = nullptr;
  QMenu* mnuPhoto = nullptr;
  QAction* mnuPhotoEdit[3] = {};
  QAction* mnuSepPhoto = nullptr;
  QAction* mnuPhotoShow = nullptr;
  QPixmap picture;  // the picture shown, at its own size
  int photoMode = 1, photoShow = 1, photoFitPanel = 1;
  int docBase = 0;  // the document function's position; 0 when the set has none
  QString docCaption;
  double photoHeight = 94.62 * 56.7, photoWidth = 61.9 * 56.7;  // twips
  QString pictureFolder, pictureExt = QStringLiteral("jpg");
  int pictureIndex = -1;  // position in the folder's listing
  QPoint grab;
  bool placed = false;  // the box was put over the search panel once

  // Print page.
  QRadioButton* optPnt[4] = {};
  QComboBox* cboTabType[3] = {};
  QLabel* imgPrint[4] = {};  // a sketch of each print kind
  QPushButton *cmdPrint = nullptr, *cmdPreview = nullptr, *cmdPntDesign = nullptr;

  // Menus of the tool buttons.
  QMenu *mnuKh = nullptr, *mnuSet = nullptr, *mnuData = nullptr, *mnuZj = nullptr;
  QAction* mnuCodeNo[3] = {};
  QToolButton* cmdTimes = nullptr;  // counts the card's visits again
  QAction *mnuKhPlan = nullptr, *mnuDataOut = nullptr, *mnuDataIn = nullptr, *mnuKhZj = nullptr;
  QAction *mnuKhZj2 = nullptr, *mnuDataPack = nullptr;
  QAction *mnuFileServer = nullptr, *mnuPhotoSet = nullptr;  // the owner's alone

  // Documents.
  QRadioButton* optDocFile[3] = {};
  QPlainTextEdit* txtDocContent = nullptr;
  QPushButton *cmdDocOpen = nullptr, *cmdDocEdit = nullptr, *cmdDocDel = nullptr;
  QString docPath;
};

// "新建" while the chosen slot is empty, "编辑" and "删除" while it names a file.
void updateDocButtons(frmKh& f);

}  // namespace zk_Kh_Ocx
