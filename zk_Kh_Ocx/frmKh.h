#pragma once
// The card window: the cards of the selection in a list on the left, the current card on
// tabbed pages on the right; browsing, adding, changing and the modes with their rights.
#include "db/Param.h"
#include "db/Recordset.h"
#include "zk_Kh_Ocx/mdlKhSeek.h"
#include "ui/DateBox.h"
#include "ui/Form.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QWidget;
class QFrame;
class QGridLayout;
class QScrollArea;
class QToolButton;
class QMenu;
class QAction;
class QTableWidget;

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// The card list over the list recordset. Cells are read from the recordset as they are
// painted; above 5000 rows the view is handed the rows in blocks as it scrolls.
class CardListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kBlock = 5000;

  struct Column {
    QString field;
    QString caption;
    double width = 0;
  };

  explicit CardListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setColumns(std::vector<Column> cols);
  const std::vector<Column>& columns() const { return cols_; }
  // Takes the list recordset (nullptr: no list); shows at most kBlock rows at first.
  void setRecordset(db::Recordset* rs);
  // The recordset gained a row at its end / its current row changed / lost a row.
  void rowAppended();
  void rowChanged(int row);
  void rowRemoved(int row);
  int loadedRows() const { return loaded_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The text a cell shows.
  static QString cellText(const vb::Variant& v);

 private:
  void mapFields();
  std::vector<Column> cols_;
  std::vector<int> fieldIndex_;
  db::Recordset* rs_ = nullptr;
  int loaded_ = 0;
};

// The ORDER BY text of a sort index on the engine: text columns in pinyin order.
QString cardOrderBy(const db::Connection& conn, int index);

// The next automatic customer code: the highest code of exactly 8 characters with its
// trailing digits raised by 1 at their width; "00000001" when there is none or it ends in
// no digit.
QString nextCustomerCode(db::Connection& conn);

// One above the greater highest key of cards and cards_del, an empty table counting as 1,
// and above the keys other stations hold (shared::takeCardKeys): held until the
// transaction it is taken in ends.
qint64 nextCardKey(db::Connection& conn);

// Stores a new card: in one transaction, under lockCardNumbers, takes the next key, starts a new row of rs with
// it, lets fill write the other fields and inserts the row. An insert that fails is tried
// again with the next key, five attempts in all. The key stored, or 0 with *error set
// (fill's own failure ends at once).
qint64 storeNewCard(db::Connection& conn, db::Recordset& rs, const std::function<void()>& fill, QString* error);

