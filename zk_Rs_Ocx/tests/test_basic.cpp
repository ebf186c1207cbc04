// The basic-data page and its save on both engines: adding in a row, the checks in order,
// the date cells, the code cascade, the department pair, the photo, the transfer offer
// behind its right; the caption editing of labels and grid headers and the caption window.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "shared/frmRs_RptSet.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/EngineFixture.h"
#include "testing/TextInput.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmRs_Dept.h"
#include "zk_Rs_Ocx/frmRs_PersonAssignOk.h"
#include "zk_Rs_Ocx/frmRs_PersonBasic.h"
#include "zk_Rs_Ocx/mdlRsBasic.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QKeyEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>
#include <chrono>
#include <functional>
#include <thread>

namespace zk_Rs_Ocx::test {
namespace {

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class Basic : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    connect();
    asManager().CompName = QStringLiteral("某公司");
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, "
                                  "SerialNo, SecondPass) VALUES ('0805', 'mnuRsOthMove', '调令管理', '調令管理', 0, 371, 0)"));
    for (const auto& [code, name] : {std::pair{"01", "办公室"}, {"02", "财务部"}, {"03", "后勤部"}})
      conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"),
                     {QString::fromUtf8(code), QString::fromUtf8(name)});
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, "
                                  "FieldBriefType, FEnabled) VALUES ('tRsBasic', 'fMz', 4, '民族名', '民族名', 'mz', 0)"));
  }
  void staff(const char* code, const char* name, const char* sfz = "", const char* bm = "01", const char* bmName = "办公室") {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fSfz, fBmCode, fBmName, funit, fRz, fzt) "
                                  "VALUES (?, ?, ?, ?, ?, '总公司', '文员', 1)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(sfz), QString::fromUtf8(bm),
                    QString::fromUtf8(bmName)});
  }
  QString scalar(const QString& sql, const db::Params& params = {}) {
    db::Recordset r = conn().open(sql, params);
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
  QStringList logged() {
    auto* users = dynamic_cast<UsersRecorder*>(rsControl(QStringLiteral("zkUser1")));
    return users ? users->logged : QStringList();
  }
  std::unique_ptr<frmRs_PersonBasic> page(int state) {
    auto f = std::make_unique<frmRs_PersonBasic>();
    f->editState = state;
    f->ensureLoaded();
    return f;
  }

  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui_;
};

