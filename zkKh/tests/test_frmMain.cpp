/*
 * Takes zkkh's main window from the start checks through login, tips, language, layout and menus
 * to its closing, with the controls replaced by recorders and the login and message boxes answered
 * in advance. A test sets the stored settings and queues the answers first, then loads the window
 * or triggers an action, and afterwards reads the journal, the boxes shown and the widgets. The
 * language and the login are process-wide state, so tests clear the user name before a window
 * goes, which closes it without the quit question. The tests at the end need no main window: they
 * check the hidden form that holds the controls, and run this executable a second time to see how
 * the process ends.
 */
#include "Recorder.h"

#include "settings/Settings.h"
#include "shell/Shell.h"
#include "testing/Screenshot.h"
#include "ui/DateBox.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Format.h"
#include "zkCodeSet/zkCodeSet.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmMain.h"
#include "zkKh/mdlMain.h"
#include "zkKh/resource.h"

#include <QAction>
#include <QCalendarWidget>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

const QString kTitle = QStringLiteral("Zorvik客户管理系统");

// A key that was never written reads as <missing>, which keeps it apart from one stored empty.
QString stored(const QString& section, const QString& key) {
  return settings::GetSetting("Belmoth", section, key, "<missing>");
}

void store(const QString& section, const QString& key, const QString& value) {
  settings::SaveSetting("Belmoth", section, key, value);
}

// Logs in as the owner with a rights string of 600 ones and an accepted date pattern, so a test
// changes just the one condition it is about, before it loads the window.
class StartUp : public HostTest {
 protected:
  StartUp() {
    // The lambda reads datePattern_ at the time of the call, so a test may change the pattern
    // after construction, as long as it does so before loading the window.
    zkKh::setShortDatePatternSource([this] { return datePattern_; });
    answerLogin({QStringLiteral("系统负责人"), QStringLiteral("系统负责人"), QString(600, QLatin1Char('1'))});
    // "1" keeps the tips window away; with the key missing it would open during the start.
    store("zkUser", "Show Tips at Startup", "1");
  }
  // The source holds a pointer to this fixture, so it has to be taken out before the fixture dies.
  ~StartUp() override { zkKh::setShortDatePatternSource({}); }

  // The window after a normal start, logged in as the owner.
  void start(zkKh::frmMain& f) {
    f.ensureLoaded();
    // A failed ASSERT leaves this helper but not the test that called it, which runs on with the
    // window as it is.
    ASSERT_FALSE(f.ended());
    ASSERT_TRUE(f.isVisible());
  }

  QString datePattern_ = QStringLiteral("yyyy-MM-dd");
};

TEST_F(StartUp, FirstStartTakesTheLanguageOfTheLocaleAndStoresIt) {
  for (int locale : {1, 0}) {
    // Without a stored value the start has to ask for the locale; with one, the locale would not
    // be looked at.
    settings::DeleteSetting("Belmoth", "zkkh2000", "language");
    localeLanguage_ = locale;
    zkKh::frmMain f;
    start(f);
    EXPECT_EQ(zkKh::hostLanguage(), locale);
    EXPECT_EQ(stored("zkkh2000", "language"), QString::number(locale));
    // Setting myPass to 519 is how the code set control is asked for the locale's language, so
    // this entry shows where the value came from.
    EXPECT_TRUE(entriesOf("zk_CodeSet.zkCodeSet").contains("myPass=519"));
    zkKh::host().UserName.clear();  // close without the question
    // The language outlives the window; put back to 0 so that the next start does not inherit 1.
    zkKh::setHostLanguage(0);
  }
}

