// Whole runs of the built program in transcript mode: each case under cases/<name>/ holds the
// command line (args, one parameter a line), the keys typed (keys), files put in the working
// folder before the run (files/), and what the run must leave (expected/stdout.txt,
// expected/status, optionally expected/stderr.txt, and expected/files/ for every file the run
// creates or changes). Volatile parts (clock, memory figure, the temporary folder, free space) are
// masked before comparing. KORVANTI_E2E_UPDATE=1 rewrites expected/ from the actual run.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kCasesDir = fs::path(KORVANTI_SOURCE_DIR) / "tests" / "e2e" / "cases";

std::string BinaryPath() {
  if (const char* env = std::getenv("KORVANTI_BINARY"); env != nullptr && *env != '\0') return env;
  return KORVANTI_BINARY;
}

bool Updating() {
  const char* env = std::getenv("KORVANTI_E2E_UPDATE");
  return env != nullptr && std::string(env) == "1";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The keys file: one line per answer, each ended by Enter unless it ends with <NoEnter>; named
// keys in angle brackets.
std::string DecodeKeys(const fs::path& path) {
  static const std::vector<std::pair<std::string, std::string>> kNamed = {
      {"<C-c>", "\x03"},       {"<Tab>", "\t"},        {"<Esc>", "\x1b"},
      {"<Up>", "\x1b[A"},      {"<Left>", "\x1b[D"},   {"<Right>", "\x1b[C"},
      {"<Home>", "\x1b[H"},    {"<End>", "\x1b[F"},    {"<Ins>", "\x1b[2~"},
      {"<Del>", "\x1b[3~"},    {"<PgUp>", "\x1b[5~"},  {"<BS>", "\x7f"},
      {"<lt>", "<"},
  };
  std::string keys;
  for (std::string line : ReadLines(path)) {
    bool enter = true;
    const std::string no_enter = "<NoEnter>";
    if (line.size() >= no_enter.size() &&
        line.compare(line.size() - no_enter.size(), no_enter.size(), no_enter) == 0) {
      line.resize(line.size() - no_enter.size());
      enter = false;
    }
    for (std::size_t i = 0; i < line.size();) {
      bool named = false;
      for (const auto& [name, bytes] : kNamed) {
        if (line.compare(i, name.size(), name) == 0) {
          keys += bytes;
          i += name.size();
          named = true;
          break;
        }
      }
      if (!named) keys += line[i++];
    }
    if (enter) keys += '\n';
  }
  return keys;
}

std::string ReplaceAllNoCase(std::string text, const std::string& what, const std::string& with) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string needle = lower(what);
  std::string result;
  std::string haystack = lower(text);
  std::size_t from = 0;
  for (std::size_t at; (at = haystack.find(needle, from)) != std::string::npos;) {
    result += text.substr(from, at - from) + with;
    from = at + needle.size();
  }
  return result + text.substr(from);
}

// Clock readings, the memory figure, the temporary folder and the free space vary from run to run.
std::string Mask(std::string text, const std::string& dos_dir) {
  text = ReplaceAllNoCase(text, dos_dir, "<DIR>");
  static const std::regex date_line(R"(DATE: \S+ \d\d:\d\d:\d\d)");
  static const std::regex elapsed(R"(ELAPSED: \d\d:\d\d:\d\d\.\d\d)");
  static const std::regex stamp(R"((Sun|Mon|Tue|Wed|Thu|Fri|Sat)-\d{1,2}-[A-Za-z]+-\d{4} \d\d:\d\d:\d\d)");
  static const std::regex heap(R"(HEAP AVAILABLE: \d+)");
  static const std::regex space(R"(\d+ bytes free of \d+ on)");
  text = std::regex_replace(text, date_line, "DATE: <DATE>");
  text = std::regex_replace(text, elapsed, "ELAPSED: <ELAPSED>");
  text = std::regex_replace(text, stamp, "<DATETIME>");
  text = std::regex_replace(text, heap, "HEAP AVAILABLE: <N>");
  text = std::regex_replace(text, space, "<N> bytes free of <N> on");
  return text;
}

