/*
 * Asks for a directory mask, lists what matches it and repeats until the answer is 0. The cleaned
 * answer goes through SplitMask, which yields a directory and a name pattern; the directory's
 * first letter picks the drive for the volume line, and both parts steer the search. The caller's
 * mask text takes over each new mask and is passed to the question again in the next round.
 */
#include "files/directory_listing.h"

#include <cstdint>

#include "console/key_codes.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "driver/context.h"
#include "files/file_names.h"

namespace korvanti {

namespace {

// A 12-character name with all three flags fills the 15 columns exactly, and five such columns
// take 75 of the screen's 80.
constexpr std::size_t kColumnWidth = 15;
constexpr int kColumnsPerLine = 5;

// Pads on the left and never cuts: 12 in width 4 gets two blanks in front, while 12345 stays
// whole. The size test also keeps the unsigned subtraction from wrapping.
std::string PadNumber(std::int64_t n, std::size_t width) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The page pause reads a whole line, as a plain line read does: typed characters are echoed,
// BackSpace takes one back, Enter ends it; the line is thrown away.
void DiscardLine(Context& ctx) {
  int typed = 0;
  for (;;) {
    const std::uint8_t key = ctx.console.ReadKey();
    if (key == kEnter) break;
    if (key == kExtendedKey) {
      // An extended key arrives as two bytes; the second is dropped so that it is not echoed as a
      // character.
      ctx.console.ReadKey();
    } else if (key == kBackSpace) {
      // The count keeps BackSpace from rubbing out the prompt in front of the typed text.
      if (typed > 0) {
        ctx.console.Write("\b \b");
        --typed;
      }
    } else if (key >= 32) {
      ctx.console.WriteChar(static_cast<char>(key));
      ++typed;
    }
  }
  ctx.console.WriteLine();
}

}  // namespace

void DirectoryListing(Context& ctx, std::string& directory_mask, int entries_per_page,
                      int editor_width) {
  for (;;) {
    std::string cleaned;
    AskDirectoryMask(ctx, directory_mask, editor_width, cleaned);
    std::string dir;
    std::string pattern;
    SplitMask(ctx, cleaned, dir, pattern);
    if (cleaned == "0") return;
    // SplitMask makes dir end in a backslash in every case, so front() has a character to read.
    ShowVolumeLabel(ctx, dir.front());
    ctx.console.WriteLine("Directory using mask " + dir + pattern);
    ListDirectory(ctx, dir, pattern, entries_per_page);
  }
}

void AskDirectoryMask(Context& ctx, std::string& directory_mask, int editor_width,
                      std::string& cleaned) {
  Console& console = ctx.console;
  console.Write("Enter a directory mask, e.g. *.* (");
  console.SetTextColour(KeyHintColour);
  console.SetTextBackground(KeyHintBackground);
  console.Write("Enter 0 ");
  console.SetTextColour(NormalColour);
  console.SetTextBackground(NormalBackground);
  console.Write("to exit directory)");
  console.WriteLine();
  std::string answer;
  bool abort_request = false;
  for (;;) {
    EDREABLN(ctx, "? ", directory_mask, editor_width, answer, abort_request);
    if (!abort_request) break;
    ConfirmAbort(ctx, ctx.StartTime, abort_request);
  }
  if (!answer.empty() && answer != "0") directory_mask = answer;
  cleaned.clear();
  for (char c : answer) {
    // Blanks inside the answer go too: "my file.txt" becomes MYFILE.TXT. The unsigned comparison
    // keeps bytes above 127, which a signed char would make negative.
    if (static_cast<unsigned char>(c) <= 32) continue;
    cleaned += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
}

void SplitMask(Context& ctx, std::string_view cleaned, std::string& dir, std::string& pattern) {
  const std::string full = FullPath(ctx, cleaned);
  const std::size_t last_backslash = full.rfind('\\');
  if (last_backslash == std::string::npos) {
    dir = full;
    pattern = {};
  } else {
    dir = full.substr(0, last_backslash + 1);
    pattern = full.substr(last_backslash + 1);
  }
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  if (pattern.empty()) pattern = "*.*";
}

void ShowVolumeLabel(Context& ctx, char drive_letter) {
  const std::string root = std::string(1, drive_letter) + ":\\";
  for (const DirEntry& entry : ctx.platform.drive.Search(root, "*.*")) {
    if ((entry.attributes & kVolumeLabelAttribute) == 0) continue;
    std::string label;
    for (char c : entry.name) {
      if (c != '.') label += c;
    }
    ctx.console.WriteLine("Volume in drive " + std::string(1, drive_letter) + " is " + label +
                          "  (d=directory, h=hidden, r=readonly)");
  }
}

std::string ListingColumn(const DirEntry& entry) {
  std::string column = entry.name;
  if ((entry.attributes & kDirectoryAttribute) != 0) column += 'd';
  if ((entry.attributes & kHiddenAttribute) != 0) column += 'h';
  if ((entry.attributes & kReadOnlyAttribute) != 0) column += 'r';
  if (column.size() < kColumnWidth) column.resize(kColumnWidth, ' ');
  return column;
}

void ListDirectory(Context& ctx, std::string_view dir, std::string_view pattern,
                   int entries_per_page) {
  std::int32_t files = 0;
  std::int32_t directories = 0;
  std::int32_t shown = 0;
  for (const DirEntry& entry : ctx.platform.drive.Search(dir, pattern)) {
    if ((entry.attributes & kVolumeLabelAttribute) != 0) continue;
    if ((entry.attributes & kDirectoryAttribute) != 0)
      ++directories;
    else
      ++files;
    ctx.console.Write(ListingColumn(entry));
    ++shown;
    if (shown % kColumnsPerLine == 0) ctx.console.WriteLine();
    // Zero or less turns the pause off, and testing that first avoids a remainder by zero. With a
    // page size that is a multiple of five the prompt starts on a fresh line.
    if (entries_per_page > 0 && shown % entries_per_page == 0) {
      ctx.console.Write("Return to continue ");
      DiscardLine(ctx);
    }
  }
  // Ends a row left unfinished: after 7 entries one is still open, after 10 the loop has already
  // ended it.
  if (shown % kColumnsPerLine != 0) ctx.console.WriteLine();
  std::string totals = PadNumber(files, 4) + " files, " + std::to_string(directories) +
                       " directories";
  const char letter = dir.empty() ? 'C' : dir.front();
  // A gives 1 and C gives 3; anything but a capital letter gives -1.
  const int drive_number = (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : -1;
  const DriveSpace space = ctx.platform.drive.Space(drive_number);
  if (space.free_bytes >= 0 && space.total_bytes >= 0) {
    totals += ", " + std::to_string(space.free_bytes) + " bytes free of " +
              std::to_string(space.total_bytes) + " on " + std::string(1, letter) + ":";
  }
  ctx.console.WriteLine(totals);
}

}  // namespace korvanti
