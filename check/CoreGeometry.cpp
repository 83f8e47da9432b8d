#include "check/CoreGeometry.h"

#include <cmath>

namespace check {

namespace {

// Measured figures are decimal texts: a scrapless core entered as measured is one to within this.
constexpr double kSameShape = 1e-9;

bool Same(double a, double b) {
    return std::fabs(a - b) <= kSameShape * std::fabs(b);
}

}  // namespace

TCoreGeometry ScraplessCore(double tongue, double stack) {
    return {tongue, stack, tongue / 2, 1.5 * tongue, tongue / 2, tongue / 2};
}

bool IsScrapless(const TCoreGeometry& c) {
    const TCoreGeometry s = ScraplessCore(c.tongue, c.stack);
    return Same(c.windowWidth, s.windowWidth) && Same(c.windowHeight, s.windowHeight) &&
           Same(c.outerLeg, s.outerLeg) && Same(c.yoke, s.yoke);
}

double LaminationWidth(const TCoreGeometry& c) {
    return c.tongue + 2 * (c.windowWidth + c.outerLeg);
}

double LaminationHeight(const TCoreGeometry& c) {
    return c.windowHeight + 2 * c.yoke;
}

double LaminationAreaMm2(const TCoreGeometry& c) {
    return LaminationWidth(c) * LaminationHeight(c) - 2 * c.windowWidth * c.windowHeight;
}

double IronPathMm(const TCoreGeometry& c) {
    // Scrapless: 2·((t/2 + t/4 + t/4) + (3t/2 + t/2)) = 6t.
    return 2 * ((c.windowWidth + c.tongue / 4 + c.outerLeg / 2) + (c.windowHeight + c.yoke));
}

}  // namespace check
