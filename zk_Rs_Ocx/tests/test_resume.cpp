// The résumé sheet on a recording canvas whose character cell is 90 × 180 twips (and
// 75 × 150): geometry, cell texts, the heading, the front grid's captions and rules, its
// values and photo, the history tables, the back side, the print jobs per side, printer failures; the window's preview, copies, blank sheet, drag and
// the current employee it puts back; a PDF read back.
#include "RsSetTest.h"

#include "db/Error.h"
#include "print/Canvas.h"
#include "print/Color.h"
#include "print/PdfBackend.h"
#include "print/PdfSession.h"
#include "print/PrinterService.h"
#include "print/RecorderBackend.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmRs_PersonPnt.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsResume.h"
#include "zk_Pnt/PntState.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <optional>
#include <stdexcept>

namespace zk_Rs_Ocx::test {
namespace {

// A cell of cellW × lineH at 9 points: "繁" is two cells wide, an ASCII character one.
class CellMetrics : public print::TextMetrics {
 public:
  CellMetrics(double cellW, double lineH) : w_(cellW), h_(lineH) {}
  double width(const print::Font& f, const QString& line) const override {
    double units = 0;
    for (const QChar c : line) units += c.unicode() < 128 ? 1 : 2;
    return units * w_ * f.size / 9;
  }
  double ascent(const print::Font& f) const override { return h_ * 0.8 * f.size / 9; }
  double descent(const print::Font& f) const override { return h_ * 0.2 * f.size / 9; }

 private:
  double w_, h_;
};

// The recorder measuring with a cell; draw() throws from the failAt-th operation on.
class CellRecorder : public print::RecorderBackend {
 public:
  explicit CellRecorder(double cellW = 90, double lineH = 180) : m_(cellW, lineH) {}
  const print::TextMetrics& metrics() const override { return m_; }
  void draw(const print::Op& op) override {
    if (failAt > 0 && ++drawn >= failAt) throw std::runtime_error("printer off line");
    RecorderBackend::draw(op);
  }
  int failAt = 0, drawn = 0;
  bool refuseJobs = false;

 protected:
  bool finishJob(std::vector<print::Page>& pages) override {
    return refuseJobs ? false : RecorderBackend::finishJob(pages);
  }

 private:
  CellMetrics m_;
};

using Kind = print::Op::Kind;

std::vector<print::Op> opsOf(const std::vector<print::Op>& all, Kind kind) {
  std::vector<print::Op> out;
  for (const print::Op& op : all)
    if (op.kind == kind) out.push_back(op);
  return out;
}

const print::Op* textOp(const std::vector<print::Op>& all, const QString& text) {
  for (const print::Op& op : all)
    if (op.kind == Kind::Text && op.text == text) return &op;
  return nullptr;
}

bool hasLine(const std::vector<print::Op>& all, double x1, double y1, double x2, double y2) {
  for (const print::Op& op : all)
    if (op.kind == Kind::Line && op.p1 == QPointF(x1, y1) && op.p2 == QPointF(x2, y2)) return true;
  return false;
}

TEST(ResumeGeometry, ColumnsEdgesAndRowGapFollowTheCell) {
  struct Case {
    double w, h;
    int16_t rowGap;
    std::array<int16_t, 8> chars;
    std::array<int16_t, 9> edges;
  };
  const Case cases[] = {
      {90, 180, 269, {5, 15, 18, 15, 14, 14, 12, 23}, {591, 1089, 2487, 4155, 5553, 6861, 8169, 9297, 11415}},
      {75, 150, 293, {5, 18, 22, 18, 16, 16, 15, 27}, {591, 1014, 2412, 4110, 5508, 6756, 8004, 9177, 11250}},
  };
  for (const Case& c : cases) {
    CellRecorder rec(c.w, c.h);
    print::Canvas canvas(rec);
    ResumeSheet s;
    s.target = &canvas;
    setupSheet(s);
    EXPECT_EQ(s.charWidth, c.w);
    EXPECT_EQ(s.charHeight, c.h);
    EXPECT_EQ(s.printableWidth, 10725);
    EXPECT_EQ(s.printableHeight, 14458);
    EXPECT_EQ(s.rowGap, c.rowGap) << c.w;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.columnChars[size_t(i + 1)], c.chars[size_t(i)]) << c.w << " col " << i + 1;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.columnEdges[size_t(i)], c.edges[size_t(i)]) << c.w << " E" << i;
  }
  // A cell so wide that the columns are cut: a column cut to nothing repeats its edge.
  CellRecorder wide(400, 180);
  print::Canvas canvas(wide);
  ResumeSheet s;
  s.target = &canvas;
  setupSheet(s);
  for (size_t i = 1; i <= 8; ++i)
    EXPECT_EQ(s.columnEdges[i], s.columnChars[i] > 0 ? s.columnEdges[i - 1] + s.columnChars[i] * 400 + 48
                                                     : s.columnEdges[i - 1]);
  EXPECT_EQ(sheetTwips(1835.5), 1836);
  EXPECT_EQ(sheetTwips(3182.5), 3182);
}

