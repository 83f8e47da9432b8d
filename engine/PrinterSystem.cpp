#include "PrinterSystem.h"

#include <QEventLoop>
#include <QFile>
#include <QPrinter>
#include <QTimer>

#include <cups/cups.h>
#include <dlfcn.h>

#include <mutex>
#include <thread>
#include <utility>

namespace engine {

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

// The few calls of libcups the submission makes. The library is loaded when the first job is
// submitted, not with the program: it brings some twenty libraries of its own (TLS, Kerberos,
// service discovery), whose loading would cost every start-up a few milliseconds. By then Qt's
// printer support has loaded it anyway.
struct TCups {
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsPrintFile) printFile = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    QString fault;  // why it could not be loaded; empty: loaded
};

template <typename F>
void Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
}

const TCups& Cups() {
    static const TCups cups = [] {
        TCups loaded;
        void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library) {
            Resolve(library, "cupsAddOption", loaded.addOption);
            Resolve(library, "cupsPrintFile", loaded.printFile);
            Resolve(library, "cupsLastErrorString", loaded.lastErrorString);
            Resolve(library, "cupsFreeOptions", loaded.freeOptions);
        }
        if (!library || !loaded.addOption || !loaded.printFile || !loaded.lastErrorString ||
            !loaded.freeOptions) {
            const char* error = ::dlerror();
            loaded.fault = QString::fromLocal8Bit(error ? error : "libcups.so.2 is not usable");
        }
        return loaded;
    }();
    return cups;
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
    const TCups& cups = Cups();
    if (!cups.fault.isEmpty()) {
        QFile::remove(file);
        return cups.fault;
    }

    const std::optional<std::optional<QString>> answer =
        AskPrinterSystem<std::optional<QString>>([=]() -> std::optional<QString> {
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
