#include "platform/key_parser.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_codes.h"

// Byte sequences understood (CSI = ESC [, SS3 = ESC O; m = 1 + 1 shift + 2 alt + 4 ctrl + 8 meta):
//   CSI A B C D / SS3 A B C D        Up Down Right Left   (CSI 1;m A with modifiers)
//   CSI H, SS3 H, CSI 1~, CSI 7~     Home                 (xterm, VTE, tmux, rxvt)
//   CSI F, SS3 F, CSI 4~, CSI 8~     End
//   CSI 2~ CSI 3~ CSI 5~ CSI 6~      Insert Delete PgUp PgDn  (CSI n;m ~ with modifiers)
//   SS3 P Q R S, CSI 1;m P..S        F1-F4 (SS3 m P: old xterm with modifiers)
//   CSI 11~..15~                     F1-F5 (PuTTY, rxvt)
//   CSI [A..[E                       F1-F5 on the Linux console
//   CSI 17~..21~, 23~, 24~           F6-F10, F11, F12
//   CSI n^  CSI n$  CSI n@           rxvt's Ctrl, Shift and Ctrl-Shift forms of CSI n~
//   CSI Z                            Shift-Tab
//   SS3 M, SS3 j..y                  keypad Enter and * + , - . / 0-9 in application mode
// Anything else that starts with CSI or SS3 is read to its final byte and becomes kKeyUnknown.

namespace korvanti {

namespace {

// The codes of one key: plain, with Shift, with Ctrl, with Alt.
struct KeyForms {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr KeyForms kUp{kKeyUp, kKeyUp, 141, 152};
constexpr KeyForms kDown{kKeyDown, kKeyDown, 145, 160};
constexpr KeyForms kRight{kKeyRight, kKeyRight, 116, 157};
constexpr KeyForms kLeft{kKeyLeft, kKeyLeft, 115, 155};
constexpr KeyForms kHome{kKeyHome, kKeyHome, 119, 151};
constexpr KeyForms kEnd{kKeyEnd, kKeyEnd, 117, 159};
constexpr KeyForms kPageUp{kKeyPageUp, kKeyPageUp, 132, 153};
constexpr KeyForms kPageDown{kKeyPageDown, kKeyPageDown, 118, 161};
constexpr KeyForms kInsert{kKeyInsert, kKeyInsert, 146, 162};
constexpr KeyForms kDelete{kKeyDelete, kKeyDelete, 147, 163};
constexpr KeyForms kF11{kKeyF11, 135, 137, 139};
constexpr KeyForms kF12{kKeyF12, 136, 138, 140};

constexpr KeyForms FunctionKey(int n) {  // F1-F10
  const auto i = static_cast<std::uint8_t>(n - 1);
  return {static_cast<std::uint8_t>(kKeyF1 + i), static_cast<std::uint8_t>(kKeyShiftF1 + i),
          static_cast<std::uint8_t>(kKeyCtrlF1 + i), static_cast<std::uint8_t>(kKeyAltF1 + i)};
}

std::uint8_t WithModifier(const KeyForms& key, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) return key.ctrl;
  if (bits & (2 | 8)) return key.alt;
  if (bits & 1) return key.shift;
  return key.plain;
}

// The key of a final letter (CSI or SS3), if any.
std::optional<KeyForms> LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return std::nullopt;
  }
}

// The key of CSI n~.
std::optional<KeyForms> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: return kF11;
    case 24: return kF12;
    default: return std::nullopt;
  }
}

// Numbers separated by ';'. Nothing when other bytes (private markers, intermediates) are there.
std::optional<std::vector<int>> Numbers(const std::string& params) {
  std::vector<int> numbers;
  if (params.empty()) return numbers;
  numbers.push_back(0);
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() > 9999) return std::nullopt;
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

constexpr std::size_t kMaxParams = 32;
constexpr std::uint8_t kEscape = 27;

bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParamOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

}  // namespace

