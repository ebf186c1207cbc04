#pragma once
// The caption window "项目设置": edits one row of the column dictionary RptListDetail, the
// column's caption in the current language and the code list attached to it. The caller
// sets TabelName, Field (or ModelName) and ItemEnable, shows it modally and reads
// pickedName afterwards. Each library hands in its connection, language, key filter and
// code-list picker.
#include "ui/Form.h"

#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace shared {

class frmRs_RptSet : public ui::Form {
  Q_OBJECT

 public:
  struct Env {
    db::Connection* conn = nullptr;  // the library's open connection
    int16_t language = 0;
    // The library's byte-limit filter, put on each box with its limit (not numeric).
    std::function<void(QLineEdit*, int16_t maxBytes)> limitKeys;
    // Lets the user choose a code-list type (all types); "" when none was chosen.
    std::function<QString()> pickBriefType;
    // Enter in either box moves the focus on to the next control.
    bool enterMovesOn = false;
  };

  explicit frmRs_RptSet(Env env, QWidget* parent = nullptr);

  QString TabelName;       // fTable of the row
  QString Field;           // FieldName of the row; empty: found by ModelName
  QString ModelName;       // caption in the current language that finds the row
  bool ItemEnable = false; // true hides the code-list row

  // After OK the caption stored; after cancel the caption shown at opening ("" when no row).
  QString pickedName;

  QLabel* lblName;
  QLineEdit* TxtName;
  QLabel* Label1;
  QLineEdit* txtItemNo;
  QPushButton* Command3;
  QPushButton* CmdOk;
  QPushButton* CmdCancel;

  // True when the dictionary had the row the window was opened for.
  bool rowFound() const { return rowFound_; }

  void CmdOk_Click();
  void CmdCancel_Click();
  void Command3_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override;

 private:
  QString captionColumn() const;
  // Writes the row; false when there is no caption or no row, or the update failed (told).
  bool store();

  Env env_;
  QString openedCaption_;  // TxtName's Tag: the caption at opening
  bool rowFound_ = false;
  bool stored_ = false;
};

}  // namespace shared