TEST_P(Basic, AddingTwoInARowStaysOpenEmptyAndLogs) {
  rs().curStaffName = QStringLiteral("财务部");  // the department chosen in the file's tree
  ui_.onModal<frmRs_PersonBasic>([this](frmRs_PersonBasic& f) {
    EXPECT_EQ(f.Label2[4]->text(), QStringLiteral("民族名"));  // caption from the dictionary
    EXPECT_EQ(f.Text2[51]->text(), QStringLiteral("某公司"));
    for (const auto& [code, name] : {std::pair{" 0001 ", "张三"}, {"0002", "王五"}}) {
      f.Text2[0]->setText(QString::fromUtf8(code));
      f.Text2[1]->setText(QString::fromUtf8(name));
      f.Text2[25]->setText(QStringLiteral("2024/3/5"));
      ui_.answer(ui::vbOK);
      f.cmdOK_Click();
      EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(name) + QStringLiteral(": 员工新增完毕！"));
      EXPECT_TRUE(f.isLoaded());
      EXPECT_TRUE(f.Text2[0]->text().isEmpty());
      EXPECT_TRUE(f.Text2[25]->text().isEmpty());
    }
    f.cmdCancel_Click();
  });
  openPersonBasic(1, 2);
  EXPECT_EQ(logged(), QStringList({QStringLiteral("增加员工记录 [0001-张三]"), QStringLiteral("增加员工记录 [0002-王五]")}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRsBasic WHERE unit = '某公司'")), QStringLiteral("2"));
  // Trimmed code, date rewritten, the sex list's opening choice, the tree's department.
  EXPECT_EQ(scalar(QStringLiteral("SELECT fSpday || fSex || fzt || fBmCode || fBmName || unit FROM tRsBasic "
                                  "WHERE fCode = '0001'")),
            QStringLiteral("2024-03-05男202财务部某公司"));
}

// The employee just added is current afterwards; the next one added is still checked against it.
TEST_P(Basic, AddingRefusesTheIdOfTheEmployeeJustAdded) {
  auto f = page(1);
  for (const char* code : {"0001", "0002"}) {
    f->Text2[0]->setText(QString::fromLatin1(code));
    f->Text2[1]->setText(QStringLiteral("张三"));
    f->Text2[7]->setText(QStringLiteral("110"));
    f->Text2[25]->setText(QStringLiteral("2024-01-01"));
    ui_.answer(ui::vbOK);
    f->cmdOK_Click();
  }
  EXPECT_EQ(ui_.shownTexts(),
            (QStringList{QStringLiteral("张三: 员工新增完毕！"), QStringLiteral("“身份证号”与他人(张三)重复，请重新输入。")}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRsBasic")), QStringLiteral("1"));
}

TEST_P(Basic, SaveChecksFireInOrderWithTheirTexts) {
  staff("0005", "李四", "110");
  staff("0006", "赵六");
  rs().curStaffCode = QStringLiteral("0006");
  auto f = page(2);
  struct Case {
    const char* code;
    const char* name;
    const char* sfz;
    const char* message;
    const char* hire = "2024-01-01";
  };
  // The hire date is named by its caption, as the form shows it.
  for (const Case& c : {Case{"0006", "赵'六", "", "你在记录中输入了单引号,清检查后删除!"},
                        Case{"  ", "赵六", "", "“员工编号”不能为空。"},
                        Case{"0006", "", "", "员工“姓名”不能为空。"},
                        Case{"0006", "赵六", "", "员工“受聘时间”不能为空。", " "},
                        Case{"0006", "赵六", "110", "“身份证号”与他人(李四)重复，请重新输入。"},
                        Case{"0005", "赵六", "", "“员工编号”与他人重复，请重新输入。"}}) {
    f->Text2[0]->setText(QString::fromUtf8(c.code));
    f->Text2[1]->setText(QString::fromUtf8(c.name));
    f->Text2[7]->setText(QString::fromUtf8(c.sfz));
    f->Text2[25]->setText(QString::fromUtf8(c.hire));
    ui_.answer(ui::vbOK);
    f->cmdOK_Click();
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(c.message));
  }
  EXPECT_EQ(ui_.shown().size(), 6u);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fName FROM tRsBasic WHERE fCode = '0006'")), QStringLiteral("赵六"));
  EXPECT_TRUE(f->isLoaded());
}

// Two workstations add the same code: the one that stores second is told, never two rows.
TEST_P(Basic, ACodeStoredMeanwhileByAnotherWorkstationIsRefused) {
  if (!pg()) GTEST_SKIP() << "one workstation per SQLite account set";
  std::shared_ptr<db::Connection> other = pg_->connect();
  std::shared_ptr<db::Connection> watcher = pg_->connect();
  db::Transaction otherTx = other->begin();
  other->execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('0007', '钱七', 1)"));
  BasicRecord record;
  record.cells[0] = QStringLiteral("0007");
  record.cells[1] = QStringLiteral("孙八");
  std::optional<BasicSaveError> error;
  std::thread save([&] { error = saveBasicRecord(conn(), record, true, {}); });
  // Commit only once our insert waits on the other's row, so the check has passed.
  for (int i = 0; i < 5000; ++i) {
    db::Recordset r = watcher->open(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted"));
    if (r[0].toLong() > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  otherTx.commit();
  save.join();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, QStringLiteral("“员工编号”与他人重复，请重新输入。"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || MIN(fName) FROM tRsBasic WHERE fCode = '0007'")),
            QStringLiteral("1钱七"));
}

// Two stations change one employee. The page writes only what it changed since it read the
// row, so the other station's change of another field stays; the same value changed by
// both is put to the user, and the other station's stays unless he writes over it.
TEST_P(Basic, TwoStationsNeverUndoEachOthersChanges) {
  std::shared_ptr<db::Connection> other = pg() ? pg_->connect() : conn_;
  using Edit = std::function<void(frmRs_PersonBasic&)>;
  const Edit phone = [](frmRs_PersonBasic& f) { f.Text2[12]->setText(QStringLiteral("111")); };
  const Edit nation = [](frmRs_PersonBasic& f) { f.Text2[4]->setText(QStringLiteral("藏")); };
  const Edit finance = [](frmRs_PersonBasic& f) {
    f.ComBm->setCurrentIndex(f.ComBm->findText(QStringLiteral("财务部")));
    f.ComBm_Click();
  };
  struct Case {
    const char* what;
    const char* theirs;  // what the other station sets meanwhile
    Edit mine;
    int answer;          // to the question; 0: none is asked
    const char* asked;   // the question names the value
    const char* stored;  // fMz|fPhone|fSex|fBmCode|fBmName afterwards
  };
  const char* phoneAsked = "家庭电话：现为“222”，你的输入为“111”";
  const Case cases[] = {
      {"another field", "fMz = '回'", phone, 0, "", "回|111|女|01|办公室"},
      {"a list field", "fSex = '男'", nation, 0, "", "藏|000|男|01|办公室"},
      {"the department", "fBmCode = '03', fBmName = '后勤部'", phone, 0, "", "汉|111|女|03|后勤部"},
      {"the same field, theirs kept", "fPhone = '222'", phone, ui::vbNo, phoneAsked, "汉|222|女|01|办公室"},
      {"the same field, written over", "fPhone = '222'", phone, ui::vbYes, phoneAsked, "汉|111|女|01|办公室"},
      {"the same change", "fPhone = '111'", phone, 0, "", "汉|111|女|01|办公室"},
      {"both moved the employee, theirs kept", "fBmCode = '03', fBmName = '后勤部'", finance, ui::vbNo,
       "现属部门：现为“后勤部”，你的输入为“财务部”", "汉|000|女|03|后勤部"},
      {"both moved the employee, written over", "fBmCode = '03', fBmName = '后勤部'", finance, ui::vbYes,
       "现属部门：现为“后勤部”", "汉|000|女|02|财务部"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("DELETE FROM tRsBasic"));
    staff("0006", "赵六");
    conn().execute(QStringLiteral("UPDATE tRsBasic SET fMz = '汉', fPhone = '000', fSex = '女', fSpday = '2024-01-01'"));
    rs().curStaffCode = QStringLiteral("0006");
    auto f = page(2);
    other->execute(QStringLiteral("UPDATE tRsBasic SET ") + QString::fromUtf8(c.theirs) + QStringLiteral(" WHERE fCode = '0006'"));
    c.mine(*f);
    const size_t before = ui_.shown().size();
    if (c.answer) ui_.answer(c.answer);
    ui_.answer(ui::vbOK);
    f->cmdOK_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT fMz || '|' || fPhone || '|' || fSex || '|' || fBmCode || '|' || fBmName "
                                    "FROM tRsBasic")),
              QString::fromUtf8(c.stored));
    ASSERT_EQ(ui_.shown().size(), before + (c.answer ? 2 : 1));
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("赵六: 员工修改完毕！"));
    if (c.answer) {
      EXPECT_TRUE(ui_.shown()[before].text.contains(QString::fromUtf8(c.asked))) << ui_.shown()[before].text.toStdString();
    }
  }
}

// The form shows what it needs: the cells the save will not go without say so, with their
// captions in bold; a marked list with nothing to choose yet is not marked.
TEST_P(Basic, TheFormShowsWhatMustBeFilled) {
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, "
                                "FieldBriefType) VALUES ('tRsBasic', 'fHy', 5, '婚否', '婚否', 'hy')"));
  for (const auto& [code, name] : {std::pair{"1", "未婚"}, {"2", "已婚"}})
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('hy', ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name)});
  auto f = page(1);
  for (int pos = 0; pos < kBasicCells; ++pos) {
    const bool required = pos == 0 || pos == 1 || pos == 25;
    EXPECT_EQ(f->Label2[size_t(pos)]->font().bold(), required) << pos;
    if (f->Text2[size_t(pos)]) {
      EXPECT_EQ(f->Text2[size_t(pos)]->placeholderText() == QStringLiteral("必填"), required) << pos;
    }
  }
  EXPECT_EQ(f->Comhy->currentText(), QStringLiteral("未婚"));
  EXPECT_TRUE(f->Label2[5]->styleSheet().contains(QStringLiteral("#C00000"))) << "婚否 has its items";
  EXPECT_TRUE(f->Label2[11]->styleSheet().contains(QStringLiteral("#008000"))) << "职员类别 has none";
  EXPECT_TRUE(f->Label2[26]->styleSheet().contains(QStringLiteral("#C00000"))) << "the departments";
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmRs_PersonBasic.png"))));
  }
}

