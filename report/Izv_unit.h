#pragma once
// The report form: never shown, it carries the calculation report QR1 with its bands and items,
// laid out as the one-page A4 report. The print button's handler fills it (FillReport) and asks
// QR1 for a preview; QR1Preview then opens a new preview window on the produced document, made by
// the maker the program hands the form (the report itself knows no window).

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "engine/PreviewWindow.h"
#include "engine/TQuickRep.h"

namespace engine {
class TQRPrinter;
}

class TIzvFrm : public QWidget {
    Q_OBJECT
public:
    // `makePreviewWindow` makes the window of each preview request (none where the report is
    // never previewed, as in the companion); `clock` gives the date and time printed on the report.
    TIzvFrm(engine::TPreviewWindowMaker makePreviewWindow, std::function<QDateTime()> clock,
            QWidget* parent = nullptr);
    ~TIzvFrm() override;

    engine::TQuickRep QR1;

    engine::TQRBand* TitleBand1 = nullptr;
    engine::TQRBand* QRBand5 = nullptr;  // "Primar"
    engine::TQRBand* ChildBand1 = nullptr;
    engine::TQRBand* ChildBand2 = nullptr;
    engine::TQRBand* ChildBand3 = nullptr;
    engine::TQRBand* ChildBand4 = nullptr;
    engine::TQRBand* PageFooterBand1 = nullptr;

    // The values, each tied to its cell.
    engine::TAQRLabel *LBmax = nullptr, *LGp = nullptr, *LGs = nullptr, *LKoef = nullptr,
                      *LFreq = nullptr, *LSfe = nullptr;
    engine::TAQRLabel *LPp = nullptr, *LUp = nullptr, *LIp = nullptr, *LNp = nullptr,
                      *LDp = nullptr, *LLp = nullptr;
    engine::TAQRLabel *LPs1 = nullptr, *LUs1 = nullptr, *LIs1 = nullptr, *LNs1 = nullptr,
                      *LDs1 = nullptr, *LLs1 = nullptr;
    engine::TAQRLabel *LPs2 = nullptr, *LUs2 = nullptr, *LIs2 = nullptr, *LNs2 = nullptr,
                      *LDs2 = nullptr, *LLs2 = nullptr;
    engine::TAQRLabel *LPs3 = nullptr, *LUs3 = nullptr, *LIs3 = nullptr, *LNs3 = nullptr,
                      *LDs3 = nullptr, *LLs3 = nullptr;
    engine::TAQRLabel *LPS4 = nullptr, *LUs4 = nullptr, *LIs4 = nullptr, *LNs4 = nullptr,
                      *LDs4 = nullptr, *LLs4 = nullptr;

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
