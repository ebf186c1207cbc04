#pragma once
// The transfer-order entry "调令新增" / "调令修改": one order of one employee, checked against
// the employee file and the departments, saved with its work-history line. A caller makes
// it, calls ensureLoaded() (the load fills the lists and sets today), then puts the
// fields, the caption and cmdOK's "Tag" ("1" add, anything else change) and shows it
// modally. In change mode the number the window opened with names the order it changes.
#include "ui/Form.h"

#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_Rs_Ocx {

class frmRs_PersonAssignOk : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonAssignOk(QWidget* parent = nullptr);

  // Text1(0) number, (1) name, (2) code, (5) old position, (8) new position, (9) responsible
  // person, (10) writer; the other places are empty. Label1(i) is the caption of Text1(i).
  std::array<QLineEdit*, 11> Text1{};
  std::array<QLabel*, 11> Label1{};
  QLabel *lblOldUnit, *lblOldDept, *lblNewUnit, *lblNewDept, *lblDate, *lblArrow;
  QComboBox *cboOldUnit, *cboOldDept, *cboNewUnit, *cboNewDept;
  QDateEdit* DTPStart;
  QGroupBox *Frame1, *Frame2;
  QPushButton *cmdFind, *cmdOK, *cmdCancel;

  // True when cmdOK's Tag reads as 1.
  bool addMode() const;

  void Text1_GotFocus(int index);
  // Leaving the name or code box; false when a typed code is unknown (said, the box keeps it).
  bool Text1_LostFocus(int index);
  void cboOldUnit_LostFocus();
  void cmdFind_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool saveTypedInput() override;

 private:
  // The order checked and stored; false when refused or failed (the window keeps it).
  bool saveOrder();
  void refuse(const QString& text, QWidget* focus, bool select);
  bool checkAndSave();
  std::optional<qint64> opened_;  // the order change mode rewrites
  bool focused_ = false;
};

// What the basic-data page changes on an existing employee.
enum class MoveKind { Branch, Department };

// Puts the basic-data page's order into a loaded window: add mode, the next number, the
// current employee, the branch or department the employee had and the one chosen (the
// other kept on both sides), the positions, the writer and today.
void prefillFromBasic(frmRs_PersonAssignOk& form, MoveKind kind, const QString& branch, const QString& dept,
                      const QString& chosen, const QString& oldPost, const QString& newPost);

// Opens the entry window so filled, modally, for the basic-data page (which has checked the
// right to add). Returns when it closes. Throws db::Error when the number cannot be read.
void showOrderFromBasic(MoveKind kind, const QString& branch, const QString& dept, const QString& chosen,
                        const QString& oldPost, const QString& newPost);

}  // namespace zk_Rs_Ocx
