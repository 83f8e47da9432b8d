#pragma once
// The core of the check: an E-I lamination of tongue t (A) stacked to B, its window, its steel
// and the flux and loss in it.

#include <string>
#include <string_view>

#include "check/DesignCheck.h"

namespace check {

// The core of the assumptions' measured core, else the scrapless core of A and B (in cm), with the
// winding length a bobbin of `bobbinWall` leaves.
TCoreCheck CoreOf(double A, double B, const TAssumptions& assumptions);

// 3t written without trailing zeros: "EI-84", "EI-82.5".
std::string LaminationName(double width);

// The steel grade of that name; nullptr when there is none.
const TSteelGrade* SteelNamed(std::string_view name);

// The grade whose loss the core is taken to have: the one named, or for kUnknownSteel the worst of
// the table.
const TSteelGrade& LossGrade(const TAssumptions& assumptions);

// The peak flux in the net area from the primary's turns, and the steel's loss from it.
void SetFluxAndLoss(TCoreCheck& core, double primaryV, double frequencyHz, double primaryTurns,
                    const TAssumptions& assumptions);

// The no-load figures from the flux and the loss: the magnetising current where the grade has a
// curve, the core-loss current, and both against the primary's full-load current.
void SetNoLoad(TCoreCheck& core, double primaryV, double fullLoadA, double primaryTurns,
               const TAssumptions& assumptions);

}  // namespace check
