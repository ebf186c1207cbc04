#include "zk_Brief/mdlBrief.h"

#include "com/Registry.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/Clipboard.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Brief/zkBrief.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTreeWidget>
#include <memory>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace zk_Brief {

QString getResText(int id) { return res::getResText(strings(), id, record().Language); }

int getByteLen(const QString& text) { return vb::getByteLen(text); }

namespace {

// What the key filter sees of a text box.
struct KeyBox {
  QString text;
  int selStart = 0;  // characters
  int selLen = 0;
};

KeyBox keyBoxOf(const QLineEdit& box) {
  if (box.hasSelectedText()) return {box.text(), box.selectionStart(), int(box.selectedText().size())};
  return {box.text(), box.cursorPosition(), 0};
}

// keyAscii, or 0 when the key is refused; pasteTooLong tells the one refusal with a message.
int filterKey(const KeyBox& box, int keyAscii, int maxBytes, bool numeric, bool& pasteTooLong) {
  pasteTooLong = false;
  if (maxBytes == 0 || keyAscii == 0 || (keyAscii >= 1 && keyAscii <= 31 && keyAscii != kKeyPaste)) return keyAscii;
  // The selection makes room by its length in characters, not bytes: a selected Chinese
  // character frees one place, which keeps the box on the safe side of its limit.
  const int used = getByteLen(box.text) - box.selLen;

  QString typed;
  if (keyAscii == kKeyPaste) {
    typed = ui::clipboardText();
    if (getByteLen(typed) + used > maxBytes) {
      pasteTooLong = true;
      return 0;
    }
  } else {
    const char32_t code = char32_t(keyAscii);
    typed = QString::fromUcs4(&code, 1);
    // One byte must be left for a single-byte key, two for a double-byte one.
    if (used + getByteLen(typed) > maxBytes) return 0;
  }
  if (numeric) {
    const QString result = box.text.left(box.selStart) + typed + box.text.mid(box.selStart + box.selLen);
    if (!vb::IsNumeric(vb::Variant(result))) return 0;
  }
  return keyAscii;
}

}  // namespace

void checkKeyLen(QLineEdit& box, int& keyAscii, int maxBytes, bool numeric) {
  bool pasteTooLong = false;
  keyAscii = filterKey(keyBoxOf(box), keyAscii, maxBytes, numeric, pasteTooLong);
  if (pasteTooLong) briefMsgBox(getResText(64), ui::vbInformation);
}

namespace {

// Moves the focus to the next control that takes it, as Enter does in the windows.
void focusNext(QWidget* from) {
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (w->window() == from->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

class KeyLenFilter : public QObject {
 public:
  KeyLenFilter(QLineEdit* box, int maxBytes, bool numeric, bool enterMoves)
      : QObject(box), maxBytes_(maxBytes), numeric_(numeric), enterMoves_(enterMoves), box_(box) {
    setObjectName(kName);
  }

  static constexpr const char* kName = "zkKeyLen";

  int maxBytes_;
  bool numeric_, enterMoves_;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::KeyPress) return onKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(event);
      return !im->commitString().isEmpty() && !passes(im->commitString());
    }
    return false;
  }

 private:
  bool onKey(QKeyEvent* ev) {
    if (enterMoves_ && (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter)) {
      focusNext(box_);
      return true;
    }
    if (ev->matches(QKeySequence::Paste)) {
      int key = kKeyPaste;
      checkKeyLen(*box_, key, maxBytes_, numeric_);
      return key == 0;
    }
    const QString t = ev->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || ev->modifiers() & Qt::ControlModifier) return false;
    return !passes(t);
  }

  // Every character of text, typed one after another, passes the filter.
  bool passes(const QString& text) const {
    KeyBox b = keyBoxOf(*box_);
    for (char32_t c : text.toUcs4()) {
      bool pasteTooLong = false;
      if (filterKey(b, int(c), maxBytes_, numeric_, pasteTooLong) == 0) return false;
      const QString one = QString::fromUcs4(&c, 1);
      b.text = b.text.left(b.selStart) + one + b.text.mid(b.selStart + b.selLen);
      b.selStart += int(one.size());
      b.selLen = 0;
    }
    return true;
  }

  QLineEdit* box_;
};

