#include "design/ReportValues.h"

#include "design/Arithmetic.h"

namespace design {

TReportValues ReportValues(const TDesignRecords& records) {
    const TNumberFormat& format = records.Format();
    const auto value = [&](Quantity q) { return ValueOfText(records.Text(q), format); };
    const auto power = [&](Quantity u, Quantity i) {
        const long double voltage = value(u);
        return FormatReportValue(arithmetic::Mul(voltage, value(i)), format);
    };

    TReportValues values;
    const long double pp = value(Quantity::Pp);
    values.LIp = FormatReportValue(arithmetic::Div(pp, value(Quantity::Up)), format);
    values.LPs1 = power(Quantity::Us1, Quantity::Is1);
    values.LPs2 = power(Quantity::Us2, Quantity::Is2);
    values.LPs3 = power(Quantity::Us3, Quantity::Is3);
    values.LPS4 = power(Quantity::Us4, Quantity::Is4);
    return values;
}

}  // namespace design
