// The detail pages of the employee file: browsing, row keys, saving each list in its own
// transaction with its operation text, the spouse block, the yearly appraisal and the
// other-data search, on both engines.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "shared/frmRs_RptSet.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmRs_PersonDetail.h"
#include "zk_Rs_Ocx/frmRs_PersonFamily.h"
#include "zk_Rs_Ocx/frmRs_PersonPage.h"
#include "zk_Rs_Ocx/frmRs_PersonReward.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsMove.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QTableView>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace zk_Rs_Ocx::test {
namespace {

// Stands in for the print control: what the last grid print was given.
class PrintRecorder : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myName")) title = value.toString();
    if (name == QLatin1String("intVar1")) intVar1 = int(value.toLong());
    return true;
  }
  void Refresh() override {
    ++prints;
    fields = property("PFunt").toStringList();
    grid = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>());
  }
  static inline QString title;
  static inline int intVar1 = 0;
  static inline int prints = 0;
  static inline QStringList fields;
  static inline grid::Grid* grid = nullptr;
};

class PersonPages : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    db::loadSeedFile(conn(), QStringLiteral("RptListDetail"),
                     testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
    connect();
    rs().Language = 0;
    rs().UserName = QStringLiteral("管理员");
    rs().curStaffCode = QStringLiteral("0001");
    rs().curStaffName = QStringLiteral("张三");
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fHy, fSpday, fzt) VALUES "
                                  "('0001', '张三', '已婚', '2003-05-01', 1), ('0002', '李四', '未婚', '', 1)"));
    PrintRecorder::prints = 0;
    PrintRecorder::intVar1 = 0;
  }
  QStringList logged() {
    auto* users = dynamic_cast<UsersRecorder*>(rsControl(QStringLiteral("zkUser1")));
    return users ? users->logged : QStringList();
  }
  QStringList rows(const QString& sql, const db::Params& params = {}) {
    QStringList out;
    for (db::Recordset r = conn().open(sql, params); !r.EOF_(); r.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < r.fieldCount(); ++i) cells << (r[i].isNull() ? QStringLiteral("<null>") : r[i].toString());
      out << cells.join(u'|');
    }
    return out;
  }
  static void type(grid::Grid* g, int row, const QStringList& cells) {
    if (g->MaxRows() < row) g->setMaxRows(row);
    for (int c = 0; c < cells.size(); ++c) g->SetText(c + 1, row, cells[c]);
  }
  static QStringList gridRows(const grid::Grid* g, int cols) {
    QStringList out;
    for (int r = 1; r <= g->MaxRows(); ++r) {
      QStringList cells;
      for (int c = 1; c <= cols; ++c) cells << g->GetText(c, r);
      out << cells.join(u'|');
    }
    return out;
  }
  testing::UiDriver ui_;
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
};

