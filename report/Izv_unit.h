#pragma once
// The report form: never shown, it carries the calculation report QR1 with its bands and items,
// laid out as the one-page A4 report (TIzvReport). The print button's handler fills it (FillReport)
// and asks QR1 for a preview; QR1Preview then opens a new preview window on the produced document,
// made by the maker the program hands the form (the report itself knows no window).

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "engine/PreviewWindow.h"
#include "report/IzvReport.h"

namespace engine {
class TQRPrinter;
}

class TIzvFrm : public QWidget, public TIzvReport {
    Q_OBJECT
public:
    // `makePreviewWindow` makes the window of each preview request (none where the report is
    // never previewed, as in the companion); `clock` gives the date and time printed on the report.
    TIzvFrm(engine::TPreviewWindowMaker makePreviewWindow, std::function<QDateTime()> clock,
            QWidget* parent = nullptr);
    ~TIzvFrm() override;

    // The newest preview window (at start the one made by the program's start-up).
    engine::TPreviewWindow* frmPrv = nullptr;

    // OnPreview of QR1: a new preview window on `document`, shown without being modal. The
    // window owns the document and lets it go when it is closed; the window itself stays.
    void QR1Preview(engine::TQRPrinter* document);

private:
    engine::TPreviewWindowMaker makePreviewWindow_;
    // Every window a request made.
    std::vector<std::unique_ptr<engine::TPreviewWindow>> previewWindows_;
};
