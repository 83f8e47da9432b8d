// The window program takes no command line: none of Qt's own options may act. Each row names
// options whose effect shows from outside: a platform that does not exist ends the program at
// once, a style sheet or style that cannot be loaded is reported on standard error. The program
// must instead come up on the platform the environment names and keep running.

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestNoCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void qtOptionsAreIgnored_data();
    void qtOptionsAreIgnored();
};

void TestNoCommandLine::qtOptionsAreIgnored_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("traceOnStderr");  // what the option would print if it acted
    QTest::newRow("-platform") << QStringList{u"-platform"_s, u"no-such-platform"_s}
                               << u"no-such-platform"_s;
    QTest::newRow("-stylesheet") << QStringList{u"-stylesheet"_s, u"/no/such/sheet.qss"_s}
                                 << u"sheet.qss"_s;
    QTest::newRow("-style") << QStringList{u"-style"_s, u"no-such-style"_s} << u"no-such-style"_s;
    QTest::newRow("all of them with geometry and mirroring")
        << QStringList{u"-qwindowgeometry"_s,
                       u"400x300+10+10"_s,
                       u"-reverse"_s,
                       u"-stylesheet=/no/such/sheet.qss"_s,
                       u"-style=no-such-style"_s,
                       u"-platform"_s,
                       u"no-such-platform"_s}
        << u"no-such"_s;
}

void TestNoCommandLine::qtOptionsAreIgnored() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, traceOnStderr);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRAFO), arguments);
    QVERIFY(program.waitForStarted());
    // Still running after a while: started on the environment's platform, window up. (An obeyed
    // -platform ends it within milliseconds.)
    const bool running = !program.waitForFinished(1500);
    program.kill();
    program.waitForFinished();
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(running, qPrintable(errors));
    QVERIFY2(!errors.contains(traceOnStderr), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestNoCommandLine)
#include "tst_no_command_line.moc"
