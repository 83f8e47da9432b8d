// trafo-calc: runs a transformer design from the shell (see --help).

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/Companion.h"
#include "widgets/Fonts.h"
#include "widgets/SystemNumberFormat.h"

namespace {

// SOURCE_DATE_EPOCH (seconds since 1970, UTC) fixes the date and time printed on the report (PDF
// and saved-report file), so that a build can reproduce it; otherwise it is the current one.
std::optional<QDateTime> PrintedAt() {
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty()) return QDateTime::currentDateTime();
    bool ok = false;
    const qint64 seconds = epoch.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Standard error carries the companion's own lines only, not Qt's notes about its environment.
void DropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
    const design::TNumberFormat format = SystemNumberFormat();
    try {
        const cli::TOptions options =
            cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        // --open comes with --pdf.
        if (!options.pdf && !options.qrp && !options.checkPdf)
            return cli::RunCompanion(options, format, std::cout, std::cerr);

        const std::optional<QDateTime> printedAt = PrintedAt();
        if (!printedAt)
            throw cli::TUsageError("SOURCE_DATE_EPOCH is not a whole number of seconds");
        // Drawing the report needs the application object, but never a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(DropQtMessages);
        QApplication app(argc, argv);
        fonts::RegisterFonts();
        return cli::RunCompanion(options, format, std::cout, std::cerr, *printedAt);
    } catch (const cli::TUsageError& error) {
        std::cerr << "trafo-calc: " << error.what() << '\n';
        return 2;
    }
}
