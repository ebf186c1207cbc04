// The salary table window's calculation on both engines: the caption while it runs, the
// computed column, the save it enables and what the save stores; a failing run.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QAction>
#include <QEvent>

namespace zk_Gz_Ocx::test {
namespace {

// Records the window's caption whenever the watched grid is hidden.
class CaptionOnHide : public QObject {
 public:
  // The filter sits on the grid but the caption is read from the window. Neither pointer is owned,
  // so both widgets must outlive the recording.
  CaptionOnHide(QWidget* window, QWidget* grid) : window_(window) { grid->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    // Qt sends HideToParent when a child is explicitly hidden, even if its window is not on
    // screen; a plain Hide event could be missing there.
    if (e->type() == QEvent::HideToParent) captions << window_->windowTitle();
    // False passes the event on, so the grid still hides as usual.
    return false;
  }
  QStringList captions;

 private:
  QWidget* window_;
};

class GzbCalc : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it is checked again
    // before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The formula is stored as text and names items by number: for 001, [1]+[2] is 100 + 20, so
    // [3] becomes 120.
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fcl, fformual) VALUES (1, '月薪', 0, 0, ?)"),
                   {QStringLiteral("[3]=[1]+[2]")});
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, flj, fNum) VALUES "
                                  "(1, 1, '基本', '数字栏', 2, 1, 1), (1, 2, '奖金', '数字栏', 2, 1, 2), "
                                  "(1, 3, '应发', '数字栏', 2, 1, 3)"));
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col1, Col2) VALUES "
                                  "('202403', '001', '张三', 100, 20), ('202403', '002', '李四', 50.5, 0)"));
    // The window takes its table and month from this shared state, so it is set before a test
    // builds one. The 15th of March selects the rows with fNy 202403.
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 15);
  }
  // Reads the table directly, past the window, so unsaved results do not show. Val and number
  // reduce 120.0000 and 120 to the same text on both engines, and the ORDER BY keeps the list
  // comparable.
  QStringList stored() {
    QStringList out;
    db::Recordset rs = conn().open(QStringLiteral("SELECT fcode, Col3 FROM GZB1 WHERE fNy = '202403' ORDER BY fcode"));
    for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString() + u'=' + QString::number(vb::Val(rs[1].toString()));
    return out;
  }
  testing::UiDriver ui;
};

TEST_P(GzbCalc, CalculatingShowsItsCaptionFillsTheComputedColumnAndEnablesTheSave) {
  frmGz_Gzb f;
  f.setState(1);
  f.ensureLoaded();
  ASSERT_EQ(f.Grid2->MaxRows(), 2);
  EXPECT_FALSE(f.mnuSave->isEnabled());
  // Created after loading, so only hides made by the calculation are recorded, and after f, so it
  // is destroyed before the window it points to.
  CaptionOnHide watch(&f, f.Grid1);
  f.toolbarKey(QStringLiteral("Calc"));
  // Comparing the whole list proves two things: the grid was hidden exactly once, and the caption
  // had already changed by then.
  EXPECT_EQ(watch.captions, QStringList{QStringLiteral("正在计算,请等待....")});
  EXPECT_EQ(f.windowTitle(), QStringLiteral("工资表编辑"));
  EXPECT_FALSE(f.calculating());
  // isVisibleTo asks whether the grid would show if the window did, so the check does not need the
  // window on screen.
  EXPECT_TRUE(f.Grid1->isVisibleTo(&f));
  EXPECT_EQ(f.Grid1->number(3, 1), 120.0);
  EXPECT_EQ(f.Grid1->number(3, 2), 50.5);
  // Grid3 carries the column sum: 120 + 50.5 = 170.5.
  EXPECT_EQ(f.Grid3->number(3, 1), 170.5);
  EXPECT_TRUE(f.mnuSave->isEnabled());
  EXPECT_TRUE(f.button(QStringLiteral("Save"))->isEnabled());
  EXPECT_TRUE(ui.shownTexts().isEmpty()) << ui.shownTexts().join(u'|').toStdString();
  EXPECT_EQ(stored(), (QStringList{"001=0", "002=0"}));  // the run writes nothing
  // The answer is queued before the call, because the message is shown and answered inside
  // saveMonth.
  ui.answer(ui::vbOK);
  f.saveMonth();
  EXPECT_EQ(stored(), (QStringList{"001=120", "002=50.5"}));
}

TEST_P(GzbCalc, AFailedRunIsReportedAndLeavesTheSaveDisabled) {
  frmGz_Gzb f;
  f.setState(1);
  f.ensureLoaded();
  // Dropped only after loading, so the window opens normally and the calculation is the step that
  // fails.
  conn().execute(QStringLiteral("DROP TABLE tgzgsb"));
  ui.answer(ui::vbOK);
  f.calcTrigger();
  ASSERT_EQ(ui.shownTexts().size(), 1);
  // Only the beginning is compared; the rest may carry the engine's own error wording.
  EXPECT_TRUE(ui.shownTexts().first().startsWith(QStringLiteral("计算工资时数据库出错"))) << ui.shownTexts().first().toStdString();
  EXPECT_FALSE(f.mnuSave->isEnabled());
  EXPECT_FALSE(f.button(QStringLiteral("Save"))->isEnabled());
  // The caption and the grid must come back on the failure path too, not only after a good run.
  EXPECT_EQ(f.windowTitle(), QStringLiteral("工资表编辑"));
  EXPECT_TRUE(f.Grid1->isVisibleTo(&f));
}

