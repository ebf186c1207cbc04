// The column dictionary: the column settings window and the check of a table's rows.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmTableSet.h"
#include "zk_Brief/mdlTableSet.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using zk_Brief::frmTableSet;
using zk_Brief::record;

// A table with one column of each kind the check maps.
db::TableDecl checkedTable() {
  // There are two text columns so that the mismatch test can give one a row of the right length
  // and the other a row of the wrong one. Only text columns declare a length; for the other kinds
  // the check has to supply its own, as freshRows() shows.
  return {"tCheck",
          {
              {"fCode", db::ColKind::Text, 10, false, {}},
              {"fName", db::ColKind::Text, 30, false, {}},
              {"fMemo", db::ColKind::Memo, 0, false, {}},
              {"fQty", db::ColKind::Integer, 0, false, {}},
              {"fAmount", db::ColKind::Currency, 0, false, {}},
              {"fRate", db::ColKind::Double, 0, false, {}},
              {"fCount", db::ColKind::Long, 0, false, {}},
              {"fDate", db::ColKind::Date, 0, false, {}},
              {"fFlag", db::ColKind::Boolean, 0, false, {}},
          },
          {},
          {}};
}

// Works on any connection, so the server test uses it too. The tables are ensured first because
// the delete needs RptListDetail to exist. An account set can arrive with dictionary rows of its
// own, and they would upset the tests that count or list the whole table.
void prepare(db::Connection& conn) {
  for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn, t);
  db::ensureTable(conn, checkedTable());
  conn.execute("delete from RptListDetail");
}

QStringList dictionary(db::Connection& conn, const QString& table) {
  QStringList out;
  // Both sides are lowered, so rows are found however the engine or the caller spells the table
  // name. The order by FieldID matters because the result is compared with freshRows() position by
  // position.
  db::Recordset rs = conn.open(
      "select FieldID, FieldName, FieldType, FieldDataType, FieldDataLength, FieldSeek, FieldGridWidth, FieldHAlign "
      "from RptListDetail where lower(fTable)=lower(?) order by FieldID",
      {table});
  for (; !rs.EOF_(); rs.MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs.fieldCount(); ++i) cells << rs[i].toString();
    out << cells.join('|');
  }
  return out;
}

// The rows the check writes for tCheck when it has none; names as the engine spells them.
QStringList freshRows(bool lowerNames) {
  // Cells follow the select in dictionary(). For example, "2|fName|0|1|30|1|32|0" is FieldID 2,
  // FieldType 0, data type 1 (text), length 30, FieldSeek 1, grid width 32 and alignment 0. The
  // width is the length plus 2, except for the memo column, which gets 40 and not 257.
  QStringList rows = {"1|fCode|0|1|10|1|12|0",  "2|fName|0|1|30|1|32|0",  "3|fMemo|0|1|255|1|40|0",
                      "4|fQty|0|3|2|1|4|0",     "5|fAmount|0|2|8|1|10|0", "6|fRate|0|2|8|1|10|0",
                      "7|fCount|0|2|4|1|6|0",   "8|fDate|0|0|8|1|10|0",   "9|fFlag|0|1|2|1|4|0"};
  // PostgreSQL folds unquoted names to lower case, so the check reads "fcode" there. Only cell 1
  // holds a name; the numbers are the same on both engines.
  if (lowerNames)
    for (QString& r : rows) {
      QStringList cells = r.split('|');
      cells[1] = cells[1].toLower();
      r = cells.join('|');
    }
  return rows;
}

class TableSetTest : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    prepare(conn());
    // record() is state shared by the whole process, so values left by an earlier test would
    // otherwise show up in this one.
    record() = zk_Brief::BriefRecord{};
    // The control gets the path of the same account set that conn() reads, so a test can save
    // through the window and look at the result in SQL.
    control_.setMyDataPath(accountSet_.path());
    control_.setPassword(db::accountSetPassword());
  }
  // Every row gets FieldID 1, so a test that depends on numbering must set the number itself
  // afterwards.
  void addRow(const QString& table, const QString& field, int type, int length) {
    conn().execute("insert into RptListDetail (fTable, FieldName, FieldID, FieldDataType, FieldDataLength) "
                   "values (?, ?, 1, ?, ?)",
                   {table, field, type, length});
  }
  testing::UiDriver ui_;
  zk_Brief::zkBrief control_;
};

