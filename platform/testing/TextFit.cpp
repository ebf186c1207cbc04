/*
 * Lists texts that a window does not show whole, worked out from font widths and widget geometry,
 * not from pixels. cutCaptions asks textRect where a control draws a text, then checks that
 * rectangle against the parent and the neighbouring boxes. cutColumns compares the widest line of
 * each header and cell with the column's width. Both hold a ShownForMeasure, because sizes are
 * settled only once the window has been shown and its events handled.
 */
#include "testing/TextFit.h"

#include "testing/UiDriver.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QWidget>
#include <algorithm>

namespace testing {

namespace {

// Shows the window for a measurement and hides it again when it was hidden.
class ShownForMeasure {
 public:
  explicit ShownForMeasure(QWidget& w) : w_(w), wasHidden_(!w.isVisible()) {
    ensureApplication();
    if (wasHidden_) w_.show();
    QCoreApplication::processEvents();
  }
  ~ShownForMeasure() {
    if (wasHidden_) w_.hide();
  }
  ShownForMeasure(const ShownForMeasure&) = delete;
  ShownForMeasure& operator=(const ShownForMeasure&) = delete;

 private:
  QWidget& w_;
  bool wasHidden_;
};

QString withoutMnemonic(QString text) {
  // A double && stands for a real ampersand and a single & marks the shortcut letter. The pair is
  // parked as \x01 so that removing the single ones leaves it alone: "&Save && Exit" becomes "Save
  // & Exit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

// Where the control draws its text, in its own coordinates; null when it shows none of the
// texts. cut is set when the control's room is narrower than the text.
QRect textRect(const QWidget& w, const QString& text, bool& cut) {
  const QFontMetrics fm(w.font());
  const int tw = fm.horizontalAdvance(text);
  QRect room;
  Qt::Alignment align = Qt::AlignLeft;
  if (auto* label = qobject_cast<const QLabel*>(&w)) {
    // A wrapping label may spread its text over several lines, which one width cannot judge, so it
    // counts as not showing the text.
    if (label->wordWrap() || withoutMnemonic(label->text()) != text) return {};
    room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    align = label->alignment();
  } else if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
    if (withoutMnemonic(button->text()) != text) return {};
    QStyleOptionButton opt;
    opt.initFrom(&w);
    opt.text = button->text();
    if (qobject_cast<const QCheckBox*>(&w)) {
      room = w.style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, &w);
    } else if (qobject_cast<const QRadioButton*>(&w)) {
      room = w.style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, &w);
    } else if (qobject_cast<const QPushButton*>(&w)) {
      room = w.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &w);
      align = Qt::AlignHCenter;
    } else {
      // Other kinds of button are not measured and count as not showing the text.
      return {};
    }
  } else if (auto* combo = qobject_cast<const QComboBox*>(&w)) {
    // Any entry of the list matches, not just the current one, so a text that is not selected is
    // still measured against the edit field.
    if (combo->findText(text, Qt::MatchExactly) < 0) return {};
    QStyleOptionComboBox opt;
    opt.initFrom(&w);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    // The label is drawn one pixel inside the edit field on either side.
    room = w.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &w).adjusted(1, 0, -1, 0);
  } else {
    return {};
  }
  // Equal widths still fit. When cut is set the whole room is returned, and the caller needs only
  // the flag.
  cut = tw > room.width();
  if (cut) return room;
  int left = room.left();
  // QRect::right() is left + width - 1, hence the + 1. In a room from 10 with width 100, right()
  // is 109, so a text of 30 starts at 80 when right-aligned and at 10 + 70 / 2 = 45 when centred.
  if (align & Qt::AlignRight) left = room.right() + 1 - tw;
  else if (align & Qt::AlignHCenter) left = room.left() + (room.width() - tw) / 2;
  return QRect(left, room.top(), tw, room.height());
}

// A control beside which a caption must stay clear.
bool isBox(const QWidget& w) {
  // Labels are not in this list, so a caption that overlaps another caption is not reported.
  return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w) ||
         qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
         qobject_cast<const QAbstractScrollArea*>(&w);
}

}  // namespace

QStringList cutCaptions(QWidget& window, const QStringList& texts) {
  const ShownForMeasure shown(window);
  QStringList cut;
  for (const QString& text : texts) {
    // A text may stand in several controls; one place where it is cut is enough to list it.
    bool found = false, whole = true;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&window)) continue;
      bool narrow = false;
      const QRect own = textRect(*w, text, narrow);
      if (own.isNull()) continue;
      found = true;
      QWidget* parent = w->parentWidget();
      // Moves the rectangle into the parent's coordinates, which the siblings' geometry() uses: x
      // 4 in a control at 50 becomes 54. Only the text's own area counts, so the empty end of a
      // wide label may lie under a box.
      const QRect inParent = own.translated(w->pos());
      bool covered = narrow || !parent->rect().contains(inParent);
      for (QObject* o : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        // Only controls with the same parent are compared, and their stacking order plays no part.
        if (covered || !sibling || sibling == w || !sibling->isVisibleTo(&window) || !isBox(*sibling)) continue;
        covered = sibling->geometry().intersects(inParent);
      }
      if (covered) whole = false;
    }
    // The "? " marks a text that no visible control was found to show, as opposed to one that is
    // cut.
    if (!found) cut << QStringLiteral("? ") + text;
    else if (!whole) cut << text;
  }
  return cut;
}

QStringList cutColumns(QWidget& window, const QTableView& table, const std::vector<int>& columns) {
  const ShownForMeasure shown(window);
  QStringList cut;
  const QAbstractItemModel* model = table.model();
  const QHeaderView* header = table.horizontalHeader();
  const QStyle* style = table.style();
  // An item keeps the focus frame's margin and a pixel on either side of its text.
  const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
  // The margin counts for both sides: a style value of 4 takes 8 pixels from the column's width.
  const int headMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  auto widest = [](const QFont& font, const QString& text) {
    int w = 0;
    // The widest line decides for a text with line breaks. \r\n comes first in the pattern so that
    // it splits once, not twice.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
      w = std::max(w, QFontMetrics(font).horizontalAdvance(line));
    return w;
  };
  for (int c : columns) {
    const int width = table.columnWidth(c);
    const int x = table.columnViewportPosition(c);
    // Positions are relative to the viewport and negative when scrolled off to the left. In a view
    // of 300, a column at 250 with width 60 ends at 310 and is not inside; its header and its
    // non-empty cells in shown rows are then listed whatever their width.
    const bool inside = !table.isColumnHidden(c) && x >= 0 && x + width <= table.viewport()->width();
    const QString head = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const QVariant headFont = model->headerData(c, Qt::Horizontal, Qt::FontRole);
    // A font from the model takes precedence over the widget's, as it does when the table is
    // drawn.
    const QFont hf = headFont.isValid() ? headFont.value<QFont>() : header->font();
    if (!inside || widest(hf, head) > width - headMargin) cut << QString::number(c) + QStringLiteral(": ") + head;
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex i = model->index(r, c);
      const QString text = i.data(Qt::DisplayRole).toString();
      // Empty cells have nothing to cut, and hidden rows are not on view, so neither is listed
      // even in a column that is out of sight.
      if (text.isEmpty() || table.isRowHidden(r)) continue;
      const QVariant cellFont = i.data(Qt::FontRole);
      const QFont f = cellFont.isValid() ? cellFont.value<QFont>() : table.font();
      if (!inside || widest(f, text) > width - cellMargin) cut << QString::number(c) + QStringLiteral(": ") + text;
    }
  }
  return cut;
}

}  // namespace testing
