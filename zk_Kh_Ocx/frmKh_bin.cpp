// The card window's deletion, its strip of card box and recycle bin, and the bin commands.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhBin.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlPasschk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace zk_Kh_Ocx {

namespace {

// Moves cards between the card box and the recycle bin and carries out purges and restores, all
// driven from a strip with two pictures. A click either switches the view or opens the menu of the
// view shown, and recycleView tells which one that is. Commands on many cards hand listWhere and
// listParams, or an empty condition, to the database functions and then read the list again.
// Commands on the current card go through removeCurrentFromList, which deletes the record and
// mends the list in place. buildBinStrip has to run first, because the other methods use the
// widgets and menus it makes.
bool isOwner() { return kh().UserName == kh().ZgName; }

// The two pictures of the strip, drawn: a card box and a bin, each in its two states.
QIcon stripIcon(int which, bool current) {
  // A new pixmap holds undefined pixels, so it is filled before anything is drawn on it.
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The picture of the view being shown is drawn in blue ink, the other in grey, and the fills
  // below follow the same split.
  const QColor ink = current ? QColor(0x1f, 0x4e, 0x8c) : QColor(0x80, 0x80, 0x80);
  p.setPen(QPen(ink, 2));
  if (which == 0) {
    p.setBrush(current ? QColor(0xf4, 0xd7, 0x8a) : QColor(0xe0, 0xe0, 0xe0));
    p.drawRect(4, 12, 24, 16);
    p.setBrush(Qt::white);
    p.drawRect(8, 5, 16, 10);
  } else {
    p.setBrush(current ? QColor(0xc8, 0xdc, 0xf0) : QColor(0xe0, 0xe0, 0xe0));
    p.drawRect(8, 9, 16, 19);
    p.drawLine(5, 8, 27, 8);
    p.drawLine(13, 4, 19, 4);
    // The three ribs at 12, 16 and 20 lie inside the bin's body, which spans x from 8 to 24.
    for (int x : {12, 16, 20}) p.drawLine(x, 12, x, 25);
  }
  return QIcon(pm);
}

}  // namespace

void frmKh::buildBinStrip() {
  fraBox = new QWidget(Picture1);
  fraBox->setObjectName(QStringLiteral("fraBox"));
  auto* h = new QHBoxLayout(fraBox);
  h->setContentsMargins(4, 0, 4, 0);
  // Index 0 is the card box and 1 the bin; optBox_Click and imgBox_MouseDown count the same way.
  // The index is captured by value, so each button keeps its own.
  for (int i = 0; i < 2; ++i) {
    imgBox[i] = new QToolButton(fraBox);
    imgBox[i]->setAutoRaise(true);
    imgBox[i]->setIconSize(QSize(28, 28));
    connect(imgBox[i], &QToolButton::clicked, this, [this, i] { imgBox_MouseDown(i); });
  }
  h->addWidget(imgBox[0]);
  h->addStretch();
  h->addWidget(imgBox[1]);
  // This label stays out of the layout so that animateCard can move it freely. Its parent is
  // fraBox, which puts its position in the same coordinates as the two buttons.
  imgBoxCard = new QLabel(fraBox);
  imgBoxCard->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(20, 20));
  imgBoxCard->hide();

  // List grid events: a double click drops the card from the stored selection; a row
  // height the user sets holds for every row.
  chkSel_OneByOne = new QCheckBox(Picture1);
  // The box is never shown by this code, yet its state decides whether Grid1_DblClick does
  // anything, so it has to start checked.
  chkSel_OneByOne->setChecked(true);
  chkSel_OneByOne->hide();
  connect(Grid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) Grid1_DblClick(i.row() + 1);
  });
  Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Changing the default height can resize rows and bring this signal again. By then the default
  // equals the new size, so the test ends the chain: a row dragged from 20 to 26 sets the default
  // to 26, and further signals with 26 do nothing.
  connect(Grid1->verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int size) {
    if (Grid1->verticalHeader()->defaultSectionSize() != size) Grid1->verticalHeader()->setDefaultSectionSize(size);
  });

  // The card's own pages: the focus goes to the page's first box; the details page
  // counts the card's visits again.
  connect(SSTab2, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0 && txtName2->isVisible()) txtName2->setFocus();
    if (page == 1 && txtName1->isVisible()) txtName1->setFocus();
    if (page != 2) return;
    txtDetail2->setFocus();
    // Without a current card nothing is counted, and txtTime2 keeps the text it had.
    if (const qint64 k = currentKey(); k > 0 && listPos_ > 0)
      txtTime2->setText(vb::Format(vb::Val(getSqlValue(
          QStringLiteral("Select count(*) From tTaskList Where fType=1 And taskID=") + QString::number(k))), QStringLiteral("0")));
  });

  // The actions are made without text; placeBinStrip supplies it, so it has to run before a menu
  // is shown.
  mnuBox0 = new QMenu(this);
  mnuBox0Clear = mnuBox0->addAction(QString(), this, [this] { mnuBox0Clear_Click(); });
  mnuBox0DelAll = mnuBox0->addAction(QString(), this, [this] { mnuBox0DelAll_Click(); });
  mnuBox0->addSeparator();
  mnuBox0Close = mnuBox0->addAction(QString(), this, [this] { unload(ui::vbFormControlMenu); });
  mnuBox1 = new QMenu(this);
  // The numbers passed on are the modes of recycleBinAction: 0 purges the whole bin, 1 restores
  // and 2 purges the listed cards, 3 restores and 4 purges the current one.
  mnuBox1Clear = mnuBox1->addAction(QString(), this, [this] { mnuBox1_Click(0); });
  mnuBox1->addSeparator();
  mnuBox1BackAll = mnuBox1->addAction(QString(), this, [this] { mnuBox1_Click(1); });
  mnuBox1DelAll = mnuBox1->addAction(QString(), this, [this] { mnuBox1_Click(2); });
  mnuBox1->addSeparator();
  mnuBox1Back = mnuBox1->addAction(QString(), this, [this] { mnuBox1_Click(3); });
  mnuBox1Del = mnuBox1->addAction(QString(), this, [this] { mnuBox1_Click(4); });
  mnuBox1->addSeparator();
  // Closing from the bin's menu only goes back to the card box, while the same entry in the other
  // menu unloads the window.
  mnuBox1Close = mnuBox1->addAction(QString(), this, [this] { optBox_Click(0); });
  optBox_Click(0);
}

