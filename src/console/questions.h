#pragma once
// The five question forms.
#include <string>
#include <string_view>

namespace korvanti {

struct Context;

void AskYesNo(Context& ctx, std::string_view prompt, char default_letter, bool& answer,
              bool& help_requested);
void AskYesNoSelfHelp(Context& ctx, std::string_view prompt, char default_letter, bool& answer);
void TypeNorY(Context& ctx, char default_letter);
void AskInteger(Context& ctx, std::string_view prompt, int lowest, int highest,
                std::string_view default_text, int& value, bool& help_requested);
// Chooses among the data set's variables: 1..VariableCount, -1 for "N", -2 for "END", 0 on help.
void AskVariable(Context& ctx, std::string_view prompt, int& choice, bool& help_requested);
// The screen pause of listings; no pause when the report goes to a file.
void WaitForEnter(Context& ctx, int& line_count);

}  // namespace korvanti
