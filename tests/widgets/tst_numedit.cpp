// The numeric field: its entry rules key by key, leaving it, its look, and an invariant over
// random key sequences.

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "design/Faults.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/widgets/KeyPlayer.h"
#include "widgets/TPBNumEdit.h"

namespace {

design::TNumberFormat FormatWith(const QString& separator) {
    return separator == QStringLiteral(",") ? design::TNumberFormat{",", "."}
                                            : design::TNumberFormat{".", ","};
}

// A window with the field under test and a second field after it in the focus chain.
struct TWindowFixture {
    TRecordingFeedback feedback;
    QWidget window;
    TPBNumEdit* field;
    TPBNumEdit* next;

    explicit TWindowFixture(int decimals, design::TNumberFormat format = {}) {
        field = new TPBNumEdit(feedback, format, &window);
        next = new TPBNumEdit(feedback, format, &window);
        field->SetDecimals(decimals);
        next->SetDecimals(-1);
        field->setGeometry(10, 10, 73, 24);
        next->setGeometry(10, 40, 73, 24);
        window.resize(100, 80);
        window.show();
    }
    bool Activate() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

QColor ButtonFace() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}
QColor WindowColour() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

// The colour of the field's background, away from the right-aligned text and the border.
QColor BackgroundPixel(QWidget* field) {
    return field->grab().toImage().pixelColor(4, field->height() / 2);
}

}  // namespace

class TestNumEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typing_data();
    void typing();
    void refusedCharacterKeepsSelection();
    void clipboard_data();
    void clipboard();
    void longPastes_data();
    void longPastes();
    void pasteBeyondTheLimit_data();
    void pasteBeyondTheLimit();
    void pasteIsTypingEachCharacter();
    void writesRaiseOnChangeOnlyOnChange();
    void onChangeSeesFinishedKeystroke();
    void entering_data();
    void entering();
    void focusGivenBeforeShowIsAnEntry();
    void switchingWindowsIsNoExit();
    void leaving_data();
    void leaving();
    void modalBoxWhileLeaving_data();
    void modalBoxWhileLeaving();
    void look();
    void randomKeysKeepANumber_data();
    void randomKeysKeepANumber();
};