// On an English system the calendars name months and weekdays in the program's language,
// set at start and when the language is switched; a calendar made before the start too.
TEST_F(StartUp, CalendarsSpeakTheProgramsLanguageOnAnEnglishSystem) {
  // A calendar takes the default locale when it is made, so this has to come before the first
  // DateBox.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  store("zkkh2000", "language", "0");
  // Made before the main window, so the start has to reach calendars that already exist as well as
  // set the default for later ones.
  ui::DateBox early;
  // Returns the month's name followed by the table's first row, which holds the weekday names.
  // Both come from inner widgets of QCalendarWidget, the button found by its Qt object name; if it
  // is not found the month is an empty string and the comparison fails instead of crashing.
  const auto names = [](QCalendarWidget* cal) {
    cal->setCurrentPage(2026, 12);
    auto* month = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QStringList out{month ? month->text() : QString()};
    for (int col = 0; col < 7; ++col) out << cal->findChild<QTableView*>()->model()->index(0, col).data().toString();
    return out;
  };
  // Proves that the calendar was English before the start, without which the Chinese names below
  // would show nothing.
  ASSERT_EQ(names(early.calendarWidget()).front(), QStringLiteral("December"));
  zkKh::frmMain f;
  start(f);
  ui::DateBox later;
  for (QCalendarWidget* cal : {early.calendarWidget(), later.calendarWidget()}) {
    EXPECT_EQ(names(cal).front(), QStringLiteral("十二月"));
    EXPECT_TRUE(names(cal).contains(QStringLiteral("周一")));
  }
  f.StatusBar1_PanelClick(3);   // traditional
  ASSERT_EQ(zkKh::hostLanguage(), 1);
  // The weekday is compared because it differs between the scripts, 周一 against 週一, while 十二月 is
  // written the same in both.
  EXPECT_TRUE(names(later.calendarWidget()).contains(QStringLiteral("週一")));
  f.StatusBar1_PanelClick(3);
  EXPECT_TRUE(names(later.calendarWidget()).contains(QStringLiteral("周一")));
  zkKh::host().UserName.clear();
}

TEST_F(StartUp, StoredLanguageOutsideZeroAndOneRunsInZeroAndStays) {
  // One number out of range and one text that is no number.
  for (const char* value : {"5", "abc"}) {
    store("zkkh2000", "language", value);
    // Starts from 1, so that the 0 found below must come from the start and not from an earlier
    // test.
    zkKh::setHostLanguage(1);
    zkKh::frmMain f;
    start(f);
    EXPECT_EQ(zkKh::hostLanguage(), 0) << value;
    EXPECT_EQ(stored("zkkh2000", "language"), value);
    // A value is stored, even if unusable, so the locale is not asked for and nothing is written
    // over it.
    EXPECT_TRUE(entriesOf("zk_CodeSet.zkCodeSet").isEmpty());
    zkKh::host().UserName.clear();
  }
}

TEST_F(StartUp, ShortDateFormatIsCheckedBeforeAnyWindow) {
  const QString warning = "注意: 请在【控制面板】→【区域设置】→〖日期〗中调整 [短日期样式] YYYY-MM-DD ";
  const QString error = "系统日期设置错误,请在【控制面板】→【区域设置】→〖日期〗中调整 [短日期样式] !";
  struct Row {
    QString pattern;
    QString message;  // empty: none
    bool runs;
  };
  // Three outcomes: the expected pattern passes silently, other patterns with year, month and day
  // warn and go on, and a weekday or month name alone ends the program.
  const Row rows[] = {
      {"yyyy-MM-dd", {}, true}, {"yyyy/M/d", warning, true},
      {"yy-M-d", warning, true}, {"d.M.yy", warning, true},   {"dddd", error, false},
      {"MMMM", error, false},
  };
  for (const Row& r : rows) {
    // A driver for each row, so its list of texts holds that row's message alone. The variable
    // hides the namespace, yet ui::vbOK still resolves, because a name before :: is looked up
    // among namespaces and types.
    testing::UiDriver ui;
    if (!r.message.isEmpty()) ui.answer(ui::vbOK);
    datePattern_ = r.pattern;
    // logins_ keeps counting over the rows, so the difference is what belongs to this one.
    const int loginsBefore = logins_;
    zkKh::frmMain f;
    f.ensureLoaded();
    EXPECT_EQ(ui.shownTexts(), r.message.isEmpty() ? QStringList{} : QStringList{r.message}) << r.pattern.toStdString();
    if (!r.message.isEmpty()) {
      EXPECT_EQ(ui.shown()[0].style, 48);
      EXPECT_EQ(ui.shown()[0].title, kTitle);
    }
    EXPECT_EQ(f.ended(), !r.runs) << r.pattern.toStdString();
    EXPECT_EQ(f.isVisible(), r.runs) << r.pattern.toStdString();
    EXPECT_EQ(logins_ - loginsBefore, r.runs ? 1 : 0) << "the error ends the run before the login";
    zkKh::host().UserName.clear();
  }
}

