#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/Captions.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

bool digits(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

struct Box {
  QLineEdit box;
  int messages = 0;
  Box(int maxBytes, bool numeric, const QString& text = {}) {
    box.setText(text);
    ui::limitBytes(&box, {maxBytes, numeric, digits, [this] { ++messages; }});
  }
};

bool pastes(testing::TextWay w) { return w != testing::TextWay::Keys && w != testing::TextWay::InputMethod; }

TEST(ByteLimit, EveryWayInHoldsTheLimit) {
  testing::ensureApplication();
  struct Case {
    int max;
    bool numeric;
    QString start, put;
    QString typedGives;  // keys and input method: each character on its own
    bool pasteFits;
  } cases[] = {
      {10, false, "", "12345678901", "1234567890", false},  // one byte over
      {10, false, "", "1234567890", "1234567890", true},    // exactly full
      {10, false, "123456789", "中", "123456789", false},   // a two-byte character with one byte left
      {10, false, "12345678", "中", "12345678中", true},
      {12, false, "", "张三李四王五赵", "张三李四王五", false},  // 14 bytes into 12
      {8, true, "", "1ABC", "1", false},                        // numeric box
      {8, true, "", "123456789012345678901", "12345678", false},
      {8, true, "12", "34", "1234", true},
      {0, true, "", "1ABC", "1ABC", true},  // no limit: nothing is checked
  };
  for (const Case& c : cases) {
    for (testing::TextWay way : testing::textWays()) {
      SCOPED_TRACE(std::string(testing::wayName(way)) + " " + c.put.toStdString() + " into " + c.start.toStdString());
      Box b(c.max, c.numeric, c.start);
      b.box.setCursorPosition(int(b.box.text().size()));
      testing::putText(&b.box, way, c.put);
      QCoreApplication::processEvents();  // a message the box's own edit queues comes now
      if (pastes(way)) {
        EXPECT_EQ(b.box.text(), c.pasteFits ? c.start + c.put : c.start);
        // Only a text too long for the box is told; one that is no number is refused silently.
        const bool tooLong = c.max > 0 && !c.pasteFits && !(c.numeric && !digits(c.start + c.put) &&
                                                             c.start.size() + c.put.size() <= c.max);
        EXPECT_EQ(b.messages, tooLong ? 1 : 0);
      } else {
        EXPECT_EQ(b.box.text(), c.typedGives);
        EXPECT_EQ(b.messages, 0);
      }
    }
  }
}

TEST(ByteLimit, PasteReplacesTheSelectionByItsBytes) {
  testing::ensureApplication();
  // 8 bytes held, two Chinese characters selected: 8 - 4 + 6 = 10 fits, 7 bytes do not.
  for (testing::TextWay way : {testing::TextWay::KeyPaste, testing::TextWay::MenuPaste}) {
    Box b(10, false, QStringLiteral("ab中文cd"));
    b.box.setSelection(2, 2);
    testing::putText(&b.box, way, QStringLiteral("123456"));
    EXPECT_EQ(b.box.text(), QStringLiteral("ab123456cd"));
    Box c(10, false, QStringLiteral("ab中文cd"));
    c.box.setSelection(2, 2);
    testing::putText(&c.box, way, QStringLiteral("1234567"));
    EXPECT_EQ(c.box.text(), QStringLiteral("ab中文cd"));
    EXPECT_EQ(c.messages, 1);
  }
}

TEST(ByteLimit, RemovingIsNeverRefusedAndTheBoxUndoesAnyOtherWayOver) {
  testing::ensureApplication();
  Box n(8, true, QStringLiteral("-5"));
  n.box.setCursorPosition(2);
  QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(&n.box, &bs);
  EXPECT_EQ(n.box.text(), QStringLiteral("-"));

  // A way the filter does not see goes through the box's own edit, which undoes it.
  Box b(4, false, QStringLiteral("ab"));
  b.box.end(false);
  b.box.insert(QStringLiteral("cde"));
  EXPECT_EQ(b.box.text(), QStringLiteral("ab"));
  QCoreApplication::processEvents();
  EXPECT_EQ(b.messages, 1);
  b.box.insert(QStringLiteral("cd"));
  EXPECT_EQ(b.box.text(), QStringLiteral("abcd"));

  // A longer text put in by the program stays, without a message, but nothing more gets
  // in by hand.
  b.box.setText(QStringLiteral("abcdef"));
  QCoreApplication::processEvents();
  EXPECT_EQ(b.messages, 1);
  EXPECT_TRUE(b.box.hasAcceptableInput());
  testing::putText(&b.box, testing::TextWay::Keys, QStringLiteral("g"));
  testing::putText(&b.box, testing::TextWay::MenuPaste, QStringLiteral("g"));
  EXPECT_EQ(b.box.text(), QStringLiteral("abcdef"));
  EXPECT_FALSE(ui::withinLimit(b.box.text(), 4));
}

bool decimal(const QString& t) { return t.count(u'.') <= 1 && digits(QString(t).remove(u'.') + u'0'); }

TEST(ByteLimit, TypedPointMovesThePointWhereTheRulesSaySo) {
  testing::ensureApplication();
  struct Case {
    QString text;
    int selStart, selLen;
    int max;
    QString gives;
  } cases[] = {
      {"12.5", 3, 0, 8, "12.5"},  // right after the point: it stays
      {"12.5", 4, 0, 8, "125."},  // at the end
      {"12.5", 1, 0, 8, "1.25"},  // before the old point
      {"12.5", 0, 2, 8, ".5"},    // the selection is replaced as by any key
      {"12.5", 2, 2, 8, "12."},   // a selection holding the point: nothing to move
      {"12.5", 4, 0, 4, "12.5"},  // a full box takes no key, though the length would stay
  };
  for (testing::TextWay way : {testing::TextWay::Keys, testing::TextWay::InputMethod}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(testing::wayName(way)) + " into " + c.text.toStdString() + " at " +
                   std::to_string(c.selStart) + "+" + std::to_string(c.selLen) + " max " + std::to_string(c.max));
      QLineEdit box;
      box.setText(c.text);
      ui::ByteLimitRules rules{c.max, true, decimal, {}};
      rules.pointMoves = true;
      ui::limitBytes(&box, rules);
      box.setSelection(c.selStart, c.selLen);
      if (c.selLen == 0) box.setCursorPosition(c.selStart);
      testing::putText(&box, way, QStringLiteral("."));
      EXPECT_EQ(box.text(), c.gives);
    }
  }
  // Without the rule a second point is no number; a pasted point never moves one.
  for (bool moves : {false, true}) {
    for (testing::TextWay way : testing::textWays()) {
      if (moves && !pastes(way)) continue;
      SCOPED_TRACE(std::string(testing::wayName(way)) + (moves ? " moving" : " not moving"));
      QLineEdit box;
      box.setText(QStringLiteral("12.5"));
      ui::ByteLimitRules rules{8, true, decimal, {}};
      rules.pointMoves = moves;
      ui::limitBytes(&box, rules);
      box.setCursorPosition(4);
      testing::putText(&box, way, QStringLiteral("."));
      EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    }
  }
}