TEST_F(TableSetTest, CheckInsertsOneRowPerColumnOfATableWithoutRows) {
  // The callback is the question put to the user, and its result is the answer. Here a mere call
  // is a failure, because missing rows are to be added without asking.
  const int inserted = zk_Brief::checkTableColumns(conn(), "tCheck", 0, [](const zk_Brief::ColumnFinding&) {
    ADD_FAILURE() << "no question for new rows";
    return false;
  });
  EXPECT_EQ(inserted, 9);
  EXPECT_EQ(dictionary(conn(), "tCheck"), freshRows(false));
  // A second check finds every row, whatever the letter case.
  EXPECT_EQ(zk_Brief::checkTableColumns(conn(), "TCHECK", 0, [](const zk_Brief::ColumnFinding&) { return false; }), 0);
}

TEST_F(TableSetTest, CheckAsksAboutDifferingRowsAndCorrectsOnYes) {
  addRow("tCheck", "fCode", zk_Brief::kTypeMenu, 10);    // pick list of the right length: no question
  addRow("tCheck", "fName", zk_Brief::kTypeMenu, 20);    // wrong length: asked, stays a pick list
  addRow("tCheck", "fMemo", zk_Brief::kTypeText, 99);    // long text: length never compared
  addRow("tCheck", "fAmount", zk_Brief::kTypeText, 8);   // number stored as text
  addRow("tCheck", "fRate", zk_Brief::kTypeCheckBox, 8); // answered No
  addRow("tCheck", "gone", zk_Brief::kTypeText, 5);      // no such column: left alone
  // New rows are numbered on from the highest FieldID, even when that row's column no longer
  // exists. With 4 here, fQty, fCount, fDate and fFlag get 5, 6, 7 and 8.
  conn().execute("update RptListDetail set FieldID = 4 where FieldName = 'gone'");

  QStringList asked;
  const int inserted = zk_Brief::checkTableColumns(conn(), "tCheck", 0, [&](const zk_Brief::ColumnFinding& f) {
    asked << f.question;
    return f.column != "fRate";
  });
  // Questions come in the table's column order and show old→new. A wrong length alone names the
  // lengths (20→30), while a wrong type names the types.
  EXPECT_EQ(asked, (QStringList{"tCheck字段 [fName] 长度不符: \r20→30", "tCheck字段 [fAmount] 类型不符: \r字符型→数值型",
                                "tCheck字段 [fRate] 类型不符: \r10→数值型"}));
  EXPECT_EQ(inserted, 4);  // fQty, fCount, fDate, fFlag
  db::Recordset rs = conn().open(
      "select FieldName, FieldDataType, FieldDataLength, FieldID from RptListDetail order by FieldName");
  QStringList rows;
  for (; !rs.EOF_(); rs.MoveNext()) rows << rs[0].toString() + '|' + rs[1].toString() + '|' + rs[2].toString() + '|' + rs[3].toString();
  // fName gets length 30 but keeps type 8, the pick list. fAmount changes from type 1 to 2. fRate
  // was refused and keeps 10, and fMemo keeps its length of 99. Corrected rows keep their FieldID
  // and are not part of the returned count.
  EXPECT_EQ(rows, (QStringList{"fAmount|2|8|1", "fCode|8|10|1", "fCount|2|4|6", "fDate|0|8|7", "fFlag|1|2|8",
                               "fMemo|1|99|1", "fName|8|30|1", "fQty|3|2|5", "fRate|10|8|1", "gone|1|5|4"}));
}

// Dates are kept as text: a text column the dictionary marks as a date is no mismatch.
TEST_F(TableSetTest, ADateInATextColumnIsNoMismatch) {
  addRow("tCheck", "fMemo", zk_Brief::kTypeDate, 99);
  QStringList asked;
  // Answering yes to everything makes a wrong question show twice: in the list, and as a changed
  // type in the row read back below.
  zk_Brief::checkTableColumns(conn(), "tCheck", 0, [&](const zk_Brief::ColumnFinding& f) {
    asked << f.question;
    return true;
  });
  EXPECT_EQ(asked, QStringList{});
  db::Recordset rs = conn().open("select FieldDataType from RptListDetail where FieldName = 'fMemo'");
  EXPECT_EQ(rs[0].toLong(), zk_Brief::kTypeDate);
}

