#include <gtest/gtest.h>

#include <variant>

#include "grid/CellRef.h"
#include "grid/Sheet.h"

using grid::Sheet;

namespace {

TEST(ColumnNames, FollowTheSpreadsheetScheme) {
  const std::vector<std::pair<int, const char*>> cases = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                          {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [n, name] : cases) {
    EXPECT_EQ(grid::colName(n), QString::fromLatin1(name)) << n;
    EXPECT_EQ(grid::colNumber(QString::fromLatin1(name).toLower()), n) << name;
  }
  EXPECT_EQ(grid::colName(0), QString());
  EXPECT_EQ(grid::colNumber(QStringLiteral("A1")), 0);
}

// A1 2, B1 3, C1 "abc", A2 10, A3 20, AA1 7, E1 empty.
class FormulaValues : public ::testing::Test {
 protected:
  void SetUp() override {
    s.setSize(30, 12);
    s.setText(1, 1, "2");
    s.setText(2, 1, "3");
    s.setText(3, 1, "abc");
    s.setText(1, 2, "10");
    s.setText(1, 3, "20");
    s.setText(27, 1, "7");
  }
  Sheet s;
};

struct Case {
  const char* formula;
  const char* text;  // what the cell then shows
};

TEST_F(FormulaValues, ComputeWhatTheFormulaSays) {
  const std::vector<Case> cases = {
      {"1E+07", "10000000"},
      {"1.5E-2*100", "1.5"},
      {"A1+B1*2", "8"},
      {"-A1+B1", "1"},
      {"--A1", "2"},
      {"(A1+B1)*2", "10"},
      {"=A1*A2", "20"},
      {"E1+1", "1"},
      {"AA1+a1", "9"},
      {"SUM(A1:A3)", "32"},
      {"sum(A3:A1, B1, 5)", "40"},
      {"A1=2", "1"},
      {"A1<>2", "0"},
      {"A1<B1", "1"},
      {"A1>=B1", "0"},
      {"A1<=2", "1"},
      {"A1>B1", "0"},
      {"C1=\"abc\"", "1"},
      {"C1=\"ABC\"", "0"},
      {"\"a\"\"b\"", "a\"b"},
      {"IF(A1>1, 100, 200)", "100"},
      {"IF(A1>5,1,\"no\")", "no"},
      {"IF(A2<=1500,0,IF(A2<=2100,(A2-1500)*0.05,(A2-2100)*0.1))", "0"},
      {"AND(A1>0,B1<5)", "1"},
      {"OR(A1>5,B1>5)", "0"},
      {"A1>0 AND B1<5", "1"},
      {"A1>5 OR B1=3", "1"},
      {"A1>5 or B1=3 and A2=10", "1"},
      {"UnknownFn(1, A1)", "0"},
      {"ROUND(2.345, 2)", "2.35"},
      {"ROUND(1.005, 2)", "1.01"},
      {"ROUND(-0.285, 2)", "-0.29"},
      {"ROUND(1234567.005, 2)", "1234567.01"},
      {"2^3^2", "64"},
      {"2^-1*4", "2"},
      {"MAX(A1:A3)-MIN(A1:A3)", "18"},
      {"A1&\"x\"", "2x"},
      {"A1/0", "#ERR"},
      {"A1+", "#ERR"},
      {"(A1", "#ERR"},
      {"\"abc", "#ERR"},
      {"A1 B1", "#ERR"},
      {"", ""},
  };
  for (const Case& c : cases) {
    s.setFormula(5, 5, QString::fromUtf8(c.formula));
    EXPECT_EQ(s.text(5, 5), QString::fromUtf8(c.text)) << c.formula;
    s.setFormula(5, 5, QString());
    s.setText(5, 5, QString());
  }
}

TEST_F(FormulaValues, ErrorsNeverCrashOrHang) {
  s.setFormula(4, 4, "D4+1");  // itself
  EXPECT_TRUE(s.isError(4, 4));
  EXPECT_EQ(s.text(4, 4), "#ERR");

  s.setFormula(4, 5, "D6*2");  // a ring of three, and a cell that reads it
  s.setFormula(4, 6, "D7+1");
  s.setFormula(4, 7, "D5");
  s.setFormula(4, 8, "D5+100");
  for (int r = 5; r <= 8; ++r) EXPECT_TRUE(s.isError(4, r)) << r;

  // Breaking the ring brings every cell back.
  s.setFormula(4, 7, QString());
  s.setText(4, 7, "5");
  EXPECT_EQ(s.number(4, 6), 6);
  EXPECT_EQ(s.number(4, 5), 12);
  EXPECT_EQ(s.number(4, 8), 112);

  QString deep(5000, u'(');
  deep += "1" + QString(5000, u')');
  s.setFormula(6, 6, deep);
  EXPECT_TRUE(s.isError(6, 6));

  // A long flat chain nests as deeply as many parentheses.
  QString chain = "1";
  for (int i = 0; i < 200000; ++i) chain += "+1";
  s.setFormula(6, 7, chain);
  EXPECT_TRUE(s.isError(6, 7));
  QString sum = "A1";
  for (int i = 0; i < 299; ++i) sum += "+A1";
  s.setFormula(6, 8, sum);
  EXPECT_EQ(s.number(6, 8), 600);
}

// A block may reach past the sheet (A1:A65535 in a short list); only the sheet's cells
// are read, however far it reaches.
TEST(FormulaBlocks, ReachingPastTheSheetReadsOnlyItsCells) {
  Sheet s;
  s.setSize(3, 4);
  for (int r = 1; r <= 4; ++r) s.setValue(1, r, double(r));
  int argsSeen = 0;
  s.registerFunction("CountArgs", [&](const std::vector<vb::Variant>& args, const grid::CallContext&) {
    argsSeen = int(args.size());
    return vb::Variant(double(args.size()));
  });
  s.setFormula(2, 1, "SUM(A1:A999999999)");
  s.setFormula(2, 2, "MAX(A2:ZZZ999999999)");
  s.setFormula(2, 3, "CountArgs(A1:A999999999)");
  EXPECT_EQ(s.number(2, 1), 10);
  EXPECT_TRUE(s.isError(2, 2));  // the block holds the cell itself
  EXPECT_EQ(s.number(2, 3), 4);
  EXPECT_EQ(argsSeen, 4);
}

TEST(FormulaRecalc, FollowsChangesThroughChainsAndBlocks) {
  Sheet s;
  s.setSize(4, 6);
  s.setFormula(2, 1, "A1*2");
  s.setFormula(3, 1, "B1+1");
  s.setFormula(4, 6, "SUM(C1:C5)");
  s.setText(1, 1, "5");
  EXPECT_EQ(s.number(3, 1), 11);
  EXPECT_EQ(s.number(4, 6), 11);
  s.setText(3, 4, "100");
  EXPECT_EQ(s.number(4, 6), 111);
  // Typing over a formula cell keeps the typed value until something it reads changes.
  s.setText(2, 1, "1");
  EXPECT_EQ(s.number(3, 1), 2);
}

// UpAdd as the payroll totals use it: a function of the totals grid that adds up a
// column of the item grid, leaving out cells whose formula reads that column.
TEST(FormulaFunctions, RegisteredUpAddAddsTheItemColumn) {
  Sheet items, totals;
  items.setSize(3, 4);
  totals.setSize(3, 1);
  totals.registerFunction("UpAdd", [&](const std::vector<vb::Variant>& args, const grid::CallContext&) {
    const int c = int(args.at(0).toDouble());
    double sum = 0;
    for (int r = 1; r <= items.maxRows(); ++r)
      if (!items.formulaReadsColumn(c, r, c)) sum += items.number(c, r);
    return vb::Variant(sum);
  });
  for (int r = 1; r <= 3; ++r) items.setText(2, r, QString::number(r * 10));
  items.setFormula(2, 4, "B1+B2");  // reads its own column: left out
  items.setFormula(3, 1, "ROUND(A1, 2)");
  EXPECT_FALSE(items.formulaReadsColumn(3, 1, 4));  // "ROUND" holds a D but reads no column D
  EXPECT_TRUE(items.formulaReadsColumn(3, 1, 1));
  totals.setFormula(2, 1, "upadd(2)");
  totals.setFormula(1, 1, "OtherFn(2)");
  EXPECT_EQ(totals.number(2, 1), 60);
  EXPECT_EQ(totals.text(1, 1), "0");

  items.setText(2, 3, "100");
  totals.setFormula(2, 1, "UpAdd(2)");  // as the window does after a change
  EXPECT_EQ(totals.number(2, 1), 130);
}

// A function that reads its own sheet declares what it reads and stays current.
TEST(FormulaFunctions, DeclaredDependenciesKeepATotalCurrent) {
  Sheet s;
  s.setSize(2, 5);
  s.registerFunction("ColTotal", [&](const std::vector<vb::Variant>& args, const grid::CallContext& ctx) {
    const int c = int(args.at(0).toDouble());
    ctx.dependOn(c, 1, c, 4);
    double sum = 0;
    for (int r = 1; r <= 4; ++r) sum += ctx.sheet().number(c, r);
    return vb::Variant(sum);
  });
  s.setFormula(2, 5, "ColTotal(1)");
  s.setText(1, 2, "4");
  EXPECT_EQ(s.number(2, 5), 4);
  s.setText(1, 4, "6");
  EXPECT_EQ(s.number(2, 5), 10);
  s.registerFunction("Boom", [](const std::vector<vb::Variant>&, const grid::CallContext&) -> vb::Variant {
    throw std::runtime_error("no");
  });
  s.setFormula(1, 5, "Boom()");
  EXPECT_TRUE(s.isError(1, 5));
}

// A total placed above the rows it declares reads them after they are computed, also on
// its first computation, before the sheet knows what it reads.
TEST(FormulaFunctions, DeclaredDependenciesHoldOnTheFirstComputation) {
  Sheet s;
  s.setSize(3, 5);
  s.registerFunction("ColTotal", [&](const std::vector<vb::Variant>& args, const grid::CallContext& ctx) {
    const int c = int(args.at(0).toDouble());
    ctx.dependOn(c, 2, c, 5);
    double sum = 0;
    for (int r = 2; r <= 5; ++r) sum += ctx.sheet().number(c, r);
    return vb::Variant(sum);
  });
  s.setFormula(2, -1, "A#*2");
  s.setFormula(3, 1, "ColTotal(2)");
  for (int r = 2; r <= 5; ++r) s.setValue(1, r, double(r));
  EXPECT_EQ(s.number(3, 1), 28);
  s.setValue(1, 5, 10.0);
  EXPECT_EQ(s.number(3, 1), 38);
}

TEST(ColumnFormulas, ApplyToEveryRowAndRowsAddedLater) {
  Sheet s;
  s.setSize(6, 3);
  s.setFormula(6, -1, "D# - E#");
  s.setFormula(5, -1, "IF(D#<=1500,0,IF(D#<=2100,(D#-1500)*0.05,(D#-2100)*0.1))");
  const std::vector<std::pair<int, double>> pay = {{1, 1000}, {2, 2000}, {3, 3000}};
  for (const auto& [r, d] : pay) s.setValue(4, r, d);
  EXPECT_EQ(s.number(6, 1), 1000);
  EXPECT_EQ(s.number(6, 2), 1975);
  EXPECT_EQ(s.number(6, 3), 2910);
  s.setMaxRows(4);
  s.setValue(4, 4, 2100);
  EXPECT_EQ(s.number(6, 4), 2070);
  EXPECT_EQ(s.formula(6, 4), "D# - E#");

  s.resetEvaluationCount();
  s.setValue(4, 2, 1600);
  EXPECT_EQ(s.number(6, 2), 1595);
  EXPECT_EQ(s.evaluationCount(), 2);  // E2 and F2 only
}

// Ten thousand rows of twenty chained formula columns and a column total: one typed
// value recomputes its own row and the total, nothing else.
TEST(FormulaRecalc, OneChangeTouchesOnlyItsDependants) {
  const int rows = 10000, inputs = 2, formulas = 20;
  Sheet s;
  s.setSize(inputs + formulas, rows + 1);
  for (int r = 1; r <= rows; ++r) {
    s.setValue(1, r, double(r));
    s.setValue(2, r, 1.0);
    s.setFormula(3, r, QString("A%1+B%1").arg(r));
    for (int c = 4; c <= inputs + formulas; ++c)
      s.setFormula(c, r, QString("%1%2*2-A%2").arg(grid::colName(c - 1)).arg(r));
  }
  const int last = inputs + formulas;
  const QString lastName = grid::colName(last);
  s.setFormula(last, rows + 1, QString("SUM(%1:%2)").arg(lastName + "1", lastName + QString::number(rows)));
  const double before = s.number(last, rows + 1);
  const double rowBefore = s.number(last, 5000);

  s.resetEvaluationCount();
  s.setValue(2, 5000, 2.0);  // B5000 one higher
  const double rowAfter = s.number(last, 5000);
  EXPECT_EQ(s.evaluationCount(), formulas + 1);
  EXPECT_DOUBLE_EQ(rowAfter - rowBefore, double(1 << (formulas - 1)));
  EXPECT_DOUBLE_EQ(s.number(last, rows + 1) - before, rowAfter - rowBefore);
}

// A sheet whose formulas are set all at once is computed whole, without tracing who reads
// what; its values (errors and a cycle included) equal those of the same sheet computed
// formula by formula, before and after a typed change.
TEST(FormulaRecalc, ASheetSetUpAtOnceEqualsOneComputedStepByStep) {
  const int rows = 50;
  const char* const formulas[] = {"C#*2+A#",  "IF(A#>25,A#-D#,A#+1)", "SUM(A1:A5)+A#", "B#/(A#-7)",
                                  "G#+1",     "F#+1",                 "E#+D#"};
  Sheet atOnce, stepByStep;
  for (Sheet* s : {&atOnce, &stepByStep}) {
    s->setSize(9, rows);
    for (int r = 1; r <= rows; ++r) s->setValue(1, r, double(r));
  }
  for (int c = 2; c <= 8; ++c) atOnce.setFormula(c, -1, formulas[c - 2]);
  atOnce.setFormula(9, 1, "SUM(B1:B50)");
  // A formula of its own first: each column formula set after it is fewer than the sheet holds.
  stepByStep.setFormula(9, 1, "SUM(B1:B50)");
  stepByStep.number(9, 1);
  for (int c = 2; c <= 8; ++c) {
    stepByStep.setFormula(c, -1, formulas[c - 2]);
    stepByStep.number(c, 1);
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= rows; ++r) {
        EXPECT_EQ(atOnce.isError(c, r), stepByStep.isError(c, r)) << c << "," << r;
        EXPECT_EQ(atOnce.number(c, r), stepByStep.number(c, r)) << c << "," << r;
      }
    EXPECT_TRUE(atOnce.isError(5, 7));  // a division by 0
    EXPECT_TRUE(atOnce.isError(6, 1));  // the cycle
    atOnce.setValue(1, 3, 30.0);
    stepByStep.setValue(1, 3, 30.0);
  }
}

