// File-name rules, device names, existence, sizes and the printer probe.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <chrono>

#include "files/temp_drive.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::TempDrive;
using test::TestContext;

// Only the part after the last backslash or drive colon is measured, so a long directory passes.
// The extension starts at the last point, which lets "abc.de.txt" through although DosNameOf
// refuses names with two points. "nul" passes as well: whether a device is acceptable is left to
// the caller.
TEST(ValidateFileName, ReportsTheFirstFault) {
  struct Case {
    std::string name;
    const char* message;  // nullptr when accepted
  } cases[] = {
      {"", "NO FILENAME"},
      {"c:\\data\\", "NO FILENAME"},
      {"a:", "NO FILENAME"},
      {"my file.dat", "CHARACTER   NOT ALLOWED IN FILENAME my file.dat"},
      {"*.dat", "CHARACTER * NOT ALLOWED IN FILENAME *.dat"},
      {"a?.dat", "CHARACTER ? NOT ALLOWED IN FILENAME a?.dat"},
      {"c:/x", "CHARACTER / NOT ALLOWED IN FILENAME c:/x"},
      {"a\"b", "CHARACTER \" NOT ALLOWED IN FILENAME a\"b"},
      {"x|y", "CHARACTER | NOT ALLOWED IN FILENAME x|y"},
      {"a\xff", "CHARACTER \xff NOT ALLOWED IN FILENAME a\xff"},
      {"report.text", "EXTENSION MUST NOT EXCEED THREE CHARACTERS"},
      {".profile", "EXTENSION MUST NOT EXCEED THREE CHARACTERS"},
      {"verylongname.txt", "FILENAME verylongname.txt TOO LONG"},
      {"verylongname", "FILENAME verylongname TOO LONG"},
      {"c:\\x\\123456789", "FILENAME c:\\x\\123456789 TOO LONG"},
      {".", "FILENAME . ILLEGAL"},
      {"..", "FILENAME .. ILLEGAL"},
      {"Clock$", "FILENAME Clock$ ILLEGAL"},
      {"c:\\verylongdirectory\\a.txt", nullptr},
      {"a:b.c", nullptr},
      {"abc.de.txt", nullptr},
      {"12345678.123", nullptr},
      {"dir.ext\\name", nullptr},  // the point in the directory is not the extension's
      {"c:\\\x8e\x99{}~!#$\\%&'()-@_\\`.dat", nullptr},
      {"nul", nullptr},
      {"c:\\clock$", nullptr},
  };
  for (const auto& c : cases) {
    // A fresh context for each name keeps an earlier message out of the line count below.
    TestContext t;
    bool ok = false;
    ValidateFileName(t.ctx, c.name, ok);
    EXPECT_EQ(ok, c.message == nullptr) << c.name;
    if (c.message) {
      ASSERT_EQ(t.device.lines.size(), 1u) << c.name;
      // The message quotes the name as typed, directory and letter case included.
      EXPECT_EQ(t.device.lines[0], c.message);
    } else {
      EXPECT_TRUE(t.device.lines.empty()) << c.name;
      EXPECT_EQ(t.Row(1), "") << c.name;
    }
  }
}

// These checks take the text as a whole, unlike Drive::NamesDevice, which looks only at the last
// path part and ignores its extension. "nul.txt" is therefore no device here, although opening it
// through the drive reaches one.
TEST(DeviceNames, WholeNamesOnly) {
  for (const char* name : {"lpt1", "Aux", "clock$", "CON", "nul", "COM4", "prn", "LpT3"})
    EXPECT_TRUE(IsDeviceName(name)) << name;
  for (const char* name : {"lpt1:", "c:\\nul", "COM5", "lpt", "nul.txt", " con", ""})
    EXPECT_FALSE(IsDeviceName(name)) << name;
  for (const char* name : {"prn", "LPT1", "lpt2", "Lpt3", "LPT4"})
    EXPECT_TRUE(IsPrinterName(name)) << name;
  for (const char* name : {"lpt5", "lpt1:", "con", "aux", "nul"})
    EXPECT_FALSE(IsPrinterName(name)) << name;
  for (const char* name : {"con", "CON", "Con"}) EXPECT_TRUE(IsConsoleName(name)) << name;
  for (const char* name : {"con:", " con", "con ", "c:\\con"})
    EXPECT_FALSE(IsConsoleName(name)) << name;
}

