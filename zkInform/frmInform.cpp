#include "zkInform/frmInform.h"

#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "zkInform/zkInform.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>

namespace zkInform {

frmInform::frmInform(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("信息提示"));
  setSizeTw(7290, 5295);

  lblTip = new QLabel(QStringLiteral("提示内容："), this);
  place(lblTip, 270, 195, 3810, 270);
  Text1 = new QTextEdit(this);
  Text1->setAcceptRichText(false);
  QFont f(QStringLiteral("宋体"));
  f.setPointSize(9);
  Text1->setFont(f);
  place(Text1, 225, 450, 6840, 3840);
  cmdOK = new QPushButton(QStringLiteral("保存"), this);
  place(cmdOK, 4995, 4740, 990, 345);
  cmdQuit = new QPushButton(QStringLiteral("退出"), this);
  place(cmdQuit, 6030, 4740, 990, 345);
  setCancelButton(cmdQuit);

  connect(cmdOK, &QPushButton::clicked, this, &frmInform::cmdOK_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmInform::cmdQuit_Click);
}

void frmInform::Form_Load() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }
  shared::setFormFont(*this, libraryLanguage());
  setWindowTitle(getResText(4));
  lblTip->setText(getResText(5));
  cmdOK->setText(getResText(2) + QStringLiteral("(&O)"));
  cmdQuit->setText(getResText(3) + QStringLiteral(">>"));
}

void frmInform::Form_Unload(int&) {
  // Closing discards the text; the next notice starts empty.
  Text1->clear();
}

void frmInform::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutControls();
}

void frmInform::layoutControls() {
  const int left = Text1->x();
  Text1->resize(std::max(0, width() - 2 * left), std::max(0, height() - Text1->y() - ui::twipsToPx(1000)));
  cmdQuit->move(left + Text1->width() - cmdQuit->width(), Text1->y() + Text1->height() + ui::twipsToPx(450));
  cmdOK->move(cmdQuit->x() - cmdOK->width() - ui::twipsToPx(50), cmdQuit->y());
}

void frmInform::appendText(const QString& text) {
  QTextCursor c(Text1->document());
  c.movePosition(QTextCursor::End);
  // The callers break lines with CR LF; the box keeps one break for each.
  c.insertText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString frmInform::plainText() const {
  return Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmInform::cmdOK_Click() {
  ui::FileRequest request;
  request.title = getResText(6);
  request.filter = getResText(7) + QStringLiteral("(*.txt)|*.txt");
  request.filterIndex = 1;
  request.fileName = shell::appPath();
  const std::optional<QString> path = ui::getSaveFileName(request);
  if (!path || path->isEmpty()) return;
  QFile file(*path);
  // The name stays as typed: no extension is added.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(plainText().toUtf8()) < 0 ||
      !file.flush()) {
    ui::MsgBox(file.errorString(), ui::vbOKOnly);
  }
}

}  // namespace zkInform
