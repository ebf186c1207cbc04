// The clock model settings in tKq_Rule and the clock register tKq_Machine with its two
// styles.
#include "KqTest.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqMachineSelect.h"
#include "zk_Kq_Ocx/frmKqMachineSet.h"
#include "zk_Kq_Ocx/mdlKqClock.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Each test starts with both tables empty, so an expected string describes a whole table and a
// stray row shows up as a difference. The tests call the window handlers directly and then read
// the result back with rule() and machines().
class Clocks : public testing::AccountSetTest {
 protected:
  Clocks() {
    testing::ensureApplication();
    makeTables(conn());
    setKqConnection(accountSet_.connection());
    conn().execute("DELETE FROM tKq_Rule");
    conn().execute("DELETE FROM tKq_Machine");
  }
  // Gives "type/mode/length" for each row, joined by ';'. A second row would read "0/0/6;0/0/6"
  // and fail the comparison, and an empty table gives "".
  QString rule() {
    db::Recordset rs = conn().open("SELECT fMachineType, fKqIDMode, fKqIDLenth FROM tKq_Rule");
    QStringList rows;
    for (; !rs.EOF_(); rs.MoveNext())
      rows << QStringLiteral("%1/%2/%3").arg(rs[0].toString(), rs[1].toString(), rs[2].toString());
    return rows.join(';');
  }
  QString machines() {
    // The sort keeps the string independent of insert order; a clock with an empty fMachineID
    // comes first, as ",,,0,0,0,0,0".
    db::Recordset rs = conn().open(
        "SELECT fMachineID, fcode, fLocation, fPortComm, fPortRate, fPortData, fPortOdd, fPortStop FROM tKq_Machine"
        " ORDER BY fMachineID");
    QStringList rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList cells;
      // The 8 has to match the number of columns in the SELECT above.
      for (int i = 0; i < 8; ++i) cells << rs[i].toString();
      rows << cells.join(',');
    }
    return rows.join(';');
  }
  QStringList gridColumn1(grid::Grid& g) {
    QStringList ids;
    // Row 0 holds the headings, so the data runs from 1 to MaxRows() and an empty grid gives an
    // empty list.
    for (int r = 1; r <= g.MaxRows(); ++r) ids << g.GetText(1, r);
    return ids;
  }
  ScopedRecord record_;
};

TEST_F(Clocks, ModelWindowOpensEmptyAndSavesOneRow) {
  testing::UiDriver ui;
  // The first window finds no row and the second finds the one just saved. A single "0/0/6" at the
  // end shows that the second save replaced the row instead of adding another.
  for (int round = 0; round < 2; ++round) {
    frmKqMachineSelect f;
    f.ensureLoaded();
    if (round == 0) {
      // The model box stays blank without a stored row, yet saving it that way writes 0 as
      // fMachineType.
      EXPECT_EQ(f.CboModeType->currentText(), "");
      EXPECT_EQ(f.CboType->currentText(), "普通模式");
      EXPECT_EQ(f.CboLen->currentText(), "6");
    }
    ui.answer(ui::vbOK);
    f.cmdSave_Click();
  }
  EXPECT_EQ(ui.shownTexts(), (QStringList{"数据保存完毕!", "数据保存完毕!"}));
  EXPECT_EQ(rule(), "0/0/6");
}

TEST_F(Clocks, ModelWindowShowsStoredValues) {
  // The first three strings are the stored numbers, with "" for null. shown is the text of the
  // three boxes after loading, and saved is the row after a save that touched nothing.
  struct Case {
    const char* type;
    const char* mode;
    const char* length;
    const char* shown;
    const char* saved;
  };
  // Model 0 shows as blank, a stored length of 12 falls back to 6, nulls behave like 0/0/6, and
  // 9.6 is rounded to 10. Since the save writes what the boxes show, the stored row changes in the
  // same way.
  const Case cases[] = {
      {"1", "1", "8", "JBC2000E型/注册模式/8", "1/1/8"},
      {"0", "0", "12", "/普通模式/6", "0/0/6"},
      {"", "", "", "/普通模式/6", "0/0/6"},
      {"1", "0", "9.6", "JBC2000E型/普通模式/10", "1/0/10"},
  };
  testing::UiDriver ui;
  for (const Case& c : cases) {
    conn().execute("DELETE FROM tKq_Rule");
    auto num = [](const char* t) { return *t ? vb::Variant(QString::fromLatin1(t).toDouble()) : vb::Variant::null(); };
    conn().execute("INSERT INTO tKq_Rule (fMachineType, fKqIDMode, fKqIDLenth) VALUES (?, ?, ?)",
                   {num(c.type), num(c.mode), num(c.length)});
    frmKqMachineSelect f;
    f.ensureLoaded();
    EXPECT_EQ(QStringList({f.CboModeType->currentText(), f.CboType->currentText(), f.CboLen->currentText()}).join('/'),
              QString::fromUtf8(c.shown));
    ui.answer(ui::vbOK);
    f.cmdSave_Click();
    EXPECT_EQ(rule(), QString::fromLatin1(c.saved));
  }
}

