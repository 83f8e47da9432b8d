// Reading a box's text as a whole number: leading blanks and a sign, then decimal digits only.

#include <QTest>

#include "preview/WholeNumber.h"

class TestWholeNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
};

void TestWholeNumber::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << u"120"_qs << true << 120;
    QTest::newRow("leading zeros") << u"007"_qs << true << 7;
    QTest::newRow("leading blanks") << u"  5"_qs << true << 5;
    QTest::newRow("plus") << u"+4"_qs << true << 4;
    QTest::newRow("minus") << u"-1"_qs << true << -1;
    QTest::newRow("blanks then sign") << u" -12"_qs << true << -12;
    QTest::newRow("largest int") << u"2147483647"_qs << true << 2147483647;
    QTest::newRow("smallest int") << u"-2147483648"_qs << true << int(-2147483648LL);
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blanks only") << u"   "_qs << false << 0;
    QTest::newRow("sign only") << u"-"_qs << false << 0;
    QTest::newRow("trailing blank") << u"3 "_qs << false << 0;
    QTest::newRow("blank after the sign") << u"- 3"_qs << false << 0;
    QTest::newRow("letters") << u"ABC"_qs << false << 0;
    QTest::newRow("digit then letter") << u"1X"_qs << false << 0;
    QTest::newRow("decimal point") << u"1.5"_qs << false << 0;
    QTest::newRow("two signs") << u"+-1"_qs << false << 0;
    QTest::newRow("above int") << u"2147483648"_qs << false << 0;
    QTest::newRow("below int") << u"-2147483649"_qs << false << 0;
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << false << 0;
}

void TestWholeNumber::read() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);
    const std::optional<int> number = preview::ReadWholeNumber(text);
    QCOMPARE(number.has_value(), isNumber);
    if (isNumber) QCOMPARE(*number, value);
}

QTEST_APPLESS_MAIN(TestWholeNumber)
#include "tst_wholenumber.moc"
