#pragma once
// trafo-calc --check: the assumptions set on the command line, and the design check of the final
// design printed as a table after the design's lines or as the "check" member of the JSON object.
// Called by RunCompanion; the option table (Options.cpp) takes its assumption options from here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/DesignCheck.h"
#include "cli/Options.h"
#include "design/DesignState.h"

namespace cli {

// An option that sets one assumption (and so implies --check), with what it takes.
struct TAssumptionOption {
    std::string name;   // "--steel"
    std::string value;  // "a steel grade", for the error when it is missing
};
const std::vector<TAssumptionOption>& AssumptionOptions();

// The --help lines of the assumption options, from the table of assumptions.
std::string AssumptionsHelp();

// The defaults with the command line's settings applied in order; nothing without --check.
// Numbers are read as NAME=TEXT is, with the system locale's separators. Throws TUsageError for
// a value that is not a number or cannot be used.
std::optional<check::TAssumptions> CheckAssumptions(const TOptions& options,
                                                    const design::TNumberFormat& format);

// Throws TUsageError when the bobbin cannot be laid on the core of `state`'s design (the measured
// one, or A's and B's): a split bobbin's partition not shorter than the winding length.
void RequireUsableBobbin(const check::TAssumptions& assumptions, const design::TDesignState& state);

// The check of `state`'s design with `loads` (usable) as a readable table, numbers with the
// design's decimal separator; with `rate`, what its core can deliver after it, with `curves` its
// load and derating curves last.
std::string CheckTable(const design::TDesignState& state, const check::TAssumptions& assumptions,
                       const check::TLoads& loads, bool rate, bool curves);

// The same as the JSON object of the "check" member, with `rate` its "rating" member and with
// `curves` its "curves" member.
std::string CheckJson(const design::TDesignState& state, const check::TAssumptions& assumptions,
                      const check::TLoads& loads, bool rate, bool curves);

}  // namespace cli
