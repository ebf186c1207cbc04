// The card window's pages: the notes copy on the first page, the warning about a card of
// the same name and company, the quote check and Enter of the lists and date pickers.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace zk_Kh_Ocx {

namespace {

bool isOneOf(const QObject* o, std::initializer_list<const QObject*> list) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

void frmKh::buildNotesCopy(QWidget* page0) {
  auto* g = qobject_cast<QGridLayout*>(page0->layout());
  if (!g) return;
  auto* row = new QWidget;
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  chkDetail2 = new QPushButton(QStringLiteral("详情"));
  chkDetail2->setAutoDefault(false);
  chkDetail2->setFocusPolicy(Qt::NoFocus);
  chkDetail2->setCheckable(true);
  h->addWidget(chkDetail2, 0, Qt::AlignTop);
  txtDetail2_BAK = new QPlainTextEdit;
  h->addWidget(txtDetail2_BAK, 1);
  // The last row of the page is the one that stretches: the copy takes the room left.
  g->addWidget(row, g->rowCount() - 1, 0, 1, 4);
  connect(chkDetail2, &QPushButton::clicked, this, [this] {
    chkDetail2->setChecked(false);
    SSTab2->setCurrentIndex(2);
  });
  // The two note boxes mirror each other; setting the text a box holds raises nothing.
  connect(txtDetail2_BAK, &QPlainTextEdit::textChanged, this, [this] {
    if (txtDetail2_BAK->hasFocus()) markChanged();
    if (txtDetail2->toPlainText() != txtDetail2_BAK->toPlainText()) txtDetail2->setPlainText(txtDetail2_BAK->toPlainText());
  });
  connect(txtDetail2, &QPlainTextEdit::textChanged, this, [this] {
    if (txtDetail2_BAK->toPlainText() != txtDetail2->toPlainText()) txtDetail2_BAK->setPlainText(txtDetail2->toPlainText());
  });
  page0->installEventFilter(this);
  // Choosing the card's box marks the card as changed, as the other lists do.
  connect(cboBoxID2, qOverload<int>(&QComboBox::activated), this, [this](int) { markChanged(); });
  for (QWidget* w : std::initializer_list<QWidget*>{cboBoxID2, cboType0, cboJbr, cboOther1, dtpDate1, dtpDate2})
    w->installEventFilter(this);
}

void frmKh::layoutNotesCopy() {
  if (!txtDetail2_BAK) return;
  QWidget* page0 = SSTab2->widget(0);
  // Shown only where it still has 500 twips below the last field.
  const int room = page0->height() - txtOther2->geometry().bottom() - ui::twipsToPx(120);
  txtDetail2_BAK->setVisible(room > ui::twipsToPx(500));
}

bool frmKh::editEvent(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize && SSTab2 && o == SSTab2->widget(0)) {
    layoutNotesCopy();
    return false;
  }
  const bool editing = CardState == 1 || CardState == 2;
  if (e->type() == QEvent::FocusOut) {
    // Another window taking the focus (a message box) leaves nothing.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) return false;
    if (auto* c = qobject_cast<QComboBox*>(o); c && CardState != 0 && !c->view()->isVisible() &&
        isOneOf(c, {cboCalling2, cboCity1, cboCity2, cboDept2, cboPosi2, cboProv1, cboProv2, cboType2, cboJbr, cboOther1}) &&
        !checkNoQuote(c->currentText())) {
      // Refused before the list is left: no code, city or cascade follows.
      c->setFocus();
      return true;
    }
    if (o == cboOther1 && editing && !cboOther1->view()->isVisible()) {
      cboOther1->setEditText(getLeftByte(cboOther1->currentText(), 20));
      try {
        addBriefItem(*cboOther1, QStringLiteral("1007"));
      } catch (const db::Error& e) {
        qWarning("card window: custom item: %s", qUtf8Printable(e.message()));
      }
    }
    if ((o == txtName2 || o == txtComp2) && editing && !static_cast<QLineEdit*>(o)->text().contains(u'\''))
      checkSameCard(txtName2->text(), txtComp2->text());
    return false;
  }
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (o == cboType2) {
      // From the first page on: its notes copy, else the second page.
      if (txtDetail2_BAK && txtDetail2_BAK->isVisible()) {
        txtDetail2_BAK->setFocus();
      } else {
        SSTab2->setCurrentIndex(1);
        txtName1->setFocus();
      }
      return true;
    }
    if (isOneOf(o, {cboBoxID2, cboCalling2, cboCity1, cboCity2, cboDept2, cboPosi2, cboProv1, cboProv2, cboType0, cboJbr,
                    cboOther1, dtpDate1, dtpDate2})) {
      focusNextChild();
      return true;
    }
  }
  return false;
}

}  // namespace zk_Kh_Ocx
