// Typed work in the code-table windows on the demo account set: every window the control's
// actions open (and the sub-windows opened from them) either asks before Esc, the close box
// or its return drops what was typed, or is a query that holds nothing typed to keep.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmBrief1.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/frmCity.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/frmSeekColSet.h"
#include "zk_Brief/frmTableSet.h"
#include "zk_Brief/twoLists.h"
#include "zk_Brief/zkBrief.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace zk_Brief;

const QString kTableQuestion = QStringLiteral("是否保存上述表栏设置 ?");

class BriefOnDemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    path_ = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(path_.isEmpty()) << "the demo set is not built";
    record() = BriefRecord{};
    control_.setMyDataPath(path_);
    control_.setPassword(db::accountSetPassword());
    control_.setUserName(QStringLiteral("系统负责人"));
  }
  void TearDown() override { record() = BriefRecord{}; }

  // Sets what a caller sets for the action, then runs it.
  void run(int action, const QString& briefType = {}) {
    control_.setMyTable(QStringLiteral("cards"));
    control_.setMyField(QStringLiteral("Calling"));
    control_.setMyBriefType(briefType);
    control_.setPassOK(1);
    control_.setAction(int16_t(action));
  }
  QString scalar(const QString& sql) { return testing::AccountSetFixture::firstValue(path_, sql); }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  QString path_;
  zkBrief control_;
  testing::UiDriver ui_;
};

void typeKeys(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  testing::putText(box, testing::TextWay::Keys, text);
}

template <class F>
std::function<void(ui::Form&)> addThenType(QPushButton* F::*button, QLineEdit* F::*box) {
  return [button, box](ui::Form& form) {
    auto& f = dynamic_cast<F&>(form);
    QTest::mouseClick(f.*button, Qt::LeftButton);
    typeKeys(f.*box, QStringLiteral("1"));
  };
}

// A line moved to the chosen list by its button.
void chooseALine(ui::Form& form) {
  auto* lists = form.findChild<twoLists*>();
  ASSERT_NE(lists, nullptr);
  ASSERT_GT(lists->List1->count(), 0);
  lists->List1->setCurrentRow(0);
  QTest::mouseClick(lists->cmdSelect, Qt::LeftButton);
}

void typeNewCity(ui::Form& form) {
  auto& f = dynamic_cast<frmCity&>(form);
  QTest::mouseClick(f.cmdAction[1], Qt::LeftButton);
  typeKeys(f.txtCity, QStringLiteral("1"));
}

// The column settings ask their own question, with 是/否/取消.
void expectOwnQuestion(testing::UiDriver& ui, frmTableSet& f) {
  typeKeys(f.Text1, QStringLiteral("1"));
  const auto asked = [&](size_t before) {
    return ui.shown().size() == before + 1 && ui.shown().back().text == kTableQuestion &&
           (ui.shown().back().style & 7) == ui::vbYesNoCancel;
  };
  size_t before = ui.shown().size();
  ui.answer(ui::vbCancel);
  QTest::keyClick(f.Text1, Qt::Key_Escape);
  EXPECT_TRUE(asked(before)) << "Esc asks";
  EXPECT_TRUE(f.isVisible());
  before = ui.shown().size();
  ui.answer(ui::vbCancel);
  EXPECT_FALSE(f.unload(ui::vbFormControlMenu));
  EXPECT_TRUE(asked(before)) << "the close box asks";
  before = ui.shown().size();
  ui.answer(ui::vbNo);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  EXPECT_TRUE(asked(before));
}

