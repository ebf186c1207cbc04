/*
 * Opens, fills, commits and closes the cell editors, chosen by cell type, and draws button cells
 * and reports their clicks. An edit runs through createEditor, setEditorData, setModelData (left
 * out when the edit is cancelled) and destroyEditor, and the grid hears of both ends through
 * EditMode. The grid's lastCommitChanged_ carries the outcome of the commit to the closing signal.
 * Keys typed in an editor pass through eventFilter first, where forwarded_ marks an event that was
 * already filtered. Model indexes count from 0 and grid columns and rows from 1, hence the + 1
 * throughout.
 */
#include "grid/GridDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "grid/Grid.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "vb/Conv.h"
#include "vb/Strings.h"

namespace grid {

// Invalid makes the line edit refuse the keystroke, so a user cannot type past the limit; exactly
// max_ bytes still passes.
QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
  return vb::getByteLen(input) <= max_ ? Acceptable : Invalid;
}

// Counts the digits on each side of the point in a trimmed copy and leaves the input itself alone.
// With decimals_ 2, "-1.25" gives digits 1 and decimals 2 and is Acceptable, while "1.234" gives
// decimals 3 and is Invalid.
QValidator::State NumberValidator::validate(QString& input, int&) const {
  const QString s = input.trimmed();
  int i = 0;
  const int n = int(s.size());
  if (i < n && (s[i] == u'-' || s[i] == u'+')) ++i;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < n; ++i) {
    const QChar c = s[i];
    // isDigit() alone also takes digits of other scripts, such as full-width ones; the test
    // against 128 keeps to ASCII.
    if (c.isDigit() && c.unicode() < 128) {
      if (point)
        ++decimals;
      else
        ++digits;
    } else if (c == u'.' && !point && decimals_ != 0) {
      point = true;
    } else {
      return Invalid;
    }
  }
  // A negative decimals_ sets no limit. With 0 the loop has already refused the point.
  if (decimals_ >= 0 && decimals > decimals_) return Invalid;
  // Nothing at all empties the cell (and must be kept when the focus leaves); a lone
  // sign or point is on the way to a number.
  if (digits + decimals == 0) return n == 0 ? Acceptable : Intermediate;
  return Acceptable;
}

