#pragma once
// The window of designed reports: the preview of one page over the caller's data, page
// turning, zoom, printing at a zoom, and the design surface with the format's items
// placed in millimetres.
#include "print/PreviewBackend.h"
#include "ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zk_Pnt {

class DesPaperView;
class DesignSurface;

// A length in mm on the 0.5 mm grid: fractions above 0.75 go up, within 0.25 of a half to
// the half, others down.
float snapToHalfMillimetre(float v);

// The designer and preview window of a report request, shown modally.
void showDesigner();

class FrmDesPrev : public ui::Form {
  Q_OBJECT
 public:
  explicit FrmDesPrev(QWidget* parent = nullptr);
  ~FrmDesPrev() override;

  // Draws page `page` into the preview (toPrinter 0) or prints from it (1).
  void redrawDesigner(int16_t toPrinter, int16_t page, int16_t keepMemoPages);
  void layoutPreviewPage();
  void SetNewPage();
  void Combo1_Click();
  void CmdP_Click();
  void CmdN_Click();
  void cmdPrint_Click();
  void CmdCancel_Click();
  // 0 the design surface, 1 the preview.
  void cmdlist_Click(int index);

  const print::PreviewPage& page() const { return page_; }
  DesignSurface* surface() const { return picObject; }

  QComboBox* Combo1;
  QLineEdit* txtCurPage;
  QCheckBox* chkThisPage;
  QPushButton *CmdP, *CmdN, *cmdDesign, *cmdPrint, *CmdCancel, *cmdView;
  QScrollArea* Picture1;
  DesPaperView* Picture2;
  DesignSurface* picObject;

 protected:
  void Form_Load() override;

 private:
  print::PreviewPage page_;
};

// The items of the current format as controls on a white page, 1 mm = 56.7 twips.
class DesignSurface : public QWidget {
  Q_OBJECT
 public:
  explicit DesignSurface(QWidget* parent = nullptr);
  // Makes one control for every item of formatItems.
  void rebuildItemControls();
  int itemCount() const { return int(items_.size()); }
  struct Item {
    QRectF mm;        // item rectangle inside the margins
    int type = 1;     // 1 text, 2 line, 3 box, 4 picture
    QString caption;
    int32_t id = 0;   // fID
  };
  const std::vector<Item>& items() const { return items_; }
  // The selected item's index, -1 for none.
  int selected() const { return selected_; }
  // Selects the topmost item under a point in mm (inside the margins); -1 when none.
  int selectAt(QPointF mm);
  // Moves the selected item by mm; with snap its corner and size go to the 0.5 mm grid. The
  // new corners are stored.
  void moveSelected(QPointF byMm, bool snap);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPointF toMm(QPointF px) const;
  void storeSelected();
  std::vector<Item> items_;
  int selected_ = -1;
  QPointF dragFrom_;
  bool dragging_ = false;
};

}  // namespace zk_Pnt
