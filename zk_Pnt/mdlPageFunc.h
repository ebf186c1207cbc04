#pragma once
// Page functions: placeholders in braces in the page-head and page-foot lines, replaced by
// the company, account set, task, operator, date, time, page number or a caller's function.
#include <QDateTime>
#include <QString>
#include <functional>

namespace zk_Pnt {

// The text with every "{...}" replaced by expandPageFunctions of what stands inside.
QString expandPageText(const QString& text);
// The value of one expression (key, or key "," width). A value is padded with blanks to
// width bytes, or cut to it when longer; an unknown key gives the expression itself.
QString expandPageFunctions(const QString& expression);

// The clock the date and time functions read; tests set a fixed one (empty: the real one).
void setPageClock(std::function<QDateTime()> clock);

}  // namespace zk_Pnt
