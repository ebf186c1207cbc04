#pragma once
// The tree-print preview: one page at its real size on a white sheet the user can drag,
// page navigation, and printing of the page shown or of every page, each page a print job.
#include "print/PreviewBackend.h"
#include "ui/Form.h"
#include "zkPrint_Tvw/mdlTreePage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace zkPrint_Tvw {

// The white page: shows a drawn page scaled to the screen; dragged, it moves when the button
// is released.
class PagePicture : public QWidget {
  Q_OBJECT

 public:
  explicit PagePicture(QWidget* parent = nullptr);
  void setPage(const print::Page& page);
  const print::Page& page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  print::Page page_;
  QPoint pressedAt_, startPos_;
};

class frmTvwPnt : public ui::Form {
  Q_OBJECT

 public:
  explicit frmTvwPnt(QWidget* parent = nullptr);

  QWidget* Picture2;
  QWidget* PicMemo;
  QLineEdit* txtMemoPage;
  QPushButton* cmdMemo[4];
  QCheckBox* chkThisPage;
  QPushButton* cmdPrint;
  QPushButton* cmdQuit;
  QWidget* PicBackgrd;
  PagePicture* Picture1;

  int pageCount() const { return rows_.pageCount(); }
  const TreeRows& rows() const { return rows_; }
  // The page last drawn on the preview; 0 before any.
  int pageShown() const { return drawn_; }
  int previewDraws() const { return draws_; }

  void cmdMemo_Click(int index);
  void txtMemoPage_LostFocus();
  void cmdPrint_Click();
  void cmdQuit_Click() { unload(); }

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCaptions();
  void paginateTree();
  void movePage(int index);
  void drawPreview(int p);
  QString pageTitle() const;

  TreeRows rows_;
  QString lastDrawn_ = QStringLiteral("1");
  int drawn_ = 0;
  int draws_ = 0;
};

}  // namespace zkPrint_Tvw