TEST_P(Basic, DateCellsTakeTodayAndRefuseANonDate) {
  auto f = page(0);  // browsing: locked, no caption windows, but today on entering
  EXPECT_FALSE(f->cmdOK->isEnabled());
  EXPECT_TRUE(f->Text2[3]->isReadOnly());
  EXPECT_FALSE(f->ComBm->isEnabled());
  f->Label2_DblClick(26);
  f->Label2_RightClick(0);
  f->Text2_GotFocus(3);
  EXPECT_EQ(f->Text2[3]->text(), today());
  for (const char* text : {"2024-02-30", "abc"}) {
    f->Text2[3]->setText(QString::fromUtf8(text));
    ui_.answer(ui::vbOK);
    f->Text2_LostFocus(3);
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[日期格式] 应如: ") + today() + u'.');
    EXPECT_EQ(f->Text2[3]->text(), QString::fromUtf8(text)) << "refused, not replaced by today";
  }
  f->Text2[3]->setText(QStringLiteral("2024/2/29"));
  f->Text2_LostFocus(3);
  EXPECT_EQ(ui_.shown().size(), 2u);
}

// Real key presses into the birth-date cell: clicked empty (it then shows today), clicked
// full, or with its whole text selected, the date typed is the date kept and saved.
TEST_P(Basic, ATypedBirthDateIsKeptAndSaved) {
  auto f = page(1);
  f->show();
  QApplication::setActiveWindow(f.get());
  QLineEdit* box = f->Text2[3];
  const int y = box->height() / 2;
  struct Case {
    const char* shown;
    int x;   // where the click goes; -1: entered with the whole text selected
    const char* typed;
  } cases[] = {
      {"", box->width() / 2, "1990-05-01"},
      {"", box->width() - 4, "1988-12-31"},
      {"2001-01-01", box->width() - 4, "1975-06-15"},
      {"2001-01-01", 3, "1990-05-01"},
      {"2001-01-01", -1, "1991-07-08"},
  };
  for (const Case& c : cases) {
    box->setText(QString::fromUtf8(c.shown));
    f->Text2[1]->setFocus();
    if (c.x < 0) {
      box->setFocus();
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    } else {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(c.x, y));
    }
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    f->Text2[1]->setFocus();   // leaving the cell checks the date
    EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << c.shown << " " << c.x;
  }
  EXPECT_TRUE(ui_.shown().empty());
  f->Text2[0]->setText(QStringLiteral("0001"));
  f->Text2[1]->setText(QStringLiteral("张三"));
  f->Text2[25]->setText(QStringLiteral("2024-01-01"));
  ui_.answer(ui::vbOK);  // the save is confirmed
  f->cmdOK_Click();
  EXPECT_EQ(scalar(QStringLiteral("SELECT fBirthDay FROM tRsBasic WHERE fCode = '0001'")), QStringLiteral("1991-07-08"));
}

