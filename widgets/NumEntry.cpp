#include "widgets/NumEntry.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr QChar kMinus = u'-';
constexpr QChar kExponentMark = u'E';
constexpr int kMaxExponent = 4932;  // beyond it no extended value exists

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsNonZeroDigit(QChar c) {
    return c >= u'1' && c <= u'9';
}

}  // namespace

// The text without its two signs, which typing only ever adds or removes at their places, so that
// typing inserts into or overwrites `body` and never moves the characters for a sign. The places
// of the separator and the "E" and where the exponent's value starts are kept up to date instead
// of being searched for at every character.
struct TNumEntry::TTyping {
    bool negative = false;            // the text starts with "-"
    bool caretInFrontOfSign = false;  // the caret stands in front of that "-"
    QString body;
    int exponent = -1;              // the "E" in body, -1 without
    bool exponentNegative = false;  // a "-" follows the "E"
    bool caretAtMark = false;       // the caret stands just behind the "E", in front of its "-"
    int separator = -1;             // the decimal separator in the mantissa, -1 without
    int caret = 0;                  // in body
    // In the exponent's digits (body behind the "E"): the first of 1 to 9, or their count.
    int exponentFirstNonZero = 0;

    int Size() const { return int(body.size()) + (negative ? 1 : 0) + (exponentNegative ? 1 : 0); }
    int MantissaEnd() const { return exponent < 0 ? int(body.size()) : exponent; }
    bool CaretInExponent() const { return exponent >= 0 && caret > exponent; }
};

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

TNumEntry::TTyping TNumEntry::TakeApart(const TNumEntryState& state) const {
    const QString& text = state.text;
    const TParts parts = Split(text);
    TTyping typing;
    typing.negative = parts.sign == 1;
    typing.exponentNegative = parts.exponent >= 0 && parts.exponent + 1 < text.size() &&
                              text[parts.exponent + 1] == kMinus;
    typing.body = text;
    if (typing.exponentNegative) typing.body.remove(parts.exponent + 1, 1);
    if (typing.negative) typing.body.remove(0, 1);
    typing.exponent = parts.exponent < 0 ? -1 : parts.exponent - parts.sign;
    typing.separator = parts.separator < 0 ? -1 : parts.separator - parts.sign;

    int caret = state.caret;
    if (typing.negative) {
        typing.caretInFrontOfSign = caret == 0;
        caret = std::max(0, caret - 1);
    }
    if (typing.exponentNegative) {
        typing.caretAtMark = caret == typing.exponent + 1;
        if (caret > typing.exponent + 1) --caret;
    }
    typing.caret = caret;

    if (typing.exponent >= 0) {
        const QStringView digits = QStringView(typing.body).mid(typing.exponent + 1);
        typing.exponentFirstNonZero =
            int(std::find_if(digits.begin(), digits.end(), IsNonZeroDigit) - digits.begin());
    }
    return typing;
}

void TNumEntry::PutTogether(const TTyping& typing, TNumEntryState& state) {
    QString text;
    text.reserve(typing.Size());
    if (typing.negative) text += kMinus;
    if (typing.exponent < 0) {
        text += typing.body;
    } else {
        text += QStringView(typing.body).left(typing.exponent + 1);
        if (typing.exponentNegative) text += kMinus;
        text += QStringView(typing.body).mid(typing.exponent + 1);
    }
    state.text = std::move(text);

    int caret = typing.caret;
    const bool behindExponentSign =
        typing.exponentNegative &&
        (caret > typing.exponent + 1 || (caret == typing.exponent + 1 && !typing.caretAtMark));
    if (behindExponentSign) ++caret;
    if (typing.negative && !typing.caretInFrontOfSign) ++caret;
    state.caret = caret;
}

int TNumEntry::Type(TNumEntryState& state, QStringView characters) const {
    int refused = 0;
    std::optional<TTyping> typing;
    for (QChar c : characters) {
        if (c == u'e') c = kExponentMark;
        if (!IsDigit(c) && c != kMinus && c != kExponentMark && c != separator_) {
            ++refused;
            continue;
        }
        if (!typing) {
            // Only the first accepted character meets a selection.
            if (c == separator_ || c == kExponentMark)
                state.selectionLength = 0;
            else
                DeleteSelection(state);
            typing = TakeApart(state);
        }
        if (!TypeOne(*typing, c)) ++refused;
    }
    if (typing) PutTogether(*typing, state);
    return refused;
}

