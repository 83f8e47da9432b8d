#include "cli/Json.h"

#include <charconv>
#include <cmath>

namespace cli {

std::string Json(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (u < 0x20) {
            static const char* const hex = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[u >> 4];
            quoted += hex[u & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string OptionalJson(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : "null";
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    // to_chars ignores the C library's locale, which Qt sets from the environment.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "null";  // cannot happen: 32 bytes hold any double
    return std::string(buffer, end);
}

std::string Member(std::string_view name, const std::string& value) {
    return Json(name) + ": " + value;
}

std::string Object(const std::vector<std::string>& members) {
    std::string object = "{";
    for (const std::string& member : members) {
        if (object.size() > 1) object += ", ";
        object += member;
    }
    return object + '}';
}

}  // namespace cli
