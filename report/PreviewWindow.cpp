#include "report/PreviewWindow.h"

#include <QEvent>
#include <QPointer>

#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "preview/frmPrv_unit.h"

namespace {

// Frees a preview window's document once the window is hidden with the document detached
// (closing detaches it): the pages go, the window stays.
class TDocumentRelease : public QObject {
public:
    TDocumentRelease(TfrmPrv& window, engine::TQRPrinter& document)
        : QObject(&window), window_(window), document_(&document) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && document_ &&
            window_.QRPreview1->Document() != document_) {
            document_->deleteLater();
        }
        return false;
    }

private:
    TfrmPrv& window_;
    QPointer<engine::TQRPrinter> document_;
};

}  // namespace

TfrmPrv* OpenPreviewWindow(TFeedback& feedback, engine::TQuickRep& report,
                           engine::TQRPrinter* document,
                           std::vector<std::unique_ptr<TfrmPrv>>& windows) {
    TfrmPrv* window = windows.emplace_back(std::make_unique<TfrmPrv>(feedback)).get();
    window->Report = &report;
    document->setParent(window);
    window->QRPreview1->SetDocument(document);
    new TDocumentRelease(*window, *document);
    window->show();
    return window;
}
