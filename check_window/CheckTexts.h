#pragma once
// The texts the check window and the winding sheet show, made in one place so that both say the
// same: numbers with the design's decimal separator (the system locale's), the windings' rows,
// the core block and the assumptions. No widgets here.

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "check/DesignCheck.h"
#include "check/Rating.h"
#include "design/Calculation.h"
#include "design/Faults.h"

namespace check_window {

// The design as the records show it, for the check.
check::TDesignTexts DesignTextsOf(const design::TDesignRecords& records, bool coreTooSmall);

// `value` with `decimals` decimals and the format's decimal separator, no thousands separator.
QString Number(double value, int decimals, const design::TNumberFormat& format);

// The colour of a verdict's mark: green, amber, red.
QColor SeverityColor(check::TSeverity severity);

// The windings table: its column headings, then one row of texts per winding. The window's also
// has each secondary's no-load voltage over its voltage under load (the sheet's has not).
enum class TWindingTable { Sheet, Window };
QStringList WindingHeadings(TWindingTable table = TWindingTable::Sheet);
std::vector<QStringList> WindingRows(const check::TCheck& check,
                                     const design::TNumberFormat& format,
                                     TWindingTable table = TWindingTable::Sheet);

// What a bad no-load voltage ratio limit typed into the window is, in Serbian; empty when `text`
// ("auto", empty, or a number from 1 to 3) sets `limit` (nullopt for auto).
QString NoLoadRatioFault(const QString& text, const design::TNumberFormat& format,
                         std::optional<double>& limit);

// A caption and its value text.
struct TLine {
    QString caption;
    QString value;
};
std::vector<TLine> CoreLines(const check::TCheck& check, const QString& koefText,
                             const design::TNumberFormat& format);
// Whether the assumption (its member) is shown in the safety block rather than among the others.
bool InSafetyBlock(std::string_view member);
// The assumptions that are shown, not chosen (steel, wire grade and winding style are the window's
// choices), but for the safety block's.
std::vector<TLine> FixedAssumptionLines(const check::TAssumptions& assumptions,
                                        const design::TNumberFormat& format);
// The window's caption of the assumption of this member ("steel": "Lim").
QString AssumptionCaption(std::string_view member);
// The steel's name, "nepoznat" for a steel not known.
QString SteelText(const check::TAssumptions& assumptions);
// What a kept primary shows where a winding shows its turns to wind.
QString KeptText();
QString WireGradeText(int grade);
// The winding style's choice as the window offers it.
QString StyleChoiceText(check::TStyleChoice choice, const design::TNumberFormat& format);

// Why a text typed into the check window, or a design, cannot be read, in the window's language
// („abc“ nije broj.); the main window says it in its own words.
QString FaultText(const design::TCalcFault& fault);

// What limits a rating, in words: "zagrevanje", "indukcija (1,6 T pri mreži +10 %)" ...
QString RatingLimitText(const check::TRating& rating, const design::TNumberFormat& format);

// "EI-96: A = 3.20, B = 3.20", as the texts to enter into the fields.
QString SuggestionText(const check::TSuggestion& suggestion);

}  // namespace check_window