TEST(ToLowerCase, OnlyPlainLettersChange) {
  EXPECT_EQ(ToLowerCase("C:\\DATA\\Sales.DAT"), "c:\\data\\sales.dat");
  // The plain characters are the direct neighbours of A, Z, a and z, so a range check that is off
  // by one would change one of them. The first three bytes are CP437 national capitals, which must
  // stay as they are.
  EXPECT_EQ(ToLowerCase("\x8e\x8f\x99@[`{"), "\x8e\x8f\x99@[`{");
}

TEST(FileExistsAndSize, FilesDevicesAndMissingNames) {
  TempDrive temp;
  TestContext t;
  // The functions under test find files through the context's platform, so the temporary drive has
  // to be installed there first.
  t.platform.drive = temp.MakeDrive();
  temp.WriteFile("work/Three.Lines", "");
  {
    // Written the way the report writes: three lines "ab", each ending in CR LF.
    HostFile file;
    ASSERT_EQ(t.platform.drive.Create("three.txt", file), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(file.Write("ab\r\n", 4), 0);
    ASSERT_EQ(file.Close(), 0);
  }
  temp.MakeDirectory("work/sub");
  EXPECT_EQ(FileSizeOf(t.ctx, "three.txt"), 12);
  EXPECT_EQ(FileSizeOf(t.ctx, "C:\\WORK\\THREE.TXT"), 12);
  EXPECT_TRUE(FileExists(t.ctx, "c:\\work\\three.txt"));
  EXPECT_FALSE(FileExists(t.ctx, "missing.txt"));
  EXPECT_EQ(FileSizeOf(t.ctx, "missing.txt"), -1);
  EXPECT_FALSE(FileExists(t.ctx, "sub"));
  // Devices count as existing with size 0 even when the host has no such port, and even for "con"
  // and "clock$", which map to nothing.
  for (const char* device : {"nul", "con", "prn", "lpt4", "aux", "com3", "clock$"}) {
    EXPECT_TRUE(FileExists(t.ctx, device)) << device;
    EXPECT_EQ(FileSizeOf(t.ctx, device), 0) << device;
  }
  EXPECT_EQ(FullPath(t.ctx, "three.txt"), "C:\\WORK\\THREE.TXT");
}

TEST(PrinterReady, ProbesOnlyPrinters) {
  TempDrive temp;
  TestContext t;
  t.platform.drive = temp.MakeDrive();
  // Names that are no printer pass without a test, even where nothing could be written.
  for (const char* name : {"nul", "con", "report.txt", "com1"})
    EXPECT_TRUE(PrinterReady(t.ctx, name)) << name;

  // Pointing the printer names elsewhere keeps the probe away from a real printer on the machine
  // that runs the test.
  t.platform.drive.MapDevice("LPT1", (temp.Root() / "no-printer").string());
  t.platform.drive.MapDevice("PRN", (temp.Root() / "no-printer").string());
  t.platform.drive.MapDevice("LPT2", "/dev/null");
  t.platform.drive.MapDevice("LPT3", "/dev/full");
  // Four probes together must finish within a second, so a probe that waits or retries on a dead
  // printer fails here. The steady clock is not disturbed when the system time is set.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(PrinterReady(t.ctx, "lpt1"));  // missing device
  EXPECT_FALSE(PrinterReady(t.ctx, "PRN"));
  EXPECT_TRUE(PrinterReady(t.ctx, "LPT2"));   // takes every write
  EXPECT_FALSE(PrinterReady(t.ctx, "lpt3"));  // refuses the writes
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  // Probing must not create the missing path as a file, since the next probe would then find
  // something writable.
  EXPECT_FALSE(std::filesystem::exists(temp.Root() / "no-printer"));
  // The probe only answers yes or no; telling the user is up to the caller.
  EXPECT_TRUE(t.device.lines.empty());
}

}  // namespace
}  // namespace korvanti
