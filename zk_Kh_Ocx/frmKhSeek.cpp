// The card window's search panel: the lookup buttons beside its rows, scrolling to the
// row that takes the focus, the keys that move through the rows, and the option query.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Error.h"
#include "settings/Settings.h"
#include "ui/Twips.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace zk_Kh_Ocx {

namespace {

// The code lookups: the column of the search row, its brief type, the card's list.
struct BriefLookup {
  const char* column;
  const char* type;
};
constexpr BriefLookup kLookups[] = {
    {"Calling", "1005"}, {"position", "1002"}, {"Department", "1006"}, {"comptype", "1003"}, {"fKhOther1", "1007"}};

bool isOneOf(const QObject* o, std::initializer_list<const QObject*> list) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

void frmKh::wireSearchPanel(QGridLayout* g) {
  seekScroll_ = PicFrame1->findChild<QScrollArea*>();
  // The rows take the pane's width; only the height scrolls.
  seekScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto lookup = [&](const char* column) {
    auto* b = new QPushButton(QStringLiteral("..."));
    b->setAutoDefault(false);
    // Off the tab chain: Enter and Tab go from a tick box to its editor and on.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(ui::twipsToPx(300));
    int row = 0, col = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(seekText(QString::fromLatin1(column))), &row, &col, &rs, &cs);
    g->addWidget(b, row, 2);
    return b;
  };
  CmdSeekCity = lookup("province");
  cmdSeekCalling = lookup("Calling");
  CmdSeekPosi = lookup("position");
  cmdSeekDept = lookup("Department");
  CmdSeekType = lookup("comptype");
  cmdSeekKhOther1 = lookup("fKhOther1");
  connect(CmdSeekCity, &QPushButton::clicked, this, [this] { CmdSeekCity_Click(); });
  QPushButton* buttons[] = {cmdSeekCalling, CmdSeekPosi, cmdSeekDept, CmdSeekType, cmdSeekKhOther1};
  for (size_t i = 0; i < std::size(kLookups); ++i)
    connect(buttons[i], &QPushButton::clicked, this, [this, i] { cmdSeekBrief_Click(QString::fromLatin1(kLookups[i].column)); });

  // Enter in the tick boxes and lists, and the scrolling on entry, need the window's filter.
  for (const SeekText& t : seekTexts) t.chk->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{chkBoxID, cboBoxID, chkLevel, chkPhoto, chkMoneyA, cboMoneyA,
                                                    txtMoneyA[0], txtMoneyA[1]})
    w->installEventFilter(this);
  for (int i = 0; i < 2; ++i)
    for (QWidget* w : std::initializer_list<QWidget*>{chkDate[i], cboDate[i], dtpDate[i]}) w->installEventFilter(this);

  // Right click on the search button: the panel or the condition search window.
  cmdSelAdd->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cmdSelAdd, &QWidget::customContextMenuRequested, this, [this] {
    QMenu menu(this);
    QAction* panel = menu.addAction(getResText(14));
    menu.addSeparator();
    QAction* query = menu.addAction(kh().Language == 1 ? QStringLiteral("選項查詢") : QStringLiteral("选项查询"));
    QAction* chosen = menu.exec(cmdSelAdd->mapToGlobal(QPoint(0, cmdSelAdd->height())));
    if (chosen == panel) selectCards(0);
    else if (chosen == query) selectCards(2);
  });
  // Turning the list off turns the expanded list and the one-by-one dropping off too.
  connect(chkList, &QCheckBox::toggled, this, [this](bool on) {
    if (!on && chkExpand->isChecked()) chkExpand->setChecked(false);
    if (!on && chkSel_OneByOne) chkSel_OneByOne->setChecked(false);
  });
}

void frmKh::cmdSeekBrief_Click(const QString& column) {
  const BriefLookup* l = std::find_if(std::begin(kLookups), std::end(kLookups),
                                      [&](const BriefLookup& b) { return column == QLatin1String(b.column); });
  if (l == std::end(kLookups)) return;
  const QString type = QString::fromLatin1(l->type);
  const QString name = gotoBrief({}, type, 2);
  if (!name.isEmpty()) seekText(column)->setText(name);
  // The card's list of the same type takes what the code table holds now.
  QComboBox* lists[] = {cboCalling2, cboPosi2, cboDept2, cboType2, cboOther1};
  const bool changed = cardChanged;
  try {
    getBriefList(*lists[l - std::begin(kLookups)], type);
  } catch (const db::Error& e) {
    qWarning("card window: code list %s: %s", qUtf8Printable(type), qUtf8Printable(e.message()));
  }
  cardChanged = changed;
}

