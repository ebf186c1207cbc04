// Typed work in the ledger window: every editing part asks before it drops what was typed, a
// new entry stays as typed while the list moves or is read again, and no save stores a voucher
// number twice.
#include "ZjTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Zj_Ocx/mdlHolders.h"
#include "zk_Zj_Ocx/tables.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <deque>

namespace zk_Zj_Ocx::test {

void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  testing::putText(box, testing::TextWay::Keys, text);
}

// A click on a row of a list, as the clerk gives it.
void clickRow(grid::Grid* grid, int row) {
  QTableView* v = grid->view();
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row - 1, 1)).center());
}

class TypedWorkTest : public ZjTest {
 protected:
  // Every holder and audit state listed, the window active for the keys.
  frmZj* openActive(int runMode) {
    frmZj* f = openAll(runMode);
    if (!f) return nullptr;
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    return f;
  }
  int rowsWith(const QString& no) {
    return db::getSqlValue(conn(), QStringLiteral("Select count(*) From tAccountDetail Where fAcntNo=?"), {no}).toInt();
  }
};

// Each run mode the hosts pass opens the window; in it, each part that takes typed work asks
// "是否保存?" before Esc, the close box or its return drops it. An action added later is either
// checked here or named as one that holds no typed work.
TEST_F(TypedWorkTest, EveryEditingPartOfTheLedgerWindowAsksBeforeItDropsTheTyping) {
  const qint64 card = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(card, 0, 1, 100, 0, QStringLiteral("PZ1"));
  addEntry(1, 1, 1, 0, 50, QStringLiteral("PZ2"));  // the cash account the fund ledger makes
  struct Part {
    QString name;
    std::function<void(frmZj&)> type;
  };
  const std::map<int, Part> entryActions = {
      {1, {QStringLiteral("帐目新增"), [](frmZj& f) {
             f.cmdAction[1]->click();
             typeInto(f.txtAcnt2[4], QStringLiteral("1"));
           }}},
      {2, {QStringLiteral("帐目修改"), [](frmZj& f) {
             ASSERT_GT(f.Grid2->MaxRows(), 0);
             f.cmdAction[2]->click();
             typeInto(f.txtAcnt2[6], QStringLiteral("1"));
           }}}};
  const std::map<int, Part> holderActions = {
      {1, {QStringLiteral("新增"), [](frmZj& f) {
             f.mnuKhManage[1]->trigger();
             typeInto(f.txtAcnt[0], QStringLiteral("1"));
           }}},
      {2, {QStringLiteral("修改"), [](frmZj& f) {
             f.mnuKhManage[2]->trigger();
             typeInto(f.txtAcnt[0], QStringLiteral("1"));
           }}}};
  // View, delete and audit show an entry locked; a holder's delete types nothing.
  const QSet<int> entryActionsWithoutInput{0, 3, 4}, holderActionsWithoutInput{3};
  for (int16_t mode : zkVud_Zj::kRunModes) {
    std::vector<testing::InputRuleCase> cases;
    auto add = [&](const QString& name, const std::function<void(frmZj&)>& type) {
      cases.push_back({QStringLiteral("%1 in run mode %2").arg(name).arg(mode),
                       [this, mode] { return std::unique_ptr<ui::Form>(control_.makeWindow(mode).release()); },
                       [type](ui::Form& f) { type(static_cast<frmZj&>(f)); }});
    };
    std::unique_ptr<frmZj> probe = control_.makeWindow(mode);
    ASSERT_TRUE(probe);
    for (int i = 0; i < int(probe->cmdAction.size()); ++i) {
      if (entryActionsWithoutInput.contains(i)) continue;
      ASSERT_TRUE(entryActions.count(i)) << "entry action " << i << " is neither checked nor listed";
      add(entryActions.at(i).name, entryActions.at(i).type);
    }
    for (int i = 1; i < int(probe->mnuKhManage.size()); ++i) {
      if (holderActionsWithoutInput.contains(i)) continue;
      ASSERT_TRUE(holderActions.count(i)) << "holder action " << i << " is neither checked nor listed";
      add(probe->mnuKhManage[size_t(i)]->text(), holderActions.at(i).type);
    }
    add(QStringLiteral("memo"), [](frmZj& f) {
      f.cmdKhMemo->click();
      f.txtKhMemo->setFocus();
      testing::putText(f.txtKhMemo, testing::TextWay::Keys, QStringLiteral("1"));
    });
    probe.reset();
    testing::expectTypedInputIsAsked(ui_, cases);
  }
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select count(*) From tAccountDetail")).toInt(), 2)
      << "取消 and 否 store nothing";
}

