#include "tests/support/TrafoCalc.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace trafocalc {

TRun Run(const QStringList& args, const TEnvironment& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys()) {
        if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_")) env.remove(name);
    }
    env.insert(QStringLiteral("LC_ALL"), environment.locale);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    if (environment.sourceDateEpoch)
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"),
                   QString::number(*environment.sourceDateEpoch));

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRAFO_CALC), args);
    // A hang's bound, not a speed target: under the sanitizers a pathological rectifier load
    // takes half a minute and more.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace trafocalc
