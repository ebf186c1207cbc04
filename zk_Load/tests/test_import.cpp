// Card imports from CSV and recordset files: keys above cards and the recycle bin,
// duplicates skipped, a broken file changes nothing.
#include "zk_Load/tests/LoadTest.h"

#include "ui/MsgBox.h"
#include "zk_Load/Csv.h"
#include "zk_Load/frmLoad.h"
#include "zk_Load/zkLoad.h"
#include "zkProbar/frmProBar.h"
#include "zk_Load/tests/DbfBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace zk_Load::test {
namespace {

class Import : public LoadTest {
 protected:
  Import() {
    registerControls();
    conn().execute(QStringLiteral("DELETE FROM cardBox"));  // the test's own box, in place of the shipped one
    conn().execute(QStringLiteral("INSERT INTO cardBox (BoxID, CardName) VALUES (5, '导入')"));
  }
  ~Import() override {
    if (frmLoad* f = openWizard(2)) f->unload();
  }
  frmLoad& open(int state, int type, const QString& path) {
    zkLoad c;
    c.setProp(QStringLiteral("UserPath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.Refresh(2, int16_t(state));
    frmLoad* f = openWizard(2);
    f->lstSelect->setCurrentRow(type);
    f->cmdInOut_Click();
    f->txtPath->setText(path);
    return *f;
  }
  void write(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toGbk(text));
  }
  long count(const char* where = "1=1") {
    db::Recordset rs = conn().open(QStringLiteral("select count(*) from cards where %1").arg(QLatin1String(where)));
    return long(rs[0].toLong());
  }
  void exportCards(int type, const QString& path) {
    frmLoad& f = open(2, type, path);
    f.cmdNext_Click();
    ui_.answer(ui::vbOK);
    f.cmdOk_Click();
  }
};

TEST_F(Import, CsvAddsNewCardsWithFreshKeys) {
  addDemoCards();
  conn().execute(QStringLiteral("INSERT INTO cards_del (fID, name, compname) VALUES (57, 'x', 'y')"));
  const QString path = file(QStringLiteral("in.csv"));
  write(path, QStringLiteral("\"姓名\",\"单位\",\"纪念日\",\"电话\"\r\n"
                             "\"张三\",\"北京\"\"星光\"\"公司, 分部\",#2020-03-04#,\"1\"\r\n"
                             "\r\n,,,\r\n"
                             "\"赵六\",\"新公司\",#2003-05-01#,\"12345678901234567890123456789012345678901234567890\"\r\n"
                             "\"钱七\",\"新公司\",2003-05-01,#NULL#\r\n"));
  frmLoad& f = open(1, frmLoad::CSV, path);
  f.cmdNext_Click();
  ASSERT_EQ(f.page(), 3);
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("新增 2张卡片，另有1条相同[姓名]、[单位]者未导入 ！"));
  EXPECT_FALSE(openWizard(2));
  ASSERT_TRUE(zkProbar::existingWindow());
  EXPECT_EQ(zkProbar::existingWindow()->lblTitle->text(), QStringLiteral("第 1 / 3 条"));  // shown every 64 records
  db::Recordset rs = conn().open(QStringLiteral("select fID, CompDate, telphone, BoxID from cards where fID > 3 order by fID"));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs[0].toLong(), 58);
  EXPECT_EQ(rs[1].toDate(), QDate(2003, 5, 1));
  EXPECT_EQ(rs[2].toString().size(), 40);  // cut to the column's bytes
  EXPECT_EQ(rs[3].toLong(), 5);             // the chosen box
  rs.MoveNext();
  EXPECT_EQ(rs[0].toLong(), 59);
  EXPECT_TRUE(rs[1].isNull());  // a date without "#" signs is no date
}

