// The card window's photos, printing, group mail and address file, documents and tool
// commands.
#include "KhTest.h"

#include "db/Connect.h"
#include "db/Schema.h"
#include "settings/Settings.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "zk_Kh_Ocx/frmFileServer.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "zk_Kh_Ocx/frmPhoto.h"
#include "zk_Kh_Ocx/frmKh_tools.h"
#include "shared/DocText.h"
#include "zk_Kh_Ocx/mdlKhMail.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhPhoto.h"
#include "zk_Kh_Ocx/mdlKhPrint.h"
#include "zk_Kh_Ocx/tables.h"
#include "zk_Kh_Ocx/zkkh.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/zkUser.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/zkPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <zlib.h>

namespace zk_Kh_Ocx::test {
namespace {

class KhTools : public KhTest {
 protected:
  void card(int id, const QString& name, const QString& comp, const QString& mail = {}) {
    conn().execute("INSERT INTO cards (fID, BoxID, name, compname, E_mail, toprint, province, cityname, compadd, postcode, telphone) "
                   "VALUES (?, 1, ?, ?, ?, 1, '广东', '深圳', '深南大道1号', '518000', '0755-1234')",
                   {id, name, comp, mail});
  }
  std::unique_ptr<frmKh> open() {
    auto f = std::make_unique<frmKh>();
    f->setCardState(0);
    f->setBoxID(-1);
    return f;
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString p = dir_.filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return p;
  }
  QTemporaryDir dir_;
};

// ---- group mail and the address file

QString addresses(const std::vector<int>& lengths) {
  QStringList a;
  for (size_t i = 0; i < lengths.size(); ++i) {
    const QString tail = QStringLiteral("@x.cn");
    a << QString(lengths[i] - int(tail.size()) - 1, QChar(u'a' + int(i))) + QChar(u'0' + int(i)) + tail;
  }
  return a.join(u';');
}

TEST(KhMailChunks, CutAtTheLastSeparatorWithinFourHundredFifty) {
  const QString exact = addresses({49, 49, 49, 49, 49, 49, 49, 49, 50});  // 450 characters
  ASSERT_EQ(exact.size(), 450);
  EXPECT_EQ(splitMailChunks(exact), QStringList{exact});
  const QString over = addresses({49, 49, 49, 49, 49, 49, 49, 50, 50});  // 451
  ASSERT_EQ(over.size(), 451);
  const QStringList two = splitMailChunks(over);
  ASSERT_EQ(two.size(), 2);
  EXPECT_EQ(two.join(u';'), over);
  EXPECT_LE(two[0].size(), 450);
  // One address longer than the chunk goes whole.
  EXPECT_EQ(splitMailChunks(QString(500, u'a')), QStringList{QString(500, u'a')});
}

TEST_F(KhTools, GroupMailOpensOneMessageOrAsksPageByPage) {
  const std::vector<int> lengths{49, 49, 49, 49, 49, 49, 49, 49, 50};
  const QStringList list = addresses(lengths).split(u';');
  for (int i = 0; i < list.size(); ++i) card(i + 2, QStringLiteral("客户%1").arg(i), "公司", list[i]);
  auto f = open();
  f->mnuKhMailAll_Click();
  EXPECT_TRUE(ui_.shown().empty());
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_[0].startsWith("mailto:", Qt::CaseInsensitive));

  // One more character: text 219, then a question before each page; Cancel at page 2.
  conn().execute("UPDATE cards SET E_mail = ? WHERE fID = 2", {QString("b") + list[0]});
  opened_.clear();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbCancel);
  f->mnuKhMailAll_Click();
  EXPECT_EQ(ui_.shownTexts(), QStringList({"注意:因客户较多,系统划分为多个邮件发出 !", "系统正在分发邮件 ( Page 1 ) ......",
                                           "系统正在分发邮件 ( Page 2 ) ......"}));
  EXPECT_EQ(opened_.size(), 1);

  // No address among the listed cards: text 129, nothing opened.
  conn().execute("UPDATE cards SET E_mail = ' '");
  opened_.clear();
  ui_.answer(ui::vbOK);
  f->mnuKhMailAll_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "当前选入卡片中,未有客户邮件信息!");
  EXPECT_TRUE(opened_.empty());
  f->unload();
}

