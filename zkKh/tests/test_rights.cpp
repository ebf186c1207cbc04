// Every function of both hosts as a clerk meets it: with no right the menu is refused, naming
// what, and nothing reaches a control or the login record; its own right alone opens it.
// A menu that reaches a control without a function row of its own must be one that writes
// nothing to the set.
#include "Recorder.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "settings/Settings.h"
#include "testing/AccountSetFixture.h"
#include "zkKh/frmHost.h"
#include "zkKh/frmMain.h"
#include "zkKh/mdlMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

struct Function {
  QString name, caption;
  int serialNo = 0;
};

class RightsTable : public HostTest {
 protected:
  RightsTable() {
    settings::SaveSetting("Belmoth", "zkkh2000", "language", "0");
    // The new-account-set menu needs its template in the program folder.
    previousApp_ = qgetenv("ZK_APP_PATH");
    qputenv("ZK_APP_PATH", app_.path().toUtf8());
    QDir(app_.path()).mkpath("data");
    QFile(app_.path() + "/data/Sample_B.mdb").open(QIODevice::WriteOnly);
    auto conn = openAccountSet();
    // Every module's functions, as the template ships them; the set-import menu needs its list.
    const QDir seeds = QFileInfo(testing::seedFile(QStringLiteral("tSysFunc"))).dir();
    for (const QString& f : seeds.entryList({QStringLiteral("tSysFunc.*.tsv")}, QDir::Files))
      db::loadSeedFile(*conn, QStringLiteral("tSysFunc"), seeds.filePath(f));
    conn->execute("CREATE TABLE SystemTables (TableName VARCHAR(50))");
    conn->execute("CREATE TABLE SystemSets (SysDate VARCHAR(10), SysDay INTEGER)");
    for (db::Recordset rs = conn->open("SELECT model_name, model_name_0, SerialNo FROM tSysFunc WHERE noUse_ = 0 "
                                       "ORDER BY Local_ID");
         !rs.EOF_(); rs.MoveNext())
      functions_.push_back({rs[0].toString(), rs[1].toString(), int(rs[2].toLong())});
  }
  ~RightsTable() override { qputenv("ZK_APP_PATH", previousApp_); }

  const Function* byName(const QString& name) const {
    for (const Function& f : functions_)
      if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
  }
  const Function* byCaption(const QString& caption) const {
    for (const Function& f : functions_)
      if (f.caption == caption) return &f;
    return nullptr;
  }

  // What the click reached besides the operation texts of the login record.
  static QStringList reached() {
    QStringList out;
    bool inLog = false;
    for (const Entry& e : journal()) {
      if (e.progId == kUser && e.text == "myType=9") inLog = true;
      if (!inLog) out << e.progId + ":" + e.text;
      if (inLog && e.progId == kUser && e.text == "Refresh()") inLog = false;
    }
    return out;
  }

  // The items of the menus given: every action that is neither a submenu nor a separator.
  static std::vector<QAction*> items(QMenuBar& bar, const QStringList& menus) {
    std::vector<QAction*> out;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) walk(a->menu());
        else if (!a->objectName().isEmpty()) out.push_back(a);
      }
    };
    for (QAction* top : bar.actions())
      if (top->menu() && menus.contains(top->objectName())) walk(top->menu());
    return out;
  }

  // Triggers the item as a clerk with the rights string given, answering the refusal when one
  // is expected; the messages it showed.
  QStringList clickAs(QAction* item, const QString& power, bool refusal) {
    loginAsUser(power);
    const size_t before = ui_.shown().size();
    if (refusal) ui_.answer(ui::vbOK);
    item->trigger();
    QStringList shown;
    for (size_t i = before; i < ui_.shown().size(); ++i) shown << ui_.shown()[i].text;
    return shown;
  }

  QTemporaryDir app_;
  QByteArray previousApp_;
  std::vector<Function> functions_;
};

