#pragma once
// A fresh context whose report goes to a temporary file, so that report lines can be compared
// character by character, trailing blanks and all; the chosen variable's column is set directly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "driver/data_set.h"
#include "platform/host_file.h"
#include "report/output_channel.h"
#include "support/test_context.h"

namespace korvanti::test {

inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class AnalysisTest : public testing::Test {
 protected:
  // Also starts over within a test: a fresh data set and a fresh report file.
  void SetUp() override {
    if (!path_.empty()) std::remove(path_.c_str());
    AllocateBlocks(t.ctx.data);
    char name[] = "/tmp/korvanti_analysis_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = name;
    HostFile file;
    ASSERT_EQ(file.Create(path_), 0);
    t.ctx.out.ReportFile.Attach(std::move(file), false);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // The present values of the chosen variable in observation order, and their sorted copy.
  void SetColumn(const std::vector<Real>& values) {
    DataSet& data = t.ctx.data;
    data.PresentCount = static_cast<int>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) (*data.PresentValues)[i + 1] = values[i];
    MakeSortedCopy(data, data.PresentCount);
  }

  // Closes the report and returns its lines without their CR LF ends.
  std::vector<std::string> ReportLines() {
    EXPECT_EQ(t.ctx.out.ReportFile.Close(), 0);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "the report ends without a line end";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  // The report on /dev/full: every write fails as on a full disk.
  void ReportToFullDevice() {
    HostFile full;
    ASSERT_EQ(full.OpenWrite("/dev/full"), 0);
    t.ctx.out.ReportFile.Attach(std::move(full), true);
  }

  TestContext t;

 private:
  std::string path_;
};

}  // namespace korvanti::test
