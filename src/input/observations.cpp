/*
 * Reads observation rows into the data set and checks that enough of them are complete. Each row
 * is assembled by ReadLogicalRow, checked, split into views, converted into RowValues and
 * RowMissing, and only then copied to the arrays by StoreObservation. A faulty row ends the
 * reading of a file, while at the keyboard it is asked for again.
 */
#include "input/observations.h"

#include <string>

#include "console/beep.h"
#include "driver/context.h"
#include "input/data_file.h"
#include "input/data_input.h"
#include "input/row_characters.h"
#include "input/row_reader.h"
#include "input/text_to_real.h"

namespace korvanti {

namespace {

constexpr int kProgressInterval = 5;

void WriteCapacityExceeded(Context& ctx) {
  ctx.console.WriteLine("CAPACITY EXCEEDED: MAXIMUM " + std::to_string(MAX_OBSERVATIONS) +
                        " OBSERVERVATIONS");
}

// The count goes up first because observations are numbered from 1. The arrays are indexed by
// variable, then observation.
void StoreObservation(Context& ctx, int item_count) {
  DataSet& data = ctx.data;
  ++data.ObservationCount;
  for (int v = 1; v <= item_count; ++v) {
    (*data.ObservationValues)[v][data.ObservationCount] = (*data.RowValues)[v];
    (*data.MissingFlags)[v][data.ObservationCount] = (*data.RowMissing)[v];
  }
}

}  // namespace

void ConvertRowValues(Context& ctx, int variable_count, int item_count, bool& ok) {
  ItemViews views;
  const auto& items = *ctx.data.RowItems;
  // The views point into RowItems, which must stay unchanged during the conversion. The second
  // bound keeps the loop within MAX_VARIABLES; a wrong count is refused by the call below.
  for (int i = 1; i <= item_count && i <= MAX_VARIABLES; ++i) views[i] = items[i];
  ConvertRowValues(ctx, variable_count, views, item_count, ok);
}

void ConvertRowValues(Context& ctx, int variable_count, const ItemViews& items, int item_count,
                      bool& ok) {
  ok = true;
  if (item_count != variable_count) {
    ctx.console.WriteLine("EXACTLY " + std::to_string(variable_count) +
                          " VALUES NOW REQUIRED IN AN OBSERVATION");
    ok = false;
    return;
  }
  auto& values = *ctx.data.RowValues;
  auto& missing = *ctx.data.RowMissing;
  for (int i = 1; i <= item_count; ++i) {
    if (items[i] == MISSING_MARK) {
      // RowValues keeps what an earlier row left at this index, so a value means something only
      // where its missing flag is false.
      missing[i] = true;
      continue;
    }
    missing[i] = false;
    Real value = 0;
    bool number = false;  // each verdict in a local; ok is written once, at a refusal
    TextToReal(items[i], value, number);
    if (!number) {
      ctx.console.WriteLine("ILLEGAL REAL VALUE " + std::string(items[i]));
      // Items before this one are already in RowValues, but ReadObservations stores a row only
      // when ok is true.
      ok = false;
      return;
    }
    values[i] = value;
  }
}

void ReadObservations(Context& ctx, bool from_file, bool echo, bool& failed) {
  DataSet& data = ctx.data;
  data.ObservationCount = 0;
  std::string combined_row;
  std::string physical_row;
  physical_row.reserve(MAX_LINE_LENGTH);
  ItemViews items;
  for (;;) {
    failed = false;
    // Tested before the next read, so a row from a file is not stored beyond OBSERVATION_SLOTS.
    if (from_file && data.ObservationCount == OBSERVATION_SLOTS) {
      WriteFileErrorLine(ctx);
      Beep(ctx);
      WriteCapacityExceeded(ctx);
      failed = true;
      return;
    }
    int combined_length = 0;
    bool end_of_data = false;
    ReadLogicalRow(ctx, from_file, true, echo, data.ObservationCount + 1, combined_row,
                   combined_length, ctx.PageTitle, end_of_data, failed, physical_row);
    if (failed || end_of_data) return;
    // At the keyboard a full data set takes nothing more; only the end row (or help) gets through.
    if (!from_file && data.ObservationCount == MAX_OBSERVATIONS) {
      Beep(ctx);
      WriteCapacityExceeded(ctx);
      ctx.console.WriteLine("TYPE END");
      continue;
    }
    bool ok = false;
    int item_count = 0;
    CheckRowCharacters(ctx, true, combined_row, combined_length, from_file, ok);
    // The items are views into combined_row, so they must be converted before the next
    // ReadLogicalRow overwrites it.
    if (ok) SplitRowItems(ctx, combined_row, combined_length, from_file, item_count, ok, items);
    if (ok) ConvertRowValues(ctx, data.VariableCount, items, item_count, ok);
    if (!ok) {
      Beep(ctx);
      // At the keyboard the next pass clears this and prompts with the same row number, since the
      // count has not moved.
      failed = true;
      if (from_file) return;
      continue;
    }
    StoreObservation(ctx, item_count);
    // One dot for every fifth observation: at 5, 10, 15 and so on.
    if (from_file && !echo && data.ObservationCount % kProgressInterval == 0)
      ctx.console.Write(".");
  }
}

void CheckCompleteObservations(Context& ctx, bool& ok) {
  const DataSet& data = ctx.data;
  int complete = 0;
  for (int k = 1; k <= data.ObservationCount; ++k) {
    bool any_missing = false;
    for (int v = 1; v <= data.VariableCount; ++v)
      any_missing = any_missing || (*data.MissingFlags)[v][k];
    if (!any_missing) ++complete;
  }
  // At least three complete observations are needed: of five rows, three with a "#" leave two, and
  // the analysis is refused.
  ok = complete > 2;
  if (!ok) {
    Beep(ctx);
    ctx.console.WriteLine("ONLY " + std::to_string(complete) +
                          " COMPLETE OBSERVATIONS, NO ANALYSIS");
  }
}

}  // namespace korvanti