class frmKh : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKh(QWidget* parent = nullptr);
  ~frmKh() override;

  // The library's one card window (nullptr when none is open).
  static frmKh* instance();
  // The entry of the control and the card-box manager: the mode, then the box, then the
  // window is shown modeless. An open window is reused.
  static frmKh* openWindow(int boxID, int cardState);

  // Public properties and methods. The mode (0 to 3; 4 statistics, 5 print, 9 recycle bin,
  // each in query mode) takes effect only after its rights check: a refusal shows the
  // message and changes nothing.
  void setCardState(int v);
  int cardState() const { return CardState; }
  void setBoxID(int b);
  void getGridColSet();
  void getGridColSave();
  void getTotleQty();
  void getSelectQty();
  void getBoxList();

  // Procedures, public for tests and the later commands.
  void refreshCardList();
  void refreshWithNotice();
  void openCardList();
  void addCardQty(int n);
  void showCardInfo();
  void clearCardInfo();
  // Copies the fields into the list recordset's current row; throws db::Error or
  // std::runtime_error for a value its column cannot take.
  void putCardInfo();
  void lockCardInfo(bool locked);
  void cmdAction_Click(int index);
  void cmdSave_Click();
  void cmdCancel_Click();
  void saveNewCard();
  bool addNewCard();
  void saveCardChange();
  bool offerCardSave();
  bool saveSelection();
  void cboIndex_Click();
  // The search panel: its condition, the search and the removal commands.
  CardCondition getSeekWhere() const;
  void seekCards();
  // The search panel's dates being typed are taken; false after the date message.
  bool commitSeekDates();
  void applySeekWhere(const CardCondition& c);
  void cmdSelDel_Click();
  // Leaving the edit lists: page 0 company, 1 personal.
  void cboProv_LostFocus(int page);
  void cboCity_LostFocus(int page);
  void cboCode_LostFocus(QComboBox* combo);
  void cboCode2_GotFocus();
  void setListPosition(int pos);  // txtQty: 1-based, 0 none
  int listPosition() const { return listPos_; }
  // The search panel: the lookup buttons beside its rows, its scrolling, the option query
  // (kind 2: the condition search window of the code-table control; 0: the panel).
  void cmdSeekBrief_Click(const QString& column);
  void CmdSeekCity_Click();
  void scrollSearchTop();
  void scrollSearchBottom();
  QScrollArea* searchScroll() const;
  void selectCards(int kind);
  QPushButton *CmdSeekCity, *cmdSeekCalling, *CmdSeekPosi, *cmdSeekDept, *CmdSeekType, *cmdSeekKhOther1;
  // The card pages: the notes copy on the first page and its button.
  QPlainTextEdit* txtDetail2_BAK = nullptr;
  QPushButton* chkDetail2 = nullptr;

  // State.
  QString listWhere;
  db::Params listParams;  // the values of listWhere's "?" marks, in order
  QString listOrderBy;
  long totleQty = 0;
  long selectQty = 0;
  bool cardChanged = false;
  bool needRefresh = false;
  bool saving = false;  // the Tag of cmdCancel: an add or change writes the list
  // The last offer to store the card met a storing error: the card keeps its typed values and
  // the window its mode, and whatever would have left the card does not.
  bool storeFailed = false;
  int rightsBase = 0;
  QString rightsCaption;  // the card right's caption, for its refusals
  int codeNoMode = 0;
  QString dateDelim;
  bool recycleView = false;
  QString listError;  // the refusal of the last list query; "" when it ran

  db::Recordset* listRecordset() { return rs_.get(); }
  CardListModel* listModel() { return model_; }
  QString currentTable() const { return recycleView ? QStringLiteral("cards_del") : QStringLiteral("cards"); }
  QString statusText(int panel) const;

  // Deletion, card boxes and the recycle bin; font, duplicate check, statistics, lists.
  void deleteCard();
  // Removes the list's current row from its table (after work, in the same transaction)
  // and moves the list on; false with text 186 shown when it failed (nothing changed).
  bool removeCurrentFromList(const std::function<void()>& work = {});
  bool recycleBinAction(int mode);
  void moveCardsToBin(int mode);
  void setRecycleMenus();
  void showCardBoxes();
  void optBox_Click(int index);
  void imgBox_MouseDown(int index);
  void mnuBox0Clear_Click();
  void mnuBox0DelAll_Click();
  void mnuBox1_Click(int mode);  // 0 empty, 1 restore listed, 2 delete listed, 3 restore, 4 delete
  void selectBoxItem(QComboBox* combo, int box);
  void setCardFont();
  void mnuFont_Click();
  void checkSameCard(const QString& name, const QString& company);
  void getCompileList(const QString& name);
  void showCompile();
  bool saveMailFile(const QString& path);
  QWidget* fraBox = nullptr;
  QToolButton* imgBox[2] = {};
  QLabel* imgBoxCard = nullptr;
  QMenu *mnuBox0 = nullptr, *mnuBox1 = nullptr;
  QAction *mnuBox0Clear, *mnuBox0DelAll, *mnuBox0Close;
  QAction *mnuBox1Clear, *mnuBox1BackAll, *mnuBox1DelAll, *mnuBox1Back, *mnuBox1Del, *mnuBox1Close;
  QCheckBox* chkSel_OneByOne = nullptr;  // hidden: a double click drops the card from the stored selection
  // A double click on list row (from 1): the card leaves the stored selection (toprint 0),
  // for the owner and a clerk with the cards' change right; others get the refusal.
  void Grid1_DblClick(int row);
  QComboBox* cboCompile = nullptr;
  QTableWidget* Grid2 = nullptr;
  int cardFontSize = 9;

  // Controls.
  QWidget *picTitle, *Picture1, *Picture4, *PicFrame1;
  QLabel* lblFullName;
  QPushButton *cmdSelAdd, *cmdSelDel;
  QCheckBox *chkList, *chkExpand, *chkBoxID;
  QComboBox *cboIndex, *cboBoxID;
  QPushButton *cmdPnt2, *cmdPnt2Quit;
  QTableView* Grid1;
  QPushButton *cmdKh, *cmdKhPlan, *cmdKhZj, *cmdData, *cmdSet, *cmdQuit;
  QTabWidget *SSTab1, *SSTab2;
  QPushButton* cmdAction[4];
  QPushButton *cmdSave, *cmdCancel, *cmdCardOpen;
  QComboBox* cboBoxID2;
  QCheckBox* chkKhPlan;
  QLabel* lblCard2[37];
  // The province labels of the two card pages (company, home): captions from the dictionary too.
  QLabel* lblProv[2];
  // Card fields.
  QComboBox* cboCode2;
  QLineEdit *txtName2, *txtComp2, *txtAdd2, *txtPost2, *txtTel2, *txtFax2, *txtHandphone2, *txtHomephone2,
      *txtHttp2, *txtEmail2, *txtOther2, *txtLevel2;
  QComboBox *cboType0, *cboCalling2, *cboProv2, *cboCity2, *cboDept2, *cboPosi2, *cboType2;
  ui::DateBox *dtpDate2, *dtpDate1;
  QComboBox *cboProv1, *cboCity1, *cboJbr, *cboOther1;
  QLineEdit *txtAdd1, *txtPost1, *txtTel1, *txtFax1, *txtEmail1, *txtHttp1, *txtPersonID1, *txtMoneyA1, *txtName1,
      *txtComp1, *txtBank1, *txtAcnt1;
  QPlainTextEdit* txtDetail2;
  QLineEdit* txtTime2;
  QLabel* lblDocFile[3];
  QStatusBar* StatusBar1;
  // Search panel.
  struct SeekText {
    QCheckBox* chk;
    QLineEdit* txt;
    QString column;
    bool after;  // among the rows from code on
  };
  std::vector<SeekText> seekTexts;
  QCheckBox *chkLevel, *chkPhoto, *chkDate[2], *chkDate_[2], *chkMoneyA;
  QLineEdit *txtLevel, *txtMoneyA[2];
  QComboBox *cboDate[2], *cboMoneyA;
  ui::DateBox *dtpDate[2], *dtpDate_2[2];
  QLineEdit* seekText(const QString& column) const;
  QCheckBox* seekCheck(const QString& column) const;
  QLabel* panel_[7];
  // Photos, printing, contact and mail, tool commands, documents; their controls live in
  // frmKh_tools.h (frmKh::Tools, owned by the window).
  struct Tools;
  Tools* tools = nullptr;
  void buildTools();
  void loadTools();
  void toolsCardShown();
  void toolsCardCleared();
  qint64 currentCardKey() const;  // the key of the card last shown; 0 none
  void loadPhotoSettings();
  void sizePhotoFrame();
  void showCardPhoto(qint64 key);
  QString loadPhotoBox(const QString& path);
  void showPhotoFile(const QString& name);
  void addCardPhoto();
  void mnuPhotoEdit_Click(int index);
  void mnuPhotoShow_Click();
  void imgPhotoFile_MouseDown(Qt::MouseButton button);
  int printKind() const;
  void printCards(int mode, int kind);
  void cmdPrint_Click();
  void cmdPreview_Click();
  void cmdPntDesign_Click();
  void lblCard2_Click(int index);
  void mnuKhMailAll_Click();
  void mnuKhMailToFile_Click();
  void mnuKhMailZorvik_Click();
  void mnuCodeNo_Click(int index);
  void mnuItemSet_Click();
  void mnuFmtSave_Click();
  void mnuFileServer_Click();
  void mnuPhotoSet_Click();
  void mnuDataOut_Click();
  void mnuDataIn_Click();
  void mnuDataPack_Click();
  // True for the owner, or when the function at base and its action are granted; otherwise
  // says "您无权进行:" what. A base of 0 (a set without the function) checks nothing.
  bool mayChange(int base, int action, const QString& what);
  // The card right and its delete right: what the removal of empty cards needs.
  bool mayDeleteCards() const;
  void mnuKhZj2_Click();
  void mnuKhZj_Click();
  void cmdKhPlan_Click();
  void cmdTimes_Click();
  void getTask_New(int RunMode, int ShowMode, qint64 key, const QString& name);
  void runCardLoad(int state);
  int docSlot() const;
  void optDocFile_Click(int slot);
  void cmdDocOpen_Click();
  void cmdDocEdit_Click();
  void cmdDocDel_Click();
  bool setDocFileName(int slot, const QString& name);
  void showDocText(const QString& path);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildControls();
  void buildCardPages();
  void buildSearchPanel();
  void wireSearchPanel(QGridLayout* g);
  void buildNotesCopy(QWidget* page0);
  void layoutNotesCopy();
  bool panelEvent(QObject* o, QEvent* e);
  bool editEvent(QObject* o, QEvent* e);
  QScrollArea* seekScroll_ = nullptr;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool cardFieldEvent(QObject* o, QEvent* e);
  // A web box's text after the user's edit: its own "http://" gives way to a typed scheme.
  void webBoxEdited(QLineEdit* box);
  void setWindowCaptions();
  void setFieldCaptions();
  void layoutForm();
  void chkExpand_Click();
  void setPanel(int panel, const QString& text);
  void onRowChanged(int row);
  void markChanged();
  // The texts of the card's boxes and lists, to tell whether a procedure changed any.
  QStringList cardTexts() const;
  void msg(const QString& text, int style);
  void reportStoreError(const QString& what);
  // A field of the shown card the user changed: its column, the value read, the value to store.
  struct CardEdit {
    QString column;
    vb::Variant read, mine;
  };
  std::vector<CardEdit> cardEdits();
  // Stores the changes of the shown card into its row; another station's change of the
  // same fields, or its deletion of the card, is put to the user. True when stored.
  bool storeCardChange();
  bool storeGoneCard();
  QString cardCaption(const QString& column) const;
  QString cardValueText(const QString& column, const vb::Variant& v) const;
  // The list is read again with the card of key current (the first card when it is not listed).
  void reloadCardList(qint64 key);
  // The byte-limited boxes of the card and their limits, checked again before a save.
  bool fieldsWithinLimits();
  void fillCodeLists();
  void buildBinStrip();
  void buildStatPage();
  void placeBinStrip(int left, int top, int width);
  void animateCard(bool toBin);
  qint64 currentKey() const;
  // The rights check of a mode: false (after the refusal message) when the user lacks it.
  bool modeAllowed(int index);
  // Switches to a mode whose check has passed.
  void applyMode(int index);

  int16_t CardState = 0;
  bool modeShown_ = false;
  QString proposedCode_;  // the automatic code last put into the code box  // the controls show some mode (a new window shows none yet)
  bool built_ = false;  // every control made
  int listPos_ = 0;
  bool listStale_ = false;  // the list holds a card another station deleted
  bool usesConnection_ = false;  // holds a share of the library's connection
  bool loadingCard_ = false;
  std::unique_ptr<db::Recordset> rs_;
  CardListModel* model_ = nullptr;
  struct Limited {
    QLineEdit* box;
    int bytes;
    bool numeric;
  };
  std::vector<Limited> limited_;
};

}  // namespace zk_Kh_Ocx
