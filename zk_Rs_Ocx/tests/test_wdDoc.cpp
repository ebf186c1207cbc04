// The document windows on both engines: the register's tree, panel checks, log lines,
// deletes and content, the picture and file of a document, the browser's department tree,
// the dictionary, the shared layout and the menu models.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "db/Connect.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"
#include "zk_Rs_Ocx/frmWd_DeptDict.h"
#include "zk_Rs_Ocx/frmWd_Filer.h"
#include "zk_Rs_Ocx/frmWd_dict.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlWdDoc.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

namespace zk_Rs_Ocx::test {
namespace {

// Runs the document windows against a fresh account set and judges them by what they show, what
// they store and what they log. SetUp fills the shared record, the insert helpers write rows past
// the windows, and window() loads a form whose handlers the tests then call directly. Message
// boxes are served by ui_, which needs its answer queued before the call that raises the box. Log
// lines end up in the UsersRecorder that users_ puts in place. The steps of a test build on one
// another, so moving one changes what later checks see.
class Wd : public RsSetTest {
 protected:
  void SetUp() override {
    // Without a set there is nothing to connect to, so the record is left as it is.
    if (!makeSet(false)) return;
    // A reference, so the assignments below change the shared record that the windows read, not a
    // copy of it.
    RsRecord& r = connect();
    r.CompName = QStringLiteral("某公司");
    r.UserName = QStringLiteral("张三");
    r.Language = 0;
    // With appTitle empty, the browser's message about a missing department is expected under the
    // title 人事管理.
    r.appTitle.clear();
    r.deptLimit.clear();
    // Tests compare curStaffCode with E01 later, to show that clicking a node does not overwrite
    // the current employee.
    r.curStaffCode = QStringLiteral("E01");
    r.curStaffName = QStringLiteral("职员");
  }
  // Writes a register row without the panel's checks. fYnxj is 0 for a category and 1 for a
  // document; fBz is 1 on the rows here whose file is to be shown as a picture. The values are
  // bound, so quotes need no escaping.
  void file1(const QString& code, const QString& name, int ynxj, const QString& bm = {}, const QString& path = {},
             int bz = 0, const QString& detail = {}) {
    conn().execute(QStringLiteral("INSERT INTO tWd_File1 (fCode, fName, fYnxj, fBmCode, fFilePath, fBz, fDetail1) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {code, name, ynxj, bm, path, bz, detail});
  }
  // fYnxj 0 makes a department. A row with 1 is in the table too, yet the browser test expects it
  // not to count as one.
  void dept(const QString& code, const QString& name, int ynxj = 0) {
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, ?)"), {code, name, ynxj});
  }
  // Gives one string per row, such as "1 合同 0", in code order, so a single comparison also catches
  // surplus rows. A table name cannot be bound as a parameter and is joined into the statement;
  // callers pass literals.
  QStringList rows(const QString& table) {
    QStringList out;
    for (db::Recordset r = conn().open(QStringLiteral("SELECT fCode, fName, fYnxj FROM ") + table + QStringLiteral(" ORDER BY fCode"));
         !r.EOF_(); r.MoveNext())
      out << r[0].toString() + u' ' + r[1].toString() + u' ' + r[2].toString();
    return out;
  }
  QString detail(const QString& table, const QString& code) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fDetail1 FROM ") + table + QStringLiteral(" WHERE fCode = ?"), {code});
    // The marker keeps a missing row apart from a row whose text is empty.
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
  QStringList logged() {
    // The cast gives null if the control is absent or is not the recorder, and the caller then
    // gets an empty list.
    auto* users = dynamic_cast<UsersRecorder*>(rsControl(QStringLiteral("zkUser1")));
    return users ? users->logged : QStringList();
  }
  // Loads a window without showing it. The caller owns it, and handlers can be called on it at
  // once.
  template <class F>
  std::unique_ptr<F> window(int state = 0) {
    auto f = std::make_unique<F>();
    // State has to be set before loading, because loading uses it to choose and lock the category.
    // The dictionary is left out at compile time, and state is ignored for it.
    if constexpr (!std::is_same_v<F, frmWd_dict>) f->State = state;
    f->ensureLoaded();
    return f;
  }
  // Fills the register's panel and saves it.
  static void save(frmWd_Filer& f, const QString& code, const QString& name, int kind) {
    (kind == 0 ? f.OptType0 : f.OptType1)->click();
    // kind is the fYnxj value the row gets. The panel must already be open, and a box that the
    // save will raise must be answered beforehand.
    f.TxtCode->setText(code);
    f.TxtName->setText(name);
    f.cmdSave_Click();
  }

  // As a member it is in force before SetUp calls connect() and stays so until the fixture is
  // destroyed.
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui_;
};

// Rows hang under the nearest code prefix in code order, else under the root; a category
// shows itself and what its code begins.
TEST_P(Wd, RegisterTreeFollowsCodePrefixesAndTheCategoryList) {
  struct Case {
    QStringList codes;
    QStringList parents;  // of each code, in the same order
  };
  // In the first case 10 begins with 1 and hangs under B1, while 2 has no prefix and goes to the
  // root. In the second, 101 goes to the root because no row 1 exists. In the third, 1A skips its
  // neighbour 101 and finds 1.
  const std::vector<Case> cases{
      {{"1", "10", "2"}, {"B", "B1", "B"}},
      {{"101", "2"}, {"B", "B"}},
      {{"1", "101", "1A"}, {"B", "B1", "B1"}},
  };
  for (const Case& c : cases) {
    // The cases share one account set, so rows of the previous case would otherwise supply false
    // parents.
    conn().execute(QStringLiteral("DELETE FROM tWd_File1"));
    // One-character codes become categories and longer ones documents, which decides what the
    // category list holds afterwards.
    for (const QString& code : c.codes) file1(code, QStringLiteral("名") + code, code.size() == 1 ? 0 : 1);
    auto f = window<frmWd_Filer>();
    QStringList parents;
    for (const QString& code : c.codes) parents << f->Tree1->parentKey(QStringLiteral("B") + code);
    EXPECT_EQ(parents, c.parents) << c.codes.join(u',').toStdString();
  }
  // The rows of the last case, 1, 101 and 1A, are still in the table, so the list holds its
  // heading plus the one category.
  auto f = window<frmWd_Filer>();
  EXPECT_EQ(f->cboFiler->itemText(0), QStringLiteral("==所有文档类型=="));
  EXPECT_EQ(f->cboFiler->count(), 2) << "categories of the last case: 1";
  f->cboFiler->setCurrentIndex(1);
  f->cboFiler_Click();
  EXPECT_EQ(f->Tree1->keys(), (QStringList{"B", "B1", "B101", "B1A"}));
  // While this box is ticked the node text is the bare name. The dictionary starts unticked and
  // shows code, tab and name.
  EXPECT_TRUE(f->chkNoListCode->isChecked());
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B101")), QStringLiteral("名101"));
  // State picks a category, takes its name as caption and locks the list.
  auto locked = window<frmWd_Filer>(1);
  EXPECT_EQ(locked->windowTitle(), QStringLiteral("名1"));
  EXPECT_FALSE(locked->cboFiler->isEnabled());
  EXPECT_FALSE(locked->Tree1->contains(QStringLiteral("B2")));
}

TEST_P(Wd, RegisterPanelChecksSavesDeletesAndLogs) {
  dept(QStringLiteral("01"), QStringLiteral("财务部"));
  auto f = window<frmWd_Filer>();
  EXPECT_EQ((std::vector<int>{ui::byteLimit(f->TxtCode), ui::byteLimit(f->TxtName)}), (std::vector<int>{15, 20}));
  // One entry stands ahead of the single department, so index 1 below selects 01.
  EXPECT_EQ(f->cboDept->count(), 2);
  f->cmdAdd_Click();
  EXPECT_TRUE(f->Picture1->isVisibleTo(f.get()));
  EXPECT_FALSE(f->cmdQuit->isEnabled());
  // The box is answered while the handler runs, so the answer has to be waiting before save() is
  // called. The saves that succeed raise no box and get no answer.
  ui_.answer(ui::vbOK);
  // A single space counts as empty, for the code here and for the name in the next refused save.
  save(*f, QStringLiteral(" "), QStringLiteral("合同"), 1);
  ui_.answer(ui::vbOK);
  save(*f, QStringLiteral("1"), QStringLiteral(" "), 0);
  save(*f, QStringLiteral("1"), QStringLiteral("合同"), 0);
  // A document of the department, with a quote in its name.
  f->cboDept->setCurrentIndex(1);
  save(*f, QStringLiteral("101"), QStringLiteral("O'Neil 合同"), 1);
  ui_.answer(ui::vbOK);
  // Each refusal is reached alone: here the code 101 is taken and the name is free, next 102 is
  // free and 合同 is taken. The last one reuses code 1 for a category, which is worded 分类 instead of
  // 档案.
  save(*f, QStringLiteral("101"), QStringLiteral("别名"), 1);
  ui_.answer(ui::vbOK);
  save(*f, QStringLiteral("102"), QStringLiteral("合同"), 1);
  ui_.answer(ui::vbOK);
  save(*f, QStringLiteral("1"), QStringLiteral("新类"), 0);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"档案编码不能为空。", "分类名称不能为空。", "档案编码已存在。", "档案名称已存在。",
                                           "分类编码已存在。"}));
  EXPECT_EQ(ui_.shown()[2].style, ui::vbExclamation);
  // Of the seven saves two reached the table, so a refused save leaves no partial row.
  EXPECT_EQ(rows(QStringLiteral("tWd_File1")), (QStringList{"1 合同 0", "101 O'Neil 合同 1"}));
  // The list shows the department's name, but its code is what the row must hold. The quoted name
  // is bound here, so the lookup also proves it was stored unchanged.
  db::Recordset doc = conn().open(QStringLiteral("SELECT fBmCode FROM tWd_File1 WHERE fName = ?"), {QStringLiteral("O'Neil 合同")});
  EXPECT_EQ(doc[0].toString(), QStringLiteral("01"));
  EXPECT_EQ(f->editMode(), 1) << "the panel stays open for the next node";
  ui_.answer(ui::vbNo);  // 是否保存?: what was typed goes
  f->cmdCancel_Click();

