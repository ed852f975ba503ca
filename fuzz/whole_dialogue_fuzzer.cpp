// The whole program driven by any key stream: start-up, every question, the data reading, the
// output dialogue and the four analysis loops, on the screen model, until the program stops or
// the keys run out. The first byte chooses the data file and the command line; the rest are keys.
// The drive is rooted in a temporary folder and every device name points into it or at
// /dev/null, so no input can write outside that folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/context.h"
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_stop.h"
#include "platform/scripted_device.h"

namespace {

using namespace korvanti;
namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Data files that lead the dialogue down different paths: a clean file, one with a title,
// comments, missing values and continuations, one refused on its second row, and one with too
// few complete observations.
const char* const kDataFiles[] = {
    "x y z\r\n1 2 3\r\n4 5 1\r\n2 8 7\r\n9 1 4\r\n3 3 3\r\n6 2 9\r\nEND\r\n",
    "!! Fuzz title\r\n! comment\r\na, b\r\n1.5 #\r\n2 3 ! note\r\n4 &\r\n5\r\n7 1\r\n-2 6\r\n",
    "p q\r\n1 2\r\n3 x4\r\n5 6\r\n",
    "u v\r\n1 #\r\n# 2\r\n3 4\r\n5 6\r\n",
};

struct Folder {
  Folder() {
    char pattern[] = "/dev/shm/korvanti_dialogue_fuzz_XXXXXX";
    char fallback[] = "/tmp/korvanti_dialogue_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern);
    root = made != nullptr ? made : mkdtemp(fallback);
    Require(!root.empty());
    // The host's current directory lies outside the root, so it reads C:\ and relative names
    // land in the root.
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // The folder as every run starts: the data file, an existing report file and a subfolder.
  void Reset(const char* data) {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored))
      fs::remove_all(entry.path(), ignored);
    Write(root + "/data.dat", data);
    Write(root + "/old.txt", "old report\r\n");
    fs::create_directory(root + "/sub", ignored);
    Write(root + "/sub/more.dat", "a\r\n1\r\n2\r\n3\r\n");
  }

  static void Write(const std::string& path, const char* text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    Require(file.good());
  }

  std::string root;
};

Platform MakePlatform(const std::string& root) {
  Platform platform;
  platform.now = [] {
    LocalTime t;
    t.year = 1995;
    t.month = 3;
    t.day = 7;
    t.weekday = 2;
    t.hour = 9;
    t.minute = 5;
    t.second = 3;
    return t;
  };
  platform.available_memory = [] { return std::int64_t{1} << 30; };
  platform.drive = Drive(root);
  // Every device into the folder: the printers and serial ports are files there (LPT2 a missing
  // one, so that the printer is not ready), NUL stays the null device.
  for (const char* name : {"PRN", "LPT1", "LPT3", "LPT4", "AUX", "COM1", "COM2", "COM3", "COM4"})
    platform.drive.MapDevice(name, root + "/device_" + name);
  platform.drive.MapDevice("LPT2", root + "/missing/lpt2");
  platform.drive.MapDevice("NUL", "/dev/null");
  platform.drive.FixSpace(DriveSpace{1 << 20, 1 << 24});
  return platform;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Folder folder;
  if (size == 0) return 0;
  const std::uint8_t choice = bytes[0];
  folder.Reset(kDataFiles[choice % 4]);

  std::vector<std::string> parameters;
  if ((choice & 4) != 0) parameters = {"/idata.dat", "/oreport.txt"};
  if ((choice & 8) != 0) parameters.push_back("/c3");

  ScriptedDevice device;
  device.flush_discards = (choice & 16) != 0;
  for (std::size_t i = 1; i < size; ++i) device.Key(bytes[i]);
  Console console{device};
  Platform platform = MakePlatform(folder.root);
  Context ctx{console, platform};

  bool stopped = false;
  int status = 0;
  try {
    RunDriver(ctx, parameters);
  } catch (const ProgramStop& stop) {
    stopped = true;
    status = stop.status;
  }
  // WHOLE_DIALOGUE_SHOW=1 prints the session, to check what a seed or a reproducer does.
  if (std::getenv("WHOLE_DIALOGUE_SHOW") != nullptr) {
    for (const std::string& line : device.lines) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "[status %d%s]\n", status, stopped ? "" : ", returned");
  }
  // Every end is the normal end, a stop the program reports with status 0, the keys running out,
  // or a failure whose "I/O ERROR <n>" line names the status.
  if (stopped && status != 0 && status != kEndOfInputStatus) {
    const std::string reported = "I/O ERROR " + std::to_string(status) + " ";
    bool found = false;
    for (const std::string& line : device.lines) found = found || line.starts_with(reported);
    Require(found);
  }
  return 0;
}