KeyLenFilter* filterOf(const QLineEdit* box) {
  // Found by name: the filter has no meta-object of its own for findChild to tell it by.
  QObject* o = box ? box->findChild<QObject*>(QLatin1String(KeyLenFilter::kName), Qt::FindDirectChildrenOnly) : nullptr;
  return dynamic_cast<KeyLenFilter*>(o);
}

}  // namespace

void installKeyLen(QLineEdit* box, int maxBytes, bool numeric, bool enterMovesFocus) {
  if (KeyLenFilter* f = filterOf(box)) {
    f->maxBytes_ = maxBytes;
    f->numeric_ = numeric;
    f->enterMoves_ = enterMovesFocus;
    return;
  }
  box->installEventFilter(new KeyLenFilter(box, maxBytes, numeric, enterMovesFocus));
}

void setKeyLenLimit(QLineEdit* box, int maxBytes) {
  if (KeyLenFilter* f = filterOf(box)) f->maxBytes_ = maxBytes;
  else installKeyLen(box, maxBytes, false);
}

int keyLenLimit(const QLineEdit* box) {
  const KeyLenFilter* f = filterOf(box);
  return f ? f->maxBytes_ : 0;
}

void fillBriefTypeTree(db::Connection& conn, ui::KeyedTree& tree) {
  db::Recordset rs = conn.open(QStringLiteral("select * from Brief Order by BriefType"));
  tree.clearNodes();
  (void)tree.add({}, QStringLiteral("A"), getResText(2) + getResText(50), QStringLiteral("mycomp"));
  tree.setNodeExpanded(QStringLiteral("A"), true);

  QString lastKey;   // node added last
  QString lastCode;  // its code, blanks trimmed
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString stored = rs[QStringLiteral("BriefType")].toString();
    const QString code = vb::Trim(stored);
    QString parent = QStringLiteral("A");
    // Climb from the node added last to the nearest one whose code begins this code.
    QString p = lastCode, at = lastKey;
    while (!p.isEmpty()) {
      if (code.left(p.size()) == p) {
        parent = QStringLiteral("B") + p;
        break;
      }
      at = tree.parentKey(at);
      if (at.isEmpty() || at.startsWith(u'A')) break;
      p = vb::Trim(at.mid(1));
    }
    const QString key = QStringLiteral("B") + code;
    // The text keeps the code as stored: a click hands it to the row lookups.
    const QString text = stored + u'\t' + rs[QStringLiteral("BriefTypeName")].toString();
    // A code that trims to one already shown cannot have a node of its own.
    if (!tree.add(parent, key, text, QStringLiteral("clsdfold"), QStringLiteral("openfold"))) continue;
    lastKey = key;
    lastCode = code;
  }
}

namespace {

QIcon leafIcon(bool selected) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(selected ? QColor(255, 240, 160) : QColor(250, 250, 250));
  p.drawPolygon(QPolygonF({{3.0, 1.0}, {10.0, 1.0}, {13.0, 4.0}, {13.0, 15.0}, {3.0, 15.0}}));
  p.drawLine(5, 6, 11, 6);
  p.drawLine(5, 9, 11, 9);
  p.drawLine(5, 12, 11, 12);
  return QIcon(pm);
}

}  // namespace

void setBriefImages(ui::KeyedTree& tree) {
  ui::ImageList images = ui::ImageList::standard();
  images.add(QStringLiteral("leaf"), leafIcon(false));
  images.add(QStringLiteral("leaf2"), leafIcon(true));
  tree.setImageList(images);
}

void setFormFont(QWidget& form) { shared::setFormFont(form, record().Language); }

int briefMsgBox(const QString& prompt, int style, const QString& title) { return ui::MsgBox(prompt, style, title); }

void reportDbError(const char* procedure, const db::Error& e, const QString& title) {
  std::fprintf(stderr, "zk_Brief %s: %s\n", procedure, e.what());
  briefMsgBox(getResText(88) + u'\n' + e.message(), ui::vbCritical, title);
}

}  // namespace zk_Brief

