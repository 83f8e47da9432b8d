// What a core can deliver (check::RateCore), free and applicable, and the lightest sound
// suggestion, as invariants over a table of designs: the rated design is sound (check::Sound) at
// its own currents, a few per cent more output is sound for no choice the search considers, the
// applicable rating entered as its "Primeni" types it is sound and wants no suggestion, and the
// suggestion passes every rule it claims while no lighter candidate does; and worked ratings found
// a second time.
//
// The worked ratings are read from data/worked-ratings.json, which rating_model.py beside this
// file writes (--write), with their list: the check's model as
// check_model.py writes it out (the turns to wind by bisection on the turns, no magnetising
// current), searched another way: every Bmax of the grid (from the highest whose flux at mains
// +10 % stays within 1.6 T, down by 5 % to 0.5 T) tried at the best output so far and, if some
// choice is within the limits there, doubled and bisected to 0.02 %, each output judged over every
// pair of the primary's and the secondaries' wires that Gp and Gs from 1.0 to 10.0 in 0.1 give,
// in no order; what limits it from the output 2 % above, by docs/check-model.md. The program's
// rating lies within its 0.5 % below that figure, at the same Bmax. The applicable ratings the same
// way over Gp and Gs 2.0 to 3.5 and the currents rounded down to 0.1 A: the same output.

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <QSet>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "check/DesignCheck.h"
#include "check/Evaluation.h"
#include "check/Rating.h"
#include "check/Regulation.h"
#include "check/Sound.h"
#include "check/Suggestion.h"
#include "check/thermal/HeatBalance.h"
#include "design/DesignState.h"
#include "tests/support/DesignSteps.h"
#include "tests/support/ModelData.h"

using namespace check;
using design::Quantity;
using modeldata::Texts;
using steps::Design;
using namespace Qt::StringLiterals;

namespace {

// The worked ratings of one kind ("free", "applicable") as rating_model.py writes them
// (RATING_FIGURES); none stops the test.
QList<QJsonObject> ModelRatings(const char* kind) {
    QList<QJsonObject> ratings;
    for (const QJsonValue& r :
         modeldata::Read(RATING_FIGURES).value(QLatin1StringView(kind)).toArray()) {
        if (!r.isObject() || !r.toObject().value(u"outputVA").isDouble() ||
            !r.toObject().value(u"bmax").isDouble())
            qFatal("%s: a %s rating without its figures", RATING_FIGURES, kind);
        ratings << r.toObject();
    }
    if (ratings.isEmpty()) qFatal("%s has no %s ratings", RATING_FIGURES, kind);
    return ratings;
}

// The steel and the bobbin, the only assumptions these cases change ("": the default).
TAssumptions Steel(const QByteArray& steel, const QByteArray& bobbin = {}) {
    TAssumptions a;
    if (!steel.isEmpty()) a.steel = steel.toStdString();
    if (!bobbin.isEmpty() &&
        check::SetAssumption(*check::AssumptionNamed("bobbin"), a, bobbin.toStdString(), {}))
        qFatal("no bobbin %s", bobbin.constData());
    return a;
}

// The assumptions a worked rating names, NAME=TEXT each, the defaults for the rest.
TAssumptions Named(const QByteArrayList& settings) {
    TAssumptions a;
    for (const QByteArray& setting : settings) {
        const QByteArrayList parts = setting.split('=');
        const check::TAssumptionRow* row = check::AssumptionNamed(parts.value(0).toStdString());
        if (!row || parts.size() != 2 ||
            check::SetAssumption(*row, a, parts[1].toStdString(), design::TNumberFormat{}))
            qFatal("not an assumption: %s", setting.constData());
    }
    return a;
}

// A worked rating's assumptions, as the model names them.
TAssumptions WorkedAssumptions(const QJsonObject& r) {
    return Named(Texts(r, "assumptions"));
}

// Just above the rating: the search finds it to 0.5 %.
constexpr double kAbove = 1.03;

// The makers' PCB series at 230 V, 50 Hz, 12 V, each type's lamination and stack (A and B, cm)
// with its VA, and the ratings' figures docs/check-model.md gives ("Against makers' figures"):
// whether the free rating's no-load ratio stands at its limit, and what limits each rating.
struct TMakersType {
    const char* name;
    const char *a, *b;
    double makersVA;
    bool ratioAtLimit;
    const char* limitedBy;
    const char* applicableLimitedBy;
};
constexpr TMakersType kMakersTypes[] = {
    {"EI 30/23", "1.00", "2.30", 2.8, true, "regulation", "window"},
    {"EI 38/13.6", "1.27", "1.36", 3.2, false, "flux", "window"},
    {"EI 42/14.8", "1.40", "1.48", 5.0, false, "flux", "core_area"},
    {"EI 48/15.8", "1.60", "1.58", 10.0, true, "regulation", "core_area"},
    {"EI 54/18.8", "1.80", "1.88", 16.0, true, "temperature", "core_area"},
    {"EI 60/23", "2.00", "2.30", 25.0, false, "temperature", "flux"},
    {"EI 66/23", "2.20", "2.30", 36.0, true, "regulation", "core_area"},
};

}  // namespace

