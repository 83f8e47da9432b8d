#include "report/FillReport.h"

#include <array>

#include "design/ReportValues.h"
#include "report/IzvReport.h"

namespace {

using design::Quantity;

long double Value(const design::TDesignRecords& texts, Quantity q) {
    return design::ValueOfText(texts.Text(q), texts.Format());
}

void Copy(const design::TDesignRecords& texts, Quantity q, engine::TAQRLabel* value) {
    value->Caption = QString::fromStdString(texts.Text(q));
}

void Put(const std::string& computed, engine::TAQRLabel* value) {
    value->Caption = QString::fromStdString(computed);
}

struct TSecondary {
    Quantity voltage, current, turns, diameter, length;
    engine::TAQRLabel *LPs, *LUs, *LIs, *LNs, *LDs, *LLs;
};

}  // namespace

void FillReport(TIzvReport& form, const design::TDesignRecords& texts) {
    form.ChildBand2->Enabled = Value(texts, Quantity::Us2) != 0;
    form.ChildBand3->Enabled = Value(texts, Quantity::Us3) != 0;
    form.ChildBand4->Enabled = Value(texts, Quantity::Us4) != 0;

    Copy(texts, Quantity::Bmax, form.LBmax);
    Copy(texts, Quantity::Gp, form.LGp);
    Copy(texts, Quantity::Gs, form.LGs);
    Copy(texts, Quantity::Koef, form.LKoef);
    Copy(texts, Quantity::Freq, form.LFreq);
    Copy(texts, Quantity::Susv, form.LSfe);
    Copy(texts, Quantity::Pp, form.LPp);
    Copy(texts, Quantity::Up, form.LUp);

    Put(design::PrimaryCurrent(texts), form.LIp);

    Copy(texts, Quantity::BrNP, form.LNp);
    Copy(texts, Quantity::dp, form.LDp);
    Copy(texts, Quantity::Lp, form.LLp);

    const std::array<TSecondary, 4> secondaries{{
        {Quantity::Us1, Quantity::Is1, Quantity::BrNS1, Quantity::ds1, Quantity::Ls1, form.LPs1,
         form.LUs1, form.LIs1, form.LNs1, form.LDs1, form.LLs1},
        {Quantity::Us2, Quantity::Is2, Quantity::BrNS2, Quantity::ds2, Quantity::Ls2, form.LPs2,
         form.LUs2, form.LIs2, form.LNs2, form.LDs2, form.LLs2},
        {Quantity::Us3, Quantity::Is3, Quantity::BrNS3, Quantity::ds3, Quantity::Ls3, form.LPs3,
         form.LUs3, form.LIs3, form.LNs3, form.LDs3, form.LLs3},
        {Quantity::Us4, Quantity::Is4, Quantity::BrNS4, Quantity::ds4, Quantity::Ls4, form.LPS4,
         form.LUs4, form.LIs4, form.LNs4, form.LDs4, form.LLs4},
    }};
    for (const TSecondary& s : secondaries) {
        Put(design::SecondaryPower(texts, s.voltage, s.current), s.LPs);
        Copy(texts, s.voltage, s.LUs);
        Copy(texts, s.current, s.LIs);
        Copy(texts, s.turns, s.LNs);
        Copy(texts, s.diameter, s.LDs);
        Copy(texts, s.length, s.LLs);
    }
}