// drawCellText on the printer recorder: where each mode puts its text and at what size.
TEST(ResumeCellText, ModesPlaceAndShrinkTheText) {
  testing::ensureApplication();
  CellRecorder rec;
  print::Canvas canvas(rec);
  ResumeSheet s;
  s.target = &canvas;
  s.onPrinter = true;
  int16_t cw = 0, ch = 0;
  setSheetFont(canvas, QStringLiteral("宋体"), 9, false, cw, ch);
  // A cell 1000 to 2128: inner width 1080, six Chinese characters.
  const QString six = QStringLiteral("六个汉字宽度"), seven = QStringLiteral("七个汉字的宽度");
  struct Case {
    QString text;
    int mode;
    double x, y, size;
  };
  const Case cases[] = {
      {QString(), 1, 1564, 500, 9},                     // empty, centred: the cell's middle
      {six, 1, 1000 + (1128 - 1080) / 2.0, 500, 9},     // exactly w wide: not shrunk
      {six, 0, 1024, 500, 9},
      {six, 2, 2128 - 1080 - 24, 500, 9},
      {seven, 0, 1024, 500, 7.5},                       // 1260 wide: lowered until it fits
      {QStringLiteral("AB"), 3, 1024 + 225, 500, 9},   // spread: steps of (1080 - 180) / 2
  };
  for (const Case& c : cases) {
    const size_t before = rec.openPages().empty() ? 0 : rec.openPages().back().ops.size();
    drawCellText(s, c.text, 1000, 2128, 500, ch, 269, c.mode);
    const std::vector<print::Op>& ops = rec.openPages().back().ops;
    ASSERT_GT(ops.size(), before) << c.text.toStdString() << " mode " << c.mode;
    const print::Op& op = ops[before];
    EXPECT_DOUBLE_EQ(op.p1.x(), c.x) << c.text.toStdString() << " mode " << c.mode;
    EXPECT_DOUBLE_EQ(op.p1.y(), c.y);
    EXPECT_DOUBLE_EQ(op.font.size, c.size) << c.text.toStdString() << " mode " << c.mode;
    EXPECT_EQ(canvas.FontSize(), 9) << "the size found is given back";
  }
  // Mode 3 spreads "AB": B starts one step after the end of A.
  const std::vector<print::Op>& ops = rec.openPages().back().ops;
  EXPECT_DOUBLE_EQ(ops.back().p1.x(), 1249 + 90 + 450);

  // Mode -1: one line stays at y; two lines start just under the row's upper rule.
  const size_t before = ops.size();
  drawCellText(s, six, 1000, 2128, 500, ch, 269, -1);
  drawCellText(s, six + six, 1000, 2128, 500, ch, 269, -1);
  const std::vector<print::Op>& after = rec.openPages().back().ops;
  ASSERT_EQ(after.size(), before + 3);
  EXPECT_EQ(after[before].text, six);
  EXPECT_DOUBLE_EQ(after[before].p1.y(), 500);
  EXPECT_EQ(after[before + 1].text, six);
  EXPECT_DOUBLE_EQ(after[before + 1].p1.y(), 500 - 269 / 2.0 + 48);
  EXPECT_EQ(after[before + 2].text, six);
  EXPECT_GT(after[before + 2].p1.y(), after[before + 1].p1.y());
  // A text that fits no row at any size stops below 4 points instead of looping.
  drawCellText(s, QString(200, u'字'), 1000, 2128, 500, ch, 269, -1);
  EXPECT_GE(rec.openPages().back().ops.back().font.size, 3.75);
  EXPECT_EQ(canvas.FontSize(), 9);
}

class Resume : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    RsRecord& r = connect();
    r.CompName = QStringLiteral("星光实业公司");
    r.Language = 0;
    r.appTitle = QStringLiteral("人事管理系统");
    r.curStaffCode = QStringLiteral("0001");
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fUnit) VALUES ('0001', '李明', 1, '深圳分公司')"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('0002', '王芳', 1)"));
  }
  void TearDown() override {
    if (ready_) setResumePrinterForTests(nullptr);
    RsSetTest::TearDown();
  }
  void caption(const char* column, const char* zh, const char* tw) {
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1) "
                                  "VALUES ('tRsBasic', ?, ?, ?, ?)"),
                   {QString::fromLatin1(column), ++fieldId_, QString::fromUtf8(zh), QString::fromUtf8(tw)});
  }
  ResumeRequest request(int printPage = 1, const QString& code = QStringLiteral("0001")) {
    ResumeRequest q;
    q.printPage = printPage;
    q.withValues = !code.isEmpty();
    q.staffCode = code;
    q.companyName = rs().CompName;
    return q;
  }
  int fieldId_ = 0;
  testing::UiDriver ui_;
};