// A working folder whose name fits 8.3, so that it reads the same in every listing.
fs::path MakeWorkDir() {
  for (unsigned attempt = 0;; ++attempt) {
    const unsigned number = (static_cast<unsigned>(getpid()) * 7u + attempt) % 1000000u;
    char name[32];
    std::snprintf(name, sizeof name, "/tmp/kv%06u", number);
    if (mkdir(name, 0755) == 0) return name;
    if (errno != EEXIST) ADD_FAILURE() << "cannot make " << name;
  }
}

std::string DosName(const fs::path& host_dir) {
  std::string dos = "C:" + host_dir.string();
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

RunResult RunProgramIn(const fs::path& work, const std::vector<std::string>& args, const std::string& keys) {
  const fs::path keys_file = work.parent_path() / (work.filename().string() + ".keys");
  const fs::path out_file = work.parent_path() / (work.filename().string() + ".out");
  const fs::path err_file = work.parent_path() / (work.filename().string() + ".err");
  WriteAll(keys_file, keys);
  const std::string binary = BinaryPath();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(work.c_str()) != 0) _exit(120);
    const int in = open(keys_file.c_str(), O_RDONLY);
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    alarm(30);  // a run that waits forever ends as a failure, not as a hung test
    execv(binary.c_str(), argv.data());
    _exit(122);
  }
  RunResult result;
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 1000 + WTERMSIG(wstatus);
  result.out = ReadAll(out_file);
  result.err = ReadAll(err_file);
  fs::remove(keys_file);
  fs::remove(out_file);
  fs::remove(err_file);
  return result;
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kCasesDir))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::set<std::string> FilesUnder(const fs::path& dir) {
  std::set<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), dir).string());
  return names;
}

class WholeRun : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeRun, MatchesItsTranscriptAndFiles) {
  const fs::path dir = kCasesDir / GetParam();
  const fs::path expected = dir / "expected";
  const fs::path work = MakeWorkDir();
  const std::string dos_dir = DosName(work);
  if (fs::exists(dir / "files"))
    fs::copy(dir / "files", work, fs::copy_options::recursive);
  const std::set<std::string> fixtures = FilesUnder(dir / "files");

  std::vector<std::string> args;
  if (fs::exists(dir / "args")) args = ReadLines(dir / "args");
  const RunResult run = RunProgramIn(work, args, DecodeKeys(dir / "keys"));
  const std::string out = Mask(run.out, dos_dir);
  const std::string err = Mask(run.err, dos_dir);

  // Every file the run created, and every fixture it changed.
  std::map<std::string, std::string> produced;
  for (const std::string& name : FilesUnder(work)) {
    const std::string text = ReadAll(work / name);
    if (fixtures.count(name) && text == ReadAll(dir / "files" / name)) continue;
    produced[name] = Mask(text, dos_dir);
  }
  fs::remove_all(work);

  if (Updating()) {
    fs::remove_all(expected);
    WriteAll(expected / "stdout.txt", out);
    WriteAll(expected / "status", std::to_string(run.status) + "\n");
    if (!err.empty()) WriteAll(expected / "stderr.txt", err);
    for (const auto& [name, text] : produced) WriteAll(expected / "files" / name, text);
    GTEST_SKIP() << "expected results rewritten";
  }

  EXPECT_EQ(out, ReadAll(expected / "stdout.txt"));
  EXPECT_EQ(std::to_string(run.status) + "\n", ReadAll(expected / "status"));
  EXPECT_EQ(err, fs::exists(expected / "stderr.txt") ? ReadAll(expected / "stderr.txt") : "");
  std::set<std::string> names;
  for (const auto& [name, text] : produced) names.insert(name);
  EXPECT_EQ(names, FilesUnder(expected / "files"));
  for (const auto& [name, text] : produced) {
    if (fs::exists(expected / "files" / name)) {
      EXPECT_EQ(text, ReadAll(expected / "files" / name)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeRun, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
