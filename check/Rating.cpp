#include "check/Rating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "check/Evaluation.h"
#include "check/Regulation.h"
#include "check/Sound.h"
#include "check/Verdicts.h"
#include "check/WindowFit.h"
#include "check/thermal/HeatBalance.h"
#include "design/Conversions.h"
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
// Steps of Bmax below the best that do not beat it before the search ends.
constexpr int kBmaxStepsBehind = 3;
constexpr int kBmaxDecimals = 4;
constexpr int kCurrentDecimals = 6;
// The current fields' decimals, and a rounding's slack so that a current of exactly k tenths,
// computed as a product, stays k tenths.
constexpr int kFieldCurrentDecimals = 1;
constexpr double kFieldCurrentSlack = 1e-9;
// Beyond any mains transformer: the search for an output that fails stops here.
constexpr double kMostVA = 1e7;
// Each winding group's densities, in tenths of an A/mm² (the decimals of Gp and Gs): 1 to 10
// A/mm². A tenth at 1 A/mm² is a tenth of the area, less than the 25 % between table wires, so
// each wire is the next size up for some density.
constexpr int kLeastDensityTenths = 10;
constexpr int kMostDensityTenths = 100;
static_assert(design::Info(Q::Gp).minValue == design::Info(Q::Gs).minValue &&
                  design::Info(Q::Gp).maxValue == design::Info(Q::Gs).maxValue,
              "the applicable rating gives both groups the same densities");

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

// A current the field keeps: rounded down to its tenth, so that the design entered stays sound.
double FieldCurrent(double current) {
    const double scale = std::pow(10.0, kFieldCurrentDecimals);
    return std::floor(current * scale + kFieldCurrentSlack) / scale;
}

class TSearch {
public:
    TSearch(const TDesignTexts& d, const TAssumptions& a, TRatingKind kind)
        : d_(d), a_(a), kind_(kind) {
        // As the calculation reads them back from their texts, so that the wires found here are
        // the check's.
        const int decimals = design::Info(Q::Gp).decimals;
        for (const double density : RatingDensities(kind))
            densities_.push_back(static_cast<double>(
                design::ValueOfText(design::TextOfValue(density, decimals, d.format), d.format)));
    }

    struct TTrial {
        bool within = false;
        TRatingChoice choice;
        TCheck check;
    };

    // At Bmax `bmax` and output `va`: for each secondary density, thickest wires first, the lowest
    // primary density whose wires fit beside them (the least copper loss for it), judged by the
    // limits; the first within them. The window's fill falls as either density rises, so the
    // lowest fitting primary density only falls as the secondaries' rises; but a thinner primary
    // may ask a secondary for more turns and so one more layer: where a primary wire does not fit,
    // the next thicker one is tried as well.
    TTrial Try(double bmax, double va, bool countingFlux = true) const {
        TTrial trial;
        const TGroups g = Groups(bmax, va);
        if (g.primary.empty() || g.secondary.empty()) return trial;
        std::size_t i = g.primary.size() - 1;
        // The thickest secondaries beside which the thinnest primary fits, by bisection; the scan
        // starts one before them.
        std::size_t lo = 0, hi = g.secondary.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (Fitting({bmax, g.primary[i], g.secondary[mid]}, va))
                hi = mid;
            else
                lo = mid + 1;
        }
        for (std::size_t k = lo > 0 ? lo - 1 : 0; k < g.secondary.size(); ++k) {
            const double secondary = g.secondary[k];
            const auto fitting = [&](std::size_t p) {
                return Fitting({bmax, g.primary[p], secondary}, va);
            };
            std::optional<TCheck> c = fitting(i);
            if (!c) c = ThickerFitting(bmax, va, g, secondary, i);
            if (!c) continue;
            while (i > 0) {
                std::optional<TCheck> thicker = fitting(i - 1);
                if (!thicker && i > 1 && (thicker = fitting(i - 2))) --i;
                if (!thicker) break;
                --i;
                c = std::move(thicker);
            }
            if (countingFlux ? Sound(*c, a_) : SoundBesideTheFlux(*c, a_)) {
                trial.within = true;
                trial.choice = {bmax, g.primary[i], secondary};
                trial.check = std::move(*c);
                return trial;
            }
            // Beside the thickest primary, thinner secondaries only run hotter and drop more.
            if (i == 0 && (!WithinRiseLimit(*c, a_) || !NoLoadRatiosWithin(*c, a_))) break;
        }
        return trial;
    }

    // The applicable rating's design is below Smin = √Pp, whatever its choice (Pp follows the
    // output alone).
    bool CoreAreaAlone(double bmax, double va) const {
        if (kind_ != TRatingKind::Applicable) return false;
        const std::optional<TDesignTexts> design =
            RatedDesign(d_, {bmax, densities_.back(), densities_.back()}, va, kind_);
        return design && design->results.CoreTooSmall;
    }

    // Even the highest densities' wires do not fit the window, or no density has a table wire.
    // (Beside the thinnest secondaries the thinnest primary, or where its drop asks them for a
    // layer more, a thicker one.)
    bool WindowAlone(double bmax, double va) const {
        const TGroups g = Groups(bmax, va);
        if (g.primary.empty() || g.secondary.empty()) return true;
        std::size_t i = g.primary.size() - 1;
        const double secondary = g.secondary.back();
        return !Fitting({bmax, g.primary[i], secondary}, va) &&
               !ThickerFitting(bmax, va, g, secondary, i);
    }

    // Even the lowest densities' wires, fit or not, run above the rise allowed.
    bool HeatAlone(double bmax, double va) const {
        const std::optional<TCheck> c = Thickest(bmax, va);
        return c && c->possible && !WithinRiseLimit(*c, a_);
    }

    // Even the lowest densities' wires, fit or not, give a secondary a no-load voltage ratio above
    // the limit.
    bool RegulationAlone(double bmax, double va) const {
        const std::optional<TCheck> c = Thickest(bmax, va);
        return c && c->possible && !NoLoadRatiosWithin(*c, a_);
    }