// A key as the keyboard delivers it to the grid.
void press(grid::Grid* g, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(g->view(), &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(g->view(), &up);
}

using PageMaker = std::function<std::unique_ptr<frmRs_PersonPage>(int)>;

struct PageCase {
  const char* name;
  PageMaker make;
  bool downAppends;
};

std::vector<PageCase> listPages() {
  return {
      {"work", [](int s) { return std::make_unique<frmRs_PersonWork>(s); }, true},
      {"resume", [](int s) { return std::make_unique<frmRs_PersonResume>(s); }, true},
      {"train", [](int s) { return std::make_unique<frmRs_PersonTrain>(s); }, true},
      {"result", [](int s) { return std::make_unique<frmRs_PersonResult>(s); }, true},
      {"family", [](int s) { return std::make_unique<frmRs_PersonFamily>(s); }, false},
      {"reward", [](int s) { return std::make_unique<frmRs_PersonReward>(s); }, false},
  };
}

// Browsing: nothing that stores or edits is open, a header right-click opens no editor,
// print and return still work.
TEST_P(PersonPages, BrowsingLocksEveryPageButPrintAndReturnWork) {
  conn().execute(QStringLiteral("INSERT INTO tRsFamily (fCode, fOrderID, fCh) VALUES ('0001', 1, '父亲')"));
  for (const PageCase& c : listPages()) {
    SCOPED_TRACE(c.name);
    auto page = c.make(0);
    page->ensureLoaded();
    EXPECT_FALSE(page->cmdOK->isEnabled());
    for (const PageList& l : page->lists) {
      EXPECT_FALSE(l.cmdInsert->isEnabled());
      EXPECT_FALSE(l.cmdDelete->isEnabled());
      EXPECT_EQ(l.grid->operationMode(), grid::Grid::ReadOnly);
      const QString head = l.grid->GetText(1, 0);
      emit l.grid->RightClick(2, 1, 0, QPoint());
      EXPECT_EQ(l.grid->GetText(1, 0), head);
      l.grid->setMaxRows(1);
      l.grid->SetActiveCell(l.lastCol, 1);
      press(l.grid, Qt::Key_Return);
      EXPECT_EQ(l.grid->MaxRows(), 1);
    }
    EXPECT_TRUE(page->cmdPrint->isEnabled());
    page->cmdPrint_Click();
    if (page->Picture2) {
      EXPECT_TRUE(page->Picture2->isVisibleTo(page.get()));
      page->cmdSetOk_Click();
      EXPECT_FALSE(page->Picture2->isVisibleTo(page.get()));
    }
    EXPECT_GE(PrintRecorder::prints, 1);
    page->cmdQuit->click();
    EXPECT_FALSE(page->isLoaded());
  }
  frmRs_PersonDetail detail(0);
  detail.ensureLoaded();
  EXPECT_FALSE(detail.cmdOK->isEnabled());
  EXPECT_EQ(detail.Grid1->operationMode(), grid::Grid::ReadOnly);
  const QString caption = detail.Grid1->GetText(1, 1);
  emit detail.Grid1->RightClick(2, 1, 1, QPoint());
  EXPECT_EQ(detail.Grid1->GetText(1, 1), caption);
  EXPECT_TRUE(ui_.shown().empty());
}

// Enter in the last visible cell of the last row adds a row on every list page, the Down
// arrow only on the pages that take it; the other-data page keeps its four rows.
TEST_P(PersonPages, EnterInLastCellAddsARowDownOnlyWhereTaken) {
  for (const PageCase& c : listPages()) {
    SCOPED_TRACE(c.name);
    auto page = c.make(2);
    page->ensureLoaded();
    for (const PageList& l : page->lists) {
      grid::Grid* g = l.grid;
      g->setMaxRows(2);
      g->SetActiveCell(1, 2);
      press(g, Qt::Key_Return);
      EXPECT_EQ(g->MaxRows(), 2) << "Enter away from the last column";
      g->SetActiveCell(l.lastCol, 2);
      press(g, Qt::Key_Return);
      EXPECT_EQ(g->MaxRows(), 3);
      g->SetActiveCell(1, 3);
      press(g, Qt::Key_Down);
      EXPECT_EQ(g->MaxRows(), c.downAppends ? 4 : 3);
    }
  }
  frmRs_PersonDetail detail(2);
  detail.ensureLoaded();
  detail.Grid1->SetActiveCell(2, 4);
  for (int key : {Qt::Key_Return, Qt::Key_Down}) press(detail.Grid1, key);
  EXPECT_EQ(detail.Grid1->MaxRows(), 4);
}

// The new user's road: two family members and a spouse, saved with one text each.
TEST_P(PersonPages, FamilyStoresMembersAndTheSpouseOfAMarriedEmployee) {
  frmRs_PersonFamily f(1);
  f.ensureLoaded();
  EXPECT_TRUE(f.married());
  EXPECT_EQ(f.lblMarryInform->text(), QString());
  EXPECT_TRUE(f.TxtName[0]->isEnabled());
  f.cmdInsert_Click(0);
  type(f.Grid1, 1, {"父亲", "张大", "1950-01", "某厂", "群众"});
  type(f.Grid1, 2, {"母亲", "王二"});
  f.TxtName[0]->setText(QStringLiteral("赵六"));
  f.TxtName[9]->setText(QStringLiteral("某公司"));
  f.cmdOK_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(logged(), (QStringList{"<员工家庭成员>记录存盘 [0001-张三]", "<配偶情况>记录存盘 [0001-张三]"}));
  EXPECT_EQ(rows(QStringLiteral("select fOrderID, fCh, fName, fDw from tRsFamily where fCode = '0001' order by fOrderID")),
            (QStringList{"1|父亲|张大|某厂", "2|母亲|王二|"}));
  EXPECT_EQ(rows(QStringLiteral("select fpName, fpBirthday, fpDw from tRsBasic_P where fCode = '0001'")),
            QStringList{"赵六||某公司"});

  // Printing the spouse: the hidden grid holds label/value pairs and its first row heads.
  frmRs_PersonFamily again(2);
  again.ensureLoaded();
  EXPECT_EQ(again.TxtName[0]->text(), QStringLiteral("赵六"));
  again.cmdPrint_Click();
  again.Check2->setChecked(true);
  again.cmdSetOk_Click();
  EXPECT_EQ(PrintRecorder::title, QStringLiteral("配偶情况"));
  EXPECT_EQ(PrintRecorder::intVar1, 1);
  EXPECT_EQ(PrintRecorder::grid, again.Grid2);
  EXPECT_EQ(again.Grid2->GetText(1, 1), QStringLiteral("姓名"));  // the catalogue's caption
  EXPECT_EQ(again.Grid2->GetText(2, 1), QStringLiteral("赵六"));
  EXPECT_EQ(again.Grid2->GetText(2, 4), QStringLiteral("某公司"));
  EXPECT_EQ(PrintRecorder::fields.mid(0, 4), (QStringList{"编号", "0001", "姓名", "张三"}));
}

// Real key presses into the spouse's birth date: clicked empty, clicked full at either end,
// or with its whole text selected, the date typed is the date kept and saved.
TEST_P(PersonPages, ATypedSpouseBirthDateIsKeptAndSaved) {
  frmRs_PersonFamily f(1);
  f.ensureLoaded();
  f.show();
  QApplication::setActiveWindow(&f);
  QLineEdit* box = f.TxtName[1];
  const int y = box->height() / 2;
  struct Case {
    const char* shown;
    int x;  // where the click goes; -1: entered by Tab; -2: its whole text selected by Ctrl+A
    const char* typed;
  } cases[] = {
      {"", box->width() / 2, "1990-05-01"},
      {"2001-01-01", box->width() - 4, "1975-06-15"},
      {"2001-01-01", 3, "1988-12-31"},
      {"2001-01-01", -1, "1969-02-03"},
      {"2001-01-01", -2, "1991-07-08"},
  };
  for (const Case& c : cases) {
    box->setText(QString::fromUtf8(c.shown));
    f.TxtName[0]->setFocus();
    if (c.x == -1) {
      QTest::keyClick(f.TxtName[0], Qt::Key_Tab);
    } else if (c.x == -2) {
      box->setFocus();
      // As the keyboard sends it: Ctrl+A carries a control character, not the letter.
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    } else {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(c.x, y));
    }
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    QTest::keyClick(box, Qt::Key_Return);  // Enter moves on
    EXPECT_EQ(QApplication::focusWidget(), f.TxtName[2]);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << c.shown << " " << c.x;
  }
  f.cmdOK_Click();
  EXPECT_EQ(rows(QStringLiteral("select fpBirthday from tRsBasic_P where fCode = '0001'")), QStringList{"1991-07-08"});
}

