// Required boxes of the payroll windows: blanks, full-width blanks and tabs count as empty,
// the refusal is the window's own and nothing is stored.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"
#include "zk_Gz_Ocx/frmPayPiece.h"
#include "zk_Gz_Ocx/frmPayProc.h"
#include "zk_Gz_Ocx/mdlGzReport.h"
#include "zk_Gz_Ocx/mdlGzSet.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/mdlPayWork.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zk_Gz_Ocx::test {
namespace {

// The last message's text and icon; empty and 0 when none was shown.
QString lastText(const testing::UiDriver& ui) { return ui.shown().empty() ? QString() : ui.shown().back().text; }
// The mask keeps the icon bits of a message box style and drops the button bits: vbExclamation
// (48) with vbOKCancel (1) is 49, and 49 & 0x70 gives 48 again.
int lastIcon(const testing::UiDriver& ui) { return ui.shown().empty() ? 0 : ui.shown().back().style & 0x70; }

// The first characters differ (codes 32, 12288 and 9), which the salary item test relies on to
// build distinct table names.
const QString kBlanks[] = {QStringLiteral("  "), QStringLiteral("\u3000"), QStringLiteral("\t")};

// Stores one valid employee, process, salary table and assignment, so that in the tests a blank
// box is the one thing wrong, and a changed row count betrays an entry that was stored after all.
class SweepBlank : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gz().UserName = QStringLiteral("张三");
    gz().procCodeLevels = QStringLiteral("32");
    gz().PayCode = QStringLiteral("3");
    gz().PayName = QStringLiteral("月薪");
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt) VALUES ('001', '张三', 1)"));
    conn().execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName, fdj) VALUES ('101', '切割', 2)"));
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fjs, fNum) VALUES"
                                  " (3, 1, '基本', '数字栏', 0, 1), (3, 2, '津贴', '数字栏', 0, 2)"));
    conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (3, '津贴', '基本')"));
    conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES"
                                  " (3, '津贴', 0, 1000, '50')"));
    createGzbTable(conn(), gzbTableName(QStringLiteral("3")), QStringLiteral("3"));
  }
  int count(const QString& table) {
    return int(conn().open(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0].toLong());
  }
};

TEST_P(SweepBlank, ProcessAndWorkEntriesRefuseBlankCodes) {
  for (const QString& blank : kBlanks) {
    SCOPED_TRACE(blank.toStdString());
    testing::UiDriver ui;

    frmPayProc proc;
    proc.ensureLoaded();
    // One half of the pair is blank and the other valid, so code and name are each shown to cause
    // the refusal alone.
    const std::pair<QString, QString> codeName[] = {{blank, QStringLiteral("打磨")}, {QStringLiteral("102"), blank}};
    for (const auto& [code, name] : codeName) {
      for (bool add : {true, false}) {
        proc.TxtCode->setText(code);
        proc.TxtName->setText(name);
        ui.answer(ui::vbOK);
        // The same message must come from both ways of storing: Command1 adds a process, Command4
        // changes one.
        add ? proc.Command1_Click() : proc.Command4_Click();
        EXPECT_EQ(lastText(ui), "工序编号或工序名称不能为空。") << add;
      }
    }

    frmPayPiece piece;
    frmPayTime time;
    // Piece and hour entry share the base frmPayWork. The casts give the braced list a single
    // element type, which the loop needs.
    for (frmPayWork* w : {static_cast<frmPayWork*>(&piece), static_cast<frmPayWork*>(&time)}) {
      w->ensureLoaded();
      // Date and output are valid here, which leaves the blank code as the reason for the refusal.
      w->TxtYear->setText(QStringLiteral("2024"));
      w->TxtMonth->setText(QStringLiteral("1"));
      w->TxtDay->setText(QStringLiteral("5"));
      w->TxtOutput->setText(QStringLiteral("3"));
      const bool isPiece = w == &piece;
      const std::pair<QString, QString> codes[] = {{blank, QStringLiteral("101")}, {QStringLiteral("001"), blank}};
      for (const auto& [code, tut] : codes) {
        w->TxtCode->setText(code);
        w->TxtTutCode->setText(tut);
        ui.answer(ui::vbOK);
        w->Command1_Click();
        // Hour entry has one text for both boxes, while piece entry names the missing one: (blank,
        // 101) asks for 编号, (001, blank) asks for 工序号.
        const QString want = !isPiece          ? QStringLiteral("请输入职员“编号”和“工序号”")
                             : code == blank ? QStringLiteral("请输入职员“编号”")
                                             : QStringLiteral("请输入职员“工序号”");
        EXPECT_EQ(lastText(ui), want) << isPiece;
        EXPECT_EQ(lastIcon(ui), ui::vbExclamation);
      }

      if (!isPiece) {
        // The hour entry's process list belongs to a chosen employee.
        w->TxtCode->setText(blank);
        ui.answer(ui::vbOK);
        w->openPicker(2);
        EXPECT_EQ(lastText(ui), "请先选择员工。");
        // A pickerKind still at 0 shows that no list was opened behind the message.
        EXPECT_EQ(w->pickerKind, 0);
      }

      // Re-pricing one employee or one process needs its code.
      w->mnuRCount_Click();
      w->Text1->setText(QStringLiteral("2024-01-01"));
      w->Text2->setText(QStringLiteral("2024-01-31"));
      // Option 1 of a group restricts the run to one code, option 0 does not. With which = 0 the
      // employee is restricted and holds the blank; with which = 1 the process does. The
      // unrestricted box is left empty and must not be complained about.
      for (int which : {0, 1}) {
        w->Opt1[1]->setChecked(which == 0);
        w->Opt1[0]->setChecked(which != 0);
        w->Opt2[1]->setChecked(which == 1);
        w->Opt2[0]->setChecked(which != 1);
        w->Text4->setText(which == 0 ? blank : QString());
        w->Text5->setText(which == 1 ? blank : QString());
        ui.answer(ui::vbOK);
        w->asAssisPopup3_Click();
        EXPECT_EQ(lastText(ui), which == 0 ? "请输入员工编号。" : "请输入工序编号。") << isPiece;
      }
    }
  }
  // One process is the row from SetUp; the work tables never had a row. Counting after the loops
  // covers every blank and both windows at once.
  EXPECT_EQ(count(QStringLiteral("tgzpro")), 1);
  EXPECT_EQ(count(workTable(WorkKind::Piece)), 0);
  EXPECT_EQ(count(workTable(WorkKind::Time)), 0);
}

