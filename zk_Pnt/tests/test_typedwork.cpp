// Typed work in the print library's windows on the demo account set: every window the print
// control's requests open (and the windows the settings window opens) either asks before
// Esc, the close box or its return drops what was typed, asks its own question (the page-row
// designer), or is a preview, a chart or an import that holds nothing typed to keep.
#include "DesTest.h"
#include "PntTest.h"
#include "testing/Screenshot.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "testing/InputRule.h"
#include "testing/TextInput.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/frmPntTabSet.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/zkPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace zk_Pnt::test {
namespace {

class PrintOnDemoSet : public PntTest {
 protected:
  PrintOnDemoSet() {
    path_ = testing::AccountSetFixture::copyDemoSet(dir_);
    EXPECT_FALSE(path_.isEmpty()) << "the demo set is not built";
    state().conn.reset();
    registerControls();
    grid_ = makeGrid(3, 3);
  }
  ~PrintOnDemoSet() override { setReportData(nullptr); }

  // A request as the customer library makes it, by the owner with the design right.
  void request(int type) {
    auto c = com::registry().create(QStringLiteral("zkPrint_ADO.zkPrint"));
    auto* o = dynamic_cast<QObject*>(c.get());
    ASSERT_NE(o, nullptr);
    c->setProp(QStringLiteral("userpath"), path_);
    c->setProp(QStringLiteral("Password"), db::accountSetPassword());
    c->setProp(QStringLiteral("FullName"), QStringLiteral("演示公司"));
    c->setProp(QStringLiteral("myPower1"), 3);
    c->setProp(QStringLiteral("showmode"), 1);
    c->setProp(QStringLiteral("myType"), type);
    if (type == 0) {
      o->setProperty("PFunt", QStringList{});
      o->setProperty("Pgrid", QVariant::fromValue<QObject*>(grid_.get()));
      c->setProp(QStringLiteral("myName"), QStringLiteral("客户列表"));
      c->setProp(QStringLiteral("graphics"), 1);
    } else if (type == 1) {
      c->setProp(QStringLiteral("TableType"), QStringLiteral("cardfiler"));
      c->setProp(QStringLiteral("myName"), QStringLiteral("档案卡"));
      std::shared_ptr<db::Connection> demo;
      ASSERT_EQ(db::openConnection(0, demo, path_, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
      o->setProperty("RecSource", QVariant::fromValue(std::make_shared<db::Recordset>(
                                      demo->open(QStringLiteral("SELECT * FROM cards")))));
    }
    c->Refresh();
  }

  QTemporaryDir dir_;
  QString path_;
  std::unique_ptr<grid::Grid> grid_;
};

void typeKeys(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  testing::putText(box, testing::TextWay::Keys, text);
}

// A page margin of the settings.
void typeMargin(ui::Form& form) { typeKeys(dynamic_cast<FrmPntSet&>(form).TxtLeft, QStringLiteral("1")); }

// A page margin of the format, on the design panel's page tab.
void typeFormatMargin(ui::Form& form) {
  auto& f = dynamic_cast<FrmDesPrev&>(form);
  if (!f.picDesign->isVisible()) QTest::mouseClick(f.cmdDesign, Qt::LeftButton);
  f.SSTab1->setCurrentIndex(1);
  typeKeys(f.txtTopTo, QStringLiteral("1"));
}

TEST_F(PrintOnDemoSet, EveryWindowOfTheControlAsksBeforeTypedWorkIsDroppedOrHoldsNone) {
  // The windows that store what is typed, and how a clerk starts typing there.
  const QMap<QString, std::function<void(ui::Form&)>> editing = {
      {QStringLiteral("zk_Pnt::FrmPntSet"), typeMargin},
      {QStringLiteral("zk_Pnt::FrmDesPrev"), typeFormatMargin},
  };
  // Previews, the chart and the import hold nothing typed to keep.
  const QStringList holdsNone = {QStringLiteral("zk_Pnt::FrmPntPrev"), QStringLiteral("zk_Pnt::frmDesGraph"),
                                 QStringLiteral("zk_Pnt::FrmRptLoad")};
  QStringList checked;
  // Grid print (0), designed report (1), the import of formats (100).
  for (const int type : {0, 1, 100}) {
    SCOPED_TRACE(type);
    for (const bool typed : {false, true}) {
      QString opened;
      ui_.onModal<ui::Form>([&](ui::Form& f) {
        opened = QString::fromLatin1(f.metaObject()->className());
        if (!editing.contains(opened)) return;
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(f.tracksInput());
        if (!typed) {
          testing::expectClosesAtOnce(ui_, f);
          return;
        }
        testing::expectTypedIsAsked(ui_, f, editing[opened]);
        checked << opened;
      });
      request(type);
      ASSERT_FALSE(opened.isEmpty()) << "the request opens its window";
      if (!editing.contains(opened))
        EXPECT_TRUE(holdsNone.contains(opened))
            << opened.toStdString() << ": a window neither checked for typed work nor listed as holding none";
    }
  }
  checked.sort();
  EXPECT_EQ(checked, QStringList(editing.keys()));

  // The settings window's own windows: the preview, the page-row designer, the chart.
  QStringList own;
  ui_.onModal<FrmPntSet>([&](FrmPntSet& f) {
    for (QPushButton* b : {f.cmdPreview, f.cmdDesign, f.cmdGraph}) {
      ui_.onModal<ui::Form>([&](ui::Form& w) {
        const QString name = QString::fromLatin1(w.metaObject()->className());
        own << name;
        if (auto* d = dynamic_cast<FrmPntTabSet*>(&w)) {
          // Lines typed: Esc and the close box ask the designer's own question.
          QApplication::setActiveWindow(d);
          d->Grid1->SetActiveCell(1, 1);
          d->Grid1->view()->setFocus();
          QTest::keyClick(QApplication::focusWidget(), '1');
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          ASSERT_TRUE(d->changed);
          ui_.answer(ui::vbCancel);
          QTest::keyClick(d, Qt::Key_Escape);
          EXPECT_TRUE(ui_.shownTexts().last().endsWith(QStringLiteral("内容已改变,是否存盘?")));
          EXPECT_TRUE(d->isVisible());
          ui_.answer(ui::vbNo);
          EXPECT_TRUE(d->unload(ui::vbFormControlMenu));
          EXPECT_TRUE(ui_.shownTexts().last().endsWith(QStringLiteral("内容已改变,是否存盘?")));
        } else {
          EXPECT_TRUE(holdsNone.contains(name)) << name.toStdString();
        }
      });
      f.SSTab1->setCurrentIndex(b == f.cmdGraph ? 2 : b == f.cmdDesign ? 1 : 0);
      QTest::mouseClick(b, Qt::LeftButton);
    }
  });
  request(0);
  EXPECT_EQ(own, (QStringList{QStringLiteral("zk_Pnt::FrmPntPrev"), QStringLiteral("zk_Pnt::FrmPntTabSet"),
                              QStringLiteral("zk_Pnt::frmDesGraph")}));
}

// 是 stores the settings typed as 存盘 does.
TEST_F(PrintOnDemoSet, TheSettingsYesStoresTheTypedMargin) {
  ui_.onModal<FrmPntSet>([&](FrmPntSet& f) {
    f.TxtLeft->selectAll();
    typeKeys(f.TxtLeft, QStringLiteral("25"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 存盘完毕
    QTest::keyClick(f.TxtLeft, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  });
  request(0);
  std::shared_ptr<db::Connection> demo;
  ASSERT_EQ(db::openConnection(0, demo, path_, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
  EXPECT_EQ(demo->open(QStringLiteral("SELECT fLeft FROM tPntSet WHERE fPrintTask = '客户列表'"))[0].toLong(), 25);
}

// In the designer an item typed is asked about when another item is chosen, from the list
// or on the page; 取消 keeps the item and its entry, 是 stores it as 修改 does. The page
// settings typed are asked about apart, at the close.
TEST_F(DesTest, TheDesignersItemAndPageSettingsAreAskedAboutApart) {
  FrmDesPrev form;
  testing::grabImage(form);
  for (const char* t : {"甲", "乙"}) addTextItem(form, QString::fromUtf8(t));
  ui::showModeless(&form);
  QApplication::setActiveWindow(&form);
  if (!form.picDesign->isVisible()) QTest::mouseClick(form.cmdDesign, Qt::LeftButton);
  form.SSTab1->setCurrentIndex(2);
  const int last = form.cboVarNo->findText(QStringLiteral("乙"), Qt::MatchContains);
  const int other = form.cboVarNo->findText(QStringLiteral("甲"), Qt::MatchContains);
  ASSERT_GT(last, 0);
  ASSERT_GT(other, 0);
  form.cboVarNo->setCurrentIndex(last);
  form.txtCaption->setFocus();
  form.txtCaption->moveCursor(QTextCursor::End);
  testing::putText(form.txtCaption, testing::TextWay::Keys, QStringLiteral("改"));
  ASSERT_TRUE(form.hasUnsavedInput());
  ui_.answer(ui::vbCancel);
  form.cboVarNo->setCurrentIndex(other);
  EXPECT_EQ(form.cboVarNo->currentIndex(), last);
  EXPECT_EQ(form.txtCaption->toPlainText(), QStringLiteral("乙改"));
  ui_.answer(ui::vbYes);  // 是否保存?
  ui_.answer(ui::vbOK);   // 确定: 修改项目 [...] ?
  form.cboVarNo->setCurrentIndex(other);
  EXPECT_EQ(form.cboVarNo->currentIndex(), other);
  EXPECT_FALSE(form.hasUnsavedInput());
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE ftext = '乙改'"))[0].toLong(), 1);

  form.SSTab1->setCurrentIndex(1);
  form.txtLeftTo->selectAll();
  typeKeys(form.txtLeftTo, QStringLiteral("7"));
  form.SSTab1->setCurrentIndex(2);
  form.cboVarNo->setCurrentIndex(last);
  EXPECT_TRUE(form.hasUnsavedInput()) << "another item keeps the page settings typed";
  ui_.answer(ui::vbNo);  // 是否保存?
  EXPECT_TRUE(form.unload(ui::vbFormControlMenu));
  EXPECT_EQ(ui_.shownTexts().count(QStringLiteral("是否保存?")), 3);
}

}  // namespace
}  // namespace zk_Pnt::test
