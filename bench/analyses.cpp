// Time of all four analyses of a full data set (25 variables x 400 observations, lag 40) into a
// report file, beside one plain summing pass over the same 10,000 values.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analyses.h"
#include "driver/column_memo.h"
#include "driver/context.h"
#include "driver/data_set.h"
#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/platform.h"
#include "platform/scripted_device.h"
#include "report/output_channel.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvanti::MAX_OBSERVATIONS;
using korvanti::MAX_VARIABLES;

// Deterministic data of several shapes: trends, cycles, noise and values in the millions.
void FillDataSet(korvanti::DataSet& data) {
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  data.VariableCount = MAX_VARIABLES;
  data.ObservationCount = MAX_OBSERVATIONS;
  for (int v = 1; v <= MAX_VARIABLES; ++v) {
    for (int k = 1; k <= MAX_OBSERVATIONS; ++k) {
      const double scale = v % 5 == 0 ? 1E6 : 100.0;
      (*data.ObservationValues)[v][k] = scale * (next() + (v % 3) * 0.01 * k) + (v % 7) * (k % 12);
      (*data.MissingFlags)[v][k] = false;
    }
  }
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const std::string report_path = argc > 1 ? argv[1] : "/tmp/korvanti_bench_report.txt";
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 20;

  korvanti::ScriptedDevice device;
  korvanti::Console console(device);
  korvanti::Platform platform = korvanti::MakeHostPlatform();
  korvanti::Context ctx(console, platform);
  korvanti::AllocateBlocks(ctx.data);
  FillDataSet(ctx.data);
  ctx.out.OutputToFile = true;
  ctx.out.OutputFileName = "c:\\tmp\\bench.txt";

  std::vector<double> set_times;
  for (int rep = 0; rep < repetitions; ++rep) {
    korvanti::HostFile file;
    if (const int error = file.Create(report_path); error != 0) {
      std::fprintf(stderr, "cannot create %s: error %d\n", report_path.c_str(), error);
      return 1;
    }
    ctx.out.ReportFile.Attach(std::move(file), false);
    device.lines.clear();
    // Every set starts with an empty memo, as a pass over new data does; within the set the
    // later analyses of a variable find what the first one worked out.
    ctx.data.Memo.reset(new korvanti::ColumnMemo);
    const auto start = Clock::now();
    for (int v = 1; v <= MAX_VARIABLES; ++v) {
      korvanti::DataSet& data = ctx.data;
      korvanti::ExtractColumn(data, v);
      korvanti::CompactColumn(data, data.ObservationCount);
      korvanti::ReportStandardMeasures(ctx);
      korvanti::ReportAutocorrelations(ctx, data.PresentCount, 40);
      korvanti::ReportRuns(ctx, data.PresentCount);
      korvanti::MakeSortedCopy(data, data.PresentCount);
      korvanti::ReportDistributionDiagram(ctx, data.PresentCount);
    }
    if (const int error = ctx.out.ReportFile.Close(); error != 0) {
      std::fprintf(stderr, "report close failed: error %d\n", error);
      return 1;
    }
    set_times.push_back(Seconds(Clock::now() - start));
  }

  // The plain pass: every value once, summed; repeated so that the clock can see it.
  const int passes = 20000;
  double sink = 0;
  const auto start = Clock::now();
  for (int p = 0; p < passes; ++p) {
    double sum = 0;
    for (int v = 1; v <= MAX_VARIABLES; ++v)
      for (int k = 1; k <= MAX_OBSERVATIONS; ++k) sum += (*ctx.data.ObservationValues)[v][k];
    sink += sum;
    asm volatile("" : "+m"(sink));  // keeps every pass
  }
  const double pass_time = Seconds(Clock::now() - start) / passes;

  std::sort(set_times.begin(), set_times.end());
  const double set_time = set_times[set_times.size() / 2];
  std::printf("four analyses of 25 x 400 (lag 40) into a report file: %.3f ms per full set "
              "(median of %d)\n",
              set_time * 1E3, repetitions);
  std::printf("plain summing pass over the same 10,000 values:       %.3f us per pass\n",
              pass_time * 1E6);
  std::printf("ratio: %.0f\n", set_time / pass_time);
  return sink == 0.5 ? 2 : 0;  // sink is used, so the passes cannot be dropped
}
