#include "preview/frmPrv_unit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <QWindow>

#include <exception>

#include "design/Faults.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/PreviewIcons.h"
#include "preview/WholeNumber.h"
#include "widgets/Feedback.h"
#include "widgets/Fonts.h"
#include "widgets/TSpeedButton.h"

using namespace Qt::StringLiterals;
using preview::TButtonPicture;

namespace {

constexpr int kHeaderHeight = 26;
constexpr int kFooterHeight = 24;
constexpr int kLowestZoom = 40;
constexpr int kHighestZoom = 200;
constexpr int kZoomStep = 10;
constexpr int kWheelStepPx = 8;
constexpr int kStatusRightGap = 4;
constexpr int kEightPointPx = 11;  // 8 points at 96 pixels per inch

// Shows every letter typed into a box in upper case; accepts any text.
class TUpperCase final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

QRect WholeDesktop() {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
    return desktop;
}

}  // namespace

engine::TQRPrinter* TfrmPrv::Document() const {
    return QRPreview1 ? QRPreview1->Document() : nullptr;
}

void TfrmPrv::SetDocument(engine::TQRPrinter* document) {
    EnsureControls();
    QRPreview1->SetDocument(document);
}

TfrmPrv::TfrmPrv(TFeedback& feedback, QWidget* parent)
    : TfrmPrv(feedback, TControlsWhenNeeded{}, parent) {
    BuildControls();
}

TfrmPrv::TfrmPrv(TFeedback& feedback, TControlsWhenNeeded, QWidget* parent)
    : engine::TPreviewWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      feedback_(feedback) {
    setObjectName(u"frmPrv"_s);
    setWindowTitle(u"Print preview"_s);
    setFont(fonts::Font(fonts::Face::Tahoma, kEightPointPx));
    setFixedSize(1024, 712);
}

void TfrmPrv::EnsureControls() {
    if (!QRPreview1) BuildControls();
}

