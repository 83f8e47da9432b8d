#include "check/Tables.h"

#include <array>
#include <string_view>

#include "check/Assumptions.h"

namespace check {

namespace {

struct TWireRow {
    double nominal, grade1, grade2;
};
constexpr TWireRow kWireRows[] = {
#include "winding-wire.inc"
};

constexpr std::array<TWireSize, std::size(kWireRows)> WireSizes() {
    std::array<TWireSize, std::size(kWireRows)> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = {kWireRows[i].nominal, {kWireRows[i].grade1, kWireRows[i].grade2}};
    return sizes;
}
constexpr std::array<TWireSize, std::size(kWireRows)> kWire = WireSizes();

// The wire is chosen by a search that needs this order.
constexpr bool WireInOrder() {
    for (std::size_t i = 0; i < kWire.size(); ++i) {
        const TWireSize& w = kWire[i];
        if (!(w.nominal < w.overall[0] && w.overall[0] <= w.overall[1])) return false;
        if (i > 0 && !(kWire[i - 1].nominal < w.nominal)) return false;
    }
    return true;
}
static_assert(WireInOrder(),
              "winding-wire.csv: nominal diameters ascending, each overall above it");

constexpr int kLaminationRows[] = {
#include "laminations.inc"
};

constexpr bool LaminationsInOrder() {
    for (std::size_t i = 1; i < std::size(kLaminationRows); ++i)
        if (!(kLaminationRows[i - 1] < kLaminationRows[i])) return false;
    return true;
}
static_assert(LaminationsInOrder(), "laminations.csv: smallest first, each once");

struct TSteelRow {
    std::string_view name;
    double loss;
};
constexpr TSteelRow kSteelRows[] = {
#include "steel-grades.inc"
};

constexpr TCurvePoint kCurvePoints[] = {
#include "magnetisation-curves.inc"
};

// The magnetising current interpolates H between neighbours of a grade, which needs this order.
constexpr bool CurvesInOrder() {
    for (std::size_t i = 0; i < std::size(kCurvePoints); ++i) {
        const TCurvePoint& p = kCurvePoints[i];
        if (!(p.jT > 0 && p.hAPerM > 0)) return false;
        if (i > 0 && kCurvePoints[i - 1].grade == p.grade &&
            !(kCurvePoints[i - 1].jT < p.jT && kCurvePoints[i - 1].hAPerM < p.hAPerM))
            return false;
    }
    return true;
}
static_assert(CurvesInOrder(), "magnetisation-curves.csv: J and H ascending within each grade");

constexpr TClassLimit kClassLimits[] = {
#include "insulation-classes.inc"
};

// The classes are found by their enum's value.
constexpr bool ClassesInOrder() {
    if (std::size(kClassLimits) != kInsulationClassWords.size()) return false;
    for (std::size_t i = 0; i < std::size(kClassLimits); ++i)
        if (kClassLimits[i].name != kInsulationClassWords[i]) return false;
    return true;
}
static_assert(ClassesInOrder(), "insulation-classes.csv: the classes in the order of their words");

constexpr double kFuseRatingRows[] = {
#include "fuse-ratings.inc"
};

constexpr TFuseGate kFuseGateRows[] = {
#include "fuse-time-lag.inc"
};

// A fuse is chosen by the first rating at or above a current and judged by the highest gate its
// current reaches, which need these orders.
constexpr bool FusesInOrder() {
    for (std::size_t i = 0; i < std::size(kFuseRatingRows); ++i)
        if (!(kFuseRatingRows[i] > 0) || (i > 0 && !(kFuseRatingRows[i - 1] < kFuseRatingRows[i])))
            return false;
    for (std::size_t i = 0; i < std::size(kFuseGateRows); ++i) {
        const TFuseGate& g = kFuseGateRows[i];
        if (!(g.multiple > 1 && g.mostS > 0)) return false;
        if (i > 0 &&
            !(kFuseGateRows[i - 1].multiple < g.multiple && kFuseGateRows[i - 1].mostS > g.mostS))
            return false;
    }
    return true;
}
static_assert(
    FusesInOrder(),
    "fuse-ratings.csv: smallest first; fuse-time-lag.csv: lowest gate first, times falling");

constexpr TTestVoltage kTestVoltageRows[] = {
#include "test-voltages.inc"
};

// The check looks up both tests for every protection class: each has one row, above 0.
constexpr bool EveryTestListed() {
    for (const std::string_view insulation : {"primary-secondaries", "primary-core"})
        for (const std::string_view protection : kProtectionClassWords) {
            int rows = 0;
            for (const TTestVoltage& t : kTestVoltageRows)
                rows += t.insulation == insulation && t.protectionClass == protection &&
                        t.volts > 0 && t.seconds > 0;
            if (rows != 1) return false;
        }
    return true;
}
static_assert(EveryTestListed(),
              "test-voltages.csv: primary-secondaries and primary-core once for each protection "
              "class, voltage and time above 0");

constexpr TNoLoadRatioPoint kNoLoadRatioPoints[] = {
#include "no-load-voltage-ratio.inc"
};

// The limit interpolates between neighbours in the logarithm of the output.
constexpr bool NoLoadRatiosInOrder() {
    for (std::size_t i = 0; i < std::size(kNoLoadRatioPoints); ++i) {
        const TNoLoadRatioPoint& p = kNoLoadRatioPoints[i];
        if (!(p.outputVA > 0 && p.ratio >= 1)) return false;
        if (i > 0 && !(kNoLoadRatioPoints[i - 1].outputVA < p.outputVA)) return false;
    }
    return true;
}
static_assert(NoLoadRatiosInOrder(),
              "no-load-voltage-ratio.csv: outputs above 0 and ascending, ratios at least 1");

}  // namespace

std::span<const TClassLimit> InsulationClassLimits() {
    return kClassLimits;
}

std::span<const double> FuseRatings() {
    return kFuseRatingRows;
}

std::span<const TFuseGate> FuseGates() {
    return kFuseGateRows;
}

std::span<const TTestVoltage> TestVoltages() {
    return kTestVoltageRows;
}

std::span<const TNoLoadRatioPoint> NoLoadRatioPoints() {
    return kNoLoadRatioPoints;
}

std::span<const TCurvePoint> MagnetisationCurves() {
    return kCurvePoints;
}

std::span<const TWireSize> WindingWire() {
    return kWire;
}

const std::vector<int>& StandardLaminations() {
    static const std::vector<int> laminations(std::begin(kLaminationRows),
                                              std::end(kLaminationRows));
    return laminations;
}

const std::vector<TSteelGrade>& SteelGrades() {
    static const std::vector<TSteelGrade> grades = [] {
        std::vector<TSteelGrade> g;
        for (const TSteelRow& row : kSteelRows) g.push_back({row.name, row.loss});
        return g;
    }();
    return grades;
}

}  // namespace check
