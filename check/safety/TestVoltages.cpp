#include "check/safety/TestVoltages.h"

#include <algorithm>

namespace check {

namespace {

// Its row: Tables.cpp holds that every test has one for every protection class.
const TTestVoltage& TestOf(std::string_view insulation, std::string_view protectionClass) {
    const std::span<const TTestVoltage> tests = TestVoltages();
    return *std::find_if(tests.begin(), tests.end(), [&](const TTestVoltage& t) {
        return t.insulation == insulation && t.protectionClass == protectionClass;
    });
}

}  // namespace

void SetTestVoltages(TSafetyCheck& safety, TProtectionClass protectionClass) {
    const std::string_view code = ProtectionClassCode(protectionClass);
    const TTestVoltage& secondaries = TestOf("primary-secondaries", code);
    const TTestVoltage& core = TestOf("primary-core", code);
    safety.protectionClass = std::string(code);
    safety.testVoltagePrimarySecondaryV = secondaries.volts;
    safety.testVoltagePrimaryCoreV = core.volts;
    safety.testPrimarySecondaryS = secondaries.seconds;
    safety.testPrimaryCoreS = core.seconds;
}

}  // namespace check