class TestRating : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void workedRatings_data();
    void workedRatings();
    void workedApplicableRatings_data();
    void workedApplicableRatings();
    void rating_data();
    void rating();
    void ratingKeepsTheProportion();
    void ratingDependsOnTheProportionOnly_data();
    void ratingDependsOnTheProportionOnly();
    void noRating();
    void makersTypes_data();
    void makersTypes();
    void lightestSound_data();
    void lightestSound();
    void noneAtTooHighAFlux();
    void noSuggestionWhenSoundNorOfTheCoreEntered();
    void rectifiedNoLoadRatio();
    void noneWithAnUnknownSteelSaysWhy();
};

// The invariant's rows judge the full grid just above each rating, minutes each under the
// sanitizers: TRAFO_TEST_SHARD=k/n runs only the rows whose tag hashes to k, and the other
// functions only in shard 0, so that n runs share the work side by side.
void TestRating::init() {
    const char* shard = std::getenv("TRAFO_TEST_SHARD");
    if (!shard) return;
    const std::string text(shard);
    const std::size_t slash = text.find('/');
    const std::size_t index = std::stoul(text.substr(0, slash));
    const std::size_t count = std::stoul(text.substr(slash + 1));
    const bool spread = QByteArray(QTest::currentTestFunction()) == "rating";
    const std::size_t own = spread ? std::hash<std::string>{}(QTest::currentDataTag()) % count : 0;
    if (own != index) QSKIP("another shard's");
}

void TestRating::workedRatings_data() {
    QTest::addColumn<QJsonObject>("worked");
    for (const QJsonObject& r : ModelRatings("free"))
        QTest::newRow(qPrintable(r.value(u"name").toString())) << r;
}

void TestRating::workedRatings() {
    QFETCH(QJsonObject, worked);
    const double outputVA = worked.value(u"outputVA").toDouble();

    const std::optional<TRating> r =
        RateCore(check::TextsOf(Design(Texts(worked, "steps"))), WorkedAssumptions(worked));
    QVERIFY(r);
    QVERIFY2(r->outputVA <= outputVA * 1.0002 && r->outputVA >= outputVA / 1.006,
             qPrintable(QString::number(r->outputVA, 'g', 9)));
    QCOMPARE(r->choice.bmax, worked.value(u"bmax").toDouble());
    QCOMPARE(QString::fromStdString(r->limitedBy), worked.value(u"limitedBy").toString());
}

// The applicable ratings step by a tenth of an ampere: the same output as the second search's.
void TestRating::workedApplicableRatings_data() {
    QTest::addColumn<QJsonObject>("worked");
    for (const QJsonObject& r : ModelRatings("applicable"))
        QTest::newRow(qPrintable(r.value(u"name").toString())) << r;
}

void TestRating::workedApplicableRatings() {
    QFETCH(QJsonObject, worked);
    const double outputVA = worked.value(u"outputVA").toDouble();

    const std::optional<TRating> r = RateCore(check::TextsOf(Design(Texts(worked, "steps"))),
                                              WorkedAssumptions(worked), TRatingKind::Applicable);
    QVERIFY(r);
    QVERIFY2(std::fabs(r->outputVA - outputVA) < 1e-9 * outputVA,
             qPrintable(QString::number(r->outputVA, 'g', 9)));
    QCOMPARE(r->choice.bmax, worked.value(u"bmax").toDouble());
    QCOMPARE(QString::fromStdString(r->limitedBy), worked.value(u"limitedBy").toString());
}

// The limits a design breaks, by the names `limitedBy` gives them, and "voltage" for a secondary
// off its voltage; empty for a sound design.
QSet<QByteArray> Broken(const TCheck& c, const TAssumptions& a) {
    QSet<QByteArray> broken;
    if (!c.possible) return {"window"};
    if (c.fits != TFit::Yes) broken << "window";
    if (!WithinRiseLimit(c, a)) broken << "temperature";
    if (!NoLoadRatiosWithin(c, a)) broken << "regulation";
    if (c.core.fluxMainsPlus10T > 1.6) broken << "flux";
    if (!SecondariesAtTheirVoltage(c)) broken << "voltage";
    return broken;
}

