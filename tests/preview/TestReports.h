#pragma once
// Reports for the preview-window tests: `pages` detail and child bands, each too tall to share a
// page, each with the caption "Strana <n>"; and a feedback that records instead of showing boxes.

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "engine/TQRBand.h"
#include "engine/TQuickRep.h"
#include "widgets/Feedback.h"

namespace testreports {

inline void AddPages(engine::TQuickRep& report, int pages) {
    const auto caption = [](int n) {
        return engine::TQRLabel{20, 10, QStringLiteral("Strana %1").arg(n),
                                engine::TFontSpec{QStringLiteral("Verdana"), 14, true}};
    };
    engine::TQRBand* band = &report.AddBand(engine::TBandType::rbDetail, 200);
    band->Add(caption(1));
    for (int n = 2; n <= pages; ++n) {
        band = &report.AddChildBand(*band, 200);
        band->Add(caption(n));
    }
}

// Shows a real modal dialog over the active window and closes it as soon as it has become the
// active window, as a dialog or box that a window opens of its own. False when it never did.
inline bool ShowModalDialog() {
    QDialog dialog(QApplication::activeWindow());
    bool activated = false;
    QTimer::singleShot(0, &dialog, [&dialog, &activated] {
        activated = QTest::qWaitForWindowActive(&dialog);
        dialog.accept();
    });
    dialog.exec();
    return activated;
}

class TRecordingFeedback final : public TFeedback {
public:
    QStringList errorBoxes;
    QStringList messages;
    int beeps = 0;
    // When set, every box is also shown as a real modal dialog (counted once it was active).
    bool showsBoxes = false;
    int boxesShown = 0;
    void ShowErrorBox(const QString& text) override {
        errorBoxes << text;
        Show();
    }
    void ShowMessage(const QString& text) override {
        messages << text;
        Show();
    }
    void Beep() override { ++beeps; }

private:
    void Show() {
        if (showsBoxes && ShowModalDialog()) ++boxesShown;
    }
};

}  // namespace testreports