private:
    // Per winding group, the lowest density of each run that gives the same wires (the same
    // design for every limit), lowest first; a density asking for a wire beyond the table is left
    // out.
    struct TGroups {
        std::vector<double> primary, secondary;
    };

    // The design of the lowest densities' wires, fit or not.
    std::optional<TCheck> Thickest(double bmax, double va) const {
        const TGroups g = Groups(bmax, va);
        if (g.primary.empty() || g.secondary.empty()) return std::nullopt;
        return Evaluated({bmax, g.primary.front(), g.secondary.front()}, va);
    }

    TGroups Groups(double bmax, double va) const {
        TGroups g;
        const std::optional<TDesignTexts> base =
            RatedDesign(d_, {bmax, densities_.back(), densities_.back()}, va, kind_);
        if (!base) return g;
        std::vector<double> secondaryCurrents;
        for (int i = 0; i < 4; ++i)
            if (DesignValue(*base, Nth(Q::Us1, i)) > 0 && DesignValue(*base, Nth(Q::Is1, i)) > 0)
                secondaryCurrents.push_back(DesignValue(*base, Nth(Q::Is1, i)));
        const double primaryCurrent = PrimaryCurrent(*base);
        std::vector<double> lastPrimary, lastSecondary;
        for (const double density : densities_) {
            const std::vector<double> primary = Wires({primaryCurrent}, density);
            const std::vector<double> secondary = Wires(secondaryCurrents, density);
            if (!primary.empty() && primary != lastPrimary) g.primary.push_back(density);
            if (!secondary.empty() && secondary != lastSecondary) g.secondary.push_back(density);
            if (!primary.empty()) lastPrimary = primary;
            if (!secondary.empty()) lastSecondary = secondary;
        }
        return g;
    }

    // The table's wires for these currents at `density`; empty when one is beyond the table.
    std::vector<double> Wires(const std::vector<double>& currents, double density) const {
        std::vector<double> wires;
        for (const double current : currents) {
            TWindingCheck w;
            w.wireMin = LeastWire(current, density);
            if (!ChooseWire(w, a_)) return {};
            wires.push_back(w.wire);
        }
        return wires;
    }

    // The applicable rating's design is entered in the main window: below Smin its calculation
    // would keep the previous core's turns, so such a design is none.
    std::optional<TCheck> Evaluated(TRatingChoice choice, double va) const {
        const std::optional<TDesignTexts> design = RatedDesign(d_, choice, va, kind_);
        if (!design || (kind_ == TRatingKind::Applicable && design->results.CoreTooSmall))
            return std::nullopt;
        return Evaluate(*design, a_, {}, TDepth::Judged);
    }

    // The check of the choice when its windings fit the window ("yes").
    std::optional<TCheck> Fitting(TRatingChoice choice, double va) const {
        std::optional<TCheck> c = Evaluated(choice, va);
        if (c && c->possible && c->fits == TFit::Yes) return c;
        return std::nullopt;
    }

    // Beside `secondary`, where the primary of index `i` does not fit: the thinner a primary, the
    // more turns its drop asks of the secondaries, so the fill falls as the primary thickens until
    // its own build outweighs that. Thicker primaries are tried while the fill falls, the first
    // that fits taken (`i` set to it).
    std::optional<TCheck> ThickerFitting(double bmax, double va, const TGroups& g, double secondary,
                                         std::size_t& i) const {
        double fill = std::numeric_limits<double>::infinity();
        for (std::size_t j = i; j-- > 0;) {
            std::optional<TCheck> c = Evaluated({bmax, g.primary[j], secondary}, va);
            if (!c || !c->possible) return std::nullopt;
            if (c->fits == TFit::Yes) {
                i = j;
                return c;
            }
            if (!(c->fill < fill)) return std::nullopt;
            fill = c->fill;
        }
        return std::nullopt;
    }

    const TDesignTexts& d_;
    const TAssumptions& a_;
    TRatingKind kind_;
    std::vector<double> densities_;
};

