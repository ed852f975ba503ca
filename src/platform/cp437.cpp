/*
 * Converts between CP437 bytes, Unicode characters and UTF-8. Constant tables give the way from
 * byte to character, and MakeReverse turns them at compile time into one sorted table for the way
 * back, so the two directions cannot drift apart. The string functions go character by character
 * through these look-ups: outgoing text is appended as UTF-8, incoming lines are decoded first and
 * then mapped to bytes.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korvanti {

namespace {

// Bytes 0-31 and 127 as display glyphs; 0 shows as a blank.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kDeleteGlyph = 0x2302;

// Bytes 128-255, the standard mapping.
constexpr std::array<char32_t, 128> kHighChars = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

using ReversePair = std::pair<char32_t, std::uint8_t>;

// Glyph characters and the high half, sorted by character for the way back.
constexpr std::array<ReversePair, 31 + 1 + 128> MakeReverse() {
  // Code 0 is left out: its glyph is a plain blank, which UnicodeToCp437 answers as ASCII 32. That
  // leaves 31 low codes, 127 and 128 high ones, 160 entries that fill the table exactly.
  std::array<ReversePair, 31 + 1 + 128> table{};
  std::size_t n = 0;
  for (int code = 1; code < 32; ++code)
    table[n++] = {kLowGlyphs[code], static_cast<std::uint8_t>(code)};
  table[n++] = {kDeleteGlyph, 127};
  for (int code = 128; code < 256; ++code)
    table[n++] = {kHighChars[code - 128], static_cast<std::uint8_t>(code)};
  // Pairs compare by character first; the binary search in UnicodeToCp437 relies on this order.
  std::sort(table.begin(), table.end());
  return table;
}
constexpr auto kReverse = MakeReverse();

bool IsPlainControl(std::uint8_t code) {
  return code == '\n' || code == '\r' || code == '\t' || code == '\f' || code == '\a';
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return kDeleteGlyph;
  if (code >= 128) return kHighChars[code - 128];
  return code;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  if (character < 128) return static_cast<std::uint8_t>(character);
  // Code 0 is the least second member, so the search lands on the first pair with this character
  // if there is one, otherwise on a larger one or the end.
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(),
                                   ReversePair{character, 0});
  if (it == kReverse.end() || it->first != character) return std::nullopt;
  return it->second;
}

// The lead byte tells the length and each later byte carries six bits: U+00E4 has 3 above its low
// six bits and 0x24 in them, giving C3 A4.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) AppendUtf8(out, Cp437ToUnicode(c));
  return out;
}

std::string Cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) {
    if (IsPlainControl(c))
      out.push_back(static_cast<char>(c));
    else
      AppendUtf8(out, Cp437ToUnicode(c));
  }
  return out;
}

std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
  std::u32string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int more = 0;
    char32_t c = 0;
    char32_t least = 0;  // the smallest character of this length: shorter forms are overlong
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, c = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    // The last byte needed is at i + more; a lone C3 at the end has i + 1 equal to the size and is
    // refused before the loop reads past the view.
    if (i + static_cast<std::size_t>(more) >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // The lead ranges alone let some bad forms through: E0 80 80 comes out as 0, below 0x800, and
    // F4 90 80 80 as 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(c);
    i += static_cast<std::size_t>(more) + 1;
  }
  return out;
}

std::string DecodeDataLine(std::string_view line) {
  // Plain ASCII reads the same as UTF-8 and as CP437.
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (std::all_of(line.begin(), line.end(), ascii)) return std::string(line);
  // One bad sequence anywhere keeps the whole line as CP437. The bytes C3 A4 become the single
  // byte 132, while a lone 132 is no valid UTF-8 and stays as it is.
  const auto characters = DecodeUtf8(line);
  if (!characters) return std::string(line);
  std::string out;
  out.reserve(characters->size());
  for (char32_t c : *characters) out.push_back(static_cast<char>(UnicodeToCp437(c).value_or('?')));
  return out;
}

}  // namespace korvanti
