// Arbitrary bytes and pauses into the key parser. Input format: each byte is fed, except that
// 0xFE takes the next byte as a pause of that many milliseconds and 0xFD resolves at once.
// Checks: no crash, and the codes form valid keys: every 0 is followed by a second code, and a
// parser with nothing pending after a long pause holds no half key.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/key_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvanti::KeyParser parser;
  bool expect_second = false;  // the last code taken was a 0
  auto take_all = [&] {
    while (parser.HasCode()) {
      const std::uint8_t code = parser.TakeCode();
      if (expect_second) {
        expect_second = false;
      } else if (code == 0) {
        expect_second = true;
        if (!parser.HasCode()) std::abort();  // an extended key arrives whole
      }
    }
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFE && i + 1 < size) {
      parser.Tick(std::chrono::milliseconds(data[++i]));
    } else if (data[i] == 0xFD) {
      parser.Resolve();
      if (parser.Pending()) std::abort();
    } else {
      parser.Feed(data[i]);
    }
    if (parser.WaitLeft() > korvanti::kEscapeWait) std::abort();
    take_all();
  }
  parser.Tick(korvanti::kEscapeWait);
  if (parser.Pending()) std::abort();
  take_all();
  if (expect_second) std::abort();
  return 0;
}
