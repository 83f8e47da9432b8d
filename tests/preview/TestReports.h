#pragma once
// Reports for the preview-window tests: `pages` detail and child bands, each too tall to share a
// page, each with the caption "Strana <n>"; and a real modal dialog as the window's own boxes are.

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "engine/TQRBand.h"
#include "engine/TQuickRep.h"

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

}  // namespace testreports