// Every cell the shipped dictionary marks as a date refuses, by keys, a date that does not
// exist with the birth date's message and keeps what was typed; empty and a real date pass,
// and the save refuses such a text as well. A text column such as 合同有效期 stays free text,
// and a text stored before the column became a date is saved again unchanged.
TEST_P(Basic, MarkedDateCellsRefuseADateThatDoesNotExist) {
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tRsBasic'"));
  db::loadSeedFile(conn(), QStringLiteral("RptListDetail"), testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
  auto f = page(1);
  f->show();
  QApplication::setActiveWindow(f.get());
  const auto typeAndLeave = [&](int pos, const char* text) {
    QLineEdit* box = f->Text2[size_t(pos)];
    box->setFocus();
    // As the keyboard sends it: Ctrl+A carries a control character, not the letter a full
    // cell would refuse.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    testing::putText(box, testing::TextWay::Keys, QString::fromUtf8(text));
    QTest::keyClick(box, Qt::Key_Return);  // on to the next cell
  };
  // 出生日期, 职称评定时间, 受聘时间, 合同签定时间, 毕业时间, 参加工作时间, 辞退时间, 来费 and 探费发放时间.
  for (int pos : {3, 19, 25, 31, 35, 36, 38, 41, 42}) {
    SCOPED_TRACE(pos);
    QLineEdit* box = f->Text2[size_t(pos)];
    const size_t shown = ui_.shown().size();
    for (const char* bad : {"2026-13-01", "2026-02-30", "2025-02-29"}) {
      ui_.answer(ui::vbOK);
      typeAndLeave(pos, bad);
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[日期格式] 应如: ") + today() + u'.') << bad;
      EXPECT_EQ(box->text(), QString::fromUtf8(bad)) << "what was typed stays, to be mended";
      EXPECT_EQ(QApplication::focusWidget(), box) << bad;
    }
    ASSERT_EQ(ui_.shown().size(), shown + 3);
    for (const char* passes : {"2026-12-01", ""}) {
      typeAndLeave(pos, passes);
      EXPECT_EQ(box->text(), QString::fromUtf8(passes));
    }
    EXPECT_EQ(ui_.shown().size(), shown + 3);
  }
  typeAndLeave(32, "长期");  // 合同有效期: text in the dictionary
  EXPECT_EQ(f->Text2[32]->text(), QStringLiteral("长期"));
  EXPECT_EQ(ui_.shown().size(), 27u);

  // The save, with the cell never left.
  f->Text2[0]->setText(QStringLiteral("0001"));
  f->Text2[1]->setText(QStringLiteral("张三"));
  f->Text2[25]->setText(QStringLiteral("2024-01-01"));
  f->Text2[38]->setText(QStringLiteral("2026-02-30"));
  ui_.answer(ui::vbOK);
  f->cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[日期格式] 应如: ") + today() + u'.');
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tRsBasic")), QStringLiteral("0"));
  EXPECT_EQ(f->Text2[38]->text(), QStringLiteral("2026-02-30"));
  f->Text2[38]->setText(QStringLiteral("2026-2-28"));
  ui_.answer(ui::vbOK);
  f->cmdOK_Click();
  EXPECT_EQ(scalar(QStringLiteral("SELECT leavetime || contractlimt FROM tRsBasic WHERE fCode = '0001'")),
            QStringLiteral("2026-2-28长期")) << "a valid date is stored as typed";

  // A free text kept from before saves again unchanged; typed anew it is refused.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET worktime = '不详' WHERE fCode = '0001'"));
  rs().curStaffCode = QStringLiteral("0001");
  auto g = page(2);
  g->show();
  QApplication::setActiveWindow(g.get());
  g->Text2[36]->setFocus();
  g->Text2[38]->setFocus();  // left as read: no word
  g->Text2[1]->setText(QStringLiteral("张三丰"));
  const size_t before = ui_.shown().size();
  ui_.answer(ui::vbOK);
  g->cmdOK_Click();
  ASSERT_EQ(ui_.shown().size(), before + 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fName || worktime FROM tRsBasic WHERE fCode = '0001'")), QStringLiteral("张三丰不详"));
}

// Esc in a date cell being typed into, or holding a refused date, gives the cell its date
// from before the typing and keeps the page open with everything else typed; only the next
// Esc closes it. Nothing else ever takes the refused date's place.
TEST_P(Basic, EscInABoxBeingTypedIntoGivesItsDateBackAndKeepsThePage) {
  staff("0001", "张三");
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '1990-01-30', fSpday = '2015-03-01', "
                                "worktime = '2012-07-01' WHERE fCode = '0001'"));
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tRsBasic'"));
  db::loadSeedFile(conn(), QStringLiteral("RptListDetail"), testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
  rs().curStaffCode = QStringLiteral("0001");
  struct Case {
    int pos;
    const char* stored;
    const char* typed;
    bool left;   // left with Tab first: refused, the text kept to be mended
  } cases[] = {
      {3, "1990-01-30", "2026-02-30", true},  {3, "1990-01-30", "2026-13-01", true},
      {25, "2015-03-01", "2026-02-30", true}, {36, "2012-07-01", "2026-13-01", true},
      {36, "2012-07-01", "1999-0", false},    {3, "1990-01-30", "2001-05-06", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pos) + " " + c.typed);
    auto f = page(2);
    ui::showModeless(f.get());
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QLineEdit* box = f->Text2[size_t(c.pos)];
    ASSERT_EQ(box->text(), QString::fromUtf8(c.stored));
    f->Text2[1]->setFocus();
    QTest::keyClick(f->Text2[1], Qt::Key_End);
    testing::putText(f->Text2[1], testing::TextWay::Keys, QStringLiteral("丰"));   // typed elsewhere, not saved yet
    box->setFocus(Qt::TabFocusReason);
    testing::putText(box, testing::TextWay::Keys, QString::fromUtf8(c.typed));
    const size_t shown = ui_.shown().size();
    if (c.left) {
      ui_.answer(ui::vbOK);
      QTest::keyClick(box, Qt::Key_Tab);
      ASSERT_EQ(ui_.shown().size(), shown + 1);
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[日期格式] 应如: ") + today() + u'.');
      EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
      EXPECT_EQ(QApplication::focusWidget(), box);
    }
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible()) << "the page stays open";
    EXPECT_EQ(box->text(), QString::fromUtf8(c.stored));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(f->Text2[1]->text(), QStringLiteral("张三丰"));
    EXPECT_EQ(ui_.shown().size(), shown + (c.left ? 1 : 0)) << "Esc says nothing";
    // The second Esc is the page's: the name typed is asked about, and 否 drops it.
    ui_.answer(ui::vbNo);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(ui_.shown().size(), shown + (c.left ? 2 : 1));
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("是否保存?"));
  }
  EXPECT_EQ(scalar(QStringLiteral("SELECT fName || fBirthDay || fSpday || worktime FROM tRsBasic")),
            QStringLiteral("张三1990-01-302015-03-012012-07-01"));
}

