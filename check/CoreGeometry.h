#pragma once
// The shape of an E-I core in millimetres: the one place the evaluation, the window fit, the mass,
// the iron path, the surface, the drawing and the sheet read it from. It is the scrapless series'
// shape of A and B, or a core as measured with a calliper.
//
// Across the lamination: outer leg, window, tongue, window, outer leg; along it: yoke, window
// height, yoke.

namespace check {

struct TCoreGeometry {
    double tongue = 0, stack = 0;
    double windowWidth = 0, windowHeight = 0;
    double outerLeg = 0, yoke = 0;
    bool operator==(const TCoreGeometry&) const = default;
};

// The scrapless lamination of a tongue t: window t/2 by 3t/2, outer leg and yoke t/2 each.
TCoreGeometry ScraplessCore(double tongue, double stack);
// Whether the shape is the scrapless one of its tongue.
bool IsScrapless(const TCoreGeometry& core);

double LaminationWidth(const TCoreGeometry& core);
double LaminationHeight(const TCoreGeometry& core);
// The lamination's steel: the whole sheet less its two windows.
double LaminationAreaMm2(const TCoreGeometry& core);
// The mean magnetic path: the centre line of one half of the shell, the window widened on every
// side by half the steel around it (half the tongue's half, the outer leg, the two yokes).
double IronPathMm(const TCoreGeometry& core);

}  // namespace check
