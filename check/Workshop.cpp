#include "check/Workshop.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "check/Physics.h"
#include "check/rewind/KeptPrimary.h"
#include "check/safety/Fuses.h"

namespace check {
namespace {

// Relative slack for a quotient that is whole in decimal (0.30 / 0.05) but not quite in binary.
constexpr double kSlack = 1e-9;

constexpr double kFuseOverFullLoad = 1.5;

}  // namespace

double ResistanceAt20Ohm(const TWindingCheck& winding, const TAssumptions& assumptions) {
    if (const std::optional<double> measured = MeasuredResistance20(winding, assumptions))
        return *measured;
    const double area = std::numbers::pi * winding.wire * winding.wire / 4;
    return assumptions.copperResistivity20 * winding.lengthM / area;
}

double CopperMassG(const TWindingCheck& winding) {
    const double area = std::numbers::pi * winding.wire * winding.wire / 4;
    return winding.lengthM * 1000 * area * (kCopperDensityKgPerDm3 / 1000);
}

long InsulationWraps(const TWindingCheck& winding, const TAssumptions& assumptions) {
    if (assumptions.bobbin == TBobbin::Concentric && winding.secondary == 0)
        return long(assumptions.barrierLayers);
    return long(std::ceil(assumptions.windingInsulation / assumptions.tapeMm * (1 - kSlack)));
}

std::optional<double> LaminationThicknessMm(std::string_view steel) {
    // "M" loss "-" hundredths of a millimetre, then the kind ("A": fully processed).
    const std::size_t dash = steel.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    int hundredths = 0;
    const char* first = steel.data() + dash + 1;
    const char* last = steel.data() + steel.size();
    const auto [end, fault] = std::from_chars(first, last, hundredths);
    if (fault != std::errc{} || end == first || hundredths <= 0) return std::nullopt;
    return hundredths / 100.0;
}

std::optional<long> LaminationsPerKind(const TCoreCheck& core, const TAssumptions& assumptions) {
    const std::optional<double> thickness = LaminationThicknessMm(assumptions.steel);
    if (!thickness) return std::nullopt;
    return std::lround(core.stack * assumptions.stackingFactor / *thickness);
}

std::optional<double> PrimaryFuseA(double fullLoadPrimaryA) {
    return FuseRatingAtLeast(kFuseOverFullLoad * fullLoadPrimaryA);
}

TLeads LeadsOf(const TWindingCheck& winding) {
    if (winding.secondary == 0) return {"P1", "P2"};
    std::string name = std::to_string(winding.secondary);
    name.insert(name.begin(), 'S');
    return {name + 'A', name + 'B', name + 'M'};
}

}  // namespace check
