#pragma once
// The office record windows: one record of a table on a paper-like page, the 30 newest
// records the user may see behind it, stepping, seeking, adding, changing, deleting.
// frmBg_Meeting, frmBg_News and frmBg_Report add their own page.
#include "db/Recordset.h"
#include "ui/Form.h"
#include "zk_Rs_Ocx/mdlBgOffice.h"

#include <QDate>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmBg_Office : public ui::Form {
  Q_OBJECT

 public:
  enum class Mode { Browsing, Adding, Changing, Seeking, Checking };
  Mode mode() const { return mode_; }
  const db::Recordset& list() const { return list_; }
  bool rowShown() const { return !list_.BOF() && !list_.EOF_(); }

  QLabel *lblBig, *lblDate, *lblWeek, *lblDept;
  QDateEdit* dtpDate;
  std::array<QPushButton*, 2> cmdNews;  // 0 newer, 1 older
  QPlainTextEdit* txtContent;
  QComboBox* cboDept;
  QPushButton *cmdSeek, *cmdAdd, *cmdChg, *cmdDel, *cmdQuit, *cmdOK, *cmdCancel;
  QFrame* fraSeek;
  QCheckBox *chkDate2, *chkContent2, *chkDept;
  QDateEdit *dtpDate1, *dtpDate2;
  QLineEdit* txtContent2;
  QComboBox* cboDept2;
  QPushButton *cmdSeekOk, *cmdSeekCancel;

  void cmdNews_Click(int index);
  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdCancel_Click();
  void cmdOK_Click();
  void cmdDel_Click();
  void cmdSeek_Click();
  void cmdSeekCancel_Click();
  void cmdSeekOk_Click();
  void cmdQuit_Click();
  void dtpDate_Change();

 protected:
  // table: the list's table; big: the word at the top left of the page.
  frmBg_Office(const QString& table, const QString& caption, const QString& big, int widthTw, int heightTw,
               QWidget* parent);

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool saveTypedInput() override;
  // The save of 确定 while adding or changing; false when refused or failed (the page keeps
  // its entries).
  bool saveEntry();

  // The window's own parts.
  virtual db::Recordset readList(const OfficeSeek& seek) = 0;
  virtual void showRow() = 0;
  virtual void clearPage() = 0;
  virtual void setEditing(bool on) = 0;
  // The save of the page's entries (key 0 adds); false when it was refused or cancelled
  // without an error. Throws db::Error.
  virtual bool saveRow(int key) = 0;
  virtual QString blankContentText() const = 0;
  virtual QString deleteQuestion() const = 0;
  virtual void addSeekTerms(OfficeSeek& seek) = 0;
  // Whether the user may change and delete the shown row.
  virtual bool mayChange() const { return rowShown(); }
  virtual void setBusy(bool busy);
  virtual void saveDone() {
    endEdit();
    loadList();
  }

  void loadList();
  void showRecord();
  void clearRecord();
  void setEditMode(bool on);
  void endEdit();
  // Enter moves on in these, as Tab would.
  void enterMovesOn(std::initializer_list<QWidget*> widgets);
  void setEsc(QPushButton* button);
  int currentKey() const;
  // The shown row's date, title, body, document file, department and news flag.
  void showPageRow(QLineEdit* title, QLineEdit* path, QCheckBox* news);
  QString table_;
  db::Recordset list_;
  OfficeSeek seek_;
  Mode mode_ = Mode::Browsing;
};

// The document-file row of the meeting and report pages.
bool officeFileExists(const QString& path);
// Picks a document for the path box; copy is enabled when the file is there. True when
// one was chosen.
bool pickOfficeDocument(QLineEdit* path, QPushButton* copy);
// Opens the document with the desktop's program when the file is there.
void openOfficeDocument(const QString& path);

}  // namespace zk_Rs_Ocx
