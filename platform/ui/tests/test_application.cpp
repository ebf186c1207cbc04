// An exception that leaves an event handler is reported, and the program goes on.
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "testing/UiDriver.h"
#include "vb/Errors.h"

#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class Thrower : public QObject {
 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("UPDATE cards: no such column");
    return QObject::event(e);
  }
};

void click(QPushButton& b) {
  const QPointF at(b.width() / 2.0, b.height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, b.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, b.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &press);
  QCoreApplication::sendEvent(&b, &release);
}

TEST(Application, ErrorOutOfAnEventHandlerIsReportedAndTheProgramGoesOn) {
  testing::UiDriver ui;
  ASSERT_TRUE(dynamic_cast<ui::Application*>(QCoreApplication::instance()));

  QPushButton ok(QStringLiteral("确定"));
  ok.setObjectName(QStringLiteral("cmdOK"));
  ok.resize(80, 30);
  int clicks = 0;
  QObject::connect(&ok, &QPushButton::clicked, [&] {
    if (++clicks == 1) throw vb::Overflow();
  });
  Thrower posted;
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  ::testing::internal::CaptureStderr();
  click(ok);
  QCoreApplication::postEvent(&posted, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  click(ok);  // the button still works
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(clicks, 2);
  EXPECT_NE(err.find("QPushButton cmdOK"), std::string::npos) << err;
  EXPECT_NE(err.find("Overflow"), std::string::npos) << err;
  EXPECT_NE(err.find("UPDATE cards: no such column"), std::string::npos) << err;
  ASSERT_EQ(ui.shown().size(), 2u);
  // The boxes say it in the program's words; the error's own text is on standard error only.
  const QString general = QStringLiteral("程序出错, 这一步操作未能完成:\n\n此项操作未能完成（详情已记入日志）。");
  EXPECT_EQ(ui.shown()[0].text, general);
  EXPECT_EQ(ui.shown()[0].style, ui::vbCritical);
  EXPECT_EQ(ui.shown()[1].text, general);
}

}  // namespace