TEST_F(Clocks, SettingsStyleShowsAndStoresPortPositions) {
  testing::UiDriver ui;
  {
    // Empty register: the first entries, and a save of no clock stores and says nothing.
    frmKqMachineSet f;
    // style has to be set before ensureLoaded, because loading already decides by it which
    // controls are hidden.
    f.style = 1;
    f.ensureLoaded();
    EXPECT_EQ(f.Grid1->MaxRows(), 0);
    EXPECT_EQ(QStringList({f.CboCom->currentText(), f.CboRate->currentText(), f.CboDataLoca->currentText(),
                           f.CboCheck->currentText(), f.Cbohalt->currentText()}),
              (QStringList{"COM1", "1200", "4", "偶校验", "1"}));
    EXPECT_TRUE(f.CmdAdd->isHidden());
    f.CmdSave1_Click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(machines(), "");
  }
  // The port columns hold list positions counted from 0, not the values themselves: A1 with
  // fPortComm 1 shows COM2, and B2 with all zeros shows the first entry of each list.
  conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation, fPortComm, fPortRate, fPortData, fPortOdd,"
                 " fPortStop) VALUES ('A1', '1', '门口', 1, 2, 3, 4, 2), ('B2', '2', '后门', 0, 0, 0, 0, 0)");
  frmKqMachineSet f;
  f.style = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.CboCom->currentText(), "COM2");  // the first clock's
  f.Grid1_Click(1, 0);                         // the header row: nothing
  EXPECT_EQ(f.CboCom->currentText(), "COM2");
  // The handler is called directly, so the test moves the active cell itself, as a real click
  // would.
  f.Grid1->SetActiveCell(1, 2);
  f.Grid1_Click(1, 2);
  EXPECT_EQ(f.CboCom->currentText(), "COM1");
  EXPECT_EQ(f.Cbohalt->currentText(), "1");
  // 9600 is position 3, 无 is 2 and 8 is 4. The port and stop bits stay at 0, so B2 ends as
  // 0,3,4,2,0 while A1 keeps its row.
  f.CboRate->setCurrentText("9600");
  f.CboCheck->setCurrentText("无");
  f.CboDataLoca->setCurrentText("8");
  ui.answer(ui::vbOK);
  f.CmdSave1_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"数据存盘完毕！"});
  EXPECT_EQ(machines(), "A1,1,门口,1,2,3,4,2;B2,2,后门,0,3,4,2,0");
}