void frmKh::Grid1_DblClick(int row) {
  // row counts from 1 and serves only to repaint the line. The value is written to the record rs_
  // stands on, so the two must already agree.
  if (row < 1 || !chkSel_OneByOne->isChecked() || !rs_ || rs_->EOF_() || rs_->BOF()) return;
  // The mark is stored with the card: it needs the card right's change right.
  if (!mayChange(rightsBase, 2, rightsCaption + QStringLiteral("-") + getResText(15))) return;
  try {
    rs_->setValue(QStringLiteral("toprint"), vb::Variant(int64_t(0)));
    rs_->Update();
    model_->rowChanged(row - 1);
  } catch (const db::Error& e) {
    // The error may come before an edit was begun, so the edit is cancelled only if one is open.
    if (rs_->editing()) rs_->CancelUpdate();
    msg(getResText(186) + e.message(), ui::vbExclamation);
  }
}

void frmKh::placeBinStrip(int left, int top, int width) {
  // Placing the window's parts may happen before the strip is built; there is nothing to place
  // then.
  if (!fraBox) return;
  // Measures arrive in twips, 1440 to the inch, so the height of 480 gives 32 pixels at 96 dpi. A
  // negative width counts as 0.
  fraBox->setGeometry(ui::twipsToPx(left), ui::twipsToPx(top), ui::twipsToPx(std::max(0, width)), ui::twipsToPx(480));
  // Captions follow the language, so they are set whenever the strip is placed.
  imgBox[0]->setToolTip(getResText(48));
  imgBox[1]->setToolTip(getResText(190));
  // These entries carry no "&" shortcut, unlike those of the bin's menu, because the confirmation
  // questions quote the text of the first two as it stands.
  mnuBox0Clear->setText(getResText(11) + getResText(48));
  mnuBox0DelAll->setText(getResText(16) + getResText(63) + getResText(49));
  mnuBox0Close->setText(getResText(19));
  mnuBox1Clear->setText(getResText(11) + getResText(190) + "(&B)");
  mnuBox1BackAll->setText(getResText(191) + getResText(63) + getResText(49) + "(&R)");
  mnuBox1DelAll->setText(getResText(16) + getResText(63) + getResText(49) + "(&S)");
  mnuBox1Back->setText(getResText(191) + "(&E)");
  mnuBox1Del->setText(getResText(16) + "(&D)");
  mnuBox1Close->setText(getResText(28) + "(&C)");
}

