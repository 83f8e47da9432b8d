#pragma once
// JSON texts of the companion's output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// `text` (UTF-8) as a JSON string, with its quotes.
std::string Json(std::string_view text);

// `value` as a JSON number, the shortest text that reads back as the same double; null when it
// is not finite (JSON has no infinity).
std::string JsonNumber(double value);

// The same, null when unset.
std::string OptionalJson(const std::optional<double>& value);

// `"name": value`, the value already JSON.
std::string Member(std::string_view name, const std::string& value);

// The members, each made by Member, as one JSON object.
std::string Object(const std::vector<std::string>& members);

}  // namespace cli
