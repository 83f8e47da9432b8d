#pragma once
// Debian's ngspice run in batch mode on a netlist, for the tests that hold a circuit model against
// a simulator no one here wrote.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace ngspice {

struct TResult {
    bool ran = false;               // ngspice started and ended by itself with status 0
    QMap<QByteArray, double> meas;  // each .meas result by its name, in lower case
    QByteArray output;              // its standard output and error, for a failure's message
};

// Writes `netlist` to a temporary file and runs `ngspice -b` on it, within 120 s.
TResult Run(const QByteArray& netlist);

}  // namespace ngspice