// How far the rated design stands from the heat's, the no-load ratio's and the window's limits,
// each as a share: its rise against the limit, its largest ratio's rise above 1 against the
// limit's, its fill against 0.90. In this order, which decides between equal ones: the rise and
// the ratio grow with the output, while the fill only steps with a wire or a turn.
std::array<std::pair<double, const char*>, 3> Margins(const TCheck& rated, const TAssumptions& a) {
    const double ratioLimit = NoLoadRatioLimit(RatedOutputVA(rated), a);
    const double ratio = LargestNoLoadVoltageRatio(rated).value_or(ratioLimit);
    return {{
        {1 - rated.safety.heatingTestRiseK / RiseLimitK(a), "temperature"},
        {ratioLimit > 1 ? 1 - (ratio - 1) / (ratioLimit - 1) : 0, "regulation"},
        {1 - rated.fill / kFillYes, "window"},
    }};
}

// The first of the heat, the no-load ratio and the window at whose limit the rated design stands:
// within the probe's share of it. The search finds the output to a share of itself, and a limit
// the true rating stands at is, at the output found, a few times that share inside it (the rise
// grows as the current squared, the ratio's excess as the current while its limit falls with the
// output), so the probe's share is the band: wide enough that the search's resolution does not
// move a limit out of it. The first in order, not the nearest, for the same reason: the heat and
// the ratio, which follow the output, before the window.
std::optional<std::string> AtItsEdge(const TCheck& rated, const TAssumptions& a) {
    for (const auto& [margin, name] : Margins(rated, a))
        if (margin <= kProbe) return name;
    return std::nullopt;
}

// Where no limit of the rated design is at its edge and the flux does not stop it: the window
// when even the thinnest wires overflow it; else the heat or the ratio when it alone stops the
// output whatever the wires. When both do, or none (thicker wires overflow the window while
// thinner ones run too hot or drop too much), the one the rated design is nearest to.
std::string Binding(const TCheck& rated, const TAssumptions& a, bool window, bool heat,
                    bool regulation) {
    if (window) return "window";
    if (!heat && !regulation) window = heat = regulation = true;
    const std::array<bool, 3> considered = {heat, regulation, window};
    const auto margins = Margins(rated, a);
    std::size_t nearest = margins.size();
    for (std::size_t i = 0; i < margins.size(); ++i)
        if (considered[i] &&
            (nearest == margins.size() || margins[i].first < margins[nearest].first))
            nearest = i;
    return margins[nearest].second;
}

}  // namespace

