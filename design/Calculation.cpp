#include "design/Calculation.h"

#include "design/Arithmetic.h"

namespace design {

namespace {

using Q = Quantity;
using namespace arithmetic;

constexpr long double kFieldFactor = 4.44L;
constexpr long double kSecondaryAllowance = 1.1L;
constexpr long double kPi = 3.1415926535L;
constexpr long double kPrimaryEnds = 0.4L;
constexpr long double kSecondaryEnds = 0.6L;

// Reading an operand from its current text and writing a result by the write rule.
class TStage {
public:
    explicit TStage(TDesignRecords& records) : records_(records) {}

    long double Read(Q q) const { return records_.Value(q); }

    void Write(Q q, long double value) {
        std::string text = TextOfValue(value, Info(q).decimals, records_.Format());
        if (text != records_.Text(q)) records_.ReplaceText(q, text);
    }

    TDesignRecords& Records() { return records_; }

private:
    TDesignRecords& records_;
};

Q Nth(Q first, int i) {
    return static_cast<Q>(static_cast<int>(first) + i);
}

void Stage1(TStage& s) {
    long double ps = 0;
    for (int i = 0; i < 4; ++i) {
        const long double u = s.Read(Nth(Q::Us1, i));
        const long double current = s.Read(Nth(Q::Is1, i));
        const long double product = Mul(u, current);
        ps = i == 0 ? product : Add(ps, product);
    }
    s.Write(Q::Ps, ps);

    const long double psShown = s.Read(Q::Ps);
    s.Write(Q::Pp, Div(psShown, s.Read(Q::Koef)));

    s.Write(Q::Smin, Sqrt(s.Read(Q::Pp)));

    const long double a = s.Read(Q::A);
    s.Write(Q::Susv, Mul(a, s.Read(Q::B)));

    // Compared as written, at 2 decimals.
    const long double susv = s.Read(Q::Susv);
    const long double smin = s.Read(Q::Smin);
    if (susv >= smin) {
        s.Records().SetCoreTooSmall(false);
        if (susv != 0) {
            long double x = Mul(s.Read(Q::Freq), kFieldFactor);
            x = Mul(x, s.Read(Q::Susv));
            x = Mul(x, s.Read(Q::Bmax));
            s.Write(Q::NpoV, Div(10000.0L, x));
        }
    } else {
        s.Records().SetCoreTooSmall(true);
        s.Write(Q::NpoV, 0.0L);
    }
}

void Stage2(TStage& s) {
    if (!(s.Read(Q::NpoV) > 0)) return;

    for (int i = 0; i < 4; ++i) {
        const long double npov = s.Read(Q::NpoV);
        const long double u = s.Read(Nth(Q::Us1, i));
        s.Write(Nth(Q::BrNS1, i), Mul(Mul(npov, u), kSecondaryAllowance));
    }

    const long double npov = s.Read(Q::NpoV);
    s.Write(Q::BrNP, Mul(npov, s.Read(Q::Up)));

    {
        const long double pp = s.Read(Q::Pp);
        long double x = Div(pp, s.Read(Q::Up));
        x = Div(x, s.Read(Q::Gp));
        x = Mul(x, 4.0L);
        s.Write(Q::dp, Sqrt(Div(x, kPi)));
    }

    for (int i = 0; i < 4; ++i) {
        const long double current = s.Read(Nth(Q::Is1, i));
        long double x = Div(current, s.Read(Q::Gs));
        x = Mul(x, 4.0L);
        s.Write(Nth(Q::ds1, i), Sqrt(Div(x, kPi)));
    }

    {
        long double x = Mul(s.Read(Q::A), 1.5L);
        x = Add(x, s.Read(Q::B));
        x = Mul(x, 2.0L);
        x = Sub(x, kPrimaryEnds);
        x = Mul(x, s.Read(Q::BrNP));
        s.Write(Q::Lp, Div(x, 100.0L));
    }

    for (int i = 0; i < 4; ++i) {
        const long double a = s.Read(Q::A);
        long double x = Add(a, s.Read(Q::B));
        x = Mul(x, 2.0L);
        x = Add(x, Mul(s.Read(Q::A), 1.5L));
        x = Sub(x, kSecondaryEnds);
        x = Mul(x, s.Read(Nth(Q::BrNS1, i)));
        s.Write(Nth(Q::Ls1, i), Div(x, 100.0L));
    }
}

}  // namespace

TRun AnnouncementRun(Quantity q) {
    switch (q) {
        case Q::Us1:
        case Q::Us2:
        case Q::Us3:
        case Q::Us4:
        case Q::Is1:
        case Q::Is2:
        case Q::Is3:
        case Q::Is4:
        case Q::A:
        case Q::B:
        case Q::BrNS1:
        case Q::BrNS2:
        case Q::BrNS3:
        case Q::BrNS4:
        case Q::BrNP:
        case Q::dp:
        case Q::ds1:
        case Q::ds2:
        case Q::ds3:
        case Q::ds4:
        case Q::Lp:
        case Q::Ls1:
        case Q::Ls2:
        case Q::Ls3:
        case Q::Ls4:
            return TRun::SnagaSek;
        case Q::NpoV:
            return TRun::Racun1;
        default:
            return TRun::None;
    }
}

void Start(TRun run, TDesignRecords& records) {
    if (run == TRun::SnagaSek) SnagaSek(records);
    if (run == TRun::Racun1) Racun1(records);
}

void SnagaSek(TDesignRecords& records) {
    TStage stage(records);
    Stage1(stage);
    Stage2(stage);
}

void Racun1(TDesignRecords& records) {
    TStage stage(records);
    Stage2(stage);
}

}  // namespace design
