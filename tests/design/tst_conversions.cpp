// The two text conversions, the report's value formatting and the error box's full stop.

#include <locale.h>

#include <QtTest>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "design/Conversions.h"
#include "design/Digits.h"
#include "design/Faults.h"

using namespace design;

namespace {

// A test value written as a C literal ("62.375", "-1e4000", "0x1p-16445"), read independently
// of any locale.
long double Extended(const QByteArray& literal) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* end = nullptr;
    const long double value = strtold_l(literal.constData(), &end, c);
    if (*end != '\0') qFatal("bad test literal %s", literal.constData());
    return value;
}

TNumberFormat Format(const QByteArray& decimal) {
    return decimal == "," ? TNumberFormat{",", "."} : TNumberFormat{".", ","};
}

QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

}  // namespace

class TestConversions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textOfValue_data();
    void textOfValue();
    void valueOfText_data();
    void valueOfText();
    void notANumber_data();
    void notANumber();
    void readsTheNearestExtendedValue();
    void writtenTextsReadBackToThemselves();
    void fastAndExactPathsAgree();
    void reportValue_data();
    void reportValue();
    void errorBoxText_data();
    void errorBoxText();
};

void TestConversions::textOfValue_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("decimal");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("half away from zero, 1 decimal")
        << QByteArray("8.25") << 1 << QByteArray(".") << QByteArray("8.3");
    QTest::newRow("half away from zero, 2 decimals")
        << QByteArray("62.375") << 2 << QByteArray(".") << QByteArray("62.38");
    QTest::newRow("negative half away from zero")
        << QByteArray("-0.005") << 2 << QByteArray(".") << QByteArray("-0.01");
    QTest::newRow("no sign on a rounded zero")
        << QByteArray("-0.001") << 2 << QByteArray(".") << QByteArray("0.00");
    QTest::newRow("negative zero") << QByteArray("-0") << 1 << QByteArray(".") << QByteArray("0.0");
    QTest::newRow("leading zero") << QByteArray("0.26") << 2 << QByteArray(".")
                                  << QByteArray("0.26");
    QTest::newRow("padded decimals")
        << QByteArray("24") << 2 << QByteArray(".") << QByteArray("24.00");
    QTest::newRow("below half is dropped")
        << QByteArray("95.172") << 1 << QByteArray(".") << QByteArray("95.2");
    QTest::newRow("18 digits first: 0.005")
        << QByteArray("0.005") << 2 << QByteArray(".") << QByteArray("0.01");
    QTest::newRow("18 digits first: 1.005")
        << QByteArray("1.005") << 2 << QByteArray(".") << QByteArray("1.01");
    QTest::newRow("free, whole") << QByteArray("220") << -1 << QByteArray(".") << QByteArray("220");
    QTest::newRow("free, one decimal")
        << QByteArray("220.5") << -1 << QByteArray(".") << QByteArray("220.5");
    QTest::newRow("free, 14 decimals") << QByteArray("0.333333333333333333333") << -1
                                       << QByteArray(".") << QByteArray("0.33333333333333");
    QTest::newRow("free, rounds up at 14 decimals")
        << QByteArray("0.666666666666666666666") << -1 << QByteArray(".")
        << QByteArray("0.66666666666667");
    QTest::newRow("free, below the 14th decimal")
        << QByteArray("-0.000000000000004") << -1 << QByteArray(".") << QByteArray("0");
    QTest::newRow("free, zero") << QByteArray("0") << -1 << QByteArray(".") << QByteArray("0");
    QTest::newRow("free, 18 integer digits") << QByteArray("999999999999999999") << -1
                                             << QByteArray(".") << QByteArray("999999999999999999");
    QTest::newRow("comma separator")
        << QByteArray("62.375") << 2 << QByteArray(",") << QByteArray("62,38");
    QTest::newRow("comma separator, free")
        << QByteArray("0.5") << -1 << QByteArray(",") << QByteArray("0,5");
    QTest::newRow("13 + 2 digits kept") << QByteArray("1234567890123.456") << 2 << QByteArray(".")
                                        << QByteArray("1234567890123.46");
    QTest::newRow("14 integer digits keep 1 decimal")
        << QByteArray("12345678901234.56") << 2 << QByteArray(".")
        << QByteArray("12345678901234.60");
    QTest::newRow("15 integer digits keep none")
        << QByteArray("123456789012345.678") << 2 << QByteArray(".")
        << QByteArray("123456789012346.00");
    QTest::newRow("carry to 15 integer digits")
        << QByteArray("99999999999999.99") << 2 << QByteArray(".")
        << QByteArray("100000000000000.00");
    QTest::newRow("16 integer digits in the general form")
        << QByteArray("1234567890123456.7") << 1 << QByteArray(".")
        << QByteArray("1.23456789012346E15");
    QTest::newRow("just below 1E18 rounds to it")
        << QByteArray("999999999999999999") << 2 << QByteArray(".") << QByteArray("1E18");
    QTest::newRow("1E18") << QByteArray("1e18") << 2 << QByteArray(".") << QByteArray("1E18");
    QTest::newRow("1E18, free") << QByteArray("1e18") << -1 << QByteArray(".")
                                << QByteArray("1E18");
    QTest::newRow("general form") << QByteArray("1.5e20") << 2 << QByteArray(".")
                                  << QByteArray("1.5E20");
    QTest::newRow("general form, negative")
        << QByteArray("-1.5e20") << 1 << QByteArray(".") << QByteArray("-1.5E20");
    QTest::newRow("general form, comma")
        << QByteArray("1.5e20") << -1 << QByteArray(",") << QByteArray("1,5E20");
    QTest::newRow("general form, 15 digits")
        << QByteArray("1.234567890123456789e25") << 2 << QByteArray(".")
        << QByteArray("1.23456789012346E25");
    QTest::newRow("largest extended") << QByteArray("0x1.fffffffffffffffep+16383") << -1
                                      << QByteArray(".") << QByteArray("1.18973149535723E4932");
    QTest::newRow("smallest subnormal")
        << QByteArray("0x1p-16445") << 2 << QByteArray(".") << QByteArray("0.00");
}