std::optional<TRatedTexts> RatedTexts(const TDesignTexts& d, TRatingChoice choice, double outputVA,
                                      TRatingKind kind) {
    const std::array<double, 4> perVA = CurrentsPerVA(d);
    if (std::all_of(perVA.begin(), perVA.end(), [](double w) { return w == 0; }))
        return std::nullopt;
    TRatedTexts texts;
    // To its 4 decimals, then as the field writes it back (free decimals: no trailing zeros).
    texts.bmax = design::TextOfValue(
        design::ValueOfText(design::TextOfValue(choice.bmax, kBmaxDecimals, d.format), d.format),
        design::Info(Q::Bmax).decimals, d.format);
    const int decimals = design::Info(Q::Gp).decimals;
    texts.gp = design::TextOfValue(choice.primaryDensity, decimals, d.format);
    texts.gs = design::TextOfValue(choice.secondaryDensity, decimals, d.format);
    for (int i = 0; i < 4; ++i) {
        if (perVA[i] == 0) continue;
        const double current = perVA[i] * outputVA;
        if (kind == TRatingKind::Free) {
            texts.currents[i] = design::TextOfValue(current, kCurrentDecimals, d.format);
            continue;
        }
        const double kept = FieldCurrent(current);
        if (!(kept > 0)) return std::nullopt;
        texts.currents[i] = design::TextOfValue(kept, kFieldCurrentDecimals, d.format);
    }
    return texts;
}

std::optional<TDesignTexts> RatedDesign(const TDesignTexts& d, TRatingChoice choice,
                                        double outputVA, TRatingKind kind) {
    const std::optional<TRatedTexts> texts = RatedTexts(d, choice, outputVA, kind);
    if (!texts) return std::nullopt;
    design::TDesignInputs inputs = d.inputs;
    inputs.Bmax = texts->bmax;
    inputs.Gp = texts->gp;
    inputs.Gs = texts->gs;
    for (int i = 0; i < 4; ++i) {
        design::TDesignResults unused;
        design::TextIn(inputs, unused, Nth(Q::Is1, i)) =
            texts->currents[i].empty() ? design::TextOfValue(0, kCurrentDecimals, d.format)
                                       : texts->currents[i];
    }
    design::TDesignState state(inputs, d.results, d.format);
    state.Recalculate();
    if (!state.Faults().empty()) return std::nullopt;
    return TDesignTexts{state.Inputs(), state.Results(), d.format};
}

const std::vector<double>& RatingDensities(TRatingKind kind) {
    const auto tenths = [](int least, int most) {
        std::vector<double> d;
        for (int t = least; t <= most; ++t) d.push_back(t / 10.0);
        return d;
    };
    const auto field = [](long double value) { return static_cast<int>(std::lround(value * 10)); };
    static const std::vector<double> free = tenths(kLeastDensityTenths, kMostDensityTenths);
    static const std::vector<double> applicable =
        tenths(field(design::Info(Q::Gp).minValue), field(design::Info(Q::Gp).maxValue));
    return kind == TRatingKind::Free ? free : applicable;
}

