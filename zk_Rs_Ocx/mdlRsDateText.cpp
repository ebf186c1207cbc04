#include "zk_Rs_Ocx/mdlRsDateText.h"

#include "ui/Application.h"
#include "ui/FocusReason.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Variant.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace zk_Rs_Ocx {

QString rsDateMessage() {
  return QStringLiteral("[日期格式] 应如: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u'.';
}

bool isDateText(const QString& text) { return text.isEmpty() || vb::IsDate(vb::Variant(text)); }

QString missingDateIn(const QString& text) {
  // A year of four digits, its month, maybe its day; each number ends where its digits do,
  // so "1990.9-1994.7" is two months, not the 1994th day of September.
  static const QRegularExpression date(QStringLiteral(
      "(?<!\\d)(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})(?!\\d)(?:\\s*[-/.月]\\s*(\\d{1,2})(?!\\d)\\s*日?)?"));
  for (auto it = date.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt();
    const bool exists = m.captured(3).isEmpty() ? month >= 1 && month <= 12
                                                : QDate(year, month, m.captured(3).toInt()).isValid();
    if (!exists) return m.captured(0).trimmed();
  }
  return {};
}

DateTextBox::DateTextBox(QLineEdit* box, std::function<bool(const QString&)> accepts,
                         std::function<QString()> message, const QString& title)
    : QObject(box), box_(box), accepts_(std::move(accepts)), message_(std::move(message)), title_(title) {
  before_ = box->text();
  box->installEventFilter(this);
  connect(box, &QLineEdit::textEdited, this, [this] {
    typed_ = true;
    told_.clear();
  });
}

void DateTextBox::refuse(bool say) {
  refused_ = true;
  if (say) {
    told_ = box_->text();
    ui::MsgBox(message_(), ui::vbExclamation, title_);
  }
  box_->setFocus();
  box_->selectAll();
}

bool DateTextBox::leave() {
  if (accepts_(box_->text())) {
    refused_ = false;
    return true;
  }
  refuse(true);
  return false;
}

bool DateTextBox::check() {
  if (accepts_(box_->text())) return true;
  refuse(told_.isNull() || told_ != box_->text());
  return false;
}

bool DateTextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      // Back in the box after a refusal, the text from before the typing stays the one Esc gives.
      if (!refused_ && !ui::focusMovedByAnotherWindow(event)) {
        before_ = box_->text();
        typed_ = false;
      }
      return false;
    case QEvent::FocusOut:
      if (ui::focusMovedByAnotherWindow(event) || !box_->isEnabled() || box_->isReadOnly()) return false;
      // The box takes its leaving first (it drops its selection then), so the refused text is
      // selected again after it.
      box_->event(event);
      leave();
      return true;
    case QEvent::KeyPress: {
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || (!typed_ && !refused_)) return false;
      box_->setText(before_);
      box_->setCursorPosition(0);
      box_->selectAll();
      typed_ = refused_ = false;
      told_.clear();
      event->accept();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zk_Rs_Ocx
