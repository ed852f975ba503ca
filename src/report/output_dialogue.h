/*
 * Asks where the report goes and stores the answers in the context.
 */
#pragma once
#include <string>

namespace korvanti {

struct Context;

void ChooseOutput(Context& ctx, bool input_from_file, bool& ok);
void AskOutputFileName(Context& ctx, std::string& name, bool& ok);

}  // namespace korvanti
