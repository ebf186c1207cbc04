#include "com/HiddenForm.h"
#include "com/Registry.h"

#include <gtest/gtest.h>

namespace {

struct zkSample : com::Control {
  int refreshed = 0;
  void Refresh() override { ++refreshed; }
};
struct zkOther : com::Control {};

// A control with one property of its own beside the login context.
struct zkTable : com::Control {
  QString myTable;
  bool setProp(const QString& name, const vb::Variant& v) override {
    if (name.compare("myTable", Qt::CaseInsensitive) == 0) {
      myTable = v.toString();
      return true;
    }
    return com::Control::setProp(name, v);
  }
  vb::Variant getProp(const QString& name) const override {
    if (name.compare("myTable", Qt::CaseInsensitive) == 0) return myTable;
    return com::Control::getProp(name);
  }
};

TEST(Control, NewControlHasNoRightsAndLanguageZero) {
  zkSample c;
  EXPECT_EQ(c.myPower(), QString(600, QLatin1Char('0')));
  EXPECT_EQ(c.Language(), 0);
  EXPECT_EQ(c.SQLData(), 0);
  EXPECT_TRUE(c.UserName().isEmpty());
}

TEST(Control, ModelessCopyKeepsContextItWasOpenedWith) {
  zkSample c;
  c.setUserName(QStringLiteral("张三"));
  c.setUserPath(QStringLiteral("/data/a.db"));
  c.setLanguage(1);
  const com::ContextCopy opened(c);

  c.setUserName(QStringLiteral("李四"));  // a re-login after the window opened
  c.setUserPath(QStringLiteral("/data/b.db"));
  c.setLanguage(0);

  EXPECT_EQ(opened->UserName, QStringLiteral("张三"));
  EXPECT_EQ(opened->UserPath, QStringLiteral("/data/a.db"));
  EXPECT_EQ(opened->Language, 1);
  EXPECT_EQ(c.context().UserName, QStringLiteral("李四"));
}

TEST(Control, LateBindingReachesContextAndOwnPropertiesWhateverTheLetterCase) {
  zkTable c;
  com::Control& byName = c;
  // The host writes the same property in the spellings each control's interface uses.
  EXPECT_TRUE(byName.setProp("userpath", QStringLiteral("/a.db")));
  EXPECT_TRUE(byName.setProp("SqlData", 1));
  EXPECT_TRUE(byName.setProp("LANGUAGE", QStringLiteral("1")));
  EXPECT_TRUE(byName.setProp("mytable", QStringLiteral("cards")));
  EXPECT_FALSE(byName.setProp("noSuchProperty", 1));

  EXPECT_EQ(c.UserPath(), "/a.db");
  EXPECT_EQ(c.SQLData(), 1);
  EXPECT_EQ(c.Language(), 1);
  EXPECT_EQ(c.myTable, "cards");
  EXPECT_EQ(byName.getProp("UserPath"), vb::Variant(QStringLiteral("/a.db")));
  EXPECT_EQ(byName.getProp("MYTABLE"), vb::Variant(QStringLiteral("cards")));
  EXPECT_EQ(byName.getProp("sqldata").toLong(), 1);
  EXPECT_TRUE(byName.getProp("noSuchProperty").isEmpty());
  EXPECT_THROW(byName.setProp("Language", QStringLiteral("zh")), std::exception);
}

TEST(Control, CallByNameRunsRefreshAndRefusesWhatItDoesNotKnow) {
  zkSample c;
  com::Control& byName = c;
  byName.call("refresh", {});
  EXPECT_EQ(c.refreshed, 1);
  EXPECT_THROW(byName.call("Refresh", {1, 0}), com::UnknownMember);
  EXPECT_THROW(byName.call("Action", {}), com::UnknownMember);
  EXPECT_EQ(c.refreshed, 1);
}

TEST(Registry, CreatesByIdentifierIgnoringLetterCase) {
  com::Registry r;
  ASSERT_TRUE(r.add(QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<zkSample>(); }));
  EXPECT_FALSE(r.add(QStringLiteral("ZKUSER_ADO.ZKUSER"), [] { return std::make_unique<zkOther>(); }))
      << "a second registration under the same identifier must be refused";

  auto c = r.createAs<zkSample>(QStringLiteral("zkuser_ado.zkuser"));
  ASSERT_NE(c, nullptr);
  c->Refresh();
  EXPECT_EQ(c->refreshed, 1);

  EXPECT_EQ(r.create(QStringLiteral("zkUser_ADO.nothing")), nullptr);
  EXPECT_EQ(r.createAs<zkOther>(QStringLiteral("zkUser_ADO.zkUser")), nullptr);
}

TEST(Registry, ScopedFactoryStandsInAndPutsTheOriginalBack) {
  const QString id = QStringLiteral("zkTest_Scoped.zkSample");
  ASSERT_TRUE(com::registry().add(id, [] { return std::make_unique<zkSample>(); }));
  {
    com::ScopedFactory stand(id.toUpper(), [] { return std::make_unique<zkOther>(); });
    EXPECT_NE(com::registry().createAs<zkOther>(id), nullptr);
    {
      com::ScopedFactory gone(id, {});
      EXPECT_FALSE(com::registry().contains(id));
    }
    EXPECT_NE(com::registry().createAs<zkOther>(id), nullptr);
  }
  EXPECT_NE(com::registry().createAs<zkSample>(id), nullptr);

  const QString fresh = QStringLiteral("zkTest_Scoped.none");
  { com::ScopedFactory stand(fresh, [] { return std::make_unique<zkOther>(); }); }
  EXPECT_FALSE(com::registry().contains(fresh));
}

TEST(HiddenForm, MakesEachControlOnceByItsInstanceNameUntilReleased) {
  com::ScopedFactory stand(QStringLiteral("zkTest_Hidden.zkSample"), [] { return std::make_unique<zkSample>(); });
  com::HiddenForm form{{"zkSample1", "zkTest_Hidden.zkSample"}, {"zkGone1", "zkTest_Hidden.none"}};
  EXPECT_FALSE(form.loaded());
  com::Control* first = form.control(QStringLiteral("zkSample1"));
  ASSERT_NE(dynamic_cast<zkSample*>(first), nullptr);
  EXPECT_EQ(form.control(QStringLiteral("zkSample1")), first);
  EXPECT_EQ(form.control(QStringLiteral("zkGone1")), nullptr);  // nobody registered it
  EXPECT_EQ(form.control(QStringLiteral("zkOther1")), nullptr);  // not on the form
  EXPECT_TRUE(form.loaded());
  form.release();
  EXPECT_FALSE(form.loaded());
}

}  // namespace
