#pragma once
// JSON texts of the companion's output.

#include <string>
#include <string_view>

namespace cli {

// `text` (UTF-8) as a JSON string, with its quotes.
std::string Json(std::string_view text);

// `value` as a JSON number, the shortest text that reads back as the same double; null when it
// is not finite (JSON has no infinity).
std::string JsonNumber(double value);

}  // namespace cli