// The result 0 means that there is no current record or no fID field, so callers can test for a
// key above 0.
qint64 frmKh::currentKey() const {
  if (!rs_ || rs_->EOF_() || rs_->BOF()) return 0;
  const int i = rs_->fieldIndex(QStringLiteral("fID"));
  return i < 0 ? 0 : qint64((*rs_)[i].toLong());
}

void frmKh::animateCard(bool toBin) {
  // A hidden window gets no animation.
  if (!fraBox || !isVisible()) return;
  const QPoint box = imgBox[0]->geometry().center(), bin = imgBox[1]->geometry().center();
  const QPoint half(imgBoxCard->width() / 2, imgBoxCard->height() / 2);
  auto* a = new QPropertyAnimation(imgBoxCard, "pos", imgBoxCard);
  a->setDuration(300);
  // The position is the label's top left corner, so half its size is taken off to make its centre
  // travel from one button's centre to the other's.
  a->setStartValue((toBin ? box : bin) - half);
  a->setEndValue((toBin ? bin : box) - half);
  connect(a, &QPropertyAnimation::finished, imgBoxCard, &QWidget::hide);
  imgBoxCard->show();
  imgBoxCard->raise();
  // start returns at once and the movement needs the event loop, so the database work that follows
  // does not wait for it. The animation deletes itself at the end, and the label is hidden by the
  // finished signal.
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---------------------------------------------------------------- the strip

void frmKh::imgBox_MouseDown(int index) {
  // Only the user whose name equals ZgName can use the strip, and only while CardState is 0.
  if (!isOwner() || CardState != 0) return;
  // True when the picture clicked belongs to the view not shown. With the card box open, index 1
  // compares true with false and switches, while index 0 goes on to the menu below.
  if ((index == 1) != recycleView) {
    // The right to ask for depends on the database: the first name is used if tSysFunc lists it,
    // otherwise the second.
    const QString model = vb::Val(getSqlValue(QStringLiteral(
                              "Select count(*) from tSysFunc Where model_name='mnuCardRecycled'"))) > 0
                              ? QStringLiteral("mnuCardRecycled")
                              : QStringLiteral("mnuBoxRecycled");
    if (checkPower(model, 0, 0) > 0) {
      // Only the way back to the card box calls optBox_Click here; the way to the bin goes through
      // setCardState(9) alone.
      setCardState(index == 0 ? 8 : 9);
      if (index == 0) optBox_Click(0);
    } else {
      ui::MsgBox(getResText(146), ui::vbExclamation, windowTitle());
    }
    return;
  }
  QMenu* menu = index == 1 ? mnuBox1 : mnuBox0;
  if (index == 0) {
    // Clearing works on the whole box and depends on totleQty; deleting the listed cards depends
    // on selectQty.
    mnuBox0Clear->setEnabled(totleQty > 0);
    mnuBox0DelAll->setEnabled(selectQty > 0);
  } else {
    setRecycleMenus();
  }
  menu->popup(QCursor::pos() + QPoint(ui::twipsToPx(300), 0));
}

// Switches between the two views. recycleView is set first because the steps below,
// setRecycleMenus among them, read it.
void frmKh::optBox_Click(int index) {
  recycleView = index == 1;
  const QColor back = recycleView ? QColor(Qt::black) : QColor(192, 192, 192);
  for (QWidget* w : {static_cast<QWidget*>(SSTab1), Picture4}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    w->setPalette(p);
    // Without this flag a child widget would not paint the background colour just put in its
    // palette.
    w->setAutoFillBackground(true);
  }
  for (int i = 0; i < 2; ++i) {
    imgBox[i]->setIcon(stripIcon(i, (i == 1) == recycleView));
    imgBox[i]->setCursor((i == 1) == recycleView ? Qt::ArrowCursor : Qt::PointingHandCursor);
  }
  // Only browsing, restoring and purging are left in the bin view, so the commands that work on
  // cards of the box are switched off.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdAction[1], cmdAction[2], cmdAction[3], cmdKh, cmdKhPlan, cmdKhZj,
                                                    cmdData, cmdSet})
    w->setEnabled(!recycleView);
  // The first page is selected before the other three are hidden, so the page in front is never
  // one that is about to vanish.
  SSTab1->setCurrentIndex(0);
  for (int i = 1; i < 4; ++i) SSTab1->setTabVisible(i, !recycleView);
  // While the window is still being built only its look is set. The list is read once the window
  // is loaded.
  if (!isLoaded()) return;
  refreshCardList();
  // The menu entries depend on the counts and the list position, so they are set after the list
  // has been read again.
  setRecycleMenus();
  setPanel(6, getResText(69) + ": " + (recycleView ? getResText(190) : getResText(14)));
}

