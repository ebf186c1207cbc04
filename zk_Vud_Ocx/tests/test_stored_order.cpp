// Reads whose first row decides something give the same row on both engines, also after a
// row was changed (PostgreSQL then moves it to the end of its table).
#include "VudSetTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "grid/Grid.h"
#include "zk_Vud_Ocx/mdlVudJh.h"
#include "zk_Vud_Ocx/mdlVudList.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

namespace zk_Vud_Ocx::test {
namespace {

class StoredOrder : public VudSetTest {};

// A caption two functions share finds the first of them in the function tree.
TEST_P(StoredOrder, ASharedCaptionFindsTheFirstFunctionOfTheTree) {
  conn().execute("CREATE TABLE tSysFunc (myID VARCHAR(20) PRIMARY KEY, model_name VARCHAR(30), model_name_0 VARCHAR(30),"
                 " model_name_1 VARCHAR(30), noUse_ INTEGER, SerialNo INTEGER, SecondPass INTEGER, Password VARCHAR(20))");
  conn().execute("INSERT INTO tSysFunc VALUES ('0401', 'mnuVudCk1', '仓库', '倉庫', 0, 3, 0, ''),"
                 " ('0402', 'mnuVudCk2', '仓库', '倉庫', 0, 7, 0, '')");
  conn().execute("UPDATE tSysFunc SET myID = '9' WHERE myID = '0401'");
  conn().execute("UPDATE tSysFunc SET myID = '0401' WHERE myID = '9'");
  QString name = QStringLiteral("仓库"), caption, password;
  EXPECT_EQ(getFuncSerial(name, caption, password), 3);
  EXPECT_EQ(name, "mnuVudCk1");
}

// Purchase orders from the plan are in the first base currency by code.
TEST_P(StoredOrder, PurchaseOrdersTakeTheFirstBaseCurrencyByCode) {
  conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(10) PRIMARY KEY, MoneyType INTEGER, MoneyRate DOUBLE PRECISION)");
  conn().execute("INSERT INTO Moneys VALUES ('RMB', 1, 1), ('USD', 0, 8), ('CNY', 1, 1)");
  conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetAutoNo, fSetNoUse_) VALUES (1, 23, 'CGXXX', 0)");
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpUnit, fCpPrice0, fKhID, fKhName)"
                 " VALUES (1, 'A1', '螺丝', '个', 2, 7, '甲')");
  vud().UserName = "张三";
  QString error;
  ASSERT_EQ(writePurchaseOrders({{1, 1, 7, 10, 2, 20}}, QDate(2004, 3, 9), &error), 1) << error.toStdString();
  db::Recordset rs = conn().open("SELECT fInvHb FROM tVUD_CkHt01");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs[0].toString(), "CNY");
}

// List columns that share a place in the column dictionary come by their name.
TEST_P(StoredOrder, ListColumnsSharingAPlaceComeByName) {
  testing::ensureApplication();
  conn().execute("CREATE TABLE RptListDetail (fTable VARCHAR(50), FieldName VARCHAR(50), FieldName_0 VARCHAR(50),"
                 " FieldID INTEGER, FieldSelected INTEGER, FieldGridWidth INTEGER, FieldDataType INTEGER,"
                 " FieldDataDeci INTEGER, FieldHAlign INTEGER, PRIMARY KEY (fTable, FieldName))");
  conn().execute("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldID, FieldSelected) VALUES"
                 " ('tVUD_X', 'fName', '名称', 1, 1), ('tVUD_X', 'fCode', '编号', 1, 1), ('tVUD_X', 'fAge', '年龄', 1, 1)");
  conn().execute("UPDATE RptListDetail SET FieldName = 'x' WHERE FieldName = 'fAge'");
  conn().execute("UPDATE RptListDetail SET FieldName = 'fAge' WHERE FieldName = 'x'");
  grid::Grid g;
  setGridColumns(QStringLiteral("tVUD_X"), g, 1);
  EXPECT_EQ(QStringList({g.GetText(1, 0), g.GetText(2, 0), g.GetText(3, 0)}), QStringList({"年龄", "编号", "名称"}));
}

ZK_ON_BOTH_ENGINES(StoredOrder);

}  // namespace
}  // namespace zk_Vud_Ocx::test