void TestConversions::textOfValue() {
    QFETCH(QByteArray, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, decimal);
    QFETCH(QByteArray, text);
    QCOMPARE(Bytes(TextOfValue(Extended(value), decimals, Format(decimal))), text);
}

void TestConversions::valueOfText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decimal");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("empty") << QByteArray("") << QByteArray(".") << QByteArray("0");
    QTest::newRow("lone minus") << QByteArray("-") << QByteArray(".") << QByteArray("0");
    QTest::newRow("lone separator") << QByteArray(".") << QByteArray(".") << QByteArray("0");
    QTest::newRow("digits") << QByteArray("230") << QByteArray(".") << QByteArray("230");
    QTest::newRow("decimals") << QByteArray("62.375") << QByteArray(".") << QByteArray("62.375");
    QTest::newRow("no integer digits") << QByteArray(".5") << QByteArray(".") << QByteArray("0.5");
    QTest::newRow("no decimals after the separator")
        << QByteArray("5.") << QByteArray(".") << QByteArray("5");
    QTest::newRow("blanks and plus")
        << QByteArray("  +1.5  ") << QByteArray(".") << QByteArray("1.5");
    QTest::newRow("negative") << QByteArray("-0.2") << QByteArray(".") << QByteArray("-0.2");
    QTest::newRow("exponent") << QByteArray("1E2") << QByteArray(".") << QByteArray("100");
    QTest::newRow("small e, signed exponent")
        << QByteArray("2.5e-3") << QByteArray(".") << QByteArray("0.0025");
    QTest::newRow("exponent without digits")
        << QByteArray("7E") << QByteArray(".") << QByteArray("7");
    QTest::newRow("exponent with sign only")
        << QByteArray("7e+") << QByteArray(".") << QByteArray("7");
    QTest::newRow("thousands dropped")
        << QByteArray("1,234.5") << QByteArray(".") << QByteArray("1234.5");
    QTest::newRow("thousands anywhere") << QByteArray("1,5") << QByteArray(".") << QByteArray("15");
    QTest::newRow("comma decimal") << QByteArray("1,5") << QByteArray(",") << QByteArray("1.5");
    QTest::newRow("point thousands with comma decimal")
        << QByteArray("1.5") << QByteArray(",") << QByteArray("15");
    QTest::newRow("both, comma decimal")
        << QByteArray("1.234,5") << QByteArray(",") << QByteArray("1234.5");
    QTest::newRow("largest exponent")
        << QByteArray("1E4932") << QByteArray(".") << QByteArray("1e4932");
    QTest::newRow("largest extended as written")
        << QByteArray("1.18973149535723E4932") << QByteArray(".")
        << QByteArray("1.18973149535723e4932");
    QTest::newRow("subnormal") << QByteArray("1E-4950") << QByteArray(".") << QByteArray("1e-4950");
    QTest::newRow("below the subnormals")
        << QByteArray("1E-5000") << QByteArray(".") << QByteArray("0");
    QTest::newRow("zero with a huge exponent")
        << QByteArray("0E99999") << QByteArray(".") << QByteArray("0");
    QTest::newRow("long mantissa")
        << QByteArray("0.000000000000000000000000000001E30") << QByteArray(".") << QByteArray("1");
}

