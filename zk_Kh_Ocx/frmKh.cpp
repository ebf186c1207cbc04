#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "settings/Settings.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "vb/Strings.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlPasschk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QTabWidget>
#include <QTableView>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

namespace zk_Kh_Ocx {

namespace {

QPointer<frmKh> g_window;

// A date picker without a date shows nothing: its minimum stands for Null.
const QDate kNoDate(1899, 12, 30);

QDateEdit* makeDate(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  d->setMinimumDate(kNoDate);
  d->setSpecialValueText(QStringLiteral(" "));
  d->setDate(kNoDate);
  return d;
}

vb::Variant dateValue(const QDateEdit* d) {
  return d->date() == kNoDate ? vb::Variant::null() : vb::Variant(d->date());
}

void setDateValue(QDateEdit* d, const vb::Variant& v) {
  const QDate date = v.isNull() || v.isEmpty() ? QDate() : v.toDate();
  d->setDate(date.isValid() ? date : kNoDate);
}

// A text column of the sort: pinyin order; dates keep their own.
bool isTextColumn(const QString& c) { return c.compare(QLatin1String("CompDate"), Qt::CaseInsensitive) != 0; }

QString functionName(const char* preferred, const char* fallback) {
  const QString n = getSqlValue(QStringLiteral("Select count(*) from tSysFunc Where model_name='%1'").arg(QLatin1String(preferred)));
  return vb::Val(n) > 0 ? QString::fromLatin1(preferred) : QString::fromLatin1(fallback);
}

QString modeCaption(int index) {
  static const int ids[] = {14, 13, 15, 16};
  return getResText(ids[std::clamp(index, 0, 3)]);
}

QString text(const db::Recordset& rs, const char* field) {
  const int i = rs.fieldIndex(QLatin1String(field));
  return i < 0 ? QString() : rs[i].toString();
}

}  // namespace

// ---------------------------------------------------------------- list model

void CardListModel::setColumns(std::vector<Column> cols) {
  beginResetModel();
  cols_ = std::move(cols);
  mapFields();
  endResetModel();
}

void CardListModel::setRecordset(db::Recordset* rs) {
  beginResetModel();
  rs_ = rs;
  loaded_ = rs ? int(std::min<long>(rs->RecordCount(), kBlock)) : 0;
  mapFields();
  endResetModel();
}

void CardListModel::mapFields() {
  fieldIndex_.clear();
  for (const Column& c : cols_) fieldIndex_.push_back(rs_ ? rs_->fieldIndex(c.field) : -1);
}

void CardListModel::rowAppended() {
  if (!rs_) return;
  const int n = int(rs_->RecordCount());
  if (loaded_ >= n) return;
  beginInsertRows({}, loaded_, n - 1);
  loaded_ = n;
  endInsertRows();
}

void CardListModel::rowChanged(int row) {
  if (row >= 0 && row < loaded_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CardListModel::rowRemoved(int row) {
  if (row < 0 || row >= loaded_) return;
  beginRemoveRows({}, row, row);
  --loaded_;
  endRemoveRows();
}

int CardListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : loaded_; }
int CardListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cols_.size()); }

QString CardListModel::cellText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  if (v.type() == vb::VarType::Date) return vb::Format(v, QStringLiteral("yyyy-mm-dd"));
  return v.toString();
}

QVariant CardListModel::data(const QModelIndex& idx, int role) const {
  if (!rs_ || !idx.isValid() || role != Qt::DisplayRole || rs_->editing()) return {};
  const int f = fieldIndex_[size_t(idx.column())];
  if (f < 0) return {};
  // The recordset's current row stays where the window put it.
  db::Recordset& rs = *rs_;
  const long keep = rs.AbsolutePosition();
  if (keep != idx.row() + 1) {
    auto* self = const_cast<db::Recordset*>(&rs);
    self->setAbsolutePosition(idx.row() + 1);
    QString t = cellText(rs[f]);
    if (keep > 0) self->setAbsolutePosition(keep);
    return t;
  }
  return cellText(rs[f]);
}

QVariant CardListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return section < int(cols_.size()) ? cols_[size_t(section)].caption : QVariant();
}

bool CardListModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && rs_ && loaded_ < rs_->RecordCount();
}

void CardListModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const int n = int(std::min<long>(rs_->RecordCount(), loaded_ + kBlock));
  beginInsertRows({}, loaded_, n - 1);
  loaded_ = n;
  endInsertRows();
}

QString cardOrderBy(const db::Connection& conn, int index) {
  const QString order = getOrderBy(int16_t(index));
  if (order.isEmpty()) return {};
  QStringList cols;
  for (const QString& c : order.split(u',')) cols << (isTextColumn(c) ? conn.dialect().pinyin(c) : conn.dialect().orderBy(c));
  return cols.join(QLatin1String(", "));
}

qint64 nextCardKey(db::Connection& conn) {
  auto maxOf = [&](const char* t) {
    db::Recordset r = conn.open(QStringLiteral("select max(fID) from %1").arg(QLatin1String(t)));
    return r.EOF_() || r[0].isNull() ? qint64(1) : std::max<qint64>(1, r[0].toLong());
  };
  return std::max(maxOf("cards"), maxOf("cards_del")) + 1;
}

qint64 storeNewCard(db::Connection& conn, db::Recordset& rs, const std::function<void()>& fill, QString* error) {
  struct FillError {
    QString text;
  };
  qint64 key = 0;
  for (int attempt = 0;; ++attempt) {
    try {
      db::Transaction tx = conn.begin();
      qint64 next = 0;
      try {
        next = nextCardKey(conn);
      } catch (const db::Error&) {
      }
      key = std::max(key + 1, next);
      rs.AddNew();
      rs.setValue(QStringLiteral("fID"), vb::Variant(int64_t(key)));
      try {
        fill();
      } catch (const std::exception& e) {
        const auto* de = dynamic_cast<const db::Error*>(&e);
        throw FillError{de ? de->message() : QString::fromStdString(e.what())};
      }
      rs.Update();
      tx.commit();
      return key;
    } catch (const FillError& e) {
      if (rs.editing()) rs.CancelUpdate();
      if (error) *error = e.text;
      return 0;
    } catch (const db::Error& e) {
      if (rs.editing()) rs.CancelUpdate();
      if (attempt >= 4) {
        if (error) *error = e.message();
        return 0;
      }
    }
  }
}

// ---------------------------------------------------------------- window

frmKh::frmKh(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("卡片管理"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  buildControls();
  built_ = true;
}

frmKh::~frmKh() {
  // The hooks run the window's handlers: none may see the widgets torn down below.
  qDeleteAll(findChildren<QObject*>(QStringLiteral("frmKhHook")));
  if (model_) model_->setRecordset(nullptr);
}

frmKh* frmKh::instance() { return g_window.data(); }

frmKh* frmKh::openWindow(int boxID, int cardState) {
  frmKh* f = g_window.data();
  if (!f) {
    f = new frmKh;
    g_window = f;
  }
  f->setCardState(cardState);
  if (!f->isLoaded()) return nullptr;  // the load gave up
  f->setBoxID(boxID);
  ui::showModeless(f, true);
  return f;
}

void frmKh::buildControls() {
  auto button = [this](QWidget* p, const QString& t) {
    auto* b = new QPushButton(t, p);
    b->setAutoDefault(false);
    return b;
  };

  picTitle = makeTitleBand(this, &lblFullName);

  // Left panel: search buttons, the list (or the search panel), the sort row.
  Picture1 = new QWidget(this);
  cmdSelAdd = button(Picture1, QStringLiteral("查询(&S)"));
  cmdSelDel = button(Picture1, QStringLiteral("取消(&U)"));
  chkList = new QCheckBox(QStringLiteral("列表(&L)"), Picture1);
  PicFrame1 = new QFrame(Picture1);
  static_cast<QFrame*>(PicFrame1)->setFrameShape(QFrame::StyledPanel);
  buildSearchPanel();
  Grid1 = new QTableView(Picture1);
  model_ = new CardListModel(this);
  Grid1->setModel(model_);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->verticalHeader()->setDefaultSectionSize(ui::twipsToPx(13.5 * 20));
  Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid1->setWordWrap(false);
  cboIndex = new QComboBox(Picture1);
  chkExpand = new QCheckBox(QStringLiteral("扩展(&E)"), Picture1);
  cmdPnt2 = button(Picture1, QStringLiteral("打印"));
  cmdPnt2Quit = button(Picture1, QStringLiteral("退出>>"));
  cmdPnt2Quit->setVisible(false);

  // Right panel: command buttons and the tabs.
  Picture4 = new QWidget(this);
  cmdKh = button(Picture4, QStringLiteral("客户"));
  cmdKhPlan = button(Picture4, QStringLiteral("拜访"));
  cmdKhZj = button(Picture4, QStringLiteral("往来"));
  cmdData = button(Picture4, QStringLiteral("数据"));
  cmdSet = button(Picture4, QStringLiteral("设置"));
  cmdQuit = button(Picture4, QStringLiteral("退出>>"));
  SSTab1 = new QTabWidget(Picture4);
  auto* tabCard = new QWidget;
  SSTab1->addTab(tabCard, QStringLiteral("卡片管理"));
  SSTab1->addTab(new QWidget, QStringLiteral("卡片打印"));
  SSTab1->addTab(new QWidget, QStringLiteral("卡片统计"));
  SSTab1->addTab(new QWidget, QStringLiteral("文档管理"));
  for (int i = 0; i < 4; ++i) cmdAction[i] = button(tabCard, QString());
  cmdAction[0]->setText(QStringLiteral("查询"));
  cmdAction[0]->setVisible(false);
  cmdSave = button(tabCard, QStringLiteral("存盘(&S)"));
  cmdCancel = button(tabCard, QStringLiteral("退出>>"));
  auto* lblBox = new QLabel(QStringLiteral("卡片盒"), tabCard);
  lblBox->setObjectName(QStringLiteral("lblBox2"));
  cboBoxID2 = new QComboBox(tabCard);
  cmdCardOpen = button(tabCard, QStringLiteral("..."));
  SSTab2 = new QTabWidget(tabCard);
  buildCardPages();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 7; ++i) {
    panel_[i] = new QLabel(StatusBar1);
    if (i > 0) StatusBar1->addWidget(panel_[i], i == 1 || i == 5 ? 3 : 1);
  }

  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(ui::vbFormControlMenu); });
  for (int i = 1; i < 4; ++i) connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdSelAdd, &QPushButton::clicked, this, [this] { seekCards(); });
  connect(cmdSelDel, &QPushButton::clicked, this, [this] { cmdSelDel_Click(); });
  connect(cboIndex, qOverload<int>(&QComboBox::activated), this, [this](int) { cboIndex_Click(); });
  connect(chkList, &QCheckBox::toggled, this, [this] { layoutForm(); });
  connect(chkExpand, &QCheckBox::toggled, this, [this] { chkExpand_Click(); });
  // The card-box manager opens from beside the search panel's box row.
  if (auto* g = qobject_cast<QGridLayout*>(searchScroll()->widget()->layout())) {
    int row = 0, col = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(cboBoxID), &row, &col, &rs, &cs);
    cmdCardOpen->setFocusPolicy(Qt::NoFocus);
    cmdCardOpen->setFixedWidth(ui::twipsToPx(300));
    g->addWidget(cmdCardOpen, row, 2);
  }
  connect(cmdCardOpen, &QPushButton::clicked, this, [this] {
    if (!saving && cardChanged) offerCardSave();
    frmCardBox::showManager(1);
  });
  connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& cur, const QModelIndex&) { onRowChanged(cur.isValid() ? cur.row() : -1); });
  buildBinStrip();
  buildStatPage();
  buildTools();
}