// While a new entry is typed, a click in the list and 刷新 leave the panel as it is; the save
// stores one new entry under a number of its own. A number typed that another entry bears is
// refused, whatever the clerk did, and the panel keeps what was typed.
TEST_F(TypedWorkTest, ANewEntryStaysAsTypedAndNeverTakesAnotherEntrysNumber) {
  const qint64 card = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(card, 0, 1, 300, 0, QStringLiteral("202601WL00013"), {}, QStringLiteral("2026-01-03"));
  addEntry(card, 0, 1, 500, 0, QStringLiteral("202601WL00014"), {}, QStringLiteral("2026-01-05"));
  frmZj* f = openActive(0);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  f->cmdAction[1]->click();
  f->dtpAcntDate->setDate(QDate(2026, 1, 9));
  f->dtpAcntDate_LostFocus();
  ASSERT_EQ(f->txtAcnt2[1]->text(), QStringLiteral("202601WL00015"));
  typeInto(f->txtAcnt2[3], QStringLiteral("100"));
  typeInto(f->txtAcnt2[6], QStringLiteral("新货款"));
  const auto panel = [f] {
    return QStringList{f->txtAcnt2[1]->text(), QString::number(vb::Val(f->txtAcnt2[3]->text())), f->txtAcnt2[6]->text(),
                       f->dtpAcntDate->date().toString(Qt::ISODate)};
  };
  const QStringList typed = panel();
  for (const int row : {2, 1}) {
    clickRow(f->Grid2, row);
    EXPECT_EQ(f->Grid2->ActiveRow(), row);
    EXPECT_EQ(panel(), typed) << "a click on row " << row;
  }
  f->cmdAcntRefresh_Click();
  EXPECT_EQ(panel(), typed) << "刷新";
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(f->panelMode(), 1);

  ui_.answer(ui::vbOK);
  f->cmdAcntSave->click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("甲公司:票号[202601WL00015] 帐目新增执行完毕！"));
  EXPECT_EQ(rowsWith(QStringLiteral("202601WL00014")), 1);
  EXPECT_EQ(rowsWith(QStringLiteral("202601WL00015")), 1);

  // A number typed over the proposal that another entry bears.
  typeInto(f->txtAcnt2[1], QStringLiteral("202601WL00014"));
  typeInto(f->txtAcnt2[4], QStringLiteral("20"));
  ui_.answer(ui::vbOK);
  f->cmdAcntSave->click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("票号[202601WL00014]已存在，请重新输入 !"));
  EXPECT_EQ(rowsWith(QStringLiteral("202601WL00014")), 1);
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select count(*) From tAccountDetail")).toInt(), 3);
  EXPECT_EQ(QApplication::focusWidget(), f->txtAcnt2[1]);
  EXPECT_EQ(vb::Val(f->txtAcnt2[4]->text()), 20) << "what was typed stays";
  EXPECT_TRUE(f->hasUnsavedInput());
}

// While a change is typed, another entry clicked, 帐目新增 or the panel's 取消 ask first: 取消
// keeps the entry and what was typed, 是 stores it, 否 drops it.
TEST_F(TypedWorkTest, LeavingAChangedEntryAsksFirst) {
  const qint64 card = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(card, 0, 1, 300, 0, QStringLiteral("V1"), {}, QStringLiteral("2026-01-03"));
  addEntry(card, 0, 1, 500, 0, QStringLiteral("V2"), {}, QStringLiteral("2026-01-05"));
  frmZj* f = openActive(0);
  ASSERT_NE(f, nullptr);
  f->Grid2->SetActiveCell(1, 1);
  f->cmdAction[2]->click();
  ASSERT_EQ(f->txtAcnt2[1]->text(), QStringLiteral("V1"));
  const auto brief = [this](const char* no) {
    return db::getSqlValue(conn(), QStringLiteral("Select coalesce(fBrief,'') From tAccountDetail Where fAcntNo=?"),
                           {QString::fromLatin1(no)});
  };

  typeInto(f->txtAcnt2[6], QStringLiteral("改一"));
  ui_.answer(ui::vbCancel);
  clickRow(f->Grid2, 2);
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("是否保存?")});
  EXPECT_EQ(f->Grid2->ActiveRow(), 1) << "取消 stays on the entry";
  EXPECT_EQ(f->txtAcnt2[6]->text(), QStringLiteral("改一"));
  ui_.answer(ui::vbCancel);
  f->cmdAction[1]->click();
  ui_.answer(ui::vbCancel);
  f->cmdAcntCancel->click();
  EXPECT_EQ(f->panelMode(), 2);
  EXPECT_EQ(f->txtAcnt2[6]->text(), QStringLiteral("改一"));

  // 是: stored, then the entry clicked is shown.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  clickRow(f->Grid2, 2);
  EXPECT_EQ(brief("V1"), QStringLiteral("改一"));
  EXPECT_EQ(f->txtAcnt2[1]->text(), QStringLiteral("V2"));
  EXPECT_FALSE(f->hasUnsavedInput());

  // 否: dropped.
  typeInto(f->txtAcnt2[6], QStringLiteral("改二"));
  ui_.answer(ui::vbNo);
  clickRow(f->Grid2, 1);
  EXPECT_EQ(f->txtAcnt2[1]->text(), QStringLiteral("V1"));
  EXPECT_EQ(brief("V2"), QString());
  EXPECT_EQ(ui_.shownTexts().count(QStringLiteral("是否保存?")), 5);
}

