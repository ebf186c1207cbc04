// Designed reports: the format reader, references, the page renderer, text items, wrapping
// and column sums, drawn on the fake-metrics canvas (12 pt: half width 100 twips, "繁" 200).
#include "PntTest.h"
#include "db/Connect.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/zkPrint.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

namespace zk_Pnt::test {
namespace {

constexpr double mm = 56.7;

class Report : public PntTest {
 protected:
  Report() {
    reportState() = ReportPrintState{};
    currentFormat() = ReportFormat{};
    closeFormatItems();
    setReportData(nullptr);
    state().FullName = QStringLiteral("测试公司");
    conn().execute(QStringLiteral("CREATE TABLE tRptData (fNo VARCHAR(20), fVal VARCHAR(20), fMemo TEXT)"));
  }
  ~Report() override {
    reportState() = ReportPrintState{};
    closeFormatItems();
    setReportData(nullptr);
  }

  void addRows(int n) {
    db::Transaction tx = conn().begin();
    for (int i = 1; i <= n; ++i)
      conn().execute(QStringLiteral("INSERT INTO tRptData (fNo) VALUES (?)"), {QString::number(i)});
    tx.commit();
  }
  void useData() {
    auto rs = std::make_shared<db::Recordset>(conn().open(QStringLiteral("SELECT * FROM tRptData ORDER BY rowid")));
    setReportData(rs);
  }
  // A format row: columns given override the defaults.
  void addFormat(const QString& name, const std::vector<std::pair<QString, vb::Variant>>& cols) {
    QStringList names{QStringLiteral("fName"), QStringLiteral("fTabType")};
    db::Params values{name, QStringLiteral("test")};
    for (const auto& [c, v] : cols) {
      names << c;
      values.push_back(v);
    }
    conn().execute(QStringLiteral("INSERT INTO tPntDes (%1) VALUES (%2)")
                       .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   values);
  }
  void addItem(const QString& name, const std::vector<std::pair<QString, vb::Variant>>& cols) {
    QStringList names{QStringLiteral("fName"), QStringLiteral("fFontName"), QStringLiteral("fFontSize")};
    db::Params values{name, QStringLiteral("宋体"), 12};
    for (const auto& [c, v] : cols) {
      names << c;
      values.push_back(v);
    }
    conn().execute(QStringLiteral("INSERT INTO tPntDesDetail (%1) VALUES (%2)")
                       .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   values);
  }
  void load(const QString& name) {
    state().myName = name;
    loadFormatPage();
    loadFormatItems();
  }
  static std::vector<print::Op> texts(const print::Page& page) {
    std::vector<print::Op> out;
    for (const print::Op& op : page.ops)
      if (op.kind == print::Op::Kind::Text) out.push_back(op);
    return out;
  }

  FakeCanvas canvas_;
};

TEST_F(Report, AMissingFormatIsCreatedWithItsDefaultsAndTheCompanyName) {
  state().TableType = QStringLiteral("cardfiler");
  useData();
  load(QStringLiteral("档案卡"));
  db::Recordset page = conn().open(QStringLiteral("SELECT * FROM tPntDes WHERE fName = ?"), {QStringLiteral("档案卡")});
  ASSERT_FALSE(page.EOF_());
  EXPECT_EQ(page[QStringLiteral("fTabType")].toString(), QStringLiteral("cardfiler"));
  EXPECT_EQ(page[QStringLiteral("fwidth")].toDouble(), 200);
  EXPECT_EQ(page[QStringLiteral("fheight")].toDouble(), 270);
  EXPECT_EQ(page[QStringLiteral("fEntries")].toDouble(), 25);
  EXPECT_EQ(currentFormat().entriesPerPage, 25);
  EXPECT_EQ(currentFormat().entryHeight, 5);
  db::Recordset items = conn().open(QStringLiteral("SELECT * FROM tPntDesDetail WHERE fName = ?"), {QStringLiteral("档案卡")});
  ASSERT_EQ(items.RecordCount(), 1);
  EXPECT_EQ(items[QStringLiteral("ftext")].toString(), QStringLiteral("ZkCompName"));
  EXPECT_EQ(items[QStringLiteral("ftextName")].toString(), QStringLiteral("公司名"));
  EXPECT_EQ(items[QStringLiteral("falign")].toDouble(), 1);

  // Drawn centred in its box: 8 bytes of 100 twips around the middle of 46 to 150 mm.
  reportState().preview = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  const auto t = texts(canvas_.backend.openPages().at(0));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, QStringLiteral("测试公司"));
  EXPECT_NEAR(t[0].p1.x(), 98 * mm - 400, 0.01);
  EXPECT_NEAR(t[0].p1.y(), 6 * mm, 0.01);

  // Loaded again, nothing is added.
  load(QStringLiteral("档案卡"));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), {QStringLiteral("档案卡")})[0].toDouble(), 1);
}

