/*
 * Checks the message boxes and common dialogs at three levels. Style numbers, start folders and
 * filters go through plain functions that return values. Real dialogs are built by the make
 * functions and inspected without a blocking exec(). The calls that would wait for a user run
 * under a UiDriver, which must be given its answers before the call that consumes them. Tests that
 * change the application title, the environment or the default locale set them back at their end,
 * because the whole process shares them.
 */
#include "testing/UiDriver.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/QtPrompter.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QThread>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One style number and the layout expected from it. Buttons are listed by the value MsgBox returns
// for them, such as 1 for OK, 2 for Cancel, 6 for Yes and 7 for No. An escapeButton of 0 means
// that Esc has no answer.
struct StyleCase {
  int style;
  std::vector<int> buttons;
  ui::MsgIcon icon;
  int defaultButton;
  int escapeButton;
};

TEST(MsgBox, StyleNumbersGiveButtonsIconAndDefault) {
  using ui::MsgIcon;
  // A style is a sum of button set, icon and default position. In 3 + 48 + 512, the 3 gives Yes,
  // No, Cancel, the 48 the exclamation icon, and the 512 makes the third button the default, which
  // is Cancel, value 2. Esc maps to Cancel where there is one, otherwise to a sole button,
  // otherwise to nothing, as with Yes and No.
  const std::vector<StyleCase> cases{
      {0, {1}, MsgIcon::None, 1, 1},
      {16, {1}, MsgIcon::Critical, 1, 1},
      {33, {1, 2}, MsgIcon::Question, 1, 2},
      {48, {1}, MsgIcon::Exclamation, 1, 1},
      {64, {1}, MsgIcon::Information, 1, 1},
      {2 + 16, {3, 4, 5}, MsgIcon::Critical, 3, 0},
      {3 + 48 + 512, {6, 7, 2}, MsgIcon::Exclamation, 2, 2},
      {4 + 32 + 256, {6, 7}, MsgIcon::Question, 7, 0},
      {5 + 64 + 256, {4, 2}, MsgIcon::Information, 2, 2},
      {1 + 768, {1, 2}, MsgIcon::None, 1, 2},      // default beyond the last button: the first
      {4096 + 64, {1}, MsgIcon::Information, 1, 1},  // system-modal bit changes nothing here
  };
  for (const StyleCase& c : cases) {
    const ui::MsgBoxLayout l = ui::msgBoxLayout(c.style);
    EXPECT_EQ(l.buttons, c.buttons) << "style " << c.style;
    EXPECT_EQ(l.icon, c.icon) << "style " << c.style;
    EXPECT_EQ(l.defaultButton, c.defaultButton) << "style " << c.style;
    EXPECT_EQ(l.escapeButton, c.escapeButton) << "style " << c.style;
  }
}

TEST(MsgBox, RealBoxShowsChineseButtonsAndPlainText) {
  testing::ensureApplication();
  const QString text = QStringLiteral("文本错误: 文本中不可含有<引号>或<单引号> !");
  auto box = ui::makeMessageBox(text, ui::vbYesNoCancel + ui::vbQuestion + ui::vbDefaultButton2,
                                QStringLiteral("标题"));
  QStringList captions;
  for (QAbstractButton* b : box->buttons()) captions << b->text();
  // Both lists are sorted because QMessageBox orders its buttons by platform style; only the set
  // of captions matters.
  captions.sort();
  QStringList expected{QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")};
  expected.sort();
  EXPECT_EQ(captions, expected);
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("否"));
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a text with <...> must not be read as markup";
  EXPECT_EQ(box->windowTitle(), QStringLiteral("标题"));

  // show() returns at once, where exec() would wait for a user. The click records the clicked
  // button, from which messageBoxResult() then derives the answer.
  box->show();
  for (QAbstractButton* b : box->buttons())
    if (b->text() == QStringLiteral("是")) b->click();
  EXPECT_EQ(ui::messageBoxResult(*box), ui::vbYes);
}

TEST(MsgBox, CarriageReturnsBreakLinesOnScreenOnly) {
  testing::ensureApplication();
  auto box = ui::makeMessageBox(QStringLiteral("无法打开套帐 a.db\r\r请确认"), ui::vbOKOnly, {});
  // Each carriage return becomes one line feed, so the blank line between the two paragraphs
  // survives.
  EXPECT_EQ(box->text(), QStringLiteral("无法打开套帐 a.db\n\n请确认"));
}

// A short message under a long title: the box is wide enough for the whole title and the
// title bar's buttons, so no window manager cuts it to "Z…".
TEST(MsgBox, AShortMessageBoxIsAsWideAsItsTitle) {
  testing::ensureApplication();
  for (const QString& title : {QStringLiteral("Zorvik企业管理系统 - 人事管理"), QStringLiteral("Zorvik软件"),
                              QStringLiteral("人事管理系统提示信息之一二三四五六七八九十")}) {
    auto box = ui::makeMessageBox(QStringLiteral("好"), ui::vbOKOnly + ui::vbInformation, title);
    box->show();
    // The title is measured in bold, with 100 pixels added for the buttons of the title bar.
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
  }
}

