#include "design/Digits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace design::digits {

namespace {

constexpr int kFreeDecimals = 14;
constexpr int kTextPrecision = 15;
constexpr int kReportPrecision = 5;
constexpr int kReportDecimals = 2;

// A few dozen decimal digits, kept without the heap: the conversions run tens of times per design
// run. Longer strings are never needed (see ToFixed).
class TDigitString {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return chars_[i]; }
    char& operator[](std::size_t i) { return chars_[i]; }
    char back() const { return chars_[size_ - 1]; }
    void push_back(char c) { chars_[size_++] = c; }
    void pop_back() { --size_; }
    void resize(std::size_t n) {
        for (std::size_t i = size_; i < n; ++i) chars_[i] = '0';
        size_ = n;
    }
    void push_front(char c, std::size_t count = 1) {
        std::memmove(chars_.data() + count, chars_.data(), size_);
        std::memset(chars_.data(), c, count);
        size_ += count;
    }
    std::string_view view(std::size_t from = 0, std::size_t n = std::string_view::npos) const {
        return std::string_view(chars_.data(), size_).substr(from, n);
    }

private:
    std::array<char, 48> chars_{};
    std::size_t size_ = 0;
};

// A decimal number as digits: value = ±0.digits × 10^point, so `point` is the number of integer
// digits when positive. Zero has no digits.
struct TDigits {
    bool negative = false;
    TDigitString digits;
    int point = 0;
};

// glibc's printf works on the exact binary value and rounds correctly (to nearest, ties to even).
TDigits Nearest18ByPrintf(long double value) {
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
        if (buffer[i] >= '0' && buffer[i] <= '9') d.digits.push_back(buffer[i]);
    int exponent = 0;
    bool negativeExponent = false;
    for (++i; i < length; ++i) {
        if (buffer[i] == '-') negativeExponent = true;
        if (buffer[i] >= '0' && buffer[i] <= '9') exponent = exponent * 10 + (buffer[i] - '0');
    }
    d.point = (negativeExponent ? -exponent : exponent) + 1;
    return d;
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// A value rounded to 18 significant digits as one integer: ±n × 10^(point - 18), with
// 10^17 <= n < 10^18.
struct TNearest18 {
    bool negative = false;
    std::uint64_t n = 0;
    int point = 0;
};

// The same rounding as printf's, in integers, for 0.01 <= |value| < 10^18: every design value but
// zero. With |value| = m / 2^shift exactly (m the 64-bit significand), N = m · 10^k / 2^shift for
// the k that gives N 18 integer digits fits in 128 bits and is rounded to nearest, ties to even.
std::optional<TNearest18> Nearest18ByIntegers(long double value) {
    const long double magnitude = std::fabs(value);
    if (!(magnitude >= 0.01L && magnitude < 1e18L)) return std::nullopt;
    // x87 extended layout: 64-bit significand with explicit leading bit, then sign and exponent.
    std::uint64_t m = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&m, &magnitude, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&magnitude) + sizeof m,
                sizeof signAndExponent);
    const int exponent = (signAndExponent & 0x7FFF) - 16383;  // 2^exponent <= magnitude
    const int shift = 63 - exponent;                          // between 4 and 70 here

    // floor(exponent · log10(2)) is the decimal exponent or one less.
    int k = 17 - ((exponent * 78913) >> 18);
    for (int attempt = 0; attempt < 2; ++attempt, --k) {
        if (k < 0 || k >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
        const unsigned __int128 product =
            static_cast<unsigned __int128>(m) * kPowersOfTen[static_cast<std::size_t>(k)];
        unsigned __int128 n = product >> shift;
        if (n >= kPowersOfTen[18]) continue;
        if (n < kPowersOfTen[17]) return std::nullopt;
        const unsigned __int128 rest = product - (n << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (n & 1) != 0)) ++n;

        TNearest18 r{value < 0, static_cast<std::uint64_t>(n), 18 - k};
        if (r.n == kPowersOfTen[18]) {
            r.n = kPowersOfTen[17];
            ++r.point;
        }
        return r;
    }
    return std::nullopt;
}

