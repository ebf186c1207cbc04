// The settings window: the settings row, the bill types and their numbering patterns, on
// both engines.
#include "VudTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "zk_Vud_Ocx/zkVud.h"
#include "grid/Grid.h"
#include "shared/AutoNo.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmSystem.h"
#include "zk_Vud_Ocx/mdlVudSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

// Checks the numbering pattern rule by itself, then the settings window on both engines, and last
// the control's way into that window. The window fixture makes the tables, hands its connection to
// the library and opens windows on it; tests call the window's handlers directly or send key
// events, then read the saved rows back by SQL. Message boxes take their answers from a queue, so
// every answer has to be queued before the call that asks for it.
const QString kRules = noPatternRules();

TEST(NoPattern, RuleTakesThreeUpperCaseXAndRefusesWildcards) {
  // Three X are the minimum, not the exact count: YYYYMMDDRKXX has two and fails, YYYYMMWLXXXXX
  // has five and passes. Square brackets are allowed, while underscore, quote, star, hash and
  // percent are not.
  const std::pair<const char*, bool> cases[] = {
      {"YYYYMMDD-RXXX", true}, {"YYYYMMDDRKXXX", true}, {"YYYYMMWLXXXXX", true}, {"[R]XXX", true},
      {"YYYYMMDDRKXX", false}, {"YYYYMMDDRKxxx", false}, {"YYYYMMDD_RXXX", false}, {"R'XXX", false},
      {"R*XXX", false},        {"R#XXX", false},        {"R%XXX", false},        {"", false},
  };
  for (const auto& [pattern, valid] : cases) EXPECT_EQ(isNoPatternValid(pattern), valid) << pattern;
  EXPECT_TRUE(kRules.startsWith(" [自动单号]设定--规则如下：\n\n 1、"));
  EXPECT_TRUE(kRules.endsWith("！\n\n    举例说明，[入库单]也可以设定为：YYYYMMDD-RXXX (共13位数)"));
}

// Handling one event can post another, such as a focus change after an editor opens, so the queue
// is run several times.
void pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class SystemWindow : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // When the base set-up skipped or failed there may be no connection to use, so no table is
    // made.
    if (IsSkipped() || HasFatalFailure()) return;
    ::testing::ensureApplication();
    makeTables(conn());
    conn().execute("CREATE TABLE RptListDetail (fTable VARCHAR(50), FieldName VARCHAR(50), FieldDataDeci INTEGER)");
    // Only the first two names are price fields of the product table. The other two, and the
    // warehouse row below with a price field's name, are there to show that the decimals update
    // leaves them alone.
    for (const char* field : {"fCpPrice0", "fCpPrice3", "fCpName", "xfCpPrice"})
      conn().execute("INSERT INTO RptListDetail (fTable, FieldName, FieldDataDeci) VALUES ('tVUD_Cp', ?, 4)", {field});
    conn().execute("INSERT INTO RptListDetail (fTable, FieldName, FieldDataDeci) VALUES ('tVUD_Ck', 'fCpPrice0', 4)");
    setVudConnection(conn_);
  }

  // Loads the window without showing it, so tests that need keyboard focus have to show it
  // themselves.
  std::unique_ptr<frmSystem> open() {
    auto f = std::make_unique<frmSystem>();
    f->load();
    return f;
  }
  // Takes the text that follows FROM, so a WHERE clause can come along with the table name.
  long count(const QString& sql, const db::Params& p = {}) {
    return conn().open("SELECT COUNT(*) AS n FROM " + sql, p)["n"].toLong();
  }
  // Gives one value per dictionary row in a fixed order, so a test can tell from the position
  // which row was changed.
  std::vector<long> priceDecimals() {
    std::vector<long> out;
    for (db::Recordset rs = conn().open("SELECT FieldDataDeci FROM RptListDetail ORDER BY fTable, FieldName");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs["FieldDataDeci"].toLong());
    return out;
  }
  // Types into a cell as the user does and commits with Enter.
  void type(frmSystem& f, int col, int row, const QString& text) {
    // Key events need a visible, active window with the grid's page in front. A second call finds
    // the window shown and leaves it as it is.
    if (!f.isVisible()) {
      f.show();
      f.SSTab1->setCurrentIndex(1);
      f.activateWindow();
    }
    f.Grid1->view()->setFocus();
    f.Grid1->SetActiveCell(col, row);
    pump();
    for (QChar c : text) {
      QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      // The focus widget is looked up again for each character, because the first key can open a
      // cell editor that takes the focus from the grid.
      QApplication::sendEvent(QApplication::focusWidget(), &down);
      pump();
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    pump();
  }
  // The default pattern is the same whatever pattern is passed, so a row with a bad pattern has a
  // valid one to go back to. The warehouse type -2 means no choice, and the trial number stays
  // null until a save writes it.
  void insertType(int rowId, int no, const QString& name, const QString& pattern, int noUse = 0) {
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetTjType, fSetKhType, fSetAutoNo,"
                   " fSetAutoNoDef, fSetCkType1, fSetNoUse_) VALUES (?, ?, ?, 1, -1, ?, 'YYYYMMDDRKXXX', -2, ?)",
                   {rowId, no, name, pattern, noUse});
  }

  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

