#include "check/Rating.h"

#include <algorithm>
#include <cmath>

#include "check/Evaluation.h"
#include "check/Suggestion.h"
#include "check/Verdicts.h"
#include "design/DesignState.h"

namespace check {

namespace {

using design::Quantity;
using Q = Quantity;

// The rating is found to within this fraction of its output.
constexpr double kOutputTolerance = 0.005;
// What limits the rating is what stops an output this much above it.
constexpr double kProbe = 0.02;
constexpr double kBmaxStep = 0.95;
constexpr int kBmaxDecimals = 4;
constexpr int kCurrentDecimals = 6;
// Beyond any mains transformer: the search for an output that fails stops here.
constexpr double kMostVA = 1e7;

// Each secondary's current per VA of output: those entered with a voltage and a current in their
// proportion; when none has a current, every one with a voltage alike.
std::array<double, 4> CurrentsPerVA(const TDesignTexts& d) {
    std::array<double, 4> weight{}, voltage{};
    bool anyCurrent = false;
    for (int i = 0; i < 4; ++i) {
        voltage[i] = DesignValue(d, Nth(Q::Us1, i));
        if (!(voltage[i] > 0)) continue;
        weight[i] = std::max(0.0, DesignValue(d, Nth(Q::Is1, i)));
        anyCurrent = anyCurrent || weight[i] > 0;
    }
    double va = 0;
    for (int i = 0; i < 4; ++i) {
        if (!anyCurrent && voltage[i] > 0) weight[i] = 1;
        va += voltage[i] > 0 ? voltage[i] * weight[i] : 0;
    }
    for (double& w : weight) w = va > 0 ? w / va : 0;
    return weight;
}

bool WithinExceptFlux(const TCheck& check, const TAssumptions& a) {
    return check.possible && check.fits != TFit::No && check.temperatureRiseK <= a.maxRiseK &&
           SecondariesAtTheirVoltage(check);
}

std::vector<double> Densities() {
    const design::QuantityInfo& gp = design::Info(Q::Gp);
    const double step = std::pow(10.0, -gp.decimals);
    std::vector<double> densities;
    const long steps = std::lround(static_cast<double>(gp.maxValue - gp.minValue) / step);
    for (long k = 0; k <= steps; ++k)
        densities.push_back(static_cast<double>(gp.minValue) + static_cast<double>(k) * step);
    return densities;
}

class TSearch {
public:
    TSearch(const TDesignTexts& d, const TAssumptions& a) : d_(d), a_(a) {}

    struct TTrial {
        bool within = false;
        // Even the highest density's wires do not fit the window, or are beyond the table.
        bool windowFull = false;
        TRatingChoice choice;
        TCheck check;
    };

    // At Bmax `bmax` and output `va`: the lowest density whose wires fit the window (the thickest
    // wire, the least copper loss), judged by the limits.
    TTrial Try(double bmax, double va, bool countingFlux = true) const {
        const std::vector<double>& g = densities_;
        const auto fits = [&](std::size_t k, TCheck* out) {
            std::optional<TCheck> c = Evaluated({bmax, g[k]}, va);
            const bool ok = c && c->possible && c->fits != TFit::No;
            if (out && c) *out = std::move(*c);
            return ok;
        };
        TTrial trial;
        TCheck last;
        if (!fits(g.size() - 1, &last)) {
            trial.windowFull = true;
            return trial;
        }
        std::size_t lo = 0, hi = g.size() - 1;  // fits(hi)
        TCheck atHi = std::move(last);
        if (TCheck c; fits(0, &c)) {
            hi = 0;
            atHi = std::move(c);
        } else {
            while (hi - lo > 1) {
                const std::size_t mid = (lo + hi) / 2;
                if (TCheck c; fits(mid, &c)) {
                    hi = mid;
                    atHi = std::move(c);
                } else {
                    lo = mid;
                }
            }
        }
        trial.choice = {bmax, g[hi]};
        trial.check = std::move(atHi);
        trial.within =
            countingFlux ? WithinRating(trial.check, a_) : WithinExceptFlux(trial.check, a_);
        return trial;
    }

private:
    std::optional<TCheck> Evaluated(TRatingChoice choice, double va) const {
        const std::optional<TDesignTexts> design = RatedDesign(d_, choice, va);
        if (!design) return std::nullopt;
        return Evaluate(*design, a_);
    }