// A holder's typed details and memo stay while the lists are read again, and another holder
// clicked asks first.
TEST_F(TypedWorkTest, TypedHolderDetailsStayOnTheirHolder) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  const qint64 b = addCard(QStringLiteral("K2"), QStringLiteral("乙公司"));
  frmZj* f = openActive(0);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Grid1->MaxRows(), 2);
  const int rowA = f->Grid1->GetText(13, 1).toLongLong() == a ? 1 : 2, rowB = 3 - rowA;
  f->Grid1->SetActiveCell(2, rowA);
  f->showHolder(rowA);
  ASSERT_EQ(f->holderKey(), a);
  f->mnuKhManage[2]->trigger();
  typeInto(f->txtAcnt[9], QStringLiteral("0755-1234"));
  f->cmdAcntRefresh_Click();
  EXPECT_EQ(f->txtAcnt[9]->text(), QStringLiteral("0755-1234"));
  EXPECT_EQ(f->holderKey(), a);

  f->SSTab1->setCurrentIndex(0);
  ui_.answer(ui::vbCancel);
  clickRow(f->Grid1, rowB);
  EXPECT_EQ(f->holderKey(), a);
  EXPECT_EQ(f->txtAcnt[9]->text(), QStringLiteral("0755-1234"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  clickRow(f->Grid1, rowB);
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select telphone From cards Where fID=?"), {a}),
            QStringLiteral("0755-1234"));
  EXPECT_EQ(f->holderKey(), b);
  EXPECT_EQ(f->txtAcnt[1]->text(), QStringLiteral("乙公司"));
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"是否保存?", "是否保存?", "甲公司:客户修改执行完毕！"}));
}

// ---------------------------------------------------------------- two stations

// Two stations, each a window on its own connection, on one entry of each ledger.
class LedgerStations : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    testing::ensureApplication();
    prepareLedgerSet(conn());
    conn().execute("Create Table Employees (employee varchar(20))");
    insertDefaultFundAccounts(conn());
    const QString insert = QStringLiteral(
        "Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fBrief,fChecker,fID2,"
        "fMoneyCode,fMoneyRate) Values ('2026-01-05',1,?,1,?,0,?,?,?,'',0,'RMB',1)");
    conn().execute(insert, {0, QStringLiteral("V1"), 1000, 0, QStringLiteral("货款")});
    conn().execute(insert, {1, QStringLiteral("Z1"), 0, 1000, QStringLiteral("货款")});
  }
  void TearDown() override {
    for (auto& w : windows_)
      if (w) w->unload();
  }
  // A station's window on the entry with that voucher number, changing it.
  frmZj* station(int ledger, const QString& no) {
    zkVud_Zj& c = controls_.emplace_back();
    if (pg()) {
      c.setSQLData(1);
      c.setUserPath(pg_->server());
      c.setUserID(pg_->user());
      c.setPassword(pg_->password());
      c.setDefault(pg_->database());
    } else {
      c.setUserPath(dir_.filePath(QStringLiteral("test.db")));
      c.setPassword(QStringLiteral("pw"));
    }
    c.setUserName(kOwner);
    c.setZgName(kOwner);
    frmZj* f = windows_.emplace_back(c.makeWindow(int16_t(ledger))).get();
    if (!f) return nullptr;
    ui::showModeless(f);
    for (int r = 1; r <= f->Grid2->MaxRows(); ++r)
      if (f->Grid2->GetText(2, r) == no) f->Grid2->SetActiveCell(1, r);
    f->cmdAction[2]->click();
    return f->txtAcnt2[1]->text() == no ? f : nullptr;
  }
  QString stored(const QString& no, const char* column) {
    return db::getSqlValue(conn(), QStringLiteral("Select ") + QLatin1String(column) +
                                       QStringLiteral(" From tAccountDetail Where fAcntNo=?"),
                           {no});
  }
  QString last() const { return ui_.shownTexts().isEmpty() ? QString() : ui_.shownTexts().last(); }
  void save(frmZj* f, std::initializer_list<int> answers) {
    for (int a : answers) ui_.answer(a);
    f->cmdAcntSave->click();
  }

  testing::TempSettings settings_;
  testing::UiDriver ui_;
  std::deque<zkVud_Zj> controls_;
  std::vector<std::unique_ptr<frmZj>> windows_;
};