// Columns: decimals (-1 free), separator, start text, caret, selection length (the selection runs
// from the caret to the right, the caret at its end), keys; then the text and caret left, beeps
// and OnChange count.
void TestNumEdit::typing_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("changes");
    const QString dot = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    auto row = [](const char* name, int decimals, const QString& separator, const char* start,
                  int caret, int selection, const char* keys, const char* text, int caretAfter,
                  int beeps, int changes) {
        QTest::newRow(name) << decimals << separator << QString::fromUtf8(start) << caret
                            << selection << QString::fromUtf8(keys) << QString::fromUtf8(text)
                            << caretAfter << beeps << changes;
    };
    // Rule 2: accepted and refused characters.
    row("letter refused", -1, dot, "12", 2, 0, "a", "12", 2, 1, 0);
    row("Escape refused", 2, dot, "2.50", 1, 0, "{esc}", "2.50", 1, 1, 0);
    row("space and plus refused", -1, dot, "12", 1, 0, " +", "12", 1, 2, 0);
    row("comma refused where the separator is a dot", 2, dot, "2.50", 1, 0, ",", "2.50", 1, 1, 0);
    row("dot refused where the separator is a comma", 2, comma, "2,50", 1, 0, ".", "2,50", 1, 1, 0);
    row("Ctrl+Z refused, no undo", -1, dot, "12", 2, 0, "3{ctrl+z}", "123", 3, 1, 1);
    row("Ctrl+A refused", -1, dot, "12", 2, 0, "{ctrl+a}", "12", 2, 1, 0);
    row("keys without a character do nothing", -1, dot, "12", 1, 0, "{shift}{f5}{enter}", "12", 1,
        0, 0);
    row("e entered as E", -1, dot, "12", 2, 0, "e", "12E", 3, 0, 1);
    row("digit replaces the selection", -1, dot, "12", 0, 2, "5", "5", 1, 0, 1);
    row("minus deletes the selection first", -1, dot, "12", 0, 2, "-", "-0", 2, 0, 1);
    row("separator only drops the selection", 2, dot, "12.34", 0, 5, ".", "12.34", 3, 0, 0);
    row("E only drops the selection", -1, dot, "12", 0, 2, "E", "12E", 3, 0, 1);
    row("caret in front of a leading minus moves behind it", -1, dot, "-12", 0, 0, "5", "-512", 2,
        0, 1);
    row("typing 1 then 2 changes twice", -1, dot, "0", 0, 1, "12", "12", 2, 0, 2);
    // Rule 3: "-" toggles a sign.
    row("minus at the start of 12", -1, dot, "12", 0, 0, "-", "-12", 1, 0, 1);
    row("minus inside 12", -1, dot, "12", 1, 0, "-", "-12", 2, 0, 1);
    row("minus at the end of 12", -1, dot, "12", 2, 0, "-", "-12", 3, 0, 1);
    row("minus twice gives 12 back", -1, dot, "12", 1, 0, "--", "12", 1, 0, 2);
    row("minus in front of the leading minus", -1, dot, "-12", 0, 0, "-", "12", 0, 0, 1);
    row("minus in a decimals field", 2, dot, "2.50", 4, 0, "-", "-2.50", 5, 0, 1);
    row("minus in the exponent", -1, dot, "1E5", 3, 0, "-", "1E-5", 4, 0, 1);
    row("minus just behind E", -1, dot, "1E5", 2, 0, "-", "1E-5", 3, 0, 1);
    row("minus in the exponent again", -1, dot, "1E-5", 4, 0, "-", "1E5", 3, 0, 1);
    row("minus in front of E signs the number", -1, dot, "1E5", 1, 0, "-", "-1E5", 2, 0, 1);
    // Rule 4: the decimal separator.
    row("separator jumps behind the one there", 2, dot, "12.34", 0, 0, ".", "12.34", 3, 0, 0);
    row("comma separator jumps", 2, comma, "12,34", 1, 0, ",", "12,34", 3, 0, 0);
    row("free field: separator at the end", -1, dot, "123", 1, 0, ".", "123.", 4, 0, 1);
    row("free field: separator in front of E", -1, dot, "12E3", 1, 0, ".", "12.E3", 3, 0, 1);
    row("free field: comma separator at the end", -1, comma, "7", 0, 0, ",", "7,", 2, 0, 1);
    row("decimals field: separator at the caret", 2, dot, "250", 1, 0, ".", "2.50", 2, 0, 1);
    row("decimals field: separator never into the exponent", 1, dot, "25E3", 4, 0, ".", "25.E3", 3,
        0, 1);
    row("new value over the selection", 1, dot, "0.0", 0, 3, "2.5", "2.5", 3, 0, 2);
    // Rule 5: "E".
    row("E added at the end", -1, dot, "12", 0, 0, "E", "12E", 3, 0, 1);
    row("E jumps behind the one there", -1, dot, "1E5", 0, 0, "E", "1E5", 2, 0, 0);
    row("e in a decimals field", 2, dot, "2.50", 1, 0, "e", "2.50E", 5, 0, 1);
    // Rule 6: digits.
    row("leading zero replaced, caret behind it", -1, dot, "0", 1, 0, "5", "5", 1, 0, 1);
    row("leading zero replaced, caret in front", -1, dot, "0", 0, 0, "5", "5", 1, 0, 1);
    row("leading zero behind a minus replaced", -1, dot, "-0", 2, 0, "7", "-7", 2, 0, 1);
    row("leading zero of a decimals field replaced", 2, dot, "0.00", 1, 0, "3", "3.00", 1, 0, 1);
    row("zero on zero changes nothing", -1, dot, "0", 1, 0, "0", "0", 1, 0, 0);
    row("integer part inserts", 2, dot, "12.00", 1, 0, "5", "152.00", 2, 0, 1);
    row("decimal part overwrites", 2, dot, "2.50", 2, 0, "7", "2.70", 3, 0, 1);
    row("Is1 2.5: 7 between separator and 5", 1, dot, "2.5", 2, 0, "7", "2.7", 3, 0, 1);
    row("Is1 2.5: 7 behind the 5 refused", 1, dot, "2.5", 3, 0, "7", "2.5", 3, 1, 0);
    row("two decimals overwritten, the third refused", 2, dot, "2.50", 2, 0, "789", "2.78", 4, 1,
        2);
    row("comma field overwrites decimals", 2, comma, "2,50", 2, 0, "7", "2,70", 3, 0, 1);
    row("decimal digit in front of E inserted", 1, dot, "2.E3", 2, 0, "5", "2.5E3", 3, 0, 1);
    row("decimal digit behind the last decimal before E refused", 1, dot, "2.5E3", 3, 0, "1",
        "2.5E3", 3, 1, 0);
    row("selection deleted, then the digit refused", 1, dot, "1.2E3", 3, 2, "1", "1.2", 3, 1, 1);
    row("free field inserts decimals", -1, dot, "2.5", 2, 0, "7", "2.75", 3, 0, 1);
    row("exponent digit inserted", -1, dot, "1E49", 4, 0, "3", "1E493", 5, 0, 1);
    row("exponent 4932 accepted", -1, dot, "1E493", 5, 0, "2", "1E4932", 6, 0, 1);
    row("exponent 4933 refused", -1, dot, "1E493", 5, 0, "3", "1E493", 5, 1, 0);
    row("exponent -4933 refused", -1, dot, "1E-493", 6, 0, "3", "1E-493", 6, 1, 0);
    row("exponent's leading zeros do not count", -1, dot, "1E0493", 6, 0, "2", "1E04932", 7, 0, 1);
    row("exponent digit goes behind its minus", -1, dot, "1E-5", 2, 0, "3", "1E-35", 4, 0, 1);
    row("exponent in a decimals field", 2, dot, "1.00E", 5, 0, "12", "1.00E12", 7, 0, 2);
    // Rule 7: Backspace and Delete.
    row("Backspace deletes without a beep", -1, dot, "123", 3, 0, "{bs}", "12", 2, 0, 1);
    row("Delete deletes", -1, dot, "123", 0, 0, "{del}", "23", 0, 0, 1);
    row("Backspace at the start does nothing", -1, dot, "12", 0, 0, "{bs}", "12", 0, 0, 0);
    row("Delete at the end does nothing", -1, dot, "12", 2, 0, "{del}", "12", 2, 0, 0);
    row("the only digit leaves 0", -1, dot, "5", 1, 0, "{bs}", "0", 1, 0, 1);
    row("the only digit behind a minus leaves 0", -1, dot, "-5", 2, 0, "{bs}", "-0", 2, 0, 1);
    row("the whole text leaves 0 in the format", 2, dot, "12.34", 0, 5, "{del}", "0.00", 1, 0, 1);
    row("the whole text of a free field leaves 0", -1, dot, "12", 0, 2, "{bs}", "0", 1, 0, 1);
    row("deleting 0 leaves it", 1, dot, "0.0", 0, 3, "{bs}", "0.0", 1, 0, 0);
    row("Backspace over the separator", 2, dot, "2.50", 2, 0, "{bs}", "250", 1, 0, 1);
    row("deleting E takes the exponent's minus along", -1, dot, "1E-5", 2, 0, "{bs}", "15", 1, 0,
        1);
    row("deleting the mantissa keeps a digit", -1, dot, "5E3", 1, 0, "{bs}", "0E3", 1, 0, 1);
    row("deleting across E keeps one minus", -1, dot, "-5E-3", 1, 2, "{del}", "-3", 1, 0, 1);
    // The caret keys move as usual.
    row("Left twice, then a digit", -1, dot, "123", 3, 0, "{left}{left}9", "1923", 2, 0, 1);
    row("Home then a digit behind the minus", -1, dot, "-12", 3, 0, "{home}5", "-512", 2, 0, 1);
    row("End then a digit", -1, dot, "12", 0, 0, "{end}3", "123", 3, 0, 1);
    row("Shift+Home selects, a digit replaces", -1, dot, "123", 3, 0, "{shift+home}4", "4", 1, 0,
        1);
    row("Up moves like Left", -1, dot, "123", 3, 0, "{up}9", "1293", 3, 0, 1);
    row("Down moves like Right", -1, dot, "123", 3, 0, "{home}{down}9", "1923", 2, 0, 1);
    row("Shift+Up selects like Shift+Left", -1, dot, "123", 3, 0, "{shift+up}{shift+up}5", "15", 2,
        0, 1);
    row("Shift+Down selects like Shift+Right", -1, dot, "123", 0, 0, "{shift+down}{shift+down}5",
        "53", 1, 0, 1);
}

