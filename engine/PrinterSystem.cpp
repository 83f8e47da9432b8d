#include "PrinterSystem.h"

#include <QEventLoop>
#include <QFile>
#include <QPrinter>
#include <QTimer>

#include <mutex>
#include <thread>
#include <utility>

#include "engine/CupsLibrary.h"
#include "engine/PrintServerProbe.h"

namespace engine {

// The server is given up on by the question's own thread before the window gives up waiting.
static_assert(kPrintServerAnswerLimit < kPrinterSystemWait);

namespace detail {

bool RunBounded(std::function<void()> question) {
    struct TState {
        std::mutex mutex;
        bool answered = false;
        QEventLoop* waiting = nullptr;  // none once the caller stopped waiting
    };
    auto state = std::make_shared<TState>();
    QEventLoop loop;
    state->waiting = &loop;
    // Detached: a question to a silent server may outlive the caller's wait, even the program's
    // event loop; nothing of the caller's is left for it to touch.
    std::thread([state, question = std::move(question)] {
        question();
        std::lock_guard lock(state->mutex);
        state->answered = true;
        if (state->waiting)
            QMetaObject::invokeMethod(state->waiting, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();
    QTimer::singleShot(kPrinterSystemWait, &loop, &QEventLoop::quit);
    loop.exec();
    std::lock_guard lock(state->mutex);
    state->waiting = nullptr;
    return state->answered;
}

}  // namespace detail

namespace {

const char* SidesOption(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
    switch (duplex) {
        case QPrinter::DuplexNone:
            break;
        case QPrinter::DuplexAuto:
            return orientation == QPageLayout::Portrait ? "two-sided-long-edge"
                                                        : "two-sided-short-edge";
        case QPrinter::DuplexLongSide:
            return "two-sided-long-edge";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
    }
    return "one-sided";
}

}  // namespace

std::optional<QString> SubmitPrintFile(const QPrinter& printer, const QString& file) {
    // Read here, on the user-interface thread; the job is sent from the question's thread. The
    // queue's name goes without the instance after "/", which only selects saved options.
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    const QByteArray title = printer.docName().toLocal8Bit();
    const QByteArray path = QFile::encodeName(file);
    const QByteArray media = printer.pageLayout().pageSize().key().toLocal8Bit();
    const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
    const QByteArray sides = SidesOption(printer.duplex(), orientation);
    const bool landscape = orientation == QPageLayout::Landscape;
    const TCupsLibrary& cups = CupsLibrary();
    if (!cups.fault.isEmpty()) {
        QFile::remove(file);
        return cups.fault;
    }

    const std::optional<std::optional<QString>> answer =
        AskPrinterSystem<std::optional<QString>>([=]() -> std::optional<QString> {
            if (PrintServerSilent()) {
                QFile::remove(QFile::decodeName(path));
                return QStringLiteral("it gave no answer within %1 s")
                    .arg(std::chrono::duration<double>(kPrintServerAnswerLimit).count());
            }
            cups_option_t* options = nullptr;
            int count = cups.addOption("media", media.constData(), 0, &options);
            count = cups.addOption("sides", sides.constData(), count, &options);
            if (landscape) count = cups.addOption("landscape", "", count, &options);
            const int job = cups.printFile(queue.constData(), path.constData(), title.constData(),
                                           count, options);
            std::optional<QString> refusal;
            if (job == 0) refusal = QString::fromUtf8(cups.lastErrorString());
            cups.freeOptions(count, options);
            QFile::remove(QFile::decodeName(path));
            return refusal;
        });
    return answer ? *answer : std::nullopt;
}

}  // namespace engine