// A sheet whose formulas read only their own row is computed row by row, its columns in the
// order of what they read; its values equal those of the same sheet computed formula by
// formula, before and after a typed change: errors, texts and empty cells, cells' own
// formulas, a column read by one before it, a function's declared cell computed after it,
// and (searched, not row by row) columns that read each other.
TEST(FormulaRecalc, ASheetReadingItsOwnRowsEqualsOneComputedStepByStep) {
  const int rows = 40, cols = 8;
  struct Own {
    int col, row;
    const char* formula;
  };
  const struct {
    std::vector<const char*> columns;  // B, C, …; "" for none
    std::vector<Own> own;
  } sets[] = {
      {{"Peek(6)+1", "D#*2+A#", "IF(A#>20,A#&\"x\",A#+1)", "C#/(A#-7)", "A#*3", "E#+H#", ""},
       {{3, 5, "A5*100"}, {4, 9, "\"own\""}, {5, 12, "D12&\"!\""}, {7, 2, "7"}, {8, 4, "B4-1"}}},
      {{"", "D#+1", "A#*2", "", "", "", ""}, {{4, 3, "C3*0"}, {4, 6, "A6/0"}}},
  };
  auto peek = [](const std::vector<vb::Variant>& args, const grid::CallContext& ctx) {
    const int c = int(args.at(0).toDouble());
    ctx.dependOn(c, ctx.row(), c, ctx.row());
    return ctx.sheet().value(c, ctx.row());
  };
  for (size_t set = 0; set < std::size(sets); ++set) {
    const auto& f = sets[set];
    Sheet atOnce, stepByStep;
    for (Sheet* s : {&atOnce, &stepByStep}) {
      s->setSize(cols + 1, rows);
      s->registerFunction("Peek", peek);
      for (int r = 1; r <= rows; ++r) s->setValue(1, r, double(r));
      s->setValue(8, 5, QStringLiteral("5"));
    }
    for (size_t i = 0; i < f.columns.size(); ++i) atOnce.setFormula(int(i) + 2, -1, f.columns[i]);
    for (const Own& o : f.own) atOnce.setFormula(o.col, o.row, o.formula);
    // One formula first: each set after it is fewer than the sheet holds, so each is traced.
    stepByStep.setFormula(cols + 1, 1, "1");
    stepByStep.number(cols + 1, 1);
    for (size_t i = 0; i < f.columns.size(); ++i) {
      stepByStep.setFormula(int(i) + 2, -1, f.columns[i]);
      stepByStep.number(1, 1);
    }
    for (const Own& o : f.own) {
      stepByStep.setFormula(o.col, o.row, o.formula);
      stepByStep.number(1, 1);
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
          EXPECT_EQ(atOnce.isError(c, r), stepByStep.isError(c, r)) << set << ": " << c << "," << r;
          EXPECT_EQ(atOnce.text(c, r), stepByStep.text(c, r)) << set << ": " << c << "," << r;
        }
      atOnce.setValue(1, 3, 30.0);
      stepByStep.setValue(1, 3, 30.0);
    }
    if (set == 0) {
      EXPECT_TRUE(atOnce.isError(5, 7));             // a division by 0
      EXPECT_EQ(atOnce.text(2, 4), QString("13"));   // the declared cell, computed after it
      EXPECT_EQ(atOnce.text(3, 5), QString("500"));  // its own formula
      EXPECT_EQ(atOnce.text(4, 25), QString("25x"));
    } else {
      EXPECT_TRUE(atOnce.isError(3, 3));  // the circle
      EXPECT_EQ(atOnce.text(3, 2), QString("5"));
    }
  }
}

