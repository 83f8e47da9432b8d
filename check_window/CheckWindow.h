#pragma once
// TCheckWindow, "Provera konstrukcije": the design check of the main window's design, live. The
// verdicts at the top, the drawing of the core window to scale, the windings table, the core
// block, the assumptions (steel, wire grade and winding style chosen here) and the suggestion with
// "Primeni predlog", which enters its A and B into the main window's fields as typing them would.
// Data path: TForm1's field texts -> check::CheckDesign -> the texts (CheckTexts) and the drawing
// (WindingDrawing) -> the widgets; "Štampa" hands the same check to the winding sheet.
// One instance, made by the program's entry; shown on TForm1::OnCheckRequested, recomputed on
// TForm1::OnCalculationDone while shown. Closing (its frame's button, "Zatvori", Esc) only hides
// it. Each time it is shown it opens beside the main window (check_window::PlaceBeside), sized to
// the screen; what does not fit scrolls under the verdicts, never sideways: the window is never
// narrower than its content at its narrowest (the table in bands, the blocks under the drawing).

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "check/DesignCheck.h"
#include "check_window/WindingSheet.h"

class QComboBox;
class TLoadsBlock;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TFeedback;
class TRatingBlock;
class TRewindBlock;
class TSafetyBlock;
class TForm1;
class TTextGrid;
class TVerdictList;
class TWindingView;

class TCheckWindow : public QWidget {
    Q_OBJECT
public:
    // `makePreviewWindow` makes the preview window of each winding sheet; `clock` gives the date
    // and time printed on it.
    TCheckWindow(TForm1& form1, TFeedback& feedback, engine::TPreviewWindowMaker makePreviewWindow,
                 std::function<QDateTime()> clock, QWidget* parent = nullptr);
    ~TCheckWindow() override;

    // Shows the window, or raises it when it is shown.
    void ShowCheck();
    // Checks the main window's design as its fields show it, and shows the result.
    void Recompute();
    // Enters the suggestion's A and B into the main window's fields, as typing each one and
    // leaving its field would.
    void ApplySuggestion();
    // The winding sheet of the current check in a new preview window; when the design could not
    // be read, the error box says why instead.
    void PrintSheet();

    // Whether a check of a design with rectifier loads waits for the keystroke's frame to be
    // painted first.
    bool CheckPending() const { return loadsTimer_.isActive(); }
    const check::TCheck& Check() const { return check_; }
    const check::TAssumptions& Assumptions() const { return assumptions_; }
    TLoadsBlock& Loads() { return *loads_; }
    TRatingBlock& Rating() { return *rating_; }
    TRewindBlock& Rewind() { return *rewind_; }
    TSafetyBlock& Safety() { return *safety_; }
    TWindingSheet& Sheet() { return sheet_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A block (a titled group box) beside the drawing, under the blocks added before it.
    void AddBlock(QWidget* block);
    void BuildAssumptions(QWidget* box);
    void PlaceBesideTheMainWindow();
    // Hidden or disabled: no longer a place for the focus.
    bool Gone(const QWidget& control) const;
    void AssumptionsChosen();
    void NoLoadRatioTyped();
    void ShowVerdicts();
    void ShowWindings();
    void ShowCore();
    void ShowSuggestion();
    // Recompute, after the frame when a rectifier load is chosen: their solution takes some ms.
    void RecomputeAfterTheFrame();

    TForm1& form1_;
    TFeedback& feedback_;
    check::TAssumptions assumptions_;
    check::TCheck check_;
    // Why the latest check could not read the design (a text that is not a number), if so.
    std::optional<QString> fault_;
    TWindingSheet sheet_;

    TVerdictList* verdicts_ = nullptr;
    TWindingView* drawing_ = nullptr;
    TTextGrid* windings_ = nullptr;
    QVBoxLayout* blocks_ = nullptr;
    TTextGrid* core_ = nullptr;
    QComboBox* steel_ = nullptr;
    QComboBox* wireGrade_ = nullptr;
    TRatingBlock* rating_ = nullptr;
    TRewindBlock* rewind_ = nullptr;
    TSafetyBlock* safety_ = nullptr;
    QComboBox* windingStyle_ = nullptr;
    QLineEdit* noLoadRatio_ = nullptr;
    QLabel* noLoadRatioFault_ = nullptr;
    QLabel* suggestion_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* print_ = nullptr;
    TLoadsBlock* loads_ = nullptr;
    QTimer loadsTimer_;
};
