// The column caption window on both engines, over a small column dictionary.
#include "shared/frmRs_RptSet.h"

#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace db::decl;

class RptSet : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    testing::ensureApplication();
    db::ensureTable(conn(), {"RptListDetail",
                             {text("fTable", 50, true), text("FieldName", 50, true), text("FieldName_0", 50),
                              text("FieldName_1", 50), text("FieldBriefType", 10), number("FEnabled", "0")},
                             {"fTable", "FieldName"},
                             {}});
    row("tVUD_Cp", "fCpCw", "规格", "規格", "fCpCw", 1);
    row("tVUD_Cp", "fCpZy", "产地", "產地", "2010", 0);
    row("tRsBasic", "fCpCw", "别的表", "別的表", "1002", 1);
  }
  void row(const char* table, const char* field, const char* cap0, const char* cap1, const char* type, int enabled) {
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, "
                                  "FieldBriefType, FEnabled) VALUES (?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(table), QString::fromUtf8(field), QString::fromUtf8(cap0),
                    QString::fromUtf8(cap1), QString::fromUtf8(type), enabled});
  }
  // Caption and code-list type of the row, "|"-joined.
  QString stored(const char* table, const char* field) {
    db::Recordset rs = conn().open(
        QStringLiteral("SELECT FieldName_0, FieldName_1, FieldBriefType FROM RptListDetail WHERE fTable = ? AND FieldName = ?"),
        {QString::fromUtf8(table), QString::fromUtf8(field)});
    return rs[0].toString() + u'|' + rs[1].toString() + u'|' + rs[2].toString();
  }
  // A loaded window on the row; table and column as the caller spells them.
  std::unique_ptr<shared::frmRs_RptSet> open(const QString& table, const QString& field, int16_t language = 0,
                                             const QString& modelName = {}, bool itemEnable = false) {
    shared::frmRs_RptSet::Env env;
    env.conn = conn_.get();
    env.language = language;
    env.limitKeys = [](QLineEdit* box, int16_t max) { ui::setByteLimit(box, max); };
    env.pickBriefType = [this] { return picked_; };
    auto w = std::make_unique<shared::frmRs_RptSet>(env);
    w->TabelName = table;
    w->Field = field;
    w->ModelName = modelName;
    w->ItemEnable = itemEnable;
    w->ensureLoaded();
    return w;
  }
  testing::UiDriver ui_;
  QString picked_;
};

TEST_P(RptSet, OkStoresCaptionAndCodeListOfTheRowAndHandsTheCaptionBack) {
  // Names compare without regard to case; the caption of language 1 is the one edited there.
  auto w = open("TVUD_CP", "FCPCW", 1);
  EXPECT_EQ(w->TxtName->text(), QStringLiteral("規格"));
  EXPECT_EQ(w->txtItemNo->text(), QStringLiteral("fCpCw"));
  EXPECT_EQ(ui::byteLimit(w->TxtName), 30);
  EXPECT_EQ(ui::byteLimit(w->txtItemNo), 8);
  w->TxtName->setText(QStringLiteral("O'Brien 規格"));
  picked_ = QStringLiteral("1003");
  w->Command3_Click();
  w->CmdOk_Click();
  EXPECT_FALSE(w->isLoaded());
  EXPECT_EQ(w->pickedName, QStringLiteral("O'Brien 規格"));
  EXPECT_EQ(stored("tVUD_Cp", "fCpCw"), QStringLiteral("规格|O'Brien 規格|1003"));
  EXPECT_EQ(stored("tRsBasic", "fCpCw"), QStringLiteral("别的表|別的表|1002"));
}

TEST_P(RptSet, LockedCodeListHiddenRowEmptyPickAndBlankCaption) {
  auto locked = open("tVUD_Cp", "fCpZy");
  EXPECT_FALSE(locked->txtItemNo->isEnabled());
  EXPECT_FALSE(locked->Command3->isEnabled());
  EXPECT_TRUE(locked->TxtName->isEnabled());
  locked->TxtName->setText(QStringLiteral("   "));
  locked->CmdOk_Click();  // a blank caption is not stored
  EXPECT_TRUE(locked->isLoaded());
  EXPECT_EQ(stored("tVUD_Cp", "fCpZy"), QStringLiteral("产地|產地|2010"));

  // Found by its caption, the code-list row hidden: the code list goes back unchanged.
  auto hidden = open("tVUD_Cp", {}, 0, QStringLiteral("规格"), true);
  EXPECT_TRUE(hidden->txtItemNo->isHidden());
  EXPECT_TRUE(hidden->Command3->isHidden());
  picked_.clear();
  hidden->Command3_Click();  // nothing chosen changes nothing
  EXPECT_EQ(hidden->txtItemNo->text(), QStringLiteral("fCpCw"));
  hidden->TxtName->setText(QStringLiteral("型号"));
  hidden->CmdOk_Click();
  EXPECT_EQ(stored("tVUD_Cp", "fCpCw"), QStringLiteral("型号|規格|fCpCw"));
}

TEST_P(RptSet, CancelHandsBackTheCaptionShownAtOpening) {
  auto w = open("tVUD_Cp", "fCpCw");
  w->TxtName->setText(QStringLiteral("改了"));
  w->CmdCancel_Click();
  EXPECT_EQ(w->pickedName, QStringLiteral("规格"));
  EXPECT_EQ(stored("tVUD_Cp", "fCpCw"), QStringLiteral("规格|規格|fCpCw"));

  auto none = open("tVUD_Cp", "fNoSuch");
  EXPECT_FALSE(none->CmdOk->isEnabled());
  EXPECT_TRUE(none->TxtName->text().isEmpty());
  none->CmdCancel_Click();
  EXPECT_TRUE(none->pickedName.isEmpty());
}

TEST_P(RptSet, FailedUpdateIsToldAndHandsNoCaptionBack) {
  auto w = open("tVUD_Cp", "fCpCw");
  conn().execute(QStringLiteral("DROP TABLE RptListDetail"));
  w->TxtName->setText(QStringLiteral("新"));
  ui_.answer(ui::vbOK);
  w->CmdOk_Click();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("存盘错误!")) << "the engine's text stays out of the box";
  EXPECT_TRUE(w->isLoaded());
  EXPECT_TRUE(w->pickedName.isEmpty());
  w->CmdCancel_Click();
  EXPECT_EQ(w->pickedName, QStringLiteral("规格"));
}

ZK_ON_BOTH_ENGINES(RptSet);

}  // namespace
