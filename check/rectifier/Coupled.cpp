#include "check/rectifier/Coupled.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace rectifier {

namespace {

// One solve takes at most this many steps, cycles times steps a cycle, and then reports no steady
// state: about thirty times what the slowest realistic network takes (under 7000), and so a check
// a bounded time on any input.
constexpr long kMostSteps = 200000;
// A step switches at most this many diodes; beyond it the step is taken as it stands.
constexpr int kMaxEventsPerStep = 16;
// The trapezoidal rule rings on a time constant shorter than half its step (each step multiplies
// that mode by (1 - h/2τ)/(1 + h/2τ), below 0 then): the step is made at most twice the shortest,
// up to this many a cycle. Where that is not enough the steps are backward Euler's, which damps
// every mode (by 1/(1 + h/τ)) whatever its time constant: a capacitor that its milliohm load
// empties within a step follows the diodes' pulse at once, as it nearly does.
constexpr int kMostStepsPerCycle = 2000;
// A leakage whose time constant is below this part of a cycle cannot shape a conduction pulse
// resolved by the steps; it is taken as none. Likewise a capacitor that the load empties within
// it (C·R_load below it) holds nothing from one step to the next: the load is taken as on the
// diodes straight.
constexpr double kNegligibleTimeConstant = 1e-5;
// An AC load's leakage whose L/R turns its current's phase by less than this (in radians) is
// taken as none.
constexpr double kNegligiblePhase = 0.01;
// A row of the mass matrix reduced below this part of its own size has none: it is algebraic.
constexpr double kMassRank = 1e-9;

// A dense row-major square matrix and its LU factors.
struct TSquare {
    int n = 0;
    std::vector<double> a;
    double& operator()(int r, int c) { return a[static_cast<std::size_t>(r * n + c)]; }
    double operator()(int r, int c) const { return a[static_cast<std::size_t>(r * n + c)]; }
    explicit TSquare(int size = 0) : n(size), a(static_cast<std::size_t>(size * size), 0.0) {}
};

// The columns in [from(r), to(r)) of each row of a square matrix whose entries are not zero. The
// sums over a row's products, the matrix times a vector, take most of a solve's time, and most
// entries are zero. A sum that skips them is the full one to the bit wherever every value the
// skipped entries would multiply is finite and the sum does not start from −0: each skipped
// product is then ±0, and adding ±0 leaves a sum that never was −0 as it is (a sum from +0 is −0
// only after a −0 is added to a −0). Where either does not hold the row is summed in full.
struct TPattern {
    std::vector<int> start, columns;  // row r's: columns[start[r]] to columns[start[r + 1] - 1]

    template <typename From, typename To>
    TPattern(const TSquare& m, int rows, From from, To to) {
        for (int r = 0; r < rows; ++r) {
            start.push_back(static_cast<int>(columns.size()));
            for (int c = from(r); c < to(r); ++c)
                if (m(r, c) != 0) columns.push_back(c);
        }
        start.push_back(static_cast<int>(columns.size()));
    }
    TPattern() = default;
};

bool NegativeZero(double v) {
    return v == 0 && std::signbit(v);
}

bool AllFinite(const double* v, int n) {
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k])) return false;
    return true;
}

// sum + sign·row[c]·x[c], c in turn over the columns of `pattern`'s row r, or over [from, to) in
// full where the pattern's sum would not be the same (`finite`: every x[c] of the row is).
template <int sign>
double WithProducts(double sum, const double* row, const double* x, const TPattern& pattern, int r,
                    bool finite, int from, int to) {
    const auto add = [&sum, row, x](int c) {
        if constexpr (sign > 0)
            sum += row[c] * x[c];
        else
            sum -= row[c] * x[c];
    };
    if (finite && !NegativeZero(sum)) {
        const auto first = static_cast<std::size_t>(pattern.start[static_cast<std::size_t>(r)]);
        const auto last = static_cast<std::size_t>(pattern.start[static_cast<std::size_t>(r) + 1]);
        for (std::size_t k = first; k < last; ++k) add(pattern.columns[k]);
        return sum;
    }
    for (int c = from; c < to; ++c) add(c);
    return sum;
}

struct TFactors {
    TSquare lu;
    std::vector<int> pivot;
    TPattern lower, upper;  // L's entries left of the diagonal, U's right of it
};

TFactors Factor(TSquare m) {
    const auto n = static_cast<std::size_t>(m.n);
    TFactors f{std::move(m), std::vector<int>(n), {}, {}};
    TSquare& a = f.lu;
    for (int col = 0; col < a.n; ++col) {
        int p = col;
        for (int r = col + 1; r < a.n; ++r)
            if (std::fabs(a(r, col)) > std::fabs(a(p, col))) p = r;
        f.pivot[static_cast<std::size_t>(col)] = p;
        if (p != col)
            for (int k = 0; k < a.n; ++k) std::swap(a(col, k), a(p, k));
        for (int r = col + 1; r < a.n; ++r) {
            a(r, col) /= a(col, col);
            for (int k = col + 1; k < a.n; ++k) a(r, k) -= a(r, col) * a(col, k);
        }
    }
    f.lower = TPattern(
        a, a.n, [](int) { return 0; }, [](int r) { return r; });
    f.upper = TPattern(
        a, a.n, [](int r) { return r + 1; }, [&a](int) { return a.n; });
    return f;
}