TEST_F(KhTools, AddressFileIsGbkLinesInLowerCaseEndedByCrLf) {
  card(2, "甲", "", "A@X.cn, b@y.cn");
  card(3, "乙", "", "  ");
  card(4, "丙", "", "张@z.cn");
  const QString path = dir_.filePath("mail.txt");
  file("mail.txt", "old");
  ASSERT_TRUE(writeMailAddressFile(conn(), path, "fID IN (2,3,4)", {}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray expected = QByteArray("a@x.cn\r\nb@y.cn\r\n") + QByteArray("\xd5\xc5@z.cn\r\n");
  EXPECT_EQ(f.readAll(), expected);
  // No address: nothing is written and the file stays as it was.
  EXPECT_FALSE(writeMailAddressFile(conn(), path, "fID = 3", {}));
  ASSERT_TRUE(f.seek(0));
  EXPECT_EQ(f.readAll(), expected);
}

TEST_F(KhTools, ContactLabelsOpenWebAndMailAddressesInLowerCase) {
  zk_User::registerControls();
  card(2, "甲", "");
  auto f = open();
  for (int i : {5, 6, 7, 18, 9, 20, 10, 21}) EXPECT_TRUE(f->lblCard2[i]->font().underline()) << i;
  EXPECT_FALSE(f->lblCard2[0]->font().underline());
  struct Row { QLineEdit* box; int label; QString typed; QString opened; };
  const Row rows[] = {
      {f->txtHttp2, 9, "WWW.X.CN", "http://www.x.cn"},
      {f->txtHttp1, 20, "http://", ""},
      {f->txtHttp2, 9, "   ", ""},
      {f->txtEmail1, 21, "A@B.CN", "mailto:a@b.cn"},
      {f->txtEmail2, 10, "  ", ""},
  };
  for (const Row& r : rows) {
    opened_.clear();
    r.box->setText(r.typed);
    f->lblCard2_Click(r.label);
    EXPECT_EQ(opened_.join("|"), r.opened) << r.typed.toStdString();
  }
  f->unload();
}

// The consumption window the control opens for its caller (the host's 收费管理) checks the
// current accounts' right itself: refused, it says so and shows nothing.
TEST_F(KhTools, ConsumptionWindowOfTheControlChecksTheAccountsRight) {
  const int accounts = count("SELECT SerialNo FROM tSysFunc WHERE model_name = 'mnuZjComp'");
  ASSERT_GT(accounts, 0);
  zkkh ctl;
  kh().UserName = QStringLiteral("张三");
  kh().myPower[accounts - 1] = u'0';
  ui_.answer(ui::vbOK);
  ctl.Refresh(4, 0);
  EXPECT_EQ(ui_.shownTexts().last(), "您无权进行:往来帐目管理 !");
  EXPECT_EQ(ui_.modeless<frmKh_VIP>(), nullptr);
}

// A web box's own "http://" gives way to an address that brings its scheme, whichever way
// it comes in; an address without one keeps it. The card stores what the box shows.
TEST_F(KhTools, WebBoxesStoreTheAddressAsTyped) {
  card(2, "甲", "");
  const QString whole = QStringLiteral("http://www.xinghe-trade.example.com/cn/index.html");
  struct Row {
    QString typed, shown;
  };
  const Row rows[] = {{whole, whole},
                      {"https://shop.example.cn", "https://shop.example.cn"},
                      {"www.x.cn", "http://www.x.cn"}};
  for (testing::TextWay way : testing::textWays())
    for (const Row& r : rows)
      for (bool personal : {false, true}) {
        SCOPED_TRACE(::testing::Message() << testing::wayName(way) << " " << r.typed.toStdString() << " " << personal);
        auto f = open();
        f->cmdAction_Click(2);
        QLineEdit* box = personal ? f->txtHttp1 : f->txtHttp2;
        box->clear();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QCoreApplication::processEvents();
        ASSERT_EQ(box->text(), "http://");
        testing::putText(box, way, r.typed);
        EXPECT_EQ(box->text(), r.shown);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
        ui_.answer(ui::vbYes);  // 是否卡片修改?
        f->cmdSave_Click();
        EXPECT_EQ(value(personal ? "SELECT HomeHttp FROM cards WHERE fID = 2" : "SELECT http FROM cards WHERE fID = 2"),
                  r.shown);
        f->unload();
      }
}

// ---- photos

TEST(KhPhotoFit, ModesSizeTheBoxAndThePicture) {
  const QSize area(100, 80);
  struct Row { int mode; QSize pic, box, drawn; };
  const Row rows[] = {
      {0, {200, 50}, {100, 50}, {200, 50}},   // own size, the box cut to the area
      {1, {200, 80}, {100, 40}, {100, 40}},   // twice as wide: half in both directions
      {1, {50, 40}, {50, 40}, {50, 40}},      // never enlarged
      {1, {100, 160}, {50, 80}, {50, 80}},
      {2, {10, 10}, {100, 80}, {100, 80}},
  };
  for (const Row& r : rows) {
    const PhotoFit fit = fitCardPhoto(r.mode, area, r.pic);
    EXPECT_EQ(fit.box, r.box) << r.mode;
    EXPECT_EQ(fit.picture, r.drawn) << r.mode;
  }
}

TEST_F(KhTools, PhotoAboveHalfAMillionBytesAsksAndIsReadBackByteForByte) {
  card(2, "甲", "");
  for (qint64 size : {qint64(500000), qint64(500001)}) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i) bytes[i] = char((i * 7 + size) % 251);
    const QString path = file(QString("p%1.bin").arg(size), bytes);
    if (size > kPhotoAskBytes) ui_.answer(ui::vbOK);
    EXPECT_TRUE(writeCardPhoto(conn(), 2, path, "t"));
    EXPECT_EQ(ui_.shown().size(), size > kPhotoAskBytes ? 1u : 0u);
    EXPECT_EQ(readCardPhoto(conn(), 2), bytes);
    if (size > kPhotoAskBytes) {
      EXPECT_EQ(ui_.shown().back().text, "该图片文件容量较大，是否确认保存？");
    }
  }
  // Cancel keeps the photo stored before; an empty file is refused.
  const QByteArray before = readCardPhoto(conn(), 2);
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(writeCardPhoto(conn(), 2, file("big.bin", QByteArray(600000, 'x')), "t"));
  EXPECT_FALSE(writeCardPhoto(conn(), 2, file("empty.bin", {}), "t"));
  EXPECT_EQ(readCardPhoto(conn(), 2), before);
  EXPECT_TRUE(readCardPhoto(conn(), 99).isEmpty());
}

