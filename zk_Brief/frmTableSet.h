#pragma once
// "表栏设置": the settings of one column of the dictionary RptListDetail (the record's
// myTable.myField): captions, order number, width, kind, alignment, data type, decimals,
// formula, code-list number and search flag; and the check of a table's dictionary rows
// against its real columns.
#include "ui/Form.h"
#include "zk_Brief/mdlTableSet.h"

#include <QString>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Connection;
}

namespace zk_Brief {

class frmTableSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmTableSet(QWidget* parent = nullptr);
  ~frmTableSet() override;

  // The values confirmed by OK; they outlast the window for the control's get properties.
  QString m_FieldName1;
  QString m_FieldName2;
  int16_t m_GridWidth = 0;
  int16_t m_Halign = 0;
  int16_t m_DataType = 0;
  int16_t m_Decimal = 0;
  QString m_Formula;
  int16_t m_GridOrTop = 0;

  // Loads the row of the record's myTable.myField into the window.
  void getFieldData();
  // Writes the window's values into that row; nothing without the row.
  void saveFieldSettings();
  // The dictionary check of one table, with its questions and the closing message.
  void checkTableColumns(const QString& table);
  // Ticks the formula box; non-zero shows and enables the formula and decimals boxes.
  void setCellType(int16_t v);
  // The kind: stored, and for 0 to 2 its option selected.
  void setTableType(int16_t v);

  // Option selection as a click does it.
  void selectDataType(int type);
  void selectPosi(int align);
  void selectTableType(int kind);
  // Lets a text column turn into a pick list and back.
  void enableTextAndMenu();
  void setFormulaText(const QString& text);

  QLabel *lblChinese, *lblEnglish, *lblSerialID, *lblWidth, *lblDecimal, *lblListCode;
  QLineEdit *Text1, *Text2, *txtSerialID, *txtWidth, *txtDeci, *txtFormula, *txtListCode;
  QRadioButton* optTableType[3];
  QRadioButton* optPosi[3];
  QRadioButton* optDataType[9];  // 0, 1, 2, 3 and 8 exist
  QCheckBox *chkFormula, *chkSeek;
  QPushButton *cmdListCode, *cmdListDetail, *cmdOK, *cmdQuit, *cmdCheck;

  void cmdOK_Click();
  void cmdQuit_Click();
  void cmdCheck_Click();
  void cmdListCode_Click();
  void cmdListDetail_Click();
  void txtListCode_LostFocus();
  void chkFormula_Click();

 public:
  // The window asks its own question about settings typed and not stored (askAboutTyped).
  bool hasUnsavedInput() const override { return false; }

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "是否保存上述表栏设置 ?" with 是/否/取消 when settings are typed and not stored: vbYes stored
  // them, vbNo drops them, vbCancel stays (also after a refused save); 0 when nothing is typed.
  int askAboutTyped();
  bool boxesFit();
  // Takes the boxes' values and stores them in the dictionary row.
  void keepSettings();
  void setCaptions();
  void updateFormulaState();
  void updateListDetailButton();
  int dataType() const;

  std::shared_ptr<db::Connection> conn_;
  QString asideListCode_;  // code-list text while the type is not a pick list
  QString asideFormula_;   // formula text while the formula is off
};

}  // namespace zk_Brief