// Solves in place: b becomes x.
void SolveFactored(const TFactors& f, std::vector<double>& b) {
    const TSquare& a = f.lu;
    const int n = a.n;
    double* x = b.data();
    for (int col = 0; col < n; ++col) std::swap(x[col], x[f.pivot[static_cast<std::size_t>(col)]]);
    bool finite = true;  // every x[c] found so far
    for (int r = 0; r < n; ++r) {
        const double* row = &a.a[static_cast<std::size_t>(r * n)];
        x[r] = WithProducts<-1>(x[r], row, x, f.lower, r, finite, 0, r);
        finite = finite && std::isfinite(x[r]);
    }
    finite = true;
    for (int r = n - 1; r >= 0; --r) {
        const double* row = &a.a[static_cast<std::size_t>(r * n)];
        const double v = WithProducts<-1>(x[r], row, x, f.upper, r, finite, r + 1, n);
        // Division by 1 or −1 is exact: v or −v (a NaN left to the division, whose sign it keeps).
        x[r] = std::isnan(v) || (row[r] != 1 && row[r] != -1) ? v / row[r] : row[r] * v;
        finite = finite && std::isfinite(x[r]);
    }
}

// An instant of the mains cycle: the sine and cosine of its phase.
struct TPhase {
    double sin = 0, cos = 1;
};

// Where a section's current goes in one direction: the capacitor node it charges and the diodes
// it passes; node -1 where its diodes block that direction.
struct TPath {
    int node = -1;
    int diodes = 0;
};

// A winding, or a tapped winding's half, with what it feeds. Its current is counted in the sense
// of its voltage, from the primary's dot.
struct TSection {
    int output = 0;    // -1: the magnetising inductance or the core loss, across the core
    double turns = 0;  // its turns over the primary's: its voltage is this times the primary's
    double ohm = 0;    // its own resistance
    TPath forward, backward;
    std::optional<double> resistorOhm;  // an AC load: the section always conducts through it
    int direction = 0;                  // 0 off, else the direction it conducts in

    const TPath& Path(int d) const { return d > 0 ? forward : backward; }
};

struct TNode {
    double capacitorF = 0, loadOhm = 1;
    double peakV = 0;  // what charges it at no load: the peak less the drops
};

// What one cycle gives, summed over its steps.
struct TCycleSums {
    std::vector<double> voltageTime, minV, maxV;    // a node's
    std::vector<double> currentSquaredTime, peakA;  // a section's
    std::vector<double> windingSquaredTime;         // an output's
    double primarySquaredTime = 0;
};

// The unknowns are the capacitors' voltages, then the sections' currents. For a set of
// conducting diodes the equations are linear, M·dx/dt = A·x + b(t), with M the capacitors and the
// leakage between the conducting sections; rows that M leaves without a derivative (a blocking
// section, a node without a capacitor, the difference of a tapped winding's halves) are algebraic.
// The trapezoidal rule steps the rest, and a step in which a diode switches is cut at the
// switching, found by linear interpolation of what decides it (the current through a conducting
// diode, the forward voltage of a blocking one).
class TSimulation {
public:
    TSimulation(const TNetwork& network, const std::vector<double>& startV, int stepsPerCycle)
        : net_(network) {
        const double period = 1 / net_.frequencyHz;
        omega_ = 2 * std::numbers::pi * net_.frequencyHz;
        peak_ = std::numbers::sqrt2 * net_.primaryRmsV;
        BuildSections();
        BuildCore();
        unknowns_ = static_cast<int>(nodes_.size() + sections_.size());

        const std::size_t n = net_.outputs.size();
        leakage_ = net_.leakageH.empty() ? std::vector<double>(n * n, 0.0) : net_.leakageH;
        double shortest = std::numeric_limits<double>::infinity();
        for (std::size_t a = 0; a < n; ++a) {
            const TSection& s = FirstOf(static_cast<int>(a));
            const double ohm = PathOhm(s), henry = s.turns * s.turns * leakage_[a * n + a];
            // An AC load's leakage only shifts its sine current's phase by ω·L/R; below
            // kNegligiblePhase that changes its RMS by (ω·L/R)²/2 at most.
            const double most =
                s.resistorOhm ? kNegligiblePhase / omega_ : kNegligibleTimeConstant * period;
            if (ohm > 0 && henry / ohm < most)
                for (std::size_t b = 0; b < n; ++b) leakage_[a * n + b] = leakage_[b * n + a] = 0;
        }
        for (TNode& node : nodes_)
            if (node.capacitorF * node.loadOhm < kNegligibleTimeConstant * period)
                node.capacitorF = 0;
        // The modes' time constants: a leakage's with its path, a capacitor's with its load
        // (while the diodes block) and, without leakage, with the load and the path in parallel
        // (while they conduct).
        for (const TSection& s : sections_) {
            const double ohm = PathOhm(s), henry = SelfH(s);
            if (henry == 0 && !(ohm > 0))
                throw std::invalid_argument("a path with neither resistance nor leakage");
            if (henry > 0 && ohm > 0) shortest = std::min(shortest, henry / ohm);
            const int at = s.forward.node >= 0 ? s.forward.node : s.backward.node;
            if (at < 0) continue;
            const TNode& node = nodes_[static_cast<std::size_t>(at)];
            if (!(node.capacitorF > 0)) continue;
            const double through =
                henry > 0 ? node.loadOhm : node.loadOhm * ohm / (node.loadOhm + ohm);
            shortest = std::min(shortest, node.capacitorF * through);
        }
        int steps = stepsPerCycle;
        if (std::isfinite(shortest)) {
            const double wanted = std::ceil(period / (2 * shortest));
            if (wanted > kMostStepsPerCycle) implicit_ = 1;
            steps = static_cast<int>(std::clamp(wanted, static_cast<double>(steps),
                                                static_cast<double>(kMostStepsPerCycle)));
        }
        steps_ = steps;
        step_ = period / steps;
        phases_.resize(static_cast<std::size_t>(steps + 1));
        for (int k = 0; k <= steps; ++k) phases_[static_cast<std::size_t>(k)] = At(k * step_);

        x_.assign(static_cast<std::size_t>(unknowns_), 0.0);
        for (std::size_t m = 0; m < nodes_.size(); ++m)
            if (nodes_[m].capacitorF > 0)
                x_[m] = startV.empty() ? 0.9 * std::max(0.0, nodes_[m].peakV) : startV[m];
        for (TSection& s : sections_)
            if (s.resistorOhm) s.direction = 1;
        for (const TSection& s : sections_)
            for (const TSection& t : sections_) sectionH_.push_back(MutualH(s, t));
        TSquare h(static_cast<int>(sections_.size()));
        h.a = sectionH_;
        hPattern_ = TPattern(
            h, h.n, [](int) { return 0; }, [&h](int) { return h.n; });
        Configure();
    }

