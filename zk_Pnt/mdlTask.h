#pragma once
// The print-task store: tPntSet rows read into and written from the in-memory task
// settings, and the page lines of a task in tPntSetDetail. All on the request's connection;
// task names and categories are bound as parameters.
#include <QString>

namespace zk_Pnt {

// readPrintTask, then readPageRows. Database errors reach the caller.
void loadPrintTask();
// The task myName (or the first of TableType, which then becomes myName) into memory, or
// the defaults; adds ColField and fTabType to an old tPntSet.
void readPrintTask();
// Gives the current task its two default head lines when it has none.
void readPageRows();
// Writes the in-memory settings as the current task's row, inserting it when missing.
void savePrintTask();
// The page-sum column list from a ColField text; joined back with ",".
void parseSumColumns(const QString& text);
QString joinSumColumns();

}  // namespace zk_Pnt
