/*
 * Feeds the byte sequences of terminals to a KeyParser and compares the key codes that come out.
 * An ordinary key gives one code, an extended key a 0 followed by a second code. Feed takes the
 * bytes and Tick is told how much time has passed, so the timing tests need no real waiting.
 * Resolve settles an unfinished sequence at once, and Reset drops it.
 */
#include "platform/key_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanti {
namespace {

using namespace std::chrono_literals;

// Takes the finished codes in order and leaves the parser empty of them; a sequence still under
// way stays in the parser and is not shown.
std::vector<int> Drain(KeyParser& parser) {
  std::vector<int> codes;
  while (parser.HasCode()) codes.push_back(parser.TakeCode());
  return codes;
}

// Calls neither Tick nor Resolve, so a text that ends in the middle of a sequence gives no code
// for that part. Cases run through here must end with a complete key.
std::vector<int> Parse(const std::string& bytes) {
  KeyParser parser;
  // As unsigned char, the UTF-8 bytes above 127 do not turn negative where char is signed.
  for (unsigned char c : bytes) parser.Feed(c);
  return Drain(parser);
}

// In the expected codes {0, 72} is one key, not two. An unknown sequence gives {0, 255}, while a
// character that cannot be taken gives a single 255. The bytes are a std::string so that a case
// can contain a NUL.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<int> codes;
};