void TfrmPrv::BuildControls() {
    QRPreview1 = new engine::TQRPreview(this);
    pnlHeader_ = new QWidget(this);
    pnlFooter_ = new QWidget(this);
    pnlHeader_->setObjectName(u"pnlHeader"_s);
    pnlHeader_->setFixedHeight(kHeaderHeight);
    pnlFooter_->setObjectName(u"pnlFooter"_s);
    pnlFooter_->setFixedHeight(kFooterHeight);
    // The panels fill their own background, in the window's colour: a box, label or button
    // repainted on them (the copies written at the activation, the status, the progress) then
    // repaints its panel beneath it and not the whole window.
    for (QWidget* panel : {pnlHeader_, pnlFooter_}) panel->setAutoFillBackground(true);
    QRPreview1->setObjectName(u"QRPreview1"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHeader_);
    layout->addWidget(QRPreview1, 1);
    layout->addWidget(pnlFooter_);

    MakeLabel("lblPgAtual", 10, u"Page:"_s);
    edtPgAtual_ = MakeBox("edtPgAtual", 48, 25, 4, true, u"1"_s);
    bPrva_ = MakeButton("bPrva", 74, 23, true, TButtonPicture::First, {}, u"Prva strana"_s);
    bPrethodna_ =
        MakeButton("bPrethodna", 96, 23, true, TButtonPicture::Previous, {}, u"Prethodna strana"_s);
    bSledeca_ =
        MakeButton("bSledeca", 118, 23, true, TButtonPicture::Next, {}, u"Sledeca strana"_s);
    bPoslednja_ =
        MakeButton("bPoslednja", 140, 23, true, TButtonPicture::Last, {}, u"Poslednja strana"_s);
    MakeLabel("lblZoom", 166, u"Zoom:"_s);
    edtZoom_ = MakeBox("edtZoom", 197, 25, 3, true, u"100"_s);
    bPlusZoom_ = MakeButton("bPlusZoom", 223, 22, true, TButtonPicture::ZoomIn, {}, u"Zoom in"_s);
    bMinusZoom_ =
        MakeButton("bMinusZoom", 245, 22, true, TButtonPicture::ZoomOut, {}, u"Zoom out"_s);
    MakeLabel("lblPgIni", 278, u"From"_s);
    edtPgIni_ = MakeBox("edtPgIni", 303, 25, 4, false, u"1"_s);
    MakeLabel("lblPgFim", 332, u"To"_s);
    edtPgFim_ = MakeBox("edtPgFim", 353, 25, 4, false, u"1"_s);
    MakeLabel("lblTCopias", 382, u"Copies"_s);
    edtCopias_ = MakeBox("edtCopias", 419, 19, 2, false, u"99"_s);
    bCfgPrn_ = MakeButton("bCfgPrn", 467, 78, false, TButtonPicture::PrinterSetup, u"&Config"_s,
                          u"Podesavanje stampaca"_s);
    bPrnTekStr_ = MakeButton("bPrnTekStr", 545, 22, false, TButtonPicture::PrintPage, {},
                             u"Stampa tekuce strane"_s);
    bPrint_ = MakeButton("bPrint", 567, 78, false, TButtonPicture::Print, u"&Print"_s,
                         u"Stampa dokumenta"_s);
    bIzlaz_ = MakeButton("bIzlaz", 671, 62, false, TButtonPicture::Exit, u"&Exit"_s, {});
    bSnimi_ = MakeButton("bSnimi", 834, 22, false, TButtonPicture::Save, {}, u"Save file"_s);
    bUcitaj_ = MakeButton("bUcitaj", 856, 22, false, TButtonPicture::Open, {}, u"Restore file"_s);
    setTabOrder(edtPgAtual_, edtZoom_);
    setTabOrder(edtZoom_, edtPgIni_);
    setTabOrder(edtPgIni_, edtPgFim_);
    setTabOrder(edtPgFim_, edtCopias_);

    pgbUpdate_ = new QProgressBar(pnlFooter_);
    pgbUpdate_->setObjectName(u"pgbUpdate"_s);
    pgbUpdate_->setRange(0, 100);
    pgbUpdate_->setValue(0);
    pgbUpdate_->setTextVisible(false);
    pgbUpdate_->setGeometry(2, 4, 150, 16);
    lblPaginas_ = new QLabel(pnlFooter_);
    lblPaginas_->setObjectName(u"lblPaginas"_s);
    lblPaginas_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetStatusText(u"Processing..."_s);

    connect(edtPgAtual_, &QLineEdit::textChanged, this, &TfrmPrv::edtPgAtualChange);
    connect(edtZoom_, &QLineEdit::textChanged, this, &TfrmPrv::edtZoomChange);
    connect(bPrva_, &QAbstractButton::clicked, this, &TfrmPrv::bPrvaClick);
    connect(bPrethodna_, &QAbstractButton::clicked, this, &TfrmPrv::bPrethodnaClick);
    connect(bSledeca_, &QAbstractButton::clicked, this, &TfrmPrv::bSledecaClick);
    connect(bPoslednja_, &QAbstractButton::clicked, this, &TfrmPrv::bPoslednjaClick);
    connect(bPlusZoom_, &QAbstractButton::clicked, this, &TfrmPrv::bPlusZoomClick);
    connect(bMinusZoom_, &QAbstractButton::clicked, this, &TfrmPrv::bMinusZoomClick);
    connect(bCfgPrn_, &QAbstractButton::clicked, this, &TfrmPrv::bCfgPrnClick);
    connect(bPrnTekStr_, &QAbstractButton::clicked, this, &TfrmPrv::bPrnTekStrClick);
    connect(bPrint_, &QAbstractButton::clicked, this, &TfrmPrv::bPrintClick);
    connect(bIzlaz_, &QAbstractButton::clicked, this, &TfrmPrv::bIzlazClick);
    connect(bSnimi_, &QAbstractButton::clicked, this, &TfrmPrv::bSnimiClick);
    connect(bUcitaj_, &QAbstractButton::clicked, this, &TfrmPrv::bUcitajClick);
    connect(QRPreview1, &engine::TQRPreview::OnPageAvailable, this,
            &TfrmPrv::QRPreview1PageAvailable);
    connect(QRPreview1, &engine::TQRPreview::OnProgressUpdate, this,
            &TfrmPrv::QRPreview1ProgressUpdate);
    connect(QRPreview1, &engine::TQRPreview::OnMouseWheelDown, this,
            &TfrmPrv::QRPreview1MouseWheelDown);
    connect(QRPreview1, &engine::TQRPreview::OnMouseWheelUp, this,
            &TfrmPrv::QRPreview1MouseWheelUp);
}

