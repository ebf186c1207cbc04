// Text entry of the inventory windows: the key filter by every way in, the number rule,
// column captions and their editing, and the code-table control's requests.
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include "com/Control.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "shared/frmRs_RptSet.h"
#include "testing/EngineFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/Clipboard.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

namespace zk_Vud_Ocx {
namespace {

// Checks byte-limited and numeric text entry, then code-table requests and column captions. The
// key cases call checkKeyLen and insert the text themselves, while later tests attach limitKeys to
// a box and send text in through the testing helpers. FakeBrief records what is put to the
// code-table control and answers once Action is put, so gotoBrief and editFieldCaption are judged
// by the requests they leave behind. The Captions fixture seeds a small RptListDetail dictionary
// that its tests look up and edit. Answers to message boxes and handlers for modal forms are
// registered before the call that opens them.
const QString kTooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");
// Wording expected when limitKeys is given language 1; the calls that pass language 0 expect
// kTooSmall.
const QString kTooSmallTw = QStringLiteral("文本太小,無法容納剪貼板數據.");

// One key press or paste against a box in a known state. Positions count characters, whereas max
// counts bytes, with a Chinese character taking two.
struct KeyCase {
  const char* name;
  const char* text;
  int selStart, selLen;
  int key;  // -1 a double-byte character, 22 a paste of clip
  const char* clip;
  // Zero switches off the number rule as well as the length check, so 'x' enters a numeric box
  // holding "12".
  int max;
  bool numeric;
  bool accepted;
  const char* gives;  // the text once the box has taken an accepted key
};

class KeyLen : public ::testing::TestWithParam<KeyCase> {};

// checkKeyLen works like a key-press handler: it sets key to 0 to refuse, and otherwise leaves the
// insertion to the caller. The test therefore performs the insertion itself, which also shows any
// change checkKeyLen made to the text beforehand.
TEST_P(KeyLen, KeyIsTakenOrRefused) {
  const KeyCase& c = GetParam();
  testing::ensureApplication();
  testing::UiDriver ui;
  QLineEdit box;
  box.setText(QString::fromUtf8(c.text));
  box.setCursorPosition(c.selStart);
  if (c.selLen > 0) box.setSelection(c.selStart, c.selLen);
  const QString clip = QString::fromUtf8(c.clip);
  // The clipboard has to be filled before the check, because key 22 carries no text of its own.
  if (c.key == 22) ui::setClipboardText(clip);
  // Only a paste too long is told; in these cases a refused numeric paste is no number.
  const bool told = c.key == 22 && !c.accepted && !c.numeric;
  // The answer is queued only where a message is due; the later comparison of shown texts also
  // catches a message that should not have appeared.
  if (told) ui.answer(ui::vbOK);
  int16_t key = int16_t(c.key);
  checkKeyLen(&box, key, int16_t(c.max), c.numeric, 0);
  EXPECT_EQ(key != 0, c.accepted);
  EXPECT_EQ(ui.shownTexts(), told ? QStringList{kTooSmall} : QStringList{});
  // A refused key is 0 by now and matches no branch, so the text must still be the original.
  // Control keys such as 8 and 13 insert nothing either, which is why the accepted backspace case
  // still expects "abc".
  if (key == 22) box.insert(clip);
  else if (key == -1) box.insert(QStringLiteral("中"));
  else if (key >= 32) box.insert(QString(QChar(key)));
  EXPECT_EQ(box.text(), QString::fromUtf8(c.gives));
}

// Lengths follow bytes after the selection is taken out: "中文中文" is 8, so 'a' gives 9 and fits,
// while another Chinese character gives 10 and is refused. Pasting "abcde" over two selected
// characters gives 8 - 4 + 5 = 9. A typed point replaces the old one: with the cursor at the end
// of "12.5" the old point goes, leaving "125", and the new one lands after it as "125.". Pasting
// "1.5" after "1.2" would give "1.21.5", which is no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLen,
    ::testing::Values(
        KeyCase{"LetterTakesTheNinthByte", "中文中文", 4, 0, 'a', "", 9, false, true, "中文中文a"},
        KeyCase{"ChineseRefusedWithOneByteLeft", "中文中文", 4, 0, -1, "", 9, false, false, "中文中文"},
        KeyCase{"ChineseReplacesASelectedOne", "中文中文", 1, 1, -1, "", 9, false, true, "中中中文"},
        KeyCase{"FullBoxStillTakesBackspaceAndEnter", "abc", 3, 0, 8, "", 3, true, true, "abc"},
        KeyCase{"EnterPasses", "abc", 3, 0, 13, "", 3, false, true, "abc"},
        KeyCase{"NoLimitChecksNothingNotEvenNumbers", "12", 2, 0, 'x', "", 0, true, true, "12x"},
        KeyCase{"PasteTooLongIsToldAndChangesNothing", "中文中文", 4, 0, 22, "ab", 9, false, false, "中文中文"},
        KeyCase{"PasteReplacesTheSelectionByItsBytes", "中文中文", 0, 2, 22, "abcde", 9, false, true, "abcde中文"},
        KeyCase{"PointRightAfterThePointStays", "12.5", 3, 0, '.', "", 10, true, true, "12.5"},
        KeyCase{"PointAtTheEndMovesThePoint", "12.5", 4, 0, '.', "", 10, true, true, "125."},
        KeyCase{"PointBeforeThePointMovesIt", "12.5", 1, 0, '.', "", 10, true, true, "1.25"},
        KeyCase{"FullBoxTakesNoPoint", "12.5", 4, 0, '.', "", 4, true, false, "12.5"},
        KeyCase{"ExponentRefused", "15", 1, 0, 'e', "", 10, true, false, "15"},
        KeyCase{"CapitalExponentRefused", "15", 1, 0, 'E', "", 10, true, false, "15"},
        KeyCase{"SignRefused", "", 0, 0, '-', "", 10, true, false, ""},
        KeyCase{"GroupingRefused", "1", 1, 0, ',', "", 10, true, false, "1"},
        KeyCase{"PastedSecondPointRefusedSilently", "1.2", 3, 0, 22, "1.5", 10, true, false, "1.2"},
        KeyCase{"PastedNumberTaken", "1.2", 3, 0, 22, "15", 10, true, true, "1.215"}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// Empty text and a lone point count as numbers, since a box passes through both while a value is
// being typed. Signs, grouping commas, exponents, blanks and full-width digits do not.
TEST(Text, NumberRuleIsDigitsWithAtMostOnePoint) {
  const std::pair<const char*, bool> rows[] = {
      {"", true},     {".", true},     {"12.", true},   {".5", true},     {"0125", true},
      {"-1", false},  {"+1", false},   {"1,000", false}, {"1e5", false},  {"1.2.3", false},
      {" 1", false},  {"１２", false}};
  for (const auto& [text, number] : rows) EXPECT_EQ(isKeyNumber(QString::fromUtf8(text)), number) << text;
  // Cutting never splits a character: "abc" uses three bytes and 中 needs the fourth and fifth, so
  // a cut at 4 drops it whole.
  EXPECT_EQ(getLeftByte(QStringLiteral("abc中"), 4), QStringLiteral("abc"));
  EXPECT_EQ(getByteLen(QStringLiteral("abc中")), 5);
}

// Both boxes get text one step over the limit: five Chinese characters are 10 bytes against 9, and
// seven digits exceed 6. The shortened Chinese text is 8 bytes, not 9, because the last character
// cannot be halved.
TEST(Text, LimitHoldsForEveryWayIn) {
  testing::ensureApplication();
  testing::UiDriver ui;
  QLineEdit box;
  limitKeys(&box, 9, false, 0);
  testing::expectLimitHolds(ui, {&box, QStringLiteral("中文中文中"), QStringLiteral("中文中文"), true,
                                 QStringLiteral("中文中文a")},
                            kTooSmall);
  QLineEdit number;
  limitKeys(&number, 6, true, 0);
  testing::expectLimitHolds(ui, {&number, QStringLiteral("1234567"), QStringLiteral("123456"), true,
                                 QStringLiteral("12.456")},
                            kTooSmall);

  // A paste from the right-click menu into a box holding text, in language 1.
  QLineEdit held;
  // The text is set before the limit is attached, so the paste meets a box already holding 8
  // bytes; "ab" would make 10.
  held.setText(QStringLiteral("中文中文"));
  limitKeys(&held, 9, false, 1);
  // The same driver has already collected messages from the checks above, so only the increase
  // counts.
  const size_t before = ui.shown().size();
  ui.answer(ui::vbOK);
  testing::putText(&held, testing::TextWay::MenuPaste, QStringLiteral("ab"));
  // Lets pending events run before the text and the message are examined.
  QCoreApplication::processEvents();
  EXPECT_EQ(held.text(), QStringLiteral("中文中文"));
  ASSERT_EQ(ui.shown().size(), before + 1);
  EXPECT_EQ(ui.shown().back().text, kTooSmallTw);
  EXPECT_EQ(ui.shown().back().style, ui::vbInformation);
}

TEST(Text, NumericBoxMovesThePointAndRefusesExponentsEveryWay) {
  testing::ensureApplication();
  testing::UiDriver ui;
  for (testing::TextWay way : testing::textWays()) {
    SCOPED_TRACE(testing::wayName(way));
    // Only single-character entry can move the point; the other ways hand over a piece of text
    // that is judged as a whole.
    const bool typed = way == testing::TextWay::Keys || way == testing::TextWay::InputMethod;
    QLineEdit box;
    limitKeys(&box, 10, true, 0);
    // Position 3 gives "12.5" by either route: a typed point replaces the old one in place, and an
    // inserted one would make "12..5" and is refused. Position 4 tells them apart, with "125."
    // when typed and "12.5" otherwise.
    for (int at : {3, 4}) {
      box.setText(QStringLiteral("12.5"));
      box.setCursorPosition(at);
      testing::putText(&box, way, QStringLiteral("."));
      // Pasted or dropped, a second point is no number and is refused silently.
      EXPECT_EQ(box.text(), typed && at == 4 ? QStringLiteral("125.") : QStringLiteral("12.5"));
    }
    for (const char* e : {"e", "E"}) {
      box.setText(QStringLiteral("15"));
      box.setCursorPosition(1);
      testing::putText(&box, way, QString::fromUtf8(e));
      EXPECT_EQ(box.text(), QStringLiteral("15"));
    }
  }
  // Number-rule refusals stay silent for each way in, unlike those for length.
  EXPECT_TRUE(ui.shown().empty());
}

// The code-table control as far as gotoBrief sees it: every put recorded, an Action answers.
class FakeBrief : public com::Control {
 public:
  QStringList puts;
  std::map<QString, QString> values;
  // Properties are kept as strings and also logged as "name=value", so tests can compare both
  // content and order. Putting Action fills in the answers at once, so a caller must set its
  // inputs before Action and read results after it.
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    values[name] = value.toString();
    if (name == u"Action") {
      // The code carries the action number, so a result of "K2" proves both which action ran and
      // that BriefCode was the property read.
      values[QStringLiteral("BriefCode")] = QStringLiteral("K") + value.toString();
      values[QStringLiteral("SqlSeekString")] = QStringLiteral("1=1");
      // Action 5 echoes the table name, which shows that myTable arrived before the action.
      if (value.toString() == u"5") values[QStringLiteral("BriefName")] = values[QStringLiteral("myTable")];
      if (value.toString() == u"2") values[QStringLiteral("BriefName")] = QStringLiteral("红色");
    }
    return true;
  }
  // A property never put or answered comes back as an empty variant, which is what a request
  // without a BriefName answer sees.
  vb::Variant getProp(const QString& name) const override {
    auto it = values.find(name);
    return it == values.end() ? vb::Variant() : vb::Variant(it->second);
  }
};

// Password and user ID are left unset, so their puts are expected with empty values.
com::LoginContext login() {
  com::LoginContext c;
  c.CompName = QStringLiteral("某公司");
  c.Language = 1;
  c.UserPath = QStringLiteral("/tmp/a.db");
  c.UserName = QStringLiteral("张三");
  c.SQLData = 0;
  return c;
}

// The context goes to the control first, followed by the puts of the particular request. Each
// result reveals the property read back: "K2" is BriefCode, "1=1" is SqlSeekString, and the echoed
// table name is BriefName. Request 2 without a code and the unknown request 6 still put the
// context but never an Action, and return empty text.
TEST(Text, GotoBriefRequests) {
  struct Row {
    QString table, code;
    int request;
    QString result, lastPuts;
  } rows[] = {
      {"", "fCpCw", 2, "K2", "myBriefType=fCpCw|BriefName=|Action=2"},
      {"", "99999999", 1, "K1", "myBriefType=99999999|BriefName=|Action=1"},
      {"", "", 2, "", ""},
      {"tVUD_Cp", "", 3, "1=1", "myTable=tVUD_Cp|Action=3"},
      {"广东", "", 4, "", "myBriefType=1001|BriefCode=广东|Action=4"},
      {"tVUD_Cp", "", 5, "tVUD_Cp", "myTable=tVUD_Cp|Action=5"},
      {"tVUD_Cp", "x", 6, "", ""},
  };
  const QStringList context = {"FullName=某公司", "Language=1", "Password=", "SqlData=0", "UserID=", "Default=",
                               "myDataPath=/tmp/a.db", "UserName=张三"};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.request);
    // A fresh control for each row keeps earlier answers and puts from leaking into the next
    // comparison.
    FakeBrief brief;
    EXPECT_EQ(gotoBrief(&brief, login(), r.table, r.code, int16_t(r.request)), r.result);
    EXPECT_EQ(brief.puts.mid(0, context.size()), context);
    EXPECT_EQ(brief.puts.mid(context.size()).join(u'|'), r.lastPuts);
  }
  // Without a control the request returns an empty string instead of failing.
  EXPECT_EQ(gotoBrief(nullptr, login(), {}, QStringLiteral("fCpCw"), 2), QString());
}

