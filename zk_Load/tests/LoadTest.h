#pragma once
// Tests of the import/export library: their own settings folder, a UI driver answering
// every box, and the library's values pointed at a fresh account set with a few cards.
#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zk_Load/LoadState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Load::test {

class LoadTest : public ::testing::Test {
 protected:
  LoadTest() {
    testing::ensureApplication();
    LoadState& s = state();
    s = LoadState();
    s.UserPath = set_.path();
    s.Password = db::accountSetPassword();
    s.PowerPath = dir_.filePath(QStringLiteral("prog"));
    s.CompName = QStringLiteral("某公司");
  }
  ~LoadTest() override { closeConn(); }

  db::Connection& conn() { return set_.conn(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

  // Demo cards, every kind of value: quotes, commas and a line break in text, Chinese,
  // Null, a date with and without time, an amount, a long note.
  void addDemoCards() {
    const QString sql = QStringLiteral(
        "INSERT INTO cards (fID, BoxID, CompCode, CompDate, name, compname, telphone, others, detail, "
        "toprint, Birthday, fMoneyA, fType0) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    conn().execute(sql, {1, 1, QStringLiteral("A001"), QDate(2020, 3, 4), QStringLiteral("张三"),
                         QStringLiteral("北京\"星光\"公司, 分部"), QStringLiteral("010-1234"),
                         QStringLiteral("第一行\r\n第二行"), QString(4000, QChar(0x6587)), 1,
                         QDateTime(QDate(1980, 1, 2), QTime(8, 30, 5)), 1234.5, 3});
    conn().execute(sql, {2, 1, QStringLiteral("A002"), vb::Variant::null(), QStringLiteral("李四"),
                         QStringLiteral("上海公司"), vb::Variant::null(), QString(), vb::Variant::null(), 1,
                         vb::Variant::null(), vb::Variant::null(), vb::Variant::null()});
    conn().execute(sql, {3, 2, QStringLiteral("B001"), vb::Variant::null(), QStringLiteral("王五"),
                         QStringLiteral("未选公司"), vb::Variant::null(), QString(), vb::Variant::null(), 0,
                         vb::Variant::null(), -0.25, vb::Variant::null()});
  }

  testing::TempSettings settings_;
  testing::AccountSetFixture set_;
  testing::UiDriver ui_;
  QTemporaryDir dir_;
};

}  // namespace zk_Load::test
