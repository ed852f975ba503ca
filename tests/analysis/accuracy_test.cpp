// Every figure the four analyses print for a few published series must agree, to the decimals
// it shows, with a reference computed here independently: in long double, deviations taken
// from the mean in a second pass, powers multiplied out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analyses.h"
#include "analysis/analysis_fixture.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using Long = long double;

// Items stay as text so that the reference can read them as long double while the data set gets
// doubles from the same characters.
struct Column {
  std::string name;
  std::vector<std::string> items;  // "#" for a missing value
};

// A data file of the fixture: "!" comment lines, a names row, then one observation per row.
std::vector<Column> ReadFixture(const std::string& file) {
  std::ifstream in(std::string(KORVANTI_SOURCE_DIR) + "/tests/analysis/data/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<Column> columns;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '!') continue;
    std::istringstream items(line);
    std::string item;
    // The first line that is neither empty nor a comment gives the names; after it each row adds
    // one item to every column. The columns therefore keep equal lengths, which Choose relies on
    // when it takes the observation count from the first one.
    if (columns.empty()) {
      while (items >> item) columns.push_back({item, {}});
      continue;
    }
    for (Column& column : columns) {
      items >> item;
      column.items.push_back(item);
    }
  }
  return columns;
}

// Keeps the order of the observations, since the autocorrelation and run references depend on
// which values are neighbours.
std::vector<Long> PresentValues(const Column& column) {
  std::vector<Long> values;
  for (const std::string& item : column.items)
    if (item != "#") values.push_back(std::strtold(item.c_str(), nullptr));
  return values;
}

// Checks that a printed figure is the reference rounded to the places it shows: half a unit
// of its last digit, plus a hair for the different order of the arithmetic.
void ExpectFigure(const std::string& text, Long reference, const std::string& what) {
  // The fields are right-aligned, so the blanks in front are cut off first; a field of blanks
  // only, or an empty one from Field, fails here.
  const std::size_t start = text.find_first_not_of(' ');
  ASSERT_NE(start, std::string::npos) << what;
  const std::string figure = text.substr(start);
  ASSERT_EQ(figure.find('*'), std::string::npos) << what << ": " << figure;
  ASSERT_NE(figure, "overflow") << what;
  const Long printed = std::strtold(figure.c_str(), nullptr);
  const std::size_t point = figure.find('.');
  const std::size_t e = figure.find('E');
  // The unit is the place value of the last printed digit. For 12.3400 the point is at 2 and the
  // length 7, giving 10^-4; for 1.2346E+05 four decimals and exponent 5 give 10^1. A figure
  // without a point keeps unit 1.
  Long unit = 1;
  if (e != std::string::npos) {
    const int exponent = std::atoi(figure.c_str() + e + 1);
    unit = std::pow(10.0L, exponent - static_cast<int>(e - point - 1));
  } else if (point != std::string::npos) {
    unit = std::pow(10.0L, -static_cast<int>(figure.size() - point - 1));
  }
  // FormatReal holds a value to twelve significant digits before rounding it to the shown places,
  // which can move it by up to 5E-12 of its size; the relative part covers that. The absolute part
  // serves references near zero, where the relative one vanishes.
  const Long slack = 1E-11L * std::fabs(reference) + 1E-13L;
  EXPECT_LE(std::fabs(printed - reference), unit / 2 + slack)
      << what << ": printed " << figure << ", reference " << static_cast<double>(reference);
}

// The field of a labelled result line: what follows "= ".
std::string Field(const std::string& line) {
  const std::size_t eq = line.find("= ");
  EXPECT_NE(eq, std::string::npos) << line;
  return eq == std::string::npos ? std::string() : line.substr(eq + 2);
}

// The mean, and the plain sums of the second, third and fourth powers of the deviations; the
// callers do the dividing.
struct Moments {
  Long mean = 0, s2 = 0, s3 = 0, s4 = 0;
};

// The mean must be complete before the second loop takes deviations from it. An empty series would
// divide by zero.
Moments TwoPass(const std::vector<Long>& x) {
  Moments m;
  for (const Long v : x) m.mean += v;
  m.mean /= static_cast<Long>(x.size());
  for (const Long v : x) {
    const Long d = v - m.mean;
    m.s2 += d * d;
    m.s3 += d * d * d;
    m.s4 += d * d * d * d;
  }
  return m;
}