void TestNumEdit::typing() {
    QFETCH(int, decimals);
    QFETCH(QString, separator);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(QString, keys);
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, FormatWith(separator));
    field.SetDecimals(decimals);
    field.SetText(start);
    QCOMPARE(field.text(), start);
    if (selection > 0)
        field.setSelection(caret, selection);
    else
        field.setCursorPosition(caret);
    QSignalSpy changes(&field, &TPBNumEdit::OnChange);

    keyplayer::Play(&field, keys);

    QTEST(field.text(), "text");
    QTEST(field.cursorPosition(), "caretAfter");
    QTEST(feedback.beeps, "beeps");
    QTEST(int(changes.count()), "changes");
    QVERIFY(feedback.errors.isEmpty());
}

void TestNumEdit::refusedCharacterKeepsSelection() {
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, {});
    field.SetDecimals(2);
    field.SetText(QStringLiteral("12.34"));
    field.setSelection(1, 3);
    keyplayer::Play(&field, QStringLiteral("x{esc}"));
    QCOMPARE(field.selectedText(), QStringLiteral("2.3"));
    QCOMPARE(feedback.beeps, 2);
}

// Columns as for typing, plus the clipboard's text before and after.
void TestNumEdit::clipboard_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("changes");
    const QString dot = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    auto row = [](const char* name, int decimals, const QString& separator, const char* start,
                  int caret, int selection, const char* before, const char* keys, const char* text,
                  const char* after, int beeps, int changes) {
        QTest::newRow(name) << decimals << separator << QString::fromUtf8(start) << caret
                            << selection << QString::fromUtf8(before) << QString::fromUtf8(keys)
                            << QString::fromUtf8(text) << QString::fromUtf8(after) << beeps
                            << changes;
    };
    row("copy the selection", -1, dot, "12.5", 0, 2, "x", "{copy}", "12.5", "12", 0, 0);
    row("copy drops thousands separators", -1, dot, "1,234.5", 0, 7, "x", "{copy}", "1,234.5",
        "1234.5", 0, 0);
    row("copy drops dots where they separate thousands", -1, comma, "1.234,5", 0, 7, "x", "{copy}",
        "1.234,5", "1234,5", 0, 0);
    row("copy without a selection leaves the clipboard", -1, dot, "12", 1, 0, "x", "{copy}", "12",
        "x", 0, 0);
    row("cut copies and deletes", -1, dot, "125", 1, 2, "x", "{cut}", "1", "25", 0, 1);
    row("cut of the whole text leaves 0", 2, dot, "2.50", 0, 4, "x", "{cut}", "0.00", "2.50", 0, 1);
    row("paste over the selection", -1, dot, "0", 0, 1, "12", "{paste}", "12", "12", 0, 1);
    row("paste at the caret", -1, dot, "15", 1, 0, "2", "{paste}", "125", "2", 0, 1);
    row("paste through the decimal rules", 1, dot, "0.0", 0, 3, "2.5", "{paste}", "2.5", "2.5", 0,
        1);
    row("paste with an exponent", -1, dot, "0", 0, 1, "1.5E3", "{paste}", "1.5E3", "1.5E3", 0, 1);
    row("paste of a negative number", -1, dot, "0", 0, 1, "-12", "{paste}", "-12", "-12", 0, 1);
    row("paste beeps for each refused character", -1, dot, "0", 0, 1, "1a2 b", "{paste}", "12",
        "1a2 b", 3, 1);
    row("paste past the last decimal", 1, dot, "0.0", 0, 3, "2.57", "{paste}", "2.5", "2.57", 1, 1);
    row("paste of a thousands text", -1, dot, "0", 0, 1, "1,234.5", "{paste}", "1234.5", "1,234.5",
        1, 1);
    row("paste in a comma field", 2, comma, "0,00", 0, 4, "3,25", "{paste}", "3,25", "3,25", 0, 1);
    row("paste of a dot text in a comma field", 2, comma, "0,00", 0, 4, "3.25", "{paste}", "325,00",
        "3.25", 1, 1);
    row("paste of an empty clipboard deletes the selection", 2, dot, "2.50", 0, 4, "", "{paste}",
        "0.00", "", 0, 1);
}

