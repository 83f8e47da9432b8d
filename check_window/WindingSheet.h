#pragma once
// The winding sheet: an A4 report of the check, for the winding bench. Its first page: title with
// date and time, the design's inputs in brief, the drawing of the core window to scale (vector
// items), the windings table, the rectifier loads, the core block, the verdicts and the
// assumptions; its second, the safety (WindingSheetSafety.h); its third, what the core can
// deliver and its curves (WindingSheetCurves.h). Its layout is made anew at every fill, since the
// number of windings, verdicts and drawn parts changes with the design. Owned by the check
// window; the companion lays out its own for --check-pdf.

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

#include "check/DesignCheck.h"
#include "engine/PreviewWindow.h"
#include "engine/TQuickRep.h"

// The sheet laid out, without windows: what the companion needs to produce its pages.
class TWindingSheetReport {
public:
    // `clock` gives the date and time printed on the sheet; `owner` becomes Report's parent.
    explicit TWindingSheetReport(std::function<QDateTime()> clock, QObject* owner = nullptr);
    ~TWindingSheetReport();

    engine::TQuickRep Report;

    // Lays the sheet out for `design` checked as `check` under `assumptions`.
    void Fill(const check::TDesignTexts& design, const check::TCheck& check,
              const check::TAssumptions& assumptions);

    // From the drawing's millimetres to the page's, as the latest Fill placed the drawing.
    QTransform DrawingToPage() const { return drawingToPage_; }

    class TCharWidths;

private:
    QTransform drawingToPage_;
    std::unique_ptr<TCharWidths> text8_, text8Bold_, text7_, text6_;  // made at the first fill
    std::vector<QStringList>
        headingLines_;  // the windings table's headings, wrapped at the first fill
    std::vector<QStringList> loadHeadingLines_;  // the loads table's, at the first with loads
};

// The sheet with its preview windows, as the check window shows it.
class TWindingSheet : public QObject, public TWindingSheetReport {
    Q_OBJECT
public:
    // `makePreviewWindow` makes the window of each preview request; `clock` gives the date and
    // time printed on the sheet.
    TWindingSheet(engine::TPreviewWindowMaker makePreviewWindow, std::function<QDateTime()> clock,
                  QObject* parent = nullptr);
    ~TWindingSheet() override;

    // Ignored while the sheet is still being produced; otherwise fills it and opens a new
    // preview window on it, as the calculation report does.
    void Preview(const check::TDesignTexts& design, const check::TCheck& check,
                 const check::TAssumptions& assumptions);

    // The newest preview window, if any.
    engine::TPreviewWindow* LastPreview() const {
        return windows_.empty() ? nullptr : windows_.back().get();
    }

private:
    engine::TPreviewWindowMaker makePreviewWindow_;
    std::vector<std::unique_ptr<engine::TPreviewWindow>> windows_;  // every window a request made
};
