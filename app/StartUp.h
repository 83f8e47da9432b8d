#pragma once
// TStartUp, the program's start-up: the application's names and fonts, then its windows in their
// order of creation (the main window, the report form, the start-up preview window) with the quit
// on closing the main window and the print button's wiring; the check window is made when it is
// first asked for ("Provera", F2). Show() shows and activates the main window; the message loop is
// the caller's. The windows live as long as this object.
// Made by the program's entry and, step for step the same, by the start-up benchmark.

#include <memory>

#include "check_window/CheckWindow.h"
#include "main_window/Main_unit.h"
#include "preview/frmPrv_unit.h"
#include "report/Izv_unit.h"
#include "widgets/ActivationReturn.h"
#include "widgets/Feedback.h"

class TStartUp {
public:
    // Needs the application object.
    TStartUp();

    TForm1& Form1() { return form1_; }
    TIzvFrm& IzvFrm() { return izvFrm_; }
    TfrmPrv& FrmPrv() { return frmPrv_; }
    // Null until the check window was first asked for.
    TCheckWindow* CheckWindow() { return checkWindow_.get(); }

    // The main window shown and made the active one.
    void Show();

private:
    // Runs before the windows are made: they are built in the fonts it registers.
    struct TApplicationSetup {
        TApplicationSetup();
    };

    // A new preview window, for each request of the report form and of the check window.
    std::unique_ptr<engine::TPreviewWindow> MakePreviewWindow();

    TApplicationSetup setup_;
    // Without a window manager, hiding the active window (a box, a preview) gives the activation
    // back to the window below.
    TActivationReturn activationReturn_;
    TSystemFeedback feedback_;
    TForm1 form1_;
    // Never shown: the report form carries the report; the start-up preview window is replaced
    // by a new one at every preview request, so its controls are left until they are needed.
    TIzvFrm izvFrm_;
    TfrmPrv frmPrv_;
    std::unique_ptr<TCheckWindow> checkWindow_;
};