// Attendance values counted for another month are not paid without a word: the run asks
// whether to count them again, go on with them or stop; values of the shown month are
// used without a question.
TEST_P(GzbCalc, AttendanceOfAnotherMonthIsNotPaidWithoutAQuestion) {
  // The attendance variable replaces item 2, so the 20 of 001 no longer counts: 100 + 15 = 115.
  conn().execute(QStringLiteral("UPDATE tgzb SET fformual = ?"), {QStringLiteral("[3]=[1]+[KQ01]")});
  conn().execute(QStringLiteral("CREATE TABLE tKq_Gz_Set (fID INTEGER, fgzb VARCHAR(10), fCode VARCHAR(30), fName VARCHAR(30))"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Gz_Set (fID, fgzb, fCode, fName) VALUES (1, 1, 'KQ01', '加班')"));
  conn().execute(QStringLiteral("CREATE TABLE tKq_Data_Gz1 (fCode VARCHAR(10), KQ01 NUMERIC(19,4), fKqMonth VARCHAR(6),"
                                " fKqState INTEGER)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Gz1 VALUES ('001', 15, '202402', 1), ('002', 50, '202402', 1)"));
  std::vector<QString> recounts;
  struct Restore {
    // Declared after recounts and so destroyed first: the callback, which holds a reference to
    // that vector, is gone before the vector is, even when an ASSERT leaves the test early.
    ~Restore() { shared::setPayVarRecount({}); }
  } restore;
  // The Yes case has to stay last. Its recount changes the stored values to 2 and their month to
  // 202403, after which no question would be asked. It pays 100 + 2 = 102.
  const struct {
    bool recount;  // the attendance library is there to count again
    int answer;
    double pay1;   // 001's computed pay; 0: not calculated
    const char* question;
  } cases[] = {
      {true, ui::vbCancel, 0, "是：按2024年03月重新统计后计算；否：仍用这些数据计算；取消：不计算。"},
      {true, ui::vbNo, 115, "是：按2024年03月重新统计后计算；否：仍用这些数据计算；取消：不计算。"},
      {false, ui::vbCancel, 0, "确定：仍用这些数据计算；取消：不计算。"},
      {false, ui::vbOK, 115, "确定：仍用这些数据计算；取消：不计算。"},
      {true, ui::vbYes, 102, "是：按2024年03月重新统计后计算；否：仍用这些数据计算；取消：不计算。"},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.recount) + " answer " + std::to_string(c.answer);
    // An empty function stands for a missing attendance library; the question then offers only OK
    // and Cancel.
    shared::setPayVarRecount(c.recount ? shared::PayVarRecount([&](db::Connection& cn, const QDate& date, int,
                                                                    const QString& payCode, const auto&) {
      recounts.push_back(payCode + date.toString(QStringLiteral(" yyyyMM")));
      cn.execute(QStringLiteral("UPDATE tKq_Data_Gz1 SET KQ01 = 2, fKqMonth = ?"), {date.toString(QStringLiteral("yyyyMM"))});
      return true;
    })
                                       : shared::PayVarRecount());
    // A new window for each case starts from the stored column, which is still 0 because no case
    // saves.
    frmGz_Gzb f;
    f.setState(1);
    f.ensureLoaded();
    ASSERT_EQ(f.Grid2->MaxRows(), 2) << what;
    // The list of shown texts grows through the whole test, so each case counts from here.
    const qsizetype before = ui.shownTexts().size();
    ui.answer(c.answer);
    f.calcTrigger();
    ASSERT_EQ(ui.shownTexts().size(), before + 1) << what;
    EXPECT_EQ(ui.shownTexts().last(),
              QStringLiteral("本工资表的考勤变量数据是2024年02月的统计，工资月份是2024年03月。\r\n") + QString::fromUtf8(c.question))
        << what;
    EXPECT_EQ(f.Grid1->number(3, 1), c.pay1) << what;
    EXPECT_EQ(f.mnuSave->isEnabled(), c.pay1 != 0) << what << ": a run not made offers no save";
  }
  // Four cases must not recount; only Yes does, once, with the pay code and the month of the
  // window.
  EXPECT_EQ(recounts, std::vector<QString>{"1 202403"});

  // Counted for the shown month: no question.
  const qsizetype before = ui.shownTexts().size();
  frmGz_Gzb f;
  f.setState(1);
  f.ensureLoaded();
  f.calcTrigger();
  EXPECT_EQ(ui.shownTexts().size(), before) << ui.shownTexts().join(u'|').toStdString();
  // Row 2 uses the recounted value left by the last case: 50.5 + 2 = 52.5.
  EXPECT_EQ(f.Grid1->number(3, 2), 52.5);
  EXPECT_EQ(recounts.size(), 1u);
}

ZK_ON_BOTH_ENGINES(GzbCalc);

}  // namespace
}  // namespace zk_Gz_Ocx::test