// The spouse's birth date takes a date that exists or refuses what was typed with the date
// message, keeping it to be mended; the save then stores neither part, and Esc gives the
// stored date back with the page still open. A text stored before saves again unchanged.
TEST_P(PersonPages, SpouseBirthDateRefusesADateThatDoesNotExist) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic_P (fCode, fpName, fpBirthday) VALUES ('0001', '王芳', '1972-08-09')"));
  const QString message = QStringLiteral("[日期格式] 应如: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u'.';
  for (const char* bad : {"2026-02-30", "2026-13-01", "2025-02-29", "不详"}) {
    SCOPED_TRACE(bad);
    const qsizetype before = ui_.shownTexts().size();
    frmRs_PersonFamily f(2);
    ui::showModeless(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    type(f.Grid1, 1, {"父亲", "张大"});
    QLineEdit* box = f.TxtName[1];
    box->setFocus(Qt::TabFocusReason);
    testing::putText(box, testing::TextWay::Keys, QString::fromUtf8(bad));
    ui_.answer(ui::vbOK);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(ui_.shownTexts().mid(before), QStringList{message});
    EXPECT_EQ(box->text(), QString::fromUtf8(bad));
    EXPECT_EQ(QApplication::focusWidget(), box);
    f.cmdOK_Click();   // said on leaving: the save does not say it again
    EXPECT_EQ(ui_.shownTexts().mid(before), QStringList{message});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rows(QStringLiteral("select fpBirthday from tRsBasic_P")), QStringList{"1972-08-09"});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tRsFamily")), QStringList{"0"});
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("1972-08-09"));
    f.unload();
  }
  conn().execute(QStringLiteral("UPDATE tRsBasic_P SET fpBirthday = '七二年' WHERE fCode = '0001'"));
  frmRs_PersonFamily f(2);
  f.ensureLoaded();
  f.TxtName[0]->setText(QStringLiteral("王芳芳"));
  const size_t shown = ui_.shown().size();
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().size(), shown);
  EXPECT_EQ(rows(QStringLiteral("select fpName, fpBirthday from tRsBasic_P")), QStringList{"王芳芳|七二年"});
}