// zkkh: each function row its menu stands for; and every other menu writes nothing to the set.
TEST_F(RightsTable, EachMenuOfZkkhIsRefusedWithoutItsRightAndOpensWithIt) {
  zkKh::frmMain f;
  const QStringList menus{"mnuFile", "mnuSys", "mnuCard", "mnuZj", "mnuAcc", "mnuTool", "mnuHlp"};
  // The menus without a function: tools, help and the log-in and quit commands, none
  // writing to the set; the charges borrow the current accounts' right.
  const QSet<QString> withoutRow{"mnuFileLogin", "mnuFileQuit",    "mnuToolCalculator", "mnuToolDialer",
                                 "mnuHlpOnline", "mnuHlpHttp",     "mnuHlpEmail",       "mnuHlpDownLoad",
                                 "mnuHlpTip",    "mnuHlpAbout",    "mnuKhSf"};
  int checked = 0;
  for (QAction* item : items(*f.menuBar, menus)) {
    const QString name = item->objectName();
    SCOPED_TRACE(name.toStdString());
    const Function* fn = byName(name);
    if (!fn) {
      EXPECT_TRUE(withoutRow.contains(name)) << "a menu without a function row";
      continue;
    }
    EXPECT_FALSE(withoutRow.contains(name));
    ++checked;
    const QStringList refused = clickAs(item, rightsAt({}), fn->serialNo != -1);
    if (fn->serialNo == -1) {
      EXPECT_EQ(refused, QStringList{}) << "open to every clerk";
      EXPECT_FALSE(reached().isEmpty());
      continue;
    }
    ASSERT_GT(fn->serialNo, 1);
    EXPECT_EQ(refused, QStringList{"您无权进行:" + fn->caption + " !"});
    EXPECT_EQ(reached(), QStringList{});
    EXPECT_EQ(loggedTexts(), QStringList{});

    EXPECT_EQ(clickAs(item, rightsAt({fn->serialNo}), false), QStringList{});
    EXPECT_FALSE(reached().isEmpty()) << "its right opens it";
    EXPECT_EQ(loggedTexts(), QStringList{fn->caption});
  }
  EXPECT_EQ(checked, 34);
  zkKh::host().UserName.clear();
}

// zkhost: every entry of its module menus. A refusal names the function (and the action for
// the bill entry), whose right alone opens the entry; the entries that open for any login
// are the functions without a position and the inventory views. Every function the modules
// check is reached through some entry.
TEST_F(RightsTable, EachEntryOfZkhostIsRefusedWithoutItsRightAndOpensWithIt) {
  com::ScopedFactory kq("zk_Kq_Ocx.zkKq", [] { return std::make_unique<Recorder>("zk_Kq_Ocx.zkKq"); });
  com::ScopedFactory gz("zk_Gz_Ocx.zkGz", [] { return std::make_unique<Recorder>("zk_Gz_Ocx.zkGz"); });
  zkKh::frmHost f;
  const QStringList menus{"mnuRs", "mnuGz", "mnuKq", "mnuVud"};
  for (const QString& m : menus) ASSERT_NE(f.menuItem(m), nullptr) << m.toStdString();
  // Views of the inventory that read what the bills left (the lists' own buttons check the
  // bill entry's rights).
  const QRegularExpression views(QStringLiteral("^mnuVud(4_-1|5_-1|6_-1|8_\\d|9_\\d|11_-?\\d+|12_-?\\d+|14_1|25_1|28_-1)$"));
  const QRegularExpression refusal(QStringLiteral("^您无权进行:(.+?)(-新增|-修改|-删除|-审核)? !$"));
  const QStringList actions{"", "-新增", "-修改", "-删除", "-审核"};
  QSet<QString> guarded;
  int entries = 0;
  for (QAction* item : items(*f.menuBar, menus)) {
    const QString name = item->objectName();
    SCOPED_TRACE(name.toStdString());
    ++entries;
    // The item is its model, or "<model>_<State>"; the inventory's name their action.
    const Function* model = byName(name) ? byName(name) : byName(name.left(name.lastIndexOf('_')));
    const bool open = views.match(name).hasMatch() || (model && model->serialNo == -1);
    const QStringList shown = clickAs(item, rightsAt({}), !open);
    if (open) {
      EXPECT_EQ(shown, QStringList{}) << "opens for a clerk without any right";
      EXPECT_FALSE(reached().isEmpty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1);
    const QRegularExpressionMatch m = refusal.match(shown[0]);
    ASSERT_TRUE(m.hasMatch()) << shown[0].toStdString();
    // Two modules each have a 选择工资表: the item's own model first.
    const Function* fn = model && model->caption == m.captured(1) ? model : byCaption(m.captured(1));
    ASSERT_NE(fn, nullptr) << shown[0].toStdString();
    EXPECT_EQ(reached(), QStringList{});
    EXPECT_EQ(loggedTexts(), QStringList{});
    guarded.insert(fn->name);

    const int position = fn->serialNo + int(actions.indexOf(m.captured(2)));
    EXPECT_EQ(clickAs(item, rightsAt({position}), false), QStringList{});
    EXPECT_FALSE(reached().isEmpty()) << "its right opens it";
    EXPECT_EQ(loggedTexts(), QStringList{fn->caption + m.captured(2)});
  }
  EXPECT_GT(entries, 100);
  // Only the bill window's summary codes are checked inside a window alone.
  for (const Function& fn : functions_) {
    static const QRegularExpression module(QStringLiteral("^mnu(Rs|OA_|Wd|Gz|Kq|Vud)"));
    if (!module.match(fn.name).hasMatch() || fn.serialNo == -1 || fn.name == "mnuVudSysZy") continue;
    EXPECT_TRUE(guarded.contains(fn.name)) << fn.name.toStdString() << " is guarded by no entry";
  }
  zkKh::host().UserName.clear();
}

}  // namespace