  // The node click loads the row and leaves the library's current employee alone.
  f->Tree1_NodeClick(QStringLiteral("B1"));
  EXPECT_EQ(f->currentCode() + u'|' + f->currentName(), QStringLiteral("1|合同"));
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("E01"));
  EXPECT_TRUE(f->OptType0->isChecked());
  EXPECT_TRUE(f->txtPath2->isHidden());
  // A category with rows below is refused.
  ui_.answer(ui::vbOK);
  f->cmdDel_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("文档类 ( 合同 ) 尚有下级档案,不能删除。"));
  // Change: the log names the old name; the current code follows the new code.
  f->cmdChg_Click();
  save(*f, QStringLiteral("9"), QStringLiteral("合约"), 0);
  EXPECT_EQ(f->currentCode(), QStringLiteral("9"));
  EXPECT_TRUE(f->Tree1->contains(QStringLiteral("B9")));
  // 101 hung under B1 until 1 became 9. No remaining code begins 101, so its node moves to the
  // root.
  EXPECT_EQ(f->Tree1->parentKey(QStringLiteral("B101")), QStringLiteral("B")) << "the row below keeps its code";
  // The document goes; its node with it.
  f->Tree1_NodeClick(QStringLiteral("B101"));
  EXPECT_EQ(f->cboDept->currentText(), QStringLiteral("财务部"));
  ui_.answer(ui::vbYes);
  f->cmdDel_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("是否删除: 文档 ( O'Neil 合同 ) ?"));
  EXPECT_FALSE(f->Tree1->contains(QStringLiteral("B101")));
  EXPECT_EQ(f->currentCode(), QString());
  // Two adds, one change and one delete are logged. The five refused saves and the refused delete
  // leave no line.
  EXPECT_EQ(logged(), (QStringList{"增加文档类:合同", "增加文档类:O'Neil 合同", "修改文档类:合同", "删除:文档 ( O'Neil 合同 )"}));
  // Both engine runs would write the same file in the temp folder, so the picture is taken in one
  // of them.
  if (!pg()) {
    f->Tree1_NodeClick(QStringLiteral("B9"));
    f->cmdChg_Click();
    f->show();
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmWd_Filer_panel.png"))));
  }
}