TEST_F(Report, ReaderRoundsAndBoundsThePageRecord) {
  addFormat(QStringLiteral("F"), {{QStringLiteral("fLeft"), 10.5}, {QStringLiteral("ftop"), 11.5},
                                  {QStringLiteral("fOriginX"), 0}, {QStringLiteral("fOriginY"), -2},
                                  {QStringLiteral("fEntries"), 0}, {QStringLiteral("fratio"), 150}});
  addRows(13);
  useData();
  load(QStringLiteral("F"));
  const ReportFormat& f = currentFormat();
  EXPECT_EQ(f.marginLeft, 10);
  EXPECT_EQ(f.marginTop, 12);
  EXPECT_EQ(f.labelColumns, 1);
  EXPECT_EQ(f.labelRows, 1);
  EXPECT_EQ(f.entriesPerPage, 1);
  EXPECT_EQ(f.feedLines, 0);
  EXPECT_EQ(state().layout.pageCount, 13);
  // An entries value that rounds to nothing still gives a page of one record.
  currentFormat().entriesPerPage = 0.3f;
  computePageCount();
  EXPECT_EQ(recordsPerPage(), 1);
  EXPECT_EQ(state().layout.pageCount, 13);
  currentFormat().labelColumns = 2;
  currentFormat().labelRows = 3;
  currentFormat().entriesPerPage = 1;
  computePageCount();
  EXPECT_EQ(state().layout.pageCount, 3);
}

TEST_F(Report, BodyFrameIsTheMarkedBoxElseABodyBoxElseAnyBox) {
  addFormat(QStringLiteral("F"), {{QStringLiteral("fnopage"), 1}});
  addItem(QStringLiteral("F"), {{QStringLiteral("fType"), 1}, {QStringLiteral("ftext"), QStringLiteral("x")}});
  useData();
  ui_.answer(ui::vbOK);
  load(QStringLiteral("F"));
  // Continuous print without a box: one warning, then page by page.
  EXPECT_EQ(currentFormat().printMode, 0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, QStringLiteral("连续打印时, 必须有[列表数据框]项目 !"));
  addItem(QStringLiteral("F"), {{QStringLiteral("fType"), 3}, {QStringLiteral("fTabType"), 0},
                                {QStringLiteral("fY1"), 1}, {QStringLiteral("fY2"), 2}});
  addItem(QStringLiteral("F"), {{QStringLiteral("fType"), 3}, {QStringLiteral("fTabType"), 2},
                                {QStringLiteral("fY1"), 3}, {QStringLiteral("fY2"), 4}});
  load(QStringLiteral("F"));
  EXPECT_EQ(currentFormat().printMode, 1);
  EXPECT_EQ(currentFormat().bodyFrameTop, 3);
  addItem(QStringLiteral("F"), {{QStringLiteral("fType"), 3}, {QStringLiteral("fTabType"), 0},
                                {QStringLiteral("fDataFrame"), 1}, {QStringLiteral("fY1"), 5}, {QStringLiteral("fY2"), 9}});
  load(QStringLiteral("F"));
  EXPECT_EQ(currentFormat().bodyFrameTop, 5);
  EXPECT_EQ(currentFormat().bodyFrameBottom, 9);
}

TEST_F(Report, LastPageDrawsItsRecordsAndTheEndMarkRightAligned) {
  addFormat(QStringLiteral("F"), {{QStringLiteral("fEntries"), 25}, {QStringLiteral("fEntryHeight"), 5},
                                  {QStringLiteral("fOriginX"), 1}, {QStringLiteral("fOriginY"), 1}});
  addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fType"), 1},
                                {QStringLiteral("fSource"), 1}, {QStringLiteral("fRecord"), 1},
                                {QStringLiteral("ftext"), QStringLiteral("fNo")}, {QStringLiteral("fX1"), 10},
                                {QStringLiteral("fX2"), 60}, {QStringLiteral("fY1"), 20}, {QStringLiteral("fY2"), 25}});
  addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fType"), 1},
                                {QStringLiteral("fSource"), 1}, {QStringLiteral("fRecord"), 1},
                                {QStringLiteral("ftext"), QStringLiteral("fVal")}, {QStringLiteral("fX1"), 70},
                                {QStringLiteral("fX2"), 90}, {QStringLiteral("fY1"), 20}, {QStringLiteral("fY2"), 25}});
  addRows(60);
  useData();
  load(QStringLiteral("F"));
  EXPECT_EQ(state().layout.pageCount, 3);
  reportState().preview = &canvas_.canvas;
  ASSERT_TRUE(printReport(3, 0, 0, 0));
  const auto t = texts(canvas_.backend.openPages().at(0));
  ASSERT_EQ(t.size(), 11u);   // records 51 to 60 and one end mark
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(t[k].text, QString::number(51 + k));
    EXPECT_NEAR(t[k].p1.y(), (20 + 5 * k) * mm, 0.01);
    EXPECT_NEAR(t[k].p1.x(), 10 * mm, 0.01);
  }
  EXPECT_EQ(t[10].text, QStringLiteral("==以下空白=="));
  EXPECT_NEAR(t[10].p1.y(), (20 + 5 * 10) * mm, 0.01);
  EXPECT_NEAR(t[10].p1.x(), 60 * mm - 12 * 100, 0.01);   // 12 bytes right-aligned
  // The preview leaves the data at the page's first record.
  EXPECT_EQ(reportData()->AbsolutePosition(), 51);

  // With 49 records the last page is full up to its last entry but one: no mark.
  conn().execute(QStringLiteral("DELETE FROM tRptData WHERE rowid > 49"));
  useData();
  computePageCount();
  ASSERT_TRUE(printReport(2, 0, 0, 0));
  const auto t2 = texts(canvas_.backend.openPages().at(0));
  ASSERT_EQ(t2.size(), 24u);
  EXPECT_EQ(t2.back().text, QStringLiteral("49"));
}