// The parameter is the name of a data file. Each Check method writes one report from the data set
// that Choose has loaded and compares its lines with figures worked out from the values Choose
// returned.
class Accuracy : public test::AnalysisTest, public testing::WithParamInterface<const char*> {
 protected:
  // Loads the file into the data set and lets the caller's column operations drop the
  // missing values of variable `v`.
  std::vector<Long> Choose(const std::vector<Column>& columns, int v) {
    // A report in a file: the long tables run without screen pauses.
    t.ctx.out.OutputToFile = true;
    t.ctx.out.OutputFileName = "c:\\report.txt";
    DataSet& data = t.ctx.data;
    data.VariableCount = static_cast<int>(columns.size());
    data.ObservationCount = static_cast<int>(columns[0].items.size());
    // Variables and observations count from 1 in the data set but from 0 in the columns. A missing
    // item is stored as 0 and told apart by its flag alone.
    for (int c = 1; c <= data.VariableCount; ++c) {
      const Column& column = columns[static_cast<std::size_t>(c - 1)];
      for (int k = 1; k <= data.ObservationCount; ++k) {
        const std::string& item = column.items[static_cast<std::size_t>(k - 1)];
        (*data.MissingFlags)[c][k] = item == "#";
        (*data.ObservationValues)[c][k] = item == "#" ? 0 : std::strtod(item.c_str(), nullptr);
      }
    }
    ExtractColumn(data, v);
    CompactColumn(data, data.ObservationCount);
    MakeSortedCopy(data, data.PresentCount);
    return PresentValues(columns[static_cast<std::size_t>(v - 1)]);
  }

  void CheckStandardMeasures(const std::vector<Long>& x) {
    const auto n = static_cast<Long>(x.size());
    ReportStandardMeasures(t.ctx);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 13u);
    const Moments m = TwoPass(x);
    std::vector<Long> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    // With 5 values h is 2, the middle one; with 4 it is also 2, and the median is the mean of
    // sorted[1] and sorted[2].
    const std::size_t h = x.size() / 2;
    const Long median = x.size() % 2 ? sorted[h] : (sorted[h - 1] + sorted[h]) / 2;
    const Long var = m.s2 / (n - 1);
    const Long sd = std::sqrt(var);
    EXPECT_EQ(std::atoi(Field(lines[0]).c_str()), static_cast<int>(x.size()));
    // In the order of the printed lines after the count. The variance divides by n - 1, but the
    // third and fourth moments divide by n and are then scaled by powers of that same variance. As
    // n is a long double, 6 / n and 24 / n keep their fractions.
    const Long expected[] = {sorted.front(),
                             sorted.back(),
                             sorted.back() - sorted.front(),
                             m.mean,
                             median,
                             sd,
                             var,
                             sd / m.mean,
                             (m.s3 / n) / (var * sd),
                             std::sqrt(6 / n),
                             (m.s4 / n) / (var * var) - 3,
                             std::sqrt(24 / n)};
    for (std::size_t i = 0; i < 12; ++i) ExpectFigure(Field(lines[i + 1]), expected[i], lines[i + 1]);
  }

  void CheckAutocorrelations(const std::vector<Long>& x, int lag) {
    const int n = static_cast<int>(x.size());
    ReportAutocorrelations(t.ctx, n, lag);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(lag + 1));
    const Moments m = TwoPass(x);
    Long bartlett = 1;
    Long ljung_box = 0;
    for (int k = 1; k <= lag; ++k) {
      Long sum = 0;
      for (int i = 0; i + k < n; ++i)
        sum += (x[static_cast<std::size_t>(i + k)] - m.mean) * (x[static_cast<std::size_t>(i)] - m.mean);
      const Long r = sum / m.s2;
      // The standard error at lag k uses only the correlations of shorter lags, so bartlett grows
      // after the row is checked. With n = 100 the first error is 0.1; if r is then 0.5, bartlett
      // becomes 1.5 and the second is about 0.122. The Ljung-Box sum, by contrast, already
      // includes lag k.
      const Long se = std::sqrt(bartlett / n);
      ljung_box += r * r / (n - k);
      const std::string& row = lines[static_cast<std::size_t>(k)];
      // A lag of 4 characters and four figures of 12 stand without separators, so the row is cut
      // by position and its length must be exact.
      ASSERT_EQ(row.size(), 52u) << row;
      EXPECT_EQ(std::atoi(row.substr(0, 4).c_str()), k);
      ExpectFigure(row.substr(4, 12), r, row + " r");
      ExpectFigure(row.substr(16, 12), se, row + " se");
      ExpectFigure(row.substr(28, 12), r / se, row + " t");
      ExpectFigure(row.substr(40, 12), static_cast<Long>(n) * (n + 2) * ljung_box, row + " Q");
      bartlett += 2 * r * r;
    }
  }

  void CheckRuns(const std::vector<Long>& x) {
    const int n = static_cast<int>(x.size());
    ReportRuns(t.ctx, n);
    const auto lines = ReportLines();
    // Thirty symbols go on a line, rounded up: 100 values give 99 symbols and (99 + 29) / 30 = 4
    // lines. Four labelled lines follow.
    const std::size_t symbol_lines = static_cast<std::size_t>((n - 1 + 29) / 30);
    ASSERT_EQ(lines.size(), symbol_lines + 4);
    std::string symbols;
    for (std::size_t i = 0; i < symbol_lines; ++i) symbols += lines[i];
    Long counts[3] = {0, 0, 0};
    int runs = 0;
    // Zero equals none of the three symbols, so the first difference always starts a run.
    char previous = 0;
    for (int i = 1; i < n; ++i) {
      const Long d = x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)];
      const char symbol = d > 0 ? '+' : (d < 0 ? '-' : '0');
      counts[d > 0 ? 2 : (d < 0 ? 0 : 1)] += 1;
      if (symbol != previous) ++runs;
      previous = symbol;
      EXPECT_EQ(symbols.substr(static_cast<std::size_t>(2 * (i - 1)), 2), (std::string{symbol, ' '}));
    }
    const Long t = n - 1;
    Long sum2 = 0;
    Long sum3 = 0;
    for (const Long c : counts) {
      sum2 += c * c;
      sum3 += c * c * c;
    }
    // Mean and variance of the number of runs when the symbols are shuffled at random. With 3 plus
    // and 3 minus signs t is 6, sum2 18 and sum3 54, so the mean is 24 / 6 = 4 and the variance
    // 216 / 180 = 1.2.
    const Long expected = (t * (t + 1) - sum2) / t;
    const Long variance = (sum2 * (sum2 + t * (t + 1)) - 2 * t * sum3 - t * t * t) / (t * t * (t - 1));
    EXPECT_EQ(std::atoi(Field(lines[symbol_lines]).c_str()), runs);
    ExpectFigure(Field(lines[symbol_lines + 1]), expected, "E");
    // One kind of symbol only (a steadily growing series): the variance vanishes, so the
    // K-value cannot be formed.
    if (variance < 1E-12L) {
      const std::string sd_field = Field(lines[symbol_lines + 2]);
      EXPECT_TRUE(sd_field == "       0.0000" || sd_field == "     overflow") << sd_field;
      EXPECT_EQ(Field(lines[symbol_lines + 3]), "     overflow");
      return;
    }
    const Long sd = std::sqrt(variance);
    ExpectFigure(Field(lines[symbol_lines + 2]), sd, "SD");
    // The half is the continuity correction, added whichever side of the mean the count lies on.
    ExpectFigure(Field(lines[symbol_lines + 3]), (runs - expected + 0.5L) / sd, "K");
  }

  void CheckDiagram(const std::vector<Long>& x) {
    const int n = static_cast<int>(x.size());
    ReportDistributionDiagram(t.ctx, n);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 17u);
    const Long lo = *std::min_element(x.begin(), x.end());
    const Long hi = *std::max_element(x.begin(), x.end());
    // The range is the divisor when values are placed in columns, so it must not vanish.
    ASSERT_GE(hi - lo, 0.05L);
    int counts[64] = {};
    // The lowest value lands in column 9 and the highest in 63, counted from 1; a value halfway
    // lands in 36.
    for (const Long v : x) ++counts[static_cast<int>(std::round(54 * (v - lo) / (hi - lo) + 9))];
    for (int c = 9; c <= 63; ++c) {
      int stars = 0;
      for (std::size_t row = 0; row < 16; ++row) stars += lines[row][static_cast<std::size_t>(c - 1)] == '*';
      // A column has 16 rows. Sixteen values fill it with stars; with 20 the top row shows a point
      // above 15 stars.
      const bool point = lines[0][static_cast<std::size_t>(c - 1)] == '.';
      EXPECT_EQ(point, counts[c] > 16) << "column " << c;
      EXPECT_EQ(stars, std::min(counts[c], point ? 15 : 16)) << "column " << c;
    }
    const std::string& scale = lines[16];
    ExpectFigure(scale.substr(0, 12), lo, "scale low");
    ExpectFigure(scale.substr(27, 12), (lo + hi) / 2, "scale middle");
    ExpectFigure(scale.substr(54, 12), hi, "scale high");
  }
};