std::uint8_t KeyParser::TakeCode() {
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

void KeyParser::Plain(std::uint8_t code) { codes_.push_back(code); }

void KeyParser::Extended(std::uint8_t code) {
  codes_.push_back(0);
  codes_.push_back(code);
}

void KeyParser::Feed(std::uint8_t byte) {
  idle_ = std::chrono::milliseconds{0};
  switch (state_) {
    case State::kGround: Ground(byte); break;
    case State::kUtf8: Utf8(byte); break;
    default: Sequence(byte); break;
  }
}

void KeyParser::Tick(std::chrono::milliseconds elapsed) {
  if (!Pending()) return;
  idle_ += elapsed;
  if (idle_ >= kEscapeWait) Resolve();
}

void KeyParser::Resolve() {
  switch (state_) {
    case State::kGround: break;
    case State::kEscape: Plain(kEscape); break;
    // Esc and "[" or "O" with nothing after: the user typed them, not a terminal.
    case State::kCsi:
    case State::kSs3:
      if (params_.empty()) {
        Plain(kEscape);
        Plain(state_ == State::kCsi ? '[' : 'O');
      } else {
        Extended(kKeyUnknown);
      }
      break;
    case State::kLinuxFunction: Extended(kKeyUnknown); break;
    case State::kUtf8: Plain(kUnmappedCharacter); break;
  }
  state_ = State::kGround;
  params_.clear();
  idle_ = std::chrono::milliseconds{0};
}

void KeyParser::Reset() {
  codes_.clear();
  state_ = State::kGround;
  params_.clear();
  after_cr_ = false;
  idle_ = std::chrono::milliseconds{0};
}

void KeyParser::Ground(std::uint8_t byte) {
  const bool after_cr = after_cr_;
  after_cr_ = false;
  if (byte == '\n' && after_cr) return;  // CR LF is one Enter
  if (byte == kEscape) {
    state_ = State::kEscape;
  } else if (byte == '\r') {
    Plain(13);
    after_cr_ = true;
  } else if (byte == '\n') {
    Plain(13);
  } else if (byte == 127) {
    Plain(8);  // BackSpace arrives as DEL on most terminals, as Ctrl-H on some
  } else if (byte == 0) {
    Extended(kKeyUnknown);  // Ctrl-Space: a bare 0 would swallow the next key as an extended code
  } else if (byte < 0x80) {
    Plain(byte);
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    state_ = State::kUtf8, utf8_ = byte & 0x1F, utf8_more_ = 1, utf8_least_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    state_ = State::kUtf8, utf8_ = byte & 0x0F, utf8_more_ = 2, utf8_least_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    state_ = State::kUtf8, utf8_ = byte & 0x07, utf8_more_ = 3, utf8_least_ = 0x10000;
  } else {
    Plain(kUnmappedCharacter);
  }
}

void KeyParser::Utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    Plain(kUnmappedCharacter);  // broken character; the byte starts something new
    state_ = State::kGround;
    Ground(byte);
    return;
  }
  utf8_ = (utf8_ << 6) | (byte & 0x3F);
  if (--utf8_more_ > 0) return;
  state_ = State::kGround;
  const bool valid = utf8_ >= utf8_least_ && utf8_ <= 0x10FFFF && !(utf8_ >= 0xD800 && utf8_ <= 0xDFFF);
  const auto code = valid ? UnicodeToCp437(utf8_) : std::nullopt;
  // Only the high half are keys; a glyph of a control code (U+2665 is 3) must not act as one.
  Plain(code && *code >= 128 ? *code : kUnmappedCharacter);
}

void KeyParser::Sequence(std::uint8_t byte) {
  switch (state_) {
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else {
        Plain(kEscape);  // a lone Esc, and the key typed after it is kept
        state_ = State::kGround;
        Ground(byte);
      }
      return;
    case State::kLinuxFunction:
      state_ = State::kGround;
      if (byte >= 'A' && byte <= 'E') {
        Extended(FunctionKey(byte - 'A' + 1).plain);
      } else if (IsFinal(byte)) {
        Extended(kKeyUnknown);
      } else {
        Extended(kKeyUnknown);
        Ground(byte);
      }
      return;
    case State::kCsi:
      if (byte == '[' && params_.empty()) {
        state_ = State::kLinuxFunction;
        return;
      }
      // rxvt ends Shift forms with '$', which is otherwise an intermediate byte.
      if (IsFinal(byte) || (byte == '$' && !params_.empty() && params_.back() >= '0' &&
                            params_.back() <= '9')) {
        FinishSequence(byte);
        return;
      }
      break;
    case State::kSs3:
      if (IsFinal(byte)) {
        FinishSequence(byte);
        return;
      }
      break;
    default:
      return;
  }
  if (IsParamOrIntermediate(byte)) {
    if (params_.size() < kMaxParams) params_.push_back(static_cast<char>(byte));
    else params_ = std::string(kMaxParams, '?');  // too long for any key: read on, refuse it
    return;
  }
  // A control or non-ASCII byte cannot be inside a sequence: the sequence is broken off.
  Extended(kKeyUnknown);
  state_ = State::kGround;
  params_.clear();
  Ground(byte);
}

void KeyParser::FinishSequence(std::uint8_t final_byte) {
  const bool ss3 = state_ == State::kSs3;
  state_ = State::kGround;
  const auto numbers = Numbers(params_);
  params_.clear();
  if (!numbers) {
    Extended(kKeyUnknown);
    return;
  }
  const std::vector<int>& n = *numbers;
  if (n.size() > 2) {
    Extended(kKeyUnknown);
    return;
  }
  if (ss3) {
    // SS3 5 P (old xterm) or SS3 1;5 P: the last number is the modifier.
    const int modifier = n.empty() ? 1 : n.back();
    if (final_byte == 'M' && n.empty()) {
      Plain(13);
    } else if (final_byte >= 'j' && final_byte <= 'y' && n.empty()) {
      Plain(static_cast<std::uint8_t>(final_byte - 0x40));
    } else if (const auto key = LetterKey(final_byte)) {
      Extended(WithModifier(*key, modifier));
    } else {
      Extended(kKeyUnknown);
    }
    return;
  }
  if (final_byte == '~' || final_byte == '^' || final_byte == '$' || final_byte == '@') {
    const auto key = n.empty() ? std::nullopt : TildeKey(n[0]);
    int modifier = n.size() == 2 ? n[1] : 1;
    if (final_byte == '^') modifier = 5;
    if (final_byte == '$') modifier = 2;
    if (final_byte == '@') modifier = 6;
    if (key && (final_byte == '~' || n.size() == 1))
      Extended(WithModifier(*key, modifier));
    else
      Extended(kKeyUnknown);
    return;
  }
  if (final_byte == 'Z' && n.empty()) {
    Extended(kKeyShiftTab);
    return;
  }
  const auto key = LetterKey(final_byte);
  // CSI A, CSI 1;5A; a first number other than 1 is no key.
  if (key && (n.empty() || (n.size() == 2 && n[0] == 1) || (n.size() == 1 && n[0] == 1)))
    Extended(WithModifier(*key, n.size() == 2 ? n[1] : 1));
  else
    Extended(kKeyUnknown);
}

}  // namespace korvanti