void frmKh::buildSearchPanel() {
  auto* scroll = new QScrollArea(PicFrame1);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* outer = new QVBoxLayout(PicFrame1);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("Frame1"));
  scroll->setWidget(frame);
  auto* g = new QGridLayout(frame);
  g->setContentsMargins(4, 4, 4, 4);
  g->setVerticalSpacing(2);
  g->setColumnStretch(1, 1);
  int row = 0;
  auto check = [this](const QString& caption) {
    auto* c = new QCheckBox(caption);
    connect(c, &QCheckBox::clicked, this, [c] { c->nextInFocusChain()->setFocus(); });
    return c;
  };
  auto textRow = [&](const char* caption, const char* column, bool after, int bytes = 0, bool numeric = false) {
    auto* c = check(QString::fromUtf8(caption));
    auto* t = new QLineEdit;
    if (bytes) installKeyLen(t, bytes, numeric);
    t->installEventFilter(this);
    g->addWidget(c, row, 0);
    g->addWidget(t, row++, 1);
    if (column) seekTexts.push_back({c, t, QString::fromLatin1(column), after});
    return std::pair{c, t};
  };
  chkBoxID = check(QStringLiteral("卡片盒"));
  cboBoxID = new QComboBox;
  // A long box name must not widen the panel past its pane: the lookup buttons stay in view.
  cboBoxID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboBoxID->setMinimumContentsLength(4);
  g->addWidget(chkBoxID, row, 0);
  g->addWidget(cboBoxID, row++, 1);
  static const std::pair<const char*, const char*> before[] = {
      {"省份", "province"}, {"城市", "cityname"}, {"称谓", "Calling"},    {"职务", "position"},
      {"部门", "Department"}, {"行业", "comptype"}, {"*自选项", "fKhOther1"}, {"*经办人", "fKhJbr"}};
  for (const auto& [cap, col] : before) textRow(cap, col, false);
  std::tie(chkLevel, txtLevel) = textRow("*级别", nullptr, false, 4, true);
  static const std::pair<const char*, const char*> after[] = {
      {"编号", "CompCode"}, {"姓名", "name"},      {"单位", "compname"},   {"地址", "compadd"},
      {"邮编", "postcode"}, {"电话", "telphone"},  {"传真", "fax"},        {"*手机", "handphone"},
      {"*家庭", "homephone"}, {"*网址", "http"},   {"*电邮", "E_mail"},    {"其他", "others"},
      {"详情", "detail"}};
  for (const auto& [cap, col] : after) textRow(cap, col, true);
  chkPhoto = check(QStringLiteral("限定有照片的客户卡片"));
  g->addWidget(chkPhoto, row++, 0, 1, 2);
  const char* const dateCaps[] = {"生日", "纪念日"};
  for (int i = 0; i < 2; ++i) {
    chkDate[i] = check(QString::fromUtf8(dateCaps[i]));
    cboDate[i] = new QComboBox;
    g->addWidget(chkDate[i], row, 0);
    g->addWidget(cboDate[i], row++, 1);
    dtpDate[i] = makeDate(nullptr);
    dtpDate_2[i] = makeDate(nullptr);
    dtpDate[i]->setDate(QDate::currentDate());
    dtpDate_2[i]->setDate(QDate::currentDate());
    dtpDate_2[i]->setEnabled(false);
    chkDate_[i] = new QCheckBox(QStringLiteral("月份查询"));
    chkDate_[i]->setVisible(false);
    // The first date under the operator; the month option beside the second date.
    g->addWidget(dtpDate[i], row++, 1);
    g->addWidget(chkDate_[i], row, 0);
    g->addWidget(dtpDate_2[i], row++, 1);
    connect(chkDate[i], &QCheckBox::toggled, chkDate_[i], &QWidget::setVisible);
    connect(cboDate[i], qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, i](int k) { dtpDate_2[i]->setEnabled(k > 3); });
  }
  chkMoneyA = check(QStringLiteral("金额"));
  cboMoneyA = new QComboBox;
  for (const char* op : {">= ", "<= ", " = ", "<> ", "<->", ">-<"}) cboMoneyA->addItem(QString::fromLatin1(op));
  cboMoneyA->setCurrentIndex(-1);
  g->addWidget(chkMoneyA, row, 0);
  g->addWidget(cboMoneyA, row++, 1);
  auto* line = new QWidget;
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  for (QLineEdit*& t : txtMoneyA) {
    t = new QLineEdit(QStringLiteral("0"));
    installKeyLen(t, 10, true);
    h->addWidget(t);
  }
  txtMoneyA[1]->setEnabled(false);
  g->addWidget(line, row++, 0, 1, 2);
  g->setRowStretch(row, 1);
  connect(cboMoneyA, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int k) { txtMoneyA[1]->setEnabled(k > 3); });
  connect(chkMoneyA, &QCheckBox::toggled, this, [this](bool on) {
    if (on && cboMoneyA->currentIndex() < 0) cboMoneyA->setCurrentIndex(0);
  });
  wireSearchPanel(g);
}

QLineEdit* frmKh::seekText(const QString& column) const {
  for (const SeekText& t : seekTexts)
    if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t.txt;
  return nullptr;
}

QCheckBox* frmKh::seekCheck(const QString& column) const {
  for (const SeekText& t : seekTexts)
    if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t.chk;
  return nullptr;
}

void frmKh::cboProv_LostFocus(int page) {
  QComboBox* prov = page == 0 ? cboProv2 : cboProv1;
  QComboBox* city = page == 0 ? cboCity2 : cboCity1;
  QComboBox* other = page == 0 ? cboProv1 : cboProv2;
  prov->setEditText(getLeftByte(prov->currentText(), 20));
  try {
    getCityList(*city, prov->currentText());
  } catch (const db::Error& e) {
    qWarning("card window: cities: %s", qUtf8Printable(e.message()));
  }
  if (other->currentText().isEmpty()) other->setEditText(prov->currentText());
}

void frmKh::cboCity_LostFocus(int page) {
  QComboBox* city = page == 0 ? cboCity2 : cboCity1;
  QComboBox* prov = page == 0 ? cboProv2 : cboProv1;
  QLineEdit* tel = page == 0 ? txtTel2 : txtTel1;
  QLineEdit* post = page == 0 ? txtPost2 : txtPost1;
  QComboBox* other = page == 0 ? cboCity1 : cboCity2;
  city->setEditText(getLeftByte(city->currentText(), 20));
  const QString t = tel->text().trimmed();
  const QString name = city->currentText();
  if (t.size() > 6 || (t.size() == 6 && !t.endsWith(u'-')) || name.isEmpty()) return;
  QString postcode;
  const QString area = getCityCode(name, postcode);
  ui::setBoxText(tel, area + "-");
  if (post->text().isEmpty() || post->text().left(3) != postcode.left(3)) ui::setBoxText(post, postcode);
  if (!prov->currentText().isEmpty() && city->findText(name) < 0) addCityItem(*city, prov->currentText());
  if (other->currentText().isEmpty()) {
    other->setEditText(name);
    cardChanged = true;
  } else if (name != city->property("Tag").toString()) {
    cardChanged = true;
  }
}

