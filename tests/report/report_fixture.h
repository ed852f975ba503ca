#pragma once
// A context whose drive C: is a fresh temporary folder (the current directory is then C:\), with
// helpers to put files there and read back what the report wrote.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/context.h"
#include "support/test_context.h"

namespace korvanti::test {

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvanti-report-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    t.platform.drive = Drive(root_.string());
    ctx.InputFileName = "c:\\data\\sales.dat";
    ctx.DateTimeText = "Tue-7-March-1995 09:05:03";
  }
  ~ReportTest() override { std::filesystem::remove_all(root_); }

  // A host file under the drive's root; `relative` uses slashes.
  void PutFile(const std::string& relative, const std::string& content) {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string FileText(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string HostPath(const std::string& relative) const { return (root_ / relative).string(); }

  // Every console line so far, the unfinished one last when it holds anything.
  std::vector<std::string> ConsoleLines() {
    std::vector<std::string> lines = t.device.lines;
    const std::string current = t.Row(t.console.Screen().CursorRow());
    if (!current.empty()) lines.push_back(current);
    return lines;
  }
  bool ConsoleShows(const std::string& line) {
    for (const auto& l : ConsoleLines())
      if (l == line) return true;
    return false;
  }

  TestContext t;
  Context& ctx = t.ctx;

 private:
  std::filesystem::path root_;
};

}  // namespace korvanti::test
