#pragma once
// The desktop's printer system (CUPS) as the report uses it. Every question to it runs on a thread
// of its own while the user-interface thread waits for the answer at most kPrinterSystemWait,
// dispatching its events meanwhile (repaints, keys, the other windows go on): a print server that
// accepts connections and never answers would otherwise freeze the program for two minutes. Each
// question first makes sure the server answers at all (PrintServerProbe.h), so a silent one is
// given up by the question's own thread, connection closed, before the wait ends. A question not
// answered in time all the same (a server that fell silent in the middle of it) is given up: its
// thread ends by itself once the server answers or libcups stops waiting, and its answer is
// dropped.

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace engine {

inline constexpr std::chrono::milliseconds kPrinterSystemWait{3000};

namespace detail {
// Runs `question` on a new thread; true when it ended within kPrinterSystemWait.
bool RunBounded(std::function<void()> question);
}  // namespace detail

// The answer to `question`, or nothing when the printer system gave none in time.
template <typename T>
std::optional<T> AskPrinterSystem(std::function<T()> question) {
    // Shared with the question's thread: one given up may still write its answer.
    auto answer = std::make_shared<std::optional<T>>();
    if (!detail::RunBounded([answer, question = std::move(question)] { *answer = question(); }))
        return std::nullopt;
    return std::move(*answer);
}

// Hands the finished print file `file` over as a job on `printer` (a printer of the system,
// already set up for the job), with the options Qt's own print engine sends: the paper, the
// sides, the orientation and the document name; the file is removed afterwards. Returns the
// printer system's reason when it refused the job, or that the server gave no answer (the job is
// then not sent); nothing when it took it, and also when it did not finish in time: the job is
// then left to the printer system.
std::optional<QString> SubmitPrintFile(const QPrinter& printer, const QString& file);

}  // namespace engine
