#pragma once
// trafo-calc --curves and --curves-csv: the load and derating curves of the final design (see
// check/curves/) as text lines after the check's table, as the check's JSON member "curves" and
// as one CSV file of both curves' points.

#include <ostream>
#include <string>

#include "check/curves/Curves.h"
#include "design/DesignState.h"

namespace cli {

// The lines after the check's table: one a load point, then the derating and the makers' table.
std::string CurvesLines(const check::TCurves& curves, const design::TNumberFormat& format);

// The JSON object of the check's "curves" member.
std::string CurvesJson(const check::TCurves& curves);

// Both curves' points: a header line naming the columns with their units, then a row a point,
// its column `curve` "load" or "derating", a column that does not apply to it empty. Numbers with
// a decimal point whatever the locale, for a comma separates the cells.
std::string CurvesCsv(const check::TCurves& curves);

// Writes CurvesCsv of `state`'s design, checked with `assumptions` and `loads`, to `path` through
// safefile; false, with one line on `err`, when the file cannot be written.
bool WriteCurvesCsv(const design::TDesignState& state, const check::TAssumptions& assumptions,
                    const check::TLoads& loads, const std::string& path, std::ostream& err);

}  // namespace cli
