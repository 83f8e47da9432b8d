#pragma once
// The page view: draws one page of the attached document at a zoom factor on a white sheet with
// outline and shadow, centred or scrolled. Page notifications of the document reach it queued on
// the user-interface thread, also for pages finished before the document was attached.

#include <QAbstractScrollArea>
#include <QPointer>

namespace engine {

class TQRPrinter;

class TQRPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQRPreview(QWidget* parent = nullptr);

    int PageNumber() const;
    void SetPageNumber(int page);  // ignored below 1, above the page count, or without document
    int Zoom() const;
    void SetZoom(int percent);     // 2 to 2000, else ignored
    // Draws the current page afresh from the document and scrolls to the top-left corner.
    void RedrawPage();

    TQRPrinter* Document() const;
    // Attaching shows page 1 as soon as it exists; nullptr detaches (a running production is
    // cancelled).
    void SetDocument(TQRPrinter* document);

    int VertScrollPosition() const;
    void SetVertScrollPosition(int position);  // clamped to the scrollable range

Q_SIGNALS:
    void OnPageAvailable(int pageNumber);
    void OnProgressUpdate(int percent);
    void OnMouseWheelDown(Qt::KeyboardModifiers modifiers, QPoint position);
    void OnMouseWheelUp(Qt::KeyboardModifiers modifiers, QPoint position);
};

}  // namespace engine