void TestConversions::valueOfText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decimal);
    QFETCH(QByteArray, value);
    const long double read = ValueOfText(text.toStdString(), Format(decimal));
    QVERIFY2(read == Extended(value), qPrintable(QString::number(double(read))));
}

void TestConversions::notANumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decimal");

    QTest::newRow("letters") << QByteArray("abc") << QByteArray(".");
    QTest::newRow("lone plus") << QByteArray("+") << QByteArray(".");
    QTest::newRow("only blanks") << QByteArray("  ") << QByteArray(".");
    QTest::newRow("blank inside") << QByteArray("1 2") << QByteArray(".");
    QTest::newRow("two separators") << QByteArray("1.5.") << QByteArray(".");
    QTest::newRow("two comma separators") << QByteArray("1,5,2") << QByteArray(",");
    QTest::newRow("two signs") << QByteArray("--1") << QByteArray(".");
    QTest::newRow("exponent alone") << QByteArray("E5") << QByteArray(".");
    QTest::newRow("two exponents") << QByteArray("1e5e5") << QByteArray(".");
    QTest::newRow("hexadecimal") << QByteArray("0x10") << QByteArray(".");
    QTest::newRow("infinity") << QByteArray("inf") << QByteArray(".");
    QTest::newRow("beyond the extended range") << QByteArray("1.2E4932") << QByteArray(".");
    QTest::newRow("huge exponent") << QByteArray("-1E99999") << QByteArray(".");
}

void TestConversions::notANumber() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decimal);
    try {
        ValueOfText(text.toStdString(), Format(decimal));
        QFAIL("read as a number");
    } catch (const TCalcFault& fault) {
        QCOMPARE(fault.Kind(), TFaultKind::NotANumber);
        QCOMPARE(Bytes(fault.Message()), "'" + text + "' is not a valid floating point value");
    }
}

void TestConversions::readsTheNearestExtendedValue() {
    const TNumberFormat format;
    QVERIFY(ValueOfText("1.1", format) == 1.1L);
    QVERIFY(ValueOfText("4.44", format) == 4.44L);
    QVERIFY(ValueOfText("3.1415926535", format) == 3.1415926535L);
    QVERIFY(ValueOfText("0.1", format) != 0.1);  // extended, not double
    // Half-way between two extended values: to the even one. 1 + 2^-64 lies between 1 and
    // 1 + 2^-63; with one more digit beyond the half it goes up.
    QVERIFY(ValueOfText("1.0000000000000000000542101086242752217003726400434970855712890625",
                        format) == 1.0L);
    QVERIFY(ValueOfText("1.00000000000000000005421010862427522170037264004349708557128906251",
                        format) == 1.0L + LDBL_EPSILON);
}

void TestConversions::writtenTextsReadBackToThemselves() {
    const TNumberFormat comma{",", "."};
    for (const TNumberFormat& format : {TNumberFormat{}, comma}) {
        for (int decimals : {-1, 1, 2}) {
            for (long double v = -1e22L; std::fabs(v) > 1e-9L; v /= -3.7L) {
                const std::string text = TextOfValue(v, decimals, format);
                QCOMPARE(TextOfValue(ValueOfText(text, format), decimals, format), text);
            }
        }
    }
}

