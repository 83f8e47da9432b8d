#include "cli/ReportPdf.h"

#include <QFile>
#include <QPrinter>

#include "cli/StreamFeedback.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"

namespace cli {
namespace {

void CannotCreate(const QString& file, const QString& reason, std::ostream& err) {
    err << "trafo-calc: Cannot create file \"" << file.toStdString() << "\". "
        << reason.toStdString() << '\n';
}

}  // namespace

bool WriteReportPdf(const design::TDesignRecords& design, const std::string& file,
                    const QDateTime& printedAt, std::ostream& err) {
    TStreamFeedback feedback(err);
    TIzvFrm form(feedback, [printedAt] { return printedAt; });
    try {
        FillReport(form, design);
    } catch (const design::TCalcFault& fault) {
        err << design::ErrorBoxText(fault.Message()) << '\n';
        return false;
    }

    const QString name = QString::fromStdString(file);
    // The printer would only say that it cannot begin; the file system says why.
    const bool existed = QFile::exists(name);
    QFile probe(name);
    if (!probe.open(QIODevice::WriteOnly)) {
        CannotCreate(name, probe.errorString(), err);
        return false;
    }
    probe.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(name);
    printer.setCreator(QStringLiteral("trafo-calc"));
    if (form.QR1.PrintTo(printer) != 1) {
        if (!existed) QFile::remove(name);
        CannotCreate(name, QStringLiteral("The PDF could not be written."), err);
        return false;
    }
    return true;
}

}  // namespace cli
