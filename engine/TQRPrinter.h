#pragma once
// The previewed document: the pages of one produced report as display lists, its page count and
// its status. Made by TQuickRep::Preview and filled on the engine's worker thread; read on the
// user-interface thread. Thread-safe.

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "DisplayList.h"

namespace engine {

enum class TDocumentStatus { Ready, Busy, Finished };

class TQRPrinter : public QObject {
    Q_OBJECT
public:
    explicit TQRPrinter(QObject* parent = nullptr);
    // Cancels a production still running into this document and waits for it to stop.
    ~TQRPrinter() override;

    int PageCount() const;
    TDocumentStatus Status() const;
    TPage Page(int pageNumber) const;  // 1-based; an empty page when out of range
    std::vector<TPage> Pages() const;

    // Production side (the engine's worker thread).
    void AddPage(TPage page);  // emits PageFinished(pageNumber)
    void SetStatus(TDocumentStatus status);
    bool CancelRequested() const;
    void RequestCancel();
    // Bracket a producer's work: Begin sets the status busy, End sets it finished. The document
    // is not destroyed between the two.
    void BeginProduction();
    void EndProduction();

    // Replaces every page at once and leaves the document finished (a restored file).
    void ReplacePages(std::vector<TPage> pages);

Q_SIGNALS:
    // Emitted from whichever thread finished the page; receivers connect queued.
    void PageFinished(int pageNumber);
    void ProgressUpdate(int percent);
    void PagesReplaced();

private:
    mutable std::mutex mutex_;
    std::vector<TPage> pages_;
    TDocumentStatus status_ = TDocumentStatus::Ready;
    bool cancel_ = false;
    bool producing_ = false;
    std::condition_variable productionEnded_;
};

}  // namespace engine