TEST_P(Resume, FrontHeadingAndGridLieWhereTheCellPutsThem) {
  CellRecorder rec;
  print::Canvas canvas(rec);
  const ResumeSheet s = drawResume(canvas, true, request(1));
  EXPECT_FALSE(s.printAborted);
  ASSERT_EQ(rec.jobs().size(), 1u);
  const std::vector<print::Op>& ops = rec.jobs()[0].pages.at(0).ops;
  EXPECT_EQ(s.gridTopLineY, 1836);
  EXPECT_EQ(s.valuesStartY, 1970);
  EXPECT_EQ(s.bottomRowWidth, 10840);

  // Heading: the title centred in the middle third, above the code and branch lines.
  const print::Op* title = textOp(ops, QStringLiteral("星光实业公司"));
  ASSERT_TRUE(title);
  EXPECT_DOUBLE_EQ(title->p1.y(), 1701 - 3 * 360);
  EXPECT_DOUBLE_EQ(title->p1.x(), 3959 + (7567 - 3959 - 6 * 360) / 2.0);
  EXPECT_TRUE(title->font.bold);
  EXPECT_EQ(title->font.size, 18);
  const print::Op* code = textOp(ops, QStringLiteral("员工编号: 0001"));
  ASSERT_TRUE(code);
  EXPECT_EQ(code->p1, QPointF(351 + 100 + 24, 1521));
  const print::Op* branch = textOp(ops, QStringLiteral("分公司: 深圳分公司"));
  ASSERT_TRUE(branch);
  EXPECT_DOUBLE_EQ(branch->p1.x(), 11175 - 8 * 180 - 2 * 90 - 24);

  // Captions: cell and y of a few per row.
  struct Cap {
    const char* text;
    double left, right, y;
  };
  const Cap caps[] = {
      {"姓    名", 351, 2247, 1970},     {"婚    否", 6371, 7679, 1970},     {"政治面貌", 6371, 7679, 2419},
      {"籍    贯", 351, 2247, 2868},     {"身份证有效期", 7121, 8429, 2868}, {"现 住 址", 3915, 5313, 3766},
      {"合同有效期", 7121, 8429, 5562},  {"受聘时间", 351, 2247, 6011},      {"担 保 人", 7121, 8429, 8705},
      {"住宿条件", 351, 1435, 9154},     {"其他", 9023, 10107, 9154},
  };
  for (const Cap& c : caps) {
    const print::Op* op = textOp(ops, QString::fromUtf8(c.text));
    ASSERT_TRUE(op) << c.text;
    const double tw = print::Canvas(rec).metrics().width(op->font, op->text);
    EXPECT_DOUBLE_EQ(op->p1.x(), c.left + (c.right - c.left - tw) / 2) << c.text;
    EXPECT_DOUBLE_EQ(op->p1.y(), c.y) << c.text;
  }

  // Rules: under row 1, the verticals of rows 2 to 4, row 9's bottom, row 17's.
  EXPECT_TRUE(hasLine(ops, 351, 2284.5, 9557, 2284.5));
  EXPECT_TRUE(hasLine(ops, 6371, 1836, 6371, 2733.5));   // row 2 from the grid's top
  EXPECT_TRUE(hasLine(ops, 7121, 2734, 7121, 3182.5));   // row 3 from the rounded rule above
  EXPECT_TRUE(hasLine(ops, 3915, 3182, 3915, 3631.5));   // row 4: 3182.5 rounded to even
  EXPECT_TRUE(hasLine(ops, 351, 4080.5, 11175, 4080.5)); // row 5 runs under the photo
  EXPECT_TRUE(hasLine(ops, 2247, 1836, 2247, 9019.5));   // E2 down to row 16
  EXPECT_FALSE(hasLine(ops, 2247, 9020, 2247, 9468.5));  // none at E2 in row 17
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(hasLine(ops, 351 + 1084 * k, 9020, 351 + 1084 * k, 9468.5)) << k;

  // The personal grid's rules: the front's frame and the history tables below are another step's.
  std::vector<print::Op> lines;
  for (const print::Op& l : opsOf(ops, Kind::Line))
    if (std::max(l.p1.y(), l.p2.y()) <= 9468.5 && !(l.p1.y() == 1836 && l.p2.y() == 1836)) lines.push_back(l);
  EXPECT_EQ(lines.size(), 49u + 38u + 10u);
  int thick = 0;
  for (const print::Op& l : lines) {
    EXPECT_EQ(l.color, print::vbColor(kRuleColour));
    if (l.drawWidth == 2) {
      ++thick;
      EXPECT_EQ(l.p1, QPointF(351, 9468.5));
      EXPECT_EQ(l.p2, QPointF(11175, 9468.5));
    }
  }
  EXPECT_EQ(thick, 1);
  EXPECT_EQ(print::vbColor(kRuleColour), QColor(8, 0, 0));
  // Three heading texts and 49 captions; rows 14 and 16 hold two.
  size_t gridTexts = 0;
  for (const print::Op& t : opsOf(ops, Kind::Text))   // values start with a space, or are an empty fHy
    gridTexts += t.p1.y() < 9468.5 && !t.text.isEmpty() && !t.text.startsWith(u' ');
  EXPECT_EQ(gridTexts, 3u + 25u + 24u);
  EXPECT_FALSE(textOp(ops, QStringLiteral("李明"))) << "the values are not this step's";
}

TEST_P(Resume, CaptionsComeFromTheColumnSettingsWithTheirDefaultsOnlyWhenNoneIsDefined) {
  caption("fBirthDay", "生日", "生日期");
  caption("fMz", "", "");
  caption("fJg", "祖籍", "祖籍地");
  caption("fCode", "工号", "工號");
  caption("shoecode", "鞋码", "鞋碼");
  for (int language : {0, 1}) {
    CellRecorder rec;
    print::Canvas canvas(rec);
    ResumeRequest q = request(1, QStringLiteral("0002"));
    q.language = language;
    drawResume(canvas, true, q);
    const std::vector<print::Op>& ops = rec.jobs().at(0).pages.at(0).ops;
    const bool zh = language == 0;
    EXPECT_TRUE(textOp(ops, zh ? QStringLiteral("生日") : QStringLiteral("生日期")));
    EXPECT_TRUE(textOp(ops, zh ? QStringLiteral("祖籍") : QStringLiteral("祖籍地")));
    EXPECT_TRUE(textOp(ops, zh ? QStringLiteral("鞋码") : QStringLiteral("鞋碼")));
    EXPECT_TRUE(textOp(ops, (zh ? QStringLiteral("工号") : QStringLiteral("工號")) + QStringLiteral(": 0002")));
    EXPECT_TRUE(textOp(ops, QStringLiteral("姓    名")));
    EXPECT_TRUE(textOp(ops, QStringLiteral("政治面貌")));
    EXPECT_TRUE(textOp(ops, QString()));                  // the empty caption of fMz
    EXPECT_FALSE(textOp(ops, QStringLiteral("民    族")));
    // No branch: no right-hand heading line.
    for (const print::Op& op : opsOf(ops, Kind::Text))
      EXPECT_FALSE(op.text.contains(QStringLiteral("分公司"))) << op.text.toStdString();
  }
}

TEST_P(Resume, EachSideIsOnePrintJobAndTheBlankSheetShowsCaptionsOnly) {
  struct Case {
    int printPage;
    size_t jobs;
  };
  for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
    CellRecorder rec;
    print::Canvas canvas(rec);
    drawResume(canvas, true, request(c.printPage));
    EXPECT_EQ(rec.jobs().size(), c.jobs) << c.printPage;
    EXPECT_TRUE(rec.openPages().empty()) << c.printPage;
    for (const auto& job : rec.jobs()) EXPECT_FALSE(job.killed);
  }
  CellRecorder rec;
  print::Canvas canvas(rec);
  drawResume(canvas, true, request(0, QString()));
  ASSERT_EQ(rec.jobs().size(), 2u);
  for (const auto& job : rec.jobs()) {
    const std::vector<print::Op>& ops = job.pages.at(0).ops;
    EXPECT_TRUE(textOp(ops, QStringLiteral("星光实业公司")));
    EXPECT_TRUE(textOp(ops, QStringLiteral("员工编号: ")));
    EXPECT_TRUE(textOp(ops, QStringLiteral("分公司:") + QString(16, u' ')));
  }
  EXPECT_TRUE(textOp(rec.jobs()[0].pages[0].ops, QStringLiteral("姓    名")));

  // The blank sheet on the preview: the frame, and the drawing ends there.
  CellRecorder preview;
  print::Canvas pc(preview);
  drawResume(pc, false, request(1, QString()));
  EXPECT_TRUE(preview.jobs().empty());
  EXPECT_TRUE(textOp(preview.openPages().at(0).ops, QStringLiteral("其他")));
}

