#pragma once
// The ordinary key codes the dialogue reacts to; an extended key arrives as kExtendedKey followed
// by one of the second codes of platform/key_codes.h.
#include <cstdint>

#include "platform/key_codes.h"

namespace korvanti {

inline constexpr std::uint8_t kExtendedKey = 0;
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBackSpace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

}  // namespace korvanti