// Station 1 sets the amount, station 2, still showing the old one, changes the summary: both
// are stored. When both change the amount, station 2 is asked with both values: 否 shows what
// is stored and writes nothing, 是 writes its own. An audit of an amount changed meanwhile is
// asked about the same way. So for the customers' and the fund accounts' entries.
TEST_P(LedgerStations, EachStationWritesWhatItChangedAndIsAskedAboutWhatBothChanged) {
  const struct {
    int ledger;
    const char* no;
    int box;
    const char* caption;
    const char* holder;
  } ledgers[] = {{0, "V1", 3, "应收金额", "甲公司"}, {1, "Z1", 4, "进帐金额", "现金"}};
  for (const auto& l : ledgers) {
    SCOPED_TRACE(l.no);
    const QString no = QString::fromLatin1(l.no);
    frmZj* one = station(l.ledger, no);
    frmZj* two = station(l.ledger, no);
    ASSERT_TRUE(one && two);
    const auto amount = [&] { return vb::Val(stored(no, l.box == 3 ? "fMoneyA" : "fMoneyB")); };
    const QString done = QString::fromUtf8(l.holder) + QStringLiteral(":票号[") + no + QStringLiteral("] 帐目修改执行完毕！");

    typeInto(one->txtAcnt2[size_t(l.box)], QStringLiteral("1200"));
    save(one, {ui::vbOK});
    EXPECT_EQ(last(), done);
    typeInto(two->txtAcnt2[6], QStringLiteral("预付款"));
    save(two, {ui::vbOK});
    EXPECT_EQ(last(), done);
    EXPECT_EQ(amount(), 1200) << "station 1's amount is kept";
    EXPECT_EQ(stored(no, "fBrief"), QStringLiteral("预付款"));
    EXPECT_EQ(two->txtAcnt2[size_t(l.box)]->text(), QStringLiteral("1200.00")) << "station 2 shows what is stored";

    const QString question = QStringLiteral("你打开此帐目之后，其他站点已修改了以下内容：\n\n") +
                             QString::fromUtf8(l.caption) +
                             QStringLiteral("：现为“1300.00”，你的输入为“1100.00”\n\n用你的输入覆盖吗？选“否”重新读取此帐目。");
    typeInto(one->txtAcnt2[size_t(l.box)], QStringLiteral("1300"));
    save(one, {ui::vbOK});
    typeInto(two->txtAcnt2[size_t(l.box)], QStringLiteral("1100"));
    typeInto(two->txtAcnt2[6], QStringLiteral("尾款"));
    save(two, {ui::vbNo});
    EXPECT_EQ(last(), question);
    EXPECT_EQ(amount(), 1300);
    EXPECT_EQ(stored(no, "fBrief"), QStringLiteral("预付款")) << "否 writes nothing";
    EXPECT_EQ(two->txtAcnt2[size_t(l.box)]->text(), QStringLiteral("1300.00"));
    EXPECT_FALSE(two->hasUnsavedInput());

    typeInto(one->txtAcnt2[size_t(l.box)], QStringLiteral("1400"));
    save(one, {ui::vbOK});
    typeInto(two->txtAcnt2[size_t(l.box)], QStringLiteral("1150"));
    save(two, {ui::vbYes, ui::vbOK});
    EXPECT_EQ(last(), done);
    EXPECT_EQ(amount(), 1150);

    // An audit of what another station has changed since it was shown.
    two->cmdAction[4]->click();
    one->cmdAction[2]->click();  // station 1 takes the entry as it is stored now
    typeInto(one->txtAcnt2[size_t(l.box)], QStringLiteral("1600"));
    save(one, {ui::vbOK});
    save(two, {ui::vbNo});
    EXPECT_EQ(last(), QStringLiteral("你打开此帐目之后，其他站点已修改了以下内容：\n\n") + QString::fromUtf8(l.caption) +
                          QStringLiteral("：现为“1600.00”，你看到的为“1150.00”\n\n按现在的内容审核吗？选“否”重新读取此帐目。"));
    EXPECT_EQ(stored(no, "coalesce(fChecker,'')"), QString());
    EXPECT_EQ(two->txtAcnt2[size_t(l.box)]->text(), QStringLiteral("1600.00"));
    save(two, {ui::vbOK});
    EXPECT_EQ(stored(no, "fChecker"), kOwner);
  }
}

ZK_ON_BOTH_ENGINES(LedgerStations);

}  // namespace zk_Zj_Ocx::test