// A UTF-8 file with its mark maps its header and stores its text as written.
TEST_F(Import, CsvWithTheUtf8MarkIsReadAsUtf8) {
  const QString path = file(QStringLiteral("utf8.csv"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray("\xEF\xBB\xBF") + QStringLiteral("姓名,单位,电话\r\n赵六,Mère & Fils,01 \r\n").toUtf8());
  out.close();
  frmLoad& f = open(1, frmLoad::CSV, path);
  f.cmdNext_Click();
  ASSERT_EQ(f.page(), 3);
  ASSERT_EQ(f.cboListOut->count(), 3);
  EXPECT_EQ(f.cboListOut->itemText(0), QStringLiteral("姓名"));
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("新增 1张卡片，完毕。"));
  db::Recordset rs = conn().open(QStringLiteral("select name, compname, telphone from cards"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toString(), QStringLiteral("赵六"));
  EXPECT_EQ(rs[1].toString(), QStringLiteral("Mère & Fils"));
  EXPECT_EQ(rs[2].toString(), QStringLiteral("01 "));  // an item runs to its comma
}

// Numbers no column can hold never stop the import: they are stored as 0.
TEST_F(Import, CsvNumbersBeyondTheirColumnBecomeZero) {
  const QString path = file(QStringLiteral("big.csv"));
  write(path, QStringLiteral("\"姓名\",\"单位\",\"金额\",\"客户类\"\r\n"
                             "\"甲\",\"一\",1e309,23e380\r\n"
                             "\"乙\",\"二\",12.5,3000000000\r\n"
                             "\"丙\",\"三\",-1e309,7\r\n"));
  frmLoad& f = open(1, frmLoad::CSV, path);
  f.cmdNext_Click();
  ui_.answer(ui::vbOK);
  ASSERT_NO_THROW(f.cmdOk_Click());
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("新增 3张卡片，完毕。"));
  db::Recordset rs = conn().open(QStringLiteral("select fMoneyA, fType0 from cards order by fID"));
  ASSERT_EQ(rs.RecordCount(), 3);
  const double money[] = {0, 12.5, 0};
  const long type[] = {0, 0, 7};
  for (int i = 0; i < 3; ++i, rs.MoveNext()) {
    EXPECT_EQ(rs[0].toDouble(), money[i]) << i;
    EXPECT_EQ(rs[1].toLong(), type[i]) << i;
  }
}

TEST_F(Import, BrokenCsvNamesTheLineAndChangesNothing) {
  const QString path = file(QStringLiteral("bad.csv"));
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"\"姓名\",\"单位\"\r\n\"a\",\"b\"\r\n\"c\",\"d\",\"e\"\r\n", "第 3 行: 3 项, 标题行为 2 项; 未导入任何卡片!"},
      {"\"姓名\",\"单位\"\r\n\"a\",\"b\"\r\n\"c\",\"d\r\n", "第 3 行: quote not closed"},
      {"\"姓名\",\"单位\"\r\n\"a\",\"b\"\r\n\"c\"x,\"d\"\r\n", "第 3 行: text after a closing quote"},
  };
  for (const Case& c : cases) {
    write(path, QString::fromUtf8(c.text));
    frmLoad& f = open(1, frmLoad::CSV, path);
    f.cmdNext_Click();
    ui_.answer(ui::vbOK);
    f.cmdOk_Click();
    EXPECT_TRUE(ui_.shown().back().text.endsWith(QString::fromUtf8(c.shown))) << ui_.shown().back().text.toStdString();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(openWizard(2));
    f.unload();
  }
}

