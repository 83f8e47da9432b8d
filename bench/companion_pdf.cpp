// The --pdf run's baseline: a Qt Gui program that writes one page with QPdfWriter, drawing the
// items of a page listed in a file (written by bench_companion from the real report) with the same
// fonts, sizes, boxes and lines, and nothing else: no report form, no widgets.
//
//     companion_pdf PAGE.txt OUT.pdf

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double kUnitsPerMm = 100 * 72 / 25.4;  // hundredths of a point, as the page painter

double Number(const QList<QByteArray>& fields, int i) {
    return fields.value(i).toDouble();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly)) return 1;
    const QList<QByteArray> lines = list.readAll().split('\n');

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setCreator(QStringLiteral("companion_pdf"));
    const QList<QByteArray> paper = lines.value(0).split('\t');
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(Number(paper, 1), Number(paper, 2)), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const QRectF full(QPointF(), writer.pageLayout().fullRectPixels(writer.resolution()).size());
    painter.scale(full.width() / (Number(paper, 1) * kUnitsPerMm),
                  full.height() / (Number(paper, 2) * kUnitsPerMm));
    const auto units = [](double mm) { return mm * kUnitsPerMm; };
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> f = line.split('\t');
        if (f.value(0) == "T") {
            QFont font(QString::fromUtf8(f.value(3)));
            font.setPixelSize(qRound(Number(f, 4) * 100));
            font.setBold(f.value(5) == "1");
            font.setHintingPreference(QFont::PreferNoHinting);
            if (Number(f, 6) > 0)
                painter.fillRect(QRectF(units(Number(f, 1)), units(Number(f, 2)),
                                        units(Number(f, 6)), units(Number(f, 7))),
                                 Qt::white);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(
                QPointF(units(Number(f, 1)), units(Number(f, 2)) + QFontMetricsF(font).ascent()),
                QString::fromUtf8(f.value(8)));
        } else if (f.value(0) == "R") {
            const QRectF rect(units(Number(f, 1)), units(Number(f, 2)), units(Number(f, 3)),
                              units(Number(f, 4)));
            if (f.value(5) == "1") painter.fillRect(rect, Qt::white);
            if (f.value(6) == "1") {
                painter.setPen(QPen(Qt::black, units(Number(f, 7))));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
        } else if (f.value(0) == "L") {
            painter.setPen(QPen(Qt::black, units(Number(f, 5))));
            painter.drawLine(QPointF(units(Number(f, 1)), units(Number(f, 2))),
                             QPointF(units(Number(f, 3)), units(Number(f, 4))));
        }
    }
    return painter.end() ? 0 : 1;
}
