// The office records on both engines: the lists of meetings, news and reports with their
// department and person limits, keys, seeks, news publishing, the checkers' verdicts, the
// reply columns of older sets, the report print, and the three windows as a user drives them.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/DateFns.h"
#include "zk_Rs_Ocx/frmBg_Meeting.h"
#include "zk_Rs_Ocx/frmBg_News.h"
#include "zk_Rs_Ocx/frmBg_Report.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlBgOffice.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

using Rows = std::shared_ptr<db::Recordset>;

// Stands in for the print control: the rows and field list a print was given.
class FlowRecorder : public QObject, public com::Control {
 public:
  // Of the properties set this way only myPower1 is kept; the field list and the rows are read
  // later from the QObject properties. Any name is answered with true, so a print that sets
  // further ones is not refused.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myPower1")) power = int(value.toLong());
    return true;
  }
  // Runs when the code under test starts the print. The rows are walked here, while the control
  // and its record source still exist, and copied into plain strings that a test can compare
  // afterwards.
  void Refresh() override {
    ++refreshes;
    fields = property("PField").toStringList();
    titles.clear();
    // Without a record source the titles stay empty but the refresh is still counted, so a print
    // that was started with no rows shows up as a count with an empty list.
    if (Rows rows = property("RecSource").value<Rows>())
      for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext()) titles << (*rows)["fTitle"].toString();
  }
  // Static because the factory builds the control inside the code under test and the test gets no
  // pointer to it. The values outlive the control and the test: SetUp sets only the refresh count
  // back to zero, so the rest must be read after a print made in the same test.
  static inline QStringList fields, titles;
  static inline int refreshes = 0, power = 0;
};

class Office : public RsSetTest {
 protected:
  // A failed makeSet ends the setup before the connection is used.
  void SetUp() override {
    if (!makeSet(false)) return;
    // The codes form a tree by prefix: 0101 and 0102 lie under 01, and 010201 under 0102. A limit
    // of "0102" therefore covers 财务 and 出纳 but not 销售.
    for (const char* d : {"01|总部", "0101|销售", "0102|财务", "010201|出纳"}) {
      const QStringList f = QString::fromUtf8(d).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"), {f[0], f[1]});
    }
    connect();
    // Tests start as a user with an empty limit, which means every department. Those that need a
    // restricted user call login again before they open a window or click.
    login("主管", "");
    FlowRecorder::refreshes = 0;
  }
  // The user and the office limit zkRs.Refresh would set for him.
  void login(const char* user, const char* officeLimit) {
    // rs() is taken by reference, so a login changes the shared record at once. A window that is
    // already open works under the new user from its next click, which the print test relies on.
    RsRecord& r = rs();
    r.UserName = QString::fromUtf8(user);
    r.ZgName = QStringLiteral("主管");
    r.officeDeptLimit = QString::fromUtf8(officeLimit);
    r.deptLimit = r.officeDeptLimit;
  }
  // Writes the row directly instead of through saveMeeting, so the test chooses the key and no
  // news item can arise. The department is stored by name, not by code.
  void meeting(int id, const QDate& day, const char* title, const char* dept = "") {
    conn().execute(QStringLiteral("INSERT INTO tRs_meeting (fID, fDate, fTitle, fContent, fBmName, fNews) "
                                  "VALUES (?, ?, ?, 'x', ?, 0)"),
                   {id, isoDay(day), QString::fromUtf8(title), QString::fromUtf8(dept)});
  }
  // Goes through saveReport with key 0, which asks for a new report, and with false, which
  // publishes no news. The result is the key that was given.
  int report(const char* title, const char* author, std::array<QString, 4> checkers, const QDate& day = QDate(2026, 3, 1)) {
    ReportRecord r;
    r.date = day;
    r.title = QString::fromUtf8(title);
    r.content = QStringLiteral("正文");
    r.author = QString::fromUtf8(author);
    r.checkers = checkers;
    return saveReport(conn(), r, 0, false);
  }
  // Reads from the row the set stands on to its end, so the result also shows the order in which
  // the list was sorted.
  QStringList titles(db::Recordset rows, const char* column = "fTitle") {
    QStringList out;
    for (; !rows.EOF_(); rows.MoveNext()) out << rows[column].toString();
    return out;
  }
  QString scalar(const QString& sql, const db::Params& params = {}) {
    db::Recordset r = conn().open(sql, params);
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
  template <class F>
  std::unique_ptr<F> window() {
    // ensureLoaded makes the window load without being shown or entering a modal loop. Whatever
    // loading depends on, such as the login, the tables and a queued answer to a message box, must
    // be in place before this call.
    auto f = std::make_unique<F>();
    f->ensureLoaded();
    return f;
  }

  testing::UiDriver ui_;
  // As long as the fixture lives, a request for this control name gets the recorder, so no real
  // print control is needed.
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<FlowRecorder>(); }};
};

