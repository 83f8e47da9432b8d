// trafo-calc: runs a transformer design from the shell (see --help). Qt Core only: the report's
// outputs are in a module loaded when one is asked for (cli/ReportModule.h).

#include <QDateTime>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "cli/Companion.h"
#include "cli/FileName.h"
#include "widgets/SystemNumberFormat.h"

namespace {

// A closed standard stream is given a stand-in at once, so that no file this program opens takes
// its number (and the results written into a PDF): for standard output and error one that
// refuses every write, so that writing the results there fails as it would have.
void HoldStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held =
            fd == 0 ? ::open("/dev/null", O_RDONLY) : ::open("/", O_RDONLY | O_DIRECTORY);
        if (held != fd && held >= 0) ::close(held);
    }
}

// Writes all of `text` to standard output; the system's reason when it cannot.
std::optional<std::string> WriteStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::array<char, 256> buffer{};
            return ::strerror_r(n < 0 ? errno : EIO, buffer.data(), buffer.size());
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// SOURCE_DATE_EPOCH (seconds since 1970, UTC) fixes the date and time printed on the report (PDF
// and saved-report file), so that a build can reproduce it; otherwise it is the current one.
QDateTime PrintedAt() {
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty()) return QDateTime::currentDateTime();
    bool ok = false;
    const qint64 seconds = epoch.toLongLong(&ok);
    const QDateTime moment = ok ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) : QDateTime();
    if (!moment.isValid())
        throw cli::TUsageError("SOURCE_DATE_EPOCH '" + cli::ShownArgument(epoch.toStdString()) +
                               "' is not a whole number of seconds within the calendar");
    return moment;
}

std::optional<QString> FileArgument(const char* option, const std::optional<std::string>& file) {
    if (!file) return std::nullopt;
    std::optional<QString> name = cli::DecodedFileName(*file);
    if (!name)
        throw cli::TUsageError(std::string(option) + ": the file name '" +
                               cli::ShownArgument(*file) +
                               "' is not valid in the system's encoding");
    return name;
}

// The report module beside the program (TRAFO_REPORT_MODULE is its path relative to the folder of
// trafo-calc, in the build tree as installed).
const cli::TReportModule& LoadReportModule() {
    std::array<char, 4096> self{};
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string path = length > 0 ? std::string(self.data(), std::size_t(length)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + TRAFO_REPORT_MODULE;
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<const cli::TReportModule* (*)()>(
                                    ::dlsym(module, "trafo_calc_report_module"))
                              : nullptr;
    if (!entry) throw std::runtime_error(::dlerror());
    return *entry();
}

}  // namespace

int main(int argc, char** argv) {
    HoldStandardStreams();
    // A reader that went away is reported as any other failed write, not by dying silently.
    std::signal(SIGPIPE, SIG_IGN);
    const design::TNumberFormat format = SystemNumberFormat();
    std::ostringstream out;
    int status = 0;
    try {
        const cli::TOptions options =
            cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        cli::TReportRequest request{FileArgument("--pdf", options.pdf),
                                    FileArgument("--qrp", options.qrp),
                                    FileArgument("--open", options.open),
                                    {},
                                    FileArgument("--check-pdf", options.checkPdf)};
        const cli::TReportModule* reports = nullptr;
        if (!options.help && (request.pdf || request.qrp || request.checkPdf)) {
            if (!request.open) request.printedAt = PrintedAt();
            try {
                reports = &LoadReportModule();
            } catch (const std::runtime_error& error) {
                std::cerr << "trafo-calc: the report module cannot be loaded: " << error.what()
                          << '\n';
                return 1;
            }
        }
        status = cli::RunCompanion(options, format, out, std::cerr, reports, request);
    } catch (const cli::TUsageError& error) {
        std::cerr << "trafo-calc: " << error.what() << '\n';
        return 2;
    }
    if (const auto why = WriteStandardOutput(out.str())) {
        std::cerr << "trafo-calc: Cannot write to standard output. " << *why << '\n';
        return 1;
    }
    return status;
}
