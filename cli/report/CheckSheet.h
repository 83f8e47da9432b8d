#pragma once
// --check-pdf in the companion's report module: the winding sheet of a design, produced as the
// check window's "Štampa" produces it.

#include <QDateTime>

#include <string>
#include <variant>
#include <vector>

#include "check/DesignCheck.h"
#include "design/DesignState.h"
#include "engine/DisplayList.h"

namespace cli {

// The sheet's page of `design` checked under `assumptions` with `loads`; the fault message (as
// the error box shows it) when a text cannot be read. Needs the application object.
std::variant<std::vector<engine::TPage>, std::string> CheckSheetPages(
    const design::TDesignState& design, const check::TAssumptions& assumptions,
    const check::TLoads& loads, const QDateTime& printedAt);

}  // namespace cli
