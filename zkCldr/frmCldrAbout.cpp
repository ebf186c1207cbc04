#include "zkCldr/frmCldrAbout.h"

#include "zkCldr/zkCalendar.h"

namespace zkCldr {

QString libraryVersion() { return QStringLiteral("2.6.0"); }

frmCldrAbout::frmCldrAbout(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(kBrand);
  setFixedSizeTw(4800, 2400);
  lblTitle = new QLabel(QStringLiteral("万年通历程序") + QStringLiteral("    V") + libraryVersion(), this);
  QFont f = lblTitle->font();
  f.setBold(true);
  f.setPointSize(12);
  lblTitle->setFont(f);
  place(lblTitle, 360, 300, 4200, 420);
  const char* lines[] = {"Zorvik软件 出品", "农历数据: 1901年 - 2050年"};
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(QString::fromUtf8(lines[i]), this);
    place(l, 360, 900 + i * 330, 4200, 300);
  }
  cmdOK = new QPushButton(QStringLiteral("确定>>"), this);
  place(cmdOK, 3480, 1800, 1080, 360);
  setCancelButton(cmdOK);
  connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
}

void frmCldrAbout::Form_Load() { ui::centerForm(*this); }

}  // namespace zkCldr