TEST_F(KhTools, PhotoMenuAddsShowsAndDeletesTheCardsPhoto) {
  settings::SaveSetting("Belmoth", "zkCard", "PhotoType", "0");
  settings::SaveSetting("Belmoth", "zkCard", "PhotoShow", "1");
  card(2, "甲", "甲公司");
  QImage img(240, 160, QImage::Format_RGB32);
  img.fill(QColor(40, 120, 200));
  const QString png = dir_.filePath("photo.png");
  img.save(png);
  auto f = open();
  f->resize(1000, 680);
  EXPECT_TRUE(f->tools->imgPhotoAction->isVisibleTo(f.get()));
  EXPECT_FALSE(f->tools->picPhoto->isVisibleTo(f.get()));
  // A file that is no picture is neither asked about nor stored.
  ui_.answerFile(file("notes.txt", "no picture"));
  f->mnuPhotoEdit_Click(0);
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_Photo"), 0);
  EXPECT_FALSE(f->tools->picPhoto->isVisibleTo(f.get()));
  ui_.answerFile(png);
  ui_.answer(ui::vbOK);
  f->mnuPhotoEdit_Click(0);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"确认：新增当前客户照片？"});
  QFile in(png);
  in.open(QIODevice::ReadOnly);
  EXPECT_EQ(readCardPhoto(conn(), 2), in.readAll());
  EXPECT_TRUE(f->tools->picPhoto->isVisibleTo(f.get()));
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_photo.png")));
  // Stretched to an area that follows the search panel: a resize of the panel resizes the box.
  settings::SaveSetting("Belmoth", "zkCard", "PhotoShow", "2");
  f->loadPhotoSettings();
  f->show();
  f->chkList->setChecked(false);  // the search panel shown
  f->sizePhotoFrame();
  const QSize before = f->tools->picPhoto->size();
  f->PicFrame1->resize(f->PicFrame1->width() + 40, f->PicFrame1->height() - 30);
  EXPECT_EQ(f->tools->picPhoto->size(), before + QSize(40, -30));
  // Hidden and shown again from the database.
  f->mnuPhotoShow_Click();
  EXPECT_FALSE(f->tools->picPhoto->isVisibleTo(f.get()));
  EXPECT_FALSE(f->tools->mnuPhotoEdit[0]->isVisible());
  f->mnuPhotoShow_Click();
  EXPECT_TRUE(f->tools->picPhoto->isVisibleTo(f.get()));
  ui_.answer(ui::vbOK);
  f->mnuPhotoEdit_Click(2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_Photo"), 0);
  EXPECT_FALSE(f->tools->picPhoto->isVisibleTo(f.get()));
  f->unload();
}

// ---- printing

QString tool(const QString& name) { return QStandardPaths::findExecutable(name); }

TEST_F(KhTools, ArchiveCardOfTheDemoSetPrintsTheCardsFieldsAtTheFormatsPlaces) {
  if (tool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  zk_Pnt::registerControls();
  kh().Password = db::accountSetPassword();
  card(2, "王小明", "星光贸易公司");
  auto f = open();
  ASSERT_EQ(f->tools->cboTabType[0]->currentText(), "客户档案卡");  // shipped with the template
  EXPECT_EQ(f->tools->cboTabType[2]->currentText(), "客户信封");
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  const QString pdf = dir_.filePath("card.pdf");
  zk_Pnt::state().pdfFile = pdf;
  f->printCards(0, 1);
  zk_Pnt::setPrinterList({});
  ASSERT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join("|").toStdString();
  QProcess p;
  p.start(tool("pdftotext"), {"-bbox", pdf, "-"});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  // A word's left edge in millimetres from the page's left edge.
  auto leftMm = [&](const QString& word) {
    const QRegularExpression re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "</word>");
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72) : QPointF(-1, -1);
  };
  // Captions end in a full-width colon, which the normalisation turns into ":".
  const QPointF name = leftMm("王小明"), comp = leftMm("星光贸易公司"), caption = leftMm("姓名:");
  ASSERT_GE(name.x(), 0) << html.toStdString();
  ASSERT_GE(comp.x(), 0);
  ASSERT_GE(caption.x(), 0);
  // The format puts captions at 10 mm and fields at 38 mm, one row of 10 mm apart.
  EXPECT_NEAR(name.x() - caption.x(), 28, 1);
  EXPECT_NEAR(comp.x(), name.x(), 0.5);
  EXPECT_NEAR(comp.y() - name.y(), 10, 1);
  EXPECT_NEAR(caption.y(), name.y(), 0.5);
  EXPECT_NEAR(caption.x(), 10 + 10, 6);  // left margin and place, within the printer's own offset
  EXPECT_TRUE(html.contains("广东深圳深南大道1号"));
  f->SSTab1->setCurrentIndex(1);
  f->resize(1000, 680);
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_print.png")));
  // Preview: the print control's preview window shows the card.
  bool previewed = false;
  ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
    previewed = true;
    p.resize(900, 640);
    EXPECT_TRUE(testing::grabPng(p, QStringLiteral(ZK_SCREENS_DIR "/card_preview.png")));
    p.unload();
  });
  f->cmdPreview_Click();
  EXPECT_TRUE(previewed);
  if (!tool("pdftoppm").isEmpty())
    QProcess::execute(tool("pdftoppm"), {"-r", "50", "-png", "-singlefile", pdf, QStringLiteral(ZK_SCREENS_DIR "/card_archive")});
  f->unload();
}

// The print and preview buttons float over the foot of the statistics and print pages:
// at the window's least size and larger, the statistics grid ends above them.
TEST_F(KhTools, StatisticsGridEndsAbovePrintButtons) {
  auto f = open();
  f->show();
  f->SSTab1->setCurrentIndex(2);
  f->Grid2->setRowCount(80);
  for (int r = 0; r < 80; ++r) f->Grid2->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
  for (const QSize px : {QSize(11700 / 15, 8650 / 15), QSize(1280, 900)}) {
    f->resize(px);
    QCoreApplication::processEvents();
    f->Grid2->scrollToBottom();
    const QWidget* parent = f->tools->cmdPrint->parentWidget();
    const QRect grid(f->Grid2->mapTo(parent, QPoint(0, 0)), f->Grid2->size());
    for (const QPushButton* b : {f->tools->cmdPrint, f->tools->cmdPreview}) {
      ASSERT_TRUE(b->isVisible());
      EXPECT_FALSE(grid.intersects(b->geometry())) << px.width() << "x" << px.height() << " " << b->text().toStdString();
    }
    EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_statistics_%1.png").arg(px.width())));
  }
  f->unload();
}

