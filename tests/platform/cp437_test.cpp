/*
 * Checks the conversions between CP437 bytes and Unicode, first for single codes in both
 * directions, then for whole strings. Two string conversions differ in whether control bytes
 * become glyphs or stay controls, and DecodeDataLine has to tell UTF-8 lines from lines that are
 * already CP437.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace korvanti {
namespace {

TEST(Cp437, EveryByteRoundTripsThroughItsCharacter) {
  // Starts at 1 because byte 0 shows as a blank, and a blank goes back to code 32, not to 0.
  for (int code = 1; code < 256; ++code) {
    const char32_t character = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    ASSERT_EQ(UnicodeToCp437(character), code) << "byte " << code;
  }
}

TEST(Cp437, ControlBytesShowAsTheirDisplayGlyphs) {
  struct Glyph {
    int code;
    char32_t character;
  };
  const Glyph glyphs[] = {{1, 0x263A},  {7, 0x2022},  {8, 0x25D8},  {10, 0x25D9}, {13, 0x266A},
                          {15, 0x263C}, {16, 0x25BA}, {20, 0x00B6}, {21, 0x00A7}, {24, 0x2191},
                          {27, 0x2190}, {31, 0x25BC}, {127, 0x2302}};
  for (const Glyph& g : glyphs)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(g.code)), g.character) << g.code;
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437, HighHalfFollowsTheStandardMapping) {
  EXPECT_EQ(Cp437ToUnicode(128), U'\u00C7');
  EXPECT_EQ(Cp437ToUnicode(134), U'\u00E5');
  EXPECT_EQ(Cp437ToUnicode(142), U'\u00C4');
  EXPECT_EQ(Cp437ToUnicode(174), U'\u00AB');
  EXPECT_EQ(Cp437ToUnicode(188), U'\u255D');
  EXPECT_EQ(Cp437ToUnicode(205), U'\u2550');
  EXPECT_EQ(Cp437ToUnicode(254), U'\u25A0');
  EXPECT_EQ(Cp437ToUnicode(255), U'\u00A0');
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());
  EXPECT_EQ(UnicodeToCp437(U'\u0001'), 1);  // the control character and its glyph share a code
}

TEST(Cp437, ScreenTextAndStreamTextInUtf8) {
  const std::string cp437 = "\x8f\xcd\x07\n";  // Å, double rule, bell, line feed
  // The same four bytes go through both functions: here bell and line feed become the glyphs
  // U+2022 and U+25D9, while Cp437TextToUtf8 below passes them on as controls.
  EXPECT_EQ(Cp437ToUtf8(cp437), "\xc3\x85\xe2\x95\x90\xe2\x80\xa2\xe2\x97\x99");
  EXPECT_EQ(Cp437TextToUtf8(cp437), "\xc3\x85\xe2\x95\x90\a\n");
  EXPECT_EQ(Cp437TextToUtf8("a\tb\r\n\f"), "a\tb\r\n\f");
}

TEST(Cp437, DataLinesInUtf8AreDecodedOthersTakenAsTheyAre) {
  struct Case {
    const char* name;
    std::string line;
    std::string cp437;
  };
  // A line is decoded as a whole or kept as a whole: one cut-off character at the end leaves all
  // its bytes unchanged. In a valid line a character without a code becomes a single '?', however
  // many bytes it took.
  const Case cases[] = {
      {"plain ASCII", "X Y, 1.5 # ! note", "X Y, 1.5 # ! note"},
      {"ASCII control bytes and DEL", "a\x01\tb\x7f", "a\x01\tb\x7f"},
      {"Swedish names in UTF-8", "\xc3\x85R \xc3\xa4ng", "\x8fR \x84ng"},
      {"character without a code", "a\xe2\x82\xac" "b", "a?b"},
      {"CP437 bytes (not UTF-8)", "\x8fR \x84ng", "\x8fR \x84ng"},
      {"overlong form is not UTF-8", "\xc0\xaf", "\xc0\xaf"},
      {"surrogate is not UTF-8", "\xed\xa0\x80", "\xed\xa0\x80"},
      {"truncated character is not UTF-8", "ab\xe2\x95", "ab\xe2\x95"},
      {"four-byte character", "\xf0\x9f\x98\x80", "?"},
      {"empty line", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeDataLine(c.line), c.cp437) << c.name;
}

TEST(Cp437, Utf8EncodesEveryLength) {
  std::string out;
  // These characters take one, two, three and four bytes in UTF-8, so each form is encoded once
  // and decoded back.
  for (char32_t c : {U'A', U'\u00E5', U'\u2550', U'\U0001F600'}) AppendUtf8(out, c);
  EXPECT_EQ(out, "A\xc3\xa5\xe2\x95\x90\xf0\x9f\x98\x80");
  const auto back = DecodeUtf8(out);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, (std::u32string{U'A', U'\u00E5', U'\u2550', U'\U0001F600'}));
}

}  // namespace
}  // namespace korvanti
