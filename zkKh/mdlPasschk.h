#pragma once
// The rights check of every guarded menu, the operation log, and a table probe.
#include <QString>
#include <cstdint>

class QWidget;

namespace zkKh {

// The operation text's action part: "" for 0, "-新增", "-修改", "-删除", "-审核" for 1 to 4.
QString actionText(int action);

// True when the rights string grants position (counted from 1): the character there,
// read as a number, is not 0. Positions outside the string refuse.
bool hasRight(const QString& myPower, int position);

// Logs in first when nobody is logged in. Answers 0 when nobody could be logged in,
// the function has no live row, its position is 0 or the right is missing (with the
// refusal message); 1 for an empty name once logged in; otherwise position + action,
// after writing the operation text and, with dispatch 1, opening the function. A refusal
// names shown when given (a menu that borrows another function's right), else the caption.
int16_t checkPower(const QString& name, int action, int dispatch, const QString& shown = {});

// The road of a guarded menu: the hourglass, and the window takes no input while checkPower
// runs (a login window or a hosted control's modal window included). Answers what
// checkPower answers.
int16_t menuPass(QWidget& window, const QString& name, int action, int dispatch, const QString& shown = {});

// Closing the main window: with somebody logged in, asks "退出: " title " ?" and on OK
// logs the user out (the login record closed). False when the user chose to stay.
bool confirmQuit(const QString& title);

// Looks the function up by name (letter case ignored) or by its caption in the current
// language. Answers its position, name set to the stored name, caption and password
// (only when the function has one); 0 when no live row matches. Throws db::Error when
// the function table cannot be read.
int16_t getModelRight(QString& name, QString& caption, QString& password);

// Sends one operation text to the users control; an empty text closes the login
// record. Failures are ignored.
void writeLog(const QString& text);

// Rows of the table meeting the condition (all when empty), or -1 when the query fails
// or the count does not fit 16 bits. Table and condition are the program's constants.
int16_t getTableCount(const QString& table, const QString& condition);

}  // namespace zkKh