// n / 10^e rounded half up, 1 <= e <= 18; each constant divisor becomes a multiplication.
template <std::size_t... E>
std::uint64_t DivideRoundingHalfUpBy(std::uint64_t n, int e, std::index_sequence<E...>) {
    std::uint64_t q = 0;
    ((e == static_cast<int>(E) + 1
          ? (q = n / kPowersOfTen[E + 1] + (n % kPowersOfTen[E + 1] >= kPowersOfTen[E + 1] / 2), 0)
          : 0),
     ...);
    return q;
}

std::uint64_t DivideRoundingHalfUp(std::uint64_t n, int e) {
    return DivideRoundingHalfUpBy(n, e, std::make_index_sequence<18>{});
}

// Writes the decimal digits of n ending just before `end`; returns where they begin.
char* WriteDigits(std::uint64_t n, char* end) {
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}

// The value rounded to 18 significant digits, to nearest. This is the only binary-to-decimal
// step; every later rounding is done on these digits.
TDigits Nearest18(long double value) {
    if (value == 0) return TDigits{};
    if (const std::optional<TNearest18> r = Nearest18ByIntegers(value)) {
        TDigits d;
        d.negative = r->negative;
        d.point = r->point;
        char buffer[20];
        char* const end = buffer + sizeof buffer;
        for (const char* c = WriteDigits(r->n, end); c != end; ++c) d.digits.push_back(*c);
        return d;
    }
    return Nearest18ByPrintf(value);
}

bool IsZero(const TDigitString& digits) {
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (digits[i] != '0') return false;
    return true;
}

// Adds one unit in the last place of `digits`; returns true when a digit was added in front.
bool Increment(TDigitString& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.push_front('1');
    return true;
}

struct TFixed {
    bool negative = false;
    TDigitString all;         // integer digits, then the decimals
    std::size_t integer = 0;  // how many of them are integer digits, at least one
};

// Rounds half away from zero to `decimals` decimals (0 to 14).
TFixed ToFixed(const TDigits& d, int decimals) {
    TFixed f;
    const int keep = d.point + decimals;  // significant digits kept
    if (keep < 0 || (keep == 0 && (d.digits.empty() || d.digits[0] < '5'))) {
        f.all.resize(static_cast<std::size_t>(1 + decimals));  // zero, and never a sign
        f.integer = 1;
        return f;
    }
    int point = d.point;
    for (std::size_t i = 0; i < d.digits.size() && i < static_cast<std::size_t>(keep); ++i)
        f.all.push_back(d.digits[i]);
    const bool up = d.digits.size() > static_cast<std::size_t>(keep) &&
                    d.digits[static_cast<std::size_t>(keep)] >= '5';
    f.all.resize(static_cast<std::size_t>(keep));
    if (up && Increment(f.all)) ++point;
    if (point < 1) {  // at most 15 leading zeros, since keep >= 0
        f.all.push_front('0', static_cast<std::size_t>(1 - point));
        point = 1;
    }
    std::size_t leading = 0;
    while (leading + 1 < static_cast<std::size_t>(point) && f.all[leading] == '0') ++leading;
    if (leading > 0) {
        TDigitString trimmed;
        for (std::size_t i = leading; i < f.all.size(); ++i) trimmed.push_back(f.all[i]);
        f.all = trimmed;
        point -= static_cast<int>(leading);
    }
    f.integer = static_cast<std::size_t>(point);
    f.negative = d.negative && !IsZero(f.all);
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
    if (d.digits.size() > 1) text.append(format.decimal).append(d.digits.view(1));
    std::string exponent = std::to_string(d.point - 1);
    if (exponent.size() < static_cast<std::size_t>(minExponentDigits))
        exponent.insert(0, static_cast<std::size_t>(minExponentDigits) - exponent.size(), '0');
    return text + "E" + exponent;
}

// `decimals` shown of those kept, padded with zeros; trailing zeros dropped when `trim`.
std::string Join(const TFixed& f, std::size_t decimals, bool trim, const TNumberFormat& format) {
    std::string_view fraction = f.all.view(f.integer);
    while (trim && !fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    const std::size_t shown = trim ? fraction.size() : decimals;
    std::string text;
    text.reserve(f.integer + shown + format.decimal.size() + 1);
    if (f.negative) text += '-';
    text.append(f.all.view(0, f.integer));
    if (shown > 0) {
        text.append(format.decimal).append(fraction);
        text.append(shown - fraction.size(), '0');
    }
    return text;
}

}  // namespace

