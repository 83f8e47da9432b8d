#include "report/Izv_unit.h"

#include <utility>

TIzvFrm::TIzvFrm(engine::TPreviewWindowMaker makePreviewWindow, std::function<QDateTime()> clock,
                 QWidget* parent)
    : QWidget(parent),
      TIzvReport(std::move(clock), this),
      makePreviewWindow_(std::move(makePreviewWindow)) {
    setObjectName(QStringLiteral("IzvFrm"));
    QR1.OnPreview = [this](engine::TQRPrinter* document) { QR1Preview(document); };
}

TIzvFrm::~TIzvFrm() = default;

void TIzvFrm::QR1Preview(engine::TQRPrinter* document) {
    frmPrv = engine::OpenPreviewWindow(makePreviewWindow_, QR1, document, previewWindows_);
}
