#pragma once
// What the core entered can deliver: for its primary voltage, frequency and secondary voltages,
// with the secondaries' currents in the proportion entered, the largest total output for which
// the calculation gives a design on this core that is sound (check::Sound). Two ratings: the free
// one, the check's own design with Bmax and the two current densities that choose the windings'
// wires free; and the applicable one, whose design the main window's fields can hold (Bmax, Gp
// and Gs within their ranges, the currents at the fields' one decimal), which the rating's
// "Primeni" types in.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/DesignCheck.h"

namespace check {

enum class TRatingKind {
    Free,       // Gp and Gs 1.0 to 10.0 A/mm², the currents as their proportion gives them
    Applicable  // Gp and Gs within the fields' ranges, the currents rounded down to a tenth
};

// One design the rating considers: the calculation's Bmax, Gp (the primary's density, A/mm²) and
// Gs (every secondary's), each winding's wire then the table's next size up.
struct TRatingChoice {
    double bmax = 0;
    double primaryDensity = 0;
    double secondaryDensity = 0;
};

// The texts a rated design enters: Bmax, Gp, Gs and Is1 to Is4 (empty for a secondary the rating
// leaves alone), in the design's decimal separator.
struct TRatedTexts {
    std::string bmax, gp, gs;
    std::array<std::string, 4> currents;
};

struct TRating {
    TRatingKind kind = TRatingKind::Free;
    double outputVA = 0;    // Σ Usk·Isk of the rated design
    std::string limitedBy;  // "temperature", "window", "flux", "regulation"; Applicable also
                            // "core_area"
    TRatingChoice choice;
    std::array<double, 4> currents{};  // Is1 to Is4 of the rated design, A
    TRatedTexts texts;                 // what the rated design enters
    TCheck check;                      // of the rated design
};

// The texts of `choice` at `outputVA`: Bmax to 4 decimals as its field writes it back, Gp and Gs
// at their decimals, each secondary's current its share of the output (6 decimals; for Applicable
// rounded down to the field's one). nullopt when no secondary is entered, or for Applicable when
// a secondary's current rounds to 0.
std::optional<TRatedTexts> RatedTexts(const TDesignTexts& design, TRatingChoice choice,
                                      double outputVA, TRatingKind kind = TRatingKind::Free);

// The design of `choice` delivering `outputVA`: the calculation run on a copy of `design` with
// RatedTexts entered; nullopt when there are none or the calculation faults.
std::optional<TDesignTexts> RatedDesign(const TDesignTexts& design, TRatingChoice choice,
                                        double outputVA, TRatingKind kind = TRatingKind::Free);

// The choices the search considers: Gp and Gs each every density of RatingDensities(kind), and
// Bmax from the highest that keeps the flux within the limit down to Bmax's lowest in steps of
// 5 %. Empty when no Bmax in range keeps it.
std::vector<TRatingChoice> RatingChoices(const TDesignTexts& design,
                                         const TAssumptions& assumptions,
                                         TRatingKind kind = TRatingKind::Free);

// The densities the rating may give a winding group, A/mm², lowest first, in tenths (the decimals
// of Gp and Gs): Free 1.0 to 10.0, fine enough that each table wire between them is the next size
// up for some density; Applicable the fields' range.
const std::vector<double>& RatingDensities(TRatingKind kind = TRatingKind::Free);

// The rating, or nullopt when no considered design on this core is sound at any output (no core,
// no secondary voltage, too high a flux at every Bmax; for Applicable also a current that the
// fields' one decimal cannot hold).
std::optional<TRating> RateCore(const TDesignTexts& design, const TAssumptions& assumptions,
                                TRatingKind kind = TRatingKind::Free);

}  // namespace check