TEST_F(StartUp, TipsComeBeforeTheMainWindowAndTheReminderAfterIt) {
  zkKh::frmMain f;
  std::vector<std::pair<QString, bool>> seen;  // what opened, and whether the window was visible
  // The handler runs inside the control's call, so it sees the window's visibility at the moment
  // the tips open. Calls with another myType than 15 are passed over.
  onUserCall([&](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    if (r.value("myType").toLong() == 15) seen.push_back({"tips", f.isVisible()});
  });
  // Notes the method with its first argument, giving "refresh(0)", and true only if the status bar
  // is showing too, that is, when the window is complete.
  recorders_.onCall("zkTask_New.zkTask", [&](Recorder&, const QString& m, const std::vector<vb::Variant>& a) {
    seen.push_back({m + "(" + a[0].toString() + ")", f.isVisible() && f.StatusBar1->isVisible()});
  });
  // A missing key counts as a wish for tips, as on a first start.
  settings::DeleteSetting("Belmoth", "zkUser", "Show Tips at Startup");
  store("zkTask", "Startup", "1");
  start(f);
  EXPECT_EQ(seen, (std::vector<std::pair<QString, bool>>{{"tips", false}, {"refresh(0)", true}}));
  zkKh::host().UserName.clear();

  // "1" asks for no tips; a reminder only for "1".
  seen.clear();
  store("zkUser", "Show Tips at Startup", "1");
  store("zkTask", "Startup", "0");
  zkKh::frmMain g;
  start(g);
  // The handlers still look at f and not at g; that does no harm here, since any entry at all
  // would fail the test.
  EXPECT_TRUE(seen.empty());
  zkKh::host().UserName.clear();
}

TEST_F(StartUp, RefusedStartCheckEndsBeforeAnythingElse) {
  zkKh::setStartCheck([] { return false; });
  zkKh::frmMain f;
  f.ensureLoaded();
  EXPECT_TRUE(f.ended());
  EXPECT_FALSE(f.isVisible());
  // The check comes before the login and before the first call to a control, so both counts stay
  // at nothing.
  EXPECT_EQ(logins_, 0);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(ui::appTitle(), kTitle) << "the guard is keyed on the title set first";
}

TEST_F(StartUp, CancelledLoginEndsTheProgramWithoutAQuestion) {
  // An empty answer stands for a login the user cancelled.
  answerLogin({});
  zkKh::frmMain f;
  f.ensureLoaded();
  EXPECT_TRUE(f.ended());
  EXPECT_FALSE(f.isVisible());
  // The question on closing depends on a user being logged in, and here there was none.
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(logins_, 1);
  EXPECT_FALSE(entriesOf(kUser).contains("myType=9")) << "no login record";
}

TEST_F(StartUp, ClosingWhileLoggedInAsksAndLogsOut) {
  zkKh::frmMain f;
  start(f);
  EXPECT_EQ(f.windowTitle(), kTitle);
  // Drops the calls of the start, so what follows belongs to the closing alone.
  journal().clear();

  ui_.answer(ui::vbCancel);
  // unload returns false when the closing was refused. Cancel must leave the window, the user and
  // the journal as they were, because the log-out is written after the OK.
  EXPECT_FALSE(f.unload(ui::vbFormControlMenu));
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, "退出: " + kTitle + " ?");
  EXPECT_EQ(ui_.shown()[0].style, 33);
  EXPECT_EQ(ui_.shown()[0].title, kTitle);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(zkKh::host().UserName, "系统负责人");
  EXPECT_TRUE(journal().empty());

  ui_.answer(ui::vbOK);
  // The menu item leads to the same question and log-out as the window's close box.
  f.menuItem("mnuFileQuit")->trigger();
  EXPECT_FALSE(f.isVisible());
  const QStringList e = entriesOf(kUser);
  // Guards the access to e[7] below.
  ASSERT_GE(e.size(), 8);
  EXPECT_EQ(e.first(), "myType=9");
  EXPECT_EQ(e[7], "CompName=") << "the empty text closes the login record";
  // The properties are set first and Refresh() acts on them, so it has to be the last entry.
  EXPECT_EQ(e.last(), "Refresh()");
}

