// trafo-calc-report.so: the companion's report outputs. --pdf and --qrp fill the report from
// the design once and write its pages as PDF and as a saved-report file; --open prints the pages
// of a saved-report file to PDF; --check-pdf writes the winding sheet as PDF. Every file goes
// through the safe writer; every PDF through QPdfWriter, so that no printer (nor the printer
// system) is ever asked.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <variant>

#include "cli/ReportModule.h"
#include "cli/report/CheckSheet.h"
#include "design/Faults.h"
#include "engine/PagePainter.h"
#include "engine/SavedReport.h"
#include "engine/SavedReportFile.h"
#include "engine/SavedReportMessages.h"
#include "report/FillReport.h"
#include "report/IzvReport.h"
#include "safefile/SafeFile.h"
#include "widgets/Fonts.h"

namespace cli {
namespace {

namespace messages = engine::saved_messages;

// Standard error carries the companion's own lines only, not Qt's notes about its environment.
void DropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// The application object that the fonts and the drawing need, for one call of the module: Qt Gui's,
// as no widget is made. Drawing never needs a screen; of the fonts only the report's are mapped.
class TApplication {
public:
    TApplication() { fonts::RegisterFonts({fonts::Face::Verdana}); }

private:
    static bool Prepare() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(DropQtMessages);
        return true;
    }

    bool prepared_ = Prepare();  // before the application object
    int argc_ = 1;
    char name_[11] = "trafo-calc";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication app_{argc_, argv_};
};

void Tell(std::ostream& err, const QString& message) {
    err << "trafo-calc: " << message.toStdString() << '\n';
}

// The report of `design` as the print button fills it, produced now; the fill's fault message
// (as the calculation's faults are shown) when it cannot be filled.
std::variant<std::vector<engine::TPage>, std::string> FilledReport(
    const design::TDesignRecords& design, const QDateTime& printedAt) {
    TIzvReport report([printedAt] { return printedAt; });
    try {
        FillReport(report, design);
    } catch (const design::TCalcFault& fault) {
        return design::ErrorBoxText(fault.Message());
    }
    return report.QR1.ProducePages();
}

// Each page on a PDF page of its own paper size, drawn by the page painter as on screen.
std::optional<QByteArray> PdfOfPages(const std::vector<engine::TPage>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("trafo-calc"));
        const auto layoutOf = [](const engine::TPage& page) {
            const QSizeF mm = page.paperMm;
            const QSizeF portrait(std::min(mm.width(), mm.height()),
                                  std::max(mm.width(), mm.height()));
            return QPageLayout(
                QPageSize(portrait, QPageSize::Millimeter),
                mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                QMarginsF(0, 0, 0, 0));
        };
        writer.setPageLayout(layoutOf(pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) return std::nullopt;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(layoutOf(pages[i]));
                writer.newPage();
            }
            const QRectF paper(QPointF(0, 0),
                               writer.pageLayout().fullRectPixels(writer.resolution()).size());
            engine::PaintPage(pages[i], painter, paper);
        }
        if (!painter.end()) return std::nullopt;
    }
    return bytes;
}

bool WriteFile(const QString& name, const QByteArray& bytes, std::ostream& err) {
    const auto fault = safefile::WriteFileSafely(
        QFile::encodeName(name).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!fault) return true;
    Tell(err, messages::CannotCreateFile(name, QString::fromLocal8Bit(fault->explanation)));
    return false;
}

bool WritePdf(const QString& name, const std::vector<engine::TPage>& pages, std::ostream& err) {
    const std::optional<QByteArray> pdf = PdfOfPages(pages);
    if (!pdf) {
        Tell(err, messages::CannotCreateFile(name, QStringLiteral("The PDF could not be drawn")));
        return false;
    }
    return WriteFile(name, *pdf, err);
}

bool WriteReports(const design::TDesignRecords& design, const TReportRequest& request,
                  std::ostream& err) {
    const TApplication application;
    auto filled = FilledReport(design, request.printedAt);
    if (const auto* fault = std::get_if<std::string>(&filled)) {
        err << *fault << '\n';
        return false;
    }
    const auto& pages = std::get<std::vector<engine::TPage>>(filled);
    bool written = true;
    if (request.pdf) written = WritePdf(*request.pdf, pages, err) && written;
    if (request.qrp)
        written = WriteFile(*request.qrp, engine::WriteSavedReport(pages), err) && written;
    return written;
}

int SavedReportToPdf(const QString& file, const QString& pdf, std::ostream& err) {
    const TApplication application;
    std::vector<engine::TPage> pages;
    if (const auto fault = engine::LoadReportFile(file, pages)) {
        err << "trafo-calc: " << design::ErrorBoxText(fault->message.toStdString()) << '\n';
        return 2;
    }
    if (pages.empty()) {
        Tell(err, QStringLiteral("File \"%1\" holds no page: no PDF is written").arg(file));
        return 1;
    }
    return WritePdf(pdf, pages, err) ? 0 : 1;
}

bool WriteCheckSheet(const design::TDesignState& design, const check::TAssumptions& assumptions,
                     const check::TLoads& loads, const TReportRequest& request, std::ostream& err) {
    const TApplication application;
    auto sheet = CheckSheetPages(design, assumptions, loads, request.printedAt);
    if (const auto* fault = std::get_if<std::string>(&sheet)) {
        err << *fault << '\n';
        return false;
    }
    return WritePdf(*request.checkPdf, std::get<std::vector<engine::TPage>>(sheet), err);
}

const TReportModule kModule{WriteReports, SavedReportToPdf, WriteCheckSheet};

}  // namespace
}  // namespace cli

extern "C" const cli::TReportModule* trafo_calc_report_module() {
    return &cli::kModule;
}
