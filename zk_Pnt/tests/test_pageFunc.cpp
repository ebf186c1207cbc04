// Page functions: fixed keys, widths by bytes, caller functions and braces.
#include "zk_Pnt/mdlPageFunc.h"

#include "PntTest.h"
#include "zk_Pnt/zkPrint.h"

#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

class PageFunc : public ::testing::Test {
 protected:
  PageFunc() {
    clearState();
    setPageClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); });
    PntState& s = state();
    s.FullName = QStringLiteral("新世纪商贸有限公司");   // 9 characters, 18 bytes
    s.myName = QStringLiteral("客户列表");
    s.UserName = QStringLiteral("张三");
    s.layout.currentPage = 2;
    s.layout.pageCount = 5;
  }
  ~PageFunc() override {
    setPageClock({});
    clearState();
  }
};

TEST_F(PageFunc, FixedKeysGiveTheRequestsValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"{公司名}", "新世纪商贸有限公司"},
      {"{表单名}", "客户列表"},
      {"{操作员}", "张三"},
      {"{页码}", "第2/5页"},
      {"{当前日期}", "2024年3月5日"},
      {"{当前时间}", "09:07:03"},
      {"{当前日期,14}", "2024年03月05日"},
      {"{当前时间,12}", "09时07分03秒"},
      {"{空行}", ""},
      {"{页码,10}", "第2/5页   "},
      {"制表:{操作员} {页码}", "制表:张三 第2/5页"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(expandPageText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(PageFunc, AWidthPadsShortValuesAndCutsLongOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"{公司名,20}", "新世纪商贸有限公司  "},
      {"{公司名,10}", "新世纪商贸"},
      {"{公司名,11}", "新世纪商贸"},     // a character is never split
      {"{公司名,-20}", "新世纪商贸有限公司  "},
      {"{公司名,0}", "新世纪商贸有限公司"},
      {"{公司名,宽}", "公司名,宽"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(expandPageText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(PageFunc, CallerFunctionsMatchByKeyTheFirstPairWinning) {
  zkPrint control;
  control.setPFunt({QStringLiteral("部门\tdept"), QStringLiteral("销售部"), QStringLiteral("dept"),
                    QStringLiteral("第二个"), QStringLiteral("期间"), QStringLiteral("2024.03")});
  const std::pair<const char*, const char*> cases[] = {
      {"{dept}", "销售部"},
      {"{部门}", "部门"},
      {"{dept,10}", "销售部    "},
      {"{dept,-10}", "销售部    "},
      {"{dept,4}", "销售"},
      {"{dept,abc}", "dept,abc"},
      {"{期间}", "2024.03"},
      {"{未知}", "未知"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(expandPageText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(PageFunc, UnmatchedBracesStayAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"{}", ""},
      {"a}b{公司名}", "a}b新世纪商贸有限公司"},
      {"前{公司名", "前{公司名"},
      {"{{logo.bmp}}", "{logo.bmp}"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(expandPageText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(PageFunc, TraditionalLanguageStillKnowsTheSharedKeys) {
  state().Language = 1;
  EXPECT_EQ(expandPageText(QStringLiteral("{公司名}{空行}")), state().FullName);
  EXPECT_EQ(expandPageText(QStringLiteral("{操作员}")), QStringLiteral("操作员"));
  EXPECT_EQ(expandPageText(QStringLiteral("{操作員}")), QStringLiteral("张三"));
}

}  // namespace
}  // namespace zk_Pnt::test