TEST_F(StartUp, ClosingAfterALogoutWithoutNewLoginAsksNothing) {
  zkKh::frmMain f;
  start(f);
  // Queued for the login that follows the log-out: it is cancelled, which leaves the window open
  // with nobody logged in.
  answerLogin({});
  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileLogin")->trigger();
  ASSERT_TRUE(zkKh::host().UserName.isEmpty());
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  EXPECT_EQ(ui_.shown().size(), 1u) << "only the log-out question";
}

// Same set-up as StartUp; a suite of its own, so that the tests of the running window can be
// filtered separately.
class MainWindow : public StartUp {};

TEST_F(MainWindow, StatusBarAndTitleShowTheLoginInBothLanguages) {
  zkKh::frmMain f;
  start(f);
  EXPECT_EQ(f.lblFullName->text(), "Zorvik演示公司");
  EXPECT_EQ(f.lblFullName->font().pointSize(), 22);
  EXPECT_TRUE(f.StatusBar1->isVisible());
  EXPECT_EQ(f.panelText(1), "套帐:演示套帐");
  EXPECT_EQ(f.panelText(2), "用户:系统负责人");
  EXPECT_EQ(f.panelText(4), "V2.6");
  EXPECT_EQ(f.panelText(5), "Zorvik软件 版权所有");
  EXPECT_EQ(f.panelText(7), accountSetPath());
  // A path too long for its panel loses its middle and shows whole as the tool tip.
  const QLabel* path = f.panels[6];
  EXPECT_EQ(path->toolTip(), accountSetPath());
  EXPECT_LE(path->fontMetrics().horizontalAdvance(path->text()), path->contentsRect().width());
  // The path depends on the machine's temporary folder, so it may fit the panel; the ellipsis and
  // the two kept ends are checked only when it was shortened.
  if (path->text() != accountSetPath()) {
    EXPECT_TRUE(path->text().contains(QChar(0x2026))) << path->text().toStdString();
    EXPECT_TRUE(path->text().startsWith(accountSetPath().left(2)));
    EXPECT_TRUE(path->text().endsWith(accountSetPath().right(2)));
  }
  EXPECT_EQ(f.panelText(8), vb::Format(QDate::currentDate(), QStringLiteral("Long Date")));
  const QString designFont = f.lblFullName->font().family();

  f.cmdLan[1]->click();
  EXPECT_EQ(zkKh::hostLanguage(), 1);
  EXPECT_EQ(stored("zkkh2000", "language"), "1");
  // Only the label before the colon is translated; the name of the account set is data and stays
  // as stored.
  EXPECT_EQ(f.panelText(1), "套帳:演示套帐");
  EXPECT_EQ(f.panelText(2), "用戶:系统负责人");
  EXPECT_EQ(f.panelText(5), "Zorvik軟件 版權所有");
  EXPECT_EQ(f.lblFullName->font().family(), "MS Sans Serif");
  EXPECT_EQ(f.StatusBar1->font().family(), "MS Sans Serif");
  EXPECT_EQ(f.windowTitle(), kTitle);
  // The menu captions stay in simplified script although the language is now 1.
  EXPECT_EQ(f.menuItem("mnuSys")->text(), "系统设置(&S)");
  EXPECT_EQ(f.menuItem("mnuSysUserSet")->text(), "用户设置");
  // Qt's own dialogs follow the script.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "另存新檔");

  f.cmdLan[2]->click();
  EXPECT_EQ(zkKh::hostLanguage(), 0);
  EXPECT_EQ(stored("zkkh2000", "language"), "0");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "另存为");
  EXPECT_EQ(f.panelText(1), "套帐:演示套帐");
  EXPECT_EQ(f.lblFullName->font().family(), QFont("宋体").family());
  EXPECT_NE(designFont, QString());

  // Nobody logged in: the maker's name in the title label.
  zkKh::host().UserName.clear();
  // The click makes the window write its label again, now without a user.
  f.cmdLan[0]->click();
  EXPECT_EQ(f.lblFullName->text(), "Zorvik软件有限公司");
}

