// libFuzzer entry for what Restore and `trafo-calc --open` do with a file that the reader
// accepts: every page painted by the engine's page painter, here on a small raster image like the
// page view's. A saved report within the reader's limits must paint without crash or hang.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdint>

#include "engine/PagePainter.h"
#include "engine/SavedReport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_saved_report_paint";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Sealed as in fuzz_saved_report.cpp, so that mutated pages reach the painter.
    if (bytes.size() >= 20) {
        qToLittleEndian(std::uint32_t(bytes.size() - 20), bytes.data() + 12);
        const std::uint32_t crc =
            engine::Crc32(bytes.constData() + 8, std::size_t(bytes.size() - 12));
        qToLittleEndian(crc, bytes.data() + bytes.size() - 4);
    }
    std::vector<engine::TPage> pages;
    engine::TLoadError error;
    if (!engine::ReadSavedReport(bytes, pages, error)) return 0;
    QImage image(210, 297, QImage::Format_ARGB32_Premultiplied);
    for (const engine::TPage& page : pages) {
        image.fill(Qt::white);
        QPainter painter(&image);
        engine::PaintPage(page, painter, QRectF(image.rect()));
    }
    return 0;
}
