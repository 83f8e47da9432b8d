#include "engine/TQRPreview.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "engine/PagePainter.h"
#include "engine/TQRPrinter.h"

namespace engine {
namespace {

constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 2000;
constexpr int kSheetExtra = 4;  // outline on both sides and the shadow on one
constexpr int kWheelNotch = 120;

// Paper length in millimetres to screen pixels, through whole tenths of a millimetre.
int NaturalPixels(double mm, int dpi) {
    return qRound(qRound(mm * 10.0) * static_cast<double>(dpi) / 254.0);
}

}  // namespace

TQRPreview::TQRPreview(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
    viewport()->setAutoFillBackground(false);
    // Every pixel of the view is painted by paintEvent: nothing is filled beneath it, and
    // scrolling may move what is already drawn.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll bars' holders fill their own background, in the window's colour: a scroll bar
    // repainted (its range, the window's activation) then repaints its holder beneath it and not
    // the frame and the window.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->parentWidget()->setAutoFillBackground(true);
}

int TQRPreview::PageNumber() const {
    return pageNumber_;
}

void TQRPreview::SetPageNumber(int page) {
    if (!document_ || page < 1 || page > document_->PageCount()) return;
    if (page == pageNumber_ && pageDrawn_) return;
    pageNumber_ = page;
    ShowCurrentPage();
}

int TQRPreview::Zoom() const {
    return zoom_;
}

void TQRPreview::SetZoom(int percent) {
    if (percent < kMinZoom || percent > kMaxZoom) return;
    const bool changed = percent != zoom_;
    zoom_ = percent;
    if (changed) UpdateScrollRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (changed) viewport()->update();
}

void TQRPreview::RedrawPage() {
    if (!document_ || pageNumber_ < 1 || pageNumber_ > document_->PageCount()) {
        pageDrawn_ = false;
        page_ = TPagePainter{};
        UpdateScrollRanges();
        viewport()->update();
        return;
    }
    ShowCurrentPage();
}

TQRPrinter* TQRPreview::Document() const {
    return document_;
}

void TQRPreview::SetDocument(TQRPrinter* document) {
    if (document == document_) return;
    for (const QMetaObject::Connection& c : std::as_const(connections_)) disconnect(c);
    connections_.clear();
    if (document_ && document_->Status() != TDocumentStatus::Finished) document_->RequestCancel();

    document_ = document;
    pageNumber_ = 1;
    pageDrawn_ = false;
    page_ = TPagePainter{};
    announced_ = 0;
    UpdateScrollRanges();
    viewport()->update();
    if (!document_) return;

    connections_ << connect(document_, &TQRPrinter::PageFinished, this,
                            &TQRPreview::AnnounceFinishedPages, Qt::QueuedConnection)
                 << connect(document_, &TQRPrinter::ProgressUpdate, this,
                            &TQRPreview::OnProgressUpdate, Qt::QueuedConnection)
                 << connect(document_, &TQRPrinter::PagesReplaced, this,
                            &TQRPreview::AfterPagesReplaced);
    // Pages finished before the attachment are announced from the event loop as well, like
    // those still to come; the announcement reads the count itself, so none is told twice.
    QMetaObject::invokeMethod(this, &TQRPreview::AnnounceFinishedPages, Qt::QueuedConnection);
}

int TQRPreview::VertScrollPosition() const {
    return verticalScrollBar()->value();
}

void TQRPreview::SetVertScrollPosition(int position) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void TQRPreview::AnnounceFinishedPages() {
    // A receiver may dispatch events and so come back here; the counter is advanced before
    // each announcement, so the nested call goes on with the next page.
    while (document_ && announced_ < document_->PageCount()) {
        const int page = ++announced_;
        if (page == pageNumber_ && !pageDrawn_) {
            FitZoomToWidth();
            ShowCurrentPage();
        }
        Q_EMIT OnPageAvailable(page);
    }
}

void TQRPreview::AfterPagesReplaced() {
    // A restored document is shown by its restorer (page number, then RedrawPage); its pages
    // raise no arrival of their own.
    announced_ = document_ ? document_->PageCount() : 0;
}

void TQRPreview::ShowCurrentPage() {
    page_ = TPagePainter(document_->Page(pageNumber_));
    pageDrawn_ = true;
    UpdateScrollRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TQRPreview::FitZoomToWidth() {
    const TPage page = document_->Page(pageNumber_);
    const int natural = NaturalPixels(page.paperMm.width(), logicalDpiX());
    if (natural <= 0) return;
    zoom_ = std::clamp(qRound(0.9 * width() * 100.0 / natural), kMinZoom, kMaxZoom);
}

QSize TQRPreview::PageSizePx() const {
    if (!pageDrawn_) return {};
    const QSizeF paperMm = page_.Page().paperMm;
    return QSize(qRound(NaturalPixels(paperMm.width(), logicalDpiX()) * zoom_ / 100.0),
                 qRound(NaturalPixels(paperMm.height(), logicalDpiY()) * zoom_ / 100.0));
}

void TQRPreview::UpdateScrollRanges() {
    const QSize page = PageSizePx();
    const QSize view = viewport()->size();
    const int sheetWidth = pageDrawn_ ? page.width() + kSheetExtra : 0;
    const int sheetHeight = pageDrawn_ ? page.height() + kSheetExtra : 0;
    horizontalScrollBar()->setRange(0, std::max(0, sheetWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, sheetHeight - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void TQRPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void TQRPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QColor background = palette().color(QPalette::Mid);
    if (!pageDrawn_) {
        painter.fillRect(event->rect(), background);
        return;
    }

    const QSize page = PageSizePx();
    const QSize view = viewport()->size();
    const int sheetWidth = page.width() + kSheetExtra;
    const int sheetHeight = page.height() + kSheetExtra;
    const int left = sheetWidth < view.width() ? (view.width() - sheetWidth) / 2
                                               : -horizontalScrollBar()->value();
    const int top = sheetHeight < view.height() ? (view.height() - sheetHeight) / 2
                                                : -verticalScrollBar()->value();

    // Each pixel is filled once: the background around the sheet, the outline, the two-pixel
    // shadow along the right and bottom edges, the paper.
    const QRect outline(left, top, page.width() + 2, page.height() + 2);
    const QRect rightShadow(left + page.width() + 2, top + 2, 2, page.height() + 2);
    const QRect bottomShadow(left + 2, top + page.height() + 2, page.width() + 2, 2);
    const QRect paper = outline.adjusted(1, 1, -1, -1);
    for (const QRect& part : event->region() - (QRegion(outline) | rightShadow | bottomShadow))
        painter.fillRect(part, background);
    const QRegion black = (QRegion(outline) - paper) | rightShadow | bottomShadow;
    for (const QRect& part : black & event->region()) painter.fillRect(part, Qt::black);
    const QRect shown = paper.intersected(event->rect());
    if (shown.isEmpty()) return;
    painter.fillRect(shown, Qt::white);
    painter.setClipRect(shown);
    page_.Paint(painter, QRectF(paper));
}

void TQRPreview::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
}

void TQRPreview::focusInEvent(QFocusEvent* event) {
    event->accept();
}

void TQRPreview::focusOutEvent(QFocusEvent* event) {
    event->accept();
}

void TQRPreview::wheelEvent(QWheelEvent* event) {
    // The wheel belongs to the focused control: with the focus in an edit box the page stays.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    wheelRotation_ += event->angleDelta().y();
    const QPoint position = event->position().toPoint();
    while (wheelRotation_ >= kWheelNotch) {
        wheelRotation_ -= kWheelNotch;
        Q_EMIT OnMouseWheelUp(event->modifiers(), position);
    }
    while (wheelRotation_ <= -kWheelNotch) {
        wheelRotation_ += kWheelNotch;
        Q_EMIT OnMouseWheelDown(event->modifiers(), position);
    }
    event->accept();
}

}  // namespace engine
