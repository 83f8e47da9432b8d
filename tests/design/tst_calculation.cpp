// SnagaSek and Racun1 on an in-memory design: the worked examples, text for text, with the faults
// the error box would show, and the cascade of nested runs ending in the single-run state.

#include <QByteArrayList>
#include <QtTest>

#include <set>
#include <stdexcept>

#include "design/DesignState.h"
#include "tests/support/WorkedDesigns.h"

using namespace design;

namespace {

Quantity Named(const QByteArray& name) {
    const std::optional<Quantity> q = QuantityNamed(name.toStdString());
    if (!q) qFatal("unknown quantity %s", name.constData());
    return *q;
}

// "Us1=12" enters 12 into Us1 and leaves the field; "type Us1=12" only types it.
void Apply(TDesignState& state, const QByteArrayList& steps) {
    for (const QByteArray& step : steps) {
        const bool typed = step.startsWith("type ");
        const QByteArray assignment = typed ? step.mid(5) : step;
        const qsizetype eq = assignment.indexOf('=');
        const Quantity q = Named(assignment.left(eq));
        const std::string text = assignment.mid(eq + 1).toStdString();
        if (typed)
            state.Type(q, text);
        else
            state.Enter(q, text);
    }
}

// "NAME=TEXT" for each.
QByteArrayList Steps(const std::vector<worked::TText>& texts) {
    QByteArrayList steps;
    for (const worked::TText& t : texts) {
        const std::string_view name = Info(t.quantity).name;
        steps << QByteArray(name.data(), qsizetype(name.size())) + '=' +
                     QByteArray(t.text.data(), qsizetype(t.text.size()));
    }
    return steps;
}

const QByteArrayList kOneSecondary = Steps(worked::OneSecondary().entries);

// Owns the texts but announces nothing: one run of SnagaSek on it is the single-run state.
class TSilentRecords : public TDesignRecords {
public:
    explicit TSilentRecords(const TDesignState& from) : inputs_(from.Inputs()) {
        results_ = from.Results();
    }
    const TNumberFormat& Format() const override { return format_; }
    std::string Text(Quantity q) const override { return TextIn(inputs_, results_, q); }
    void ReplaceText(Quantity q, const std::string& text) override {
        TextIn(inputs_, results_, q) = text;
        ++replaced;
    }
    void SetCoreTooSmall(bool tooSmall) override { results_.CoreTooSmall = tooSmall; }

    int replaced = 0;

private:
    TNumberFormat format_;
    TDesignInputs inputs_;
    TDesignResults results_;
};

}  // namespace

class TestCalculation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void startTexts();
    void nestedRunsEndInSingleRunState_data();
    void nestedRunsEndInSingleRunState();
    void separatorsOfTheLocale();
    void recordsIndexedByQuantity();
};

