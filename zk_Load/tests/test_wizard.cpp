// The control and the wizard: entry, pages, the card exports to CSV and recordset files
// and reading them back.
#include "zk_Load/tests/LoadTest.h"

#include "com/Registry.h"
#include "testing/InputRule.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_Load/Adtg.h"
#include "zk_Load/Csv.h"
#include "zk_Load/frmLoad.h"
#include "zk_Load/zkLoad.h"
#include "zkProbar/frmProBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace zk_Load::test {
namespace {

class Wizard : public LoadTest {
 protected:
  Wizard() { registerControls(); }
  ~Wizard() override {
    for (int i : {1, 2})
      if (frmLoad* f = openWizard(i)) f->unload();
  }
  // Opens the card wizard and walks to the last page with a file type and path.
  frmLoad& open(int state, int type, const QString& path) {
    zkLoad c;
    c.setProp(QStringLiteral("UserPath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.setProp(QStringLiteral("PowerPath"), dir_.filePath(QStringLiteral("prog")));
    c.Refresh(2, int16_t(state));
    frmLoad* f = openWizard(2);
    EXPECT_TRUE(f);
    f->lstSelect->setCurrentRow(type);
    f->cmdInOut_Click();
    if (!path.isEmpty()) f->txtPath->setText(path);
    return *f;
  }
  QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The wizard holds choices for a run, not work to keep: on the demo set, with a path typed,
// Esc and the close box close it at once, with nothing asked, in every kind and direction.
TEST_F(Wizard, TheWizardHoldsNoTypedWorkAndClosesAtOnce) {
  const QString demo = file(QStringLiteral("sample.mdb"));
  ASSERT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/sample.mdb"), demo));
  QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
  zkLoad c;
  c.setProp(QStringLiteral("UserPath"), demo);
  c.setProp(QStringLiteral("Password"), db::accountSetPassword());
  c.setProp(QStringLiteral("PowerPath"), dir_.filePath(QStringLiteral("prog")));
  for (const int index : {1, 2})
    for (const int direction : {1, 2})
      for (const bool esc : {true, false}) {
        SCOPED_TRACE(index * 10 + direction);
        c.Refresh(int16_t(index), int16_t(direction));
        frmLoad* f = openWizard(index);
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        EXPECT_FALSE(f->tracksInput());
        f->lstSelect->setCurrentRow(1);
        f->cmdInOut_Click();
        f->txtPath->setFocus();
        f->txtPath->end(false);
        QTest::keyClicks(f->txtPath, QStringLiteral("x"));
        testing::expectClosesAtOnce(ui_, *f, esc);
      }
}

TEST_F(Wizard, ControlEntryAndModuleProcedures) {
  std::unique_ptr<com::Control> c = com::registry().create(QStringLiteral("zkLoad_Ocx.zkLoad"));
  ASSERT_TRUE(c);
  c->setProp(QStringLiteral("userpath"), set_.path());
  c->setProp(QStringLiteral("Password"), db::accountSetPassword());
  c->setProp(QStringLiteral("PowerPath"), QStringLiteral("C:\\Prog\\"));
  for (int index : {0, 3}) {
    c->call(QStringLiteral("Refresh"), {index, 1});
    EXPECT_FALSE(openWizard(1) || openWizard(2));
  }
  EXPECT_EQ(state().helpFile, QStringLiteral("C:\\Prog\\zkoffice.chm"));
  c->call(QStringLiteral("Refresh"), {2, 1});  // returns with the wizard open
  ASSERT_TRUE(openWizard(2));
  EXPECT_TRUE(openWizard(2)->isVisible());
  EXPECT_EQ(openWizard(2)->windowTitle(), QStringLiteral("数据导入"));
  EXPECT_EQ(openWizard(2)->lstSelect->count(), 5);
  testing::grabPng(*openWizard(2), QStringLiteral(ZK_SCREENS_DIR "/zk_Load_frmOut_types.png"));
  // The employee wizard finds the personnel library's field rows of tRsBasic.
  c->call(QStringLiteral("Refresh"), {1, 1});
  frmLoad* rs = openWizard(1);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->lstSelect->count(), 2);
  EXPECT_TRUE(rs->cmdInOut->isEnabled());
  rs->unload();

  struct Case {
    const char* path;
    const char* dir;
    const char* file;
  } cases[] = {{"C:\\Data\\cards.csv", "C:\\Data", "cards.csv"},
               {"cards.csv", "cards.csv", "cards.csv"},
               {"C:\\Prog", "C:", "Prog"}};
  for (const Case& k : cases) {
    EXPECT_EQ(getPathDir(QString::fromUtf8(k.path)), QString::fromUtf8(k.dir));
    EXPECT_EQ(getPathFile(QString::fromUtf8(k.path)), QString::fromUtf8(k.file));
  }
  openConn();
  EXPECT_EQ(getMaxID(QStringLiteral("fID"), QStringLiteral("cards")), 1);
  addDemoCards();
  EXPECT_EQ(getMaxID(QStringLiteral("fID"), QStringLiteral("cards")), 3);

  // A second instance replaces the library's values.
  c->setProp(QStringLiteral("UserID"), QStringLiteral("sa"));
  zkLoad other;
  EXPECT_EQ(c->getProp(QStringLiteral("UserID")).toString(), QString());
  EXPECT_EQ(state().UserPath, QString());
}

TEST_F(Wizard, PagesAndChecks) {
  // Without a card box (a set whose boxes were all taken away) the import asks for one.
  conn().execute(QStringLiteral("DELETE FROM cardBox"));
  frmLoad& e = open(1, frmLoad::CSV, QString());
  ui_.answer(ui::vbOK);
  e.cmdNext_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请设定好调入数据的卡片盒!"));
  e.unload();

  conn().execute(QStringLiteral("INSERT INTO cardBox (BoxID, CardName) VALUES (7, '客户')"));
  frmLoad& f = open(1, frmLoad::CSV, QString());
  EXPECT_EQ(f.cboBoxID->itemText(0), QStringLiteral("7  客户"));
  EXPECT_EQ(f.page(), 2);
  EXPECT_TRUE(f.txtPath->text().endsWith(QStringLiteral("/cards.csv")));
  EXPECT_TRUE(f.chkBoxID->isChecked());
  f.txtPath->clear();
  EXPECT_FALSE(f.cmdNext->isEnabled());
  f.txtPath->setText(file(QStringLiteral("none.csv")));
  ui_.answer(ui::vbOK);
  f.cmdNext_Click();
  EXPECT_EQ(f.page(), 2);
  EXPECT_TRUE(ui_.shown().back().text.endsWith(QStringLiteral("\n\n文件路径错误!")));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("数据导入"));

  // A header maps the rows whose caption it names; the first of two equal ones only.
  QFile csv(file(QStringLiteral("h.csv")));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write(toGbk(QStringLiteral("\"姓名\",\"单位\",\"无此列\",\r\n\"a\",\"b\",\"c\"\r\n")));
  csv.close();
  f.txtPath->setText(csv.fileName());
  f.cmdNext_Click();
  ASSERT_EQ(f.page(), 3);
  EXPECT_EQ(f.cboListOut->count(), 3);
  int mapped = 0;
  for (int r = 0; r < f.ListView1->topLevelItemCount(); ++r) {
    QTreeWidgetItem* it = f.ListView1->topLevelItem(r);
    if (it->checkState(0) == Qt::Checked) {
      ++mapped;
      EXPECT_EQ(it->text(1), it->text(0));
    }
  }
  EXPECT_EQ(mapped, 2);
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zk_Load_frmOut_map.png"));

  // DBF name rules.
  f.cmdPrev_Click();
  f.cmdPrev_Click();
  f.lstSelect->setCurrentRow(frmLoad::SalesDbf);
  f.cmdInOut_Click();
  EXPECT_FALSE(f.chkBoxID->isEnabled());
  QFile dbf(file(QStringLiteral("data8.dbf")));
  ASSERT_TRUE(dbf.open(QIODevice::WriteOnly));
  dbf.close();
  f.txtPath->setText(dbf.fileName());
  ui_.answer(ui::vbOK);
  f.cmdNext_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("data8.dbf -- 导入DBF文件名错误:  (data7.dbf)"));
}

// By keys: Enter in the path box moves on to the next control; the wizard stays on its page.
TEST_F(Wizard, EnterInThePathBoxMovesOn) {
  conn().execute(QStringLiteral("INSERT INTO cardBox (BoxID, CardName) VALUES (7, '客户')"));
  frmLoad& f = open(1, frmLoad::CSV, file(QStringLiteral("none.csv")));
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.txtPath->setFocus();
  QTest::keyClick(f.txtPath, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.cmdPath);
  EXPECT_EQ(f.page(), 2);
  EXPECT_TRUE(ui_.shown().empty());
  f.unload();
}

TEST_F(Wizard, CardsToCsvReadBackTheSame) {
  addDemoCards();
  const QString path = file(QStringLiteral("cards.csv"));
  frmLoad& f = open(2, frmLoad::CSV, path);
  f.cmdNext_Click();
  ASSERT_EQ(f.page(), 4);
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zk_Load_frmOut_export.png"));
  int detailRow = -1;
  for (int i = 0; i < f.List1->count(); ++i)
    if (f.List1->item(i)->text().mid(50) == QLatin1String("detail")) detailRow = i;
  ASSERT_GE(detailRow, 0);
  EXPECT_EQ(f.List1->item(detailRow)->checkState(), Qt::Unchecked);
  QStringList columns;
  for (int i = 0; i < f.List1->count(); ++i)
    if (f.List1->item(i)->checkState() == Qt::Checked) columns << f.List1->item(i)->text().mid(50);
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("备出卡片 2张."));
  EXPECT_FALSE(openWizard(2));

