// What the preview window repaints: the page view's focus coming and going repaints nothing (it
// looks the same either way), and a box, label or scroll bar repainted on its panel or holder
// repaints that alone, not the window or the page view's frame beneath it.

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "TestReports.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"

namespace {

// Counts the paints of a widget.
class TPaintCount : public QObject {
public:
    explicit TPaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

QImage Shown(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// The preview window on the report's one page, every page arrived.
struct TOpenWindow {
    TRecordingFeedback feedback;
    engine::TQuickRep report;
    TfrmPrv window{feedback};

    bool Open() {
        testreports::AddPages(report, 1);
        report.OnPreview = [this](engine::TQRPrinter* document) {
            window.Report = &report;
            window.QRPreview1->SetDocument(document);
            window.show();
        };
        report.Preview();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        return QTest::qWaitFor([this] {
            const engine::TQRPrinter* document = window.QRPreview1->Document();
            return document && document->Status() == engine::TDocumentStatus::Finished &&
                   !window.ResetPending &&
                   window.findChild<QLabel*>(QStringLiteral("lblPaginas"))->text() !=
                       QStringLiteral("Processing...");
        });
    }
};

}  // namespace

class TestPreviewRepaints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void focusRepaintsNothing();
    void smallWidgetsRepaintAlone();
};

void TestPreviewRepaints::focusRepaintsNothing() {
    TOpenWindow open;
    QVERIFY(open.Open());
    engine::TQRPreview* view = open.window.QRPreview1;
    auto* box = open.window.findChild<QLineEdit*>(QStringLiteral("edtPgIni"));
    QVERIFY(view->verticalScrollBar()->isVisible());  // the fitted page is taller than the view
    QVERIFY(view->hasFocus());
    const QImage focused = Shown(open.window);

    TPaintCount frame(view), viewport(view->viewport()), bar(view->verticalScrollBar());
    box->setFocus();
    const QImage unfocused = Shown(open.window);
    QVERIFY(!view->hasFocus());
    view->setFocus();
    Shown(open.window);
    QVERIFY(view->hasFocus());

    QCOMPARE(frame.paints, 0);
    QCOMPARE(viewport.paints, 0);
    QCOMPARE(bar.paints, 0);
    // The box's caret comes and goes with its focus; the view's part of the window is the same.
    const QRect viewArea(view->mapTo(&open.window, QPoint()), view->size());
    QCOMPARE(unfocused.copy(viewArea), focused.copy(viewArea));
}

void TestPreviewRepaints::smallWidgetsRepaintAlone() {
    TOpenWindow open;
    QVERIFY(open.Open());
    engine::TQRPreview* view = open.window.QRPreview1;
    auto* copies = open.window.findChild<QLineEdit*>(QStringLiteral("edtCopias"));
    auto* status = open.window.findChild<QLabel*>(QStringLiteral("lblPaginas"));
    const QImage before = Shown(open.window);

    TPaintCount window(&open.window), frame(view), box(copies), label(status),
        bar(view->verticalScrollBar());
    copies->setText(QStringLiteral("7"));
    status->setText(QStringLiteral("Total : 1 pages"));
    view->SetVertScrollPosition(view->VertScrollPosition() + 8);
    const QImage after = Shown(open.window);

    QVERIFY(box.paints > 0);
    QVERIFY(label.paints > 0);
    QVERIFY(bar.paints > 0);
    QCOMPARE(window.paints, 0);
    QCOMPARE(frame.paints, 0);
    // The panels and the scroll bar's holder fill in the window's own colour: the empty part of
    // the tool row, and the strip beside the scroll bar, are as the window drew them.
    const QColor windowColour = open.window.palette().color(QPalette::Window);
    QCOMPARE(before.pixelColor(1000, 12), windowColour);
    QCOMPARE(after.pixelColor(1000, 12), windowColour);
    QCOMPARE(after.pixelColor(600, open.window.height() - 12), windowColour);
}

QTEST_MAIN(TestPreviewRepaints)
#include "tst_preview_repaints.moc"
