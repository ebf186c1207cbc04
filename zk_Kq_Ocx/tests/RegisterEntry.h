#pragma once
// The half-day register's entry window opened as a clerk opens it for a month's marks.
#include "db/Connection.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QString>

namespace zk_Kq_Ocx::test {

// The account set's periods start on startDay (SysDay), whether or not it has its row of
// parameters yet.
inline void usePeriodStartDay(int startDay) {
  kq().ThisDay = int16_t(startDay);
  kqConn().execute(QStringLiteral("UPDATE SystemSets SET sysDay = ?"), {startDay});
}

// The entry mode on department 销售 for the month, locked by no earlier marking, the
// periods running from the 25th of the month before.
inline void openRegisterEntry(frmKq2_Record& f, const char* year = "2024", const char* month = "3") {
  usePeriodStartDay(kRegisterStartDay);
  f.ensureLoaded();
  f.optModi_Click();
  f.setLastMarkDate(QDate());
  f.txtYear->setText(QString::fromLatin1(year));
  f.txtMonth->setText(QString::fromLatin1(month));
  f.cobDept->setCurrentIndex(f.cobDept->findText(QStringLiteral("销售")));
  f.cobDept_Click();
}

}  // namespace zk_Kq_Ocx::test
