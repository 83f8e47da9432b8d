#include "design/Conversions.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "design/Faults.h"

namespace design {

namespace {

// A decimal number as digits: value = ±0.digits × 10^point, so `point` is the number of integer
// digits when positive. Zero has no digits.
struct TDigits {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// The value rounded to 18 significant digits, to nearest. glibc's printf works on the exact binary
// value and rounds correctly, so this is the only binary-to-decimal step; every later rounding is
// done on these digits.
TDigits Nearest18(long double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    TDigits d;
    int i = 0;
    if (buffer[0] == '-') {
        d.negative = true;
        ++i;
    }
    // The radix character between the first two digits belongs to the C library's locale; only
    // the digits and the exponent are taken.
    for (; i < length && buffer[i] != 'e'; ++i)
        if (buffer[i] >= '0' && buffer[i] <= '9') d.digits += buffer[i];
    int exponent = 0;
    bool negativeExponent = false;
    for (++i; i < length; ++i) {
        if (buffer[i] == '-') negativeExponent = true;
        if (buffer[i] >= '0' && buffer[i] <= '9') exponent = exponent * 10 + (buffer[i] - '0');
    }
    d.point = (negativeExponent ? -exponent : exponent) + 1;
    if (d.digits.find_first_not_of('0') == std::string::npos) d = TDigits{};
    return d;
}

bool IsZero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

// Adds one unit in the last place of `digits`; returns true when a digit was added in front.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

struct TFixed {
    bool negative = false;
    std::string integer;   // at least one digit
    std::string fraction;  // exactly the decimals asked for
};

// Rounds half away from zero to `decimals` decimals.
TFixed ToFixed(const TDigits& d, int decimals) {
    std::string all = d.digits;
    int point = d.point;
    if (point < 1) {
        all.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(point + decimals);
    const bool up = all.size() > keep && all[keep] >= '5';
    all.resize(keep, '0');
    if (up && Increment(all)) ++point;

    TFixed f;
    f.integer = all.substr(0, static_cast<std::size_t>(point));
    f.fraction = all.substr(static_cast<std::size_t>(point));
    const std::size_t firstDigit = f.integer.find_first_not_of('0');
    f.integer.erase(0, firstDigit == std::string::npos ? f.integer.size() - 1 : firstDigit);
    f.negative = d.negative && !IsZero(all);
    return f;
}

// Rounds half away from zero to at most `precision` significant digits, trailing zeros dropped.
TDigits ToSignificant(TDigits d, int precision) {
    const std::size_t keep = static_cast<std::size_t>(precision);
    if (d.digits.size() > keep) {
        const bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up && Increment(d.digits)) {
            d.digits.pop_back();
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Mantissa with the significant digits, "E" and the exponent without a plus sign.
std::string Scientific(const TDigits& d, int minExponentDigits, const TNumberFormat& format) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += format.decimal + d.digits.substr(1);
    std::string exponent = std::to_string(d.point - 1);
    if (exponent.size() < static_cast<std::size_t>(minExponentDigits))
        exponent.insert(0, static_cast<std::size_t>(minExponentDigits) - exponent.size(), '0');
    return text + "E" + exponent;
}

std::string Join(const TFixed& f, const TNumberFormat& format) {
    std::string text = f.negative ? "-" : "";
    text += f.integer;
    if (!f.fraction.empty()) text += format.decimal + f.fraction;
    return text;
}

void RequireFinite(long double value) {
    if (std::isnan(value)) throw TCalcFault(TFaultKind::InvalidOperation);
    if (std::isinf(value)) throw TCalcFault(TFaultKind::Overflow);
}

constexpr int kFreeDecimals = 14;
constexpr int kTextPrecision = 15;
constexpr int kReportPrecision = 5;
constexpr int kReportDecimals = 2;

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c == locale_t{}) throw std::runtime_error("the C locale is not available");
    return c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t Digits(std::string_view s, std::size_t i, std::string& out) {
    while (i < s.size() && IsDigit(s[i])) out += s[i++];
    return i;
}

}  // namespace

long double ValueOfText(std::string_view text, const TNumberFormat& format) {
    std::string s;
    s.reserve(text.size());
    if (format.thousands.empty()) {
        s = text;
    } else {
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, format.thousands.size(), format.thousands) == 0) {
                i += format.thousands.size();
            } else {
                s += text[i++];
            }
        }
    }
    if (s.empty() || s == "-") return 0.0L;

    const auto notANumber = [&] { return TCalcFault(TFaultKind::NotANumber, text); };
    std::string sign, integer, fraction, exponentSign, exponent;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++];
    i = Digits(s, i, integer);
    bool separator = false;
    if (!format.decimal.empty() && s.compare(i, format.decimal.size(), format.decimal) == 0) {
        separator = true;
        i = Digits(s, i + format.decimal.size(), fraction);
    }
    if (integer.empty() && !separator) throw notANumber();
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponentSign = s[i++];
        i = Digits(s, i, exponent);
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) throw notANumber();

    // Normalised ASCII for a parser that ignores the C library's current locale.
    const std::string ascii = sign + (integer.empty() ? "0" : integer) + "." + fraction + "e" +
                              exponentSign + (exponent.empty() ? "0" : exponent);
    char* end = nullptr;
    const long double value = strtold_l(ascii.c_str(), &end, CLocale());
    if (end != ascii.c_str() + ascii.size() || std::isinf(value)) throw notANumber();
    return value;
}

std::string TextOfValue(long double value, int decimals, const TNumberFormat& format) {
    RequireFinite(value);
    const TDigits d = Nearest18(value);
    if (std::fabs(value) >= 1e18L) return Scientific(ToSignificant(d, kTextPrecision), 1, format);

    if (decimals < 0) {
        TFixed f = ToFixed(d, kFreeDecimals);
        while (!f.fraction.empty() && f.fraction.back() == '0') f.fraction.pop_back();
        return Join(f, format);
    }
    // At most 15 significant digits; beyond 15 integer digits the general form is used.
    const int integerDigits = d.point > 0 ? d.point : 1;
    if (integerDigits > kTextPrecision)
        return Scientific(ToSignificant(d, kTextPrecision), 1, format);
    TFixed f = ToFixed(d, std::min(decimals, kTextPrecision - integerDigits));
    f.fraction.resize(static_cast<std::size_t>(decimals), '0');
    return Join(f, format);
}

std::string FormatReportValue(long double value, const TNumberFormat& format) {
    RequireFinite(value);
    const TDigits d = Nearest18(value);
    // Decimals kept, judged by the magnitude before rounding: 2 below 1000, then one fewer per
    // digit, so that no more than 5 significant digits remain.
    const int integerDigits = d.point > 0 ? d.point : 0;
    if (integerDigits > kReportPrecision)
        return Scientific(ToSignificant(d, kReportPrecision), 2, format);
    const int decimals = std::min(kReportDecimals, kReportPrecision - std::max(integerDigits, 3));
    TFixed f = ToFixed(d, decimals);
    if (f.integer.size() > static_cast<std::size_t>(kReportPrecision)) {
        TDigits rounded{f.negative, f.integer, static_cast<int>(f.integer.size())};
        return Scientific(ToSignificant(rounded, kReportPrecision), 2, format);
    }
    f.fraction.resize(kReportDecimals, '0');
    return Join(f, format);
}

}  // namespace design
