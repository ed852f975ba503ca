/*
 * Reads the row of variable names and puts it through a chain of checks, each run only if the one
 * before it passed: characters, splitting, length, duplicates, reserved words. Splitting leaves
 * the items in ctx.data.RowItems, from which the names go into ctx.data.VariableNames before the
 * last two checks look at them there. A refused row ends the reading for a file; at the keyboard
 * the row is read again.
 */
#include "input/variable_names.h"

#include <array>
#include <string_view>

#include "console/beep.h"
#include "driver/context.h"
#include "input/data_input.h"
#include "input/row_characters.h"
#include "input/row_reader.h"

namespace korvanti {

namespace {
// The answers of the variable question and the end rows of the data cannot be names.
constexpr std::array<std::string_view, 3> kReservedNames = {"END", "LOPPU", "N"};
// Only the beginning counts here, while the words above must match in full: RESIDUAL2 is refused,
// but N1 and ENDING pass.
constexpr std::array<std::string_view, 2> kReservedPrefixes = {"REGRESSED", "RESIDUAL"};
}  // namespace

void StoreVariableNames(Context& ctx, int item_count, NameSlots& variable_names, bool& ok) {
  const auto& items = *ctx.data.RowItems;
  for (int i = 1; i <= item_count; ++i) {
    if (items[i].size() > static_cast<std::size_t>(MAX_NAME_LENGTH)) {
      ctx.console.WriteLine("OVER " + std::to_string(MAX_NAME_LENGTH) + " CHARACTERS IN " +
                            items[i]);
      ok = false;
      return;
    }
    variable_names[i] = items[i];
  }
  ok = true;
}

void CheckDuplicateNames(Context& ctx, const NameSlots& variable_names, int count, bool& ok) {
  ok = true;
  // Goes by position, so for A, B, B it stops at i = 2, j = 3 and reports B once.
  for (int i = 1; i <= count; ++i) {
    for (int j = 1; j <= count; ++j) {
      if (j != i && variable_names[i] == variable_names[j]) {
        ctx.console.WriteLine("DUPLICATE NAME " + variable_names[i]);
        ok = false;
        return;
      }
    }
  }
}

void CheckReservedNames(Context& ctx, const NameSlots& variable_names, int count, bool& ok) {
  ok = true;
  for (const std::string_view word : kReservedNames) {
    for (int i = 1; i <= count; ++i) {
      if (variable_names[i] == word) {
        ctx.console.WriteLine("Name " + std::string(word) + " is reserved");
        ok = false;
        return;
      }
    }
  }
  for (int i = 1; i <= count; ++i) {
    for (const std::string_view prefix : kReservedPrefixes) {
      if (variable_names[i].starts_with(prefix)) {
        ctx.console.WriteLine("Name " + variable_names[i] + " is reserved");
        ok = false;
        return;
      }
    }
  }
}

void ReadVariableNames(Context& ctx, bool from_file, bool echo, bool& failed) {
  ctx.PageTitle.clear();
  std::string combined_row;
  std::string physical_row;
  for (;;) {
    failed = false;
    int combined_length = 0;
    bool end_of_data = false;
    ReadLogicalRow(ctx, from_file, false, echo, 0, combined_row, combined_length, ctx.PageTitle,
                   end_of_data, failed, physical_row);
    if (failed) return;
    bool ok = false;
    int item_count = 0;
    CheckRowCharacters(ctx, false, combined_row, combined_length, from_file, ok);
    if (ok) SplitRowItems(ctx, combined_row, combined_length, from_file, item_count, ok);
    if (ok) {
      // Set before the names are checked, so after a failure the count and the names may be those
      // of the refused row.
      ctx.data.VariableCount = item_count;
      StoreVariableNames(ctx, item_count, *ctx.data.VariableNames, ok);
    }
    if (ok) CheckDuplicateNames(ctx, *ctx.data.VariableNames, item_count, ok);
    if (ok) CheckReservedNames(ctx, *ctx.data.VariableNames, item_count, ok);
    if (ok) return;
    Beep(ctx);
    failed = true;
    // From the keyboard the loop asks again and clears failed at its top; only a file hands the
    // refusal to the caller.
    if (from_file) return;
  }
}

}  // namespace korvanti
