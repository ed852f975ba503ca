#pragma once
// Key codes as the keyboard delivers them: one byte for an ordinary key, 0 followed by a second
// code for an extended key (the cursor and editing keys).
#include <cstdint>

namespace korvanti {

inline constexpr std::uint8_t kExtendedKey = 0;
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBackSpace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// Second codes of extended keys.
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kCursorUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kCursorLeft = 75;
inline constexpr std::uint8_t kCursorRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;

}  // namespace korvanti