TEST_P(Office, MeetingListHoldsTheThirtyNewestTheUserMaySee) {
  // Keys start at 1 and are taken inside the save.
  MeetingRecord m;
  m.date = QDate(2026, 1, 1);
  m.content = QStringLiteral("内容");
  EXPECT_EQ(saveMeeting(conn(), m, 0), 1);
  // Together with the saved meeting of 1 January these make 31, dated one day apart up to 1
  // February. The cap of thirty must drop the oldest, key 1, and put key 31 first.
  for (int i = 2; i <= 31; ++i) meeting(i, QDate(2026, 1, 1).addDays(i), "会");
  db::Recordset all = officeList(conn(), QStringLiteral("tRs_meeting"), QString(), {});
  EXPECT_EQ(all.RecordCount(), 30);
  EXPECT_EQ(all["fID"].toLong(), 31);
  // Empties the table so that the small keys can be used again for the department cases.
  conn().execute(QStringLiteral("DELETE FROM tRs_meeting"));

  meeting(1, QDate(2026, 2, 1), "销售会", "销售");
  meeting(2, QDate(2026, 2, 2), "财务会", "财务");
  meeting(3, QDate(2026, 2, 3), "出纳会", "出纳");
  meeting(4, QDate(2026, 2, 4), "全体会", "");
  // This department name has no row in tRs_Bm, so no code belongs to it and only a user without a
  // limit finds the meeting.
  meeting(5, QDate(2026, 2, 5), "外来会", "不存在的部门");
  // An empty limit shows all five meetings. "0102" shows 财务, 出纳 through the prefix 010201, and the
  // meeting without a department. "false-false" is the prefix of no code, so only the meeting
  // without a department remains.
  const struct {
    const char* limit;
    QStringList seen;
  } cases[] = {
      {"", {"外来会", "全体会", "出纳会", "财务会", "销售会"}},
      {"0102", {"全体会", "出纳会", "财务会"}},
      {"false-false", {"全体会"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(titles(officeList(conn(), QStringLiteral("tRs_meeting"), QString::fromUtf8(c.limit), {})), c.seen)
        << c.limit;
}

TEST_P(Office, SeekTermsAreBoundPatterns) {
  meeting(1, QDate(2026, 2, 1), "Apple");
  meeting(2, QDate(2026, 2, 10), "bApple");
  meeting(3, QDate(2026, 2, 20), "O'Neil");
  meeting(4, QDate(2026, 2, 21), "");
  // In each use here begin() comes before the first condition, and the finished seek is then
  // handed to the list query.
  auto seek = [&](const char* text) {
    OfficeSeek s;
    s.begin();
    s.like(conn().dialect(), QStringLiteral("a.fTitle"), QString::fromUtf8(text));
    return titles(officeList(conn(), QStringLiteral("tRs_meeting"), QString(), s));
  };
  // A star marks the open end: "A*" must stand at the start, which leaves out bApple, while "*le"
  // must stand at the end and finds both.
  EXPECT_EQ(seek("A*"), QStringList{"Apple"});
  EXPECT_EQ(seek("*le"), (QStringList{"bApple", "Apple"}));
  // Text without a star is found anywhere in the title. The apostrophe travels as a bound value,
  // so it cannot end a string in the SQL.
  EXPECT_EQ(seek("'"), QStringList{"O'Neil"});
  // An empty text does not mean "contains anything": of the four meetings it finds the one whose
  // title is blank.
  EXPECT_EQ(seek(""), QStringList{""});
  OfficeSeek days;
  days.begin();
  // Both ends belong to the range: the 10th and the 20th are found, the 1st and the 21st are not.
  // The meetings have no department, so the limit "01" passed below hides none of them.
  days.dateRange(QDate(2026, 2, 10), QDate(2026, 2, 20));
  EXPECT_EQ(titles(officeList(conn(), QStringLiteral("tRs_meeting"), QStringLiteral("01"), days)),
            (QStringList{"O'Neil", "bApple"}));
}

TEST_P(Office, PublishedMeetingGivesOneNewsItemPerSave) {
  MeetingRecord m;
  m.date = QDate(2026, 4, 2);
  m.title = QStringLiteral("年会");
  m.content = QStringLiteral("议程");
  m.foot1 = QStringLiteral("主办单位:");
  m.foot2 = QStringLiteral("协办单位:");
  m.footnote1 = QStringLiteral("行政部");
  // Two spaces count as blank, so the line that foot2 would begin is left out of the news text.
  m.footnote2 = QStringLiteral("  ");
  m.dept = QStringLiteral("财务");
  m.news = true;
  const int key = saveMeeting(conn(), m, 0);
  // Saving under the existing key changes the meeting but adds a second news item, as the earlier
  // one is not looked up and replaced.
  saveMeeting(conn(), m, key);
  const QString text = QStringLiteral("年会\r\n议程\r\n\r\n主办单位:行政部\r\n");
  EXPECT_EQ(meetingNewsText(m), text);
  db::Recordset news = conn().open(QStringLiteral("SELECT fID, fDate, fContent, fBmName FROM tRs_News ORDER BY fID"));
  ASSERT_EQ(news.RecordCount(), 2);
  EXPECT_EQ(news["fContent"].toString(), text);
  EXPECT_EQ(news["fDate"].toDate(), m.date);
  EXPECT_EQ(news["fBmName"].toString(), QStringLiteral("财务"));
  // With both footnotes blank the separating empty line goes too, and the text ends after the
  // content.
  m.footnote1.clear();
  EXPECT_EQ(meetingNewsText(m), QStringLiteral("年会\r\n议程\r\n"));

  // A news item beyond 16 bits changes like any other; a key is never stored twice.
  conn().execute(QStringLiteral("INSERT INTO tRs_News (fID, fDate, fContent, fBmName) VALUES (40000, '2026-01-01', 'a', '')"));
  EXPECT_EQ(saveNews(conn(), QDate(2026, 1, 2), QStringLiteral("改"), QString(), 40000), 40000);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fContent FROM tRs_News WHERE fID=40000")), QStringLiteral("改"));
  // Key 0 asks for a new item, which takes the highest key plus one: 40000 is stored, so 40001
  // comes back. The plain INSERT of 40001 that follows must then be rejected by the table itself.
  EXPECT_EQ(saveNews(conn(), QDate(2026, 1, 2), QStringLiteral("新"), QString(), 0), 40001);
  EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO tRs_News (fID, fContent) VALUES (40001, 'b')")), db::Error);
  // A changed item that another station deleted is an error, not a silent no-op.
  EXPECT_THROW(saveNews(conn(), QDate(2026, 1, 2), QStringLiteral("x"), QString(), 777), db::Error);
}

TEST_P(Office, ReportsCheckersVerdictsAndVisibility) {
  const QString b = QStringLiteral("B"), d = QStringLiteral("D");
  // Places 2 to 4 bring their own comma, even when place 1 is empty, hence the leading ", ". Empty
  // places add nothing.
  EXPECT_EQ(joinCheckers({QString(), b, QString(), d}), QStringLiteral(", B, D"));
  // Only a truly empty string is skipped. A single space is joined like a name, which gives the
  // two spaces between the commas.
  EXPECT_EQ(joinCheckers({QStringLiteral("A"), QStringLiteral(" "), QString(), d}), QStringLiteral("A,  , D"));
  // A person named in several places checks in the last of them, here 4 rather than 2. The result
  // counts from 1, so 0 is free to mean that he is no checker.
  EXPECT_EQ(checkerSlot({QString(), b, QString(), b}, b), 4);
  EXPECT_EQ(checkerSlot({b, QString(), QString(), QString()}, d), 0);

  const int key = report("甲", "作者", {QString(), b, QString(), d});
  EXPECT_EQ(key, 1);
  report("乙", "别人", {QStringLiteral("X"), QString(), QString(), QString()}, QDate(2026, 3, 2));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fFootnote2 FROM tRs_RptFlow WHERE fID=1")), QStringLiteral(", B, D"));
  // With true the list is cut down to the reports the person wrote or has to check; a stranger
  // gets none. With false the name has no effect and both come back, newest first.
  EXPECT_EQ(titles(reportList(conn(), b, true, {})), QStringList{"甲"});
  EXPECT_EQ(titles(reportList(conn(), QStringLiteral("作者"), true, {})), QStringList{"甲"});
  EXPECT_EQ(titles(reportList(conn(), QStringLiteral("路人"), true, {})), QStringList{});
  EXPECT_EQ(titles(reportList(conn(), QStringLiteral("路人"), false, {})), (QStringList{"乙", "甲"}));
  OfficeSeek byChecker;
  byChecker.begin();
  // The four checkers are searched through the joined column: ", B, D" contains D, while the other
  // report holds just X.
  byChecker.like(conn().dialect(), QStringLiteral("a.fFootnote2"), QStringLiteral("D"));
  EXPECT_EQ(titles(reportList(conn(), QString(), false, byChecker)), QStringList{"甲"});

  // A verdict is one update of the row the list read; a stale row stores nothing.
  db::Recordset rows = reportList(conn(), b, true, {});
  // The first call changes the row in the table while the set keeps the values it read. The second
  // call, made with the same set, therefore no longer matches and must report false.
  EXPECT_TRUE(storeVerdict(conn(), rows, 4, 1, QStringLiteral("同意")));
  EXPECT_FALSE(storeVerdict(conn(), rows, 4, 2, QStringLiteral("旧行")));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fChecker4_ FROM tRs_RptFlow WHERE fID=1")), QStringLiteral("同意"));
  rows = reportList(conn(), b, true, {});
  // The title has nothing to do with the verdict, yet changing it is enough to make the row stale,
  // because the checker would be judging a text he has not seen.
  conn().execute(QStringLiteral("UPDATE tRs_RptFlow SET fTitle='改' WHERE fID=1"));
  EXPECT_FALSE(storeVerdict(conn(), rows, 2, 3, QStringLiteral("x")));
  rows = reportList(conn(), b, true, {});
  conn().execute(QStringLiteral("DELETE FROM tRs_RptFlow WHERE fID=1"));
  // A deleted row is reported in the same way as a changed one, by false and not by an exception.
  EXPECT_FALSE(storeVerdict(conn(), rows, 2, 3, QStringLiteral("x")));
}

TEST_P(Office, SavingAReportResetsVerdictsKeepsRepliesAndPublishes) {
  ReportRecord r;
  r.date = QDate(2026, 5, 6);
  r.title = QStringLiteral("申请");
  r.content = QStringLiteral("正文");
  r.checkers = {QStringLiteral("甲"), QString(), QString(), QString()};
  const int key = saveReport(conn(), r, 0, false);
  // Puts a verdict and a reply straight into the row, so that the next save has something to reset
  // and something to keep.
  conn().execute(QStringLiteral("UPDATE tRs_RptFlow SET fChecker1Ok=2, fChecker1_='再议' WHERE fID=?"), {key});
  // Saving an existing report sets the verdict from 2 back to 0, since the text may have changed,
  // but leaves the reply "再议". The true asks for the news item; the first save passed false.
  saveReport(conn(), r, key, true);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fChecker1Ok || '/' || fChecker1_ FROM tRs_RptFlow")), QStringLiteral("0/再议"));
  // A blank author leaves an empty line before the checkers.
  EXPECT_EQ(scalar(QStringLiteral("SELECT fContent FROM tRs_News")), QStringLiteral("申请\r\n正文\r\n\r\n审核人:甲\r\n"));
}

TEST_P(Office, OlderSetGetsTheReplyColumnsOnce) {
  conn().execute(QStringLiteral("DROP TABLE tRs_RptFlow"));
  // The older table lacks the reply columns and has one, fOwn, that is not among them. The upgrade
  // must add to the table and leave foreign columns and their data alone.
  conn().execute(QStringLiteral("CREATE TABLE tRs_RptFlow (fID INTEGER, fDate VARCHAR(10), fTitle VARCHAR(80), "
                                "fChecker1 VARCHAR(80), fOwn VARCHAR(10))"));
  conn().execute(QStringLiteral("INSERT INTO tRs_RptFlow (fID, fTitle, fOwn) VALUES (7, '旧', 'keep')"));
  ASSERT_TRUE(addReplyColumns(conn()));
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(conn().dialect().columnExists(conn(), QStringLiteral("tRs_RptFlow"), QStringLiteral("fChecker%1_").arg(n)));
  // A second run finds the columns present and still counts as success, so callers may run it at
  // every opening.
  EXPECT_TRUE(addReplyColumns(conn()));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fTitle || fOwn FROM tRs_RptFlow WHERE fID=7")), QStringLiteral("旧keep"));
}

TEST_P(Office, ReportPrintTakesTheThirtyNewestTheUserMaySee) {
  // Odd numbers belong to 他, so he has 16 of the 32 reports. The thirty newest, 3 to 32, hold only
  // 15 of his: getting 16 proves that the person filter is applied before the cap.
  for (int i = 1; i <= 32; ++i)
    report(i % 2 ? "他的" : "别人的", i % 2 ? "他" : "别人", {}, QDate(2026, 1, 1).addDays(i));
  login("他", "0101");
  auto f = window<frmBg_Report>();
  f->cmdPrint_Click();
  ASSERT_EQ(FlowRecorder::refreshes, 1);
  EXPECT_EQ(FlowRecorder::titles, QStringList(16, QStringLiteral("他的")));
  EXPECT_EQ(FlowRecorder::power, 1);
  // The field list alternates caption and column, so 30 entries are 15 printed fields, and entries
  // 28 and 29 are the last pair.
  EXPECT_EQ(FlowRecorder::fields.size(), 30);
  EXPECT_EQ(FlowRecorder::fields.mid(0, 2), (QStringList{"日期:", "fDate"}));
  EXPECT_EQ(FlowRecorder::fields.mid(28), (QStringList{"审核批复:4", "fChecker4_"}));
  // The window stays the same and only the login changes. The click must use the current user:
  // without a limit all 32 reports qualify, cut to 30, and the power passed to the print rises
  // from 1 to 3.
  login("主管", "");
  f->cmdPrint_Click();
  EXPECT_EQ(FlowRecorder::titles.size(), 30);
  EXPECT_EQ(FlowRecorder::power, 3);
  // Nothing he may see: text 148 and no print.
  login("路人", "0101");
  // The answer is queued before the click because the message box opens and closes inside the
  // handler. The refresh count stays at 2, which shows that no print was started.
  ui_.answer(ui::vbOK);
  f->cmdPrint_Click();
  EXPECT_EQ(FlowRecorder::refreshes, 2);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("未有可供打印的数据记录！"));
}

// The seek boxes take what their columns hold (a phrase of a long text within 200 bytes),
// by every way in: a pattern past that is too complex for one engine and not the other.
TEST_P(Office, SeekBoxesTakeWhatTheirColumnsHold) {
  auto meeting = window<frmBg_Meeting>();
  auto report = window<frmBg_Report>();
  auto news = window<frmBg_News>();
  // The second number is the limit in bytes, not characters.
  const std::pair<QLineEdit*, int> boxes[] = {
      {meeting->txtTitle2, 80},   {meeting->txtFootSeek1, 80}, {meeting->txtFootSeek2, 80},
      {meeting->txtContent2, 200}, {meeting->cboDept2->lineEdit(), 40},
      {report->txtTitle2, 80},    {report->txtFootSeek1, 80},  {report->txtFootSeek2, 332},
      {report->txtContent2, 200},  {news->txtContent2, 200},    {news->cboDept2->lineEdit(), 40},
  };
  for (const auto& [box, bytes] : boxes) {
    SCOPED_TRACE(bytes);
    // Digits take one byte each, so the string has exactly the permitted number of bytes, and a
    // single digit more is the first value past the limit.
    const QString full(bytes, u'7');
    testing::expectLimitHolds(ui_, {box, full + u'7', full, true, full}, getResText(144));
  }
}

// 复制文档内容 of a damaged document says it cannot be read, in the meeting and the report
// window alike; the content is left as it was.
TEST_P(Office, CopyingADamagedDocumentSaysItCannotBeRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cut.docx"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The length is given because the data contains zero bytes, at the first of which a plain C
  // string would end. The file starts with a ZIP signature, as a docx does, but breaks off after
  // ten bytes.
  out.write(QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10));
  out.close();
  auto meeting = window<frmBg_Meeting>();
  auto report = window<frmBg_Report>();
  const struct {
    QLineEdit* path;
    QPlainTextEdit* content;
    std::function<void()> copy;
  } windows[] = {{meeting->txtPath, meeting->txtContent, [&] { meeting->cmdDocCopy_Click(); }},
                 {report->txtPath, report->txtContent, [&] { report->cmdDocCopy_Click(); }}};
  for (const auto& w : windows) {
    w.path->setText(path);
    w.content->setPlainText(QStringLiteral("原有"));
    // The driver collects the boxes of the whole test. Comparing from this count on proves that
    // this copy showed exactly one message.
    const qsizetype before = ui_.shown().size();
    ui_.answer(ui::vbOK);
    w.copy();
    EXPECT_EQ(ui_.shownTexts().mid(before), QStringList{QStringLiteral("文档[cut.docx]无法读取,可能已损坏!")});
    EXPECT_EQ(w.content->toPlainText(), QStringLiteral("原有"));
  }
}

// While a record is edited, 确定 and 取消 cover no box or tick of the window.
TEST_P(Office, EditingButtonsCoverNoField) {
  std::vector<std::unique_ptr<frmBg_Office>> windows;
  windows.push_back(window<frmBg_Meeting>());
  windows.push_back(window<frmBg_Report>());
  windows.push_back(window<frmBg_News>());
  for (auto& f : windows) {
    SCOPED_TRACE(f->windowTitle().toStdString());
    // Adding puts the window into editing, the state in which the two buttons appear.
    f->cmdAdd_Click();
    for (QPushButton* b : {f->cmdOK, f->cmdCancel}) {
      // The window itself is not shown here, so isVisible() would be false for everything.
      // isVisibleTo asks whether the widget would appear along with its window.
      ASSERT_TRUE(b->isVisibleTo(f.get()));
      EXPECT_TRUE(f->rect().contains(b->geometry())) << "inside the window";
      // Only direct children are compared, because geometry() is relative to the parent and deeper
      // widgets use other coordinates.
      for (QWidget* w : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden widgets may share the place of a button, and separate windows are positioned on
        // the screen. The other of the two buttons is not skipped, so 确定 and 取消 must not overlap
        // either.
        if (w == b || !w->isVisibleTo(f.get()) || w->isWindow()) continue;
        EXPECT_FALSE(w->geometry().intersects(b->geometry()))
            << b->text().toStdString() << " covers " << w->metaObject()->className() << " "
            << w->objectName().toStdString();
      }
    }
    f->cmdCancel_Click();
  }
}

TEST_P(Office, MeetingWindowAddsRefusesBlankAndSeeks) {
  auto f = window<frmBg_Meeting>();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("会议管理"));
  // With an empty list there is no record to publish, change or delete, and adding is the one
  // action left.
  for (QPushButton* b : {f->cmdNews[0], f->cmdNews[1], f->cmdChg, f->cmdDel}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(f->cmdAdd->isEnabled());

  f->cmdAdd_Click();
  // Content made of spaces is refused like an empty one. The window then stays in Adding, so
  // nothing typed is lost and the same entry is completed below.
  f->txtContent->setPlainText(QStringLiteral("   "));
  ui_.answer(ui::vbOK);
  f->cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入公告内容!"));
  EXPECT_EQ(f->mode(), frmBg_Office::Mode::Adding);

  f->dtpDate->setDate(QDate(2026, 6, 1));  // a Monday
  EXPECT_EQ(f->lblWeek->text(), QStringLiteral("星期一"));
  f->txtTitle->setText(QStringLiteral("ABC"));
  f->txtContent->setPlainText(QStringLiteral("内容"));
  f->txtFootnote1->setText(QStringLiteral("行政部"));
  f->chkNews->setChecked(true);
  f->cmdOK_Click();
  EXPECT_EQ(f->mode(), frmBg_Office::Mode::Browsing);
  EXPECT_EQ(f->lblDate->text(), QStringLiteral("2026-06-01"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fContent FROM tRs_News")), QStringLiteral("ABC\r\n内容\r\n\r\n主办单位:行政部\r\n"));
  EXPECT_TRUE(f->cmdChg->isEnabled());
  EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_office/meeting.png"))));

  // The caption boxes are rewritten only while editing; cancelling restores them.
  f->txtFoot_DblClick(f->txtFoot1);
  EXPECT_TRUE(f->txtFoot1->isReadOnly());
  f->cmdChg_Click();
  // The same double click that was ignored while browsing now unlocks the box.
  f->txtFoot_DblClick(f->txtFoot1);
  EXPECT_FALSE(f->txtFoot1->isReadOnly());
  f->txtFoot1->setText(QStringLiteral("承办:"));
  f->cmdCancel_Click();
  EXPECT_EQ(f->txtFoot1->text(), QStringLiteral("主办单位:"));

  // Copying a document of three 200-character paragraphs appends two and " ...".
  QTemporaryDir dir;
  const QString doc = dir.filePath(QStringLiteral("a.txt"));
  QFile file(doc);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString p1(200, u'甲'), p2(200, u'乙'), p3(200, u'丙');
  file.write((p1 + u'\n' + p2 + u'\n' + p3).toUtf8());
  file.close();
  f->cmdChg_Click();
  f->txtPath->setText(doc);
  f->cmdDocCopy_Click();
  // What was there is kept and the copy is added after it. The third paragraph is dropped whole
  // and not cut in the middle, and the edit box returns line ends as a single line feed.
  EXPECT_EQ(f->txtContent->toPlainText(), QStringLiteral("内容\n") + p1 + u'\n' + p2 + QStringLiteral("\n ..."));
  ui_.answer(ui::vbNo);  // 是否保存?: what was typed goes
  f->cmdCancel_Click();

  // Stored behind the window's back; the seek must read the table again and leave this one out,
  // because XYZ does not fit "A*".
  meeting(9, QDate(2026, 1, 1), "XYZ");
  f->cmdSeek_Click();
  EXPECT_FALSE(f->cmdAdd->isEnabled());
  EXPECT_FALSE(f->cmdNews[0]->isVisibleTo(f.get()));
  // A seek box counts only when its tick is set, so the tick and the text go together.
  f->chkTitle2->setChecked(true);
  f->txtTitle2->setText(QStringLiteral("A*"));
  f->cmdSeekOk_Click();
  EXPECT_EQ(f->list().RecordCount(), 1);
  EXPECT_EQ(f->txtTitle->text(), QStringLiteral("ABC"));
  // Confirms the question before deletion. Of the two meetings the shown one goes and XYZ remains;
  // the news item published from the deleted meeting stays.
  ui_.answer(ui::vbOK);
  f->cmdDel_Click();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRs_meeting")), QStringLiteral("1"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRs_News")), QStringLiteral("1"));
}