void frmKh::cboCode_LostFocus(QComboBox* combo) {
  const int limit = combo == cboType2 ? 32 : 20;
  combo->setEditText(getLeftByte(combo->currentText(), limit));
  const char* type = combo == cboCalling2 ? "1005" : combo == cboPosi2 ? "1002" : combo == cboDept2 ? "1006" : "1003";
  if (!combo->currentText().isEmpty() && combo->findText(combo->currentText()) < 0)
    addBriefItem(*combo, QString::fromLatin1(type));
}

QString nextCustomerCode(db::Connection& conn) {
  QString best;
  db::Recordset r = conn.open(QStringLiteral("select CompCode from cards where CompCode is not Null"));
  for (; !r.EOF_(); r.MoveNext()) {
    const QString c = r[0].toString();
    if (c.size() == 8 && c > best) best = c;
  }
  int digits = 0;
  while (digits < best.size() && best.at(best.size() - 1 - digits).isDigit()) ++digits;
  if (best.isEmpty() || digits == 0) return QStringLiteral("00000001");
  const QString tail = best.right(digits);
  const QString next = QString::number(tail.toLongLong() + 1).rightJustified(digits, u'0');
  return best.left(best.size() - digits) + next;
}

bool frmKh::cardFieldEvent(QObject* o, QEvent* e) {
  const bool editing = CardState == 1 || CardState == 2;
  auto* box = qobject_cast<QLineEdit*>(o);
  if (e->type() == QEvent::FocusIn) {
    if (box == txtName2 || box == txtName1 || box == txtLevel2) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box == txtHttp2 || box == txtHttp1) {
      box->setProperty("Tag", box->text());
      if (box->text().isEmpty()) ui::setBoxText(box, QStringLiteral("http://"));
      QTimer::singleShot(0, box, [box] { box->setCursorPosition(std::min<int>(7, box->text().size())); });
    }
    if (o == cboCode2) cboCode2_GotFocus();
  } else if (e->type() == QEvent::FocusOut) {
    if (box == txtHttp2 || box == txtHttp1) {
      if (box->text() == QLatin1String("http://")) box->clear();
      if (box->text() != box->property("Tag").toString()) cardChanged = true;
    } else if (box == txtMoneyA1) {
      const QString t = box->text().trimmed();
      ui::setBoxText(box, !t.isEmpty() && vb::IsNumeric(vb::Variant(t)) ? vb::Format(vb::Val(t), QStringLiteral("0.00"))
                                                                         : QStringLiteral("0.00"));
    } else if (o == cboCode2) {
      cboCode2->setEditText(getLeftByte(cboCode2->currentText().toUpper(), 20));
    } else if ((box == txtName2 || box == txtComp2 || box == txtName1 || box == txtComp1) && CardState != 0 &&
               box->text().contains(u'\'') && isVisible()) {
      checkNoQuote(box->text());
      box->setFocus();
    }
  } else if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    auto go = [](std::initializer_list<QWidget*> targets) {
      for (QWidget* w : targets)
        if (w && w->isVisible() && w->isEnabled()) {
          w->setFocus();
          return;
        }
    };
    if (o == txtDetail2) {
      if (!editing) return false;
      const QTextCursor c = txtDetail2->textCursor();
      if (key == Qt::Key_Down && c.atEnd()) return focusNextChild(), true;
      if (key == Qt::Key_Up && c.atStart()) return go({txtOther2}), true;
      return false;
    }
    if (!box && !qobject_cast<QComboBox*>(o)) return false;
    if (box == txtMoneyA1 && (enter || key == Qt::Key_Down)) return go({cmdSave}), true;
    if (enter) return focusNextChild(), true;
    if (!box || (key != Qt::Key_Down && key != Qt::Key_Up)) return false;
    struct Nav {
      QWidget* field;
      std::initializer_list<QWidget*> down, up;
    };
    const Nav nav[] = {
        {txtName2, {txtComp2}, {cmdSave}},
        {txtComp2, {cboProv2, txtAdd2}, {txtName2}},
        {txtAdd2, {txtTel2}, {cboProv2, txtComp2}},
        {txtTel2, {txtHandphone2}, {txtAdd2}},
        {txtHandphone2, {txtHttp2}, {txtTel2}},
        {txtHttp2, {txtEmail2}, {txtHandphone2}},
        {txtEmail2, {txtOther2}, {txtHttp2}},
        {txtOther2, {txtDetail2_BAK}, {txtEmail2}},
        {txtPost2, {txtFax2}, {cboType0}},
        {txtFax2, {txtHomephone2}, {txtPost2}},
        {txtHomephone2, {cboPosi2}, {txtFax2}},
        {txtName1, {txtComp1}, {cmdSave}},
        {txtComp1, {cboProv1, txtAdd1}, {txtName1}},
        {txtAdd1, {txtTel1}, {cboProv1, txtComp1}},
        {txtTel1, {txtHttp1}, {txtAdd1}},
        {txtHttp1, {txtEmail1}, {txtTel1}},
        {txtEmail1, {txtPersonID1}, {txtHttp1}},
        {txtPersonID1, {txtBank1}, {txtEmail1}},
        {txtBank1, {}, {txtPersonID1}},
        {txtAcnt1, {}, {txtBank1}},
        {txtLevel2, {txtPost1}, {cboCalling2}},
        {txtPost1, {txtFax1}, {txtLevel2}},
        {txtFax1, {dtpDate1, txtAcnt1}, {txtPost1}},
        {txtMoneyA1, {cmdSave}, {dtpDate2, txtFax1}},
    };
    for (const Nav& n : nav)
      if (n.field == box) {
        // Up in the post code of the second page shows the level on the third page.
        if (box == txtPost1 && key == Qt::Key_Up) {
          txtLevel2->setFocus();
          return true;
        }
        go(key == Qt::Key_Down ? n.down : n.up);
        return true;
      }
  }
  return false;
}

void frmKh::cboCode2_GotFocus() {
  if (codeNoMode == 1 && CardState == 1) {
    try {
      cboCode2->setEditText(nextFreeCustomerCode(khConn()));
    } catch (const db::Error& e) {
      qWarning("card window: next code: %s", qUtf8Printable(e.message()));
    }
  } else if (codeNoMode == 2 && (CardState == 1 || CardState == 2) && !txtComp2->text().isEmpty()) {
    const QString typed = cboCode2->currentText();
    const QString code = getPyCode(*cboCode2, txtComp2->text().left(20));
    cboCode2->setEditText(typed.isEmpty() ? code : typed);
  }
}

bool frmKh::eventFilter(QObject* o, QEvent* e) {
  // Boxes made early get events while later controls do not exist yet.
  if (!built_) return ui::Form::eventFilter(o, e);
  if (panelEvent(o, e) || editEvent(o, e)) return true;
  if (o == txtDetail2 || o == cboCode2 || o == cboType2 ||
      std::any_of(limited_.begin(), limited_.end(), [o](const Limited& l) { return l.box == o; })) {
    if (cardFieldEvent(o, e)) return true;
    if (o == txtDetail2 || o == cboCode2 || qobject_cast<QLineEdit*>(o)) return ui::Form::eventFilter(o, e);
  }
  if ((e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) && (CardState == 1 || CardState == 2)) {
    auto* c = qobject_cast<QComboBox*>(o);
    if (c && e->type() == QEvent::FocusIn) {
      c->setProperty("Tag", c->currentText());
    } else if (c && !c->view()->isVisible()) {
      if (c == cboProv2) cboProv_LostFocus(0);
      else if (c == cboProv1) cboProv_LostFocus(1);
      else if (c == cboCity2) cboCity_LostFocus(0);
      else if (c == cboCity1) cboCity_LostFocus(1);
      else if (c == cboCalling2 || c == cboPosi2 || c == cboDept2 || c == cboType2) cboCode_LostFocus(c);
    }
  }
  return ui::Form::eventFilter(o, e);
}

CardCondition frmKh::getSeekWhere() const {
  CardSeek s;
  s.levelOn = chkLevel->isChecked();
  s.level = txtLevel->text();
  s.boxOn = chkBoxID->isChecked();
  s.box = int(vb::Val(cboBoxID->currentText().left(3)));
  for (const SeekText& t : seekTexts)
    if (t.chk->isChecked()) (t.after ? s.after : s.before).push_back({t.column, t.txt->text()});
  CardSeek::DateRow* rows[] = {&s.birthday, &s.anniversary};
  for (int i = 0; i < 2; ++i)
    *rows[i] = {chkDate[i]->isChecked(), std::max(0, cboDate[i]->currentIndex()), dtpDate[i]->date(),
                dtpDate_2[i]->date(), chkDate_[i]->isChecked()};
  s.amountOn = chkMoneyA->isChecked();
  s.amountOp = std::max(0, cboMoneyA->currentIndex());
  s.amount1 = txtMoneyA[0]->text();
  s.amount2 = txtMoneyA[1]->text();
  s.photoOnly = chkPhoto->isChecked();
  return zk_Kh_Ocx::getSeekWhere(s, khConn().dialect());
}

void frmKh::seekCards() { applySeekWhere(getSeekWhere()); }

void frmKh::applySeekWhere(const CardCondition& c) {
  if (cardChanged && !saving) offerCardSave();
  ui::WaitCursor wait;
  int answer = ui::vbNo;
  if (isVisible() && selectQty > 0) {
    answer = ui::MsgBox(getResText(125) + QString::number(selectQty) + getResText(66) + ":\r\n\r\n" + getResText(127) +
                            "\r\n" + getResText(128),
                        ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2, windowTitle());
    if (answer == ui::vbCancel) return;
  }
  const CardCondition merged = mergeSelectWhere({listWhere, listParams}, c, answer);
  listWhere = merged.where;
  listParams = merged.params;
  refreshCardList();
  if (isVisible() && selectQty == 0) msg(getResText(113), ui::vbExclamation);
}

