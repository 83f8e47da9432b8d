#pragma once
// Checks made by hand, for the drawing, the sheet and the window: a core of tongue 25 mm (window
// 12.5 x 37.5 mm) with a primary and one secondary whose builds are chosen, on a bobbin laid out
// by hand (its margins and barrier, or its two chambers and partition) with safety figures filled
// in, so that what shows them is tested apart from the model.

#include <algorithm>
#include <string>
#include <string_view>

#include "check/DesignCheck.h"
#include "check/WindowFit.h"

namespace handmade {

inline check::TWindingCheck Winding(int secondary, const char* label, const char* winding,
                                    double build, long layers, double overall) {
    check::TWindingCheck w;
    w.secondary = secondary;
    w.label = label;
    w.winding = winding;
    w.build = build;
    w.layers = layers;
    w.overall = overall;
    return w;
}

// Builds in mm of the primary and the secondary along the whole winding length; the default
// assumptions (wall 1 mm, the barrier of 0.15 mm after the primary, 0.30 mm after the secondary,
// 0.05 mm between layers).
inline check::TCheck TwoWindings(double primaryBuild, double secondaryBuild) {
    const check::TAssumptions a;
    check::TCheck c;
    c.possible = true;
    c.core.tongue = 25;
    c.core.stack = 25;
    c.core.windowWidth = 12.5;
    c.core.windowHeight = 37.5;
    c.core.outerLeg = 12.5;
    c.core.yoke = 12.5;
    c.core.windingLength = 37.5 - 2 * a.bobbinWall;
    c.core.lamination = "EI-75";
    c.core.standard = true;
    // Layer counts that fill each build with their pitch: build = m·o + (m − 1)·0.05.
    const auto overall = [&a](double build, long layers) {
        return (build - double(layers - 1) * a.layerInsulation) / double(layers);
    };
    c.windings = {Winding(0, "P", "primary", primaryBuild, 8, overall(primaryBuild, 8)),
                  Winding(1, "S1", "secondary 1", secondaryBuild, 3, overall(secondaryBuild, 3))};
    c.build = a.bobbinWall + primaryBuild + check::InsulationAfter(c.windings[0], a) +
              secondaryBuild + check::InsulationAfter(c.windings[1], a);
    c.fill = c.build / c.core.windowWidth;
    c.fits = c.fill <= 0.9 ? check::TFit::Yes : c.fill <= 1 ? check::TFit::Tight : check::TFit::No;
    return c;
}

// Safety figures as a check would give them, for a primary of 230 V and a 12 V secondary.
inline void FillSafety(check::TCheck& c, const char* bobbin) {
    check::TSafetyCheck& s = c.safety;
    s.bobbin = std::string(bobbin);
    s.creepageMm = 5.0;
    s.marginMm = std::string_view(bobbin) == "split" ? 0 : 2.5;
    s.partitionMm = 1.0;
    s.tapeMm = 0.05;
    s.barrierLayers = 3;
    s.materialGroup = std::string("IIIb");
    s.protectionClass = std::string("I");
    s.isolationSound = true;
    s.insulationClass = std::string("B");
    s.limitC = 120;
    s.ambientC = 40;
    s.heatingTestRiseK = 57.4;
    s.windingC = 97.4;
    // The primary's fuse need not open at 1.234 A (below 2.1 times its 1 A), the secondary's does.
    s.primaryFuseA = 1.0;
    s.shortCircuits = {{"secondary 1", 8.7, 1.234, 20.5, std::nullopt, 2.5, 0.8}};
    s.shortCircuitVoltagePct = 8.7;
    s.shortCircuitPrimaryA = 1.234;
    s.testVoltagePrimarySecondaryV = 4000;
    s.testVoltagePrimaryCoreV = 1500;
    s.testPrimarySecondaryS = 60;
    s.testPrimaryCoreS = 60;
    s.selv = {{"secondary 1", 13.25, true}};
}

// On a one-chamber bobbin: margins of 2.5 mm at both ends of each winding, the barrier of three
// layers of 0.05 mm after the primary instead of its insulation.
inline check::TCheck Concentric(double primaryBuild, double secondaryBuild) {
    const check::TAssumptions a;
    check::TCheck c = TwoWindings(primaryBuild, secondaryBuild);
    FillSafety(c, "concentric");
    for (check::TWindingCheck& w : c.windings) {
        w.axialStart = c.safety.marginMm;
        w.windingLength = c.core.windingLength - 2 * c.safety.marginMm;
    }
    return c;
}

// The assumptions of a split bobbin, the others the defaults.
inline check::TAssumptions SplitBobbin() {
    check::TAssumptions a;
    a.bobbin = check::TBobbin::Split;
    return a;
}

// On a split bobbin (SplitBobbin): the primary's chamber `primaryLength` mm long from the bobbin's
// inside end, the partition of 1 mm, the secondary's chamber the rest of the winding length.
inline check::TCheck Split(double primaryBuild, double secondaryBuild, double primaryLength) {
    const check::TAssumptions a;
    check::TCheck c = TwoWindings(primaryBuild, secondaryBuild);
    FillSafety(c, "split");
    c.safety.barrierLayers = 0;
    c.windings[0].axialStart = 0;
    c.windings[0].windingLength = primaryLength;
    c.windings[1].axialStart = primaryLength + c.safety.partitionMm;
    c.windings[1].windingLength = c.core.windingLength - c.windings[1].axialStart;
    c.build = a.bobbinWall + std::max(primaryBuild, secondaryBuild) + a.windingInsulation;
    c.fill = c.build / c.core.windowWidth;
    return c;
}

}  // namespace handmade