TEST_F(KhTools, LabelsAndEnvelopesOfTheShippedFormatsCarryEveryCard) {
  if (tool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  zk_Pnt::registerControls();
  kh().Password = db::accountSetPassword();
  card(2, "王小明", "星光贸易公司");
  card(3, "李四", "月光公司");
  auto f = open();
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  for (int kind : {2, 3}) {
    const QString pdf = dir_.filePath(QString("kind%1.pdf").arg(kind));
    zk_Pnt::state().pdfFile = pdf;
    f->printCards(0, kind);
    QProcess p;
    p.start(tool("pdftotext"), {pdf, "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const char* name : {"王小明", "李四", "星光贸易公司", "月光公司"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << kind << " " << text.toStdString();
    if (!tool("pdftoppm").isEmpty())
      QProcess::execute(tool("pdftoppm"), {"-r", "40", "-png", "-singlefile", pdf,
                                           QStringLiteral(ZK_SCREENS_DIR "/card_kind%1").arg(kind)});
  }
  zk_Pnt::setPrinterList({});
  EXPECT_TRUE(ui_.shown().empty());
  f->unload();
}

TEST_F(KhTools, NothingToPrintSaysSoAndPrintRightIsChecked) {
  auto f = open();
  // Each kind shows its own format list and sketch; the address book has no list.
  for (int kind : {2, 3, 0}) {
    f->tools->optPnt[kind]->setChecked(true);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(f->tools->imgPrint[k]->isHidden(), k != kind) << kind;
      if (k < 3) {
        EXPECT_EQ(f->tools->cboTabType[k]->isHidden(), k != kind) << kind;
      }
    }
  }
  ui_.answer(ui::vbOK);
  f->printCards(0, 1);
  EXPECT_EQ(ui_.shownTexts().last(), "未有可供打印的数据记录！");
  f->cmdPnt2->setEnabled(false);
  ui_.answer(ui::vbOK);
  f->printCards(1, 2);
  EXPECT_EQ(ui_.shownTexts().last(), "您无权进行打印 !");
  f->unload();
}

TEST_F(KhTools, AddressBookPreviewExpandsTheListAndEscLeavesIt) {
  card(2, "甲", "");
  auto f = open();
  f->resize(1000, 680);
  f->show();
  f->tools->optPnt[3]->setChecked(true);
  f->cmdPreview_Click();
  ASSERT_TRUE(f->chkExpand->isChecked());
  EXPECT_TRUE(f->cmdPnt2Quit->isVisible());
  // Quit at the panel's right edge, print left of it.
  EXPECT_GT(f->cmdPnt2Quit->x(), f->cmdPnt2->x() + f->cmdPnt2->width() - 1);
  EXPECT_GT(f->cmdPnt2Quit->x(), f->width() / 2);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(f.get(), &esc);
  EXPECT_FALSE(f->chkList->isChecked());
  EXPECT_FALSE(f->chkExpand->isChecked());
  EXPECT_FALSE(f->cmdPnt2Quit->isVisible());
  EXPECT_TRUE(f->isVisible());  // the window itself stays
  f->unload();
}

TEST_F(KhTools, TemplateDesignWithoutSelectedCardsSaysSoAndClosesItsConnection) {
  conn().execute("INSERT INTO cards (fID, BoxID, name, toprint) VALUES (2, 1, 'x', 0)");
  setKhConnection(nullptr);
  zkkh control;  // a new control starts from an empty login
  kh().UserPath = accountSet_.path();
  kh().Password = db::accountSetPassword();
  kh().UserName = kh().ZgName = kOwner;
  ui_.answer(ui::vbOK);
  control.Refresh(3, 1);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"未有可供打印的数据记录！"});
  EXPECT_FALSE(khConnectionOpen());
}

TEST_F(KhTools, ListAndConsumptionPrintsHandTheirGridsToThePrintControl) {
  zk_Pnt::registerControls();
  kh().Password = db::accountSetPassword();
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  card(2, "王小明", "星光贸易公司");
  card(3, "李四", "月光公司");
  auto f = open();
  int rows = -1;
  QString title, cell;
  ui_.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
    rows = zk_Pnt::state().Pgrid->MaxRows();
    title = zk_Pnt::state().myName;
    cell = zk_Pnt::state().Pgrid->GetText(2, 1);
    p.unload();
  });
  f->printCards(0, 4);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(title, "客户信息表");
  EXPECT_EQ(cell, "李四");  // in the list's pinyin order
  f->unload();

  VipEntry e{QDate(2024, 1, 15), 2, "202401PZ00001", 88.5, "", kOwner, ""};
  insertVipEntry(conn(), e);
  frmKh_VIP v;
  v.fKhID = 2;
  v.load();
  QString total;
  ui_.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
    total = zk_Pnt::state().eNumber;
    title = zk_Pnt::state().myName;
    p.unload();
  });
  v.cmdPrint_Click();
  EXPECT_EQ(title, "VIP客户消费清单");
  EXPECT_EQ(total, "88.50");
  zk_Pnt::setPrinterList({});
}

// A customer without consumption entries: the print says so once, through the print control,
// and opens no window.
TEST_F(KhTools, AnEmptyConsumptionListSaysThereIsNothingToPrint) {
  zk_Pnt::registerControls();
  kh().Password = db::accountSetPassword();
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  card(2, "王小明", "星光贸易公司");
  frmKh_VIP v;
  v.fKhID = 2;
  ui_.answer(ui::vbOK);   // its query finds no entry, and says so
  v.load();
  ASSERT_EQ(v.Grid1->MaxRows(), 0);
  const qsizetype before = ui_.shownTexts().size();   // what its query said
  ui_.answer(ui::vbOK);
  v.cmdPrint_Click();   // a window or a question would fail the test: none is expected
  EXPECT_EQ(ui_.shownTexts().mid(before), QStringList{QStringLiteral("未有列表数据 !")});
  zk_Pnt::setPrinterList({});
}

