#pragma once
// The saved-report file format: a whole document (every page as its display list, with paper size
// and orientation) as bytes, and back. Layout in docs/saved-report-format.md. The reader trusts
// nothing in the bytes: it is what the preview's Restore and the companion's --open run on files
// from anywhere. Pure functions on memory; the file-level helpers are in SavedReportFile.h.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

#include "engine/DisplayList.h"

namespace engine {

constexpr std::uint32_t kSavedReportVersion = 1;

// Why bytes were refused, and where (offset of the first byte that made it fail).
struct TLoadError {
    enum class Kind {
        None,
        NotSavedReport,  // no signature: some other kind of file
        NewerVersion,    // a later format this program cannot read
        Damaged,         // a saved report, but not intact
    };
    Kind kind = Kind::None;
    QString what;               // in words, e.g. "the checksum does not match"
    std::int64_t offset = 0;    // byte offset in the file
    std::uint32_t version = 0;  // the file's format version, for NewerVersion
};

QByteArray WriteSavedReport(const std::vector<TPage>& pages);

// Fills `out` and returns true only when the whole of `bytes` is one intact saved report; otherwise
// returns false, leaves `out` empty and describes the fault in `error`.
bool ReadSavedReport(const QByteArray& bytes, std::vector<TPage>& out, TLoadError& error);

// CRC-32 as in zlib and PNG (reflected polynomial 0xEDB88320).
std::uint32_t Crc32(const char* data, std::size_t size);

}  // namespace engine