TEST_P(Resume, APrinterFailureAnywhereCancelsTheJobOnceAndTheOtherSideIsNotStarted) {
  // The title (centred), the code line (left-aligned) and the rule under row 2.
  for (int failAt : {1, 2, 11}) {
    CellRecorder rec;
    rec.failAt = failAt;
    print::Canvas canvas(rec);
    const size_t shown = ui_.shown().size();
    ui_.answer(ui::vbOK);
    const ResumeSheet s = drawResume(canvas, true, request(0));
    EXPECT_TRUE(s.printAborted) << failAt;
    ASSERT_EQ(ui_.shown().size(), shown + 1) << failAt;
    EXPECT_EQ(ui_.shown().back().text, kPrinterFault);
    EXPECT_EQ(ui_.shown().back().style & 0xF0, ui::vbCritical);
    ASSERT_EQ(rec.jobs().size(), 1u) << failAt;
    EXPECT_TRUE(rec.jobs()[0].killed);
    EXPECT_TRUE(rec.openPages().empty()) << "nothing drawn after the failure";
    EXPECT_EQ(rec.drawn, failAt) << "no drawing tried after the failure";
  }
}

TEST_P(Resume, AJobThePrinterRefusesIsItsFailureToo) {
  CellRecorder rec;
  rec.refuseJobs = true;
  print::Canvas canvas(rec);
  ui_.answer(ui::vbOK);
  const ResumeSheet s = drawResume(canvas, true, request(0));
  EXPECT_TRUE(s.printAborted);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown().back().text, kPrinterFault);
  EXPECT_TRUE(rec.openPages().empty()) << "the back is not started";
}

TEST_P(Resume, APreviewFailureGoesToTheWindowInsteadOfPassingSilently) {
  CellRecorder rec;
  rec.failAt = 5;
  print::Canvas canvas(rec);
  const size_t shown = ui_.shown().size();
  EXPECT_THROW(drawResume(canvas, false, request(1)), std::runtime_error);
  EXPECT_EQ(ui_.shown().size(), shown);
}

TEST_P(Resume, WindowTellsADatabaseErrorRestoresThePointerAndLeavesNoJobOpen) {
  CellRecorder printer;
  setResumePrinterForTests(&printer);
  conn().execute(QStringLiteral("DROP TABLE RptListDetail"));
  const QString failed = QStringLiteral("读取员工资料出错,无法生成个人简历!");
  ui_.answer(ui::vbOK);   // the preview at opening
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().back().text, failed);
    EXPECT_TRUE(f.picPaper->page().ops.empty());
    f.optPaper0->setChecked(true);
    f.TxtMany->setText(QStringLiteral("3"));
    ui_.answer(ui::vbOK);
    f.cmdPrint_Click();
    EXPECT_EQ(ui_.shown().back().text, failed);
    EXPECT_EQ(ui_.shown().size(), 2u) << "told once, not once a copy";
    EXPECT_TRUE(printer.openPages().empty());
    for (const auto& job : printer.jobs()) EXPECT_TRUE(job.killed);
    EXPECT_FALSE(QApplication::overrideCursor());
    f.cmdQuit_Click();
  });
  openPersonPnt();
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0001"));
}

TEST_P(Resume, ADatabaseErrorCancelsTheOpenJobAndAMissingEmployeeDrawsNothing) {
  conn().execute(QStringLiteral("DROP TABLE RptListDetail"));
  CellRecorder rec;
  print::Canvas canvas(rec);
  EXPECT_THROW(drawResume(canvas, true, request(1)), db::Error);
  EXPECT_TRUE(rec.openPages().empty());

  CellRecorder none;
  print::Canvas nc(none);
  EXPECT_THROW(drawResume(nc, true, request(1, QStringLiteral("9999"))), ResumeError);
  EXPECT_TRUE(none.ops().empty());
}

// By keys: Enter in the copies box moves on to the print button and prints nothing.
TEST_P(Resume, EnterInTheCopiesBoxMovesOnAndPrintsNothing) {
  CellRecorder printer;
  setResumePrinterForTests(&printer);
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    f.TxtMany->setFocus();
    QTest::keyClick(f.TxtMany, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.cmdPrint);
    EXPECT_TRUE(printer.jobs().empty());
    f.cmdQuit_Click();
  });
  openPersonPnt();
}