TfrmPrv::~TfrmPrv() {
    // Hidden while still whole: the hide that QWidget's destructor would send comes when this
    // window is already half gone, and whoever watches the hide (the document's release) asks the
    // window for its document.
    hide();
}

QLabel* TfrmPrv::MakeLabel(const char* name, int x, const QString& caption) {
    auto* label = new QLabel(caption, pnlHeader_);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, 5);
    label->setFixedHeight(13);
    return label;
}

QLineEdit* TfrmPrv::MakeBox(const char* name, int x, int width, int maxLength, bool upperCase,
                            const QString& text) {
    auto* box = new QLineEdit(text, pnlHeader_);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(fonts::Font(fonts::Face::MsSansSerif, kEightPointPx));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setGeometry(x, 2, width, 21);
    box->setMaxLength(maxLength);
    box->setTextMargins(0, 0, 0, 0);
    if (upperCase) box->setValidator(new TUpperCase(box));
    return box;
}

TSpeedButton* TfrmPrv::MakeButton(const char* name, int x, int width, bool flat,
                                  TButtonPicture picture, const QString& caption,
                                  const QString& hint) {
    auto* button = new TSpeedButton(pnlHeader_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, 2, width, 22);
    button->SetFlat(flat);
    button->setIcon(preview::ButtonIcon(picture));
    button->SetCaption(caption);
    button->setToolTip(hint);
    return button;
}

std::optional<int> TfrmPrv::NumberIn(const QLineEdit* box) {
    const std::optional<int> number = preview::ReadWholeNumber(box->text());
    if (!number) {
        WithOwnDialog([&] {
            feedback_.Error(
                QString::fromStdString(design::NotAnIntegerMessage(box->text().toStdString())));
        });
    }
    return number;
}

void TfrmPrv::WriteBox(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

void TfrmPrv::SetStatusText(const QString& text) {
    lblPaginas_->setText(text);
    PlaceStatusLabel();
}

void TfrmPrv::ShowPageTotal(int count) {
    SetStatusText(u"Total : "_s + QString::number(count) + u" pages"_s);
}

void TfrmPrv::PlaceStatusLabel() {
    lblPaginas_->adjustSize();
    lblPaginas_->move(width() - kStatusRightGap - lblPaginas_->width(), 6);
}

int TfrmPrv::PageCount() const {
    const engine::TQRPrinter* document = QRPreview1->Document();
    return document ? document->PageCount() : 0;
}

// --- showing, activation, closing, keys, minimising ---

void TfrmPrv::setVisible(bool visible) {
    if (visible) EnsureControls();
    QWidget::setVisible(visible);
}

void TfrmPrv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
    qApp->installEventFilter(this);
}

void TfrmPrv::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void TfrmPrv::FormShow() {
    // The window with its frame covers the desktop.
    const QRect desktop = WholeDesktop();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setFixedSize(desktop.size().shrunkBy(frame));
    move(desktop.topLeft());
    ResetPending = true;
    QRPreview1->setFocus();
    // Shown windows come to the front and become active, also where no window manager does so.
    activateWindow();
}

bool TfrmPrv::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && ownDialogOpen_) {
        returningFromOwnDialog_ = true;
    } else if (event->type() == QEvent::WindowActivate) {
        if (!ownDialogOpen_ && !returningFromOwnDialog_) FormActivate();
        returningFromOwnDialog_ = false;
    }
    return QWidget::event(event);
}

void TfrmPrv::FormActivate() {
    pgbUpdate_->setValue(0);
    if (Report) WriteBox(edtCopias_, QString::number(Report->PrinterSettings.Copies));
}

bool TfrmPrv::eventFilter(QObject* watched, QEvent* event) {
    // Another window of the program became active after an own dialog had closed: coming back
    // from there is the user's return.
    if (event->type() == QEvent::WindowActivate && !ownDialogOpen_ && watched != this &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        returningFromOwnDialog_ = false;
    // The window sees every key pressed in it before the focused control does.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
            auto* key = static_cast<QKeyEvent*>(event);
            FormKeyDown(key->key(), key->modifiers());
            // Once closed the key has done its work; others go on to the control.
            if (!isVisible()) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPrv::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) close();
}