namespace {

// Bmax from the highest that keeps the flux within the limit down to Bmax's lowest in steps of 5 %.
std::vector<double> RatingBmaxes(const TDesignTexts& d, const TAssumptions& a) {
    const design::QuantityInfo& info = design::Info(Q::Bmax);
    const double scale = std::pow(10.0, kBmaxDecimals);
    const std::vector<double>& densities = RatingDensities();
    const double middle = densities[densities.size() / 2];
    // The flux does not depend on the output: judged at 1 VA.
    const auto fluxWithin = [&](long n) {
        const std::optional<TDesignTexts> design = RatedDesign(d, {n / scale, middle, middle}, 1);
        if (!design) return false;
        const TCheck c = Evaluate(*design, a, {}, TDepth::Judged);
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
    std::vector<double> bmaxes;
    const double lowest = static_cast<double>(info.minValue);
    for (double bmax = hi / scale; bmax >= lowest; bmax *= kBmaxStep)
        bmaxes.push_back(std::floor(bmax * scale) / scale);
    return bmaxes;
}

}  // namespace

std::vector<TRatingChoice> RatingChoices(const TDesignTexts& d, const TAssumptions& a,
                                         TRatingKind kind) {
    const std::vector<double>& densities = RatingDensities(kind);
    std::vector<TRatingChoice> choices;
    for (const double bmax : RatingBmaxes(d, a))
        for (const double primary : densities)
            for (const double secondary : densities) choices.push_back({bmax, primary, secondary});
    return choices;
}

// For each Bmax, highest first, the output is raised as long as some pair of densities keeps the
// design sound; a Bmax is searched only when it beats the best so far, and the search ends a few
// Bmax steps past the best.
std::optional<TRating> RateCore(const TDesignTexts& d, const TAssumptions& a, TRatingKind kind) {
    const std::vector<double> bmaxes = RatingBmaxes(d, a);
    if (bmaxes.empty()) return std::nullopt;
    const TSearch search(d, a, kind);
    const std::array<double, 4> perVA = CurrentsPerVA(d);
    // The search looks down to this output, and starts from it for the applicable rating (its
    // fields hold no current below a tenth) and from 1 VA for the free one: both depend on the
    // currents' proportion only, so the rating does not follow the size of the currents entered
    // (soundness is not monotonic in the output, so where the search starts decides which peak it
    // finds).
    // Below 0.1 VA the calculation's Ps and Pp, at 2 decimals, hold the output to worse than 5 %
    // (and a primary current may round to none): no rating there.
    constexpr double kFreeStartVA = 1.0;
    constexpr double kFreeLeastVA = 0.1;
    const double least = [&] {
        if (kind == TRatingKind::Free) return kFreeLeastVA;
        double va = 0;
        const double tenth = std::pow(10.0, -kFieldCurrentDecimals);
        for (const double w : perVA)
            if (w > 0) va = std::max(va, tenth / w);
        return va;
    }();

    double best = 0;
    double bestBmax = 0;
    int behind = 0;
    for (const double bmax : bmaxes) {
        double lo = best > 0                    ? best * (1 + kOutputTolerance)
                    : kind == TRatingKind::Free ? kFreeStartVA
                                                : least;
        if (!search.Try(bmax, lo).within) {
            // A lower Bmax trades core loss for turns, copper and build: the output has one peak
            // over Bmax, with a step where a wire changes size; past a few steps of Bmax that do
            // not beat the best, none lower does.
            if (best > 0 && ++behind == kBmaxStepsBehind) break;
            if (best > 0) continue;
            while (lo > least && !search.Try(bmax, lo).within) lo = std::max(lo / 2, least);
            if (lo == least && !search.Try(bmax, lo).within) continue;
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
        behind = 0;
    }
    if (!(best > 0)) return std::nullopt;

    TSearch::TTrial rated = search.Try(bestBmax, best);
    TRating rating;
    rating.kind = kind;
    rating.choice = rated.choice;
    rating.texts = *RatedTexts(d, rated.choice, best, kind);
    for (int i = 0; i < 4; ++i)
        rating.currents[i] =
            kind == TRatingKind::Free ? perVA[i] * best : FieldCurrent(perVA[i] * best);
    // The free rating's currents are its proportion's to 6 decimals; the applicable one's are
    // rounded down, and its output is theirs.
    rating.outputVA = best;
    if (kind == TRatingKind::Applicable) {
        rating.outputVA = 0;
        for (int i = 0; i < 4; ++i)
            rating.outputVA += DesignValue(d, Nth(Q::Us1, i)) * rating.currents[i];
    }
    // The rated design's whole check: the search judged it only.
    rating.check = Evaluate(*RatedDesign(d, rated.choice, best, kind), a);

    const double probe = best * (1 + kProbe);
    const double infoMax = static_cast<double>(design::Info(Q::Bmax).maxValue);
    if (search.CoreAreaAlone(bestBmax, probe))
        rating.limitedBy = "core_area";
    else if (std::optional<std::string> edge = AtItsEdge(rating.check, a))
        rating.limitedBy = std::move(*edge);
    else if (bestBmax == bmaxes.front() && bestBmax < infoMax &&
             search.Try(std::min(infoMax, bestBmax / kBmaxStep), probe, false).within)
        rating.limitedBy = "flux";
    else
        rating.limitedBy =
            Binding(rating.check, a, search.WindowAlone(bestBmax, probe),
                    search.HeatAlone(bestBmax, probe), search.RegulationAlone(bestBmax, probe));
    return rating;
}

}  // namespace check
