#pragma once
// Number formatting and the labelled result lines.
#include <string>
#include <string_view>

#include "driver/data_set.h"

namespace korvanti {

struct Context;

std::string FormatReal(Real x, int width, int decimals);
// FormatReal's text put at the end of `text`.
void AppendFormattedReal(std::string& text, Real x, int width, int decimals);
int IntegerDigits(Real x);
std::string PadLeft(std::string_view s, int width);
std::string PadRight(std::string_view s, int width);
// PadLeft's and PadRight's text put at the end of `text`.
void AppendPadLeft(std::string& text, std::string_view s, int width);
void AppendPadRight(std::string& text, std::string_view s, int width);
void WriteRealLine(Context& ctx, std::string_view label, Real x, int label_width, int field_width,
                   int decimals);
void WriteFlaggedRealLine(Context& ctx, std::string_view label, Real x, bool flagged,
                          int label_width, int field_width, int decimals);
void WriteIntegerLine(Context& ctx, std::string_view label, int n, int label_width,
                      int field_width);

}  // namespace korvanti
