#include "cli/CheckPdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "check_window/CheckTexts.h"
#include "check_window/WindingSheet.h"
#include "cli/StreamFeedback.h"
#include "design/Faults.h"
#include "engine/PagePainter.h"
#include "safefile/SafeFile.h"

namespace cli {

bool WriteCheckPdf(const design::TDesignState& design, const check::TAssumptions& assumptions,
                   const std::string& file, const QDateTime& printedAt, std::ostream& err) {
    TStreamFeedback feedback(err);
    TWindingSheet sheet(feedback, [printedAt] { return printedAt; });
    const check::TDesignTexts texts =
        check_window::DesignTextsOf(design, design.Results().CoreTooSmall);
    try {
        sheet.Fill(texts, check::CheckDesign(texts, assumptions), assumptions);
    } catch (const design::TCalcFault& fault) {
        err << design::ErrorBoxText(fault.Message()) << '\n';
        return false;
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("trafo-calc"));
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(sheet.Report.PaperMm, QPageSize::Millimeter),
                                         sheet.Report.Orientation, QMarginsF()));
        QPainter painter(&writer);
        const QRectF paper(QPointF(0, 0),
                           writer.pageLayout().fullRectPixels(writer.resolution()).size());
        // One page: every band of the sheet is a title band.
        for (const engine::TPage& page : sheet.Report.ProducePages()) {
            engine::PaintPage(page, painter, paper);
        }
    }  // the painter and the writer finish the PDF here
    const QByteArray& bytes = buffer.data();
    if (const auto fault = safefile::WriteFileSafely(
            file, std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        err << "trafo-calc: Cannot create file \"" << file << "\". " << fault->explanation << '\n';
        return false;
    }
    return true;
}

}  // namespace cli
