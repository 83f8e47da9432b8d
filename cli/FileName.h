#pragma once
// The one decoding of a file name given on trafo-calc's command line.

#include <QFile>
#include <QString>

#include <optional>
#include <string>

namespace cli {

// The name as the system's encoding reads `bytes`; nullopt when it would not be written back as
// the same bytes (a name that is not valid in the encoding), since a file of another name would
// then be read or written.
inline std::optional<QString> DecodedFileName(const std::string& bytes) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(bytes));
    if (QFile::encodeName(name).toStdString() != bytes) return std::nullopt;
    return name;
}

}  // namespace cli
