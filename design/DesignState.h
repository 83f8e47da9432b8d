#pragma once
// A design held in memory: the two records and the faults reported while it was worked on. It
// implements TDesignRecords, so SnagaSek and Racun1 run on it exactly as on the main window's
// fields; the companion and the tests use it.

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "design/Calculation.h"
#include "design/Records.h"

namespace design {

class TDesignState : public TDesignRecords {
public:
    explicit TDesignState(TNumberFormat format = {});
    // A design whose texts are already in the given format.
    TDesignState(TDesignInputs inputs, TDesignResults results, TNumberFormat format = {});

    // As leaving an entered field in the window: `text` is read (a TCalcFault of kind NotANumber
    // passes to the caller, and nothing changes), written back in the field's format, and then
    // one SnagaSek runs with every nested run its writes start. Its fault is reported.
    void Enter(Quantity input, std::string_view text);
    // One SnagaSek on the current texts, its fault reported.
    void Recalculate();
    // As typing into a field: the text is stored as it is and its change announced, which for the
    // secondaries' voltages and currents and A and B starts a run.
    void Type(Quantity input, std::string_view text);

    const TDesignInputs& Inputs() const { return inputs_; }
    const TDesignResults& Results() const { return results_; }
    // Every reported fault in order, as the error box shows it.
    const std::vector<std::string>& Faults() const { return faults_; }

    const TNumberFormat& Format() const override { return format_; }
    std::string Text(Quantity q) const override;
    long double Value(Quantity q) const override;
    void ReplaceText(Quantity q, const std::string& text) override;
    void SetCoreTooSmall(bool tooSmall) override { results_.CoreTooSmall = tooSmall; }

private:
    void RunReporting(TRun run);
    std::string& Stored(Quantity q);  // to be changed: forgets the value read from it

    TNumberFormat format_;
    TDesignInputs inputs_;
    TDesignResults results_;
    std::vector<std::string> faults_;
    // The value of each text, once read.
    mutable std::array<long double, kQuantityCount> values_{};
    mutable std::bitset<kQuantityCount> valueKnown_;
};

}  // namespace design
