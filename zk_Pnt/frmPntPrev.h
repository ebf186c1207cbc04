#pragma once
// The grid print preview: one sheet at a time at a chosen zoom, page turning, click zoom,
// dragging, and printing the pages the settings window chose at full size.
#include "print/PreviewBackend.h"
#include "ui/Form.h"

class QComboBox;
class QPushButton;
class QScrollArea;

namespace zk_Pnt {

class PaperView;

class FrmPntPrev : public ui::Form {
  Q_OBJECT
 public:
  explicit FrmPntPrev(QWidget* parent = nullptr);

  // The zoom levels, largest first.
  static const QStringList& zoomLevels();
  // Redraws the current sheet at Combo1's zoom; false (paper hidden) when it is too wide.
  bool drawPreviewPage();
  void Combo1_Click();
  void cmdBackword_Click();
  void cmdForward_Click();
  void cmdPrint_Click();
  void cmdCancel_Click();
  // Right click, or a left click at the smallest zoom: 25 % from 100 % and over, else 100 %.
  void clickZoom(const QPoint& at);

  int zoomPercent() const;
  bool tooWide() const { return tooWide_; }
  // The sheet on view as drawn: the very operations that paper and PDF render.
  const print::Page& page() const { return page_; }

  QComboBox* Combo1;
  QPushButton *cmdBackword, *cmdForward, *cmdPrint, *cmdCancel;
  QScrollArea* Picture1;
  PaperView* Picture2;

 protected:
  void Form_Load() override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setPreviewCaptions();
  // Places the paper in the view and the scroll bars at their start.
  void placePaper();
  QWidget* paperHolder_ = nullptr;
  print::Page page_;
  bool tooWide_ = false;
  bool selecting_ = false;
};

// The sheets of a preview are laid out no wider than this many twips.
inline constexpr int kMaxPaperTwips = 32767;

}  // namespace zk_Pnt