TEST_P(Accuracy, EveryPrintedFigureMatchesTheReference) {
  const std::vector<Column> columns = ReadFixture(GetParam());
  ASSERT_GE(columns.size(), 2u);
  // Variable 1 is not analysed. An ASSERT that fails inside a Check method leaves only that
  // method, so the remaining checks still run, and the trace names the column.
  for (int v = 2; v <= static_cast<int>(columns.size()); ++v) {
    SCOPED_TRACE(columns[static_cast<std::size_t>(v - 1)].name);
    std::vector<Long> x = Choose(columns, v);
    ASSERT_EQ(t.ctx.data.PresentCount, static_cast<int>(x.size()));
    CheckStandardMeasures(x);
    // Each check starts from a fresh fixture, so the data must be loaded again after every SetUp.
    SetUp();
    x = Choose(columns, v);
    // At most 40 lags, and at least two fewer than the values present, so the Ljung-Box divisor n
    // - k stays at 2 or more.
    CheckAutocorrelations(x, std::min(40, t.ctx.data.PresentCount - 2));
    SetUp();
    x = Choose(columns, v);
    CheckRuns(x);
    SetUp();
    x = Choose(columns, v);
    CheckDiagram(x);
    SetUp();
  }
}

INSTANTIATE_TEST_SUITE_P(PublishedSeries, Accuracy,
                         testing::Values("nile_huron.dat", "census.dat", "sunspots.dat"));

}  // namespace
}  // namespace korvanti
