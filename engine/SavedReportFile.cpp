#include "engine/SavedReportFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/SavedReport.h"
#include "engine/SavedReportMessages.h"
#include "safefile/SafeFile.h"

namespace engine {
namespace {

// Far above any report this program makes (one page is a few kilobytes); reading stops there
// instead of taking all memory for a file that cannot be one.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

}  // namespace

std::optional<TFileFault> SaveReportFile(const QString& fullName, const std::vector<TPage>& pages) {
    const QByteArray encoded = QFile::encodeName(fullName);
    if (QFile::decodeName(encoded) != fullName)
        return TFileFault{
            saved_messages::CannotCreateFile(fullName, saved_messages::NameNotEncodable())};
    const QByteArray bytes = WriteSavedReport(pages);
    if (const auto fault = safefile::WriteFileSafely(
            encoded.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return TFileFault{
            saved_messages::CannotCreateFile(fullName, QString::fromLocal8Bit(fault->explanation))};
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
