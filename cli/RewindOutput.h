#pragma once
// The check's output of a rewind (--core, --test-winding, --keep-primary): the measured core's
// figures among the core's, the test winding's figures and the kept primary, as text lines and
// as JSON members. Called by CheckTable and CheckJson.

#include <string>
#include <vector>

#include "check/DesignCheck.h"

namespace cli {

// The core object's further members ("name": value): measured, outer_leg_mm, yoke_mm,
// loss_grade, enter_measured.
std::vector<std::string> RewindCoreMembers(const check::TCheck& check,
                                           const check::TAssumptions& assumptions);

// The check object's members test_winding and kept_primary, each null when not given.
std::vector<std::string> RewindMembers(const check::TCheck& check,
                                       const check::TAssumptions& assumptions);

// The table's lines of the same, none when nothing of a rewind is given.
std::string RewindLines(const check::TCheck& check, const check::TAssumptions& assumptions,
                        const design::TNumberFormat& format);

}  // namespace cli
