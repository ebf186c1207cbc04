#pragma once
// The punch-file import on the database: the file layout of tKq_Data_InputSet, the clocks
// to choose from, and the save of the matched punches into tKq_Data. Everything runs on
// kqConn and throws db::Error when a statement fails.
#include "zk_Kq_Ocx/mdlKqImportFormat.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zk_Kq_Ocx {

struct LayoutRow {
  QString name, key, timeSet;
  int begin = 0, end = 0, sequence = 0;
};
// The layout rows by field number.
std::vector<LayoutRow> loadFileLayout();
// Writes positions and field numbers of each row by its key, the date format on the
// "fdate" row and the time format on the "ftime1" row, in one transaction.
void saveFileLayout(const std::vector<LayoutRow>& rows, const QString& dateFormat, const QString& timeFormat);

// "code<TAB>location" of every clock, the code read as a number.
QStringList clockChoices();

struct SavedPunch {
  QString code;
  QDate date;
  QString time, shift;
};
// In one transaction: deletes every punch of each (employee, day) of the list once, then
// inserts the list's punches as waiting under the operator's name, each shift item cut to
// its column's 10 bytes.
void savePunches(const std::vector<SavedPunch>& punches, const QString& userName);

}  // namespace zk_Kq_Ocx
