// Writes the fuzzer's seed corpus into the folder given: saved reports made by our own writer,
// one for each item kind and page layout the reader knows.

#include <QDir>
#include <QFile>

#include <cstdio>

#include "engine/SavedReport.h"

using namespace engine;

namespace {

TPage EveryItemKind() {
    TPage page;
    page.items.push_back(
        TTextRun{QPointF(20, 12), QStringLiteral("Proračun transformatora č š ž Š"),
                 TFontSpec{QStringLiteral("Verdana"), 14, true}, QSizeF(120, 7.5)});
    page.items.push_back(TTextRun{QPointF(20, 30), QStringLiteral("230 V"),
                                  TFontSpec{QStringLiteral("Arial"), 8, false}, QSizeF()});
    page.items.push_back(TRectangle{QRectF(10, 20, 190, 257), true, true, 0.26});
    page.items.push_back(TLine{QPointF(10, 280), QPointF(200, 280), 0.26});
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    TPage landscape;
    landscape.paperMm = QSizeF(297, 210);
    landscape.orientation = QPageLayout::Landscape;
    landscape.items.push_back(TLine{QPointF(0, 0), QPointF(297, 210), 1.0});

    // Found by the painter's fuzz target: a page this narrow and tall, painted into an ordinary
    // sheet, made the font engine copy from a glyph image it had failed to make.
    TPage stretched;
    stretched.paperMm = QSizeF(1, 10000);
    stretched.items.push_back(TTextRun{QPointF(0, 0), QStringLiteral("Proračun WWW █"),
                                       TFontSpec{QStringLiteral("Verdana"), 10, false}, QSizeF()});

    const std::vector<std::pair<const char*, std::vector<TPage>>> seeds{
        {"no-page.qrp", {}},
        {"empty-page.qrp", {TPage{}}},
        {"every-item-kind.qrp", {EveryItemKind()}},
        {"three-pages.qrp", {EveryItemKind(), landscape, TPage{}}},
        {"stretched-page.qrp", {stretched}},
    };
    for (const auto& [name, pages] : seeds) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        const QByteArray bytes = WriteSavedReport(pages);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