// Every period and date column of the detail pages refuses a date written there that does
// not exist: moving on from the cell is refused, and the save stores nothing of the page;
// a free period or a real date is stored as typed.
TEST_P(PersonPages, DatedCellsRefuseADateThatDoesNotExist) {
  const QString message = QStringLiteral("[日期格式] 应如: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u'.';
  struct Case {
    const char* name;
    PageMaker make;
    size_t list;
    int col;
    const char* table;
    const char* column;
  };
  const Case cases[] = {
      {"family", [](int s) { return std::make_unique<frmRs_PersonFamily>(s); }, 0, 3, "tRsFamily", "fNy"},
      {"resume", [](int s) { return std::make_unique<frmRs_PersonResume>(s); }, 1, 1, "tRsWork", "fYear"},
      {"train", [](int s) { return std::make_unique<frmRs_PersonTrain>(s); }, 0, 1, "tRsStudy", "fYear"},
      {"result", [](int s) { return std::make_unique<frmRs_PersonResult>(s); }, 0, 1, "tRsResult", "fYear"},
      {"raise", [](int s) { return std::make_unique<frmRs_PersonResult>(s); }, 1, 1, "tRsTech", "fJs"},
      {"reward", [](int s) { return std::make_unique<frmRs_PersonReward>(s); }, 0, 1, "tRsMeed", "fYear"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* bad : {"2026-02-30", "1990.13-1994"}) {
      const qsizetype before = ui_.shownTexts().size();
      auto f = c.make(2);
      f->ensureLoaded();
      grid::Grid* g = f->lists[c.list].grid;
      QStringList cells{QStringLiteral("父亲"), QStringLiteral("张大"), QStringLiteral("x")};
      cells[c.col - 1] = QString::fromUtf8(bad);
      type(g, 1, cells);
      ui_.answer(ui::vbOK);
      bool cancel = false;
      f->Grid_LeaveCell(c.list, c.col, 1, c.col + 1, 1, cancel);
      EXPECT_TRUE(cancel) << bad;
      ui_.answer(ui::vbOK);
      f->cmdOK_Click();
      EXPECT_EQ(ui_.shownTexts().mid(before), QStringList(2, message)) << bad;
      EXPECT_TRUE(f->isLoaded());
      EXPECT_EQ(g->ActiveCol(), c.col);
      EXPECT_EQ(g->ActiveRow(), 1);
      EXPECT_EQ(rows(QStringLiteral("select count(*) from ") + QString::fromLatin1(c.table)), QStringList{"0"});
    }
    auto f = c.make(2);
    f->ensureLoaded();
    grid::Grid* g = f->lists[c.list].grid;
    QStringList cells{QStringLiteral("父亲"), QStringLiteral("张大"), QStringLiteral("x")};
    cells[c.col - 1] = QStringLiteral("1990.9至今");
    type(g, 1, cells);
    bool cancel = false;
    f->Grid_LeaveCell(c.list, c.col, 1, c.col + 1, 1, cancel);
    EXPECT_FALSE(cancel);
    const size_t shown = ui_.shown().size();
    f->cmdOK_Click();
    EXPECT_EQ(ui_.shown().size(), shown);
    EXPECT_EQ(rows(QStringLiteral("select ") + QString::fromLatin1(c.column) + QStringLiteral(" from ") +
                   QString::fromLatin1(c.table)),
              QStringList{"1990.9至今"});
    conn().execute(QStringLiteral("delete from ") + QString::fromLatin1(c.table));
  }
}

// A family list the database refuses keeps the page open with its rows; the spouse is
// stored all the same.
TEST_P(PersonPages, FamilyStaysOpenWhenItsListFails) {
  frmRs_PersonFamily f(2);
  f.ensureLoaded();
  type(f.Grid1, 1, {"父亲", "张大"});
  f.TxtName[0]->setText(QStringLiteral("赵六"));
  conn().execute(QStringLiteral("DROP TABLE tRsFamily"));
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(gridRows(f.Grid1, 2), QStringList{"父亲|张大"});
  EXPECT_EQ(rows(QStringLiteral("select fpName from tRsBasic_P where fCode = '0001'")), QStringList{"赵六"});
  EXPECT_EQ(logged(), QStringList{"<配偶情况>记录存盘 [0001-张三]"});
}

// The marital state decides the spouse block: any value but "已婚" (an empty one too)
// shows in parentheses with the boxes off and empty, and the spouse row is left alone.
TEST_P(PersonPages, FamilyOfAnUnmarriedEmployeeHasNoSpouse) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic_P (fCode, fpName) VALUES ('0002', '旧')"));
  struct Case {
    vb::Variant hy;
    const char* hint;
    bool married;
  };
  for (const Case& c : {Case{QStringLiteral("未婚"), "(未婚)", false}, Case{QString(), "()", false},
                        Case{vb::Variant::null(), "", true}}) {
    SCOPED_TRACE(c.hint);
    conn().execute(QStringLiteral("UPDATE tRsBasic SET fHy = ? WHERE fCode = '0002'"), {c.hy});
    rs().curStaffCode = QStringLiteral("0002");
    rs().curStaffName = QStringLiteral("李四");
    frmRs_PersonFamily f(2);
    f.ensureLoaded();
    EXPECT_EQ(f.lblMarryInform->text(), QString::fromUtf8(c.hint));
    EXPECT_EQ(f.married(), c.married);
    EXPECT_EQ(f.TxtName[0]->isEnabled(), c.married);
    EXPECT_EQ(f.TxtName[0]->text(), c.married ? QStringLiteral("旧") : QString());
    if (c.married) continue;
    f.cmdOK_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(rows(QStringLiteral("select fpName from tRsBasic_P where fCode = '0002'")), QStringList{"旧"});
  }
}