TEST_F(MainWindow, TheManualOpensOrTheWindowSaysWhyNot) {
  zkKh::frmMain f;
  start(f);
  QStringList opened;
  bool handled = false;
  shell::ScopedLauncher launcher(shell::Launcher{[&](const QUrl& url) {
                                                   opened << url.toLocalFile();
                                                   // Captured by reference, so the test can turn the
                                                   // launcher from refusing to accepting between two
                                                   // key presses.
                                                   return handled;
                                                 },
                                                 {}});
  const QString manual = dir_.path() + "/zkoffice.chm";
  zkKh::setHelpFile(manual);
  auto pressF1 = [&] {
    // Sent straight to the window, so the result does not depend on which widget has the focus.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&f, &f1);
  };
  ui_.answer(ui::vbOK);
  pressF1();
  EXPECT_EQ(ui_.shown().back().text, "联机手册 [" + manual + "] 不存在 !");
  // An empty file is enough, since the launcher above takes the address and opens nothing.
  QFile file(manual);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ui_.answer(ui::vbOK);
  pressF1();
  EXPECT_EQ(ui_.shown().back().text, "本机没有可用于 [" + manual + "] 的程序 !");
  handled = true;
  pressF1();
  // Three presses give two messages, for the missing file and for the refused launch, and two
  // launches, since the missing file never reached the launcher.
  EXPECT_EQ(ui_.shown().size(), 2u);
  EXPECT_EQ(opened.size(), 2);
  EXPECT_EQ(opened.back(), manual);
  zkKh::host().UserName.clear();
}

TEST_F(MainWindow, LanguagePanelSwitchesBackAndForth) {
  zkKh::frmMain f;
  start(f);
  f.StatusBar1_PanelClick(3);
  EXPECT_EQ(zkKh::hostLanguage(), 1);
  // panels counts from 0 while panelText and StatusBar1_PanelClick count from 1, so this is panel
  // 3, the language panel, which shows a picture instead of text.
  EXPECT_FALSE(f.panels[2]->pixmap().isNull());
  f.StatusBar1_PanelClick(3);
  EXPECT_EQ(zkKh::hostLanguage(), 0);
  EXPECT_EQ(stored("zkkh2000", "language"), "0");
  // Another panel leaves the language alone.
  f.StatusBar1_PanelClick(4);
  EXPECT_EQ(zkKh::hostLanguage(), 0);
}

QRect twipsRect(const QWidget* w) { return ui::rectTw(w); }

