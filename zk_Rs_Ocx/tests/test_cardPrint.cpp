// Employee cards and trees through the print controls: the card models of zkRs open the
// print control's preview on the employees in service, the field list comes from the
// column settings on either engine, and everything lent is taken back afterwards.
#include "RsTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/zkPrint.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <functional>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

using Rows = std::shared_ptr<db::Recordset>;

// Compared with the whole message text, so a change of wording or punctuation in the message fails
// the tests of both fixtures.
const QString kNoRecords = QStringLiteral("未有可供打印的数据记录！");

// Keeps the order of the rows, so callers check sorting and filtering in one comparison. A null
// recordset gives an empty list, which fails the comparison instead of crashing. The walk leaves
// the cursor at the end, so a caller who wants a field afterwards has to call MoveFirst again.
QStringList codesOf(db::Recordset* rows) {
  QStringList codes;
  if (!rows) return codes;
  for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext()) codes << (*rows)[QStringLiteral("fCode")].toString();
  return codes;
}

// The card models through zkRs.Refresh on the template account set, with the real print control.
class CardModels : public testing::AccountSetTest {
 protected:
  // The order matters: the Qt application must exist before widgets are made, and the controls
  // must be registered before the registry is asked for one. The printer list is replaced by a
  // single name, so the result does not depend on the printers installed on the machine.
  CardModels() {
    testing::ensureApplication();
    registerControls();
    zk_Pnt::registerControls();
    zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
    zk_Pnt::state().printerName = QStringLiteral("PDF");
    control = com::registry().createAs<zkRs>(QStringLiteral("zk_Rs_Ocx.zkRs"));
    // UserName and ZgName are the same here, which makes the user the owner (myPower1 3). A test
    // that changes UserName alone gets the preview of an ordinary user (myPower1 1).
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    control->setProp(QStringLiteral("CompName"), QStringLiteral("星光公司"));
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    control->setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
    // FullName is left empty on purpose: the preview is still expected to show 星光公司, so the name
    // has to come from a CompName.
    conn().execute(QStringLiteral("INSERT INTO myCompany (CompCode, CompName, FullName) VALUES ('C1', '星光公司', '')"));
  }
  // The print state belongs to the process, not to the fixture. Left as it is, the next test would
  // find the PDF path of a temporary folder already deleted.
  ~CardModels() override {
    zk_Pnt::setPrinterList({});
    zk_Pnt::state().pdfFile.clear();
    zk_Pnt::state().printerName.clear();
  }
  // Adds a row with just the three columns the card models need to choose and order staff; state 1
  // is in service, 2 has left. Values are bound, so names need no quoting.
  void employee(const char* code, const char* name, int state) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), state});
  }

  std::unique_ptr<zkRs> control;
  testing::UiDriver ui_;
};

TEST_F(CardModels, NoEmployeeInServiceShowsText148AndNoPreview) {
  employee("001", "离职者", 2);
  // The second name is in capitals to show that models are matched whatever the letter case.
  for (const char* model : {"mnuRsCard", "MNURSCARD2"}) {
    // The answer is given before Refresh because the message box comes up inside that call, where
    // the test has no other chance to reply.
    ui_.answer(ui::vbOK);
    control->Refresh(QString::fromUtf8(model), 0);
  }
  ASSERT_EQ(ui_.shown().size(), 2u);
  for (const testing::Shown& s : ui_.shown()) {
    EXPECT_EQ(s.text, kNoRecords);
    EXPECT_EQ(s.style, ui::vbExclamation);
    EXPECT_EQ(s.title, QStringLiteral("人事管理系统"));
  }
}