TEST_F(BriefOnDemoSet, EveryWindowOfTheControlAsksBeforeTypedWorkIsDroppedOrHoldsNone) {
  using Check = std::function<void(ui::Form&)>;
  // The windows that store what is typed, and how a clerk starts typing there.
  const QMap<QString, Check> editing = {
      {QStringLiteral("zk_Brief::frmBrief1"), addThenType(&frmBrief1::cmdAdd, &frmBrief1::txtCode)},
      {QStringLiteral("zk_Brief::frmBrief2"), addThenType(&frmBrief2::cmdAdd, &frmBrief2::txtCode)},
      {QStringLiteral("zk_Brief::frmCity"), typeNewCity},
      {QStringLiteral("zk_Brief::frmColSet"), chooseALine},
      {QStringLiteral("zk_Brief::frmSeekColSet"), chooseALine},
  };
  // A condition typed is a query, not work to keep.
  const QStringList holdsNone = {QStringLiteral("zk_Brief::frmSeek")};
  // The windows opened from another: the search's field chooser.
  const QMap<QString, std::function<void(ui::Form&)>> subWindows = {
      {QStringLiteral("zk_Brief::frmSeek"),
       [](ui::Form& f) { QTest::mouseClick(dynamic_cast<frmSeek&>(f).cmdColSet, Qt::LeftButton); }},
  };
  // Action and brief type: the codes of all types and of one (the picker).
  const QList<std::pair<int, QString>> actions = {{0, {}}, {1, {}}, {2, QStringLiteral("99999999")},
                                                  {2, QStringLiteral("1002")}, {3, {}}, {4, {}}, {5, {}}};
  QStringList checked;
  const auto checkWindow = [&](const QString& name, const std::function<void()>& open) {
    SCOPED_TRACE(name.toStdString());
    ui_.onModal<ui::Form>([&](ui::Form& f) {
      EXPECT_TRUE(f.tracksInput());
      testing::expectClosesAtOnce(ui_, f);
    });
    open();
    ui_.onModal<ui::Form>([&](ui::Form& f) {
      if (auto* t = dynamic_cast<frmTableSet*>(&f)) expectOwnQuestion(ui_, *t);
      else testing::expectTypedIsAsked(ui_, f, editing[name]);
    });
    open();
    checked << name;
  };
  for (const auto& item : actions) {
    const auto action = item.first;
    const auto type = item.second;
    SCOPED_TRACE(action);
    QString opened;
    ui_.onModal<ui::Form>([&](ui::Form& f) {
      opened = QString::fromLatin1(f.metaObject()->className());
      const auto sub = subWindows.constFind(opened);
      if (sub == subWindows.constEnd()) return;
      ui_.onModal<ui::Form>([&](ui::Form& s) {
        const QString name = QString::fromLatin1(s.metaObject()->className());
        EXPECT_TRUE(editing.contains(name)) << name.toStdString();
        // Checked below, opened from the same window.
        s.unload(ui::vbFormControlMenu);
        checkWindow(name, [&] { (*sub)(f); });
      });
      (*sub)(f);
    });
    run(action, type);
    ASSERT_FALSE(opened.isEmpty()) << "the action opens its window";
    if (opened == QStringLiteral("zk_Brief::frmTableSet")) {
      checkWindow(opened, [&] { run(action, type); });
    } else if (editing.contains(opened)) {
      checkWindow(opened, [&] { run(action, type); });
    } else {
      EXPECT_TRUE(holdsNone.contains(opened))
          << opened.toStdString() << ": a window neither checked for typed work nor listed as holding none";
    }
  }
  EXPECT_EQ(checked.size(), 7) << checked.join(u' ').toStdString();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM city WHERE cityName = '1'")), QStringLiteral("0"));
}