// While browsing the spouse labels offer neither the code-list pick nor caption editing.
TEST_P(PersonPages, FamilyLabelsDoNothingWhileBrowsing) {
  frmRs_PersonFamily f(0);
  f.ensureLoaded();
  // No editor may open: the driver fails on any modal window it was not told of.
  f.lblName_RightClick(0);
  f.lblName_DblClick(0);
  EXPECT_EQ(f.lblName[0]->text(), QStringLiteral("姓名"));
  EXPECT_FALSE(f.TxtName[0]->isEnabled());
}

// Two lists on one table are told apart by fType; a transfer saved earlier shows in the
// second;
// the hidden column of the first is stored back unchanged.
TEST_P(PersonPages, WorkHistorySplitsByTypeAndShowsTransfers) {
  conn().execute(QStringLiteral("INSERT INTO tRsWork (fCode, fOrderID, fYear, fbm, fRz, newbm, fType) VALUES "
                                "('0001', 1, '1999-2002', '某厂', '技术员', '旧值', 0)"));
  TransferOrder order;
  order.number = QStringLiteral("1");
  order.code = QStringLiteral("0001");
  order.name = QStringLiteral("张三");
  order.oldDept = QStringLiteral("销售部");
  order.oldPost = QStringLiteral("主管");
  order.newDept = QStringLiteral("财务部");
  order.date = QDate(2005, 3, 1);
  ASSERT_EQ(saveTransferOrder(conn(), order, true, std::nullopt), MoveSave::Saved);
  frmRs_PersonResume f(2);
  f.ensureLoaded();
  grid::Grid* g1 = f.lists[0].grid;
  grid::Grid* g2 = f.lists[1].grid;
  EXPECT_EQ(gridRows(g1, 5), QStringList{"1999-2002|某厂|技术员||旧值"});
  EXPECT_EQ(gridRows(g2, 5), QStringList{"... ～2005-03-01|销售部|主管||财务部"});
  EXPECT_TRUE(g1->ColHidden(5));
  EXPECT_FALSE(g2->ColHidden(5));
  f.cmdInsert_Click(1);
  type(g2, 1, {"2006-01", "财务部", "会计"});
  g2->setMaxRows(3);  // the last row left empty is not stored
  f.cmdOK_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("select fType, fOrderID, fYear, newbm from tRsWork where fCode = '0001' "
                                "order by fType, fOrderID")),
            (QStringList{"0|1|1999-2002|旧值", "1|1|2006-01|", "1|2|... ～2005-03-01|财务部"}));
  EXPECT_EQ(logged(), QStringList{"<工作简历>记录存盘 [0001-张三]"});
}

