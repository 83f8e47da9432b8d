#pragma once
// Rewinding a transformer one already has: its core as measured with a calliper, a test winding
// of a few turns read with the primary at mains, and the primary kept on the bobbin while only
// the secondaries are wound anew. Set in TAssumptions::rewind; with none of it the check is of a
// new transformer on the scrapless core of A and B.

#include <optional>
#include <string_view>

#include "check/CoreGeometry.h"

namespace check {

// N turns wound on the core, V read across them with the primary at its rated voltage Up.
struct TTestWinding {
    double turns = 0;
    double volts = 0;
};

// The primary left on the bobbin: its radial build as measured, and its resistance when
// measured, cold at 20 °C.
struct TKeptPrimary {
    double build = 0;  // mm
    std::optional<double> resistanceOhm;
};

struct TRewind {
    std::optional<TCoreGeometry> measuredCore;
    std::optional<TTestWinding> testWinding;
    std::optional<TKeptPrimary> keptPrimary;  // its turns come from the test winding
};

// Why rewind inputs cannot be used, the first found in this order.
enum class TRewindFault {
    CoreFigure,       // a measured figure not above 0
    NoWindingLength,  // window height not above the bobbin's two walls
    TestTurns,        // not a whole number above 0
    TestVolts,        // not above 0
    KeptWithoutTest,  // a kept primary has no known turns
    KeptBuild,        // not above 0
    KeptResistance,   // not above 0
    WindowNarrow,     // the kept primary leaves no window beside the bobbin wall
};
std::string_view RewindFaultCode(TRewindFault fault);  // "core_figure", ...
std::string_view RewindFaultText(TRewindFault fault);  // a plain Serbian sentence

// The first fault of `rewind` on the core the check will use (`core`: the measured one, or the
// scrapless core of A and B), with the bobbin wall of the assumptions.
std::optional<TRewindFault> RewindFault(const TRewind& rewind, const TCoreGeometry& core,
                                        double bobbinWall);

// The core the check uses: the measured one, or the scrapless core of A and B (in cm).
TCoreGeometry CoreGeometryOf(double A, double B, const TRewind& rewind);

}  // namespace check