// 是 stores what was typed as the window's own 确定 does; another record picked while one is
// typed asks first, and 取消 keeps the record and the typing.
TEST_F(BriefOnDemoSet, YesStoresWhatWasTypedAndAnotherRecordPickedAsksFirst) {
  ui_.onModal<frmBrief2>([&](frmBrief2& f) {
    const auto pick = [&](const char* key) {
      f.TreeView1->select(QString::fromLatin1(key));
      f.TreeView1_NodeClick(QString::fromLatin1(key));
    };
    pick("C001");
    QTest::mouseClick(f.cmdModify, Qt::LeftButton);
    f.txtName->end(false);
    typeKeys(f.txtName, QStringLiteral("长"));
    ui_.answer(ui::vbCancel);
    pick("C002");
    EXPECT_EQ(f.txtName->text(), QStringLiteral("董事长长"));
    EXPECT_EQ(f.TreeView1->selectedKey(), QStringLiteral("C001"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 确定修改项目 [001 董事长] ?
    ui_.answer(ui::vbOK);   // 项目修改完毕
    QTest::keyClick(f.txtName, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc leaves the change, then the window";
    EXPECT_FALSE(f.cmdOK->isEnabled());
  });
  run(2, QStringLiteral("1002"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = '1002' AND BriefCode = '001'")),
            QStringLiteral("董事长长"));

  const QString caption =
      QStringLiteral("SELECT FieldName_0 FROM RptListDetail WHERE fTable = 'cards' AND FieldName = 'Calling'");
  const QString before = scalar(caption);
  for (const int answer : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(answer);
    ui_.onModal<frmTableSet>([&](frmTableSet& f) {
      f.Text1->end(false);
      typeKeys(f.Text1, QStringLiteral("甲"));
      ui_.answer(answer);  // 是否保存上述表栏设置 ?
      QTest::keyClick(f.Text1, Qt::Key_Escape);
      EXPECT_FALSE(f.isVisible());
    });
    run(0);
    EXPECT_EQ(record().PassOK, answer == ui::vbYes ? 1 : 0);
    EXPECT_EQ(scalar(caption), answer == ui::vbYes ? before + QStringLiteral("甲") : before);
  }

  ui_.onModal<frmCity>([&](frmCity& f) {
    ASSERT_GT(f.vaSpread1->MaxRows(), 1);
    const QString second = f.vaSpread1->GetText(3, 2);
    QTest::mouseClick(f.cmdAction[2], Qt::LeftButton);
    typeKeys(f.txtShortName, QStringLiteral("甲"));
    const QString typed = f.txtShortName->text();
    const auto down = [&] {
      f.vaSpread1->view()->setFocus();
      QTest::keyClick(f.vaSpread1->view(), Qt::Key_Down);
    };
    ui_.answer(ui::vbCancel);
    down();
    EXPECT_EQ(f.vaSpread1->ActiveRow(), 1);
    EXPECT_EQ(f.txtShortName->text(), typed);
    ui_.answer(ui::vbNo);
    down();
    EXPECT_EQ(f.vaSpread1->ActiveRow(), 2);
    EXPECT_EQ(f.txtCity->text(), second);
    EXPECT_FALSE(f.hasUnsavedInput());
  });
  run(4);
}

// A caption typed in the column chooser is asked about when another column is clicked; 是
// stores the caption, and the lines moved stay to be asked about at the close.
TEST_F(BriefOnDemoSet, TheColumnChoosersCaptionAndChoiceAreAskedAboutApart) {
  ui_.onModal<frmColSet>([&](frmColSet& f) {
    QTest::mouseClick(f.chkNameChg, Qt::LeftButton);
    chooseALine(f);
    f.showColumnCaption(f.Lists->List2->item(0)->text());
    const QString column = f.shownColumn();
    f.Text2->selectAll();
    typeKeys(f.Text2, QStringLiteral("新栏名"));
    ui_.answer(ui::vbYes);  // 是否保存?
    f.showColumnCaption(f.Lists->List2->item(1)->text());
    EXPECT_NE(f.shownColumn(), column);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FieldName_0 FROM RptListDetail WHERE fTable = 'cards' AND FieldName = '") +
                     column + u'\''),
              QStringLiteral("新栏名"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.hasUnsavedInput()) << "the line moved is not stored yet";
    ui_.answer(ui::vbNo);
  });
  run(5);
  EXPECT_EQ(record().BriefName, QString()) << "the close box after 否 stored no choice";
  EXPECT_EQ(ui_.shownTexts().count(QStringLiteral("是否保存?")), 2);
}

}  // namespace
