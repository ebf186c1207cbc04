// Every limited box of the code-table windows holds its limit whatever way text comes in
// (typed, input method, pastes, drop), and each window checks again when it saves.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/AccountSetFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/Captions.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmBrief1.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/frmCity.h"
#include "zk_Brief/frmTableSet.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using zk_Brief::frmBrief1;
using zk_Brief::frmBrief2;
using zk_Brief::frmCity;
using zk_Brief::frmTableSet;

const QString kTooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");

struct LimitCase {
  QLineEdit* box;
  QString over;        // does not fit, by any way
  QString typedKeeps;  // what typing it character by character leaves
  bool told;           // a paste or drop of it gets text 64 (too long rather than no number)
  QString fits;
};

bool typedWay(testing::TextWay w) { return w == testing::TextWay::Keys || w == testing::TextWay::InputMethod; }

void expectLimitHolds(testing::UiDriver& ui, const LimitCase& c) {
  ASSERT_TRUE(c.box->isEnabled() && !c.box->isReadOnly()) << c.box->objectName().toStdString();
  for (testing::TextWay way : testing::textWays()) {
    SCOPED_TRACE(std::string(testing::wayName(way)) + " of " + c.over.toStdString());
    const size_t before = ui.shown().size();
    const bool tell = !typedWay(way) && c.told;
    if (tell) ui.answer(ui::vbOK);
    c.box->clear();
    testing::putText(c.box, way, c.over);
    EXPECT_EQ(c.box->text(), typedWay(way) ? c.typedKeeps : QString());
    ASSERT_EQ(ui.shown().size(), before + (tell ? 1 : 0));
    if (tell) {
      EXPECT_EQ(ui.shown().back().text, kTooSmall);
    }
    c.box->clear();
    testing::putText(c.box, way, c.fits);
    EXPECT_EQ(c.box->text(), c.fits);
  }
}

class CodeTableLimits : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    conn().execute("delete from Brief");
    conn().execute("delete from BriefDetail");
    conn().execute("delete from RptListDetail");
    conn().execute("insert into Brief (BriefType, BriefTypeName, BriefEnabled) values ('1002', '职务', 0)");
    conn().execute(
        "insert into RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldType, FieldDataType, "
        "FieldDataLength, FieldDataDeci, FieldGridWidth, FieldHAlign) values "
        "('tList', 'fAmount', 3, '金额', 0, 2, 8, 2, 12, 1)");
    zk_Brief::record() = zk_Brief::BriefRecord{};
    control_.setMyDataPath(accountSet_.path());
    control_.setPassword(db::accountSetPassword());
    control_.setUserName("张三");
  }
  void TearDown() override { zk_Brief::record() = zk_Brief::BriefRecord{}; }

  long count(const QString& sql) { return conn().open(sql)[0].toLong(); }

  testing::UiDriver ui_;
  zk_Brief::zkBrief control_;
};