TEST_P(SystemWindow, FreshSetShowsDefaultRowsAndFirstSaveWritesAllTwentyTwoInOrder) {
  auto f = open();
  ASSERT_EQ(f->Grid1->MaxRows(), 22);
  EXPECT_EQ(f->Grid1->GetText(2, 7), "入库单");
  EXPECT_EQ(f->Grid1->GetText(3, 7), "1.入库");
  EXPECT_EQ(f->Grid1->GetText(4, 6), "--------") << "-1";
  EXPECT_EQ(f->Grid1->GetText(6, 7), "") << "-2: no choice";
  EXPECT_EQ(f->Grid1->GetText(17, 13), "5.参考价折扣");
  EXPECT_EQ(f->Grid1->GetText(20, 0), "库存栏");
  // Column 22 carries the row's default pattern and column 23 its changed mark. The window works
  // with both, but the user does not see them.
  EXPECT_TRUE(f->Grid1->ColHidden(22) && f->Grid1->ColHidden(23));
  EXPECT_TRUE(f->Grid1->Lock(10, 1));

  f->SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(f->cmdTest->isVisibleTo(f.get()) && f->cmdDefault->isVisibleTo(f.get()));
  // One answer for the question and one for the closing message.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdConfirm_Click();
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确定：保存系统单据设置?", "系统单据设置完毕！"}));
  EXPECT_FALSE(f->cmdConfirm->isEnabled());
  // A save disables the button; changing the page enables it again.
  f->SSTab1->setCurrentIndex(0);
  EXPECT_TRUE(f->cmdConfirm->isEnabled());
  EXPECT_FALSE(f->cmdTest->isVisibleTo(f.get()));

  const std::vector<BillType> defaults = defaultBillTypes();
  db::Recordset rs = conn().open("SELECT * FROM tVUD_InvSet ORDER BY fRowID");
  ASSERT_EQ(rs.RecordCount(), 22);
  // Row ids start at 1 and the list of defaults at 0, hence row - 1 below: fRowID 7 is compared
  // with defaults[6].
  for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    EXPECT_EQ(rs["fRowID"].toLong(), row);
    EXPECT_EQ(rs["fSetNoUse_"].toLong(), 0);
    EXPECT_EQ(rs["fSetAutoNoDef"].toString(), rs["fSetAutoNo"].toString());
    EXPECT_FALSE(rs["fSetAutoNoTest"].toString().isEmpty()) << "the trial before the save";
    for (int n : {1, 3, 4, 5, 6, 7, 12, 16, 17, 21})
      EXPECT_EQ(rs[billColumnName(n)].toLong(), defaults[size_t(row - 1)][n].toLong()) << row << " " << n;
    EXPECT_EQ(rs["fSetCkName2"].toString(), defaults[size_t(row - 1)][14].toString());
  }
  // The voucher numbering reads the saved posting rows.
  EXPECT_EQ(shared::getInvSet(conn(), 51), "YYYYMMWLXXXXX");
  EXPECT_EQ(shared::getInvSet(conn(), 52), "YYYYMMZJXXXXX");

  auto again = open();
  EXPECT_EQ(again->Grid1->MaxRows(), 22);
  EXPECT_EQ(again->Grid1->number(23, 1), 0) << "loaded rows start unmarked";
  EXPECT_EQ(again->Grid1->GetText(6, 13), "4.实收");
}