TEST_P(Basic, KeysMoveThroughTheCells) {
  auto f = page(2);
  f->show();
  QApplication::setActiveWindow(f.get());
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  for (const Case& c : {Case{0, Qt::Key_Return, 1}, Case{1, Qt::Key_Down, 2}, Case{3, Qt::Key_Up, 2},
                        Case{2, Qt::Key_Return, 3}, Case{37, Qt::Key_Return, 0}, Case{50, Qt::Key_Down, 50}}) {
    f->cell(c.from)->setFocus();
    QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &key);
    EXPECT_EQ(QApplication::focusWidget(), f->cell(c.to)) << c.from;
  }
  f->hide();
}

TEST_P(Basic, CaptionDoubleClicksPutTheEmployeeBackAndCheckTheRoomRight) {
  staff("0001", "张三");
  conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, "
                                "SerialNo, SecondPass) VALUES ('0806', 'mnuRsHouseSet', '住宿', '住宿', 0, 381, 0)"));
  rs().curStaffCode = QStringLiteral("0001");
  rs().curStaffName = QStringLiteral("张三");
  auto f = page(2);
  ui_.onModal<frmRs_Dept>([](frmRs_Dept& d) {
    rs().curStaffCode = QStringLiteral("03");
    rs().curStaffName = QStringLiteral("后勤部");
    d.unload();
  });
  f->Label2_DblClick(26);
  EXPECT_EQ(rs().curStaffCode + rs().curStaffName, QStringLiteral("0001张三"));
  rs().UserName = QStringLiteral("某人");
  rs().myPower = QString(600, u'0');
  rs().pickedCode = QStringLiteral("0101");
  f->Text2[48]->setText(QStringLiteral("旧房"));
  ui_.answer(ui::vbOK);
  f->Label2_DblClick(48);  // refused: no room window
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进入!"));
  EXPECT_EQ(f->Text2[48]->text(), QStringLiteral("旧房"));
}

