#pragma once
// trafo-calc run as a user runs it from a shell, for the tests that check the program itself.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace trafocalc {

struct TEnvironment {
    QString locale = QStringLiteral("C");  // LC_ALL; the other locale variables are removed
    std::optional<qint64> sourceDateEpoch = std::nullopt;  // SOURCE_DATE_EPOCH, when set
};

struct TRun {
    int status = -1;  // -1: it did not end by itself within 3 min
    QByteArray out;
    QByteArray err;
};

// Runs the built trafo-calc with `args`, without QT_QPA_PLATFORM: it needs no display of its own.
TRun Run(const QStringList& args, const TEnvironment& environment = {});

}  // namespace trafocalc
