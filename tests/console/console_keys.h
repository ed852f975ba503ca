#pragma once
// Key scripts for the console tests: extended keys as the keyboard sends them, 0 and a second code.
#include <string>

#include "platform/key_codes.h"

namespace korvanti::test {

inline std::string ExtendedKey(std::uint8_t code) { return std::string{'\0', static_cast<char>(code)}; }

inline const std::string kHome = ExtendedKey(kKeyHome);
inline const std::string kUp = ExtendedKey(kKeyUp);
inline const std::string kPgUp = ExtendedKey(kKeyPageUp);
inline const std::string kLeft = ExtendedKey(kKeyLeft);
inline const std::string kRight = ExtendedKey(kKeyRight);
inline const std::string kEnd = ExtendedKey(kKeyEnd);
inline const std::string kIns = ExtendedKey(kKeyInsert);
inline const std::string kDel = ExtendedKey(kKeyDelete);
inline const std::string kF1 = ExtendedKey(kKeyF1);
inline const std::string kEscKey = "\x1b";
inline const std::string kCtrlCKey = "\x03";

}  // namespace korvanti::test