// Runs on the engine given by the test parameter. The three seeded rows cover a captioned column,
// one with null captions, and a tRsBasic column tied to brief type 1008.
class Captions : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip raised in the base SetUp only leaves that function, so this one has to stop by itself
    // before it uses the connection.
    if (IsSkipped()) return;
    testing::ensureApplication();
    using namespace db::decl;
    db::ensureTable(conn(), {"RptListDetail",
                             {text("fTable", 50, true), text("FieldName", 50, true), text("FieldName_0", 50),
                              text("FieldName_1", 50), text("FieldBriefType", 10), number("FEnabled", "0")},
                             {"fTable", "FieldName"},
                             {}});
    const char* rows[][5] = {{"tVUD_Cp", "fCpCw", "规格", "規格", "fCpCw"},
                             {"tVUD_Cp", "fNoCaption", nullptr, nullptr, ""},
                             {"tRsBasic", "fMz", "民族", "民族", "1008"}};
    for (const auto& r : rows)
      conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, "
                                    "FieldBriefType, FEnabled) VALUES (?, ?, ?, ?, ?, 1)"),
                     {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]),
                      r[2] ? vb::Variant(QString::fromUtf8(r[2])) : vb::Variant::null(),
                      r[3] ? vb::Variant(QString::fromUtf8(r[3])) : vb::Variant::null(), QString::fromUtf8(r[4])});
  }
  // Reads the language 0 caption straight from the table, bypassing getFieldCaption. The field
  // name alone is enough because the seeded names are unique across tables.
  QString stored(const char* field) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT FieldName_0 FROM RptListDetail WHERE FieldName = ?"),
                                   {QString::fromUtf8(field)});
    return rs[0].toString();
  }
  testing::UiDriver ui_;
  FakeBrief brief_;
  // Starts non-empty so that a call which fails to write it is noticed.
  QString pickedName_ = QStringLiteral("stale");
};