TEST_F(MainWindow, LayoutKeepsTheMinimumSizeAndScalesTheQuickAreas) {
  zkKh::frmMain f;
  start(f);
  const QRect screen = f.screen()->geometry();
  // Opens with the client area as designed: 9600 x 6210 twips below the menu bar.
  EXPECT_EQ(twipsRect(f.client).size(), QSize(9600, 6210));
  const QSize opened = f.size();

  f.resize(600, 400);
  // At 96 dpi a pixel is 15 twips, so the smallest client area is 640 x 414 pixels and a window of
  // 600 x 400 is too small both ways.
  EXPECT_EQ(twipsRect(f.client).size(), QSize(9600, 6210)) << "put back to the smallest client area";
  EXPECT_EQ(f.size(), opened);
  const QSize outer = f.frameGeometry().size();
  // Putting the size back also centres the window on the screen, measured with its frame.
  EXPECT_EQ(f.frameGeometry().topLeft(),
            QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
  // The language buttons stay in front of the status bar.
  const QWidgetList order = f.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // Qt keeps sibling widgets in stacking order, the later in front, so a higher index means the
  // button is drawn over the status bar and gets the click.
  for (QToolButton* b : f.cmdLan) EXPECT_GT(order.indexOf(b), order.indexOf(f.StatusBar1));

  // The picture fills the client area between the band and the status bar; each area
  // keeps its share of the picture.
  std::array<QRect, 7> small;
  for (int i = 0; i < 7; ++i) small[i] = f.imgAction[i]->geometry();
  const QRect pictureSmall = f.imgMain->geometry();
  f.resize(760, 560);
  const QRect picture = f.imgMain->geometry();
  EXPECT_EQ(picture.top(), 47);
  EXPECT_EQ(picture.width(), f.client->width());
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the row where the
  // status bar begins.
  EXPECT_EQ(picture.bottom() + 1, f.StatusBar1->geometry().top());
  EXPECT_EQ(f.StatusBar1->geometry().bottom() + 1, f.client->height());
  EXPECT_EQ(f.picTop->width(), f.client->width());
  EXPECT_EQ(f.imgBrand->x() + f.imgBrand->width() + 7, f.client->width());  // 100 twips from the edge
  const QRect calendar = f.imgAction[1]->geometry();
  // Shares are compared with a tolerance because positions are rounded to whole pixels: one pixel
  // in 760 is about 0.0013. The picture starts at the left edge but below the band, so only y has
  // the picture's own offset taken off.
  EXPECT_NEAR(double(calendar.x()) / picture.width(), double(small[1].x()) / pictureSmall.width(), 0.01);
  EXPECT_NEAR(double(calendar.y() - picture.y()) / picture.height(),
              double(small[1].y() - pictureSmall.y()) / pictureSmall.height(), 0.01);
  EXPECT_NEAR(double(calendar.width()) / picture.width(), double(small[1].width()) / pictureSmall.width(), 0.01);

  // Minimised nothing moves; back at the smallest size every area is where it was.
  f.setWindowState(Qt::WindowMinimized);
  f.setWindowState(Qt::WindowNoState);
  f.resize(opened);
  // Compared exactly: a layout that scaled its own last result, and not the design, could drift by
  // rounding on the way up and back.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.imgAction[i]->geometry(), small[i]) << i;
  // The language buttons never move, and at the smallest size lie wholly inside the window
  // above the status bar: a click on their lowest row reaches them.
  EXPECT_EQ(twipsRect(f.cmdLan[1]), QRect(7980, 5580, 315, 315));
  for (QToolButton* b : f.cmdLan) {
    EXPECT_TRUE(f.client->rect().contains(b->geometry()));
    EXPECT_LT(b->geometry().bottom(), f.StatusBar1->geometry().top());
    // childAt gives the topmost child at a point, so this fails if the picture or the status bar
    // covers the button's lowest row.
    EXPECT_EQ(f.client->childAt(b->geometry().center().x(), b->geometry().bottom()), b);
  }
}

TEST_F(MainWindow, QuickAreasAnswerTheLeftButtonOnly) {
  zkKh::frmMain f;
  start(f);
  journal().clear();
  auto press = [&](int index, Qt::MouseButton button) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), button, button, Qt::NoModifier);
    QApplication::sendEvent(f.imgAction[index], &e);
  };
  // Neither press may reach a control: the first has the wrong button, the second hits an area
  // that has a tool tip but no action.
  press(1, Qt::RightButton);
  press(6, Qt::LeftButton);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(f.imgAction[6]->toolTip(), "任务管理器");

  press(1, Qt::LeftButton);
  // The order matters: the user control is asked for the right before the calendar is touched.
  EXPECT_EQ(touched(), (QStringList{kUser, "zkCldr.zkCalendar"})) << "the calendar's right, logged";
  journal().clear();
  press(4, Qt::LeftButton);
  EXPECT_TRUE(entriesOf(kUser).contains("myType=2")) << "the rights window";
  journal().clear();
  press(0, Qt::LeftButton);
  EXPECT_TRUE(entriesOf(kUser).contains("myType=22")) << "the dialer";
}

