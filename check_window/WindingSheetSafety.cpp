#include "check_window/WindingSheetSafety.h"

#include "check_window/SafetyTexts.h"

using namespace Qt::StringLiterals;

namespace check_window {
namespace {

using sheet::Caption;
using sheet::Font;
using sheet::kBodyWidth;
using sheet::kLine;

constexpr double kTitleHeight = 12;
constexpr double kIndent = 5;  // the lines under a heading, their marks before them

// A band of its own: the heading, then each item wrapped in 8 points, a mark (its number, or a
// dash) before its first line, and the closing text under them without one.
void AddSection(engine::TQuickRep& report, const QString& heading, const QStringList& items,
                bool numbered, sheet::TCharWidths& text8, const QString& closing = {}) {
    engine::TQRBand& band = report.AddBand(engine::TBandType::rbDetail, 0);
    Caption(band, 0.5, 0, heading, Font(9, true));
    double top = kLine + 0.8;
    const auto add = [&](const QString& text, double left) {
        for (const QString& line : sheet::Wrapped(text, text8, kBodyWidth - left - 1)) {
            Caption(band, left, top, line);
            top += kLine;
        }
    };
    for (qsizetype k = 0; k < items.size(); ++k) {
        Caption(band, 0.5, top, numbered ? u"%1."_s.arg(k + 1) : u"–"_s);
        add(items[k], kIndent);
    }
    if (!closing.isEmpty()) {
        top += 1;
        add(closing, 0.5);
    }
    band.Height = top + 2.5;
}

}  // namespace

void AddSafetyBands(engine::TQuickRep& report, const check::TCheck& check,
                    const check::TAssumptions& assumptions, const design::TNumberFormat& format,
                    sheet::TCharWidths& text8, sheet::TCharWidths& text8Bold) {
    engine::TQRBand& title = report.AddBand(engine::TBandType::rbDetail, kTitleHeight);
    title.ForceNewPage = true;
    Caption(title, 0.5, 2, u"Provera konstrukcije – bezbednost"_s, Font(12));
    title.Add(engine::TQRShape{0, 9.5, kBodyWidth, 1});

    AddSection(report, u"Izolacija od kalema ka spolja"_s,
               InsulationBuildUp(check, assumptions, format), true, text8,
               IsolationText(check, format));
    const QStringList selv = SelvLines(check, format);
    if (!selv.isEmpty()) AddSection(report, SelvHeading(format), selv, false, text8);
    AddSection(report, u"Klasa izolacije i zagrevanje"_s, {HeatingTestText(check, format)}, false,
               text8);
    AddSection(report, u"Ispitivanje električne čvrstoće"_s, StrengthTestLines(check, format),
               false, text8);
    AddSection(report, u"Kratak spoj"_s, ShortCircuitLines(check, format), false, text8);

    engine::TQRBand& note = report.AddBand(engine::TBandType::rbDetail, 0);
    double top = 0;
    for (const QString& line : sheet::Wrapped(NotCertifiedText(), text8Bold, kBodyWidth - 1)) {
        Caption(note, 0.5, top, line, Font(8, true));
        top += kLine;
    }
    note.Height = top + 2;
}

}  // namespace check_window
