/*
 * Declares the questions that settle the input source and the file's name.
 */
#pragma once
#include <string>

namespace korvanti {

struct Context;

void ChooseInput(Context& ctx, bool& input_from_file, std::string& input_file_name, bool& ok);
void AskInputFileName(Context& ctx, std::string& name, bool& ok);

}  // namespace korvanti
