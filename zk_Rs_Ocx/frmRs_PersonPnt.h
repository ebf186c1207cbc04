#pragma once
// The résumé window "个人简历": the current employee's sheet as a page-sized preview that can
// be dragged about, printed side by side, blank or filled, in a number of copies. It keeps
// curStaffCode as it found it.
#include "print/Page.h"
#include "ui/Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace print {
class Backend;
class Canvas;
}

namespace zk_Rs_Ocx {

// The preview page: draws the sheet at its real size in twips, one pixel per 15.
class ResumePaper : public QWidget {
 public:
  explicit ResumePaper(QWidget* parent = nullptr);
  void setPage(const print::Page& page);
  void clear();
  const print::Page& page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  print::Page page_;
};

class frmRs_PersonPnt : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonPnt(QWidget* parent = nullptr);

  QWidget* Picture1;
  QRadioButton* optPaper1;
  QRadioButton* optPaper2;
  QRadioButton* optPaper0;
  QCheckBox* ChkPai;
  QLabel* Label1;
  QLineEdit* TxtMany;
  QPushButton* cmdPreview;
  QPushButton* cmdPrint;
  QPushButton* cmdQuit;
  QWidget* Picture2;
  ResumePaper* picPaper;

  // The side to draw: 0 both, 1 front, 2 back. Set from the options before every drawing.
  int PrintPage() const { return printPage_; }
  void setPrintPage(int side) { printPage_ = side; }
  bool withValues() const { return withValues_; }

  void ChkPai_Click();
  void optPaper1_Click();
  void optPaper2_Click();
  void cmdPreview_Click();
  void cmdPrint_Click();
  void cmdQuit_Click() { unload(); }
  // Positions in twips on the page, as the mouse gives them.
  void picPaper_MouseDown(int button, int shift, double x, double y);
  void picPaper_MouseUp(int button, int shift, double x, double y);

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void prepareValues();
  // Draws through target; false when it could not, after telling the user.
  bool DrawRS(print::Canvas& target, bool onPrinter);
  void printCopies(print::Backend& printer, int copies);

  QString savedStaffCode_;
  int printPage_ = 1;
  bool withValues_ = true;
  double dragX_ = 0, dragY_ = 0;
};

// Opens the résumé of the employee in curStaffCode modally; with none chosen it says so.
void openPersonPnt();

// Prints go to this back end instead of the system's printer while it is set (tests).
void setResumePrinterForTests(print::Backend* printer);

}  // namespace zk_Rs_Ocx
