#pragma once
// The winding sheet's rectifier loads: per rectified secondary its setting (kind, DC wanted and
// its current, capacitor, diode drop), the winding the check solved for it (no-load voltage, turns
// to wind, RMS voltage, current and VA at nominal mains) and what the load gets at low, nominal
// and high mains. Texts only; the layout is the sheet's.

#include <QString>
#include <QStringList>

#include <vector>

#include "check/DesignCheck.h"

namespace check_window {

// The table's headings and one row per solved load, in the order of the secondaries.
QStringList LoadHeadings();
std::vector<QStringList> LoadRows(const check::TCheck& check, const design::TNumberFormat& format);

// The line above the table: the mains the three figures of a cell are at, and what a centre
// tap's figures are of when there is one.
QString LoadsNote(const check::TCheck& check, const design::TNumberFormat& format);

// The check's verdicts as the sheet says them: without a load's summary, whose figures its row
// shows; the windings that carry more than their entered Is in one verdict that points to their
// rows; the secondaries whose short the primary fuse need not clear in one that says what to fit
// in each.
std::vector<std::pair<QString, check::TSeverity>> SheetVerdicts(
    const check::TCheck& check, const design::TNumberFormat& format);

}  // namespace check_window