    TNetworkPoint Run() {
        const std::size_t nodes = nodes_.size();
        std::vector<double> previous;
        std::vector<std::vector<double>> ends;  // the state at each cycle's end
        const long cycles = std::max(1L, kMostSteps / steps_);
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            const std::vector<double> start(x_.begin(), x_.begin() + static_cast<long>(nodes));
            const TCycleSums sums = Cycle();
            const double period = steps_ * step_;
            // The rails' means; with no rail, the primary's RMS current.
            std::vector<double> measures;
            for (std::size_t m = 0; m < nodes; ++m)
                measures.push_back(sums.voltageTime[m] / period);
            if (nodes == 0) measures.push_back(std::sqrt(sums.primarySquaredTime / period));
            if (Steady(previous, measures)) return Point(sums, start, cycle);
            previous = measures;
            ends.push_back(x_);
            if (ends.size() == 3) {
                if (Extrapolate(ends)) previous.clear();
                ends.clear();
            }
        }
        throw std::runtime_error("the rectifiers reached no steady state");
    }

private:
    static bool Steady(const std::vector<double>& previous, const std::vector<double>& now) {
        if (previous.size() != now.size()) return false;
        for (std::size_t k = 0; k < now.size(); ++k)
            if (!(std::fabs(now[k] - previous[k]) <= kSteadyRelative * std::fabs(now[k])))
                return false;
        return true;
    }

    void BuildSections() {
        for (std::size_t a = 0; a < net_.outputs.size(); ++a) {
            const TOutput& o = net_.outputs[a];
            const int out = static_cast<int>(a);
            const auto node = [&](double loadOhm, double peakV) {
                nodes_.push_back({o.capacitorF, loadOhm, peakV});
                return static_cast<int>(nodes_.size()) - 1;
            };
            const double peak = std::numbers::sqrt2 * net_.primaryRmsV * o.turnsRatio;
            const auto section = [&](double share, TPath forward, TPath backward) {
                sections_.push_back(
                    {out, share * o.turnsRatio, share * o.windingOhm, forward, backward, {}, 0});
            };
            if (!o.rectifier) {
                section(1, {}, {});
                sections_.back().resistorOhm = o.loadOhm;
                continue;
            }
            switch (*o.rectifier) {
                case TKind::Bridge: {
                    const int p = node(o.loadOhm, peak - 2 * o.diodeDropV);
                    section(1, {p, 2}, {p, 2});
                    break;
                }
                case TKind::HalfWave: {
                    const int p = node(o.loadOhm, peak - o.diodeDropV);
                    section(1, {p, 1}, {});
                    break;
                }
                case TKind::CentreTap: {
                    const int p = node(o.loadOhm, peak / 2 - o.diodeDropV);
                    section(0.5, {p, 1}, {});
                    section(0.5, {}, {p, 1});
                    break;
                }
                case TKind::DualRail: {
                    const int p = node(o.loadOhm, peak / 2 - o.diodeDropV);
                    const int q = node(o.negativeLoadOhm, peak / 2 - o.diodeDropV);
                    section(0.5, {p, 1}, {q, 1});
                    section(0.5, {q, 1}, {p, 1});
                    break;
                }
            }
        }
    }

    // The core loss as a resistor across the core. The magnetising current is the linear
    // inductance's behind the primary's resistance at no load, √2·Up·sin(ωt − φ)/|R_p + jX|,
    // X = ω·L_m, φ = atan(X/R_p): no state of its own, whose offset would decay over L_m/R_p, tens
    // of cycles. The loads' drop in R_p changes it by a part that small, which is left out.
    void BuildCore() {
        if (net_.magnetisingH > 0) {
            const double x = omega_ * net_.magnetisingH, r = net_.primaryOhm;
            magnetisingSinA_ = peak_ * r / (r * r + x * x);
            magnetisingCosA_ = -peak_ * x / (r * r + x * x);
        }
        if (net_.coreLossOhm > 0) sections_.push_back({-1, 1, 0, {}, {}, net_.coreLossOhm, 1});
    }

    TPhase At(double t) const { return {std::sin(omega_ * t), std::cos(omega_ * t)}; }

    // The magnetising current at an instant.
    double MagnetisingA(TPhase p) const {
        return magnetisingSinA_ * p.sin + magnetisingCosA_ * p.cos;
    }

    const TSection& FirstOf(int output) const {
        return *std::find_if(sections_.begin(), sections_.end(),
                             [output](const TSection& s) { return s.output == output; });
    }

    double Diodes(const TSection& s) const { return std::max(s.forward.diodes, s.backward.diodes); }

    // The resistance in the section's loop while it conducts, the primary's referred to it.
    double PathOhm(const TSection& s) const {
        if (s.resistorOhm) return s.ohm + *s.resistorOhm + s.turns * s.turns * net_.primaryOhm;
        const TOutput& o = net_.outputs[static_cast<std::size_t>(s.output)];
        return s.ohm + Diodes(s) * o.diodeOhm + s.turns * s.turns * net_.primaryOhm;
    }

    // The leakage between two sections, in their own units.
    double MutualH(const TSection& s, const TSection& t) const {
        if (s.output < 0 || t.output < 0) return 0;
        const std::size_t n = net_.outputs.size();
        return s.turns * t.turns *
               leakage_[static_cast<std::size_t>(s.output) * n +
                        static_cast<std::size_t>(t.output)];
    }
    double SelfH(const TSection& s) const { return MutualH(s, s); }

    double Diode(const TSection& s, int d) const {
        return net_.outputs[static_cast<std::size_t>(s.output)].diodeDropV * s.Path(d).diodes;
    }

    // The equations for the diodes as they are, with the rows reduced so that the mass matrix
    // has a derivative in the first `dynamic_` rows and none below; b(t) = sine·bSine + bConstant.
    void Configure() {
        const int nn = static_cast<int>(nodes_.size());
        mass_ = TSquare(unknowns_);
        a_ = TSquare(unknowns_);
        bSine_.assign(static_cast<std::size_t>(unknowns_), 0.0);
        bCosine_.assign(static_cast<std::size_t>(unknowns_), 0.0);
        bConstant_.assign(static_cast<std::size_t>(unknowns_), 0.0);
        for (int m = 0; m < nn; ++m) {
            const TNode& node = nodes_[static_cast<std::size_t>(m)];
            mass_(m, m) = node.capacitorF;
            a_(m, m) = -1 / node.loadOhm;
        }
        for (std::size_t k = 0; k < sections_.size(); ++k) {
            const TSection& s = sections_[k];
            const int r = nn + static_cast<int>(k);
            if (s.direction == 0) {
                a_(r, r) = -1;
                continue;
            }
            for (std::size_t j = 0; j < sections_.size(); ++j) {
                const TSection& t = sections_[j];
                const int c = nn + static_cast<int>(j);
                a_(r, c) -= s.turns * net_.primaryOhm * t.turns;
                if (t.direction != 0) mass_(r, c) += MutualH(s, t);
            }
            bSine_[static_cast<std::size_t>(r)] =
                s.turns * (peak_ - net_.primaryOhm * magnetisingSinA_);
            bCosine_[static_cast<std::size_t>(r)] = -s.turns * net_.primaryOhm * magnetisingCosA_;
            if (s.resistorOhm) {
                a_(r, r) -= s.ohm + *s.resistorOhm;
                continue;
            }
            const TOutput& o = net_.outputs[static_cast<std::size_t>(s.output)];
            const TPath& p = s.Path(s.direction);
            a_(r, r) -= s.ohm + p.diodes * o.diodeOhm;
            a_(r, p.node) -= s.direction;
            a_(p.node, r) += s.direction;
            bConstant_[static_cast<std::size_t>(r)] = -s.direction * Diode(s, s.direction);
        }
        Reduce();
        const auto all = [this](int) { return unknowns_; };
        massPattern_ = TPattern(
            mass_, dynamic_, [](int) { return 0; }, all);
        aPattern_ = TPattern(
            a_, dynamic_, [](int) { return 0; }, all);
        factors_.clear();
    }

    // Gaussian elimination on the mass matrix's rows, carried to A and b.
    void Reduce() {
        const int n = unknowns_;
        for (int r = 0; r < n; ++r) {
            double size = 0;
            for (int c = 0; c < n; ++c) size = std::max(size, std::fabs(mass_(r, c)));
            if (size > 0) ScaleRow(r, 1 / size);
        }
        int rank = 0;
        for (int c = 0; c < n && rank < n; ++c) {
            int p = rank;
            for (int r = rank + 1; r < n; ++r)
                if (std::fabs(mass_(r, c)) > std::fabs(mass_(p, c))) p = r;
            if (!(std::fabs(mass_(p, c)) > kMassRank)) continue;
            SwapRows(p, rank);
            for (int r = rank + 1; r < n; ++r) {
                const double f = mass_(r, c) / mass_(rank, c);
                if (f == 0) continue;
                for (int k = 0; k < n; ++k) {
                    mass_(r, k) -= f * mass_(rank, k);
                    a_(r, k) -= f * a_(rank, k);
                }
                bSine_[static_cast<std::size_t>(r)] -= f * bSine_[static_cast<std::size_t>(rank)];
                bCosine_[static_cast<std::size_t>(r)] -=
                    f * bCosine_[static_cast<std::size_t>(rank)];
                bConstant_[static_cast<std::size_t>(r)] -=
                    f * bConstant_[static_cast<std::size_t>(rank)];
            }
            ++rank;
        }
        dynamic_ = rank;
        for (int r = rank; r < n; ++r)
            for (int k = 0; k < n; ++k) mass_(r, k) = 0;
    }

    void ScaleRow(int r, double f) {
        for (int k = 0; k < unknowns_; ++k) {
            mass_(r, k) *= f;
            a_(r, k) *= f;
        }
        bSine_[static_cast<std::size_t>(r)] *= f;
        bCosine_[static_cast<std::size_t>(r)] *= f;
        bConstant_[static_cast<std::size_t>(r)] *= f;
    }

    void SwapRows(int p, int q) {
        if (p == q) return;
        for (int k = 0; k < unknowns_; ++k) {
            std::swap(mass_(p, k), mass_(q, k));
            std::swap(a_(p, k), a_(q, k));
        }
        std::swap(bSine_[static_cast<std::size_t>(p)], bSine_[static_cast<std::size_t>(q)]);
        std::swap(bCosine_[static_cast<std::size_t>(p)], bCosine_[static_cast<std::size_t>(q)]);
        std::swap(bConstant_[static_cast<std::size_t>(p)], bConstant_[static_cast<std::size_t>(q)]);
    }

    double B(int r, TPhase p) const {
        const auto k = static_cast<std::size_t>(r);
        return p.sin * bSine_[k] + p.cos * bCosine_[k] + bConstant_[k];
    }

    // The matrix of a step of h: M − θh·A in the dynamic rows, A in the algebraic ones. A step of
    // 0 makes the state consistent: the capacitors' charges and the leakage fluxes kept.
    const TFactors& FactorsFor(double h) {
        for (const auto& [step, f] : factors_)
            if (step == h) return f;
        TSquare k(unknowns_);
        for (int r = 0; r < unknowns_; ++r)
            for (int c = 0; c < unknowns_; ++c)
                k(r, c) = r < dynamic_ ? mass_(r, c) - implicit_ * h * a_(r, c) : a_(r, c);
        // Only the full step and the consistent state recur between switchings.
        if (factors_.size() == 2) factors_.pop_back();
        factors_.emplace_back(h, Factor(std::move(k)));
        return factors_.back().second;
    }

    // A step of h from the instant s0 and state x to the instant s1, into `next`: the θ-rule,
    // M·(x1 − x0) = h·((1 − θ)·(A·x0 + b0) + θ·(A·x1 + b1)).
    void Trial(TPhase s0, const std::vector<double>& x, double h, TPhase s1,
               std::vector<double>& next) {
        std::vector<double>& b = next;
        b.resize(static_cast<std::size_t>(unknowns_));
        const bool finite = AllFinite(x.data(), unknowns_);
        for (int r = 0; r < unknowns_; ++r) {
            if (r >= dynamic_) {
                b[static_cast<std::size_t>(r)] = -B(r, s1);
                continue;
            }
            const double mx =
                WithProducts<1>(0.0, &mass_.a[static_cast<std::size_t>(r * unknowns_)], x.data(),
                                massPattern_, r, finite, 0, unknowns_);
            const double ax = WithProducts<1>(0.0, &a_.a[static_cast<std::size_t>(r * unknowns_)],
                                              x.data(), aPattern_, r, finite, 0, unknowns_);
            b[static_cast<std::size_t>(r)] =
                mx + h * ((1 - implicit_) * (ax + B(r, s0)) + implicit_ * B(r, s1));
        }
        SolveFactored(FactorsFor(h), b);
        // The diodes only charge a capacitor and its load empties it towards 0 V: at a step of
        // twice its time constant the rule leaves it there within a rounding, of either sign.
        for (std::size_t m = 0; m < nodes_.size(); ++m) b[m] = std::max(0.0, b[m]);
    }

    // The primary's current and the voltage behind its resistance.
    double PrimaryA(const std::vector<double>& x) const {
        double i = 0;
        const std::size_t nn = nodes_.size();
        for (std::size_t k = 0; k < sections_.size(); ++k) i += sections_[k].turns * x[nn + k];
        return i;
    }
    // At an instant of a state: the primary's current with the magnetising current, and the
    // core's voltage. The switchings and the sums of a step take both ends', each end once.
    struct TCore {
        double primaryA = 0, coreV = 0;
    };
    TCore CoreAt(TPhase p, const std::vector<double>& x) const {
        const double primary = PrimaryA(x) + MagnetisingA(p);
        return {primary, peak_ * p.sin - net_.primaryOhm * primary};
    }

    // Each section's leakage voltage over a step from x to next.
    void LeakageV(const std::vector<double>& x, const std::vector<double>& next, double h,
                  std::vector<double>& v) {
        const std::size_t nn = nodes_.size();
        v.assign(sections_.size(), 0.0);
        if (!(h > 0)) return;
        const std::size_t ns = sections_.size();
        std::vector<double>& change = change_;
        change.resize(ns);
        for (std::size_t j = 0; j < ns; ++j) change[j] = next[nn + j] - x[nn + j];
        // As WithProducts skips the zero entries, (H·Δi)/h for each.
        const bool finite = AllFinite(change.data(), static_cast<int>(ns));
        for (std::size_t k = 0; k < ns; ++k) {
            if (!finite) {
                for (std::size_t j = 0; j < ns; ++j) v[k] += sectionH_[k * ns + j] * change[j] / h;
                continue;
            }
            const auto first = static_cast<std::size_t>(hPattern_.start[k]);
            const auto last = static_cast<std::size_t>(hPattern_.start[k + 1]);
            for (std::size_t e = first; e < last; ++e) {
                const auto j = static_cast<std::size_t>(hPattern_.columns[e]);
                v[k] += sectionH_[k * ns + j] * change[j] / h;
            }
        }
    }

    // The voltage at a section's ends, counted as its own, with the core's voltage `core`.
    double SectionV(std::size_t k, double core, const std::vector<double>& x,
                    double leakageV) const {
        const TSection& s = sections_[k];
        return s.turns * core - s.ohm * x[nodes_.size() + k] - leakageV;
    }

    double Forward(std::size_t k, int d, double core, const std::vector<double>& x,
                   double leakageV) const {
        const TSection& s = sections_[k];
        return d * SectionV(k, core, x, leakageV) - x[static_cast<std::size_t>(s.Path(d).node)] -
               Diode(s, d);
    }

    struct TSwitch {
        double fraction = 2;
        std::size_t section = 0;
        int direction = 0;
    };
    // The earliest switching within a trial step, as the fraction of the step, the section and
    // its new direction; fraction above 1 when none.
    TSwitch FirstSwitch(TCore c0, const std::vector<double>& x, TCore c1,
                        const std::vector<double>& next, const std::vector<double>& leakage) const {
        TSwitch first;
        const auto consider = [&](double before, double after, std::size_t k, int direction) {
            const double fraction =
                before == after ? 0 : std::clamp(before / (before - after), 0.0, 1.0);
            if (fraction < first.fraction) first = {fraction, k, direction};
        };
        const std::size_t nn = nodes_.size();
        const double core0 = c0.coreV, core1 = c1.coreV;
        for (std::size_t k = 0; k < sections_.size(); ++k) {
            const TSection& s = sections_[k];
            if (s.resistorOhm) continue;
            if (s.direction != 0) {
                const double after = s.direction * next[nn + k];
                if (after < 0) consider(std::max(s.direction * x[nn + k], 0.0), after, k, 0);
                continue;
            }
            for (const int d : {1, -1}) {
                if (s.Path(d).node < 0) continue;
                const double before = Forward(k, d, core0, x, leakage[k]);
                const double after = Forward(k, d, core1, next, leakage[k]);
                if (after > 0) consider(std::min(before, 0.0), after, k, d);
            }
        }
        return first;
    }

    void Accumulate(TCycleSums& s, TCore c0, const std::vector<double>& x0, double dt, TCore c1,
                    const std::vector<double>& x1, const std::vector<double>& leakage) {
        const std::size_t nn = nodes_.size();
        for (std::size_t m = 0; m < nn; ++m) {
            s.voltageTime[m] += (x0[m] + x1[m]) / 2 * dt;
            s.minV[m] = std::min({s.minV[m], x0[m], x1[m]});
            s.maxV[m] = std::max({s.maxV[m], x0[m], x1[m]});
        }
        std::vector<double>& w0 = w0_;
        std::vector<double>& w1 = w1_;
        w0.assign(net_.outputs.size(), 0.0);
        w1.assign(net_.outputs.size(), 0.0);
        const double core0 = c0.coreV, core1 = c1.coreV;
        for (std::size_t k = 0; k < sections_.size(); ++k) {
            const double i0 = x0[nn + k], i1 = x1[nn + k];
            s.currentSquaredTime[k] += (i0 * i0 + i1 * i1) / 2 * dt;
            s.peakA[k] = std::max({s.peakA[k], std::fabs(i0), std::fabs(i1)});
            if (sections_[k].output < 0) continue;
            const auto out = static_cast<std::size_t>(sections_[k].output);
            w0[out] += SectionV(k, core0, x0, leakage[k]);
            w1[out] += SectionV(k, core1, x1, leakage[k]);
        }
        for (std::size_t a = 0; a < w0.size(); ++a)
            s.windingSquaredTime[a] += (w0[a] * w0[a] + w1[a] * w1[a]) / 2 * dt;
        const double p0 = c0.primaryA, p1 = c1.primaryA;
        s.primarySquaredTime += (p0 * p0 + p1 * p1) / 2 * dt;
    }

    TCycleSums Cycle() {
        TCycleSums sums;
        const std::size_t nn = nodes_.size(), ns = sections_.size();
        sums.voltageTime.assign(nn, 0.0);
        sums.minV.assign(nn, std::numeric_limits<double>::infinity());
        sums.maxV.assign(nn, -std::numeric_limits<double>::infinity());
        sums.currentSquaredTime.assign(ns, 0.0);
        sums.peakA.assign(ns, 0.0);
        sums.windingSquaredTime.assign(net_.outputs.size(), 0.0);
        TCore start = CoreAt(phases_.front(), x_);  // of x_ at `sine`
        for (int n = 0; n < steps_; ++n) {
            double t = n * step_;
            TPhase sine = phases_[static_cast<std::size_t>(n)];
            const double end = (n + 1) * step_;
            const TPhase endSine = phases_[static_cast<std::size_t>(n + 1)];
            for (int events = 0;; ++events) {
                // The whole step exactly, so that its factors are found again.
                const double h = t == n * step_ ? step_ : end - t;
                Trial(sine, x_, h, endSine, next_);
                LeakageV(x_, next_, h, leakageV_);
                const TCore stepEnd = CoreAt(endSine, next_);
                const TSwitch s = FirstSwitch(start, x_, stepEnd, next_, leakageV_);
                if (s.fraction > 1 || events == kMaxEventsPerStep) {
                    Accumulate(sums, start, x_, h, stepEnd, next_, leakageV_);
                    std::swap(x_, next_);
                    start = stepEnd;
                    break;
                }
                if (s.fraction > 0) {
                    const double at = t + s.fraction * h;
                    const TPhase atSine = At(at);
                    Trial(sine, x_, at - t, atSine, next_);
                    LeakageV(x_, next_, at - t, leakageV_);
                    const TCore atEnd = CoreAt(atSine, next_);
                    Accumulate(sums, start, x_, at - t, atEnd, next_, leakageV_);
                    std::swap(x_, next_);
                    t = at;
                    sine = atSine;
                }
                sections_[s.section].direction = s.direction;
                if (s.direction == 0) x_[nn + s.section] = 0;
                Configure();
                Trial(sine, x_, 0, sine, next_);
                std::swap(x_, next_);
                start = CoreAt(sine, x_);
            }
        }
        return sums;
    }

    // Aitken's extrapolation of the slow states, each capacitor's voltage and the magnetising
    // current (whose offset decays with L_m/R_p, tens of cycles): near the steady state each nears
    // its end geometrically, cycle by cycle. Taken only where every one does so.
    bool Extrapolate(const std::vector<std::vector<double>>& v) {
        std::vector<std::pair<std::size_t, double>> to;
        const auto slow = [&](std::size_t k, bool positive) {
            const double d1 = v[1][k] - v[0][k], d2 = v[2][k] - v[1][k];
            if (d1 == 0) return d2 == 0;
            const double ratio = d2 / d1;
            if (!(ratio > 0 && ratio < 1)) return false;
            const double end = v[2][k] + d2 * ratio / (1 - ratio);
            to.emplace_back(k, positive ? std::max(0.0, end) : end);
            return true;
        };
        for (std::size_t m = 0; m < nodes_.size(); ++m)
            if (nodes_[m].capacitorF > 0 && !slow(m, true)) return false;
        if (to.empty()) return false;
        for (const auto& [k, value] : to) x_[k] = value;
        return true;
    }

    TNetworkPoint Point(const TCycleSums& sums, const std::vector<double>& start,
                        int cycles) const {
        const double period = steps_ * step_;
        TNetworkPoint point;
        point.cycles = cycles;
        point.startV = start;
        point.primaryRmsA = std::sqrt(sums.primarySquaredTime / period);
        point.outputs.resize(net_.outputs.size());
        std::vector<bool> seen(net_.outputs.size(), false);
        for (std::size_t k = 0; k < sections_.size(); ++k) {
            const TSection& s = sections_[k];
            if (s.output < 0) continue;
            TOperatingPoint& p = point.outputs[static_cast<std::size_t>(s.output)];
            p.peakA = std::max(p.peakA, sums.peakA[k]);
            if (seen[static_cast<std::size_t>(s.output)]) continue;
            seen[static_cast<std::size_t>(s.output)] = true;
            p.rmsA = std::sqrt(sums.currentSquaredTime[k] / period);
            p.windingRmsV =
                std::sqrt(sums.windingSquaredTime[static_cast<std::size_t>(s.output)] / period);
            p.cycles = cycles;
            p.stepsPerCycle = steps_;
            const int node = s.forward.node >= 0 ? s.forward.node : s.backward.node;
            if (node < 0) continue;
            const auto m = static_cast<std::size_t>(node);
            p.dcV = sums.voltageTime[m] / period;
            p.rippleV = sums.maxV[m] - sums.minV[m];
            p.startV = start[m];
            if (net_.outputs[static_cast<std::size_t>(s.output)].rectifier == TKind::DualRail) {
                p.negativeDcV = sums.voltageTime[m + 1] / period;
                p.negativeRippleV = sums.maxV[m + 1] - sums.minV[m + 1];
            }
        }
        return point;
    }

    const TNetwork& net_;
    std::vector<TNode> nodes_;
    std::vector<TSection> sections_;
    std::vector<double> leakage_;
    int unknowns_ = 0, dynamic_ = 0;
    double omega_ = 0, peak_ = 0;
    int steps_ = kStepsPerCycle;
    double implicit_ = 0.5;  // θ: the trapezoidal rule's 1/2, or backward Euler's 1
    double step_ = 0;
    std::vector<TPhase> phases_;                        // at each step's start and the cycle's end
    double magnetisingSinA_ = 0, magnetisingCosA_ = 0;  // its current's parts in phase
    TSquare mass_, a_;
    TPattern massPattern_, aPattern_;  // of their dynamic rows
    std::vector<double> bSine_, bCosine_, bConstant_;
    std::vector<std::pair<double, TFactors>> factors_;
    std::vector<double> x_;
    // Each step's scratch: the state it reaches, the sections' leakage voltages, the windings'.
    std::vector<double> next_, leakageV_, w0_, w1_;
    std::vector<double> sectionH_;  // MutualH of each pair of sections, row-major
    TPattern hPattern_;             // its entries that are not zero
    std::vector<double> change_;    // LeakageV's scratch: each section's change of current
};

