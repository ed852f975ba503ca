/*
 * Runs a Console over a TerminalDevice on a real pseudo-terminal and checks the bytes sent, the
 * keys decoded and the terminal mode. Output goes from the console through the slave side to the
 * master, where Sent drains it, and Type sends keys the other way. Present switches to raw mode
 * and draws, so the tests that read keys call it first; Finish puts the mode back, which is
 * compared with the one recorded when the fixture was built. The signal test uses a forked child,
 * since the process under test has to die.
 */
#include "platform/terminal_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <tuple>

#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_stop.h"
#include "platform/vt_screen.h"

namespace korvanti {
namespace {

// The terminal device on a pseudo-terminal: the test types into the master side and reads what
// the program sent.
struct PtyTerminal {
  int master = -1, slave = -1;
  termios original{};

  explicit PtyTerminal(unsigned short cols = 80, unsigned short rows = 25) {
    winsize size{};
    size.ws_col = cols;
    size.ws_row = rows;
    EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    ::tcgetattr(slave, &original);
  }
  // The hang-up test closes the master itself and sets it to -1; closing the number again could
  // hit a descriptor opened since.
  ~PtyTerminal() {
    if (master >= 0) ::close(master);
    ::close(slave);
  }
  void Type(const std::string& keys) const {
    EXPECT_EQ(::write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Drains the master until 50 ms pass with nothing to read. What is returned is consumed, so a
  // later call sees only newer output, and a call that expects "" costs the full 50 ms.
  std::string Sent() const {
    std::string data;
    char buffer[8192];
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
  }
  termios Mode() const {
    termios mode{};
    ::tcgetattr(slave, &mode);
    return mode;
  }
};

// Compares only the four flag words; control characters and line speeds are left out.
bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag;
}

TEST(TerminalDevice, RawWhileShownAndPutBackAtTheEnd) {
  PtyTerminal pty;
  {
    TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
    Console console(device);
    console.Write("KORVANTI");
    console.SetCursorShape({3, 7});
    console.Present();
    const termios raw = pty.Mode();
    // With these off, keys arrive one by one without echo, Ctrl-C is an ordinary byte, Enter stays
    // CR, and LF is sent without an added CR.
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    const std::string first = pty.Sent();
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find("KORVANTI"), std::string::npos);
    EXPECT_NE(first.find("\x1b[2 q"), std::string::npos);
    console.Finish();
    EXPECT_TRUE(SameMode(pty.Mode(), pty.original));
    const std::string last = pty.Sent();
    EXPECT_NE(last.find("\x1b[0 q"), std::string::npos);
    EXPECT_NE(last.find("\x1b[0m"), std::string::npos);
    console.Finish();  // a second restore sends nothing
    EXPECT_EQ(pty.Sent(), "");
  }
  // Checked again after both destructors have run, as they must not disturb a mode that Finish
  // already restored.
  EXPECT_TRUE(SameMode(pty.Mode(), pty.original));
}

TEST(TerminalDevice, NothingChangesUntilTheScreenFirstShows) {
  PtyTerminal pty;
  TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
  Console console(device);
  console.UseStandardStreams();
  // Byte 0x8f is a code page 437 letter and must come out as the two UTF-8 bytes c3 85.
  console.WriteLine("KORVANTI Suite \x8f");
  EXPECT_TRUE(SameMode(pty.Mode(), pty.original));
  console.Finish();
  // The terminal's own output processing turns LF into CR LF.
  EXPECT_EQ(pty.Sent(), "KORVANTI Suite \xc3\x85\r\n");
}

TEST(TerminalDevice, LoneEscAfterAShortWaitAndSequencesAtOnce) {
  PtyTerminal pty;
  TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
  Console console(device);
  console.Present();
  pty.Type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  // ESC alone may also be the start of a sequence, so it counts as the key 27 only once
  // kEscapeWait passes with nothing behind it. The 5 ms below allow for timer rounding.
  EXPECT_EQ(console.ReadKey(), 27);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, kEscapeWait - std::chrono::milliseconds(5));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
  // One write holds three keys: the up arrow, read as 0 and then 72, then x and Enter. The bytes
  // behind the sequence must stay queued for the later reads.
  pty.Type("\x1b[Ax\r");
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 72);
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), 'x');
  EXPECT_EQ(console.ReadKey(), 13);
  pty.Type("typed ahead");
  ::usleep(20000);
  // The pause above lets the typed bytes reach the slave, so that the flush has something to
  // discard.
  console.FlushKeyboard();
  EXPECT_FALSE(console.KeyPressed());
  console.Finish();
}

