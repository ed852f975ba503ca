#pragma once
// The data row reader: physical rows from the data file or the keyboard become one logical row
// (comments dropped, page title taken, continued rows joined, end row recognised, upper-cased),
// and a logical row is split into its items.
#include <string>
#include <string_view>

#include "driver/data_set.h"

namespace korvanti {

struct Context;

inline constexpr int MAX_ROW_LENGTH = 132;
inline constexpr int MAX_COMBINED_LENGTH = 1023;
inline constexpr int COMBINED_ROW_SIZE = MAX_COMBINED_LENGTH + 1;  // room for the end marker
inline constexpr int MAX_ITEM_LENGTH = 255;
inline constexpr int KEYBOARD_LINE_WIDTH = 79;

// The line "ERROR IN FILE <input file name>" that precedes several data-file messages.
void WriteFileErrorLine(Context& ctx);

// "OBSERV" and the row number with at least three digits, or "VARIABLES" for the names row.
std::string RowPromptText(bool reading_observations, int row_number);

// combined_row receives the logical row in a buffer of COMBINED_ROW_SIZE characters, filled with
// blanks beyond combined_length. end_of_data is set only for observation rows, failed only for the
// file; with either set the row is not valid. May end the program through ConfirmAbort.
void ReadLogicalRow(Context& ctx, bool from_file, bool reading_observations, bool echo,
                    int row_number, std::string& combined_row, int& combined_length,
                    std::string& page_title, bool& end_of_data, bool& failed);
// The same reading each physical row into physical_row, a buffer the caller keeps from row to row
// so that its room is reused.
void ReadLogicalRow(Context& ctx, bool from_file, bool reading_observations, bool echo,
                    int row_number, std::string& combined_row, int& combined_length,
                    std::string& page_title, bool& end_of_data, bool& failed,
                    std::string& physical_row);

// Fills RowItems 1..item_count with the items separated by blanks and commas; more than 25 items
// make ok false. Puts the end marker "/" after the last character of combined_row.
void SplitRowItems(Context& ctx, std::string& combined_row, int combined_length, bool from_file,
                   int& item_count, bool& ok);

// Items 1..item_count seen where they lie in the combined row; good until the row changes.
using ItemViews = Slots<std::string_view, MAX_VARIABLES>;
// The same split leaving the items in place: items receives views of combined_row instead of
// copies in RowItems.
void SplitRowItems(Context& ctx, std::string& combined_row, int combined_length, bool from_file,
                   int& item_count, bool& ok, ItemViews& items);

}  // namespace korvanti