// A box being destroyed still sends its own and its viewport's events through the filter,
// which must not touch it by then (seen by the sanitizers). Shown, with the focus, and
// deleted alone or with its window.
TEST(ByteLimit, ALimitedBoxGoesWithoutItsFilterTouchingIt) {
  testing::ensureApplication();
  for (bool withWindow : {false, true}) {
    auto* window = new QWidget;
    auto* memo = new QPlainTextEdit(window);
    auto* line = new QLineEdit(window);
    ui::ByteLimitRules rules;
    rules.maxBytes = 8;
    ui::limitBytes(memo, rules);
    ui::limitBytes(line, rules);
    memo->setPlainText(QStringLiteral("张三"));
    line->setText(QStringLiteral("李四"));
    window->show();
    memo->setFocus();
    QCoreApplication::processEvents();
    if (!withWindow) {
      delete memo;
      line->setFocus();
      QCoreApplication::processEvents();
      delete line;
    }
    delete window;
    QCoreApplication::processEvents();
  }
}

TEST(ByteLimit, SaveCheck) {
  EXPECT_TRUE(ui::withinLimit(QStringLiteral("张三李四王五"), 12));
  EXPECT_FALSE(ui::withinLimit(QStringLiteral("张三李四王五a"), 12));
  EXPECT_TRUE(ui::withinLimit(QStringLiteral("anything at all"), 0));
  EXPECT_TRUE(ui::withinLimit(QString(), 8, true, digits));
  EXPECT_FALSE(ui::withinLimit(QStringLiteral("1ABC"), 8, true, digits));
  EXPECT_FALSE(ui::withinLimit(QStringLiteral("123456789"), 8, true, digits));
}

TEST(Captions, PlainCaptionDropsTheAcceleratorMark) {
  const std::pair<const char*, const char*> cases[] = {
      {"新增(&A)", "新增"}, {"存(&S)盘", "存盘"}, {"&File", "File"}, {"A && B", "A & B"}, {"退出>>", "退出>>"}, {"", ""}};
  for (auto [in, out] : cases) EXPECT_EQ(ui::plainCaption(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

}  // namespace
