#pragma once
// The data file being read: read-only, through a 2048-byte buffer.
#include <string>

#include "platform/host_file.h"

namespace korvanti {

class DataFile {
 public:
  // TODO(input): lines with CR LF or LF, code 26 ends the file, lines cut to 255 characters.
};

}  // namespace korvanti
