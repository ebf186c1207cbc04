#include "zk_Brief/mdlBrief.h"

#include "com/Registry.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Brief/zkBrief.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTreeWidget>
#include <memory>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace zk_Brief {

QString getResText(int id) { return res::getResText(strings(), id, record().Language); }

int getByteLen(const QString& text) { return vb::getByteLen(text); }

bool isBriefNumber(const QString& text) { return vb::IsNumeric(vb::Variant(text)); }

namespace {

// The library's filter: a selection makes room by its characters, which keeps the box on
// the safe side of its limit.
ui::ByteLimitRules keyRules(int maxBytes, bool numeric) {
  ui::ByteLimitRules r;
  r.maxBytes = maxBytes;
  r.numeric = numeric;
  r.selectionByChars = true;
  r.isNumber = isBriefNumber;
  r.pasteTooLong = [] { briefMsgBox(getResText(64), ui::vbInformation); };
  return r;
}

}  // namespace

void checkKeyLen(QLineEdit& box, int& keyAscii, int maxBytes, bool numeric) {
  ui::checkKey(box, keyAscii, keyRules(maxBytes, numeric));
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

// Enter moves on, as Tab does.
class EnterMoves : public QObject {
 public:
  explicit EnterMoves(QLineEdit* box) : QObject(box), box_(box) { setObjectName(kName); }
  static constexpr const char* kName = "zkEnterMoves";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    focusNext(box_);
    return true;
  }

 private:
  QLineEdit* box_;
};

}  // namespace

void installKeyLen(QLineEdit* box, int maxBytes, bool numeric, bool enterMovesFocus) {
  ui::limitBytes(box, keyRules(maxBytes, numeric));
  QObject* enter = box->findChild<QObject*>(QLatin1String(EnterMoves::kName), Qt::FindDirectChildrenOnly);
  if (enterMovesFocus && !enter) box->installEventFilter(new EnterMoves(box));
  if (!enterMovesFocus) delete enter;
}

void setKeyLenLimit(QLineEdit* box, int maxBytes) {
  if (ui::byteLimit(box) == 0 && !box->findChild<QObject*>(QLatin1String(EnterMoves::kName))) {
    installKeyLen(box, maxBytes, false);
    return;
  }
  ui::setByteLimit(box, maxBytes);
}

int keyLenLimit(const QLineEdit* box) { return ui::byteLimit(box); }

bool fitsBox(const QString& text, int maxBytes, bool numeric) {
  return ui::withinLimit(text, maxBytes, numeric, isBriefNumber);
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
