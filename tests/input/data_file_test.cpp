#include "input/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace korvanti {
namespace {

class DataFileTest : public ::testing::Test {
 protected:
  ~DataFileTest() override {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  std::vector<std::string> LinesOf(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    DataFile file;
    EXPECT_EQ(file.Open(path_.string()), 0);
    std::vector<std::string> lines;
    for (;;) {
      bool at_end = false;
      EXPECT_EQ(file.AtEnd(at_end), 0);
      if (at_end) break;
      std::string line;
      EXPECT_EQ(file.ReadLine(line), 0);
      lines.push_back(line);
      if (lines.size() > 10000) break;
    }
    EXPECT_EQ(file.Close(), 0);
    return lines;
  }
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("korvanti_data_file_" + std::to_string(::getpid()));
};

using Lines = std::vector<std::string>;

// The lines of a file read plainly from the whole of it: up to the first code 26, split at LF;
// each line keeps its first 1020 bytes, loses a CR before its LF, is decoded unless plain ASCII
// and keeps 255 characters.
Lines PlainLinesOf(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\x1a'));
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string::npos ? text.size() : lf;
    std::string raw = text.substr(start, std::min<std::size_t>(end - start, 4 * MAX_LINE_LENGTH));
    if (lf != std::string::npos && end - start == raw.size() && !raw.empty() && raw.back() == '\r')
      raw.pop_back();
    const bool ascii = std::all_of(raw.begin(), raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string line = ascii ? raw : DecodeDataLine(raw);
    if (line.size() > MAX_LINE_LENGTH) line.resize(MAX_LINE_LENGTH);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST_F(DataFileTest, SplitsLinesAtLfAndCrLfAndStopsAtCode26) {
  struct Case {
    std::string name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"empty file", "", {}},
      {"CR LF", "A B\r\n1 2\r\n", {"A B", "1 2"}},
      {"LF", "A B\n1 2\n", {"A B", "1 2"}},
      {"mixed, blank lines kept", "A\r\n\r\n\nB\n", {"A", "", "", "B"}},
      {"no final line end", "A B\r\n1 2", {"A B", "1 2"}},
      {"CR alone is a character", "A B\r1 2\r", {"A B\r1 2\r"}},
      {"CR CR LF keeps one CR", "A\r\r\n", {"A\r"}},
      {"code 26 ends the file",
       "A\r\n\x1a"
       "1 2\r\n",
       {"A"}},
      {"code 26 inside a line", "A B\x1a junk\r\nmore\r\n", {"A B"}},
      {"code 26 first",
       "\x1a"
       "A\r\n",
       {}},
      {"NUL and binary bytes kept",
       std::string("A\0B\x01\xff\r\n", 7),
       {std::string("A\0B\x01\xff", 5)}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.name;
}

TEST_F(DataFileTest, DecodesUtf8LinesAndTakesOtherLinesAsCp437) {
  struct Case {
    std::string name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"UTF-8 letters", "\xc3\x84\xc3\x96 \xc3\xa5\r\n", {"\x8e\x99 \x86"}},
      {"no CP437 code", "x\xe2\x82\xac\n", {"x?"}},
      {"display glyph", "\xe2\x98\xba\n", {"\x01"}},
      {"CP437 bytes", "\x8e\x99 \x86\r\n", {"\x8e\x99 \x86"}},
      {"one line of each", "\xc3\x84\n\x8e\xc3\x84\n", {"\x8e", "\x8e\xc3\x84"}},
      {"overlong form is not UTF-8", "\xc0\x81\n", {"\xc0\x81"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.name;
}

TEST_F(DataFileTest, KeepsTheFirst255CharactersOfALongLine) {
  const std::string long_line(3000, 'x');  // longer than the 2048-byte buffer
  EXPECT_EQ(LinesOf(long_line + "\r\nnext\r\n"), (Lines{std::string(255, 'x'), "next"}));
  EXPECT_EQ(LinesOf(std::string(255, 'y') + "\r\n"), (Lines{std::string(255, 'y')}));
  // 300 two-byte characters are 300 characters, cut to 255 after decoding.
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "\xc3\xa4";
  EXPECT_EQ(LinesOf(umlauts + "\n"), (Lines{std::string(255, '\x84')}));
  // A cut line whose CR stands beyond the kept part: no character of it leaks into the next line.
  EXPECT_EQ(LinesOf(std::string(1500, 'z') + "\r\nB\r\n"), (Lines{std::string(255, 'z'), "B"}));
}

TEST_F(DataFileTest, ReadsLinesAcrossBufferRefills) {
  std::string bytes;
  Lines expected;
  for (int i = 0; i < 2000; ++i) {
    const std::string line = std::to_string(i) + " " + std::to_string(i * 7);
    bytes += line + (i % 2 ? "\r\n" : "\n");
    expected.push_back(line);
  }
  ASSERT_GT(bytes.size(), 4 * DATA_FILE_BUFFER_SIZE);
  EXPECT_EQ(LinesOf(bytes), expected);
}

TEST_F(DataFileTest, ReportsOpenAndReadErrorNumbers) {
  DataFile file;
  EXPECT_EQ(file.Open("/nonexistent-korvanti/x.dat"), ENOENT);
  EXPECT_EQ(file.Open(std::filesystem::temp_directory_path().string()), EISDIR);
  // The first page of the process's own memory is never mapped: reading it fails with EIO.
  ASSERT_EQ(file.Open("/proc/self/mem"), 0);
  bool at_end = true;
  EXPECT_EQ(file.AtEnd(at_end), EIO);
  std::string line;
  EXPECT_EQ(file.ReadLine(line), EIO);
}

// Files of many lines: plain ASCII, UTF-8, CP437 bytes and long lines mixed in one buffer load and
// across loads, CR LF and LF, and now and then a code 26, read as the plain reading reads them.
TEST_F(DataFileTest, ReadsMixedFilesAsThePlainReadingDoes) {
  std::mt19937 random(4242);
  const auto below = [&](unsigned n) { return static_cast<std::size_t>(random() % n); };
  const std::string pieces[] = {"12.5", " ",  "-7", ",", "\xc3\xa4",
                                "\x8e", "\r", "\t", "A", "\xe2\x82\xac"};
  for (int file = 0; file < 300; ++file) {
    std::string bytes;
    const std::size_t lines = 1 + below(120);
    for (std::size_t k = 0; k < lines; ++k) {
      // Mostly plain lines; some with other bytes, some far longer than a kept line.
      const std::size_t kind = below(10);
      const std::size_t count = kind == 0 || kind == 9 ? 100 + below(700) : below(30);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t piece = kind < 7 ? below(4) : below(std::size(pieces));
        bytes += pieces[piece];
      }
      bytes += below(2) ? "\r\n" : "\n";
    }
    if (below(4) == 0) bytes.insert(below(static_cast<unsigned>(bytes.size())), 1, '\x1a');
    if (below(3) == 0) bytes.pop_back();  // no line end after the last line
    ASSERT_EQ(LinesOf(bytes), PlainLinesOf(bytes)) << "file " << file;
  }
}

// A CR that ends one buffer load and the LF that starts the next still make one CR LF line end.
TEST_F(DataFileTest, CrLfSplitBetweenTwoBufferLoadsEndsTheLine) {
  const std::string first(DATA_FILE_BUFFER_SIZE - 8, 'a');  // with its LF: 2041 bytes
  const std::string bytes = first + "\n123456\r\n" + "next\r\n";
  ASSERT_EQ(bytes[DATA_FILE_BUFFER_SIZE - 1], '\r');
  EXPECT_EQ(LinesOf(bytes), (Lines{std::string(255, 'a'), "123456", "next"}));
}

}  // namespace
}  // namespace korvanti
