// The drive model: DOS names expanded, looked up without regard to case, created, searched.
#include "platform/drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/temp_drive.h"

namespace korvanti {
namespace {

using test::TempDrive;

// Reads a file straight from the host, past the drive model, so a test can check what really
// landed on disk. Binary mode keeps every byte as written, and a file that cannot be opened gives
// an empty string.
std::string ReadHost(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DriveFullPath, ExpandsAsTheOldPlatformDid) {
  TempDrive temp;
  // TempDrive has already moved the process into its "work" folder, which is why the drive starts
  // there. CurrentDirectory keeps the host's small letters, while FullPath answers in capitals.
  const Drive drive = temp.MakeDrive();
  ASSERT_EQ(drive.CurrentDirectory(), "C:\\work");
  struct Case {
    const char* name;
    const char* full;
  } cases[] = {
      {"sales.dat", "C:\\WORK\\SALES.DAT"},
      {"data\\sales.dat", "C:\\WORK\\DATA\\SALES.DAT"},
      {"\\sales.dat", "C:\\SALES.DAT"},
      {"c:sales.dat", "C:\\WORK\\SALES.DAT"},
      {"C:\\Data\\Sales.Dat", "C:\\DATA\\SALES.DAT"},
      {"..\\x.txt", "C:\\X.TXT"},
      {"..\\..\\..\\x.txt", "C:\\X.TXT"},  // ".." stops at the root
      {".\\a\\.\\b\\..\\c", "C:\\WORK\\A\\C"},
      {"c:\\data\\", "C:\\DATA\\"},
      {"", "C:\\WORK\\"},
      {"c:", "C:\\WORK\\"},
      {".", "C:\\WORK\\"},
      {"..", "C:\\"},
      {"\\", "C:\\"},
      {"c:/data/x", "C:\\DATA\\X"},
      {"a:b.c", "A:\\B.C"},  // other drives stand at their root
      {"d:\\x\\..\\y", "D:\\Y"},
      {"*.dat", "C:\\WORK\\*.DAT"},
  };
  // Expansion works on the text alone: no "data" folder exists here, yet names below it expand. In
  // ".\a\.\b\..\c" the single points vanish and ".." takes back "b", leaving C:\WORK\A\C. A name
  // that ends at a directory keeps or gains the closing backslash, so a caller can append a file
  // name to it.
  for (const auto& c : cases) EXPECT_EQ(drive.FullPath(c.name), c.full) << c.name;
}

TEST(DriveFullPath, CurrentDirectoryOutsideTheRootIsTheRoot) {
  TempDrive temp;
  const Drive drive((temp.Root() / "work" / "elsewhere").string());
  EXPECT_EQ(drive.CurrentDirectory(), "C:\\");
  EXPECT_EQ(drive.FullPath("x"), "C:\\X");
  const Drive host_root("/");
  // With the host's "/" as root, every host directory lies on the drive. The temporary folder gets
  // a new name in each run, so the expected text is built from the working directory, with "/"
  // turned into a backslash.
  EXPECT_EQ(host_root.CurrentDirectory(),
            "C:" + [] {
              std::string p = std::filesystem::current_path().string();
              for (char& c : p) c = c == '/' ? '\\' : c;
              return p;
            }());
}

// Needs a host file system that tells letter case apart. Otherwise data.txt and DATA.TXT would be
// one file and the second write would replace the first.
TEST(DriveLookup, FindsExistingEntriesInAnyLetterCase) {
  TempDrive temp;
  temp.WriteFile("home/Ann/Sales.DAT", "ann");
  temp.WriteFile("work/data.txt", "lower");
  temp.WriteFile("work/DATA.TXT", "upper");
  temp.WriteFile("work/Mixed.Txt", "mixed");
  const Drive drive = temp.MakeDrive();
  const auto root = temp.Root();
  // The answer carries the spelling found on the host, in the directories as well as in the file
  // name: "ann" leads to "Ann".
  EXPECT_EQ(drive.HostPathForRead("c:\\home\\ann\\sales.dat"), (root / "home/Ann/Sales.DAT").string());
  // The exact spelling wins; otherwise the first match in name order.
  EXPECT_EQ(drive.HostPathForRead("DATA.TXT"), (root / "work/DATA.TXT").string());
  EXPECT_EQ(drive.HostPathForRead("data.txt"), (root / "work/data.txt").string());
  // Neither file has this exact spelling, so name order decides. Capitals have lower codes than
  // small letters, which puts DATA.TXT first.
  EXPECT_EQ(drive.HostPathForRead("Data.Txt"), (root / "work/DATA.TXT").string());
  EXPECT_EQ(drive.HostPathForRead("MIXED.TXT"), (root / "work/Mixed.Txt").string());
  EXPECT_EQ(drive.HostPathForRead("missing.txt"), std::nullopt);
  // The host name is UTF-8, whereas callers pass CP437, where small and capital a with ring are
  // the single bytes 0x86 and 0x8f. Both must be converted and matched without regard to case to
  // reach this file.
  temp.WriteFile("work/M\xc3\xa5l.txt", "national");
  EXPECT_EQ(drive.HostPathForRead("M\x86L.TXT"), (root / "work/M\xc3\xa5l.txt").string());
  EXPECT_EQ(drive.HostPathForRead("M\x8fL.TXT"), (root / "work/M\xc3\xa5l.txt").string());
  EXPECT_EQ(drive.HostPathForRead("a:\\work\\data.txt"), std::nullopt);
  EXPECT_EQ(drive.HostPathForRead("data.txt\\x"), std::nullopt);  // a file is no directory

  HostFile file;
  // Drive and file calls hand back 0 for success and an error number otherwise.
  ASSERT_EQ(drive.OpenRead("C:\\HOME\\ANN\\SALES.DAT", file), 0);
  char buffer[8];
  std::size_t got = 0;
  // Eight bytes are asked for and three exist. A short read is still a success, so the length has
  // to be taken from "got" and the buffer has no closing zero.
  ASSERT_EQ(file.Read(buffer, sizeof buffer, got), 0);
  EXPECT_EQ(std::string(buffer, got), "ann");
  EXPECT_NE(drive.OpenRead("nothere.dat", file), 0);
  EXPECT_NE(drive.OpenRead("b:\\sales.dat", file), 0);
}

TEST(DriveCreate, KeepsTheGivenNameUnlessAMatchExists) {
  TempDrive temp;
  temp.WriteFile("work/Report.Txt", "old contents");
  temp.MakeDirectory("Out");
  const Drive drive = temp.MakeDrive();
  HostFile file;
  // An existing file is emptied and reused under its host spelling. Three bytes replace twelve, so
  // any remnant of "old contents" would show in the comparison.
  ASSERT_EQ(drive.Create("c:\\work\\report.txt", file), 0);
  ASSERT_EQ(file.Write("new", 3), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(ReadHost(temp.Root() / "work/Report.Txt"), "new");
  // A second file differing only in case would make later lookups depend on the spelling used.
  EXPECT_FALSE(std::filesystem::exists(temp.Root() / "work/report.txt"));

  // The directory is matched without regard to case, but the new file has no match and keeps its
  // capitals and small letters as given.
  ASSERT_EQ(drive.Create("c:\\out\\New.Lst", file), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_TRUE(std::filesystem::exists(temp.Root() / "Out/New.Lst"));

  // Create makes files, not directories, so a missing folder is an error. So are a drive other
  // than C: and a path that ends before any file name.
  EXPECT_NE(drive.Create("c:\\nodir\\x.txt", file), 0);
  EXPECT_NE(drive.Create("a:\\x.txt", file), 0);
  EXPECT_NE(drive.Create("c:\\out\\", file), 0);
}

// Port numbers start at 1 on the DOS side and at 0 on the host, so lpt4 becomes /dev/lp3 and com4
// becomes /dev/ttyS3. No value has two meanings: "con" and "clock$" are reserved but have no host
// device, while "com5" and "sales" are not reserved at all.
TEST(DriveDevices, ReservedNamesMapToHostDevices) {
  const Drive drive;
  struct Case {
    const char* name;
    std::optional<std::string> host;
  } cases[] = {
      {"nul", "/dev/null"},     {"PRN", "/dev/lp0"},      {"lpt1", "/dev/lp0"},
      {"Lpt4", "/dev/lp3"},     {"aux", "/dev/ttyS0"},    {"COM1", "/dev/ttyS0"},
      {"com4", "/dev/ttyS3"},   {"con", std::nullopt},    {"clock$", std::nullopt},
      {"com5", std::nullopt},   {"sales", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(drive.DeviceHostPath(c.name), c.host) << c.name;

  // As on the old platform, a device name counts in any directory and with any extension.
  for (const char* name : {"nul", "NUL", "c:\\data\\nul.txt", "c:nul", "con", "Clock$"})
    EXPECT_TRUE(Drive::NamesDevice(name)) << name;
  // The last part of the path decides. In "nul\x" that part is "x", and in "c:\" it is empty. A
  // colon after the name also stops it from counting as a device.
  for (const char* name : {"null", "lpt1:", "com5", "nul\\x", "", "c:\\"})
    EXPECT_FALSE(Drive::NamesDevice(name)) << name;
  for (const char* name : {"con", "CON", "c:\\work\\con.txt"})
    EXPECT_TRUE(Drive::NamesConsole(name)) << name;
  for (const char* name : {"con:", " con", "cons", "nul"})
    EXPECT_FALSE(Drive::NamesConsole(name)) << name;
}

TEST(DriveDevices, OpenAndMeasureLikeFiles) {
  TempDrive temp;
  // Not const like the other drives, because MapDevice below changes it.
  Drive drive = temp.MakeDrive();
  HostFile file;
  EXPECT_EQ(drive.Create("nul", file), 0);
  EXPECT_EQ(file.Write("discarded", 9), 0);
  EXPECT_EQ(file.Close(), 0);
  // No NUL.DAT exists in the folder; the open succeeds because the reserved name wins over its
  // directory and extension.
  EXPECT_EQ(drive.OpenRead("c:\\work\\NUL.DAT", file), 0);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(drive.Size("nul"), 0);
  EXPECT_TRUE(drive.Exists("lpt3"));  // a reserved name exists even without its host device
  EXPECT_EQ(drive.Size("lpt3"), 0);
  // Nothing stands for the console or the clock; a missing printer does not become a file.
  EXPECT_EQ(drive.Create("con", file), ENODEV);
  EXPECT_EQ(drive.OpenRead("clock$", file), ENODEV);
  // The mapping is given in capitals and used in small letters, so it too ignores case. Opening
  // must fail rather than create the missing host path, or print output would pile up unnoticed in
  // an ordinary file.
  drive.MapDevice("LPT2", (temp.Root() / "no-such-device").string());
  EXPECT_NE(drive.Create("lpt2", file), 0);
  EXPECT_FALSE(std::filesystem::exists(temp.Root() / "no-such-device"));
}

TEST(DriveDevices, HostDevicesArePathsUnderTheRoot) {
  const Drive drive("/");
  EXPECT_EQ(drive.HostPathForRead("c:\\dev\\full"), "/dev/full");
  HostFile file;
  ASSERT_EQ(drive.Create("c:\\dev\\full", file), 0);
  // Linux lets /dev/full be opened but refuses each write with ENOSPC. This shows that Write
  // passes the host's error number on to its caller.
  EXPECT_EQ(file.Write("x", 1), ENOSPC);
}

TEST(DriveExistsAndSize, FilesDirectoriesAndMissingNames) {
  TempDrive temp;
  temp.WriteFile("work/three.txt", "ab\r\nab\r\nab\r\n");
  temp.WriteFile("work/empty.txt", "");
  temp.MakeDirectory("work/sub");
  const Drive drive = temp.MakeDrive();
  EXPECT_TRUE(drive.Exists("THREE.TXT"));
  // The size counts bytes as stored, line ends included: three lines of "ab" plus CR LF make 3 x 4
  // = 12.
  EXPECT_EQ(drive.Size("three.txt"), 12);
  EXPECT_EQ(drive.Size("empty.txt"), 0);
  EXPECT_FALSE(drive.Exists("sub"));  // a directory is no file
  // A size of -1 means there is no such file, which keeps it apart from an empty file with size 0.
  EXPECT_EQ(drive.Size("sub"), -1);
  EXPECT_FALSE(drive.Exists("gone.txt"));
  EXPECT_EQ(drive.Size("gone.txt"), -1);
  EXPECT_FALSE(drive.Exists("a:\\work\\three.txt"));
}

TEST(DosPattern, MatchesNameAndExtensionSeparately) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"SALES.DAT", "*.*", true},     {"DATA", "*.*", true},
      {"SALES.DAT", "*.DAT", true},   {"SALES.TXT", "*.DAT", false},
      {"SALES.DAT", "s*.d*", true},   {"SALES.DAT", "S?LES.DAT", true},
      {"SALES.DAT", "SALE?.DAT", true}, {"SALE.DAT", "SALE?.DAT", true},  // "?" takes the padding
      {"SALES.DAT", "SALE.DAT", false}, {"DATA", "DATA", true},
      {"DATA.TXT", "DATA", false},    {"DATA", "*", true},
      {"DATA.TXT", "*", false},       {"DATA.TXT", "DA*X.TXT", true},  // after "*" nothing counts
      {"A.B", "?.?", true},           {"AB.C", "?.?", false},
      {"..", "*.*", true},            {".", "*", true},
      {"..", "*.DAT", false},         {"LONGNAME.TXT", "LONGNAMEXYZ.TXTX", true},  // cut to 8.3
      {"sales.dat", "SALES.DAT", true},
  };
  // Name and extension are compared as fields padded with blanks to eight and three. "AB.C" fails
  // "?.?" because its B meets a blank in the pattern, while "DATA" fits "*.*" because the star
  // also accepts a blank extension. "DATA.TXT" fails "*", whose extension field is blank.
  for (const auto& c : cases)
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(DosPattern, HostNamesThatFitEightThree) {
  struct Case {
    const char* host;
    std::optional<std::string> dos;
  } cases[] = {
      {"sales.dat", "SALES.DAT"},  {"Makefile", "MAKEFILE"}, {"a", "A"},
      {"12345678.123", "12345678.123"}, {"123456789", std::nullopt},
      {"a.1234", std::nullopt},    {"a.b.c", std::nullopt},   {".profile", std::nullopt},
      {"trail.", std::nullopt},    {"my file", std::nullopt}, {"a+b", std::nullopt},
      {"~$x.doc", "~$X.DOC"},      {"caf\xc3\xa9", "CAF\x82"},  // CP437 130 is e acute
      {"s\xc3\xa5les", "S\x8fLES"},  // national letters fold to capitals
      {"\xe2\x82\xac.txt", std::nullopt},  // the euro sign has no CP437 code
      {"bad\xff", std::nullopt},              // no UTF-8
  };
  // A host name without a value here cannot be expressed in 8.3 form. Folding is not general: a
  // with ring turns into its capital, but e acute keeps its small code 130.
  for (const auto& c : cases) EXPECT_EQ(DosNameOf(c.host), c.dos) << c.host;
}

TEST(DriveSearch, ListsFittingEntriesWithAttributes) {
  TempDrive temp;
  temp.WriteFile("data/sales.dat");
  temp.WriteFile("data/Costs.DAT");
  temp.WriteFile("data/notes.txt");
  temp.WriteFile("data/verylongname.dat");
  temp.WriteFile("data/.hidden");
  temp.MakeDirectory("data/Sub");
  const Drive drive = temp.MakeDrive();

  // Joins all entries into one string, so a single comparison checks names, attributes and order.
  // 16 is the DOS directory attribute.
  auto names = [](const std::vector<DirEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += e.name + "/" + std::to_string(e.attributes) + " ";
    return out;
  };
  // "verylongname.dat" and ".hidden" have no 8.3 form and are left out. The rest come in name
  // order, whatever order the host lists them in.
  EXPECT_EQ(names(drive.Search("C:\\DATA\\", "*.*")),
            "./16 ../16 COSTS.DAT/0 NOTES.TXT/0 SALES.DAT/0 SUB/16 ");
  EXPECT_EQ(names(drive.Search("c:\\data\\", "*.DAT")), "COSTS.DAT/0 SALES.DAT/0 ");
  // The root has no "." and "..".
  EXPECT_EQ(names(drive.Search("C:\\", "*.*")), "DATA/16 WORK/16 ");
  EXPECT_EQ(names(drive.Search("C:\\", "DATA")), "DATA/16 ");
  // A directory that cannot be found gives an empty list, just as a search without matches does.
  EXPECT_TRUE(drive.Search("C:\\NODIR\\", "*.*").empty());
  EXPECT_TRUE(drive.Search("A:\\", "*.*").empty());
}

TEST(DriveSearch, ReadOnlyWhenTheUserMayNotWrite) {
  // Permission bits do not stop root from writing, so the attribute expected below would not
  // appear.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  TempDrive temp;
  temp.WriteFile("ro.txt");
  ::chmod((temp.Root() / "ro.txt").c_str(), 0444);
  const Drive drive = temp.MakeDrive();
  const auto entries = drive.Search("C:\\", "RO.TXT");
  // ASSERT ends the test here on a wrong count, before entries[0] could reach into an empty list.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].attributes, kReadOnlyAttribute);
}

TEST(DriveSpace, OnlyDriveCHasFigures) {
  TempDrive temp;
  const Drive drive = temp.MakeDrive();
  // Drives are numbered from A = 1, so 3 is C:. The figures belong to the host's disk and differ
  // between machines, so only their relation is tested.
  const DriveSpace c = drive.Space(3);
  EXPECT_GT(c.total_bytes, 0);
  EXPECT_GE(c.free_bytes, 0);
  EXPECT_LE(c.free_bytes, c.total_bytes);
  // Number 0, the default drive in DOS calls, gets no figures either, even though the current
  // directory is on C:.
  for (int other : {0, 1, 2, 4, 26}) {
    EXPECT_EQ(drive.Space(other).free_bytes, -1) << other;
    EXPECT_EQ(drive.Space(other).total_bytes, -1) << other;
  }
}

}  // namespace
}  // namespace korvanti
