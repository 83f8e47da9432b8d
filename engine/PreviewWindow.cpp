#include "engine/PreviewWindow.h"

#include <QEvent>
#include <QPointer>

#include "engine/TQRPrinter.h"

namespace engine {
namespace {

// Frees a preview window's document once the window is hidden with the document detached
// (closing detaches it): the pages go, the window stays.
class TDocumentRelease : public QObject {
public:
    TDocumentRelease(TPreviewWindow& window, TQRPrinter& document)
        : QObject(&window), window_(window), document_(&document) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && document_ && window_.Document() != document_) {
            document_->deleteLater();
        }
        return false;
    }

private:
    TPreviewWindow& window_;
    QPointer<TQRPrinter> document_;
};

}  // namespace

TPreviewWindow* OpenPreviewWindow(const TPreviewWindowMaker& make, TQuickRep& report,
                                  TQRPrinter* document,
                                  std::vector<std::unique_ptr<TPreviewWindow>>& windows) {
    TPreviewWindow* window = windows.emplace_back(make()).get();
    window->Report = &report;
    document->setParent(window);
    window->SetDocument(document);
    new TDocumentRelease(*window, *document);
    window->show();
    return window;
}

}  // namespace engine
