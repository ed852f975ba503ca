/*
 * Draws the fixed parts of the screen, prints the information text, and takes and releases the
 * data blocks. ShowBanner fills rows 1 to 3 and DrawStatusLine row 25; both leave their own window
 * set, so the caller must choose the dialogue window afterwards. ShowInformation writes plain
 * lines and sets no window. CheckAndAllocateMemory must run before data is read, and ReleaseMemory
 * undoes it.
 */
#include "driver/start_screen.h"

#include <array>
#include <cstdint>
#include <string>

#include "console/beep.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "driver/context.h"
#include "driver/program_texts.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {

// The status notice, kept scrambled so that it does not stand in the program file as plain text:
// character i is stored XOR (0x5B + 3 i).
constexpr std::array<std::uint8_t, 60> kScrambledNotice = {
    0x1D, 0x2C, 0x04, 0x01, 0x47, 0x0C, 0x02, 0x02, 0x53, 0x18, 0x16, 0x12, 0x52, 0xF2, 0xF7,
    0xE7, 0xED, 0xE7, 0xE5, 0xB4, 0xE2, 0xE9, 0xF8, 0x80, 0x8E, 0x86, 0xF9, 0xE0, 0xEA, 0xF3,
    0xE6, 0xFD, 0x9B, 0xED, 0x89, 0x85, 0x95, 0x8F, 0xED, 0xFD, 0xF3, 0xA5, 0xBC, 0xB2, 0xBB,
    0xC2, 0x86, 0x87, 0x86, 0x83, 0x94, 0x9A, 0x83, 0x89, 0xDD, 0x74, 0x6C, 0x26, 0x7C, 0x7F};

// The key is cut to eight bits before use: at index 55 the sum 0x5B + 3 * 55 is 256, so the key
// starts again from 0 there.
char UnscrambleNoticeChar(std::size_t index) {
  const auto key = static_cast<std::uint8_t>(0x5B + 3 * index);
  return static_cast<char>(kScrambledNotice[index] ^ key);
}

// Characters 27 to 38 of the notice blink.
constexpr std::size_t kFirstBlinking = 27;
constexpr std::size_t kLastBlinking = 38;

}  // namespace

void SetNormalColours(Context& ctx) {
  ctx.console.SetTextColour(NormalColour);
  ctx.console.SetTextBackground(NormalBackground);
}

void ShowBanner(Context& ctx) {
  Console& console = ctx.console;
  SetNormalColours(ctx);
  console.SetWindow(1, 1, kScreenWidth, kScreenHeight);
  console.ClearWindow();
  console.WriteLine(std::string(ProgramTitle) + ", Ver " + ctx.VersionText +
                    std::string(AuthorNotice));
  console.WriteLine(std::string(PostalAddress) + "    " + std::string(ReleaseDate));
  // A full row of 80 moves the cursor on to row 4 by itself.
  console.Write(std::string(80, '-'));
}

void DrawStatusLine(Context& ctx) {
  Console& console = ctx.console;
  // The window is a single row, so the ClearWindow below wipes this row alone and leaves the
  // banner.
  console.SetWindow(1, 25, 80, 25);
  console.SetTextColour(StatusColour);
  console.SetTextBackground(StatusBackground);
  console.ClearWindow();
  for (std::size_t i = 0; i < kScrambledNotice.size(); ++i) {
    // Positions count from 1 and the table from 0, so the characters at indexes 26 to 37 are the
    // ones that blink.
    const std::size_t position = i + 1;
    const bool blinking = position >= kFirstBlinking && position <= kLastBlinking;
    console.SetTextColour(blinking ? StatusColour + kBlinkBit : StatusColour);
    console.WriteChar(UnscrambleNoticeChar(i));
  }
  console.SetTextColour(StatusColour);
  // 79 characters in all, so the one-row window never scrolls.
  console.Write(", " + std::to_string(MAX_VARIABLES) + "(vars)*" +
                std::to_string(MAX_OBSERVATIONS) + "(obs)");
  // Keeps the status colours from carrying over into the dialogue text that is written next.
  SetNormalColours(ctx);
}

void ShowInformation(Context& ctx) {
  UseStandardStreams(ctx);
  Console& console = ctx.console;
  // Pads the date to 11 columns: its 9 characters get 2 blanks in front. The subtraction is
  // unsigned, so a date longer than 11 characters would ask for an impossibly long string.
  const std::string gap(11 - ReleaseDate.size(), ' ');
  console.WriteLine();
  console.WriteLine(std::string(ProgramTitle) + std::string(AuthorNotice) + ", (Ver. " +
                    ctx.VersionText + ")");
  console.WriteLine(std::string(PostalAddress) + gap + std::string(ReleaseDate));
  console.WriteLine(NetworkAddresses);
  console.WriteLine();
  console.WriteLine("Part of the interactive statistical system by Quillmaron.");
  console.WriteLine("Calculates for a set of observations in accordance with the user's choice:");
  console.WriteLine(" 1) Standard statistical measures");
  console.WriteLine(" 2) Autocorrelations");
  console.WriteLine(" 3) Runs");
  console.WriteLine(" 4) Draws frequency diagrams");
  console.WriteLine("The data is given e.g. as follows:");
  console.WriteLine("   X1 X2 X3");
  console.WriteLine("   3.56 6.32 -1.73");
  console.WriteLine("   5.12 -4.21 9.18");
  console.WriteLine("   14.2 5.11 0.31");
  console.WriteLine("   END");
  console.WriteLine("The maximum number of variables is " + std::to_string(MAX_VARIABLES) +
                    ". The maximum number of observations");
  console.WriteLine("is " + std::to_string(MAX_OBSERVATIONS) + " (for each variable).");
  console.WriteLine();
  console.WriteLine(
      "Includes a built-in help system, which can be invoked by ? at each interactive");
  console.WriteLine("question.");
}

// The comparison comes before the allocation, so a refusal leaves no blocks behind. With 87582
// required, 87582 available is refused and 87583 is accepted.
void CheckAndAllocateMemory(Context& ctx) {
  const std::int64_t available = ctx.platform.available_memory();
  ctx.console.WriteLine("HEAP AVAILABLE: " + std::to_string(available) +
                        ", REQUIRED: " + std::to_string(REQUIRED_MEMORY));
  // An equal amount is not enough.
  if (REQUIRED_MEMORY >= available) {
    Beep(ctx);
    ctx.console.WriteLine("OUT OF MEMORY");
    // Before the first question nothing has made the screen show itself yet.
    ctx.console.Present();
    // This call must not return, or the blocks would be allocated after the refusal.
    StopProgram(0);
  }
  AllocateBlocks(ctx.data);
}

// The block pointers are null afterwards, so Allocated() is false until AllocateBlocks runs again.
void ReleaseMemory(Context& ctx) { ReleaseBlocks(ctx.data); }

}  // namespace korvanti