void TestNumEdit::clipboard() {
    QFETCH(int, decimals);
    QFETCH(QString, separator);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, keys);
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, FormatWith(separator));
    field.SetDecimals(decimals);
    field.SetText(start);
    if (selection > 0)
        field.setSelection(caret, selection);
    else
        field.setCursorPosition(caret);
    QGuiApplication::clipboard()->setText(clipboardBefore);
    QSignalSpy changes(&field, &TPBNumEdit::OnChange);

    keyplayer::Play(&field, keys);

    QTEST(field.text(), "text");
    QTEST(QGuiApplication::clipboard()->text(), "clipboardAfter");
    QTEST(feedback.beeps, "beeps");
    QTEST(int(changes.count()), "changes");
}

QString Repeated(const QString& pattern, int length) {
    QString text;
    while (text.size() < length) text += pattern;
    text.truncate(length);
    return text;
}

// Pastes that walk through every rule, up to the field's length limit and as long as it takes:
// the text, caret and beeps the rules give character by character. Columns: decimals, separator,
// length limit (0: the field's own), start text, caret, selection length, pasted text; then the
// text (or, for the longest, its length and SHA-1), caret and beeps.
void TestNumEdit::longPastes_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("beeps");
    const QString dot = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    auto row = [](const char* name, int decimals, const QString& separator, int maxLength,
                  const char* start, int caret, int selection, const QString& pasted,
                  const QString& text, int caretAfter, int beeps) {
        QTest::newRow(name) << decimals << separator << maxLength << QString::fromUtf8(start)
                            << caret << selection << pasted << text << caretAfter << beeps;
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    row("signs, separator and exponent jumps", -1, dot, 0, "0", 0, 1, s("12-3.4E5x6,7e-8 90"),
        s("-123.4E-0567"), 9, 5);
    row("decimals overwritten, then refused", 2, dot, 0, "0.00", 0, 4, s("3.14159"), s("3.14"), 4,
        3);
    row("comma field", 1, comma, 0, "0,0", 0, 3, s("2,5.7"), s("2,5"), 3, 2);
    row("sign removed at the limit makes room for a digit", -1, dot, 6, "-12345", 6, 0, s("-6-7"),
        s("123456"), 6, 2);
    row("exponent's sign at the limit", -1, dot, 5, "1E-23", 5, 0, s("-4-5"), s("1E234"), 5, 2);
    row("E jumps in front of the exponent's minus", -1, dot, 0, "1E-5", 4, 0, s("E"), s("1E-5"), 2,
        0);
    row("a digit there goes behind the minus", -1, dot, 0, "1E-5", 0, 0, s("E3"), s("1E-35"), 4, 0);
    row("minus there removes the exponent's", -1, dot, 0, "1E-5", 0, 0, s("E-"), s("1E5"), 2, 0);
    row("all refused in front of a leading minus", -1, dot, 0, "-12", 0, 0, s("xy"), s("-12"), 0,
        2);
    row("digit in front of a leading minus", -1, dot, 0, "-12", 0, 0, s("5"), s("-512"), 2, 0);
    row("leading zero behind a minus, then inserted", -1, dot, 0, "-0", 2, 0, s("70"), s("-70"), 3,
        0);
    row("separator at the caret of a decimals field", 2, dot, 0, "250", 1, 0, s(".5"), s("2.50"), 3,
        0);
    row("E at the end, then the separator in front of it", -1, dot, 0, "12", 1, 0, s("E5.3"),
        s("12.3E5"), 4, 0);
    const QString zeros(5000, u'0');
    row("exponent with 5000 leading zeros", -1, dot, 0, "1", 1, 0,
        u'E' + zeros + QStringLiteral("49321"),
        QStringLiteral("1E") + zeros + QStringLiteral("4932"), 5006, 1);
    row("the longest paste taken fills the field", -1, dot, 0, "0", 0, 1,
        Repeated(QStringLiteral("1234567890"), 32767),
        Repeated(QStringLiteral("1234567890"), 32767), 32767, 0);
    row("digits past the field's limit refused one by one", -1, dot, 0, "12", 2, 0,
        Repeated(QStringLiteral("1234567890"), 32767),
        QStringLiteral("12") + Repeated(QStringLiteral("1234567890"), 32765), 32767, 2);
    // The text as the character-by-character rules left it: its length and SHA-1.
    row("the longest mixed paste taken", -1, dot, 0, "0", 0, 1,
        Repeated(QStringLiteral("12-3.4E5x6,7e-8 90"), 32767),
        QStringLiteral("3651 characters, SHA-1 216bc694c5d4701451667f1b959f296aebb546a6"), 1827,
        20016);
}

// A pasted text longer than the longest text a field holds is refused whole, with one beep: the
// text, caret and selection stay, and no OnChange is raised. Whether a field's own limit is lower
// does not matter.
void TestNumEdit::pasteBeyondTheLimit_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("length");
    QTest::newRow("one character beyond") << 0 << 32768;
    QTest::newRow("a million characters") << 0 << 1'000'000;
    QTest::newRow("beyond, in a field of 6 characters") << 6 << 32768;
}

