#include "engine/SavedReportFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/SavedReport.h"
#include "engine/SavedReportMessages.h"

namespace engine {
namespace {

// Far above any report this program makes (one page is a few kilobytes); reading stops there
// instead of taking all memory for a file that cannot be one.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

}  // namespace

std::optional<TFileFault> SaveReportFile(const QString& fullName, const std::vector<TPage>& pages) {
    const QByteArray bytes = WriteSavedReport(pages);
    QSaveFile file(fullName);
    // Unbuffered: a buffered QSaveFile (Qt 6.4) commits a file cut short by a failed flush, which
    // would replace the old file with part of the new one. Written directly, a short write shows.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return TFileFault{saved_messages::CannotCreateFile(fullName, file.errorString())};
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != bytes.size()) {
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : saved_messages::WriteIncomplete();
        file.cancelWriting();
        return TFileFault{saved_messages::CannotCreateFile(fullName, why)};
    }
    if (!file.commit())
        return TFileFault{saved_messages::CannotCreateFile(fullName, file.errorString())};
    return std::nullopt;
}

std::optional<TFileFault> LoadReportFile(const QString& fullName, std::vector<TPage>& pages) {
    // Opened without waiting and checked on the open file itself: a folder, a pipe or a device is
    // refused, and opening a pipe cannot wait for a writer that may never come.
    const int fd =
        ::open(QFile::encodeName(fullName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return TFileFault{saved_messages::CannotOpenFile(fullName, qt_error_string(errno))};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return TFileFault{
            saved_messages::CannotOpenFile(fullName, saved_messages::NotARegularFile())};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return TFileFault{saved_messages::CannotOpenFile(fullName, file.errorString())};
    }
    if (file.size() > kMaxFileSize) {
        TLoadError tooLarge{TLoadError::Kind::NotSavedReport,
                            saved_messages::TooLarge(file.size())};
        return TFileFault{saved_messages::RefusedFile(fullName, tooLarge)};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TFileFault{saved_messages::CannotOpenFile(fullName, file.errorString())};

    std::vector<TPage> read;
    TLoadError error;
    if (!ReadSavedReport(bytes, read, error))
        return TFileFault{saved_messages::RefusedFile(fullName, error)};
    pages = std::move(read);
    return std::nullopt;
}

}  // namespace engine
