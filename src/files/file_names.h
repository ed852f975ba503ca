#pragma once
// File-name rules, device names, existence and size of files, the printer test.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanti {

struct Context;

std::string ToLowerCase(std::string_view s);
bool IsConsoleName(std::string_view name);
bool IsDeviceName(std::string_view name);
bool IsPrinterName(std::string_view name);
void ValidateFileName(Context& ctx, std::string_view name, bool& ok);
bool FileExists(Context& ctx, std::string_view name);
std::int32_t FileSizeOf(Context& ctx, std::string_view name);
bool PrinterReady(Context& ctx, std::string_view name);
// The name expanded to its full path on drive C: (drive, directories, "." and ".." resolved), as
// the platform expands it; the dialogues lower-case it.
std::string FullPath(Context& ctx, std::string_view name);

}  // namespace korvanti
