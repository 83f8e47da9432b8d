#pragma once
// The check's safety figures (check/safety/Safety.h) as the companion writes them: the "safety"
// member of the check's JSON object and the table's lines. Called by CheckTable and CheckJson.

#include <string>

#include "check/DesignCheck.h"

namespace cli {

// `"safety": {...}`.
std::string SafetyMember(const check::TCheck& check);

// The table's lines of the same.
std::string SafetyLines(const check::TCheck& check, const design::TNumberFormat& format);

}  // namespace cli
