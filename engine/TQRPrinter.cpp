#include "TQRPrinter.h"

namespace engine {

TQRPrinter::TQRPrinter(QObject* parent) : QObject(parent) {}

TQRPrinter::~TQRPrinter() {
    std::unique_lock lock(mutex_);
    cancel_ = true;
    productionEnded_.wait(lock, [this] { return !producing_; });
}

int TQRPrinter::PageCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pages_.size());
}

TDocumentStatus TQRPrinter::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

TPage TQRPrinter::Page(int pageNumber) const {
    std::lock_guard lock(mutex_);
    if (pageNumber < 1 || pageNumber > static_cast<int>(pages_.size())) return {};
    return pages_[static_cast<std::size_t>(pageNumber - 1)];
}

std::vector<TPage> TQRPrinter::Pages() const {
    std::lock_guard lock(mutex_);
    return pages_;
}

void TQRPrinter::AddPage(TPage page) {
    int pageNumber = 0;
    {
        std::lock_guard lock(mutex_);
        // A cancelled production (detached, or replaced by a restored file) adds nothing more.
        if (cancel_) return;
        pages_.push_back(std::move(page));
        pageNumber = static_cast<int>(pages_.size());
    }
    Q_EMIT PageFinished(pageNumber);
}

void TQRPrinter::SetStatus(TDocumentStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

bool TQRPrinter::CancelRequested() const {
    std::lock_guard lock(mutex_);
    return cancel_;
}

void TQRPrinter::RequestCancel() {
    std::lock_guard lock(mutex_);
    cancel_ = true;
}

void TQRPrinter::BeginProduction() {
    std::lock_guard lock(mutex_);
    producing_ = true;
    status_ = TDocumentStatus::Busy;
}

void TQRPrinter::EndProduction() {
    std::lock_guard lock(mutex_);
    producing_ = false;
    status_ = TDocumentStatus::Finished;
    // Notified under the lock: a destructor waiting for this may run as soon as it is released.
    productionEnded_.notify_all();
}

void TQRPrinter::ReplacePages(std::vector<TPage> pages) {
    {
        std::lock_guard lock(mutex_);
        cancel_ = true;  // a production still running must not append to the restored pages
        pages_ = std::move(pages);
        status_ = TDocumentStatus::Finished;
    }
    Q_EMIT PagesReplaced();
}

}  // namespace engine

// Its meta-object here rather than with the page view's widgets, so that a program linking the
// report alone does not need Qt Widgets.
#include "moc_TQRPrinter.cpp"