// A user who is not the owner previews (myPower1 1) the second card format, which the print
// control makes with its defaults; the captions of the column settings, a Null one empty.
TEST_F(CardModels, SecondCardModelPreviewsTheStaffInServiceWithTheDictionaryFields) {
  // ZgName stays 主管, so the two names differ and the user is no longer the owner.
  control->setProp(QStringLiteral("UserName"), QStringLiteral("李红"));
  // The codes go in out of order and 003 has left, so the expected 001, 002 proves both the
  // sorting and the filter.
  employee("002", "王五", 1);
  employee("001", "张三", 1);
  employee("003", "离职者", 2);
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldName_0=NULL WHERE fTable='tRsBasic' AND FieldName='fSex'"));
  bool previewed = false;
  // The rows and lists are lent for the length of the request, so they are checked here, while
  // Refresh is still running. The flag is needed because expectations inside a handler that is not
  // called would pass unnoticed.
  ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
    previewed = true;
    const zk_Pnt::PntState& s = zk_Pnt::state();
    EXPECT_EQ(s.myName, QStringLiteral("RsCard2_01"));
    EXPECT_EQ(s.TableType, QStringLiteral("RsCard2"));
    EXPECT_EQ(s.myPower1, 1);
    EXPECT_EQ(s.FullName, QStringLiteral("星光公司"));
    EXPECT_EQ(codesOf(zk_Pnt::reportData()), (QStringList{"001", "002"}));
    QStringList fields;
    // Caption and field are joined into one text, so a field without a caption stays visible: fSex
    // with its Null caption becomes "=fSex" and keeps its place in the list.
    for (const zk_Pnt::FieldRow& f : s.fieldList) fields << f.caption + u'=' + f.field;
    // The settings shown in reports (the photo's is not), then the photo.
    EXPECT_EQ(fields.size(), 57);
    // value() gives an empty text for an index out of range, so a list that is too short fails
    // these lines without stopping the run. With 57 entries the settings take indexes 0 to 55 and
    // the photo 56.
    EXPECT_EQ(fields.value(0), QStringLiteral("员工编号=fCode"));
    EXPECT_EQ(fields.value(2), QStringLiteral("=fSex"));
    EXPECT_EQ(fields.value(53), QStringLiteral("员工状态=fzt"));
    // The filter must find exactly one entry: if the photo's own row in the settings were taken as
    // well, there would be two.
    EXPECT_EQ(fields.filter(QStringLiteral("=fPhoto")), QStringList{QStringLiteral("员工照片=fPhoto")});
    EXPECT_EQ(fields.last(), QStringLiteral("员工照片=fPhoto"));
    // Guards the index 1 on the next line. Inside a lambda a failed ASSERT leaves the lambda, not
    // the test.
    ASSERT_GE(s.functionTable.size(), 2u);
    EXPECT_EQ(s.functionTable[1].value, QStringLiteral("星光公司"));
    p.unload();
  });
  control->Refresh(QStringLiteral("mnuRsCard2"), 0);
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(ui_.shown().empty()) << ui_.shownTexts().join(u'|').toStdString();
  // The account set is read again after the preview to show that the default format was stored in
  // tPntDes and not just held in memory.
  db::Recordset format = conn().open(QStringLiteral("SELECT fTabType FROM tPntDes WHERE fName='RsCard2_01'"));
  ASSERT_FALSE(format.EOF_());
  EXPECT_EQ(format[0].toString(), QStringLiteral("RsCard2"));
  // The rows went back with the request.
  EXPECT_EQ(zk_Pnt::reportData(), nullptr);
}

// The owner's preview (myPower1 3) of a designed card, one card a page, printed to PDF.
TEST_F(CardModels, OwnersCardPreviewPrintsTheFirstCardToPdf) {
  // The printed page is checked through the text that pdftotext extracts; without that tool there
  // is nothing to compare, so the test is skipped, not failed.
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  // Two employees are needed: the first card by code is 001, and the absence of 王五 from the PDF
  // shows that one card was printed, not both.
  employee("002", "王五", 1);
  employee("001", "张三", 1);
  // The owner's own card format in place of the one the template ships.
  conn().execute(QStringLiteral("DELETE FROM tPntDesDetail WHERE fName = 'RsCard_01'"));
  conn().execute(QStringLiteral("DELETE FROM tPntDes WHERE fName = 'RsCard_01'"));
  conn().execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType, fEntries, fwidth, fheight, fOriginX, fOriginY, "
                                "fFontName, fFontSize) VALUES ('RsCard_01', 'RsCard', 1, 100, 60, 1, 1, '宋体', 12)"));
  // Each pass adds one field item, its width 25: fCode runs from 0 to 25 and fName from 30 to 55,
  // both between 5 and 10 in height. They lie inside the 100 by 60 card and do not overlap, so the
  // extracted texts stay apart.
  for (const auto& [column, x] : {std::pair{"fCode", 0}, std::pair{"fName", 30}})
    conn().execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fFontName, fFontSize, fTabType, fSource, fRecord, "
                                  "ftext, fX1, fX2, fY1, fY2) VALUES ('RsCard_01', '宋体', 12, 2, 1, 1, ?, ?, ?, 5, 10)"),
                   {QString::fromLatin1(column), x, x + 25});
  // The folder is deleted with this object, so it has to live until pdftotext has read the file.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
  // Set before Refresh, because the printing happens inside that call, when the handler presses
  // the print button.
  zk_Pnt::state().pdfFile = pdf;
  bool previewed = false;
  ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
    previewed = true;
    EXPECT_EQ(zk_Pnt::state().myName, QStringLiteral("RsCard_01"));
    EXPECT_EQ(zk_Pnt::state().myPower1, 3);
    // The handlers are called directly, in the order a user would work: choose the scale, print,
    // then close the preview.
    p.Combo1->setCurrentIndex(p.Combo1->findText(QStringLiteral("100%")));
    p.Combo1_Click();
    p.cmdPrint_Click();
    p.CmdCancel_Click();
  });
  control->Refresh(QStringLiteral("mnuRsCard"), 0);
  // Checked before the file, so that a preview that did not open is told apart from a print that
  // failed.
  ASSERT_TRUE(previewed);
  ASSERT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
  QProcess p;
  // The last argument "-" sends the text to standard output, and the encoding asked for matches
  // the fromUtf8 below.
  p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("001"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("张三"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("王五"))) << text.toStdString();
}

