#include "platform/terminal_device.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/fatal_error.h"
#include "platform/fd_io.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {

// What a signal handler needs to put the terminal back. A handler can reach nothing but a
// static, so this is the one record of its kind; it is written before it is armed.
struct EmergencyRestore {
  std::atomic<bool> armed{false};
  std::atomic<bool> resized{false};
  int termios_fd = -1;
  int output_fd = -1;
  termios saved{};
  // Two copies of the restore bytes: the one not in use is rewritten, then made the one in use,
  // so a signal in between still finds a whole sequence.
  char bytes[2][128] = {};
  std::size_t length[2] = {};
  std::atomic<int> active{0};
};
constinit EmergencyRestore g_restore;

// Only async-signal-safe calls: write and tcsetattr. Whoever disarms first restores.
void RestoreNow() {
  if (!g_restore.armed.exchange(false)) return;
  const int slot = g_restore.active.load();
  const char* bytes = g_restore.bytes[slot];
  const std::size_t length = g_restore.length[slot];
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(g_restore.output_fd, bytes + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  while (::tcsetattr(g_restore.termios_fd, TCSADRAIN, &g_restore.saved) != 0 && errno == EINTR) {
  }
}

// The signals after which the terminal must not stay raw, and the handlers they had before, put
// back when the device restores (for the same reason as g_restore, statics).
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[std::size(kFatalSignals)];
struct sigaction g_previous_winch;

void OnFatalSignal(int sig) {
  const int saved_errno = errno;
  RestoreNow();
  // Die of the same signal, so the parent sees what happened.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
  errno = saved_errno;
}

void OnResize(int) { g_restore.resized.store(true); }

// Called outside any handler; the handler only reads.
void SetRestoreBytes(const std::string& bytes) {
  const int slot = 1 - g_restore.active.load();
  g_restore.length[slot] = std::min(bytes.size(), sizeof g_restore.bytes[slot]);
  std::memcpy(g_restore.bytes[slot], bytes.data(), g_restore.length[slot]);
  g_restore.active.store(slot);
}

bool SameRestoreBytes(const std::string& bytes) {
  const int slot = g_restore.active.load();
  return std::string_view(g_restore.bytes[slot], g_restore.length[slot]) == bytes;
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
  struct sigaction winch {};
  winch.sa_handler = OnResize;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = 0;  // no SA_RESTART: the key wait wakes up and redraws
  ::sigaction(SIGWINCH, &winch, &g_previous_winch);
}

void RemoveHandlers() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
  ::sigaction(SIGWINCH, &g_previous_winch, nullptr);
}

termios RawMode(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT);  // a break is no signal
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL);   // Enter stays CR; the parser joins CR LF
  mode.c_iflag &= ~static_cast<tcflag_t>(INPCK);   // no parity checking on a virtual line
  mode.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // keep the eighth bit: UTF-8 comes through
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);    // Ctrl-S and Ctrl-Q are keys, not flow control
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);   // the painter sends CR LF and counts columns
  mode.c_cflag |= CS8;                             // eight-bit characters
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the program draws what is typed
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // keys one by one, not lines
  mode.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl-V and Ctrl-O are keys
  // Ctrl-C, Ctrl-Z and Ctrl-\ arrive as keys: the program's own abort question handles Ctrl-C,
  // and the break key does nothing.
  mode.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  mode.c_cc[VMIN] = 1;   // a read returns as soon as one byte is there
  mode.c_cc[VTIME] = 0;  // and waits for it without a timer (poll does the Esc wait)
  return mode;
}

}  // namespace

bool TerminalUsable() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

CursorDialect DialectOfTerm(const char* term) {
  return term != nullptr && std::strcmp(term, "linux") == 0 ? CursorDialect::kLinuxConsole
                                                            : CursorDialect::kDecscusr;
}

TerminalDevice::TerminalDevice(int input_fd, int output_fd, CursorDialect dialect)
    : input_fd_(input_fd), output_fd_(output_fd), painter_(dialect) {}

TerminalDevice::~TerminalDevice() { Restore(); }

void TerminalDevice::Attach(ScreenModel& screen) {
  screen_ = &screen;
  screen.on_bell = [this] { ++bells_; };
  screen.on_scroll = [this](const Window& window) { painter_.NoteScroll(window); };
}