TEST_F(Report, LabelsFillTheirCellsAndFeedLinesMakeAPageOfTheirOwn) {
  addFormat(QStringLiteral("L"), {{QStringLiteral("fEntries"), 1}, {QStringLiteral("fEntryHeight"), 5},
                                  {QStringLiteral("fOriginX"), 3}, {QStringLiteral("fOriginY"), 2},
                                  {QStringLiteral("fnopage"), 2}, {QStringLiteral("fratio"), 2}});
  addItem(QStringLiteral("L"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fType"), 1},
                                {QStringLiteral("fSource"), 1}, {QStringLiteral("fRecord"), 1},
                                {QStringLiteral("ftext"), QStringLiteral("fNo")}, {QStringLiteral("fX1"), 5},
                                {QStringLiteral("fX2"), 50}, {QStringLiteral("fY1"), 5}, {QStringLiteral("fY2"), 10}});
  addItem(QStringLiteral("L"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fType"), 3},
                                {QStringLiteral("fX1"), 1}, {QStringLiteral("fX2"), 60}, {QStringLiteral("fY1"), 1},
                                {QStringLiteral("fY2"), 40}});
  addItem(QStringLiteral("L"), {{QStringLiteral("fTabType"), 0}, {QStringLiteral("fType"), 2},
                                {QStringLiteral("fX1"), 0}, {QStringLiteral("fX2"), 100}, {QStringLiteral("fY1"), 0},
                                {QStringLiteral("fY2"), 0}});
  addRows(4);
  useData();
  load(QStringLiteral("L"));
  currentFormat().printerPageWidth = 210;
  currentFormat().printerPageHeight = 298;
  const double cw = 210 * mm / 3, ch = 298 * mm / 2;
  reportState().printer = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 1, 0, 0));
  ASSERT_EQ(canvas_.backend.jobs().size(), 1u);
  const auto& pages = canvas_.backend.jobs()[0].pages;
  ASSERT_EQ(pages.size(), 2u);   // the labels, then the feed lines alone
  const auto t = texts(pages[0]);
  ASSERT_EQ(t.size(), 4u);
  const std::pair<int, int> cells[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(t[k].text, QString::number(k + 1));
    EXPECT_NEAR(t[k].p1.x(), 5 * mm + cells[k].first * cw, 0.01);
    EXPECT_NEAR(t[k].p1.y(), 5 * mm + cells[k].second * ch, 0.01);
  }
  int lines = 0;
  for (const print::Op& op : pages[0].ops) lines += op.kind == print::Op::Kind::Line;
  EXPECT_EQ(lines, 4 * 4 + 1);   // a box in each of the four cells, the head line once
  const auto feed = texts(pages[1]);
  ASSERT_EQ(feed.size(), 2u);
  EXPECT_TRUE(feed[0].text.isEmpty());
}

TEST_F(Report, SumsReadLeadingNumbersAndFormat) {
  conn().execute(QStringLiteral("INSERT INTO tRptData (fVal) VALUES ('12'), ('3.5'), (''), (NULL), ('abc')"));
  useData();
  EXPECT_EQ(sumDataField(QStringLiteral("fVal"), 0, QStringLiteral("0.00")), QStringLiteral("15.50"));
  EXPECT_EQ(sumDataField(QStringLiteral("fVal"), 0, QString()), QStringLiteral("15.5"));
  EXPECT_EQ(sumDataField(QStringLiteral("fNone"), 0, QStringLiteral("0.00")), QStringLiteral("0.00"));
  EXPECT_EQ(sumDataField(QStringLiteral("fNone"), 0, QString()), QStringLiteral("0"));
  // Five asked for, two left: both added, the data past its end.
  reportData()->setAbsolutePosition(4);
  EXPECT_EQ(sumDataField(QStringLiteral("fVal"), 5, QString()), QStringLiteral("0"));
  EXPECT_TRUE(reportData()->EOF_());
  reportData()->MoveFirst();
  EXPECT_EQ(sumDataField(QStringLiteral("fVal"), 2, QStringLiteral("###,###,###.##")), QStringLiteral("15.5"));
}

TEST_F(Report, WrappingBreaksByWidthAndAfterALateBlank) {
  canvas_.canvas.setFontSize(12);
  const print::Canvas& c = canvas_.canvas;
  QString fits = QString(10, QChar(0x7E41));   // 2000 twips
  EXPECT_EQ(wrapToWidth(fits, c, 1950), 1);    // within 4 %
  QString chinese = QString(30, QChar(0x7E41));
  EXPECT_EQ(wrapToWidth(chinese, c, 2000), 3);
  EXPECT_EQ(chinese, QString(10, QChar(0x7E41)) + "\r\n" + QString(10, QChar(0x7E41)) + "\r\n" + QString(10, QChar(0x7E41)));
  QString words = QStringLiteral("abcd efgh ijklmnop");
  EXPECT_EQ(wrapToWidth(words, c, 1200), 2);
  EXPECT_EQ(words, QStringLiteral("abcd efgh \r\nijklmnop"));
  QString early = QStringLiteral("ab cdefghijklmnopq");
  EXPECT_EQ(wrapToWidth(early, c, 1200), 2);
  EXPECT_EQ(early, QStringLiteral("ab cdefghijk\r\nlmnopq"));   // cut hard in the word
}