void TestRating::rating_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("assumptions");  // NAME=TEXT each, the defaults for the rest
    QTest::addColumn<bool>("applicable");
    QTest::addColumn<QByteArray>("limitedBy");

    const QByteArrayList lossy{"Us1=12", "Is1=1", "A=2.8", "B=6"};
    // Lossy steel: the core loss caps the flux below the limit, the rise stops the output.
    QTest::newRow("M800-50A, 12 V on EI-84 28 x 60, allowed 60 K")
        << lossy << QByteArrayList{"steel=M800-50A", "maxRiseK=60"} << false
        << QByteArray("temperature");
    QTest::newRow("the same allowed 30 K")
        << lossy << QByteArrayList{"steel=M800-50A", "maxRiseK=30"} << false
        << QByteArray("temperature");
    // At 100 K and a no-load voltage ratio of up to 3 even 10 A/mm² in the secondary overflows the
    // window of the split bobbin's chamber (the makers' ratio stops it at the flux first).
    QTest::newRow("EI-30 23 mm, 230 V / 9 V, at 100 K, ratio 3, split bobbin")
        << QByteArrayList{"Up=230", "Us1=9", "Is1=0.3", "A=1.0", "B=2.3"}
        << QByteArrayList{"maxRiseK=100", "maxNoLoadVoltageRatio=3", "bobbin=split"} << false
        << QByteArray("window");
    // The lossy steel held to a no-load voltage ratio of 1.045: the ratio stops the output before
    // the rise (48.5 K) does.
    QTest::newRow("applicable: M800-50A, no-load voltage ratio 1.045")
        << lossy << QByteArrayList{"steel=M800-50A", "maxRiseK=55", "maxNoLoadVoltageRatio=1.045"}
        << true << QByteArray("regulation");
    // 30 K at 1.06 × Up: wires cool enough overflow the window as the rise reaches its limit; the
    // rise, at its edge, is named.
    QTest::newRow("applicable: M800-50A allowed 30 K")
        << lossy << QByteArrayList{"steel=M800-50A", "maxRiseK=30"} << true
        << QByteArray("temperature");

    // The worked ratings, with the limit the second search names.
    for (const char* kind : {"free", "applicable"})
        for (const QJsonObject& r : ModelRatings(kind))
            QTest::newRow(
                qPrintable(QStringLiteral("%1 worked: %2")
                               .arg(QLatin1StringView(kind), r.value(u"name").toString())))
                << Texts(r, "steps") << Texts(r, "assumptions") << (kind[0] == 'a')
                << r.value(u"limitedBy").toString().toLatin1();
    // The makers' types (makersTypes below, docs/check-model.md "Against makers' figures").
    for (const TMakersType& t : kMakersTypes)
        for (const bool applicable : {false, true})
            QTest::newRow(qPrintable(
                QStringLiteral("%1makers' %2")
                    .arg(applicable ? u"applicable: "_s : QString(), QLatin1StringView(t.name))))
                << QByteArrayList{"Up=230", "Us1=12", "A=" + QByteArray(t.a),
                                  "B=" + QByteArray(t.b)}
                << QByteArrayList{"bobbin=split"} << applicable
                << QByteArray(applicable ? t.applicableLimitedBy : t.limitedBy);
}