// Both card models print by the formats the template ships: every column a format names
// carries the employee's value, one card a page (eight work cards a sheet).
TEST_F(CardModels, ShippedCardFormatsPrintEveryFieldTheyName) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  const QStringList columns{"fSex", "fMz", "fHy", "fJg", "fXl", "fZy", "fXx", "fBmName", "fRz", "fZc", "fygxz",
                            "fother2", "fPhone", "mobilephone", "fSfz", "fKqCardID", "fXzz", "fHj"};
  // Maps each column to the text expected on the card. The code and name repeat what employee()
  // inserts below and must be changed together with it.
  QHash<QString, QString> values{{"fCode", "0716"}, {"fName", "赵敏"}};
  QStringList sets;
  db::Params params;
  for (int i = 0; i < columns.size(); ++i) {
    sets << columns[i] + QStringLiteral(" = ?");
    // Counting from 10 keeps the values at two digits, 值10 for fSex up to 值27 for fHj. Counting
    // from 1 would let a search for 值1 succeed on 值10, hiding a missing field.
    values.insert(columns[i], QStringLiteral("值%1").arg(i + 10));
    params.push_back(values[columns[i]]);
  }
  employee("0716", "赵敏", 1);
  // The placeholders and the parameters must run in the same order: the two dates first, then the
  // 18 columns, whose assignments and values were collected in one loop. There is no WHERE, so
  // each row of tRsBasic gets these values.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = ?, fSpday = ?, ") + sets.join(QStringLiteral(", ")),
                 [&] {
                   db::Params p{QDate(1990, 5, 17), QDate(2020, 7, 1)};
                   p.insert(p.end(), params.begin(), params.end());
                   return p;
                 }());
  QTemporaryDir dir;
  for (const auto& [model, format] : {std::pair{"mnuRsCard", "RsCard_01"}, std::pair{"mnuRsCard2", "RsCard2_01"}}) {
    SCOPED_TRACE(model);
    // One file for each format, so the second pass cannot find the PDF of the first and pass on
    // it.
    const QString pdf = dir.filePath(QString::fromLatin1(format) + QStringLiteral(".pdf"));
    zk_Pnt::state().pdfFile = pdf;
    ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
      p.Combo1->setCurrentIndex(p.Combo1->findText(QStringLiteral("100%")));
      p.Combo1_Click();
      p.cmdPrint_Click();
      p.CmdCancel_Click();
    });
    control->Refresh(QString::fromLatin1(model), 0);
    ASSERT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Makes a small picture of the page for looking at by eye; no expectation depends on it, so a
    // missing pdftoppm does not skip the test.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty())
      QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, QStringLiteral("/tmp/formats_") + QString::fromLatin1(format)});
    // The format itself says what to look for: in rows with fRecord 1, ftext holds a column name.
    // A column added to a shipped format must therefore also get a value in this test.
    db::Recordset items = conn().open(QStringLiteral("SELECT ftext FROM tPntDesDetail WHERE fName = ? AND fRecord = 1"),
                                      {QString::fromLatin1(format)});
    int named = 0;
    for (; !items.EOF_(); items.MoveNext(), ++named) {
      const QString column = items[0].toString();
      // Dates are looked for by their year, 1990 or 2020, so the test does not depend on how the
      // format writes a date. The continue still runs MoveNext and counts the item.
      if (column == QStringLiteral("fBirthDay") || column == QStringLiteral("fSpday")) {
        EXPECT_TRUE(text.contains(column == QStringLiteral("fBirthDay") ? QStringLiteral("1990") : QStringLiteral("2020")));
        continue;
      }
      // This guard has to come first: operator[] on a QHash adds an empty text for an unknown key,
      // and contains() is true for an empty text, so the next line would pass for a column without
      // a value.
      ASSERT_TRUE(values.contains(column)) << column.toStdString();
      EXPECT_TRUE(text.contains(values[column])) << column.toStdString() << " " << text.toStdString();
    }
    // Without a lower limit, a format with no field items would pass the loop without checking
    // anything.
    EXPECT_GE(named, 5);
    EXPECT_TRUE(text.contains(QStringLiteral("星光公司")));
  }
  EXPECT_TRUE(ui_.shown().empty()) << ui_.shownTexts().join(u'|').toStdString();
}