// ---- documents

QByteArray deflated(const QByteArray& in) {
  QByteArray out(compressBound(uLong(in.size())) + 16, '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

// A zip of one deflated member, as word processors write them (or stored, method 0).
QByteArray zipOf(const QByteArray& name, const QByteArray& data, quint16 method = 8) {
  const QByteArray body = method == 8 ? deflated(data) : data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
  auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
  auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); };
  QByteArray z;
  u32(z, 0x04034b50); u16(z, 20); u16(z, 0); u16(z, method); u16(z, 0); u16(z, 0);
  u32(z, quint32(crc)); u32(z, quint32(body.size())); u32(z, quint32(data.size()));
  u16(z, quint16(name.size())); u16(z, 0);
  z += name + body;
  const quint32 central = quint32(z.size());
  u32(z, 0x02014b50); u16(z, 20); u16(z, 20); u16(z, 0); u16(z, method); u16(z, 0); u16(z, 0);
  u32(z, quint32(crc)); u32(z, quint32(body.size())); u32(z, quint32(data.size()));
  u16(z, quint16(name.size())); u16(z, 0); u16(z, 0); u16(z, 0); u16(z, 0); u32(z, 0); u32(z, 0);
  z += name;
  const quint32 size = quint32(z.size()) - central;
  u32(z, 0x06054b50); u16(z, 0); u16(z, 0); u16(z, 1); u16(z, 1); u32(z, size); u32(z, central); u16(z, 0);
  return z;
}

// A damaged or hostile .docx shows no text: cut archives, a member whose checksum, size or
// data do not hold, a size beyond the bound, a name that differs; a stored member reads.
TEST_F(KhTools, DamagedDocumentsShowNoText) {
  const QByteArray xml = "<?xml version=\"1.0\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t>客户简历</w:t></w:r></w:p>"
                         "</w:body></w:document>";
  const QByteArray name = "word/document.xml";
  const QByteArray good = zipOf(name, xml);
  const qsizetype central = good.indexOf(QByteArray::fromHex("504b0102"));
  ASSERT_GT(central, 0);
  // A 32-bit field of both headers (local at at, central at at + 2 + central) set to value.
  const auto patched = [&](int at, quint32 value) {
    QByteArray z = good;
    for (qsizetype base : {qsizetype(at), central + at + 2})
      for (int b = 0; b < 4; ++b) z[base + b] = char((value >> (8 * b)) & 0xff);
    return z;
  };
  const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(xml.data()), uInt(xml.size())));
  QByteArray corrupt = good;
  for (int i = 0; i < 6; ++i) corrupt[30 + name.size() + 2 + i] = char(corrupt[30 + name.size() + 2 + i] ^ 0x5a);
  const struct {
    const char* what;
    QByteArray bytes;
  } damaged[] = {
      {"end of the directory cut", good.left(good.size() - 10)},
      {"cut in the member", good.left(40)},
      {"checksum altered", patched(14, crc ^ 1)},
      {"size declared one more", patched(22, quint32(xml.size()) + 1)},
      {"size declared one less", patched(22, quint32(xml.size()) - 1)},
      {"size beyond the bound", patched(22, quint32(65) << 20)},
      {"deflated data altered", corrupt},
      {"no member of that name", zipOf("Word/document.xml", xml)},
      {"no zip", QByteArray("PK\x03\x04 not an archive")},
      {"empty", QByteArray()},
  };
  for (const auto& c : damaged) {
    EXPECT_EQ(shared::readDocumentText(file("d.docx", c.bytes)), QString()) << c.what;
    EXPECT_EQ(shared::tryReadDocumentText(file("d.docx", c.bytes)), std::nullopt) << c.what << ": said to be unreadable";
  }
  EXPECT_EQ(shared::readDocumentText(file("good.docx", good)), QString("客户简历\r\n"));
  EXPECT_EQ(shared::readDocumentText(file("stored.docx", zipOf(name, xml, 0))), QString("客户简历\r\n"));
  const QByteArray empty = "<?xml version=\"1.0\"?><w:document xmlns:w=\"x\"><w:body/></w:document>";
  EXPECT_EQ(shared::tryReadDocumentText(file("empty.docx", zipOf(name, empty))), QString()) << "empty, not damaged";
}