TEST(FormulaRows, ReferencesFollowInsertedAndDeletedRows) {
  Sheet s;
  s.setSize(2, 10);
  for (int r = 1; r <= 8; ++r) s.setValue(1, r, double(r));
  s.setFormula(1, 10, "SUM(A1:A8)");
  s.setFormula(2, 5, "A5*10");
  s.setFormula(2, 8, "A1*2");  // its text stays as its row moves
  EXPECT_EQ(s.number(1, 10), 36);

  s.setMaxRows(11);
  s.insertRows(3, 1);
  EXPECT_EQ(s.formula(1, 11), "SUM(A1:A9)");
  EXPECT_EQ(s.formula(2, 6), "A6*10");
  s.setText(1, 3, "100");
  EXPECT_EQ(s.number(1, 11), 136);
  EXPECT_EQ(s.number(2, 6), 50);
  EXPECT_EQ(s.formula(2, 9), "A1*2");
  EXPECT_EQ(s.number(2, 9), 2);

  s.deleteRows(4, 2);  // the values 3 and 4
  EXPECT_EQ(s.formula(1, 9), "SUM(A1:A7)");
  EXPECT_EQ(s.number(1, 9), 129);
  EXPECT_EQ(s.formula(2, 4), "A4*10");
  EXPECT_EQ(s.text(1, 11), "");  // emptied at the end

  s.setFormula(2, 2, "A4+1");
  s.deleteRows(4, 1);  // the row it reads
  EXPECT_EQ(s.formula(2, 2), "#REF!+1");
  EXPECT_TRUE(s.isError(2, 2));
}