TEST_P(Basic, ChangedCodeCarriesIntoEveryExistingCascadeTable) {
  staff("0001", "张三");
  conn().execute(QStringLiteral("CREATE TABLE tOther (fcode VARCHAR(10))"));
  for (const char* t : {"tRsWork (fCode, fYear)", "tRsFamily (fcode, fName)"})
    conn().execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(t) + QStringLiteral(" VALUES ('0001', 'x')"));
  conn().execute(QStringLiteral("INSERT INTO trsCard (fcode, cardcode) VALUES ('0001', 'c1')"));
  conn().execute(QStringLiteral("INSERT INTO tOther (fcode) VALUES ('0001')"));
  registerStaffCodeTable(QStringLiteral("tNotThere"));  // a library's table not made here: skipped
  rs().curStaffCode = QStringLiteral("0001");
  auto f = page(2);
  f->Text2[0]->setText(QStringLiteral(" 0009 "));
  f->Text2[25]->setText(QStringLiteral("2024-01-01"));
  ui_.answer(ui::vbOK);
  f->cmdOK_Click();
  EXPECT_FALSE(f->isLoaded());
  EXPECT_EQ(logged().back(), QStringLiteral("修改人事记录 [0009-张三]"));
  for (const char* t : {"tRsBasic", "tRsWork", "tRsFamily", "trsCard"})
    EXPECT_EQ(scalar(QStringLiteral("SELECT fcode FROM ") + QString::fromLatin1(t)), QStringLiteral("0009")) << t;
  EXPECT_EQ(scalar(QStringLiteral("SELECT fcode FROM tOther")), QStringLiteral("0001"));
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0009"));
}

TEST_P(Basic, AFailedCascadeWritesNothing) {
  staff("0001", "张三");
  // A cascade table that cannot take the new code makes the whole save fail: a left-over
  // appraisal under the new code holds the employee's year in the table's unique key.
  conn().execute(QStringLiteral("INSERT INTO tRsRemark (fCode, fYear) VALUES ('0001', 2024), ('00012', 2024)"));
  conn().execute(QStringLiteral("INSERT INTO tRsWork (fCode, fYear) VALUES ('0001', 'x')"));
  BasicRecord record;
  record.cells[0] = QStringLiteral("00012");
  record.cells[1] = QStringLiteral("张三");
  record.photo = BasicRecord::Photo::Replace;
  record.photoBytes = QByteArray("xyz");
  EXPECT_THROW(saveBasicRecord(conn(), record, false, QStringLiteral("0001")), db::Error);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fcode FROM tRsWork")), QStringLiteral("0001"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(fBmCode, '') || fCode FROM tRsBasic")), QStringLiteral("010001"));
  EXPECT_TRUE(readBasicPhoto(conn(), QStringLiteral("0001")).isEmpty());
}

TEST_P(Basic, DepartmentCodeAndNameComeFromOneRow) {
  staff("0001", "张三", "", "", "后勤部");   // stored before codes were kept
  staff("0002", "王五", "", "99", "旧部门");  // a department the list does not hold
  for (const char* code : {"0001", "0002"}) {
    rs().curStaffCode = QString::fromLatin1(code);
    auto f = page(2);
    f->Text2[25]->setText(QStringLiteral("2024-01-01"));
    ui_.answer(ui::vbOK);
    f->cmdOK_Click();
  }
  EXPECT_EQ(scalar(QStringLiteral("SELECT fBmCode || fBmName FROM tRsBasic WHERE fCode = '0001'")), QStringLiteral("03后勤部"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fBmCode || fBmName FROM tRsBasic WHERE fCode = '0002'")), QStringLiteral("99旧部门"));
  // Adding under a department of the tree gives that row's pair without a choice.
  rs().curStaffCode.clear();
  rs().curStaffName = QStringLiteral("财务部");
  auto f = page(1);
  EXPECT_EQ(f->deptCode(), QStringLiteral("02"));
  EXPECT_EQ(f->cellText(26), QStringLiteral("财务部"));
}

TEST_P(Basic, DepartmentChangeOffersAnOrderBehindItsRight) {
  staff("0001", "张三");
  rs().curStaffCode = QStringLiteral("0001");
  rs().curStaffName = QStringLiteral("张三");
  auto f = page(2);
  f->show();
  const int finance = f->ComBm->findText(QStringLiteral("财务部"));
  ui_.answer(ui::vbYes);
  ui_.onModal<frmRs_PersonAssignOk>([](frmRs_PersonAssignOk& o) {
    EXPECT_EQ(o.Text1[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(o.Text1[1]->text() + o.Text1[2]->text(), QStringLiteral("张三0001"));
    EXPECT_EQ(o.cboOldDept->currentText() + u'>' + o.cboNewDept->currentText(), QStringLiteral("办公室>财务部"));
    EXPECT_EQ(o.DTPStart->date(), QDate::currentDate());
    o.cmdCancel_Click();
  });
  f->ComBm->setCurrentIndex(finance);
  f->ComBm_Click();
  EXPECT_EQ(ui_.shown().front().text, QStringLiteral("是否生成调令:调动此人到别的部门?"));
  // Without the add right: the gate's refusal and no window; the page goes on.
  rs().UserName = QStringLiteral("某人");
  rs().myPower = QString(600, u'0');
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f->ComBm->setCurrentIndex(f->ComBm->findData(QStringLiteral("03")));
  f->ComBm_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进入!"));
  EXPECT_TRUE(f->isLoaded());
  f->hide();
}

// A post chosen fills the staff category and pay grade; the post and branch boxes keep 30 bytes.
TEST_P(Basic, PostFillsCategoryAndGradeAndBoxesAreCut) {
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj, fRz, fgzname) VALUES ('0201', '会计', 1, '正式工', '三级')"));
  for (const auto& [column, type] : {std::pair{"fygxz", "xz"}, {"fGzName", "gz"}})
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldBriefType) VALUES ('tRsBasic', ?, 0, ?)"),
                   {QString::fromLatin1(column), QString::fromLatin1(type)});
  for (const auto& [type, code, name] : {std::tuple{"xz", "1", "临时工"}, {"xz", "2", "正式工"}, {"gz", "1", "二级"}, {"gz", "2", "三级"}})
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(type), QString::fromLatin1(code), QString::fromUtf8(name)});
  auto f = page(1);
  f->ComBm->setCurrentIndex(f->ComBm->findText(QStringLiteral("财务部")));
  f->ComBm_Click();  // adding: no offer
  ASSERT_EQ(f->cboRz->count(), 1);
  f->cboRz->setCurrentIndex(0);
  f->cboRz_Click();
  EXPECT_EQ(f->Comxz->currentText() + f->ComGz->currentText(), QStringLiteral("正式工三级"));
  f->show();
  QApplication::setActiveWindow(f.get());
  for (QComboBox* box : {f->cboRz, f->CobFunit}) {
    box->setFocus();
    box->setEditText(QString(20, QChar(0x4E2D)));
    f->Text2[0]->setFocus();
    EXPECT_EQ(box->currentText(), QString(15, QChar(0x4E2D)));
  }
  f->hide();
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(Basic, BranchChangeOffersItsOwnOrder) {
  staff("0001", "张三");
  rs().curStaffCode = QStringLiteral("0001");
  rs().curStaffName = QStringLiteral("张三");
  auto f = page(2);
  ui_.answer(ui::vbYes);
  ui_.onModal<frmRs_PersonAssignOk>([](frmRs_PersonAssignOk& o) {
    EXPECT_EQ(o.cboOldUnit->currentText() + u'>' + o.cboNewUnit->currentText(), QStringLiteral("总公司>分公司"));
    EXPECT_EQ(o.cboOldDept->currentText() + u'>' + o.cboNewDept->currentText(), QStringLiteral("办公室>办公室"));
    EXPECT_EQ(o.Text1[5]->text(), QStringLiteral("文员"));
    o.cmdCancel_Click();
  });
  f->CobFunit->setEditText(QStringLiteral("分公司"));
  f->CobFunit_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("真的要调动此人到别的分公司吗?"));
  // After the first save press no order is offered any more.
  ui_.answer(ui::vbOK);
  f->Text2[1]->clear();
  f->cmdOK_Click();
  f->CobFunit->setEditText(QStringLiteral("三分公司"));
  f->CobFunit_Click();
  EXPECT_EQ(ui_.shown().size(), 2u);
}