TEST_P(Office, AListThatCannotBeReadIsToldAndLeavesAnEmptyPage) {
  // The table must be gone before the window is made, since the list is read during loading. For
  // the same reason the answer is queued first.
  conn().execute(QStringLiteral("DROP TABLE tRs_News"));
  ui_.answer(ui::vbOK);
  auto f = window<frmBg_News>();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("记录列表读取错误!"));
  EXPECT_EQ(f->list().RecordCount(), 0);
  EXPECT_FALSE(f->cmdChg->isEnabled());
}

TEST_P(Office, NewsOnlyTheOwnerChangesOrDeletes) {
  // With a department limit the user is not the owner here, and he may not even change or delete a
  // notice he has just added himself.
  login("职员", "0101");
  auto f = window<frmBg_News>();
  f->cmdAdd_Click();
  f->txtContent->setPlainText(QStringLiteral("通知"));
  f->cmdOK_Click();
  ASSERT_TRUE(f->list().RecordCount() == 1);
  EXPECT_FALSE(f->cmdChg->isEnabled());
  EXPECT_FALSE(f->cmdDel->isEnabled());
  // Calling the handler directly gets past the disabled button, so this checks that the handler
  // tests the right itself.
  f->cmdChg_Click();
  EXPECT_EQ(f->mode(), frmBg_Office::Mode::Browsing);
  f->cmdDel_Click();  // no question, nothing deleted
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRs_News")), QStringLiteral("1"));
  f->cmdSeek_Click();
  // Leaving the seek sets the buttons anew, and that must not enable what the user has no right
  // to.
  f->cmdSeekCancel_Click();
  EXPECT_FALSE(f->cmdChg->isEnabled());
  EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_office/news.png"))));

  login("主管", "");
  auto g = window<frmBg_News>();
  EXPECT_TRUE(g->cmdNews[0]->isVisibleTo(g.get()));
  EXPECT_TRUE(g->cmdChg->isEnabled());
  ui_.answer(ui::vbOK);
  g->cmdDel_Click();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRs_News")), QStringLiteral("0"));
}

