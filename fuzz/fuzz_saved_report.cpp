// libFuzzer entry for the saved-report reader. Beyond "no crash, no sanitizer report, no hang" it
// checks the reader's promises: a refusal leaves no pages and says where (an offset inside the
// file), and a file that is accepted writes back to exactly the same bytes.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

#include "engine/SavedReport.h"

namespace {

void Check(const QByteArray& bytes) {
    std::vector<engine::TPage> pages;
    engine::TLoadError error;
    if (engine::ReadSavedReport(bytes, pages, error)) {
        if (error.kind != engine::TLoadError::Kind::None) __builtin_trap();
        if (engine::WriteSavedReport(pages) != bytes) __builtin_trap();
    } else {
        if (!pages.empty() || error.kind == engine::TLoadError::Kind::None) __builtin_trap();
        if (error.offset < 0 || error.offset > bytes.size() || error.what.isEmpty())
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Check(bytes);
    // Random bytes almost never carry a matching checksum; the same input once more with body
    // length and checksum made to fit takes the fuzzer into the page parser.
    if (bytes.size() >= 20) {
        QByteArray sealed = bytes;
        qToLittleEndian(std::uint32_t(sealed.size() - 20), sealed.data() + 12);
        const std::uint32_t crc =
            engine::Crc32(sealed.constData() + 8, std::size_t(sealed.size() - 12));
        qToLittleEndian(crc, sealed.data() + sealed.size() - 4);
        Check(sealed);
    }
    return 0;
}
