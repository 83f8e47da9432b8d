#include "engine/SavedReportFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    const QFileInfo info(fullName);
    // A folder, a pipe or a device is refused before opening: opening a pipe would wait for a
    // writer that may never come.
    if (info.exists() && !info.isFile())
        return TFileFault{
            saved_messages::CannotOpenFile(fullName, saved_messages::NotARegularFile())};
    QFile file(fullName);
    if (!file.open(QIODevice::ReadOnly))
        return TFileFault{saved_messages::CannotOpenFile(fullName, file.errorString())};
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