TEST_P(SweepBlank, AssignmentLinesAndReportColumnsRefuseBlankTexts) {
  for (const QString& blank : kBlanks) {
    SCOPED_TRACE(blank.toStdString());
    testing::UiDriver ui;

    frmGz_SetValue value;
    value.ensureLoaded();
    value.editLine(2);
    value.TxtBottom->setText(QStringLiteral("1001"));
    value.TxtTop->setText(QStringLiteral("2000"));
    value.TxtValue->setText(blank);
    ui.answer(ui::vbOK);
    value.cmdRecord_Click();
    EXPECT_EQ(lastText(ui), "取值内容不能为空。");
    EXPECT_EQ(lastIcon(ui), ui::vbExclamation);
    EXPECT_EQ(value.Grid1->GetText(3, 2), QString());

    frmGz_Report report;
    report.ensureLoaded();
    report.mnuNew_Click();
    const std::pair<QString, QString> columns[] = {{blank, QStringLiteral("[基本]")}, {QStringLiteral("甲"), blank}};
    for (const auto& [caption, source] : columns) {
      report.Text1->setText(caption);
      report.Text2->setPlainText(source);
      ui.answer(ui::vbOK);
      report.Command1_Click();
      EXPECT_EQ(lastText(ui), caption == blank ? "栏目名称不能为空。" : "数据来源不能为空。");
    }
    EXPECT_EQ(report.List1->count(), 0);

    // A report name of blanks would name the definition's file.
    QWidget host;
    // The grids must be declared after their parent host. Locals are destroyed in reverse order,
    // so the grids leave the parent first; otherwise host would delete objects that live on the
    // stack.
    grid::Grid g1(&host), g2(&host);
    ReportView view;
    view.Grid1 = &g1;
    view.Grid2 = &g2;
    view.page.name = blank;
    // With a column present the definition lacks nothing but its name, so the question about the
    // name is the one that must appear.
    view.page.columns.push_back({QStringLiteral("C1"), QStringLiteral("[基本]"), true});
    ui.answer(ui::vbOK);
    EXPECT_FALSE(confirmReportDefinition(view));
    EXPECT_EQ(lastText(ui), "请输入报表名！");
    EXPECT_EQ(lastIcon(ui), ui::vbInformation);
  }
  // Still the single line from SetUp: the refused value was not written to the assignment.
  EXPECT_EQ(count(QStringLiteral("tgzgs")), 1);
}

// A salary item named with blanks only is as nameless as an empty one: a new row is left out,
// a stored one is refused.
TEST_P(SweepBlank, SalaryItemNamesOfBlanksAreEmpty) {
  QStringList shown;
  SaveContext ctx;
  ctx.baseMoneyCode = QStringLiteral("RMB");
  // Stands in for the message box: it collects the texts in shown and answers OK, so a refusal can
  // be read without a window.
  ctx.message = [&](const QString& text, int) {
    shown << text;
    return int(ui::vbOK);
  };
  const auto item = [](const char* seq, const QString& name, int num) {
    ItemRow r;
    r.frow = QString::fromUtf8(seq);
    r.fName = name;
    r.fsx = QStringLiteral("数字栏");
    r.fNum = num;
    return r;
  };
  for (const QString& blank : kBlanks) {
    SCOPED_TRACE(blank.toStdString());
    Structure s = newStructure();
    // The tables saved in earlier rounds stay in the database, so the code of the blank's first
    // character keeps the names apart: 周薪32, 周薪12288, 周薪9.
    s.name = QStringLiteral("周薪") + QString::number(int(blank.at(0).unicode()));
    s.rows = {item("1", QStringLiteral("基本"), 0), item("2", blank, 1)};
    shown.clear();
    // The save succeeds although row 2 has a blank name; the count below shows that just 基本 was
    // stored.
    ASSERT_TRUE(saveStructure(conn(), s, ctx)) << shown.join(u'|').toStdString();
    EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tgzjg WHERE fGzCode = ?"), {s.code.toInt()})[0].toLong(), 1);

    Structure stored = loadStructure(conn(), s.code);
    // Must stop the test on a mismatch, since rows[0] is accessed next.
    ASSERT_EQ(stored.rows.size(), 1u);
    // Now the blank replaces the name of a row that already exists in tgzjg. Dropping it silently
    // would lose a stored item, so the save must fail and leave 基本 in place.
    stored.rows[0].fName = blank;
    stored.changed = true;
    shown.clear();
    EXPECT_FALSE(saveStructure(conn(), stored, ctx));
    EXPECT_EQ(shown, QStringList{QStringLiteral("工资栏目名称不能为空。")});
    EXPECT_EQ(conn().open(QStringLiteral("SELECT fName FROM tgzjg WHERE fGzCode = ?"), {s.code.toInt()})[0].toString(),
              QStringLiteral("基本"));
  }
}

ZK_ON_BOTH_ENGINES(SweepBlank);

}  // namespace
}  // namespace zk_Gz_Ocx::test
