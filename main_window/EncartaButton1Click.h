#pragma once
// The print button's handler: fills the report form from the main window's displayed texts and
// asks the report for a preview, which opens a new preview window. Bound to TForm1's
// OnPrintRequested by the program's entry.

#include "design/Calculation.h"

class TFeedback;
class TIzvFrm;

// Ignored while the report is still being produced (nothing is filled then). A fault of the fill
// is shown in the error box and no preview is asked for.
void EncartaButton1Click(const design::TDesignRecords& form1, TIzvFrm& izvFrm, TFeedback& feedback);