void TerminalDevice::Start(const ScreenModel& screen) {
  if (started_) return;
  winsize size{};
  // A terminal that cannot tell its size is taken at its word that it is large enough.
  if (::ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      (size.ws_col < kScreenWidth || size.ws_row < kScreenHeight)) {
    const std::string message = "KORVANTI needs a terminal window of at least 80 x 25 characters; "
                                "this one is " + std::to_string(size.ws_col) + " x " +
                                std::to_string(size.ws_row) + ".\n";
    WriteAll(STDERR_FILENO, message);  // whether or not anyone reads it, the program stops
    StopProgram(kTerminalTooSmallStatus);
  }
  termios saved{};
  if (::tcgetattr(input_fd_, &saved) != 0) FatalConsoleError(errno, "reading the terminal mode");

  g_restore.termios_fd = input_fd_;
  g_restore.output_fd = output_fd_;
  g_restore.saved = saved;
  SetRestoreBytes(painter_.RestoreSequence(screen));
  g_restore.resized.store(false);
  started_ = true;
  InstallHandlers();
  g_restore.armed.store(true);  // from here every way out puts the mode back

  const termios raw = RawMode(saved);
  int result;
  while ((result = ::tcsetattr(input_fd_, TCSADRAIN, &raw)) != 0 && errno == EINTR) {
  }
  if (result != 0) FatalConsoleError(errno, "setting the terminal mode");
  painter_.Invalidate();
  last_tick_ = std::chrono::steady_clock::now();
}

void TerminalDevice::Restore() {
  if (!started_ || restored_) return;
  restored_ = true;
  RestoreNow();
  RemoveHandlers();
}

void TerminalDevice::Send(const std::string& bytes) {
  if (bytes.empty()) return;
  if (const int error = WriteAll(output_fd_, bytes); error != 0)
    FatalConsoleError(error, "writing to the terminal");
}

void TerminalDevice::Present(const ScreenModel& screen) {
  if (restored_) return;
  Start(screen);
  if (g_restore.resized.exchange(false)) painter_.Invalidate();  // a resize may lose anything
  std::string out(static_cast<std::size_t>(bells_), '\a');
  bells_ = 0;
  painter_.Paint(screen, out);
  Send(out);
  // The way out follows what the terminal now shows.
  if (const std::string restore = painter_.RestoreSequence(screen); !SameRestoreBytes(restore))
    SetRestoreBytes(restore);
}

void TerminalDevice::TickParser() {
  const auto now = std::chrono::steady_clock::now();
  parser_.Tick(std::chrono::duration_cast<std::chrono::milliseconds>(now - last_tick_));
  last_tick_ = now;
}

void TerminalDevice::ReadAvailable(int timeout_ms) {
  bool readable = false;
  if (const int error = WaitReadable(input_fd_, timeout_ms, readable); error != 0) {
    if (error == EINTR) return;  // a resize or another signal: the caller looks again
    FatalConsoleError(error, "reading a key from the terminal");
  }
  if (!readable) return;
  char buffer[256];
  std::size_t got = 0;
  if (const int error = ReadSome(input_fd_, buffer, sizeof buffer, got); error != 0)
    FatalConsoleError(error, "reading a key from the terminal");
  if (got == 0) EndOfKeyboardInput();  // the terminal hung up
  for (std::size_t i = 0; i < got; ++i) parser_.Feed(static_cast<std::uint8_t>(buffer[i]));
  last_tick_ = std::chrono::steady_clock::now();
}

std::uint8_t TerminalDevice::ReadKey(const ScreenModel& screen) {
  Present(screen);
  while (!parser_.HasCode()) {
    if (g_restore.resized.load()) Present(screen);
    if (parser_.Pending()) {
      ReadAvailable(static_cast<int>(std::max<long long>(parser_.WaitLeft().count(), 0)));
      TickParser();
    } else {
      ReadAvailable(-1);
    }
  }
  return parser_.TakeCode();
}

bool TerminalDevice::KeyPressed() {
  if (screen_) Present(*screen_);
  ReadAvailable(0);
  TickParser();
  return parser_.HasCode();
}

void TerminalDevice::FlushKeyboard() {
  if (started_) {
    for (;;) {
      bool readable = false;
      if (WaitReadable(input_fd_, 0, readable) != 0 || !readable) break;
      char buffer[256];
      std::size_t got = 0;
      if (ReadSome(input_fd_, buffer, sizeof buffer, got) != 0 || got == 0) break;
    }
  }
  parser_.Reset();
}

void TerminalDevice::WriteStandardOutput(std::string_view cp437) {
  std::string text = Cp437TextToUtf8(cp437);
  if (started_ && !restored_) {
    // The terminal does no output processing in raw mode: a line feed needs its return.
    std::string translated;
    for (char c : text) {
      if (c == '\n') translated.push_back('\r');
      translated.push_back(c);
    }
    text = std::move(translated);
    Send(text);
    painter_.Invalidate();  // the text went where the painter cannot know: draw afresh next time
    return;
  }
  Send(text);
}

void TerminalDevice::Finish(const ScreenModel& screen) {
  struct RestoreOnExit {
    TerminalDevice& device;
    ~RestoreOnExit() { device.Restore(); }
  } restore_on_exit{*this};
  if (started_) Present(screen);
}

}  // namespace korvanti