TEST_P(Office, ReportWindowChecksInTheLaterPlaceAndSavingResets) {
  // 乙 stands in places 2 and 4, so his verdict has to go to place 4 and leave place 2 untouched.
  report("审批", "作者", {QString(), QStringLiteral("乙"), QString(), QStringLiteral("乙")});
  login("乙", "0101");
  auto f = window<frmBg_Report>();
  EXPECT_EQ(f->checkerSlot(), 4);
  EXPECT_TRUE(f->cmdChk->isEnabled());
  EXPECT_FALSE(f->cmdChg->isEnabled());  // not the author
  f->cmdChg_Click();
  EXPECT_EQ(f->mode(), frmBg_Office::Mode::Browsing);
  f->cmdChk_Click();
  EXPECT_TRUE(f->fraCheck->isVisibleTo(f.get()));
  f->cboPass->setCurrentIndex(1);
  f->txtAnswer->setPlainText(QStringLiteral("同意"));
  f->cmdChkOk_Click();
  // One number checks both places: 1 means place 4 passed and place 2 is still open. A verdict
  // stored in place 2 would show as 10 or more.
  EXPECT_EQ(scalar(QStringLiteral("SELECT fChecker4Ok + 10 * fChecker2Ok FROM tRs_RptFlow")), QStringLiteral("1"));
  // The colour of a name follows its verdict: green once passed, black while none is stored.
  EXPECT_TRUE(f->txtChecker[3]->styleSheet().contains(QStringLiteral("#008000")));
  EXPECT_TRUE(f->txtChecker[1]->styleSheet().contains(QStringLiteral("#000000")));
  EXPECT_EQ(f->txtAnswer2->toPlainText(), QStringLiteral("乙--同意\n"));
  EXPECT_TRUE(f->picAnswer->isVisibleTo(f.get()));
  EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_office/report.png"))));

  // Another station changed the report since the list was read: told, nothing stored.
  f->cmdChk_Click();
  f->cboPass->setCurrentIndex(2);
  // Changes the row after the window read it. The window's copy is now stale, so the verdict 2
  // chosen above must not replace the stored 1.
  conn().execute(QStringLiteral("UPDATE tRs_RptFlow SET fContent='改过'"));
  ui_.answer(ui::vbOK);
  f->cmdChkOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该报告已被其他站点修改或删除, 审核未存盘!"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fChecker4Ok FROM tRs_RptFlow")), QStringLiteral("1"));
  EXPECT_EQ(f->mode(), frmBg_Office::Mode::Browsing);

  // The author changes it with news ticked: asked first; No saves without a news item.
  login("作者", "0101");
  auto g = window<frmBg_Report>();
  EXPECT_EQ(g->checkerSlot(), 0);
  EXPECT_FALSE(g->cmdChk->isEnabled());
  g->cmdChg_Click();
  EXPECT_FALSE(g->picAnswer->isVisibleTo(g.get()));
  g->chkNews->setChecked(true);
  // No refuses the news item but not the save.
  ui_.answer(ui::vbNo);
  g->cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("是否重新发送<新闻公告> ?"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRs_News")), QStringLiteral("0"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fChecker4_ FROM tRs_RptFlow WHERE fChecker4Ok = 0")), QStringLiteral("同意"));
  EXPECT_TRUE(g->txtChecker[3]->styleSheet().contains(QStringLiteral("#000000")));

  // A new report: the user is its author; the staff button fills the first empty place.
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fBmCode) VALUES ('001', '丙', 1, '0101')"));
  g->cmdAdd_Click();
  EXPECT_EQ(g->txtFootnote1->text(), QStringLiteral("作者"));
  g->txtChecker[0]->setText(QStringLiteral(" "));
  g->txtChecker[1]->setText(QStringLiteral("乙"));
  // Takes the first entry of the staff list, which is 丙, the one employee this test stores.
  auto pick = [](frmRs_list& l) {
    l.lstLook->setCurrentRow(0);
    l.cmdSel_Click();
  };
  // The handler is registered before the click because the list is modal, and cmdStaff_Click
  // returns only after it has closed.
  ui_.onModal<frmRs_list>(pick);
  // Argument 1 fills a checker place and 0 the author. Place 2 is taken, and place 1 holds a space
  // that joinCheckers would count as a name.
  g->cmdStaff_Click(1);
  EXPECT_EQ(g->txtChecker[0]->text(), QStringLiteral("丙"));  // spaces count as empty here
  // Cancelling the list must leave the author as he was; the same button with a choice made then
  // replaces him.
  ui_.onModal<frmRs_list>([](frmRs_list& l) { l.cmdSelCancel_Click(); });
  g->cmdStaff_Click(0);
  EXPECT_EQ(g->txtFootnote1->text(), QStringLiteral("作者"));
  ui_.onModal<frmRs_list>(pick);
  g->cmdStaff_Click(0);
  EXPECT_EQ(g->txtFootnote1->text(), QStringLiteral("丙"));
}