TEST_F(Clocks, RegisterAddsUpdatesAndDeletesByFactoryNumber) {
  conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation, fPortComm, fPortRate, fPortData, fPortOdd,"
                 " fPortStop) VALUES ('A1', '1', '门口', 1, 3, 4, 2, 0), ('B2', '2', '后门', 0, 0, 0, 0, 0),"
                 " ('', '', '', 0, 0, 0, 0, 0), ('C3', '3', '', 0, 0, 0, 0, 0)");
  testing::UiDriver ui;
  frmKqMachineSet f;
  f.ensureLoaded();
  EXPECT_TRUE(f.Frame2->isHidden());
  EXPECT_EQ(gridColumn1(*f.Grid1), (QStringList{"A1", "B2", "C3"}));  // the empty row is left out
  EXPECT_EQ(f.Grid1->operationMode(), grid::Grid::RowMode);
  f.Grid1_Click(1, 1);  // style 0: a click changes nothing

  // An existing factory number takes the new code and place and keeps its ports.
  f.CmdAdd_Click();
  EXPECT_FALSE(f.CmdAdd->isEnabled());
  EXPECT_FALSE(f.CmdSave2->isHidden());
  EXPECT_FALSE(f.Grid1->Lock(1, 1));
  EXPECT_TRUE(f.Grid1->ColHidden(4));
  // This save raises no message either: the check of the shown texts further down would otherwise
  // find an extra one.
  f.CmdSave2_Click();  // no factory number yet: the add stays open
  EXPECT_FALSE(f.CmdSave2->isHidden());
  // The new row is row 1 of the grid. A1 already exists, so the save must update its code and
  // place and leave its ports at 1,3,4,2,0 instead of adding a second A1.
  f.Grid1->SetText(1, 1, "A1");
  f.Grid1->SetText(2, 1, "9");
  f.Grid1->SetText(3, 1, "大厅");
  ui.answer(ui::vbOK);
  f.CmdSave2_Click();
  EXPECT_TRUE(f.CmdSave2->isHidden());
  EXPECT_TRUE(f.CmdAdd->isEnabled());
  EXPECT_TRUE(f.Grid1->Lock(1, 1));

  f.CmdAdd_Click();
  // The apostrophe checks that the number reaches the table unchanged by SQL quoting. Code and
  // place are left empty, and the ports of a new clock start at 0.
  f.Grid1->SetText(1, 1, "D'4");
  ui.answer(ui::vbOK);
  f.CmdSave2_Click();
  EXPECT_EQ(machines(), ",,,0,0,0,0,0;A1,9,大厅,1,3,4,2,0;B2,2,后门,0,0,0,0,0;C3,3,,0,0,0,0,0;D'4,,,0,0,0,0,0");
  EXPECT_EQ(gridColumn1(*f.Grid1), (QStringList{"A1", "B2", "C3", "D'4"}));

  // Delete asks first; the grid loses the row, the others keep their place.
  f.Grid1->SetActiveCell(1, 2);
  ui.answer(ui::vbCancel);
  f.CmdDel_Click();
  EXPECT_EQ(gridColumn1(*f.Grid1).size(), 4);
  f.Grid1->SetActiveCell(1, 2);
  ui.answer(ui::vbOK);
  f.CmdDel_Click();
  // mid(2) skips the messages of the two completed saves and leaves the question asked before each
  // delete, the cancelled one included.
  EXPECT_EQ(ui.shownTexts().mid(2), (QStringList{"删除刷卡机: 编号 B2 ?", "删除刷卡机: 编号 B2 ?"}));
  EXPECT_EQ(gridColumn1(*f.Grid1), (QStringList{"A1", "C3", "D'4"}));
  EXPECT_EQ(machines(), ",,,0,0,0,0,0;A1,9,大厅,1,3,4,2,0;C3,3,,0,0,0,0,0;D'4,,,0,0,0,0,0");
}

// Another clock clicked replaces the picks shown: asked first; 取消 keeps them on their
// clock, 否 drops them, 是 stores them for the clock they were picked for, not the one clicked.
TEST_F(Clocks, AnotherClockClickedAsksFirstAndYesStoresThePicksOfTheClockShown) {
  testing::UiDriver ui;
  const struct {
    int answer;
    const char* shown;   // CboCom afterwards
    const char* stored;  // the two clocks afterwards
  } cases[] = {{ui::vbCancel, "COM4", "A1,1,门口,1,2,3,4,2;B2,2,后门,0,0,0,0,0"},
               {ui::vbNo, "COM1", "A1,1,门口,1,2,3,4,2;B2,2,后门,0,0,0,0,0"},
               {ui::vbYes, "COM1", "A1,1,门口,3,2,3,4,2;B2,2,后门,0,0,0,0,0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    conn().execute("DELETE FROM tKq_Machine");
    conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation, fPortComm, fPortRate, fPortData, fPortOdd,"
                   " fPortStop) VALUES ('A1', '1', '门口', 1, 2, 3, 4, 2), ('B2', '2', '后门', 0, 0, 0, 0, 0)");
    frmKqMachineSet f;
    f.style = 1;
    f.ensureLoaded();
    f.CboCom->setCurrentText("COM4");
    f.setInputTyped();  // as the pick does
    // The driver lives through all the cases and its list keeps growing, so the question of this
    // round is found at the index where the list ended before the click.
    const qsizetype before = ui.shownTexts().size();
    ui.answer(c.answer);
    // Only 是 goes on to a save with its own closing message, so only that case needs a second
    // answer.
    if (c.answer == ui::vbYes) ui.answer(ui::vbOK);
    // The active cell is already on B2 when the handler runs; after 取消 it has to be back on row 1.
    f.Grid1->SetActiveCell(1, 2);
    f.Grid1_Click(1, 2);
    ASSERT_GT(ui.shownTexts().size(), before);
    EXPECT_EQ(ui.shownTexts()[before], "是否保存?");
    EXPECT_EQ(f.CboCom->currentText(), c.shown);
    EXPECT_EQ(f.Grid1->ActiveRow(), c.answer == ui::vbCancel ? 1 : 2);
    // COM4 is position 3, so 是 changes fPortComm of A1 from 1 to 3 and leaves B2 alone.
    EXPECT_EQ(machines(), c.stored);
    EXPECT_EQ(f.hasUnsavedInput(), c.answer == ui::vbCancel);
    // After 取消 the picks still count as unsaved; this lets the window go out of scope with nothing
    // pending.
    f.setInputSaved();
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