// On the documents page a damaged .docx, cut short or failing its checksum, says that it
// cannot be read, by its name; an empty document shows nothing and says nothing.
TEST_F(KhTools, DamagedDocumentsOnTheCardSayTheyCannotBeRead) {
  const QByteArray name = "word/document.xml";
  const QByteArray xml = "<?xml version=\"1.0\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t>客户简历</w:t></w:r></w:p>"
                         "</w:body></w:document>";
  const QByteArray good = zipOf(name, xml, 0);
  QByteArray badCrc = good;
  badCrc[14] = char(badCrc[14] ^ 1);  // the local header's checksum
  badCrc[good.indexOf(QByteArray::fromHex("504b0102")) + 16] = char(badCrc[14]);
  QDir(dir_.path()).mkdir("docs");
  settings::SaveSetting("Belmoth", "zkFileServer", "Path", dir_.filePath("docs"));
  card(2, "甲", "");
  auto f = open();
  f->SSTab1->setCurrentIndex(3);
  const struct {
    const char* file;
    QByteArray bytes;
    const char* said;
  } cases[] = {
      {"cut.docx", good.left(good.size() - 10), "文档[cut.docx]无法读取,可能已损坏!"},
      {"crc.docx", badCrc, "文档[crc.docx]无法读取,可能已损坏!"},
      {"empty.docx", zipOf(name, "<w:document xmlns:w=\"x\"><w:body/></w:document>", 0), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    f->cmdDocDel_Click();
    const qsizetype before = ui_.shown().size();
    if (c.said) ui_.answer(ui::vbOK);
    ui_.answerFile(file(c.file, c.bytes));
    f->cmdDocOpen_Click();
    EXPECT_EQ(value("SELECT DocFile1 FROM cards WHERE fID = 2"), c.file);
    EXPECT_EQ(f->tools->txtDocContent->toPlainText(), QString());
    EXPECT_EQ(ui_.shownTexts().mid(before), c.said ? QStringList{c.said} : QStringList{});
  }
  // Chosen again on the page, the damaged file says so again.
  conn().execute("UPDATE cards SET DocFile2 = 'crc.docx' WHERE fID = 2");
  f->SSTab1->setCurrentIndex(0);
  f->refreshCardList();
  ui_.answer(ui::vbOK);
  f->tools->optDocFile[1]->setChecked(true);
  f->SSTab1->setCurrentIndex(3);
  EXPECT_EQ(ui_.shownTexts().last(), "文档[crc.docx]无法读取,可能已损坏!");
  f->unload();
}

TEST_F(KhTools, RightsOfAnotherUserShapeTheDocumentButtonsAndToolItems) {
  conn().execute("UPDATE tSysFunc SET SecondPass = 1, Password = ? WHERE model_name = 'mnuCardDoc'",
                 {zk_User::hashPassword("Secret")});
  kh().UserName = QStringLiteral("张三");  // not the owner
  kh().myPower[41 + 2 - 1] = u'0';       // document edit refused
  const int importAt = count("SELECT SerialNo FROM tSysFunc WHERE model_name = 'mnuCardLoadIn'");
  ASSERT_GT(importAt, 0);
  kh().myPower[importAt - 1] = u'0';
  card(2, "甲", "");
  auto f = open();
  EXPECT_TRUE(ui_.shown().empty());  // opening asks nothing
  EXPECT_TRUE(f->SSTab1->isTabEnabled(3));
  EXPECT_TRUE(f->tools->cmdDocEdit->isHidden());
  EXPECT_FALSE(f->tools->cmdDocOpen->isHidden());
  EXPECT_FALSE(f->tools->cmdDocDel->isHidden());
  EXPECT_FALSE(f->tools->mnuDataIn->isEnabled());
  EXPECT_TRUE(f->tools->mnuDataOut->isEnabled());
  EXPECT_TRUE(f->tools->mnuKhZj->isEnabled());
  f->unload();
}

// The document folder and the photo display are the owner's settings: a clerk is not
// offered them, and their commands open nothing for him.
TEST_F(KhTools, TheOwnersSettingsAreOfferedToTheOwnerAlone) {
  for (const QString& user : {QStringLiteral("张三"), kOwner}) {
    SCOPED_TRACE(user.toStdString());
    kh().UserName = user;
    const bool owner = user == kOwner;
    auto f = open();
    EXPECT_EQ(f->tools->mnuFileServer->isEnabled(), owner);
    EXPECT_EQ(f->tools->mnuPhotoSet->isEnabled(), owner);
    if (owner) {
      ui_.onModal<frmFileServer>([](frmFileServer& w) { w.unload(); });
      ui_.onModal<frmPhoto>([](frmPhoto& w) { w.unload(); });
    }
    f->mnuFileServer_Click();
    f->mnuPhotoSet_Click();
    EXPECT_TRUE(ui_.shown().empty());
    f->unload();
  }
}

// Every command of the card window that reaches another function or changes cards checks
// the right guarding it, for a clerk who is not the owner: a refusal names what was
// refused and does nothing, and the menu items he may not use are not offered.
TEST_F(KhTools, SecondWaysInCheckTheRightThatGuardsThem) {
  card(2, "甲", "");
  auto at = [this](const char* model) {
    return count("SELECT SerialNo FROM tSysFunc WHERE model_name = ?", {QString::fromLatin1(model)});
  };
  const int cards = at("mnuCardAdd"), accounts = at("mnuZjComp"), columns = at("mnuDesGrid"),
            visits = at("mnuCardPlan"), docs = at("mnuCardDoc");
  ASSERT_TRUE(cards > 0 && accounts > 0 && columns > 0 && visits > 0 && docs > 0);
  // The consumption window, opened on the current card, and one of its action buttons.
  auto vipAction = [this](int action) {
    return [this, action](frmKh& f) {
      ui_.onModal<frmKh_VIP>([this, action](frmKh_VIP& v) {
        ui_.answer(ui::vbOK);
        v.cmdAction_Click(action);
        EXPECT_EQ(v.mode(), 0);
        v.unload();
      });
      ui_.answer(ui::vbOK);  // 未有符合条件的帐款纪录！
      f.mnuKhZj2_Click();
    };
  };
  auto refusedBy = [this](void (frmKh::*command)()) {
    return [this, command](frmKh& f) {
      ui_.answer(ui::vbOK);
      (f.*command)();
    };
  };
  struct Case {
    const char* path;
    std::vector<int> refused;  // positions of the clerk's rights string holding "0"
    std::function<void(frmKh&)> run;
    QString shown;  // the last message
    int emptyCardsLeft;
  };
  const std::vector<Case> cases = {
      {"消费管理 without 往来帐目管理", {accounts}, refusedBy(&frmKh::mnuKhZj2_Click), "您无权进行:消费管理 !", 1},
      {"消费管理 read only: 新增", {accounts + 1}, vipAction(1), "您无权进行:往来帐目管理-新增 !", 1},
      {"消费管理 read only: 修改", {accounts + 2}, vipAction(2), "您无权进行:往来帐目管理-修改 !", 1},
      {"消费管理 read only: 删除", {accounts + 3}, vipAction(3), "您无权进行:往来帐目管理-删除 !", 1},
      {"整理空卡片 with the cards read only", {cards + 1, cards + 2, cards + 3}, refusedBy(&frmKh::mnuDataPack_Click),
       "您无权进行:整理空卡片 !", 1},
      {"整理空卡片 without the cards' delete right", {cards + 3}, refusedBy(&frmKh::mnuDataPack_Click),
       "您无权进行:整理空卡片 !", 1},
      {"栏目名称设置 without 列表选项设置", {columns}, refusedBy(&frmKh::mnuItemSet_Click), "您无权进行:栏目名称设置 !", 1},
      {"拜访 without 客户拜访", {visits}, refusedBy(&frmKh::cmdKhPlan_Click), "您无权进行:客户拜访 !", 1},
      {"表格样式保存 without 列表选项设置", {columns}, refusedBy(&frmKh::mnuFmtSave_Click), "您无权进行:表格样式保存 !", 1},
      {"添加照片 with the cards read only", {cards + 2},
       [this](frmKh& f) {
         ui_.answer(ui::vbOK);
         f.mnuPhotoEdit_Click(0);
       },
       "您无权进行:添加照片 !", 1},
      {"删除照片 with the cards read only", {cards + 2},
       [this](frmKh& f) {
         ui_.answer(ui::vbOK);
         f.mnuPhotoEdit_Click(2);
       },
       "您无权进行:删除照片 !", 1},
      {"卡片文档 删除 without its delete right", {docs + 3}, refusedBy(&frmKh::cmdDocDel_Click),
       "您无权进行:卡片文档-删除 !", 1},
      {"整理空卡片 with the delete right", {cards + 1, cards + 2}, refusedBy(&frmKh::mnuDataPack_Click),
       "本操作将删除所有空的“姓名”、“单位”客户卡片记录，确定？", 0},
  };
  kh().UserName = QStringLiteral("张三");  // not the owner
  const QString all = kh().myPower;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    conn().execute("DELETE FROM cards WHERE fID = 3");
    conn().execute("INSERT INTO cards (fID, BoxID) VALUES (3, 1)");  // an empty card
    kh().myPower = all;
    for (int p : c.refused) kh().myPower[p - 1] = u'0';
    auto f = open();
    EXPECT_EQ(f->tools->mnuKhZj2->isEnabled(), kh().myPower[accounts - 1] == u'1');
    EXPECT_EQ(f->tools->mnuDataPack->isEnabled(), kh().myPower[cards + 2] == u'1');
    c.run(*f);
    EXPECT_EQ(ui_.shownTexts().last(), c.shown);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cards WHERE fID = 3"), c.emptyCardsLeft);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tAccountDetail"), 0);
    f->unload();
  }
}