// A dictionary caption wins only where its row exists (an empty one shows empty); a
// caption changed on one grid of a shared table shows on the other.
TEST_P(PersonPages, CaptionsComeFromTheDictionaryWhereARowExists) {
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldID, OrderID) "
                                "VALUES ('tRsStudy', 'fXx', '', 1, 1), ('tRsStudy', 'fYear', '时段', 2, 2)"));
  frmRs_PersonTrain f(2);
  f.ensureLoaded();
  grid::Grid* g1 = f.lists[0].grid;
  grid::Grid* g2 = f.lists[1].grid;
  EXPECT_EQ(g1->GetText(1, 0), QStringLiteral("时段"));
  EXPECT_EQ(g1->GetText(2, 0), QString());
  EXPECT_EQ(g1->GetText(3, 0), QStringLiteral("学习专业"));
  EXPECT_EQ(g2->GetText(3, 0), QStringLiteral("所学专业"));
  ui_.onModal<shared::frmRs_RptSet>([](shared::frmRs_RptSet& w) {
    EXPECT_EQ(w.Field, QStringLiteral("fYear"));
    w.TxtName->setText(QStringLiteral("起止"));
    w.CmdOk_Click();
  });
  emit g2->RightClick(2, 1, 0, QPoint());
  EXPECT_EQ(g1->GetText(1, 0), QStringLiteral("起止"));
  EXPECT_EQ(g2->GetText(1, 0), QStringLiteral("起止"));
}

// The work state: captions from dictionary rows 3 to 6; the text names the window, the
// print the work state.
TEST_P(PersonPages, WorkStateTakesItsCaptionsFromTheDictionary) {
  frmRs_PersonWork f(2);
  f.ensureLoaded();
  grid::Grid* g = f.lists[0].grid;
  EXPECT_EQ(g->GetText(1, 0), QStringLiteral("年度"));
  EXPECT_EQ(g->GetText(4, 0), QStringLiteral("日平均"));
  EXPECT_EQ(g->MaxRows(), 0);
  f.cmdInsert_Click(0);
  type(g, 1, {"2005", "300", "250", "1.2"});
  f.cmdPrint_Click();
  EXPECT_EQ(PrintRecorder::title, QStringLiteral("工作情况"));
  f.cmdOK_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rows(QStringLiteral("select fOrderID, Fyear, ADay from tRs_WorkState")), QStringList{"1|2005|1.2"});
  EXPECT_EQ(logged(), QStringList{"<本地亲属>记录存盘 [0001-张三]"});
}

