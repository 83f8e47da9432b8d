#pragma once
// The print-preview window: shows the attached document page by page in its page view, and from
// its tool row moves between pages, zooms, prints the report (whole, a range or the current page,
// with copies), opens the printer set-up, saves or restores the document and closes. The report
// form makes one for every preview request through the program's maker, sets `Report`, attaches
// the document to `QRPreview1` and shows it; closing only hides it. Neither the report nor the
// document is owned here.

#include "engine/PreviewWindow.h"

#include <memory>
#include <optional>

#include "preview/FileChooser.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class TFeedback;
class TSpeedButton;

namespace engine {
class TQRPreview;
class TQuickRep;
}  // namespace engine

namespace preview {
enum class TButtonPicture;
}  // namespace preview

class TfrmPrv : public engine::TPreviewWindow {
    Q_OBJECT
public:
    explicit TfrmPrv(TFeedback& feedback, QWidget* parent = nullptr);
    ~TfrmPrv() override;

    engine::TQRPreview* const QRPreview1;
    engine::TQRPrinter* Document() const override;
    void SetDocument(engine::TQRPrinter* document) override;
    // True from showing (and from a restore) until a page arrival has reset the page and zoom.
    bool ResetPending = false;

    void ManuseiaBotoes(bool enabled);
    void ResetPageAndZoom();

    // The dialogs of Save and Restore (QFileDialogs unless replaced, e.g. by a test).
    void SetFileChooser(std::unique_ptr<preview::TFileChooser> chooser);
    // The name Save writes to: ".qrp" appended when the chosen full name has no "." anywhere.
    static QString SavedReportName(const QString& chosen);

public Q_SLOTS:
    void FormShow();
    void FormActivate();
    void QRPreview1PageAvailable(int pageNum);
    void QRPreview1ProgressUpdate(int progress);
    void QRPreview1MouseWheelDown(Qt::KeyboardModifiers shift, QPoint mousePos);
    void QRPreview1MouseWheelUp(Qt::KeyboardModifiers shift, QPoint mousePos);
    void bPrvaClick();
    void bPrethodnaClick();
    void bSledecaClick();
    void bPoslednjaClick();
    void edtPgAtualChange();
    void bPlusZoomClick();
    void bMinusZoomClick();
    void edtZoomChange();
    void bPrintClick();
    void bPrnTekStrClick();
    void bCfgPrnClick();
    void bIzlazClick();
    void bSnimiClick();
    void bUcitajClick();
    void FormClose();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* MakeBox(const char* name, int x, int width, int maxLength, bool upperCase,
                       const QString& text);
    QLabel* MakeLabel(const char* name, int x, const QString& caption);
    TSpeedButton* MakeButton(const char* name, int x, int width, bool flat,
                             preview::TButtonPicture picture, const QString& caption,
                             const QString& hint);
    // The whole number in a box; on failure the integer message goes to the error box.
    std::optional<int> NumberIn(const QLineEdit* box);
    static void WriteBox(QLineEdit* box, const QString& text);  // no change event when equal
    void SetStatusText(const QString& text);
    void ShowPageTotal(int count);  // "Total : N pages", also for one page
    void PlaceStatusLabel();
    int PageCount() const;
    preview::TFileChooser& FileChooser();
    void RestoreFrom(const QString& name);  // Restore from the file chosen

    TFeedback& feedback_;
    // The print and set-up operations open windows of their own (progress, print dialog); the
    // activation on coming back from them is not the user's return to this window.
    bool operationRunning_ = false;
    bool returningFromOperation_ = false;
    QWidget* pnlHeader_;
    QWidget* pnlFooter_;
    QLineEdit* edtPgAtual_ = nullptr;
    QLineEdit* edtZoom_ = nullptr;
    QLineEdit* edtPgIni_ = nullptr;
    QLineEdit* edtPgFim_ = nullptr;
    QLineEdit* edtCopias_ = nullptr;
    TSpeedButton* bPrva_ = nullptr;
    TSpeedButton* bPrethodna_ = nullptr;
    TSpeedButton* bSledeca_ = nullptr;
    TSpeedButton* bPoslednja_ = nullptr;
    TSpeedButton* bPlusZoom_ = nullptr;
    TSpeedButton* bMinusZoom_ = nullptr;
    TSpeedButton* bCfgPrn_ = nullptr;
    TSpeedButton* bPrnTekStr_ = nullptr;
    TSpeedButton* bPrint_ = nullptr;
    TSpeedButton* bIzlaz_ = nullptr;
    TSpeedButton* bSnimi_ = nullptr;
    TSpeedButton* bUcitaj_ = nullptr;
    QProgressBar* pgbUpdate_ = nullptr;
    QLabel* lblPaginas_ = nullptr;
    std::unique_ptr<preview::TFileChooser> fileChooser_;
};
