#pragma once
// The maker of the program, as the main window's link label and the report's footer show it.
// The addresses are settings of this build: change them here and nowhere else.

#include <string_view>

namespace maker {

inline constexpr std::string_view kName = "Zelvon elektronik d.o.o.";
inline constexpr std::string_view kWebAddress = "https://www.zelvon-elektronik.rs";
inline constexpr std::string_view kEmailAddress = "info@zelvon-elektronik.rs";

}  // namespace maker