TEST_F(Report, LongTextsSplitIntoBoxSizedParts) {
  canvas_.canvas.setFontSize(12);
  const print::Canvas& c = canvas_.canvas;
  splitIntoMemoPages(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), c, 5000, 3);
  EXPECT_EQ(reportState().memoPages, (QStringList{QStringLiteral("a\r\nb\r\nc\r\n"), QStringLiteral("d\r\ne")}));
  splitIntoMemoPages(QStringLiteral("short"), c, 5000, 3);
  EXPECT_EQ(reportState().memoPages, QStringList{QStringLiteral("short")});
  // A line wrapping into 4 starting on box line 2 of 3: 2 end part 0, 2 begin part 1.
  const QString four = QString(40, QChar(0x7E41));
  splitIntoMemoPages(QStringLiteral("x\r\n") + four, c, 2000, 3);
  const QString ten = QString(10, QChar(0x7E41));
  ASSERT_EQ(reportState().memoPages.size(), 2);
  EXPECT_EQ(reportState().memoPages[0], "x\r\n" + ten + "\r\n" + ten + "\r\n");
  EXPECT_EQ(reportState().memoPages[1], ten + "\r\n" + ten);
  // A box of no lines still makes progress.
  splitIntoMemoPages(QStringLiteral("a\r\nb"), c, 5000, 0);
  EXPECT_EQ(reportState().memoPages.size(), 2);
}

// Redrawn keeping the long texts' parts (the page printed alone, the parts panel), every long
// text still shows its own value: the parts kept are only those of the text they came from.
TEST_F(Report, KeptPartsBelongToTheirOwnLongText) {
  addFormat(QStringLiteral("F"), {{QStringLiteral("fEntries"), 3}, {QStringLiteral("fEntryHeight"), 10},
                                  {QStringLiteral("fOriginX"), 1}, {QStringLiteral("fOriginY"), 1}});
  for (const auto& [column, x] : {std::pair{"fMemo", 10}, std::pair{"fMemo2", 80}})
    addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fType"), 1},
                                  {QStringLiteral("fSource"), 1}, {QStringLiteral("fRecord"), 1},
                                  {QStringLiteral("ftext"), QString::fromLatin1(column)}, {QStringLiteral("fX1"), x},
                                  {QStringLiteral("fX2"), x + 60}, {QStringLiteral("fY1"), 20}, {QStringLiteral("fY2"), 28}});
  conn().execute(QStringLiteral("INSERT INTO tRptData (fNo, fMemo) VALUES ('1', '甲的备注'), ('2', '乙的备注')"));
  auto rs = std::make_shared<db::Recordset>(conn().open(
      QStringLiteral("SELECT fNo, fMemo, fNo || '号' AS fMemo2 FROM tRptData ORDER BY rowid")));
  ASSERT_EQ(rs->field(2).type, db::ColKind::Memo);  // an expression reads as long text
  setReportData(rs);
  load(QStringLiteral("F"));
  reportState().preview = &canvas_.canvas;
  auto drawn = [&] {
    QStringList out;
    for (const print::Op& op : texts(canvas_.backend.openPages().back())) out << op.text;
    out.sort();
    return out;
  };
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  const QStringList first = drawn();
  ASSERT_TRUE(printReport(1, 0, 0, 1));
  EXPECT_EQ(drawn(), first);
  EXPECT_EQ(drawn().size(), 4) << drawn().join(u'|').toStdString();
  for (const QString& t : {QStringLiteral("1号"), QStringLiteral("2号"), QStringLiteral("甲的备注"), QStringLiteral("乙的备注")})
    EXPECT_TRUE(drawn().contains(t)) << t.toStdString();
}

TEST_F(Report, SystemVariablesAndUnknownReferences) {
  addRows(60);
  useData();
  state().myName = QStringLiteral("账单");
  state().layout.currentPage = 3;
  QString key, caption, value;
  EXPECT_EQ(systemVariableValue(QStringLiteral("公司名"), key, caption, value), 1);
  EXPECT_EQ(value, QStringLiteral("测试公司"));
  EXPECT_EQ(systemVariableValue(QStringLiteral("ZkTabName"), key, caption, value), 2);
  EXPECT_EQ(value, QStringLiteral("账单"));
  EXPECT_EQ(systemVariableValue(QStringLiteral("zkpage"), key, caption, value), 0);   // exact letters
  EXPECT_EQ(systemVariableValue(QStringLiteral("ZkPageTotle"), key, caption, value), 7);
  EXPECT_EQ(value, QStringLiteral("3"));
  reportState().pageRecordCounter = 0;
  systemVariableValue(QStringLiteral("ZkRecNo"), key, caption, value);
  EXPECT_EQ(value, QStringLiteral("51"));
  systemVariableValue(QStringLiteral("记录号"), key, caption, value);
  EXPECT_EQ(value, QStringLiteral("52"));
  EXPECT_EQ(key, QStringLiteral("ZkRecNo"));

  zkPrint control;
  control.setPFunt({QStringLiteral("合计金额\tfSum"), QStringLiteral("100.00")});
  control.setPField({QStringLiteral("编号"), QStringLiteral("fNo")});
  int16_t isLong = 0;
  QString name = QStringLiteral("fSum");
  EXPECT_EQ(resolveReference(name, isLong), QStringLiteral("100.00"));
  name = QStringLiteral("合计金额");
  EXPECT_EQ(resolveReference(name, isLong), QStringLiteral("100.00"));
  name = QStringLiteral("编号");
  reportData()->MoveFirst();
  EXPECT_EQ(resolveReference(name, isLong), QStringLiteral("1"));
  EXPECT_EQ(name, QStringLiteral("fNo"));

  // An unknown name is reported once in a job, however often it is drawn.
  addFormat(QStringLiteral("U"), {{QStringLiteral("fEntries"), 5}});
  addItem(QStringLiteral("U"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fSource"), 1},
                                {QStringLiteral("fRecord"), 1}, {QStringLiteral("ftext"), QStringLiteral("fMissing")},
                                {QStringLiteral("fX1"), 0}, {QStringLiteral("fX2"), 10}, {QStringLiteral("fY1"), 0},
                                {QStringLiteral("fY2"), 5}});
  load(QStringLiteral("U"));
  reportState().printer = &canvas_.canvas;
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(printReport(1, 1, 0, 0));
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_TRUE(ui_.shown()[0].text.contains(QStringLiteral("<fMissing> Not Exist.")));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("打印机错误"));
}