TEST_P(SystemWindow, LoadShowsActiveRowsAndSaveWritesTheMarkedRowOntoTheFirstActiveOne) {
  // Both rows have type number 1 and are inserted in reverse. The window lists by fRowID, so A
  // with 2 becomes grid row 1 and B with 5 becomes grid row 2.
  insertType(5, 1, "入库单B", "YYYYMMDDRBXXX");
  insertType(2, 1, "入库单A", "YYYYMMDDRAXXX");
  insertType(1, 2, "停用", "YYYYMMDDTYXXX", 1);
  conn().execute("UPDATE tVUD_InvSet SET fSetNoUse_ = NULL WHERE fRowID = 5");
  auto f = open();
  ASSERT_EQ(f->Grid1->MaxRows(), 2);
  EXPECT_EQ(f->Grid1->GetText(2, 1), "入库单A");
  EXPECT_EQ(f->Grid1->GetText(2, 2), "入库单B") << "a Null switch counts as active";
  EXPECT_EQ(f->Grid1->GetText(12, 1), "") << "-2";
  // The cell shows blank for -2, so the number behind it has to be asked for separately.
  EXPECT_EQ(f->listValue(12, 1), -2);

  type(*f, 2, 1, "入库单X");
  // The number typed below marks this row, and its save carries this text along.
  f->Grid1->SetText(2, 2, "not marked");
  type(*f, 1, 2, "2");  // a new number for the second row adds a row beside the switched-off one
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(f->saveBillTypes());
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetName = '入库单X' AND fRowID = 2"), 1);
  // Grid row 2 now has type number 2, so it no longer matches the stored row with number 1 that it
  // was loaded from.
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetName = '入库单B'"), 1) << "row 5 keeps its values";
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetNo = 2 AND fRowID = 2 AND fSetName = 'not marked'"), 1);
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetNo = 2 AND fSetName = '停用'"), 1);
  // The three rows inserted above and the one the save added.
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetCkType1 = -2"), 4) << "no choice stays -2";
  // The row with fRowID 1 also has number 2 but is switched off, so it is passed over. The added
  // row answers, with the pattern it took over from B.
  EXPECT_EQ(shared::getInvSet(conn(), 2), "YYYYMMDDRBXXX") << "first active row by fRowID";
}

TEST_P(SystemWindow, TypedPatternIsUpperCasedAndAnInvalidOneGetsTheDefaultBack) {
  auto f = open();
  ui_.answer(ui::vbOK);
  // Upper-cased, this ends in only two X, so the rules are shown and the row's default is put
  // back.
  type(*f, 9, 7, "yyyymmddrkxx");
  EXPECT_EQ(ui_.shownTexts(), QStringList{kRules});
  EXPECT_EQ(f->Grid1->GetText(9, 7), "YYYYMMDDRKXXX");
  type(*f, 9, 7, "yyyymmdd-rxxx");
  // Still the one box from before: the valid pattern is accepted without a message.
  EXPECT_EQ(ui_.shownTexts().size(), 1);
  EXPECT_EQ(f->Grid1->GetText(9, 7), "YYYYMMDD-RXXX");
  // Emptying the default leaves the next bad entry nothing to fall back on.
  f->Grid1->SetText(22, 8, "");
  ui_.answer(ui::vbOK);
  type(*f, 9, 8, "RK");
  EXPECT_EQ(f->Grid1->GetText(9, 8), "") << "no default: the pattern is left empty";

  // An empty pattern is invalid too and would interrupt the trial with messages, so a valid one is
  // put back first.
  f->Grid1->SetText(9, 8, "YYYYMMDDRKXXX");
  // The trial fills the date letters from the given day and the X places with number 1, padded
  // with zeros: YYYYMMDD-RXXX gives 20030501-R001, and YYYYMMWLXXXXX gives 200305WL00001.
  f->runTrial(QDate(2003, 5, 1));
  EXPECT_EQ(f->Grid1->GetText(10, 6), "20030501QC001");
  EXPECT_EQ(f->Grid1->GetText(10, 7), "20030501-R001");
  EXPECT_EQ(f->Grid1->GetText(10, 21), "200305WL00001");
}

