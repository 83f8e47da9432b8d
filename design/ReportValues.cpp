#include "design/ReportValues.h"

#include "design/Arithmetic.h"

namespace design {

namespace {

long double Value(const TDesignRecords& records, Quantity q) {
    return ValueOfText(records.Text(q), records.Format());
}

}  // namespace

std::string PrimaryCurrent(const TDesignRecords& records) {
    const long double pp = Value(records, Quantity::Pp);
    return FormatReportValue(arithmetic::Div(pp, Value(records, Quantity::Up)), records.Format());
}

std::string SecondaryPower(const TDesignRecords& records, Quantity voltage, Quantity current) {
    const long double u = Value(records, voltage);
    return FormatReportValue(arithmetic::Mul(u, Value(records, current)), records.Format());
}

TReportValues ReportValues(const TDesignRecords& records) {
    TReportValues values;
    values.LIp = PrimaryCurrent(records);
    values.LPs1 = SecondaryPower(records, Quantity::Us1, Quantity::Is1);
    values.LPs2 = SecondaryPower(records, Quantity::Us2, Quantity::Is2);
    values.LPs3 = SecondaryPower(records, Quantity::Us3, Quantity::Is3);
    values.LPS4 = SecondaryPower(records, Quantity::Us4, Quantity::Is4);
    return values;
}

}  // namespace design
