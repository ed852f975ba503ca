/*
 * Pins down what report output turns into on a file, a device or the console, and at what moment
 * the bytes get there. Tests open a report through ctx.out, send lines, close it and read the host
 * file back, or look at the lines the test console collected. File output passes through a
 * 2048-byte buffer, so before CloseReport the file can hold less than was written. Write errors
 * surface in two ways: the check that ends Line stops the program with a message, while
 * CloseReport hands back an error number.
 */
#include "report/output_channel.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "report/report_fixture.h"

namespace korvanti::test {
namespace {

class OutputChannelTest : public ReportTest {
 protected:
  // Sets all four output fields, so a loop that opens one report after another carries nothing
  // over. ASSERT_EQ leaves only this helper: after a failed open the calling test still runs on,
  // with the failure recorded.
  void OpenFileReport(const std::string& name, int margin, bool form_feeds) {
    ctx.out.OutputToFile = true;
    ctx.out.OutputFileName = name;
    ctx.out.LeftMargin = margin;
    ctx.out.FormFeedPages = form_feeds;
    ASSERT_EQ(OpenReport(ctx), 0);
  }
  // The check comes last because it has to see the outcome of the margin, the text and the line
  // end. Tests that expect a refused write wrap this call in StopStatus.
  void Line(const std::string& text) {
    WriteMargin(ctx);
    ReportWrite(ctx, text);
    ReportEndLine(ctx);
    CheckReportWrites(ctx);
  }
};

struct HeaderCase {
  const char* what;
  int margin;
  bool form_feeds;
  const char* title;
  const char* expected;
};

// The margin is made of pieces of one fixed run of blanks: widths on either side of a piece's
// length come out whole.
TEST_F(OutputChannelTest, MarginOfAnyWidthIsThatManyBlanks) {
  // 63, 64 and 65 step across one width by single blanks, and 130 is more than twice 64. The same
  // file is opened for each width, so the comparison also fails if an open keeps old contents.
  for (const int margin : {1, 20, 63, 64, 65, 130}) {
    SCOPED_TRACE(margin);
    OpenFileReport("c:\\report.txt", margin, false);
    Line("X");
    ASSERT_EQ(CloseReport(ctx), 0);
    EXPECT_EQ(FileText("report.txt"), std::string(static_cast<std::size_t>(margin), ' ') + "X\r\n");
  }
}

TEST_F(OutputChannelTest, PageHeaderSeparatesAndNamesTheInput) {
  // A form feed takes the place of the four separating lines and comes after the margin. An empty
  // title leaves out its line altogether.
  const HeaderCase cases[] = {
      {"no margin, four empty lines, no title", 0, false, "",
       "\r\n\r\n\r\n\r\n"
       "KORVANTI Suite for PC compatibles by Quillmaron\r\n"
       "Tue-7-March-1995 09:05:03\r\n"
       "C:\\DATA\\SALES.DAT\r\n"
       "VARIABLE X\r\n"},
      {"margin 3 with a form feed after the blanks, a title", 3, true, "Sales in 1994",
       "   \f\r\n"
       "   KORVANTI Suite for PC compatibles by Quillmaron\r\n"
       "   Tue-7-March-1995 09:05:03\r\n"
       "   C:\\DATA\\SALES.DAT\r\n"
       "   Sales in 1994\r\n"
       "   VARIABLE X\r\n"},
      {"margin 3, four margin-only lines", 3, false, "",
       "   \r\n   \r\n   \r\n   \r\n"
       "   KORVANTI Suite for PC compatibles by Quillmaron\r\n"
       "   Tue-7-March-1995 09:05:03\r\n"
       "   C:\\DATA\\SALES.DAT\r\n"
       "   VARIABLE X\r\n"},
      {"no margin, form feed alone on its line, a title", 0, true, "T",
       "\f\r\n"
       "KORVANTI Suite for PC compatibles by Quillmaron\r\n"
       "Tue-7-March-1995 09:05:03\r\n"
       "C:\\DATA\\SALES.DAT\r\n"
       "T\r\n"
       "VARIABLE X\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFileReport("c:\\report.txt", c.margin, c.form_feeds);
    WritePageHeader(ctx, c.title, ctx.DateTimeText);
    Line("VARIABLE X");
    ASSERT_EQ(CloseReport(ctx), 0);
    EXPECT_EQ(FileText("report.txt"), c.expected);
  }
  EXPECT_TRUE(t.device.lines.empty()) << "the header never reaches the console";
}

TEST_F(OutputChannelTest, InputNameIsUpperCasedWithTheNationalLetters) {
  ctx.InputFileName = "c:\\data\\b\x84r.dat";  // CP437 a-umlaut
  OpenFileReport("c:\\report.txt", 0, false);
  WritePageHeader(ctx, "", ctx.DateTimeText);
  ASSERT_EQ(CloseReport(ctx), 0);
  // The input byte 84 becomes the capital letter and then the two bytes C3 84. The second only
  // happens to equal the input byte, so C3 is what tells conversion from a plain copy.
  EXPECT_NE(FileText("report.txt").find("C:\\DATA\\B\xC3\x84R.DAT\r\n"), std::string::npos);
}

TEST_F(OutputChannelTest, FileTextIsUtf8WhileControlBytesStayBytes) {
  OpenFileReport("c:\\report.txt", 0, true);
  // a-umlaut, the double box corner, a form feed and a bell between them.
  Line("\x84 \xC9 \f \a end");
  ASSERT_EQ(CloseReport(ctx), 0);
  EXPECT_EQ(FileText("report.txt"), "\xC3\xA4 \xE2\x95\x94 \f \a end\r\n");
}

// Plain text is taken eight bytes at a time and the rest one by one: a national letter is found
// in either part, at either end of the text.
TEST_F(OutputChannelTest, ANationalLetterAnywhereInALineIsStoredAsUtf8) {
  // In groups of eight, lengths 1 and 7 are all rest, 8 and 16 have no rest, and 9 and 19 have
  // both (19 = 2 * 8 + 3).
  for (const std::size_t length : {1, 7, 8, 9, 16, 19}) {
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE("length " + std::to_string(length) + ", letter at " + std::to_string(at));
      OpenFileReport("c:\\report.txt", 0, false);
      std::string line(length, 'x');
      line[at] = '\x84';
      Line(line);
      ASSERT_EQ(CloseReport(ctx), 0);
      std::string expected(length, 'x');
      expected.replace(at, 1, "\xC3\xA4");
      EXPECT_EQ(FileText("report.txt"), expected + "\r\n");
    }
  }
}

TEST_F(OutputChannelTest, FileIsWrittenInBlocksOf2048Bytes) {
  OpenFileReport("c:\\report.txt", 0, false);
  const std::string line(98, 'x');  // 100 bytes with CR LF
  for (int i = 0; i < 20; ++i) Line(line);
  EXPECT_EQ(FileText("report.txt"), "") << "2000 bytes still fit the buffer";
  // The 21st line brings the total to 2100: 48 of its bytes complete the first block and go out,
  // the other 52 wait for the close.
  Line(line);
  EXPECT_EQ(FileText("report.txt").size(), 2048u);
  ASSERT_EQ(CloseReport(ctx), 0);
  EXPECT_EQ(FileText("report.txt").size(), 2100u);
}

TEST_F(OutputChannelTest, LongTextFillsWholeBlocksEvenAcrossACharacter) {
  OpenFileReport("c:\\report.txt", 0, false);
  // One write of 2047 + 2 + 3000 bytes: the a-umlaut's two bytes straddle the first block end.
  const std::string text = std::string(2047, 'x') + "\x84" + std::string(3000, 'y');
  ReportWrite(ctx, text);
  CheckReportWrites(ctx);
  const std::string expected = std::string(2047, 'x') + "\xC3\xA4" + std::string(3000, 'y');
  // Of 5049 bytes two blocks take 4096, and 953 stay buffered until CloseReport.
  EXPECT_EQ(FileText("report.txt"), expected.substr(0, 4096)) << "two full blocks so far";
  ASSERT_EQ(CloseReport(ctx), 0);
  EXPECT_EQ(FileText("report.txt"), expected);
}

TEST_F(OutputChannelTest, DeviceGetsEveryLineAtOnce) {
  PutFile("printer.out", "");
  ctx.platform.drive.MapDevice("LPT2", HostPath("printer.out"));
  OpenFileReport("lpt2", 2, false);
  Line("FIRST");
  // Read before CloseReport: these 9 bytes are far below a block, so a buffered device would still
  // show nothing.
  EXPECT_EQ(FileText("printer.out"), "  FIRST\r\n");
  ASSERT_EQ(CloseReport(ctx), 0);
}

TEST_F(OutputChannelTest, ScreenReportUsesTheConsoleLines) {
  ctx.out.OutputToFile = false;
  ASSERT_EQ(OpenReport(ctx), 0);
  Line("MEAN = 2");
  Line("");
  // The screen gets the CP437 byte as it is; the change to UTF-8 belongs to file output.
  ReportWrite(ctx, "\x84");
  ReportEndLine(ctx);
  ASSERT_EQ(CloseReport(ctx), 0);
  EXPECT_EQ(t.device.lines, (std::vector<std::string>{"MEAN = 2", "", "\x84"}));
}

TEST_F(OutputChannelTest, ConsoleNameAsAFileGoesToTheScreen) {
  OpenFileReport("c:\\con", 0, false);
  Line("ON SCREEN");
  ASSERT_EQ(CloseReport(ctx), 0);
  EXPECT_EQ(t.device.lines, (std::vector<std::string>{"ON SCREEN"}));
}

TEST_F(OutputChannelTest, ReportThatWasNeverOpenedFailsItsCheck) {
  ctx.out.OutputToFile = true;
  // StopStatus gives an empty optional when nothing stopped the program, so this expects both a
  // stop and status 0.
  EXPECT_EQ(StopStatus([&] { Line("LOST"); }), std::optional<int>(0));
  EXPECT_EQ(t.device.lines, (std::vector<std::string>{"I/O error: Device not ready or is full"}));
}

TEST_F(OutputChannelTest, OpenFailureGivesTheErrorNumber) {
  ctx.out.OutputToFile = true;
  ctx.out.OutputFileName = "c:\\nodir\\out.txt";
  EXPECT_NE(OpenReport(ctx), 0);
}

TEST_F(OutputChannelTest, FullDeviceStopsWithTheMessage) {
  // With the drive rooted at the host's /, the name below reaches /dev/full, which accepts the
  // open and refuses writes. The line is far shorter than a block, so the stop also shows that
  // this output is not held back.
  t.platform.drive = Drive("/");
  OpenFileReport("c:\\dev\\full", 0, false);
  const auto status = StopStatus([&] { Line("VARIABLE X"); });
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(t.device.bells, 1);
  EXPECT_EQ(t.device.lines, (std::vector<std::string>{"I/O error: Device not ready or is full"}));
}

// The host refuses writes past a size limit, as a full disk would.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process at a write past the limit; ignored, it lets the write fail
  // with an error instead. Only the soft limit is lowered, so the old value can be set again
  // without privileges. The limit holds for the whole process, so keep the scope small and the
  // expectations outside it.
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so the signal stays ignored for as long as the low limit is in
    // force.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_F(OutputChannelTest, FailedWriteInTheMiddleKeepsWhatReachedTheDevice) {
  PutFile("aux.out", "");
  ctx.platform.drive.MapDevice("AUX", HostPath("aux.out"));
  OpenFileReport("aux", 0, false);
  std::optional<int> status;
  {
    // Each line is 6 + 12 + 2 = 20 bytes, so 40 bytes take exactly two lines and the third is
    // refused.
    FileSizeLimit limit(40);
    status = StopStatus([&] {
      for (int i = 1; i <= 5; ++i) Line("LINE " + std::to_string(i) + std::string(12, '.'));
    });
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(FileText("aux.out"), "LINE 1............\r\nLINE 2............\r\n");
  EXPECT_TRUE(ConsoleShows("I/O error: Device not ready or is full"));
  EXPECT_EQ(t.device.bells, 1);
}

TEST_F(OutputChannelTest, FailedFlushOfAFileStopsAtTheNextCheck) {
  OpenFileReport("c:\\report.txt", 0, false);
  std::optional<int> status;
  {
    FileSizeLimit limit(2048);
    status = StopStatus([&] {
      for (int i = 0; i < 50; ++i) Line(std::string(98, 'x'));
    });
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(FileText("report.txt").size(), 2048u) << "the first block reached the file";
  EXPECT_TRUE(ConsoleShows("I/O error: Device not ready or is full"));
}

TEST_F(OutputChannelTest, CloseReportsAFailedLastBlock) {
  OpenFileReport("c:\\report.txt", 0, false);
  Line("SHORT");
  int close_error = 0;
  {
    // The 7 bytes of the line are still buffered, so the limit is first met inside CloseReport,
    // which returns the error and prints nothing.
    FileSizeLimit limit(3);
    close_error = CloseReport(ctx);
  }
  EXPECT_NE(close_error, 0);
  EXPECT_TRUE(t.device.lines.empty());
}

// An empty ready expects silence from ReportFileReady; a null one means that it is not called for
// the case.
struct NoteCase {
  const char* name;
  bool to_file;
  const char* announced;  // empty: no note
  const char* ready;
};

TEST_F(OutputChannelTest, ConsoleNotesDependOnTheDestination) {
  PutFile("data/out.txt", "ab\r\nab\r\nab\r\n");
  // A missing file gives size -1 and nul gives 0. aux and com2 are announced but get no size note;
  // lpt1 and PRN get neither.
  const NoteCase cases[] = {
      {"c:\\data\\out.txt", true, "ANALYSIS WRITTEN TO FILE c:\\data\\out.txt",
       "FILE c:\\data\\out.txt READY, SIZE 12 BYTES"},
      {"c:\\data\\gone.txt", true, "ANALYSIS WRITTEN TO FILE c:\\data\\gone.txt",
       "FILE c:\\data\\gone.txt READY, SIZE -1 BYTES"},
      {"nul", true, "ANALYSIS WRITTEN TO FILE nul", "FILE nul READY, SIZE 0 BYTES"},
      {"NuL", true, "ANALYSIS WRITTEN TO FILE NuL", "FILE NuL READY, SIZE 0 BYTES"},
      {"aux", true, "ANALYSIS WRITTEN TO FILE aux", ""},
      {"com2", true, "ANALYSIS WRITTEN TO FILE com2", ""},
      {"lpt1", true, "", ""},
      {"PRN", true, "", ""},
      {"c:\\data\\out.txt", false, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.to_file ? " to file" : " on screen"));
    t.device.lines.clear();
    ctx.out.OutputFileName = c.name;
    AnnounceWritten(ctx, c.to_file, "ANALYSIS");
    std::vector<std::string> expected;
    if (*c.announced) expected.push_back(c.announced);
    EXPECT_EQ(t.device.lines, expected);
    if (c.ready == nullptr) continue;
    t.device.lines.clear();
    ReportFileReady(ctx, c.name);
    expected.clear();
    if (*c.ready) expected.push_back(c.ready);
    EXPECT_EQ(t.device.lines, expected);
  }
}

TEST_F(OutputChannelTest, SizeNoteMeasuresTheClosedReport) {
  OpenFileReport("c:\\report.txt", 0, false);
  for (int i = 0; i < 3; ++i) Line("ab");
  // The close must come before the note: until then the 3 * 4 = 12 bytes sit in the buffer and the
  // file is still empty.
  ASSERT_EQ(CloseReport(ctx), 0);
  ReportFileReady(ctx, "c:\\report.txt");
  EXPECT_EQ(t.device.lines, (std::vector<std::string>{"FILE c:\\report.txt READY, SIZE 12 BYTES"}));
}

}  // namespace
}  // namespace korvanti::test