// At the rating every limit holds; 3 % more output breaks one for every choice the search
// considers, and the one named is among those it breaks: the rated choice's own wires break it
// (the heat, the ratio, the window), its design falls below Smin (the core's area), or only a
// Bmax above the one the flux allows carries that output (the flux).
void TestRating::rating() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, assumptions);
    QFETCH(bool, applicable);
    QFETCH(QByteArray, limitedBy);

    const TDesignTexts texts = check::TextsOf(Design(steps));
    const TAssumptions a = Named(assumptions);
    const double riseLimit = check::RiseLimitK(a);
    const TRatingKind kind = applicable ? TRatingKind::Applicable : TRatingKind::Free;
    const std::optional<TRating> r = RateCore(texts, a, kind);
    QVERIFY(r);
    QCOMPARE(QByteArray::fromStdString(r->limitedBy), limitedBy);

    // The rated design, made afresh by the calculation, is sound at its own currents and delivers
    // the rated output; the applicable one entered as the window's fields take its texts, so that
    // it also wants no suggestion. (The free one's Gp, Gs and currents do not fit the fields.)
    QByteArrayList entered = steps;
    entered << "Bmax=" + QByteArray::fromStdString(r->texts.bmax)
            << "Gp=" + QByteArray::fromStdString(r->texts.gp)
            << "Gs=" + QByteArray::fromStdString(r->texts.gs);
    for (int i = 0; i < 4; ++i)
        if (!r->texts.currents[i].empty())
            entered << "Is" + QByteArray::number(i + 1) + '=' +
                           QByteArray::fromStdString(r->texts.currents[i]);
    const std::optional<TDesignTexts> free = RatedDesign(texts, r->choice, r->outputVA);
    QVERIFY(free);
    // Entered as the fields take them, the applicable texts keep Susv at least Smin, so the main
    // window's turns are the rated design's and not an earlier core's.
    if (applicable) QVERIFY(!Design(entered).Results().CoreTooSmall);
    const TCheck c =
        applicable ? CheckDesign(check::TextsOf(Design(entered)), a) : Evaluate(*free, a);
    QVERIFY(Sound(c, a));
    QVERIFY2(Broken(c, a).isEmpty(), QByteArrayList(Broken(c, a).values()).join(' ').constData());
    if (applicable) QVERIFY(!c.suggestion && c.noSuggestion.empty());
    QVERIFY(c.fits == TFit::Yes && c.fill <= 0.90 && c.safety.heatingTestRiseK <= riseLimit &&
            c.core.fluxMainsPlus10T <= 1.6);
    const double ratioLimit = NoLoadRatioLimit(r->outputVA, a);
    for (const TWindingCheck& w : c.windings)
        if (w.secondary != 0) QVERIFY(w.noLoadVoltageRatio && *w.noLoadVoltageRatio <= ratioLimit);
    QCOMPARE(c.fill, r->check.fill);
    QCOMPARE(c.temperatureRiseK, r->check.temperatureRiseK);
    QVERIFY(std::fabs(*c.outputW - r->outputVA) < 1e-3 * r->outputVA);
    if (applicable) {
        const double least = static_cast<double>(design::Info(Quantity::Gp).minValue);
        const double most = static_cast<double>(design::Info(Quantity::Gp).maxValue);
        for (const double density : {r->choice.primaryDensity, r->choice.secondaryDensity})
            QVERIFY(density >= least && density <= most);
        for (int i = 0; i < 4; ++i)
            if (r->currents[i] > 0) QCOMPARE(r->currents[i] * 10, std::round(r->currents[i] * 10));
    }

    // A few per cent more is sound for no choice the search considers. The applicable rating's
    // currents step by tenths (its output theirs, below the share that gave them): from the
    // output at which the first of them steps up past the rated ones.
    double more = r->outputVA;
    const auto rated = [&] {
        return RatedTexts(texts, r->choice, more, kind)->currents == r->texts.currents;
    };
    if (applicable) {
        while (!rated()) more *= 1.001;
        while (rated()) more *= 1.001;
    }
    more *= kAbove;
    const std::vector<TRatingChoice> choices = RatingChoices(texts, a, kind);
    QVERIFY(choices.size() > RatingDensities(kind).size() * RatingDensities(kind).size());
    QString sound;
    for (const TRatingChoice& choice : choices) {
        const std::optional<TDesignTexts> above = RatedDesign(texts, choice, more, kind);
        if (above && !(applicable && above->results.CoreTooSmall) &&
            Broken(Evaluate(*above, a), a).isEmpty()) {
            sound = QStringLiteral("Bmax %1, densities %2 and %3 are sound at %4 VA")
                        .arg(choice.bmax)
                        .arg(choice.primaryDensity)
                        .arg(choice.secondaryDensity)
                        .arg(more);
            break;
        }
    }
    // Soundness is not monotonic in the output: here 10.1 A is sound at the rated Bmax, while both
    // searches, doubling and bisecting the output, stop at 9.7 A.
    QEXPECT_FAIL("applicable worked: M800-50A, 12 V on EI-84 28 x 60, no-load voltage ratio 1.045",
                 "a sound output above a gap of unsound ones", Continue);
    QVERIFY2(sound.isEmpty(), qPrintable(sound));

    // The limit named is one that more output breaks: the rated wires carrying 3 % more (each
    // group's density raised with the output, a tenth near it that keeps them; where none keeps
    // them all, one density for four secondaries or the range's end, one of the designs at the
    // densities around) break the heat, the ratio or the window named; the rated choice falls below
    // Smin; or a Bmax above the highest the flux allows carries 2 % more, the flux alone broken.
    if (limitedBy == "core_area") {
        const std::optional<TDesignTexts> above = RatedDesign(texts, r->choice, more, kind);
        QVERIFY(above && above->results.CoreTooSmall);
    } else if (limitedBy == "flux") {
        QVERIFY(r->choice.bmax == choices.front().bmax);
        bool carried = false;
        for (const double primary : RatingDensities(kind))
            for (const double secondary : RatingDensities(kind)) {
                if (carried) break;
                const std::optional<TDesignTexts> d =
                    RatedDesign(texts, {std::min(2.0, r->choice.bmax / 0.95), primary, secondary},
                                r->outputVA * 1.02, kind);
                carried = d && !(applicable && d->results.CoreTooSmall) &&
                          Broken(Evaluate(*d, a), a) == QSet<QByteArray>{"flux"};
            }
        QVERIFY(carried);
    } else {
        const double raised = more / r->outputVA;
        const double most = RatingDensities(kind).back();
        const auto wires = [](const TCheck& k) {
            QList<double> w;
            for (const TWindingCheck& winding : k.windings) w << winding.wire;
            return w;
        };
        const auto near = [&](double density) {
            QList<double> d;
            for (int tenth = -3; tenth <= 3; ++tenth)
                d << std::min(most, std::round(density * raised * 10 + tenth) / 10);
            return d;
        };
        std::optional<TCheck> same;
        QSet<QByteArray> aroundBreak;  // what the designs at the densities around all break
        bool first = true;
        for (const double primary : near(r->choice.primaryDensity))
            for (const double secondary : near(r->choice.secondaryDensity)) {
                const std::optional<TDesignTexts> d =
                    RatedDesign(texts, {r->choice.bmax, primary, secondary}, more, kind);
                if (!d) continue;
                TCheck k = Evaluate(*d, a);
                const QSet<QByteArray> broken = Broken(k, a);
                aroundBreak = first ? broken : aroundBreak + broken;
                first = false;
                if (!same && k.possible && wires(k) == wires(r->check)) same = std::move(k);
            }
        const QSet<QByteArray> broken = same ? Broken(*same, a) : aroundBreak;
        QVERIFY2(broken.contains(limitedBy), QByteArrayList(broken.values()).join(' ').constData());
    }
}