TEST_F(Report, AFailingPageIsReportedAndEndsTheJob) {
  addFormat(QStringLiteral("F"), {{QStringLiteral("fEntries"), 5}});
  addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 0}, {QStringLiteral("ftext"), QStringLiteral("head")}});
  addRows(12);
  useData();
  conn().execute(QStringLiteral("ALTER TABLE tPntDesDetail DROP COLUMN FAutoSize"));
  load(QStringLiteral("F"));
  reportState().printer = &canvas_.canvas;
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(printReport(1, 1, 0, 0));
  EXPECT_EQ(canvas_.backend.endedPageCount(), 0);
  EXPECT_TRUE(canvas_.backend.openPages().empty());
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("打印机错误"));
}

TEST_F(Report, SubtotalsPerCellAndTotalsOverAllRecords) {
  addFormat(QStringLiteral("S"), {{QStringLiteral("fEntries"), 3}, {QStringLiteral("fOriginX"), 2},
                                  {QStringLiteral("fnopage"), 2}});
  addItem(QStringLiteral("S"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fSource"), 1},
                                {QStringLiteral("fRecord"), 1}, {QStringLiteral("fTabSum"), 1},
                                {QStringLiteral("ftext"), QStringLiteral("fNo")}, {QStringLiteral("fX1"), 0},
                                {QStringLiteral("fX2"), 20}, {QStringLiteral("fY1"), 30}, {QStringLiteral("fY2"), 35}});
  addItem(QStringLiteral("S"), {{QStringLiteral("fTabType"), 1}, {QStringLiteral("fSource"), 1},
                                {QStringLiteral("fRecord"), 1}, {QStringLiteral("fTabSum"), 2},
                                {QStringLiteral("fFormat"), QStringLiteral("0.00")},
                                {QStringLiteral("ftext"), QStringLiteral("fNo")}, {QStringLiteral("fX1"), 0},
                                {QStringLiteral("fX2"), 20}, {QStringLiteral("fY1"), 50}, {QStringLiteral("fY2"), 55}});
  addRows(8);
  useData();
  load(QStringLiteral("S"));
  currentFormat().printerPageWidth = 200;
  reportState().preview = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  const auto t = texts(canvas_.backend.openPages().at(0));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, QStringLiteral("36.00"));   // the foot total of 1..8
  EXPECT_EQ(t[1].text, QStringLiteral("6"));       // records 1 to 3
  EXPECT_EQ(t[2].text, QStringLiteral("15"));      // records 4 to 6, in the second cell
  EXPECT_NEAR(t[2].p1.x(), 100 * mm, 0.01);
}