// This does not use TableSetTest, whose SetUp empties the dictionary: the rows the account set is
// created with are the very thing tested.
TEST(TableSetFresh, AFreshAccountSetPassesItsOwnCheckSilently) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  db::Connection& conn = set.conn();
  QStringList tables;
  // The names are collected before any check runs, so no recordset is open on RptListDetail while
  // the check may be inserting into it.
  for (db::Recordset rs = conn.open("select distinct fTable from RptListDetail"); !rs.EOF_(); rs.MoveNext())
    tables << rs[0].toString();
  // Without this, an empty dictionary would skip the loop and pass with nothing checked.
  ASSERT_FALSE(tables.isEmpty());
  for (const QString& table : tables) {
    // The dictionary may describe names that have no table in the database; there are no columns
    // to compare for those.
    if (!conn.dialect().tableExists(conn, table)) continue;
    zk_Brief::checkTableColumns(conn, table, 0, [&](const zk_Brief::ColumnFinding& f) {
      ADD_FAILURE() << table.toStdString() << ": " << f.question.toStdString();
      return false;
    });
  }
}

TEST_F(TableSetTest, CheckRefusesATableNameThatIsNoPlainName) {
  // The callback would agree to anything, so the refusal must come from the name itself.
  EXPECT_THROW(zk_Brief::checkTableColumns(conn(), "tCheck; drop table Brief", 0,
                                           [](const zk_Brief::ColumnFinding&) { return true; }),
               db::Error);
  EXPECT_TRUE(conn().dialect().tableExists(conn(), "Brief"));
}

TEST(TableSetPg, CheckAndLookupsWorkOnTheServerToo) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  prepare(pg.conn());
  EXPECT_EQ(zk_Brief::checkTableColumns(pg.conn(), "tCheck", 1, [](const zk_Brief::ColumnFinding&) { return false; }),
            9);
  EXPECT_EQ(dictionary(pg.conn(), "tCheck"), freshRows(true));
  // The rows were stored in lower case by the call for "tCheck"; a count of 0 shows that they are
  // recognised and not added again.
  EXPECT_EQ(zk_Brief::checkTableColumns(pg.conn(), "tcheck", 1, [](const zk_Brief::ColumnFinding&) { return false; }),
            0);
  zk_Brief::FieldSettings s = *zk_Brief::readFieldSettings(pg.conn(), "TCHECK", "FCODE", 1);
  EXPECT_EQ(s.caption, "fcode");  // no caption yet: the column name
  s.caption = "編號";
  // The mixed-case names must reach the row stored as "fcode". Reading it back with yet another
  // spelling proves that one row was updated.
  EXPECT_TRUE(zk_Brief::writeFieldSettings(pg.conn(), "tCheck", "fCode", 1, s));
  EXPECT_EQ(zk_Brief::readFieldSettings(pg.conn(), "tcheck", "fcode", 1)->caption, "編號");
}

// --- the window

class TableSetWindow : public TableSetTest {
 protected:
  void SetUp() override {
    // The base SetUp must run first, since it empties the dictionary and would delete the rows
    // inserted here.
    TableSetTest::SetUp();
    // One row for each case the window treats differently: a number with decimals and a formula, a
    // pick list (type 8) with code list 1002, and a check box (type 10) with FieldType 2.
    conn().execute(
        "insert into RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, FieldName_2, FieldType, "
        "FieldSelected, FieldBriefType, FieldSeek, FieldDataType, FieldDataLength, FieldDataDeci, FieldGridWidth, "
        "FieldHAlign, FieldFormula) values "
        "('tList', 'fAmount', 3, '金额', '金額', 'Amount', 0, 1, '', 1, 2, 8, 2, 12, 1, 'A+B'), "
        "('tList', 'fPosi', 4, '职务', '職務', 'Position', 0, 1, '1002', 0, 8, 20, 0, 10, 0, ''), "
        "('tList', 'fFlag', 5, '标记', '標記', 'Flag', 2, 1, '', 0, 10, 2, 0, 6, 2, '')");
    control_.setMyTable("tList");
  }
  QString cell(const QString& field, const QString& column) {
    // A column name cannot be bound to a ?, so it is joined into the text; pass literal names
    // only. The lookup ignores the table, which works while field names are unique across the
    // rows.
    return conn().open("select " + column + " from RptListDetail where FieldName=?", {field})[0].toString();
  }
};