// Content goes only to a row that the current code still names; quotes and line breaks as typed.
TEST_P(Wd, ContentSavesOnlyToTheCurrentRow) {
  file1(QStringLiteral("1"), QStringLiteral("合同"), 0);
  auto f = window<frmWd_Filer>();
  // No node has been clicked yet, so the text typed next belongs to no row.
  f->cmdDetail_Click();
  EXPECT_TRUE(f->contentEditing());
  f->Text1->setPlainText(QStringLiteral("无主"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  // The wording of the refusal is left open; what matters is that the box does not claim the text
  // was saved.
  EXPECT_FALSE(ui_.shownTexts().back().contains(QStringLiteral("存盘完毕")));
  EXPECT_TRUE(f->contentChanged()) << "the unsaved text stays to be kept";

  // Moving to another node with unsaved text raises a question. No drops the ownerless text and
  // lets the row load.
  ui_.answer(ui::vbNo);
  f->Tree1_NodeClick(QStringLiteral("B1"));
  // Both kinds of quote and a line break are in the text, so damage from building the statement or
  // from converting line ends would show in the comparison.
  const QString text = QStringLiteral("它's \"内容\"\n第二行");
  f->Text1->setPlainText(text);
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("(1) 合同: 内容存盘完毕!"));
  EXPECT_EQ(detail(QStringLiteral("tWd_File1"), QStringLiteral("1")), text);
  EXPECT_TRUE(f->contentEditing()) << "saving keeps content editing on";

  // Renamed elsewhere: nothing is written and the user is told.
  conn().execute(QStringLiteral("UPDATE tWd_File1 SET fCode = '2' WHERE fCode = '1'"));
  // The window still holds code 1, which no row has now. The save therefore has no target, and row
  // 2 must keep the earlier text.
  f->Text1->setPlainText(QStringLiteral("晚了"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_FALSE(ui_.shownTexts().back().contains(QStringLiteral("存盘完毕")));
  EXPECT_EQ(detail(QStringLiteral("tWd_File1"), QStringLiteral("2")), text);
  // Cancel keeps editing; No puts the saved text back.
  ui_.answer(ui::vbCancel);
  f->cmdPosCancel_Click();
  EXPECT_TRUE(f->contentEditing());
  ui_.answer(ui::vbNo);
  f->cmdPosCancel_Click();
  EXPECT_FALSE(f->contentEditing());
  // No row has code 1 any more, so the text put back is what the window itself kept from its last
  // save.
  EXPECT_EQ(f->Text1->toPlainText(), text);
}

// A picture document shows its text above and the picture below; a missing file is told;
// open and copy go through the desktop and the document reader.
TEST_P(Wd, DocumentFilesPictureOpenAndCopy) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("a.png"));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png));
  const QString txt = dir.filePath(QStringLiteral("a.txt"));
  {
    // The block ends the life of the QFile, which closes it, so the text is on disk before a
    // window reads it.
    QFile out(txt);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Three paragraphs with CRLF line ends; the second is long enough to push the copy past its
    // limit, so the third must not appear.
    out.write(QStringLiteral("第一段\r\n").toUtf8() + QByteArray(1200, 'x') + "\r\nlast\r\n");
  }
  // This path is used in a row but no file is made for it.
  const QString gone = dir.filePath(QStringLiteral("gone.png"));
  file1(QStringLiteral("1"), QStringLiteral("图片"), 1, {}, png, 1, QStringLiteral("说明"));
  file1(QStringLiteral("2"), QStringLiteral("丢失"), 1, {}, gone, 1);
  file1(QStringLiteral("3"), QStringLiteral("文本"), 1, {}, txt, 0, QStringLiteral("原有"));
  file1(QStringLiteral("4"), QStringLiteral("无文件"), 1, {}, dir.filePath(QStringLiteral("no.doc")), 0);
  const QString wmf = dir.filePath(QStringLiteral("a.wmf"));
  {
    QFile out(wmf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("\xd7\xcd\xc6\x9a\0\0", 6) + QByteArray(40, '\1'));
  }
  file1(QStringLiteral("5"), QStringLiteral("元文件"), 1, {}, wmf, 1);
  auto f = window<frmWd_Filer>();

  f->Tree1_NodeClick(QStringLiteral("B1"));
  // optDetail0 is the view with text above and picture below, optDetail1 the text alone. A
  // document with a readable picture selects the first by itself.
  EXPECT_TRUE(f->optDetail0->isChecked());
  EXPECT_FALSE(f->Text1->isHidden());
  EXPECT_FALSE(f->imgPath->isHidden());
  EXPECT_TRUE(f->hasPicture());
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("说明"));
  // Strictly less, so the two areas do not share a line.
  EXPECT_LT(ui::rectTw(f->Text1).bottom(), ui::rectTw(f->imgPath).top());
  if (!pg()) {
    f->show();
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmWd_Filer_picture.png"))));
  }

  // A file that is no picture the platform reads (a metafile) is passed over silently.
  f->Tree1_NodeClick(QStringLiteral("B5"));
  // The order of clicks matters: B1 leaves a picture behind, B5 must not disturb it, and B2, whose
  // file is gone, must clear it and fall back to the text view.
  EXPECT_TRUE(f->hasPicture()) << "the picture area keeps what it showed";
  ui_.answer(ui::vbOK);
  f->Tree1_NodeClick(QStringLiteral("B2"));
  EXPECT_EQ(ui_.shownTexts().back(), gone + QStringLiteral(" 文件已不存在"));
  EXPECT_TRUE(f->optDetail1->isChecked());
  EXPECT_FALSE(f->hasPicture());

  // Declared before the launcher that refers to it, so it is destroyed after it.
  QStringList opened;
  // Takes the place of the desktop for the rest of the test: the address is recorded and reported
  // as opened, and no program starts.
  shell::ScopedLauncher launcher({[&opened](const QUrl& url) {
                                    opened << url.toLocalFile();
                                    return true;
                                  },
                                  {}});
  f->Tree1_NodeClick(QStringLiteral("B4"));
  EXPECT_FALSE(f->optDetail1->isEnabled()) << "no picture: no view choice";
  ui_.answer(ui::vbOK);
  // The missing file is noticed before the launcher is asked, since the list checked below holds
  // just the text file.
  f->cmdDocOpen_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("文件已不存在!"));
  f->Tree1_NodeClick(QStringLiteral("B3"));
  f->cmdDocOpen_Click();
  EXPECT_EQ(opened, QStringList{txt});
  {
    // No program on the desktop opens it: said, not passed over.
    shell::ScopedLauncher none({[](const QUrl&) { return false; }, {}});
    // Counting the boxes first lets the test demand exactly one new box, not merely a fitting last
    // one.
    const size_t shown = ui_.shown().size();
    ui_.answer(ui::vbOK);
    f->cmdDocOpen_Click();
    ASSERT_EQ(ui_.shown().size(), shown + 1);
    EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("本机没有可用于 [") + QFileInfo(txt).fileName() + QStringLiteral("] 的程序 !"));
  }

  // Copying adds to the content, so its button stays hidden until content editing is on.
  EXPECT_TRUE(f->cmdDocCopy->isHidden());
  f->cmdDetail_Click();
  EXPECT_FALSE(f->cmdDocCopy->isHidden());
  f->cmdDocCopy_Click();
  // The copy goes after the existing text on a new line, with CRLF turned into a plain line break.
  // The paragraph of 1200 characters is kept whole; the copy then stops, and " ..." replaces
  // "last".
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("原有\n第一段\n") + QString(1200, u'x') + QStringLiteral("\n ..."));
  EXPECT_TRUE(f->contentChanged());
  // A typed path that does not exist is refused and emptied.
  f->txtPath->setText(gone);
  ui_.answer(ui::vbOK);
  // Setting the text moves no focus, so the handler that checks the path is called by hand.
  f->txtPath_LostFocus();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("该文件不存在!"));
  EXPECT_EQ(f->txtPath->text(), QString());
}

