#pragma once
// The character rules of data rows: a names row holds letters, digits and separators and at least
// one letter; an observation row holds digits, number signs, separators and the missing mark.
#include <string>

namespace korvanti {

struct Context;

bool IsNameLetter(unsigned char c);  // A-Z and the CP437 letters Ä (142), Å (143), Ö (153)

// Writes its message itself (after the file line when the row came from the file); the caller
// beeps.
void CheckRowCharacters(Context& ctx, bool reading_observations, const std::string& combined_row,
                        int combined_length, bool from_file, bool& ok);

}  // namespace korvanti