TEST(MsgBox, EmptyTitleShowsTheApplicationTitle) {
  testing::UiDriver ui;
  ui::setAppTitle(QStringLiteral("Zorvik软件"));
  // Answers are used up in order, one for each box, so two must be queued for the two calls below.
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  ui::MsgBox(QStringLiteral("a"));
  ui::MsgBox(QStringLiteral("b"), ui::vbOKOnly, QStringLiteral("自己的标题"));
  // The title is shared by the whole process and is cleared so that later tests do not inherit it.
  // The boxes already recorded keep the title they were shown with.
  ui::setAppTitle({});
  EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Zorvik软件"));
  EXPECT_EQ(ui.shown()[1].title, QStringLiteral("自己的标题"));
}

TEST(Prompts, InputAndFileDialogsAreAnsweredFromTheQueue) {
  testing::UiDriver ui;
  // Input and file answers are queued separately, each used in order: the first InputBox gets the
  // text and the second the cancellation. Open and save requests draw on the same file queue.
  ui.answerInput(QStringLiteral("秘密"));
  ui.cancelInput();
  ui.answerFile(QStringLiteral("/tmp/a.db"));
  ui.cancelFile();

  EXPECT_EQ(ui::InputBox(QStringLiteral("请输入密码"), {}, {}, true), QStringLiteral("秘密"));
  // A cancelled prompt gives nullopt, which a caller can tell from an empty entry.
  EXPECT_EQ(ui::InputBox(QStringLiteral("请输入密码"), {}, {}, true), std::nullopt);
  ui::FileRequest open;
  open.title = QStringLiteral("打开");
  open.filter = QStringLiteral("数据库文件 (*.db)|*.db");
  EXPECT_EQ(ui::getOpenFileName(open), QStringLiteral("/tmp/a.db"));
  EXPECT_EQ(ui::getSaveFileName(open), std::nullopt);
}

// A dialog given no folder opens in the user's documents (the home folder when there is
// none), never in the folder the program runs from; a folder or path given is kept.
TEST(Prompts, FileDialogsStartInTheUsersFolders) {
  testing::ensureApplication();
  QTemporaryDir home;
  // The old values are read before the variables are changed, so that they can be put back below.
  const QByteArray oldHome = qgetenv("HOME"), oldDocuments = qgetenv("XDG_DOCUMENTS_DIR");
  // A temporary home makes the expected paths independent of the account that runs the test.
  qputenv("HOME", home.path().toUtf8());
  qunsetenv("XDG_DOCUMENTS_DIR");
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  const auto start = [](const char* fileName, const QString& initDir) {
    ui::FileRequest r;
    r.fileName = QString::fromUtf8(fileName);
    r.initDir = initDir;
    return ui::fileDialogStart(r);
  };
  // This must run before the folder is created: the same request gives the home folder now and the
  // documents folder afterwards.
  EXPECT_EQ(start("", {}), home.path());   // no documents folder yet
  QDir().mkpath(documents);
  // A bare file name is joined to the given folder, or to the documents folder without one. A file
  // name with a full path wins over the folder: /srv/x/b.xls stays as it is although /srv/out is
  // given.
  const struct {
    const char* fileName;
    QString initDir, expected;
  } cases[] = {
      {"", {}, documents},
      {"客户邮址.txt", {}, QDir(documents).filePath(QStringLiteral("客户邮址.txt"))},
      {"a.pdf", QStringLiteral("/srv/out"), QStringLiteral("/srv/out/a.pdf")},
      {"/srv/x/b.xls", QStringLiteral("/srv/out"), QStringLiteral("/srv/x/b.xls")},
      {"", QStringLiteral("/srv/out"), QStringLiteral("/srv/out")},
  };
  for (const auto& c : cases) EXPECT_EQ(start(c.fileName, c.initDir), c.expected) << c.fileName;
  EXPECT_NE(start("", {}), QDir::currentPath());
  qputenv("HOME", oldHome);
  // The variable is set again only if it had a value; otherwise it stays unset, as qunsetenv left
  // it.
  if (!oldDocuments.isEmpty()) qputenv("XDG_DOCUMENTS_DIR", oldDocuments);
}