TEST(TerminalDevice, AResizeRedrawsTheWholeScreenAtTheNextWait) {
  PtyTerminal pty;
  TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
  Console console(device);
  console.Write("QUESTION? ");
  console.Present();
  // Throws away the first drawing; otherwise the searches below could match it instead of the
  // redraw.
  pty.Sent();
  // Queued before the signal so that ReadKey has a key to return once it has redrawn, with no
  // second Present.
  pty.Type("a");
  ::raise(SIGWINCH);
  EXPECT_EQ(console.ReadKey(), 'a');
  const std::string redraw = pty.Sent();
  EXPECT_NE(redraw.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(redraw.find("QUESTION?"), std::string::npos);
  console.Finish();
}

TEST(TerminalDevice, ASmallWindowIsRefusedWithoutTouchingTheTerminal) {
  // One column short of 80, though with rows to spare: the width alone is enough for a refusal.
  PtyTerminal pty(79, 30);
  TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
  Console console(device);
  try {
    console.Present();
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, kTerminalTooSmallStatus);
  }
  console.Finish();
  EXPECT_TRUE(SameMode(pty.Mode(), pty.original));
  EXPECT_EQ(pty.Sent(), "");
}

// A fatal signal puts the terminal back as the last drawing left it: the mode, the cursor's shape,
// and the cursor below the last written row, with nothing scrolled away; then the process dies
// of that signal.
TEST(TerminalDevice, ASignalRestoresTheTerminalBelowTheLastDrawing) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    PtyTerminal pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // If the signal fails to kill the child, _exit ends it with status 0, which fails the
    // WIFSIGNALED check, and keeps it from running on into the parent's tests.
    if (child == 0) {
      TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
      Console console(device);
      console.Write("first\r\n");
      console.Present();
      console.Write("second\r\nthird? ");
      console.SetCursorShape({3, 7});
      console.Present();
      ::raise(sig);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_TRUE(SameMode(pty.Mode(), pty.original)) << "signal " << sig;
    testing::VtScreen vt;
    vt.Feed(pty.Sent());
    // The two drawings fill rows 1 to 3, the last with the unanswered question, so the cursor
    // belongs at row 4, column 1, with the scroll region back to the whole screen.
    EXPECT_EQ(std::tuple(vt.row, vt.col, vt.top, vt.bottom), std::tuple(4, 1, 1, kScreenHeight));
    EXPECT_EQ(std::tuple(vt.fg, vt.bg, vt.blink), std::tuple(37, 40, false));
    EXPECT_EQ(vt.cursor_shape, "\x1b[0 q");
    EXPECT_EQ(vt.cells[0][0].ch, U'f');
    EXPECT_EQ(vt.cells[2][0].ch, U't');
  }
}

// A closed terminal reads as the end of input.
TEST(TerminalDevice, AHangUpEndsTheProgramAsTheEndOfInput) {
  PtyTerminal pty;
  TerminalDevice device(pty.slave, pty.slave, CursorDialect::kDecscusr);
  Console console(device);
  console.Present();
  pty.Sent();
  ::close(pty.master);
  pty.master = -1;
  try {
    console.ReadKey();
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, kEndOfInputStatus);
  }
  // Finish must still return normally although nobody holds the other side any more.
  console.Finish();
}

}  // namespace
}  // namespace korvanti