TEST_F(Import, CsvAndRecordsetExportsReadBackIntoAnotherSet) {
  addDemoCards();
  const QString csv = file(QStringLiteral("cards.csv"));
  const QString rst = file(QStringLiteral("cards.rst"));
  exportCards(frmLoad::CSV, csv);
  exportCards(frmLoad::RST, rst);
  // The same set: every card is there already.
  frmLoad& f = open(1, frmLoad::RST, rst);
  f.chkBoxID->setChecked(false);
  f.cmdNext_Click();
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("另有相同姓名与单位者2张未予调入")));
  // Card 1 gone: it comes back under its own key, its values as they were.
  db::Recordset before = conn().open(QStringLiteral("select * from cards where fID=1"));
  conn().execute(QStringLiteral("DELETE FROM cards WHERE fID=1"));
  frmLoad& g = open(1, frmLoad::RST, rst);
  g.chkBoxID->setChecked(false);
  g.cmdNext_Click();
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  g.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("数据导入完毕: 新增1张,刷新0张,\n\n另有相同姓名与单位者1张未予调入."));
  db::Recordset after = conn().open(QStringLiteral("select * from cards where fID=1"));
  ASSERT_EQ(after.RecordCount(), 1);
  for (int c = 0; c < before.fieldCount(); ++c) {
    const QString n = before.field(c).name;
    if (n == QLatin1String("detail")) EXPECT_EQ(after[c].toString(), before[c].toString() + QLatin1Char(' '));
    else if (n == QLatin1String("toprint")) EXPECT_EQ(after[c].toLong(), 1);
    else if (n == QLatin1String("type")) EXPECT_EQ(after[c].toString(), QStringLiteral("0"));  // read as a number
    else EXPECT_EQ(after[c].toString(), before[c].toString()) << n.toStdString();
  }
  // The CSV file maps itself back and finds every card stored.
  frmLoad& h = open(1, frmLoad::CSV, csv);
  h.cmdNext_Click();
  ui_.answer(ui::vbOK);
  h.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("新增 0张卡片，另有2条相同[姓名]、[单位]者未导入 ！"));
}

TEST_F(Import, CorruptRecordsetAndMissingPersonnelTable) {
  const QString path = file(QStringLiteral("bad.rst"));
  write(path, QStringLiteral("not a recordset"));
  frmLoad& f = open(1, frmLoad::RST, path);
  f.cmdNext_Click();
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("文件错误")));
  EXPECT_TRUE(openWizard(2));
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace zk_Load::test

namespace zk_Load::test {
namespace {

class DbfImport : public LoadTest {
 protected:
  DbfImport() {
    registerControls();
    conn().execute(QStringLiteral("DELETE FROM cardBox"));  // the test's own boxes, in place of the shipped one
    for (int b : {1, 2, 3})
      conn().execute(QStringLiteral("INSERT INTO cardBox (BoxID, CardName) VALUES (?, ?)"), {b, QStringLiteral("盒%1").arg(b)});
  }
  ~DbfImport() override {
    if (frmLoad* f = openWizard(2)) f->unload();
  }
  void run(int type, const QString& path) {
    zkLoad c;
    c.setProp(QStringLiteral("UserPath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.Refresh(2, 1);
    frmLoad* f = openWizard(2);
    f->lstSelect->setCurrentRow(type);
    f->cmdInOut_Click();
    f->txtPath->setText(path);
    f->cboBoxID->setCurrentIndex(0);
    f->cboBoxID1->setCurrentIndex(1);
    f->cboBoxID2->setCurrentIndex(2);
    f->cmdNext_Click();
    ASSERT_EQ(f->page(), 3);
    ui_.answer(ui::vbOK);
    f->cmdOk_Click();
  }
};

TEST_F(DbfImport, PurchaseSalesPartnersByGroupOnceOnly) {
  const std::vector<FieldSpec> fields = {{"NO", 'C', 6, 0},       {"NAME", 'C', 10, 0},     {"DFDW", 'C', 20, 0},
                                         {"DWMC", 'C', 20, 0},    {"COMPADD", 'C', 20, 0},  {"POSTCODE", 'C', 6, 0},
                                         {"TELPHONE", 'C', 12, 0}, {"KHMEMO", 'M', 10, 0},  {"DWTYPE", 'N', 2, 0},
                                         {"JUDGE", 'L', 1, 0}};
  auto rec = [](const char* no, const QString& name, const QString& dfdw, const QString& dwmc, const char* type,
                const char* judge) {
    return pad(QString::fromLatin1(no), 6) + pad(name, 10) + pad(dfdw, 20) + pad(dwmc, 20) + pad(QStringLiteral("路"), 20) +
           pad(QStringLiteral("100000"), 6) + pad(QStringLiteral("010"), 12) + padLeft("", 10) + padLeft(type, 2) + judge;
  };
  const QByteArray dbf = dbfBytes(0x83, fields,
                                  {{false, rec("S1", QStringLiteral("甲"), QStringLiteral("别名甲"), QStringLiteral("供应公司"), "1", "F")},
                                   {false, rec("D1", QStringLiteral("乙"), QStringLiteral("别名乙"), QString(), "2", "F")},
                                   {false, rec("X1", QStringLiteral("丙"), QString(), QStringLiteral("三类"), "3", "F")},
                                   {false, rec("J1", QStringLiteral("丁"), QString(), QStringLiteral("已判"), "1", "T")},
                                   {true, rec("Z1", QStringLiteral("戊"), QString(), QStringLiteral("删除"), "1", "F")}});
  const QString path = file(QStringLiteral("DATA7.DBF"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dbf);
  f.close();
  run(frmLoad::SalesDbf, path);
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("新增 3张卡片"))) << ui_.shown().back().text.toStdString();
  db::Recordset rs = conn().open(QStringLiteral("select CompCode, compname, BoxID, toprint, Others, fID from cards order by fID"));
  ASSERT_EQ(rs.RecordCount(), 3);
  QStringList got;
  for (; !rs.EOF_(); rs.MoveNext())
    got << rs[0].toString() + QLatin1Char('/') + rs[1].toString() + QLatin1Char('/') + rs[2].toString() +
               QLatin1Char('/') + rs[3].toString() + QLatin1Char('/') + rs[4].toString();
  EXPECT_EQ(got, (QStringList{QStringLiteral("X1/三类/1/1/"), QStringLiteral("S1/供应公司/2/1/"), QStringLiteral("D1/别名乙/3/1/")}));
  // The same file again: every partner is recognised as stored.
  run(frmLoad::SalesDbf, path);
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("新增 0张卡片，另有3条相同"))) << ui_.shown().back().text.toStdString();
  EXPECT_EQ(conn().open(QStringLiteral("select count(*) from cards"))[0].toLong(), 3);
}

TEST_F(DbfImport, CorruptDbfChangesNothing) {
  const QString path = file(QStringLiteral("cards-01.dbf"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("\x03garbage that is no table at all, not even close......"));
  f.close();
  run(frmLoad::OldCardDbf, path);
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("文件错误")));
  EXPECT_TRUE(openWizard(2));
  EXPECT_EQ(conn().open(QStringLiteral("select count(*) from cards"))[0].toLong(), 0);
}

}  // namespace
}  // namespace zk_Load::test