// The kept digits are rounded half away from zero with one division.
std::optional<std::string> FastText(long double value, int decimals, const TNumberFormat& format) {
    const std::optional<TNearest18> r = Nearest18ByIntegers(value);
    if (!r) return std::nullopt;
    const int integerDigits = std::max(r->point, 1);
    if (decimals >= 0 && integerDigits > kTextPrecision) return std::nullopt;
    const int kept =
        decimals < 0 ? kFreeDecimals : std::min(decimals, kTextPrecision - integerDigits);

    // q · 10^zeros is the value in units of 10^-kept.
    const int keep = r->point + kept;
    std::uint64_t q = 0;
    int zeros = 0;
    if (keep >= 18) {
        q = r->n;
        zeros = keep - 18;
    } else if (keep >= 0) {
        q = DivideRoundingHalfUp(r->n, 18 - keep);
    }

    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* digitsEnd = end - zeros;
    std::memset(digitsEnd, '0', static_cast<std::size_t>(zeros));
    char* begin = WriteDigits(q, digitsEnd);
    while (end - begin <= kept) *--begin = '0';  // at least one integer digit
    const std::string_view all(begin, static_cast<std::size_t>(end - begin));
    const std::string_view integer = all.substr(0, all.size() - static_cast<std::size_t>(kept));
    std::string_view fraction = all.substr(integer.size());
    std::size_t shown = static_cast<std::size_t>(decimals);
    if (decimals < 0) {
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        shown = fraction.size();
    }

    // Assembled in place and copied once: the pieces are a few characters each.
    char text[64 + 16];
    std::size_t length = 0;
    const auto put = [&](std::string_view piece) {
        for (std::size_t i = 0; i < piece.size() && length < sizeof text; ++i)
            text[length++] = piece[i];
    };
    if (r->negative && q != 0) put("-");
    put(integer);
    if (shown > 0) {
        put(format.decimal);
        put(fraction);
        put(std::string_view("00000000000000").substr(0, shown - fraction.size()));
    }
    return std::string(text, length);
}

std::string ExactText(long double value, int decimals, const TNumberFormat& format) {
    const TDigits d = Nearest18ByPrintf(value);
    if (std::fabs(value) >= 1e18L) return Scientific(ToSignificant(d, kTextPrecision), 1, format);

    if (decimals < 0) return Join(ToFixed(d, kFreeDecimals), 0, true, format);
    // At most 15 significant digits; beyond 15 integer digits the general form is used.
    const int integerDigits = d.point > 0 ? d.point : 1;
    if (integerDigits > kTextPrecision)
        return Scientific(ToSignificant(d, kTextPrecision), 1, format);
    const TFixed f = ToFixed(d, std::min(decimals, kTextPrecision - integerDigits));
    return Join(f, static_cast<std::size_t>(decimals), false, format);
}

std::string ReportText(long double value, const TNumberFormat& format) {
    const TDigits d = Nearest18(value);
    // Decimals kept, judged by the magnitude before rounding: 2 below 1000, then one fewer per
    // digit, so that no more than 5 significant digits remain.
    const int integerDigits = d.point > 0 ? d.point : 0;
    if (integerDigits > kReportPrecision)
        return Scientific(ToSignificant(d, kReportPrecision), 2, format);
    const int decimals = std::min(kReportDecimals, kReportPrecision - std::max(integerDigits, 3));
    const TFixed f = ToFixed(d, decimals);
    if (f.integer > static_cast<std::size_t>(kReportPrecision)) {
        TDigits rounded{f.negative, {}, static_cast<int>(f.integer)};
        for (const char c : f.all.view(0, f.integer)) rounded.digits.push_back(c);
        return Scientific(ToSignificant(rounded, kReportPrecision), 2, format);
    }
    return Join(f, kReportDecimals, false, format);
}

}  // namespace design::digits