bool Finite(double v) {
    return std::isfinite(v);
}

bool Usable(const TOutput& o) {
    return Finite(o.turnsRatio) && o.turnsRatio > 0 && Finite(o.windingOhm) && o.windingOhm >= 0 &&
           Finite(o.capacitorF) && o.capacitorF >= 0 && Finite(o.loadOhm) && o.loadOhm > 0 &&
           Finite(o.negativeLoadOhm) && o.negativeLoadOhm > 0 && Finite(o.diodeDropV) &&
           o.diodeDropV >= 0 && Finite(o.diodeOhm) && o.diodeOhm >= 0;
}

bool Usable(const TNetwork& n) {
    const std::size_t size = n.outputs.size();
    if (!(Finite(n.primaryRmsV) && n.primaryRmsV >= 0 && Finite(n.frequencyHz) &&
          n.frequencyHz > 0 && Finite(n.primaryOhm) && n.primaryOhm >= 0 && size > 0 &&
          Finite(n.magnetisingH) && n.magnetisingH >= 0 && Finite(n.coreLossOhm) &&
          n.coreLossOhm >= 0))
        return false;
    if (!std::all_of(n.outputs.begin(), n.outputs.end(),
                     [](const TOutput& o) { return Usable(o); }))
        return false;
    if (n.leakageH.empty()) return true;
    if (n.leakageH.size() != size * size) return false;
    for (std::size_t a = 0; a < size; ++a)
        for (std::size_t b = 0; b < size; ++b)
            if (!Finite(n.leakageH[a * size + b]) ||
                n.leakageH[a * size + b] != n.leakageH[b * size + a] ||
                (a == b && n.leakageH[a * size + a] < 0))
                return false;
    return true;
}

}  // namespace

int Rails(const TOutput& o) {
    if (!o.rectifier) return 0;
    return *o.rectifier == TKind::DualRail ? 2 : 1;
}

TNetworkPoint SolveNetwork(const TNetwork& network, const std::vector<double>& startV,
                           int stepsPerCycle) {
    int nodes = 0;
    for (const TOutput& o : network.outputs) nodes += Rails(o);
    const bool start =
        startV.empty() ||
        (static_cast<int>(startV.size()) == nodes &&
         std::all_of(startV.begin(), startV.end(), [](double v) { return Finite(v) && v >= 0; }));
    if (!Usable(network) || !start || stepsPerCycle < 1)
        throw std::invalid_argument("not a rectifier network");
    return TSimulation(network, startV, stepsPerCycle).Run();
}

}  // namespace rectifier
