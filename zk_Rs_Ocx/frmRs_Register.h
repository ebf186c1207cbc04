#pragma once
// Pieces the staff-affairs registers (lending, certificates, transfer orders) build alike:
// their pickers, the staff lookup and the small panel that binds a brief type to a label.
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QWidget;

namespace zk_Rs_Ocx {

QDateEdit* registerDatePicker(QWidget* parent);
QPushButton* registerButton(QWidget* parent, const QString& text, int l, int t, int w = 1000, int h = 360);

// The staff picker; false when nobody was picked, else the code and name go in the boxes.
bool pickStaffInto(QLineEdit* code, QLineEdit* name);

// What a typed 工号 names: nullopt when no employee has it; otherwise the name the 姓名 box
// takes ("" leaves the box as it is). Throws db::Error.
using StaffCodeLookup = std::function<std::optional<QString>(const QString& code)>;

// The 工号 box of an entry panel, left: a code typed since the box was last filled (with
// always, any code it holds) is looked up. Found, the 姓名 box takes the name; unknown,
// "此人个人档案不存在,请查证!" is said and false answered, the box keeping the code for the
// caller to give it the focus back. A lookup that fails is reported and passes.
bool lookUpStaffCode(QLineEdit* code, QLineEdit* name, const StaffCodeLookup& lookup, bool always = false);
// While a box is being left: true when the focus goes to one of buttons, the entry's ways
// out, which work at once whatever the box holds.
bool focusGoesTo(std::initializer_list<const QWidget*> buttons);

// The brief name picked from the code table of the given type; empty when none.
QString pickBriefName(const QString& briefType);

// The hidden panel that names a label and takes its brief type.
struct TagPanel {
  QFrame* frame;
  QLabel* name;
  QLineEdit* tag;
  QPushButton *pick, *ok, *cancel;
};
TagPanel buildTagPanel(QWidget* parent, const QString& okText);
// Shows the panel at p (in its parent) with the focus in the type box.
void showTagPanel(const TagPanel& panel, const QPoint& p);
// The code-table picker for the type box.
void pickTagType(QLineEdit* tag);

}  // namespace zk_Rs_Ocx