void TestNumEdit::pasteBeyondTheLimit() {
    QFETCH(int, maxLength);
    QFETCH(int, length);
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, FormatWith(QStringLiteral(".")));
    if (maxLength > 0) field.setMaxLength(maxLength);
    field.SetDecimals(2);
    field.SetText(QStringLiteral("12.50"));
    field.setSelection(1, 2);
    QGuiApplication::clipboard()->setText(Repeated(QStringLiteral("7"), length));
    QSignalSpy changes(&field, &TPBNumEdit::OnChange);

    keyplayer::Play(&field, QStringLiteral("{paste}"));

    QCOMPARE(field.text(), QStringLiteral("12.50"));
    QCOMPARE(field.selectionStart(), 1);
    QCOMPARE(field.selectedText(), QStringLiteral("2."));
    QCOMPARE(feedback.beeps, 1);
    QCOMPARE(int(changes.count()), 0);

    // One character less is taken through the rules.
    QGuiApplication::clipboard()->setText(Repeated(QStringLiteral("7"), 32767));
    keyplayer::Play(&field, QStringLiteral("{paste}"));
    QVERIFY(field.text().startsWith(QStringLiteral("17")));
    QCOMPARE(int(changes.count()), 1);
}

void TestNumEdit::longPastes() {
    QFETCH(int, decimals);
    QFETCH(QString, separator);
    QFETCH(int, maxLength);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, FormatWith(separator));
    if (maxLength > 0) field.setMaxLength(maxLength);
    field.SetDecimals(decimals);
    field.SetText(start);
    if (selection > 0)
        field.setSelection(caret, selection);
    else
        field.setCursorPosition(caret);
    QGuiApplication::clipboard()->setText(pasted);
    QSignalSpy changes(&field, &TPBNumEdit::OnChange);

    keyplayer::Play(&field, QStringLiteral("{paste}"));

    const QString digest =
        QStringLiteral("%1 characters, SHA-1 ")
            .arg(field.text().size())
            .append(QString::fromLatin1(
                QCryptographicHash::hash(field.text().toUtf8(), QCryptographicHash::Sha1).toHex()));
    const QString found = QStringLiteral("%1; caret %2, %3 beeps")
                              .arg(digest)
                              .arg(field.cursorPosition())
                              .arg(feedback.beeps);
    QVERIFY2((text.contains(u' ') ? digest : field.text()) == text, qPrintable(found));
    QTEST(field.cursorPosition(), "caretAfter");
    QTEST(feedback.beeps, "beeps");
    QCOMPARE(int(changes.count()), field.text() != start ? 1 : 0);
}

// Ctrl+V feeds the clipboard's text through the rules as if each character were typed: random
// texts into random fields give the text, caret and beeps that typing them does.
void TestNumEdit::pasteIsTypingEachCharacter() {
    QRandomGenerator random(20261222u);
    const QString alphabet = QStringLiteral("0123456789-Ee.,x ");
    for (int round = 0; round < 300; ++round) {
        const int decimals = int(random.bounded(4)) - 1;
        const QString separator = random.bounded(2) ? QStringLiteral(",") : QStringLiteral(".");
        const int maxLength = random.bounded(2) ? 8 + int(random.bounded(8)) : 32767;
        QString start, pasted;
        // A start text made by typing, so that it is one the field can hold.
        for (int n = int(random.bounded(10)); n > 0; --n)
            start += alphabet.at(random.bounded(int(alphabet.size())));
        for (int n = 1 + int(random.bounded(40)); n > 0; --n)
            pasted += alphabet.at(random.bounded(int(alphabet.size())));

        TRecordingFeedback feedback;
        TPBNumEdit typedInto(feedback, FormatWith(separator));
        TPBNumEdit pastedInto(feedback, FormatWith(separator));
        for (TPBNumEdit* field : {&typedInto, &pastedInto}) {
            field->setMaxLength(maxLength);
            field->SetDecimals(decimals);
            field->selectAll();
            QTest::keyClicks(field, start);
        }
        const int caret = int(random.bounded(int(typedInto.text().size()) + 1));
        typedInto.setCursorPosition(caret);
        pastedInto.setCursorPosition(caret);
        const QString where = QStringLiteral("round %1: '%2' into '%3' at %4, decimals %5")
                                  .arg(round)
                                  .arg(pasted, typedInto.text())
                                  .arg(caret)
                                  .arg(decimals);

        feedback.beeps = 0;
        QTest::keyClicks(&typedInto, pasted);
        const int typedBeeps = feedback.beeps;
        feedback.beeps = 0;
        QGuiApplication::clipboard()->setText(pasted);
        keyplayer::Play(&pastedInto, QStringLiteral("{paste}"));

        QVERIFY2(pastedInto.text() == typedInto.text(),
                 qPrintable(where + u' ' + pastedInto.text() + u' ' + typedInto.text()));
        QVERIFY2(pastedInto.cursorPosition() == typedInto.cursorPosition(), qPrintable(where));
        QVERIFY2(feedback.beeps == typedBeeps, qPrintable(where));
    }
}

void TestNumEdit::writesRaiseOnChangeOnlyOnChange() {
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, {});
    QCOMPARE(field.text(), QStringLiteral("0.00"));
    QSignalSpy changes(&field, &TPBNumEdit::OnChange);
    field.SetValue(0);
    field.SetText(QStringLiteral("0.00"));
    QCOMPARE(changes.count(), 0);
    field.SetValue(62.375L);
    QCOMPARE(field.text(), QStringLiteral("62.38"));
    QCOMPARE(changes.count(), 1);
    field.SetValue(62.38L);
    QCOMPARE(changes.count(), 1);
    field.SetText(QStringLiteral("7"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(field.Value(), 7.0L);
    field.SetDecimals(1);
    QCOMPARE(field.text(), QStringLiteral("7.0"));
    QCOMPARE(changes.count(), 3);
    field.SetText(QStringLiteral("9E4932"));
    QVERIFY_THROWS_EXCEPTION(design::TCalcFault, field.Value());
}

// OnChange comes after the keystroke is complete; a handler that rewrites the field keeps its
// text.
void TestNumEdit::onChangeSeesFinishedKeystroke() {
    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, {});
    field.SetDecimals(-1);
    field.SetText(QStringLiteral("12"));
    field.setCursorPosition(1);
    QStringList seen;
    QObject::connect(&field, &TPBNumEdit::OnChange, &field, [&] {
        seen.append(field.text() + u'|' + QString::number(field.cursorPosition()));
        if (field.text() == QStringLiteral("1-2")) field.SetText(QStringLiteral("wrong"));
        if (field.text() == QStringLiteral("-12")) field.SetText(QStringLiteral("5"));
    });
    QTest::keyClick(&field, '-');
    QCOMPARE(seen, QStringList({QStringLiteral("-12|2"), QStringLiteral("5|1")}));
    QCOMPARE(field.text(), QStringLiteral("5"));
}