void TfrmPrv::bIzlazClick() {
    close();
}

void TfrmPrv::closeEvent(QCloseEvent* event) {
    EnsureControls();
    FormClose();
    event->accept();  // hidden, not destroyed
    // A closed window is never shown again: its native window and desktop-sized back buffer go
    // once it is hidden, the window object stays.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) destroy();
    });
}

void TfrmPrv::FormClose() {
    QRPreview1->SetDocument(nullptr);
}

void TfrmPrv::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // Minimising this window minimises the whole program.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && !(window->windowState() & Qt::WindowMinimized))
            window->showMinimized();
    }
}

void TfrmPrv::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceStatusLabel();
}

// --- page arrival and progress ---

void TfrmPrv::QRPreview1PageAvailable(int pageNum) {
    std::optional<int> n = NumberIn(edtPgFim_);
    if (!n) return;
    if (pageNum > *n) n = pageNum;
    WriteBox(edtPgFim_, QString::number(*n));
    if (*n == 1) {
        WriteBox(edtPgIni_, u"1"_s);
        SetStatusText(u"Total : 1 page"_s);
    } else {
        ShowPageTotal(*n);
    }
    ResetPageAndZoom();
}

void TfrmPrv::ResetPageAndZoom() {
    if (!ResetPending) return;
    WriteBox(edtPgAtual_, u"1"_s);
    WriteBox(edtZoom_, QString::number(QRPreview1->Zoom()));
    ResetPending = false;
}

void TfrmPrv::QRPreview1ProgressUpdate(int progress) {
    if (pgbUpdate_->value() == 0) {
        ManuseiaBotoes(false);
        pgbUpdate_->setVisible(true);
    }
    pgbUpdate_->setValue(progress);
    const engine::TQRPrinter* document = QRPreview1->Document();
    if (document && document->Status() == engine::TDocumentStatus::Finished)
        pgbUpdate_->setValue(100);
    if (pgbUpdate_->value() == 100) {
        const int count = PageCount();
        WriteBox(edtPgFim_, QString::number(count));
        ShowPageTotal(count);
        QCoreApplication::processEvents();
        ManuseiaBotoes(true);
        pgbUpdate_->setVisible(false);
    }
}

void TfrmPrv::ManuseiaBotoes(bool enabled) {
    for (TSpeedButton* button : {bPrva_, bPrethodna_, bSledeca_, bPoslednja_, bPlusZoom_,
                                 bMinusZoom_, bCfgPrn_, bPrnTekStr_, bPrint_, bSnimi_, bUcitaj_})
        button->setEnabled(enabled);
}

// --- pages ---

void TfrmPrv::bPrvaClick() {
    QCoreApplication::processEvents();
    QRPreview1->SetPageNumber(1);
    WriteBox(edtPgAtual_, QString::number(QRPreview1->PageNumber()));
    QRPreview1->setFocus();
}

void TfrmPrv::bPrethodnaClick() {
    QCoreApplication::processEvents();
    if (QRPreview1->PageNumber() > 1) QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
    WriteBox(edtPgAtual_, QString::number(QRPreview1->PageNumber()));
    QRPreview1->setFocus();
}

void TfrmPrv::bSledecaClick() {
    QCoreApplication::processEvents();
    if (QRPreview1->PageNumber() < PageCount())
        QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
    WriteBox(edtPgAtual_, QString::number(QRPreview1->PageNumber()));
    QRPreview1->setFocus();
}

void TfrmPrv::bPoslednjaClick() {
    QCoreApplication::processEvents();
    QRPreview1->SetPageNumber(PageCount());
    WriteBox(edtPgAtual_, QString::number(QRPreview1->PageNumber()));
    QRPreview1->setFocus();
}