void frmKh::cmdSelDel_Click() {
  if (cardChanged && !saving) offerCardSave();
  ui::WaitCursor wait;
  const CardCondition merged = mergeSelectWhere({listWhere, listParams}, getSeekWhere(), 0);
  listWhere = merged.where;
  listParams = merged.params;
  refreshCardList();
}

void frmKh::buildCardPages() {
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  SSTab2->addTab(page0, QStringLiteral("单位信息"));
  SSTab2->addTab(page1, QStringLiteral("其他信息"));
  SSTab2->addTab(page2, QStringLiteral("详情"));

  static const char* const tags[37] = {
      "name",     "CompCode", "compname", "compadd",    "postcode", "telphone",  "fax",       "handphone",
      "homephone", "http",    "E_mail",   "others",     "Department", "position", "comptype", "boxid",
      "HomeAdd",  "HomePost", "HomeTel",  "HomeFax",    "HomeHttp", "HomeEmail", "Birthday",  "CompDate",
      "HomeCity", "cityname", "PersonID", "Calling",    "type",     "fMoneyA",   "compname_E", "name_E",
      "fType0",   "fBank",    "fAcntID",  "fKhJbr",     "fKhOther1"};
  static const char* const captions[37] = {
      "姓名",   "编号",   "单位",     "地址",     "邮编",     "电话",   "传真",   "*手机",  "*家庭",  "*网址",
      "*电邮",  "*其他",  "*部门",    "*职务",    "*行业",    "*卡片盒", "*家庭地址", "*家庭邮编", "*住宅电话",
      "*住宅传真", "*个人网址", "*个人电邮", "*生日", "*纪念日", "*住宅城市", "城市", "*证件号", "*称谓", "*级别",
      "*金额",  "英文单位", "英文名", "*客户类", "*开户行", "*帐号",  "*经办人", "*自选项"};
  for (int i = 0; i < 37; ++i) {
    lblCard2[i] = new QLabel(QString::fromUtf8(captions[i]));
    lblCard2[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
    lblCard2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  auto edit = [this](int bytes, bool numeric = false) {
    auto* e = new QLineEdit;
    installKeyLen(e, bytes, numeric);
    limited_.push_back({e, bytes, numeric});
    // Web boxes mark the card when they are left with a new text.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      if (e != txtHttp1 && e != txtHttp2) markChanged();
    });
    return e;
  };
  auto combo = [this](bool editable = true) {
    auto* c = new QComboBox;
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (editable) {
      installKeyLen(c->lineEdit(), 20);
      connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { markChanged(); });
    }
    connect(c, qOverload<int>(&QComboBox::activated), this, [this](int) { markChanged(); });
    return c;
  };

  cboCode2 = combo();
  installKeyLen(cboCode2->lineEdit(), 20);
  txtName2 = edit(20);
  txtComp2 = edit(80);
  txtAdd2 = edit(50);
  txtPost2 = edit(10, true);
  txtTel2 = edit(40);
  txtFax2 = edit(20);
  txtHandphone2 = edit(30);
  txtHomephone2 = edit(20);
  txtHttp2 = edit(50);
  txtEmail2 = edit(50);
  txtOther2 = edit(90);
  txtLevel2 = edit(4, true);
  cboType0 = combo(false);
  for (const char* k : {"0-供销商", "1-供应商", "2-销售商", "3-代销商", "===其它==="}) cboType0->addItem(QString::fromUtf8(k));
  cboCalling2 = combo();
  cboProv2 = combo();
  cboCity2 = combo();
  cboDept2 = combo();
  cboPosi2 = combo();
  cboType2 = combo();
  installKeyLen(cboType2->lineEdit(), 32);
  dtpDate2 = makeDate(nullptr);
  dtpDate1 = makeDate(nullptr);
  for (QDateEdit* d : {dtpDate1, dtpDate2})
    connect(d, &QDateEdit::userDateChanged, this, [this] { markChanged(); });
  cboProv1 = combo();
  cboCity1 = combo();
  cboJbr = combo();
  cboOther1 = combo();
  for (QComboBox* c : {cboCalling2, cboProv2, cboCity2, cboDept2, cboPosi2, cboType2, cboProv1, cboCity1})
    c->installEventFilter(this);
  txtAdd1 = edit(50);
  txtPost1 = edit(10, true);
  txtTel1 = edit(40);
  txtFax1 = edit(20);
  txtEmail1 = edit(50);
  txtHttp1 = edit(50);
  txtPersonID1 = edit(30);
  txtMoneyA1 = edit(0);
  txtName1 = edit(30);
  txtComp1 = edit(80);
  txtBank1 = edit(50);
  // The account number column holds 30 characters.
  txtAcnt1 = edit(30);
  txtDetail2 = new QPlainTextEdit;
  connect(txtDetail2, &QPlainTextEdit::textChanged, this, [this] {
    if (txtDetail2->hasFocus()) markChanged();
  });

  // A page is a grid of label / field pairs, two pairs a row.
  auto grid = [](QWidget* page, const std::vector<std::pair<QLabel*, QWidget*>>& pairs) {
    auto* g = new QGridLayout(page);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    int r = 0, c = 0;
    for (const auto& [l, w] : pairs) {
      if (!l) {  // a whole row
        if (c) ++r, c = 0;
        g->addWidget(w, r++, 0, 1, 4);
        continue;
      }
      g->addWidget(l, r, c * 2);
      g->addWidget(w, r, c * 2 + 1);
      if (++c == 2) ++r, c = 0;
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(r + 1, 1);
  };
  // Two columns a page, in the order the Up and Down keys walk them; form of address and
  // anniversary belong to the second page.
  grid(page0, {{lblCard2[0], txtName2},      {lblCard2[1], cboCode2},      {lblCard2[2], txtComp2},
               {lblCard2[32], cboType0},     {new QLabel(QStringLiteral("省份")), cboProv2}, {lblCard2[25], cboCity2},
               {lblCard2[3], txtAdd2},       {lblCard2[4], txtPost2},      {lblCard2[5], txtTel2},
               {lblCard2[6], txtFax2},       {lblCard2[7], txtHandphone2}, {lblCard2[8], txtHomephone2},
               {lblCard2[9], txtHttp2},      {lblCard2[13], cboPosi2},     {lblCard2[10], txtEmail2},
               {lblCard2[12], cboDept2},     {lblCard2[11], txtOther2},    {lblCard2[14], cboType2}});
  // The amount closes the second page: Enter there goes on to Save.
  grid(page1, {{lblCard2[31], txtName1},     {lblCard2[27], cboCalling2},  {lblCard2[30], txtComp1},
               {lblCard2[35], cboJbr},       {new QLabel(QStringLiteral("*住宅省份")), cboProv1},
               {lblCard2[24], cboCity1},     {lblCard2[16], txtAdd1},      {lblCard2[17], txtPost1},
               {lblCard2[18], txtTel1},      {lblCard2[19], txtFax1},      {lblCard2[20], txtHttp1},
               {lblCard2[22], dtpDate1},     {lblCard2[21], txtEmail1},    {lblCard2[36], cboOther1},
               {lblCard2[26], txtPersonID1}, {new QLabel, new QWidget},    {lblCard2[33], txtBank1},
               {lblCard2[23], dtpDate2},     {lblCard2[34], txtAcnt1},     {lblCard2[29], txtMoneyA1}});
  auto* v = new QVBoxLayout(page2);
  v->addWidget(txtDetail2, 1);
  auto* strip = new QWidget;
  auto* h = new QHBoxLayout(strip);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(lblCard2[28]);
  h->addWidget(txtLevel2);
  txtLevel2->setMaximumWidth(60);
  h->addWidget(new QLabel(QStringLiteral("拜访次数")));
  txtTime2 = new QLineEdit;
  txtTime2->setReadOnly(true);
  txtTime2->setMaximumWidth(60);
  h->addWidget(txtTime2);
  h->addStretch();
  chkKhPlan = new QCheckBox(QStringLiteral("生成[拜访计划]"));
  chkKhPlan->setVisible(false);
  h->addWidget(chkKhPlan);
  v->addWidget(strip);
  for (QLabel*& l : lblDocFile) l = new QLabel;
  for (const Limited& l : limited_) l.box->installEventFilter(this);
  cboCode2->installEventFilter(this);
  cboType2->installEventFilter(this);
  txtDetail2->installEventFilter(this);
  lblCard2[15]->setParent(this);
  lblCard2[15]->hide();
  buildNotesCopy(page0);
}

QString frmKh::statusText(int panel) const { return panel >= 1 && panel <= 6 ? panel_[panel]->text() : QString(); }

void frmKh::setPanel(int panel, const QString& t) {
  if (panel >= 1 && panel <= 6) panel_[panel]->setText(t);
}

void frmKh::msg(const QString& t, int style) { ui::MsgBox(t, style, windowTitle()); }

void frmKh::markChanged() {
  if (!loadingCard_) cardChanged = true;
}

// ---------------------------------------------------------------- load and close

