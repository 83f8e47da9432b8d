#include "TQuickRep.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "PagePainter.h"
#include "PrinterSystem.h"
#include "ReportProducer.h"
#include "TQRPrinter.h"

namespace engine {
namespace {

TBandLayout LayoutOf(const TQRBand& band) {
    return {band.Height, band.TopFrame, {band.Items().begin(), band.Items().end()}};
}

}  // namespace

TQuickRep::TQuickRep(QObject* parent) : QObject(parent) {}

TQuickRep::~TQuickRep() = default;

TQRBand& TQuickRep::AddBand(TBandType type, double height) {
    return bands_.emplace_back(type, height);
}

TQRBand& TQuickRep::AddChildBand(TQRBand& parentBand, double height) {
    return bands_.emplace_back(TBandType::rbChild, height, &parentBand);
}

void TQuickRep::ClearBands() {
    bands_.clear();
}

TReportLayout TQuickRep::Snapshot() const {
    TReportLayout layout;
    layout.sheetMm = Orientation == QPageLayout::Portrait ? PaperMm : PaperMm.transposed();
    layout.orientation = Orientation;
    layout.marginsMm = MarginsMm;
    layout.clock = Clock;
    layout.locale = Locale;
    // Each band is followed by the chain of its child bands; a disabled band is left out but its
    // children are still considered.
    const auto addWithChildren = [this, &layout](const TQRBand& band, auto& self) -> void {
        if (band.Enabled) layout.bodyBands.push_back(LayoutOf(band));
        for (const TQRBand& child : bands_) {
            if (child.BandType == TBandType::rbChild && child.ParentBand == &band) {
                self(child, self);
            }
        }
    };
    for (const TQRBand& band : bands_) {
        switch (band.BandType) {
            case TBandType::rbTitle:
                if (band.Enabled) layout.titleBands.push_back(LayoutOf(band));
                break;
            case TBandType::rbDetail:
                // No data source: the detail band is printed exactly once.
                addWithChildren(band, addWithChildren);
                break;
            case TBandType::rbPageFooter:
                if (band.Enabled) layout.footerBands.push_back(LayoutOf(band));
                break;
            case TBandType::rbChild:
                break;
        }
    }
    return layout;
}

void TQuickRep::Preview() {
    if (producing_) return;

    auto* document = new TQRPrinter(this);
    current_ = document;
    document->BeginProduction();
    producing_ = true;
    // The layout is copied here, on the user-interface thread: filling the report again while the
    // worker runs cannot change what it produces.
    producer_.Start([this, document, layout = Snapshot()] {
        ProduceReport(
            layout, [document](TPage page) { document->AddPage(std::move(page)); },
            [document] { return document->CancelRequested(); });
        document->EndProduction();  // the document may be destroyed from here on
        producing_ = false;
    });
    if (OnPreview) OnPreview(document);
}

bool TQuickRep::IsProducing() const {
    return producing_;
}

TQRPrinter* TQuickRep::CurrentDocument() const {
    return current_;
}

std::vector<TPage> TQuickRep::ProducePages() const {
    std::vector<TPage> pages;
    ProduceReport(Snapshot(), [&pages](TPage page) { pages.push_back(std::move(page)); });
    return pages;
}

int TQuickRep::PrintTo(QPrinter& printer, const TPrintProgress& progress) {
    const std::vector<TPage> pages = ProducePages();
    std::vector<const TPage*> range;
    for (int number = 1; number <= static_cast<int>(pages.size()); ++number) {
        if ((PrinterSettings.FirstPage == 0 || number >= PrinterSettings.FirstPage) &&
            (PrinterSettings.LastPage == 0 || number <= PrinterSettings.LastPage)) {
            range.push_back(&pages[static_cast<std::size_t>(number - 1)]);
        }
    }
    if (range.empty()) return 0;

    // The printer's default margins would shift the page: draw on the whole paper, the report
    // keeps its own margins. Size and orientation are set one by one: a real printer refuses a
    // whole layout whose margins lie below its own, and the orientation would go with it.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(PaperMm, QPageSize::Millimeter));
    printer.setPageOrientation(Orientation);
    printer.setCopyCount(1);  // the copies are sent as pages, collated
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QRectF paper(QPointF(0, 0),
                       printer.pageLayout().fullRectPixels(printer.resolution()).size());

    const int copies = std::max(1, PrinterSettings.Copies);
    const int total = copies * static_cast<int>(range.size());
    int printed = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (const TPage* page : range) {
            if (printed > 0) printer.newPage();
            PaintPage(*page, painter, paper);
            ++printed;
            if (progress && !progress(printed, total)) {
                painter.end();
                printer.abort();
                return printed;
            }
        }
    }
    painter.end();
    return printed;
}

std::unique_ptr<QPrinter> TQuickRep::ReportPrinter() const {
    // Making the printer asks the printer system too (the printer's description): both are done
    // on the question's thread, which gets its own copy of the name.
    const QString name = PrinterSettings.PrinterName;
    std::optional<std::unique_ptr<QPrinter>> answer =
        AskPrinterSystem<std::unique_ptr<QPrinter>>([name]() -> std::unique_ptr<QPrinter> {
            const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
            if (installed.isEmpty()) return nullptr;
            QPrinterInfo chosen =
                name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
            if (chosen.isNull()) chosen = QPrinterInfo::defaultPrinter();
            if (chosen.isNull()) chosen = installed.constFirst();
            return std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
        });
    return answer ? std::move(*answer) : nullptr;
}

void TQuickRep::Print(QWidget* parent) {
    // Without any printer Qt would quietly switch to PDF output: nothing is printed then.
    const std::unique_ptr<QPrinter> chosen = ReportPrinter();
    if (!chosen || chosen->outputFormat() != QPrinter::NativeFormat) return;
    if (parent && !parent->isVisible()) return;  // closed while the printer system was asked
    QPrinter& printer = *chosen;
    // Qt's print engine hands the job to the printer system whenever its painter ends, also
    // after Cancel (it cannot abort a job). So the job goes to a file of its own, and is handed
    // over only when every page is in it; the file is removed when it is not.
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("trafo-print-XXXXXX.job")));
    if (!spool.open())
        throw std::runtime_error("Cannot create the print file " +
                                 spool.fileTemplate().toStdString() + ": " +
                                 spool.errorString().toStdString());
    spool.close();
    printer.setOutputFileName(spool.fileName());  // not ".pdf": the printer stays the native one

    QProgressDialog progressWindow(parent);
    progressWindow.setWindowTitle(QStringLiteral("Printing progress"));
    progressWindow.setLabelText(QStringLiteral("Printing progress"));
    progressWindow.setCancelButtonText(QStringLiteral("Cancel"));
    progressWindow.setWindowModality(Qt::ApplicationModal);
    progressWindow.setMinimumDuration(0);
    progressWindow.setAutoReset(false);
    progressWindow.setAutoClose(false);
    progressWindow.setValue(0);
    progressWindow.show();
    bool cancelled = false;
    const int printed = PrintTo(printer, [&progressWindow, &cancelled](int done, int total) {
        progressWindow.setMaximum(total);
        progressWindow.setValue(done);
        QCoreApplication::processEvents();
        cancelled = progressWindow.wasCanceled();
        return !cancelled;
    });
    if (cancelled || printed == 0) return;
    spool.setAutoRemove(false);  // from here on the file is the submission's to remove
    if (const std::optional<QString> refusal = SubmitPrintFile(printer, spool.fileName()))
        throw std::runtime_error("The printer system refused the print job: " +
                                 refusal->toStdString());
}

}  // namespace engine
