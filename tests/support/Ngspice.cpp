#include "tests/support/Ngspice.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ngspice {

TResult Run(const QByteArray& netlist) {
    TResult result;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("circuit.cir")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(netlist) != netlist.size())
        return result;
    file.close();
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), file.fileName()});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.output = process.readAll();
    result.ran = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // ".meas" results are printed as "name = value" and where or over what it was taken.
    static const QRegularExpression line(QStringLiteral(R"(^(\w+)\s*=\s*([-+0-9.eE]+)(\s|$))"),
                                         QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(QString::fromLocal8Bit(result.output)); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        bool ok = false;
        const double value = match.captured(2).toDouble(&ok);
        if (ok) result.meas.insert(match.captured(1).toLower().toLatin1(), value);
    }
    return result;
}

}  // namespace ngspice