TEST_P(SystemWindow, InvalidStoredPatternStopsTheSaveUntilDefaultsAreRestored) {
  // The first row is valid and equals its default; the second fails for its small x, the third for
  // the percent sign.
  insertType(1, 1, "入库单", "YYYYMMDDRKXXX");
  insertType(2, 3, "调库单", "YYYYMMDDRKxxx");
  insertType(3, 4, "盘点单", "PD%XXX");
  auto f = open();
  f->SSTab1->setCurrentIndex(1);
  ui_.answer(ui::vbOK);  // the rules
  ui_.answer(ui::vbOK);  // the row's message: the save still stops
  f->cmdConfirm_Click();
  EXPECT_EQ(ui_.shownTexts(), (QStringList{kRules, "第2行（调库单）：自动单号 YYYYMMDDRKxxx 设置错误！"}));
  EXPECT_EQ(ui_.shown().back().style, ui::vbExclamation | ui::vbOKCancel);
  EXPECT_TRUE(f->cmdConfirm->isEnabled());
  // The trial numbers are written only with a save, so a null in every row shows that nothing was
  // stored.
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetAutoNoTest IS NOT NULL"), 0);

  // The trial alone goes on after OK and stops at Cancel.
  ui_.answer(ui::vbOK);
  // Each bad row asks twice, the rules and then its own message. Rows 2 and 3 use up these four
  // answers, which with the two boxes before makes six.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(f->runTrial(QDate(2003, 5, 1)));
  EXPECT_EQ(ui_.shownTexts().size(), 6);

  // Puts the stored default back into the rows, which also marks the changed ones for the save.
  f->cmdDefault_Click();
  EXPECT_EQ(f->Grid1->GetText(9, 2), "YYYYMMDDRKXXX");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(f->saveBillTypes());
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetAutoNo = 'YYYYMMDDRKXXX'"), 3) << "restored rows count as changed";
  // The first row already had the default pattern, so restoring changed nothing in it. Its trial
  // number is still null, which proves the save passed it by.
  EXPECT_EQ(count("tVUD_InvSet WHERE fSetName = '入库单' AND fSetAutoNoTest IS NULL"), 1)
      << "the unchanged row is not written";
}

TEST_P(SystemWindow, DatabaseFailureIsReportedAndWritesNothing) {
  auto f = open();
  // Renamed only after the window has loaded, so the failure comes in the save and not while
  // opening.
  conn().execute("ALTER TABLE tVUD_InvSet RENAME COLUMN fSetJy_ TO fSetJyGone");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(f->saveBillTypes());
  ASSERT_EQ(ui_.shownTexts().size(), 2);
  // In the program's words; the statement and the engine's text go to the log.
  EXPECT_TRUE(ui_.shownTexts().back().contains(db::Error::kindText(db::ErrorKind::Failed, 0)))
      << ui_.shownTexts().back().toStdString();
  EXPECT_FALSE(ui_.shownTexts().back().contains("fSetJy_", Qt::CaseInsensitive));
  // None of the 22 rows shown in the window is left behind, not even those before the failure.
  EXPECT_EQ(count("tVUD_InvSet"), 0);

  // Saving the settings also updates the price decimals in this dictionary, so without the table
  // the save fails partway.
  conn().execute("DROP TABLE RptListDetail");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(f->saveSysSettings());
  EXPECT_TRUE(ui_.shownTexts().back().contains(db::Error::kindText(db::ErrorKind::Failed, 0)))
      << ui_.shownTexts().back().toStdString();
  EXPECT_EQ(count("tVUD_InvSys"), 0) << "the new row went back with the failed update";
}