void TestCalculation::workedExamples_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QByteArrayList>("texts");  // "NAME=TEXT" after the last step
    QTest::addColumn<bool>("coreTooSmall");
    QTest::addColumn<QByteArrayList>("faults");

    QTest::newRow("leaving Bmax in the start state changes nothing")
        << QByteArrayList{"Bmax=1"}
        << QByteArrayList{"Ps=0.00",   "Pp=0.00",   "Smin=0.00", "Susv=0.00", "NpoV=0.00",
                          "BrNS1=0.0", "BrNS2=0.0", "BrNS3=0.0", "BrNS4=0.0", "BrNP=0.0",
                          "dp=0.00",   "ds1=0.0",   "ds2=0.0",   "ds3=0.0",   "ds4=0.0",
                          "Lp=0.00",   "Ls1=0.00",  "Ls2=0.00",  "Ls3=0.00",  "Ls4=0.00"}
        << false << QByteArrayList{};

    for (const worked::TDesign& design : worked::Designs()) {
        QTest::newRow(design.name.data()) << Steps(design.entries) << Steps(design.shown)
                                          << design.coreTooSmall << QByteArrayList{};
    }

    QTest::newRow("half away from zero")
        << QByteArrayList{"Us1=1", "Is1=1.0", "A=1.00", "B=6.01"}
        << QByteArrayList{"Ps=1.00",   "Pp=1.25",   "Smin=1.12",   "Susv=6.01",
                          "NpoV=7.50", "BrNS1=8.3", "BrNP=1650.0", "dp=0.05",
                          "ds1=0.7",   "Lp=241.23", "Ls1=1.24"}
        << false << QByteArrayList{};

    QTest::newRow("equal core areas are enough")
        << QByteArrayList{"Us1=12", "Is1=2.0", "A=2.00", "B=2.74"}
        << QByteArrayList{"Smin=5.48",   "Susv=5.48", "NpoV=8.22", "BrNS1=108.5",
                          "BrNP=1808.4", "Lp=200.37", "Ls1=12.89"}
        << false << QByteArrayList{};

    QTest::newRow("old turns per volt reused")
        << kOneSecondary + QByteArrayList{"Is1=0.0", "A=0.00"}
        << QByteArrayList{"Ps=0.00",   "Pp=0.00",    "Smin=0.00",   "Susv=0.00",
                          "NpoV=7.21", "BrNS1=95.2", "BrNP=1586.2", "dp=0.00",
                          "ds1=0.0",   "Lp=72.97",   "Ls1=4.19"}
        << false << QByteArrayList{};

    QTest::newRow("primary voltage 0 reports twice")
        << kOneSecondary + QByteArrayList{"Up=0"}
        << QByteArrayList{"BrNP=0.0",  "dp=0.26",   "ds1=1.0",  "ds2=0.0",  "ds3=0.0", "ds4=0.0",
                          "Lp=191.93", "Ls1=12.52", "Ls2=0.00", "Ls3=0.00", "Ls4=0.00"}
        << false
        << QByteArrayList{"Floating point division by zero.", "Floating point division by zero."};

    QTest::newRow("typing into Up starts nothing")
        << kOneSecondary + QByteArrayList{"type Up=0"}
        << QByteArrayList{"Up=0", "BrNP=1586.2", "dp=0.26"} << false << QByteArrayList{};

    // With Koef 0 every run fails at Pp, so the faults count the runs.
    QTest::newRow("each keystroke in Us1 runs, typing into Up does not")
        << QByteArrayList{"Koef=0", "type Us1=1", "type Us1=12", "type Up=2", "type Up=23"}
        << QByteArrayList{"Us1=12", "Up=23", "Ps=0.00", "Pp=0.00"} << false
        << QByteArrayList{"Invalid floating point operation.", "Invalid floating point operation.",
                          "Invalid floating point operation."};

    QTest::newRow("efficiency 0 in the start state")
        << QByteArrayList{"Koef=0.00"}
        << QByteArrayList{"Ps=0.00", "Pp=0.00", "Smin=0.00", "NpoV=0.00"} << false
        << QByteArrayList{"Invalid floating point operation."};

    QTest::newRow("efficiency 0 with one secondary")
        << kOneSecondary + QByteArrayList{"Koef=0"}
        << QByteArrayList{"Koef=0.00", "Ps=24.00",  "Pp=30.00",
                          "Smin=5.48", "NpoV=7.21", "BrNP=1586.2"}
        << false << QByteArrayList{"Floating point division by zero."};

    QTest::newRow("negative current stops at its diameter")
        << kOneSecondary + QByteArrayList{"Is2=-1.0"}
        << QByteArrayList{"Ps=24.00", "BrNS1=95.2", "BrNP=1586.2", "dp=0.26",
                          "ds1=1.0",  "ds2=0.0",    "Lp=191.93",   "Ls1=12.52"}
        << false << QByteArrayList{"Invalid floating point operation."};

    QTest::newRow("frequency 0") << kOneSecondary + QByteArrayList{"Freq=0"}
                                 << QByteArrayList{"Freq=0", "NpoV=7.21", "BrNS1=95.2"} << false
                                 << QByteArrayList{"Floating point division by zero."};

    QTest::newRow("frequency 0 clears core too small before its fault")
        << QByteArrayList{"Us1=12", "Is1=2.0", "A=2.50", "Freq=0", "B=2.50"}
        << QByteArrayList{"Susv=6.25", "NpoV=0.00", "BrNS1=0.0"} << false
        << QByteArrayList{"Floating point division by zero."};

    QTest::newRow("negative frequency leaves stage 2 undone")
        << kOneSecondary + QByteArrayList{"Freq=-50"}
        << QByteArrayList{"NpoV=-7.21", "BrNS1=95.2", "BrNP=1586.2"} << false << QByteArrayList{};

    QTest::newRow("negative voltage fails at the minimum core area")
        << QByteArrayList{"Us1=-12", "Is1=2.0"}
        << QByteArrayList{"Ps=-24.00", "Pp=-30.00", "Smin=0.00"} << false
        << QByteArrayList{"Invalid floating point operation."};

    QTest::newRow("product beyond the extended range")
        << QByteArrayList{"Us1=1E4000", "Is1=1E4000"}
        << QByteArrayList{"Us1=1E4000", "Is1=1E4000", "Ps=0.00"} << false
        << QByteArrayList{"Floating point overflow."};

    QTest::newRow("typed exponent beyond the extended range")
        << QByteArrayList{"type Us1=1E5000"} << QByteArrayList{"Us1=1E5000", "Ps=0.00"} << false
        << QByteArrayList{"'1E5000' is not a valid floating point value."};
}

