#pragma once
// Checks made by hand, for the drawing: a core of tongue 25 mm (window 12.5 x 37.5 mm) with a
// primary and one secondary whose builds are chosen, so that the drawing is tested apart from the
// model.

#include "check/DesignCheck.h"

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

// Builds in mm of the primary and the secondary; the default assumptions (wall 1 mm, 0.30 mm
// after each winding, 0.05 mm between layers).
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
    c.build = a.bobbinWall + primaryBuild + secondaryBuild + 2 * a.windingInsulation;
    c.fill = c.build / c.core.windowWidth;
    c.fits = c.fill <= 0.9 ? check::TFit::Yes : c.fill <= 1 ? check::TFit::Tight : check::TFit::No;
    return c;
}

}  // namespace handmade
