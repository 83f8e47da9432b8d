#pragma once
// SnagaSek (stage 1 followed by stage 2) and Racun1 (stage 2 alone). Both read every operand from
// the current texts and write every result as text through TDesignRecords, so that whoever owns
// the texts (the main window's fields, the companion's records, a test) runs this very code.

#include <string>

#include "Conversions.h"
#include "Faults.h"
#include "Quantity.h"

namespace design {

// Implemented by the owner of the 36 texts.
class TDesignRecords {
public:
    virtual ~TDesignRecords() = default;

    virtual const TNumberFormat& Format() const = 0;
    virtual std::string Text(Quantity q) const = 0;
    // ValueOfText of q's text; a fault passes to the caller. An owner may keep the value with the
    // text rather than read the text anew for every operand.
    virtual long double Value(Quantity q) const { return ValueOfText(Text(q), Format()); }
    // Called only with a text that differs from the stored one. The owner stores it and announces
    // the change at once (which may start a nested run) before returning.
    virtual void ReplaceText(Quantity q, const std::string& text) = 0;
    virtual void SetCoreTooSmall(bool tooSmall) = 0;
};

// The run that a change of a quantity's text starts: the turns, diameters and lengths, and the
// secondaries' voltages and currents and A and B, start SnagaSek; NpoV starts Racun1; the rest
// start nothing (Bmax, Gp, Gs, Koef, Freq and Up run SnagaSek when their field is left, not on a
// change).
enum class TRun { None, SnagaSek, Racun1 };
TRun AnnouncementRun(Quantity q);

// Runs `run` (nothing for TRun::None); a fault passes to the caller.
void Start(TRun run, TDesignRecords& records);

// Both throw TCalcFault at the failing step; what was written before stays.
void SnagaSek(TDesignRecords& records);
void Racun1(TDesignRecords& records);

}  // namespace design
