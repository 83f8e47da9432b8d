#pragma once
// The values the report computes rather than copies, formatted for the page: the primary current
// and the power of each secondary. The report's fill calls the two steps in its own order; the
// companion takes all five at once.

#include <string>

#include "design/Calculation.h"

namespace design {

// Pp / Up; throws TCalcFault when it cannot be computed.
std::string PrimaryCurrent(const TDesignRecords& records);
// voltage · current of one secondary (Us1 and Is1, ...); throws TCalcFault likewise.
std::string SecondaryPower(const TDesignRecords& records, Quantity voltage, Quantity current);

struct TReportValues {
    std::string LIp;
    std::string LPs1, LPs2, LPs3, LPS4;
};

// In the fill order (LIp, then the four powers); throws TCalcFault at the first that fails.
TReportValues ReportValues(const TDesignRecords& records);

}  // namespace design
