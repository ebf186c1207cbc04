#include "zkCodeSet/zkCodeSet.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Started again as a child with the locale under test, the program prints the
// control's answer and ends before any test runs.
const bool childRun = [] {
  if (qEnvironmentVariableIsEmpty("ZK_CODESET_CHILD")) return false;
  zkCodeSet::zkCodeSet c;
  c.setMyPass(519);
  std::printf("%d\n", c.myPass());
  std::exit(0);
  return true;
}();

TEST(zkCodeSet, LocalesPickTheirLanguageBlock) {
  struct Row { const char* locale; int id; int block; };
  const Row rows[] = {
      {"zh_CN", 2052, 0}, {"zh_TW", 1028, 1}, {"zh_HK", 3076, 1},
      {"zh_SG", 4100, 0}, {"zh_MO", 5124, 1},
      {"en_US", 0, 0},    {"de_DE", 0, 0},  // no block of their own: simplified
  };
  for (const Row& r : rows) {
    const QLocale l(r.locale);
    EXPECT_EQ(zkCodeSet::localeId(l), r.id) << r.locale;
    EXPECT_EQ(zkCodeSet::languageBlock(l), r.block) << r.locale;
  }
}

TEST(zkCodeSet, Put519AnswersTheLanguageOfTheSystemLocale) {
  struct Row { const char* locale; const char* answer; };
  const Row rows[] = {{"zh_CN.UTF-8", "0"}, {"zh_TW.UTF-8", "1"}, {"zh_HK.UTF-8", "1"},
                      {"zh_MO.UTF-8", "1"}, {"zh_SG.UTF-8", "0"}, {"en_US.UTF-8", "0"}};
  for (const Row& r : rows) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LANGUAGE");
    env.remove("LANG");
    env.insert("LC_ALL", r.locale);
    env.insert("ZK_CODESET_CHILD", "1");
    QProcess child;
    child.setProcessEnvironment(env);
    child.start("/proc/self/exe", {});
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), r.answer) << r.locale;
  }
}

TEST(zkCodeSet, OtherValuesAreStoredUnchanged) {
  zkCodeSet::zkCodeSet c;
  for (int16_t v : {int16_t(0), int16_t(1), int16_t(518), int16_t(520), int16_t(-1), int16_t(32767)}) {
    c.setMyPass(v);
    EXPECT_EQ(c.myPass(), v);
  }
}

}  // namespace