TEST_F(Report, ARequestOfTypeOneWritesAPdf) {
  QTemporaryDir dir;
  addFormat(QStringLiteral("P"), {{QStringLiteral("fEntries"), 10}});
  addItem(QStringLiteral("P"), {{QStringLiteral("fTabType"), 2}, {QStringLiteral("fSource"), 1},
                                {QStringLiteral("fRecord"), 1}, {QStringLiteral("ftext"), QStringLiteral("fNo")},
                                {QStringLiteral("fX1"), 0}, {QStringLiteral("fX2"), 20}, {QStringLiteral("fY1"), 0},
                                {QStringLiteral("fY2"), 5}});
  addRows(25);
  auto rows = std::make_shared<db::Recordset>(conn().open(QStringLiteral("SELECT * FROM tRptData")));
  setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  state().printerName = QStringLiteral("PDF");
  state().pdfFile = dir.filePath(QStringLiteral("report.pdf"));
  {
    zkPrint c;
    c.setProp(QStringLiteral("userpath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.setProp(QStringLiteral("FullName"), QStringLiteral("测试公司"));
    c.setProp(QStringLiteral("myName"), QStringLiteral("P"));
    c.setProp(QStringLiteral("myType"), 1);
    c.setProp(QStringLiteral("myPower1"), 0);
    c.setProperty("RecSource", QVariant::fromValue(rows));
    c.Refresh();
  }
  setPrinterList({});
  EXPECT_TRUE(QFileInfo(state().pdfFile).size() > 0) << "no PDF written";
  EXPECT_TRUE(ui_.shown().empty());
}

// Head texts wrap inside their boxes as the canvas measures them (12 pt: 200 twips a Chinese
// character, 100 a Latin one).
TEST_F(Report, WrapLinesBreakAtLineBreaksAndAtTheBoxEdge) {
  canvas_.canvas.setFontSize(12);
  const struct {
    const char* text;
    double width;
    QStringList lines;
  } cases[] = {
      {"一二三", 600, {"一二三"}},
      {"一二三四", 600, {"一二三", "四"}},
      {"一\n二\r\n三\r四", 600, {"一", "二", "三", "四"}},
      {"一\r\n\r\n二\r\n", 600, {"一", "", "二"}},
      {"abc defgh", 700, {"abc ", "defgh"}},   // a Latin word moves whole to the next line
      {"abcdefghij", 700, {"abcdefg", "hij"}},  // one without a blank breaks where it must
      {"一二三", 150, {"一二三"}},               // a box narrower than one character: as it is
      {"𠀀𠀀a", 300, {"𠀀", "𠀀a"}},              // a character of two code units stays whole
      {"", 600, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wrapLines(QString::fromUtf8(c.text), canvas_.canvas, c.width), c.lines) << c.text;
}

class ReportFlow : public Report {
 protected:
  // A head label and its value box of 40 mm (11 characters) on one row, a label, a rule and a
  // picture-free row below it, and a text beside the value that starts inside its row.
  void addRowItems(const QString& value) {
    addFormat(QStringLiteral("F"), {{QStringLiteral("fEntries"), 1}, {QStringLiteral("fheight"), 100},
                                    {QStringLiteral("ftop"), 10}, {QStringLiteral("fbottom"), 10}});
    auto text = [&](const QString& t, double x1, double y1, double x2, double y2) {
      addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 0}, {QStringLiteral("fType"), 1},
                                    {QStringLiteral("fSource"), 0}, {QStringLiteral("ftext"), t},
                                    {QStringLiteral("fX1"), x1}, {QStringLiteral("fX2"), x2},
                                    {QStringLiteral("fY1"), y1}, {QStringLiteral("fY2"), y2}});
    };
    text(QStringLiteral("内容："), 0, 10, 20, 18);
    text(value, 20, 10, 60, 18);
    text(QStringLiteral("旁注"), 70, 12, 90, 18);
    text(QStringLiteral("备注："), 0, 20, 20, 28);
    addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 0}, {QStringLiteral("fType"), 2},
                                  {QStringLiteral("fX1"), 0}, {QStringLiteral("fX2"), 90},
                                  {QStringLiteral("fY1"), 30}, {QStringLiteral("fY2"), 30}});
    addRows(1);
    useData();
    load(QStringLiteral("F"));
  }
  static const print::Op* find(const std::vector<print::Op>& t, const QString& text) {
    for (const print::Op& op : t)
      if (op.text == text) return &op;
    return nullptr;
  }
  // The value's lines in drawing order: every text but the fixed labels.
  static QStringList valueLines(const std::vector<print::Op>& t) {
    QStringList out;
    for (const print::Op& op : t)
      if (!QStringList{"内容：", "旁注", "备注："}.contains(op.text)) out << op.text;
    return out;
  }
};

TEST_F(ReportFlow, AHeadTextWrapsInsideItsBoxAndWhatStandsBelowMovesDown) {
  const QString value = QString(30, QChar(0x4E00)) + QStringLiteral("\n第二段");
  addRowItems(value);
  reportState().preview = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  const print::Page& page = canvas_.backend.openPages().at(0);
  const auto t = texts(page);
  const double top = 20 * mm, advance = 1.35 * 240;   // 10 mm margin + fY1
  // 11, 11 and 8 characters, then the second paragraph, each at the box's left edge.
  const QStringList lines = valueLines(t);
  EXPECT_EQ(lines, (QStringList{QString(11, QChar(0x4E00)), QString(11, QChar(0x4E00)), QString(8, QChar(0x4E00)),
                                QStringLiteral("第二段")}));
  int k = 0;
  for (const print::Op& op : t) {
    if (!lines.contains(op.text)) continue;
    EXPECT_NEAR(op.p1.x(), 20 * mm, 0.01) << op.text.toStdString();
    EXPECT_LE(op.p1.x() + canvas_.canvas.TextWidth(op.text), 60 * mm) << op.text.toStdString();
    EXPECT_NEAR(op.p1.y(), top + k++ * advance, 0.01) << op.text.toStdString();
  }
  // The box grew by what its four lines need beyond its 8 mm; the row below moved by as much,
  // the labels and texts beside the value stayed.
  const double growth = 4 * advance - 8 * mm;
  ASSERT_TRUE(find(t, QStringLiteral("备注：")));
  EXPECT_NEAR(find(t, QStringLiteral("备注："))->p1.y(), 30 * mm + growth, 0.01);
  EXPECT_GT(find(t, QStringLiteral("备注："))->p1.y(), top + 3 * advance + 240);
  EXPECT_NEAR(find(t, QStringLiteral("内容："))->p1.y(), top, 0.01);
  EXPECT_NEAR(find(t, QStringLiteral("旁注"))->p1.y(), 22 * mm, 0.01);
  bool rule = false;
  for (const print::Op& op : page.ops)
    if (op.kind == print::Op::Kind::Line) {
      rule = true;
      EXPECT_NEAR(op.p1.y(), 40 * mm + growth, 0.01);
    }
  EXPECT_TRUE(rule);
  EXPECT_EQ(reportPartCount(), 1);

  // A text that fits its box is drawn as before, and nothing moves.
  conn().execute(QStringLiteral("UPDATE tPntDesDetail SET ftext = '短' WHERE ftext = ?"), {value});
  load(QStringLiteral("F"));
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  const auto t2 = texts(canvas_.backend.openPages().at(0));
  EXPECT_NEAR(find(t2, QStringLiteral("备注："))->p1.y(), 30 * mm, 0.01);
}