// Formulas that differ only in their own row share one compiled program: each must still
// read its own cells after a sort moves it.
TEST(FormulaRows, SortedFormulasKeepReadingTheCellsTheyName) {
  Sheet s;
  s.setSize(2, 4);
  const double values[] = {3, 1, 2, 100};
  for (int r = 1; r <= 4; ++r) s.setValue(1, r, values[r - 1]);
  for (int r = 1; r <= 3; ++r) s.setFormula(2, r, QStringLiteral("A4+A%1").arg(r));
  EXPECT_EQ(s.number(2, 1), 103);
  s.sort(grid::CellRange::block(1, 1, 2, 3), {{1, true}});
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(s.formula(2, r), QStringLiteral("A4+A%1").arg(r));
    EXPECT_EQ(s.number(2, r), 100 + r);
  }
  s.setValue(1, 4, 200.0);
  EXPECT_EQ(s.number(2, 3), 203);

  // Alike at their rows but not alike as written: a same-row mark and a row number never mix.
  s.setFormula(2, 1, "SUM(A1:A1)");
  s.setFormula(2, 2, "SUM(A#:A2)");
  EXPECT_EQ(s.number(2, 1), 1);
  EXPECT_TRUE(s.isError(2, 2));
}

TEST(FormulaRows, DroppingRowsRecomputesTheTotalsThatReadThem) {
  Sheet s;
  s.setSize(2, 10);
  for (int r = 1; r <= 10; ++r) s.setValue(1, r, 1.0);
  s.setFormula(2, 1, "SUM(A1:A10)");
  EXPECT_EQ(s.number(2, 1), 10);
  s.setMaxRows(5);
  EXPECT_EQ(s.number(2, 1), 5);
}

}  // namespace

