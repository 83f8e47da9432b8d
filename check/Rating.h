#pragma once
// What the core entered can deliver: for its primary voltage, frequency and secondary voltages,
// with the secondaries' currents in the proportion entered, the largest total output for which
// the calculation gives a design on this core that the check finds within the rating's limits.
// The search is free in Bmax and in the current density that chooses every winding's wire.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

// One design the rating considers: the calculation's Bmax, and Gp = Gs = density (A/mm²), each
// winding's wire then the table's next size up.
struct TRatingChoice {
    double bmax = 0;
    double density = 0;
};

struct TRating {
    double outputVA = 0;
    std::string limitedBy;  // "temperature", "window" or "flux"
    TRatingChoice choice;
    std::array<double, 4> currents{};  // Is1 to Is4 of the rated design, A
    TCheck check;                      // of the rated design
};

// The design of `choice` delivering `outputVA`: the calculation run on a copy of `design` with
// its Bmax, Gp, Gs and the secondaries' currents so scaled; nullopt when the calculation faults or
// no secondary is entered.
std::optional<TDesignTexts> RatedDesign(const TDesignTexts& design, TRatingChoice choice,
                                        double outputVA);

// Within the rating's limits: possible, fill at most 1.00, rise at most assumptions.maxRiseK, at
// most 1.6 T at mains +10 % and every secondary at its voltage with its turns to wind.
bool WithinRating(const TCheck& check, const TAssumptions& assumptions);

// The choices the search considers: every density from Gp's range in its steps, and Bmax from the
// highest that keeps the flux within the limit down to Bmax's lowest in steps of 5 %. Empty when no
// Bmax in range keeps it.
std::vector<TRatingChoice> RatingChoices(const TDesignTexts& design,
                                         const TAssumptions& assumptions);

// The rating, or nullopt when no considered design on this core is within the limits at any
// output (no core, no secondary voltage, too high a flux at every Bmax).
std::optional<TRating> RateCore(const TDesignTexts& design, const TAssumptions& assumptions);

}  // namespace check
