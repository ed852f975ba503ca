#pragma once
#include <string>

namespace korvanti {

struct Context;

// Lists directories until the user enters 0; the mask is the caller's recall text.
void DirectoryListing(Context& ctx, std::string& directory_mask, int entries_per_page,
                      int editor_width);

}  // namespace korvanti