// Three secondaries at 1 : 2 : 0.5 A keep that proportion; a secondary with a voltage and no
// current, beside others with one, gets none.
void TestRating::ratingKeepsTheProportion() {
    const TDesignTexts texts = check::TextsOf(Design(
        {"Us1=12", "Is1=1", "Us2=6", "Is2=2", "Us3=24", "Is3=0.5", "Us4=5", "A=2.8", "B=3.5"}));
    const std::optional<TRating> r = RateCore(texts, {});
    QVERIFY(r);
    QVERIFY(std::fabs(r->currents[1] / r->currents[0] - 2) < 1e-9);
    QVERIFY(std::fabs(r->currents[2] / r->currents[0] - 0.5) < 1e-9);
    QCOMPARE(r->currents[3], 0.0);
    QVERIFY(std::fabs(12 * r->currents[0] + 6 * r->currents[1] + 24 * r->currents[2] -
                      r->outputVA) < 1e-9 * r->outputVA);
    QCOMPARE(r->check.windings.size(), std::size_t(4));

    // Only a voltage entered: that secondary alone.
    const std::optional<TRating> alone =
        RateCore(check::TextsOf(Design({"Us1=12", "A=2.8", "B=3.5"})), {});
    QVERIFY(alone);
    QVERIFY(std::fabs(12 * alone->currents[0] - alone->outputVA) < 1e-9 * alone->outputVA);
}

// The same proportion of currents at any size gives the same rating, free and applicable: the
// search starts from an output of the proportion's own, not from the one entered.
void TestRating::ratingDependsOnTheProportionOnly_data() {
    QTest::addColumn<QByteArrayList>("voltages");
    QTest::addColumn<QList<double>>("proportion");
    // Each scale keeps every current at the fields' one decimal, so each is the same proportion.

    QTest::newRow("12 V and 18 V at 2 : 1 on EI-75 2.50 x 3.13")
        << QByteArrayList{"Up=230", "Us1=12", "Us2=18", "A=2.5", "B=3.13"} << QList<double>{2, 1};
    QTest::newRow("12 V on EI-84 28 x 28")
        << QByteArrayList{"Up=230", "Us1=12", "A=2.8", "B=2.8"} << QList<double>{1};
    QTest::newRow("four secondaries on EI-84 28 x 32")
        << QByteArrayList{"Up=230", "Us1=12", "Us2=24", "Us3=6.3", "Us4=5", "A=2.80", "B=3.20"}
        << QList<double>{2.0, 0.6, 3.0, 0.2};
}