TEST_P(Captions, FieldCaptionByLanguageOrATab) {
  // Table and column names match regardless of case.
  EXPECT_EQ(getFieldCaption(conn(), 0, QStringLiteral("TVUD_CP"), QStringLiteral("FCPCW")), QStringLiteral("规格"));
  EXPECT_EQ(getFieldCaption(conn(), 1, QStringLiteral("tVUD_Cp"), QStringLiteral("fCpCw")), QStringLiteral("規格"));
  EXPECT_EQ(getFieldCaption(conn(), 0, QStringLiteral("tVUD_Cp"), QStringLiteral("fNoCaption")), QString());
  // fMz exists only under tRsBasic, so this lookup finds no row and yields a tab. That keeps a
  // missing column distinct from fNoCaption, whose row exists but gives an empty caption.
  EXPECT_EQ(getFieldCaption(conn(), 0, QStringLiteral("tVUD_Cp"), QStringLiteral("fMz")), QStringLiteral("\t"));
}

TEST_P(Captions, EditFieldCaptionByMode) {
  com::LoginContext ctx = login();
  // Language 0 makes the edit go to FieldName_0, the column that stored() reads.
  ctx.Language = 0;
  const CaptionEnv env{conn(), ctx, &brief_, pickedName_};
  QLabel label(QStringLiteral("规格"));
  // The Tag property, not the label's text, tells editFieldCaption which column is meant.
  label.setProperty("Tag", QStringLiteral("fCpCw"));

  // Mode 1: a new caption comes back, the label takes it, the dictionary holds it.
  ui_.onModal<shared::frmRs_RptSet>([](shared::frmRs_RptSet& w) {
    // The form limits the caption to 30 bytes, tighter than the 50 declared for the column.
    EXPECT_EQ(ui::byteLimit(w.TxtName), 30);
    w.TxtName->setText(QStringLiteral("型号"));
    w.CmdOk_Click();
  });
  EXPECT_EQ(editFieldCaption(label, QStringLiteral("tVUD_Cp"), 1, env), QStringLiteral("1"));
  EXPECT_EQ(label.text(), QStringLiteral("型号"));
  EXPECT_EQ(pickedName_, QStringLiteral("型号"));
  EXPECT_EQ(stored("fCpCw"), QStringLiteral("型号"));

  // The picker offers every brief type through the code-table control.
  ui_.onModal<shared::frmRs_RptSet>([this](shared::frmRs_RptSet& w) {
    w.Command3_Click();
    EXPECT_EQ(w.txtItemNo->text(), QStringLiteral("K1"));
    // Cancelling after a pick raises a question, so its answer must be queued before
    // CmdCancel_Click.
    ui_.answer(ui::vbNo);  // the type picked is dropped
    w.CmdCancel_Click();
  });
  EXPECT_EQ(editFieldCaption(label, QStringLiteral("tVUD_Cp"), 1, env), QStringLiteral("0"));
  EXPECT_TRUE(brief_.puts.contains(QStringLiteral("myBriefType=99999999")));

  // Cancelled on a column the dictionary lacks: the label keeps its caption.
  QLabel missing(QStringLiteral("自定义"));
  missing.setProperty("Tag", QStringLiteral("fNone"));
  ui_.onModal<shared::frmRs_RptSet>([](shared::frmRs_RptSet& w) {
    // With no dictionary row to update, OK is disabled and cancelling is the way out.
    EXPECT_FALSE(w.CmdOk->isEnabled());
    w.CmdCancel_Click();
  });
  EXPECT_EQ(editFieldCaption(missing, QStringLiteral("tVUD_Cp"), 1, env), QStringLiteral("0"));
  EXPECT_EQ(missing.text(), QStringLiteral("自定义"));
  // The caption picked by the earlier successful edit must not survive this cancelled one.
  EXPECT_TRUE(pickedName_.isEmpty());

  // Mode 0 picks from the code list of the personnel column; 3 names the column; others nothing.
  QLabel mz;
  mz.setProperty("Tag", QStringLiteral("fMz"));
  // The table argument is tVUD_Cp, yet type 1008 comes from the tRsBasic row. The result is the
  // fake's BriefName for action 2, not its code "K2".
  EXPECT_EQ(editFieldCaption(mz, QStringLiteral("tVUD_Cp"), 0, env), QStringLiteral("红色"));
  EXPECT_TRUE(brief_.puts.contains(QStringLiteral("myBriefType=1008")));
  EXPECT_EQ(editFieldCaption(label, QStringLiteral("tVUD_Cp"), 0, env), QString());  // not a tRsBasic column
  EXPECT_EQ(editFieldCaption(label, QStringLiteral("tVUD_Cp"), 3, env), QStringLiteral("fCpCw"));
  EXPECT_EQ(editFieldCaption(label, QStringLiteral("tVUD_Cp"), 2, env), QString());
}

// Supplies the engine parameter, so both Captions tests run once on each engine.
ZK_ON_BOTH_ENGINES(Captions);

}  // namespace
}  // namespace zk_Vud_Ocx