// A function that changes the sheet while it is computed must not free the formula being
// computed: such changes are refused then, values may still be set.
TEST(FormulaFunctions, ChangesToTheSheetWhileComputingAreRefused) {
  Sheet s;
  s.setSize(3, 3);
  int calls = 0;
  s.registerFunction("Meddle", [&](const std::vector<vb::Variant>&, const grid::CallContext& ctx) {
    ++calls;
    Sheet& sh = ctx.sheet();
    EXPECT_TRUE(sh.computing());
    sh.setFormula(ctx.col(), ctx.row(), "1+1");  // its own formula
    sh.setFormula(1, -1, "2");
    sh.setMaxRows(1);
    sh.insertRows(1, 1);
    sh.deleteRows(1, 1);
    sh.sort(grid::CellRange::block(1, 1, 3, 3), {{1, true}});
    sh.clear(grid::CellRange::block(-1, -1, -1, -1), false);
    sh.unregisterFunction("Meddle");
    sh.registerFunction("Other", [](const std::vector<vb::Variant>&, const grid::CallContext&) { return vb::Variant(); });
    sh.setValue(3, 3, 9.0);
    return vb::Variant(7.0);
  });
  s.setFormula(2, 2, "Meddle()+A1*0");
  EXPECT_EQ(s.number(2, 2), 7);
  EXPECT_FALSE(s.computing());
  EXPECT_EQ(s.maxRows(), 3);
  EXPECT_EQ(s.formula(2, 2), "Meddle()+A1*0");
  EXPECT_TRUE(s.formula(1, 1).isEmpty());
  EXPECT_EQ(s.number(3, 3), 9);
  s.setText(1, 1, "5");  // still registered and computed again
  EXPECT_EQ(s.number(2, 2), 7);
  EXPECT_EQ(calls, 2);
}

