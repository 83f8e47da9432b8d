#include "cli/report/CheckSheet.h"

#include "check_window/CheckTexts.h"
#include "check_window/WindingSheet.h"
#include "design/Faults.h"

namespace cli {

std::variant<std::vector<engine::TPage>, std::string> CheckSheetPages(
    const design::TDesignState& design, const check::TAssumptions& assumptions,
    const check::TLoads& loads, const QDateTime& printedAt) {
    TWindingSheetReport sheet([printedAt] { return printedAt; });
    const check::TDesignTexts texts =
        check_window::DesignTextsOf(design, design.Results().CoreTooSmall);
    try {
        sheet.Fill(texts, check::CheckDesign(texts, assumptions, loads), assumptions);
    } catch (const design::TCalcFault& fault) {
        return design::ErrorBoxText(fault.Message());
    }
    return sheet.Report.ProducePages();
}

}  // namespace cli
