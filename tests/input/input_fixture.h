#pragma once
// A context with the data set allocated and a data file written to a temporary folder, for the
// readers' tests: the file is opened as the driver opens it, the console is the screen model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/context.h"
#include "driver/data_set.h"
#include "input/row_reader.h"
#include "support/test_context.h"

namespace korvanti::test {

inline constexpr char kEnd[] = "<end of data>";
inline constexpr char kFailed[] = "<failed>";

struct InputRig {
  InputRig() {
    dir_ = std::filesystem::temp_directory_path() /
           ("korvanti_input_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    AllocateBlocks(t_.ctx.data);
    t_.ctx.InputFileName = "c:\\data\\sales.dat";
  }
  ~InputRig() {
    t_.ctx.DataFileStream.Close();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Writes the bytes as the data file and opens it for reading.
  void UseFile(const std::string& bytes) {
    const auto path = dir_ / "sales.dat";
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(t_.ctx.DataFileStream.Open(path.string()), 0);
  }

  // Every console row the cursor has left, and the unfinished one, in order.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines = t_.device.lines;
    const std::string current = t_.Row(t_.console.Screen().CursorRow());
    if (!current.empty() && t_.console.WhereX() > 1) lines.push_back(current);
    return lines;
  }
  std::string Text() {
    std::string text;
    for (const auto& line : Lines()) text += line + "\n";
    return text;
  }

  Context& ctx() { return t_.ctx; }
  DataSet& data() { return t_.ctx.data; }
  ScriptedDevice& keys() { return t_.device; }
  int Bells() const { return t_.device.bells; }
  Real Value(int variable, int observation) const {
    return (*t_.ctx.data.ObservationValues)[variable][observation];
  }
  bool Missing(int variable, int observation) const {
    return (*t_.ctx.data.MissingFlags)[variable][observation];
  }

  // Reads one logical row from the data file: its text, or what ended the call.
  std::string ReadOneRow(bool observations, bool echo = false);

  TestContext t_;
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

// The same as a test fixture; a table of cases builds one InputRig per case instead.
class InputFixture : public ::testing::Test, public InputRig {};

inline std::string InputRig::ReadOneRow(bool observations, bool echo) {
  std::string row;
  int length = -1;
  bool end_of_data = true, failed = true;
  ReadLogicalRow(ctx(), true, observations, echo, 1, row, length, ctx().PageTitle, end_of_data,
                 failed);
  EXPECT_FALSE(end_of_data && failed);
  if (failed) return kFailed;
  if (end_of_data) return kEnd;
  EXPECT_EQ(row.size(), static_cast<std::size_t>(COMBINED_ROW_SIZE));
  EXPECT_EQ(row.find_first_not_of(' ', static_cast<std::size_t>(length)), std::string::npos);
  return row.substr(0, static_cast<std::size_t>(length));
}

// An observation file of `count` rows "k k+1 k+2" below the names row "A B C".
inline std::string ObservationFile(int count, const std::string& tail = "") {
  std::string bytes = "A B C\r\n";
  for (int k = 1; k <= count; ++k)
    bytes += std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + "\r\n";
  return bytes + tail;
}

}  // namespace korvanti::test