void frmKh::Form_Load() {
  ui::WaitCursor wait;
  KhRecord& r = kh();
  codeNoMode = int(vb::Val(settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"),
                                                QStringLiteral("AutoID"), QStringLiteral("0"))));
  if (codeNoMode < 0 || codeNoMode > 2) codeNoMode = 0;
  needRefresh = false;
  dateDelim = r.SQLData == 0 ? QStringLiteral("#") : QStringLiteral("'");
  keepConnection_ = khConnectionOpen();
  if (!keepConnection_ && openKhConnection() == 0) ui::MsgBox(QStringLiteral("Data Connect Error !"), ui::vbOKOnly);
  if (!khConnectionOpen()) {
    // Nothing of the window works without its account set.
    QMetaObject::invokeMethod(this, [this] { unload(); }, Qt::QueuedConnection);
    return;
  }
  checkCardsTable();
  setFormFont(*this);
  setWindowCaptions();
  setPanel(1, r.UserPath);
  r.country = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCity"), QStringLiteral("Country"),
                                   QStringLiteral("中国"));
  fillCodeLists();
  getBoxList();
  getGridColSet();
  setCardFont();
  getCompileList({});
  listWhere = QStringLiteral("toprint=1");
  listParams.clear();
  cboIndex->setCurrentIndex(0);
  listOrderBy = cardOrderBy(khConn(), 0);
  chkList->setChecked(true);
  rightsBase = std::abs(checkPower(functionName("mnuCardAdd", "mnuCard"), 0, 0));
  if (r.UserName != r.ZgName) {
    auto allowed = [](const QString& name) { return checkPower(name, 0, 0) > 0; };
    CmdSeekCity->setEnabled(allowed(QStringLiteral("mnuToolCity")));
    SSTab1->setTabEnabled(1, allowed(QStringLiteral("mnuDesign")));
    cmdPnt2->setEnabled(allowed(QStringLiteral("mnuCardPrint")));
    cboBoxID2->setCurrentIndex(cboBoxID->currentIndex());
    cboBoxID2->setEnabled(false);
  }
  showTitleLabel(*lblFullName, r.CompName);
  setSizeTw(11700, 8650);
  loadTools();
}

void frmKh::fillCodeLists() {
  try {
    getProvinceList(*cboProv2, kh().country);
    getProvinceList(*cboProv1, kh().country);
    getBriefList(*cboPosi2, QStringLiteral("1002"));
    getBriefList(*cboDept2, QStringLiteral("1006"));
    getBriefList(*cboType2, QStringLiteral("1003"));
    getBriefList(*cboCalling2, QStringLiteral("1005"));
    getBriefList(*cboOther1, QStringLiteral("1007"));
  } catch (const db::Error& e) {
    qWarning("card window: code lists: %s", qUtf8Printable(e.message()));
  }
  // Salespersons: the personnel base when asked for and present, else the employees.
  const bool rs = vb::Val(settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zk2000"),
                                               QStringLiteral("JbrFrom"), QStringLiteral("0"))) == 1 &&
                  khConn().dialect().tableExists(khConn(), QStringLiteral("tRsBasic"));
  const QString typed = cboJbr->currentText();
  cboJbr->clear();
  try {
    db::Recordset r = khConn().open(rs ? QStringLiteral("select fName,fCode from tRsBasic Order By %1").arg(khConn().dialect().pinyin("fName"))
                                       : QStringLiteral("select employee from Employees Order By %1").arg(khConn().dialect().pinyin("employee")));
    for (; !r.EOF_(); r.MoveNext()) cboJbr->addItem(r[0].toString());
  } catch (const db::Error&) {
  }
  cboJbr->setEditText(typed);
}

void frmKh::getBoxList() {
  const bool changed = cardChanged;
  const QString keep = cboBoxID->currentText(), keep2 = cboBoxID2->currentText();
  cboBoxID->clear();
  cboBoxID2->clear();
  try {
    db::Connection& c = khConn();
    if (vb::Val(getSqlValue(QStringLiteral("select count(*) from cardBox"))) == 0) c.execute(getDefaultBoxSql());
    for (db::Recordset r = c.open(QStringLiteral("select * from cardBox Order By BoxID")); !r.EOF_(); r.MoveNext()) {
      const QString item = QStringLiteral("%1").arg(r["BoxID"].toString(), -3) + r["CardName"].toString();
      cboBoxID->addItem(item);
      cboBoxID2->addItem(item);
    }
  } catch (const db::Error& e) {
    qWarning("card window: boxes: %s", qUtf8Printable(e.message()));
  }
  // The chosen boxes stay chosen by their numbers, whatever their names became.
  selectBoxItem(cboBoxID, int(vb::Val(keep.left(3))));
  selectBoxItem(cboBoxID2, int(vb::Val(keep2.left(3))));
  if (cboBoxID->count() == 1) cboBoxID->setCurrentIndex(0);
  if (cboBoxID2->count() == 1) cboBoxID2->setCurrentIndex(0);
  cardChanged = changed;
}

void frmKh::setWindowCaptions() {
  setWindowTitle(getResText(98));
  cmdAction[1]->setText(getResText(13) + "(&A)");
  cmdAction[2]->setText(getResText(15) + "(&C)");
  cmdAction[3]->setText(getResText(16) + "(&D)");
  cmdQuit->setText(getResText(19) + ">>");
  cmdCardOpen->setToolTip(getResText(12) + getResText(48));
  cmdSave->setText(getResText(176) + "(&S)");
  cmdCancel->setText(getResText(19) + ">>");
  cmdSelAdd->setText(getResText(14) + "(&Q)");
  cmdSelDel->setText(getResText(30) + "(&U)");
  cmdPnt2->setText(getResText(21) + "(&P)");
  cmdPnt2Quit->setText(getResText(19) + ">>");
  SSTab1->setTabText(0, getResText(49) + getResText(52));
  SSTab1->setTabText(1, getResText(49) + getResText(21));
  SSTab1->setTabText(2, getResText(49) + getResText(78));
  chkList->setText(getResText(73) + "(&L)");
  chkExpand->setText(getResText(32) + "(&E)");
  SSTab2->setTabText(0, getResText(160) + getResText(99));
  SSTab2->setTabText(1, getResText(53) + getResText(99));
  setFieldCaptions();
  cboIndex->clear();
  const QString sorts[] = {lblCard2[0]->text(), lblCard2[1]->text(), lblCard2[2]->text(), getResText(74),
                           lblCard2[14]->text(), lblCard2[4]->text(), lblCard2[23]->text()};
  for (const QString& s : sorts) cboIndex->addItem(getResText(67) + " [" + s + "]");
  cboIndex->addItem(getResText(68));
  for (QComboBox* c : cboDate) {
    c->clear();
    for (int id = 80; id <= 85; ++id) c->addItem(getResText(id));
    c->setCurrentIndex(0);
  }
  for (QCheckBox* c : chkDate_) c->setText(getResText(207));
  for (QLabel* l : lblDocFile) l->clear();
}

void frmKh::setFieldCaptions() {
  // The labels' tags differ from the dictionary's names in letter case ("boxid").
  const QString q = QStringLiteral("select FieldName_%1 from rptListDetail Where ftable='cards' And %2")
                        .arg(kh().Language == 1 ? 1 : 0)
                        .arg(khConn().dialect().equalsNoCase(QStringLiteral("FieldName")));
  for (QLabel* l : lblCard2) {
    try {
      db::Recordset r = khConn().open(q, {l->property("Tag").toString()});
      if (!r.EOF_() && !r[0].isNull() && !r[0].toString().isEmpty()) l->setText(r[0].toString());
    } catch (const db::Error&) {
    }
  }
  chkBoxID->setText(lblCard2[15]->text());
  // The search ticks take the captions of the card fields they search.
  for (QLabel* l : lblCard2) {
    const QString tag = l->property("Tag").toString();
    if (QCheckBox* c = seekCheck(tag)) c->setText(l->text());
  }
  for (const char* col : {"province", "cityname", "detail"}) {
    try {
      db::Recordset r = khConn().open(q, {QString::fromLatin1(col)});
      if (!r.EOF_() && !r[0].toString().isEmpty()) seekCheck(QString::fromLatin1(col))->setText(r[0].toString());
    } catch (const db::Error&) {
    }
  }
  chkLevel->setText(lblCard2[28]->text());
  chkDate[0]->setText(lblCard2[22]->text());
  chkDate[1]->setText(lblCard2[23]->text());
  chkMoneyA->setText(lblCard2[29]->text());
  chkDetail2->setToolTip(seekCheck(QStringLiteral("detail"))->text() + getResText(32));
}

void frmKh::Form_QueryUnload(int& cancel, int /*mode*/) {
  if (recycleView) return;
  const KhRecord& r = kh();
  if (r.UserName == r.ZgName && listWhere != QLatin1String("toprint=1") && totleQty != 0 && selectQty != 0) {
    const int a = ui::MsgBox(getResText(19) + ": " + getResText(187), ui::vbYesNoCancel | ui::vbQuestion, windowTitle());
    if (a == ui::vbCancel) {
      cancel = 1;
      return;
    }
    if (a == ui::vbYes) saveSelection();
  }
}

void frmKh::Form_Unload(int& /*cancel*/) {
  model_->setRecordset(nullptr);
  rs_.reset();
  // The box manager works on this window's connection: it closes with the window.
  if (frmCardBox* boxes = frmCardBox::instance()) boxes->unload();
  if (!keepConnection_) closeKhConnection();
  unloadEmptyForm();
}

