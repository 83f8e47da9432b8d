#include "check/curves/Curves.h"

namespace check {

TCurves CurvesOf(const TDesignTexts& d, const TCheck& check, const TAssumptions& a) {
    return {LoadCurve(d, check, a), DeratingCurve(d, a)};
}

}  // namespace check