TEST_P(SystemWindow, SettingsLoadShowAndSaveThePeriodDecimalsAndCaptions) {
  // A negative day means the period starts in the month before: -26 is shown as day 26 of last
  // month. The null second caption is shown as an unticked, disabled box.
  conn().execute("INSERT INTO tVUD_InvSys (fSysTaxWay, fSysTaxRate, fSysCostWay, fSysDeciSl, fSysDeciDj, fSysMaxRow,"
                 " fSysDjBz1, fSysDjBz2, fSysYjTj, fSysAuto1, fSysAuto2, fSysAuto3, fSysAuto4, fSysDate, fSysDay)"
                 " VALUES (1, 0.13, 2, 1, 4, 150, '备注', NULL, 1, 1, 0, 1, 1, '2003-05-01', -26)");
  auto f = open();
  EXPECT_EQ(f->cboTaxWay->currentText(), "1.营业税");
  EXPECT_EQ(f->txtTaxRate->text(), "0.1300");
  EXPECT_EQ(f->lblTaxMemo->text(), "[税额]=[金额]*[税率]");
  EXPECT_EQ(f->cboSysCost->currentText(), "2.整体移动法");
  EXPECT_EQ(f->cboDayMonth->currentText(), "上月");
  EXPECT_EQ(f->cboDay->currentText(), "26");
  EXPECT_EQ(f->comYear->currentText(), "2003");
  EXPECT_EQ(f->comYear->itemText(0), QString::number(2002));
  // The list runs from the year before the stored one to the current year: with 2003 stored it
  // starts at 2002, which makes 23 entries in 2024.
  EXPECT_EQ(f->comYear->count(), QDate::currentDate().year() - 2002 + 1);
  EXPECT_EQ(f->comMonth->currentText(), "5");
  EXPECT_FALSE(f->chkBz[2]->isChecked());
  EXPECT_FALSE(f->txtBz[2]->isEnabled());
  EXPECT_TRUE(f->chkInputOther->isChecked());
  // The switch has no visible box, yet its value has to survive a save; the fSysAuto4 check below
  // relies on this.
  EXPECT_TRUE(f->chkInputOther->isHidden() && f->chkBz[0]->isHidden());

  // Choosing a way puts its rate back; the remark caption comes back after untick and tick.
  f->cboTaxWay->setCurrentIndex(2);
  f->cboTaxWay_Click();
  EXPECT_EQ(f->txtTaxRate->text(), "0.17");
  f->chkBz[1]->setChecked(false);
  f->chkBz_Click(1);
  EXPECT_EQ(f->txtBz[1]->text(), "");
  f->chkBz[1]->setChecked(true);
  f->chkBz_Click(1);
  EXPECT_EQ(f->txtBz[1]->text(), "备注");
  f->chkBz[2]->setChecked(true);
  // No caption was stored for this one, so ticking it brings up the built-in text.
  f->chkBz_Click(2);
  EXPECT_EQ(f->txtBz[2]->text(), "备注2");

  f->txtDeciLen[1]->setText("2");
  f->cboDayMonth->setCurrentText("本月");
  f->cboDay->setCurrentIndex(0);
  // A single answer is enough, since a successful settings save shows no closing message.
  ui_.answer(ui::vbOK);
  f->cmdConfirm_Click();
  EXPECT_FALSE(f->cmdConfirm->isEnabled());
  EXPECT_EQ(ui_.shownTexts(), QStringList{"确定：保存系统参数设置?"});
  db::Recordset rs = conn().open("SELECT * FROM tVUD_InvSys");
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["fSysDay"].toLong(), 1);
  EXPECT_EQ(rs["fSysDate"].toDate(), QDate(2003, 5, 1));
  EXPECT_DOUBLE_EQ(rs["fSysTaxRate"].toDouble(), 0.17);
  EXPECT_EQ(rs["fSysTaxWay"].toLong(), 2);
  EXPECT_EQ(rs["fSysDeciDj"].toLong(), 2);
  EXPECT_EQ(rs["fSysDjBz2"].toString(), "备注2");
  EXPECT_EQ(rs["fSysAuto4"].toLong(), 1) << "the hidden switch is written back as read";
  // The save also renews the period in the shared state. Day 1 of this month with May 2003 gives 1
  // to 31 May.
  EXPECT_EQ(vud().periodStart, QDate(2003, 5, 1));
  EXPECT_EQ(vud().periodEnd, QDate(2003, 5, 31));
  // Ordered by table, field: tVUD_Ck first, then fCpName, fCpPrice0, fCpPrice3, xfCpPrice.
  EXPECT_EQ(priceDecimals(), (std::vector<long>{4, 4, 2, 2, 4}));

  // A value the window never wrote, so an update by the next save would show.
  conn().execute("UPDATE RptListDetail SET FieldDataDeci = 9");
  ui_.answer(ui::vbOK);
  f->SSTab1->setCurrentIndex(1);
  f->SSTab1->setCurrentIndex(0);
  EXPECT_TRUE(f->saveSysSettings());
  EXPECT_EQ(priceDecimals(), (std::vector<long>{9, 9, 9, 9, 9})) << "unchanged decimals leave the dictionary alone";

  // Cancel makes the save return false and leaves the stored 2 in place, though the box already
  // says 3.
  ui_.answer(ui::vbCancel);
  f->txtDeciLen[1]->setText("3");
  EXPECT_FALSE(f->saveSysSettings());
  EXPECT_EQ(conn().open("SELECT fSysDeciDj FROM tVUD_InvSys")["fSysDeciDj"].toLong(), 2);
}

