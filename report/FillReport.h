#pragma once
// Fills the report from a design's displayed texts: the first five steps of the print
// button's handler, in their order.

#include "design/Calculation.h"

class TIzvReport;

// Band switches, copied texts, the primary current and the secondaries' powers (the two steps of
// design/ReportValues.h). Throws design::TCalcFault where a value cannot be computed; what was
// written before stays, the rest keeps its earlier text.
void FillReport(TIzvReport& form, const design::TDesignRecords& texts);