// Every spelling that terminals send for one key gives the same code.
const Case kCases[] = {
    {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {0, 72, 0, 80, 0, 77, 0, 75}},
    {"application-mode arrows (SS3)", "\x1bOA\x1bOB\x1bOC\x1bOD", {0, 72, 0, 80, 0, 77, 0, 75}},
    {"Home in every spelling", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {0, 71, 0, 71, 0, 71, 0, 71}},
    {"End in every spelling", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {0, 79, 0, 79, 0, 79, 0, 79}},
    {"Insert Delete PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0, 82, 0, 83, 0, 73, 0, 81}},
    {"F1-F4 as SS3 (xterm, VTE, tmux)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0, 59, 0, 60, 0, 61, 0, 62}},
    {"F1-F5 as CSI n~ (PuTTY, rxvt)", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
     {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"F1-F5 on the Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"F6-F12", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
     {0, 64, 0, 65, 0, 66, 0, 67, 0, 68, 0, 133, 0, 134}},
    {"Ctrl, Alt and Shift on arrows", "\x1b[1;5A\x1b[1;3D\x1b[1;2C", {0, 141, 0, 155, 0, 77}},
    {"modifiers on Delete, Home and PgDn", "\x1b[3;5~\x1b[1;5H\x1b[6;3~", {0, 147, 0, 119, 0, 161}},
    {"modified function keys", "\x1b[1;2P\x1b[15;5~\x1b[24;3~\x1bO5P", {0, 84, 0, 98, 0, 140, 0, 94}},
    {"rxvt Ctrl and Shift forms", "\x1b[3^\x1b[7$", {0, 147, 0, 71}},
    {"Shift-Tab", "\x1b[Z", {0, 15}},
    {"keypad in application mode", "\x1bOM\x1bOq\x1bOk", {13, '1', '+'}},
    {"unknown sequences are one refused key each",
     "\x1b[99~\x1b[?1;2c\x1b[200~\x1b[E\x1bOz\x1b[[Z", {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}},
    {"a sequence broken by a control byte", "\x1b[1;\r", {0, 255, 13}},
    {"lone Esc then a letter, as tmux joins them", "\x1bx", {27, 'x'}},
    {"two Escs then an arrow", "\x1b\x1b\x1b[A", {27, 27, 0, 72}},
    {"Esc then Enter", "\x1b\r", {27, 13}},
    {"BackSpace as DEL and as Ctrl-H", "\x7f\x08", {8, 8}},
    {"CR, LF and CR LF are one Enter each", "\r\n\r\nx\n\ry\r\r", {13, 13, 'x', 13, 13, 'y', 13, 13}},
    {"Ctrl-C and Tab are keys", "\x03\t", {3, 9}},
    {"a NUL byte does not start an extended key", std::string("\0a", 2), {0, 255, 'a'}},
    {"Swedish letters in UTF-8", "\xc3\xa5\xc3\xa4\xc3\xb6\xc3\x85\xc3\x84\xc3\x96",
     {134, 132, 148, 143, 142, 153}},
    {"characters outside CP437", "\xe2\x82\xac\xf0\x9f\x98\x80", {255, 255}},
    {"glyphs of control codes do not act as them", "\xe2\x99\xa5\xe2\x8c\x82", {255, 255}},
    {"broken UTF-8", "\xc3x\x80\xff\xe0\x80\x80", {255, 'x', 255, 255, 255}},
    {"box character", "\xe2\x95\x90", {205}},
};

TEST(KeyParser, DecodesEverySpellingOfEveryKey) {
  for (const Case& c : kCases) EXPECT_EQ(Parse(c.bytes), c.codes) << c.name;
}

TEST(KeyParser, LoneEscResolvesAfterTheWaitAndNotBefore) {
  KeyParser parser;
  parser.Feed(27);
  parser.Tick(20ms);
  EXPECT_FALSE(parser.HasCode());
  EXPECT_TRUE(parser.Pending());
  // The times used in these tests bracket the wait: 30 ms must not use it up and 40 ms must. A
  // kEscapeWait outside that range makes them fail.
  EXPECT_EQ(parser.WaitLeft(), kEscapeWait - 20ms);
  parser.Tick(20ms);
  EXPECT_EQ(Drain(parser), (std::vector<int>{27}));
  EXPECT_FALSE(parser.Pending());
}

TEST(KeyParser, EscAndBracketTypedSlowlyAreKeysTypedFastAreASequence) {
  KeyParser slow;
  slow.Feed(27);
  // After 50 ms the Esc has become a key of its own, so the bracket and the letter that follow no
  // longer join it.
  slow.Tick(50ms);
  slow.Feed('[');
  slow.Feed('A');
  EXPECT_EQ(Drain(slow), (std::vector<int>{27, '[', 'A'}));

  KeyParser fast;
  fast.Feed(27);
  fast.Tick(10ms);
  fast.Feed('[');
  fast.Tick(10ms);
  fast.Feed('A');
  EXPECT_EQ(Drain(fast), (std::vector<int>{0, 72}));

  // A byte resets the wait: two 30 ms gaps do not add up to a timeout.
  KeyParser spaced;
  spaced.Feed(27);
  spaced.Tick(30ms);
  spaced.Feed('[');
  spaced.Tick(30ms);
  spaced.Feed('B');
  EXPECT_EQ(Drain(spaced), (std::vector<int>{0, 80}));
}

TEST(KeyParser, ResolveSettlesWhatIsUnfinished) {
  // Esc alone or with just '[' or 'O' may have been typed by hand and comes out as those keys.
  // Once a parameter has followed, the whole piece counts as one refused key.
  const Case cases[] = {
      {"Esc", "\x1b", {27}},
      {"Esc [", "\x1b[", {27, '['}},
      {"Esc O", "\x1bO", {27, 'O'}},
      {"half a sequence", "\x1b[1;5", {0, 255}},
      {"half a UTF-8 character", "\xc3", {255}},
  };
  for (const Case& c : cases) {
    KeyParser parser;
    for (unsigned char b : c.bytes) parser.Feed(b);
    // Each of these beginnings could still go on, so no code may appear before Resolve.
    EXPECT_FALSE(parser.HasCode()) << c.name;
    parser.Resolve();
    EXPECT_EQ(Drain(parser), c.codes) << c.name;
  }
}

TEST(KeyParser, TickWithoutAnythingPendingChangesNothing) {
  KeyParser parser;
  parser.Tick(1000ms);
  // Without an Esc before it '[' starts nothing and is a key at once, whatever time has passed.
  parser.Feed('[');
  EXPECT_EQ(Drain(parser), (std::vector<int>{'['}));
}

TEST(KeyParser, AnOverlongSequenceIsReadToItsEndAndRefused) {
  KeyParser parser;
  parser.Feed(27);
  parser.Feed('[');
  // The digits have to be swallowed up to the closing '~'. A parser that gave up halfway would
  // hand the remaining 1s on as typed keys.
  for (int i = 0; i < 1000; ++i) parser.Feed('1');
  parser.Feed('~');
  parser.Feed('a');
  EXPECT_EQ(Drain(parser), (std::vector<int>{0, 255, 'a'}));
}

TEST(KeyParser, ResetDropsWaitingCodesAndHalfSequences) {
  KeyParser parser;
  // Leaves both kinds of state behind: two finished codes and an open sequence.
  for (unsigned char c : std::string("ab\x1b[1")) parser.Feed(c);
  parser.Reset();
  EXPECT_FALSE(parser.HasCode());
  EXPECT_FALSE(parser.Pending());
  // An 'A' would complete the half sequence as an arrow key; after Reset it is just a letter.
  parser.Feed('A');
  EXPECT_EQ(Drain(parser), (std::vector<int>{'A'}));
}

}  // namespace
}  // namespace korvanti