TEST_P(SystemWindow, FirstSettingsSaveOnAnEmptyTableStoresEveryColumn) {
  auto f = open();
  EXPECT_EQ(f->txtDeciLen[1]->text(), "4");
  EXPECT_EQ(f->txtBz[2]->text(), "产品批号");
  EXPECT_EQ(f->cboTaxWay->currentIndex(), -1);
  EXPECT_EQ(f->cboDayMonth->currentText(), "本月");
  EXPECT_EQ(f->cboDay->currentText(), "1");
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(f->saveSysSettings());
  db::Recordset rs = conn().open("SELECT * FROM tVUD_InvSys");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["fSysDeciSl"].toLong(), 0);
  EXPECT_EQ(rs["fSysDeciDj"].toLong(), 4);
  // Zero decimals is a real setting, and a null could also read as 0, so null is ruled out
  // separately.
  EXPECT_FALSE(rs["fSysDeciSl"].isNull());
  EXPECT_EQ(rs["fSysMaxRow"].toLong(), 200);
  // No tax way was chosen, and the empty selection is stored as its index, -1.
  EXPECT_EQ(rs["fSysTaxWay"].toLong(), -1);
  EXPECT_EQ(rs["fSysCostWay"].toLong(), -1);
  EXPECT_DOUBLE_EQ(rs["fSysTaxRate"].toDouble(), 0.17);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(rs["fSysDate"].toDate(), QDate(today.year(), today.month(), 1));
  EXPECT_EQ(priceDecimals(), (std::vector<long>{4, 4, 4, 4, 4}));
}

TEST_P(SystemWindow, NumberBoxesTurnNegativesIntoZeroOnLeaving) {
  auto f = open();
  // The correction runs when the box loses the focus, which takes a shown, active window. Setting
  // the text alone would leave -5 standing.
  f->show();
  f->activateWindow();
  f->txtMaxRow->setFocus();
  pump();
  f->txtMaxRow->setText("-5");
  f->txtTaxRate->setFocus();
  pump();
  EXPECT_EQ(f->txtMaxRow->text(), "0");
}

TEST_P(SystemWindow, Screenshots) {
  if (pg()) return;  // one set of pictures is enough
  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
  // The language is set before the window is opened, so that loading sees it. File names give the
  // page first and then the language: frmSystem_1_0.png is page 1 in language 0.
  for (int language : {0, 1}) {
    vud().Language = int16_t(language);
    auto f = open();
    for (int page : {0, 1}) {
      f->SSTab1->setCurrentIndex(page);
      EXPECT_TRUE(testing::grabPng(*f, folder + QString("frmSystem_%1_%2.png").arg(page).arg(language)));
    }
  }
}

ZK_ON_BOTH_ENGINES(SystemWindow);

// Action 0 of the control opens the window on the template set, which ships no bill types.
class SystemAction : public ::testing::AccountSetTest {
 protected:
  // Kept as a member, so it lives as long as the test does.
  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

TEST_F(SystemAction, ActionZeroOpensTheWindowOnTheShippedRows) {
  ::testing::ensureApplication();
  // The control is created by name from the registry, so it has to be registered first.
  registerControls();
  auto control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
  // The path and password must be set before Refresh, which opens the account set with them.
  control->setProp("UserPath", accountSet_.path());
  control->setProp("Password", db::accountSetPassword());
  int rows = 0;
  QString title;
  // The window is modal and Refresh does not return until it closes, so the handler reads what it
  // needs and then closes it.
  ui_.onModal<frmSystem>([&](frmSystem& f) {
    rows = f.Grid1->MaxRows();
    title = f.windowTitle();
    f.cmdClose_Click();
  });
  control->call("Refresh", {0});
  EXPECT_EQ(title, "系统参数设置");
  EXPECT_EQ(rows, 22);
  EXPECT_TRUE(ui_.shownTexts().isEmpty());
  // The window is closed without a save here, so these rows do not come from its save button.
  EXPECT_EQ(conn().open("SELECT COUNT(*) AS n FROM tVUD_InvSet")["n"].toLong(), 22);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