// The employee records and the documents of the approval flow print by their shipped formats:
// the four long records of one employee each in its own box, a document with its text.
TEST_F(CardModels, RecordsAndDocumentsPrintByTheShippedFormats) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  employee("0716", "赵敏", 1);
  // The four records differ from one another, so a text missing from the page points to its own
  // column.
  conn().execute(QStringLiteral("INSERT INTO tRsDetail (fCode, fRsDetail1, fRsDetail2, fRsDetail3, fRsDetail4) "
                                "VALUES ('0716', '一九九零年生于杭州', '二零一零年入大学', '二零二零年入本公司', '爱好书法')"));
  conn().execute(QStringLiteral("INSERT INTO tRs_RptFlow (fID, fDate, fTitle, fContent, fFootnote1, fBmName, fChecker1, "
                                "fChecker1_) VALUES (1, '2024-03-05', '关于采购电脑的报告', '拟采购电脑十台', '附注甲', "
                                "'办公室', '李经理', '同意采购')"));
  // The print procedures are called directly here, not through the control's Refresh, so the
  // shared record and its connection are set up by hand first.
  RsRecord& r = rs();
  r.UserPath = accountSet_.path();
  r.Password = db::accountSetPassword();
  r.CompName = QStringLiteral("星光公司");
  r.UserName = r.ZgName = QStringLiteral("主管");
  ASSERT_TRUE(openRsConn());
  QTemporaryDir dir;
  // Runs one print procedure through preview, PDF and text extraction and returns the text. The
  // name serves both as the format expected in the print state and as the file name. The file
  // check is an EXPECT because ASSERT needs a function returning void, and this lambda returns the
  // text.
  auto print = [&](const QString& name, const std::function<void()>& run) {
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    zk_Pnt::state().pdfFile = pdf;
    ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
      EXPECT_EQ(zk_Pnt::state().myName, name);
      p.Combo1->setCurrentIndex(p.Combo1->findText(QStringLiteral("100%")));
      p.Combo1_Click();
      p.cmdPrint_Click();
      p.CmdCancel_Click();
    });
    // The handler above captures locals by reference; that holds because the preview opens and
    // closes within this call.
    run();
    EXPECT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty())
      QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, QStringLiteral("/tmp/formats_") + name});
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString records = print(QStringLiteral("艺术人生"), [] {
    // The left join keeps an employee without detail records, and a.* supplies the basic columns
    // that the format may also name.
    printOtherData(3, QStringLiteral("RsCardOther"), QStringLiteral("艺术人生"),
                   QStringLiteral("SELECT a.*, b.fRsDetail1, b.fRsDetail2, b.fRsDetail3, b.fRsDetail4 FROM tRsBasic a "
                                  "LEFT JOIN tRsDetail b ON a.fCode = b.fCode ORDER BY a.fCode"),
                   {});
  });
  for (const char* v : {"0716", "赵敏", "一九九零年生于杭州", "二零一零年入大学", "二零二零年入本公司", "爱好书法"})
    EXPECT_TRUE(records.contains(QString::fromUtf8(v))) << v << " " << records.toStdString();
  const QString document = print(QStringLiteral("RsReport_01"), [] {
    printReportFlow(3, QStringLiteral("RsReport"), QStringLiteral("RsReport_01"), QString(), {}, {});
  });
  for (const char* v : {"关于采购电脑的报告", "2024-03-05", "拟采购电脑十台", "附注甲", "办公室", "李经理", "同意采购"})
    EXPECT_TRUE(document.contains(QString::fromUtf8(v))) << v << " " << document.toStdString();
  EXPECT_TRUE(ui_.shown().empty()) << ui_.shownTexts().join(u'|').toStdString();
}

