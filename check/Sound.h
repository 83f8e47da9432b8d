#pragma once
// A sound design: the one judgement shared by the suggestion, both ratings and the rating's
// "Primeni". A limit a sound design must keep is added here and nowhere else.

#include "check/DesignCheck.h"

namespace check {

// Every secondary gives what it is wound for: one with an AC load its Us within 5 % under load
// with its turns to wind; one with a rectifier load its DC, which its turns to wind are found for
// (a load that no turns can give is not).
bool SecondariesAtTheirVoltage(const TCheck& check);

// The windings' average rise at 1.06 × Up within the limit (RiseLimitK: --max-rise, or the
// insulation class's limit less the ambient).
bool WithinRiseLimit(const TCheck& check, const TAssumptions& assumptions);

// Sound but for the flux: possible, fits "yes", the rise within its limit, every secondary at its
// voltage and its no-load voltage ratio within the limit for the design's output
// (check/Regulation.h). The verdicts that only inform (what the calculation's turns
// would give, the rule of thumb, an optimistic Koef, a rectifier's current) do not count.
bool SoundBesideTheFlux(const TCheck& check, const TAssumptions& assumptions);

// Sound: also at most 1.6 T at mains +10 %.
bool Sound(const TCheck& check, const TAssumptions& assumptions);

}  // namespace check