// The integer path against printf's digits over random values: any extended value from 2^-8 to
// 2^62 (both ends of the integer path's range and the 15 integer digits inside it), and short
// decimals, which lie next to the halves where the shown digits are rounded.
void TestConversions::fastAndExactPathsAgree() {
#ifdef __SANITIZE_ADDRESS__
    constexpr int kValues = 200'000;
#else
    constexpr int kValues = 2'000'000;
#endif
    std::mt19937_64 random(20261222);
    const TNumberFormat format;
    int compared = 0;
    for (int i = 0; i < kValues; ++i) {
        long double value = 0;
        if (i % 2 == 0) {
            const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
            const int exponent = static_cast<int>(random() % 71) - 8;
            value = std::ldexp(static_cast<long double>(significand), exponent - 63);
        } else {
            const long double scale[] = {10.0L, 100.0L, 1000.0L, 10000.0L};
            value = static_cast<long double>(random() % 100'000'000) / scale[random() % 4];
        }
        if (random() % 2 != 0) value = -value;
        const int decimals = std::array{-1, 1, 2}[random() % 3];

        const std::optional<std::string> fast = digits::FastText(value, decimals, format);
        if (!fast) continue;
        ++compared;
        const std::string exact = digits::ExactText(value, decimals, format);
        if (*fast != exact) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%La", value);
            QFAIL(qPrintable(QString::asprintf("%s with %d decimals: fast %s, exact %s", hex,
                                               decimals, fast->c_str(), exact.c_str())));
        }
    }
    // Most of them lie in the integer path's range, so the comparison is not an empty one.
    QVERIFY2(compared > kValues * 3 / 4, qPrintable(QString::number(compared)));
}

void TestConversions::reportValue_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("decimal");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("below 1000: 2 decimals")
        << QByteArray("0.1363636") << QByteArray(".") << QByteArray("0.14");
    QTest::newRow("1000 to 9999: 1 decimal")
        << QByteArray("1234.567") << QByteArray(".") << QByteArray("1234.60");
    QTest::newRow("10000 to 99999: whole units")
        << QByteArray("12345.678") << QByteArray(".") << QByteArray("12346.00");
    QTest::newRow("999.995 carries into 1000")
        << QByteArray("999.995") << QByteArray(".") << QByteArray("1000.00");
    QTest::newRow("0.005 rounds up")
        << QByteArray("0.005") << QByteArray(".") << QByteArray("0.01");
    QTest::newRow("0.004 is 0.00") << QByteArray("0.004") << QByteArray(".") << QByteArray("0.00");
    QTest::newRow("no sign on zero")
        << QByteArray("-0.004") << QByteArray(".") << QByteArray("0.00");
    QTest::newRow("negative") << QByteArray("-24") << QByteArray(".") << QByteArray("-24.00");
    QTest::newRow("scientific") << QByteArray("123456.7") << QByteArray(".")
                                << QByteArray("1.2346E05");
    QTest::newRow("scientific, one digit")
        << QByteArray("1000000") << QByteArray(".") << QByteArray("1E06");
    QTest::newRow("rounds to 100000")
        << QByteArray("99999.5") << QByteArray(".") << QByteArray("1E05");
    QTest::newRow("scientific, negative")
        << QByteArray("-123456.7") << QByteArray(".") << QByteArray("-1.2346E05");
    QTest::newRow("scientific, large exponent")
        << QByteArray("2.5e300") << QByteArray(".") << QByteArray("2.5E300");
    QTest::newRow("comma separator")
        << QByteArray("1234.567") << QByteArray(",") << QByteArray("1234,60");
    QTest::newRow("comma separator, scientific")
        << QByteArray("123456.7") << QByteArray(",") << QByteArray("1,2346E05");
}

void TestConversions::reportValue() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, decimal);
    QFETCH(QByteArray, text);
    QCOMPARE(Bytes(FormatReportValue(Extended(value), Format(decimal))), text);
}

void TestConversions::errorBoxText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("letter") << QByteArray("Floating point overflow")
                            << QByteArray("Floating point overflow.");
    QTest::newRow("digit") << QByteArray("error 7") << QByteArray("error 7.");
    QTest::newRow("slash comes after the point") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("full stop already") << QByteArray("Done.") << QByteArray("Done.");
    QTest::newRow("closing bracket") << QByteArray("(x)") << QByteArray("(x)");
    QTest::newRow("blank") << QByteArray("x ") << QByteArray("x ");
    QTest::newRow("non-ASCII letter") << QByteArray("Proračun: ž") << QByteArray("Proračun: ž.");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestConversions::errorBoxText() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(Bytes(ErrorBoxText(message.toStdString())), shown);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