// Stands in for the print control: what was lent at Refresh, and the pointer then.
class ReportRecorder : public QObject, public com::Control {
 public:
  // Notes each assignment as "name=value" in the order it arrives, so a test can compare the whole
  // sequence. The rows and the two lists arrive as Qt properties instead and do not appear here.
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  // Copies what was lent at this moment, since it is taken back once the call returns. The shared
  // pointer keeps the recordset alive, so a test can still read the rows afterwards.
  void Refresh() override {
    ++refreshes;
    fields = property("PField").toStringList();
    company = property("PFunt").toStringList();
    rows = property("RecSource").value<Rows>();
    hourglass = QGuiApplication::overrideCursor() != nullptr;
  }
  // The static members outlive both the control and the test, so each test has to start from here.
  // Dropping rows also releases the last reference the recorder holds to the recordset.
  static void clear() {
    puts.clear();
    fields.clear();
    company.clear();
    rows.reset();
    refreshes = 0;
    hourglass = false;
  }
  // Static because the factory makes the recorder on request and the tests do not keep a pointer
  // to the instance.
  static inline QStringList puts, fields, company;
  static inline Rows rows;
  static inline int refreshes = 0;
  static inline bool hourglass = false;
};

// The print procedures on either engine, on rsConn, with a small column dictionary.
class CardPrint : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // checked here before any connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    conn().execute(QStringLiteral("CREATE TABLE RptListDetail (fTable VARCHAR(30), FieldID INTEGER, FieldName "
                                  "VARCHAR(30), FieldName_0 VARCHAR(40), FieldName_1 VARCHAR(40), FieldType INTEGER)"));
    // Each row sets a trap: FieldID 2 stands before 1, the table name changes its letter case, one
    // caption is Null, the photo has type -1, and tRsBasicX begins like tRsBasic but must not be
    // matched.
    const char* settings[][5] = {
        {"tRsBasic", "2", "fName", "姓名", "0"},     {"TRSBASIC", "1", "fCode", nullptr, "0"},
        {"trsbasic", "3", "fPhoto", "照片", "-1"},   {"tRsBasicX", "1", "fX", "别的表", "0"},
        {"tRsDetail", "1", "FCODE", "编号", "0"},    {"trsdetail", "2", "fRsDetail1", "艺术人生", "0"},
    };
    // The second caption is the first with (繁) added, so the languages can be told apart. A Null
    // first caption gives just "(繁)" as the second, which means fCode has a caption in language 1
    // but not in language 0.
    for (const auto& row : settings)
      conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldID, FieldName, FieldName_0, FieldName_1, "
                                    "FieldType) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString::fromUtf8(row[0]), QString::fromLatin1(row[1]).toInt(), QString::fromLatin1(row[2]),
                      row[3] ? vb::Variant(QString::fromUtf8(row[3])) : vb::Variant::null(),
                      QString::fromUtf8(row[3] ? row[3] : "") + QStringLiteral("(繁)"),
                      QString::fromLatin1(row[4]).toInt()});
    // The codes are out of order, 003 has left, and one name contains a quote that would break a
    // statement built by joining texts.
    const char* staff[][4] = {{"002", "王'五", "1", "0102"}, {"001", "张三", "1", "0101"}, {"003", "李四", "2", "0101"}};
    for (const auto& e : staff)
      conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fBmCode) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(e[0]), QString::fromUtf8(e[1]), QString::fromLatin1(e[2]).toInt(),
                      QString::fromLatin1(e[3])});
    // Just 002 has a detail row, so a query joined on the wrong employee would not find 画家.
    conn().execute(QStringLiteral("INSERT INTO tRsDetail (fCode, fRsDetail1) VALUES ('002', '画家')"));
    // Gives the module the test's own connection in place of one opened from an account set, so
    // the same procedures run on either engine.
    setRsConnection(conn_);
    RsRecord& r = rs();
    // Resets the login part of the shared record before filling it. What is not set afterwards
    // stays blank, which is why "Password=" and "UserID=" are expected without a value.
    static_cast<com::LoginContext&>(r) = com::LoginContext{};
    r.UserPath = QStringLiteral("set.mdb");
    r.UserName = QStringLiteral("主管");
    r.CompName = QStringLiteral("星光公司");
    r.companyPrintFields = QStringList{QStringLiteral("公司编号"), QStringLiteral("C1")};
    ReportRecorder::clear();
  }
  // The form, connection and record belong to the module and would carry over into the next test,
  // so they are cleared here.
  void TearDown() override {
    releaseEmptyForm();
    setRsConnection(nullptr);
    static_cast<com::LoginContext&>(rs()) = com::LoginContext{};
    rs().companyPrintFields.clear();
  }
  // While the fixture lives, a request for the print control by this name gives a recorder. As a
  // member it is in place before SetUp runs.
  com::ScopedFactory factory_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<ReportRecorder>(); }};
  testing::UiDriver ui_;
};