// A page of one record whose grown texts pass its bottom margin goes on on a second part:
// the printer gets both pages, the preview's part panel shows the second, and every line
// is printed once, inside the page's margins.
TEST_F(ReportFlow, AGrownPageGoesOnOnAnotherPartInPrintAndPreview) {
  QStringList paragraphs;
  for (int i = 1; i <= 20; ++i) paragraphs << QStringLiteral("第%1行").arg(i);
  addRowItems(paragraphs.join(QLatin1Char('\n')));
  reportState().printer = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 1, 0, 0));
  ASSERT_EQ(canvas_.backend.jobs().size(), 1u);
  const auto& pages = canvas_.backend.jobs().back().pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(reportPartCount(), 2);
  const double bottom = 90 * mm;   // 100 mm less the bottom margin
  QStringList printed;
  for (const print::Page& page : pages) {
    for (const print::Op& op : texts(page)) {
      EXPECT_GE(op.p1.y(), 10 * mm - 0.01) << op.text.toStdString();
      EXPECT_LE(op.p1.y() + 240, bottom + 0.01) << op.text.toStdString();
    }
    printed << valueLines(texts(page));
  }
  EXPECT_EQ(printed, paragraphs);
  // The label under the value follows its last line, on the second part.
  const auto second = texts(pages[1]);
  ASSERT_TRUE(find(second, QStringLiteral("备注：")));
  EXPECT_GT(find(second, QStringLiteral("备注："))->p1.y(), find(second, QStringLiteral("第20行"))->p1.y());
  EXPECT_FALSE(find(second, QStringLiteral("内容：")));
  EXPECT_TRUE(find(texts(pages[0]), QStringLiteral("旁注")));

  // The preview draws the same parts: part 1 on the page, part 2 from the part panel.
  print::FakeMetricsBackend preview;
  print::Canvas screen(preview);
  reportState().preview = &screen;
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  EXPECT_EQ(valueLines(texts(preview.openPages().at(0))), valueLines(texts(pages[0])));
  ASSERT_TRUE(renderPage(0, 1, true));
  const auto shown = texts(preview.openPages().at(0));
  ASSERT_EQ(shown.size(), second.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].text, second[i].text);
    EXPECT_NEAR(shown[i].p1.y(), second[i].p1.y(), 0.01);
  }
  reportState().preview = nullptr;
  reportState().printer = nullptr;
}

// The foot goes on to the next part whole: its rule does not stay behind on the part before.
TEST_F(ReportFlow, AFootMovesToTheNextPartWithItsRule) {
  QStringList paragraphs;
  for (int i = 1; i <= 20; ++i) paragraphs << QStringLiteral("第%1行").arg(i);
  addRowItems(paragraphs.join(QLatin1Char('\n')));
  // A rule that alone would still fit the second part, and the foot text under it that would not.
  addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 1}, {QStringLiteral("fType"), 2},
                                {QStringLiteral("fX1"), 0}, {QStringLiteral("fX2"), 90},
                                {QStringLiteral("fY1"), 50}, {QStringLiteral("fY2"), 50}});
  addItem(QStringLiteral("F"), {{QStringLiteral("fTabType"), 1}, {QStringLiteral("fType"), 1},
                                {QStringLiteral("fSource"), 0}, {QStringLiteral("ftext"), QStringLiteral("打印人")},
                                {QStringLiteral("fX1"), 0}, {QStringLiteral("fX2"), 20},
                                {QStringLiteral("fY1"), 52}, {QStringLiteral("fY2"), 58}});
  load(QStringLiteral("F"));
  reportState().printer = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 1, 0, 0));
  const auto& pages = canvas_.backend.jobs().back().pages;
  ASSERT_EQ(pages.size(), 3u);
  int rules = 0;
  for (const print::Op& op : pages[2].ops) rules += op.kind == print::Op::Kind::Line;
  EXPECT_EQ(rules, 1);
  EXPECT_TRUE(find(texts(pages[2]), QStringLiteral("打印人")));
  for (const print::Op& op : pages[2].ops) EXPECT_GE(op.p1.y(), 10 * mm - 0.01);
  reportState().printer = nullptr;
}