void TestCalculation::workedExamples() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QByteArrayList, texts);
    QFETCH(bool, coreTooSmall);
    QFETCH(QByteArrayList, faults);

    TDesignState state;
    Apply(state, steps);

    for (const QByteArray& expected : texts) {
        const qsizetype eq = expected.indexOf('=');
        const QByteArray name = expected.left(eq);
        QCOMPARE(QByteArray(name + '=' + state.Text(Named(name)).c_str()), expected);
    }
    QCOMPARE(state.Results().CoreTooSmall, coreTooSmall);
    QByteArrayList reported;
    for (const std::string& fault : state.Faults()) reported << QByteArray(fault.c_str());
    QCOMPARE(reported, faults);
}

void TestCalculation::startTexts() {
    const TDesignState state;
    QByteArrayList texts;
    for (const QuantityInfo& info : kQuantities)
        texts << QByteArray(state.Text(info.quantity).c_str());
    QCOMPARE(texts, (QByteArrayList{"1",    "2.5",  "2.5",  "0.80", "50",   "220", "0",    "0",
                                    "0",    "0",    "0.0",  "0.0",  "0.0",  "0.0", "0.00", "0.00",
                                    "0.00", "0.00", "0.00", "0.00", "0.00", "0.0", "0.0",  "0.0",
                                    "0.0",  "0.0",  "0.00", "0.0",  "0.0",  "0.0", "0.0",  "0.00",
                                    "0.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(state.Results().CoreTooSmall, false);
}

void TestCalculation::nestedRunsEndInSingleRunState_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::newRow("one secondary") << kOneSecondary;
    QTest::newRow("four secondaries, then a new core")
        << QByteArrayList{"Up=230", "Us1=12",  "Is1=1.5", "Us2=24", "Is2=0.5", "Us3=6.3", "Is3=3.0",
                          "Us4=5",  "Is4=0.2", "A=2.80",  "B=3.20", "A=3.10",  "Gp=3.0"};
    QTest::newRow("old turns per volt") << kOneSecondary + QByteArrayList{"Is1=0.0", "A=0.00"};
}

void TestCalculation::nestedRunsEndInSingleRunState() {
    QFETCH(QByteArrayList, steps);
    TDesignState state;
    Apply(state, steps);
    QVERIFY(state.Faults().empty());

    // The end state is a fixed point: one further run without any nesting writes nothing.
    TSilentRecords single(state);
    SnagaSek(single);
    QCOMPARE(single.replaced, 0);
    for (const QuantityInfo& info : kQuantities)
        QCOMPARE(single.Text(info.quantity), state.Text(info.quantity));
}

void TestCalculation::separatorsOfTheLocale() {
    TDesignState state(TNumberFormat{",", "."});
    for (const auto& [name, text] :
         {std::pair{"Us1", "12"}, {"Is1", "2"}, {"A", "2,5"}, {"B", "2,5"}})
        state.Enter(Named(name), text);
    QCOMPARE(state.Text(Quantity::Koef), std::string("0,80"));
    QCOMPARE(state.Text(Quantity::A), std::string("2,50"));
    QCOMPARE(state.Text(Quantity::Lp), std::string("191,93"));
    QCOMPARE(state.Text(Quantity::BrNP), std::string("1586,2"));
    // The thousands separator is dropped when read: "1.5" is 15.
    state.Enter(Quantity::Up, "1.5");
    QCOMPARE(state.Text(Quantity::Up), std::string("15"));
    QCOMPARE(state.Text(Quantity::BrNP), std::string("108,2"));
}

void TestCalculation::recordsIndexedByQuantity() {
    TDesignInputs inputs;
    TDesignResults results;
    QCOMPARE(&inputs[Quantity::Bmax], &inputs.Bmax);
    QCOMPARE(&inputs[Quantity::B], &inputs.B);
    QCOMPARE(&results[Quantity::Ps], &results.Ps);
    QCOMPARE(&results[Quantity::Ls4], &results.Ls4);
    // Every quantity has a text of its own, in the record the table says.
    std::set<const std::string*> texts;
    for (const QuantityInfo& info : kQuantities) {
        const std::string* text = &TextIn(inputs, results, info.quantity);
        QVERIFY(texts.insert(text).second);
        const auto* at = reinterpret_cast<const char*>(text);
        const auto* record = reinterpret_cast<const char*>(&inputs);
        QCOMPARE(at >= record && at < record + sizeof inputs, IsInput(info.quantity));
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, inputs[Quantity::Ps]);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, results[Quantity::B]);
}

QTEST_GUILESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