TEST_P(Resume, WindowPreviewsPrintsCopiesAndPutsTheEmployeeBack) {
  CellRecorder printer;
  setResumePrinterForTests(&printer);
  int opened = 0;
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    ++opened;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("个人简历"));
    EXPECT_TRUE(f.optPaper1->isChecked());
    const print::Page& page = f.picPaper->page();
    EXPECT_TRUE(textOp(page.ops, QStringLiteral("姓    名")));
    EXPECT_TRUE(textOp(page.ops, QStringLiteral("员工编号: 0001")));
    EXPECT_EQ(f.picPaper->width(), ui::twipsToPx(11907));

    // "全部" then the blank sheet: the front is drawn again and "正面" chosen.
    f.optPaper0->setChecked(true);
    f.ChkPai->click();
    EXPECT_TRUE(f.optPaper1->isChecked());
    EXPECT_EQ(rs().curStaffCode, QString());
    EXPECT_TRUE(textOp(f.picPaper->page().ops, QStringLiteral("员工编号: ")));

    // Blank, both sides, two copies: four jobs, front and back, none with the employee.
    f.optPaper0->setChecked(true);
    f.TxtMany->setText(QStringLiteral("2"));
    f.cmdPrint_Click();
    ASSERT_EQ(printer.jobs().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      const std::vector<print::Op>& ops = printer.jobs()[i].pages.at(0).ops;
      EXPECT_EQ(textOp(ops, QStringLiteral("婚    否")) != nullptr, i % 2 == 0) << i;
      EXPECT_TRUE(textOp(ops, QStringLiteral("员工编号: "))) << i;
    }
    // "0" or an empty box prints nothing; the pointer is back.
    for (const char* n : {"0", ""}) {
      f.TxtMany->setText(QString::fromLatin1(n));
      f.cmdPrint_Click();
    }
    EXPECT_EQ(printer.jobs().size(), 4u);
    EXPECT_FALSE(QApplication::overrideCursor());

    // Four digits at most, however they come in.
    const QString tooLong = QStringLiteral("文本太小,无法容纳剪贴板数据.");
    testing::expectLimitHolds(
        ui_, {f.TxtMany, QStringLiteral("12345"), QStringLiteral("1234"), true, QStringLiteral("9999")}, tooLong);
    // Digits only: a sign, a point or a letter never gets in.
    for (const auto& [other, keeps] : {std::pair{"12a", "12"}, {"1.5", "15"}, {"-3", "3"}})
      testing::expectLimitHolds(
          ui_, {f.TxtMany, QString::fromLatin1(other), QString::fromLatin1(keeps), false, QStringLiteral("7")}, tooLong);

    // Dragged 1000 twips to the right, the page moves there on release.
    const QPoint at = f.picPaper->pos();
    f.picPaper_MouseDown(1, 0, 2000, 3000);
    EXPECT_EQ(f.picPaper->pos(), at);
    f.picPaper_MouseUp(1, 0, 3000, 3000);
    EXPECT_EQ(f.picPaper->pos(), at + QPoint(ui::twipsToPx(1000), 0));
    f.cmdQuit_Click();
  });
  openPersonPnt();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0001"));

  // Without an employee the file window's command says so and opens nothing.
  rs().curStaffCode.clear();
  ui_.answer(ui::vbOK);
  openPersonPnt();
  EXPECT_EQ(opened, 1);
  ASSERT_FALSE(ui_.shown().empty());
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请选择员工。"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("人事管理"));
}

TEST_P(Resume, PrintedToPdfTheFrontReadsBackWithItsCaptions) {
  if (pg()) GTEST_SKIP() << "one engine is enough for the file";
  const QString file = dir_.filePath(QStringLiteral("resume.pdf"));
  // The PDF printer asks for the file; a machine with a real printer gets the same back end.
  const bool pdfPrinter = print::PrinterService::isPdfPrinter(print::PrinterService::defaultPrinterName());
  print::PdfSession session(file, QStringLiteral("个人简历"));
  print::PdfBackend pdf(session);
  if (pdfPrinter) ui_.answerFile(file);
  else setResumePrinterForTests(&pdf);
  const QString shots = QDir::temp().filePath(QStringLiteral("zk_frmRs_PersonPnt_"));
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    f.resize(1000, 1300);
    EXPECT_TRUE(testing::grabPng(f, shots + QStringLiteral("front_0.png")));
    f.cmdPrint_Click();
    f.cmdQuit_Click();
  });
  openPersonPnt();
  rs().Language = 1;
  caption("fBirthDay", "出生日期", "出生日期(繁)");
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    f.resize(1000, 1300);
    EXPECT_TRUE(testing::grabPng(f, shots + QStringLiteral("front_1.png")));
    f.cmdQuit_Click();
  });
  openPersonPnt();
  ASSERT_TRUE(session.close());
  ASSERT_TRUE(QFile::exists(file));
  QFile::remove(shots + QStringLiteral("front.pdf"));
  QFile::copy(file, shots + QStringLiteral("front.pdf"));
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {file});
  if (info.waitForFinished() && info.exitCode() == 0) {
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  }
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  if (!p.waitForFinished() || p.exitCode() != 0) GTEST_SKIP() << "no pdftotext";
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* t : {"星光实业公司", "员工编号: 0001", "出生日期", "身份证号码", "参加工作时间", "联营单位"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

// On the PDF printer the résumé asks for its file as every print of the suite does: its own name
// in the folder chosen last, the next free name once that exists, and a file replaced only when
// the user confirms under the window's caption.
TEST_P(Resume, APdfPrintProposesItsOwnNameInTheFolderChosenLastAndAsksBeforeReplacing) {
  if (pg()) GTEST_SKIP() << "one engine is enough for the file";
  if (!print::PrinterService::isPdfPrinter(print::PrinterService::defaultPrinterName()))
    GTEST_SKIP() << "a system printer is the default";
  zk_Pnt::state().lastPdfFile = dir_.filePath(QStringLiteral("部门列表.pdf"));   // the folder a print before chose
  const QString own = dir_.filePath(QStringLiteral("个人简历.pdf"));
  bool shown = false;
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    shown = true;
    ui_.answerFile(own);
    f.cmdPrint_Click();
    EXPECT_EQ(ui_.lastFileRequest().fileName, own) << "its own name in the folder chosen last";
    EXPECT_FALSE(ui_.lastFileRequest().askOverwrite) << "asked once, by the print";
    ASSERT_TRUE(QFile::exists(own));
    {
      QFile mark(own);   // a file of the user's that must stay as it is
      ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
      mark.write("keep");
    }
    ui_.answerFile(own);
    ui_.answer(ui::vbCancel);
    f.cmdPrint_Click();
    EXPECT_EQ(ui_.lastFileRequest().fileName, dir_.filePath(QStringLiteral("个人简历(2).pdf")));
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该文件已经存在，是否覆盖？"));
    EXPECT_EQ(ui_.shown().back().title, f.windowTitle());
    QFile kept(own);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep")) << "not confirmed: kept";
    f.cmdQuit_Click();
  });
  openPersonPnt();
  EXPECT_TRUE(shown);
  zk_Pnt::state().lastPdfFile.clear();
}