TEST_F(KhTools, DocumentsAttachShowTheirTextAndDetachLeavingTheFile) {
  const QByteArray xml = "<?xml version=\"1.0\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r><w:t>客户简历</w:t></w:r></w:p>"
                         "<w:p><w:r><w:t>第二段</w:t><w:tab/><w:t>x</w:t></w:r></w:p></w:body></w:document>";
  const QString docx = file("cv.docx", zipOf("word/document.xml", xml));
  EXPECT_EQ(shared::readDocumentText(docx), QString("客户简历\r\n第二段\tx\r\n"));
  EXPECT_EQ(shared::readDocumentText(file("gbk.txt", QByteArray("\xd5\xc5\xc8\xfd\nb"))), QString("张三\r\nb"));
  {
    // A .doc named like an option reaches the converter as a path, never as one of its options.
    QDir(dir_.path()).mkdir("bin");
    const QString tool = dir_.filePath("bin/antiword");
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a; do last=$a; done\nprintf '%s' \"$last\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    file("-m.doc", "x");
    const QByteArray oldPath = qgetenv("PATH");
    const QString oldDir = QDir::currentPath();
    qputenv("PATH", dir_.filePath("bin").toLocal8Bit() + ":" + oldPath);
    QDir::setCurrent(dir_.path());
    const QString got = shared::readDocumentText(QStringLiteral("-m.doc"));
    QDir::setCurrent(oldDir);
    qputenv("PATH", oldPath);
    EXPECT_EQ(got, QDir(dir_.path()).absoluteFilePath("-m.doc"));
  }

  QDir(dir_.path()).mkdir("docs");
  settings::SaveSetting("Belmoth", "zkFileServer", "Path", dir_.filePath("docs"));
  card(2, "甲", "");
  auto f = open();
  f->SSTab1->setCurrentIndex(3);
  EXPECT_TRUE(f->tools->cmdDocOpen->isEnabled());
  const QString text = file("long.txt", QByteArray(26000, 'a'));
  ui_.answerFile(text);
  f->cmdDocOpen_Click();
  EXPECT_TRUE(QFile::exists(dir_.filePath("docs/long.txt")));  // copied into the folder
  EXPECT_EQ(value("SELECT DocFile1 FROM cards WHERE fID = 2"), "long.txt");
  EXPECT_EQ(f->tools->txtDocContent->toPlainText(), QString(25000, u'a') + " ......");
  EXPECT_FALSE(f->tools->cmdDocOpen->isEnabled());
  f->resize(1000, 680);
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_documents.png")));
  f->cmdDocEdit_Click();
  EXPECT_TRUE(opened_.last().endsWith("docs/long.txt")) << opened_.join("|").toStdString();
  f->cmdDocDel_Click();
  EXPECT_EQ(value("SELECT DocFile1 FROM cards WHERE fID = 2"), "");
  EXPECT_TRUE(QFile::exists(dir_.filePath("docs/long.txt")));
  EXPECT_TRUE(f->tools->cmdDocOpen->isEnabled());
  // A lost file: the message, the attach dialog; cancelled, the card forgets it.
  conn().execute("UPDATE cards SET DocFile2 = 'gone.doc' WHERE fID = 2");
  f->SSTab1->setCurrentIndex(0);
  f->refreshCardList();  // not asked while another page is shown
  f->tools->optDocFile[1]->setChecked(true);
  ui_.answer(ui::vbOK);
  ui_.cancelFile();
  f->SSTab1->setCurrentIndex(3);
  EXPECT_TRUE(ui_.shownTexts().last().endsWith("gone.doc 文件丢失，请重新定位！"));
  EXPECT_EQ(value("SELECT DocFile2 FROM cards WHERE fID = 2"), "");
  f->unload();
}

