#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvanti {

struct Context;

// Parameters are the words after the program name. Ends the program on a faulty "/c".
void ParseCommandLine(Context& ctx, const std::vector<std::string>& parameters);
void ShowUsage(Context& ctx);
[[noreturn]] void CommandLineError(Context& ctx, std::string_view message);

}  // namespace korvanti