// A .docx of one stored member, as a small fixture: damaged by the caller as needed.
QByteArray storedDocx(const QByteArray& xml) {
  quint32 crc = 0xffffffffu;
  // CRC-32, one bit at a time. The cast to quint8 matters where char is signed: the UTF-8 bytes of
  // Chinese text would otherwise be sign-extended and disturb the upper bits.
  for (const char ch : xml) {
    crc ^= quint8(ch);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  const QByteArray name = "word/document.xml";
  // ZIP numbers are little-endian: 0x0102 is written as 02 01. u32 relies on this and writes its
  // low half first.
  auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
  auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); };
  // Checksum, packed size and unpacked size, in the order both headers require. The two sizes are
  // equal because the data is stored as it is.
  const auto sizes = [&](QByteArray& b) { u32(b, crc); u32(b, quint32(xml.size())); u32(b, quint32(xml.size())); };
  QByteArray z;
  // The signature and five 16-bit fields take 4 + 10 = 14 bytes, so the checksum begins at offset
  // 14 of the archive.
  u32(z, 0x04034b50); u16(z, 20); u16(z, 0); u16(z, 0); u16(z, 0); u16(z, 0);
  sizes(z);
  u16(z, quint16(name.size())); u16(z, 0);
  z += name + xml;
  // The end record must give the position of the directory, so it is taken before the first
  // directory byte is appended.
  const quint32 central = quint32(z.size());
  // Here six 16-bit fields follow the signature, 4 + 12 = 16 bytes, which puts the second copy of
  // the checksum at offset 16 of the entry.
  u32(z, 0x02014b50); u16(z, 20); u16(z, 20); u16(z, 0); u16(z, 0); u16(z, 0); u16(z, 0);
  sizes(z);
  u16(z, quint16(name.size())); u16(z, 0); u16(z, 0); u16(z, 0); u16(z, 0); u32(z, 0); u32(z, 0);
  z += name;
  // Measured before the end record is added, because that record is not part of the directory's
  // size.
  const quint32 size = quint32(z.size()) - central;
  u32(z, 0x06054b50); u16(z, 0); u16(z, 0); u16(z, 1); u16(z, 1); u32(z, size); u32(z, central); u16(z, 0);
  return z;
}

