// Fontconfig set up ahead of the application object: on a thread where a display server is to be
// waited for, not at all where Qt draws off-screen. The sanitizer pass runs it too.

#include <QTest>

#include "app/FontconfigAhead.h"

class TestFontconfigAhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setUpWhereTheDisplayIsWaitedFor_data();
    void setUpWhereTheDisplayIsWaitedFor();
};

void TestFontconfigAhead::setUpWhereTheDisplayIsWaitedFor_data() {
    QTest::addColumn<QByteArray>("platform");  // QT_QPA_PLATFORM; empty: not set
    QTest::addColumn<bool>("started");
    QTest::newRow("offscreen") << QByteArray("offscreen") << false;
    QTest::newRow("offscreen with options") << QByteArray("offscreen:fontengine=freetype") << false;
    QTest::newRow("minimal") << QByteArray("minimal") << false;
    QTest::newRow("xcb") << QByteArray("xcb") << true;
    QTest::newRow("not set") << QByteArray() << true;
}

void TestFontconfigAhead::setUpWhereTheDisplayIsWaitedFor() {
    QFETCH(QByteArray, platform);
    QFETCH(bool, started);
    if (platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", platform);
    TFontconfigAhead ahead;
    QCOMPARE(ahead.Started(), started);
    ahead.Wait();
    QVERIFY(!ahead.Started());
}

QTEST_APPLESS_MAIN(TestFontconfigAhead)
#include "tst_fontconfig_ahead.moc"
