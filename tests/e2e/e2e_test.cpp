// Whole runs of the built program in transcript mode: each case under cases/<name>/ holds the
// command line (args, one parameter a line), the keys typed (keys), files put in the working
// folder before the run (files/), and what the run must leave (expected/stdout.txt,
// expected/status, optionally expected/stderr.txt, and expected/files/ for every file the run
// creates or changes), and optionally file_size_limit (bytes any file the run writes may hold).
// Volatile parts (clock, memory figure, the temporary folder, free space) are
// masked before comparing. KORVANTI_E2E_UPDATE=1 rewrites expected/ from the actual run.
//
// Two failures need a trick that works as root too: unreadable_data_file names c:\proc\self\mem,
// which exists and opens but whose first read fails with EIO (the program's own address 0), and
// report_close_failure limits the size of files (the limit's signal ignored, so writes fail with
// EFBIG) below what the report buffer holds when the report is closed.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cctype>
#include <csignal>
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

// A working folder whose name fits 8.3, so that it reads the same in every listing; empty when
// none can be made.
fs::path MakeWorkDir() {
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const unsigned number = (static_cast<unsigned>(getpid()) * 7u + attempt) % 1000000u;
    char name[32];
    std::snprintf(name, sizeof name, "/tmp/kv%06u", number);
    if (mkdir(name, 0755) == 0) return name;
    if (errno != EEXIST) break;
  }
  return {};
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

// Reads both pipes to their end, whichever has output, so that neither can fill up and stall.
void Drain(int out_fd, int err_fd, std::string& out, std::string& err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

// Standard output and error go to pipes, which a file-size limit does not reach.
RunResult RunProgramIn(const fs::path& work, const std::vector<std::string>& args,
                       const std::string& keys, long file_size_limit) {
  const fs::path keys_file = work.parent_path() / (work.filename().string() + ".keys");
  WriteAll(keys_file, keys);
  const std::string binary = BinaryPath();
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(work.c_str()) != 0) _exit(120);
    const int in = open(keys_file.c_str(), O_RDONLY);
    if (in < 0) _exit(121);
    dup2(in, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    if (file_size_limit >= 0) {
      // The limit then fails writes with EFBIG instead of killing the program.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    alarm(30);  // a run that waits forever ends as a failure, not as a hung test
    execv(binary.c_str(), argv.data());
    _exit(122);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  RunResult result;
  Drain(out_pipe[0], err_pipe[0], result.out, result.err);
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 1000 + WTERMSIG(wstatus);
  fs::remove(keys_file);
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
  ASSERT_FALSE(work.empty()) << "no working folder under /tmp";
  const std::string dos_dir = DosName(work);
  if (fs::exists(dir / "files"))
    fs::copy(dir / "files", work, fs::copy_options::recursive);
  const std::set<std::string> fixtures = FilesUnder(dir / "files");

  std::vector<std::string> args;
  if (fs::exists(dir / "args")) args = ReadLines(dir / "args");
  long file_size_limit = -1;
  if (fs::exists(dir / "file_size_limit"))
    file_size_limit = std::stol(ReadLines(dir / "file_size_limit").at(0));
  const RunResult run = RunProgramIn(work, args, DecodeKeys(dir / "keys"), file_size_limit);
  // A report's size depends on the length of the date in its headers; the note must give the
  // size the file really has, which then reads as a placeholder.
  std::string raw_out = run.out;
  for (const std::string& name : FilesUnder(work)) {
    const std::string note = "FILE " + dos_dir + "\\" + name + " READY, SIZE " +
                             std::to_string(fs::file_size(work / name)) + " BYTES";
    raw_out = ReplaceAllNoCase(raw_out, note,
                               "FILE " + dos_dir + "\\" + name + " READY, SIZE <SIZE> BYTES");
  }
  // A size shown for a file that a later pass replaced can only be masked.
  static const std::regex earlier_size(R"((FILE <DIR>\\\S+ READY, SIZE )\d+( BYTES))");
  const std::string out =
      std::regex_replace(Mask(raw_out, dos_dir), earlier_size, "$1<EARLIER SIZE>$2");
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
