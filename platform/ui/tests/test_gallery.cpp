// One window with every kind of control the windows use, rendered offscreen and saved, so a
// person can look at how the suite's windows draw (fonts, Chinese texts, pictures).
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/FontMap.h"
#include "ui/Form.h"
#include "ui/KeyedTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "grid/Grid.h"

namespace {

// The constructor builds every control and gives it the window, or one of the window's containers,
// as parent. Qt deletes them along with the window, so the raw pointers below own nothing.
class frmGallery : public ui::Form {
 public:
  frmGallery() {
    setWindowTitle(QStringLiteral("控件一览"));
    // Sizes and positions are in twips, 15 to a pixel, so 9600 by 6600 is a window of 640 by 440
    // pixels.
    setFixedSizeTw(9600, 6600);

    // Captions start at 120 and are 1200 wide, ending 60 twips before the fields at 1380. Callers
    // may drop the returned pointer because the window owns the label.
    auto label = [this](const QString& text, int left, int top) {
      auto* l = new QLabel(text, this);
      place(l, left, top, 1200, 300);
      return l;
    };
    label(QStringLiteral("客户名称:"), 120, 150);
    txtName = new QLineEdit(QStringLiteral("北京中科软件有限公司"), this);
    place(txtName, 1380, 120, 3000, 330);
    label(QStringLiteral("密码:"), 120, 570);
    txtPassword = new QLineEdit(QStringLiteral("secret"), this);
    // The echo mode changes only what is drawn; text() still returns the typed characters.
    txtPassword->setEchoMode(QLineEdit::Password);
    place(txtPassword, 1380, 540, 3000, 330);
    label(QStringLiteral("类别:"), 120, 990);
    cboType = new QComboBox(this);
    cboType->addItems({QStringLiteral("批发客户"), QStringLiteral("零售客户"), QStringLiteral("供應商")});
    place(cboType, 1380, 960, 3000, 330);
    chkList = new QCheckBox(QStringLiteral("登录时列出"), this);
    chkList->setChecked(true);
    place(chkList, 120, 1410, 2400, 300);

    fraGroup = new QGroupBox(QStringLiteral("级别"), this);
    place(fraGroup, 120, 1800, 4260, 750);
    const QStringList levels{QStringLiteral("用户级"), QStringLiteral("系统管理员"), QStringLiteral("经理级")};
    // Being children of the frame, the buttons are placed relative to it, and Qt makes them
    // exclude one another. Their left edges fall at 120, 1500 and 2880; the last ends at 4200,
    // inside the frame's 4260.
    for (int i = 0; i < 3; ++i) {
      optType[i] = new QRadioButton(levels[i], fraGroup);
      place(optType[i], 120 + i * 1380, 330, 1320, 300);
    }
    optType[0]->setChecked(true);

    lstItems = new QListWidget(this);
    lstItems->addItems({QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")});
    lstItems->setCurrentRow(1);
    place(lstItems, 120, 2670, 1800, 1650);

    tvwDept = new ui::KeyedTree(this);
    tvwDept->setImageList(ui::ImageList::standard());
    (void)tvwDept->add({}, "A", QStringLiteral("项目表"), "mycomp");
    (void)tvwDept->add("A", "B01", QStringLiteral("01\t办公室"), "clsdfold", "openfold");
    (void)tvwDept->add("B01", "C0101", QStringLiteral("0101\t张三"), "male");
    (void)tvwDept->add("B01", "C0102", QStringLiteral("0102\t李丽"), "female");
    (void)tvwDept->add("A", "B02", QStringLiteral("02\t財務部"), "clsdfold", "openfold");
    // The two people under B01 are drawn only if both B01 and its parent A are open.
    tvwDept->setNodeExpanded("A", true);
    tvwDept->setNodeExpanded("B01", true);
    // B01 becomes the current node and is drawn with its second picture, openfold, while B02 stays
    // on clsdfold. Both states of a folder thus appear in one picture.
    tvwDept->select("B01");
    place(tvwDept, 2040, 2670, 2340, 1650);

    cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdOK->setDefault(true);
    place(cmdOK, 120, 4440, 1200, 375);
    cmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
    place(cmdCancel, 1440, 4440, 1200, 375);
    setCancelButton(cmdCancel);

    prgBar = new QProgressBar(this);
    // With the progress bar's default range of 0 to 100 this draws a bar filled to 60 percent.
    prgBar->setValue(60);
    place(prgBar, 120, 4980, 4260, 300);

    tabMain = new QTabWidget(this);
    // The page has no parent until addTab hands it to the tab widget, which then owns it. Controls
    // on it are placed relative to the page, not the window.
    auto* page = new QWidget;
    auto* lblDate = new QLabel(QStringLiteral("入职日期:"), page);
    place(lblDate, 120, 180, 1100, 300);
    dtpDate = new QDateEdit(QDate(2024, 3, 15), page);
    dtpDate->setCalendarPopup(true);
    // A fixed format keeps the picture independent of the system's locale: the date is drawn as
    // 2024-03-15.
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    place(dtpDate, 1260, 150, 1800, 330);
    auto* lblMemo = new QLabel(QStringLiteral("备注: 文本中不可含有<引号>"), page);
    // Left to guess the format, QLabel could take <引号> for a tag and not draw it.
    lblMemo->setTextFormat(Qt::PlainText);
    place(lblMemo, 120, 660, 4500, 300);
    tabMain->addTab(page, QStringLiteral("基本资料"));
    tabMain->addTab(new QWidget, QStringLiteral("家庭成员"));
    tabMain->addTab(new QWidget, QStringLiteral("工作經歷"));
    place(tabMain, 4560, 120, 4920, 2280);

    picPhoto = new QLabel(this);
    picPhoto->setFrameShape(QFrame::Box);
    picPhoto->setPixmap(photo());
    place(picPhoto, 4560, 2520, 1500, 1800);

    Grid1 = new grid::Grid(this);
    Grid1->setMaxCols(3);
    Grid1->setMaxRows(4);
    const QStringList heads{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额")};
    // Columns count from 1 and row 0 holds the headings, so column c takes heads[c - 1] and the
    // four data rows are 1 to 4.
    for (int c = 1; c <= 3; ++c) Grid1->SetText(c, 0, heads[c - 1]);
    Grid1->setColWidth(1, 5);
    Grid1->setColWidth(2, 6);
    Grid1->setColWidth(3, 9);
    const QStringList rows{QStringLiteral("001|张三|1,200.00"), QStringLiteral("002|李四|860.50"),
                           QStringLiteral("003|王五|0.00"), QStringLiteral("|合计|2,060.50")};
    // Each string holds one row, and section() picks the field for column c. The last row starts
    // with a separator, so its first cell is empty, its second 合计 and its third 2,060.50, the sum
    // of the amounts above.
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 3; ++c) Grid1->SetText(c, r, rows[r - 1].section(QLatin1Char('|'), c - 1, c - 1));
    place(Grid1, 6180, 2520, 3300, 2760);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // The equal stretch of 1 shares the spare width of the bar evenly among the four texts.
    for (const QString& t : {QStringLiteral("套帐:演示套帐"), QStringLiteral("用户:张三"), QStringLiteral("V2.6"),
                             QStringLiteral("2024年3月15日")})
      StatusBar1->addWidget(new QLabel(t), 1);
    // The top of 6225 plus the height of 375 gives 6600, the window's own height. If the window's
    // size changes, this position must change with it.
    place(StatusBar1, 0, 6225, 9600, 375);
  }

  QLineEdit* txtName;
  QLineEdit* txtPassword;
  QComboBox* cboType;
  QCheckBox* chkList;
  QGroupBox* fraGroup;
  QRadioButton* optType[3];
  QListWidget* lstItems;
  ui::KeyedTree* tvwDept;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QProgressBar* prgBar;
  QTabWidget* tabMain;
  QDateEdit* dtpDate;
  QLabel* picPhoto;
  QStatusBar* StatusBar1;
  grid::Grid* Grid1;

 private:
  // Draws the picture in code, so the test needs no image file. The 96 by 116 pixels fit in the
  // label of 1500 by 1800 twips, which is 100 by 120 pixels, with room for its frame.
  static QPixmap photo() {
    QPixmap pm(96, 116);
    pm.fill(QColor(220, 235, 250));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 170));
    // Both shapes are centred on x = 48, the middle of the picture: 28 + 40 / 2 and 14 + 68 / 2.
    p.drawEllipse(QRectF(28, 14, 40, 44));
    p.drawRoundedRect(QRectF(14, 64, 68, 52), 20, 20);
    return pm;
  }
};

TEST(Gallery, StoredFontNamesDrawWithInstalledFaces) {
  testing::ensureApplication();
  // The substitutions must be in place before the QFontInfo checks below, which depend on them.
  ui::installFontSubstitutions();
  const std::vector<std::pair<QString, QString>> cases{
      {QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")},
      {QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")},
      {QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans CJK SC")},
      {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")},
  };
  for (const auto& [stored, face] : cases) {
    EXPECT_EQ(ui::resolveFontFamily(stored), face);
    // QFontInfo reports the face really matched, whereas QFont::family() would only repeat the
    // requested name. This check therefore needs the expected fonts installed on the machine.
    EXPECT_EQ(QFontInfo(QFont(stored, 9)).family(), face) << stored.toStdString();
  }
  // A name without a known replacement falls back to the sans face.
  EXPECT_EQ(ui::resolveFontFamily(QStringLiteral("没有这种字体")), QStringLiteral("Noto Sans CJK SC"));
}

TEST(Gallery, EveryKindOfControlRendersOffscreen) {
  testing::ensureApplication();
  frmGallery f;
  // The directory macro must expand to a string literal, since it is joined to the file name at
  // compile time.
  const QString path = QStringLiteral(ZK_SCREENS_DIR "/gallery.png");
  ASSERT_TRUE(testing::grabPng(f, path)) << path.toStdString();

  // The picture is read back from disk, so the checks cover the file that was written and not just
  // the drawing in memory.
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), f.size() * shot.devicePixelRatio());
  QSet<QRgb> colours;
  // Sampling every third pixel both ways is enough to count colours: 214 by 147 points for a
  // picture of 640 by 440. A blank window would give one colour or a few, far below the limit of
  // 50.
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 50) << "the picture is nearly blank";
  EXPECT_FALSE(f.isVisible()) << "a hidden window is hidden again after its picture";
}

}  // namespace