void TfrmPrv::edtPgAtualChange() {
    QCoreApplication::processEvents();
    int v = QRPreview1->PageNumber();
    if (!edtPgAtual_->text().trimmed().isEmpty()) {
        const std::optional<int> typed = NumberIn(edtPgAtual_);
        if (!typed) return;
        v = *typed;
    }
    if (v >= 1 && v <= PageCount()) QRPreview1->SetPageNumber(v);
}

// --- zoom ---

void TfrmPrv::bPlusZoomClick() {
    QCoreApplication::processEvents();
    const int z = QRPreview1->Zoom();
    if (z < kHighestZoom) QRPreview1->SetZoom(z + kZoomStep);
    if (QRPreview1->Zoom() > kHighestZoom) QRPreview1->SetZoom(kHighestZoom);
    WriteBox(edtZoom_, QString::number(QRPreview1->Zoom()));
    QRPreview1->setFocus();
}

void TfrmPrv::bMinusZoomClick() {
    QCoreApplication::processEvents();
    const int z = QRPreview1->Zoom();
    if (z > kLowestZoom) QRPreview1->SetZoom(z - kZoomStep);
    if (QRPreview1->Zoom() < kLowestZoom) QRPreview1->SetZoom(kLowestZoom);
    WriteBox(edtZoom_, QString::number(QRPreview1->Zoom()));
    QRPreview1->setFocus();
}

void TfrmPrv::edtZoomChange() {
    QCoreApplication::processEvents();
    int v = QRPreview1->Zoom();
    if (!edtZoom_->text().trimmed().isEmpty()) {
        const std::optional<int> typed = NumberIn(edtZoom_);
        if (!typed) return;
        v = *typed;
    }
    if (v >= kLowestZoom && v <= kHighestZoom) QRPreview1->SetZoom(v);
}

// --- printing ---

void TfrmPrv::bPrintClick() {
    ManuseiaBotoes(false);
    if (!Report) {
        ManuseiaBotoes(true);
        return;
    }
    engine::TPrinterSettings& settings = Report->PrinterSettings;
    // Read and stored one after the other: a box that cannot be read stops the print there.
    const std::optional<int> copies = NumberIn(edtCopias_);
    if (copies) settings.Copies = *copies;
    const std::optional<int> first = copies ? NumberIn(edtPgIni_) : std::nullopt;
    if (first) settings.FirstPage = *first;
    const std::optional<int> last = first ? NumberIn(edtPgFim_) : std::nullopt;
    if (!last) {
        ManuseiaBotoes(true);
        return;
    }
    settings.LastPage = *last;
    try {
        WithOwnDialog([this] { Report->Print(this); });
    } catch (const std::exception& fault) {
        WithOwnDialog([&] { feedback_.Error(QString::fromUtf8(fault.what())); });
        ManuseiaBotoes(true);
        return;
    }
    settings.FirstPage = 0;
    settings.LastPage = 0;
    WriteBox(edtPgIni_, u"1"_s);
    WriteBox(edtPgFim_, QString::number(PageCount()));
    WriteBox(edtCopias_, u"1"_s);
    ManuseiaBotoes(true);
    QRPreview1->setFocus();
}

void TfrmPrv::bPrnTekStrClick() {
    WriteBox(edtPgIni_, edtPgAtual_->text());
    WriteBox(edtPgFim_, edtPgAtual_->text());
    bPrintClick();
    QRPreview1->setFocus();
}

void TfrmPrv::bCfgPrnClick() {
    ManuseiaBotoes(false);
    if (Report) {
        try {
            WithOwnDialog([this] { Report->PrinterSetup(this); });
        } catch (const std::exception& fault) {
            WithOwnDialog([&] { feedback_.Error(QString::fromUtf8(fault.what())); });
        }
    }
    ManuseiaBotoes(true);
    QRPreview1->setFocus();
}

// --- the wheel ---

void TfrmPrv::QRPreview1MouseWheelDown(Qt::KeyboardModifiers, QPoint) {
    QRPreview1->SetVertScrollPosition(QRPreview1->VertScrollPosition() + kWheelStepPx);
}

void TfrmPrv::QRPreview1MouseWheelUp(Qt::KeyboardModifiers, QPoint) {
    QRPreview1->SetVertScrollPosition(QRPreview1->VertScrollPosition() - kWheelStepPx);
}