// A small picture as a row stores it.
QByteArray pngBytes() {
  QImage image(8, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::vector<double> textYs(const std::vector<print::Op>& ops, double left, double below, double above) {
  std::vector<double> ys;
  for (const print::Op& op : opsOf(ops, Kind::Text))
    if (op.p1.x() >= left && op.p1.x() < left + 200 && op.p1.y() > below && op.p1.y() < above) ys.push_back(op.p1.y());
  return ys;
}

TEST_P(Resume, FrontValuesAndPhotoFillTheirCellsAndNeverRunAcrossARule) {
  const QString address = QString(40, QChar(u'深'));   // far wider than E4..E7+500
  const QString place = QStringLiteral("广东省深圳市南山区");
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fSex = '男', fHy = '已婚', fMz = '汉族', fXzz = ?, fHj = ?, "
                                "bodyhigh = '175', shoecode = '42', fPhoto = ? WHERE fCode = '0001'"),
                 {address, place, pngBytes()});
  rs().curStaffName = QStringLiteral("李小明");
  CellRecorder rec;
  print::Canvas canvas(rec);
  ResumeRequest q = request(1);
  q.staffName = rs().curStaffName;
  drawResume(canvas, true, q);
  ASSERT_EQ(rec.jobs().size(), 1u);
  const std::vector<print::Op>& ops = rec.jobs()[0].pages.at(0).ops;

  const std::vector<print::Op> pictures = opsOf(ops, Kind::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(QRectF(pictures[0].p1, pictures[0].p2).normalized(), QRectF(9569, 1890, 1594, 2096));

  struct Value {
    QString text;
    double x, y;
  };
  const Value values[] = {
      {QStringLiteral(" 李小明"), 2247 + 24, 1970},   // the name as the window set it, not fName
      {QStringLiteral(" 男"), 5313 + 24, 1970},
      {QStringLiteral("已婚"), 7929 + 24, 1970},      // no space before the marital status
      {QStringLiteral(" 汉族"), 5313 + 24, 2419},
      {QStringLiteral(" 175"), 1435 + 24, 9154},      // row 17 in tenths
      {QStringLiteral(" 42"), 10107 + 24, 9154},
  };
  for (const Value& v : values) {
    const print::Op* op = textOp(ops, v.text);
    ASSERT_TRUE(op) << v.text.toStdString();
    EXPECT_EQ(op->p1, QPointF(v.x, v.y)) << v.text.toStdString();
    EXPECT_EQ(op->font.size, 9) << v.text.toStdString();
  }
  EXPECT_FALSE(textOp(ops, QStringLiteral(" 李明")));
  // Row 17's empty cells still get their space, at t3, t5 and t7.
  for (const double x : {3603 + 24, 5771 + 24, 7939 + 24}) {
    bool found = false;
    for (const print::Op& op : opsOf(ops, Kind::Text)) found |= op.text == QStringLiteral(" ") && op.p1 == QPointF(x, 9154);
    EXPECT_TRUE(found) << x;
  }

  // Long values end at the rule of their ruled cell: the address before the photo, the
  // household place before the caption beside it.
  const print::Canvas measure(rec);
  const struct {
    QString text;
    double left, rule;
  } longOnes[] = {{QStringLiteral(" ") + address, 5313, 9557}, {QStringLiteral(" ") + place, 2247, 3915}};
  for (const auto& l : longOnes) {
    const print::Op* op = textOp(ops, l.text);
    ASSERT_TRUE(op);
    EXPECT_LT(op->font.size, 9);
    EXPECT_LE(l.left + 24 + measure.metrics().width(op->font, op->text), l.rule - 24);
  }
}

TEST_P(Resume, ARowWithoutValuesOrPictureGivesSpacesAndAnEmptyPhotoCell) {
  // 0002 has nothing but its code, name and state: no photo, then an empty one, then bytes
  // that are no picture.
  const std::optional<QByteArray> cases[] = {std::nullopt, QByteArray(""), QByteArray("not a picture")};
  for (const std::optional<QByteArray>& photo : cases) {
    if (photo) conn().execute(QStringLiteral("UPDATE tRsBasic SET fPhoto = ? WHERE fCode = '0002'"), {*photo});
    CellRecorder rec;
    print::Canvas canvas(rec);
    ResumeRequest q = request(1, QStringLiteral("0002"));
    q.staffName = QStringLiteral("王芳芳");
    drawResume(canvas, true, q);
    ASSERT_EQ(rec.jobs().size(), 1u);
    const std::vector<print::Op>& ops = rec.jobs()[0].pages.at(0).ops;
    EXPECT_TRUE(opsOf(ops, Kind::Picture).empty());
    // 47 of the 48 row values are a space alone; the marital status is empty.
    int spaces = 0;
    for (const print::Op& op : opsOf(ops, Kind::Text)) spaces += op.text == QStringLiteral(" ");
    EXPECT_EQ(spaces, 47);
    EXPECT_TRUE(textOp(ops, QStringLiteral(" 王芳芳")));
    const print::Op* hy = textOp(ops, QString());
    ASSERT_TRUE(hy);
    EXPECT_EQ(hy->p1, QPointF(7929 + 24, 1970));
    EXPECT_TRUE(ui_.shown().empty());
  }
}

TEST_P(Resume, StudyAndWorkHistoryFillSixRowsEachInTypeOrderUnderTheirTitles) {
  // Nine study rows, the ones from after hiring entered first; two work rows.
  for (int i = 1; i <= 9; ++i)
    conn().execute(QStringLiteral("INSERT INTO tRsStudy (fCode, fOrderID, fYear, fXx, fZy, fType) "
                                  "VALUES ('0001', ?, ?, ?, ?, ?)"),
                   {i, QStringLiteral("年%1").arg(i), QStringLiteral("学校%1").arg(i),
                    i == 9 ? vb::Variant::null() : vb::Variant(QStringLiteral("专业%1").arg(i)), i <= 5 ? 1 : 0});
  conn().execute(QStringLiteral("INSERT INTO tRsWork (fCode, fOrderID, fYear, fbm, fRz, fWk, fType) VALUES "
                                "('0001', 1, '2010-2015', '甲公司', '经理', '销售', 0), "
                                "('0001', 2, '2016-', '乙公司', NULL, '管理', 1)"));
  CellRecorder rec;
  print::Canvas canvas(rec);
  drawResume(canvas, true, request(1));
  const std::vector<print::Op>& ops = rec.jobs().at(0).pages.at(0).ops;

  // The side titles: study a quarter gap apart, work half a gap apart.
  EXPECT_EQ(textYs(ops, 351, 9500, 11600), (std::vector<double>{10052, 10299, 10546, 10793, 11040, 11287, 11534}));
  EXPECT_EQ(textYs(ops, 351, 12700, 15000), (std::vector<double>{13195, 13510, 13824, 14138, 14452, 14766}));
  EXPECT_TRUE(textOp(ops, QStringLiteral("学    校")));
  EXPECT_TRUE(textOp(ops, QStringLiteral("所从事工作")));

  // fType 0 first (rows 6 to 9), then the first two of fType 1; rows 3 to 5 are not printed.
  const char* study[6] = {"年6", "年7", "年8", "年9", "年1", "年2"};
  for (int i = 0; i < 6; ++i) {
    const print::Op* op = textOp(ops, QStringLiteral(" ") + QString::fromUtf8(study[i]));
    ASSERT_TRUE(op) << study[i];
    EXPECT_EQ(op->p1, QPointF(849 + 24, 10052 + 449 * i)) << study[i];
  }
  for (const char* gone : {" 年3", " 年4", " 年5"}) EXPECT_FALSE(textOp(ops, QString::fromUtf8(gone)));
  const print::Op* noSubject = nullptr;
  for (const print::Op& op : ops)  // not opsOf's copy: the pointer outlives the loop
    if (op.kind == Kind::Text && op.p1 == QPointF(7121 + 24, 10052 + 449 * 3)) noSubject = &op;
  ASSERT_TRUE(noSubject);
  EXPECT_EQ(noSubject->text, QStringLiteral(" "));
  const print::Op* work = textOp(ops, QStringLiteral(" 甲公司"));
  ASSERT_TRUE(work);
  EXPECT_EQ(work->p1, QPointF(3915 + 24, 13195));
  ASSERT_TRUE(textOp(ops, QStringLiteral(" 管理")));
  EXPECT_EQ(textOp(ops, QStringLiteral(" 管理"))->p1, QPointF(8429 + 24, 13644));

  // The thick rule between the tables, the work table's own rule at E6', the front's frame.
  int thick = 0;
  for (const print::Op& l : opsOf(ops, Kind::Line)) thick += l.drawWidth == 2;
  EXPECT_EQ(thick, 6);
  EXPECT_TRUE(hasLine(ops, 351, 12611.5, 11175, 12611.5));
  EXPECT_TRUE(hasLine(ops, 8429, 12612, 8429, 15754.5));
  EXPECT_TRUE(hasLine(ops, 849, 9468, 849, 15754.5));
  EXPECT_TRUE(hasLine(ops, 351, 15754, 11175, 15754));
  EXPECT_TRUE(hasLine(ops, 351, 1836, 351, 15754));
  EXPECT_TRUE(hasLine(ops, 11175, 1836, 11175, 15754));
  for (const print::Op& l : opsOf(ops, Kind::Line)) {
    if (l.p1.y() == 1836 && l.p2.y() == 1836) {
      EXPECT_EQ(l.color, print::vbColor(kSheetTextColour));
    }
  }
}

TEST_P(Resume, TheBackHoldsFamilySpouseNineResultsAndRewardsInItsFrame) {
  // Twelve results entered last row first: the file's order, not the entry order, is printed.
  for (int i = 12; i >= 1; --i)
    conn().execute(QStringLiteral("INSERT INTO tRsResult (fCode, fOrderID, fYear, fyj) VALUES ('0001', ?, ?, ?)"),
                   {i, QStringLiteral("%1年").arg(2000 + i), QStringLiteral("业绩%1").arg(i)});
  conn().execute(QStringLiteral("INSERT INTO tRsFamily (fCode, fOrderID, fCh, fName, fNy, fDw, fZz) VALUES "
                                "('0001', 1, '父亲', '李大', '1950.01', NULL, '群众')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic_P (fCode, fpName, fpJg, fpRz) VALUES ('0001', '张丽', '湖南', '会计')"));
  conn().execute(QStringLiteral("INSERT INTO tRsMeed (fCode, fOrderID, fYear, Fyy, fjc) VALUES "
                                "('0001', 1, '2020', '先进', '嘉奖')"));
  CellRecorder rec;
  print::Canvas canvas(rec);
  drawResume(canvas, true, request(2));
  ASSERT_EQ(rec.jobs().size(), 1u);
  const std::vector<print::Op>& ops = rec.jobs()[0].pages.at(0).ops;

  struct At {
    const char* text;
    double x, y;
  };
  const At at[] = {
      {" 父亲", 849 + 24, 2419},   {" 李大", 2247 + 24, 2419}, {" 群众", 9057 + 24, 2419},
      {" 张丽", 2247 + 24, 5113},  {" 湖南", 5313 + 24, 5562}, {" 会计", 9057 + 24, 6460},
      {" 2001年", 849 + 24, 7358}, {" 业绩9", 3915 + 24, 10950},
      {" 2020", 849 + 24, 11848},  {" 先进", 3915 + 24, 11848}, {" 嘉奖", 9057 + 24, 11848},
  };
  for (const At& a : at) {
    const print::Op* op = textOp(ops, QString::fromUtf8(a.text));
    ASSERT_TRUE(op) << a.text;
    EXPECT_EQ(op->p1, QPointF(a.x, a.y)) << a.text;
  }
  for (const char* gone : {" 业绩10", " 业绩12"}) EXPECT_FALSE(textOp(ops, QString::fromUtf8(gone)));
  // Captions and side titles.
  for (const At& a : {At{"业    绩", 0, 6909}, At{"奖励或处罚", 0, 11399}, At{"配", 351, 5113}, At{"况", 351, 6460},
                      At{"主", 351, 2419}, At{"员", 351, 4664}, At{"绩", 351, 9154}, At{"分", 351, 14093}}) {
    bool found = false;
    for (const print::Op& op : opsOf(ops, Kind::Text))
      found |= op.text == QString::fromUtf8(a.text) && op.p1.y() == a.y && (a.x == 0 || op.p1.x() < 849);
    EXPECT_TRUE(found) << a.text;
  }
  EXPECT_TRUE(hasLine(ops, 351, 11264.5, 11175, 11264.5));
  EXPECT_TRUE(hasLine(ops, 351, 15754, 11175, 15754));
  EXPECT_TRUE(hasLine(ops, 351, 1836, 351, 15754));
  EXPECT_TRUE(hasLine(ops, 849, 1836, 849, 15754));
  EXPECT_TRUE(hasLine(ops, 9057, 11264, 9057, 15754.5));
  EXPECT_TRUE(hasLine(ops, 9057, 1836, 9057, 5427.5));   // E7 through the family rows and spouse row 1
}

TEST_P(Resume, TheBlankResumeDrawsEveryFrameAndQueriesNoDetailTable) {
  // Any query of a detail table would now fail.
  for (const char* t : {"tRsStudy", "tRsWork", "tRsFamily", "tRsBasic_P", "tRsResult", "tRsMeed"})
    conn().execute(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));
  CellRecorder rec;
  print::Canvas canvas(rec);
  const ResumeSheet s = drawResume(canvas, true, request(0, QString()));
  EXPECT_FALSE(s.printAborted);
  ASSERT_EQ(rec.jobs().size(), 2u);
  const std::vector<print::Op>& front = rec.jobs()[0].pages.at(0).ops;
  const std::vector<print::Op>& back = rec.jobs()[1].pages.at(0).ops;
  EXPECT_TRUE(textOp(front, QStringLiteral("所从事工作")));
  EXPECT_TRUE(hasLine(front, 351, 15754, 11175, 15754));
  EXPECT_TRUE(textOp(back, QStringLiteral("工作单位、职务或住址")));
  EXPECT_TRUE(textOp(back, QStringLiteral("奖励或处罚")));
  EXPECT_TRUE(hasLine(back, 351, 15754, 11175, 15754));
  for (const auto* ops : {&front, &back}) {
    EXPECT_TRUE(opsOf(*ops, Kind::Picture).empty());
    for (const print::Op& op : opsOf(*ops, Kind::Text)) EXPECT_FALSE(op.text.startsWith(u' ')) << op.text.toStdString();
  }
  // The front alone draws nothing of the back.
  CellRecorder one;
  print::Canvas oc(one);
  drawResume(oc, true, request(1, QString()));
  ASSERT_EQ(one.jobs().size(), 1u);
  EXPECT_FALSE(textOp(one.jobs()[0].pages.at(0).ops, QStringLiteral("奖励或处罚")));
}