// A page with two lists closes only when both were stored: the one that fails keeps the
// page open with the typed rows, the other stays stored with its text.
TEST_P(PersonPages, ResultsPageStaysOpenWhenOneListFails) {
  struct Case {
    const char* broken;
    const char* stored;
    const char* text;
  };
  for (const Case& c : {Case{"tRsTech", "tRsResult", "<主要业绩>记录存盘 [0001-张三]"},
                        Case{"tRsResult", "tRsTech", "<调薪历史>记录存盘 [0001-张三]"}}) {
    SCOPED_TRACE(c.broken);
    frmRs_PersonResult f(2);
    f.ensureLoaded();
    type(f.lists[0].grid, 1, {"2005-06", "销售冠军"});
    type(f.lists[1].grid, 1, {"2005-07", "1000", "1200", "20%"});
    conn().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.broken)));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("数据存盘错误，操作取消！"));
    EXPECT_EQ(gridRows(f.lists[0].grid, 2), QStringList{"2005-06|销售冠军"});
    EXPECT_EQ(gridRows(f.lists[1].grid, 4), QStringList{"2005-07|1000|1200|20%"});
    EXPECT_EQ(rows(QStringLiteral("select fOrderID from %1").arg(QLatin1String(c.stored))), QStringList{"1"});
    EXPECT_EQ(logged().last(), QString::fromUtf8(c.text));
    // Put the table back for the next case.
    for (const db::TableDecl& t : detailPageTables()) db::ensureTable(conn(), t);
    conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.stored)));
  }
}

// Hired in 2003: the years run from 2003 to this year, 2003 first; an edited appraisal
// is stored on a change of year after the question, with its text; Cancel drops it.
TEST_P(PersonPages, AppraisalYearsAndTheQuestionOnChangingYear) {
  conn().execute(QStringLiteral("INSERT INTO tRsRemark (fCode, fYear, fpy, fpdr) VALUES ('0001', 2005, '良好', '王五')"));
  frmRs_PersonReward f(2);
  f.ensureLoaded();
  const int thisYear = QDate::currentDate().year();
  ASSERT_EQ(f.Combo1->count(), thisYear - 2003 + 1);
  EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("2003"));
  EXPECT_EQ(f.Combo1->itemText(f.Combo1->count() - 1), QString::number(thisYear));
  EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("2003"));
  EXPECT_EQ(f.remarkYearIndex(), 0);

  f.Grid2->SetText(1, 1, QStringLiteral("勤奋"));
  f.remark_Change();
  ui_.answer(ui::vbOK);
  f.Combo1->setCurrentIndex(2);
  f.Combo1_Click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("[人事评语]已有修改，是否存盘？"));
  EXPECT_EQ(rows(QStringLiteral("select fYear, fpy from tRsRemark where fCode = '0001' order by fYear")),
            (QStringList{"2003|勤奋", "2005|良好"}));
  EXPECT_EQ(logged(), QStringList{"<人事评语>记录存盘 [0001-张三]"});
  EXPECT_EQ(f.Grid2->GetText(1, 1), QStringLiteral("良好"));
  EXPECT_EQ(f.Text2->text(), QStringLiteral("王五"));
  EXPECT_FALSE(f.remarkChanged());

  f.Text2->setText(QStringLiteral("赵"));
  f.remark_Change();
  ui_.answer(ui::vbCancel);
  f.Combo1->setCurrentIndex(1);
  f.Combo1_Click();
  EXPECT_EQ(rows(QStringLiteral("select fpdr from tRsRemark where fYear = 2005")), QStringList{"王五"});
  EXPECT_EQ(f.Grid2->GetText(1, 1), QString());
  EXPECT_EQ(f.remarkYearIndex(), 1);
}

