#pragma once
// How a report's preview request becomes a window: a new preview window for every request, shown
// without being modal, owning the document and letting it go when it is closed. Used by the
// calculation report (TIzvFrm::QR1Preview) and the winding sheet.

#include <memory>
#include <vector>

class TFeedback;
class TfrmPrv;

namespace engine {
class TQRPrinter;
class TQuickRep;
}  // namespace engine

// Makes the window, keeps it in `windows` (it stays there when closed: only hidden), attaches
// `document` of `report` and shows it.
TfrmPrv* OpenPreviewWindow(TFeedback& feedback, engine::TQuickRep& report,
                           engine::TQRPrinter* document,
                           std::vector<std::unique_ptr<TfrmPrv>>& windows);
