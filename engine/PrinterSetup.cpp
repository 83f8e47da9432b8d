// The report's printer set-up: the system print dialog, prepared from the report's printer
// settings and orientation; what the user confirms goes back into them.

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"

namespace engine {
namespace {

constexpr int kUnboundedLastPage = 9999;

}  // namespace

void TQuickRep::PrinterSetup(QWidget* parent) {
    // Without any printer the dialog would offer nothing to choose (printing to a file is not
    // offered), so the set-up, like printing, does nothing then.
    if (QPrinterInfo::availablePrinters().isEmpty()) return;

    // The report's printer, picked as printing picks it: a name no longer installed falls back
    // to the default printer, and without a default to the first one.
    QPrinterInfo chosen = PrinterSettings.PrinterName.isEmpty()
                              ? QPrinterInfo::defaultPrinter()
                              : QPrinterInfo::printerInfo(PrinterSettings.PrinterName);
    if (chosen.isNull()) chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull()) chosen = QPrinterInfo::availablePrinters().constFirst();
    QPrinter printer(chosen, QPrinter::HighResolution);
    printer.setPageOrientation(Orientation);
    printer.setCopyCount(std::max(1, PrinterSettings.Copies));

    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    const TQRPrinter* document = CurrentDocument();
    if (document && document->Status() == TDocumentStatus::Finished) {
        dialog.setMinMax(1, document->PageCount());
        dialog.setFromTo(1, document->PageCount());
    } else {
        dialog.setMinMax(0, kUnboundedLastPage);
    }
    if (dialog.exec() != QDialog::Accepted) return;

    PrinterSettings.PrinterName = printer.printerName();
    Orientation = printer.pageLayout().orientation();
    PrinterSettings.Copies = printer.copyCount();
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        PrinterSettings.FirstPage = dialog.fromPage();
        PrinterSettings.LastPage = dialog.toPage();
    } else {
        PrinterSettings.FirstPage = 0;
        PrinterSettings.LastPage = 0;
    }
}

}  // namespace engine