// Entering by Tab, Shift+Tab or a click selects the whole text on the window colour; leaving
// gives the button-face back.
void TestNumEdit::entering_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << QStringLiteral("tab");
    QTest::newRow("Shift+Tab") << QStringLiteral("backtab");
    QTest::newRow("click") << QStringLiteral("click");
}

void TestNumEdit::entering() {
    QFETCH(QString, how);
    TWindowFixture fixture(2);
    fixture.field->SetText(QStringLiteral("12.50"));
    QVERIFY(fixture.Activate());
    fixture.next->setFocus();
    QVERIFY(fixture.next->hasFocus());
    QCOMPARE(BackgroundPixel(fixture.field), ButtonFace());

    if (how == QStringLiteral("tab"))
        QTest::keyClick(fixture.next, Qt::Key_Tab);  // wraps round to the first field
    else if (how == QStringLiteral("backtab"))
        QTest::keyClick(fixture.next, Qt::Key_Backtab);
    else
        QTest::mouseClick(fixture.field, Qt::LeftButton, {},
                          QPoint(10, fixture.field->height() / 2));

    QVERIFY(fixture.field->hasFocus());
    QCOMPARE(fixture.field->selectedText(), QStringLiteral("12.50"));
    QCOMPARE(BackgroundPixel(fixture.field), WindowColour());
    QTest::keyClick(fixture.field, '7');
    QCOMPARE(fixture.field->text(), QStringLiteral("7.00"));

    QTest::keyClick(fixture.field, Qt::Key_Tab);
    QVERIFY(fixture.next->hasFocus());
    QCOMPARE(BackgroundPixel(fixture.field), ButtonFace());
    QCOMPARE(fixture.feedback.beeps, 0);
}

// The window puts the focus into its first field before it is shown; the activation enters it.
void TestNumEdit::focusGivenBeforeShowIsAnEntry() {
    TWindowFixture fixture(-1);
    fixture.window.hide();
    fixture.field->SetText(QStringLiteral("1"));
    fixture.field->setFocus();
    fixture.window.show();
    QVERIFY(fixture.Activate());
    QVERIFY(fixture.field->hasFocus());
    QCOMPARE(fixture.field->selectedText(), QStringLiteral("1"));
    QCOMPARE(BackgroundPixel(fixture.field), WindowColour());
}

// Another window taking the activation does not leave the field: no reformat, no range check, no
// OnExit; coming back keeps the caret where it was.
void TestNumEdit::switchingWindowsIsNoExit() {
    TWindowFixture fixture(-1);
    fixture.field->SetRange(0.5, 2);
    QVERIFY(fixture.Activate());
    fixture.field->setFocus(Qt::TabFocusReason);
    keyplayer::Play(fixture.field, QStringLiteral("3E"));
    QSignalSpy exits(fixture.field, &TPBNumEdit::OnExit);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!fixture.field->hasFocus());
    QVERIFY(fixture.Activate());
    QVERIFY(fixture.field->hasFocus());
    QCOMPARE(fixture.field->text(), QStringLiteral("3E"));
    QCOMPARE(fixture.field->cursorPosition(), 2);
    QVERIFY(!fixture.field->hasSelectedText());
    QCOMPARE(BackgroundPixel(fixture.field), WindowColour());
    QCOMPARE(fixture.feedback.beeps, 0);
    QCOMPARE(exits.count(), 0);
}