  const QByteArray bytes = read(path);
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 4);  // header, two cards, the line break inside one
  std::vector<CsvRecord> recs = readCsv(bytes);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].items[3].text, QStringLiteral("姓名"));
  EXPECT_FALSE(columns.contains(QStringLiteral("detail")));
  db::Recordset rs = conn().open(QStringLiteral("select %1 from cards Where toprint=1 order by %2")
                                     .arg(columns.join(QLatin1Char(',')), conn().dialect().pinyin(QStringLiteral("name"))));
  ASSERT_EQ(int(recs[1].items.size()), rs.fieldCount());
  EXPECT_EQ(rs[QStringLiteral("compname")].toString(), QStringLiteral("上海公司"));  // 李四 sorts first
  for (size_t r = 1; r < recs.size(); ++r, rs.MoveNext()) {
    for (int c = 0; c < rs.fieldCount(); ++c) {
      const vb::Variant v = csvValue(recs[r].items[size_t(c)], rs.field(c).type);
      if (rs[c].isNull()) EXPECT_TRUE(v.isNull()) << rs.field(c).name.toStdString();
      else EXPECT_EQ(v.toString(), rs[c].toString()) << rs.field(c).name.toStdString();
    }
  }
}

// The progress of an export counts the records in the program's own words, in either language.
TEST_F(Wizard, ExportProgressCountsTheRecordsInTheProgramsWords) {
  addDemoCards();
  const struct {
    int16_t language;
    const char* title;
  } cases[] = {{0, "第 2 / 2 条"}, {1, "第 2 / 2 條"}};
  for (const auto& c : cases) {
    frmLoad& f = open(2, frmLoad::CSV, file(QStringLiteral("cards%1.csv").arg(c.language)));
    f.cmdNext_Click();
    ASSERT_EQ(f.page(), 4);
    state().Language = c.language;
    ui_.answer(ui::vbOK);
    f.cmdOk_Click();
    ASSERT_TRUE(zkProbar::existingWindow());
    EXPECT_EQ(zkProbar::existingWindow()->lblTitle->text(), QString::fromUtf8(c.title));
  }
}

