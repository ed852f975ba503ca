#include "platform/transcript_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_stop.h"

namespace korvanti {
namespace {

std::string ReadAll(int fd) {
  std::string data;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<std::size_t>(n));
  return data;
}

// A transcript console on two pipes: the script already typed, the output read at the end.
struct PipedTranscript {
  int in[2], out[2];
  std::unique_ptr<TranscriptDevice> device;
  std::unique_ptr<Console> console;

  explicit PipedTranscript(const std::string& keys) {
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    ::close(in[1]);
    device = std::make_unique<TranscriptDevice>(in[0], out[1]);
    console = std::make_unique<Console>(*device);
  }
  ~PipedTranscript() {
    ::close(in[0]);
    ::close(out[0]);
  }
  // Ends the program and gives what standard output received.
  std::string Output() {
    console->Finish();
    ::close(out[1]);
    return ReadAll(out[0]);
  }
  // Reads everything written so far without ending.
  std::string OutputSoFar() {
    std::string data;
    char buffer[4096];
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<std::size_t>(n));
    return data;
  }
};

// Catches what the code under test writes to the standard error stream.
struct StderrCapture {
  int pipe_fds[2];
  int saved;
  StderrCapture() {
    EXPECT_EQ(::pipe(pipe_fds), 0);
    saved = ::dup(STDERR_FILENO);
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::close(pipe_fds[1]);
  }
  std::string Text() {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text = ReadAll(pipe_fds[0]);
    ::close(pipe_fds[0]);
    return text;
  }
};

// The status of the stop that a key read ends with.
int StopStatusOfReadKey(Console& c) {
  try {
    c.ReadKey();
  } catch (const ProgramStop& stop) {
    return stop.status;
  }
  ADD_FAILURE() << "no stop";
  return -1;
}

TEST(TranscriptDevice, EachLineOnceWhenTheCursorLeavesItWithThePromptAndAnswerTogether) {
  PipedTranscript t("ab\r");
  Console& c = *t.console;
  c.WriteLine("HEAP AVAILABLE:   ");
  c.Write("INPUT FROM FILE (n,Y)? ");
  EXPECT_EQ(c.ReadKey(), 'a');
  // Waiting for a key sends the finished lines, not the prompt being answered.
  EXPECT_EQ(t.OutputSoFar(), "HEAP AVAILABLE:\n");
  c.Write("a");
  EXPECT_EQ(c.ReadKey(), 'b');
  c.Write("\bx");  // the line as it finally reads
  EXPECT_EQ(c.ReadKey(), 13);
  c.WriteLine();
  c.Write("AGAIN? ");
  EXPECT_EQ(t.Output(), "INPUT FROM FILE (n,Y)? x\nAGAIN?\n");
}

TEST(TranscriptDevice, ScreenTextInUtf8AndTheBellAsBel) {
  PipedTranscript t("");
  Console& c = *t.console;
  c.Write("\x8f\x84\x94 \xcd\xcd");
  c.Bell();
  c.WriteLine("\x10");
  EXPECT_EQ(t.Output(), "\a\xc3\x85\xc3\xa4\xc3\xb6 \xe2\x95\x90\xe2\x95\x90\xe2\x96\xba\n");

  // Long stretches of plain text around the glyphs, a row filled to its last column, and blanks
  // in colour at a row's end, which are dropped like any blanks.
  PipedTranscript wide("");
  Console& w = *wide.console;
  w.Write(std::string(30, 'a') + "\xcd" + std::string(17, 'b') + "\x01" + std::string(31, 'c'));
  w.SetTextBackground(1);
  w.WriteLine(std::string(20, 'd') + "\xcd" + std::string(40, ' '));
  EXPECT_EQ(wide.Output(), std::string(30, 'a') + "\xe2\x95\x90" + std::string(17, 'b') +
                               "\xe2\x98\xba" + std::string(31, 'c') + "\n" +
                               std::string(20, 'd') + "\xe2\x95\x90\n");
}

