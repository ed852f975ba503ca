// Data files of any bytes through the whole reading path: the names row, the observations, the
// complete-observation test and the sorted columns of every variable. The first byte chooses echo.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "console/text.h"
#include "driver/context.h"
#include "driver/data_set.h"
#include "input/data_input.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_stop.h"
#include "platform/scripted_device.h"

namespace {

using namespace korvanti;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

struct Harness {
  Harness() {
    // In memory where the host has it: the file is written anew for every input.
    char pattern[] = "/dev/shm/korvanti_row_fuzz_XXXXXX";
    char fallback[] = "/tmp/korvanti_row_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) made = mkdtemp(fallback);
    Require(made != nullptr);
    root = made;
    platform.drive = Drive(root);
    platform.now = [] { return LocalTime{}; };
    platform.available_memory = [] { return std::int64_t{1} << 30; };
    AllocateBlocks(ctx.data);
    ctx.InputFileName = "c:\\fuzz.dat";
    // A one-row window: the console text is not what is checked, and scrolling it is cheap.
    // The rows need not be kept either.
    console.SetWindow(1, 1, kScreenWidth, 1);
    console.Screen().on_row_left = nullptr;
  }
  ~Harness() {
    ctx.DataFileStream.Close();
    ::unlink((root + "/FUZZ.DAT").c_str());
    ::rmdir(root.c_str());
  }
  std::string root;
  ScriptedDevice device;
  Console console{device};
  Platform platform;
  Context ctx{console, platform};
};

void CheckNames(const DataSet& data) {
  Require(data.VariableCount >= 1 && data.VariableCount <= MAX_VARIABLES);
  for (int i = 1; i <= data.VariableCount; ++i) {
    const std::string& name = (*data.VariableNames)[i];
    Require(!name.empty() && name.size() <= static_cast<std::size_t>(MAX_NAME_LENGTH));
    Require(name != "END" && name != "LOPPU" && name != "N");
    Require(!name.starts_with("REGRESSED") && !name.starts_with("RESIDUAL"));
    Require(ToUpperCase(name) == name);
    for (int j = 1; j < i; ++j) Require((*data.VariableNames)[j] != name);
  }
}

void CheckColumns(DataSet& data) {
  for (int v = 1; v <= data.VariableCount; ++v) {
    ExtractColumn(data, v);
    CompactColumn(data, data.ObservationCount);
    Require(data.PresentCount >= 0 && data.PresentCount <= data.ObservationCount);
    MakeSortedCopy(data, data.PresentCount);
    for (int k = 2; k <= data.PresentCount; ++k)
      Require((*data.SortedValues)[k - 1] <= (*data.SortedValues)[k]);
    for (int k = 1; k <= data.PresentCount; ++k) {
      const Real value = (*data.PresentValues)[k];
      Require(value == value && value < 1e38 && value > -1e38);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  Context& ctx = harness.ctx;
  const bool echo = (bytes[0] & 1) != 0;
  {
    std::ofstream file(harness.root + "/FUZZ.DAT", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes + 1), static_cast<std::streamsize>(size - 1));
  }
  const auto host_path = harness.platform.drive.HostPathForRead(ctx.InputFileName);
  Require(host_path.has_value());
  Require(ctx.DataFileStream.Open(*host_path) == 0);
  try {
    bool failed = false;
    ReadVariableNames(ctx, true, echo, failed);
    if (!failed) {
      CheckNames(ctx.data);
      ReadObservations(ctx, true, echo, failed);
      Require(ctx.data.ObservationCount >= 0 && ctx.data.ObservationCount <= OBSERVATION_SLOTS);
      if (!failed) {
        Require(ctx.data.ObservationCount <= MAX_OBSERVATIONS);
        bool enough = false;
        CheckCompleteObservations(ctx, enough);
        CheckColumns(ctx.data);
      }
    }
  } catch (const ProgramStop&) {
    __builtin_trap();  // reading a regular file never stops the program
  }
  Require(ctx.PageTitle.size() <= 255);
  Require(ctx.DataFileStream.Close() == 0);
  return 0;
}