// The window is never loaded here, so the menus must already be complete after construction.
TEST_F(MainWindow, MenusAreAllThereAndOnlyTheItemsMenuHidden) {
  zkKh::frmMain f;
  QStringList top;
  for (QAction* a : f.menuBar->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{"文件(&F)", "系统设置(&S)", "客户管理(&C)", "往来业务(&P)", "数据维护(&M)", "工具(&T)",
                              "帮助(&H)"}));
  int items = 0;
  for (QAction* a : f.menuBar->findChildren<QAction*>()) {
    // Separators and actions without a name are not entries of the program and would spoil the
    // count.
    if (a->isSeparator() || a->objectName().isEmpty()) continue;
    ++items;
    EXPECT_EQ(a->isVisible(), a->objectName() != "mnuSysItemSet") << a->objectName().toStdString();
    EXPECT_TRUE(a->isEnabled() || !a->isVisible()) << a->objectName().toStdString();
  }
  // Comes to 55; a menu entry added or removed has to be counted in here.
  EXPECT_EQ(items, 7 + 3 + 45);  // top menus, submenus, items
}

TEST_F(MainWindow, ScreenshotsInBothLanguages) {
  zkKh::frmMain f;
  start(f);
  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
  // The pictures are for looking at; no pixel is compared.
  EXPECT_TRUE(testing::grabPng(f, folder + "frmMain_0.png"));
  f.cmdLan[1]->click();
  EXPECT_TRUE(testing::grabPng(f, folder + "frmMain_1.png"));
  f.resize(800, 600);
  EXPECT_TRUE(testing::grabPng(f, folder + "frmMain_1_large.png"));
  zkKh::host().UserName.clear();
}

TEST(HiddenForm, KeepsOneInstancePerNameAndReachesTheCodeSetByName) {
  // There is no fixture here, so the test has to provide the application and register the control
  // itself, before the form looks it up.
  testing::ensureApplication();
  zkKh::registerCodeSetControl();
  zkKh::frmEmpty form;
  com::Control* codeSet = form.control("zkCodeSet1");
  ASSERT_NE(codeSet, nullptr);
  EXPECT_EQ(form.control("zkCodeSet1"), codeSet) << "properties stay set between calls";
  EXPECT_EQ(form.control("zkNothing1"), nullptr);

  // Property names ignore case: written as MYPASS, read as myPass. The value 519 is a request,
  // answered on reading with the language block of the locale, while another value such as 7 reads
  // back unchanged.
  ASSERT_TRUE(codeSet->setProp("MYPASS", 519));
  EXPECT_EQ(codeSet->getProp("myPass").toLong(), zkCodeSet::languageBlock(zkCodeSet::interfaceLocale()));
  codeSet->setProp("myPass", 7);
  EXPECT_EQ(codeSet->getProp("myPass").toLong(), 7);
}

// One run of the program that ends with the hidden form loaded, the application torn
// down first ("app", as main ends) or left standing. ZK_EMPTY_EXIT names the way.
TEST(HiddenFormExitWorker, LoadsTheFormAndEnds) {
  const QString way = qEnvironmentVariable("ZK_EMPTY_EXIT");
  // In an ordinary run the variable is not set and the worker skips itself, because it may delete
  // the application the other tests rely on.
  if (way.isEmpty()) GTEST_SKIP() << "run by HiddenFormExit";
  testing::ensureApplication();
  zkKh::emptyForm().ensureLoaded();
  if (way == "app") {
    // The form consists of widgets, which must not outlive the application, so it has to be gone
    // once the application is.
    delete QCoreApplication::instance();
    EXPECT_FALSE(zkKh::emptyFormExists());
  }
}

TEST(HiddenFormExit, TheProgramEndsCleanlyWithTheHiddenFormLoaded) {
  for (const char* way : {"app", "leaked"}) {
    QProcess p;
    // Starts from the full environment, since the child may need the paths in it to find its
    // libraries.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZK_EMPTY_EXIT", way);
    p.setProcessEnvironment(env);
    // The filter names the worker's suite and not this one, so the child does not start children
    // of its own.
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HiddenFormExitWorker.*"});
    ASSERT_TRUE(p.waitForFinished(60000)) << way;
    // A crash while the process shuts down shows here; an expectation that failed in the worker
    // shows in the exit code, and the child's output is then added to the message.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << way;
    EXPECT_EQ(p.exitCode(), 0) << way << p.readAllStandardOutput().toStdString();
  }
}

}  // namespace
