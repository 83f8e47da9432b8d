#include "TQuickRep.h"

#include <utility>

#include "ReportProducer.h"
#include "TQRPrinter.h"

namespace engine {
namespace {

TBandLayout LayoutOf(const TQRBand& band) {
    return {
        band.Height, band.TopFrame, band.ForceNewPage, {band.Items().begin(), band.Items().end()}};
}

}  // namespace

TQuickRep::TQuickRep(QObject* parent) : QObject(parent) {}

TQuickRep::~TQuickRep() = default;

TQRBand& TQuickRep::AddBand(TBandType type, double height) {
    return bands_.emplace_back(type, height);
}

TQRBand& TQuickRep::AddChildBand(TQRBand& parentBand, double height) {
    return bands_.emplace_back(TBandType::rbChild, height, &parentBand);
}

void TQuickRep::ClearBands() {
    bands_.clear();
}

TReportLayout TQuickRep::Snapshot() const {
    TReportLayout layout;
    layout.sheetMm = Orientation == QPageLayout::Portrait ? PaperMm : PaperMm.transposed();
    layout.orientation = Orientation;
    layout.marginsMm = MarginsMm;
    layout.clock = Clock;
    layout.locale = Locale;
    // Each band is followed by the chain of its child bands; a disabled band is left out but its
    // children are still considered.
    const auto addWithChildren = [this, &layout](const TQRBand& band, auto& self) -> void {
        if (band.Enabled) layout.bodyBands.push_back(LayoutOf(band));
        for (const TQRBand& child : bands_) {
            if (child.BandType == TBandType::rbChild && child.ParentBand == &band) {
                self(child, self);
            }
        }
    };
    for (const TQRBand& band : bands_) {
        switch (band.BandType) {
            case TBandType::rbTitle:
                if (band.Enabled) layout.titleBands.push_back(LayoutOf(band));
                break;
            case TBandType::rbDetail:
                // No data source: the detail band is printed exactly once.
                addWithChildren(band, addWithChildren);
                break;
            case TBandType::rbPageFooter:
                if (band.Enabled) layout.footerBands.push_back(LayoutOf(band));
                break;
            case TBandType::rbChild:
                break;
        }
    }
    return layout;
}

void TQuickRep::Preview() {
    if (producing_) return;

    auto* document = new TQRPrinter(this);
    current_ = document;
    document->BeginProduction();
    producing_ = true;
    // The layout is copied here, on the user-interface thread: filling the report again while the
    // worker runs cannot change what it produces.
    producer_.Start([this, document, layout = Snapshot()] {
        ProduceReport(
            layout, [document](TPage page) { document->AddPage(std::move(page)); },
            [document] { return document->CancelRequested(); });
        document->EndProduction();  // the document may be destroyed from here on
        producing_ = false;
    });
    if (OnPreview) OnPreview(document);
}

bool TQuickRep::IsProducing() const {
    return producing_;
}

TQRPrinter* TQuickRep::CurrentDocument() const {
    return current_;
}

std::vector<TPage> TQuickRep::ProducePages() const {
    std::vector<TPage> pages;
    ProduceReport(Snapshot(), [&pages](TPage page) { pages.push_back(std::move(page)); });
    return pages;
}

}  // namespace engine

// Its meta-object here rather than with the page view's widgets, so that a program linking the
// report alone does not need Qt Widgets.
#include "moc_TQuickRep.cpp"