// ---- tool commands

TEST_F(KhTools, FolderViewerMovesOnWithEachNewCard) {
  settings::SaveSetting("Belmoth", "zkCard", "PhotoType", "1");
  QDir(kh().PowerPath).mkpath("graphics");
  for (const char* n : {"a.jpg", "b.jpg"}) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::gray);
    img.save(kh().PowerPath + "/graphics/" + n, "JPG");
  }
  auto f = open();
  EXPECT_EQ(f->tools->pictureIndex, 0);
  f->cmdAction_Click(1);
  f->txtName2->setText("张三");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards"), 1);
  EXPECT_EQ(f->tools->pictureIndex, 1);
  f->unload();
}

TEST_F(KhTools, VisitCountButtonCountsTheCardsVisitsAgain) {
  card(2, "甲", "甲公司");
  auto f = open();
  ASSERT_NE(f->tools->cmdTimes, nullptr);
  f->txtTime2->setText("7");
  ASSERT_TRUE(addVisitPlan(conn(), {2, "甲公司", "", kOwner, "甲"}));
  ASSERT_TRUE(addVisitPlan(conn(), {2, "甲公司", "", kOwner, "甲"}));
  f->tools->cmdTimes->click();
  EXPECT_EQ(f->txtTime2->text(), "2");
  f->unload();
}

TEST_F(KhTools, CodeNumberingFallsBackToManualAndEmptyCardsGo) {
  card(2, "", "A");
  conn().execute("INSERT INTO cards (fID, BoxID) VALUES (3, 1)");
  conn().execute("INSERT INTO cards_del (fID, BoxID) VALUES (4, 1)");
  auto f = open();
  f->mnuCodeNo_Click(1);
  EXPECT_EQ(f->codeNoMode, 1);
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkCard", "AutoID"), "1");
  f->mnuCodeNo_Click(1);
  EXPECT_EQ(f->codeNoMode, 0);
  EXPECT_TRUE(f->tools->mnuCodeNo[0]->isChecked());
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkCard", "AutoID"), "0");
  ui_.answer(ui::vbOK);
  f->mnuDataPack_Click();
  EXPECT_EQ(value("SELECT group_concat(fID) FROM cards"), "2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_del"), 1);
  // A new custom item typed on a card is offered to code type 1007.
  f->cmdAction_Click(2);
  f->cboOther1->setEditText("金卡会员");
  ui_.answer(ui::vbYes);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(f->cboOther1, &out);
  EXPECT_EQ(value("SELECT COUNT(*) FROM BriefDetail WHERE BriefType = '1007' AND BriefName = ?", {QString("金卡会员")}), "1");
  f->cmdAction_Click(0);
  // Font toggles between 9 and 12.
  f->mnuFont_Click();
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkCard", "Font"), "12");
  f->mnuFont_Click();
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkCard", "Font"), "9");
  // Consumption for the current card opens modally with its key.
  ui_.onModal<frmKh_VIP>([](frmKh_VIP& v) {
    EXPECT_EQ(v.fKhID, 2);
    v.unload();
  });
  ui_.answer(ui::vbOK);  // nothing listed yet
  f->mnuKhZj2_Click();
  f->unload();
}

// ---- the same on both engines

class KhToolsEngine : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    testing::ensureApplication();
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
  }
  testing::UiDriver ui_;
};

TEST_P(KhToolsEngine, PhotoBytesAndPrintRowsRoundTrip) {
  conn().execute("INSERT INTO cards (fID, BoxID, name, province, cityname, compadd, postcode, E_mail, toprint) "
                 "VALUES (2, 1, 'a', '广东', '深圳', '路1号', '518000', 'X@Y.cn', 1)");
  conn().execute("INSERT INTO cards (fID, BoxID, name, province, compadd, postcode, toprint) "
                 "VALUES (3, 1, 'b', '广东', '路2号', '5180', 1)");
  QTemporaryDir dir;
  QByteArray bytes(500001, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 256);
  QFile f(dir.filePath("p.jpg"));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  f.close();
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(writeCardPhoto(conn(), 2, f.fileName(), "t"));
  EXPECT_EQ(readCardPhoto(conn(), 2), bytes);

  auto rows = openPrintCards(conn(), QString(), {}, "fID");
  ASSERT_EQ(rows->RecordCount(), 2);
  EXPECT_EQ((*rows)["NewAdd"].toString(), "广东深圳路1号");
  EXPECT_EQ((*rows)["postcode6"].toString(), "0");
  rows->MoveNext();
  EXPECT_TRUE((*rows)["NewAdd"].isNull());  // no city: no address
  EXPECT_EQ((*rows)["postcode4"].toString(), "0");
  EXPECT_EQ((*rows)["postcode5"].toString(), "");
  EXPECT_EQ(collectMailAddresses(conn(), "fID = ?", {2}), "x@y.cn");
}

ZK_ON_BOTH_ENGINES(KhToolsEngine);

}  // namespace
}  // namespace zk_Kh_Ocx::test
