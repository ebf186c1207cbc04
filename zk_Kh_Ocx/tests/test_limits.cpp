// Every limited box of the customer windows holds its limit whatever way text comes in
// (typed, input method, Ctrl+V, the right-click menu's Paste, drop); a paste or drop too
// long for the box is refused whole with text 144.
#include "KhTest.h"

#include "testing/TextInput.h"
#include "ui/ByteLimit.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmKh.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace zk_Kh_Ocx::test {

const QString kTooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");

struct LimitCase {
  QLineEdit* box;
  QString over;        // fits by no way
  QString typedKeeps;  // what typing it character by character leaves
  bool told;           // a paste or drop of it gets text 144 (too long rather than no number)
  QString fits;
};

inline void expectLimitHolds(testing::UiDriver& ui, const LimitCase& c) {
  ASSERT_TRUE(c.box->isEnabled() && !c.box->isReadOnly()) << c.box->objectName().toStdString();
  for (testing::TextWay way : testing::textWays()) {
    SCOPED_TRACE(std::string(testing::wayName(way)) + " of " + c.over.toStdString());
    const bool typed = way == testing::TextWay::Keys || way == testing::TextWay::InputMethod;
    const bool tell = !typed && c.told;
    const size_t before = ui.shown().size();
    if (tell) ui.answer(ui::vbOK);
    c.box->clear();
    testing::putText(c.box, way, c.over);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.box->text(), typed ? c.typedKeeps : QString());
    ASSERT_EQ(ui.shown().size(), before + (tell ? 1 : 0));
    if (tell) EXPECT_EQ(ui.shown().back().text, kTooSmall);
    c.box->clear();
    testing::putText(c.box, way, c.fits);
    EXPECT_EQ(c.box->text(), c.fits);
  }
}

// Every other limited box of the window: one digit over its limit never gets in.
inline void expectEveryLimitHolds(testing::UiDriver& ui, QWidget& window, const QList<QLineEdit*>& done) {
  int boxes = 0;
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    const int limit = ui::byteLimit(box);
    if (limit <= 0 || limit > 1000 || done.contains(box) || !box->isEnabled() || box->isReadOnly()) continue;
    SCOPED_TRACE(box->objectName().toStdString() + " limit " + std::to_string(limit));
    expectLimitHolds(ui, {box, QString(limit + 1, u'7'), QString(limit, u'7'), true, QString(limit, u'7')});
    ++boxes;
  }
  EXPECT_GT(boxes, 0);
}

namespace {

class KhLimits : public KhTest {};

TEST_F(KhLimits, CardWindow) {
  auto f = std::make_unique<frmKh>();
  f->setCardState(0);
  f->cmdAction_Click(1);
  const QString name(10, u'名'), comp(40, u'公');
  const LimitCase cases[] = {
      {f->txtName2, name + "三", name, true, name},  // 22 bytes into 20
      {f->txtName2, QString(13, u'名'), name, true, name},
      {f->txtComp2, QString(43, u'公'), comp, true, comp},
      {f->txtPost2, "777777777777777", "7777777777", true, "518000"},
      {f->txtPost2, "123a", "123", false, "123"},
      {f->txtLevel2, "111中", "111", true, "1234"},
      // The search panel's level and amount.
      {f->txtLevel, "111中", "111", true, "12"},
      {f->txtMoneyA[0], "12345678901", "1234567890", true, "12.5"},
      {f->txtMoneyA[0], "12a", "12", false, "0"},
  };
  QList<QLineEdit*> done;
  for (const LimitCase& c : cases) {
    expectLimitHolds(ui_, c);
    done << c.box;
  }
  expectEveryLimitHolds(ui_, *f, done);
  ui_.answer(ui::vbNo);  // the new card is not kept
  f->cmdCancel_Click();
  f->unload();
}

TEST_F(KhLimits, CardBoxWindow) {
  frmCardBox f;
  f.ensureLoaded();
  f.cmdNew_Click();
  // The box number is a number of three digits at most, whatever the box's own length.
  expectLimitHolds(ui_, {f.txtCardID, "12345678901234567890", "123", true, "12"});
  expectLimitHolds(ui_, {f.txtCardID, "1a", "1", false, "7"});
  expectEveryLimitHolds(ui_, f, {f.txtCardID});
  f.cmdCancel_Click();
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
