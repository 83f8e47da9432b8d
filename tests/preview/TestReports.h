#pragma once
// Reports for the preview-window tests: `pages` detail and child bands, each too tall to share a
// page, each with the caption "Strana <n>".

#include "engine/TQRBand.h"
#include "engine/TQuickRep.h"

namespace testreports {

inline void AddPages(engine::TQuickRep& report, int pages) {
    const auto caption = [](int n) {
        return engine::TQRLabel{20, 10, QStringLiteral("Strana %1").arg(n),
                                engine::TFontSpec{QStringLiteral("Verdana"), 14, true}};
    };
    engine::TQRBand* band = &report.AddBand(engine::TBandType::rbDetail, 200);
    band->Add(caption(1));
    for (int n = 2; n <= pages; ++n) {
        band = &report.AddChildBand(*band, 200);
        band->Add(caption(n));
    }
}

}  // namespace testreports
