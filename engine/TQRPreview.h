#pragma once
// The page view: draws one page of the attached document at a zoom factor on a white sheet with
// outline and shadow, centred or scrolled. Page notifications of the document reach it queued on
// the user-interface thread, also for pages finished before the document was attached.

#include <QAbstractScrollArea>
#include <QPointer>

#include "DisplayList.h"
#include "PagePainter.h"

namespace engine {

class TQRPrinter;

class TQRPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQRPreview(QWidget* parent = nullptr);

    int PageNumber() const;
    void SetPageNumber(int page);  // ignored below 1, above the page count, or without document
    int Zoom() const;
    // 2 to 2000, else ignored; the zoom in force only scrolls back to the top-left corner.
    void SetZoom(int percent);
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
    // One call per 120 units of wheel rotation over the view while it has the focus; `position`
    // is in the view's coordinates.
    void OnMouseWheelDown(Qt::KeyboardModifiers modifiers, QPoint position);
    void OnMouseWheelUp(Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The view looks the same with and without the focus: its coming and going (the window's
    // activation brings it) repaints nothing.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The pixels already drawn move; only the strip that comes into view is painted.
    void scrollContentsBy(int dx, int dy) override;

private:
    // Announces, in page order and once each, every page the document holds beyond those
    // already announced; the payload of a notification is not needed for that.
    void AnnounceFinishedPages();
    void AfterPagesReplaced();
    void ShowCurrentPage();
    void FitZoomToWidth();
    QSize PageSizePx() const;  // the shown page at the current zoom, without the sheet's edges
    void UpdateScrollRanges();

    QPointer<TQRPrinter> document_;
    QList<QMetaObject::Connection> connections_;
    int pageNumber_ = 1;
    int zoom_ = 100;
    bool pageDrawn_ = false;
    TPagePainter page_;  // the shown page's display list, with its shaped text (no bitmap)
    int announced_ = 0;
    int wheelRotation_ = 0;  // rotation not yet given out as whole notches
};

}  // namespace engine