// 复制文档内容 on a damaged .docx, cut short or failing its checksum, says that the document
// cannot be read and adds nothing; an empty document adds nothing and says nothing; a good
// one adds its text.
TEST_P(Wd, CopyingADamagedDocumentSaysItCannotBeRead) {
  QTemporaryDir dir;
  const QByteArray good = storedDocx("<w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t>合同正文</w:t></w:r></w:p></w:body></w:document>");
  QByteArray badCrc = good;
  // Flips one bit in the first checksum byte of the local header; the data itself stays intact.
  badCrc[14] = char(badCrc[14] ^ 1);
  // The directory's copy gets the same wrong byte, so the two headers agree and the fault shows
  // only when the checksum is worked out from the data.
  badCrc[good.indexOf(QByteArray::fromHex("504b0102")) + 16] = badCrc[14];
  // A null said means that no box may appear.
  const struct {
    const char* file;
    QByteArray bytes;
    const char* said;
    const char* content;
  } cases[] = {
      {"cut.docx", good.left(good.size() - 10), "文档[cut.docx]无法读取,可能已损坏!", "原有"},
      {"crc.docx", badCrc, "文档[crc.docx]无法读取,可能已损坏!", "原有"},
      {"empty.docx", storedDocx("<w:document xmlns:w=\"x\"><w:body/></w:document>"), nullptr, "原有"},
      {"good.docx", good, nullptr, "原有\n合同正文\n"},
  };
  int code = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    out.close();
    // Codes 1 to 4 keep the cases apart, as rows of earlier cases stay in the table.
    const QString key = QString::number(++code);
    file1(key, QStringLiteral("合同") + key, 1, {}, path, 0, QStringLiteral("原有"));
    auto f = window<frmWd_Filer>();
    f->Tree1_NodeClick(QStringLiteral("B") + key);
    f->cmdDetail_Click();
    ASSERT_FALSE(f->cmdDocCopy->isHidden());
    // ui_ collects boxes for the whole test, so each case looks only at those raised after this
    // point.
    const qsizetype before = ui_.shown().size();
    if (c.said) ui_.answer(ui::vbOK);
    f->cmdDocCopy->click();
    EXPECT_EQ(ui_.shownTexts().mid(before), c.said ? QStringList{c.said} : QStringList{});
    EXPECT_EQ(f->Text1->toPlainText(), QString::fromUtf8(c.content));
    EXPECT_EQ(f->contentChanged(), c.said == nullptr && QByteArray(c.file) == "good.docx");
    f->unload();
  }
}

