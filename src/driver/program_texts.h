#pragma once
// The fixed texts of the banners, the error banner and the information screen.
#include <string_view>

namespace korvanti {

inline constexpr std::string_view ProgramTitle = "KORVANTI Suite";
inline constexpr std::string_view ProgramName = "KORVANTI";
inline constexpr std::string_view ReleaseDate = "23-Sep-92";
// Ends with AuthorName, which the page headers name as well.
inline constexpr std::string_view AuthorNotice = " - interactive statistics by Quillmaron";
inline constexpr std::string_view PostalAddress = "P.O. Box 417, 12345 Northfield";
inline constexpr std::string_view Institution = "Department of Statistics, Northfield College";
inline constexpr std::string_view NetworkAddresses =
    "E-mail: quillmaron@stat.northfield.example, quillmaron@example.net";

}  // namespace korvanti
