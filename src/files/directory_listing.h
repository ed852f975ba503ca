#pragma once
#include <string>
#include <string_view>

#include "platform/drive.h"

namespace korvanti {

struct Context;

// Lists directories until the user enters 0; the mask is the caller's recall text.
void DirectoryListing(Context& ctx, std::string& directory_mask, int entries_per_page,
                      int editor_width);

// The mask question; the answer without blanks and control characters, in capitals. A non-empty
// answer other than "0" becomes the new mask, as typed.
void AskDirectoryMask(Context& ctx, std::string& directory_mask, int editor_width,
                      std::string& cleaned);
// The expanded mask's directory (ending in "\") and its name pattern ("*.*" when none is given).
void SplitMask(Context& ctx, std::string_view cleaned, std::string& dir, std::string& pattern);
// The volume line of the drive, when the drive has a label.
void ShowVolumeLabel(Context& ctx, char drive_letter);
// One column of the listing: the name, its flags d, h and r, blanks up to 15 characters.
std::string ListingColumn(const DirEntry& entry);
// The matching entries in columns of five with their flags, pausing after every page, and the
// totals line with the drive's free space.
void ListDirectory(Context& ctx, std::string_view dir, std::string_view pattern,
                   int entries_per_page);

}  // namespace korvanti