void frmKh::CmdSeekCity_Click() {
  QLineEdit* prov = seekText(QStringLiteral("province"));
  QLineEdit* city = seekText(QStringLiteral("cityname"));
  // A name left from an earlier pick must not pass for the city chosen now.
  if (com::Control* brief = khControl(QStringLiteral("zkBrief1"))) brief->setProp(QStringLiteral("BriefName"), QString());
  gotoBrief(prov->text(), {}, 4);
  if (com::Control* brief = khControl(QStringLiteral("zkBrief1"))) {
    const QString name = brief->getProp(QStringLiteral("BriefName")).toString();
    if (!name.isEmpty()) {
      prov->setText(brief->getProp(QStringLiteral("BriefCode")).toString());
      city->setText(name);
    }
  }
  // The city window may have changed the country of the province lists.
  const QString country = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCity"),
                                               QStringLiteral("Country"), QStringLiteral("中国"));
  if (country == kh().country) return;
  kh().country = country;
  const bool changed = cardChanged;
  try {
    getProvinceList(*cboProv2, country);
    getProvinceList(*cboProv1, country);
  } catch (const db::Error& e) {
    qWarning("card window: provinces: %s", qUtf8Printable(e.message()));
  }
  cardChanged = changed;
}

QScrollArea* frmKh::searchScroll() const { return seekScroll_; }

void frmKh::scrollSearchTop() {
  QScrollBar* bar = seekScroll_ ? seekScroll_->verticalScrollBar() : nullptr;
  if (bar && bar->isVisible() && bar->value() > 0) bar->setValue(0);
}

void frmKh::scrollSearchBottom() {
  QScrollBar* bar = seekScroll_ ? seekScroll_->verticalScrollBar() : nullptr;
  if (bar && bar->isVisible() && bar->value() < bar->maximum()) bar->setValue(bar->maximum());
}

void frmKh::selectCards(int kind) {
  if (kind == 0) {
    seekCards();
    return;
  }
  // The condition search window answers "" when it was given up.
  const QString where = gotoBrief(currentTable(), {}, 3);
  if (where.isEmpty()) return;
  applySeekWhere({where, {}});
}

bool frmKh::panelEvent(QObject* o, QEvent* e) {
  if (!seekScroll_) return false;
  if (e->type() == QEvent::FocusOut) {
    // The panel refuses quotes as the card fields do, though values reach the database bound;
    // the focus stays, however often the row is left.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box || why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || !box->text().contains(u'\'') ||
        std::none_of(seekTexts.begin(), seekTexts.end(), [box](const SeekText& t) { return t.txt == box; }))
      return false;
    checkNoQuote(box->text());
    box->setFocus();
    return true;
  }
  if (e->type() != QEvent::FocusIn && e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !seekScroll_->widget()->isAncestorOf(w)) return false;
  // The rows in panel order: the box, the text rows with the level among them, the dates.
  std::vector<QWidget*> chain{cboBoxID};
  for (const SeekText& t : seekTexts)
    if (!t.after) chain.push_back(t.txt);
  chain.push_back(txtLevel);
  for (const SeekText& t : seekTexts)
    if (t.after) chain.push_back(t.txt);
  chain.push_back(cboDate[0]);

  if (e->type() == QEvent::FocusIn) {
    auto col = [this](const char* c) { return seekText(QString::fromLatin1(c)); };
    const auto at = std::find(chain.begin(), chain.end(), w);
    const auto address = std::find(chain.begin(), chain.end(), col("compadd"));
    const auto fax = std::find(chain.begin(), chain.end(), col("fax"));
    const bool top = isOneOf(o, {chkBoxID, seekCheck(QStringLiteral("province")), seekCheck(QStringLiteral("cityname"))}) ||
                     (at != chain.end() && at <= address);
    const bool bottom = isOneOf(o, {seekCheck(QStringLiteral("others")), seekCheck(QStringLiteral("detail")), chkPhoto,
                                    chkDate[0], chkDate[1], chkMoneyA, txtMoneyA[0], txtMoneyA[1]}) ||
                        (at != chain.end() && at >= fax && *at != cboDate[0]);
    if (top) scrollSearchTop();
    else if (bottom) scrollSearchBottom();
    return false;
  }

  const int key = static_cast<QKeyEvent*>(e)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter) {
    // Enter moves on as Tab does, from every control of the panel.
    focusNextChild();
    return true;
  }
  if ((key != Qt::Key_Down && key != Qt::Key_Up) || !qobject_cast<QLineEdit*>(w)) return false;
  const auto at = std::find(chain.begin(), chain.end(), w);
  if (at == chain.end()) return false;
  QWidget* target = key == Qt::Key_Down ? (at + 1 != chain.end() ? *(at + 1) : nullptr)
                                        : (at != chain.begin() ? *(at - 1) : nullptr);
  if (target && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace zk_Kh_Ocx
