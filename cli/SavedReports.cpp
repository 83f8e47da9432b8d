#include "cli/SavedReports.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <optional>

#include "cli/StreamFeedback.h"
#include "engine/PagePainter.h"
#include "engine/SavedReport.h"
#include "engine/SavedReportFile.h"
#include "engine/SavedReportMessages.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"

namespace cli {
namespace {

QString FromLocal(const std::string& name) {
    return QString::fromLocal8Bit(name);
}

// Each page on a PDF page of its own paper size; drawn by the page painter as on screen.
std::optional<QString> WritePdf(const std::vector<engine::TPage>& pages, const QString& pdfName) {
    QSaveFile file(pdfName);
    if (!file.open(QIODevice::WriteOnly))
        return engine::saved_messages::CannotCreateFile(pdfName, file.errorString());
    {
        QPdfWriter writer(&file);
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
        if (!pages.empty()) writer.setPageLayout(layoutOf(pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return engine::saved_messages::CannotCreateFile(pdfName, file.errorString());
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(layoutOf(pages[i]));
                writer.newPage();
            }
            const QRectF paper(QPointF(0, 0),
                               writer.pageLayout().fullRectPixels(writer.resolution()).size());
            engine::PaintPage(pages[i], painter, paper);
        }
        painter.end();
    }
    if (!file.commit())
        return engine::saved_messages::CannotCreateFile(pdfName, file.errorString());
    return std::nullopt;
}

}  // namespace

bool WriteReportFile(const design::TDesignRecords& design, const std::string& fileName,
                     const QDateTime& printedAt, std::ostream& err) {
    TStreamFeedback feedback(err);
    TIzvFrm form(feedback, [printedAt] { return printedAt; });
    try {
        FillReport(form, design);
    } catch (const design::TCalcFault& fault) {
        err << design::ErrorBoxText(fault.Message()) << '\n';  // as the calculation's faults
        return false;
    }
    const QString name = FromLocal(fileName);
    if (const auto fault = engine::SaveReportFile(name, form.QR1.ProducePages())) {
        err << "trafo-calc: " << design::ErrorBoxText(fault->message.toStdString()) << '\n';
        return false;
    }
    return true;
}

int SavedReportToPdf(const std::string& fileName, const std::string& pdfName, std::ostream& err) {
    std::vector<engine::TPage> pages;
    const QString name = FromLocal(fileName);
    std::optional<QString> fault;
    if (const auto loadFault = engine::LoadReportFile(name, pages))
        fault = loadFault->message;
    else
        fault = WritePdf(pages, FromLocal(pdfName));
    if (!fault) return 0;
    err << "trafo-calc: " << design::ErrorBoxText(fault->toStdString()) << '\n';
    return 2;
}

}  // namespace cli
