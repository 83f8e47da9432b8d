#pragma once
// Every text the user sees about saving and restoring a report, in one place. Messages for the
// standard error box carry no final full stop: the error box adds it (widgets/Feedback.h).

#include <QString>

#include "engine/SavedReport.h"

namespace engine::saved_messages {

// `why` is the system's explanation (QFileDevice::errorString()).
inline QString CannotCreateFile(const QString& fullName, const QString& why) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(fullName, why);
}

inline QString CannotOpenFile(const QString& fullName, const QString& why) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fullName, why);
}

// The plain message box when the chosen file does not exist.
inline QString CannotRestoreMissing(const QString& fullName) {
    return QStringLiteral("Sorry, Not possible to restore file: ") + fullName;
}

// Explanations of our own where the system gives none.
inline QString NotARegularFile() {
    return QStringLiteral("It is not a regular file");
}
// A name with characters the file system's encoding cannot hold would be written as another name.
inline QString NameNotEncodable() {
    return QStringLiteral("The file name cannot be written exactly in the system's encoding");
}

// A file that exists and opens but is not an intact saved report this program can read.
inline QString RefusedFile(const QString& fullName, const TLoadError& error) {
    switch (error.kind) {
        case TLoadError::Kind::NotSavedReport:
            return QStringLiteral("File \"%1\" is not a saved report: %2")
                .arg(fullName, error.what);
        case TLoadError::Kind::NewerVersion:
            return QStringLiteral("File \"%1\" was saved by a newer version of the program: %2")
                .arg(fullName, error.what);
        case TLoadError::Kind::Damaged:
        case TLoadError::Kind::None:
            break;
    }
    return QStringLiteral("File \"%1\" is damaged at byte %2: %3")
        .arg(fullName, QString::number(error.offset), error.what);
}

inline QString TooLarge(qint64 size) {
    return QStringLiteral("at %1 bytes it is larger than any saved report").arg(size);
}

}  // namespace engine::saved_messages
