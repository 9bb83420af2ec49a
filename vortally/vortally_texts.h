// The fixed texts of VORTALLY.
#pragma once

#include <string_view>

namespace vortally {

inline constexpr std::string_view kModuleName = "VORTALLY";
inline constexpr std::string_view kCountCaption = "Total verses found in VORQUOTE.VQT are";
// The verse file's name as VORTALLY opens it: names are compared in upper
// case, so this is the same file as VORQUOTE.VQT.
inline constexpr std::string_view kCountedFileName = "vorquote.vqt";

}  // namespace vortally
