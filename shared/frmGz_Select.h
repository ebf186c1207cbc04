#pragma once
// The salary-table chooser of the attendance and payroll libraries: one line per salary
// table ("code\tname" by code), within the operator's department prefix. It opens on the
// caller's current table, else on the first line, so that OK takes the line it shows. Each
// library hands it its own current salary table, dialog result, limit and message box; the
// payroll library's confirms on a double-click.
#include "ui/Form.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace shared {

struct PayTableChoice {
  std::function<db::Connection&()> connection;
  QString* PayCode = nullptr;
  QString* PayName = nullptr;
  int16_t* selectFlag = nullptr;
  QString deptLimit;  // "" or "false-false": every table; else codes beginning with it
  bool doubleClickConfirms = false;
  // The library's message box (text, style); a plain one when not given.
  std::function<int(const QString&, int)> message;
};

class frmGz_Select : public ui::Form {
  Q_OBJECT

 public:
  explicit frmGz_Select(PayTableChoice choice, QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* List1;
  QPushButton* asAssisPopup1;
  QPushButton* asAssisPopup2;

  void asAssisPopup1_Click();
  void asAssisPopup2_Click();
  void List1_DblClick();

 protected:
  void Form_Load() override;

 private:
  PayTableChoice c_;
};

// The plain decimal form of a salary-table code ("003" and "3" give "3"); "" when the text
// is no whole number. Payroll's data tables and attendance's variable tables are named by it.
QString payTableNumber(const QString& code);

// The columns of a salary table's attendance values table (tKq_Data_Gz<number>) that say
// what the values were counted for: the attendance month as yyyymm text, and the way
// (0 the half-day register, else the day records). No variable takes these names.
extern const QString kPayVarMonthColumn;
extern const QString kPayVarStateColumn;
// The attendance month (yyyymm) the salary table's attendance values were counted for;
// "" when there is no values table or no counted row. Throws db::Error.
QString payVarCountedMonth(db::Connection& conn, const QString& payCode);

// The attendance library's count of a salary table's values for the attendance month of
// date, made the way its last count was; false after it told the user why it did not
// count. Payroll calls it to count again; empty while the attendance library is absent.
using PayVarRecount = std::function<bool(db::Connection& conn, const QDate& date, int thisDay, const QString& payCode,
                                         const std::function<void(const QString&, int)>& message)>;
void setPayVarRecount(PayVarRecount recount);
const PayVarRecount& payVarRecount();

}  // namespace shared