namespace zk_Load::test {
namespace {

// A least employee table of its own stands in for the personnel library's, whether the
// template brings that one or not.
class StaffImport : public LoadTest {
 protected:
  StaffImport() {
    registerControls();
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS tRsBasic"));
    conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE lower(fTable) = 'trsbasic'"));
    conn().execute(QStringLiteral("CREATE TABLE tRsBasic (fCode VARCHAR(10), fName VARCHAR(20), fZt INTEGER, "
                                  "fBmCode VARCHAR(10), fBmName VARCHAR(20), fPhoto BLOB)"));
    int order = 0;
    for (auto [name, caption] : {std::pair{"fCode", "编号"}, {"fName", "姓名"}, {"fZt", "状态"}, {"fBmCode", "部门编码"},
                                  {"fBmName", "部门"}, {"fPhoto", "照片"}})
      conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, FieldName_1, "
                                    "FieldType) VALUES ('tRsBasic', ?, ?, ?, ?, ?, 0)"),
                     {order, order, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(caption)}),
          ++order;
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt, fPhoto) VALUES ('001', '王明', 1, ?)"),
                   {QByteArray("\x89PNG\0\1", 6)});
  }
  ~StaffImport() override {
    if (frmLoad* f = openWizard(1)) f->unload();
  }
  frmLoad& open(int state, int type, const QString& path) {
    zkLoad c;
    c.setProp(QStringLiteral("UserPath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.Refresh(1, int16_t(state));
    frmLoad* f = openWizard(1);
    f->lstSelect->setCurrentRow(type);
    f->cmdInOut_Click();
    f->txtPath->setText(path);
    return *f;
  }
};

TEST_F(StaffImport, CsvAndRecordsetFiles) {
  const QString csv = file(QStringLiteral("staff.csv"));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(toGbk(QStringLiteral("\"编号\",\"姓名\",\"状态\"\r\n\"001\",\"另一人\",1\r\n\"002\",\"李红\",1\r\n\"003\",\"\",1\r\n")));
  f.close();
  frmLoad& w = open(1, frmLoad::CSV, csv);
  w.cmdNext_Click();
  ASSERT_EQ(w.page(), 3);
  ui_.answer(ui::vbOK);
  w.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("新增 1条员工记录，另有2条相同员工[编号]或错误的编号姓名者未导入 ！"));

  // Export the employees in service, remove one, read the file back: the photo returns.
  const QString rst = file(QStringLiteral("zkRs1.rst"));
  frmLoad& e = open(2, frmLoad::RST, rst);
  e.cmdNext_Click();
  ui_.answer(ui::vbOK);
  e.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("2条 数据导出完毕!"));
  conn().execute(QStringLiteral("DELETE FROM tRsBasic WHERE fCode='001'"));
  frmLoad& r = open(1, frmLoad::RST, rst);
  r.chkBoxID->setChecked(false);
  r.cmdNext_Click();
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  r.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("数据导入完毕: 新增1人,刷新0人,\n\n另有相同[编号]与[姓名]者1人未予调入."));
  db::Recordset rs = conn().open(QStringLiteral("select fName, fPhoto from tRsBasic where fCode='001'"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toString(), QStringLiteral("王明"));
  EXPECT_EQ(rs.bytes(QStringLiteral("fPhoto")), QByteArray("\x89PNG\0\1", 6));
}

}  // namespace
}  // namespace zk_Load::test