void TestRating::ratingDependsOnTheProportionOnly() {
    QFETCH(QByteArrayList, voltages);
    QFETCH(QList<double>, proportion);

    for (const TRatingKind kind : {TRatingKind::Free, TRatingKind::Applicable}) {
        std::optional<double> first;
        for (const double scale : {1.0, 1.5, 2.0, 10.0, 40.0}) {
            QByteArrayList steps = voltages;
            for (int i = 0; i < proportion.size(); ++i)
                steps << "Is" + QByteArray::number(i + 1) + '=' +
                             QByteArray::number(proportion[i] * scale, 'g', 6);
            const std::optional<TRating> r = RateCore(check::TextsOf(Design(steps)), {}, kind);
            QVERIFY(r);
            if (!first) first = r->outputVA;
            // To the search's resolution, 0.5 %.
            QVERIFY2(std::fabs(r->outputVA - *first) <= 0.005 * *first,
                     qPrintable(QStringLiteral("%1 VA at scale %2, %3 VA at the first")
                                    .arg(r->outputVA)
                                    .arg(scale)
                                    .arg(*first)));
        }
    }
}

void TestRating::noRating() {
    QVERIFY(!RateCore(check::TextsOf(Design({"Us1=12", "Is1=1"})), {}));  // no core
    QVERIFY(!RateCore(check::TextsOf(Design({"A=2.8", "B=3.5"})), {}));   // no secondary voltage
}

// The makers' PCB series at 230 V, 50 Hz, each type's lamination and stack with its VA: small
// safety transformers, which are wound on two-chamber bobbins (between a concentric bobbin's
// margins EI-30's 13 mm winding length keeps 8 mm, and its rating falls below the maker's). Held
// to the makers' no-load ratio for its output and, as makers rate, to class B's 120 °C at
// 1.06 × Up in 40 °C air, it gives 1.04 to 1.42 times theirs (docs/check-model.md, "Against
// makers' figures"): the class's limit replaced a fixed 50 K rise at Up, which had held them to
// 1.1 to 1.4 times, and moves them both ways: EI 54 and EI 60, which the heat binds, run hotter
// (66 K at Up, 80 K at the test) and rise to 1.30 and 1.42 times, while EI 48, its no-load ratio
// at its limit beside the flux (the test's rise, 67 K, below the limit), gives 10.4 VA, 1.04
// times: no choice is sound 3.5 % above it. Below 1.0 times the rating would refuse a product the
// makers sell; above 1.6 it would be too kind to a core. The densities found lie inside the range
// searched, which so does not cap them.
void TestRating::makersTypes_data() {
    QTest::addColumn<QByteArrayList>("core");
    QTest::addColumn<double>("makersVA");
    QTest::addColumn<bool>("ratioAtLimit");

    for (const TMakersType& t : kMakersTypes)
        QTest::newRow(t.name) << QByteArrayList{"A=" + QByteArray(t.a), "B=" + QByteArray(t.b)}
                              << t.makersVA << t.ratioAtLimit;
}

void TestRating::makersTypes() {
    QFETCH(QByteArrayList, core);
    QFETCH(double, makersVA);
    QFETCH(bool, ratioAtLimit);

    const std::optional<TRating> r = RateCore(
        check::TextsOf(Design(QByteArrayList{"Up=230", "Us1=12"} + core)), Steel({}, "split"));
    QVERIFY(r);
    QVERIFY2(r->outputVA >= makersVA && r->outputVA <= 1.6 * makersVA,
             qPrintable(QString::number(r->outputVA)));
    const double ratio = *LargestNoLoadVoltageRatio(r->check);
    const double limit = NoLoadRatioLimit(r->outputVA, {});
    QVERIFY2(ratio <= limit && (ratio > 0.99 * limit) == ratioAtLimit,
             qPrintable(QStringLiteral("%1 of at most %2").arg(ratio).arg(limit)));
    const double most = RatingDensities().back();
    QVERIFY(r->choice.primaryDensity < most && r->choice.secondaryDensity < most);
}

