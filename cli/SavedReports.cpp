#include "cli/SavedReports.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTimeZone>

#include <cstdio>
#include <memory>
#include <optional>

#include "cli/Options.h"
#include "engine/PagePainter.h"
#include "engine/SavedReport.h"
#include "engine/SavedReportFile.h"
#include "engine/SavedReportMessages.h"
#include "report/FillReport.h"
#include "report/Izv_unit.h"
#include "widgets/Feedback.h"
#include "widgets/Fonts.h"

namespace cli {
namespace {

// Qt's own notes about its environment ("XDG_RUNTIME_DIR not set") are not the user's business
// and would spoil the one line a failing command writes; only its critical messages pass.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "trafo-calc: %s\n", qPrintable(message));
}

// Fonts, text metrics and painting need a GUI application; the companion has no window, so it
// runs on the off-screen platform unless one is chosen.
class TGuiSession {
public:
    TGuiSession() {
        if (QCoreApplication::instance()) return;
        qInstallMessageHandler(QuietQtMessages);
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        fonts::RegisterFonts();  // as the program does at start: the same text measures
    }

private:
    int argc_ = 1;
    char name_[11] = "trafo-calc";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// The report form reports through TFeedback only from a preview window, which the companion never
// opens; should it report anyway, the line goes to standard error.
class TStreamFeedback final : public TFeedback {
public:
    explicit TStreamFeedback(std::ostream& err) : err_(err) {}
    void ShowErrorBox(const QString& text) override { Line(text); }
    void ShowMessage(const QString& text) override { Line(text); }
    void Beep() override {}

private:
    void Line(const QString& text) { err_ << "trafo-calc: " << text.toStdString() << '\n'; }
    std::ostream& err_;
};

// The moment printed on the report: SOURCE_DATE_EPOCH (seconds since 1970, in UTC) when set, so
// that a run can be repeated byte for byte.
std::function<QDateTime()> ReportClock() {
    if (!qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH"))
        return [] { return QDateTime::currentDateTime(); };
    const QByteArray text = qgetenv("SOURCE_DATE_EPOCH");
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (!ok || seconds < 0)
        throw TUsageError("SOURCE_DATE_EPOCH: '" + text.toStdString() +
                          "' is not a whole number of seconds");
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return [moment] { return moment; };
}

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

bool WriteReportFile(const design::TDesignState& state, const std::string& fileName,
                     std::ostream& err) {
    const std::function<QDateTime()> clock = ReportClock();
    TGuiSession session;
    TStreamFeedback feedback(err);
    TIzvFrm form(feedback, clock);
    try {
        FillReport(form, state);
    } catch (const design::TCalcFault& fault) {
        err << "trafo-calc: " << design::ErrorBoxText(fault.Message()) << '\n';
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
    TGuiSession session;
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