// The file list gives the files' dates in the program's language, whatever the system's.
TEST(Prompts, FileDialogsGiveDatesInTheProgramsLanguage) {
  testing::ensureApplication();
  // A default-constructed QLocale captures the current default, so it must be made before
  // setDefault().
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("客户表.pdf"));
  const QDateTime modified(QDate(2026, 12, 18), QTime(14, 5));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The time is set while the file is open, as setFileTime() requires, and the block closes the
    // file before the dialog lists it.
    ASSERT_TRUE(out.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  ui::FileRequest r;
  r.fileName = file;
  const auto dlg = ui::makeFileDialog(r, true);
  QAbstractItemModel* files = dlg->proxyModel();
  ASSERT_NE(files, nullptr);
  const auto* source = qobject_cast<QFileSystemModel*>(dlg->proxyModel()->sourceModel());
  ASSERT_NE(source, nullptr);
  // The dialog's view reads through the proxy, so the folder's index from the file system model
  // has to be mapped before it can be used there.
  const QModelIndex folder = dlg->proxyModel()->mapFromSource(source->index(dir.path()));
  // QFileSystemModel reads folders in a background thread and delivers the rows through events, so
  // the loop must process events and not merely sleep. It stops at the first row, or after 500
  // turns of about 20 ms, roughly ten seconds.
  for (int i = 0; i < 500 && files->rowCount(folder) == 0; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  ASSERT_EQ(files->rowCount(folder), 1);
  // Column 3 of QFileSystemModel is the modification date.
  const QString shown = files->index(0, 3, folder).data().toString();
  EXPECT_EQ(shown, QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
  // The literal pins the format itself, which the comparison with QLocale alone would not.
  EXPECT_EQ(shown, QStringLiteral("2026/12/18 14:05"));
  QLocale::setDefault(before);
}

// The printer dialog only sets the printer up: it is accepted with 确定, shown as well as made,
// and offers no print button.
TEST(Prompts, ThePrinterDialogSetsUpAndDoesNotPrint) {
  testing::ensureApplication();
  QPrinter printer;
  // With PDF output the dialog's printer is set up without a real print device.
  printer.setOutputFormat(QPrinter::PdfFormat);
  auto dialog = ui::makePrinterDialog(printer, QStringLiteral("打印机"));
  // open() shows the dialog without blocking, so the captions are checked as they stand after
  // showing.
  dialog->open();
  const QList<QDialogButtonBox*> boxes = dialog->findChildren<QDialogButtonBox*>();
  ASSERT_FALSE(boxes.isEmpty());
  for (QDialogButtonBox* box : boxes) {
    // button() returns null for a box without an OK button, and such a box is skipped.
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
      EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    }
    for (QAbstractButton* b : box->buttons()) {
      EXPECT_FALSE(b->text().contains(QStringLiteral("打印"))) << b->text().toStdString();
      EXPECT_FALSE(b->text().contains(QStringLiteral("Print"), Qt::CaseInsensitive)) << b->text().toStdString();
    }
  }
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打印机"));
  dialog->reject();
}

// The printer dialog offers the printer and its properties (paper and orientation) only: no output
// file, copies, page range or further options, however often it is shown.
TEST(Prompts, ThePrinterDialogOffersOnlyWhatItSetsUp) {
  testing::ensureApplication();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  auto dialog = ui::makePrinterDialog(printer, QStringLiteral("打印机"));
  // The second round shows that parts hidden the first time do not come back when the dialog is
  // opened again.
  for (int shown = 0; shown < 2; ++shown) {
    dialog->open();
    // The names are object names of widgets inside Qt's own dialog. A name that is not found
    // counts as not visible, so the expectations below also fail if the widget is absent.
    const auto visible = [&](const char* name) {
      const QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
      return w && w->isVisible();
    };
    EXPECT_TRUE(visible("printers"));
    EXPECT_TRUE(visible("properties"));
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
      // isVisible() is also false for a widget whose parent is hidden, so controls inside a hidden
      // group are skipped.
      if (!w->isVisible()) continue;
      EXPECT_EQ(qobject_cast<const QLineEdit*>(w), nullptr) << "a box: " << w->objectName().toStdString();
      EXPECT_EQ(qobject_cast<const QAbstractSpinBox*>(w), nullptr) << "copies: " << w->objectName().toStdString();
      EXPECT_EQ(qobject_cast<const QRadioButton*>(w), nullptr) << "a range: " << w->objectName().toStdString();
    }
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) {
        if (!b->isVisible()) continue;
        // Only buttons that accept or reject may show; one with another role, such as an action
        // that unfolds options, would fail here.
        EXPECT_TRUE(box->buttonRole(b) == QDialogButtonBox::AcceptRole || box->buttonRole(b) == QDialogButtonBox::RejectRole)
            << b->text().toStdString();
      }
    dialog->reject();
  }
}

TEST(Prompts, FiltersOfTheCommonDialogBecomeQtNameFilters) {
  // Descriptions and patterns alternate between bars, and semicolons turn into the spaces Qt
  // expects: *.jpg;*.bmp becomes (*.jpg *.bmp). A pattern already in the description stays, so it
  // appears twice in the first case. A description without a pattern yields no filter.
  const std::vector<std::pair<QString, QStringList>> cases{
      {QStringLiteral("数据库文件 (*.mdb)|*.mdb"), {QStringLiteral("数据库文件 (*.mdb) (*.mdb)")}},
      {QStringLiteral("图片|*.jpg;*.bmp|全部|*.*"), {QStringLiteral("图片 (*.jpg *.bmp)"), QStringLiteral("全部 (*.*)")}},
      {QStringLiteral("说明没有模式"), {}},
      {QString(), {}},
  };
  for (const auto& [vb, qt] : cases) EXPECT_EQ(ui::qtNameFilters(vb), qt) << vb.toStdString();
}

}  // namespace
