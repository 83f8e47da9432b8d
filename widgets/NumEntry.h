#pragma once
// The entry rules of the numeric field applied to its text, caret and selection: what a typed
// character or a deletion leaves. No widget, clipboard or beep here; TPBNumEdit reads its state
// into a TNumEntryState, asks these rules, beeps for a refused character and writes the result.
//
// A text of the field is: an optional "-", digits, optionally the decimal separator and digits,
// optionally "E", an optional "-" and digits; in front of the "E" stands at least one digit.
// Every operation here keeps a text of that form a text of that form.

#include <QChar>
#include <QString>
#include <QStringView>

struct TNumEntryState {
    QString text;
    int caret = 0;
    int selectionStart = 0;  // the selection is [selectionStart, selectionStart + selectionLength)
    int selectionLength = 0;
};

class TNumEntry {
public:
    // `decimals` -1 is free; `zeroText` is 0 in the field's format; no text grows past `maxLength`.
    TNumEntry(int decimals, QChar separator, QString zeroText, int maxLength);

    // The characters typed one after the other (a keystroke's, or a paste's whole text). Returns
    // how many were refused, each a beep. The first accepted one meets the selection: a digit or
    // "-" deletes it, so the text may have changed even when that character is refused. The work
    // per character does not grow with the text: a paste of any length takes linear time.
    int Type(TNumEntryState& state, QStringView characters) const;
    // The longest text a paste may bring: as long as the longest text a field holds (a line edit's
    // default length limit, which no field of the program changes).
    static constexpr int kLongestPaste = 32767;
    // Ctrl+V of `pasted`: the selection deleted, then the characters typed; returns the beeps. A
    // text longer than kLongestPaste is refused whole with one beep and nothing changes: each
    // refused character of it would beep, and on X every beep is a request to the server (a
    // million of them kept the window from answering for seconds).
    int Paste(TNumEntryState& state, QStringView pasted) const;
    // Backspace (`backwards`) or Delete: the selection, else the character beside the caret.
    void Delete(TNumEntryState& state, bool backwards) const;
    void DeleteSelection(TNumEntryState& state) const;

private:
    struct TParts {
        int sign = 0;         // 1 when the text starts with "-"
        int exponent = -1;    // position of the "E", -1 without
        int mantissaEnd = 0;  // the "E" or the end of the text
        int separator = -1;   // position of the decimal separator in the mantissa, -1 without
    };
    struct TTyping;  // a text taken apart for typing into it
    TParts Split(const QString& text) const;
    TTyping TakeApart(const TNumEntryState& state) const;
    static void PutTogether(const TTyping& typing, TNumEntryState& state);
    bool TypeOne(TTyping& typing, QChar c) const;
    bool ToggleSign(TTyping& typing) const;
    bool TypeSeparator(TTyping& typing) const;
    bool TypeExponent(TTyping& typing) const;
    bool TypeDigit(TTyping& typing, QChar digit) const;
    bool Insert(TTyping& typing, int at, QChar c) const;
    void Repair(TNumEntryState& state) const;

    int decimals_;
    QChar separator_;
    QString zeroText_;
    int maxLength_;
    int zeroCaret_ = 0;  // behind the integer digit of zeroText_
};