// Columns: decimals, range, start text, keys typed after entering, how the field is left; then
// the text left, beeps, OnChange and OnExit of the field, whether the focus came back, and the
// error boxes shown.
void TestNumEdit::leaving_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("exits");
    QTest::addColumn<bool>("focusBack");
    QTest::addColumn<QStringList>("errors");
    auto row = [](const char* name, int decimals, double minValue, double maxValue,
                  const char* start, const char* keys, bool byClick, const char* text, int beeps,
                  int changes, int exits, bool focusBack, QStringList errors = {}) {
        QTest::newRow(name) << decimals << minValue << maxValue << QString::fromUtf8(start)
                            << QString::fromUtf8(keys) << byClick << QString::fromUtf8(text)
                            << beeps << changes << exits << focusBack << errors;
    };
    row("Koef 1.5 becomes 1.00", 2, 0, 1, "0.80", "1.5", false, "1.00", 1, 3, 0, true);
    row("Koef 1.5 left by a click becomes 1.00", 2, 0, 1, "0.80", "1.5", true, "1.00", 1, 3, 0,
        true);
    row("Koef 0 accepted", 2, 0, 1, "0.80", "0", false, "0.00", 0, 1, 1, false);
    row("Koef 0.8 written 0.80", 2, 0, 1, "0.80", "{end}{bs}", false, "0.80", 0, 2, 1, false);
    row("Koef -0.5 raised to 0.00", 2, 0, 1, "0.80", "-.5", false, "0.00", 1, 3, 0, true);
    row("Bmax 3 becomes 2", -1, 0.5, 2, "1", "3", false, "2", 1, 2, 0, true);
    row("Bmax 2 accepted", -1, 0.5, 2, "1", "2", true, "2", 0, 1, 1, false);
    row("Bmax 0.3 becomes 0.5", -1, 0.5, 2, "1", "0.3", false, "0.5", 1, 4, 0, true);
    row("Gp 4 becomes 3.5", 1, 2, 3.5, "2.5", "4", false, "3.5", 1, 2, 0, true);
    row("a bound itself is inside", 1, 2, 3.5, "2.5", "3.5", false, "3.5", 0, 2, 1, false);
    row("rounded into the range", 2, 0, 1, "1.004", "", false, "1.00", 0, 1, 1, false);
    row("1E2 becomes 100", -1, 0, 0, "220", "1E2", false, "100", 0, 4, 1, false);
    row("1E becomes 1", -1, 0, 0, "220", "1E", false, "1", 0, 3, 1, false);
    row("a lone minus becomes 0", -1, 0, 0, "-", "", false, "0", 0, 1, 1, false);
    row("-0 loses its sign", -1, 0, 0, "5", "-", true, "0", 0, 2, 1, false);
    row("no range: negative values accepted", -1, 0, 0, "50", "-5", false, "-5", 0, 2, 1, false);
    row("an unreadable text stays and is reported", -1, 0, 0, "220", "9E4932", false, "9E4932", 0,
        6, 0, false, {QStringLiteral("'9E4932' is not a valid floating point value.")});
}

void TestNumEdit::leaving() {
    QFETCH(int, decimals);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(bool, byClick);
    QFETCH(QString, text);
    QFETCH(bool, focusBack);
    TWindowFixture fixture(decimals);
    fixture.field->SetRange(minValue, maxValue);
    fixture.field->SetText(start);
    QVERIFY(fixture.Activate());
    fixture.field->setFocus(Qt::TabFocusReason);
    QSignalSpy changes(fixture.field, &TPBNumEdit::OnChange);
    QSignalSpy exits(fixture.field, &TPBNumEdit::OnExit);
    QSignalSpy nextExits(fixture.next, &TPBNumEdit::OnExit);
    keyplayer::Play(fixture.field, keys);

    if (byClick)
        QTest::mouseClick(fixture.next, Qt::LeftButton);
    else
        QTest::keyClick(fixture.field, Qt::Key_Tab);

    QCOMPARE(fixture.field->text(), text);
    QTEST(fixture.feedback.beeps, "beeps");
    QTEST(int(changes.count()), "changes");
    QTEST(int(exits.count()), "exits");
    QTEST(fixture.feedback.errors, "errors");
    QCOMPARE(fixture.field->hasFocus(), focusBack);
    QCOMPARE(fixture.next->hasFocus(), !focusBack);
    if (focusBack) {
        // Back in the field as on entry; the other field was never entered, so never left.
        QCOMPARE(fixture.field->selectedText(), text);
        QCOMPARE(BackgroundPixel(fixture.field), WindowColour());
        QCOMPARE(nextExits.count(), 0);
        QTest::keyClick(fixture.field, Qt::Key_Tab);
        QVERIFY(fixture.next->hasFocus());
        QCOMPARE(exits.count(), 1);
    } else {
        QCOMPARE(BackgroundPixel(fixture.field), ButtonFace());
        QCOMPARE(fixture.next->selectedText(), fixture.next->text());
    }
}

// A handler of the rewrite on leaving may open a modal box (the error box of a failing run): the
// focus still ends where it should, entered as usual, and OnExit comes once or not at all.
void TestNumEdit::modalBoxWhileLeaving_data() {
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("exits");
    QTest::addColumn<bool>("focusBack");
    QTest::newRow("value accepted")
        << 0.0 << QStringLiteral("1E2") << QStringLiteral("100") << 1 << false;
    QTest::newRow("value clamped")
        << 1.0 << QStringLiteral("1.5E0") << QStringLiteral("1") << 0 << true;
}

void TestNumEdit::modalBoxWhileLeaving() {
    QFETCH(double, maxValue);
    QFETCH(QString, keys);
    QFETCH(bool, focusBack);
    TWindowFixture fixture(-1);
    fixture.field->SetRange(0, maxValue);
    QVERIFY(fixture.Activate());
    fixture.field->setFocus(Qt::TabFocusReason);
    keyplayer::Play(fixture.field, keys);
    int boxes = 0;
    QObject::connect(fixture.field, &TPBNumEdit::OnChange, fixture.field, [&] {
        ++boxes;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("fault"),
                        QMessageBox::Ok, &fixture.window);
        QTimer::singleShot(50, &box, &QMessageBox::accept);
        box.exec();
    });
    QSignalSpy exits(fixture.field, &TPBNumEdit::OnExit);
    QSignalSpy nextExits(fixture.next, &TPBNumEdit::OnExit);

    QTest::keyClick(fixture.field, Qt::Key_Tab);
    QVERIFY(fixture.Activate());  // a window manager gives the activation back after the box

    QTEST(fixture.field->text(), "text");
    QVERIFY(boxes >= 1);
    QTEST(int(exits.count()), "exits");
    QCOMPARE(nextExits.count(), 0);
    TPBNumEdit* focused = focusBack ? fixture.field : fixture.next;
    QTRY_VERIFY(focused->hasFocus());
    QCOMPARE(focused->selectedText(), focused->text());
    QCOMPARE(BackgroundPixel(focused), WindowColour());
    QCOMPARE(BackgroundPixel(focusBack ? fixture.next : fixture.field), ButtonFace());
}