    const TDesignTexts& d_;
    const TAssumptions& a_;
    std::vector<double> densities_ = Densities();
};

}  // namespace

std::optional<TDesignTexts> RatedDesign(const TDesignTexts& d, TRatingChoice choice,
                                        double outputVA) {
    const std::array<double, 4> perVA = CurrentsPerVA(d);
    if (std::all_of(perVA.begin(), perVA.end(), [](double w) { return w == 0; }))
        return std::nullopt;
    design::TDesignInputs inputs = d.inputs;
    inputs.Bmax = design::TextOfValue(choice.bmax, kBmaxDecimals, d.format);
    inputs.Gp = inputs.Gs =
        design::TextOfValue(choice.density, design::Info(Q::Gp).decimals, d.format);
    for (int i = 0; i < 4; ++i) {
        design::TDesignResults unused;
        design::TextIn(inputs, unused, Nth(Q::Is1, i)) =
            design::TextOfValue(perVA[i] * outputVA, kCurrentDecimals, d.format);
    }
    design::TDesignState state(inputs, d.results, d.format);
    state.Recalculate();
    if (!state.Faults().empty()) return std::nullopt;
    return TDesignTexts{state.Inputs(), state.Results(), d.format};
}

bool WithinRating(const TCheck& check, const TAssumptions& a) {
    return WithinExceptFlux(check, a) && check.core.fluxMainsPlus10T <= kFluxHighT;
}

std::vector<TRatingChoice> RatingChoices(const TDesignTexts& d, const TAssumptions& a) {
    const design::QuantityInfo& info = design::Info(Q::Bmax);
    const double scale = std::pow(10.0, kBmaxDecimals);
    const double middle = Densities()[Densities().size() / 2];
    // The flux does not depend on the output: judged at 1 VA.
    const auto fluxWithin = [&](long n) {
        const std::optional<TDesignTexts> design = RatedDesign(d, {n / scale, middle}, 1);
        if (!design) return false;
        const TCheck c = Evaluate(*design, a);
        return c.possible && c.core.fluxMainsPlus10T <= kFluxHighT;
    };
    long lo = std::lround(static_cast<double>(info.minValue) * scale);
    long hi = std::lround(static_cast<double>(info.maxValue) * scale);
    if (!fluxWithin(lo)) return {};
    if (!fluxWithin(hi)) {
        while (hi - lo > 1) {
            const long mid = (lo + hi) / 2;
            (fluxWithin(mid) ? lo : hi) = mid;
        }
        hi = lo;
    }
    std::vector<TRatingChoice> choices;
    const double lowest = static_cast<double>(info.minValue);
    for (double bmax = hi / scale; bmax >= lowest; bmax *= kBmaxStep) {
        const double shown = std::floor(bmax * scale) / scale;
        for (const double density : Densities()) choices.push_back({shown, density});
    }
    return choices;
}

// For each Bmax, highest first, the output is raised as long as some density keeps the design
// within the limits; a Bmax is searched only when it beats the best so far.
std::optional<TRating> RateCore(const TDesignTexts& d, const TAssumptions& a) {
    std::vector<double> bmaxes;
    for (const TRatingChoice& c : RatingChoices(d, a))
        if (bmaxes.empty() || bmaxes.back() != c.bmax) bmaxes.push_back(c.bmax);
    if (bmaxes.empty()) return std::nullopt;
    const TSearch search(d, a);
    const double entered = [&] {
        double va = 0;
        for (int i = 0; i < 4; ++i)
            va += std::max(0.0, DesignValue(d, Nth(Q::Us1, i)) * DesignValue(d, Nth(Q::Is1, i)));
        return va > 0 ? va : 1.0;
    }();

    double best = 0;
    double bestBmax = 0;
    for (const double bmax : bmaxes) {
        double lo = best > 0 ? best * (1 + kOutputTolerance) : entered;
        if (!search.Try(bmax, lo).within) {
            if (best > 0) continue;
            while (lo > entered * 1e-4 && !search.Try(bmax, lo).within) lo /= 2;
            if (!(lo > entered * 1e-4)) continue;
        }
        double hi = lo * 2;
        while (hi < kMostVA && search.Try(bmax, hi).within) {
            lo = hi;
            hi *= 2;
        }
        while (hi / lo > 1 + kOutputTolerance) {
            const double mid = std::sqrt(lo * hi);
            (search.Try(bmax, mid).within ? lo : hi) = mid;
        }
        best = lo;
        bestBmax = bmax;
    }
    if (!(best > 0)) return std::nullopt;

    TSearch::TTrial rated = search.Try(bestBmax, best);
    TRating rating;
    rating.outputVA = best;
    rating.choice = rated.choice;
    const std::array<double, 4> perVA = CurrentsPerVA(d);
    for (int i = 0; i < 4; ++i) rating.currents[i] = perVA[i] * best;
    rating.check = std::move(rated.check);

    const double probe = best * (1 + kProbe);
    const double infoMax = static_cast<double>(design::Info(Q::Bmax).maxValue);
    if (bestBmax == bmaxes.front() && bestBmax < infoMax &&
        search.Try(std::min(infoMax, bestBmax / kBmaxStep), probe, false).within)
        rating.limitedBy = "flux";
    else if (search.Try(bestBmax, probe).windowFull)
        rating.limitedBy = "window";
    else
        rating.limitedBy = "temperature";
    return rating;
}

}  // namespace check
