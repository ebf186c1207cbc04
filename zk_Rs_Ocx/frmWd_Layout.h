#pragma once
// The layout the three document windows share: a button bar across the top, the tree
// column on the left and the content column on the right, where the node's text and a
// picture document's picture stand one above the other with a splitter bar between them.
// Lengths are twips.
#include "ui/Form.h"

#include <QString>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class KeyedTree;
}

namespace zk_Rs_Ocx {

class frmWd_Layout : public ui::Form {
  Q_OBJECT

 public:
  explicit frmWd_Layout(QWidget* parent = nullptr);
  ~frmWd_Layout() override;

  // The smallest size a normal window keeps; a smaller one comes back centred at it.
  static constexpr int kMinWidth = 9720;
  static constexpr int kMinHeight = 6900;
  // The splitter bar keeps this far from the text's top and the picture's bottom.
  static constexpr int kSplitMargin = 270;

  QFrame *fraTop, *fraLeft, *fraRight;
  ui::KeyedTree* Tree1;
  QCheckBox* chkNoListCode;
  QPlainTextEdit* Text1;
  QLabel* imgPath;  // the picture, stretched to its size
  QFrame* Image2;   // the splitter bar
  QRadioButton *optDetail0, *optDetail1;  // "内容+图片", "内容"
  // Placed by the resize when the window has them (null otherwise).
  QPushButton *cmdAdd = nullptr, *cmdDetail = nullptr, *cmdPrint = nullptr, *cmdQuit = nullptr;
  QPushButton *cmdPosOk = nullptr, *cmdPosCancel = nullptr;
  QFrame* Picture1 = nullptr;

  // The height of Text1 after the last resize; the view switch and the splitter measure from it.
  int contentHeight() const { return contentHeight_; }

  // The view switch: index 0 "内容+图片", 1 "内容".
  void optDetail_Click(int index);
  // Selects a view option and runs its switch.
  void selectView(int index);

  // The splitter bar: a drag by dy twips with the left button held, and its release.
  void Image2_MouseMove(bool leftButton, int dyTw);
  void Image2_MouseUp();

  // Loads the file into imgPath; false (the picture kept) when it is no picture the
  // platform reads.
  bool loadPicture(const QString& path);
  void clearPicture();
  bool hasPicture() const;

  // Opens the document's file with the desktop's program; a missing file is told (texts
  // 174 and 94), a file nothing opens ends without a message.
  static void openDocumentFile(const QString& path);

  void cmdQuit_Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closed while the content being written has changed: it asks as its own 取消 does.
  void Form_QueryUnload(int& cancel, int mode) override;
  // The content changed since it was loaded or stored, and its save (false when not stored).
  virtual bool contentChanged() const { return false; }
  virtual bool saveContent() { return true; }
  // The resize rules; derived windows place what only they have afterwards.
  virtual void Form_Resize();
  // Writes Text1 as the row's content; false, once told why, when it is not stored
  // (saveError tells a failed write, noRowText a row that is gone).
  bool storeContent(const QString& table, const QString& code, const QString& noRowText,
                    const std::function<void()>& saveError);
  // Before the content editor closes: a changed text is saved, or on No put back to saved.
  // False when the editor stays open (Cancel, or the save did not go through).
  bool settleChangedContent(bool& changed, const QString& saved, const std::function<bool()>& save);
  // Deletes the row code of table once the user agrees; a category with rows under it stays
  // (told with childWord). False, once told why, when nothing was deleted.
  bool deleteNode(const QString& table, const QString& code, bool category, const QString& label,
                  const QString& childWord, const std::function<void()>& saveError);
  // The margin right of cmdQuit; the left of cmdAdd when there is one.
  int quitMargin_ = 200;
  // False where the view options are missing and optDetail0 is the content's caption line.
  bool hasViews_ = true;

 private:
  int contentHeight_ = 5520;
  int dragFrom_ = -1;
};

}  // namespace zk_Rs_Ocx
