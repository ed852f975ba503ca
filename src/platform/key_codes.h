#pragma once
// The keyboard's extended codes (the second code after 0) that the parser produces.
#include <cstdint>

namespace korvanti {

inline constexpr std::uint8_t kKeyF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kKeyHome = 71;
inline constexpr std::uint8_t kKeyUp = 72;
inline constexpr std::uint8_t kKeyPageUp = 73;
inline constexpr std::uint8_t kKeyLeft = 75;
inline constexpr std::uint8_t kKeyRight = 77;
inline constexpr std::uint8_t kKeyEnd = 79;
inline constexpr std::uint8_t kKeyDown = 80;
inline constexpr std::uint8_t kKeyPageDown = 81;
inline constexpr std::uint8_t kKeyInsert = 82;
inline constexpr std::uint8_t kKeyDelete = 83;
inline constexpr std::uint8_t kKeyShiftF1 = 84;  // to 93
inline constexpr std::uint8_t kKeyCtrlF1 = 94;   // to 103
inline constexpr std::uint8_t kKeyAltF1 = 104;   // to 113
inline constexpr std::uint8_t kKeyF11 = 133;
inline constexpr std::uint8_t kKeyF12 = 134;
inline constexpr std::uint8_t kKeyShiftTab = 15;
// A sequence the parser does not know, and a NUL byte from the keyboard: no key has this code,
// so whatever reads keys refuses it.
inline constexpr std::uint8_t kKeyUnknown = 255;

// An ordinary key that has no CP437 code (a UTF-8 character outside the code page).
inline constexpr std::uint8_t kUnmappedCharacter = 255;

}  // namespace korvanti