TEST_P(CardPrint, FieldListTakesTheTablesSettingsWhateverTheLetterCase) {
  // Language 0 reads FieldName_0 and 1 reads FieldName_1. The result is a flat list of caption and
  // field in turn, ordered by FieldID: the Null caption of fCode becomes an empty text but keeps
  // its place, so the pairs do not shift.
  EXPECT_EQ(reportFields(conn(), QStringLiteral("trsbasic"), 0), (QStringList{"", "fCode", "姓名", "fName"}));
  EXPECT_EQ(reportFields(conn(), QStringLiteral("trsbasic"), 1), (QStringList{"(繁)", "fCode", "姓名(繁)", "fName"}));
  // The last argument names a field to leave out. It is stored as FCODE and given as fCode, so
  // this comparison ignores letter case too.
  EXPECT_EQ(reportFields(conn(), QStringLiteral("trsdetail"), 0, QStringLiteral("fCode")),
            (QStringList{"艺术人生", "fRsDetail1"}));
}

TEST_P(CardPrint, StaffCardsLendTheRowsOfTheConditionInCodeOrderAndTakeThemBack) {
  // Both parts of the condition count: 01% matches the departments 0101 and 0102 of all three
  // employees, and fzt=1 then removes 003.
  printStaffCards(3, QStringLiteral("RsCard"), QStringLiteral("RsCard_01"), QStringLiteral("fzt=1 AND fBmCode LIKE ?"),
                  {QStringLiteral("01%")});
  ASSERT_EQ(ReportRecorder::refreshes, 1);
  EXPECT_EQ(codesOf(ReportRecorder::rows.get()), (QStringList{"001", "002"}));
  // The photo comes last with the caption 员工照片, not the 照片 of its settings row, so it is added by
  // the code and not read from the table.
  EXPECT_EQ(ReportRecorder::fields, (QStringList{"", "fCode", "姓名", "fName", "员工照片", "fPhoto"}));
  EXPECT_EQ(ReportRecorder::company, (QStringList{"公司编号", "C1"}));
  // Taken inside the control's Refresh: the waiting pointer must be gone before the print window
  // opens, not just after it closes.
  EXPECT_FALSE(ReportRecorder::hourglass);
  const QStringList puts{"Language=0", "showmode=1", "userpath=set.mdb", "Password=", "SqlData=0", "UserID=",
                         "Default=", "myName=RsCard_01", "TableType=RsCard", "FullName=星光公司", "AcctName=",
                         "UserName=主管", "myType=1", "myPower1=3"};
  // Compares the order as well as the values, so a property added, dropped or moved in the print
  // procedure fails here.
  EXPECT_EQ(ReportRecorder::puts, puts);
  // Taken back: the control holds none of the rows or lists after its Refresh.
  auto* control = dynamic_cast<QObject*>(rsControl(QStringLiteral("zkPrint1")));
  ASSERT_TRUE(control);
  // The recorder's static copy still holds the rows, so the control's own properties are looked at
  // instead. An invalid value means that the property is no longer set.
  EXPECT_FALSE(control->property("RecSource").value<Rows>());
  EXPECT_FALSE(control->property("PField").isValid());
  EXPECT_FALSE(control->property("PFunt").isValid());
  EXPECT_TRUE(ui_.shown().empty());

  // An empty condition prints every employee, those who left included.
  printStaffCards(1, QStringLiteral("RsCard"), QStringLiteral("RsCard_01"), QString());
  EXPECT_EQ(codesOf(ReportRecorder::rows.get()), (QStringList{"001", "002", "003"}));
}