// Each department lists its documents in code order before its sub-departments; a document
// of an unknown department is reported once and listed last under the root.
TEST_P(Wd, BrowserHangsDocumentsUnderDepartments) {
  dept(QStringLiteral("01"), QStringLiteral("总部"));
  dept(QStringLiteral("0101"), QStringLiteral("财务部"));
  // With fYnxj 1 this row is no department, which makes document B3 below the one with an unknown
  // department.
  dept(QStringLiteral("0102"), QStringLiteral("会计岗"), 1);
  file1(QStringLiteral("A"), QStringLiteral("甲类"), 0);
  file1(QStringLiteral("B"), QStringLiteral("乙类"), 0);
  // Inserted ahead of A1 on purpose: the tree must follow the codes and not the order of
  // insertion.
  file1(QStringLiteral("A2"), QStringLiteral("总部二"), 1, QStringLiteral("01"));
  file1(QStringLiteral("A1"), QStringLiteral("总部一"), 1, QStringLiteral("01"));
  file1(QStringLiteral("B1"), QStringLiteral("财务一"), 1, QStringLiteral("0101"));
  // An empty department is not an error. The document hangs directly under the root and causes no
  // message.
  file1(QStringLiteral("B2"), QStringLiteral("无部门"), 1);
  file1(QStringLiteral("B3"), QStringLiteral("岗位的"), 1, QStringLiteral("0102"));
  ui_.answer(ui::vbOK);
  auto f = window<frmWd_DeptDict>();
  EXPECT_EQ(ui_.shownTexts(), QStringList{missingDeptMessage(QStringLiteral("0102"), QStringLiteral("岗位的"))});
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("人事管理"));
  // Documents have keys beginning with R and departments with B, so the same code can occur in
  // both. B2 without a department comes first, then the departments, then the reported B3.
  EXPECT_EQ(f->Tree1->childKeys(QStringLiteral("B")), (QStringList{"RB2", "B01", "RB3"}));
  EXPECT_EQ(f->Tree1->childKeys(QStringLiteral("B01")), (QStringList{"RA1", "RA2", "B0101"}));
  EXPECT_EQ(f->Tree1->childKeys(QStringLiteral("B0101")), (QStringList{"RB1"}));
  EXPECT_TRUE(f->cboFiler->isEnabled());

  // Added after the first window was loaded, so that window shows it only once its list is read
  // again. Its code begins with neither A nor B, which keeps it out of the second window.
  file1(QStringLiteral("C"), QStringLiteral("丙"), 1, QStringLiteral("0101"), QStringLiteral("/no/such.doc"));
  // B3 belongs to the chosen category 乙类, so loading this window reports it again.
  ui_.answer(ui::vbOK);
  auto second = window<frmWd_DeptDict>(2);
  EXPECT_EQ(second->cboFiler->currentText(), QStringLiteral("乙类"));
  EXPECT_FALSE(second->cboFiler->isEnabled());
  EXPECT_FALSE(second->Tree1->contains(QStringLiteral("RA1")));
  EXPECT_TRUE(second->Tree1->contains(QStringLiteral("RB1")));
  EXPECT_FALSE(second->Tree1->contains(QStringLiteral("RC")));
  // A document with a path enables open; a department empties the right side.
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  ui_.answer(ui::vbOK);
  // Reads the tree anew, which brings in RC and repeats the message about B3; hence the answer
  // queued above.
  f->cboFiler_Click();
  f->Tree1_NodeClick(QStringLiteral("RC"));
  // The file does not exist, so having a path is enough to enable the button.
  EXPECT_TRUE(f->cmdDocOpen->isEnabled());
  EXPECT_EQ(f->TxtPath2->text(), QStringLiteral("/no/such.doc"));
  f->Tree1_NodeClick(QStringLiteral("B01"));
  // Joined so that one comparison shows both fields to be empty.
  EXPECT_EQ(f->TxtPath2->text() + f->Text1->toPlainText(), QString());
  EXPECT_FALSE(f->cmdDocOpen->isEnabled());
  if (!pg()) {
    f->show();
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmWd_DeptDict.png"))));
  }
}

TEST_P(Wd, DictionaryChecksSavesDeletesAndContent) {
  auto f = window<frmWd_dict>();
  EXPECT_FALSE(f->chkNoListCode->isChecked()) << "codes shown at start";
  EXPECT_EQ(f->lblCode->text(), QStringLiteral("分类编号:"));
  // Content typed with nothing selected is not reported as saved.
  f->cmdDetail_Click();
  f->Text1->setPlainText(QStringLiteral("无主"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_FALSE(ui_.shownTexts().back().contains(QStringLiteral("存盘完毕")));
  ui_.answer(ui::vbNo);
  f->cmdPosCancel_Click();

  f->cmdAdd_Click();
  EXPECT_TRUE(f->OptType1->isChecked());
  // The left side is locked while the panel is open, so the selection cannot change under an entry
  // in progress.
  EXPECT_FALSE(f->fraLeft->isEnabled());
  ui_.answer(ui::vbOK);
  // Nothing has been typed, so the check for an empty code is the one that answers.
  f->cmdSave_Click();
  f->OptType0->click();
  f->TxtCode->setText(QStringLiteral("1"));
  f->TxtName->setText(QStringLiteral("术语"));
  f->cmdSave_Click();
  f->OptType1->click();
  f->TxtCode->setText(QStringLiteral("101"));
  f->TxtName->setText(QStringLiteral("O'Reilly"));
  f->cmdSave_Click();
  ui_.answer(ui::vbOK);
  // Code taken and name free; the following save turns that round with the free code 2 and the
  // used name 术语.
  f->TxtCode->setText(QStringLiteral("1"));
  f->TxtName->setText(QStringLiteral("新"));
  f->cmdSave_Click();
  ui_.answer(ui::vbOK);
  f->TxtCode->setText(QStringLiteral("2"));
  f->TxtName->setText(QStringLiteral("术语"));
  f->cmdSave_Click();
  f->cmdCancel_Click();
  // mid(2) passes over the refused content save and the question on cancelling it. Exactly three
  // texts remain, so closing the panel with a refused entry still in it raised no box.
  EXPECT_EQ(ui_.shownTexts().mid(2), (QStringList{"辞典编码不能为空。", "编号已存在。", "名称已存在。"}));
  EXPECT_EQ(rows(QStringLiteral("tWd_File0")), (QStringList{"1 术语 0", "101 O'Reilly 1"}));
  db::Recordset r = conn().open(QStringLiteral("SELECT fLimited, fColor FROM tWd_File0 WHERE fCode = '1'"));
  EXPECT_EQ(r[0].toLong(), 0);
  // The colour is stored as a signed 32-bit number, so 0x80000005 comes back as -2147483643.
  // Comparing with the unsigned value would fail.
  EXPECT_EQ(r[1].toLong(), qint64(int32_t(0x80000005u)));
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B101")), QStringLiteral("101\tO'Reilly"));
  EXPECT_EQ(f->Tree1->parentKey(QStringLiteral("B101")), QStringLiteral("B1"));

  // Names found through the tree with codes hidden; the root changes nothing.
  f->chkNoListCode->click();
  f->Tree1_NodeClick(QStringLiteral("B1"));
  // The root stands for no row, so the current code must still be 1 for the delete and the content
  // steps that follow.
  f->Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f->currentCode(), QStringLiteral("1"));
  EXPECT_EQ(f->optDetail0->text(), QStringLiteral("内容 (术语)"));
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("E01"));
  ui_.answer(ui::vbOK);
  f->cmdDel_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("辞典类 ( 术语 ) 尚有下级辞典,不能删除。"));
  f->cmdDetail_Click();
  f->Text1->setPlainText(QStringLiteral("解释'一\n二"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("填写内容存盘完毕!"));
  EXPECT_EQ(detail(QStringLiteral("tWd_File0"), QStringLiteral("1")), QStringLiteral("解释'一\n二"));
  f->cmdPosCancel_Click();
  f->Tree1_NodeClick(QStringLiteral("B101"));
  ui_.answer(ui::vbYes);
  f->cmdDel_Click();
  EXPECT_FALSE(f->Tree1->contains(QStringLiteral("B101")));
  // The refused delete and the saved content leave no line in the log.
  EXPECT_EQ(logged(), (QStringList{"增加辞典:术语", "增加辞典:O'Reilly", "删除:辞典 ( O'Reilly )"}));
  if (!pg()) {
    f->show();
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmWd_dict.png"))));
  }
}

