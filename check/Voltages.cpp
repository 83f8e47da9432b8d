#include "check/Voltages.h"

namespace check {

void SetVoltages(std::vector<TWindingCheck>& windings, double up) {
    const TWindingCheck& primary = windings.front();
    const double primaryTurns = static_cast<double>(primary.turns);
    const double loadedPrimary = up - primary.current * primary.resistanceOhm;
    for (TWindingCheck& w : windings) {
        if (w.secondary == 0) continue;
        const double ratio = w.turns / primaryTurns;
        w.noLoadV = up * ratio;
        w.loadV = loadedPrimary * ratio - w.current * w.resistanceOhm;
        w.regulation = (*w.noLoadV - *w.loadV) / *w.loadV;
    }
}

}  // namespace check