TEST_F(TableSetWindow, LoadsARowAndSavesItOnOK) {
  control_.setMyField("fAmount");
  control_.setPassOK(1);
  // The answer and the window handler are set up before setAction(0), because that call returns
  // only after the window has closed.
  ui_.answer(ui::vbOK);
  ui_.onModal<frmTableSet>([](frmTableSet& f) {
    EXPECT_EQ(f.windowTitle(), "表栏设置");
    EXPECT_EQ(f.Text1->text(), "金额");
    EXPECT_EQ(f.Text2->text(), "Amount");
    EXPECT_EQ(f.txtSerialID->text(), "3");
    EXPECT_TRUE(f.optDataType[zk_Brief::kTypeNumber]->isChecked());
    EXPECT_FALSE(f.optDataType[zk_Brief::kTypeText]->isEnabled());  // numbers never change type here
    EXPECT_TRUE(f.optPosi[1]->isChecked());
    EXPECT_TRUE(f.txtDeci->isEnabled());
    EXPECT_TRUE(f.chkFormula->isChecked());
    EXPECT_EQ(f.txtFormula->text(), "A+B");
    EXPECT_TRUE(f.chkSeek->isChecked());
    EXPECT_TRUE(f.cmdOK->isEnabled());

    f.selectTableType(1);  // a header field has no formula
    EXPECT_EQ(f.txtFormula->text(), "");
    EXPECT_FALSE(f.chkFormula->isEnabled());
    f.selectTableType(0);  // ... and a list column gets it back
    EXPECT_EQ(f.txtFormula->text(), "A+B");
    f.chkFormula->setChecked(true);

    f.txtSerialID->setText("5");
    f.Text1->setText("总额");
    f.txtWidth->setText("15");
    f.cmdOK_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"是否保存上述表栏设置 ?"});
  EXPECT_EQ(control_.PassOK(), 1);
  EXPECT_EQ(cell("fAmount", "FieldID"), "5");
  EXPECT_EQ(cell("fAmount", "FieldName_0"), "总额");
  EXPECT_EQ(cell("fAmount", "FieldName_1"), "金額");  // the other language is never written
  EXPECT_EQ(cell("fAmount", "FieldGridWidth"), "15");
  EXPECT_EQ(cell("fAmount", "FieldFormula"), "A+B");
  // The confirmed values outlast the window.
  EXPECT_EQ(control_.fieldName1(), "总额");
  EXPECT_EQ(control_.gridWidth(), 15);
  EXPECT_EQ(control_.DataDeci(), 2);
  EXPECT_EQ(control_.Formula(), "A+B");
  EXPECT_EQ(control_.hAlign(), 1);
}