void frmKh::setRecycleMenus() {
  // Outside the bin view the entries are left as they are, since that menu cannot be opened there.
  if (!recycleView || !mnuBox1) return;
  mnuBox1Clear->setEnabled(isOwner() && totleQty > 0);
  mnuBox1BackAll->setEnabled(selectQty > 0);
  mnuBox1DelAll->setEnabled(selectQty > 0);
  mnuBox1Back->setEnabled(listPosition() > 0);
  mnuBox1Del->setEnabled(listPosition() > 0);
}

void frmKh::showCardBoxes() {
  if (recycleView) optBox_Click(0);
  if (mnuBox1Clear) mnuBox1Clear->setEnabled(isOwner());
  if (imgBoxCard) imgBoxCard->hide();
}

// ---------------------------------------------------------------- the card-box menu

void frmKh::mnuBox0Clear_Click() {
  // Two questions have to be answered before anything moves: a general warning, then one that
  // names the command and the number of cards.
  if (ui::MsgBox(QStringLiteral("注意：删除卡片可能导致营销及资金系统中相关客户资料丢失！是否继续？"),
                 ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;
  if (ui::MsgBox(getResText(29) + ":" + mnuBox0Clear->text() + " " + QString::number(totleQty) + getResText(66) + "?",
                 ui::vbYesNo | ui::vbQuestion, windowTitle()) != ui::vbYes)
    return;
  // The window is disabled during the move so that no second command can start. moveCardsToBin
  // handles database errors itself, so the window is enabled again after a failed move too.
  setEnabled(false);
  moveCardsToBin(1);
  setEnabled(true);
}

void frmKh::mnuBox0DelAll_Click() {
  if (ui::MsgBox(QStringLiteral("注意：删除卡片可能导致营销及资金系统中相关客户资料丢失！是否继续？"),
                 ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;
  if (ui::MsgBox(getResText(29) + ":" + mnuBox0DelAll->text() + " " + QString::number(selectQty) + getResText(66) + " ?",
                 ui::vbYesNo | ui::vbQuestion, windowTitle()) != ui::vbYes)
    return;
  setEnabled(false);
  // Mode 2 takes the cards of the list's present condition, which is why the question quoted
  // selectQty and not totleQty.
  moveCardsToBin(2);
  setEnabled(true);
}

void frmKh::moveCardsToBin(int mode) {
  ui::WaitCursor wait;
  animateCard(true);
  try {
    // The namespace has to be written out, because the plain name would find this member function.
    // Mode 1 passes an empty condition without parameters, meaning the whole box; condition and
    // parameters always go together.
    zk_Kh_Ocx::moveCardsToBin(khConn(), mode == 1 ? QString() : listWhere, mode == 1 ? db::Params{} : listParams);
  } catch (const db::Error& e) {
    // Typically a card whose key the bin holds already: nothing moved.
    msg(QStringLiteral("删除操作取消！") + "\n" + getResText(186) + e.message(), ui::vbExclamation);
    return;
  }
  try {
    // The cards have moved by now, so a failed photo clean-up is only logged and the list is still
    // refreshed.
    cleanCardPhotos(khConn());
  } catch (const db::Error& e) {
    qWarning("card window: photo clean-up: %s", qUtf8Printable(e.message()));
  }
  refreshCardList();
}

// ---------------------------------------------------------------- deletion

void frmKh::deleteCard() {
  if (selectQty <= 0 || !rs_ || rs_->EOF_() || rs_->BOF()) return;
  // The guard uses the key kept with the code box and the copy below uses currentKey(), so the
  // card shown has to be the record rs_ stands on.
  const qint64 key = qint64(vb::Val(cboCode2->property("Tag").toString()));
  // A result above 0 is the number of a reason why the card must stay, and cardGuardText puts it
  // into words. This is asked before the user has to confirm.
  if (const int g = cardGuard(khConn(), key); g > 0) {
    ui::MsgBox(txtComp2->text() + cardGuardText(g), ui::vbExclamation);
    return;
  }
  if (ui::MsgBox("[" + txtName2->property("Tag").toString() + "] ：" + getResText(135), ui::vbYesNo | ui::vbQuestion,
                 windowTitle()) != ui::vbYes)
    return;
  // Edits not yet saved go with the card; a flag left set would make the next search offer to save
  // them.
  cardChanged = false;
  animateCard(true);
  const qint64 k = currentKey();
  // The lambda holds k by reference, which works because it runs before this call returns.
  removeCurrentFromList([&] { copyCardToBin(khConn(), k); });
}

// Deletes the current record together with the extra work passed in, then repairs the row, the
// count and the position without reading the list again. The result is true only after the commit.
bool frmKh::removeCurrentFromList(const std::function<void()>& work) {
  if (!rs_ || rs_->EOF_() || rs_->BOF()) return false;
  // List positions count from 1 and model rows from 0. The row is noted now because listPos_
  // changes further down.
  const int row = listPos_ - 1;
  try {
    // The work comes before the delete, inside one transaction. If either throws, the commit is
    // not reached and the method returns before the model or the counts are touched.
    db::Transaction tx = khConn().begin();
    if (work) work();
    rs_->Delete();
    tx.commit();
  } catch (const db::Error& e) {
    msg(getResText(186) + e.message(), ui::vbExclamation);
    return false;
  }
  model_->rowRemoved(row);
  const long was = selectQty;
  addCardQty(-1);
  // The card before the deleted one becomes current. From position 3 of 5 the list goes to 2; from
  // position 1 of 5 it stays at 1, where the next card has moved up; after the last card it goes
  // to 0 and the fields are cleared.
  if (listPos_ > 1) {
    setListPosition(listPos_ - 1);
  } else if (was > 1) {
    setListPosition(1);
  } else {
    setListPosition(0);
    clearCardInfo();
  }
  if (listPos_ > 0) {
    Grid1->selectRow(listPos_ - 1);
    showCardInfo();
  }
  setRecycleMenus();
  return true;
}

// ---------------------------------------------------------------- the recycle-bin menu

bool frmKh::recycleBinAction(int mode) {
  QString question;
  const QString listed = getResText(63) + getResText(49);
  switch (mode) {
    case 0:
      // Each mode needs something to work on: cards in the bin, cards in the list or a current
      // card. Otherwise it returns false without a question.
      if (totleQty == 0) return false;
      question = getResText(192) + " (" + QString::number(totleQty) + getResText(66) + ") ?";
      break;
    case 1:
    case 2:
      if (selectQty == 0) return false;
      question = getResText(mode == 1 ? 191 : 16) + listed + " (" + QString::number(selectQty) + getResText(66) + ") ?";
      break;
    case 3:
    case 4:
      if (listPos_ == 0) return false;
      question = "[" + txtName2->text() + "] ：" + getResText(mode == 3 ? 194 : 195);
      break;
    default:
      return false;
  }
  if (ui::MsgBox(question, ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK) return false;
  ui::WaitCursor wait;
  db::Connection& c = khConn();
  try {
    if (mode == 0 || mode == 2) {
      // Mode 0 purges with an empty condition, so the whole bin is meant, whatever the list is
      // narrowed to.
      const PurgeResult r = purgeBin(c, mode == 0 ? QString() : listWhere, mode == 0 ? db::Params{} : listParams);
      refreshCardList();
      if (r.kept > 0) msg(QString::number(r.kept) + getResText(960), ui::vbExclamation);
    } else if (mode == 1) {
      animateCard(false);
      restoreBinCards(c, listWhere, listParams);
      refreshCardList();
    } else if (mode == 3) {
      animateCard(false);
      const qint64 k = currentKey();
      // removeCurrentFromList reports its own database errors and returns false, so a failed copy
      // or delete does not reach the catch below.
      return removeCurrentFromList([&] { copyBinCardBack(c, k); });
    } else {
      const qint64 k = currentKey();
      // A purge keeps the deletion's guards: the key stays taken while records name it.
      if (const int g = cardGuard(c, k); g > 0) {
        ui::MsgBox(txtComp2->text() + cardGuardText(g), ui::vbExclamation);
        return false;
      }
      // The photo rows go in the same transaction as the card, so neither is deleted without the
      // other.
      return removeCurrentFromList([&] { c.execute(QStringLiteral("DELETE FROM Cards_Photo Where fKhID = ?"), {k}); });
    }
  } catch (const db::Error& e) {
    msg(getResText(186) + e.message(), ui::vbExclamation);
    // The list is read again after an error, so that it shows what the tables now hold.
    refreshCardList();
    return false;
  }
  return true;
}

void frmKh::mnuBox1_Click(int mode) {
  // The photos of purged cards go with them (in the purge itself).
  recycleBinAction(mode);
}

}  // namespace zk_Kh_Ocx
