#pragma once
// Code page 437 at the edges of the program: the one table between CP437 bytes and Unicode, and
// the UTF-8 forms the terminal, the keyboard, standard output and data files use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvanti {

// The character a CP437 byte shows: 1-31 and 127 are the display glyphs (smileys, arrows, ...).
char32_t Cp437ToUnicode(std::uint8_t code);
// The CP437 byte of a Unicode character, if it has one. Both U+0001 and U+263A give 1.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

void AppendUtf8(std::string& out, char32_t character);
// Every byte as the glyph it shows, so control bytes become their display glyphs.
std::string Cp437ToUtf8(std::string_view cp437);
// Text for a plain-text stream (standard output, transcript): like Cp437ToUtf8, but the line
// feed, carriage return, tab, form feed and bell stay control characters.
std::string Cp437TextToUtf8(std::string_view cp437);

// The characters of valid UTF-8 (no overlong forms, no surrogates), or nothing when invalid.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes);
// A data-file line: valid UTF-8 is decoded to CP437 ('?' where a character has no code), any
// other line is taken as CP437 bytes as it stands.
std::string DecodeDataLine(std::string_view line);

}  // namespace korvanti