TEST_F(TableSetWindow, APickListSwitchedToTextAndBackKeepsItsCodeList) {
  control_.setMyField("fPosi");
  control_.setPassOK(1);
  ui_.answer(ui::vbOK);
  ui_.onModal<frmTableSet>([](frmTableSet& f) {
    EXPECT_EQ(f.txtListCode->text(), "1002");
    EXPECT_TRUE(f.cmdListDetail->isEnabled());
    f.selectDataType(zk_Brief::kTypeText);
    EXPECT_EQ(f.txtListCode->text(), "");
    EXPECT_FALSE(f.txtListCode->isEnabled());
    EXPECT_FALSE(f.cmdListDetail->isEnabled());
    f.selectDataType(zk_Brief::kTypeMenu);
    EXPECT_EQ(f.txtListCode->text(), "1002");
    // Ending on text shows that the remembered 1002 serves only the open window: the save stores
    // type 1 and an empty FieldBriefType.
    f.selectDataType(zk_Brief::kTypeText);
    f.cmdOK_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(cell("fPosi", "FieldDataType"), "1");
  EXPECT_EQ(cell("fPosi", "FieldBriefType"), "");
}

TEST_F(TableSetWindow, ACheckBoxColumnOpensAsTextAndIsStoredAsText) {
  control_.setMyField("fFlag");
  control_.setPassOK(1);
  ui_.answer(ui::vbOK);
  ui_.onModal<frmTableSet>([](frmTableSet& f) {
    EXPECT_TRUE(f.optDataType[zk_Brief::kTypeText]->isChecked());
    EXPECT_TRUE(f.optTableType[2]->isChecked());
    // Nothing is edited, yet confirming turns the stored type 10 into 1. FieldType stays 2.
    f.cmdOK_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(cell("fFlag", "FieldDataType"), "1");
  EXPECT_EQ(cell("fFlag", "FieldType"), "2");
}

TEST_F(TableSetWindow, WithoutPassOKTheWindowOnlyCancels) {
  control_.setMyField("fAmount");
  control_.setPassOK(0);
  ui_.onModal<frmTableSet>([](frmTableSet& f) {
    EXPECT_FALSE(f.cmdOK->isEnabled());
    // The caption is changed before cancelling, so the old caption in the table proves that
    // nothing was written.
    f.Text1->setText("x");
    f.cmdQuit_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(control_.PassOK(), 0);
  EXPECT_EQ(cell("fAmount", "FieldName_0"), "金额");
}

TEST_F(TableSetWindow, FieldPutsFillTheWindowBeforeItOpens) {
  control_.setMyField("fAmount");
  control_.setPassOK(1);
  control_.setFieldName1("合计");
  // The stored alignment is 1, so the 0 expected below shows that this put replaces the value,
  // while the next one leaves that 0 alone.
  control_.setHAlign(7);   // out of range: left
  control_.setH_align(7);  // out of range: ignored
  control_.setDataDeci(4);
  // An empty formula counts as a value that was put: it replaces the stored 'A+B' and does not
  // fall back to it.
  control_.setFormula("");
  ui_.answer(ui::vbOK);
  ui_.onModal<frmTableSet>([](frmTableSet& f) {
    EXPECT_EQ(f.Text1->text(), "合计");
    EXPECT_TRUE(f.optPosi[0]->isChecked());
    EXPECT_FALSE(f.chkFormula->isChecked());
    f.cmdOK_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(cell("fAmount", "FieldName_0"), "合计");
  EXPECT_EQ(cell("fAmount", "FieldHAlign"), "0");
  EXPECT_EQ(cell("fAmount", "FieldDataDeci"), "4");
  EXPECT_EQ(cell("fAmount", "FieldFormula"), "");
}

TEST_F(TableSetWindow, ARowThatIsMissingLoadsAndSavesNothingButOKStillAnswers) {
  control_.setMyField("nothing");
  control_.setPassOK(1);
  ui_.answer(ui::vbOK);
  ui_.onModal<frmTableSet>([](frmTableSet& f) {
    EXPECT_EQ(f.Text1->text(), "");
    f.cmdOK_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(control_.PassOK(), 1);
  // Still the three rows from SetUp: saving updates an existing row and never inserts one for an
  // unknown field.
  EXPECT_EQ(conn().open("select count(*) from RptListDetail")[0].toLong(), 3);
}

TEST_F(TableSetWindow, TheWindowsCheckEndsWithItsMessage) {
  control_.setMyField("fAmount");
  frmTableSet f;
  f.ensureLoaded();
  ui_.answer(ui::vbOK);
  // The table checked is the argument, not the control's MyTable. tCheck has no rows yet, so all
  // nine are added without a question and the one queued answer goes to the closing message.
  f.checkTableColumns("tCheck");
  EXPECT_EQ(ui_.shownTexts(), QStringList{"tCheck:表格数据检验完毕!"});
  EXPECT_EQ(dictionary(conn(), "tCheck").size(), 9);
  f.unload();
}

TEST_F(TableSetWindow, SettingsWindowPicture) {
  control_.setMyField("fAmount");
  control_.setPassOK(1);
  frmTableSet f;
  f.ensureLoaded();
  // The picture is left in the working directory of the test run.
  const QString path = QDir::currentPath() + "/frmTableSet.png";
  EXPECT_TRUE(testing::grabPng(f, path)) << path.toStdString();
  f.unload();
}

}  // namespace