GridDelegate::GridDelegate(Grid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const int col = index.column() + 1, row = index.row() + 1;
  const CellType t = CellType(index.data(GridModel::CellTypeRole).toInt());
  QWidget* editor = nullptr;
  switch (t) {
    case CellType::Date: {
      auto* de = new QDateEdit(parent);
      de->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      de->setCalendarPopup(true);
      editor = de;
      break;
    }
    case CellType::ComboBox: {
      auto* cb = new QComboBox(parent);
      cb->addItems(index.data(GridModel::ComboListRole).toStringList());
      // activated fires only for a choice by the user, so the setCurrentIndex in setEditorData
      // raises no ComboSelChange.
      connect(cb, &QComboBox::activated, &grid_, [this, col, row](int) { emit grid_.ComboSelChange(col, row); });
      editor = cb;
      break;
    }
    default: {
      auto* le = new QLineEdit(parent);
      le->setFrame(false);
      // The first rule that fits wins: a numeric type gets its own decimals, a text cell marked
      // numberText takes a number with any decimals, and other text is limited by bytes if at all.
      // The line edit owns the validator, which goes away with it.
      if (isNumeric(t)) {
        le->setValidator(new NumberValidator(index.data(GridModel::DecimalsRole).toInt(), le));
      } else if (grid_.cellStyle(col, row).numberText) {
        le->setValidator(new NumberValidator(-1, le));
      } else {
        const int maxBytes = index.data(GridModel::MaxBytesRole).toInt();
        if (maxBytes > 0) le->setValidator(new ByteLimitValidator(maxBytes, le));
      }
      le->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
      connect(le, &QLineEdit::textEdited, &grid_,
              [this, col, row](const QString&) { emit grid_.EditChange(col, row); });
      editor = le;
      break;
    }
  }
  const QVariant font = index.data(Qt::FontRole);
  if (font.isValid()) editor->setFont(font.value<QFont>());
  // The editor's parent is the viewport and the viewport's parent is the view, which keeps the
  // editor so that commitOpenEditor can reach it.
  if (auto* view = qobject_cast<GridView*>(parent->parentWidget())) view->setOpenEditor(editor);
  // Cleared before the edit starts, so that destroyEditor cannot report a change left over from an
  // earlier commit.
  grid_.lastCommitChanged_ = false;
  emit grid_.EditMode(col, row, 1, false);
  Q_UNUSED(option);
  return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  // The view reloads open editors whenever a block around them changes; only a change of
  // this cell's own text may replace what the user has typed.
  static const char* const kLoaded = "zkLoadedText";
  const QVariant loaded = editor->property(kLoaded);
  // The property is unset on the first call, so the first load goes through even when the cell's
  // text is empty.
  if (loaded.isValid() && loaded.toString() == text) return;
  editor->setProperty(kLoaded, text);
  if (auto* de = qobject_cast<QDateEdit*>(editor)) {
    QDateTime dt;
    // Text that does not parse as a date starts the editor on today.
    de->setDate(vb::parseDate(text, dt) ? dt.date() : QDate::currentDate());
  } else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
    const int i = cb->findText(text);
    if (i >= 0) cb->setCurrentIndex(i);
  } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
    le->setText(text);
  }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  QString text;
  if (auto* de = qobject_cast<QDateEdit*>(editor))
    text = de->date().toString(QStringLiteral("yyyy-MM-dd"));
  else if (auto* cb = qobject_cast<QComboBox*>(editor))
    text = cb->currentText();
  else if (auto* le = qobject_cast<QLineEdit*>(editor))
    text = le->text();
  model->setData(index, text, Qt::EditRole);
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (auto* view = qobject_cast<GridView*>(editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr))
    view->setOpenEditor(nullptr);
  // The flag is copied and cleared before the signal goes out, so a slot that opens another edit
  // starts from a clean flag.
  const bool changed = grid_.lastCommitChanged_;
  grid_.lastCommitChanged_ = false;
  QStyledItemDelegate::destroyEditor(editor, index);
  // The index is invalid when the cell has gone while its editor was open; there is then no
  // position to report.
  if (index.isValid()) emit grid_.EditMode(index.column() + 1, index.row() + 1, 0, changed);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const CellType t = CellType(index.data(GridModel::CellTypeRole).toInt());
  if (t != CellType::Button) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionButton button;
  // The button is drawn one pixel inside the cell on each side, so an 80 by 20 cell gets a 78 by
  // 18 button.
  button.rect = option.rect.adjusted(1, 1, -1, -1);
  button.text = index.data(Qt::DisplayRole).toString();
  button.state = QStyle::State_Enabled | QStyle::State_Raised;
  button.fontMetrics = option.fontMetrics;
  const QWidget* w = option.widget;
  QStyle* style = w ? w->style() : QApplication::style();
  style->drawControl(QStyle::CE_PushButton, &button, painter, w);
}

// Handles the release on a button cell and leaves the rest to the base class, which toggles check
// boxes by calling the model's setData with CheckStateRole.
bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  const CellType t = CellType(index.data(GridModel::CellTypeRole).toInt());
  if (t == CellType::Button && event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    // A click counts only with the left button, inside the cell, while the grid is not read-only
    // and the cell is not locked. Otherwise the event goes on to the base class.
    if (me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint()) &&
        grid_.opMode_ != Grid::ReadOnly && !grid_.Lock(index.column() + 1, index.row() + 1)) {
      emit grid_.ButtonClicked(index.column() + 1, index.row() + 1, false);
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    // A key that opened this editor was filtered in GridView::keyPressEvent. The event is
    // recognised by its address, and filtering it again would report one key press twice.
    if (event != forwarded_) {
      QChar replacement;
      switch (grid_.filterKey(ke, &replacement)) {
        case Grid::KeyDropped:
          return true;
        case Grid::KeyReplaced: {
          QKeyEvent again(QEvent::KeyPress, Qt::Key_unknown, ke->modifiers(), QString(replacement));
          // sendEvent comes back through this same filter, so the replacement must be marked first
          // or it would be filtered as a new key. The mark is removed at once because the event
          // lives on the stack.
          forwarded_ = &again;
          QApplication::sendEvent(editor, &again);
          forwarded_ = nullptr;
          return true;
        }
        default:
          break;
      }
    }
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      // Enter ends the edit and moves as the grid's Enter setting says.
      emit commitData(editor);
      // Closing leads to destroyEditor, which reads the outcome of the commit, so the commit has
      // to come before it.
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      grid_.SendEnterKey();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace grid
