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
#include "support/test_context.h"

namespace korvanti::test {

class InputFixture : public ::testing::Test {
 protected:
  InputFixture() {
    dir_ = std::filesystem::temp_directory_path() /
           ("korvanti_input_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    AllocateBlocks(t_.ctx.data);
    t_.ctx.InputFileName = "c:\\data\\sales.dat";
  }
  ~InputFixture() override {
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
  std::string Value(int variable, int observation) const {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", (*t_.ctx.data.ObservationValues)[variable][observation]);
    return text;
  }
  bool Missing(int variable, int observation) const {
    return (*t_.ctx.data.MissingFlags)[variable][observation];
  }

  TestContext t_;

 private:
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

// An observation file of `count` rows "k k+1 k+2" below the names row "A B C".
inline std::string ObservationFile(int count, const std::string& tail = "") {
  std::string bytes = "A B C\r\n";
  for (int k = 1; k <= count; ++k)
    bytes += std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + "\r\n";
  return bytes + tail;
}

}  // namespace korvanti::test