namespace zk_Brief {

namespace {

int enabledValue(const vb::Variant& v) {
  // Read as a number; empty or not a number counts 0.
  return int(vb::Val(v.toString()));
}

}  // namespace

BriefTypeRow readBriefType(db::Connection& conn, const QString& type) {
  db::Recordset rs = conn.open(QStringLiteral("select * from Brief Where BriefType=? Order by BriefType"), {type});
  BriefTypeRow row;
  if (rs.EOF_()) return row;
  row.found = true;
  row.name = rs[QStringLiteral("BriefTypeName")].toString();
  row.enabled = enabledValue(rs[QStringLiteral("BriefEnabled")]);
  return row;
}

BriefTypeRow openBriefType(db::Connection& conn, const QString& type) {
  BriefTypeRow row = readBriefType(conn, type);
  if (row.found) return row;
  conn.execute(QStringLiteral("insert into Brief (BriefType, BriefTypeName, BriefEnabled) values (?, ?, 0)"),
               {type, QStringLiteral("unknown")});
  return {true, QStringLiteral("unknown"), 0};
}

int briefNameSize(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("select BriefName from BriefDetail where 1=2"));
  return rs.field(0).definedSize;
}

bool briefCodeExists(db::Connection& conn, const QString& type, const QString& code) {
  db::Recordset rs = conn.open(QStringLiteral("select BriefCode from BriefDetail Where BriefType=? And BriefCode=?"),
                               {type, code});
  return !rs.EOF_();
}

void insertBriefCode(db::Connection& conn, const QString& type, const QString& code, const QString& name) {
  conn.execute(QStringLiteral("insert into BriefDetail (BriefType, BriefCode, BriefName) values (?, ?, ?)"),
               {type, code, name});
}

int updateBriefCode(db::Connection& conn, const QString& type, const QString& oldCode, const QString& newCode,
                    const QString& name) {
  return conn.execute(
      QStringLiteral("update BriefDetail set BriefCode=?, BriefName=? Where BriefType=? And BriefCode=?"),
      {newCode, name, type, oldCode});
}

void deleteBriefCode(db::Connection& conn, const QString& type, const QString& code) {
  conn.execute(QStringLiteral("Delete from BriefDetail Where BriefType=? And BriefCode=?"), {type, code});
}

bool briefTypeHasCodes(db::Connection& conn, const QString& type) {
  return !conn.open(QStringLiteral("select BriefCode from BriefDetail Where BriefType=?"), {type}).EOF_();
}

bool briefTypeInUse(db::Connection& conn, const QString& type) {
  return !conn.open(QStringLiteral("select fTable from RptListDetail Where FieldBriefType=?"), {type}).EOF_();
}

void insertBriefType(db::Connection& conn, const QString& type, const QString& name) {
  conn.execute(QStringLiteral("insert into Brief (BriefType, BriefTypeName, BriefEnabled) values (?, ?, 0)"),
               {type, name});
}

void changeBriefType(db::Connection& conn, const QString& oldType, const QString& newType, const QString& newName) {
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("update Brief set BriefType=?, BriefTypeName=? Where BriefType=?"),
               {newType, newName, oldType});
  if (newType != oldType) {
    conn.execute(QStringLiteral("Update BriefDetail Set BriefType=? Where BriefType=?"), {newType, oldType});
    conn.execute(QStringLiteral("Update RptListDetail Set FieldBriefType=? Where FieldBriefType=?"),
                 {newType, oldType});
  }
  tx.commit();
}

void deleteBriefType(db::Connection& conn, const QString& type) {
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("Delete from Brief Where BriefType=?"), {type});
  conn.execute(QStringLiteral("Delete from BriefDetail Where BriefType=?"), {type});
  conn.execute(QStringLiteral("Update RptListDetail Set FieldBriefType='' Where FieldBriefType=?"), {type});
  tx.commit();
}

namespace {
// The tree-print control, late-bound by its identifier as every library reaches it; nothing
// happens where none is installed.
void printByControl(QTreeWidget& tree, const QString& title, int language) {
  std::unique_ptr<com::Control> control = com::registry().create(QStringLiteral("zkPrint_Treeview.zkTvwPnt"));
  auto* object = dynamic_cast<QObject*>(control.get());
  if (!control || !object) return;
  control->setProp(QStringLiteral("language"), QString::number(language));
  control->setProp(QStringLiteral("Title"), title);
  object->setProperty("getTvw", QVariant::fromValue<QObject*>(&tree));
  control->call(QStringLiteral("Refresh"), {});
}

TreePrinter& printerSlot() {
  static TreePrinter printer = printByControl;
  return printer;
}
}  // namespace

void setTreePrinter(TreePrinter printer) { printerSlot() = std::move(printer); }
const TreePrinter& treePrinter() { return printerSlot(); }

}  // namespace zk_Brief
