#pragma once
// Turns the bytes a terminal sends into the keyboard's codes: one byte for an ordinary key, 0 and a
// second code for an extended key. Pure: bytes and the passing of time go in, codes come out.
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

namespace korvanti {

// How long a lone Esc waits for the rest of a sequence.
inline constexpr std::chrono::milliseconds kEscapeWait{40};

class KeyParser {
 public:
  void Feed(std::uint8_t byte);
  // Time that passed without a byte. An Esc or an unfinished sequence resolves after kEscapeWait.
  void Tick(std::chrono::milliseconds elapsed);
  // No more bytes will come (or none is to be waited for): resolves what is unfinished now.
  void Resolve();
  // Drops the codes not yet taken and any unfinished sequence.
  void Reset();

  bool HasCode() const { return !codes_.empty(); }
  std::uint8_t TakeCode();
  // An Esc, a sequence or a UTF-8 character is unfinished.
  bool Pending() const { return state_ != State::kGround; }
  // How much longer an unfinished sequence waits before Tick resolves it.
  std::chrono::milliseconds WaitLeft() const { return kEscapeWait - idle_; }

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunction, kUtf8 };

  void Ground(std::uint8_t byte);
  void Sequence(std::uint8_t byte);
  void Utf8(std::uint8_t byte);
  void FinishSequence(std::uint8_t final_byte);
  void Extended(std::uint8_t code);
  void Plain(std::uint8_t code);

  State state_ = State::kGround;
  std::string params_;          // parameter and intermediate bytes of the CSI or SS3 sequence
  char32_t utf8_ = 0;           // the UTF-8 character so far
  int utf8_more_ = 0;           // continuation bytes still expected
  char32_t utf8_least_ = 0;     // smallest character of this length (smaller is overlong)
  bool after_cr_ = false;       // an LF right after CR belongs to the same Enter
  std::chrono::milliseconds idle_{0};
  std::deque<std::uint8_t> codes_;
};

}  // namespace korvanti