namespace zk_Load::test {
namespace {

// The employee import into the template's own tRsBasic, columns and captions as the
// personnel library declares them.
TEST_F(LoadTest, StaffImportIntoTheDeclaredTables) {
  registerControls();
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售部', 0)"));
  const QString csv = file(QStringLiteral("staff.csv"));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(toGbk(QStringLiteral("\"员工编号\",\"姓名\",\"员工状态\",\"现住址\"\r\n"
                               "\"001\",\"王明\",1,\"中山路\"\r\n\"002\",\"李红\",1,\"\"\r\n\"003\",\"\",1,\"\"\r\n")));
  f.close();
  auto open = [&](int state, int type, const QString& path) -> frmLoad& {
    zkLoad c;
    c.setProp(QStringLiteral("UserPath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.Refresh(1, int16_t(state));
    frmLoad* w = openWizard(1);
    w->lstSelect->setCurrentRow(type);
    w->cmdInOut_Click();
    w->txtPath->setText(path);
    return *w;
  };
  frmLoad& w = open(1, frmLoad::CSV, csv);
  w.cmdNext_Click();
  ASSERT_EQ(w.page(), 3);
  ui_.answer(ui::vbOK);
  w.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("新增 2条员工记录，另有1条相同员工[编号]或错误的编号姓名者未导入 ！"));
  w.unload();

  // Out to a recordset file and back in with a department: the rows return to it.
  const QString rst = file(QStringLiteral("zkRs1.rst"));
  frmLoad& e = open(2, frmLoad::RST, rst);
  e.cmdNext_Click();
  ui_.answer(ui::vbOK);
  e.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("2条 数据导出完毕!"));
  e.unload();
  conn().execute(QStringLiteral("DELETE FROM tRsBasic"));
  frmLoad& r = open(1, frmLoad::RST, rst);
  r.chkBoxID->setChecked(true);
  r.cboBoxID->setCurrentIndex(r.cboBoxID->findText(QStringLiteral("01\t销售部")));
  r.cmdNext_Click();
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  r.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("数据导入完毕: 新增2人,刷新0人,."));
  r.unload();
  db::Recordset rs = conn().open(QStringLiteral("select fCode, fName, fXzz, fBmCode, fBmName from tRsBasic order by fCode"));
  QStringList rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows << QStringList{rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString(), rs[4].toString()}.join(u'|');
  EXPECT_EQ(rows, (QStringList{"001|王明|中山路|01|销售部", "002|李红||01|销售部"}));
}

}  // namespace
}  // namespace zk_Load::test
