#pragma once
// Module procedures that every inventory window stands on: the company print variables,
// the period and number settings, the rights check and the refusal of quotes. All work
// on the library's connection (mdlVudConn.h).
#include <QString>
#include <cstdint>
#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

namespace zk_Vud_Ocx {

// Empties the print variables and, when myCompany has a row, adds the ten company pairs
// of its first row ("<公司单位>", value, ...). Throws db::Error when the table cannot be read.
void getCompany();

// Loads the period and number settings from the row of tVUD_InvSys; without a row
// nothing changes. Throws db::Error when the table cannot be read.
void getInvSys();
// Loads compDate from SystemSets; sysDate when it has no row.
void getCompDate();

// The function's position in the rights string (SerialNo), 0 when no live row of
// tSysFunc bears the name or the current language's caption (letter case ignored).
// With a row, name becomes the stored name, caption the caption and password the
// function's own password when it has one (else ""). Opens the connection when closed.
int16_t getFuncSerial(QString& name, QString& caption, QString& password);

// The rights check of the logged-in user: 0 when nobody is logged in or the function is
// not listed (silently); 1 for an empty name; SerialNo -1 (open to all) gives -1 + offset
// without reading the rights string; otherwise the position SerialNo + offset when the
// rights string has a non-zero digit there, else 0 after "您无权进行:" the caption and the
// action ("-新增" ... "-审核") " !", with *refused set when given. No password is asked and
// nothing is logged.
int checkPower(const QString& modelName, int16_t offset, bool* refused = nullptr);

// False after text 101 when text holds a single quote; true otherwise.
bool checkQuote(const QString& text);

// Leaving for another window or a popup (a message box) is no leaving of the box.
bool windowSwitch(const QFocusEvent* e);
// The box's Validate: a text with a single quote is refused (text 101) and keeps the focus.
bool refusesQuote(QLineEdit* box, const QFocusEvent* e);
// Runs a window's handler; a database error is told, never thrown out of the window
// (who names the window on standard error).
void guarded(QWidget* form, const char* who, const std::function<void()>& work);

}  // namespace zk_Vud_Ocx
