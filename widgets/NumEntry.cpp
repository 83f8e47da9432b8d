#include "widgets/NumEntry.h"

#include <algorithm>
#include <utility>

namespace {

constexpr QChar kMinus = u'-';
constexpr QChar kExponentMark = u'E';
constexpr int kMaxExponent = 4932;  // beyond it no extended value exists

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool ExponentBeyondLimit(QStringView digits) {
    int magnitude = 0;
    for (const QChar d : digits) {
        if (!IsDigit(d)) continue;
        magnitude = magnitude * 10 + (d.unicode() - u'0');
        if (magnitude > kMaxExponent) return true;
    }
    return false;
}

}  // namespace

TNumEntry::TNumEntry(int decimals, QChar separator, QString zeroText, int maxLength)
    : decimals_(decimals),
      separator_(separator),
      zeroText_(std::move(zeroText)),
      maxLength_(maxLength) {
    const TParts zero = Split(zeroText_);
    zeroCaret_ = zero.separator >= 0 ? zero.separator : zero.mantissaEnd;
}

TNumEntry::TParts TNumEntry::Split(const QString& text) const {
    TParts parts;
    parts.sign = text.startsWith(kMinus) ? 1 : 0;
    parts.exponent = text.indexOf(kExponentMark, parts.sign, Qt::CaseInsensitive);
    parts.mantissaEnd = parts.exponent < 0 ? int(text.size()) : parts.exponent;
    parts.separator = int(QStringView(text).left(parts.mantissaEnd).indexOf(separator_));
    return parts;
}

bool TNumEntry::Type(TNumEntryState& state, QChar c) const {
    if (c == u'e') c = kExponentMark;
    if (!IsDigit(c) && c != kMinus && c != kExponentMark && c != separator_) return false;

    if (c == separator_ || c == kExponentMark)
        state.selectionLength = 0;
    else
        DeleteSelection(state);
    if (state.caret == 0 && state.text.startsWith(kMinus)) state.caret = 1;

    if (c == kMinus) return ToggleSign(state);
    if (c == separator_) return TypeSeparator(state);
    if (c == kExponentMark) return TypeExponent(state);
    return TypeDigit(state, c);
}

bool TNumEntry::ToggleSign(TNumEntryState& state) const {
    const TParts parts = Split(state.text);
    const bool full = state.text.size() >= maxLength_;
    if (parts.exponent >= 0 && state.caret > parts.exponent) {
        const int at = parts.exponent + 1;
        if (at < state.text.size() && state.text[at] == kMinus) {
            state.text.remove(at, 1);
            if (state.caret > at) --state.caret;
        } else {
            if (full) return false;
            state.text.insert(at, kMinus);
            ++state.caret;
        }
    } else if (parts.sign) {
        state.text.remove(0, 1);
        state.caret = std::max(0, state.caret - 1);
    } else {
        if (full) return false;
        state.text.prepend(kMinus);
        ++state.caret;
    }
    return true;
}

bool TNumEntry::TypeSeparator(TNumEntryState& state) const {
    const TParts parts = Split(state.text);
    if (parts.separator >= 0) {
        state.caret = parts.separator + 1;
        return true;
    }
    // With free decimals it ends the mantissa; otherwise it goes in at the caret, but never into
    // the exponent.
    const int at = decimals_ < 0 ? parts.mantissaEnd : std::min(state.caret, parts.mantissaEnd);
    return Insert(state, at, separator_);
}

bool TNumEntry::TypeExponent(TNumEntryState& state) const {
    const TParts parts = Split(state.text);
    if (parts.exponent >= 0) {
        state.caret = parts.exponent + 1;
        return true;
    }
    return Insert(state, int(state.text.size()), kExponentMark);
}

bool TNumEntry::TypeDigit(TNumEntryState& state, QChar digit) const {
    const TParts parts = Split(state.text);
    if (parts.exponent >= 0 && state.caret > parts.exponent) {
        int digits = parts.exponent + 1;
        // As in front of a leading "-", a digit never goes in front of the exponent's sign.
        if (digits < state.text.size() && state.text[digits] == kMinus) {
            ++digits;
            state.caret = std::max(state.caret, digits);
        }
        QString exponent = state.text.mid(digits);
        exponent.insert(state.caret - digits, digit);
        if (ExponentBeyondLimit(exponent)) return false;
        return Insert(state, state.caret, digit);
    }
    if (parts.separator >= 0 && state.caret > parts.separator) {
        if (decimals_ > 0) {
            if (state.caret - parts.separator - 1 >= decimals_) return false;
            if (state.caret < parts.mantissaEnd) {
                state.text[state.caret] = digit;
                ++state.caret;
                return true;
            }
        }
        return Insert(state, state.caret, digit);
    }
    const int integerStart = parts.sign;
    const int integerEnd = parts.separator >= 0 ? parts.separator : parts.mantissaEnd;
    if (integerEnd > integerStart && state.text[integerStart] == u'0' &&
        (state.caret == integerStart || state.caret == integerStart + 1)) {
        state.text[integerStart] = digit;
        state.caret = integerStart + 1;
        return true;
    }
    return Insert(state, state.caret, digit);
}

bool TNumEntry::Insert(TNumEntryState& state, int at, QChar c) const {
    if (state.text.size() >= maxLength_) return false;
    state.text.insert(at, c);
    state.caret = at + 1;
    return true;
}

void TNumEntry::Delete(TNumEntryState& state, bool backwards) const {
    if (state.selectionLength > 0) {
        DeleteSelection(state);
        return;
    }
    if (backwards) {
        if (state.caret <= 0) return;
        --state.caret;
    } else if (state.caret >= state.text.size()) {
        return;
    }
    state.text.remove(state.caret, 1);
    Repair(state);
}

void TNumEntry::DeleteSelection(TNumEntryState& state) const {
    if (state.selectionLength <= 0) return;
    const int start = std::clamp(state.selectionStart, 0, int(state.text.size()));
    state.text.remove(start, state.selectionLength);
    state.caret = start;
    state.selectionLength = 0;
    Repair(state);
}

// What a deletion can leave that is not a number: nothing at all, a "-" that lost its place in
// front of the number or of the exponent's digits, or a mantissa without a digit.
void TNumEntry::Repair(TNumEntryState& state) const {
    if (state.text.isEmpty()) {
        state.text = zeroText_;
        state.caret = zeroCaret_;
        return;
    }
    for (int i = int(state.text.size()) - 1; i > 0; --i) {
        if (state.text[i] == kMinus && state.text[i - 1].toUpper() != kExponentMark) {
            state.text.remove(i, 1);
            if (state.caret > i) --state.caret;
        }
    }
    const TParts parts = Split(state.text);
    const QStringView mantissa =
        QStringView(state.text).mid(parts.sign, parts.mantissaEnd - parts.sign);
    if (std::none_of(mantissa.begin(), mantissa.end(), IsDigit)) {
        state.text.insert(parts.sign, u'0');
        state.caret = parts.sign + 1;
    }
}