// A failed store on a change of year says so and keeps the shown year with its edits;
// the save then fails the same way and the page stays open.
TEST_P(PersonPages, AppraisalThatCannotBeStoredKeepsTheShownYear) {
  frmRs_PersonReward f(2);
  f.ensureLoaded();
  f.Grid2->SetText(1, 1, QStringLiteral("勤奋"));
  f.remark_Change();
  conn().execute(QStringLiteral("DROP TABLE tRsRemark"));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.Combo1->setCurrentIndex(1);
  f.Combo1_Click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("<人事评语> 存盘错误 !"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("历年评语"));
  EXPECT_EQ(f.Combo1->currentIndex(), 0);
  EXPECT_EQ(f.remarkYearIndex(), 0);
  EXPECT_EQ(f.Grid2->GetText(1, 1), QStringLiteral("勤奋"));
  EXPECT_TRUE(f.remarkChanged());
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(logged(), QStringList{"<奖励与处分>记录存盘 [0001-张三]"});
}

// The other data: captions from the dictionary, one row per employee created then
// updated, the frame's operation text.
TEST_P(PersonPages, OtherDataKeepsOneRowPerEmployeeAndLogsTheSave) {
  for (const char* value : {"篮球", "足球"}) {
    frmRs_PersonDetail f(2);
    f.ensureLoaded();
    EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("其它资料一"));
    EXPECT_TRUE(f.Grid1->Lock(1, 2));
    f.Grid1->SetText(2, 1, QString::fromUtf8(value));
    f.Grid1->SetText(2, 3, QStringLiteral("第一行\n第二行"));
    f.cmdOK_Click();
    EXPECT_FALSE(f.isLoaded());
  }
  EXPECT_EQ(rows(QStringLiteral("select fRsDetail1, fRsDetail2, fRsDetail3 from tRsDetail")),
            QStringList{"足球||第一行\n第二行"});
  EXPECT_EQ(logged(), (QStringList(2, QStringLiteral("<其它资料>记录存盘 [0001-张三]"))));
}

// The search binds each pattern and finds what the literal condition finds; a quote is
// refused with its message.
TEST_P(PersonPages, OtherDataSearchBindsItsPatterns) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('0003', '王五', 1), ('0004', '赵六', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tRsDetail (fCode, fRsDetail1, fRsDetail3) VALUES "
                                "('0001', 'zabcz', 'xy'), ('0002', 'abc', 'yx'), ('0003', 'ab', 'x'), ('0004', 'abc', 'x_')"));
  frmRs_PersonDetailSeek f;
  f.ensureLoaded();
  EXPECT_EQ(f.Check1[0]->text(), QStringLiteral("其它资料一"));
  f.Check1[0]->setChecked(true);
  f.Check1[2]->setChecked(true);
  f.Text1[0]->setText(QStringLiteral("abc"));
  f.Text1[1]->setText(QStringLiteral("ignored"));
  f.Text1[2]->setText(QStringLiteral("x*"));
  f.cmdOK_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(f.FilterValues, (QStringList{"%abc%", "x%"}));
  const QString base = QStringLiteral("select a.fCode from tRsBasic a left join tRsDetail b on a.fCode = b.fCode where ");
  const QStringList bound = rows(base + f.FilterString + QStringLiteral(" order by a.fCode"),
                                 db::Params(f.FilterValues.begin(), f.FilterValues.end()));
  EXPECT_EQ(bound, rows(base + QStringLiteral("1=1 And b.fRsDetail1 Like '%abc%' And b.fRsDetail3 Like 'x%' "
                                              "order by a.fCode")));
  EXPECT_EQ(bound, (QStringList{"0001", "0004"}));

  frmRs_PersonDetailSeek quoted;
  quoted.ensureLoaded();
  quoted.Check1[1]->setChecked(true);
  quoted.Text1[1]->setText(QStringLiteral("o'k"));
  ui_.answer(ui::vbOK);
  quoted.cmdOK_Click();
  EXPECT_TRUE(quoted.isLoaded());
  EXPECT_EQ(quoted.FilterString, QString());
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("查询条件中，不能包含：引号、单引号...等特殊符号！"));
  quoted.cmdCancel_Click();
  EXPECT_EQ(quoted.FilterString, QString());
}

ZK_ON_BOTH_ENGINES(PersonPages);

}  // namespace
}  // namespace zk_Rs_Ocx::test