// Texts grow no longer than spreadsheets allow: beyond it the cell is an error value, and
// doubling a text down 31 rows is quick.
TEST(FormulaEvaluation, TextResultsStopAtTheSpreadsheetLimit) {
  Sheet s;
  s.setSize(1, 32);
  s.setText(1, 1, "ab");
  for (int r = 2; r <= 32; ++r) s.setFormula(1, r, QStringLiteral("A%1&A%1").arg(r - 1));
  EXPECT_EQ(s.text(1, 14).size(), 16384);
  EXPECT_TRUE(s.isError(1, 15));  // 32,768 characters
  EXPECT_TRUE(s.isError(1, 32));
  s.registerFunction("Long", [](const std::vector<vb::Variant>&, const grid::CallContext&) {
    return vb::Variant(QString(grid::kMaxTextLength + 1, u'x'));
  });
  s.setFormula(1, 3, "Long()");
  EXPECT_TRUE(s.isError(1, 3));
}

// An error value put by a program reads as one and reaches the formulas that read it; a
// value put later clears it.
TEST_F(FormulaValues, ErrorPutIntoACellSpreadsLikeAComputedOne) {
  s.setText(2, 2, "7");
  s.setFormula(3, 2, "B2*2");
  s.setError(2, 2);
  EXPECT_TRUE(s.isError(2, 2));
  EXPECT_EQ(s.text(2, 2), "#ERR");
  EXPECT_TRUE(s.isError(3, 2));
  s.setText(2, 2, "4");
  EXPECT_FALSE(s.isError(3, 2));
  EXPECT_EQ(s.number(3, 2), 8);
}