// Each window prints its tree under its own title.
TEST_P(Wd, TreePrintsCarryTheWindowTitles) {
  zkPrint_Tvw::registerControls();
  file1(QStringLiteral("1"), QStringLiteral("合同"), 0);
  QStringList titles;
  // One handler is queued for each of the four print windows. It has to close the window, since
  // cmdPrint_Click does not return while the modal window is open.
  for (int i = 0; i < 4; ++i)
    ui_.onModal<zkPrint_Tvw::frmTvwPnt>([&titles](zkPrint_Tvw::frmTvwPnt& p) {
      titles << p.windowTitle();
      p.cmdQuit_Click();
    });
  // The temporary window lives until the end of the statement, so it outlasts the modal print
  // window it opens.
  window<frmWd_Filer>()->cmdPrint_Click();
  // State 1 changes the caption to the category's name, and the printout must carry that caption
  // instead of 文档管理.
  window<frmWd_Filer>(1)->cmdPrint_Click();
  window<frmWd_DeptDict>()->cmdPrint_Click();
  window<frmWd_dict>()->cmdPrint_Click();
  EXPECT_EQ(titles, (QStringList{"文档管理", "合同", "文档查询", "企业辞典"}));
}

// Runs the Wd tests on both engines. The two tests below are plain ones, independent of the
// fixture.
ZK_ON_BOTH_ENGINES(Wd);

// The shared layout: the smallest size, the tree as high as the text, the view switch and
// the splitter's limits.
TEST(WdLayout, MinimumSizeViewSwitchAndSplitter) {
  testing::ensureApplication();
  frmWd_dict f;
  f.show();
  f.showNormal();
  // Smaller than allowed in both directions, so the window must settle at its minimum size.
  f.setSizeTw(6000, 4000);
  EXPECT_EQ(f.widthTw(), frmWd_Layout::kMinWidth);
  EXPECT_EQ(f.heightTw(), frmWd_Layout::kMinHeight);
  const QRect screen = f.screen()->geometry();
  // The window must be centred on its screen. The tolerance of 15 twips, one pixel at 96 dpi,
  // absorbs the halving and the rounding to pixels.
  EXPECT_NEAR(ui::pxToTwips(f.x() - screen.x()), (ui::pxToTwips(screen.width()) - frmWd_Layout::kMinWidth) / 2, 15);
  EXPECT_NEAR(ui::pxToTwips(f.y() - screen.y()), (ui::pxToTwips(screen.height()) - frmWd_Layout::kMinHeight) / 2, 15);
  f.setSizeTw(12000, 8400);
  const QRect text = ui::rectTw(f.Text1);
  EXPECT_EQ(ui::rectTw(f.Tree1).height(), text.height());
  EXPECT_EQ(f.contentHeight(), text.height());

  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  f.imgPath->setPixmap(QPixmap::fromImage(image));
  f.selectView(0);
  f.optDetail_Click(0);  // twice in a row lays out once
  const int bar = ui::rectTw(f.Image2).y();
  // The bar keeps a gap of 15 twips on both sides: the text ends 15 above its top and the picture
  // begins 15 below it.
  EXPECT_EQ(ui::rectTw(f.Text1).height(), bar - text.y() - 15);
  EXPECT_EQ(ui::rectTw(f.imgPath).y(), bar + 15);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 to reach the edge.
  EXPECT_EQ(ui::rectTw(f.imgPath).bottom() + 1, text.y() + f.contentHeight());
  // The bar stops 270 twips from the text's top and the picture's bottom.
  f.Image2_MouseMove(true, text.y() + 270 - bar);
  // The second argument is a distance from the bar's present top, so this move aimed at exactly
  // 270 below the text's top. That is already refused, and the bar stays where it was.
  EXPECT_EQ(ui::rectTw(f.Image2).y(), bar);
  f.Image2_MouseMove(true, text.y() + 300 - bar);
  EXPECT_EQ(ui::rectTw(f.Image2).y(), text.y() + 300);
  f.Image2_MouseUp();
  // With the bar at 300, the gap of 15 leaves a text height of 285 and puts the picture at 315.
  EXPECT_EQ(ui::rectTw(f.Text1).height(), 300 - 15);
  EXPECT_EQ(ui::rectTw(f.imgPath).y(), text.y() + 315);
  // A resize puts the bar at half the content height and keeps the text above the picture.
  f.setSizeTw(12000, 9000);
  const int half = ui::rectTw(f.Image2).y();
  // Rounded down to a multiple of 15: a content height of 7010 would give 3505 and then 3495. text
  // was measured before the resize; its top is still used below because resizing leaves it in
  // place.
  EXPECT_EQ(half, f.contentHeight() / 2 / 15 * 15);
  EXPECT_EQ(ui::rectTw(f.Text1).height(), half - text.y() - 15);
  EXPECT_EQ(ui::rectTw(f.imgPath).y(), half + 15);
  // Back to the text alone: it takes the whole content height again.
  f.selectView(1);
  EXPECT_EQ(ui::rectTw(f.Text1).height(), f.contentHeight());
  EXPECT_TRUE(f.imgPath->isHidden());
  // No picture: the bar does not move.
  f.clearPicture();
  f.selectView(0);
  const int still = ui::rectTw(f.Image2).y();
  // The same kind of drag that worked above must now be ignored, as there is no picture to share
  // the height with.
  f.Image2_MouseMove(true, 600);
  EXPECT_EQ(ui::rectTw(f.Image2).y(), still);
}