TEST_P(Resume, PrintedToPdfBothSidesAreOneFileOfTwoPagesWithValuesAndPhoto) {
  if (pg()) GTEST_SKIP() << "one engine is enough for the file";
  QImage face(60, 80, QImage::Format_RGB32);
  face.fill(QColor(200, 30, 30));
  QByteArray photo;
  QBuffer buffer(&photo);
  buffer.open(QIODevice::WriteOnly);
  face.save(&buffer, "PNG");
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fSex = '男', fHy = '已婚', fPhoto = ? WHERE fCode = '0001'"), {photo});
  conn().execute(QStringLiteral("INSERT INTO tRsStudy (fCode, fYear, fXx, fZy, fType) VALUES ('0001', '1998-2002', '北京大学', '会计', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tRsWork (fCode, fYear, fbm, fRz, fWk, fType) VALUES ('0001', '2002-', '星光实业', '主管', '财务', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tRsFamily (fCode, fCh, fName) VALUES ('0001', '父亲', '李大')"));
  conn().execute(QStringLiteral("INSERT INTO tRsResult (fCode, fYear, fyj) VALUES ('0001', '2020.12', '年度先进')"));
  rs().curStaffName = QStringLiteral("李明");

  const QString file = dir_.filePath(QStringLiteral("both.pdf"));
  const bool pdfPrinter = print::PrinterService::isPdfPrinter(print::PrinterService::defaultPrinterName());
  print::PdfSession session(file, QStringLiteral("个人简历"));
  print::PdfBackend pdf(session);
  if (pdfPrinter) ui_.answerFile(file);
  else setResumePrinterForTests(&pdf);
  ui_.onModal<frmRs_PersonPnt>([&](frmRs_PersonPnt& f) {
    f.optPaper0->setChecked(true);
    f.cmdPrint_Click();
    f.cmdQuit_Click();
  });
  openPersonPnt();
  ASSERT_TRUE(session.close());
  const QString kept = QDir::temp().filePath(QStringLiteral("zk_frmRs_PersonPnt_both.pdf"));
  QFile::remove(kept);
  QFile::copy(file, kept);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {file});
  if (!info.waitForFinished() || info.exitCode() != 0) GTEST_SKIP() << "no pdfinfo";
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished());
  const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
  ASSERT_GE(pages.size(), 2);
  for (const char* t : {"李明", "已婚", "北京大学", "星光实业", "学", "况"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t))) << t;
  for (const char* t : {"父亲", "李大", "年度先进", "奖励或处罚"}) EXPECT_TRUE(pages[1].contains(QString::fromUtf8(t))) << t;

  // The photo renders in its cell: red pixels near the top right of the front.
  QProcess render;
  const QString png = dir_.filePath(QStringLiteral("front"));
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                            file, png});
  if (!render.waitForFinished() || render.exitCode() != 0) GTEST_SKIP() << "no pdftoppm";
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  int red = 0;
  for (int y = 0; y < page.height() / 3; ++y)
    for (int x = page.width() * 3 / 4; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_GT(red, 100);
}

ZK_ON_BOTH_ENGINES(Resume);

}  // namespace
}  // namespace zk_Rs_Ocx::test