bool frmKh::saveSelection() {
  if (!khConnectionOpen() || listWhere == QLatin1String("toprint=1")) return false;
  ui::WaitCursor wait;
  db::Connection& c = khConn();
  const QString t = currentTable();
  try {
    db::Transaction tx = c.begin();
    c.execute("update " + t + " set toprint=0 where toprint=1 or toprint is Null");
    c.execute("update " + t + " set toprint=1" + (listWhere.isEmpty() ? QString() : " Where " + listWhere), listParams);
    tx.commit();
  } catch (const db::Error& e) {
    qWarning("card window: storing the selection: %s", qUtf8Printable(e.message()));
    return false;
  }
  listWhere = QStringLiteral("toprint=1");
  listParams.clear();
  return true;
}

// ---------------------------------------------------------------- layout

void frmKh::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  // Dragged smaller than the layout allows: back to the least size, in the screen's middle.
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
      (width() < ui::twipsToPx(11700) || height() < ui::twipsToPx(8650))) {
    setSizeTw(11700, 8650);
    ui::centerForm(*this);
  }
  layoutForm();
}

void frmKh::chkExpand_Click() {
  // Expanded, Esc leaves the list view; otherwise it is the mode's own button again.
  setCancelButton(chkExpand->isChecked() ? cmdPnt2Quit : CardState == 0 ? cmdQuit : cmdCancel);
  layoutForm();
}

void frmKh::layoutForm() {
  if (isMinimized()) return;
  const int W = widthTw(), H = heightTw();
  const int titleH = 600, statusH = 330;
  place(picTitle, 0, 0, W, titleH);
  lblFullName->setGeometry(0, 0, picTitle->width(), picTitle->height());
  place(StatusBar1, 0, H - statusH, W, statusH);
  const int panelH = H - titleH - statusH;
  const bool expanded = chkExpand->isChecked();
  const int leftW = expanded ? W : 3585;
  place(Picture1, 0, titleH, leftW, panelH);
  Picture4->setVisible(!expanded);
  place(Picture4, leftW, titleH, std::max(0, W - leftW - 2), panelH);

  // Left panel.
  Picture1->setUpdatesEnabled(false);
  const int pw = leftW;
  auto placeIn = [](QWidget* w, int l, int t, int wd, int ht) {
    w->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(std::max(0, wd)), ui::twipsToPx(std::max(0, ht)));
  };
  placeIn(cmdSelAdd, 60, 60, 1080, 360);
  placeIn(cmdSelDel, 1170, 60, 1080, 360);
  placeIn(chkList, 2330, 60, 1200, 360);
  const int frameTop = 480;
  const int frameH = panelH - 2 * frameTop - 480;  // the box and bin strip below
  placeIn(PicFrame1, 60, frameTop, pw - 120, frameH);
  placeIn(Grid1, 0, frameTop, pw, frameH - 20);
  const bool list = chkList->isChecked();
  placeBinStrip(60, frameTop + frameH, pw - 120);
  Grid1->setVisible(list);
  PicFrame1->setVisible(!list && CardState != 1);
  chkExpand->setEnabled(CardState == 0 && !recycleView && list);
  chkExpand->setVisible(chkExpand->isEnabled());
  const int rowTop = panelH - 370;
  placeIn(cboIndex, 60, rowTop, 1500, 330);
  placeIn(chkExpand, 1600, rowTop, 1000, 330);
  placeIn(cmdPnt2, 2600, rowTop, 900, 330);
  cmdPnt2Quit->setVisible(expanded);
  if (expanded) {
    placeIn(cmdPnt2Quit, pw - 20 - 900, rowTop, 900, 330);
    placeIn(cmdPnt2, pw - 20 - 900 - 20 - 900, rowTop, 900, 330);
  }
  Picture1->setUpdatesEnabled(true);

  // Right panel: command buttons on top, the tabs below.
  const int rw = std::max(0, W - leftW - 2);
  QPushButton* cmds[] = {cmdKh, cmdKhPlan, cmdKhZj, cmdData, cmdSet, cmdQuit};
  for (int i = 0; i < 6; ++i) placeIn(cmds[i], 60 + i * 1000, 60, 960, 360);
  const int tabTop = 480;
  placeIn(SSTab1, 60, tabTop, rw - 120, panelH - tabTop - 60);
  QWidget* card = SSTab1->widget(0);
  // The page's own size follows only once the tabs are laid out: take it from the tabs.
  const int cw = ui::pxToTwips(std::max(0, SSTab1->width() - 6));
  const int ch = ui::pxToTwips(std::max(0, SSTab1->height() - SSTab1->tabBar()->sizeHint().height() - 6));
  auto* lblBox = card->findChild<QLabel*>(QStringLiteral("lblBox2"));
  placeIn(lblBox, 60, 90, 700, 330);
  placeIn(cboBoxID2, 780, 90, 1700, 330);
  const int bw = 1100;
  placeIn(cmdCancel, cw - 60 - bw, 60, bw, 390);
  placeIn(cmdSave, cw - 60 - 2 * bw - 30, 60, bw, 390);
  placeIn(cmdAction[3], cw - 60 - bw, 60, bw, 390);
  placeIn(cmdAction[2], cw - 60 - 2 * bw - 30, 60, bw, 390);
  placeIn(cmdAction[1], cw - 60 - 3 * bw - 60, 60, bw, 390);
  placeIn(SSTab2, 60, 540, cw - 120, ch - 600);
}

// ---------------------------------------------------------------- properties

void frmKh::setCardState(int v) {
  ensureLoaded();
  if (!isLoaded()) return;
  if (isVisible() && v == CardState) return;
  if (v >= 1 && v <= 5) showCardBoxes();  // edits, statistics and prints belong to the card view
  CardState = int16_t(v);
  if (v == 4 || v == 5 || v == 9) {
    CardState = 0;
    cmdAction_Click(0);
    if (v == 4) SSTab1->setCurrentIndex(2);
    if (v == 5) SSTab1->setCurrentIndex(1);
    if (v == 9) optBox_Click(1);
    return;
  }
  if (v < 0 || v > 3) CardState = 0;
  cmdAction_Click(CardState);
}

void frmKh::setBoxID(int b) {
  const KhRecord& r = kh();
  const bool owner = r.UserName == r.ZgName;
  chkBoxID->setEnabled(owner);
  cboBoxID->setEnabled(owner);
  chkBoxID->setChecked(b > 0);
  if (b >= 0)
    for (int i = 0; i < cboBoxID->count(); ++i)
      if (int(vb::Val(cboBoxID->itemText(i).left(3))) == b) cboBoxID->setCurrentIndex(i);
  if (b <= 0) {
    refreshWithNotice();
    return;
  }
  seekCards();
  if (!owner) cboBoxID2->setCurrentIndex(cboBoxID->currentIndex());
}

// ---------------------------------------------------------------- the list

void frmKh::getGridColSet() {
  std::vector<CardListModel::Column> cols;
  try {
    db::Recordset r = khConn().open(QStringLiteral(
        "select * from rptListDetail Where fTable='cards' And FieldSelected=1 And FieldType>-1 Order by fieldID"));
    const QString cap = QStringLiteral("FieldName_%1").arg(kh().Language == 1 ? 1 : 0);
    for (; !r.EOF_(); r.MoveNext())
      cols.push_back({r["FieldName"].toString(), r[cap].toString(), r["FieldGridWidth"].toDouble()});
  } catch (const db::Error& e) {
    qWarning("card window: list columns: %s", qUtf8Printable(e.message()));
  }
  model_->setColumns(cols);
  const int charPx = Grid1->fontMetrics().averageCharWidth();
  for (int i = 0; i < int(cols.size()); ++i)
    if (cols[size_t(i)].width > 0) Grid1->setColumnWidth(i, int(cols[size_t(i)].width * charPx + 8));
  model_->setRecordset(rs_.get());
}

void frmKh::getGridColSave() {
  const int charPx = std::max(1, Grid1->fontMetrics().averageCharWidth());
  try {
    db::Connection& c = khConn();
    const auto& cols = model_->columns();
    for (int i = 0; i < int(cols.size()); ++i) {
      const double w = std::round(double(Grid1->columnWidth(i) - 8) / charPx * 10) / 10;
      c.execute(QStringLiteral("update rptListDetail set FieldGridWidth=? Where fTable='cards' And FieldName=?"),
                {w, cols[size_t(i)].field});
    }
  } catch (const db::Error& e) {
    msg(getResText(186) + e.message(), ui::vbExclamation);
  }
}

void frmKh::getTotleQty() {
  setPanel(2, getResText(62) + getResText(49) + ": " + QString::number(totleQty) + " " + getResText(66));
}

void frmKh::getSelectQty() {
  setPanel(3, getResText(63) + getResText(49) + ": " + QString::number(selectQty) + " " + getResText(66));
}

void frmKh::addCardQty(int n) {
  totleQty += n;
  selectQty += n;
  getTotleQty();
  getSelectQty();
}

void frmKh::refreshWithNotice() {
  ui::WaitCursor wait;
  if (isVisible()) msg(getResText(147), ui::vbInformation);
  refreshCardList();
}

void frmKh::refreshCardList() {
  totleQty = long(vb::Val(getSqlValue("select count(*) from " + currentTable())));
  getTotleQty();
  openCardList();
}

