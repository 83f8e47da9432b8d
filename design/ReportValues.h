#pragma once
// The values the report computes rather than copies: the primary current and the power of each
// secondary, formatted for the page. Used by the report's fill and by the companion.

#include <string>

#include "design/Calculation.h"

namespace design {

struct TReportValues {
    std::string LIp;
    std::string LPs1, LPs2, LPs3, LPS4;
};

// Computed in the fill order (LIp, then the four powers) from the values of the current texts;
// throws TCalcFault at the first that fails.
TReportValues ReportValues(const TDesignRecords& records);

}  // namespace design