// A set whose tRsBasic columns stand in another order is read and written by name.
TEST_P(Basic, ColumnsInAnotherOrderAreStillRight) {
  db::TableDecl basic = zk_Rs_Ocx::tables().front();
  std::reverse(basic.columns.begin(), basic.columns.end());
  conn().execute(QStringLiteral("DROP TABLE tRsBasic"));
  db::ensureTable(conn(), basic);
  auto f = page(1);
  f->Text2[0]->setText(QStringLiteral("0001"));
  f->Text2[1]->setText(QStringLiteral("张三"));
  f->Text2[4]->setText(QStringLiteral("汉"));
  f->Text2[25]->setText(QStringLiteral("2024-01-01"));
  ui_.answer(ui::vbOK);
  f->cmdOK_Click();
  EXPECT_EQ(scalar(QStringLiteral("SELECT fName || fMz || fSpday FROM tRsBasic")), QStringLiteral("张三汉2024-01-01"));
  rs().curStaffCode = QStringLiteral("0001");
  auto again = page(2);
  EXPECT_EQ(again->Text2[4]->text() + again->Text2[50]->text(), QStringLiteral("汉"));
}

TEST_P(Basic, PhotoBytesRoundTripAndBadFilesAreRefused) {
  staff("0001", "张三");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // A PNG with a 2 MB tail is still a picture, and its bytes come back unchanged.
  QByteArray tail(2 * 1024 * 1024, '\0');
  for (qsizetype i = 0; i < tail.size(); ++i) tail[i] = char(QRandomGenerator::global()->bounded(256));
  png += tail;
  const auto write = [this](const char* name, const QByteArray& bytes) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  };
  const QString photo = write("p.png", png);
  rs().curStaffCode = QStringLiteral("0001");
  {
    auto f = page(2);
    for (const char* bad : {"empty.bmp", "meta.wmf"}) {
      ui_.answerFile(write(bad, QByteArray(bad[0] == 'e' ? "" : "\xD7\xCD\xC6\x9A junk")));
      ui_.answer(ui::vbOK);
      f->mnuPicEdit_Click();
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("照片文件格式错误 !   "));
    }
    ui_.answerFile(photo);
    f->mnuPicEdit_Click();
    // The dialog offers the picture types the page reads.
    const QStringList offered = ui::qtNameFilters(ui_.lastFileRequest().filter);
    ASSERT_FALSE(offered.isEmpty());
    for (const char* type : {"*.jpg", "*.png", "*.bmp"})
      EXPECT_TRUE(offered.front().contains(QString::fromLatin1(type))) << offered.front().toStdString();
    QFile::remove(photo);  // the save does not read the file again
    f->Text2[25]->setText(QStringLiteral("2024-01-01"));
    ui_.answer(ui::vbOK);
    f->cmdOK_Click();
  }
  EXPECT_EQ(readBasicPhoto(conn(), QStringLiteral("0001")), png);
  auto again = page(2);
  EXPECT_EQ(again->shownPhoto(), png);
  EXPECT_FALSE(again->Image1->pixmap().isNull());
}