void frmKh::openCardList() {
  ui::WaitCursor wait;
  listOrderBy = cardOrderBy(khConn(), std::max(0, cboIndex->currentIndex()));
  QString sql = "select * from " + currentTable();
  if (!listWhere.isEmpty()) sql += " Where " + listWhere;
  if (!listOrderBy.isEmpty()) sql += " Order by " + listOrderBy;
  listError.clear();
  model_->setRecordset(nullptr);
  try {
    rs_ = std::make_unique<db::Recordset>(khConn().open(sql, listParams));
  } catch (const db::Error& e) {
    // A condition the database refuses lists nothing: never all cards in its place.
    rs_.reset();
    listError = e.message();
    msg(getResText(950) + e.message(), ui::vbExclamation);
  }
  model_->setRecordset(rs_.get());
  selectQty = rs_ ? rs_->RecordCount() : 0;
  getSelectQty();
  if (selectQty > 0) {
    setListPosition(1);
    Grid1->selectRow(0);
    if (CardState != 1) showCardInfo();
  } else {
    setListPosition(0);
    clearCardInfo();
  }
}

void frmKh::cboIndex_Click() {
  openCardList();
}

void frmKh::setListPosition(int pos) {
  listPos_ = pos;
  setPanel(4, getResText(64) + QString::number(pos) + getResText(66));
  if (rs_ && pos > 0 && pos <= rs_->RecordCount() && CardState != 1) rs_->setAbsolutePosition(pos);
}

void frmKh::onRowChanged(int row) {
  if (!rs_ || row < 0 || row >= rs_->RecordCount() || CardState == 1) return;
  if (row + 1 == listPos_) return;
  if (CardState == 2 && !saving && cardChanged) offerCardSave();
  setListPosition(row + 1);
  if (saving) {
    cardChanged = false;
    return;
  }
  showCardInfo();
}

// ---------------------------------------------------------------- one card

void frmKh::showCardInfo() {
  if (listPos_ == 0 || selectQty == 0 || !rs_ || rs_->EOF_() || rs_->BOF()) return;
  const db::Recordset& r = *rs_;
  loadingCard_ = true;
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  step([&] {
    const int b = int(vb::Val(text(r, "BoxID")));
    int found = -1;
    for (int i = 0; i < cboBoxID2->count() && found < 0; ++i)
      if (int(vb::Val(cboBoxID2->itemText(i).left(3))) == b) found = i;
    cboBoxID2->setCurrentIndex(found);
  });
  step([&] {
    cboCode2->clear();
    cboCode2->setEditText(text(r, "CompCode"));
    cboCode2->setProperty("Tag", text(r, "fID"));
  });
  step([&] {
    ui::setBoxText(txtName2, text(r, "name"));
    txtName2->setProperty("Tag", txtName2->text());
    ui::setBoxText(txtComp2, text(r, "compname"));
    txtComp2->setProperty("Tag", txtComp2->text());
  });
  const std::pair<QLineEdit*, const char*> boxes[] = {
      {txtAdd2, "compadd"},    {txtPost2, "postcode"},  {txtTel2, "telphone"},   {txtFax2, "fax"},
      {txtHandphone2, "handphone"}, {txtHomephone2, "homephone"}, {txtHttp2, "http"}, {txtEmail2, "E_mail"},
      {txtOther2, "others"},   {txtAdd1, "HomeAdd"},    {txtTel1, "HomeTel"},    {txtFax1, "HomeFax"},
      {txtPost1, "HomePost"},  {txtEmail1, "HomeEmail"}, {txtHttp1, "HomeHttp"}, {txtPersonID1, "PersonID"},
      {txtName1, "Name_E"},    {txtComp1, "Compname_E"}, {txtBank1, "fBank"},    {txtAcnt1, "fAcntID"}};
  for (const auto& [box, f] : boxes) step([&, box = box, f = f] { ui::setBoxText(box, text(r, f)); });
  const std::pair<QComboBox*, const char*> combos[] = {
      {cboCalling2, "Calling"}, {cboProv2, "province"}, {cboCity2, "cityname"}, {cboPosi2, "position"},
      {cboDept2, "Department"}, {cboType2, "comptype"}, {cboJbr, "fKhJbr"},     {cboOther1, "fKhOther1"},
      {cboProv1, "HomeProv"},   {cboCity1, "HomeCity"}};
  for (const auto& [c, f] : combos) step([&, c = c, f = f] { c->setEditText(text(r, f)); });
  step([&] { setDateValue(dtpDate2, r["CompDate"]); });
  step([&] { setDateValue(dtpDate1, r["Birthday"]); });
  step([&] { ui::setBoxText(txtLevel2, QString::number(vb::Val(text(r, "type")))); });
  step([&] { txtDetail2->setPlainText(text(r, "detail")); });
  step([&] { cboType0->setCurrentIndex(int(vb::Val(text(r, "fType0")))); });
  step([&] { ui::setBoxText(txtMoneyA1, vb::Format(vb::Val(text(r, "fMoneyA")), QStringLiteral("#0.00"))); });
  step([&] {
    lblDocFile[0]->setText(text(r, "DocFile1"));
    lblDocFile[1]->setText(text(r, "DocFile2"));
    lblDocFile[2]->setText(text(r, "DocFile3"));
  });
  step([&] {
    // After a search in the notes the found text is shown selected in the page's notes box.
    const QCheckBox* chk = seekCheck(QStringLiteral("detail"));
    const QString what = seekText(QStringLiteral("detail"))->text();
    if (!chk->isChecked() || what.isEmpty()) return;
    QPlainTextEdit* box = SSTab2->currentIndex() == 0 ? txtDetail2_BAK : txtDetail2;
    const int at = box->toPlainText().indexOf(what, 0, Qt::CaseSensitive);
    if (at < 0) return;
    QTextCursor cur = box->textCursor();
    cur.setPosition(at);
    cur.setPosition(at + int(what.size()), QTextCursor::KeepAnchor);
    box->setTextCursor(cur);
    box->setFocus();
  });
  step([&] {
    const QString n = vb::Val(getSqlValue("Select count(*) From tTaskList Where fType=1 And taskID=" +
                                          QString::number(qint64(vb::Val(text(r, "fID")))))) > 0
                          ? getSqlValue("Select count(*) From tTaskList Where fType=1 And taskID=" +
                                        QString::number(qint64(vb::Val(text(r, "fID")))))
                          : QStringLiteral("0");
    txtTime2->setText(n);
  });
  setPanel(5, txtName2->text() + " (" + txtComp2->text() + ")");
  toolsCardShown();
  loadingCard_ = false;
  cardChanged = false;
}

void frmKh::clearCardInfo() {
  loadingCard_ = true;
  if (cboBoxID2->currentIndex() < 0) {
    if (cboBoxID2->count() == 1) cboBoxID2->setCurrentIndex(0);
    else if (cboBoxID->currentIndex() >= 0) cboBoxID2->setCurrentIndex(cboBoxID->currentIndex());
  }
  cboCode2->clear();
  cboCode2->setEditText(QString());
  cboCode2->setProperty("Tag", QStringLiteral("0"));
  txtName2->setProperty("Tag", QString());
  txtComp2->setProperty("Tag", QString());
  for (const Limited& l : limited_) l.box->clear();
  for (QComboBox* c : {cboCalling2, cboProv2, cboCity2, cboPosi2, cboDept2, cboType2, cboJbr, cboOther1, cboProv1, cboCity1})
    c->setEditText(QString());
  txtDetail2->clear();
  dtpDate1->setDate(kNoDate);
  dtpDate2->setDate(QDate::currentDate());
  ui::setBoxText(txtMoneyA1, QStringLiteral("0.00"));
  cboType0->setCurrentIndex(3);
  for (QLabel* l : lblDocFile) l->clear();
  setPanel(5, QString());
  if (CardState == 1) setListPosition(listPos_ + 1);
  toolsCardCleared();
  loadingCard_ = false;
  cardChanged = false;
}

bool frmKh::fieldsWithinLimits() {
  for (const Limited& l : limited_)
    if (!ui::withinLimit(l.box->text(), l.bytes, l.numeric, [](const QString& t) { return vb::IsNumeric(vb::Variant(t)); })) {
      l.box->setFocus();
      return false;
    }
  for (QComboBox* c : {cboCode2, cboCalling2, cboProv2, cboCity2, cboPosi2, cboDept2, cboJbr, cboOther1, cboProv1, cboCity1})
    if (!ui::withinLimit(c->currentText(), 20)) {
      c->setFocus();
      return false;
    }
  if (!ui::withinLimit(cboType2->currentText(), 32)) return false;
  return true;
}