// Parameterized tests run only once they are instantiated, and this does it for each engine.
ZK_ON_BOTH_ENGINES(Office);

// The personnel menu's models open the windows through zkRs.Refresh on an account set,
// which also brings an older set's report table up to date.
class OfficeMenus : public testing::AccountSetTest {};

TEST_F(OfficeMenus, ModelsOpenTheWindows) {
  // Widgets need an application object, and the controls must be registered before one is used.
  testing::ensureApplication();
  registerControls();
  conn().execute(QStringLiteral("DROP TABLE IF EXISTS tRs_RptFlow"));
  // An older report table without checker or reply columns. Nothing in this test upgrades it
  // directly, so finding fChecker4_ at the end shows that Refresh did.
  conn().execute(QStringLiteral("CREATE TABLE tRs_RptFlow (fID INTEGER, fDate VARCHAR(10), fTitle VARCHAR(80))"));
  zkRs control;
  control.setProp(QStringLiteral("UserPath"), accountSet_.path());
  control.setProp(QStringLiteral("Password"), db::accountSetPassword());
  control.setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
  control.setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
  testing::UiDriver ui;
  // Two names lead to the report window, and one is written in capitals, so upper and lower case
  // must not matter.
  for (auto [model, title] : {std::pair{"mnuOA_Meeting", "会议管理"}, std::pair{"mnuoffice3", "新闻公告"},
                              std::pair{"MNUOA_REPORT", "报告审批"}, std::pair{"mnuOffice1", "报告审批"}}) {
    // Declared inside the loop so that a model that opens no window leaves it empty and fails,
    // instead of passing with the title of the one before.
    QString shown;
    ui.onModal<frmBg_Office>([&](frmBg_Office& f) { shown = f.windowTitle(); });
    control.Refresh(QString::fromLatin1(model), 0);
    EXPECT_EQ(shown, QString::fromUtf8(title)) << model;
  }
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_TRUE(conn().dialect().columnExists(conn(), QStringLiteral("tRs_RptFlow"), QStringLiteral("fChecker4_")));
}

// A document of three 200-character paragraphs gives the first two and " ...".
TEST(OfficeDocument, CopyTakesParagraphsUpToTheLimit) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString p1(200, u'甲'), p2(200, u'乙'), p3(200, u'丙');
  file.write((p1 + u'\n' + p2 + u'\n' + p3).toUtf8());
  file.close();
  // After the first paragraph 200 characters are taken, still below 300, so the second is added
  // whole and makes 400. The limit is then passed and " ..." stands for the rest.
  EXPECT_EQ(documentHead(path, 300), QStringLiteral("\r\n") + p1 + QStringLiteral("\r\n") + p2 +
                                         QStringLiteral("\r\n ..."));
  // All 600 characters fit into 1000, so the text ends with a plain line end and without dots.
  EXPECT_EQ(documentHead(path, 1000), QStringLiteral("\r\n") + p1 + QStringLiteral("\r\n") + p2 + QStringLiteral("\r\n") +
                                          p3 + QStringLiteral("\r\n"));
  // A file that cannot be found gives an empty text, not an exception.
  EXPECT_EQ(documentHead(dir.filePath(QStringLiteral("missing.doc")), 300), QString());
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