void TestRating::lightestSound_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArray>("steel");
    QTest::addColumn<QByteArray>("lamination");

    // EI-75 25 x 31.3; EI-66 22 x 38.5, lighter, no longer fits between the margins.
    QTest::newRow("12 V 2 A") << QByteArrayList{"Us1=12", "Is1=2", "A=2.0", "B=2.0"} << QByteArray()
                              << QByteArray("EI-75 2.50 3.13");
    QTest::newRow("24 V 2 A") << QByteArrayList{"Us1=24", "Is1=2", "A=2.8", "B=2.8"} << QByteArray()
                              << QByteArray("EI-84 2.80 4.20");
    QTest::newRow("four secondaries")
        << QByteArrayList{"Up=230",  "Us1=12", "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3",
                          "Is3=3.0", "Us4=5",  "Is4=0.2", "A=2.80", "B=3.20"}
        << QByteArray() << QByteArray("EI-96 3.20 3.20");
    QTest::newRow("no core") << QByteArrayList{"Us1=24", "Is1=2"} << QByteArray()
                             << QByteArray("EI-84 2.80 4.20");
    QTest::newRow("Bmax 1.3 on M800-50A")
        << QByteArrayList{"Bmax=1.3", "Us1=12", "Is1=3", "A=2.0", "B=2.0"} << QByteArray("M800-50A")
        << QByteArray();
}

void TestRating::lightestSound() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArray, steel);
    QFETCH(QByteArray, lamination);

    const TAssumptions a = Steel(steel);
    const TCheck c = CheckDesign(check::TextsOf(Design(steps)), a);
    QVERIFY(c.suggestion);
    if (!lamination.isEmpty())
        QCOMPARE(QByteArray::fromStdString(c.suggestion->lamination + ' ' + c.suggestion->A + ' ' +
                                           c.suggestion->B),
                 lamination);

    // Entered as the user would, the suggestion passes what it claims and wants nothing more.
    const TCheck built = CheckDesign(
        check::TextsOf(
            Design(steps + QByteArrayList{"A=" + QByteArray::fromStdString(c.suggestion->A),
                                          "B=" + QByteArray::fromStdString(c.suggestion->B)})),
        a);
    QVERIFY(Sound(built, a));
    QCOMPARE(built.fits, TFit::Yes);
    QVERIFY(WithinRiseLimit(built, a) && built.core.fluxMainsPlus10T <= 1.6);
    QVERIFY(!built.suggestion);
    QVERIFY(std::fabs(MassKg(built) - c.suggestion->massKg) < 1e-12);

    // No lighter candidate passes: every standard lamination, stacks of 1 to 2 tongues by quarters.
    int lighter = 0;
    for (const int n : StandardLaminations())
        for (const double stack : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            const double tongueCm = n / 30.0;
            const design::TDesignState candidate =
                Design(steps + QByteArrayList{"A=" + QByteArray::number(tongueCm, 'f', 2),
                                              "B=" + QByteArray::number(tongueCm * stack, 'f', 2)});
            const TCheck k = CheckDesign(check::TextsOf(candidate), a);
            if (!k.possible || MassKg(k) >= c.suggestion->massKg) continue;
            ++lighter;
            if (Sound(k, a))
                QFAIL(qPrintable(QStringLiteral("%1 x %2 is lighter and passes")
                                     .arg(QString::fromStdString(candidate.Inputs().A),
                                          QString::fromStdString(candidate.Inputs().B))));
        }
    QVERIFY(lighter > 0);
}

// Bmax = 2 on M800-50A: 2.2 T at mains +10 % on every core; no failing core is offered, and the
// reason says what to change.
void TestRating::noneAtTooHighAFlux() {
    const TCheck c = CheckDesign(
        check::TextsOf(Design({"Bmax=2", "Us1=12", "Is1=1", "A=2.8", "B=6"})), Steel("M800-50A"));
    QVERIFY(!c.suggestion);
    QVERIFY2(c.noSuggestion.find("Smanjite Bmax") != std::string::npos, c.noSuggestion.c_str());
    QVERIFY(c.noSuggestion.find("Bmax = 2 T") != std::string::npos);
}