TEST_P(Basic, CaptionEditingOfLabelsAndGridHeaders) {
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, "
                                "FEnabled) VALUES ('tRsFamily', 'fNy', 3, '年龄', '年齡', 1)"));
  EXPECT_EQ(basicLabelField(48, nullptr, QStringLiteral("tRsBasic"), 3), QStringLiteral("neckline"));
  EXPECT_EQ(basicLabelField(10, nullptr, QStringLiteral("tRsBasic_P"), 3), QString());
  grid::Grid grid;
  grid.setMaxCols(5);
  grid.setMaxRows(1);
  grid.SetText(3, 0, QStringLiteral("年龄"));
  EXPECT_FALSE(editColumnCaption(0, 3, 0, grid, QStringLiteral("tRsFamily")));  // browsing
  EXPECT_FALSE(editColumnCaption(2, 3, 1, grid, QStringLiteral("tRsFamily")));  // a data cell
  // A header without a column opens nothing, though a row with an empty caption exists.
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldName_0) "
                                "VALUES ('tRsResult', 'fOther', 9, '')"));
  EXPECT_FALSE(editColumnCaption(2, 3, 0, grid, QStringLiteral("tRsResult")));
  ui_.onModal<shared::frmRs_RptSet>([](shared::frmRs_RptSet& w) {
    EXPECT_FALSE(w.txtItemNo->isVisibleTo(&w));
    w.TxtName->setText(QStringLiteral("岁数"));
    w.CmdOk_Click();
  });
  EXPECT_TRUE(editColumnCaption(2, 3, 0, grid, QStringLiteral("TRSFAMILY")));
  EXPECT_EQ(grid.GetText(3, 0), QStringLiteral("岁数"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT FieldName_0 FROM RptListDetail WHERE FieldName = 'fNy'")), QStringLiteral("岁数"));
  // A column without a dictionary row: nothing comes back, the header and label stay.
  grid.SetText(5, 0, QStringLiteral("政治面貌"));
  ui_.onModal<shared::frmRs_RptSet>([](shared::frmRs_RptSet& w) {
    EXPECT_FALSE(w.CmdOk->isEnabled());
    w.CmdCancel_Click();
  });
  EXPECT_FALSE(editColumnCaption(2, 5, 0, grid, QStringLiteral("tRsFamily")));
  EXPECT_EQ(grid.GetText(5, 0), QStringLiteral("政治面貌"));
  auto f = page(2);
  ui_.onModal<shared::frmRs_RptSet>([](shared::frmRs_RptSet& w) { w.CmdCancel_Click(); });
  f->Label2_RightClick(0);
  EXPECT_EQ(f->Label2[0]->text(), QStringLiteral("员工编号"));
}

TEST_P(Basic, CaptionWindowLimitsLocksAndCancel) {
  ui_.onModal<shared::frmRs_RptSet>([this](shared::frmRs_RptSet& w) {
    EXPECT_FALSE(w.txtItemNo->isEnabled());  // FEnabled 0
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_TRUE(w.TxtName->isEnabled());
    // 15 Chinese characters fit, a 16th is refused, however the text comes in.
    testing::expectLimitHolds(ui_, {w.TxtName, QString(16, QChar(0x4E2D)), QString(15, QChar(0x4E2D)), true,
                                    QString(15, QChar(0x4E2D))},
                              getResText(144));
    QApplication::setActiveWindow(&w);
    w.TxtName->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.TxtName);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.TxtName, &enter);  // Enter moves on, past the locked type box
    EXPECT_EQ(QApplication::focusWidget(), w.CmdOk);
    ui_.answer(ui::vbNo);  // what was typed is dropped
    w.CmdCancel_Click();
  });
  auto f = page(2);
  EXPECT_EQ(basicLabelField(4, f->Label2[4], QStringLiteral("tRsBasic"), 1), QStringLiteral("0"));
  EXPECT_EQ(f->Label2[4]->text(), QStringLiteral("民族名"));
  EXPECT_EQ(rs().pickedName, QStringLiteral("民族名"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT FieldName_0 || FieldBriefType FROM RptListDetail WHERE FieldName = 'fMz'")),
            QStringLiteral("民族名mz"));
}

ZK_ON_BOTH_ENGINES(Basic);

}  // namespace
}  // namespace zk_Rs_Ocx::test