TEST_P(CardPrint, OtherDataAddsTheDetailColumnsAndRestoresThePointerOnEveryPath) {
  const QString query = QStringLiteral("SELECT a.*, b.fRsDetail1 FROM tRsBasic a LEFT JOIN tRsDetail b ON a.fCode=b.fCode "
                                       "WHERE a.fName=? ORDER BY a.fCode");
  // The name with the quote is passed as a parameter; it finds its row only if the value is bound
  // to the query.
  printOtherData(3, QStringLiteral("RsCardOther"), QStringLiteral("艺术人生"), query, {QStringLiteral("王'五")});
  ASSERT_EQ(ReportRecorder::refreshes, 1);
  // The detail columns follow the photo, and the code is not listed a second time although
  // tRsDetail has a setting for it.
  EXPECT_EQ(ReportRecorder::fields,
            (QStringList{"", "fCode", "姓名", "fName", "员工照片", "fPhoto", "艺术人生", "fRsDetail1"}));
  ASSERT_TRUE(ReportRecorder::rows);
  EXPECT_EQ(codesOf(ReportRecorder::rows.get()), QStringList{"002"});
  // codesOf has left the cursor at the end, so it must go back before a field is read.
  ReportRecorder::rows->MoveFirst();
  EXPECT_EQ((*ReportRecorder::rows)[QStringLiteral("fRsDetail1")].toString(), QStringLiteral("画家"));
  EXPECT_FALSE(ReportRecorder::hourglass);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Nothing found, or a query that cannot run: text 148, no print window, the normal pointer.
  for (const QString& q : {query, QStringLiteral("SELECT * FROM tNoSuchTable")}) {
    ui_.answer(ui::vbOK);
    printOtherData(3, QStringLiteral("RsCardOther"), QStringLiteral("艺术人生"), q, {QStringLiteral("无此人")});
    // Checked in each round, since the query that finds nothing and the one that fails can leave
    // the procedure by different paths.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << q.toStdString();
  }
  // The count is still that of the first call, so neither of the two later requests reached the
  // control.
  EXPECT_EQ(ReportRecorder::refreshes, 1);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{kNoRecords, kNoRecords}));
}

// Parameterized tests run only when instantiated; this line supplies the engines for each TEST_P
// of the fixture.
ZK_ON_BOTH_ENGINES(CardPrint);

// printTree lends the window's tree, its caption and the language to the tree-print control.
TEST(TreePrint, PreviewShowsTheTreeUnderTheCaptionAndGivesTheTreeBack) {
  testing::ensureApplication();
  zkPrint_Tvw::registerControls();
  testing::UiDriver ui;
  // The variable ui does not hide the namespace here, because a name before :: is looked up among
  // namespaces and types alone.
  ui::KeyedTree tree;
  (void)tree.add({}, QStringLiteral("A"), QStringLiteral("星光公司"));
  (void)tree.add(QStringLiteral("A"), QStringLiteral("B01"), QStringLiteral("销售部"));
  (void)tree.add(QStringLiteral("B01"), QStringLiteral("B0101"), QStringLiteral("经理"));
  // The language lives in the shared record, so it is put back to 0 after the print; otherwise
  // later tests would start in language 1.
  rs().Language = 1;
  bool shown = false;
  ui.onModal<zkPrint_Tvw::frmTvwPnt>([&](zkPrint_Tvw::frmTvwPnt& f) {
    shown = true;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("部门与组织架构"));
    // Compares addresses: the control works on the caller's tree itself, not on a copy, so the
    // tree must outlive the preview.
    EXPECT_EQ(zkPrint_Tvw::treePrintState().Tree, &tree);
    EXPECT_EQ(zkPrint_Tvw::treePrintState().Language, 1);
    EXPECT_EQ(f.pageCount(), 1);
    f.cmdQuit_Click();
  });
  printTree(tree, QStringLiteral("部门与组织架构"));
  rs().Language = 0;
  EXPECT_TRUE(shown);
  // The tree is a local variable, so a pointer left in the print state would dangle once the test
  // ends.
  EXPECT_EQ(zkPrint_Tvw::treePrintState().Tree, nullptr);
  releaseEmptyForm();
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