TEST_F(Wizard, CardsToRecordsetReadBackColumnForColumn) {
  addDemoCards();
  const QString path = file(QStringLiteral("cards.rst"));
  frmLoad& f = open(2, frmLoad::RST, path);
  f.cmdNext_Click();
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("数据导出完毕!"));
  const AdtgTable t = decodeAdtg(read(path));
  db::Recordset rs = conn().open(QStringLiteral("select * from cards Where toprint=1"));
  ASSERT_EQ(int(t.columns.size()), rs.fieldCount());
  ASSERT_EQ(long(t.rows.size()), rs.RecordCount());
  for (size_t r = 0; r < t.rows.size(); ++r, rs.MoveNext())
    for (int c = 0; c < rs.fieldCount(); ++c) {
      EXPECT_EQ(t.columns[size_t(c)].name, rs.field(c).name);
      EXPECT_EQ(t.columns[size_t(c)].kind, rs.field(c).type) << c;
      const vb::Variant& v = t.rows[r][size_t(c)].value;
      if (rs[c].isNull()) EXPECT_TRUE(v.isNull()) << c;
      else EXPECT_EQ(v.toString(), rs[c].toString()) << rs.field(c).name.toStdString();
    }
}

TEST_F(Wizard, ExportFailuresAndNothingToExport) {
  // No card selected: a message, no file, the wizard closes.
  const QString path = file(QStringLiteral("none.rst"));
  frmLoad& f = open(2, frmLoad::RST, path);
  f.cmdNext_Click();
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("目前未有选入卡片!"));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(openWizard(2));

  // A folder that does not exist: the message, and the wizard stays open.
  addDemoCards();
  const QString bad = file(QStringLiteral("no/such/cards.rst"));
  frmLoad& g = open(2, frmLoad::RST, bad);
  g.cmdNext_Click();
  ui_.answer(ui::vbOK);
  g.cmdOk_Click();
  EXPECT_EQ(ui_.shown().back().text, bad + QStringLiteral(": 文件路径错误!"));
  EXPECT_TRUE(openWizard(2));
  EXPECT_TRUE(g.cmdOk->isEnabled());

  // Cancel at the overwrite question keeps the old file.
  QFile old(file(QStringLiteral("old.csv")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  g.txtPath->setText(old.fileName());
  ui_.answer(ui::vbCancel);
  g.cmdOk_Click();
  EXPECT_EQ(read(old.fileName()), QByteArray("old"));
  EXPECT_TRUE(openWizard(2));
}

}  // namespace
}  // namespace zk_Load::test
