#pragma once
// What the core entered can deliver: for its primary voltage, frequency and secondary voltages,
// with the secondaries' currents in the proportion entered, the largest total output for which
// the calculation gives a design on this core that the check finds within the rating's limits.
// The search is free in Bmax and in the two current densities that choose the windings' wires.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

// One design the rating considers: the calculation's Bmax, Gp (the primary's density, A/mm²) and
// Gs (every secondary's), each winding's wire then the table's next size up.
struct TRatingChoice {
    double bmax = 0;
    double primaryDensity = 0;
    double secondaryDensity = 0;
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

// The choices the search considers: Gp and Gs each every density of RatingDensities, and Bmax
// from the highest that keeps the flux within the limit down to Bmax's lowest in steps of 5 %.
// Empty when no Bmax in range keeps it.
std::vector<TRatingChoice> RatingChoices(const TDesignTexts& design,
                                         const TAssumptions& assumptions);

// The densities the rating may give a winding group, A/mm², lowest first: fine enough that each
// table wire between them is the next size up for some density.
const std::vector<double>& RatingDensities();

// The rating, or nullopt when no considered design on this core is within the limits at any
// output (no core, no secondary voltage, too high a flux at every Bmax).
std::optional<TRating> RateCore(const TDesignTexts& design, const TAssumptions& assumptions);

}  // namespace check