// As a new user: zkRs opens each window on an account set from the template; a picture
// document added through the panel shows its text above its picture; mnuWdDept hands its
// window the State.
TEST(WdModels, RefreshOpensTheWindowsOnANewAccountSet) {
  testing::ensureApplication();
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  registerControls();
  // A copy of the shared record, put back at the end so that values set through the control do not
  // reach other tests.
  const RsRecord saved = rs();
  auto control = com::registry().createAs<zkRs>(QStringLiteral("zk_Rs_Ocx.zkRs"));
  control->setProp(QStringLiteral("UserPath"), set.path());
  control->setProp(QStringLiteral("Password"), db::accountSetPassword());
  control->setProp(QStringLiteral("CompName"), QStringLiteral("星光公司"));
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("厂区.png"));
  QImage image(30, 30, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(png));
  // This local does not hide the namespace ui: in ui::vbOK the name before :: is looked up among
  // namespaces and types.
  testing::UiDriver ui;
  QStringList seen;
  // Registered before Refresh, which returns once the window is closed; the handler runs while
  // that call is still going on.
  ui.onModal<frmWd_Filer>([&](frmWd_Filer& f) {
    seen << f.windowTitle();
    f.cmdAdd_Click();
    f.OptType0->click();
    f.TxtCode->setText(QStringLiteral("1"));
    f.TxtName->setText(QStringLiteral("图纸"));
    f.cmdSave_Click();
    // The panel stays open after the category is saved, so the document can be entered without
    // another cmdAdd_Click.
    f.OptType1->click();
    f.chkImage->click();
    // The file dialog opens inside cmdPath_Click, so the chosen path has to be queued first.
    ui.answerFile(png);
    f.cmdPath_Click();
    f.TxtCode->setText(QStringLiteral("101"));
    f.TxtName->setText(QStringLiteral("厂区图"));
    f.cmdSave_Click();
    f.cmdCancel_Click();
    f.Tree1_NodeClick(QStringLiteral("B101"));
    f.cmdDetail_Click();
    f.Text1->setPlainText(QStringLiteral("厂区平面"));
    ui.answer(ui::vbOK);
    f.cmdPosOk_Click();
    f.cmdPosCancel_Click();
    // Going to another node and back makes the window load the row again, so the checks see what
    // was stored and not what was typed.
    f.Tree1_NodeClick(QStringLiteral("B1"));
    f.Tree1_NodeClick(QStringLiteral("B101"));
    EXPECT_EQ(f.txtPath2->text(), png);
    EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("厂区平面"));
    EXPECT_TRUE(f.hasPicture());
    EXPECT_FALSE(f.Text1->isHidden());
    EXPECT_LT(ui::rectTw(f.Text1).bottom(), ui::rectTw(f.imgPath).top());
    // Without this the modal window would stay open and Refresh would not return.
    f.cmdQuit_Click();
  });
  ui.onModal<frmWd_DeptDict>([&seen](frmWd_DeptDict& f) {
    // Title, State and chosen category in one string, here 文档查询, 1 and 图纸.
    seen << f.windowTitle() + QString::number(f.State) + f.cboFiler->currentText();
    EXPECT_TRUE(f.Tree1->contains(QStringLiteral("R101")));
    f.cmdQuit_Click();
  });
  ui.onModal<frmWd_dict>([&seen](frmWd_dict& f) {
    seen << f.windowTitle();
    f.cmdQuit_Click();
  });
  // The order of the calls matters: this window creates the category 图纸 that State 1 selects in
  // the next one. The three spellings also show that letter case in the menu name makes no
  // difference.
  control->Refresh(QStringLiteral("mnuWdFiler"), 3);
  control->Refresh(QStringLiteral("MNUWDDEPT"), 1);
  control->Refresh(QStringLiteral("mnuwddict"), 1);
  EXPECT_EQ(seen, (QStringList{"文档管理", "文档查询1图纸", "企业辞典"}));
  EXPECT_FALSE(rsConnOpen());
  // The control is released before the record is restored, so nothing it does while closing can
  // touch the restored values.
  control.reset();
  rs() = saved;
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
