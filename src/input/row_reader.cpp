#include "input/row_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "console/beep.h"
#include "console/help_screens.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "driver/context.h"
#include "platform/fatal_error.h"

namespace korvanti {

namespace {

constexpr char kEndMarker = '/';

enum class RowOutcome { kComplete, kEndOfData, kFailed, kStartOver };

struct RowRequest {
  bool from_file;
  bool reading_observations;
  bool echo;
  int row_number;
};

// 1-based position of the first occurrence of what in row, 0 when absent.
std::size_t PositionOf(std::string_view row, std::string_view what) {
  const std::size_t at = row.find(what);
  return at == std::string_view::npos ? 0 : at + 1;
}

// True when every character before the 1-based position has a code of 32 or less.
bool OnlyBlanksBefore(std::string_view row, std::size_t position) {
  return std::all_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(position - 1),
                     [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// An end row holds "LOPPU" or "END" with only blanks before the later of their first places. That
// place then holds the row's first character above the blanks, so a row starting otherwise is
// none, and most rows are told so without a search.
bool IsEndRow(std::string_view row) {
  const auto first = std::find_if(row.begin(), row.end(),
                                  [](char c) { return static_cast<unsigned char>(c) > 32; });
  if (first == row.end() || (*first != 'L' && *first != 'E')) return false;
  const std::size_t end_row = std::max(PositionOf(row, "LOPPU"), PositionOf(row, "END"));
  return end_row > 0 && OnlyBlanksBefore(row, end_row);
}

void CheckFile(Context& ctx, int error) {
  if (error != 0) FatalIoError(ctx.console, error, "READING " + ToUpperCase(ctx.InputFileName));
}

// The file's next line, or the keyboard's; ends the program when the abort is confirmed.
void ReadPhysicalRow(Context& ctx, const RowRequest& request, const std::string& prompt, int slot,
                     std::string& row) {
  if (request.from_file) {
    CheckFile(ctx, ctx.DataFileStream.ReadLine(row));
    if (request.echo) ctx.console.WriteLine(row);
    return;
  }
  std::string& memory = (*ctx.data.RowMemory)[slot];
  for (;;) {
    bool abort_request = false;
    EDREABLN(ctx, prompt, memory, "", KEYBOARD_LINE_WIDTH, row, abort_request);
    if (!abort_request) break;
    ConfirmAbort(ctx, ctx.StartTime, abort_request);
  }
  if (row != "?") memory = row;
}

// 1-based position of the first continuation mark, 0 when there is none.
std::size_t ContinuationMarkPosition(std::string_view row) {
  // Each mark is sought only before the earliest one found so far.
  std::size_t first = row.size();
  const auto seek = [&](char mark) {
    if (const void* at = std::memchr(row.data(), mark, first); at != nullptr)
      first = static_cast<std::size_t>(static_cast<const char*>(at) - row.data());
  };
  seek('&');
  seek('*');
  seek('\\');
  return first == row.size() ? 0 : first + 1;
}

// The prompt of a physical row: blanks in place of the row's name on a continuation row.
std::string PhysicalRowPrompt(const RowRequest& request, bool continued) {
  std::string prompt = RowPromptText(request.reading_observations, request.row_number);
  if (continued) prompt.assign(prompt.size(), ' ');
  prompt += "> ";
  return prompt;
}

// Steps through the physical rows of one logical row, read into row. kStartOver (keyboard only)
// asks for the logical row anew from its first physical row.
RowOutcome AssembleLogicalRow(Context& ctx, const RowRequest& request, std::string& combined_row,
                              int& combined_length, std::string& page_title, std::string& row) {
  // The row keeps its room from call to call; only its bytes are blanked again.
  combined_row.resize(COMBINED_ROW_SIZE);
  std::fill(combined_row.begin(), combined_row.end(), ' ');
  combined_length = 0;
  bool continued = false;
  int slot = 0;
  // A file row read without echo shows no prompt, so none is made for it.
  const bool prompted = !request.from_file || request.echo;
  for (;;) {
    if (request.from_file) {
      bool at_end = false;
      CheckFile(ctx, ctx.DataFileStream.AtEnd(at_end));
      if (at_end) {
        if (request.reading_observations && !continued) return RowOutcome::kEndOfData;
        std::string line = "PREMATURE END OF FILE " + ctx.InputFileName;
        if (!request.reading_observations) line += " (MAY BE EMPTY)";
        ctx.console.WriteLine(line);
        Beep(ctx);
        return RowOutcome::kFailed;
      }
    }

    const std::string prompt = prompted ? PhysicalRowPrompt(request, continued) : std::string();
    if (request.from_file && request.echo) ctx.console.Write(prompt);
    slot = std::min(slot + 1, ROW_MEMORY_SLOTS);  // the tenth and later rows share the last slot
    ReadPhysicalRow(ctx, request, prompt, slot, row);

    if (!request.from_file && row == "?") {
      if (request.reading_observations)
        HelpObservationRow(ctx);
      else
        HelpNamesRow(ctx);
      return RowOutcome::kStartOver;
    }
    if (static_cast<int>(row.size()) > MAX_ROW_LENGTH) {
      Beep(ctx);
      if (request.from_file) WriteFileErrorLine(ctx);
      ctx.console.WriteLine("A ROW MUST NOT EXCEED " + std::to_string(MAX_ROW_LENGTH) +
                            " CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)");
      return request.from_file ? RowOutcome::kFailed : RowOutcome::kStartOver;
    }
    if (!request.reading_observations && row.starts_with("!!") && page_title.empty())
      page_title = row.substr(2);

    // The row is cut down as a view of the upper-cased row, so nothing is copied until it is
    // placed in the combined row.
    ToUpperCaseInPlace(row);
    std::string_view text = TrimRightView(row);
    const std::size_t comment = text.find('!') + 1;  // 0 when there is none
    if (comment == 1) continue;  // a comment row; a pending continuation stays pending
    if (comment > 1) text = TrimRightView(text.substr(0, comment - 1));

    if (request.reading_observations && IsEndRow(text)) return RowOutcome::kEndOfData;
    if (text.empty()) continue;

    const std::size_t mark = ContinuationMarkPosition(text);
    bool separator = false;
    if (mark > 0) {
      continued = true;
      if (mark != text.size()) {
        if (request.from_file) WriteFileErrorLine(ctx);
        Beep(ctx);
        ctx.console.WriteLine("MISPLACED CONTINUATION MARK (& or * or \\)");
        return request.from_file ? RowOutcome::kFailed : RowOutcome::kStartOver;
      }
      if (mark == 1) continue;
      // The comma keeps the last item of this row apart from the first item of the next.
      text = TrimRightView(text.substr(0, mark - 1));
      separator = true;
    }

    const int piece_length = static_cast<int>(text.size()) + (separator ? 1 : 0);
    if (combined_length + piece_length > MAX_COMBINED_LENGTH) {
      if (request.from_file) WriteFileErrorLine(ctx);
      ctx.console.WriteLine("THE COMBINED ROW EXCEEDS " + std::to_string(MAX_COMBINED_LENGTH) +
                            " CHARACTERS");
      Beep(ctx);
      return request.from_file ? RowOutcome::kFailed : RowOutcome::kStartOver;
    }
    const auto at = static_cast<std::size_t>(combined_length);
    std::copy(text.begin(), text.end(), combined_row.begin() + static_cast<std::ptrdiff_t>(at));
    if (separator) combined_row[at + text.size()] = ',';
    combined_length += piece_length;
    if (mark == 0) return RowOutcome::kComplete;
  }
}

// What each character is to the item scan: part of an item, a separator or the end marker.
enum ItemByte : unsigned char { kItemPart, kSeparator, kEnd };
constexpr std::array<ItemByte, 256> kItemBytes = [] {
  std::array<ItemByte, 256> table{};
  table[' '] = kSeparator;
  table[','] = kSeparator;
  table[static_cast<unsigned char>(kEndMarker)] = kEnd;
  return table;
}();

ItemByte ItemByteOf(char c) { return kItemBytes[static_cast<unsigned char>(c)]; }

}  // namespace

void WriteFileErrorLine(Context& ctx) {
  ctx.console.WriteLine("ERROR IN FILE " + ctx.InputFileName);
}

std::string RowPromptText(bool reading_observations, int row_number) {
  if (!reading_observations) return "VARIABLES";
  std::array<char, 16> digits{};
  std::snprintf(digits.data(), digits.size(), "%03d", row_number);
  return std::string("OBSERV") + digits.data();
}

void ReadLogicalRow(Context& ctx, bool from_file, bool reading_observations, bool echo,
                    int row_number, std::string& combined_row, int& combined_length,
                    std::string& page_title, bool& end_of_data, bool& failed) {
  std::string physical_row;
  ReadLogicalRow(ctx, from_file, reading_observations, echo, row_number, combined_row,
                 combined_length, page_title, end_of_data, failed, physical_row);
}

void ReadLogicalRow(Context& ctx, bool from_file, bool reading_observations, bool echo,
                    int row_number, std::string& combined_row, int& combined_length,
                    std::string& page_title, bool& end_of_data, bool& failed,
                    std::string& physical_row) {
  const RowRequest request{from_file, reading_observations, echo, row_number};
  for (;;) {
    end_of_data = false;
    failed = false;
    switch (AssembleLogicalRow(ctx, request, combined_row, combined_length, page_title,
                               physical_row)) {
      case RowOutcome::kComplete:
        return;
      case RowOutcome::kEndOfData:
        end_of_data = true;
        return;
      case RowOutcome::kFailed:
        failed = true;
        return;
      case RowOutcome::kStartOver:
        break;
    }
  }
}

void SplitRowItems(Context& ctx, std::string& combined_row, int combined_length, bool from_file,
                   int& item_count, bool& ok) {
  ItemViews views;
  SplitRowItems(ctx, combined_row, combined_length, from_file, item_count, ok, views);
  auto& items = *ctx.data.RowItems;
  for (int i = 1; i <= item_count; ++i) items[i].assign(views[i]);
}

void SplitRowItems(Context& ctx, std::string& combined_row, int combined_length, bool from_file,
                   int& item_count, bool& ok, ItemViews& items) {
  combined_row[static_cast<std::size_t>(combined_length)] = kEndMarker;
  ok = true;
  int count = 0;  // kept apart from item_count, which the row's bytes might alias
  const char* p = combined_row.data();
  for (;;) {
    while (ItemByteOf(*p) == kSeparator) ++p;
    if (*p == kEndMarker) break;
    const char* const begin = p;
    // Two characters a step: items are short, and the end marker stops the scan.
    while (ItemByteOf(p[0]) == kItemPart && ItemByteOf(p[1]) == kItemPart) p += 2;
    if (ItemByteOf(*p) == kItemPart) ++p;
    items[++count] = std::string_view(begin, std::min<std::size_t>(p - begin, MAX_ITEM_LENGTH));
    if (*p == kEndMarker) break;
    // Only the end marker may follow the last item a row can hold.
    if (count == MAX_VARIABLES) {
      if (from_file) WriteFileErrorLine(ctx);
      ctx.console.WriteLine("NUMBER OF ITEMS ON A ROW IS LIMITED TO " +
                            std::to_string(MAX_VARIABLES));
      ok = false;
      break;
    }
    ++p;  // the separator that ended the item
  }
  item_count = count;
}

}  // namespace korvanti