bool TNumEntry::TypeOne(TTyping& typing, QChar c) const {
    typing.caretInFrontOfSign = false;  // the caret first moves behind a leading "-"
    if (c == kMinus) return ToggleSign(typing);
    if (c == separator_) return TypeSeparator(typing);
    if (c == kExponentMark) return TypeExponent(typing);
    return TypeDigit(typing, c);
}

bool TNumEntry::ToggleSign(TTyping& typing) const {
    const bool full = typing.Size() >= maxLength_;
    if (typing.CaretInExponent()) {
        if (!typing.exponentNegative && full) return false;
        typing.exponentNegative = !typing.exponentNegative;
        typing.caretAtMark = false;  // a "-" put in goes in front of the caret
    } else {
        if (!typing.negative && full) return false;
        typing.negative = !typing.negative;
    }
    return true;
}

bool TNumEntry::TypeSeparator(TTyping& typing) const {
    if (typing.separator >= 0) {
        typing.caret = typing.separator + 1;
        typing.caretAtMark = false;
        return true;
    }
    // With free decimals it ends the mantissa; otherwise it goes in at the caret, but never into
    // the exponent.
    const int at =
        decimals_ < 0 ? typing.MantissaEnd() : std::min(typing.caret, typing.MantissaEnd());
    if (!Insert(typing, at, separator_)) return false;
    typing.separator = at;
    return true;
}

bool TNumEntry::TypeExponent(TTyping& typing) const {
    if (typing.exponent >= 0) {
        typing.caret = typing.exponent + 1;
        typing.caretAtMark = true;
        return true;
    }
    if (!Insert(typing, int(typing.body.size()), kExponentMark)) return false;
    typing.exponent = int(typing.body.size()) - 1;
    typing.exponentFirstNonZero = 0;
    return true;
}

bool TNumEntry::TypeDigit(TTyping& typing, QChar digit) const {
    if (typing.CaretInExponent()) {
        // As in front of a leading "-", a digit never goes in front of the exponent's sign.
        typing.caretAtMark = false;
        // The exponent's magnitude with the digit in: its digits from the first non-zero one.
        const int digits = typing.exponent + 1;
        const int at = typing.caret - digits;
        const int count = int(typing.body.size()) - digits + 1;
        const int firstNonZero = at > typing.exponentFirstNonZero ? typing.exponentFirstNonZero
                                 : digit != u'0'                  ? at
                                                                  : typing.exponentFirstNonZero + 1;
        int magnitude = 0;
        for (int i = firstNonZero; i < count; ++i) {
            const QChar d = i < at    ? typing.body[digits + i]
                            : i == at ? digit
                                      : typing.body[digits + i - 1];
            if (!IsDigit(d)) continue;
            magnitude = magnitude * 10 + (d.unicode() - u'0');
            if (magnitude > kMaxExponent) return false;
        }
        if (!Insert(typing, typing.caret, digit)) return false;
        typing.exponentFirstNonZero = firstNonZero;
        return true;
    }
    if (typing.separator >= 0 && typing.caret > typing.separator) {
        if (decimals_ > 0) {
            if (typing.caret - typing.separator - 1 >= decimals_) return false;
            if (typing.caret < typing.MantissaEnd()) {
                typing.body[typing.caret] = digit;
                ++typing.caret;
                return true;
            }
        }
        return Insert(typing, typing.caret, digit);
    }
    const int integerEnd = typing.separator >= 0 ? typing.separator : typing.MantissaEnd();
    if (integerEnd > 0 && typing.body[0] == u'0' && typing.caret <= 1) {
        typing.body[0] = digit;
        typing.caret = 1;
        return true;
    }
    return Insert(typing, typing.caret, digit);
}

bool TNumEntry::Insert(TTyping& typing, int at, QChar c) const {
    if (typing.Size() >= maxLength_) return false;
    typing.body.insert(at, c);
    if (typing.exponent >= at) ++typing.exponent;
    if (typing.separator >= at) ++typing.separator;
    typing.caret = at + 1;
    typing.caretAtMark = false;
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

int TNumEntry::Paste(TNumEntryState& state, QStringView pasted) const {
    if (pasted.size() > kLongestPaste) return 1;
    DeleteSelection(state);
    return Type(state, pasted);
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