TEST_F(CodeTableLimits, BriefTypesWindow) {
  ui_.onModal<frmBrief1>([this](frmBrief1& f) {
    f.cmdAction_Click(frmBrief1::Add);
    expectLimitHolds(ui_, {f.txtCode, "1ABC", "1", false, "12345678"});
    expectLimitHolds(ui_, {f.txtCode, "123456789012345678901", "12345678", true, "87654321"});
    expectLimitHolds(ui_, {f.txtName, "一二三四五六七八九十a", "一二三四五六七八九十", true, "一二三四五六七八九十"});
    // Text the program put in goes around the boxes: the save refuses it.
    for (auto [code, name, message] : {std::tuple{"1ABC", "名", "[项目号]输入有误。"},
                                       std::tuple{"77", "一二三四五六七八九十a", "[项目名]输入有误。"},
                                       std::tuple{"77", "   ", "[项目号]/[项目名]不能为空!"}}) {
      f.txtCode->setText(QString::fromUtf8(code));
      f.txtName->setText(QString::fromUtf8(name));
      ui_.answer(ui::vbOK);
      f.cmdOK_Click();
      EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(message)) << code << " " << name;
    }
    ui_.answer(ui::vbNo);  // 是否保存?
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  control_.setAction(1);
  EXPECT_EQ(count("select count(*) from Brief"), 1) << "the box's own length keeps a code to 8 characters";
}

TEST_F(CodeTableLimits, BriefCodesWindow) {
  ui_.onModal<frmBrief2>([this](frmBrief2& f) {
    f.cmdAction_Click(frmBrief2::Add);
    const int nameBytes = zk_Brief::keyLenLimit(f.txtName);
    ASSERT_GT(nameBytes, 0);
    const QString full(nameBytes / 2, u'名');
    expectLimitHolds(ui_, {f.txtCode, "1ABC", "1", false, "12345678"});
    expectLimitHolds(ui_, {f.txtCode, "123456789012", "12345678", true, "001"});
    expectLimitHolds(ui_, {f.txtName, full + "a", full, true, full});
    for (auto [code, name, message] : {std::tuple{"1ABC", QStringLiteral("名"), "[编号]输入有误。"},
                                       std::tuple{"123456789", QStringLiteral("名"), "[编号]输入有误。"},
                                       std::tuple{"77", full + "a", "[摘要名]输入有误。"},
                                       std::tuple{"77", QStringLiteral("  "), "[编号]/[摘要名]不能为空!"}}) {
      f.txtCode->setText(QString::fromUtf8(code));
      f.txtName->setText(name);
      ui_.answer(ui::vbOK);
      f.cmdOK_Click();
      EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(message)) << code;
    }
    ui_.answer(ui::vbNo);  // 是否保存?
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  control_.setMyBriefType("1002");
  control_.setAction(2);
  EXPECT_EQ(count("select count(*) from BriefDetail"), 0);
}

TEST_F(CodeTableLimits, CityWindow) {
  frmCity f;
  f.ensureLoaded();
  f.cmdAction_Click(1);
  EXPECT_EQ(f.lblTitle->text(), "城市信息:[新增]") << "the title shows the caption without its mark";
  expectLimitHolds(ui_, {f.txtCity, "黔西南布依族苗族自治州", "黔西南布依族苗族自治", true, "黔西南州"});
  expectLimitHolds(ui_, {f.txtCode, "1ABC", "1", false, "0755"});
  expectLimitHolds(ui_, {f.txtCode, "12345678901", "1234567890", true, "0755"});
  expectLimitHolds(ui_, {f.txtPost, "5180001ABC", "5180001", false, "518000"});
  expectLimitHolds(ui_, {f.txtCityCode, "SZXABCD", "SZXABC", true, "SZX"});
  expectLimitHolds(ui_, {f.txtShortName, "深圳特区简称", "深圳特区简", true, "深圳"});
  expectLimitHolds(ui_, {f.txtCity_Eng, QString(51, u'x'), QString(50, u'x'), true, "Shenzhen"});

  f.txtProv->setText("广东");
  for (auto [box, text, message] :
       {std::tuple{f.txtCity, "黔西南布依族苗族自治州", "[城市]输入有误。"}, std::tuple{f.txtCode, "1ABC", "[电话区号]输入有误。"},
        std::tuple{f.txtPost, "12345678901", "[邮编]输入有误。"}}) {
    f.txtCity->setText("深圳");
    f.txtCode->clear();
    f.txtPost->clear();
    box->setText(QString::fromUtf8(text));
    ui_.answer(ui::vbOK);
    f.cmdOk_Click();
    EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(message));
  }
  EXPECT_EQ(count("select count(*) from city where cityName <> '深圳' and province = '广东'"), 0);
  EXPECT_EQ(count("select count(*) from city where cityName = '深圳'"), 0);
}

TEST_F(CodeTableLimits, ColumnSettingsWindow) {
  control_.setMyTable("tList");
  control_.setMyField("fAmount");
  control_.setPassOK(1);
  ui_.onModal<frmTableSet>([this](frmTableSet& f) {
    expectLimitHolds(ui_, {f.txtSerialID, "1A", "1", false, "12"});
    expectLimitHolds(ui_, {f.txtSerialID, "1234", "123", true, "123"});
    expectLimitHolds(ui_, {f.txtWidth, "12345", "123", true, "20"});
    expectLimitHolds(ui_, {f.txtDeci, "123", "12", true, "4"});
    f.txtSerialID->setText("1234");
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_EQ(ui_.shown().back().text, "[序号]输入有误。");
    ui_.answer(ui::vbNo);  // 是否保存上述表栏设置 ?
    f.cmdQuit_Click();
  });
  control_.setAction(0);
  EXPECT_EQ(conn().open("select FieldID from RptListDetail where FieldName = 'fAmount'")[0].toLong(), 3);
}

}  // namespace
