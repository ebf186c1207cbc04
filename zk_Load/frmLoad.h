#pragma once
// The import/export wizard, one frame for both windows: frmRs moves employee records
// (tRsBasic), frmOut customer cards (cards). Page 1 the file type, page 2 the file and the
// group that receives imported rows, page 3 the column mapping of an import, page 4 the
// fields of an export; the finish button runs the transfer of the chosen type.
#include "db/Recordset.h"
#include "ui/Form.h"
#include "zk_Load/Adtg.h"
#include "zk_Load/Csv.h"
#include "zkProbar/zkProBar.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace zk_Load {

class frmLoad : public ui::Form {
  Q_OBJECT
 public:
  enum class Kind { Employees, Cards };
  // File types of lstSelect.
  enum FileType { RST = 0, CSV = 1, OldCardDbf = 2, SalesDbf = 3, ManageDbf = 4 };

  explicit frmLoad(Kind kind, QWidget* parent = nullptr);
  ~frmLoad() override;

  void setIn_Out(int16_t v) { In_Out = v; }
  int16_t inOut() const { return In_Out; }
  Kind kind() const { return kind_; }
  QString table() const;
  int fileType() const;
  int page() const;  // 1 to 4

  // Events.
  void cmdInOut_Click();
  void lstSelect_DblClick();
  void cmdPath_Click();
  void txtPath_Change();
  void cmdNext_Click();
  void cmdChange_Click();
  void cmdPrev_Click();
  void cmdOk_Click();
  void cmdQuit_Click();
  void cboBoxID_Click();

  // Transfers and presets.
  bool exportRstFile();
  bool exportCsvFile();
  void readCsvHeader();
  void setIdentityMap();
  void setPresetMap(const QString& rowList);

  // Card imports: 0 declined, 1 cards added, 2 none added (recordset); true when it ran (CSV).
  int importCardRst();
  // The recordset file of the path box, or nothing after saying why it cannot be read.
  std::optional<AdtgTable> readRecordsetFile();
  bool importCardCsv();
  bool importDbf();
  int importStaffRst();
  bool importStaffCsv();
  // The CSV import's field mapping from the checked rows; a row whose caption names no field
  // is unchecked too when uncheckUnknown.
  void csvMapping(bool uncheckUnknown, QStringList& columns, QStringList& sources);
  // The CSV file's records; false (after the message naming the line) when it cannot be read.
  bool readCsvRecords(std::vector<CsvRecord>& recs);

  // The box number of a card-box item: its first three characters.
  static int boxOfItem(const QString& item);

  QFrame *Frame1, *Frame2, *Frame3, *Frame4;
  QLabel *lblSelect, *lblPath, *lblIn, *lblOut;
  QListWidget* lstSelect;
  QLineEdit* txtPath;
  QPushButton* cmdPath;
  QCheckBox *chkBoxID, *chkBoxID1, *chkBoxID2;
  QComboBox *cboBoxID, *cboBoxID1, *cboBoxID2;
  QTreeWidget* ListView1;
  QComboBox* cboListOut;
  QPushButton* cmdChange;
  QListWidget* List1;
  QPushButton *cmdInOut, *cmdNext, *cmdOk, *cmdPrev, *cmdQuit;
  zkProbar::zkProBar zkProBar1;
  db::Recordset rsFields;

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  // The import of the chosen file type; true when the window may close.
  virtual bool runImport();

 private:
  void initWizardMode();
  void fillExportList();
  void fillImportMap();
  void fillDeptList();
  void fillBoxLists();
  void showPage(int page);
  QString caption(const QString& fieldNameCol) const;
  QString defaultFileName() const;
  QString fileFilter() const;
  int msg(const QString& text, int style) const;
  bool stopped();
  std::optional<int> chosenBox() const;
  void importMessage(int added, int skipped);

  Kind kind_;
  int16_t In_Out = 0;
  bool haveFields_ = false;
};

}  // namespace zk_Load