// Two rectified secondaries of 15 V DC at 1 A on EI-84 28 x 35, entered at 13.6 V 1.5 A: sound,
// though their AC voltage under load is 3.6 % below Us (their turns are for the DC), so nothing is
// suggested. Held to a 27 K rise at 1.06 × Up the rectifiers' RMS current makes the core too warm
// while the design without them is sound on it: the suggestion is searched with the loads, so it is
// another core, sound with them on it.
void TestRating::noSuggestionWhenSoundNorOfTheCoreEntered() {
    const TDesignTexts texts = check::TextsOf(
        Design({"Up=230", "Us1=13.6", "Is1=1.5", "Us2=13.6", "Is2=1.5", "A=2.80", "B=3.50"}));
    TLoads loads;
    for (const int k : {1, 2}) loads.settings.push_back({k, rectifier::TKind::Bridge, 15, 1, 4700});
    const TCheck c = CheckDesign(texts, {}, loads);
    QVERIFY(Sound(c, {}));
    QVERIFY(*c.windings[1].loadV < 0.97 * 13.6);
    QVERIFY(!c.suggestion && c.noSuggestion.empty());

    TAssumptions cool;
    cool.maxRiseK = 27;
    QVERIFY(Sound(CheckDesign(texts, cool), cool));
    const TCheck warm = CheckDesign(texts, cool, loads);
    QVERIFY(warm.safety.heatingTestRiseK > 27);
    QVERIFY(warm.suggestion);
    QVERIFY2(warm.suggestion->A != "2.80" || warm.suggestion->B != "3.50",
             warm.suggestion->B.c_str());
    const TCheck suggested =
        CheckDesign(check::TextsOf(Design({"Up=230", "Us1=13.4", "Is1=1.5", "Us2=13.4", "Is2=1.5",
                                           QByteArray("A=") + warm.suggestion->A.c_str(),
                                           QByteArray("B=") + warm.suggestion->B.c_str()})),
                    cool, loads);
    QVERIFY(Sound(suggested, cool));
    QCOMPARE(suggested.loads.size(), std::size_t(2));
    QVERIFY(!suggested.suggestion);
}

// A rectified secondary's no-load voltage ratio is its no-load voltage over what a resistive load
// of its RMS current would leave: more DC current, a higher ratio; and it is the design's
// soundness, a limit just below it making the design unsound and one just above sound again.
void TestRating::rectifiedNoLoadRatio() {
    const TDesignTexts texts = check::TextsOf(
        Design({"Up=230", "Us1=13.4", "Is1=1.5", "Us2=13.4", "Is2=1.5", "A=2.80", "B=3.50"}));
    const auto checked = [&](double dcA, const TAssumptions& a) {
        TLoads loads;
        loads.settings.push_back({1, rectifier::TKind::Bridge, 15, dcA, 4700});
        return CheckDesign(texts, a, loads);
    };
    const TCheck light = checked(0.5, {}), full = checked(1, {});
    QCOMPARE(full.loads.size(), std::size_t(1));
    const double ratio = *full.windings[1].noLoadVoltageRatio;
    QVERIFY(*light.windings[1].noLoadVoltageRatio > 1);
    QVERIFY(ratio > *light.windings[1].noLoadVoltageRatio);
    // Here above the winding's no-load over its RMS voltage under the capacitor's charging
    // pulses: the resistive reading is the more cautious one.
    const rectifier::TLoadSolution& s = full.loads[0].solution;
    QVERIFY(ratio > *full.windings[1].noLoadV / s.windingRmsV);
    QVERIFY(Sound(full, {}));
    TAssumptions below, above;
    below.maxNoLoadVoltageRatio = LargestNoLoadVoltageRatio(full).value() - 0.001;
    above.maxNoLoadVoltageRatio = LargestNoLoadVoltageRatio(full).value() + 0.001;
    QVERIFY(!Sound(checked(1, below), below));
    QVERIFY(Sound(checked(1, above), above));
}

// A steel not known takes the worst grade's loss: 24 V 20 A at Bmax 0.8 held to a 30 K rise is
// sound on no standard core, the largest running at 46 K at 1.06 × Up on its iron loss, and the
// reason says so, with the loss the steel was taken at.
void TestRating::noneWithAnUnknownSteelSaysWhy() {
    TAssumptions unknown;
    unknown.steel = kUnknownSteel;
    unknown.maxRiseK = 30;
    const TCheck c = CheckDesign(
        check::TextsOf(Design({"Bmax=0.8", "Up=230", "Us1=24", "Is1=20", "A=2", "B=2"})), unknown);
    QVERIFY(!c.suggestion);
    for (const char* part : {"na najvećem, EI-180", "zagrevanje pri 1,06 × Up je 46 K",
                             "(dozvoljeno 30 K)", "M800-50A"})
        QVERIFY2(c.noSuggestion.find(part) != std::string::npos, c.noSuggestion.c_str());
}

QTEST_APPLESS_MAIN(TestRating)
#include "tst_rating.moc"