void frmKh::putCardInfo() {
  if (!fieldsWithinLimits()) throw std::runtime_error(getResText(144).toStdString());
  db::Recordset& r = *rs_;
  r.setValue("BoxID", vb::Variant(int64_t(vb::Val(cboBoxID2->currentText().left(3)))));
  r.setValue("CompCode", cboCode2->currentText());
  r.setValue("type", QString::number(vb::Val(txtLevel2->text())));
  r.setValue("name", txtName2->text());
  txtName2->setProperty("Tag", txtName2->text());
  r.setValue("compname", txtComp2->text());
  txtComp2->setProperty("Tag", txtComp2->text());
  r.setValue("Calling", cboCalling2->currentText());
  r.setValue("province", cboProv2->currentText());
  r.setValue("cityname", cboCity2->currentText());
  r.setValue("compadd", txtAdd2->text());
  r.setValue("postcode", txtPost2->text());
  r.setValue("telphone", txtTel2->text());
  r.setValue("fax", txtFax2->text());
  r.setValue("handphone", txtHandphone2->text());
  r.setValue("homephone", txtHomephone2->text());
  r.setValue("CompDate", dateValue(dtpDate2));
  r.setValue("position", cboPosi2->currentText());
  r.setValue("comptype", cboType2->currentText());
  r.setValue("http", txtHttp2->text());
  r.setValue("E_mail", txtEmail2->text());
  r.setValue("others", txtOther2->text());
  r.setValue("detail", txtDetail2->toPlainText());
  if (CardState == 1) {
    r.setValue("toprint", vb::Variant(int64_t(1)));
    r.setValue("DocFile1", QString());
    r.setValue("DocFile2", QString());
    r.setValue("DocFile3", QString());
  }
  r.setValue("HomeProv", cboProv1->currentText());
  r.setValue("HomeCity", cboCity1->currentText());
  r.setValue("HomeAdd", txtAdd1->text());
  r.setValue("HomeTel", txtTel1->text());
  r.setValue("HomeFax", txtFax1->text());
  r.setValue("HomePost", txtPost1->text());
  r.setValue("HomeEmail", txtEmail1->text());
  r.setValue("HomeHttp", txtHttp1->text());
  r.setValue("PersonID", txtPersonID1->text());
  r.setValue("Department", cboDept2->currentText());
  r.setValue("fKhJbr", cboJbr->currentText());
  r.setValue("fKhOther1", cboOther1->currentText());
  r.setValue("Birthday", dateValue(dtpDate1));
  r.setValue("fMoneyA", vb::Val(txtMoneyA1->text()));
  r.setValue("Name_E", txtName1->text());
  r.setValue("Compname_E", txtComp1->text());
  r.setValue("fBank", txtBank1->text());
  r.setValue("fAcntID", txtAcnt1->text());
  r.setValue("fType0", vb::Variant(int64_t(cboType0->currentIndex())));
}

void frmKh::lockCardInfo(bool locked) {
  for (const Limited& l : limited_) l.box->setReadOnly(locked);
  txtDetail2->setReadOnly(locked);
  txtDetail2_BAK->setReadOnly(locked);
  cboCode2->lineEdit()->setReadOnly(locked);
  for (QWidget* w : std::initializer_list<QWidget*>{cboType0, cboCalling2, cboProv2, cboCity2, cboDept2, cboPosi2, cboType2,
                                                    cboBoxID2, cboProv1, cboCity1, cboJbr, cboOther1, dtpDate1, dtpDate2})
    w->setEnabled(!locked);
  if (!locked && kh().UserName != kh().ZgName) cboBoxID2->setEnabled(false);
}

// ---------------------------------------------------------------- modes and saving

void frmKh::cmdAction_Click(int index) {
  const QString power = kh().myPower;
  const int pos = rightsBase + index;
  const QChar c = pos >= 1 && pos <= power.size() ? power.at(pos - 1) : QChar(u'0');
  if (!c.isDigit() || c == u'0') {
    ui::MsgBox(getResText(146) + modeCaption(index) + " !", ui::vbExclamation);
    return;
  }
  for (int i = 1; i < 4; ++i) SSTab1->setTabVisible(i, index == 0);
  if (CardState == 1 && index != 1 && listPos_ > 1 && rs_) {
    ui::WaitCursor wait;
    openCardList();
  }
  CardState = int16_t(index);
  SSTab1->setCurrentIndex(0);
  SSTab2->setCurrentIndex(0);
  if (index == 1 || index == 2) {
    lockCardInfo(false);
    if (index == 1) {
      listPos_ = 0;
      clearCardInfo();
      Grid1->setEnabled(false);
    } else {
      const QModelIndex cur = Grid1->currentIndex();
      if (cur.isValid()) setListPosition(cur.row() + 1);
      showCardInfo();
    }
    txtName2->setFocus();
  } else {
    lockCardInfo(true);
    if (listPos_ == 0 && selectQty > 0) setListPosition(std::max(1, Grid1->currentIndex().row() + 1));
    if (listPos_ != 0 && selectQty != 0) showCardInfo();
    else clearCardInfo();
  }
  setPanel(6, getResText(69) + ": [" + modeCaption(index) + "]");
  setCancelButton(index == 0 ? cmdQuit : cmdCancel);
  if (index != 0) chkList->setChecked(false);
  cmdSave->setVisible(index != 0);
  cmdSave->setText(index == 3 ? cmdAction[3]->text() : getResText(176) + "(&S)");
  cmdCancel->setVisible(index != 0);
  Grid1->setEnabled(index != 1);
  cmdSelAdd->setEnabled(index != 1);
  cmdSelDel->setEnabled(index != 1);
  cboIndex->setEnabled(index != 1);
  chkKhPlan->setVisible(index == 1);
  cmdData->setEnabled(index == 0 && !recycleView);
  cmdSet->setEnabled(index == 0 && !recycleView);
  SSTab1->setTabVisible(3, index == 0);  // documents: query mode only
  for (int i = 1; i < 4; ++i) cmdAction[i]->setVisible(index == 0);
  cmdQuit->setEnabled(index == 0);
  layoutForm();
  if (index == 3) cmdSave->setFocus();
}

void frmKh::cmdCancel_Click() {
  if ((CardState == 1 || (CardState == 2 && selectQty > 0)) && !saving && cardChanged) offerCardSave();
  cmdAction_Click(0);
  if (CardState == 0 && needRefresh) {
    refreshCardList();
    needRefresh = false;
  }
  showCardBoxes();
}

void frmKh::cmdSave_Click() {
  if ((CardState == 1 || CardState == 2) && cboBoxID2->currentText().isEmpty()) {
    msg(getResText(92) + getResText(48) + "!", ui::vbExclamation);
    cboBoxID2->setFocus();
    return;
  }
  if (CardState == 1) saveNewCard();
  else if (CardState == 2) saveCardChange();
  else if (CardState == 3) deleteCard();
  needRefresh = true;
}

void frmKh::saveNewCard() {
  if (txtName2->text().trimmed().isEmpty() && txtComp2->text().trimmed().isEmpty()) {
    msg(getResText(130), ui::vbExclamation);
    txtName2->setFocus();
    return;
  }
  addNewCard();
}

void frmKh::reportStoreError(const QString& what) {
  msg(getResText(186) + what, ui::vbExclamation);
  saving = false;
}

bool frmKh::addNewCard() {
  if (ui::MsgBox("[" + txtName2->text() + "]: " + getResText(133), ui::vbYesNo | ui::vbQuestion, windowTitle()) != ui::vbYes)
    return false;
  if (!rs_) {
    // No list (its condition was refused): a list of no card takes the new one.
    try {
      rs_ = std::make_unique<db::Recordset>(khConn().open("select * from " + currentTable() + " Where 1=0"));
      model_->setRecordset(rs_.get());
    } catch (const db::Error& e) {
      reportStoreError(e.message());
      return false;
    }
  }
  saving = true;
  chkList->setChecked(false);
  QString error;
  const qint64 key = storeNewCard(khConn(), *rs_, [this] { putCardInfo(); }, &error);
  if (key == 0) {
    reportStoreError(error);
    return false;
  }
  if (chkKhPlan->isChecked())
    addVisitPlan(khConn(), {key, txtComp2->text(), txtDetail2->toPlainText(), kh().UserName, txtName2->text()});
  showPhotoFile(QString());  // the folder viewer moves on with each new card
  model_->rowAppended();
  saving = false;
  addCardQty(1);
  const QString prov = cboProv2->currentText(), city = cboCity2->currentText();
  clearCardInfo();
  cboProv2->setEditText(prov);
  cboCity2->setEditText(city);
  cardChanged = false;
  txtName2->setFocus();
  return true;
}

void frmKh::saveCardChange() {
  if (selectQty == 0) return;
  if (!cardChanged) {
    msg(getResText(132), ui::vbInformation);
    return;
  }
  if (!rs_ || rs_->EOF_() || rs_->BOF()) return;
  if (ui::MsgBox("[" + txtName2->property("Tag").toString() + "] ：" + getResText(134), ui::vbYesNo | ui::vbQuestion,
                 windowTitle()) != ui::vbYes)
    return;
  saving = true;
  try {
    putCardInfo();
    rs_->Update();
  } catch (const db::Error& e) {
    rs_->CancelUpdate();
    reportStoreError(e.message());
    return;
  } catch (const std::exception& e) {
    rs_->CancelUpdate();
    reportStoreError(QString::fromStdString(e.what()));
    return;
  }
  model_->rowChanged(listPos_ - 1);
  saving = false;
  cardChanged = false;
  txtName2->setFocus();
}

bool frmKh::offerCardSave() {
  bool stored = false;
  if (CardState == 1) {
    if (!txtName2->text().trimmed().isEmpty() || !txtComp2->text().trimmed().isEmpty()) stored = addNewCard();
  } else if (CardState == 2) {
    if (rs_ && !rs_->EOF_() && !rs_->BOF() &&
        ui::MsgBox("[" + txtName2->property("Tag").toString() + "] ：" + getResText(131), ui::vbYesNo | ui::vbQuestion,
                   windowTitle()) == ui::vbYes) {
      try {
        putCardInfo();
        rs_->Update();
        model_->rowChanged(listPos_ - 1);
        stored = true;
      } catch (const std::exception& e) {
        if (rs_->editing()) rs_->CancelUpdate();
        const auto* de = dynamic_cast<const db::Error*>(&e);
        reportStoreError(de ? de->message() : QString::fromStdString(e.what()));
      }
    }
  } else {
    return false;
  }
  cardChanged = false;
  needRefresh = true;
  return stored;
}

}  // namespace zk_Kh_Ocx
