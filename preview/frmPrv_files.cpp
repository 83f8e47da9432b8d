// Save and Restore of the preview window: the file name rules and the window's part of a
// restore. The file itself is written and read by engine/SavedReportFile.h.

#include <QFileInfo>

#include "engine/SavedReportFile.h"
#include "engine/SavedReportMessages.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "preview/frmPrv_unit.h"
#include "widgets/Feedback.h"

using namespace Qt::StringLiterals;

QString TfrmPrv::SavedReportName(const QString& chosen) {
    // A dot anywhere counts, in the folder part too.
    return chosen.contains(u'.') ? chosen : chosen + u".qrp"_s;
}

void TfrmPrv::SetFileChooser(std::unique_ptr<preview::TFileChooser> chooser) {
    fileChooser_ = std::move(chooser);
}

preview::TFileChooser& TfrmPrv::FileChooser() {
    if (!fileChooser_) fileChooser_ = std::make_unique<preview::TDialogFileChooser>();
    return *fileChooser_;
}

void TfrmPrv::bSnimiClick() {
    const std::optional<QString> chosen =
        WithOwnDialog([this] { return FileChooser().SaveFileName(this); });
    if (chosen) {
        const QString name = SavedReportName(*chosen);
        // Only a finished document is written; one still being produced, nothing and silently.
        const engine::TQRPrinter* document = QRPreview1->Document();
        if (document && document->Status() == engine::TDocumentStatus::Finished) {
            if (const auto fault = engine::SaveReportFile(name, document->Pages()))
                WithOwnDialog([&] { feedback_.Error(fault->message); });
        }
    }
    QRPreview1->setFocus();
}

void TfrmPrv::bUcitajClick() {
    const std::optional<QString> chosen =
        WithOwnDialog([this] { return FileChooser().OpenFileName(this); });
    if (chosen) RestoreFrom(*chosen);
    QRPreview1->setFocus();
}

void TfrmPrv::RestoreFrom(const QString& name) {
    if (!QFileInfo::exists(name)) {
        WithOwnDialog(
            [&] { feedback_.ShowMessage(engine::saved_messages::CannotRestoreMissing(name)); });
        return;
    }
    engine::TQRPrinter* document = QRPreview1->Document();
    if (!document) return;
    // The whole file is read and checked before anything changes: a file that cannot be opened
    // or is not an intact saved report leaves the pages on screen as they were.
    std::vector<engine::TPage> pages;
    if (const auto fault = engine::LoadReportFile(name, pages)) {
        WithOwnDialog([&] { feedback_.Error(fault->message); });
        return;
    }
    document->ReplacePages(std::move(pages));

    QRPreview1->SetPageNumber(1);
    QRPreview1->RedrawPage();  // also when page 1 was shown before
    WriteBox(edtPgAtual_, QString::number(QRPreview1->PageNumber()));
    const int count = document->PageCount();
    WriteBox(edtPgFim_, QString::number(count));
    ShowPageTotal(count);
    ResetPending = true;
    ResetPageAndZoom();
}
