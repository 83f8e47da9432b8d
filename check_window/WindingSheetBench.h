#pragma once
// The winding sheet's texts for the bench: the windings in the order they are wound with their
// leads, turns to wind, no-load voltages, cold and warm resistances, copper and the tape after
// each; the laminations of the stack; the tests of the finished transformer and the safety note.
// The figures come from the check and check/Workshop; here they become texts. No layout here.

#include <QString>
#include <QStringList>

#include <vector>

#include "check/DesignCheck.h"

namespace check_window {

// The bench table's headings and one row per winding, from the bobbin outwards.
QStringList BenchHeadings(const check::TCheck& check);
std::vector<QStringList> BenchRows(const check::TDesignTexts& design, const check::TCheck& check,
                                   const check::TAssumptions& assumptions);

// What the rewind asks before the windings: the test winding to wind first and what it gave, and
// that the primary kept is not wound; empty for a new transformer.
QString RewindText(const check::TCheck& check, const check::TAssumptions& assumptions,
                   const design::TNumberFormat& format);

// How every winding is started, wound and covered, with CentreTapText.
QString OrderText(const check::TCheck& check, const check::TAssumptions& assumptions,
                  const design::TNumberFormat& format);

// Each centre-tapped winding's tap: its lead and the turn it is brought out after, and how to
// wind the two halves so that their resistances match: both wires at once (bifilar) or each half
// over the whole winding length. Halves wound one over the other differ in mean turn, so in
// resistance: the two rails differ and a DC flows in the winding. Empty without a tap.
QString CentreTapText(const check::TCheck& check);

// The E and I laminations for the stack, or why they cannot be counted.
QString LaminationsText(const check::TCheck& check, const check::TAssumptions& assumptions,
                        const design::TNumberFormat& format);

// The tape the insulation after each winding is wrapped of.
QString TapeText(const check::TAssumptions& assumptions, const design::TNumberFormat& format);

// The tests of the finished transformer, in their order, and the one-line safety note.
QStringList TestLines(const check::TCheck& check, const design::TNumberFormat& format);
QString SafetyText();

}  // namespace check_window