TEST(TranscriptDevice, KeysGoThroughTheParserWithoutWaitingOnEsc) {
  // An arrow, Esc then a letter, CR LF, DEL, a UTF-8 letter and an Esc at the very end.
  PipedTranscript t("\x1b[A\x1bx\r\n\x7f\xc3\xa5\x1b");
  std::vector<int> keys;
  for (int i = 0; i < 8; ++i) keys.push_back(t.console->ReadKey());
  EXPECT_EQ(keys, (std::vector<int>{0, 72, 27, 'x', 13, 8, 134, 27}));
}

TEST(TranscriptDevice, EndOfInputWhileAKeyIsAwaitedStopsWithAMessage) {
  PipedTranscript t("y");
  t.console->Write("AGAIN? ");
  EXPECT_EQ(t.console->ReadKey(), 'y');
  StderrCapture err;
  try {
    t.console->ReadKey();
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, kEndOfInputStatus);
  }
  EXPECT_EQ(err.Text(), "I/O ERROR 201 (end of input) reading a key from the standard input\n");
  EXPECT_EQ(t.Output(), "AGAIN?\n");  // the unfinished line still shows
}

// Keys typed ahead need no wait, so the lines gather; before the program reads the input again
// (where it could wait) everything finished so far has gone out, the message on the standard
// error coming after it.
TEST(TranscriptDevice, LinesGoOutBeforeEveryReadOfTheInput) {
  PipedTranscript t("ab");
  Console& c = *t.console;
  c.WriteLine("ONE");
  EXPECT_EQ(c.ReadKey(), 'a');
  EXPECT_EQ(t.OutputSoFar(), "ONE\n");
  c.WriteLine("TWO");
  EXPECT_EQ(c.ReadKey(), 'b');  // already read with 'a'
  c.WriteLine("THREE");
  StderrCapture err;
  EXPECT_EQ(StopStatusOfReadKey(c), kEndOfInputStatus);
  EXPECT_EQ(t.OutputSoFar(), "TWO\nTHREE\n") << "sent before the input was read again";
  EXPECT_FALSE(err.Text().empty());
}

TEST(TranscriptDevice, FlushKeyboardDiscardsNothingAndKeyPressedSeesTheScript) {
  PipedTranscript t("12");
  EXPECT_TRUE(t.console->KeyPressed());
  t.console->FlushKeyboard();
  EXPECT_EQ(t.console->ReadKey(), '1');
  EXPECT_EQ(t.console->ReadKey(), '2');
  EXPECT_FALSE(t.console->KeyPressed());
}

TEST(TranscriptDevice, StandardOutputTextIsUtf8WithItsLineEnds) {
  PipedTranscript t("");
  t.console->UseStandardStreams();
  t.console->WriteLine("KORVANTI Suite \x8f");
  t.console->Write("usage\n");
  EXPECT_EQ(t.Output(), "KORVANTI Suite \xc3\x85\nusage\n");
}

TEST(TranscriptDevice, FailuresOfTheStreamsNameTheErrorNumber) {
  const int read_only = ::open("/dev/null", O_RDONLY);
  const int write_only = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(read_only, 0);
  ASSERT_GE(write_only, 0);
  {
    TranscriptDevice device(read_only, read_only);  // output cannot be written
    Console console(device);
    console.WriteLine("x");
    StderrCapture err;
    try {
      console.Finish();
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.status, EBADF);
    }
    EXPECT_EQ(err.Text(), "I/O ERROR 9 (Bad file descriptor) writing the standard output\n");
  }
  {
    TranscriptDevice device(write_only, write_only);  // input cannot be read
    Console console(device);
    StderrCapture err;
    try {
      console.ReadKey();
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.status, EBADF);
    }
    EXPECT_EQ(err.Text(),
              "I/O ERROR 9 (Bad file descriptor) reading a key from the standard input\n");
  }
  ::close(read_only);
  ::close(write_only);
}

}  // namespace
}  // namespace korvanti
