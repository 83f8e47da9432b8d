// The winding sheet's preview windows, apart from its layout so that a program that only produces
// the sheet (the companion) links no window.
#include <utility>

#include "check_window/WindingSheet.h"

TWindingSheet::TWindingSheet(engine::TPreviewWindowMaker makePreviewWindow,
                             std::function<QDateTime()> clock, QObject* parent)
    : QObject(parent),
      TWindingSheetReport(std::move(clock), this),
      makePreviewWindow_(std::move(makePreviewWindow)) {
    Report.OnPreview = [this](engine::TQRPrinter* document) {
        engine::OpenPreviewWindow(makePreviewWindow_, Report, document, windows_);
    };
}

TWindingSheet::~TWindingSheet() = default;

void TWindingSheet::Preview(const check::TDesignTexts& design, const check::TCheck& check,
                            const check::TAssumptions& assumptions) {
    if (Report.IsProducing()) return;
    Fill(design, check, assumptions);
    Report.Preview();
}