// The flow's first pass draws only the items a growth may depend on, or none when no text may
// grow. The pages printed and previewed are those of a first pass over every item, for formats
// whose texts fit, wrap and grow, or go on on further parts.
TEST_F(ReportFlow, PagesAreThoseOfAFirstPassOverEveryItem) {
  using Cols = std::vector<std::pair<QString, vb::Variant>>;
  auto text = [](int band, int source, int record, const char* t, double x1, double y1, double x2, double y2) {
    return Cols{{QStringLiteral("fTabType"), band}, {QStringLiteral("fType"), 1}, {QStringLiteral("fSource"), source},
                {QStringLiteral("fRecord"), record}, {QStringLiteral("ftext"), QString::fromUtf8(t)},
                {QStringLiteral("fX1"), x1}, {QStringLiteral("fX2"), x2}, {QStringLiteral("fY1"), y1},
                {QStringLiteral("fY2"), y2}};
  };
  auto rule = [](int band, int type, double y1, double y2) {
    return Cols{{QStringLiteral("fTabType"), band}, {QStringLiteral("fType"), type}, {QStringLiteral("fX1"), 0},
                {QStringLiteral("fX2"), 60}, {QStringLiteral("fY1"), y1}, {QStringLiteral("fY2"), y2}};
  };
  // Three records a page of 7 under a head total and a rule: no text that may grow.
  Cols total = text(0, 1, 1, "fNo", 60, 0, 80, 5);
  total.push_back({QStringLiteral("fTabSum"), 2});
  total.push_back({QStringLiteral("fFormat"), QStringLiteral("0.00")});
  const std::vector<Cols> labels{text(2, 1, 1, "fNo", 0, 20, 20, 25), text(2, 0, 0, "单位", 30, 20, 50, 25),
                                 rule(2, 3, 19, 36), rule(0, 2, 6, 6), total};
  std::vector<Cols> fitting = labels;
  for (const Cols& c : {text(0, 0, 0, "报表", 0, 0, 40, 5), text(0, 1, 0, "ZkPage", 45, 0, 55, 5),
                        text(1, 1, 0, "fNo", 0, 80, 40, 85), text(1, 1, 0, "ZkRecNo", 45, 80, 60, 85)})
    fitting.push_back(c);
  std::vector<Cols> wrapping = fitting;
  for (const double y : {8, 60})   // a head text, and a foot text over a foot rule
    wrapping.push_back(text(y < 50 ? 0 : 1, 0, 0, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", 0, y, 40, y + 4));
  wrapping.push_back(rule(1, 2, 66, 66));
  std::vector<Cols> parts = wrapping;
  QStringList paragraphs;
  for (int i = 1; i <= 20; ++i) paragraphs << QStringLiteral("第%1行").arg(i);
  parts.push_back(text(0, 0, 0, paragraphs.join(QLatin1Char('\n')).toUtf8().constData(), 0, 14, 40, 18));
  const struct {
    const char* name;
    const std::vector<Cols>* items;
    int entries;
    size_t printed;   // pages the printer gets
  } cases[] = {
      {"nothing may grow", &labels, 3, 3},
      {"texts that fit", &fitting, 3, 3},
      {"a head text that wraps", &wrapping, 3, 3},
      {"one record a page that goes on", &parts, 1, 21},
  };
  addRows(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    addFormat(name, {{QStringLiteral("fEntries"), c.entries}, {QStringLiteral("fEntryHeight"), 5},
                     {QStringLiteral("fheight"), 100}, {QStringLiteral("ftop"), 10}, {QStringLiteral("fbottom"), 10}});
    for (const Cols& item : *c.items) addItem(name, item);
    std::vector<print::Page> drawn[2];
    int16_t partCount[2] = {};
    for (const bool everyItem : {true, false}) {
      reportState() = ReportPrintState{};
      reportState().measureEveryItem = everyItem;
      useData();
      load(name);
      print::FakeMetricsBackend printer, preview;
      print::Canvas paper(printer), screen(preview);
      reportState().printer = &paper;
      reportState().preview = &screen;
      ASSERT_TRUE(printReport(1, 1, 0, 0));
      ASSERT_EQ(printer.jobs().size(), 1u);
      drawn[everyItem] = printer.jobs()[0].pages;
      partCount[everyItem] = reportPartCount();
      for (const int16_t page : {1, 2}) {
        ASSERT_TRUE(printReport(page, 0, 0, 0));
        drawn[everyItem].push_back(preview.openPages().at(0));
        ASSERT_TRUE(renderPage(0, 1, true));
        drawn[everyItem].push_back(preview.openPages().at(0));
      }
      reportState().printer = reportState().preview = nullptr;
    }
    EXPECT_EQ(drawn[1].size(), c.printed + 4);
    EXPECT_EQ(partCount[0], partCount[1]);
    ASSERT_EQ(drawn[0].size(), drawn[1].size());
    for (size_t p = 0; p < drawn[0].size(); ++p) {
      const auto& fast = drawn[0][p].ops;
      const auto& plain = drawn[1][p].ops;
      ASSERT_EQ(fast.size(), plain.size()) << "page " << p;
      for (size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].kind, plain[i].kind) << p << ":" << i;
        EXPECT_EQ(fast[i].text, plain[i].text) << p << ":" << i;
        EXPECT_EQ(fast[i].p1, plain[i].p1) << p << ":" << i << " " << plain[i].text.toStdString();
        EXPECT_EQ(fast[i].p2, plain[i].p2) << p << ":" << i;
        EXPECT_TRUE(fast[i].font == plain[i].font) << p << ":" << i;
        EXPECT_EQ(fast[i].color, plain[i].color) << p << ":" << i;
      }
    }
  }
  // The wrapping head text moved the body down, so the pages compared are those of a grown flow.
  reportState() = ReportPrintState{};
  useData();
  load(QStringLiteral("a head text that wraps"));
  reportState().preview = &canvas_.canvas;
  ASSERT_TRUE(printReport(1, 0, 0, 0));
  const auto t = texts(canvas_.backend.openPages().at(0));
  ASSERT_TRUE(find(t, QStringLiteral("单位")));
  EXPECT_GT(find(t, QStringLiteral("单位"))->p1.y(), 30 * mm);
  reportState().preview = nullptr;
}

}  // namespace
}  // namespace zk_Pnt::test