// Read-only fields: DisabledColor behind the text and a one-pixel line; editable ones: the
// sunken edge.
void TestNumEdit::look() {
    TWindowFixture fixture(2);
    TPBNumEdit* field = fixture.field;
    field->setEnabled(false);
    QCOMPARE(field->DisabledColor(), ButtonFace());
    QCOMPARE(BackgroundPixel(field), ButtonFace());
    field->SetDisabledColor(QColor(255, 0, 0));
    QCOMPARE(BackgroundPixel(field), QColor(255, 0, 0));
    QImage image = field->grab().toImage();
    const QColor line = field->palette().color(QPalette::Active, QPalette::WindowText);
    QCOMPARE(image.pixelColor(0, field->height() / 2).rgb(), line.rgb());
    QCOMPARE(image.pixelColor(1, field->height() / 2), QColor(255, 0, 0));
    field->SetDisabledColor(ButtonFace());
    QCOMPARE(BackgroundPixel(field), ButtonFace());

    field->setEnabled(true);
    image = field->grab().toImage();
    const QPalette& palette = field->palette();
    QCOMPARE(image.pixelColor(0, field->height() / 2).rgb(), palette.color(QPalette::Dark).rgb());
    QCOMPARE(image.pixelColor(1, field->height() / 2).rgb(), palette.color(QPalette::Shadow).rgb());
    QCOMPARE(image.pixelColor(field->width() - 1, field->height() / 2).rgb(),
             palette.color(QPalette::Light).rgb());
    QCOMPARE(image.pixelColor(4, field->height() / 2), ButtonFace());
    QVERIFY(fixture.feedback.beeps == 0);
}

void TestNumEdit::randomKeysKeepANumber_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("separator");
    for (const int decimals : {-1, 1, 2})
        for (const char* separator : {".", ","})
            QTest::addRow("decimals %d, separator '%s'", decimals, separator)
                << decimals << QString::fromLatin1(separator);
}

// Whatever keys are pressed, the text stays a number of the field's grammar, OnChange comes
// exactly with each change of the text, and the text reads as a value unless its exponent lies
// at the end of the extended range.
void TestNumEdit::randomKeysKeepANumber() {
    QFETCH(int, decimals);
    QFETCH(QString, separator);
    const quint32 seed = 20261221u + quint32(decimals + 1) * 7u + (separator == u"," ? 1u : 0u);
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);

    const QString sep = QRegularExpression::escape(separator);
    const QRegularExpression grammar(
        QStringLiteral("^-?(?=[^E]*[0-9])[0-9]*(%1[0-9]*)?(E-?[0-9]*)?$").arg(sep));
    const QString typed = QStringLiteral("0123456789-E") + separator;
    const QString pasted = QStringLiteral("0123456789-Ee.,x +");
    const QStringList others = {QStringLiteral("{bs}"),
                                QStringLiteral("{del}"),
                                QStringLiteral("{left}"),
                                QStringLiteral("{right}"),
                                QStringLiteral("{home}"),
                                QStringLiteral("{end}"),
                                QStringLiteral("{shift+left}"),
                                QStringLiteral("{shift+end}"),
                                QStringLiteral("{cut}"),
                                QStringLiteral("{copy}"),
                                QStringLiteral("{paste}"),
                                QStringLiteral("e"),
                                QStringLiteral("a"),
                                QStringLiteral("{esc}")};

    TRecordingFeedback feedback;
    TPBNumEdit field(feedback, FormatWith(separator));
    field.SetDecimals(decimals);
    int changes = 0;
    QObject::connect(&field, &TPBNumEdit::OnChange, &field, [&] { ++changes; });

    for (int sequence = 0; sequence < 300; ++sequence) {
        field.SetValue(0);
        field.selectAll();
        for (int step = 0; step < 40; ++step) {
            QString key;
            if (random.bounded(3) < 2) {
                key = typed.at(random.bounded(int(typed.size())));
            } else {
                key = others.at(random.bounded(int(others.size())));
                if (key == QStringLiteral("{paste}")) {
                    QString clip;
                    for (int n = random.bounded(6); n > 0; --n)
                        clip += pasted.at(random.bounded(int(pasted.size())));
                    QGuiApplication::clipboard()->setText(clip);
                }
            }
            const QString before = field.text();
            const int changesBefore = changes;
            keyplayer::Play(&field, key);
            const QString text = field.text();
            const QString where = QStringLiteral("sequence %1 step %2: '%3' after %4 in '%5'")
                                      .arg(sequence)
                                      .arg(step)
                                      .arg(text, key, before);
            QVERIFY2(grammar.match(text).hasMatch(), qPrintable(where));
            QVERIFY2(changes - changesBefore == (text != before ? 1 : 0), qPrintable(where));
            try {
                field.Value();
            } catch (const design::TCalcFault&) {
                // Only a value beyond the extended range: exponent plus integer digits past 4932.
                const qsizetype e = text.indexOf(u'E');
                QVERIFY2(e >= 0, qPrintable(where));
                bool ok = false;
                const int exponent = text.mid(e + 1).toInt(&ok);
                QString integer = text.left(e).section(separator, 0, 0);
                integer.remove(u'-');
                while (integer.startsWith(u'0')) integer.remove(0, 1);
                QVERIFY2(ok && exponent + integer.size() >= 4933, qPrintable(where));
            }
        }
    }
    QVERIFY(feedback.errors.isEmpty());
}

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
